// Snapshot recall and store through the exported functions on a show-sized working session: 64
// stereo racks of 8 stand-in gain plug-ins, made through the API on the loopback device, streaming on
// its clock, and 1000 snapshots stored through the API in which every neighbour differs in every
// plug-in of every rack. Recall steps from snapshot n to n + 1, so all 64 racks reload their partial
// presets on the preset-loading threads; store writes the recalled state over a snapshot of the other
// state (every rack's rows change). TQ_BENCH_SNAPSHOTS makes a smaller show for a quick run.
// Beside them, in the same run and on the same file, the store's own i_select_snapshot and
// i_save_snapshot, and the live rack list a recall reads (i_get_racks) (the floors). Prints the median and
// 99th percentile of each in a plain table. Goals: TQCRecallSnapshot p99 under 30 ms, the preset loads
// included; TQCStoreSnapshot p99 under 30 ms.
#include "engineapi/TQCApi.h"
#include "bench/engine/TQBenchEngineFolders.h"
#include "bench/engine/TQBenchShellEngine.h"
#include "engine/core/core/ZCTrelliqCore.h"
#include "foundation/bundles/ZCInnerProcessDictionaryClient.h"
#include "foundation/files/paths/ZCStPath.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "session/api/TQSession.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

const int kRacks = 64;
const int kSlots = 8;
const int kSnapshots = 1000;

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
    tq_bench::PrepareEngineFolders(folder);

    tq_bench::ShellEngine started;
    if (!tq_bench::StartShellEngine(&Notify, &folder, started))
        return 1;
    void* engine = started.engine;
    ZCTrelliqCore* core = static_cast<ZCTrelliqCore*>(engine);

    // The show: 64 racks of 8 gains; two live states that differ in every plug-in.
    std::vector<void*> racks;
    std::vector<int> instances;
    if (!tq_bench::MakeGainRacks(started, kRacks, kSlots, &Notify, &folder, racks, instances))
        return 1;
    const auto setState = [&](int value) { tq_bench::SetGainState(started, instances, kSlots, value); };
    const char* limit = std::getenv("TQ_BENCH_SNAPSHOTS");
    const int snapshots = limit != nullptr ? std::max(2, std::min(kSnapshots, std::atoi(limit))) : kSnapshots;
    const Clock::time_point built = Clock::now();
    for (int state = 0; state < 2; ++state)
    {
        setState(state == 0 ? 500 : 250);
        for (int n = state; n < snapshots; n += 2)
            TQCAddNewSnapshot(engine, n, ("Scene " + std::to_string(n)).c_str(), "", false);
    }
    int stored = 0;
    TQCGetNumOfOccupiedSnapshots(engine, &stored);
    std::printf("show: %d racks x %d plug-ins, %d snapshots stored through the API in %.1f s\n", kRacks,
                kSlots, stored, std::chrono::duration<double>(Clock::now() - built).count());

    tq_session::TQSession* session = core->Session();
    tq_session::VecZSTQChainer live;
    session->i_get_racks(live, -1);
    size_t plugRows = 0;
    size_t rackPresetBytes = 0;
    size_t plugPresetBytes = 0;
    for (const tq_session::ZSTQChainer& rack : live)
    {
        plugRows += rack.m_plugs.size();
        rackPresetBytes += rack.m_preset.size();
        for (const tq_session::ZSPlug& plug : rack.m_plugs)
            plugPresetBytes += plug.m_preset.size();
    }
    tq_session::MapRecalledSnapshotRacksPlugins differ;
    session->i_select_snapshot(0, differ);
    session->i_select_snapshot(1, differ);
    std::printf("live rows: %zu racks, %zu plug rows; snapshots 0 and 1 differ in %zu racks\n", live.size(),
                plugRows, differ.size());
    std::printf("preset text read per rack list: %zu bytes of rack presets, %zu of plug-in presets\n",
                rackPresetBytes, plugPresetBytes);
    const int runs = 200;
    std::vector<double> recall, store, select, save, read;
    long reloads = 0;
    // Recall steps n -> n + 1 (every rack changes); store writes the recalled state over a snapshot
    // of the other state that no later recall reads, so it too changes every rack's rows.
    const auto farTarget = [&](int n) { return (n + snapshots / 2 + 1) % snapshots; };
    for (int i = 0; i < runs; ++i)
    {
        const int number = i % (snapshots / 4);
        recall.push_back(Time([&] { TQCRecallSnapshot(engine, number); }));
        reloads += core->LastRecallReloads();
        store.push_back(Time([&] { TQCStoreSnapshot(engine, farTarget(number)); }));
    }
    // The floors, the same steps through the store alone on the same file.
    for (int i = 0; i < runs; ++i)
    {
        const int number = snapshots / 4 + i % (snapshots / 4);
        tq_session::MapRecalledSnapshotRacksPlugins changed;
        select.push_back(Time([&] { session->i_select_snapshot(number, changed); }));
        save.push_back(Time([&] { session->i_save_snapshot(farTarget(number)); }));
        tq_session::VecZSTQChainer records;
        read.push_back(Time([&] { session->i_get_racks(records, -1); }));
    }
    std::printf("%-28s %10s %10s %10s\n", "operation", "p50 ms", "p99 ms", "goal p99");
    const struct
    {
        const char* name;
        const std::vector<double>* ms;
        const char* goal;
    } rows[] = {{"TQCRecallSnapshot", &recall, "< 30"},
                {"TQCStoreSnapshot", &store, "< 30"},
                {"i_select_snapshot (store)", &select, "floor"},
                {"i_save_snapshot (store)", &save, "floor"},
                {"i_get_racks (store)", &read, "floor"}};
    for (const auto& row : rows)
        std::printf("%-28s %10.2f %10.2f %10s\n", row.name, Percentile(*row.ms, 0.5),
                    Percentile(*row.ms, 0.99), row.goal);
    std::printf("racks reloaded per recall: %.1f of %d\n", double(reloads) / runs, kRacks);
    for (void* rack : racks)
        TQCReleaseRack(engine, rack);
    TQCRelease(engine);
    tq_coreaudio::ResetVirtualDevices();
    return 0;
}
