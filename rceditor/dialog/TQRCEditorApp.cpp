// The editor's application object.
#include "rceditor/dialog/TQRCEditorApp.h"

#include <stdlib.h>

#include <wx/display.h>
#include <wx/gdicmn.h>
#include <wx/snglinst.h>

#include "rceditor/attach/ZCTQPipe.h"
#include "rceditor/controls/TQRCCustomEvents.h"
#include "rceditor/dialog/TQRCEditorDlg.h"
#include "rceditor/resources/TQRCEditorResources.h"

std::string TQRCEditorApp::AttachPipePath()
{
    const char* path = getenv("TQ_ATTACH_PIPE");
    return path != nullptr && *path != '\0' ? path : ZCTQPipe::kDefaultPath;
}

float TQRCEditorApp::DisplayScaleOf(int heightMillimetres, int heightPixels)
{
    if (heightMillimetres <= 0 || heightPixels <= 0)
        return 0.75f;
    return static_cast<float>(heightMillimetres * 2.834645669291339 / heightPixels);
}

TQRCEditorApp::TQRCEditorApp()
    : m_MainDialog(nullptr), m_SingleInstanceChecker(nullptr), m_DisplayScale(-1.0f)
{
}

bool TQRCEditorApp::OnInit()
{
    int widthPixels = 0, heightPixels = 0, widthMillimetres = 0, heightMillimetres = 0;
    wxDisplaySize(&widthPixels, &heightPixels);
    wxDisplaySizeMM(&widthMillimetres, &heightMillimetres);
    m_DisplayScale = DisplayScaleOf(heightMillimetres, heightPixels);
    TQRCSetDisplayScale(m_DisplayScale);

    TQRCRegisterPictures();

    m_MainDialog =
        new TQRCEditorDlg(nullptr, 1, TQRCEditorDlg::kCaption, wxDefaultPosition, wxDefaultSize, 0);
    SetTopWindow(m_MainDialog);
    m_MainDialog->Show(true);
    return true;
}

int TQRCEditorApp::OnExit()
{
    delete m_SingleInstanceChecker;
    m_SingleInstanceChecker = nullptr;
    return 0;
}
