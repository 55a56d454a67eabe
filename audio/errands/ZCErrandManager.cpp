// The pool: worker choice, passes, CPU usage and real-time constraints.
#include "audio/errands/ZCErrandManager.h"

#include "foundation/threads/sync/ZCStMutexLock.h"
#include "audio/errands/ZCErrandThread.h"

#include <stdio.h>
#include <string.h>
#include <sys/sysctl.h>

namespace
{

// The text buffer's size, its NUL included.
const size_t kPeakTextSize = 512;

} // namespace

// Asks the system for its logical CPU count; a failed query or a value below 1 counts as 1, so a
// pool sized from it has at least one worker.
int ZCErrandManager::CPUCount()
{
    int count = 0;
    size_t length = sizeof(count);
    if (sysctlbyname("hw.ncpu", &count, &length, nullptr, 0) != 0 || count < 1)
        return 1;
    return count;
}

ZCErrandManager::ZCErrandManager(int threadCount, bool realTime) : m_Count(0)
{
    m_PoolMutex.init();
    // Only a negative count is replaced; 0 stays 0 and leaves the pool empty until AddErrand makes
    // its single worker.
    const int count = threadCount < 0 ? CPUCount() : threadCount;
    zxZefraV9_7::zxThread::ZCStMutexLock lock(m_PoolMutex);
    // Room for at least one pointer, even for an empty pool: the later push_back in AddErrand then
    // doesn't move the array that passes read without the lock.
    m_Workers.reserve(size_t(count > 0 ? count : 1));
    for (int i = 0; i < count; ++i)
        m_Workers.push_back(new ZCErrandThread(i, realTime));
    // Stored after the last push_back. The release pairs with the acquire in WorkerCount, so a
    // thread that sees this count also sees the pointers below it.
    m_Count.store(m_Workers.size(), std::memory_order_release);
}

ZCErrandManager::~ZCErrandManager()
{
    zxZefraV9_7::zxThread::ZCStMutexLock lock(m_PoolMutex);
    // The count drops to 0 before the first worker goes, so a WorkerCount call that sees it no
    // longer leads to a pointer about to be deleted.
    m_Count.store(0, std::memory_order_release);
    while (!m_Workers.empty())
    {
        delete m_Workers.back();
        m_Workers.pop_back();
    }
}

int ZCErrandManager::AddErrand(ZCErrand* errand, int threadIndex)
{
    if (errand == nullptr)
        return -1;
    try
    {
        zxZefraV9_7::zxThread::ZCStMutexLock lock(m_PoolMutex);
        if (m_Workers.empty())
        {
            m_Workers.push_back(new ZCErrandThread(-1, false)); // within the storage reserved
            m_Count.store(1, std::memory_order_release);
        }
        ZCErrandThread* chosen = nullptr;
        if (threadIndex >= 0 && static_cast<size_t>(threadIndex) < m_Workers.size())
        {
            chosen = m_Workers[static_cast<size_t>(threadIndex)];
        }
        else
        {
            // The strict comparison keeps the earlier worker on a tie: queue lengths 3, 1, 1
            // choose index 1. QueueLength takes each worker's queue mutex in turn while the pool
            // mutex is held, so the lock order is pool first, then worker.
            size_t fewest = 0;
            for (ZCErrandThread* worker : m_Workers)
            {
                const size_t length = worker->QueueLength();
                if (chosen == nullptr || length < fewest)
                {
                    chosen = worker;
                    fewest = length;
                }
            }
        }
        return chosen->AddErrand(errand);
    }
    catch (...)
    {
        return -1;
    }
}

int ZCErrandManager::StartErrands()
{
    const size_t count = WorkerCount();
    for (size_t i = 0; i < count; ++i)
        m_Workers[i]->RunErrands();
    return 0;
}

int ZCErrandManager::WaitForErrandsToComplete()
{
    // The workers run side by side, so waiting for them in turn takes about as long as the slowest
    // one, not the sum.
    const size_t count = WorkerCount();
    for (size_t i = 0; i < count; ++i)
        m_Workers[i]->WaitForErrandsToBeComplete();
    return 0;
}

bool ZCErrandManager::AreAllErrandsDone()
{
    // An empty pool counts as done. The workers are looked at one after another, so the answer
    // holds only as long as no new pass is started meanwhile.
    const size_t count = WorkerCount();
    for (size_t i = 0; i < count; ++i)
    {
        if (!m_Workers[i]->IsPassDone())
            return false;
    }
    return true;
}

int ZCErrandManager::CPUUsageForAllThreads()
{
    try
    {
        // A sum, not an average: four workers at 50 percent give 200.
        int sum = 0;
        for (ZCErrandThread* worker : m_Workers)
            sum += worker->CPUUsage();
        return sum;
    }
    catch (...)
    {
        return -1;
    }
}

int ZCErrandManager::PeakCPUUsage(char* text)
{
    try
    {
        // Every append below starts at the text's current end, so it must begin as an empty
        // string; with no workers it stays one.
        if (text != nullptr)
            text[0] = '\0';
        int peak = 0;
        for (ZCErrandThread* worker : m_Workers)
        {
            const int usage = worker->CPUUsage();
            if (usage > peak)
                peak = usage;
            if (text != nullptr)
            {
                const size_t used = strlen(text);
                // The size passed is what is left of the buffer, so a value that doesn't fit is
                // cut short and still ends in a NUL. Usages 12, 40 and 7 give "12:40:7:" and a
                // peak of 40.
                if (used + 1 < kPeakTextSize)
                    snprintf(text + used, kPeakTextSize - used, "%d:", usage);
            }
        }
        return peak;
    }
    catch (...)
    {
        return -1;
    }
}

int ZCErrandManager::SetRealTimeConstraintsForAllThreads(unsigned int period, unsigned int computation,
                                                         unsigned int constraint)
{
    try
    {
        // A refusal doesn't end the loop: the remaining workers still get their constraints.
        int result = 0;
        for (ZCErrandThread* worker : m_Workers)
        {
            const int r = worker->SetRealTimeConstraints(period, computation, constraint);
            if (r != 0)
                result = r;
        }
        return result;
    }
    catch (...)
    {
        return -1;
    }
}

void ZCErrandManager::RealTimeConstraintsForBlock(int frames, int rate, unsigned int* period,
                                                  unsigned int* computation, unsigned int* constraint)
{
    // 512 frames at 48000 give 10666.67 microseconds, cut to a period and constraint of 10666 and
    // a computation of 8532. A rate of 0 or less gives 0 for all three, and a null pointer skips
    // its value.
    const double microseconds = rate > 0 ? static_cast<double>(frames) * 1000000.0 / rate : 0.0;
    const unsigned int p = static_cast<unsigned int>(microseconds);
    if (period != nullptr)
        *period = p;
    if (computation != nullptr)
        *computation = static_cast<unsigned int>(p * 0.8);
    if (constraint != nullptr)
        *constraint = p;
}
