// ZSProcessUnit: one process unit registered with a processing group: the unit, whether it runs,
// the errand that runs it, and what one run has been measured to cost.
#pragma once

#include <stdint.h>

#include <algorithm>
#include <atomic>

struct ZCNativeProcessMemoryAndFuncPtrs;
class ZCMixerNativeProcessingGroupErrand;

struct ZSProcessUnit
{
    ZCNativeProcessMemoryAndFuncPtrs* unit = nullptr; // not owned
    std::atomic<bool> enabled{true};
    ZCMixerNativeProcessingGroupErrand* errand = nullptr; // owned by the group
    // The time of one run (nanoseconds): the least of the last four runs, kept by whichever thread
    // ran it last. Being kept off the CPU only ever adds to a run, so one such run does not make
    // the unit look dear; a unit that really got dearer shows within four blocks.
    std::atomic<uint64_t> costNanos{0};
    std::atomic<uint32_t> recent[4] = {{UINT32_MAX}, {UINT32_MAX}, {UINT32_MAX}, {UINT32_MAX}};
    std::atomic<uint32_t> nextRecent{0};

    void NoteCost(uint64_t nanos)
    {
        const uint32_t k = nextRecent.load(std::memory_order_relaxed);
        recent[k % 4].store(nanos < UINT32_MAX ? uint32_t(nanos) : UINT32_MAX - 1, std::memory_order_relaxed);
        nextRecent.store(k + 1, std::memory_order_relaxed);
        uint32_t least = UINT32_MAX;
        for (const std::atomic<uint32_t>& r : recent)
            least = std::min(least, r.load(std::memory_order_relaxed));
        costNanos.store(least, std::memory_order_relaxed);
    }
};
