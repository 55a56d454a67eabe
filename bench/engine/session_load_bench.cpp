// Session load and save through the exported functions on a show-sized session: 64 stereo racks of
// 8 stand-in gain plug-ins made through the API, and 1000 snapshots (TQ_BENCH_SNAPSHOTS makes a
// smaller show for a quick run). The GUI double creates the racks on reason 1 and releases them on 22.
// Beside each, on the same file in the same run, its floor:
//   TQCLoadSession of the database        goal < 3 s   floor: the store's own i_open + i_get_racks
//   TQCSaveSession as a database          goal < 1 s   floor: FM::DuplicateFile of the working file
//   TQCSaveSession as an XML session      time, peak memory   floor: TqxsFileExport::export_to_file
// Peak memory is the rise of the resident high-water mark over the call (reset before each).
#include "engine/api/TQCApi.h"
#include "bench/engine/TQBenchEngineFolders.h"
#include "bench/engine/TQBenchShellEngine.h"
#include "engine/core/core/ZCTrelliqCore.h"
#include "foundation/files/objects/ZUFileCopy.h"
#include "foundation/files/paths/ZCStPath.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "session/api/TQSession.h"
#include "session/xml/export/TqxsFileExport.h"
#include "tests/support/TQTempFolder.h"


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

typedef std::chrono::steady_clock Clock;

int g_View = 0;
int g_Context = 0; // the notification functions' context (never read)
std::vector<void*> g_Racks; // every live rack, as the GUI keeps its rack slots

int RackIndex(void* rack)
{
    ZCTQ_RACK_INFO info;
    TQCGetRackInfo(rack, &info);
    return info.rackIndex;
}
const int kRacks = 64;
const int kSlots = 8;
const int kSnapshots = 1000;

unsigned RackNotify(void*, void*, int, void*)
{
    return 0;
}

// The GUI: reason 1 makes the rack the record describes, 22 releases the rack named and moves the
// racks below it up one.
unsigned Notify(void* engine, void*, int reason, void* data)
{
    if (reason == 1)
    {
        const ZCTQ_RACK_INFO* info = static_cast<const ZCTQ_RACK_INFO*>(data);
        void* rack = nullptr;
        const ZCTQ_RECT rect = {0, 0, 400, 300};
        if (TQCCreateRack(engine, &rack, &g_View, rect, info->mode > 0 ? info->mode : 2, &RackNotify, &g_Context) != 0 ||
            rack == nullptr)
            return 9999;
        TQCSetRackName(rack, info->name);
        TQCSetRackAudioDeviceChannels(rack, 0, info->inputChannel, 0, info->outputChannel);
        TQCSetRackActive(rack, info->active, false, false);
        g_Racks.push_back(rack);
        return unsigned(RackIndex(rack));
    }
    if (reason == 22)
    {
        const int index = int(reinterpret_cast<intptr_t>(data));
        void* rack = nullptr;
        if (TQCGetRackByIndex(engine, index, &rack) == 0 && rack != nullptr)
        {
            TQCReleaseRack(engine, rack);
            g_Racks.erase(std::find(g_Racks.begin(), g_Racks.end(), rack));
            for (void* other : g_Racks)
                if (RackIndex(other) > index)
                    TQCSetRackIndex(other, RackIndex(other) - 1, false);
        }
    }
    return 0;
}

template <typename F> double Seconds(F&& body)
{
    const Clock::time_point start = Clock::now();
    body();
    return std::chrono::duration<double>(Clock::now() - start).count();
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

// The rise of the resident high-water mark over the body, in MB.
template <typename F> double PeakRiseMB(F&& body)
{
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
    }
    const long before = StatusKB("VmRSS:");
    body();
    return double(StatusKB("VmHWM:") - before) / 1024.0;
}

// 1 and the operation named on stderr when the result is not 0.
int Failed(const char* operation, int result)
{
    if (result != 0)
        std::fprintf(stderr, "%s failed: %d\n", operation, result);
    return result != 0 ? 1 : 0;
}

double FileMB(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return double(in.tellg()) / (1024.0 * 1024.0);
}

} // namespace

