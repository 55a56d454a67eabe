// The control repeat timer on the run loop of the thread that starts it, pumped by the test.
#include "framework/gui/timer/ZCTimer.h"

#include <CoreFoundation/CFRunLoop.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace
{

using zxZefraV9_7::Utils::ZCTimer;

class CountingTimer : public ZCTimer
{
public:
    explicit CountingTimer(double interval) : ZCTimer(interval) {}
    void YourCallbackFunc() override
    {
        ++m_Ticks;
        m_Thread = std::this_thread::get_id();
    }
    int m_Ticks = 0;
    std::thread::id m_Thread;
};

// Runs the calling thread's loop for the given seconds.
void Pump(double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
    {
        const double left = std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, left > 0 ? left : 0, false);
    }
}

TEST(RepeatTimer, StartTwiceKeepsOneTimerAndStopWhenStoppedDoesNothing)
{
    CountingTimer timer(0.01);
    EXPECT_EQ(0, timer.Stop());
    EXPECT_FALSE(timer.IsRunning());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(0, timer.Start());
    EXPECT_EQ(0, timer.Start());
    EXPECT_TRUE(timer.IsRunning());
    // Until five ticks: one timer of 10 ms ticks at most once per 10 ms since it started, however
    // late the loop runs; two would tick twice as often.
    const auto until = started + std::chrono::seconds(5);
    while (timer.m_Ticks < 5 && std::chrono::steady_clock::now() < until)
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.005, true);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(timer.m_Ticks, 5);
    EXPECT_LE(timer.m_Ticks, int(elapsed / 0.01) + 1);
    EXPECT_EQ(0, timer.Stop());
    EXPECT_FALSE(timer.IsRunning());
    const int ticks = timer.m_Ticks;
    Pump(0.03);
    EXPECT_EQ(ticks, timer.m_Ticks);
}

TEST(RepeatTimer, TicksThreeTimesIn350MillisecondsOnTheStartingThreadsLoop)
{
    CountingTimer timer(0.1);
    std::thread::id worker;
    std::thread thread(
        [&]
        {
            worker = std::this_thread::get_id();
            timer.Start();
            Pump(0.35);
            timer.Stop();
        });
    // This thread's own loop fires nothing of the worker's timer.
    Pump(0.1);
    thread.join();
    EXPECT_GE(timer.m_Ticks, 2); // one fewer on a loaded machine
    EXPECT_LE(timer.m_Ticks, 3);
    EXPECT_EQ(worker, timer.m_Thread);
}

TEST(RepeatTimer, ADestroyedRunningTimerCallsBackNoMore)
{
    // The ticks are counted outside the object, so a tick after its end would show.
    class OutsideCounter : public ZCTimer
    {
    public:
        OutsideCounter(int& ticks) : ZCTimer(0.01), m_Ticks(ticks) {}
        void YourCallbackFunc() override { ++m_Ticks; }
        int& m_Ticks;
    };
    int ticks = 0;
    auto timer = std::make_unique<OutsideCounter>(ticks);
    timer->Start();
    Pump(0.025);
    EXPECT_GE(ticks, 1);
    timer.reset();
    const int before = ticks;
    Pump(0.05);
    EXPECT_EQ(before, ticks);
}

TEST(RepeatTimer, AnIntervalThatIsNotPositiveStartsNothing)
{
    CountingTimer timer(0.0);
    EXPECT_NE(0, timer.Start());
    EXPECT_FALSE(timer.IsRunning());
}

} // namespace
