// Racks on a streaming device, through the API, with the chainer stand-in and its test plug-ins:
// - one full idle pass with 64 racks of 8 plug-ins each (no viewer shown, the loopback device
//   streaming on its clock), beside its floor: the session batch around the same writes (begin,
//   commit) on the same engine. Goal: p99 under 5 ms (the pass runs every 42 ms in a show).
// - making a rack (TQCCreateRack and TQCSetRackAudioDeviceChannels, 64 racks in a row, released
//   after each round), beside its floor: the session's i_add_chainer of the same record alone.
//   Goal: p99 under 20 ms per rack.
#include "engineapi/TQCApi.h"
#include "bench/engine/TQBenchEngineFolders.h"
#include "engine/core/core/ZCTrelliqCore.h"
#include "foundation/bundles/ZCInnerProcessDictionaryClient.h"
#include "foundation/files/paths/ZCStPath.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "session/api/TQSession.h"
#include "bench/support/TQLatencySamples.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <dlfcn.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

int g_View = 0;

// A started engine on fresh user folders with the stand-in's plug-ins installed, on the loopback
// device, connected and streaming.
struct Engine
{
    Engine() : folder("tq_rack_bench")
    {
        tq_bench::PrepareEngineFolders(folder);
        bool read = false;
        char version[512];
        const std::string app = TQ_APP_BUNDLE;
        result =
            TQCInit(&handle, nullptr, const_cast<char*>(app.c_str()), &read, &Notify, this, version, false);
        if (result != 0)
            return;
        ZCTQ_AUDIO_PARAMS params = {};
        std::snprintf(params.DeviceName, sizeof params.DeviceName, "%s", "");
        params.SamplingRate = 48000;
        params.BufferSize = 256;
        params.LeftMonitor = 1;
        params.RightMonitor = 2;
        result = TQCSetAudioParams(handle, &params);
        if (result == 0)
            result = TQCConnectAudio(handle);
        void* shell = dlopen(TQ_SHELL_BUNDLE "/Contents/MacOS/PluginShell", RTLD_NOW | RTLD_NOLOAD);
        command = shell != nullptr ? reinterpret_cast<int (*)(int, const char*, char*, int)>(
                                         dlsym(shell, "PluginShellTest_Command"))
                                   : nullptr;
        list = shell != nullptr
                   ? reinterpret_cast<int (*)(char*, int)>(dlsym(shell, "PluginShellTest_ListInstances"))
                   : nullptr;
    }
    ~Engine()
    {
        ReleaseRacks();
        TQCRelease(handle);
        tq_coreaudio::ResetVirtualDevices();
    }

    void* NewRack()
    {
        void* rack = nullptr;
        const ZCTQ_RECT rect = {0, 0, 400, 300};
        if (TQCCreateRack(handle, &rack, &g_View, rect, 2, &Notify, this) != 0 || rack == nullptr)
            return nullptr;
        TQCSetRackAudioDeviceChannels(rack, 0, 0, 0, 0);
        racks.push_back(rack);
        return rack;
    }

    void ReleaseRacks()
    {
        for (void* rack : racks)
            TQCReleaseRack(handle, rack);
        racks.clear();
    }

    tq_test::TQTempFolder folder;
    void* handle = nullptr;
    int result = -1;
    std::vector<void*> racks;
    int (*command)(int, const char*, char*, int) = nullptr;
    int (*list)(char*, int) = nullptr;
};

Engine* g_engine = nullptr;

// The goals as the "period" of the latency counters: p99_pct_of_period under 100 meets the goal.
const double kIdlePassGoalMicroseconds = 5000.0;
const double kRackGoalMicroseconds = 20000.0;
const size_t kSamples = 1000;

// 64 racks, 8 gain plug-ins each, active on device inputs and outputs 0 and 1.
bool MakeShow()
{
    if (!g_engine->racks.empty())
        return true;
    for (int i = 0; i < 64; ++i)
    {
        void* rack = g_engine->NewRack();
        if (rack == nullptr || g_engine->command == nullptr)
            return false;
        TQCSetRackActive(rack, true, false, false);
        const int instance = g_engine->list(nullptr, 0) - 1;
        char reply[512];
        for (int slot = 0; slot < 8; ++slot)
        {
            const std::string line = "insert " + std::to_string(slot) + " TGAN";
            if (g_engine->command(instance, line.c_str(), reply, sizeof reply) != 0)
                return false;
        }
    }
    // The edits' deferred writes are done before anything is timed.
    for (int pass = 0; pass < 12; ++pass)
        TQCDoIdle(g_engine->handle, nullptr, false);
    return true;
}

void BM_FullIdlePass64Racks(benchmark::State& state)
{
    if (!MakeShow())
    {
        state.SkipWithError("the 64 racks could not be made");
        return;
    }
    TQLatencySamples samples(kSamples);
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(TQCDoIdle(g_engine->handle, nullptr, false));
        samples.Add(Clock::now() - start);
    }
    samples.Report(state, kIdlePassGoalMicroseconds);
    int racks = 0, plugins = 0;
    TQCGetRackCount(g_engine->handle, &racks);
    for (void* rack : g_engine->racks)
    {
        int n = 0;
        TQCGetNumberOfPluginsInRack(rack, &n);
        plugins += n;
    }
    state.counters["racks"] = racks;
    state.counters["plugins"] = plugins;
}

void BM_SessionBatchFloor(benchmark::State& state)
{
    TQLatencySamples samples(kSamples);
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        TQCBeginBatchDBOperation(g_engine->handle);
        benchmark::DoNotOptimize(TQCCommitBatchDBOperation(g_engine->handle));
        samples.Add(Clock::now() - start);
    }
    samples.Report(state, kIdlePassGoalMicroseconds);
}

void BM_CreateRack(benchmark::State& state)
{
    g_engine->ReleaseRacks();
    TQLatencySamples samples(kSamples);
    for (auto _ : state)
    {
        if (g_engine->racks.size() == 64)
        {
            state.PauseTiming();
            g_engine->ReleaseRacks();
            state.ResumeTiming();
        }
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(g_engine->NewRack());
        samples.Add(Clock::now() - start);
    }
    g_engine->ReleaseRacks();
    samples.Report(state, kRackGoalMicroseconds);
}

void BM_AddChainerFloor(benchmark::State& state)
{
    tq_session::TQSession* session = static_cast<ZCTrelliqCore*>(g_engine->handle)->Session();
    tq_session::ZSTQChainer record;
    record.m_name = "Untitled";
    record.m_mode = tq_session::ZERackMode(2);
    record.m_in_channel = 0;
    record.m_out_channel = 0;
    TQLatencySamples samples(kSamples);
    int number = 1000;
    for (auto _ : state)
    {
        record.m_number = number++;
        int access = -1;
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(session->i_add_chainer(record, &access));
        samples.Add(Clock::now() - start);
    }
    samples.Report(state, kRackGoalMicroseconds);
}

BENCHMARK(BM_FullIdlePass64Racks)->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SessionBatchFloor)->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateRack)->Iterations(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddChainerFloor)->Iterations(256)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Engine engine;
    if (engine.result != 0)
    {
        std::fprintf(stderr, "engine start or audio connection failed: %d\n", engine.result);
        return 1;
    }
    g_engine = &engine;
    benchmark::RunSpecifiedBenchmarks();
    g_engine = nullptr;
    benchmark::Shutdown();
    return 0;
}
