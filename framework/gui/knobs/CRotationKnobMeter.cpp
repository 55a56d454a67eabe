// The knob meter.
#include "framework/gui/knobs/CRotationKnobMeter.h"

#include "framework/gui/toggles/ZUMouseDownStep.h"

// Turns a click into a one-state parameter step by handing StepMouseDownRegistrations the control
// itself and its Chain as the joiner, leaving the drag limits and the cursor flag untouched.
CRotationKnobMeter::CRotationKnobMeter(CStandardGUI_X* gui) : CRotationKnob(gui) {}

CRotationKnobMeter::~CRotationKnobMeter() = default;

CRotationKnobMeter::BUFFER_HEADER* CRotationKnobMeter::MouseDownSelf(ZTEvent* event,
                                                                     zxZefraV9_7::ZURect<double>*, bool&)
{
    return zxZefraV9_7::StepMouseDownRegistrations(
        *this, event, [this](BUFFER_HEADER* a, BUFFER_HEADER* b) { return Chain(a, b); });
}
