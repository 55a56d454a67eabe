// What the scroll bar and the scroll/zoom buttons share: their scroll ("ScrollX"/"ScrollY") and zoom
// ("ZoomX"/"ZoomY") registrations found among a control's registrations, and the zoom factor and
// scroll values they read, with the defaults for a registration that is missing.
#pragma once

#include "framework/gui/controls/ZCParamRegistrationData.h"

#include <cstddef>
#include <vector>

namespace zxZefraV9_7
{
namespace Scroll
{

static constexpr size_t kNoRegistration = static_cast<size_t>(-1);

// The last registration of either type, in registration order; kNoRegistration for none.
size_t FindScrollRegistration(const std::vector<ZCParamRegistrationData>& registrations);
size_t FindZoomRegistration(const std::vector<ZCParamRegistrationData>& registrations);
// The registration at the index when there is one and it is bound; null otherwise.
const ZCParamRegistrationData* RegistrationAt(const std::vector<ZCParamRegistrationData>& registrations,
                                              size_t index);
// The zoom parameter's real-world value: 1 without a zoom registration, and 1 for a value that is not
// a positive number (the factor divides the track).
double ZoomFactor(const std::vector<ZCParamRegistrationData>& registrations, size_t zoom);
// The scroll parameter's state (0 … 1000) and real-world value; 0 without a scroll registration.
double ScrollState(const std::vector<ZCParamRegistrationData>& registrations, size_t scroll);
double ScrollRealWorld(const std::vector<ZCParamRegistrationData>& registrations, size_t scroll);

} // namespace Scroll
} // namespace zxZefraV9_7
