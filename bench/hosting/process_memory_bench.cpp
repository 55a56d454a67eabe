// The process memory's costs on the audio side beside their floors: a bare call of the same process
// function, the same header pairs on one thread, and the worker's own block interval and wake-up
// lateness (with the machine's load average, since other work on it delays the worker).
#include "bench/process/AllocationCounter.h"
#include "foundation/threads/ZUThread.h"
#include "hosting/memory/ZCProcessMemoryNative.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

using namespace zxZefraV9_7;
using ZPAPI_1::BUFFER_HEADER;

namespace
{
constexpr long kStateWords = 256;

ZSProcessMemoryRequest Request(long coefs, long states)
{
    ZSProcessMemoryRequest r;
    std::memset(&r, 0, sizeof r);
    r.fCoefficientWords = coefs;
    r.fStateWords = states;
    r.fAllocationID = 1;
    return r;
}

// A scalar loop over the states, standing for a process function.
__attribute__((noinline)) void Process(const char* coefs, char* states)
{
    const int32_t gain = reinterpret_cast<const int32_t*>(coefs)[0];
    int32_t* s = reinterpret_cast<int32_t*>(states);
    for (long i = 0; i < kStateWords; ++i)
        s[i] = s[i] * gain + 1;
    benchmark::ClobberMemory();
}

ZCProcessMemoryNative& Unit()
{
    static ZCProcessMemoryNative* unit = []
    {
        auto* u = new ZCProcessMemoryNative;
        u->SetProcessMemoryRequest(Request(16, kStateWords));
        u->AllocateProcessMemory();
        return u;
    }();
    return *unit;
}

void BM_BareProcessCall(benchmark::State& state)
{
    ZCProcessMemoryNative& unit = Unit();
    for (auto _ : state)
        Process(unit.GetActiveCoefsPtr(), unit.GetStatesPtr());
}
BENCHMARK(BM_BareProcessCall);

void BM_PreProcessCallPostProcess(benchmark::State& state)
{
    ZCProcessMemoryNative& unit = Unit();
    AllocationCounter::Start();
    for (auto _ : state)
    {
        unit.PreProcess();
        Process(unit.GetActiveCoefsPtr(), unit.GetStatesPtr());
        unit.PostProcess();
    }
    state.counters["allocations"] = double(AllocationCounter::Stop());
}
BENCHMARK(BM_PreProcessCallPostProcess);

void BM_HeaderCreateDispose(benchmark::State& state)
{
    ZCProcessMemoryNative& unit = Unit();
    BUFFER_HEADER pattern;
    std::memset(&pattern, 0, sizeof pattern);
    pattern.memorySpace = 1;
    pattern.accessMode = 2; // exchange: inline data up to 10 words
    pattern.allocationID = 1;
    pattern.count = 10;
    if (state.thread_index() == 0)
        AllocationCounter::Start();
    for (auto _ : state)
    {
        BUFFER_HEADER* header = unit.CreateNewBuffer(&pattern);
        benchmark::DoNotOptimize(header);
        unit.DisposeBufferSingle(header);
    }
    if (state.thread_index() == 0)
        state.counters["allocations"] = double(AllocationCounter::Stop());
}
BENCHMARK(BM_HeaderCreateDispose)->Threads(1)->Threads(4);

double Percentile(std::vector<double>& values, int percent)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * size_t(percent) / 100)];
}

// The 1-minute load average, for the machine's share of the figures below.
double LoadAverage()
{
    double load = -1;
    if (FILE* file = std::fopen("/proc/loadavg", "r"))
    {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = -1;
        std::fclose(file);
    }
    return load;
}

