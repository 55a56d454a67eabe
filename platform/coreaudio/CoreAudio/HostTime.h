// Host time of the audio hardware stand-in: mach_absolute_time (nanoseconds) plus the offset a
// test may add through the control interface.
#pragma once

#include <CoreAudio/CoreAudioTypes.h>

#ifdef __cplusplus
extern "C"
{
#endif

    UInt64 AudioGetCurrentHostTime(void);
    UInt64 AudioConvertNanosToHostTime(UInt64 nanos);
    UInt64 AudioConvertHostTimeToNanos(UInt64 hostTime);

#ifdef __cplusplus
}
#endif
