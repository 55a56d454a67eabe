// wxCheckListBoxEx: a check list whose tool tip shows the full text of the row under the mouse, so
// rows the list cuts can be read whole.
#pragma once

#include <wx/checklst.h>

class wxCheckListBoxEx : public wxCheckListBox
{
public:
    wxCheckListBoxEx(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                     const wxArrayString& rows, long style, const wxValidator& validator = wxDefaultValidator,
                     const wxString& name = "listBox");

    // The row under the mouse gives its text as the tool tip; below the last row the tip stays.
    void OnMouseMove(wxMouseEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
