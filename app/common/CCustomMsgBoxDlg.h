// CCustomMsgBoxDlg and wxCustomMessageBox: a modal message box with caller-given button captions
// (rows of at most five), an optional "do not show again" check box, and numbered refusals of
// malformed arguments; wxShowErrMsgOfCustomMessageBox tells a refusal to the user.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/icon.h>

// Refusal codes; 1000 means the arguments are accepted.
enum : unsigned int
{
    TQ_MSGBOX_ACCEPTED = 1000,
    TQ_MSGBOX_BLANK_MESSAGE = 1001,
    TQ_MSGBOX_BLANK_TITLE = 1002,
    TQ_MSGBOX_BAD_DEFAULT_INDEX = 1003,
    TQ_MSGBOX_BAD_ESCAPE_INDEX = 1004,
    TQ_MSGBOX_BAD_ICON = 1005,
    TQ_MSGBOX_BLANK_CAPTION = 1006
};

class CCustomMsgBoxDlg : public wxDialog
{
public:
    // Throws the refusal code (unsigned int) when the arguments are malformed.
    CCustomMsgBoxDlg(wxWindow* parent, const wxString& message, const wxString& title,
                     const wxArrayString& captions, int defaultIndex, int escapeIndex, const wxIcon& icon,
                     bool showCheckBox, wxWindowID id, bool escapeEnabled, bool closeBox);

    unsigned int ValidateCustomMsgDialog(const wxArrayString& captions, int defaultIndex, int escapeIndex,
                                         const wxIcon& icon) const;
    int ShowModal() override;
    bool GetValueOfDoNotShowOption() const { return m_bDoNotShow; }

    void OnButtonClick(wxCommandEvent& event);
    void OnCheckBoxClick(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    // The window id of the button of caption index i, and of the check box.
    static int ButtonId(int index) { return 6999 + index; }
    static const int kCheckBoxId = 6000;

private:
    void CreateGUIControls();

    wxString m_strTitle;
    wxString m_strMessage;
    wxIcon m_Icon;
    int m_nDefaultIndex;
    int m_nEscapeIndex;
    const wxArrayString* m_pCaptions;
    bool m_bShowCheckBox;
    bool m_bDoNotShow;
    bool m_bEscapeEnabled;
    bool m_bEnded; // the modal run has its answer

    wxDECLARE_EVENT_TABLE();
};

// Shows the box modally; the index of the button pressed (the escape index for a close request).
// Throws the refusal code without showing anything when the arguments are malformed.
int wxCustomMessageBox(wxWindow* parent, const wxString& message, const wxString& title,
                       const wxArrayString& captions, int defaultIndex, int escapeIndex, const wxIcon& icon,
                       bool showCheckBox, bool* doNotShow, int id, bool escapeEnabled, bool closeBox);

// The text of a refusal code, and a plain box that shows it.
wxString GetCustomMessageBoxErrorText(unsigned int code);
void wxShowErrMsgOfCustomMessageBox(unsigned int code);
