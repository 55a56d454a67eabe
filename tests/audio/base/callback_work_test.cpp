// The callback's own measure of its work: CPU time and sleeps for handed work count; sleeps of
// another kind and what the thread did between two callbacks do not; a callback that kept its
// deadline is measured by its time.
#include "audio/base/ZUCallbackWork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace
{

const uint64_t kMs = 1000000;

void Spin(uint64_t nanos)
{
    const uint64_t start = ZUCallbackWork::ThreadCPUNanos();
    while (ZUCallbackWork::ThreadCPUNanos() - start < nanos)
    {
    }
}

void Sleep(uint64_t nanos)
{
    std::this_thread::sleep_for(std::chrono::nanoseconds(nanos));
}

// Runs `body` on a new thread, as that thread's first callback and then, after `between` of CPU
// time outside any callback, as its second; the two measures.
std::pair<uint64_t, uint64_t> TwoCallbacks(void (*body)(), uint64_t between)
{
    std::pair<uint64_t, uint64_t> measured;
    std::thread thread(
        [&]
        {
            {
                const ZUCallbackWork work;
                body();
                measured.first = work.Elapsed();
            }
            Spin(between);
            const ZUCallbackWork work;
            body();
            measured.second = work.Elapsed();
        });
    thread.join();
    return measured;
}

TEST(CallbackWork, CountsCPUAndHandedWaitsButNotOtherSleepsNorTheTimeBetweenCallbacks)
{
    struct Case
    {
        const char* what;
        void (*body)();
        uint64_t between;     // CPU time of the thread between its two callbacks
        uint64_t least, most; // of each callback's measure
    };
    // The bounds hold however long the machine keeps the thread off its CPU: work is never less
    // than the CPU time spent, and sleeps and time between callbacks are far from the limits. (A
    // callback that sleeps is measured by its CPU time since the last one ended: a driver's few
    // microseconds between callbacks stand for the 1 ms here.)
    const Case cases[] = {
        {"nothing", [] {}, 200 * kMs, 0, 50 * kMs},
        {"3 ms of CPU", [] { Spin(3 * kMs); }, 200 * kMs, 3 * kMs, 50 * kMs},
        {"a 120 ms sleep", [] { Sleep(120 * kMs); }, 1 * kMs, 0, 50 * kMs},
        {"a 20 ms sleep for handed work",
         []
         {
             const auto start = std::chrono::steady_clock::now();
             Sleep(20 * kMs);
             ZUCallbackWork::AddHandedWait(uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                        std::chrono::steady_clock::now() - start)
                                                        .count()));
         },
         200 * kMs, 20 * kMs, 1000 * kMs},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::pair<uint64_t, uint64_t> measured = TwoCallbacks(c.body, c.between);
        EXPECT_GE(measured.first, c.least);
        EXPECT_LE(measured.first, c.most);
        EXPECT_GE(measured.second, c.least);
        EXPECT_LE(measured.second, c.most);
    }
}

// Two devices' callbacks on one thread, settled after both (as a driver hands the buffers back first):
// each counts its own work, the second's CPU time not lost to the first's settle.
TEST(CallbackWork, CallbacksOfTwoDevicesOnOneThreadEachCountTheirOwnWork)
{
    std::vector<std::pair<uint64_t, uint64_t>> measured;
    std::thread thread(
        [&]
        {
            ZUCallbackWork::Settled idleSince, busySince;
            for (int block = 0; block < 3; ++block)
            {
                ZUCallbackWork idle;
                idle.End();
                ZUCallbackWork busy;
                Spin(3 * kMs);
                busy.End();
                const uint64_t idleWork = idle.Settle(idleSince);
                measured.emplace_back(idleWork, busy.Settle(busySince));
            }
        });
    thread.join();
    for (const auto& block : measured)
    {
        EXPECT_LE(block.first, 50 * kMs);
        EXPECT_GE(block.second, 3 * kMs);
    }
}

// A callback given its deadline: within it, its time is the measure (the CPU clock is not read);
// beyond it, its CPU time and handed waits, the callbacks measured by time since the last reading
// taken out.
TEST(CallbackWork, WithinItsDeadlineACallbackIsItsTimeAndBeyondItItsWork)
{
    struct Case
    {
        const char* what;
        void (*body)();
        uint64_t budget;
        uint64_t before; // the CPU time of each of the three callbacks before it
        uint64_t least, most;
    };
    const Case cases[] = {
        {"a 20 ms sleep within 1 s", [] { Sleep(20 * kMs); }, 1000 * kMs, 0, 20 * kMs, 1000 * kMs},
        // The 60 ms of the callbacks before it are theirs.
        {"a 120 ms sleep beyond 5 ms", [] { Sleep(120 * kMs); }, 5 * kMs, 20 * kMs, 0, 50 * kMs},
        // Less the few nanoseconds of the empty callbacks before it, which could only count if the
        // thread were kept off the CPU in them.
        {"30 ms of CPU beyond 5 ms", [] { Spin(30 * kMs); }, 5 * kMs, 0, 20 * kMs, 1000 * kMs},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        uint64_t measured = 0;
        std::thread thread(
            [&]
            {
                ZUCallbackWork::Settled last;
                auto Settle = [&last](ZUCallbackWork& work, uint64_t budget)
                {
                    work.End();
                    return work.Settle(last, budget);
                };
                {
                    ZUCallbackWork first;
                    Settle(first, c.budget);
                }
                // Callbacks that keep their deadline and are measured by their time, with a
                // driver's bookkeeping between them.
                for (int k = 0; k < 3; ++k)
                {
                    ZUCallbackWork work;
                    Spin(c.before);
                    Settle(work, 1000 * kMs);
                    Spin(kMs / 3);
                }
                ZUCallbackWork work;
                c.body();
                measured = Settle(work, c.budget);
            });
        thread.join();
        EXPECT_GE(measured, c.least);
        EXPECT_LE(measured, c.most);
    }
}

} // namespace
