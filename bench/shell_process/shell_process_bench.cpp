// One block of a stereo rack with eight 'TGAN' slots through MixerChainerProc (input stage, the
// eight wrapped gain calls, output stage, meters) at 64 and 256 frames, on the table the shell's
// filler made in the host's process memory; beside it the floor, a scalar loop applying the same
// gains (input copy, eight gain passes, output copy). Goal: within 2x of the floor. Each process
// loop counts its heap allocations (there must be none).
#include "ShellProcessHarness.h"

#include "bench/process/AllocationCounter.h"
#include "peers/shell/dsp/ShellTestDSP.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr int kBuffers = 8; // inputs 0, 1; outputs 2, 3; side chains 4, 5; internal 6, 7
constexpr int kSlots = 8;

float SlotValue(int s)
{
    return 480.0f + 5.0f * float(s);
}

void BM_EightGainSlotsThroughTheChainer(benchmark::State& state)
{
    const int frames = int(state.range(0));
    auto catalogue = ShellProcessHarness::TestCatalogue();
    auto gain = catalogue->Find("TGAN");
    if (!gain || !gain->IsLoadable())
    {
        state.SkipWithError("no TGAN plug-in");
        return;
    }
    ShellProcessHarness harness;
    ShellChainDescription chain;
    for (int s = 0; s < kSlots; ++s)
    {
        chain.slots[s].plugIn = gain;
        chain.slots[s].instance = uint64_t(s + 1);
        chain.slots[s].values = {SlotValue(s)};
    }
    if (harness.Start(chain) != 0)
    {
        state.SkipWithError("the chain did not start");
        return;
    }
    ShellBlockBuffers b(kBuffers, frames);
    for (int i = 0; i < frames; ++i)
        b.Channel(0)[i] = b.Channel(1)[i] = 0.25f;
    AllocationCounter::Start();
    for (auto _ : state)
    {
        harness.Process(b.table.data(), kBuffers, frames);
        benchmark::ClobberMemory();
    }
    state.counters["allocations"] = double(AllocationCounter::Stop());
    state.counters["ns_per_block"] = benchmark::Counter(
        double(state.iterations()) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EightGainsScalarLoopFloor(benchmark::State& state)
{
    const int frames = int(state.range(0));
    ShellBlockBuffers b(kBuffers, frames);
    for (int i = 0; i < frames; ++i)
        b.Channel(0)[i] = b.Channel(1)[i] = 0.25f;
    float gains[kSlots];
    for (int s = 0; s < kSlots; ++s)
        gains[s] = ShellTestDSP::GainOfValue(SlotValue(s));
    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
        {
            const float* in = b.Channel(c);
            float* internal = b.Channel(6 + c);
            float* out = b.Channel(2 + c);
            for (int k = 0; k < frames; ++k)
                internal[k] = in[k];
            for (int s = 0; s < kSlots; ++s)
            {
                const float g = gains[s];
                benchmark::DoNotOptimize(g);
                for (int k = 0; k < frames; ++k)
                    internal[k] = internal[k] * g;
            }
            for (int k = 0; k < frames; ++k)
                out[k] = internal[k];
        }
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_block"] = benchmark::Counter(
        double(state.iterations()) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_EightGainSlotsThroughTheChainer)->Arg(64)->Arg(256);
BENCHMARK(BM_EightGainsScalarLoopFloor)->Arg(64)->Arg(256);

BENCHMARK_MAIN();
