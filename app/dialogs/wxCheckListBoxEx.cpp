// The check list of the preferences dialog: a row's full text as the tool tip under the pointer.
#include "app/dialogs/wxCheckListBoxEx.h"

#include <wx/utils.h>

wxCheckListBoxEx::wxCheckListBoxEx(wxWindow* parent, wxWindowID id, const wxPoint& position,
                                   const wxSize& size, const wxArrayString& rows, long style,
                                   const wxValidator& validator, const wxString& name)
    : wxCheckListBox(parent, id, position, size, rows, style, validator, name)
{
}

void wxCheckListBoxEx::OnMouseMove(wxMouseEvent& event)
{
    const wxPoint client = ScreenToClient(wxGetMousePosition());
    const int row = HitTest(client);
    if (row != wxNOT_FOUND)
        SetToolTip(GetString(row));
    event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxCheckListBoxEx, wxCheckListBox)
    EVT_MOTION(wxCheckListBoxEx::OnMouseMove)
wxEND_EVENT_TABLE()
