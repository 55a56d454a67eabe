// Starting, joining, cancelling and identifying threads; priorities; sleeping and the clock.
#include "foundation/threads/ZUThread.h"
#include "foundation/base/ZTErr.h"
#include "foundation/threads/sync/doorbell_type.h"
#include "tests/support/TQTempFolder.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace zt = zxZefraV9_7::zxThread;

namespace
{

// Starts threads through StartThread and checks what comes back, either as the exit value from
// JoinThread or in a record the thread fills in. Those records live on the test's stack, so a test
// must see its thread finish before it returns. Doorbells or flags hold a thread at a known point
// while its liveness is queried. The case without real-time privilege runs in a forked child,
// whose exit code and captured stderr are judged by the parent.
uint64_t MonotonicMicroseconds()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000ull + ts.tv_nsec / 1000;
}

// The exit value depends on the argument, so 41 coming back as 42 proves that both travelled
// correctly.
int ReturnArgumentPlusOne(void* p)
{
    return *static_cast<int*>(p) + 1;
}

// Parks on a doorbell until released, reporting its own identity first.
struct Parked
{
    zt::doorbell_type started;
    zt::doorbell_type release;
    // Written by the thread before it rings started, so read it only after waiting for that ring.
    zt::ZCThreadRef ref;
    std::atomic<bool> finished{false};

    static int Run(void* p)
    {
        Parked* self = static_cast<Parked*>(p);
        self->ref = zt::GetCurrentThreadRef();
        self->started.ring();
        // Waits without a time limit: a test that never rings release would block in its join.
        self->release.wait_for_ring_internal<true>(0);
        self->finished = true;
        return 7;
    }
};

struct SchedulingSeen
{
    // Values of -1 show up if the thread never ran or could not read its scheduling.
    int policy = -1;
    int priority = -1;
    static int Run(void* p)
    {
        SchedulingSeen* self = static_cast<SchedulingSeen*>(p);
        struct sched_param param = {};
        pthread_getschedparam(pthread_self(), &self->policy, &param);
        self->priority = param.sched_priority;
        return 0;
    }
};

bool ProcessMayUseFifo()
{
    bool allowed = false;
    // A throwaway thread makes the attempt, so a success does not leave the caller running with
    // real-time scheduling.
    std::thread probe(
        [&]
        {
            struct sched_param param = {};
            param.sched_priority = 1;
            allowed = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
        });
    probe.join();
    return allowed;
}

} // namespace

TEST(ThreadStart, RunsFunctionAndJoinsOnceWithItsExitValue)
{
    int argument = 41;
    zt::ThreadHandle handle = zt::StartThread(ReturnArgumentPlusOne, &argument, zt::ThreadPriority_Default);
    ASSERT_TRUE(handle != NULL);
    ASSERT_NE(zt::ThreadHandle::Invalid, handle);
    int exitValue = 0;
    EXPECT_TRUE(zt::JoinThread(handle, &exitValue));
    EXPECT_EQ(42, exitValue);
    // A second join must be refused rather than touch a released thread.
    zt::ThreadHandle copy = handle;
    // The copy refers to the same thread record, so it also knows that the join has already
    // happened.
    EXPECT_FALSE(zt::JoinThread(copy, &exitValue));
    EXPECT_FALSE(zt::KillThread(copy));
    zt::Close(handle);
    handle = zt::ThreadHandle::Invalid;
    EXPECT_TRUE(handle == nullptr);

    EXPECT_FALSE(zt::JoinThread(zt::ThreadHandle::Invalid, &exitValue));
    EXPECT_FALSE(zt::KillThread(zt::ThreadHandle::Invalid));
    // Without a function no thread is started, and the caller gets the invalid handle.
    EXPECT_EQ(zt::ThreadHandle::Invalid, zt::StartThread(nullptr, nullptr, zt::ThreadPriority_Default));
}

