// ZPAPI_1::ZCTouch: one touch point of a touch event as it crosses to a plug-in: its identity,
// position in view coordinates, phase flags (ZPAPI_1_Enums::ZETouchFlags) and the byte the plug-in
// sets when it used the touch. 32 bytes; the tail is reserved and zero.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ZPAPI_1
{

struct ZCTouch
{
    int32_t fID;
    int16_t fH;
    int16_t fV;
    int16_t fExtra1; // two further values the plug-in copies into its own touch record
    int16_t fExtra2;
    int32_t fFlags;
    uint8_t fHandled;
    uint8_t fReserved[15];
};

static_assert(offsetof(ZCTouch, fH) == 4 && offsetof(ZCTouch, fV) == 6, "touch layout");
static_assert(offsetof(ZCTouch, fExtra1) == 8 && offsetof(ZCTouch, fExtra2) == 10, "touch layout");
static_assert(offsetof(ZCTouch, fFlags) == 12 && offsetof(ZCTouch, fHandled) == 16, "touch layout");
static_assert(sizeof(ZCTouch) == 32, "touch layout");

} // namespace ZPAPI_1
