// The click step shared by the toggles and meters.
#include "framework/gui/toggles/ZUMouseDownStep.h"

#include "hosting/views/events/ZCEventData.h"

namespace zxZefraV9_7
{

// Steps the registrations in their stored order and joins each returned buffer to the chain so
// far, which starts as null. A null event is allowed and passes null modifiers to both the reset
// test and the step.
cControl_X::BUFFER_HEADER* StepMouseDownRegistrations(cControl_X& control, cControl_X::ZTEvent* event,
                                                      const ZTChainFunc& chain)
{
    const bool* modifiers = event ? event->GetKeyModifiers() : nullptr;
    cControl_X::BUFFER_HEADER* buffers = nullptr;
    for (ZCParamRegistrationData& registration : control.GetRegistrationsRef())
        if (!control.NeedToResetParam(modifiers, registration))
            buffers = chain(buffers, registration.OffsetParamValue(1, eRegMouseDown, modifiers));
    return buffers;
}

} // namespace zxZefraV9_7