TEST(ThreadStart, ExceptionInThreadFunctionEndsThreadWithMinusOne)
{
    // An exception leaving a plain std::thread function would terminate the process. Here it has
    // to be turned into the exit value -1.
    zt::ThreadHandle handle =
        zt::StartThread([](void*) -> int { throw std::runtime_error("thrown in a thread"); }, nullptr,
                        zt::ThreadPriority_Default);
    int exitValue = 0;
    ASSERT_TRUE(zt::JoinThread(handle, &exitValue));
    EXPECT_EQ(-1, exitValue);
}

TEST(ThreadLiveness, TrackedThroughHandleAndReferenceUntilAfterJoin)
{
    Parked parked;
    zt::ThreadHandle handle = zt::StartThread(Parked::Run, &parked, zt::ThreadPriority_Default);
    ASSERT_NE(zt::ThreadHandle::Invalid, handle);
    ASSERT_TRUE(parked.started.wait_for_ring_internal<true>(0));
    EXPECT_TRUE(zt::IsThreadExists(handle));
    EXPECT_TRUE(zt::IsThreadExists(parked.ref));

    // Must come before the join, which would otherwise wait forever for the parked thread.
    parked.release.ring();
    int exitValue = 0;
    ASSERT_TRUE(zt::JoinThread(handle, &exitValue));
    EXPECT_EQ(7, exitValue);
    // After the join the old identity may be reused by the system; liveness must still be
    // answered from the record, not by signalling a released thread.
    EXPECT_FALSE(zt::IsThreadExists(handle));
    EXPECT_FALSE(zt::IsThreadExists(parked.ref));

    EXPECT_TRUE(zt::IsThreadExists(zt::GetCurrentThreadRef()));
    EXPECT_FALSE(zt::IsThreadExists(zt::ZCThreadRef()));
    EXPECT_FALSE(zt::IsThreadExists(zt::ThreadHandle::Invalid));
}

TEST(ThreadLiveness, ForeignThreadEndsItsReferenceOnExit)
{
    zt::ZCThreadRef ref;
    // This thread was not made by StartThread, yet a reference taken inside it must still follow
    // its life.
    std::thread foreign(
        [&]
        {
            ref = zt::GetCurrentThreadRef();
            EXPECT_TRUE(zt::IsThreadExists(ref));
        });
    foreign.join();
    // The reference keeps its identity after the thread ends; only the liveness answer changes.
    EXPECT_FALSE(ref.IsEmpty());
    EXPECT_FALSE(zt::IsThreadExists(ref));
}

TEST(ThreadLiveness, DroppedHandleLetsThreadFinish)
{
    Parked parked;
    {
        // The handle goes out of scope unjoined while the thread is still parked.
        zt::ThreadHandle handle = zt::StartThread(Parked::Run, &parked, zt::ThreadPriority_Default);
        ASSERT_NE(zt::ThreadHandle::Invalid, handle);
        ASSERT_TRUE(parked.started.wait_for_ring_internal<true>(0));
    }
    parked.release.ring();
    // With no handle left to join, the test polls for up to about two seconds. It must not return
    // earlier, since the thread is still using parked.
    for (int i = 0; i < 2000 && zt::IsThreadExists(parked.ref); ++i)
        zt::sleep_milliseconds(1);
    EXPECT_TRUE(parked.finished);
    EXPECT_FALSE(zt::IsThreadExists(parked.ref));
}

TEST(ThreadKill, CancelledThreadJoinsWithMinusOne)
{
    std::atomic<bool> looping{false};
    zt::ThreadHandle handle = zt::StartThread(
        [](void* p) -> int
        {
            static_cast<std::atomic<bool>*>(p)->store(true);
            for (;;)
                zt::sleep(1000); // nanosleep is a cancellation point
        },
        &looping, zt::ThreadPriority_Default);
    ASSERT_NE(zt::ThreadHandle::Invalid, handle);
    // Waits until the function is really running, so that the cancellation hits the loop and not
    // the thread's start.
    while (!looping)
        zt::yield();
    EXPECT_TRUE(zt::KillThread(handle));
    int exitValue = 0;
    // Cancelling only requests the end. The join waits for it and reports -1, as for a thread
    // ended by an exception.
    ASSERT_TRUE(zt::JoinThread(handle, &exitValue));
    EXPECT_EQ(-1, exitValue);
    EXPECT_FALSE(zt::IsThreadExists(handle));
    EXPECT_FALSE(zt::KillThread(handle));
}

