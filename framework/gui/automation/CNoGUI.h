// CNoGUI: the GUI tree's class "NoGUI": the plain control (registrations, input and value texts of
// the base) that the GUI never draws.
#pragma once

#include "framework/gui/controls/cControl_X.h"

class CNoGUI : public cControl_X
{
public:
    explicit CNoGUI(CStandardGUI_X* gui) : cControl_X(gui) {}
    CNoGUI(const CNoGUI& other) = default;
    ~CNoGUI() override;

    cControl_X* Clone() const override { return new CNoGUI(*this); }
    bool IsDrawable() override { return false; }
};
