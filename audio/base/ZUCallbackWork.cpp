// The callback's work: thread CPU time and the sleeps for handed work, kept per thread.
#include "audio/base/ZUCallbackWork.h"

#include <time.h>

namespace
{

thread_local uint64_t t_HandedWait = 0;

} // namespace

uint64_t ZUCallbackWork::ThreadCPUNanos()
{
    struct timespec ts;
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0)
        return 0;
    return uint64_t(ts.tv_sec) * 1000000000ull + uint64_t(ts.tv_nsec);
}

void ZUCallbackWork::AddHandedWait(uint64_t nanos)
{
    t_HandedWait += nanos;
}

uint64_t ZUCallbackWork::HandedWaitNanos()
{
    return t_HandedWait;
}

ZUCallbackWork::ZUCallbackWork() : m_CPU(ThreadCPUNanos()), m_Waited(t_HandedWait) {}

uint64_t ZUCallbackWork::Elapsed() const
{
    const uint64_t cpu = ThreadCPUNanos();
    return (cpu > m_CPU ? cpu - m_CPU : 0) + (t_HandedWait - m_Waited);
}
