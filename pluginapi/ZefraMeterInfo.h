// ZefraMeterInfo: how a plug-in describes one of its meters to the host (index, kind, orientation,
// clip light, control-surface placement and the meter parameter's label).
#pragma once

#include <cstddef>
#include <cstdint>

struct ZefraMeterInfo
{
    int32_t fIndex;
    int32_t fMeterType;   // 0 Input, 1 Output, 2 CompLim_Gain, 3 ExpGate_Gain, 4 Analysis, 5 Other
    int32_t fOrientation; // 0 BottomLeft, 1 TopRight, 2 Center
    int32_t fHasClip;
    int32_t fDisplayInControlSurface;
    int32_t fOrderInControlSurface;
    char fLabel[64]; // at most 63 characters, zero-terminated
};

static_assert(sizeof(ZefraMeterInfo) == 88, "ZefraMeterInfo layout");
static_assert(offsetof(ZefraMeterInfo, fMeterType) == 4, "ZefraMeterInfo layout");
static_assert(offsetof(ZefraMeterInfo, fOrderInControlSurface) == 20, "ZefraMeterInfo layout");
static_assert(offsetof(ZefraMeterInfo, fLabel) == 24, "ZefraMeterInfo layout");
