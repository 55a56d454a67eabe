// The Mach stand-in: absolute time, thread ports, the time-constraint policy and the CPU count.
#include <mach/mach.h>
#include <sys/sysctl.h>

#include <errno.h>
#include <pthread.h>
#include <sched.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

// Checks the clock, the thread ports, the real-time policy and the CPU count against what the
// POSIX and Linux calls report for the same thing. Threads under test are parked: started,
// examined from outside while they wait, then told to finish and joined. Where the right answer
// depends on privilege or CPU affinity, the test finds out what the process may do, or forks a
// child with fewer rights and reads its verdict from the exit status.
uint64_t MonotonicNanoseconds()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Seconds are widened before the multiplication so the product is formed in 64 bits: 2 s and 5
    // ns give 2000000005.
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + ts.tv_nsec;
}

// A thread that waits until told to finish, so its port and policy can be examined.
struct ParkedThread
{
    pthread_t thread;
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t cond = PTHREAD_COND_INITIALIZER;
    // Guarded by mutex, as is ready. Stop sets this one and the thread sets the other, and both
    // use the same condition variable, so each waiter rechecks its own flag.
    bool finish = false;
    // Written by the thread before it sets ready, so it may be read once Start has returned.
    mach_port_t ownPort = MACH_PORT_NULL;
    bool ready = false;

    static void* Run(void* p)
    {
        ParkedThread* self = static_cast<ParkedThread*>(p);
        pthread_mutex_lock(&self->mutex);
        self->ownPort = mach_thread_self();
        self->ready = true;
        pthread_cond_broadcast(&self->cond);
        // The loop covers spurious wake-ups and the case where Stop set the flag before the wait
        // began.
        while (!self->finish)
            pthread_cond_wait(&self->cond, &self->mutex);
        pthread_mutex_unlock(&self->mutex);
        return nullptr;
    }
    // Returns only after the thread has stored its port, so a test can compare ports straight
    // away.
    void Start()
    {
        ASSERT_EQ(0, pthread_create(&thread, nullptr, Run, this));
        pthread_mutex_lock(&mutex);
        while (!ready)
            pthread_cond_wait(&cond, &mutex);
        pthread_mutex_unlock(&mutex);
    }
    // Has to run before the object goes out of scope, because the thread uses the mutex and
    // condition inside it. The join also ends the use of the thread handle, so scheduling queries
    // come before it.
    void Stop()
    {
        pthread_mutex_lock(&mutex);
        finish = true;
        pthread_cond_broadcast(&cond);
        pthread_mutex_unlock(&mutex);
        pthread_join(thread, nullptr);
    }
};

// A request the checks accept, with computation no greater than constraint. Tests that need a bad
// one start from this and change a single thing.
thread_time_constraint_policy_data_t AudioPolicy()
{
    // 256 frames at 48 kHz: period 5333 us, computation 80 % of it, in nanosecond units.
    thread_time_constraint_policy_data_t policy;
    policy.period = 5333000;
    policy.computation = 4266000;
    policy.constraint = 5333000;
    policy.preemptible = 0;
    return policy;
}

} // namespace

TEST(MachTime, TimeBaseIsNanosecondsAndClockIsMonotonic)
{
    mach_timebase_info_data_t base = {0, 0};
    ASSERT_EQ(KERN_SUCCESS, mach_timebase_info(&base));
    EXPECT_EQ(1u, base.numer);
    EXPECT_EQ(1u, base.denom);
    EXPECT_EQ(KERN_INVALID_ARGUMENT, mach_timebase_info(nullptr));

    // Both readings must fall between two readings of CLOCK_MONOTONIC, which shows the same
    // starting point and the same unit. A clock that merely rises would not pass.
    const uint64_t before = MonotonicNanoseconds();
    const uint64_t a = mach_absolute_time();
    const uint64_t b = mach_absolute_time();
    const uint64_t after = MonotonicNanoseconds();
    EXPECT_LE(before, a);
    EXPECT_LE(a, b);
    EXPECT_LE(b, after);
}

TEST(MachThreadPort, SameThreadSamePortDistinctThreadsDistinctPorts)
{
    ParkedThread other;
    other.Start();
    const mach_port_t mine = mach_thread_self();
    EXPECT_NE(MACH_PORT_NULL, mine);
    EXPECT_EQ(mine, pthread_mach_thread_np(pthread_self()));
    // Compares the port the thread saw for itself with the one looked up through its pthread
    // handle. The thread is still parked here, so its handle and port are live.
    EXPECT_EQ(other.ownPort, pthread_mach_thread_np(other.thread));
    EXPECT_NE(mine, other.ownPort);
    other.Stop();
}

