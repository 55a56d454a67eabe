// The snapshot pane's rebuild right after a recall, on a session of 1,000 stored snapshots, in the
// main window's stand-in with the real engine; beside it, as the floor, the same recall followed by
// 1,000 bare TQCGetSnapshotInfo calls of the same engine, taken in turn with the rebuild (and on its
// own row), the goal: the rebuild's p99 under 150 ms, and the grid's repaint that shows it. Also the
// store-as list fill and the status bar's drop-down fill, 1,000 reads each.
#include "tests/app/TQAppBench.h"

#include "app/snapshots/CStoreAsSnapDlg.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/windows/CStatusBar.h"
#include "app/shell/TrelliqFrm.h"
#include "bench/app/TQAppBenchmarks.h"
#include "engineapi/TQCApi.h"
#include "tests/app/support/TQTestFrame.h"

#include <benchmark/benchmark.h>

#include <wx/menu.h>

#include <cstring>

namespace
{

tq_app_test::AppEnvironment* gEnv = nullptr;
std::unique_ptr<tq_app_test::TQTestFrame> gFrame;

void* Engine()
{
    return gEnv->App().m_pCore;
}

void FillSession()
{
    for (int n = 0; n < 1000; ++n)
    {
        bool used = false;
        if (TQCIsSnapshotInUse(Engine(), n, &used) == 0 && !used)
            TQCAddNewSnapshot(Engine(), n, ("Snapshot " + std::to_string(n + 1)).c_str(), "", false);
    }
}

using tq_app_bench::Timed;

// The floor's work: a recall, then every snapshot read bare.
void RecallThenBareReads(int& next)
{
    TQCRecallSnapshot(Engine(), next);
    next = (next + 1) % 1000;
    ZCTQ_SNAPSHOT_INFO info;
    for (int n = 0; n < 1000; ++n)
    {
        std::memset(&info, 0, sizeof info);
        TQCGetSnapshotInfo(Engine(), n, &info);
    }
    benchmark::DoNotOptimize(info);
}

void BM_RecallThenUpdateSnapshotList(benchmark::State& state)
{
    ZCSnapshotPane& pane = *gFrame->Frame().m_pSnapshotPane;
    int next = 0;
    std::vector<double> ms, floor, painted;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        TQCRecallSnapshot(Engine(), next);
        next = (next + 1) % 1000;
        pane.UpdateSnapshotList();
        ms.push_back(tq_app_bench::MsSince(start));
        state.PauseTiming();
        // The grid's repaint, which the toolkit runs at its next turn.
        start = std::chrono::steady_clock::now();
        tq_app_test::Pump(0);
        painted.push_back(tq_app_bench::MsSince(start));
        start = std::chrono::steady_clock::now();
        RecallThenBareReads(next);
        floor.push_back(tq_app_bench::MsSince(start));
        state.ResumeTiming();
    }
    tq_app_bench::Percentiles(state, ms);
    state.counters["floor_median_ms"] = tq_app_bench::MedianOf(floor);
    state.counters["floor_p99_ms"] = tq_app_bench::P99Of(floor);
    state.counters["goal_p99_ms"] = 150;
    state.counters["repaint_median_ms"] = tq_app_bench::MedianOf(painted);
    state.counters["repaint_p99_ms"] = tq_app_bench::P99Of(painted);
}

void BM_RecallThenBareSnapshotInfo(benchmark::State& state)
{
    int next = 0;
    Timed(state, [&] { RecallThenBareReads(next); });
}

void BM_StoreAsListFill(benchmark::State& state)
{
    CStoreAsSnapDlg dialog(&gFrame->Frame(), 1, "Store As");
    Timed(state, [&] { dialog.PopulateSnapshotList(); });
}

void BM_StatusBarDropDownFill(benchmark::State& state)
{
    CStatusBar& bar = *gFrame->Frame().m_pStatusBar;
    Timed(state,
          [&]
          {
              wxMenu menu;
              benchmark::DoNotOptimize(bar.FillSnapshotMenu(menu));
          });
}

BENCHMARK(BM_RecallThenUpdateSnapshotList)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_RecallThenBareSnapshotInfo)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_StoreAsListFill)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StatusBarDropDownFill)->Unit(benchmark::kMillisecond)->Iterations(10);

// With the main window made: the benchmarks, then the window closed.
void RunInFrame()
{
    gFrame = std::make_unique<tq_app_test::TQTestFrame>(gEnv->App());
    gFrame->Frame().m_pSnapshotPane->Show();
    gFrame->Frame().Layout();
    tq_app_test::Pump(100);
    FillSession();
    benchmark::RunSpecifiedBenchmarks();
    gFrame.reset();
    tq_app_test::Pump(20);
}

} // namespace

int main(int argc, char** argv)
{
    return tq_app_bench::AppBenchmarkMain(argc, argv, gEnv, RunInFrame);
}
