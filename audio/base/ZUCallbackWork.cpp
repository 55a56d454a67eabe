// The callback's work: thread CPU time and the sleeps for handed work, kept per thread.
//
// Reading a thread's CPU clock is a system call (the monotonic clock is not), so a callback reads
// it once, at its end: the thread's CPU time since the last callback's end is this callback's
// work plus what the thread did between the two (the driver's own bookkeeping, a few
// microseconds). Its wall time bounds the work as well and is exact when nothing kept the thread
// off the CPU; the smaller of the two is the callback's work.
#include "audio/base/ZUCallbackWork.h"

#include <time.h>

namespace
{

thread_local uint64_t t_HandedWait = 0;
// The thread's CPU time at the end of its last callback; 0 before its first.
thread_local uint64_t t_CPUAtLastEnd = 0;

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

ZUCallbackWork::ZUCallbackWork()
    : m_Started(Nanos(CLOCK_MONOTONIC)), m_CPU(t_CPUAtLastEnd != 0 ? t_CPUAtLastEnd : ThreadCPUNanos()),
      m_Waited(t_HandedWait)
{
}

uint64_t ZUCallbackWork::Elapsed() const
{
    const uint64_t now = Nanos(CLOCK_MONOTONIC);
    const uint64_t cpu = ThreadCPUNanos();
    t_CPUAtLastEnd = cpu;
    const uint64_t wall = now > m_Started ? now - m_Started : 0;
    const uint64_t work = (cpu > m_CPU ? cpu - m_CPU : 0) + (t_HandedWait - m_Waited);
    return work < wall ? work : wall;
}
