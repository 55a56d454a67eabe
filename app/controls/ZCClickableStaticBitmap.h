// ZCClickableStaticBitmap: a static bitmap whose left and right presses climb to its parent's
// handlers like a command event.
#pragma once

#include <wx/statbmp.h>

class ZCClickableStaticBitmap : public wxStaticBitmap
{
public:
    using wxStaticBitmap::wxStaticBitmap;

    void OnLeftOrRightDown(wxMouseEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
