// A standard GUI with the test plug-in's own control class "TestControl", for the GUI host tests.
#pragma once

#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/host/CStandardGUI_X.h"

namespace tq_framework_test
{

// A plain control; counts the live ones, so tests see what the GUI deletes.
class TQTestControl : public cControl_X
{
public:
    explicit TQTestControl(CStandardGUI_X* gui) : cControl_X(gui) { ++Live(); }
    TQTestControl(const TQTestControl& other) : cControl_X(other) { ++Live(); }
    ~TQTestControl() override { --Live(); }
    cControl_X* Clone() const override { return new TQTestControl(*this); }
    static int& Live()
    {
        static int live = 0;
        return live;
    }
};

class TQTestGUI : public CStandardGUI_X
{
public:
    using CStandardGUI_X::CStandardGUI_X;
    cControl_X* CreateSpecificControls(const zxZefraV9_7::ZCFixedStringBase& className) override
    {
        return className == "TestControl" ? new TQTestControl(this) : nullptr;
    }
};

} // namespace tq_framework_test
