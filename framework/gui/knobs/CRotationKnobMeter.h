// CRotationKnobMeter: the GUI tree's "RotationKnobMeter": a rotation knob that shows a meter (a
// parameter the algorithm updates); a click steps its "MouseDown" registrations by one state instead
// of jumping to the clicked angle, and reports no drag extents.
#pragma once

#include "framework/gui/knobs/CRotationKnob.h"

class CRotationKnobMeter : public CRotationKnob
{
public:
    explicit CRotationKnobMeter(CStandardGUI_X* gui);
    CRotationKnobMeter(const CRotationKnobMeter& other) = default;
    ~CRotationKnobMeter() override;

    cControl_X* Clone() const override { return new CRotationKnobMeter(*this); }
    // Every registration not due for a reset by this click: +1 as "MouseDown" for the event's
    // modifiers (the next state, cycling).
    BUFFER_HEADER* MouseDownSelf(ZTEvent* event, zxZefraV9_7::ZURect<double>* limits,
                                 bool& hideCursor) override;
};
