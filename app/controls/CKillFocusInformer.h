// CKillFocusInformer: a text control that tells its parent when it loses the keyboard focus, and can
// limit its text's length, turn new lines into spaces, or take digits (and ".") only.
#pragma once

#include <wx/textctrl.h>

// Sent to the control's parent with the control's id when the control loses the focus.
extern const wxEventType wxEVT_CHILD_KILL_FOCUS;

class CKillFocusInformer : public wxTextCtrl
{
public:
    CKillFocusInformer(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                       const wxSize& size, long style, const wxValidator& validator = wxDefaultValidator,
                       const wxString& name = wxTextCtrlNameStr);

    // -1: no limit. A limit takes precedence over digits only.
    void SetMaxLengthEx(int length);
    void SetNumericText(bool digitsOnly);
    // New lines become spaces from now on.
    void IgnoreNewLine();

    int GetMaxLengthEx() const { return m_nMaxLength; }

protected:
    // A text the program puts in counts as accepted when it keeps the control's rules, so the next
    // refused keystroke brings that text back.
    void DoSetValue(const wxString& value, int flags) override;
    bool Accepts(const wxString& text) const;

    void OnKillFocus(wxFocusEvent& event);
    void OnTextChanged(wxCommandEvent& event);

    int m_nMaxLength;
    wxString m_strLastAccepted;
    bool m_bDigitsOnly;
    bool m_bNewLinesToSpaces;

private:
    wxDECLARE_EVENT_TABLE();
};
