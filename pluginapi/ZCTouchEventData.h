// ZPAPI_1::ZCTouchEventData: one touch event from the host to a plug-in GUI: the number of touch
// points in use and the points themselves, the first one being the one a plug-in reads first.
#pragma once

#include "pluginapi/ZCTouch.h"

#include <cstddef>
#include <cstdint>

namespace ZPAPI_1
{

struct ZCTouchEventData
{
    static constexpr int32_t kMaxTouches = 16;

    int32_t fNumTouches; // 0 to kMaxTouches
    int32_t fReserved;
    ZCTouch fTouches[kMaxTouches];
};

static_assert(offsetof(ZCTouchEventData, fTouches) == 8, "touch event layout");
static_assert(sizeof(ZCTouchEventData) == 8 + 16 * 32, "touch event layout");

} // namespace ZPAPI_1
