// WaitMessageDlg: a small modeless dialog with an icon and one line of text, shown while the main
// thread works; every change is painted at once, since the main loop does not run meanwhile.
#pragma once

#include <wx/dialog.h>

class wxStaticBitmap;
class wxStaticText;

class WaitMessageDlg : public wxDialog
{
public:
    WaitMessageDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxCAPTION);

    void SetMessageText(const wxString& text);
    // The icon of the art id ("wxART_INFORMATION"); the long is not used.
    void SetDlgParameters(const wxString& artId, long unused = 0);
    // Icon, text and title, the dialog resized to keep the text's left margin on both sides.
    void SetMessageInfo(const wxString& artId, const wxString& text, const wxString& title);
    bool Show(bool show = true) override;
    // Shows or hides the dialog and paints it at once.
    bool ShowAndForceRepaint(bool show);

    wxStaticText* GetMessageControl() const { return m_pMessage; }

    void OnClose(wxCloseEvent& event);

private:
    void CreateGUIControls();
    void LoadIcon(const wxString& artId);
    // Paints the dialog now, also where the toolkit would only queue the paint.
    void PaintNow();

    wxStaticText* m_pMessage;
    wxStaticBitmap* m_pIcon;

    wxDECLARE_EVENT_TABLE();
};
