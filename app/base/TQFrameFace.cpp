// What the lower windows see of the main window.
#include "app/base/TQFrameFace.h"

TQFrameFace::TQFrameFace(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                         const wxSize& size, long style, const wxString& name)
    : wxFrame(parent, id, title, position, size, style, name)
{
}

TQFrameFace::~TQFrameFace() = default;
