// Snapshot operations on a show-sized session: 64 racks of 8 plug-ins (and each rack's own row), two
// setups each, 1000 snapshots: about 1.15 million state rows. Measures recall, store, a new snapshot
// and pasting one rack into 999 snapshots, each in its own transaction as the engine runs them
// outside a batch, and prints the median and 99th percentile of each in a plain table.
// Goals: recall and store under 20 ms p99, a new snapshot under 20 ms, the paste under 500 ms.
#include "session/schema/SessionSchemas.h"
#include "session/store/SqliteTQSession.h"
#include "tests/support/TQTempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace tq_session;

namespace
{

const int k_racks = 64;
const int k_plugs_per_rack = 9; // the rack's own row and 8 plug-ins
const int k_setups = 2;
const int k_snapshots = 1000;

// The show is written once with plain SQL (the store has no bulk insert) and then opened by the store.
class Show
{
public:
    bool build()
    {
        if (!m_folder.ok())
            return false;
        m_path = m_folder / "show.tqdb";
        if (store.i_create_new_db_using_schema_cmd(m_path.c_str(), SessionSchemas::create_script()).code !=
            eDB_Success)
            return false;
        const std::string racks = std::to_string(k_racks - 1);
        const std::string plugs = std::to_string(k_plugs_per_rack - 1);
        const std::string sql =
            "BEGIN TRANSACTION;"
            "WITH RECURSIVE r(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM r WHERE n < " +
            racks +
            ") "
            "INSERT INTO rack (id, number, rack_access_id, name, recall_safe) "
            "SELECT n, n, n + 1, 'Rack ' || n, n % 32 = 31 FROM r;"
            "WITH RECURSIVE r(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM r WHERE n < " +
            racks +
            "), "
            "s(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM s WHERE n < " +
            plugs +
            ") "
            "INSERT INTO plug (id, chainer_id, slot, plugin_name, recall_safe) "
            "SELECT r.n * 9 + s.n, r.n, s.n - 1, 'Plug ' || s.n, r.n % 8 = 3 AND s.n = 4 FROM r, s;"
            // Four presets for each plug and setup.
            "WITH RECURSIVE p(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM p WHERE n < 4607) "
            "INSERT INTO plugin_preset (id, hash, preset) "
            "SELECT n, 'digest ' || n, '<Preset n=\"' || n || '\">' || hex(randomblob(300)) || '</Preset>' "
            "FROM p;"
            "WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM s WHERE n < 999) "
            "INSERT INTO snapshot (id, number, name, note) SELECT n, n, 'Scene ' || n, '' FROM s;"
            // Each snapshot differs from its neighbours in about a fifth of its presets and a few flags.
            "WITH RECURSIVE s(n) AS (SELECT -1 UNION ALL SELECT n + 1 FROM s WHERE n < 999), "
            "k(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM k WHERE n < 1151) "
            "INSERT INTO snapshot_plugin (id, plug_id, snapshot_id, bypass, mute, preset_id, setup_type_id) "
            "SELECT (s.n + 1) * 1152 + k.n, k.n / 2, s.n, (s.n + k.n) % 13 = 0, (s.n * 3 + k.n) % 17 = 0, "
            "k.n * 4 + CASE WHEN (s.n * 7 + k.n * 3) % 5 = 0 THEN 1 + (s.n % 3) ELSE 0 END, k.n % 2 "
            "FROM s, k;"
            "END TRANSACTION;";
        char* message = nullptr;
        if (sqlite3_exec(store.db_handle(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
        {
            std::fprintf(stderr, "building the show failed: %s\n", message ? message : "?");
            sqlite3_free(message);
            return false;
        }
        // Reopened, so that the store's id counters start past the rows written here.
        store.i_close();
        return store.i_open(m_path.c_str(), SessionSchemas::upgrade_scripts()).code == eDB_Success;
    }

    long long state_rows()
    {
        sqlite3_stmt* stmt = nullptr;
        long long rows = -1;
        if (sqlite3_prepare_v2(store.db_handle(), "SELECT count(*) FROM snapshot_plugin", -1, &stmt,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            rows = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        return rows;
    }

    ~Show()
    {
        store.i_close();
    }

    SqliteTQSession store;

private:
    tq_test::TQTempFolder m_folder{"tq_snapshots_bench"};
    std::string m_path;
};

Show* g_show = nullptr;

struct Figures
{
    double p50_ms = 0;
    double p99_ms = 0;
    double max_ms = 0;
    std::size_t runs = 0;
    double goal_ms = 0;
    double written_rows = 0; // per run
};
std::map<std::string, Figures> g_figures;
std::vector<std::string> g_order;

typedef std::chrono::steady_clock Clock;

void report(benchmark::State& state, const std::string& name, std::vector<double> ms, double goal_ms,
            double written_rows)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    auto percentile = [&](double p)
    { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(p * (ms.size() - 1) + 0.5))]; };
    Figures f;
    f.p50_ms = percentile(0.50);
    f.p99_ms = percentile(0.99);
    f.max_ms = ms.back();
    f.runs = ms.size();
    f.goal_ms = goal_ms;
    f.written_rows = written_rows;
    state.counters["p50_ms"] = f.p50_ms;
    state.counters["p99_ms"] = f.p99_ms;
    state.counters["rows_written"] = written_rows;
    if (g_figures.count(name) == 0)
        g_order.push_back(name);
    g_figures[name] = f;
}

int total_changes()
{
    return sqlite3_total_changes(g_show->store.db_handle());
}

// Recall of a different snapshot each time: every recall finds rows to write.
void BM_Recall(benchmark::State& state)
{
    std::vector<double> ms;
    int failures = 0;
    int i = 0;
    long long written = 0;
    MapRecalledSnapshotRacksPlugins changed;
    for (auto _ : state)
    {
        const int number = (i++ * 37) % k_snapshots;
        const int before = total_changes();
        const auto start = Clock::now();
        failures += g_show->store.i_select_snapshot(number, changed).code != eDB_Success;
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        written += total_changes() - before;
        benchmark::DoNotOptimize(changed);
    }
    if (failures)
        state.SkipWithError("a recall failed");
    report(state, "recall (i_select_snapshot)", ms, 20, ms.empty() ? 0 : double(written) / ms.size());
}

// The live state (last recalled) stored over a different snapshot each time.
void BM_Store(benchmark::State& state)
{
    std::vector<double> ms;
    int failures = 0;
    int i = 0;
    long long written = 0;
    for (auto _ : state)
    {
        const int number = (i++ * 53 + 1) % k_snapshots;
        const int before = total_changes();
        const auto start = Clock::now();
        failures += g_show->store.i_save_snapshot(number).code != eDB_Success;
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        written += total_changes() - before;
    }
    if (failures)
        state.SkipWithError("a store failed");
    report(state, "store (i_save_snapshot)", ms, 20, ms.empty() ? 0 : double(written) / ms.size());
}

// A new snapshot from the live state; each is deleted again, untimed, to keep the show's size.
void BM_NewSnapshot(benchmark::State& state)
{
    std::vector<double> ms;
    int failures = 0;
    long long written = 0;
    for (auto _ : state)
    {
        const int before = total_changes();
        const auto start = Clock::now();
        failures += g_show->store.i_new_snapshot(k_snapshots, "New scene", "").code != eDB_Success;
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        written += total_changes() - before;
        state.PauseTiming();
        failures += g_show->store.i_delete_snapshot(k_snapshots).code != eDB_Success;
        state.ResumeTiming();
    }
    if (failures)
        state.SkipWithError("a new snapshot failed");
    report(state, "new snapshot (i_new_snapshot)", ms, 20, ms.empty() ? 0 : double(written) / ms.size());
}

// One rack's live state pasted into every snapshot but the first.
void BM_PasteRack(benchmark::State& state)
{
    std::vector<int> numbers;
    for (int n = 1; n < k_snapshots; ++n)
        numbers.push_back(n);
    std::vector<double> ms;
    int failures = 0;
    int i = 0;
    long long written = 0;
    for (auto _ : state)
    {
        const int rack = (i++ * 5) % k_racks;
        const int before = total_changes();
        const auto start = Clock::now();
        failures += g_show->store.i_global_paste_rack_to_snapshots(rack, numbers).code != eDB_Success;
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        written += total_changes() - before;
    }
    if (failures)
        state.SkipWithError("a paste failed");
    report(state, "paste one rack into 999 snapshots", ms, 500, ms.empty() ? 0 : double(written) / ms.size());
}

} // namespace

BENCHMARK(BM_Recall)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_Store)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_NewSnapshot)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_PasteRack)->Unit(benchmark::kMillisecond)->Iterations(30);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Show show;
    const auto start = Clock::now();
    if (!show.build())
    {
        std::fprintf(stderr, "cannot build the show-sized session database\n");
        return 1;
    }
    std::printf("show: %d racks x %d plug rows x %d setups, %d snapshots, %lld state rows, built in %.1f s\n",
                k_racks, k_plugs_per_rack, k_setups, k_snapshots, show.state_rows(),
                std::chrono::duration<double>(Clock::now() - start).count());
    g_show = &show;
    benchmark::RunSpecifiedBenchmarks();
    g_show = nullptr;

    std::printf("\n%-36s %6s %10s %10s %10s %10s %12s\n", "operation", "runs", "median ms", "p99 ms",
                "max ms", "goal ms", "rows/run");
    bool all_met = true;
    for (const std::string& name : g_order)
    {
        const Figures& f = g_figures[name];
        const bool met = f.p99_ms < f.goal_ms;
        all_met = all_met && met;
        std::printf("%-36s %6zu %10.2f %10.2f %10.2f %10.0f %12.0f %s\n", name.c_str(), f.runs, f.p50_ms,
                    f.p99_ms, f.max_ms, f.goal_ms, f.written_rows, met ? "" : "(goal missed)");
    }
    std::printf("%s\n", all_met ? "every goal met" : "some goals missed");
    benchmark::Shutdown();
    return 0;
}
