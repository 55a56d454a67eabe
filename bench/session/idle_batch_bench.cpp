// The engine's idle pass writes its changes as one batch: begin, about twenty single-value setters,
// commit. Measured on a session database file; reports the median and the 99th percentile of one
// pass (the goal is a p99 under 2 ms).
#include "session/schema/SessionSchemas.h"
#include "session/store/SqliteTQSession.h"
#include "tests/support/TQTempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

using namespace tq_session;

namespace
{

void BM_IdlePassBatch(benchmark::State& state)
{
    tq_test::TQTempFolder folder("tq_session_bench");
    const std::string path = folder / "bench.tqdb";
    SqliteTQSession store;
    if (!folder.ok() ||
        store.i_create_new_db_using_schema_cmd(path.c_str(), SessionSchemas::create_script()).code !=
            eDB_Success)
    {
        state.SkipWithError("cannot create the session database");
        return;
    }

    std::vector<double> pass_us;
    pass_us.reserve(100000);
    int value = 0;
    int failures = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        failures += store.i_begin_batch().code != eDB_Success;
        for (int i = 0; i < 5; ++i)
        {
            ++value;
            failures += store.i_set_buffer_size(64 + value % 512).code != eDB_Success;
            failures += store.i_set_network_buffer_size(value % 1024).code != eDB_Success;
            failures += store.i_set_driver_buffer_size(value % 256).code != eDB_Success;
            failures += store.i_set_speed_of_sound(340.0 + (value % 10)).code != eDB_Success;
        }
        failures += store.i_commit_batch().code != eDB_Success;
        const auto end = std::chrono::steady_clock::now();
        pass_us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    store.i_close();

    if (failures)
        state.SkipWithError("a session operation failed");
    if (pass_us.empty())
        return;
    std::sort(pass_us.begin(), pass_us.end());
    auto percentile = [&](double p)
    { return pass_us[std::min(pass_us.size() - 1, static_cast<size_t>(p * (pass_us.size() - 1) + 0.5))]; };
    state.counters["p50_us"] = percentile(0.50);
    state.counters["p99_us"] = percentile(0.99);
    state.counters["max_us"] = pass_us.back();
    state.counters["setters"] = 20;
}

} // namespace

BENCHMARK(BM_IdlePassBatch)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCHMARK_MAIN();
