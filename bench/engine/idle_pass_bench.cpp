// One idle pass of a started engine without racks (the device manager, MIDI, the mapping-file
// watcher and, where this build has it, the RPC link), beside its floor: an empty session batch
// (begin, commit) on the same engine. Prints the median and the 99th percentile of each.
// Goal: a p99 under 1 ms for the idle pass.
#include "bench/engine/TQBenchEngineFolders.h"
#include "engineapi/TQCApi.h"
#include "tests/hosting/TQScanBundles.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// Times single calls into one running engine and turns the samples into percentiles. main builds
// the Engine, publishes it through g_engine and runs the registered benchmarks, so both work on
// the same instance one after the other. Each benchmark reads the clock around every iteration,
// keeps the microseconds in its own vector and hands that to Report after the loop. g_engine must
// be set before the benchmarks run, as they use it without a check.
typedef std::chrono::steady_clock Clock;

unsigned Notify(void*, void*, int, void*)
{
    return 0;
}

// A started engine on fresh user folders, the mapping file watched.
struct Engine
{
    Engine() : folder("tq_idle_bench")
    {
        tq_bench::PrepareUserFolders(folder);
        app = folder / "Trelliq.app";
        // The app is copied because the scan filter is written inside its bundle below; the bundle
        // at TQ_APP_BUNDLE stays unchanged.
        std::filesystem::copy(TQ_APP_BUNDLE, app, std::filesystem::copy_options::recursive);
        const std::string plugins = folder / "Plugins";
        tq_test::WriteFile(app + "/Contents/Resources/ScanFilter/1004.xml",
                           "folders:\n  - " + plugins + "\n");
        tq_scan_test::BundleSpec bundle;
        bundle.subComponents = {{"TQCM", "Chainer Mono", {"raPI"}, true},
                                {"TQCS", "Chainer Stereo", {"raPI"}, true},
                                {"TQCX", "Chainer Mono-to-Stereo", {"raPI"}, true},
                                {"TQDM", "Chainer Dummy", {"raPI"}, true}};
        tq_scan_test::MakeScanBundle(plugins, "ChainerShell", bundle);
        bool read = false;
        char version[512];
        result =
            TQCInit(&handle, nullptr, const_cast<char*>(app.c_str()), &read, &Notify, this, version, false);
        if (result != 0)
            return;
        // Reached only after a successful start: the engine's own remote control settings are read
        // and handed back to it.
        ZCTQ_APPLICATION_PREFERENCES prefs;
        TQCGetApplicationPrefs(handle, &prefs);
        ZCTQ_RC_FAILED_PARAMS midi = {}, keys = {};
        TQCSetAndValidateRemoteControlParams(handle, &prefs.RemoteControl, &midi, &keys);
    }
    ~Engine() { TQCRelease(handle); }

    // Members are destroyed after the destructor's body, so the folder outlives TQCRelease.
    tq_test::TQTempFolder folder;
    std::string app;
    void* handle = nullptr;
    int result = -1;
};

Engine* g_engine = nullptr;

void Report(benchmark::State& state, std::vector<double>& micros)
{
    // With no samples, size() - 1 would wrap around and the indexing below would read past the
    // end.
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    // For 2000 sorted samples the index is 2000 * 99 / 100 = 1980, which leaves 19 larger ones;
    // the median is at index 1000.
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void BM_IdlePass(benchmark::State& state)
{
    std::vector<double> micros;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(TQCDoIdle(g_engine->handle, nullptr, false));
        // The clock is read before push_back runs, so growth of the vector stays out of the
        // sample.
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    Report(state, micros);
}

void BM_EmptyBatchFloor(benchmark::State& state)
{
    std::vector<double> micros;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        TQCBeginBatchDBOperation(g_engine->handle);
        benchmark::DoNotOptimize(TQCCommitBatchDBOperation(g_engine->handle));
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    Report(state, micros);
}

// The fixed count gives Report 2000 samples per run.
BENCHMARK(BM_IdlePass)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyBatchFloor)->Iterations(2000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Engine engine;
    if (engine.result != 0)
    {
        std::fprintf(stderr, "TQCInit failed: %d\n", engine.result);
        return 1;
    }
    g_engine = &engine;
    benchmark::RunSpecifiedBenchmarks();
    g_engine = nullptr;
    benchmark::Shutdown();
    return 0;
}
