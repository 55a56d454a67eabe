/*
 * Checks the field's text after each change and either accepts it, restores the last accepted text
 * or replaces it with the maximum. The constructor turns off GTK's filter so that OnChange sees
 * every character, and m_strLastAccepted carries the fallback from one change to the next.
 */
#include "app/controls/CCustomSpinCtrl.h"
#include "app/controls/TQToolkitMinimum.h"

#include <wx/textctrl.h>

#include <gtk/gtk.h>

wxBEGIN_EVENT_TABLE(CCustomSpinCtrl, wxSpinCtrl) EVT_TEXT(wxID_ANY, CCustomSpinCtrl::OnChange)
    EVT_SPINCTRL(wxID_ANY, CCustomSpinCtrl::OnSpinChange) wxEND_EVENT_TABLE()

        CCustomSpinCtrl::CCustomSpinCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                                         const wxPoint& pos, const wxSize& size, long style, int minimum,
                                         int maximum, int initial, const wxString& name)
    : wxSpinCtrl(parent, id, value, pos, size, style, minimum, maximum, initial, name), m_strLastAccepted("1")
{
    // The control judges every character itself: GTK's own numeric filter would drop them first.
    gtk_spin_button_set_numeric(GTK_SPIN_BUTTON(GetHandle()), FALSE);
    // The field keeps room for its digits and both buttons with their signs.
    TQKeepToolkitMinimum(this);
    SetSelection(0, static_cast<long>(m_strLastAccepted.length()));
}

void CCustomSpinCtrl::PutBack(const wxString& text)
{
    SetValue(text);
    SetSelection(static_cast<long>(text.length()), static_cast<long>(text.length()));
}

// With a maximum of 100, "12a" and "1000" bring back the last accepted text, while "150" becomes
// "100". An empty field is accepted, so the user can clear it and type anew.
void CCustomSpinCtrl::OnChange(wxCommandEvent& event)
{
    const wxString text = event.GetString();
    for (wxUniChar c : text)
        if (c < '0' || c > '9')
        {
            PutBack(m_strLastAccepted);
            return;
        }
    const wxString maximum = wxString::Format("%d", GetMax());
    unsigned long number = 0;
    // Compares lengths, so leading zeros count: "0005" is refused under a maximum of 100.
    if (text.length() > maximum.length())
        PutBack(m_strLastAccepted);
    else if (!text.empty() && text.ToULong(&number) && number > static_cast<unsigned long>(GetMax()))
    {
        m_strLastAccepted = maximum;
        PutBack(maximum);
    }
    else
        m_strLastAccepted = text;
}

void CCustomSpinCtrl::OnSpinChange(wxSpinEvent& event)
{
    const wxString text = wxString::Format("%d", event.GetPosition());
    // Selects the whole number after a step, so the next digit typed replaces it.
    SetSelection(0, static_cast<long>(text.length()));
}