TEST(ThreadRef, IdentitiesCompareAsValues)
{
    const zt::ZCThreadRef mine = zt::GetCurrentThreadRef();
    zt::ZCThreadRef other;
    std::thread t([&] { other = zt::GetCurrentThreadRef(); });
    t.join();

    EXPECT_TRUE(mine == zt::GetCurrentThreadRef());
    EXPECT_FALSE(mine != zt::GetCurrentThreadRef());
    EXPECT_TRUE(mine != other);
    // Exactly one of the two orders may hold for different threads, as sorted containers require.
    EXPECT_NE(mine < other, other < mine);
    // The comma separates two macro arguments, mine < other and other > mine, which have to agree.
    EXPECT_EQ(mine<other, other> mine);

    const zt::ZCThreadRef empty;
    EXPECT_TRUE(empty == zt::ZCThreadRef());
    EXPECT_TRUE(empty != mine);
    // An empty reference sorts before that of a real thread.
    EXPECT_TRUE(empty < mine);
    EXPECT_FALSE(mine < empty);
}

TEST(ThreadPriorityMapping, PolicyAndPriorityPerValue)
{
    struct Case
    {
        int priority;
        int fifoMaximum;
        int policy;
        int schedulingPriority;
    };
    // Priority 3 takes 20 percent of the FIFO maximum and 4 takes 80 percent, rounded to nearest:
    // 47 gives 9.4, so 9, and 37.6, so 38. Other values give SCHED_OTHER with priority 0, whatever
    // the maximum.
    const Case cases[] = {
        {3, 47, SCHED_FIFO, 9},  {4, 47, SCHED_FIFO, 38}, {3, 99, SCHED_FIFO, 20}, {4, 99, SCHED_FIFO, 79},
        {2, 99, SCHED_OTHER, 0}, {0, 99, SCHED_OTHER, 0}, {5, 99, SCHED_OTHER, 0},
    };
    for (const Case& c : cases)
    {
        int policy = -1;
        int priority = -1;
        zt::MapThreadPriority(c.priority, c.fifoMaximum, &policy, &priority);
        EXPECT_EQ(c.policy, policy) << c.priority << " of " << c.fifoMaximum;
        EXPECT_EQ(c.schedulingPriority, priority) << c.priority << " of " << c.fifoMaximum;
    }
}

TEST(ThreadPriorityStart, RealTimeThreadGetsFifoWhenPermitted)
{
    // What the started thread should see depends on the rights of the process, so these are probed
    // first.
    const bool fifo = ProcessMayUseFifo();
    SchedulingSeen seen;
    zt::ThreadHandle handle = zt::StartThread(SchedulingSeen::Run, &seen, zt::ThreadPriority_RealTimeHigh);
    ASSERT_NE(zt::ThreadHandle::Invalid, handle);
    ASSERT_TRUE(zt::JoinThread(handle, nullptr));
    if (fifo)
    {
        EXPECT_EQ(SCHED_FIFO, seen.policy);
        // The same 80 percent in integer arithmetic, where adding 500 rounds to nearest: for a
        // maximum of 99, (79200 + 500) / 1000 = 79.
        EXPECT_EQ((sched_get_priority_max(SCHED_FIFO) * 800 + 500) / 1000, seen.priority);
    }
    else
    {
        EXPECT_EQ(SCHED_OTHER, seen.policy);
    }
}

