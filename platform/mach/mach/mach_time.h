// Absolute time: a monotonic count of time-base units since start-up, and the ratio that
// turns those units into nanoseconds (numer / denom). On Linux one unit is one nanosecond.
#pragma once

#include <mach/mach_types.h>

#ifdef __cplusplus
extern "C"
{
#endif

    struct mach_timebase_info
    {
        uint32_t numer;
        uint32_t denom;
    };
    typedef struct mach_timebase_info mach_timebase_info_data_t;
    typedef struct mach_timebase_info* mach_timebase_info_t;

    // Fills in the time base; KERN_INVALID_ARGUMENT for a null pointer.
    kern_return_t mach_timebase_info(mach_timebase_info_t info);

    // Time since start-up in time-base units (CLOCK_MONOTONIC).
    uint64_t mach_absolute_time(void);

#ifdef __cplusplus
}
#endif
