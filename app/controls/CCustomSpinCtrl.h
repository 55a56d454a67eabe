// CCustomSpinCtrl: a spin control whose text accepts only digits and never more than the maximum;
// neither its text nor its spin events reach the parent.
#pragma once

#include <wx/spinctrl.h>

class CCustomSpinCtrl : public wxSpinCtrl
{
public:
    CCustomSpinCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                    const wxSize& size, long style, int minimum, int maximum, int initial,
                    const wxString& name);

    // The text last accepted ("1" until the first accepted change).
    const wxString& GetLastAcceptedText() const { return m_strLastAccepted; }

    void OnChange(wxCommandEvent& event);
    void OnSpinChange(wxSpinEvent& event);

private:
    // Puts the text into the field with the insertion point at its end.
    void PutBack(const wxString& text);

    wxString m_strLastAccepted;

    wxDECLARE_EVENT_TABLE();
};
