// Recursive mutexes, condition signals, doorbells, the atomic and spin locks, and
// thread-specific data.
#include "foundation/threads/sync/ThreadConditionSignal.h"
#include "foundation/threads/sync/ThreadMutex.h"
#include "foundation/threads/sync/ThreadMutexInited.h"
#include "foundation/threads/sync/ZCAtomicLock.h"
#include "foundation/threads/sync/ZCLockFreeWait.h"
#include "foundation/threads/ZCThreadSpecificGlobalData.h"
#include "foundation/threads/ZCThreadSpecificPrivateData.h"
#include "foundation/threads/ZUThread.h"
#include "foundation/threads/sync/doorbell_type.h"

#include <time.h>

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace zt = zxZefraV9_7::zxThread;

namespace
{

// Exercises locks and signals with real threads, joining the workers before reading their plain
// results; values read while a worker still runs are atomic. Mutual exclusion is shown either by a
// probe from a second thread or by an unprotected counter that would lose updates. Timed waits are
// measured on the monotonic clock. Where a test sleeps before signalling, the sleep only makes it
// likely that the waiter is already blocked.
uint64_t MonotonicMicroseconds()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Both readings round down, so a real wait of 20000 microseconds or more still shows a
    // difference of at least 20000.
    return static_cast<uint64_t>(ts.tv_sec) * 1000000ull + ts.tv_nsec / 1000;
}

// Whether another thread could take the mutex right now.
template <typename Mutex> bool OtherThreadCanTake(Mutex& mutex)
{
    bool taken = false;
    // The try must come from a new thread, because the owner of a recursive mutex would succeed
    // even while holding it.
    std::thread other(
        [&]
        {
            taken = mutex.tryobtain();
            // The release belongs in the same thread as the successful try, since a mutex is
            // released by its owner.
            if (taken)
                mutex.release();
        });
    other.join();
    return taken;
}

} // namespace

TEST(ThreadMutexInited, DoesNothingUntilInitThenExcludesOtherThreads)
{
    zt::ThreadMutexInited mutex;
    EXPECT_FALSE(mutex.IsInited());
    // Before init these calls report success without excluding anyone, so callers cannot tell from
    // the result that no lock is held.
    EXPECT_EQ(0, mutex.obtain());
    EXPECT_TRUE(mutex.tryobtain());
    EXPECT_EQ(0, mutex.release());

    ASSERT_EQ(0, mutex.init());
    EXPECT_EQ(0, mutex.init()); // a second init keeps the same mutex
    ASSERT_EQ(0, mutex.obtain());
    EXPECT_FALSE(OtherThreadCanTake(mutex));
    mutex.release();
    EXPECT_TRUE(OtherThreadCanTake(mutex));

    // The mutex is free at this point. Afterwards the object behaves as it did before init.
    mutex.uninit();
    EXPECT_FALSE(mutex.IsInited());
    EXPECT_TRUE(mutex.tryobtain());
}

TEST(ThreadMutex, RecursiveOwnerMustReleaseAsOftenAsObtained)
{
    zt::ThreadMutex mutex;
    ASSERT_EQ(0, mutex.obtain());
    ASSERT_EQ(0, mutex.obtain());
    EXPECT_TRUE(mutex.tryobtain()); // the owner may take it a third time
    mutex.release();
    mutex.release();
    // Three obtains and two releases leave one hold outstanding, so other threads are still shut
    // out.
    EXPECT_FALSE(OtherThreadCanTake(mutex));
    mutex.release();
    EXPECT_TRUE(OtherThreadCanTake(mutex));
}

TEST(ThreadMutex, SerialisesUpdatesFromManyThreads)
{
    zt::ThreadMutex mutex;
    // Deliberately not atomic: overlapping increments could get lost and leave the total below 4 *
    // 50000 = 200000.
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 50000; ++i)
                {
                    mutex.obtain();
                    // The nested obtain tests recursion under contention. Both releases are needed
                    // before another thread can enter.
                    mutex.obtain();
                    ++counter;
                    mutex.release();
                    mutex.release();
                }
            });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(200000, counter);
}

TEST(ThreadConditionSignal, MutexIsNotRecursive)
{
    zt::ThreadConditionSignal signal;
    ASSERT_EQ(0, signal.obtain_mutex());
    // Uses the try form because a blocking obtain by the thread that already holds this mutex
    // could hang.
    EXPECT_FALSE(signal.tryobtain_mutex());
    EXPECT_EQ(0, signal.release_mutex());
    EXPECT_TRUE(signal.tryobtain_mutex());
    signal.release_mutex();
}

