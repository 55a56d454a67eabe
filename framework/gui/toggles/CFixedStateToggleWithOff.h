// CFixedStateToggleWithOff: the GUI tree's class "FixedStateToggleWithOff": a click sets each
// parameter to its registration's fixed state, and a click while it is there sets state 0.
#pragma once

#include "framework/gui/toggles/CToggle_X.h"

class CFixedStateToggleWithOff : public CToggle_X
{
public:
    explicit CFixedStateToggleWithOff(CStandardGUI_X* gui) : CToggle_X(gui) {}
    CFixedStateToggleWithOff(const CFixedStateToggleWithOff& other) = default;
    ~CFixedStateToggleWithOff() override;

    cControl_X* Clone() const override { return new CFixedStateToggleWithOff(*this); }
    // No press picture and no drag extents: the fixed state, or 0 from it.
    BUFFER_HEADER* MouseDownSelf(ZTEvent* event, zxZefraV9_7::ZURect<double>* limits,
                                 bool& hideCursor) override;
};
