// The run-loop stand-in: per-thread loops, one-shot and repeating timers, modes, stopping and waking
// from other threads, and timers released with their thread.
#include <CoreFoundation/CFRunLoop.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{

// A Probe travels as the info pointer of the timers that MakeTimer builds; Fire, Retain and
// Release count in it, so a test can read how often a timer fired and whether its hold on the info
// was given back. The tests run a loop for a limited time in one mode, then check the return code
// together with these counts. They share the loop of the thread they run on, so each leaves no
// timer of its own pending there. A timer keeps only a plain pointer, so the Probe has to live
// until its timer is finished.
struct Probe
{
    std::atomic<int> fired{0};
    std::atomic<int> retained{0};
    std::atomic<int> released{0};
    // Not atomic, so it is set only while no loop is running its timer.
    bool invalidateInCallout = false;
    CFRunLoopRef stopLoop = nullptr;
};

// The count rises before the optional steps, so a callout that invalidates its timer or stops the
// loop is still counted.
void Fire(CFRunLoopTimerRef timer, void* info)
{
    Probe* probe = static_cast<Probe*>(info);
    ++probe->fired;
    if (probe->invalidateInCallout)
        CFRunLoopTimerInvalidate(timer);
    if (probe->stopLoop)
        CFRunLoopStop(probe->stopLoop);
}

// The timer stores the pointer returned here, so it has to be the info itself.
const void* Retain(const void* info)
{
    ++static_cast<Probe*>(const_cast<void*>(info))->retained;
    return info;
}

void Release(const void* info)
{
    ++static_cast<Probe*>(const_cast<void*>(info))->released;
}

// The delay is in seconds from now, and an interval of 0 makes a one-shot timer. Creating it calls
// Retain once; the caller owns the timer and must release it even after adding it to a loop.
CFRunLoopTimerRef MakeTimer(Probe& probe, double delay, double interval)
{
    CFRunLoopTimerContext context = {0, &probe, &Retain, &Release, nullptr};
    return CFRunLoopTimerCreate(kCFAllocatorDefault, CFAbsoluteTimeGetCurrent() + delay, interval, 0, 0,
                                &Fire, &context);
}

TEST(CFRunLoop, OneShotTimerFiresOnceAndReleasesItsInfoOnce)
{
    Probe probe;
    CFRunLoopTimerRef timer = MakeTimer(probe, 0.01, 0);
    EXPECT_EQ(1, probe.retained.load());
    EXPECT_FALSE(CFRunLoopTimerDoesRepeat(timer));
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
    EXPECT_TRUE(CFRunLoopContainsTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode));
    // The last argument, true, ends the run as soon as a timer has fired, so the 5 seconds are
    // only an upper limit.
    EXPECT_EQ(kCFRunLoopRunHandledSource, CFRunLoopRunInMode(kCFRunLoopDefaultMode, 5, true));
    EXPECT_EQ(1, probe.fired.load());
    EXPECT_FALSE(CFRunLoopTimerIsValid(timer));
    // A mode without timers ends its run at once with Finished, not after the time limit.
    EXPECT_EQ(kCFRunLoopRunFinished, CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.05, false));
    EXPECT_EQ(1, probe.fired.load());
    // The info is given back when the fired timer becomes invalid, before the test drops its own
    // reference; the release below must not give it back again.
    EXPECT_EQ(1, probe.released.load());
    CFRelease(timer);
    EXPECT_EQ(1, probe.released.load());
}

TEST(CFRunLoop, RepeatingTimerUntilInvalidatedFromItsCallout)
{
    Probe probe;
    CFRunLoopTimerRef timer = MakeTimer(probe, 0.002, 0.002);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopCommonModes);
    CFRelease(timer); // the loop keeps it
    // Each pass waits 0.01 s at most, so 1000 passes allow a slow machine about ten seconds for
    // four firings without hanging forever.
    for (int i = 0; i < 1000 && probe.fired < 4; ++i)
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.01, true);
    EXPECT_GE(probe.fired.load(), 4);
    EXPECT_EQ(0, probe.released.load());
    probe.invalidateInCallout = true;
    int before = probe.fired;
    // Finished comes back only when the mode has no timer left, so this loop ends once the callout
    // has invalidated the timer, after exactly one more firing.
    while (CFRunLoopRunInMode(kCFRunLoopDefaultMode, 2, false) != kCFRunLoopRunFinished)
    {
    }
    EXPECT_EQ(before + 1, probe.fired.load());
    EXPECT_EQ(1, probe.released.load());
}

