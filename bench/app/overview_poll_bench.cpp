// One overview polling pass of 64 racks of eight stand-in plug-ins in the main window's stand-in with
// the real engine and the chainer stand-in, while the loopback device streams a sine. The engine's
// idle pass (TQCDoIdle) asks every rack strip for its visible area once; in overview every second
// query polls the tile, so of two passes one polls every tile (and repaints where an LED changed) and
// the other polls none. Timed in the same run: the polling pass, the quiet pass beside it, and the 64
// bare TQCGetAudioLevelsAndPluginsStatus calls of the same racks, the floor. The GUI's part of the
// polling pass is what is left of it without the engine's own idle work (the quiet pass) and without
// the 64 level reads. The goal: p99 of the GUI's part under 5 ms, against the 42 ms idle period.
#include "tests/app/TQAppBench.h"

#include "app/shell/TrelliqFrm.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "bench/app/TQAppBenchmarks.h"
#include "engineapi/TQCApi.h"
#include "engineapi/TQTestApi.h"
#include "tests/app/interposer/TQInterposer.h"
#include "tests/app/support/TQTestFrame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{

using tq_app_bench::MsSince;
using tq_app_bench::P99Of;

tq_app_test::AppEnvironment* gEnv = nullptr;

// 64 mono racks of eight stand-in gains on the loopback device's first input; the device runs only when
// stepped, so the audio between two passes is what the idle pump's two periods would let through.
std::unique_ptr<tq_app_test::TQTestFrame> OverviewOf64()
{
    auto frame = std::make_unique<tq_app_test::TQTestFrame>(gEnv->App());
    for (int i = 0; i < 64; ++i)
    {
        CRackWrapper* strip = nullptr;
        if (frame->Container().AddRack(1, &strip) != 0 || strip == nullptr)
            break;
        TQCSetRackAudioDeviceChannels(strip->GetRackHandle(), 0, 0, 0, 0);
        for (int slot = 0; slot < 8; ++slot)
            tq_app_test::ChainerCommand(TQ_PLUGINS_FOLDER, "insert " + std::to_string(slot) + " TGAN");
    }
    TQTestSetStepped(TQTestLoopbackDevice(), true);
    frame->Container().SwitchToOverView();
    tq_app_test::Pump(100);
    // The engine's own idle passes held off: the bench makes the queries itself.
    frame->Frame().m_bIdleProcessingPrevented = true;
    return frame;
}

// The 84 ms of a sine that two idle periods let through between two polls of a tile: 16 buffers of
// 256 frames run on the loopback device, outside the timed part.
void StreamBetweenPasses()
{
    static size_t fed = 0;
    const size_t frames = 16 * 256;
    std::vector<float> sine(frames * 2);
    for (size_t k = 0; k < frames; ++k, ++fed)
        sine[2 * k] = sine[2 * k + 1] =
            float(0.5 * std::sin(2.0 * 3.14159265358979323846 * 1000.0 * double(fed) / 48000.0));
    const unsigned device = TQTestLoopbackDevice();
    TQTestFeedInput(device, sine.data(), sine.size());
    TQTestStep(device, 16, 0);
    TQTestTakeOutput(device, sine.data(), sine.size());
}

// The 64 racks' level reads, as a tile's poll makes them, without the tiles.
void ReadLevels64(CTrelliqView& view)
{
    ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES levels;
    for (int slot = 0; slot < 64; ++slot)
    {
        std::memset(&levels, 0, sizeof levels);
        TQCGetAudioLevelsAndPluginsStatus(view.GetRackWrapper(slot)->GetRackHandle(), &levels);
    }
}

// Runs the engine's idle passes until the next one is the one in which every tile polls: a pass that
// read the racks' levels (the interposer counts the reads) is followed by a quiet one.
bool AlignOnThePollingPass(void* engine)
{
    for (int pass = 0; pass < 2; ++pass)
    {
        TQInterposerSetScript("TQCGetAudioLevelsAndPluginsStatus * delay 0\n");
        TQCDoIdle(engine, nullptr, false);
        const int reads = tq_interposer::Calls("TQCGetAudioLevelsAndPluginsStatus");
        TQInterposerSetScript("");
        if (reads == 64)
        {
            TQCDoIdle(engine, nullptr, false);
            return true;
        }
    }
    return false;
}

void BM_OverviewPollingPass64(benchmark::State& state)
{
    auto frame = OverviewOf64();
    CTrelliqView& view = *frame->Container().m_pTrelliqView;
    void* engine = gEnv->App().m_pCore;
    if (!AlignOnThePollingPass(engine))
    {
        state.SkipWithError("no idle pass polled the 64 tiles");
        return;
    }
    std::vector<double> polling, quiet, bare, gui;
    for (auto _ : state)
    {
        state.PauseTiming();
        StreamBetweenPasses();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        TQCDoIdle(engine, nullptr, false); // every tile polls
        polling.push_back(MsSince(start));
        start = std::chrono::steady_clock::now();
        TQCDoIdle(engine, nullptr, false); // no tile polls
        quiet.push_back(MsSince(start));
        start = std::chrono::steady_clock::now();
        ReadLevels64(view);
        bare.push_back(MsSince(start));
        gui.push_back(std::max(0.0, polling.back() - quiet.back() - bare.back()));
    }
    state.counters["p99_ms"] = P99Of(polling);
    state.counters["quiet_p99_ms"] = P99Of(quiet);
    state.counters["bare_p99_ms"] = P99Of(bare);
    state.counters["gui_p99_ms"] = P99Of(gui);
    state.counters["gui_goal_ms"] = 5.0;
    state.counters["idle_period_ms"] = 42.0;
    frame->Frame().m_bIdleProcessingPrevented = false;
    TQTestSetStepped(TQTestLoopbackDevice(), false);
}

void BM_BareLevels64(benchmark::State& state)
{
    auto frame = OverviewOf64();
    CTrelliqView& view = *frame->Container().m_pTrelliqView;
    std::vector<double> times;
    for (auto _ : state)
    {
        state.PauseTiming();
        StreamBetweenPasses();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        ReadLevels64(view);
        times.push_back(MsSince(start));
    }
    state.counters["p99_ms"] = P99Of(times);
    frame->Frame().m_bIdleProcessingPrevented = false;
    TQTestSetStepped(TQTestLoopbackDevice(), false);
}

BENCHMARK(BM_OverviewPollingPass64)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_BareLevels64)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    return tq_app_bench::AppBenchmarkMain(argc, argv, gEnv, [] { benchmark::RunSpecifiedBenchmarks(); });
}
