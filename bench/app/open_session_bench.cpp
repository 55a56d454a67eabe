// Opening a session of 64 racks of 8 slot plug-ins each with 1,000 stored snapshots through the
// main window's DoOpenSession (the 64 strips re-created, the snapshot pane's list rebuilt, audio
// reconnected), in the main window's stand-in with the real engine and the chainer stand-in; beside
// it, as the floor, the engine's own TQCLoadSession of the same file in the same run, its rack
// notices answered by bare engine racks. Reported: both medians and the GUI's share, their
// difference, beside its goal of under 2 s; a run whose strips, listed snapshots (1,000) or audio
// connect are missing is reported as an error.
#include "tests/app/TQAppBench.h"

#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/snapshots/ZCSnapshotGrid.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "bench/app/TQAppBenchmarks.h"
#include "engineapi/TQCApi.h"
#include "tests/app/interposer/TQInterposer.h"
#include "tests/app/support/TQTestFrame.h"
#include "tests/support/TQDialogSeam.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace
{

using tq_app_bench::MedianOf;
using tq_app_bench::MsSince;

using Clock = std::chrono::steady_clock;

tq_app_test::AppEnvironment* gEnv = nullptr;
std::unique_ptr<tq_app_test::TQTestFrame> gFrame;
std::string gSession;
int gSlotPlugins = 0;

// While set, the engine's notices go to the bare answers below instead of the main window.
bool gBare = false;
wxWindow* gBareParent = nullptr;
std::vector<void*> gBareRacks;

unsigned NoAnswer(void*, void*, int, void*)
{
    return 0;
}

// A re-created rack (reason 1) becomes a bare engine rack at the end of the list; every other notice
// is answered 0, as nobody listens.
unsigned BareOrFrame(void* engine, void* context, int reason, void* data)
{
    if (!gBare)
        return TrelliqCoreCallbackFunc(engine, context, reason, data);
    if (reason != 1 || data == nullptr)
        return 0;
    const ZCTQ_RECT rect{0, 0, 925, 92};
    void* rack = nullptr;
    if (TQCCreateRack(engine, &rack, gBareParent, rect, static_cast<ZCTQ_RACK_INFO*>(data)->mode, &NoAnswer,
                      gBareParent) != 0)
        return unsigned(-1);
    gBareRacks.push_back(rack);
    int count = 0;
    TQCGetRackCount(engine, &count);
    return unsigned(count - 1);
}

void* Engine()
{
    return gEnv->App().m_pCore;
}

// The session: 64 mono racks, 8 gain plug-ins in each, then 1,000 snapshots, saved as a database.
bool MakeSession()
{
    TQDialogSeam seam;
    seam.Answer("", wxID_OK, TQDialogSeam::Action(), 0);
    for (int rack = 0; rack < 64; ++rack)
    {
        if (gFrame->Container().AddRack(1, nullptr) != 0)
            return false;
        for (int slot = 0; slot < 8; ++slot)
            gSlotPlugins +=
                tq_app_test::ChainerCommand(TQ_PLUGINS_FOLDER, "insert " + std::to_string(slot) + " TGAN")
                    .rfind("ok", 0) == 0;
    }
    tq_app_test::Pump(100);
    for (int n = 0; n < 1000; ++n)
        if (TQCAddNewSnapshot(Engine(), n, ("Snapshot " + std::to_string(n + 1)).c_str(), "", false) != 0)
            return false;
    gSession = gEnv->Folder() / "Sixty-four Racks.tqdb";
    return TQCSaveSession(Engine(), gSession.c_str(), true, ZCTQ_SESSION_FILE_FORMAT_DATABASE, false,
                          false) == 0;
}

// The snapshots the pane's list names (its grid keeps a row for every number).
int ListedSnapshots(TrelliqFrm& frame)
{
    ZCSnapshotGrid* grid = frame.m_pSnapshotPane->GetGrid();
    int listed = 0;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        listed += grid->GetCellValue(row, 1) != "<Empty>";
    return listed;
}

void BM_OpenSession64RacksOf8With1000Snapshots(benchmark::State& state)
{
    TrelliqFrm& frame = gFrame->Frame();
    // Nothing asks on the way; a question would be answered No (keep nothing, open on).
    TQDialogSeam seam;
    seam.Answer("", wxID_NO, TQDialogSeam::Action(), 0);
    std::vector<double> gui, engine;
    int strips = 0, snapshots = 0, listed = 0, reconnects = 0;
    bool ok = true;
    for (auto _ : state)
    {
        // The audio connects are counted (the interposer records only the calls its script names).
        state.PauseTiming();
        TQInterposerSetScript("TQCConnectAudio * delay 0\n");
        state.ResumeTiming();
        Clock::time_point start = Clock::now();
        ok = frame.DoOpenSession(wxString::FromUTF8(gSession.c_str()), false, false, false, false, false,
                                 false) &&
             ok;
        gui.push_back(MsSince(start));
        strips = frame.m_pRackContainer->m_pTrelliqView->GetSlotCount() - 1;
        TQCGetNumOfOccupiedSnapshots(Engine(), &snapshots);
        state.PauseTiming();
        listed = ListedSnapshots(frame);
        reconnects = tq_interposer::Calls("TQCConnectAudio");
        TQInterposerSetScript("");
        state.ResumeTiming();

        // The floor: the window's session closed, the engine loads the same file with nobody
        // re-creating strips.
        state.PauseTiming();
        frame.DoForceCloseSession(false, false, true);
        tq_app_test::Pump(20);
        state.ResumeTiming();
        gBare = true;
        start = Clock::now();
        ok = TQCLoadSession(Engine(), gSession.c_str(), false, false, false, false, false, false) == 0 && ok;
        engine.push_back(MsSince(start));
        for (void* rack : gBareRacks)
            TQCReleaseRack(Engine(), rack);
        gBareRacks.clear();
        TQCClearSession(Engine(), true);
        gBare = false;
        TQCCreateNewSession(Engine(), false, true);
    }
    if (!ok || strips != 64 || listed != 1000 || reconnects < 1)
        state.SkipWithError("the session did not open whole (strips, listed snapshots or audio)");
    const double guiMs = MedianOf(gui), engineMs = MedianOf(engine);
    state.counters["open_session_ms"] = guiMs;
    state.counters["engine_load_ms"] = engineMs;
    state.counters["gui_share_ms"] = guiMs - engineMs;
    state.counters["goal_gui_share_ms"] = 2000;
    state.counters["strips"] = strips;
    state.counters["snapshots"] = snapshots;
    state.counters["listed_snapshots"] = listed;
    state.counters["audio_connects"] = reconnects;
    state.counters["slot_plugins"] = gSlotPlugins;
}

BENCHMARK(BM_OpenSession64RacksOf8With1000Snapshots)->Unit(benchmark::kMillisecond)->Iterations(3);

void RunInFrame()
{
    tq_app_test::TQTestFrame::UseCallback(&BareOrFrame);
    gFrame = std::make_unique<tq_app_test::TQTestFrame>(gEnv->App());
    gBareParent = gFrame->RootControl();
    gFrame->Frame().m_pSnapshotPane->Show();
    gFrame->Frame().Layout();
    tq_app_test::Pump(100);
    if (MakeSession())
        benchmark::RunSpecifiedBenchmarks();
    else
        std::fprintf(stderr, "the session of 64 racks could not be made\n");
    gFrame.reset();
    tq_app_test::Pump(20);
    tq_app_test::TQTestFrame::UseCallback(nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    return tq_app_bench::AppBenchmarkMain(argc, argv, gEnv, RunInFrame);
}
