// Thread ports as indexes into a table of POSIX threads, the time-constraint policy carried out
// with SCHED_FIFO, and thread CPU usage from the threads' CPU clocks.
#include <mach/thread_act.h>

#include <errno.h>
#include <sched.h>
#include <time.h>

#include <mutex>
#include <vector>

namespace
{

// Port n names gThreads[n - 1]. Entries are never removed: glibc reuses thread identities,
// so the table stays as small as the number of distinct threads whose port was asked for.
std::mutex gPortMutex;
std::vector<pthread_t> gThreads;

// What the previous thread_info query of a port saw, for the usage since then (guarded by
// gPortMutex, indexed like gThreads).
struct UsageSample
{
    bool taken = false;
    uint64_t wall = 0; // CLOCK_MONOTONIC, nanoseconds
    uint64_t cpu = 0;  // the thread's CPU clock, nanoseconds
};
std::vector<UsageSample> gUsageSamples;

uint64_t Nanoseconds(const struct timespec& ts)
{
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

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

extern "C" kern_return_t thread_info(thread_act_t port, thread_flavor_t flavor, thread_info_t info,
                                     mach_msg_type_number_t* count)
{
    if (flavor != THREAD_BASIC_INFO || info == nullptr || count == nullptr ||
        *count < THREAD_BASIC_INFO_COUNT)
        return KERN_INVALID_ARGUMENT;

    std::lock_guard<std::mutex> lock(gPortMutex);
    if (port == MACH_PORT_NULL || port > gThreads.size())
        return KERN_INVALID_NAME;
    clockid_t clock;
    struct timespec cpuNow;
    struct timespec wallNow;
    if (pthread_getcpuclockid(gThreads[port - 1], &clock) != 0 || clock_gettime(clock, &cpuNow) != 0)
        return KERN_FAILURE;
    clock_gettime(CLOCK_MONOTONIC, &wallNow);
    const uint64_t cpu = Nanoseconds(cpuNow);
    const uint64_t wall = Nanoseconds(wallNow);

    if (gUsageSamples.size() < gThreads.size())
        gUsageSamples.resize(gThreads.size());
    UsageSample& previous = gUsageSamples[port - 1];
    integer_t usage = 0;
    // A thread that reuses an ended thread's identity starts its clock again: treat it as new.
    if (previous.taken && wall > previous.wall && cpu >= previous.cpu)
    {
        const uint64_t scaled = (cpu - previous.cpu) * TH_USAGE_SCALE / (wall - previous.wall);
        usage = static_cast<integer_t>(scaled < 100u * TH_USAGE_SCALE ? scaled : 100u * TH_USAGE_SCALE);
    }
    previous.taken = true;
    previous.wall = wall;
    previous.cpu = cpu;

    thread_basic_info_t basic = reinterpret_cast<thread_basic_info_t>(info);
    *basic = thread_basic_info_data_t();
    basic->user_time.seconds = static_cast<integer_t>(cpuNow.tv_sec);
    basic->user_time.microseconds = static_cast<integer_t>(cpuNow.tv_nsec / 1000);
    basic->cpu_usage = usage;
    int policy = SCHED_OTHER;
    struct sched_param param = {};
    if (pthread_getschedparam(gThreads[port - 1], &policy, &param) == 0)
        basic->policy = policy;
    *count = THREAD_BASIC_INFO_COUNT;
    return KERN_SUCCESS;
}
