// TQRCEditorApp: the mapping editor's application object: start-up (single instance, display scale,
// pictures, the main dialog, command line, attach mode, the first file), re-activation and exit.
#pragma once

#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/string.h>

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

    // What a command line asks for: attach mode, and the file to open (empty for none).
    struct ZSCommandLine
    {
        bool attach = false;
        wxString path;
    };
    // Reads the arguments after the program's name: "-e" asks for attach mode and consumes the next
    // argument, "-f" names the next one as the file (the last "-f" wins); only an argument's second
    // letter counts, in either case, and every other argument is passed over.
    static ZSCommandLine ParseCommandLine(const std::vector<wxString>& arguments);

    TQRCEditorApp();

    bool OnInit() override;
    int OnExit() override;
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
