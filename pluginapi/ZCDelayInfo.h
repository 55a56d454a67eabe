// ZCDelayInfo: a plug-in's delay description ('deli'): three 32-bit values in samples, each the
// plug-in's through delay unless the plug-in says otherwise; the host reads the first as the
// latency it compensates.
#pragma once

#include <cstdint>

struct ZCDelayInfo
{
    int32_t fValues[3];
};

static_assert(sizeof(ZCDelayInfo) == 12, "ZCDelayInfo layout");