TEST(MachThreadPolicy, RejectsBadRequests)
{
    thread_time_constraint_policy_data_t policy = AudioPolicy();
    const mach_port_t self = mach_thread_self();
    // Each call gets one thing wrong and keeps the rest valid, so a refusal has a single cause.
    // Here it is the flavour.
    EXPECT_EQ(KERN_INVALID_ARGUMENT, thread_policy_set(self, 1, reinterpret_cast<thread_policy_t>(&policy),
                                                       THREAD_TIME_CONSTRAINT_POLICY_COUNT));
    EXPECT_EQ(KERN_INVALID_ARGUMENT, thread_policy_set(self, THREAD_TIME_CONSTRAINT_POLICY, nullptr,
                                                       THREAD_TIME_CONSTRAINT_POLICY_COUNT));
    // A count of 3 is one short of the four fields the policy structure holds.
    EXPECT_EQ(KERN_INVALID_ARGUMENT, thread_policy_set(self, THREAD_TIME_CONSTRAINT_POLICY,
                                                       reinterpret_cast<thread_policy_t>(&policy), 3));
    // Computation becomes 5333001 against a constraint of 5333000, the smallest step past the
    // limit.
    policy.computation = policy.constraint + 1;
    EXPECT_EQ(KERN_INVALID_ARGUMENT, thread_policy_set(self, THREAD_TIME_CONSTRAINT_POLICY,
                                                       reinterpret_cast<thread_policy_t>(&policy),
                                                       THREAD_TIME_CONSTRAINT_POLICY_COUNT));
    policy = AudioPolicy();
    // A null port and a number that belongs to no thread are both reported as a bad name, not as a
    // bad argument.
    EXPECT_EQ(KERN_INVALID_NAME, thread_policy_set(MACH_PORT_NULL, THREAD_TIME_CONSTRAINT_POLICY,
                                                   reinterpret_cast<thread_policy_t>(&policy),
                                                   THREAD_TIME_CONSTRAINT_POLICY_COUNT));
    EXPECT_EQ(KERN_INVALID_NAME, thread_policy_set(0x7fffffff, THREAD_TIME_CONSTRAINT_POLICY,
                                                   reinterpret_cast<thread_policy_t>(&policy),
                                                   THREAD_TIME_CONSTRAINT_POLICY_COUNT));
}

// Applies the policy to another thread and checks what the scheduler reports for it.
// Returns the kernel result; the thread's policy is checked against it.
static kern_return_t ApplyAndCheck()
{
    ParkedThread worker;
    worker.Start();
    thread_time_constraint_policy_data_t policy = AudioPolicy();
    const kern_return_t kr =
        thread_policy_set(pthread_mach_thread_np(worker.thread), THREAD_TIME_CONSTRAINT_POLICY,
                          reinterpret_cast<thread_policy_t>(&policy), THREAD_TIME_CONSTRAINT_POLICY_COUNT);
    int schedPolicy = -1;
    struct sched_param param = {};
    // Asks the system, not the Mach call, what the thread now runs under. This must come before
    // Stop, which joins the thread.
    pthread_getschedparam(worker.thread, &schedPolicy, &param);
    worker.Stop();
    if (kr == KERN_SUCCESS)
    {
        EXPECT_EQ(SCHED_FIFO, schedPolicy);
        // Adding 500 before the division rounds to the nearest whole number. With Linux's maximum
        // of 99 this is (79200 + 500) / 1000 = 79.
        EXPECT_EQ((sched_get_priority_max(SCHED_FIFO) * 800 + 500) / 1000, param.sched_priority);
    }
    else
    {
        // A refusal must have this one code and must leave the thread on its ordinary policy, with
        // nothing half applied.
        EXPECT_EQ(KERN_NO_ACCESS, kr);
        EXPECT_EQ(SCHED_OTHER, schedPolicy);
    }
    return kr;
}

TEST(MachThreadPolicy, TimeConstraintBecomesFifoOrIsRefusedCleanly)
{
    // Whether the process may use SCHED_FIFO decides which answer is right.
    ParkedThread probe;
    // The trial runs on a thread of its own, so the test's own thread keeps its scheduling
    // whichever way it goes.
    probe.Start();
    struct sched_param param = {};
    param.sched_priority = 1;
    const bool privileged = pthread_setschedparam(probe.thread, SCHED_FIFO, &param) == 0;
    probe.Stop();

    const kern_return_t kr = ApplyAndCheck();
    EXPECT_EQ(privileged ? KERN_SUCCESS : KERN_NO_ACCESS, kr);
}

