// The process memory's costs on the audio side beside their floors: a bare call of the same process
// function, the same header pairs on one thread, and the worker's own block interval.
#include "bench/process/AllocationCounter.h"
#include "hosting/memory/ZCProcessMemoryNative.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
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
    static ZCProcessMemoryNative* unit = [] {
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

// From ExecuteAndSwitchCoefs to the first block that reads the new bank, with a worker running
// 64-frame blocks at the 48 kHz pace (1333 us apart).
void BM_BankSwitchToFirstBlock(benchmark::State& state)
{
    ZCProcessMemoryNative unit;
    unit.SetProcessMemoryRequest(Request(16, 16));
    unit.AllocateProcessMemory();
    typedef std::chrono::steady_clock Clock;
    const auto period = std::chrono::microseconds(1333);
    std::atomic<bool> stop(false);
    std::atomic<int32_t> seen(0);
    std::atomic<Clock::rep> seenAt(0);
    std::vector<double> intervals;
    intervals.reserve(100000);
    std::thread worker([&] {
        auto next = Clock::now();
        auto last = next;
        while (!stop.load())
        {
            unit.PreProcess();
            const int32_t generation = reinterpret_cast<const int32_t*>(unit.GetActiveCoefsPtr())[0];
            const auto now = Clock::now();
            unit.PostProcess();
            if (generation != seen.load())
            {
                seenAt.store(now.time_since_epoch().count());
                seen.store(generation);
            }
            intervals.push_back(std::chrono::duration<double, std::micro>(now - last).count());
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
    int32_t generation = 0;
    for (auto _ : state)
    {
        BUFFER_HEADER* header = unit.CreateNewBuffer(&pattern);
        std::fill(header->data, header->data + 16, ++generation);
        const auto start = Clock::now();
        unit.ExecuteAndSwitchCoefs(header);
        unit.DisposeBufferSingle(header);
        while (seen.load() != generation)
            std::this_thread::yield();
        latencies.push_back(
            std::chrono::duration<double, std::micro>(Clock::duration(seenAt.load()) - start.time_since_epoch()).count());
        // Switch at a random point of the block interval.
        std::this_thread::sleep_for(std::chrono::microseconds(400 + 137 * (generation % 7)));
    }
    stop.store(true);
    worker.join();
    std::sort(latencies.begin(), latencies.end());
    std::sort(intervals.begin(), intervals.end());
    if (!latencies.empty())
    {
        state.counters["p99_us"] = latencies[latencies.size() * 99 / 100];
        state.counters["median_us"] = latencies[latencies.size() / 2];
    }
    if (intervals.size() > 1)
        state.counters["block_interval_us"] = intervals[intervals.size() / 2];
}
BENCHMARK(BM_BankSwitchToFirstBlock)->Iterations(300)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
