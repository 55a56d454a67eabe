// One overview polling pass of 64 racks in the main window's stand-in with the real engine and the
// chainer stand-in: every rack strip answers two visible-area queries, as the engine's idle pass
// makes them, so every tile polls once and repaints where an LED changed; beside it, as the floor,
// the 64 bare TQCGetAudioLevelsAndPluginsStatus calls of the same racks. The goal: p99 of the pass
// under 5 ms, against the 42 ms idle period.
#include "tests/app/TQAppBench.h"

#include "app/shell/TrelliqFrm.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "engine/api/TQCApi.h"
#include "tests/app/support/TQTestFrame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace
{

tq_app_test::AppEnvironment* gEnv = nullptr;

std::unique_ptr<tq_app_test::TQTestFrame> OverviewOf64()
{
    auto frame = std::make_unique<tq_app_test::TQTestFrame>(gEnv->App());
    for (int i = 0; i < 64; ++i)
        frame->Container().AddRack(1, nullptr);
    frame->Container().SwitchToOverView();
    tq_app_test::Pump(100);
    // The engine's own idle passes held off: the bench makes the queries itself.
    frame->Frame().m_bIdleProcessingPrevented = true;
    return frame;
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
}

void BM_BareLevels64(benchmark::State& state)
{
    auto frame = OverviewOf64();
    CTrelliqView& view = *frame->Container().m_pTrelliqView;
    std::vector<double> times;
    ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES levels;
    for (auto _ : state)
    {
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
}

BENCHMARK(BM_OverviewPollingPass64)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_BareLevels64)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    gEnv = new tq_app_test::AppEnvironment;
    gEnv->SetUp();
    if (gEnv->ok())
        benchmark::RunSpecifiedBenchmarks();
    tq_app_test::TQTestFrame::StopEngine(gEnv->App());
    gEnv->TearDown();
    delete gEnv;
    return 0;
}
