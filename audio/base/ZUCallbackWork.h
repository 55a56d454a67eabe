// ZUCallbackWork: what the audio callback spends working, as the callback's own measure: the CPU
// time of its thread plus the time it sleeps waiting for work it handed to other threads. Time the
// thread is kept off the CPU by others (and waiting for the device) is not work.
#pragma once

#include <stdint.h>

class ZUCallbackWork
{
public:
    // The calling thread's CPU time (nanoseconds).
    static uint64_t ThreadCPUNanos();
    // Adds to the calling thread's sleeping-for-handed-work time.
    static void AddHandedWait(uint64_t nanos);
    // The calling thread's sleeping-for-handed-work time so far.
    static uint64_t HandedWaitNanos();

    // Marks the start of a callback on the calling thread.
    ZUCallbackWork();
    // The work since the start (nanoseconds). Called once, at the callback's end.
    uint64_t Elapsed() const;

private:
    uint64_t m_Started; // the monotonic clock
    uint64_t m_CPU;
    uint64_t m_Waited;
};
