// Snapshot recall and store through the exported functions on a show-sized working session (64
// racks of 8 plug-ins and each rack's own row, two setups, 1000 snapshots that differ from their
// neighbours in every rack), beside the store's own i_select_snapshot and i_save_snapshot on the
// same file in the same run. Prints the median and 99th percentile of each in a plain table.
// Goals: TQCRecallSnapshot p99 under 30 ms (the changed racks' preset loads included), and
// TQCStoreSnapshot p99 under 30 ms.
#include "bench/session/BenchShow.h"
#include "engine/api/TQCApi.h"
#include "engine/core/core/ZCTrelliqCore.h"
#include "tests/hosting/TQScanBundles.h"
#include "tests/support/TQTestFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

typedef std::chrono::steady_clock Clock;

unsigned Notify(void*, void*, int, void*)
{
    return 0;
}

struct Figures
{
    const char* name;
    std::vector<double> ms;
    double goal;
};

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(values.size() * p))];
}

template <typename F> double Time(F&& body)
{
    const Clock::time_point start = Clock::now();
    body();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main()
{
    tq_test::TQTempFolder folder("tq_snapshot_bench");
    setenv("HOME", (folder / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
    setenv("TQ_RPC_SOCKET_FOLDER", (folder / "rpc").c_str(), 1);
    unsetenv("DISPLAY");
    tq_test::MakeFolders(folder / "rpc");
    const std::string app = folder / "Trelliq.app";
    std::filesystem::copy(TQ_APP_BUNDLE, app, std::filesystem::copy_options::recursive);
    const std::string plugins = folder / "Plugins";
    tq_test::WriteFile(app + "/Contents/Resources/ScanFilter/1004.xml", "folders:\n  - " + plugins + "\n");
    tq_scan_test::BundleSpec bundle;
    bundle.subComponents = {{"TQCM", "Chainer Mono", {"raPI"}, true},
                            {"TQCS", "Chainer Stereo", {"raPI"}, true},
                            {"TQCX", "Chainer Mono-to-Stereo", {"raPI"}, true},
                            {"TQDM", "Chainer Dummy", {"raPI"}, true}};
    tq_scan_test::MakeScanBundle(plugins, "ChainerShell", bundle);

    // The show becomes the working session that the engine opens at start.
    {
        tq_session_bench::Show show;
        if (!show.build())
            return 1;
        show.store.i_close();
        const std::string working = folder / "data/Zefra/Untitled_native.tqdb";
        tq_test::MakeFolders(folder / "data/Zefra");
        std::filesystem::copy_file(show.path(), working, std::filesystem::copy_options::overwrite_existing);
    }
    void* engine = nullptr;
    bool read = false;
    char version[512];
    const int started = TQCInit(&engine, nullptr, const_cast<char*>(app.c_str()), &read, &Notify, &folder, version,
                                true);
    if (started != 0)
    {
        std::fprintf(stderr, "TQCInit failed: %d\n", started);
        return 1;
    }
    ZCTrelliqCore* core = static_cast<ZCTrelliqCore*>(engine);
    tq_session::TQSession* session = core->Session();

    const int runs = 200;
    Figures recall{"TQCRecallSnapshot", {}, 30};
    Figures store{"TQCStoreSnapshot", {}, 30};
    Figures select{"i_select_snapshot (store)", {}, 0};
    Figures save{"i_save_snapshot (store)", {}, 0};
    long reloads = 0;
    for (int i = 0; i < runs; ++i)
    {
        // Neighbouring snapshots differ in every rack.
        const int number = (i * 7) % 1000;
        recall.ms.push_back(Time([&] { TQCRecallSnapshot(engine, number); }));
        reloads += core->LastRecallReloads();
        store.ms.push_back(Time([&] { TQCStoreSnapshot(engine, number); }));
        tq_session::MapRecalledSnapshotRacksPlugins changed;
        const int other = (number + 1) % 1000;
        select.ms.push_back(Time([&] { session->i_select_snapshot(other, changed); }));
        save.ms.push_back(Time([&] { session->i_save_snapshot(other); }));
    }
    std::printf("%-28s %10s %10s %10s\n", "operation", "p50 ms", "p99 ms", "goal p99");
    for (const Figures* f : {&recall, &store, &select, &save})
    {
        char goal[32] = "floor";
        if (f->goal > 0)
            std::snprintf(goal, sizeof goal, "< %.0f", f->goal);
        std::printf("%-28s %10.2f %10.2f %10s\n", f->name, Percentile(f->ms, 0.5), Percentile(f->ms, 0.99), goal);
    }
    std::printf("racks reloaded per recall: %.1f (engine racks present: %zu)\n", double(reloads) / runs,
                core->RackCount());
    TQCRelease(engine);
    return 0;
}
