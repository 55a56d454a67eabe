// The allocation counter of the tests that watch audio threads: the benchmarks' counter in front of
// the C library's allocator, or, where a sanitizer has the allocator to itself (TQ_NO_ALLOCATION_COUNT,
// set by tq_add_allocation_gtest), one that counts nothing, so the same run checks the threads alone.
#pragma once

#ifndef TQ_NO_ALLOCATION_COUNT
#include "bench/process/AllocationCounter.h"
#else
namespace AllocationCounter
{
inline void Start() {}
inline void StartOnMarkedThreads() {}
inline void MarkThisThread() {}
inline long Stop()
{
    return 0;
}
} // namespace AllocationCounter
#endif
