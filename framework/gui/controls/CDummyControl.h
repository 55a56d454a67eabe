// CDummyControl: the placeholder that a GUI's control order puts where it names "Dummy", so that the
// controls after it keep the indices the order gives them.
#pragma once

#include "framework/gui/controls/cControl_X.h"

class CDummyControl : public cControl_X
{
public:
    // A control named "Dummy" of the GUI.
    explicit CDummyControl(CStandardGUI_X* gui);
    CDummyControl(const CDummyControl& other) = default;
    ~CDummyControl() override;

    cControl_X* Clone() const override { return new CDummyControl(*this); }
};
