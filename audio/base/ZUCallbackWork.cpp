// The callback's work: thread CPU time and the sleeps for handed work, kept per thread.
//
// Reading a thread's CPU clock is a system call (the monotonic clock is not), so a callback reads
// it at most once, after its buffers are handed back (Settle): the thread's CPU time since its
// caller's last reading, less what the callbacks between were taken to spend, is this callback's
// work plus what the thread did between callbacks (the driver's own bookkeeping, its hand-over of
// the buffers, the callbacks of other devices on the thread). Its wall time bounds the work as
// well and is exact when nothing kept the thread off the CPU; the smaller of the two is the
// callback's work. A callback that kept its deadline is measured by its wall time alone, with a
// reading now and then that keeps the sum of the unread ones short.
#include "audio/base/ZUCallbackWork.h"

#include <time.h>

namespace
{

thread_local uint64_t t_HandedWait = 0;
// The thread's CPU time at its last settled callback; 0 before its first.
thread_local uint64_t t_CPUAtLastSettle = 0;

uint64_t Nanos(clockid_t clock)
{
    struct timespec ts;
    if (clock_gettime(clock, &ts) != 0)
        return 0;
    return uint64_t(ts.tv_sec) * 1000000000ull + uint64_t(ts.tv_nsec);
}

} // namespace

uint64_t ZUCallbackWork::ThreadCPUNanos()
{
    return Nanos(CLOCK_THREAD_CPUTIME_ID);
}

void ZUCallbackWork::AddHandedWait(uint64_t nanos)
{
    t_HandedWait += nanos;
}

uint64_t ZUCallbackWork::HandedWaitNanos()
{
    return t_HandedWait;
}

__attribute__((hot)) ZUCallbackWork::ZUCallbackWork()
    : m_Started(Nanos(CLOCK_MONOTONIC)), m_CPU(t_CPUAtLastSettle != 0 ? t_CPUAtLastSettle : ThreadCPUNanos()),
      m_Waited(t_HandedWait), m_Wall(0)
{
}

__attribute__((hot)) void ZUCallbackWork::End()
{
    const uint64_t now = Nanos(CLOCK_MONOTONIC);
    m_Wall = now > m_Started ? now - m_Started : 0;
    m_Waited = t_HandedWait - m_Waited;
}

__attribute__((hot)) uint64_t ZUCallbackWork::Settle(Settled& last, uint64_t budget) const
{
    if (m_Wall < budget && last.cpu != 0 && (++last.unread < kCPUReadEvery || m_Wall > budget / 2))
    {
        last.unreadWork += m_Wall > m_Waited ? m_Wall - m_Waited : 0;
        return m_Wall;
    }
    const uint64_t cpu = ThreadCPUNanos();
    const uint64_t from = last.cpu != 0 ? last.cpu : m_CPU;
    uint64_t own = cpu > from ? cpu - from : 0;
    own = own > last.unreadWork ? own - last.unreadWork : 0;
    last = Settled();
    last.cpu = cpu;
    t_CPUAtLastSettle = cpu;
    const uint64_t work = own + m_Waited;
    return work < m_Wall ? work : m_Wall;
}

uint64_t ZUCallbackWork::Elapsed() const
{
    ZUCallbackWork ended = *this;
    ended.End();
    Settled last;
    last.cpu = t_CPUAtLastSettle;
    return ended.Settle(last);
}
