// ZSProcessUnit: one process unit registered with a processing group: the unit, whether it runs,
// the errand that runs it, and what one run has been measured to cost.
#pragma once

#include <stdint.h>

#include <atomic>

struct ZCNativeProcessMemoryAndFuncPtrs;
class ZCMixerNativeProcessingGroupErrand;

struct ZSProcessUnit
{
    ZCNativeProcessMemoryAndFuncPtrs* unit = nullptr; // not owned
    std::atomic<bool> enabled{true};
    ZCMixerNativeProcessingGroupErrand* errand = nullptr; // owned by the group
    // Smoothed time of one run (nanoseconds), kept by whichever thread ran it last: it follows a
    // rise within a few blocks and a fall more slowly.
    std::atomic<uint64_t> costNanos{0};

    void NoteCost(uint64_t nanos)
    {
        const uint64_t cost = costNanos.load(std::memory_order_relaxed);
        costNanos.store(nanos > cost ? cost + (nanos - cost) / 2 : cost - (cost - nanos) / 8,
                        std::memory_order_relaxed);
    }
};
