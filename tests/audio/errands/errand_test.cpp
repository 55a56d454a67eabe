// Errand pools: worker choice, passes, one-shot and disabled errands, the completion doorbell,
// CPU usage text and real-time constraints.
#include "audio/errands/ZCErrand.h"
#include "audio/errands/ZCErrandManager.h"
#include "audio/errands/ZCErrandThread.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <atomic>
#include <chrono>

#include <gtest/gtest.h>

namespace
{

// Runs small errands on pools of worker threads and checks what each pass did. AddErrand puts an
// errand into a worker's queue; Pass then starts one round and waits for its end, so the results
// read afterwards are settled. Repeating errands stay queued for the next pass, while a one-shot
// errand is deleted by its worker. The last test uses single workers without a pool.
class CountingErrand : public ZCErrand
{
public:
    CountingErrand(bool oneShot, bool enabled, std::atomic<int>* runs = nullptr, bool* deleted = nullptr)
        : ZCErrand(oneShot, enabled), m_runs(runs), m_deleted(deleted)
    {
    }
    ~CountingErrand() override
    {
        // Must come first, while the object is whole. Once this destructor has ended, a virtual
        // call no longer reaches the override of TheRealWorker, so no worker may still have the
        // errand queued.
        LeaveQueue();
        if (m_deleted != nullptr)
            *m_deleted = true;
    }

protected:
    void TheRealWorker() override
    {
        // Atomic because errands on different workers can share one counter and the test thread
        // reads it.
        if (m_runs != nullptr)
            ++*m_runs;
    }

private:
    std::atomic<int>* m_runs;
    bool* m_deleted;
};

class ThrowingErrand : public ZCErrand
{
public:
    // Repeating and enabled, so it throws again in every pass that reaches it.
    ThrowingErrand() : ZCErrand(false, true) {}

protected:
    void TheRealWorker() override { throw std::runtime_error("errand failed"); }
};

// Starting has to come before waiting, as a wait with no new pass blocks. A failed ASSERT leaves
// only this helper, and the calling test goes on.
void Pass(ZCErrandManager& pool)
{
    ASSERT_EQ(0, pool.StartErrands());
    ASSERT_EQ(0, pool.WaitForErrandsToComplete());
    EXPECT_TRUE(pool.AreAllErrandsDone());
}

TEST(Errands, AnEmptyPoolMakesAWorkerOnDemand)
{
    ZCErrandManager pool(0, false);
    EXPECT_EQ(0u, pool.WorkerCount());
    std::atomic<int> runs(0);
    EXPECT_EQ(0, pool.AddErrand(new CountingErrand(false, true, &runs), -1));
    ASSERT_EQ(1u, pool.WorkerCount());
    // A worker made on demand has the index -1, unlike its position 0 in the pool.
    EXPECT_EQ(-1, pool.Worker(0)->Index());
    EXPECT_FALSE(pool.Worker(0)->IsRealTime());
    EXPECT_EQ(1u, pool.Worker(0)->QueueLength());
    Pass(pool);
    Pass(pool);
    EXPECT_EQ(2, runs.load()); // a repeating errand runs in every pass
    EXPECT_EQ(-1, pool.AddErrand(nullptr, -1));
}

TEST(Errands, NewErrandsGoToTheLeastLoadedWorkerUnlessOneIsNamed)
{
    ZCErrandManager pool(3, false);
    ASSERT_EQ(3u, pool.WorkerCount());
    // Naming the workers sets up the queue lengths 2, 1, 1 for the choice below.
    pool.AddErrand(new CountingErrand(false, true), 0);
    pool.AddErrand(new CountingErrand(false, true), 0);
    pool.AddErrand(new CountingErrand(false, true), 1);
    pool.AddErrand(new CountingErrand(false, true), 2);

    pool.AddErrand(new CountingErrand(false, true), -1); // 2, 1, 1: the first of the two shortest
    EXPECT_EQ(2u, pool.Worker(0)->QueueLength());
    EXPECT_EQ(2u, pool.Worker(1)->QueueLength());
    EXPECT_EQ(1u, pool.Worker(2)->QueueLength());
    // A named worker is taken even when its queue is the longest.
    pool.AddErrand(new CountingErrand(false, true), 0);
    EXPECT_EQ(3u, pool.Worker(0)->QueueLength());
    pool.AddErrand(new CountingErrand(false, true), 7); // no such worker: the least loaded
    // The lengths were 3, 2, 1 before the last errand, so worker 2 goes from 1 to 2.
    EXPECT_EQ(2u, pool.Worker(2)->QueueLength());
}

TEST(Errands, OneShotErrandsRunOnceAndDisabledOnesNever)
{
    ZCErrandManager pool(1, false);
    std::atomic<int> oneShotRuns(0), disabledRuns(0);
    bool oneShotDeleted = false, disabledDeleted = false;
    pool.AddErrand(new CountingErrand(true, true, &oneShotRuns, &oneShotDeleted), -1);
    // This pointer may be kept because the errand is not one-shot; one to a one-shot errand would
    // dangle after its pass.
    CountingErrand* disabled = new CountingErrand(false, false, &disabledRuns, &disabledDeleted);
    pool.AddErrand(disabled, -1);

    Pass(pool);
    EXPECT_EQ(1, oneShotRuns.load());
    EXPECT_TRUE(oneShotDeleted); // by its worker
    EXPECT_EQ(1u, pool.Worker(0)->QueueLength());
    Pass(pool);
    EXPECT_EQ(1, oneShotRuns.load());
    EXPECT_EQ(0, disabledRuns.load());
    EXPECT_EQ(0, disabled->RunCount());
    EXPECT_EQ(pool.Worker(0), disabled->Owner());

    // A creator that deletes its errand takes it out of the queue.
    delete disabled;
    EXPECT_TRUE(disabledDeleted);
    EXPECT_EQ(0u, pool.Worker(0)->QueueLength());
    // A pass over an empty queue still completes and wakes its waiter.
    Pass(pool);
}

TEST(Errands, AThrowingErrandEndsThePassButThePassIsReported)
{
    ZCErrandManager pool(1, false);
    std::atomic<int> runs(0);
    pool.AddErrand(new ThrowingErrand(), 0);
    // Queued behind the throwing errand on the same worker, so it is never reached: the exception
    // ends the round. The second pass shows that the worker's thread outlives it.
    pool.AddErrand(new CountingErrand(false, true, &runs), 0);
    Pass(pool);
    Pass(pool);
    EXPECT_EQ(0, runs.load());
}

TEST(Errands, ASecondWaitBlocksUntilAnotherPassCompletes)
{
    ZCErrandManager pool(1, false);
    std::atomic<int> runs(0);
    pool.AddErrand(new CountingErrand(false, true, &runs), -1);
    // The wait inside uses up this pass's completion, so the next wait needs a new one.
    Pass(pool);

    std::atomic<bool> returned(false);
    std::thread waiter(
        [&]
        {
            pool.WaitForErrandsToComplete();
            returned = true;
        });
    // Gives the waiter time to return wrongly before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(returned.load());
    // The waiter holds the pool, so the next pass is started on the worker itself.
    pool.Worker(0)->RunErrands();
    waiter.join();
    EXPECT_TRUE(returned.load());
    // One run from Pass and one from the direct RunErrands call.
    EXPECT_EQ(2, runs.load());
}

TEST(Errands, PeakCPUUsageWritesEveryWorkersValue)
{
    ZCErrandManager pool(2, false);
    pool.AddErrand(new CountingErrand(false, true), -1);
    Pass(pool);
    char text[512];
    // Leaves no zero byte in the buffer, so the string made from it ends properly only if the call
    // writes its own terminator.
    memset(text, 'x', sizeof text);
    const int peak = pool.PeakCPUUsage(text);
    // "a:b:" with the values of both workers; the peak is the larger one.
    const std::string s(text);
    const size_t first = s.find(':');
    ASSERT_NE(std::string::npos, first);
    const size_t second = s.find(':', first + 1);
    ASSERT_NE(std::string::npos, second);
    // With "12:7:" the colons are at 2 and 4 and the size is 5, so the second colon is the last
    // character. The values are then 12 and 7, and the peak is 12.
    EXPECT_EQ(s.size() - 1, second);
    const int a = std::stoi(s.substr(0, first));
    const int b = std::stoi(s.substr(first + 1, second - first - 1));
    EXPECT_EQ(std::max(a, b), peak);
    EXPECT_GE(pool.CPUUsageForAllThreads(), 0);
    EXPECT_GE(pool.PeakCPUUsage(nullptr), 0);
}

TEST(Errands, RealTimeConstraintsAreAppliedOrRefusedAndPassesRunEitherWay)
{
    unsigned period = 0, computation = 0, constraint = 0;
    // 256 frames at 48000 Hz last 5333.3 microseconds, cut to 5333. The computation time is four
    // fifths of that, 4266, and the constraint is the whole period.
    ZCErrandManager::RealTimeConstraintsForBlock(256, 48000, &period, &computation, &constraint);
    EXPECT_EQ(5333u, period);
    EXPECT_EQ(4266u, computation);
    EXPECT_EQ(5333u, constraint);

    for (bool realTime : {false, true})
    {
        ZCErrandManager pool(2, realTime);
        std::atomic<int> runs(0);
        pool.AddErrand(new CountingErrand(false, true, &runs), -1);
        pool.AddErrand(new CountingErrand(false, true, &runs), -1);
        const int result = pool.SetRealTimeConstraintsForAllThreads(period, computation, constraint);
        // The system may refuse the constraints, so both results pass; the errands must run in
        // either case.
        EXPECT_TRUE(result == 0 || result == -1) << result;
        Pass(pool);
        EXPECT_EQ(2, runs.load());
    }
}

TEST(Errands, AStoppedWorkerReportsNoUsageAndWakesItsWaiter)
{
    ZCErrandThread worker(0, false);
    EXPECT_TRUE(worker.IsRunning());
    EXPECT_EQ(0, worker.Stop());
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(0, worker.CPUUsage());
    // A stop wakes a waiter too, so nobody is left hanging.
    EXPECT_TRUE(worker.WaitForErrandsToBeComplete());

    // Also when the stop comes before the thread ever waited for a pass.
    for (int i = 0; i < 20; ++i)
    {
        ZCErrandThread early(i, false);
        early.Stop();
        EXPECT_TRUE(early.WaitForErrandsToBeComplete());
    }
}

} // namespace
