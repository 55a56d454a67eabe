// The editor's application object.
#include "rceditor/dialog/TQRCEditorApp.h"

#include <stdio.h>
#include <stdlib.h>

#include <wx/display.h>
#include <wx/filename.h>
#include <wx/gdicmn.h>
#include <wx/log.h>
#include <wx/snglinst.h>

#include "engineshared/process/ZUProcessSwitches.h"
#include "foundation/files/paths/ZCStPath.h"

#include "rceditor/attach/ZCTQPipe.h"
#include "rceditor/controls/TQRCCustomEvents.h"
#include "rceditor/dialog/TQRCEditorDlg.h"
#include "rceditor/resources/TQRCEditorResources.h"

// Takes the editor from launch to exit. OnInit takes the single-instance lock first, so a second
// copy leaves before it has a window; then it publishes the display scale and registers the
// pictures, because the dialog's constructor uses both. Attach mode is switched on before the
// dialog is shown, and the file is read after. The lock object lives until OnExit unless start-up
// drops it early.
std::string TQRCEditorApp::AttachPipePath()
{
    const char* path = getenv("TQ_ATTACH_PIPE");
    // A variable that is set but empty counts as unset.
    return path != nullptr && *path != '\0' ? path : ZCTQPipe::kDefaultPath;
}

float TQRCEditorApp::DisplayScaleOf(int heightMillimetres, int heightPixels)
{
    if (heightMillimetres <= 0 || heightPixels <= 0)
        return 0.75f;
    // The factor is 72 / 25.4, the points in a millimetre. A display 286 mm high with 1080 pixels
    // gives 810.7 / 1080, about 0.75.
    return static_cast<float>(heightMillimetres * 2.834645669291339 / heightPixels);
}

TQRCEditorApp::TQRCEditorApp()
    : m_MainDialog(nullptr), m_SingleInstanceChecker(nullptr), m_DisplayScale(-1.0f)
{
}

bool TQRCEditorApp::OnInit()
{
    // One editor a user: the lock lies in the user's preferences folder.
    const zxZefraV9_7::FM::ZCStPath preferences(zxZefraV9_7::eUserDomain,
                                                zxZefraV9_7::eZefraPreferencesFolder);
    wxString lockFolder = wxString::FromUTF8(preferences.c_str());
    // The lock file needs an existing folder, so missing parents are made too, with access for the
    // owner alone.
    if (!lockFolder.empty() && !wxFileName::DirExists(lockFolder))
        wxFileName::Mkdir(lockFolder, 0700, wxPATH_MKDIR_FULL);
    m_SingleInstanceChecker = new wxSingleInstanceChecker;
    bool created = false, another = false;
    {
        wxLogNull quiet; // what goes wrong is said below, on standard error
        created = m_SingleInstanceChecker->Create(TQRCEditorDlg::kCaption, lockFolder);
        // IsAnotherRunning may be asked only after Create succeeded, hence the short circuit.
        another = created && m_SingleInstanceChecker->IsAnotherRunning();
    }
    if (!created)
    {
        // No lock to be had (a folder that cannot be written): the editor runs all the same.
        fprintf(stderr, "TQRCEditor: no single-instance lock can be made in \"%s\"\n",
                static_cast<const char*>(lockFolder.utf8_str()));
        delete m_SingleInstanceChecker;
        m_SingleInstanceChecker = nullptr;
    }
    else if (another)
    {
        // Standard error, not a log box: a second editor shows no window at all.
        fputs("Another program instance is already running, aborting.\n", stderr);
        delete m_SingleInstanceChecker;
        m_SingleInstanceChecker = nullptr;
        // After false the toolkit neither enters the event loop nor calls OnExit, so the checker
        // had to be deleted here.
        return false;
    }

    int widthPixels = 0, heightPixels = 0, widthMillimetres = 0, heightMillimetres = 0;
    wxDisplaySize(&widthPixels, &heightPixels);
    wxDisplaySizeMM(&widthMillimetres, &heightMillimetres);
    m_DisplayScale = DisplayScaleOf(heightMillimetres, heightPixels);
    // Has to come before the dialog is built: its label font takes its point size from this scale.
    TQRCSetDisplayScale(m_DisplayScale);

    NoSiesta();

    TQRCRegisterPictures();

    m_MainDialog =
        new TQRCEditorDlg(nullptr, 1, TQRCEditorDlg::kCaption, wxDefaultPosition, wxDefaultSize, 0);
    SetTopWindow(m_MainDialog);

    std::vector<wxString> arguments;
    // The program's name stays at index 0, since ParseCommandLine starts reading at index 1.
    for (int j = 0; j < argc; ++j)
        arguments.push_back(argv[j]);
    const ZSCommandLine line = ParseCommandLine(arguments);
    if (line.attach)
        m_MainDialog->EnableAG(AttachPipePath());
    m_MainDialog->Show(true);
    if (!line.path.empty())
        m_MainDialog->ReadFile(line.path);
    return true;
}

int TQRCEditorApp::OnExit()
{
    // Deleting the checker gives up the lock; the pointer is null when no lock could be made, and
    // delete accepts that.
    delete m_SingleInstanceChecker;
    m_SingleInstanceChecker = nullptr;
    return 0;
}

void TQRCEditorApp::OnKeyChar(wxKeyEvent& event)
{
    if (m_MainDialog != nullptr)
        m_MainDialog->OnChar(event);
    event.Skip(false);
}
