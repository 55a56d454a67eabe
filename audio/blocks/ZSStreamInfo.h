// ZSStreamInfo: what travels with one audio block: a sample position and the stream flags.
#pragma once

#include <stdint.h>

struct ZSStreamInfo
{
    // Flag bits.
    enum : uint32_t
    {
        kPositionValid = 1u << 0,
        kFlagBit1 = 1u << 1, // passed on to the process shell information
        kMuted = 1u << 2,    // a muted source writes zeros
        kFlagBit3 = 1u << 3  // passed on to the process shell information
    };

    // Every block the audio path starts carries position 0 and flags 8.
    ZSStreamInfo() : fPosition(0), fFlags(kFlagBit3), fReserved1(0), fReserved2(0) {}
    ZSStreamInfo(uint32_t position, uint32_t flags)
        : fPosition(position), fFlags(flags), fReserved1(0), fReserved2(0)
    {
    }

    uint32_t fPosition; // meaningful only with kPositionValid
    uint32_t fFlags;
    uint32_t fReserved1;
    uint32_t fReserved2;
};
