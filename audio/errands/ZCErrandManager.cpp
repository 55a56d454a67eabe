// The pool: worker choice, passes, CPU usage and real-time constraints.
#include "audio/errands/ZCErrandManager.h"

#include "foundation/threads/sync/ZCStMutexLock.h"
#include "audio/errands/ZCErrandThread.h"

#include <stdio.h>
#include <string.h>
#include <sys/sysctl.h>

namespace
{

int CPUCount()
{
    int count = 0;
    size_t length = sizeof(count);
    if (sysctlbyname("hw.ncpu", &count, &length, nullptr, 0) != 0 || count < 1)
        return 1;
    return count;
}

// The text buffer's size, its NUL included.
const size_t kPeakTextSize = 512;

} // namespace

ZCErrandManager::ZCErrandManager(int threadCount, bool realTime)
{
    m_PoolMutex.init();
    const int count = threadCount < 0 ? CPUCount() : threadCount;
    zxZefraV9_7::zxThread::ZCStMutexLock lock(m_PoolMutex);
    for (int i = 0; i < count; ++i)
        m_Workers.push_back(new ZCErrandThread(i, realTime));
}

ZCErrandManager::~ZCErrandManager()
{
    zxZefraV9_7::zxThread::ZCStMutexLock lock(m_PoolMutex);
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
            m_Workers.push_back(new ZCErrandThread(-1, false));
        ZCErrandThread* chosen = nullptr;
        if (threadIndex >= 0 && static_cast<size_t>(threadIndex) < m_Workers.size())
        {
            chosen = m_Workers[static_cast<size_t>(threadIndex)];
        }
        else
        {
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
    try
    {
        zxZefraV9_7::zxThread::ZCStMutexLock lock(m_PoolMutex);
        for (ZCErrandThread* worker : m_Workers)
            worker->RunErrands();
        return 0;
    }
    catch (...)
    {
        return -1;
    }
}

int ZCErrandManager::WaitForErrandsToComplete()
{
    zxZefraV9_7::zxThread::ZCStMutexLock lock(m_PoolMutex);
    for (ZCErrandThread* worker : m_Workers)
        worker->WaitForErrandsToBeComplete();
    return 0;
}

bool ZCErrandManager::AreAllErrandsDone()
{
    try
    {
        zxZefraV9_7::zxThread::ZCStMutexLock lock(m_PoolMutex);
        for (ZCErrandThread* worker : m_Workers)
        {
            if (!worker->IsPassDone())
                return false;
        }
        return true;
    }
    catch (...)
    {
        return false;
    }
}

int ZCErrandManager::CPUUsageForAllThreads()
{
    try
    {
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
    const double microseconds = rate > 0 ? static_cast<double>(frames) * 1000000.0 / rate : 0.0;
    const unsigned int p = static_cast<unsigned int>(microseconds);
    if (period != nullptr)
        *period = p;
    if (computation != nullptr)
        *computation = static_cast<unsigned int>(p * 0.8);
    if (constraint != nullptr)
        *constraint = p;
}
