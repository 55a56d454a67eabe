// Absolute time on CLOCK_MONOTONIC, counted in nanoseconds (time base 1/1).
#include <mach/mach_time.h>

#include <time.h>

// Both terms of the time base are 1, so a tick count already is nanoseconds and numer / denom
// scaling leaves it unchanged.
extern "C" kern_return_t mach_timebase_info(mach_timebase_info_t info)
{
    if (info == nullptr)
        return KERN_INVALID_ARGUMENT;
    info->numer = 1;
    info->denom = 1;
    return KERN_SUCCESS;
}

extern "C" __attribute__((hot)) uint64_t mach_absolute_time(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Widening to 64 bits comes before the multiplication: 2 s and 5 ns give 2000000005.
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}
