// The knob meter.
#include "framework/gui/knobs/CRotationKnobMeter.h"

#include "hosting/views/events/ZCEventData.h"

CRotationKnobMeter::CRotationKnobMeter(CStandardGUI_X* gui) : CRotationKnob(gui) {}

CRotationKnobMeter::~CRotationKnobMeter() = default;

CRotationKnobMeter::BUFFER_HEADER* CRotationKnobMeter::MouseDownSelf(ZTEvent* event, zxZefraV9_7::ZURect<double>*,
                                                                     bool&)
{
    static const bool kNone[4] = {false, false, false, false};
    const bool* modifiers = event != nullptr ? event->GetKeyModifiers() : kNone;
    BUFFER_HEADER* chain = nullptr;
    for (ZCParamRegistrationData& registration : GetRegistrationsRef())
    {
        if (NeedToResetParam(modifiers, registration))
            continue;
        chain = Chain(chain, registration.OffsetParamValue(1.0, eRegMouseDown, modifiers));
    }
    return chain;
}