TEST(MachThreadPolicy, UnprivilegedProcessGetsNoAccess)
{
    if (geteuid() != 0)
    {
        EXPECT_EQ(KERN_NO_ACCESS, ApplyAndCheck());
        return;
    }
    // As root, drop to an ordinary user in a child so that real-time scheduling is refused.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The group goes first, since after setuid has given up root the process could no longer
        // change it. Status 2 tells the parent that the drop failed, which becomes a skip and not
        // a failure.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        // Only the forking thread exists in the child, so the worker has to be created after the
        // fork.
        ParkedThread worker;
        worker.Start();
        thread_time_constraint_policy_data_t policy = AudioPolicy();
        const kern_return_t kr = thread_policy_set(
            pthread_mach_thread_np(worker.thread), THREAD_TIME_CONSTRAINT_POLICY,
            reinterpret_cast<thread_policy_t>(&policy), THREAD_TIME_CONSTRAINT_POLICY_COUNT);
        int schedPolicy = -1;
        struct sched_param param = {};
        pthread_getschedparam(worker.thread, &schedPolicy, &param);
        worker.Stop();
        // The child reports through its exit status because a gtest failure recorded here would
        // not reach the parent. Using _exit also avoids running the exit handlers and flushing the
        // buffers inherited from the parent.
        _exit(kr == KERN_NO_ACCESS && schedPolicy == SCHED_OTHER ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    // Rules out a child killed by a signal, for which the exit status below would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "cannot drop privileges here";
    EXPECT_EQ(0, WEXITSTATUS(status));
}

TEST(MachSysctl, CpuCountAndErrors)
{
    int ncpu = 0;
    size_t len = sizeof(ncpu);
    ASSERT_EQ(0, sysctlbyname("hw.ncpu", &ncpu, &len, nullptr, 0));
    EXPECT_EQ(sizeof(int), len);
    cpu_set_t usable;
    CPU_ZERO(&usable);
    // The affinity mask is the reference for the count. It may hold fewer CPUs than are online,
    // hence the looser comparison with sysconf.
    ASSERT_EQ(0, sched_getaffinity(0, sizeof usable, &usable));
    EXPECT_EQ(CPU_COUNT(&usable), ncpu);
    EXPECT_LE(ncpu, sysconf(_SC_NPROCESSORS_ONLN));

    // A process kept to one CPU (a taskset, a container) counts one, whatever the machine has.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        cpu_set_t one;
        CPU_ZERO(&one);
        // Picks the lowest CPU the process may already use. Assuming CPU 0 would fail where the
        // mask leaves it out.
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &usable))
            {
                CPU_SET(cpu, &one);
                break;
            }
        int counted = 0;
        size_t size = sizeof counted;
        // Status 2 marks a setup or query failure. Unlike in the privilege test it is no skip: the
        // parent accepts only 0.
        if (sched_setaffinity(0, sizeof one, &one) != 0 ||
            sysctlbyname("hw.activecpu", &counted, &size, nullptr, 0) != 0)
            _exit(2);
        _exit(counted == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));

    size_t needed = 0;
    // With no buffer the call only reports the size needed, so a starting length of 0 is no error.
    EXPECT_EQ(0, sysctlbyname("hw.ncpu", nullptr, &needed, nullptr, 0));
    EXPECT_EQ(sizeof(int), needed);

    struct Case
    {
        const char* name;
        size_t length;
        bool write;
        int error;
    };
    const Case cases[] = {
        {"hw.nosuchsetting", sizeof(int), false, ENOENT},
        {"hw.ncpu", 2, false, ENOMEM},
        {"hw.ncpu", sizeof(int), true, EPERM},
    };
    // value starts at -7 to show that a failed call leaves the buffer untouched, and errno is
    // cleared so that an earlier error cannot pass for the expected one.
    for (const Case& c : cases)
    {
        int value = -7;
        size_t length = c.length;
        int newValue = 3;
        errno = 0;
        EXPECT_EQ(-1, sysctlbyname(c.name, &value, &length, c.write ? &newValue : nullptr,
                                   c.write ? sizeof(newValue) : 0))
            << c.name;
        EXPECT_EQ(c.error, errno) << c.name;
        EXPECT_EQ(-7, value) << c.name;
    }
    errno = 0;
    // A buffer without a length is refused, because its size cannot be known.
    EXPECT_EQ(-1, sysctlbyname("hw.ncpu", &ncpu, nullptr, nullptr, 0));
    EXPECT_EQ(EINVAL, errno);
}
