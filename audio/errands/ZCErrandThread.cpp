// The worker thread: waits for its start doorbell, runs its queue, rings its completion doorbell.
#include "audio/errands/ZCErrandThread.h"

#include "foundation/threads/sync/ZCStMutexLock.h"
#include "audio/errands/ZCErrand.h"
#include "foundation/threads/ZUThread.h"

#include <mach/mach.h>

#include <algorithm>

namespace zxThread = zxZefraV9_7::zxThread;

ZCErrandThread::ZCErrandThread(int index, bool realTime)
    : m_Stop(false), m_Index(index), m_RealTime(realTime), m_PassDone(false), m_Port(MACH_PORT_NULL)
{
    m_QueueMutex.init();
    m_Handle = zxThread::StartThread(&ZCErrandThread::ThreadEntry, this, zxThread::ThreadPriority_Default);
}

ZCErrandThread::~ZCErrandThread()
{
    Clear();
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
    m_Port.store(mach_thread_self(), std::memory_order_release);
    while (!m_Stop.load(std::memory_order_acquire))
    {
        m_StartBell.wait_for_ring_internal<true>(0);
        if (!m_Stop.load(std::memory_order_acquire))
            RunPass();
        // Also after a wake-up for stopping, so that no waiter is left hanging.
        m_PassDone.store(true, std::memory_order_release);
        m_DoneBell.ring();
    }
    m_Port.store(MACH_PORT_NULL, std::memory_order_release);
}

void ZCErrandThread::RunPass()
{
    zxZefraV9_7::zxThread::ZCStMutexLock lock(m_QueueMutex);
    try
    {
        size_t i = 0;
        while (i < m_Queue.size())
        {
            if (m_Stop.load(std::memory_order_relaxed))
                break;
            ZCErrand* errand = m_Queue[i];
            errand->DoTheWork();
            if (errand->IsOneShot() && errand->RunCount() > 0)
            {
                errand->SetOwner(nullptr);
                m_Queue.erase(m_Queue.begin() + static_cast<long>(i));
                delete errand;
            }
            else
            {
                ++i;
            }
        }
    }
    catch (...)
    {
        // An errand that throws ends the pass; it is still reported done.
    }
}

int ZCErrandThread::AddErrand(ZCErrand* errand)
{
    if (errand == nullptr)
        return -1;
    try
    {
        zxZefraV9_7::zxThread::ZCStMutexLock lock(m_QueueMutex);
        m_Queue.push_back(errand);
        errand->SetOwner(this);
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
        zxZefraV9_7::zxThread::ZCStMutexLock lock(m_QueueMutex);
        auto it = std::find(m_Queue.begin(), m_Queue.end(), errand);
        if (it != m_Queue.end())
        {
            m_Queue.erase(it);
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
    zxZefraV9_7::zxThread::ZCStMutexLock lock(m_QueueMutex);
    return m_Queue.size();
}

int ZCErrandThread::RunErrands()
{
    m_PassDone.store(false, std::memory_order_release);
    m_StartBell.ring();
    return 0;
}

bool ZCErrandThread::WaitForErrandsToBeComplete()
{
    return m_DoneBell.wait_for_ring_internal<true>(0);
}

int ZCErrandThread::Stop()
{
    m_Stop.store(true, std::memory_order_release);
    m_StartBell.ring();
    if (m_Handle != nullptr)
    {
        zxThread::JoinThread(m_Handle, nullptr);
        zxThread::Close(m_Handle);
        m_Handle = zxThread::ThreadHandle::Invalid;
    }
    // A thread stopped before it ever waited (or one that never started) rang nothing: no waiter
    // may be left hanging on a stopped worker.
    m_PassDone.store(true, std::memory_order_release);
    m_DoneBell.ring();
    return 0;
}

int ZCErrandThread::Clear()
{
    Stop();
    try
    {
        zxZefraV9_7::zxThread::ZCStMutexLock lock(m_QueueMutex);
        while (!m_Queue.empty())
        {
            ZCErrand* errand = m_Queue.back();
            m_Queue.pop_back();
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

int ZCErrandThread::CPUUsage()
{
    const mach_port_t port = m_Port.load(std::memory_order_acquire);
    if (m_Handle == nullptr || port == MACH_PORT_NULL)
        return 0;
    thread_basic_info_data_t info;
    mach_msg_type_number_t count = THREAD_BASIC_INFO_COUNT;
    if (thread_info(port, THREAD_BASIC_INFO, reinterpret_cast<thread_info_t>(&info), &count) != KERN_SUCCESS)
        return 0;
    return info.cpu_usage / 10;
}

int ZCErrandThread::SetRealTimeConstraints(unsigned int period, unsigned int computation,
                                           unsigned int constraint)
{
    mach_port_t port = m_Port.load(std::memory_order_acquire);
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
