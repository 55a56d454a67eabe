// TQRCEditorApp: the mapping editor's application object: start-up (single instance, display scale,
// pictures, the main dialog, command line, attach mode, the first file), re-activation and exit.
#pragma once

#include <string>

#include <wx/app.h>

class TQRCEditorDlg;
class wxKeyEvent;
class wxSingleInstanceChecker;

class TQRCEditorApp : public wxApp
{
public:
    // The attach pipe's path: TQ_ATTACH_PIPE when set, else /tmp/Trelliq.
    static std::string AttachPipePath();
    // Points per pixel from a display's height in millimetres and pixels; a 96-dpi display's 0.75
    // when the display reports no size.
    static float DisplayScaleOf(int heightMillimetres, int heightPixels);

    TQRCEditorApp();

    bool OnInit() override;
    int OnExit() override;
    // The dock icon clicked: shows a window again when none is.
    void MacReopenApp();
    // Hands a key to the main dialog's key handler.
    void OnKeyChar(wxKeyEvent& event);

    TQRCEditorDlg* MainDialog() const { return m_MainDialog; }
    float DisplayScale() const { return m_DisplayScale; }

private:
    TQRCEditorDlg* m_MainDialog;
    wxSingleInstanceChecker* m_SingleInstanceChecker;
    float m_DisplayScale;
};

wxDECLARE_APP(TQRCEditorApp);
