// Session load and save through the exported functions on a show-sized session: 64 stereo racks of
// 8 stand-in gain plug-ins made through the API, and 1000 snapshots (TQ_BENCH_SNAPSHOTS makes a
// smaller show for a quick run). The GUI double creates the racks on reason 1 and releases them on 22.
// Beside each, on the same file in the same run, its floor:
//   TQCSaveSession as a database          goal < 1 s   floor: FM::DuplicateFile of the working file
//   TQCSaveSession as an XML session      time, peak memory   floor: TqxsFileExport::export_to_file
//   TQCLoadSession of the saved database  goal < 3 s   floor: the store's own i_open + i_get_racks of it
// Peak memory is the rise of the resident high-water mark over the call (reset before each); the
// benchmarks run in this order, each three times (the load after a TQCClearSession, not timed).
#include "engineapi/TQCApi.h"
#include "bench/engine/TQBenchEngineFolders.h"
#include "bench/engine/TQBenchShellEngine.h"
#include "engine/core/core/ZCTrelliqCore.h"
#include "foundation/files/objects/ZUFileCopy.h"
#include "foundation/files/paths/ZCStPath.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "session/api/TQSession.h"
#include "session/xml/export/TqxsFileExport.h"
#include "tests/support/TQTempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

int g_Context = 0; // the notification functions' context (never read)
std::vector<void*>& g_Racks = tq_bench::GUIRacks();

const int kRacks = 64;
const int kSlots = 8;
const int kSnapshots = 1000;

unsigned RackNotify(void*, void*, int, void*)
{
    return 0;
}

unsigned Notify(void* engine, void*, int reason, void* data)
{
    return tq_bench::AnswerAsGUI(engine, reason, data, &RackNotify, &g_Context);
}

// A /proc/self/status value in kB.
long StatusKB(const char* key)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, std::strlen(key), key) == 0)
            return std::atol(line.c_str() + std::strlen(key) + 1);
    return -1;
}

// The resident high-water mark brought down to the resident size now; its value in kB.
long ResetPeakKB()
{
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
    }
    return StatusKB("VmRSS:");
}

double FileMB(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return double(in.tellg()) / (1024.0 * 1024.0);
}

// The show and its files, made once in main.
struct Show
{
    void* engine = nullptr;
    ZCTrelliqCore* core = nullptr;
    std::string working, db, dbCopy, xml, xmlFloor;
};
Show* g_Show = nullptr;

const int kRuns = 3;

// The body's result, an error for the benchmark when it is not 0.
bool Ok(benchmark::State& state, const char* operation, int result)
{
    if (result == 0)
        return true;
    state.SkipWithError((std::string(operation) + " failed: " + std::to_string(result)).c_str());
    return false;
}

// One timed call per iteration; the peak memory rise over the calls as a counter when asked.
template <typename F>
void Timed(benchmark::State& state, const char* operation, double goalSeconds, bool peak, F&& body)
{
    long riseKB = 0;
    for (auto _ : state)
    {
        long before = 0;
        if (peak)
        {
            state.PauseTiming();
            before = ResetPeakKB();
            state.ResumeTiming();
        }
        const int result = body();
        if (peak)
        {
            state.PauseTiming();
            riseKB = std::max(riseKB, StatusKB("VmHWM:") - before);
            state.ResumeTiming();
        }
        if (!Ok(state, operation, result))
            break;
    }
    if (goalSeconds > 0)
        state.counters["goal_s"] = goalSeconds;
    if (peak)
        state.counters["peak_MB"] = double(riseKB) / 1024.0;
}

void BM_SaveSessionDatabase(benchmark::State& state)
{
    Timed(state, "database save", 1.0, false,
          []
          {
              return TQCSaveSession(g_Show->engine, g_Show->db.c_str(), true,
                                    ZCTQ_SESSION_FILE_FORMAT_DATABASE, false, false);
          });
    state.counters["file_MB"] = FileMB(g_Show->db);
}

void BM_DuplicateFileFloor(benchmark::State& state)
{
    Timed(state, "copy", 0, false,
          []
          {
              return int(zxZefraV9_7::FM::DuplicateFile(zxZefraV9_7::FM::ZCStPath(g_Show->working.c_str()),
                                                        zxZefraV9_7::FM::ZCStPath(g_Show->dbCopy.c_str()),
                                                        zxZefraV9_7::eCreateOrOpen));
          });
}

