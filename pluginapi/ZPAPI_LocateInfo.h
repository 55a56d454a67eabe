// ZPAPI_1::LocateInfo: where the host placed a unit's code and memory, handed to the plug-in's
// placement entry point; every field a 32-bit word offset (the hardware type aside).
#pragma once

#include <cstddef>
#include <cstdint>

namespace ZPAPI_1
{

struct LocateInfo
{
    int32_t fHardwareType;   // 3504 native processing
    int32_t fCodeOffset;     // words
    int32_t fStatesOffset;   // words
    int32_t fCoefsOffset;    // words
    int32_t fIdleCodeOffset; // words
};

static_assert(sizeof(LocateInfo) == 20, "LocateInfo layout");
static_assert(offsetof(LocateInfo, fStatesOffset) == 8, "LocateInfo layout");
static_assert(offsetof(LocateInfo, fIdleCodeOffset) == 16, "LocateInfo layout");

} // namespace ZPAPI_1
