// ZCErrandThread: one worker of an errand pool. Each ring of its start doorbell runs every errand
// queued on it once, in queue order, and ends with a ring of its completion doorbell.
#pragma once

#include "foundation/threads/ThreadHandle.h"
#include "foundation/threads/ZCThreadRef.h"
#include "foundation/threads/sync/ThreadMutexInited.h"
#include "foundation/threads/sync/doorbell_type.h"

#include <mach/mach_types.h>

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

    // 0, or -1 on an exception.
    int AddErrand(ZCErrand* errand);
    int RemoveErrand(ZCErrand* errand);
    // Starts a pass; returns 0.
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
    bool IsPassDone() const { return m_PassDone.load(std::memory_order_acquire); }
    // Errands queued (under the queue mutex).
    size_t QueueLength();
    bool IsRunning() const { return m_Handle != nullptr; }

private:
    static int ThreadEntry(void* self);
    void ThreadLoop();
    void RunPass();

    std::atomic<bool> m_Stop;
    int m_Index;
    bool m_RealTime;
    std::atomic<bool> m_PassDone;
    zxZefraV9_7::zxThread::doorbell_type m_StartBell;
    zxZefraV9_7::zxThread::doorbell_type m_DoneBell;
    std::vector<ZCErrand*> m_Queue;
    zxZefraV9_7::zxThread::ThreadMutexInited m_QueueMutex;
    zxZefraV9_7::zxThread::ThreadHandle m_Handle;
    zxZefraV9_7::zxThread::ZCThreadRef m_ThreadRef;
    std::atomic<mach_port_t> m_Port; // 0 until the thread runs, 0 again after it ends
};
