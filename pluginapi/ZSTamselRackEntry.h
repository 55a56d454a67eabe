// TQTAMSEL::sTamselRackEntry: one rack-name entry that the engine's automixer host sends to the
// automixer plug-in ('tsir', 'talr') and the plug-in sends back for a renamed channel.
#pragma once

#include <cstddef>
#include <cstdint>

namespace TQTAMSEL
{

struct sTamselRackEntry
{
    int32_t fKind = 1;        // always 1
    char fName[64] = {};      // NUL-terminated
    int32_t fNumChannels = 1; // 1, or 2 for a stereo or mono-to-stereo rack
    int32_t fChannel = -1;    // the automixer channel, -1 for none
    int16_t fReserved = 0;
    long fReserved2 = 0; // pointer-sized
};

static_assert(sizeof(long) == 8, "sTamselRackEntry is laid out for 64-bit builds");
static_assert(sizeof(sTamselRackEntry) == 88, "sTamselRackEntry layout");
static_assert(offsetof(sTamselRackEntry, fName) == 4, "sTamselRackEntry layout");
static_assert(offsetof(sTamselRackEntry, fNumChannels) == 68, "sTamselRackEntry layout");
static_assert(offsetof(sTamselRackEntry, fChannel) == 72, "sTamselRackEntry layout");
static_assert(offsetof(sTamselRackEntry, fReserved) == 76, "sTamselRackEntry layout");
static_assert(offsetof(sTamselRackEntry, fReserved2) == 80, "sTamselRackEntry layout");

} // namespace TQTAMSEL