// From ExecuteAndSwitchCoefs to the first block that reads the new bank, with a worker running
// 64-frame blocks at the 48 kHz pace (1333 us apart). Argument 1 runs the worker at the real-time
// priority the engine gives its audio-side threads, 0 at the default one. Beside the time:
// - blocks: the same arrival counted in the worker's blocks begun since the call (1 when the first
//   block that begins after the switch reads the new bank), which no load on the machine changes;
// - block_interval: the worker's measured block interval, the figure the 2-block goal compares with;
// - wake_late: how late the worker woke for its blocks, the machine's share of the arrival time.
void BM_BankSwitchToFirstBlock(benchmark::State& state)
{
    ZCProcessMemoryNative unit;
    unit.SetProcessMemoryRequest(Request(16, 16));
    unit.AllocateProcessMemory();
    typedef std::chrono::steady_clock Clock;
    const auto period = std::chrono::microseconds(1333);
    const bool realTime = state.range(0) != 0;
    const double loadBefore = LoadAverage();
    std::atomic<bool> stop(false);
    std::atomic<bool> worker_realtime(false);
    std::atomic<uint64_t> blocksBegun(0);
    std::atomic<int32_t> seen(0);
    std::atomic<Clock::rep> seenAt(0);
    std::atomic<uint64_t> seenInBlock(0);
    std::vector<double> intervals;
    std::vector<double> late;
    intervals.reserve(100000);
    late.reserve(100000);
    std::thread worker(
        [&]
        {
            if (realTime)
                worker_realtime.store(zxThread::SetMyThreadPriority(zxThread::ThreadPriority_RealTimeHigh) ==
                                      0);
            auto next = Clock::now();
            auto last = next;
            while (!stop.load())
            {
                const uint64_t block = blocksBegun.fetch_add(1) + 1;
                const auto now = Clock::now();
                unit.PreProcess();
                const int32_t generation = reinterpret_cast<const int32_t*>(unit.GetActiveCoefsPtr())[0];
                unit.PostProcess();
                if (generation != seen.load())
                {
                    seenAt.store(now.time_since_epoch().count());
                    seenInBlock.store(block);
                    seen.store(generation);
                }
                intervals.push_back(std::chrono::duration<double, std::micro>(now - last).count());
                late.push_back(std::chrono::duration<double, std::micro>(now - next).count());
                last = now;
                next += period;
                std::this_thread::sleep_until(next);
            }
        });
    BUFFER_HEADER pattern;
    std::memset(&pattern, 0, sizeof pattern);
    pattern.memorySpace = 1;
    pattern.switchFlag = 1;
    pattern.allocationID = 1;
    pattern.count = 16;
    std::vector<double> latencies;
    std::vector<double> blocks;
    std::vector<double> calls;
    int32_t generation = 0;
    for (auto _ : state)
    {
        BUFFER_HEADER* header = unit.CreateNewBuffer(&pattern);
        std::fill(header->data, header->data + 16, ++generation);
        const uint64_t blocksBefore = blocksBegun.load();
        const auto start = Clock::now();
        unit.ExecuteAndSwitchCoefs(header);
        const auto returned = Clock::now();
        unit.DisposeBufferSingle(header);
        while (seen.load() != generation)
            std::this_thread::yield();
        latencies.push_back(std::chrono::duration<double, std::micro>(Clock::duration(seenAt.load()) -
                                                                      start.time_since_epoch())
                                .count());
        blocks.push_back(double(seenInBlock.load() - blocksBefore));
        calls.push_back(std::chrono::duration<double, std::micro>(returned - start).count());
        // Switch at a different point of the block interval each time.
        std::this_thread::sleep_for(std::chrono::microseconds(400 + 137 * (generation % 7)));
    }
    stop.store(true);
    worker.join();
    state.counters["p99_us"] = Percentile(latencies, 99);
    state.counters["median_us"] = Percentile(latencies, 50);
    state.counters["p99_blocks"] = Percentile(blocks, 99);
    state.counters["max_blocks"] = Percentile(blocks, 100);
    state.counters["call_p99_us"] = Percentile(calls, 99);
    if (intervals.size() > 1)
        intervals.erase(intervals.begin()); // the first block has no predecessor
    state.counters["block_interval_us"] = Percentile(intervals, 50);
    state.counters["block_interval_p99_us"] = Percentile(intervals, 99);
    state.counters["wake_late_p99_us"] = Percentile(late, 99);
    state.counters["goal_us"] = 2 * state.counters["block_interval_us"];
    state.counters["worker_realtime"] = worker_realtime.load() ? 1 : 0;
    state.counters["load1"] = std::max(loadBefore, LoadAverage());
}
BENCHMARK(BM_BankSwitchToFirstBlock)->Arg(0)->Arg(1)->Iterations(1000)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
