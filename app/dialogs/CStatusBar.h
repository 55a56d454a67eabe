// CStatusBar: the main window's status bar.
#pragma once

#include <wx/panel.h>

class CStatusBar : public wxPanel
{
public:
    CStatusBar(wxWindow* parent, wxWindowID id);
};
