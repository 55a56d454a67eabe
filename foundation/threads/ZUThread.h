// Starting and joining threads with a small set of priorities, sleeping and the cheap
// 32-bit microsecond clock.
#pragma once

#include <stdint.h>

#include "foundation/threads/ThreadHandle.h"
#include "foundation/threads/ZCThreadRef.h"

namespace zxZefraV9_7
{
namespace zxThread
{

// Values 2 to 4 have a meaning; any other value asks for the ordinary policy at priority 0.
enum ThreadPriority : int
{
    ThreadPriority_Default = 2,     // the system's default attributes
    ThreadPriority_RealTimeLow = 3, // first-in-first-out at 20 % of its maximum
    ThreadPriority_RealTimeHigh = 4 // first-in-first-out at 80 % of its maximum
};

typedef int (*ThreadFunction)(void* argument);

// Starts a joinable thread running function(argument); its int result becomes the exit
// value. Where real-time scheduling is not permitted the thread starts with the default
// scheduling instead (said once on stderr). ThreadHandle::Invalid when no thread could start.
ThreadHandle StartThread(ThreadFunction function, void* argument, ThreadPriority priority);

// Waits for the thread to end and stores its exit value (-1 for a cancelled thread) when
// exitValue is not null. False for the invalid handle, for a handle already joined (or being
// joined) and when the system refuses.
bool JoinThread(const ThreadHandle& handle, int* exitValue);

// Nothing to release on this platform; owners call it after JoinThread.
void Close(const ThreadHandle& handle);

// Requests cancellation; false for the invalid handle, once a join has begun, or when the
// system refuses.
bool KillThread(const ThreadHandle& handle);

// Whether the thread is still running its function.
bool IsThreadExists(const ZCThreadRef& ref);
bool IsThreadExists(const ThreadHandle& handle);

ZCThreadRef GetCurrentThreadRef();

// Applies the priority's policy to the calling thread; returns the system's result.
int SetMyThreadPriority(ThreadPriority priority);

// The policy and scheduling priority a ThreadPriority stands for, given the highest
// first-in-first-out priority of the system.
void MapThreadPriority(int priority, int fifoMaximum, int* policy, int* schedulingPriority);

void yield();
// Sleeps that many microseconds; returns at once for 0 or less.
void sleep(int microseconds);
void sleep_milliseconds(unsigned milliseconds);

// Low 32 bits of the microseconds since start-up; wraps about every 71.6 minutes.
uint32_t now();
// later - earlier as a signed count, right across the wrap of now().
inline int32_t ElapsedMicroseconds(uint32_t earlier, uint32_t later)
{
    return static_cast<int32_t>(later - earlier);
}

// Makes no interface lookup: clears the first 16 bytes of name (when given) and reports not found.
int FindNetInterfaceByIPAddress(const char* address, char* name);

} // namespace zxThread
} // namespace zxZefraV9_7
