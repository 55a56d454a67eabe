// Run-loop timers of the utilities: they repeat on the thread that started them while it runs its
// loop, and stop for good.
#include "foundation/system/ZUTimers.h"

#include <CoreFoundation/CFRunLoop.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

using namespace zxZefraV9_7;

namespace
{

struct Firings
{
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> count{0};
    long lastValue = 0;
};

Firings* gFirings = nullptr;

void Count(long value)
{
    std::lock_guard<std::mutex> lock(gFirings->mutex);
    gFirings->threads.insert(std::this_thread::get_id());
    gFirings->lastValue = value;
    ++gFirings->count;
}

// Runs the calling thread's loop until the count is reached (or a few seconds have passed).
void PumpUntil(int count)
{
    for (int i = 0; i < 500 && gFirings->count < count; ++i)
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.01, false);
}

TEST(Timers, RepeatOnThePumpingThreadOnly)
{
    Firings firings;
    gFirings = &firings;
    std::thread worker(
        []
        {
            long handle = 0;
            ASSERT_EQ(eNoErr, Utils::StartTimer(0.005, &Count, 42, handle));
            ASSERT_NE(0, handle);
            PumpUntil(5);
            EXPECT_EQ(eNoErr, Utils::StopTimer(handle));
            EXPECT_EQ(0, handle);
        });
    // Running this thread's own loop meanwhile fires nothing of the worker's.
    for (int i = 0; i < 20; ++i)
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.005, false);
    worker.join();
    EXPECT_GE(firings.count.load(), 5);
    ASSERT_EQ(1u, firings.threads.size());
    EXPECT_NE(std::this_thread::get_id(), *firings.threads.begin());
    EXPECT_EQ(42, firings.lastValue);
    gFirings = nullptr;
}

TEST(Timers, NothingFiresBeforeTheLoopRunsOrAfterStop)
{
    Firings firings;
    gFirings = &firings;
    long handle = 0;
    ASSERT_EQ(eNoErr, Utils::StartTimer(0.002, &Count, 7, handle));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(0, firings.count.load()); // only a running loop fires
    PumpUntil(3);
    EXPECT_GE(firings.count.load(), 3);
    EXPECT_EQ(eNoErr, Utils::StopTimer(handle));
    int stopped = firings.count;
    EXPECT_EQ(kCFRunLoopRunFinished, CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.05, false));
    EXPECT_EQ(stopped, firings.count.load());
    gFirings = nullptr;
}

TEST(Timers, BadArgumentsAndTheEmptyHandle)
{
    long handle = 99;
    EXPECT_EQ(eFMWrongParameters, Utils::StartTimer(0.1, nullptr, 0, handle));
    EXPECT_EQ(0, handle);
    EXPECT_EQ(eFMWrongParameters, Utils::StartTimer(0, &Count, 0, handle));
    EXPECT_EQ(eFMWrongParameters, Utils::StartTimer(-1, &Count, 0, handle));
    long none = 0;
    EXPECT_EQ(eNoErr, Utils::StopTimer(none));
    EXPECT_EQ(0, none);
}

} // namespace
