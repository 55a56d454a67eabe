// Thread ports as indexes into a table of POSIX threads, and the time-constraint policy
// carried out with SCHED_FIFO.
#include <mach/thread_act.h>

#include <errno.h>
#include <sched.h>

#include <mutex>
#include <vector>

namespace
{

// Port n names gThreads[n - 1]. Entries are never removed: glibc reuses thread identities,
// so the table stays as small as the number of distinct threads whose port was asked for.
std::mutex gPortMutex;
std::vector<pthread_t> gThreads;

bool ThreadForPort(mach_port_t port, pthread_t* thread)
{
    std::lock_guard<std::mutex> lock(gPortMutex);
    if (port == MACH_PORT_NULL || port > gThreads.size())
        return false;
    *thread = gThreads[port - 1];
    return true;
}

// The FIFO priority a time-constraint thread gets: 80 % of the maximum, rounded, the same
// level as the engine's high real-time thread priority.
int TimeConstraintPriority()
{
    static const int priority = (sched_get_priority_max(SCHED_FIFO) * 800 + 500) / 1000;
    return priority;
}

} // namespace

extern "C" mach_port_t pthread_mach_thread_np(pthread_t thread)
{
    std::lock_guard<std::mutex> lock(gPortMutex);
    for (size_t i = 0; i < gThreads.size(); ++i)
    {
        if (pthread_equal(gThreads[i], thread))
            return static_cast<mach_port_t>(i + 1);
    }
    gThreads.push_back(thread);
    return static_cast<mach_port_t>(gThreads.size());
}

extern "C" thread_act_t mach_thread_self(void)
{
    return pthread_mach_thread_np(pthread_self());
}

extern "C" kern_return_t thread_policy_set(thread_act_t port, thread_policy_flavor_t flavor,
                                           thread_policy_t policy_info, mach_msg_type_number_t count)
{
    if (flavor != THREAD_TIME_CONSTRAINT_POLICY || policy_info == nullptr ||
        count < THREAD_TIME_CONSTRAINT_POLICY_COUNT)
    {
        return KERN_INVALID_ARGUMENT;
    }
    const thread_time_constraint_policy_t policy =
        reinterpret_cast<thread_time_constraint_policy_t>(policy_info);
    if (policy->computation > policy->constraint)
        return KERN_INVALID_ARGUMENT;

    pthread_t thread;
    if (!ThreadForPort(port, &thread))
        return KERN_INVALID_NAME;

    struct sched_param param = {};
    param.sched_priority = TimeConstraintPriority();
    switch (pthread_setschedparam(thread, SCHED_FIFO, &param))
    {
    case 0:
        return KERN_SUCCESS;
    case EPERM:
        return KERN_NO_ACCESS;
    case ESRCH:
        return KERN_INVALID_NAME;
    default:
        return KERN_FAILURE;
    }
}
