// The remote snapshot list (GetListOfSnapshots) through the main frame's command execution on a
// session of 1,000 stored snapshots, beside 1,000 bare TQCGetSnapshotInfo calls in the same run; and
// Recall Next from number 0 to 999 across empty numbers, beside 999 bare TQCIsSnapshotInUse calls.
// Goals: the list under 100 ms (one idle pass's remote-command budget), the recall-next search under
// 50 ms.
#include "tests/app/TQAppBench.h"

#include "app/shell/TrelliqFrm.h"
#include "bench/app/TQAppBenchmarks.h"
#include "engineapi/TQCApi.h"
#include "tests/app/support/TQTestFrame.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace
{

tq_app_test::AppEnvironment* gEnv = nullptr;
std::unique_ptr<tq_app_test::TQTestFrame> gFrame;

void* Engine()
{
    return gEnv->App().m_pCore;
}

void ClearSession()
{
    tq_app_test::ClearStoredSnapshots(Engine());
}

using tq_app_bench::Timed;

void FullSession()
{
    ClearSession();
    for (int n = 0; n < 1000; ++n)
        TQCAddNewSnapshot(Engine(), n, ("Snapshot " + std::to_string(n + 1)).c_str(), "", false);
}

void BM_RemoteListOfSnapshots(benchmark::State& state)
{
    FullSession();
    auto list = std::make_unique<ZCTQ_OCCUPIED_SNAPSHOTS>();
    Timed(state,
          [&]
          {
              gFrame->Frame().RemoteControlCallback(static_cast<int>(TQRC_GET_LIST_OF_SNAPSHOTS), list.get());
              benchmark::DoNotOptimize(list->count);
          });
}

void BM_BareSnapshotInfo(benchmark::State& state)
{
    FullSession();
    Timed(state,
          [&]
          {
              ZCTQ_SNAPSHOT_INFO info;
              for (int n = 0; n < 1000; ++n)
              {
                  std::memset(&info, 0, sizeof info);
                  TQCGetSnapshotInfo(Engine(), n, &info);
              }
              benchmark::DoNotOptimize(info);
          });
}

// Stored at 0 and 999 only: Recall Next from 0 probes every number up to 999, then recalls it.
void GapSession()
{
    ClearSession();
    TQCAddNewSnapshot(Engine(), 0, "First", "", false);
    TQCAddNewSnapshot(Engine(), 999, "Last", "", false);
}

void BM_RecallNextAcrossGaps(benchmark::State& state)
{
    GapSession();
    Timed(state,
          [&]
          {
              TQCRecallSnapshot(Engine(), 0);
              gFrame->Frame().DoRecallNext();
          });
}

void BM_RecallBarePlusInUseProbes(benchmark::State& state)
{
    GapSession();
    Timed(state,
          [&]
          {
              TQCRecallSnapshot(Engine(), 0);
              bool inUse = false;
              for (int n = 1; n < 1000; ++n)
                  TQCIsSnapshotInUse(Engine(), n, &inUse);
              TQCRecallSnapshot(Engine(), 999);
              benchmark::DoNotOptimize(inUse);
          });
}

BENCHMARK(BM_RemoteListOfSnapshots)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_BareSnapshotInfo)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_RecallNextAcrossGaps)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_RecallBarePlusInUseProbes)->Unit(benchmark::kMillisecond)->Iterations(30);

// With the main window made: the benchmarks, then the window closed.
void RunInFrame()
{
    gFrame = std::make_unique<tq_app_test::TQTestFrame>(gEnv->App());
    tq_app_test::Pump(100);
    benchmark::RunSpecifiedBenchmarks();
    ClearSession();
    gFrame.reset();
    tq_app_test::Pump(20);
}

} // namespace

int main(int argc, char** argv)
{
    return tq_app_bench::AppBenchmarkMain(argc, argv, gEnv, RunInFrame);
}
