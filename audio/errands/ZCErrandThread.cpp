// The worker thread: waits for its start doorbell (spinning a little first), runs the queue it
// finds, rings its completion doorbell. The queue is swapped whole, so a pass takes no lock.
#include "audio/errands/ZCErrandThread.h"

#include "foundation/threads/sync/ZCStMutexLock.h"
#include "audio/errands/ZCErrand.h"
#include "foundation/threads/ZUThread.h"
#include "foundation/threads/sync/ThreadConditionSignal.h"

#include <mach/mach.h>

#include <algorithm>
#include <mutex>
#include <thread>

namespace zxThread = zxZefraV9_7::zxThread;

namespace
{

// One turn of the spin in WaitForRing: a pause hint on Intel, which keeps the CPU, and elsewhere a
// yield, which lets another ready thread run.
inline void CPURelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// The worker whose thread this is (null on other threads).
thread_local const ZCErrandThread* t_Worker = nullptr;

} // namespace

ZCErrandThread::ZCErrandThread(int index, bool realTime)
    : m_Stop(false), m_Index(index), m_RealTime(realTime), m_PassDone(true), m_Queue(new Queue),
      m_Port(MACH_PORT_NULL), m_RingCount(0), m_Sleeping(false), m_RungAt(0), m_PassEpoch(0), m_PassCount(0),
      m_SpinNanos(0), m_WakeNanos(0), m_WakeTail(0), m_NextWakeSample(0)
{
    for (std::atomic<uint64_t>& sample : m_WakeSamples)
        sample.store(0, std::memory_order_relaxed);
    m_QueueMutex.init();
    // The thread starts last because it reads the flags, the counters and the queue at once; all
    // of them must have their values by now.
    m_Handle = zxThread::StartThread(&ZCErrandThread::ThreadEntry, this, zxThread::ThreadPriority_Default);
}

ZCErrandThread::~ZCErrandThread()
{
    // Clear joins the thread and deletes the errands, so nothing reads the queue when the now
    // empty vector itself is deleted.
    Clear();
    delete m_Queue.load();
}

__attribute__((hot)) uint64_t ZCErrandThread::NowNanos()
{
    return zxThread::ThreadConditionSignal::MonotonicNanoseconds();
}

int ZCErrandThread::ThreadEntry(void* self)
{
    static_cast<ZCErrandThread*>(self)->ThreadLoop();
    return 0;
}

void ZCErrandThread::ThreadLoop()
{
    if (m_RealTime)
        zxThread::SetMyThreadPriority(zxThread::ThreadPriority_RealTimeHigh);
    m_ThreadRef = zxThread::GetCurrentThreadRef();
    t_Worker = this;
    // Publishing the port is what SetRealTimeConstraints waits for and what lets CPUUsage query
    // the thread.
    m_Port.store(mach_thread_self(), std::memory_order_release);
    // Starts at the ring count's own initial value, so a ring made before the thread got this far
    // still counts as new.
    uint64_t seen = 0;
    while (!m_Stop.load(std::memory_order_acquire))
    {
        bool slept = false;
        // The count returned becomes the new mark, so rings that pile up before the worker looks
        // give one pass: going from 5 to 7 runs the queue once, not twice.
        seen = WaitForRing(seen, &slept);
        if (!m_Stop.load(std::memory_order_acquire))
        {
            // The clock is read before the pass, so the wake time leaves out the errands' own
            // work. A newer ring may already have moved m_RungAt past this moment; the difference
            // then counts as 0 instead of wrapping round.
            const uint64_t now = NowNanos(), rung = m_RungAt.load(std::memory_order_relaxed);
            RunPass();
            m_PassCount.fetch_add(1, std::memory_order_release);
            if (slept)
                NoteWake(now > rung ? now - rung : 0); // after the pass, which waits for nothing of it
        }
        // Also after a wake-up for stopping, so that no waiter is left hanging.
        m_PassDone.store(true, std::memory_order_release);
        // Rung after the flag is set, and after NoteWake, so whoever this ring releases finds the
        // pass counted and its wake time stored.
        RingOnce(m_DoneBell);
    }
    m_Port.store(MACH_PORT_NULL, std::memory_order_release);
}

void ZCErrandThread::RingOnce(zxThread::doorbell_type& bell)
{
    bell.obtain_mutex();
    bell.m_rung = true;
    bell.release_mutex();
    bell.signal_condition_single();
}

