// The automixer's native build: 64 channels (and 32) of 512 samples per call, as ns per
// channel-sample and as the share of one core at 48 kHz, with its speed-up over the scalar
// reference of the per-sample steps and the heap allocations of the process loop (none).
#include "bench/process/AllocationCounter.h"
#include "tests/process/support/TQAutomixerBlocks.h"
#include "tests/process/support/TQAutomixerReference.h"
#include "tests/process/support/TQProcessRun.h"
#include "tests/process/support/TQRoutineCase.h"

#include "process/api/ZPProcessAPI.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <chrono>
#include <string>
#include <vector>

using namespace ZPAPI_1;

namespace
{

constexpr int kSamples = 512;
constexpr double kSampleRate = 48000.0;

// Each channel gets a weight of 1 in exactly one of three rows, chosen by c % 3. With 64 channels,
// row 0 has 22 of them and rows 1 and 2 have 21 each.
TQAutomixerBlocks Blocks(int n)
{
    TQAutomixerBlocks b(n);
    for (int c = 0; c < n; ++c)
    {
        b.SetSumGain(c, 1.0f);
        b.SetWeight(c % 3, c, 1.0f);
        b.SetMuteTarget(c, 1.0f);
        b.SetMuteGlide(c, 1.0f);
    }
    b.SetFilter(0.4f, -0.4f, 0.2f);
    b.SetLeak(0.001f);
    b.SetAttack(0.05f);
    b.SetRelease(0.999f);
    b.SetGlide(0.99f);
    b.SetFirstBuffer(0);
    b.SetOn(1);
    return b;
}

// The fixed seed gives the same noise in every run, so timings compare like with like. The seed
// runs on from channel to channel, so the channels differ, and the 32-channel case gets the first
// 32 signals of the 64-channel one.
std::vector<std::vector<float>> Signals(int n)
{
    std::vector<std::vector<float>> s(static_cast<size_t>(n), std::vector<float>(kSamples));
    uint32_t seed = 99;
    for (auto& channel : s)
        for (float& x : channel)
        {
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits are centred on zero and scaled to -1 up to just under 1: a shifted
            // value of 0 gives -1, and 8388608 gives 0.
            x = float(int32_t(seed >> 8) - (1 << 23)) / float(1 << 23);
        }
    return s;
}

void Report(benchmark::State& state, int n, long allocations, double speedUp)
{
    const double iterations = double(state.iterations());
    // A rate divides the value by the elapsed time and the invert flag turns that over, leaving
    // time per unit. The factor 1e-9 makes the unit a nanosecond: 64 channels of 512 samples are
    // 32768 channel-samples, so a call of 32.768 us shows as 1 ns.
    state.counters["ns_per_channel_sample"] = benchmark::Counter(
        iterations * n * kSamples * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The same inversion gives 100 times the time spent over the time the audio lasts. One call
    // covers 512 / 48000 s, about 10.67 ms, so a call of 0.1067 ms shows as 1 percent.
    state.counters["pct_of_core_48k"] =
        benchmark::Counter(iterations * (kSamples / kSampleRate) / 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations"] = double(allocations);
    // Callers pass 0 when they have no comparison to report, and the counter is then left out.
    if (speedUp > 0)
        state.counters["speedup_vs_reference"] = speedUp;
}

// The shortest time per call over several rounds: other work on the machine only adds time.
template <class F> double BestSecondsPerCall(F call, int callsPerRound, int rounds)
{
    double best = 1e30;
    for (int r = 0; r < rounds; ++r)
    {
        // The clock is read once around a whole round, which spreads its own cost over all the
        // calls in it.
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < callsPerRound; ++i)
            call();
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = t < best ? t : best;
    }
    return best / callsPerRound;
}

void BM_NativeTamselMixer(benchmark::State& state)
{
    const int n = int(state.range(0));
    TQNativeRun run(TQProcessPaths::NativeMixer());
    const TQAutomixerBlocks blocks = Blocks(n);
    const std::vector<std::vector<float>> signals = Signals(n);
    TQRackScript s;
    // The script lays out the memory the process function works on: one 2048-byte block per
    // channel, attached to its slot in arr, then the coefficient and state blocks. The addresses
    // are looked up by these names further down, so both places must agree.
    s.SoundBufs("arr", n);
    for (int c = 0; c < n; ++c)
    {
        const std::string name = "ch" + std::to_string(c);
        s.Block(name, 4 * kSamples).Floats(name, 0, signals[size_t(c)]).SoundBuf("arr", c, name);
    }
    s.Block("coef", 4 * blocks.Coefficients().size()).Words("coef", 0, blocks.Coefficients());
    s.Block("st", 4 * blocks.States().size()).Words("st", 0, blocks.States());
    std::vector<unsigned char> out;
    std::string error;
    if (!run.Run(s, out, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    // Only 32 selects the smaller entry point; every other count takes the 64-channel one, so a
    // new Arg needs its own case here.
    ZTProcessFunc process =
        reinterpret_cast<ZTProcessFunc>(dlsym(run.Module(), n == 32 ? "ProcessFunc32" : "ProcessFunc64"));
    ZefraSoundBuf* buffers = static_cast<ZefraSoundBuf*>(run.Address("arr"));
    char* coefficients = static_cast<char*>(run.Address("coef"));
    char* states = static_cast<char*>(run.Address("st"));
    int32_t result = 0;

    // Counting starts after the set-up, which allocates freely, and stops before the copies for
    // the reference are made, so neither shows in the figure.
    AllocationCounter::Start();
    for (auto _ : state)
    {
        // Buffers and states are not refilled between calls, so whatever one call leaves in them
        // is what the next one starts from.
        process(buffers, -1, kSamples, nullptr, -1, &result, coefficients, states, nullptr, nullptr);
        benchmark::ClobberMemory();
    }
    const long allocations = AllocationCounter::Stop();

    // Speed-up over the scalar reference on the same blocks, each at its best of several rounds.
    const double native = BestSecondsPerCall(
        [&] { process(buffers, -1, kSamples, nullptr, -1, &result, coefficients, states, nullptr, nullptr); },
        20, 15);
    // The reference works on its own copies, apart from the memory the native calls use.
    std::vector<uint32_t> referenceStates = blocks.States();
    std::vector<std::vector<float>> referenceSignals = signals;
    // Fewer calls per round than the native side's 20, which does not skew the ratio because each
    // result is divided by its own call count.
    const double reference = BestSecondsPerCall(
        [&]
        {
            TQAutomixerReference(TQGroupSumOrder::kBlocksOfFour, blocks, referenceStates, referenceSignals,
                                 kSamples);
        },
        4, 15);
    Report(state, n, allocations, reference / native);
}
BENCHMARK(BM_NativeTamselMixer)->Arg(64)->Arg(32);

void BM_ScalarReference(benchmark::State& state)
{
    const int n = int(state.range(0));
    const TQAutomixerBlocks blocks = Blocks(n);
    std::vector<uint32_t> states = blocks.States();
    std::vector<std::vector<float>> signals = Signals(n);
    for (auto _ : state)
    {
        TQAutomixerReference(TQGroupSumOrder::kBlocksOfFour, blocks, states, signals, kSamples);
        benchmark::ClobberMemory();
    }
    // The zero for allocations is a fixed value, not a measurement: this loop runs without the
    // counter.
    Report(state, n, 0, 0);
}
BENCHMARK(BM_ScalarReference)->Arg(64);

} // namespace

BENCHMARK_MAIN();
