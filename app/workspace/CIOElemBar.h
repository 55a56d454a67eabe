// CIOElemBar: one element of an I/O rail, the channel label of one rack slot.
#pragma once

#include <wx/panel.h>

class CIOElemBar : public wxPanel
{
public:
    CIOElemBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
};
