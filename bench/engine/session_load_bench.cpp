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
#include "engine/core/core/ZCTrelliqCore.h"
#include "foundation/files/objects/ZUFileCopy.h"
#include "foundation/files/paths/ZCStPath.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "session/api/TQSession.h"
#include "session/xml/export/TqxsFileExport.h"
#include "tests/support/TQTempFolder.h"

#include <dlfcn.h>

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
const int kRacks = 64;
const int kSlots = 8;
const int kSnapshots = 1000;

unsigned RackNotify(void*, void*, int, void*)
{
    return 0;
}

// The GUI: reason 1 makes the rack the record describes, 22 releases the rack named.
unsigned Notify(void* engine, void*, int reason, void* data)
{
    if (reason == 1)
    {
        const ZCTQ_RACK_INFO* info = static_cast<const ZCTQ_RACK_INFO*>(data);
        void* rack = nullptr;
        const ZCTQ_RECT rect = {0, 0, 400, 300};
        if (TQCCreateRack(engine, &rack, &g_View, rect, info->mode > 0 ? info->mode : 2, &RackNotify, nullptr) != 0 ||
            rack == nullptr)
            return 9999;
        TQCSetRackName(rack, info->name);
        TQCSetRackAudioDeviceChannels(rack, 0, info->inputChannel, 0, info->outputChannel);
        TQCSetRackActive(rack, info->active, false, false);
        ZCTQ_RACK_INFO created;
        TQCGetRackInfo(rack, &created);
        return unsigned(created.rackIndex);
    }
    if (reason == 22)
    {
        void* rack = nullptr;
        if (TQCGetRackByIndex(engine, int(reinterpret_cast<intptr_t>(data)), &rack) == 0 && rack != nullptr)
            TQCReleaseRack(engine, rack);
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

    void* engine = nullptr;
    bool read = false;
    char version[512];
    const std::string app = TQ_APP_BUNDLE;
    int result = TQCInit(&engine, nullptr, const_cast<char*>(app.c_str()), &read, &Notify, nullptr, version, false);
    ZCTQ_AUDIO_PARAMS params = {};
    params.SamplingRate = 48000;
    params.BufferSize = 256;
    params.LeftMonitor = 1;
    params.RightMonitor = 2;
    if (result == 0)
        result = TQCSetAudioParams(engine, &params);
    if (result == 0)
        result = TQCConnectAudio(engine);
    void* shell = dlopen(TQ_SHELL_BUNDLE "/Contents/MacOS/PluginShell", RTLD_NOW | RTLD_NOLOAD);
    auto command =
        shell != nullptr ? reinterpret_cast<int (*)(int, const char*, char*, int)>(dlsym(shell, "PluginShellTest_Command"))
                         : nullptr;
    auto list = shell != nullptr ? reinterpret_cast<int (*)(char*, int)>(dlsym(shell, "PluginShellTest_ListInstances"))
                                 : nullptr;
    if (result != 0 || command == nullptr || list == nullptr)
    {
        std::fprintf(stderr, "the engine or the chainer stand-in did not start: %d\n", result);
        return 1;
    }
    ZCTrelliqCore* core = static_cast<ZCTrelliqCore*>(engine);

    std::vector<int> instances;
    char reply[512];
    for (int i = 0; i < kRacks; ++i)
    {
        void* rack = nullptr;
        const ZCTQ_RECT rect = {0, 0, 400, 300};
        if (TQCCreateRack(engine, &rack, &g_View, rect, 2, &RackNotify, nullptr) != 0 || rack == nullptr)
            return 1;
        TQCSetRackActive(rack, true, false, false);
        TQCSetRackAudioDeviceChannels(rack, 0, 0, 0, 0);
        instances.push_back(list(nullptr, 0) - 1);
        for (int slot = 0; slot < kSlots; ++slot)
            if (command(instances.back(), ("insert " + std::to_string(slot) + " TGAN").c_str(), reply, sizeof reply) != 0)
                return 1;
    }
    const auto setState = [&](int value)
    {
        for (int instance : instances)
            for (int slot = 0; slot < kSlots; ++slot)
            {
                const std::string line = "param " + std::to_string(slot) + " 0 " + std::to_string(value + slot);
                command(instance, line.c_str(), reply, sizeof reply);
            }
        for (int pass = 0; pass < 12; ++pass)
            TQCDoIdle(engine, nullptr, false);
    };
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
        saveDB = std::min(saveDB, Seconds([&] { failures += TQCSaveSession(engine, db.c_str(), true,
                                                                            ZCTQ_SESSION_FILE_FORMAT_DATABASE, false,
                                                                            false) != 0; }));
        copy = std::min(copy, Seconds([&] {
                            failures += zxZefraV9_7::FM::DuplicateFile(zxZefraV9_7::FM::ZCStPath(working),
                                                                       zxZefraV9_7::FM::ZCStPath(dbCopy.c_str()),
                                                                       zxZefraV9_7::eCreateOrOpen) != 0;
                        }));
        double mb = 0;
        saveXML = std::min(saveXML, Seconds([&] {
                               mb = PeakRiseMB([&] {
                                   failures += TQCSaveSession(engine, xml.c_str(), true, ZCTQ_SESSION_FILE_FORMAT_XML,
                                                              false, false) != 0;
                               });
                           }));
        saveXMLMB = std::max(saveXMLMB, mb);
        exportXML = std::min(exportXML, Seconds([&] {
                                 mb = PeakRiseMB([&] {
                                     failures +=
                                         !tq_session::TqxsFileExport::export_to_file(*core->Session(), xmlFloor).ok();
                                 });
                             }));
        exportXMLMB = std::max(exportXMLMB, mb);
        failures += TQCClearSession(engine, false) != 0;
        load = std::min(load, Seconds([&] {
                            failures += TQCLoadSession(engine, db.c_str(), false, false, false, false, false, false) != 0;
                        }));
        open = std::min(open, Seconds([&] {
                            std::unique_ptr<tq_session::TQSession> store(tq_session::TQSession::create());
                            tq_session::MapTQDBUpdateSchemas none;
                            failures += !store->i_open(dbCopy.c_str(), none).ok();
                            tq_session::VecZSTQChainer racks;
                            failures += !store->i_get_racks(racks, -1).ok() || racks.size() != size_t(kRacks);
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
