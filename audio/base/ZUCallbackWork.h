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
    // What a caller keeps between the callbacks it settles: the thread's CPU time at its last
    // reading (0 before the first), and the callbacks settled since by their time alone, with the
    // work they were taken to spend.
    struct Settled
    {
        uint64_t cpu = 0;
        unsigned unread = 0;
        uint64_t unreadWork = 0;
    };
    // Reading the thread's CPU clock is a system call, which on a shared virtual machine can take
    // milliseconds; a callback that kept its deadline reads it once in this many.
    static const unsigned kCPUReadEvery = 16;
    // After End, on the same thread, once the callback's buffers are handed back: the work. A
    // callback that ended within `budget` nanoseconds (0: none) is measured by its wall time, and
    // the clock is read once in kCPUReadEvery such callbacks, by one that used at most half its
    // time (so a slow reading does not make the next callback late). Otherwise the work is the
    // smaller of the wall time and the thread's CPU time since the caller's last reading, less what
    // the callbacks between were taken to spend, plus the sleeps for handed work. Before the
    // caller's first reading, the thread's time at its last settle before the start counts.
    uint64_t Settle(Settled& last, uint64_t budget = 0) const;
    // End and Settle at once, at the callback's end (nanoseconds).
    uint64_t Elapsed() const;

private:
    uint64_t m_Started; // the monotonic clock
    uint64_t m_CPU;     // the thread's CPU time at its last settle before the start, else at the start
    uint64_t m_Waited;  // the handed waits at the start, then during the callback
    uint64_t m_Wall;
};
