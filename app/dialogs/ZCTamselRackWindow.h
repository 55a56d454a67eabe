// ZCTamselRackWindow: the automixer's own frame.
#pragma once

#include <wx/frame.h>

class ZCTamselRackWindow : public wxFrame
{
public:
    explicit ZCTamselRackWindow(wxWindow* parent);
};
