// CTxtEditHelper: the text box of an in-place editor; it limits its text and commits or cancels the
// edit on Return, Escape and loss of focus.
#pragma once

#include <wx/textctrl.h>

class CInPlaceTextEdit;

class CTxtEditHelper : public wxTextCtrl
{
public:
    CTxtEditHelper(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                   const wxSize& size, long style);

    void SetValueBeforeEdit(const wxString& text);
    const wxString& GetValueBeforeEdit() const { return m_strValueBeforeEdit; }

    // The back link; null until the editor sets it.
    CInPlaceTextEdit* m_pEditor;
    // -1: no limit.
    int m_nMaxLength;

protected:
    void OnKeyUp(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnTextChanged(wxCommandEvent& event);

    wxString m_strLastAccepted;
    wxString m_strValueBeforeEdit;

private:
    wxDECLARE_EVENT_TABLE();
};