void ZCErrandThread::NoteWake(uint64_t nanos)
{
    const uint64_t smoothed = m_WakeNanos.load(std::memory_order_relaxed);
    // A moving average with weight 1/8: from 8000, a wake of 16000 gives 8000 - 1000 + 2000 =
    // 9000. A stored 0 means no history, so the first sample is taken whole.
    m_WakeNanos.store(smoothed == 0 ? nanos : smoothed - smoothed / 8 + nanos / 8, std::memory_order_relaxed);
    // The index wraps over the 16 slots, so the oldest sample is overwritten.
    m_WakeSamples[m_NextWakeSample++ % kWakeSamples].store(nanos, std::memory_order_relaxed);
    // The second slowest: one wake held off by something else entirely does not keep the workers
    // asleep for the next kWakeSamples wakes.
    uint64_t slowest = 0, second = 0;
    for (const std::atomic<uint64_t>& kept : m_WakeSamples)
    {
        const uint64_t sample = kept.load(std::memory_order_relaxed);
        if (sample > slowest)
        {
            second = slowest;
            slowest = sample;
        }
        else if (sample > second)
        {
            second = sample;
        }
    }
    // Unused slots hold 0, so after a single wake there is no second value and the slowest stands
    // in. With samples 9, 40 and 12 the tail is 12.
    m_WakeTail.store(second > 0 ? second : slowest, std::memory_order_relaxed);
}

void ZCErrandThread::SeedWakeNanos(uint64_t nanos)
{
    // Every slot is filled, so one slow wake afterwards doesn't move the tail; it takes a second
    // one. Seeding 0 wipes the history, and the next wake is then stored unsmoothed.
    for (std::atomic<uint64_t>& sample : m_WakeSamples)
        sample.store(nanos, std::memory_order_relaxed);
    m_WakeNanos.store(nanos, std::memory_order_relaxed);
    m_WakeTail.store(nanos, std::memory_order_relaxed);
}

uint64_t ZCErrandThread::WaitForRing(uint64_t seen, bool* slept)
{
    const uint64_t spin = m_SpinNanos.load(std::memory_order_relaxed);
    if (spin > 0)
    {
        const uint64_t until = NowNanos() + spin;
        int k = 0;
        while (m_RingCount.load(std::memory_order_acquire) == seen && !m_Stop.load(std::memory_order_relaxed))
        {
            CPURelax();
            // The clock is read only on every 64th turn, to keep the loop cheap and quick to see a
            // ring; the spin can therefore run past its limit by up to 64 turns.
            if (++k % 64 == 0 && NowNanos() > until)
                break;
        }
    }
    // The ring count decides, not the doorbell: a wake-up that finds the count unchanged, for
    // instance from a ring already served while spinning, goes back to sleep. Stopping also
    // returns, even with the count still at seen.
    for (;;)
    {
        uint64_t rung = m_RingCount.load(std::memory_order_acquire);
        if (rung != seen || m_Stop.load(std::memory_order_acquire))
            return rung;
        // A ringer that reads the flag after this store rings the doorbell; one that rang before
        // it is seen by the second look at the count.
        m_Sleeping.store(true, std::memory_order_seq_cst);
        rung = m_RingCount.load(std::memory_order_seq_cst);
        if (rung == seen && !m_Stop.load(std::memory_order_acquire))
        {
            m_StartBell.wait_for_ring_internal<true>(0);
            *slept = true;
        }
        // Relaxed is enough: a ringer that still reads true merely rings a doorbell nobody needs,
        // and the loop above absorbs that.
        m_Sleeping.store(false, std::memory_order_relaxed);
    }
}

void ZCErrandThread::RunPass()
{
    // The epoch goes up before the queue is loaded, while Publish swaps the queue before it reads
    // the epoch. In the single order of these operations, either this pass loads the new queue or
    // Publish sees the odd epoch and waits.
    m_PassEpoch.fetch_add(1, std::memory_order_seq_cst); // odd: the queue is being read
    Queue* queue = m_Queue.load(std::memory_order_seq_cst);
    bool oneShotRan = false;
    try
    {
        for (ZCErrand* errand : *queue)
        {
            // Stopping takes effect between errands; one already running is finished first.
            if (m_Stop.load(std::memory_order_relaxed))
                break;
            errand->DoTheWork();
            if (errand->IsOneShot() && errand->RunCount() > 0)
                oneShotRan = true;
        }
    }
    catch (...)
    {
        // An errand that throws ends the pass; it is still reported done.
    }
    m_PassEpoch.fetch_add(1, std::memory_order_seq_cst);
    // A pass in which no one-shot errand ran ends here, without touching the queue mutex.
    if (!oneShotRan)
        return;
    // One-shot errands that ran leave the queue and are deleted (pools off the audio path only
    // have them).
    std::vector<ZCErrand*> done;
    try
    {
        zxThread::ZCStMutexLock lock(m_QueueMutex);
        // Loaded afresh under the mutex: errands may have been added or removed since the pass
        // took its queue, and a list rebuilt from the old one would undo that.
        const Queue& current = *m_Queue.load(std::memory_order_acquire);
        Queue* next = new Queue;
        next->reserve(current.size());
        for (ZCErrand* errand : current)
        {
            if (errand->IsOneShot() && errand->RunCount() > 0)
            {
                errand->SetOwner(nullptr);
                done.push_back(errand);
            }
            else
            {
                next->push_back(errand);
            }
        }
        Publish(next);
    }
    catch (...)
    {
    }
    for (ZCErrand* errand : done)
        delete errand;
}

