// One errand pass (StartErrands + WaitForErrandsToComplete) of empty errands with 1, 2, 4 and one
// worker per CPU, beside the floor: a bare doorbell ring and wait between two threads. Median and
// p99 per pass and their share of the 1333 µs period of 64 frames at 48 kHz (goal: p99 under 5 %
// with 4 workers on an idle machine), and heap allocations per pass (goal 0).
#include "audio/errands/ZCErrand.h"
#include "audio/errands/ZCErrandManager.h"
#include "bench/support/TQLatencySamples.h"
#include "bench/process/AllocationCounter.h"
#include "foundation/threads/sync/doorbell_type.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace
{

const double kPeriodMicroseconds = 64.0 * 1000000.0 / 48000.0;
const int kPasses = 20000;

class EmptyErrand : public ZCErrand
{
public:
    EmptyErrand() : ZCErrand(false, true) {}

protected:
    void TheRealWorker() override { benchmark::ClobberMemory(); }
};

void BM_ErrandPass(benchmark::State& state)
{
    const int workers = static_cast<int>(state.range(0));
    ZCErrandManager pool(workers, false);
    for (int i = 0; i < workers; ++i)
        pool.AddErrand(new EmptyErrand(), i);
    TQLatencySamples samples(kPasses);
    for (int i = 0; i < 100; ++i) // warm the threads up
    {
        pool.StartErrands();
        pool.WaitForErrandsToComplete();
    }
    long allocations = 0;
    for (auto _ : state)
    {
        AllocationCounter::Start();
        const auto start = std::chrono::steady_clock::now();
        pool.StartErrands();
        pool.WaitForErrandsToComplete();
        const auto elapsed = std::chrono::steady_clock::now() - start;
        allocations += AllocationCounter::Stop();
        samples.Add(elapsed);
    }
    state.counters["workers"] = workers;
    state.counters["allocs_per_pass"] = double(allocations) / double(state.iterations());
    samples.Report(state, kPeriodMicroseconds);
}

// The floor: one thread rings, the other answers, as a pass with one worker does at the least.
void BM_DoorbellRoundTrip(benchmark::State& state)
{
    zxZefraV9_7::zxThread::doorbell_type start, done;
    std::atomic<bool> stop(false);
    std::thread answerer(
        [&]
        {
            while (true)
            {
                start.wait_for_ring_internal<true>(0);
                if (stop.load())
                    break;
                done.ring();
            }
        });
    TQLatencySamples samples(kPasses);
    long allocations = 0;
    for (auto _ : state)
    {
        AllocationCounter::Start();
        const auto begin = std::chrono::steady_clock::now();
        start.ring();
        done.wait_for_ring_internal<true>(0);
        const auto elapsed = std::chrono::steady_clock::now() - begin;
        allocations += AllocationCounter::Stop();
        samples.Add(elapsed);
    }
    stop = true;
    start.ring();
    answerer.join();
    state.counters["allocs_per_pass"] = double(allocations) / double(state.iterations());
    samples.Report(state, kPeriodMicroseconds);
}

int CPUs()
{
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

} // namespace

BENCHMARK(BM_DoorbellRoundTrip)->Iterations(kPasses)->UseRealTime();
BENCHMARK(BM_ErrandPass)->Arg(1)->Arg(2)->Arg(4)->Arg(CPUs())->Iterations(kPasses)->UseRealTime();

BENCHMARK_MAIN();