int main()
{
    tq_test::TQTempFolder folder("tq_session_bench");
    tq_bench::PrepareEngineFolders(folder);

    tq_bench::ShellEngine started;
    if (!tq_bench::StartShellEngine(&Notify, &g_Context, started))
        return 1;
    void* engine = started.engine;
    ZCTrelliqCore* core = static_cast<ZCTrelliqCore*>(engine);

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
            TQCAddNewSnapshot(engine, n, ("Scene " + std::to_string(n)).c_str(), "", false);
    }
    char working[512] = {0};
    TQCGetUntitledSessionFilePath(engine, working, 511);
    std::printf("show: %d racks x %d plug-ins, %d snapshots; working file %.1f MB\n", kRacks, kSlots, snapshots,
                FileMB(working));

    const std::string db = folder / "Show.tqdb";
    const std::string dbCopy = folder / "Copy.tqdb";
    const std::string xml = folder / "Show.tqxs";
    const std::string xmlFloor = folder / "Floor.tqxs";
    const int runs = 3;
    double saveDB = 1e9, copy = 1e9, saveXML = 1e9, exportXML = 1e9, load = 1e9, open = 1e9;
    double saveXMLMB = 0, exportXMLMB = 0;
    int failures = 0;
    for (int run = 0; run < runs; ++run)
    {
        saveDB = std::min(saveDB, Seconds([&] { failures += Failed("database save", TQCSaveSession(engine, db.c_str(), true,
                                                                            ZCTQ_SESSION_FILE_FORMAT_DATABASE, false,
                                                                            false)); }));
        copy = std::min(copy, Seconds([&] {
                            failures += Failed("copy", zxZefraV9_7::FM::DuplicateFile(zxZefraV9_7::FM::ZCStPath(working),
                                                                       zxZefraV9_7::FM::ZCStPath(dbCopy.c_str()),
                                                                       zxZefraV9_7::eCreateOrOpen));
                        }));
        double mb = 0;
        saveXML = std::min(saveXML, Seconds([&] {
                               mb = PeakRiseMB([&] {
                                   failures += Failed("XML save", TQCSaveSession(engine, xml.c_str(), true,
                                                                                ZCTQ_SESSION_FILE_FORMAT_XML, false, false));
                               });
                           }));
        saveXMLMB = std::max(saveXMLMB, mb);
        exportXML = std::min(exportXML, Seconds([&] {
                                 mb = PeakRiseMB([&] {
                                     failures += Failed("export",
                                                     tq_session::TqxsFileExport::export_to_file(*core->Session(), xmlFloor).code);
                                 });
                             }));
        exportXMLMB = std::max(exportXMLMB, mb);
        failures += Failed("clear", TQCClearSession(engine, false));
        load = std::min(load, Seconds([&] {
                            failures += Failed("load", TQCLoadSession(engine, db.c_str(), false, false, false, false, false, false));
                        }));
        open = std::min(open, Seconds([&] {
                            std::unique_ptr<tq_session::TQSession> store(tq_session::TQSession::create());
                            tq_session::MapTQDBUpdateSchemas none;
                            failures += Failed("open", store->i_open(dbCopy.c_str(), none).code);
                            tq_session::VecZSTQChainer racks;
                            failures += Failed("i_get_racks", store->i_get_racks(racks, -1).code);
                            failures += Failed("rack count", int(racks.size()) - kRacks);
                            store->i_close();
                        }));
    }
    int racks = 0;
    TQCGetRackCount(engine, &racks);
    std::printf("racks after the last load: %d; failures: %d; XML file %.1f MB\n", racks, failures, FileMB(xml));
    std::printf("%-40s %10s %12s %10s\n", "operation (best of 3)", "seconds", "peak MB", "goal");
    std::printf("%-40s %10.3f %12s %10s\n", "TQCLoadSession (database)", load, "", "< 3 s");
    std::printf("%-40s %10.3f %12s %10s\n", "  floor: i_open + i_get_racks", open, "", "floor");
    std::printf("%-40s %10.3f %12s %10s\n", "TQCSaveSession (database)", saveDB, "", "< 1 s");
    std::printf("%-40s %10.3f %12s %10s\n", "  floor: FM::DuplicateFile", copy, "", "floor");
    std::printf("%-40s %10.3f %12.1f %10s\n", "TQCSaveSession (XML)", saveXML, saveXMLMB, "flat");
    std::printf("%-40s %10.3f %12.1f %10s\n", "  floor: TqxsFileExport::export_to_file", exportXML, exportXMLMB,
                "floor");
    TQCClearSession(engine, false);
    TQCRelease(engine);
    tq_coreaudio::ResetVirtualDevices();
    return failures == 0 ? 0 : 1;
}
