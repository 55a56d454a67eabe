// ZCErrandThread: one worker of an errand pool. Each ring of its start doorbell runs every errand
// queued on it once, in queue order, and ends with a ring of its completion doorbell. After a pass
// the worker spins for a bounded time before it sleeps again, so a ring that comes soon after
// needs no wake-up; ringing takes no lock unless the worker sleeps.
#pragma once

#include "foundation/threads/ThreadHandle.h"
#include "foundation/threads/ZCThreadRef.h"
#include "foundation/threads/sync/ThreadMutexInited.h"
#include "foundation/threads/sync/doorbell_type.h"

#include <mach/mach_types.h>
#include <stdint.h>

#include <atomic>
#include <vector>

class ZCErrand;

class ZCErrandThread
{
public:
    // index: the position in its pool (-1 for a worker made on demand). The thread starts at once.
    ZCErrandThread(int index, bool realTime);
    // Clear(), then the mutex and the doorbells go.
    virtual ~ZCErrandThread();
    ZCErrandThread(const ZCErrandThread&) = delete;
    ZCErrandThread& operator=(const ZCErrandThread&) = delete;

    // The queue is replaced as a whole (a running pass keeps the one it started with), and the
    // call returns once no pass can reach the old one, so an errand removed is never run again.
    // 0, or -1 on an exception.
    int AddErrand(ZCErrand* errand);
    int RemoveErrand(ZCErrand* errand);
    // Starts a pass; returns 0. Takes no lock while the worker is awake.
    int RunErrands();
    // Waits without a time limit for the end of a pass; whether the doorbell was rung.
    bool WaitForErrandsToBeComplete();
    // Ends and joins the thread; returns 0.
    int Stop();
    // Stop(), then deletes every queued errand, last first; 0, or -1 on an exception.
    int Clear();
    // Percent of one CPU since the previous query; 0 when the thread does not run or the query fails.
    int CPUUsage();
    // The time-constraint policy (microseconds); 0, or -1 when refused or when the thread never started.
    int SetRealTimeConstraints(unsigned int period, unsigned int computation, unsigned int constraint);

    int Index() const { return m_Index; }
    bool IsRealTime() const { return m_RealTime; }
    // No pass rung and not yet run (also before the first ring).
    bool IsPassDone() const { return m_PassDone.load(std::memory_order_acquire); }
    // Errands queued.
    size_t QueueLength();
    bool IsRunning() const { return m_Handle != nullptr; }

    // Passes run since the thread started (wake-ups for stopping not counted).
    uint64_t PassCount() const { return m_PassCount.load(std::memory_order_acquire); }
    // How long the worker spins after a pass before it sleeps (nanoseconds; 0: it sleeps at once).
    void SetSpinNanos(uint64_t nanos) { m_SpinNanos.store(nanos, std::memory_order_relaxed); }
    // The measured time from a ring to the start of the pass when the worker had to be woken
    // (nanoseconds, smoothed over the last wake-ups; 0 before the first one).
    uint64_t WakeNanos() const { return m_WakeNanos.load(std::memory_order_relaxed); }
    // The tail of the same wake-ups: the second slowest of the last kWakeSamples (0 before the first).
    uint64_t WakeTailNanos() const { return m_WakeTail.load(std::memory_order_relaxed); }
    // Seeds the smoothed wake time and its tail (with a value measured elsewhere).
    void SeedWakeNanos(uint64_t nanos);
    static const unsigned kWakeSamples = 16;

    // Rings a doorbell with one wake-up: its mutex is released before the waiter is signalled, so
    // the waiter does not wake into a mutex still held and need a second wake-up.
    static void RingOnce(zxZefraV9_7::zxThread::doorbell_type& bell);

    // What one wake of a sleeping worker costs on this machine, from ring to the start of its pass:
    // the median of a few round trips with a worker of this kind, measured once per process
    // (nanoseconds).
    static uint64_t MeasuredWakeNanos();
    // Nanoseconds on the clock the workers measure with.
    static uint64_t NowNanos();

private:
    typedef std::vector<ZCErrand*> Queue;

    static int ThreadEntry(void* self);
    void ThreadLoop();
    // Waits for the next ring after `seen`: spins, then sleeps; the generation rung.
    uint64_t WaitForRing(uint64_t seen, bool* slept);
    void RunPass();
    // Keeps one measured wake-up (the worker's own thread).
    void NoteWake(uint64_t nanos);
    // Publishes a new queue and waits until no pass can still read the old one (which it deletes).
    // The caller holds the queue mutex.
    void Publish(Queue* queue);

    std::atomic<bool> m_Stop;
    int m_Index;
    bool m_RealTime;
    std::atomic<bool> m_PassDone;
    zxZefraV9_7::zxThread::doorbell_type m_StartBell;
    zxZefraV9_7::zxThread::doorbell_type m_DoneBell;
    std::atomic<Queue*> m_Queue;
    // Held by whoever changes the queue (never by a pass).
    zxZefraV9_7::zxThread::ThreadMutexInited m_QueueMutex;
    zxZefraV9_7::zxThread::ThreadHandle m_Handle;
    zxZefraV9_7::zxThread::ZCThreadRef m_ThreadRef;
    std::atomic<mach_port_t> m_Port; // 0 until the thread runs, 0 again after it ends

    std::atomic<uint64_t> m_RingCount; // rings so far
    std::atomic<bool> m_Sleeping;      // the worker sleeps on the start doorbell
    std::atomic<uint64_t> m_RungAt;    // clock of the latest ring
    std::atomic<uint64_t> m_PassEpoch; // odd while a pass reads the queue
    std::atomic<uint64_t> m_PassCount;
    std::atomic<uint64_t> m_SpinNanos;
    std::atomic<uint64_t> m_WakeNanos;
    std::atomic<uint64_t> m_WakeTail;
    std::atomic<uint64_t> m_WakeSamples[kWakeSamples];
    unsigned m_NextWakeSample; // the worker's own
};
