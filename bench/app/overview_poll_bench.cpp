// One overview polling pass of 64 racks of eight stand-in plug-ins in the main window's stand-in with
// the real engine and the chainer stand-in, while the loopback device streams a sine: every rack strip
// answers two visible-area queries, as the engine's idle pass makes them, so every tile polls once and
// repaints where an LED changed; beside it, as the floor, the 64 bare TQCGetAudioLevelsAndPluginsStatus calls
// of the same racks. The goal: p99 of the pass under 5 ms, against the 42 ms idle period.
#include "tests/app/TQAppBench.h"

#include "app/shell/TrelliqFrm.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "bench/app/TQAppBenchmarks.h"
#include "engine/api/TQCApi.h"
#include "engine/api/TQTestApi.h"
#include "tests/app/support/TQTestFrame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{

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

void P99(benchmark::State& state, std::vector<double>& times)
{
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
}

void BM_OverviewPollingPass64(benchmark::State& state)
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
        for (int slot = 0; slot < 64; ++slot)
        {
            CRackWrapper* strip = view.GetRackWrapper(slot);
            for (int query = 0; query < 2; ++query)
                CRackWrapper::RackCallback(strip->GetRackHandle(), strip, 6, nullptr);
        }
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    P99(state, times);
    frame->Frame().m_bIdleProcessingPrevented = false;
    TQTestSetStepped(TQTestLoopbackDevice(), false);
}

void BM_BareLevels64(benchmark::State& state)
{
    auto frame = OverviewOf64();
    CTrelliqView& view = *frame->Container().m_pTrelliqView;
    std::vector<double> times;
    ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES levels;
    for (auto _ : state)
    {
        state.PauseTiming();
        StreamBetweenPasses();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int slot = 0; slot < 64; ++slot)
        {
            std::memset(&levels, 0, sizeof levels);
            TQCGetAudioLevelsAndPluginsStatus(view.GetRackWrapper(slot)->GetRackHandle(), &levels);
        }
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    P99(state, times);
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
