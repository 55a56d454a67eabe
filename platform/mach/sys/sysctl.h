// System settings by name. Linux stand-in: read-only integer settings for the CPU count
// ("hw.ncpu", "hw.activecpu", "hw.logicalcpu"): the CPUs this process may run on.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C"
{
#endif

    // Reads the setting into oldp (an int). With oldp null, stores the needed size in *oldlenp.
    // Returns 0, or -1 with errno: ENOENT unknown name, ENOMEM buffer too small, EPERM on an
    // attempt to write (newp not null), EINVAL for a null name or length.
    int sysctlbyname(const char* name, void* oldp, size_t* oldlenp, void* newp, size_t newlen);

#ifdef __cplusplus
}
#endif
