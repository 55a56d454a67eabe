// ZCTrelliqControllerStrip: the floating strip with the controls of the rack shown in rack view.
#pragma once

#include <wx/frame.h>

class ZCTrelliqControllerStrip : public wxFrame
{
public:
    explicit ZCTrelliqControllerStrip(wxWindow* parent);

    void UpdateControllerStripGUI();
};
