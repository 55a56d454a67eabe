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
    // Marks the callback's end (the monotonic clock only): its wall time, which the work never
    // exceeds, and its sleeps for handed work.
    void End();
    // The wall time from the start to End (nanoseconds).
    uint64_t Wall() const { return m_Wall; }
    // After End, on the same thread, once the callback's buffers are handed back: the work, the
    // smaller of the wall time and the thread's CPU time since `since` plus the sleeps for handed
    // work. `since` is the thread's CPU time when its caller last settled a callback (0 before the
    // first: then the thread's time at its last settle before the start); it becomes the time now.
    // Reads the thread's CPU clock, a system call.
    uint64_t Settle(uint64_t& since) const;
    // End and Settle at once, at the callback's end (nanoseconds).
    uint64_t Elapsed() const;

private:
    uint64_t m_Started; // the monotonic clock
    uint64_t m_CPU;     // the thread's CPU time at its last settle before the start, else at the start
    uint64_t m_Waited;  // the handed waits at the start, then during the callback
    uint64_t m_Wall;
};