TEST(CFRunLoop, TimersFireOnlyInTheirModes)
{
    CFStringRef tracking = CFSTR("TQTrackingMode");
    Probe inTracking, inCommon;
    CFRunLoopTimerRef a = MakeTimer(inTracking, 0, 0);
    CFRunLoopTimerRef b = MakeTimer(inCommon, 0, 0);
    CFRunLoopRef loop = CFRunLoopGetCurrent();
    CFRunLoopAddTimer(loop, a, tracking);
    CFRunLoopAddTimer(loop, b, kCFRunLoopCommonModes);
    // The timer waiting in the tracking mode does not keep the default mode busy, so the run
    // finishes after the common one has fired.
    EXPECT_EQ(kCFRunLoopRunFinished, CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.5, false));
    EXPECT_EQ(0, inTracking.fired.load());
    EXPECT_EQ(1, inCommon.fired.load());
    // A nonzero date means a timer is still pending in that mode; 0 means there is none.
    EXPECT_NE(0, CFRunLoopGetNextTimerFireDate(loop, tracking));
    EXPECT_EQ(0, CFRunLoopGetNextTimerFireDate(loop, kCFRunLoopDefaultMode));
    EXPECT_EQ(kCFRunLoopRunFinished, CFRunLoopRunInMode(tracking, 0.5, false));
    EXPECT_EQ(1, inTracking.fired.load());
    CFRelease(a);
    CFRelease(b);
}

TEST(CFRunLoop, StopAndTimersAddedFromAnotherThread)
{
    CFRunLoopRef loop = CFRunLoopGetCurrent();
    Probe keepAlive, late;
    // A far timer keeps the loop from finishing; another thread adds a near one, which must wake the
    // waiting loop, and its callout stops the loop.
    CFRunLoopTimerRef far = MakeTimer(keepAlive, 3600, 0);
    CFRunLoopAddTimer(loop, far, kCFRunLoopDefaultMode);
    late.stopLoop = loop;
    std::thread other(
        [&]
        {
            // Waits until the loop is really asleep. A timer added earlier would simply be found
            // at the start of the run and would not test the waking.
            while (!CFRunLoopIsWaiting(loop))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            CFRunLoopTimerRef near = MakeTimer(late, 0, 0);
            CFRunLoopAddTimer(loop, near, kCFRunLoopDefaultMode);
            CFRelease(near);
        });
    auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(kCFRunLoopRunStopped, CFRunLoopRunInMode(kCFRunLoopDefaultMode, 60, false));
    // The run could last 60 seconds, so ending within 30 shows that the new timer woke it.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(30));
    other.join();
    EXPECT_EQ(1, late.fired.load());
    EXPECT_EQ(0, keepAlive.fired.load());

    // Stopping from another thread.
    std::thread stopper(
        [&]
        {
            while (!CFRunLoopIsWaiting(loop))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            CFRunLoopStop(loop);
        });
    EXPECT_EQ(kCFRunLoopRunStopped, CFRunLoopRunInMode(kCFRunLoopDefaultMode, 60, false));
    stopper.join();
    // Takes the far timer off the loop before keepAlive goes out of scope; otherwise the loop
    // would hold a pointer to a dead Probe.
    CFRunLoopTimerInvalidate(far);
    CFRelease(far);
    EXPECT_EQ(1, keepAlive.released.load());
}

TEST(CFRunLoop, EachThreadHasItsOwnLoopAndItsTimersEndWithIt)
{
    Probe probe;
    CFRunLoopRef main = CFRunLoopGetCurrent();
    CFRunLoopRef seen = nullptr;
    CFRunLoopTimerRef timer = MakeTimer(probe, 3600, 1);
    std::thread worker(
        [&]
        {
            seen = CFRunLoopGetCurrent();
            EXPECT_EQ(seen, CFRunLoopGetCurrent());
            EXPECT_EQ(main, CFRunLoopGetMain());
            CFRunLoopAddTimer(seen, timer, kCFRunLoopDefaultMode);
            // A timer belongs to one loop: the main loop cannot take it over.
            CFRunLoopAddTimer(main, timer, kCFRunLoopDefaultMode);
            EXPECT_FALSE(CFRunLoopContainsTimer(main, timer, kCFRunLoopDefaultMode));
        });
    worker.join();
    EXPECT_NE(main, seen);
    // The test's own reference is the one that remains. The timer was due in an hour and was never
    // invalidated by hand, so the release below is what completes the check on the info.
    EXPECT_EQ(1, CFGetRetainCount(timer)); // the ended thread's loop let go of it
    CFRelease(timer);
    EXPECT_EQ(1, probe.released.load());
}

} // namespace
