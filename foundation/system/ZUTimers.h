// Repeating timers on the calling thread's run loop (the idle calls of plug-in GUIs): a timer calls
// its callback every interval for as long as that thread runs its loop, until it is stopped.
#pragma once

#include "foundation/base/ZTErr.h"

namespace zxZefraV9_7
{
namespace Utils
{

typedef void (*ZTTimerCallback)(long value);

// A timer on the calling thread's run loop, in its common modes, firing first one interval from now
// and then every interval (seconds), each time calling callback(value). handle receives the timer,
// owned by the caller until StopTimer. A null callback or an interval that is not positive:
// eFMWrongParameters, handle 0.
ZTErr StartTimer(double intervalSeconds, ZTTimerCallback callback, long value, long& handle);

// Stops and frees the timer and sets the handle to 0; a handle of 0 is left alone. Always 0.
ZTErr StopTimer(long& handle);

} // namespace Utils
} // namespace zxZefraV9_7