TEST(ThreadConditionSignal, TimedWaitTimesOutAndSignalWakesWaiters)
{
    zt::ThreadConditionSignal signal;
    signal.obtain_mutex();
    const uint64_t start = MonotonicMicroseconds();
    // The caller must hold the mutex when it starts to wait. False means that the time, in
    // microseconds, ran out.
    EXPECT_FALSE(signal.await_condition(20000));
    EXPECT_GE(MonotonicMicroseconds() - start, 20000u);
    signal.release_mutex();

    // One waiter, woken by a single signal; then three, woken by one broadcast.
    for (int waiters : {1, 3})
    {
        bool go = false;
        int woken = 0;
        std::vector<std::thread> threads;
        for (int i = 0; i < waiters; ++i)
        {
            threads.emplace_back(
                [&]
                {
                    signal.obtain_mutex();
                    // The flag, not the wake-up, ends the wait. A thread arriving after the signal
                    // sees go already set and does not block, and a stray wake-up leads back to
                    // waiting.
                    while (!go)
                        signal.await_condition();
                    ++woken;
                    signal.release_mutex();
                });
        }
        zt::sleep(20000);
        signal.obtain_mutex();
        // Set under the mutex, so that no waiter can test the flag, find it false and then miss
        // the signal before it blocks.
        go = true;
        if (waiters == 1)
        {
            signal.signal_condition_single();
        }
        else
        {
            // A single signal need not wake more than one of the three waiters, and the joins
            // below would then hang.
            signal.signal_condition_broadcast();
        }
        signal.release_mutex();
        for (std::thread& t : threads)
            t.join();
        EXPECT_EQ(waiters, woken);
    }
}

TEST(Doorbell, RingBeforeWaitIsConsumedOnceAndRingsDoNotAddUp)
{
    zt::doorbell_type bell;
    // Without a ring, a zero limit returns false at once instead of blocking.
    EXPECT_FALSE(bell.wait_for_ring_internal<false>(0));

    bell.ring();
    EXPECT_TRUE(bell.wait_for_ring_internal<false>(0));
    EXPECT_FALSE(bell.wait_for_ring_internal<false>(0));

    bell.ring();
    // A ring is a flag rather than a count: the first wait below clears it, and the second runs
    // into its time limit.
    bell.ring();
    EXPECT_TRUE(bell.wait_for_ring_internal<true>(0));
    const uint64_t start = MonotonicMicroseconds();
    EXPECT_FALSE(bell.wait_for_ring_internal<false>(20000));
    EXPECT_GE(MonotonicMicroseconds() - start, 20000u);

    // Owners may ring by hand on the members.
    bell.obtain_mutex();
    // A manual ring needs the flag as well as the signal, both under the mutex, because waits test
    // the flag.
    bell.m_rung = true;
    bell.signal_condition_single();
    bell.release_mutex();
    EXPECT_TRUE(bell.wait_for_ring_internal<false>(0));
}

TEST(Doorbell, RingFromAnotherThreadEndsTheWait)
{
    zt::doorbell_type bell;
    // One bell serves both rounds, which works because a successful wait consumes its ring.
    for (bool timed : {false, true})
    {
        std::atomic<bool> result{false};
        std::thread waiter(
            [&] {
                // The ten-second limit is far longer than the ring takes, so false would mean that
                // the ring was missed.
                result = timed ? bell.wait_for_ring_internal<false>(10000000)
                               : bell.wait_for_ring_internal<true>(0);
            });
        zt::sleep(10000);
        bell.ring();
        waiter.join();
        EXPECT_TRUE(result) << (timed ? "timed" : "untimed");
    }
}

TEST(Doorbell, WakeUpWithoutRingDoesNotEndTheWait)
{
    zt::doorbell_type bell;
    for (bool timed : {false, true})
    {
        std::atomic<bool> done{false};
        std::atomic<bool> result{false};
        std::thread waiter(
            [&]
            {
                result = timed ? bell.wait_for_ring_internal<false>(10000000)
                               : bell.wait_for_ring_internal<true>(0);
                // Stored after the result, and atomic because the test reads it while the waiter
                // may still be running.
                done = true;
            });
        zt::sleep(10000);
        for (int i = 0; i < 3; ++i)
        {
            bell.obtain_mutex();
            bell.signal_condition_broadcast(); // no ring
            bell.release_mutex();
            // Gives the waiter time to return, if it were going to, before done is checked.
            zt::sleep(10000);
        }
        EXPECT_FALSE(done) << (timed ? "timed" : "untimed");
        bell.ring();
        waiter.join();
        EXPECT_TRUE(result) << (timed ? "timed" : "untimed");
    }
}