void ZCErrandThread::Publish(Queue* queue)
{
    Queue* old = m_Queue.exchange(queue, std::memory_order_seq_cst);
    const uint64_t epoch = m_PassEpoch.load(std::memory_order_seq_cst);
    // A pass that may hold the old queue ends before it goes (the worker itself never waits for
    // its own pass).
    if ((epoch & 1) != 0 && t_Worker != this)
    {
        // Waits for this one epoch to pass, not for an even value: if it read 7, then 8 or 9 both
        // end the wait, since a pass at 9 has loaded the new queue. Back-to-back passes therefore
        // can't hold the caller here.
        while (m_PassEpoch.load(std::memory_order_acquire) == epoch)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    delete old;
}

int ZCErrandThread::AddErrand(ZCErrand* errand)
{
    if (errand == nullptr)
        return -1;
    try
    {
        zxThread::ZCStMutexLock lock(m_QueueMutex);
        // Changes are made on a copy, since a pass may be walking the current vector without a
        // lock. The mutex keeps two callers from copying the same queue and losing one of the
        // changes.
        Queue* next = new Queue(*m_Queue.load(std::memory_order_acquire));
        try
        {
            next->push_back(errand);
        }
        catch (...)
        {
            delete next;
            throw;
        }
        // The owner is set before publishing because a pass may run the errand as soon as the new
        // queue is out.
        errand->SetOwner(this);
        Publish(next);
        return 0;
    }
    catch (...)
    {
        return -1;
    }
}

int ZCErrandThread::RemoveErrand(ZCErrand* errand)
{
    try
    {
        zxThread::ZCStMutexLock lock(m_QueueMutex);
        const Queue& current = *m_Queue.load(std::memory_order_acquire);
        auto it = std::find(current.begin(), current.end(), errand);
        // An errand not queued here changes nothing and still gives 0. Only the first match is
        // taken out.
        if (it != current.end())
        {
            Queue* next = new Queue;
            next->reserve(current.size());
            next->insert(next->end(), current.begin(), it);
            next->insert(next->end(), it + 1, current.end());
            Publish(next);
            // Only after Publish has returned, when a pass on another thread can no longer be
            // running the errand. It isn't deleted here: with its place in the queue gone, Clear
            // won't delete it either, so that falls to the caller.
            errand->SetOwner(nullptr);
        }
        return 0;
    }
    catch (...)
    {
        return -1;
    }
}

size_t ZCErrandThread::QueueLength()
{
    // The lock keeps Publish from deleting the vector while its size is read.
    zxThread::ZCStMutexLock lock(m_QueueMutex);
    return m_Queue.load(std::memory_order_acquire)->size();
}

__attribute__((hot)) int ZCErrandThread::RunErrands()
{
    // Cleared before the count goes up; the other way round, a quick worker could finish the pass
    // first and its true would be overwritten, leaving the pass undone for good.
    m_PassDone.store(false, std::memory_order_release);
    m_RungAt.store(NowNanos(), std::memory_order_relaxed);
    // This makes the pass visible and carries the time stored above with it. It must come before
    // the look at m_Sleeping: the worker sets that flag and then rereads the count, so at least
    // one side notices the other.
    m_RingCount.fetch_add(1, std::memory_order_seq_cst);
    if (m_Sleeping.load(std::memory_order_seq_cst))
        RingOnce(m_StartBell);
    return 0;
}

bool ZCErrandThread::WaitForErrandsToBeComplete()
{
    return m_DoneBell.wait_for_ring_internal<true>(0);
}

int ZCErrandThread::Stop()
{
    // Set before the count is raised and the bell rung, so a worker woken by either finds the flag
    // and starts no further pass.
    m_Stop.store(true, std::memory_order_seq_cst);
    m_RingCount.fetch_add(1, std::memory_order_seq_cst);
    RingOnce(m_StartBell);
    if (m_Handle != nullptr)
    {
        zxThread::JoinThread(m_Handle, nullptr);
        zxThread::Close(m_Handle);
        m_Handle = zxThread::ThreadHandle::Invalid;
    }
    // A thread stopped before it ever waited (or one that never started) rang nothing: no waiter
    // may be left hanging on a stopped worker.
    m_PassDone.store(true, std::memory_order_release);
    RingOnce(m_DoneBell);
    return 0;
}

int ZCErrandThread::Clear()
{
    Stop();
    try
    {
        Queue taken;
        {
            zxThread::ZCStMutexLock lock(m_QueueMutex);
            // Swapping leaves an empty queue behind, so a second Clear, such as the destructor's,
            // deletes nothing twice. The errands are then deleted with the mutex released.
            taken.swap(*m_Queue.load(std::memory_order_acquire)); // the thread has ended
        }
        while (!taken.empty())
        {
            ZCErrand* errand = taken.back();
            taken.pop_back();
            errand->SetOwner(nullptr);
            delete errand;
        }
        return 0;
    }
    catch (...)
    {
        return -1;
    }
}

uint64_t ZCErrandThread::MeasuredWakeNanos()
{
    static uint64_t measured = 0;
    static std::once_flag once;
    // The first caller pays for the measurement, at least 15 x 300 microseconds = 4.5 milliseconds
    // of sleep; callers arriving meanwhile wait for it, and later ones get the stored value at
    // once.
    std::call_once(once,
                   []
                   {
                       // A real-time worker outside any pool, with an empty queue and no spin
                       // time, so a round measures the wake-up and next to nothing else.
                       ZCErrandThread probe(-1, true);
                       std::vector<uint64_t> samples;
                       for (int round = 0; round < 15; ++round)
                       {
                           // Long enough for the probe to be asleep when it is rung.
                           std::this_thread::sleep_for(std::chrono::microseconds(300));
                           // Clears the previous round, so WakeNanos afterwards is this round's
                           // raw time and not an average, or 0 if the probe hadn't gone to sleep.
                           probe.SeedWakeNanos(0);
                           probe.RunErrands();
                           probe.WaitForErrandsToBeComplete();
                           if (probe.WakeNanos() > 0)
                               samples.push_back(probe.WakeNanos());
                       }
                       if (samples.empty())
                       {
                           // With no usable round, 50 microseconds is assumed.
                           measured = 50000;
                           return;
                       }
                       std::sort(samples.begin(), samples.end());
                       // The median, the 8th of 15 sorted samples, so a few unusually slow rounds
                       // don't shift the result.
                       measured = samples[samples.size() / 2];
                   });
    return measured;
}
int ZCErrandThread::CPUUsage()
{
    const mach_port_t port = m_Port.load(std::memory_order_acquire);
    if (m_Handle == nullptr || port == MACH_PORT_NULL)
        return 0;
    thread_basic_info_data_t info;
    mach_msg_type_number_t count = THREAD_BASIC_INFO_COUNT;
    if (thread_info(port, THREAD_BASIC_INFO, reinterpret_cast<thread_info_t>(&info), &count) != KERN_SUCCESS)
        return 0;
    // The kernel reports usage on a scale where 1000 is a full CPU, so 455 becomes 45 percent.
    return info.cpu_usage / 10;
}

int ZCErrandThread::SetRealTimeConstraints(unsigned int period, unsigned int computation,
                                           unsigned int constraint)
{
    mach_port_t port = m_Port.load(std::memory_order_acquire);
    // A new thread publishes its port only once it runs, so this polls about every millisecond,
    // for roughly two seconds at most. The call can block that long and doesn't belong on the
    // audio thread.
    for (int i = 0; i < 1999 && port == MACH_PORT_NULL; ++i)
    {
        zxThread::sleep_milliseconds(1);
        port = m_Port.load(std::memory_order_acquire);
    }
    if (port == MACH_PORT_NULL)
        return -1;
    mach_timebase_info_data_t timebase;
    if (mach_timebase_info(&timebase) != KERN_SUCCESS || timebase.numer == 0)
        return -1;
    const auto toAbsolute = [&timebase](unsigned int microseconds)
    {
        // The timebase turns ticks into nanoseconds as ticks x numer / denom, so this is the
        // inverse: with 125/3, 1000 microseconds are 1,000,000 x 3 / 125 = 24,000 ticks.
        // Multiplying in 64 bits before dividing keeps the precision.
        return static_cast<uint32_t>(static_cast<uint64_t>(microseconds) * 1000ull * timebase.denom /
                                     timebase.numer);
    };
    thread_time_constraint_policy_data_t policy;
    policy.period = toAbsolute(period);
    policy.computation = toAbsolute(computation);
    policy.constraint = toAbsolute(constraint);
    policy.preemptible = 0;
    const kern_return_t result =
        thread_policy_set(port, THREAD_TIME_CONSTRAINT_POLICY, reinterpret_cast<thread_policy_t>(&policy),
                          THREAD_TIME_CONSTRAINT_POLICY_COUNT);
    return result == KERN_SUCCESS ? 0 : -1;
}
