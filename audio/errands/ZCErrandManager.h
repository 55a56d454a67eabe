// ZCErrandManager: a pool of errand workers. A pass rings every worker and waits for all of them;
// a new errand goes to the worker with the fewest errands unless a worker is named. Passes take
// no lock (the audio thread starts them), so the workers are fixed from construction on, but for
// the one an empty pool makes on its first errand.
#pragma once

#include "foundation/threads/sync/ThreadMutexInited.h"

#include <stddef.h>

#include <atomic>
#include <vector>

class ZCErrand;
class ZCErrandThread;

class ZCErrandManager
{
public:
    // A negative count means one worker per CPU.
    ZCErrandManager(int threadCount, bool realTime);
    // Deletes the workers, last first (each joins its thread and deletes what is still queued).
    virtual ~ZCErrandManager();
    ZCErrandManager(const ZCErrandManager&) = delete;
    ZCErrandManager& operator=(const ZCErrandManager&) = delete;

    // Queues on the worker of that index, or (-1 and any other index) on the least-loaded one,
    // the lower index on a tie; an empty pool makes a worker first. 0, or -1.
    int AddErrand(ZCErrand* errand, int threadIndex);
    int StartErrands();
    // Waits for every worker's completion doorbell in index order; returns 0.
    int WaitForErrandsToComplete();
    bool AreAllErrandsDone();
    int CPUUsageForAllThreads();
    // The largest worker usage; text (a buffer of 512 bytes) gets every worker's value and a colon.
    int PeakCPUUsage(char* text);
    // The last non-zero result of the workers, 0 when all succeeded.
    int SetRealTimeConstraintsForAllThreads(unsigned int period, unsigned int computation,
                                            unsigned int constraint);

    size_t WorkerCount() const { return m_Count.load(std::memory_order_acquire); }
    ZCErrandThread* Worker(size_t index) const { return index < WorkerCount() ? m_Workers[index] : nullptr; }

    // The number of CPUs of the machine (1 when it cannot be read).
    static int CPUCount();

    // The audio path's constraints for a block of frames at rate: period = frames x 1,000,000 / rate
    // microseconds, computation 0.8 of it, constraint = period.
    static void RealTimeConstraintsForBlock(int frames, int rate, unsigned int* period,
                                            unsigned int* computation, unsigned int* constraint);

private:
    std::vector<ZCErrandThread*> m_Workers; // its storage reserved for every worker it will hold
    std::atomic<size_t> m_Count;
    zxZefraV9_7::zxThread::ThreadMutexInited m_PoolMutex;
};
