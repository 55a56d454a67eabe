// ZefraMeterInfo: what a plug-in tells the host about one of its meters (kind, orientation, clip
// light, control-surface placement and label), filled by the meters' information entry point.
#pragma once

#include <cstddef>
#include <cstdint>

struct ZefraMeterInfo
{
    int32_t fIndex;                   // the meter asked for
    int32_t fMeterType;               // 0 input, 1 output, 2 compressor/limiter gain, 3 expander/gate gain,
                                      // 4 analysis, 5 other
    int32_t fOrientation;             // 0 bottom-left, 1 top-right, 2 centre
    int32_t fHasClip;                 // 1 for a meter with a clip light
    int32_t fDisplayInControlSurface; // 1 when a control surface shows it
    int32_t fOrderInControlSurface;
    char fLabel[64]; // at most 63 characters, zero-terminated
};

static_assert(offsetof(ZefraMeterInfo, fMeterType) == 4, "meter info layout");
static_assert(offsetof(ZefraMeterInfo, fOrderInControlSurface) == 20, "meter info layout");
static_assert(offsetof(ZefraMeterInfo, fLabel) == 24, "meter info layout");
static_assert(sizeof(ZefraMeterInfo) == 88, "meter info layout");
