// The LV2 side's costs with the LV2 plug-ins installed on this machine (LV2_PATH, else lilv's
// default folders): the scan cold (no cache: every bundle's TTL read) and from the cache (goal: at
// most a tenth of the cold scan), and one block of a stereo rack of eight LV2 slots (a live channel
// strip: swh gate, x42 fil4, swh sc4, swh triplePara, x42 darc, swh delay_c, x42 dpl, swh plate)
// through MixerChainerProc at 64 and 256 frames, beside the floor: the same instances' run() calls
// made directly on the same buffers (goal: the rack within 1.2x of the floor). Each process loop
// counts its heap allocations (there must be none).
#include "ShellProcessHarness.h"

#include "bench/process/AllocationCounter.h"
#include "bench/shell_lv2/TQBenchLV2Strip.h"
#include "peers/shell/lv2/ShellLV2Host.h"
#include "peers/shell/lv2/ShellLV2Instance.h"
#include "peers/shell/lv2/ShellLV2Scanner.h"
#include "peers/shell/process/ShellLV2Descriptors.h"
#include "peers/shell/process/ShellProcessPaths.h"

#include <lv2/atom/atom.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{

constexpr int kBuffers = 8;

std::string CacheFile()
{
    static const std::string file = "/tmp/tq_lv2_bench_cache." + std::to_string(::getpid());
    return file;
}

void BM_ScanCold(benchmark::State& state)
{
    ShellLV2Failures failures("");
    size_t plugIns = 0;
    for (auto _ : state)
    {
        std::remove(CacheFile().c_str());
        plugIns = ShellLV2Scanner::Scan(CacheFile(), failures).plugIns.size();
    }
    state.counters["plug_ins"] = double(plugIns);
    state.counters["bundles"] = double(ShellLV2Scanner::BundleFolders().size());
}

void BM_ScanCached(benchmark::State& state)
{
    ShellLV2Failures failures("");
    ShellLV2Scanner::Scan(CacheFile(), failures);
    size_t plugIns = 0;
    int read = 0;
    for (auto _ : state)
    {
        const auto r = ShellLV2Scanner::Scan(CacheFile(), failures);
        plugIns = r.plugIns.size();
        read += r.bundlesRead;
    }
    state.counters["plug_ins"] = double(plugIns);
    state.counters["bundles_read"] = double(read);
    std::remove(CacheFile().c_str());
}

void Fill(ShellBlockBuffers& b, int frames)
{
    uint32_t seed = 5;
    for (int i = 0; i < frames; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        b.Channel(0)[i] = b.Channel(1)[i] = 0.25f * (float(seed >> 8) / float(1u << 24) - 0.5f);
    }
}

void BM_EightLV2SlotsThroughTheChainer(benchmark::State& state)
{
    const int frames = int(state.range(0));
    const auto catalogue = tq_bench::LV2Catalogue();
    ShellProcessHarness harness;
    ShellChainDescription chain;
    for (int s = 0; s < 8; ++s)
    {
        chain.slots[s].plugIn = catalogue->FindURI(tq_bench::kStrip[s]);
        if (!chain.slots[s].plugIn || !chain.slots[s].plugIn->IsLoadable())
        {
            state.SkipWithError(tq_bench::kStrip[s]);
            return;
        }
        chain.slots[s].instance = uint64_t(s + 1);
        chain.slots[s].values = chain.slots[s].plugIn->DefaultValues();
    }
    if (harness.Start(chain) != 0)
    {
        state.SkipWithError("the chain did not start");
        return;
    }
    ShellBlockBuffers b(kBuffers, frames);
    Fill(b, frames);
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

// The floor: the same plug-ins made the same way, their run() called on the rack's two channels in
// place (filled with the same input every block), with the atom sequences given their capacity
// before each call as the slot does.
void BM_EightLV2RunCallsFloor(benchmark::State& state)
{
    const int frames = int(state.range(0));
    tq_bench::PlainLV2Strip strip;
    const std::string missing = strip.Make(48000.0);
    if (!missing.empty())
    {
        state.SkipWithError(missing.c_str());
        return;
    }
    ShellBlockBuffers b(kBuffers, frames);
    Fill(b, frames);
    float* channel[2] = {b.Channel(6), b.Channel(7)};
    strip.Connect(channel[0], channel[1]);
    AllocationCounter::Start();
    for (auto _ : state)
    {
        // The rack's input stage: the same input every block.
        std::copy(b.Channel(0), b.Channel(0) + frames, channel[0]);
        std::copy(b.Channel(1), b.Channel(1) + frames, channel[1]);
        strip.Run(frames);
        benchmark::ClobberMemory();
    }
    state.counters["allocations"] = double(AllocationCounter::Stop());
    state.counters["ns_per_block"] = benchmark::Counter(
        double(state.iterations()) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_ScanCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanCached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightLV2SlotsThroughTheChainer)->Arg(64)->Arg(256);
BENCHMARK(BM_EightLV2RunCallsFloor)->Arg(64)->Arg(256);

BENCHMARK_MAIN();
