// The scroll and zoom registrations of the scroll controls.
#include "framework/gui/scroll/ZUScrollRegistrations.h"

#include <cmath>

namespace zxZefraV9_7
{
namespace Scroll
{

namespace
{

// Registrations are found once by type and remembered as indices, which the value functions then
// turn into numbers. Those functions take any index, kNoRegistration included, because they go
// through RegistrationAt, which checks range and binding on each call and lets them fall back to a
// default.
size_t FindLast(const std::vector<ZCParamRegistrationData>& registrations, ERegisterType a, ERegisterType b)
{
    size_t found = kNoRegistration;
    // The loop runs on after a match, so matches at 0 and 2 give 2.
    for (size_t i = 0; i < registrations.size(); ++i)
        if (registrations[i].GetRegisterFlag(a) || registrations[i].GetRegisterFlag(b))
            found = i;
    return found;
}

} // namespace

size_t FindScrollRegistration(const std::vector<ZCParamRegistrationData>& registrations)
{
    // The X and Y types are treated alike; the control's direction plays no part in the choice.
    return FindLast(registrations, eRegScrollX, eRegScrollY);
}

size_t FindZoomRegistration(const std::vector<ZCParamRegistrationData>& registrations)
{
    return FindLast(registrations, eRegZoomX, eRegZoomY);
}

const ZCParamRegistrationData* RegistrationAt(const std::vector<ZCParamRegistrationData>& registrations,
                                              size_t index)
{
    // The range test must come before the indexing, and it also rejects kNoRegistration, the
    // largest size_t. The pointer leads into the caller's vector, so it must not be kept across a
    // change of that vector.
    return index < registrations.size() && registrations[index].IsBound() ? &registrations[index] : nullptr;
}

double ZoomFactor(const std::vector<ZCParamRegistrationData>& registrations, size_t zoom)
{
    const ZCParamRegistrationData* registration = RegistrationAt(registrations, zoom);
    if (registration == nullptr)
        return 1.0;
    const double factor = registration->StateToRealWorld(registration->GetValue());
    // Zero, negative values and NaN fail the comparison and infinity fails isfinite; each gives 1,
    // so callers can divide by the result.
    return factor > 0 && std::isfinite(factor) ? factor : 1.0;
}

double ScrollState(const std::vector<ZCParamRegistrationData>& registrations, size_t scroll)
{
    const ZCParamRegistrationData* registration = RegistrationAt(registrations, scroll);
    // This is the raw state, which the scroll bar scales by 0.001 to place its thumb.
    return registration != nullptr ? registration->GetValue() : 0.0;
}

double ScrollRealWorld(const std::vector<ZCParamRegistrationData>& registrations, size_t scroll)
{
    const ZCParamRegistrationData* registration = RegistrationAt(registrations, scroll);
    // Here the state is converted to the parameter's own units, which the scroll button needs
    // because it requests a real-world value.
    return registration != nullptr ? registration->StateToRealWorld(registration->GetValue()) : 0.0;
}

} // namespace Scroll
} // namespace zxZefraV9_7
