// CFixedStateToggleWithOff: the fixed state and back to 0.
#include "framework/gui/toggles/CFixedStateToggleWithOff.h"

#include "framework/model/algorithm/cALGORITHM.h"
#include "hosting/views/events/ZCEventData.h"

CFixedStateToggleWithOff::~CFixedStateToggleWithOff() = default;

// Each registration is decided by its own parameter's state, so one click can move two parameters
// in opposite directions. With a fixed state of 2, a parameter at 0 takes the offset step and one
// at 2 is asked to go to 0.
cControl_X::BUFFER_HEADER* CFixedStateToggleWithOff::MouseDownSelf(ZTEvent* event,
                                                                   zxZefraV9_7::ZURect<double>*, bool&)
{
    const bool* modifiers = event ? event->GetKeyModifiers() : nullptr;
    BUFFER_HEADER* chain = nullptr;
    for (ZCParamRegistrationData& registration : GetRegistrationsRef())
    {
        // Unbound registrations must be skipped before the algorithm pointer is used below. Those
        // that NeedToResetParam picks out get no toggle either.
        if (NeedToResetParam(modifiers, registration) || !registration.IsBound())
            continue;
        cALGORITHM* algorithm = registration.GetAlgorithm();
        const unsigned long param = registration.GetRegisteredParam();
        // A FixedState registration sends its fixed state for the step.
        if (algorithm->GetParamState(param) != registration.GetFixedState())
            chain = Chain(chain, registration.OffsetParamValue(1, eRegMouseDown, modifiers));
        else
            chain = Chain(chain, algorithm->UpdateParamRequestState(param, 0));
    }
    return chain;
}
