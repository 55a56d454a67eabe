// EOSType: the host's code for the operating system a process-code build is for: 2 is the networked
// DSP servers' Linux, 1 and 3 the two desktop builds.
#pragma once

#include <cstdint>

enum EOSType : int32_t
{
    kEOSTypeNone = 0,
    kEOSTypeDesktop = 1,
    kEOSTypeServerLinux = 2,
    kEOSTypeDesktopOther = 3
};

static_assert(sizeof(EOSType) == 4, "operating-system type crosses as 32 bits");