TEST(ZCAtomicLock, TakenLockRefusedThenObtainedAfterRelease)
{
    zt::ZCAtomicLock lock;
    EXPECT_TRUE(lock.obtain(1));
    EXPECT_TRUE(lock.IsTaken());
    EXPECT_FALSE(lock.obtain(1)); // one try: no sleeping
    std::thread releaser(
        [&]
        {
            zt::sleep(100000);
            // The lock was taken by the main thread and is freed by this one, so it is not tied to
            // an owner.
            lock.release();
        });
    EXPECT_TRUE(lock.obtain(3)); // the second attempt, a second later, finds it free
    releaser.join();
    lock.release();
    EXPECT_FALSE(lock.IsTaken());
    EXPECT_TRUE(lock.obtain(0));
    lock.release();
}

TEST(ZCLockFreeWait, ScopedSpinLockExcludesAndFreesTheWord)
{
    int volatile word = 0;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 50000; ++i)
                {
                    // Lives for one pass of the loop, so the word is held across the increment and
                    // freed at the closing brace.
                    zt::ZCLockFreeWait guard(&word);
                    ++counter;
                }
            });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(200000, counter);
    EXPECT_EQ(0, word);
}

TEST(ThreadSpecificData, PrivateSlotsHoldOneValuePerThreadAndObject)
{
    zt::ZCThreadSpecificPrivateData first;
    zt::ZCThreadSpecificPrivateData second;
    ASSERT_TRUE(first.HasKey());
    ASSERT_TRUE(second.HasKey());
    int mainValue = 0;
    first.SetData(&mainValue);
    EXPECT_EQ(nullptr, second.GetData());

    int values[3] = {};
    void* seen[3] = {};
    void* seenBeforeSet[3] = {};
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                seenBeforeSet[t] = first.GetData();
                first.SetData(&values[t]);
                ++ready;
                // Reading back only after all three stores exposes a shared slot: at least two
                // threads would then see another's pointer.
                while (ready < 3)
                    zt::yield(); // every thread has stored its own value
                seen[t] = first.GetData();
            });
    }
    for (std::thread& t : threads)
        t.join();
    for (int t = 0; t < 3; ++t)
    {
        EXPECT_EQ(nullptr, seenBeforeSet[t]) << t;
        EXPECT_EQ(&values[t], seen[t]) << t;
    }
    // The workers used the same object, yet the main thread's value is unchanged.
    EXPECT_EQ(&mainValue, first.GetData());
}

namespace
{
pthread_key_t gKey;
pthread_once_t gOnce = PTHREAD_ONCE_INIT;
std::atomic<int> gKeysMade{0};
// A pthread_once routine takes no argument, so the key and the counter have to be globals.
void MakeKey()
{
    ++gKeysMade;
    // With no destructor, nothing is done to the stored pointers at thread exit. They point into a
    // test's local array.
    pthread_key_create(&gKey, nullptr);
}
zt::ZCThreadSpecificDataKey gKeyRecord = {&gKey, &gOnce, MakeKey};
} // namespace

TEST(ThreadSpecificData, GlobalKeyMadeOnceAndSharedBetweenObjects)
{
    std::vector<std::thread> threads;
    int values[4] = {};
    void* seen[4] = {};
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                zt::ZCThreadSpecificGlobalData writer(&gKeyRecord);
                writer.SetData(&values[t]);
                // A second object on the same record reads what the first stored, because the slot
                // belongs to the key and the thread.
                zt::ZCThreadSpecificGlobalData reader(&gKeyRecord);
                seen[t] = reader.GetData();
            });
    }
    for (std::thread& t : threads)
        t.join();
    // Eight objects in four racing threads went through the record, but the once control let
    // MakeKey run a single time.
    EXPECT_EQ(1, gKeysMade);
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(&values[t], seen[t]) << t;
    // The main thread has stored nothing under this key. A null record also yields null rather
    // than a crash.
    EXPECT_EQ(nullptr, zt::ZCThreadSpecificGlobalData(&gKeyRecord).GetData());
    EXPECT_EQ(nullptr, zt::ZCThreadSpecificGlobalData(nullptr).GetData());
}
