// The chainer's cost per block on a representative rack (20 entries over 32 buffers) at 64, 512
// and 1024 samples, as ns per sample per buffer and as a share of the block's real time at 48 kHz;
// beside it the plain copy and gain routines against memcpy of the same rows, timed in the same
// run in alternating batches (x_memcpy: the routine's time over memcpy's; goals 1.1 for the
// copies, 1.5 at 64 and 1.3 at 512 and 1024 samples for the gains). Every process loop counts its
// heap allocations (there must be none).
#include "bench/process/AllocationCounter.h"
#include "tests/process/support/TQProcessRun.h"
#include "tests/process/support/TQRepresentativeRack.h"
#include "tests/process/support/TQRoutineCase.h"

#include "process/api/ZPProcessAPI.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <string.h>

#include <chrono>
#include <string>
#include <vector>

using namespace ZPAPI_1;

namespace
{

constexpr double kSampleRate = 48000.0;

struct Bound
{
    ZTProcessFunc function;
    ZefraSoundBuf* buffers;
    char* coefficients;
    char* states;
    ExternStruct* externs;
    sNativeShellInfo* shell;
};

void Report(benchmark::State& state, int numSamples, int numBuffers, long allocations)
{
    const double iterations = double(state.iterations());
    // A rate counter divides by the elapsed seconds; inverted, it gives seconds per unit.
    state.counters["ns_per_sample_per_buffer"] =
        benchmark::Counter(iterations * numSamples * numBuffers * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Share of real time: (seconds per block) / (block duration) in percent.
    state.counters["pct_of_realtime_48k"] =
        benchmark::Counter(iterations * (double(numSamples) / kSampleRate) / 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations"] = double(allocations);
}

void Run(benchmark::State& state, const Bound& b, int numSamples, int numBuffers)
{
    int32_t result = 0;
    AllocationCounter::Start();
    for (auto _ : state)
    {
        b.function(b.buffers, -1, numSamples, nullptr, -1, &result, b.coefficients, b.states, b.externs,
                   b.shell);
        benchmark::ClobberMemory();
    }
    Report(state, numSamples, numBuffers, AllocationCounter::Stop());
}

void BM_RepresentativeRack(benchmark::State& state)
{
    const int n = int(state.range(0));
    TQNativeRun run(TQProcessPaths::NativeChainer());
    TQRackScript s;
    TQRepresentativeRack::LayOut(s, n);
    TQRepresentativeRack::WriteInputs(s, n, 0);
    std::vector<unsigned char> out;
    std::string error;
    if (!run.Run(s, out, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    Bound b{reinterpret_cast<ZTProcessFunc>(dlsym(run.Module(), "MixerChainerProc")),
            static_cast<ZefraSoundBuf*>(run.Address("arr")),
            static_cast<char*>(run.Address("coef")),
            nullptr,
            static_cast<ExternStruct*>(run.Address("ext")),
            static_cast<sNativeShellInfo*>(run.Address("sh"))};
    Run(state, b, n, TQRepresentativeRack::kBuffers);
}
BENCHMARK(BM_RepresentativeRack)->Arg(64)->Arg(512)->Arg(1024);

// One routine with 16 rows from buffers 0-15 to buffers 16-31.
void BM_Routine(benchmark::State& state, const char* routine, bool withGain)
{
    const int n = int(state.range(0));
    TQNativeRun run(TQProcessPaths::NativeChainer());
    TQRackScript s;
    s.SoundBufs("arr", 32);
    for (int i = 0; i < 32; ++i)
    {
        const std::string name = "b" + std::to_string(i);
        s.Block(name, 4 * size_t(n)).SoundBuf("arr", i, name);
        if (i < 16)
            s.Floats(name, 0, std::vector<float>(size_t(n), 0.25f * float(i + 1)));
    }
    std::vector<uint32_t> words = {TQInt(16)};
    for (int r = 0; r < 16; ++r)
    {
        words.push_back(TQInt(r));
        words.push_back(TQInt(16 + r));
        if (withGain)
            words.push_back(TQFloat(0.5f));
    }
    s.Block("coef", 4 * words.size()).Words("coef", 0, words);
    std::vector<unsigned char> out;
    std::string error;
    if (!run.Run(s, out, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    Bound b{reinterpret_cast<ZTProcessFunc>(dlsym(run.Module(), routine)),
            static_cast<ZefraSoundBuf*>(run.Address("arr")),
            static_cast<char*>(run.Address("coef")),
            nullptr,
            nullptr,
            nullptr};
    // The floor: memcpy of the same rows between the same buffers.
    float* from[16];
    float* to[16];
    for (int r = 0; r < 16; ++r)
    {
        from[r] = b.buffers[r].fData;
        to[r] = b.buffers[16 + r].fData;
    }
    // Batches of the routine and of memcpy take turns, so a change in the machine's load
    // reaches both figures alike; the ratio is that of the fastest batches, which a shared
    // machine disturbs least.
    constexpr int kBatch = 32;
    using Clock = std::chrono::steady_clock;
    Clock::duration routineTime{}, memcpyTime{};
    Clock::duration routineBest = Clock::duration::max(), memcpyBest = Clock::duration::max();
    int32_t result = 0;
    AllocationCounter::Start();
    for (auto _ : state)
    {
        const Clock::time_point t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
        {
            b.function(b.buffers, -1, n, nullptr, -1, &result, b.coefficients, b.states, b.externs, b.shell);
            benchmark::ClobberMemory();
        }
        const Clock::time_point t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
        {
            for (int r = 0; r < 16; ++r)
                memcpy(to[r], from[r], size_t(n) * sizeof(float));
            benchmark::ClobberMemory();
        }
        const Clock::duration m = Clock::now() - t1;
        memcpyTime += m;
        routineTime += t1 - t0;
        memcpyBest = m < memcpyBest ? m : memcpyBest;
        routineBest = t1 - t0 < routineBest ? t1 - t0 : routineBest;
    }
    const long allocations = AllocationCounter::Stop();
    const double calls = double(state.iterations()) * kBatch;
    const double routineNs = std::chrono::duration<double, std::nano>(routineTime).count() / calls;
    const double memcpyNs = std::chrono::duration<double, std::nano>(memcpyTime).count() / calls;
    state.counters["ns_per_call"] = routineNs;
    state.counters["memcpy_ns_per_call"] = memcpyNs;
    state.counters["x_memcpy_mean"] = routineNs / memcpyNs;
    state.counters["x_memcpy"] = double(routineBest.count()) / double(memcpyBest.count());
    state.counters["allocations"] = double(allocations);
}
BENCHMARK_CAPTURE(BM_Routine, MatrixCopy, "MatrixCopy", false)->Arg(64)->Arg(512)->Arg(1024);
BENCHMARK_CAPTURE(BM_Routine, ZefraSoundBufCopy, "ZefraSoundBufCopy", false)->Arg(64)->Arg(512)->Arg(1024);
BENCHMARK_CAPTURE(BM_Routine, MatrixGain, "MatrixGain", true)->Arg(64)->Arg(512)->Arg(1024);
BENCHMARK_CAPTURE(BM_Routine, MatrixGainV, "MatrixGainV", true)->Arg(64)->Arg(512)->Arg(1024);
BENCHMARK_CAPTURE(BM_Routine, ZefraSoundBufGain, "ZefraSoundBufGain", true)->Arg(64)->Arg(512)->Arg(1024);

// memcpy of the same bytes: 16 buffers of n floats.
void BM_Memcpy(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<std::vector<float>> from(16, std::vector<float>(size_t(n), 1.0f));
    std::vector<std::vector<float>> to(16, std::vector<float>(size_t(n), 0.0f));
    AllocationCounter::Start();
    for (auto _ : state)
    {
        for (int r = 0; r < 16; ++r)
            memcpy(to[size_t(r)].data(), from[size_t(r)].data(), size_t(n) * sizeof(float));
        benchmark::ClobberMemory();
    }
    Report(state, n, 16, AllocationCounter::Stop());
}
BENCHMARK(BM_Memcpy)->Arg(64)->Arg(512)->Arg(1024);

} // namespace

BENCHMARK_MAIN();