void BM_SaveSessionXML(benchmark::State& state)
{
    Timed(state, "XML save", 0, true,
          []
          {
              return TQCSaveSession(g_Show->engine, g_Show->xml.c_str(), true, ZCTQ_SESSION_FILE_FORMAT_XML,
                                    false, false);
          });
    state.counters["file_MB"] = FileMB(g_Show->xml);
}

void BM_ExportToFileFloor(benchmark::State& state)
{
    Timed(state, "export", 0, true,
          [] {
              return tq_session::TqxsFileExport::export_to_file(*g_Show->core->Session(), g_Show->xmlFloor)
                  .code;
          });
}

void BM_LoadSessionDatabase(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        const int cleared = TQCClearSession(g_Show->engine, false);
        state.ResumeTiming();
        if (!Ok(state, "clear", cleared))
            break;
        if (!Ok(state, "load",
                TQCLoadSession(g_Show->engine, g_Show->db.c_str(), false, false, false, false, false, false)))
            break;
    }
    int racks = 0;
    TQCGetRackCount(g_Show->engine, &racks);
    state.counters["racks"] = racks;
    state.counters["goal_s"] = 3.0;
}

void BM_OpenAndGetRacksFloor(benchmark::State& state)
{
    int racks = 0;
    Timed(state, "open and i_get_racks", 0, false,
          [&]
          {
              std::unique_ptr<tq_session::TQSession> store(tq_session::TQSession::create());
              tq_session::MapTQDBUpdateSchemas none;
              int result = store->i_open(g_Show->db.c_str(), none).code;
              tq_session::VecZSTQChainer read;
              if (result == 0)
                  result = store->i_get_racks(read, -1).code;
              store->i_close();
              racks = int(read.size());
              return result;
          });
    state.counters["racks"] = racks;
}

BENCHMARK(BM_SaveSessionDatabase)->Iterations(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuplicateFileFloor)->Iterations(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSessionXML)->Iterations(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportToFileFloor)->Iterations(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSessionDatabase)->Iterations(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndGetRacksFloor)->Iterations(kRuns)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    tq_test::TQTempFolder folder("tq_session_bench");
    tq_bench::PrepareEngineFolders(folder);

    tq_bench::ShellEngine started;
    if (!tq_bench::StartShellEngine(&Notify, &g_Context, started))
        return 1;
    Show show;
    show.engine = started.engine;
    show.core = static_cast<ZCTrelliqCore*>(started.engine);

    std::vector<int> instances;
    if (!tq_bench::MakeGainRacks(started, kRacks, kSlots, &RackNotify, &g_Context, g_Racks, instances))
        return 1;
    const auto setState = [&](int value) { tq_bench::SetGainState(started, instances, kSlots, value); };
    const char* limit = std::getenv("TQ_BENCH_SNAPSHOTS");
    const int snapshots = limit != nullptr ? std::max(2, std::min(kSnapshots, std::atoi(limit))) : kSnapshots;
    for (int state = 0; state < 2; ++state)
    {
        setState(state == 0 ? 500 : 250);
        for (int n = state; n < snapshots; n += 2)
            TQCAddNewSnapshot(show.engine, n, ("Scene " + std::to_string(n)).c_str(), "", false);
    }
    char working[512] = {0};
    TQCGetUntitledSessionFilePath(show.engine, working, 511);
    show.working = working;
    show.db = folder / "Show.tqdb";
    show.dbCopy = folder / "Copy.tqdb";
    show.xml = folder / "Show.tqxs";
    show.xmlFloor = folder / "Floor.tqxs";
    int occupied = 0;
    TQCGetNumOfOccupiedSnapshots(show.engine, &occupied);
    std::printf("show: %d racks x %d plug-ins, %d snapshots; working file %.1f MB\n", int(g_Racks.size()),
                kSlots, occupied, FileMB(show.working));

    g_Show = &show;
    benchmark::RunSpecifiedBenchmarks();
    g_Show = nullptr;
    benchmark::Shutdown();
    TQCClearSession(show.engine, false);
    TQCRelease(show.engine);
    tq_coreaudio::ResetVirtualDevices();
    return 0;
}