// Without the privilege for real-time scheduling, threads still start (with the default
// scheduling) and the fallback is reported once.
TEST(ThreadPriorityStart, UnprivilegedStartFallsBackAndSaysSoOnce)
{
    tq_test::TQTempFolder folder("tq_threads");
    ASSERT_TRUE(folder.ok());
    const int logFd = open((folder / "stderr.txt").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(logFd, 0);
    // Forking confines the dropped privileges and the redirected stderr to the child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        dup2(logFd, 2);
        // The group goes first, because after giving up the root user the process may no longer
        // change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        // Exit code 2 means that the situation could not be set up, and the parent turns it into a
        // skip.
        if (ProcessMayUseFifo())
            _exit(2);
        int failures = 0;
        // Three starts, alternating high and low, each need the fallback, yet the log may mention
        // it only once.
        for (int i = 0; i < 3; ++i)
        {
            SchedulingSeen seen;
            zt::ThreadHandle handle =
                zt::StartThread(SchedulingSeen::Run, &seen,
                                i == 1 ? zt::ThreadPriority_RealTimeLow : zt::ThreadPriority_RealTimeHigh);
            if (handle == zt::ThreadHandle::Invalid || !zt::JoinThread(handle, nullptr) ||
                seen.policy != SCHED_OTHER)
            {
                ++failures;
            }
        }
        // Raising the running thread's own priority has to report the refusal as a non-zero
        // result, while the default must succeed.
        if (zt::SetMyThreadPriority(zt::ThreadPriority_RealTimeHigh) == 0)
            ++failures;
        if (zt::SetMyThreadPriority(zt::ThreadPriority_Default) != 0)
            ++failures;
        // _exit leaves at once, so the child does not go on to run the parent's remaining tests or
        // exit handlers.
        _exit(failures == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    char text[1024] = {};
    // The child shares this descriptor's file offset and has moved it by writing, so the read
    // names offset 0 explicitly. One byte stays unread to keep the text terminated.
    const ssize_t n = pread(logFd, text, sizeof(text) - 1, 0);
    close(logFd);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "cannot run without real-time privilege here";
    EXPECT_EQ(0, WEXITSTATUS(status));
    ASSERT_GT(n, 0);
    const std::string log(text);
    const size_t first = log.find("real-time thread scheduling is not permitted");
    ASSERT_NE(std::string::npos, first);
    // Searches past the first hit for a shorter phrase, so a second message with a different
    // ending would also be found.
    EXPECT_EQ(std::string::npos, log.find("real-time thread scheduling", first + 1));
}

TEST(ThreadSleep, SleepsAtLeastTheAskedTimeAndNotForNonPositive)
{
    uint64_t start = MonotonicMicroseconds();
    zt::sleep(20000);
    EXPECT_GE(MonotonicMicroseconds() - start, 20000u);

    start = MonotonicMicroseconds();
    zt::sleep_milliseconds(15);
    EXPECT_GE(MonotonicMicroseconds() - start, 15000u);

    // Must return (a negative count read as unsigned would sleep for over an hour).
    zt::sleep(0);
    zt::sleep(-5);
    zt::sleep_milliseconds(0);
}

TEST(ThreadClock, TickAdvancesAndDifferencesSurviveTheWrap)
{
    const uint32_t before = zt::now();
    zt::sleep(10000);
    const uint32_t after = zt::now();
    EXPECT_GE(zt::ElapsedMicroseconds(before, after), 10000);

    // The tick is 32 bits wide and wraps. 0x10 - 0xFFFFFFF0 is 0x20 modulo 2^32, hence 32, and the
    // reverse order reads as -32 when signed.
    EXPECT_EQ(32, zt::ElapsedMicroseconds(0xFFFFFFF0u, 0x10u));
    EXPECT_EQ(-32, zt::ElapsedMicroseconds(0x10u, 0xFFFFFFF0u));
    // The later tick has wrapped to 34464, but the difference is still 100000.
    EXPECT_EQ(100000, zt::ElapsedMicroseconds(0xFFFF0000u, 0xFFFF0000u + 100000u));
}

TEST(ThreadNetInterface, ClearsNameAndReportsNotFound)
{
    char name[20];
    memset(name, 'x', sizeof(name));
    EXPECT_EQ(zxZefraV9_7::eGenericSystemError, zt::FindNetInterfaceByIPAddress("127.0.0.1", name));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ('\0', name[i]) << i;
    // The buffer is longer than the 16 bytes that get cleared, so this byte shows that the write
    // stops there.
    EXPECT_EQ('x', name[16]);
    EXPECT_EQ(zxZefraV9_7::eGenericSystemError, zt::FindNetInterfaceByIPAddress("127.0.0.1", nullptr));
}
