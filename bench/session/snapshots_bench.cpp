// Snapshot operations on a show-sized session: 64 racks of 8 plug-ins (and each rack's own row), two
// setups each, 1000 snapshots: about 1.15 million state rows. Measures recall, store, a new snapshot
// and pasting one rack into 999 snapshots, each in its own transaction as the engine runs them
// outside a batch, and prints the median and 99th percentile of each in a plain table.
// Goals: recall and store under 20 ms p99, a new snapshot under 15 ms, the paste under 500 ms. The
// new snapshot's floor (plain SQL, with and without the plug index, under either journal) and a plug
// deletion, whose cascade runs through that index, are printed beside them; the new snapshot and the
// deletion also with the store held to the rollback journal.
#include "bench/session/BenchShow.h"
#include "session/sqlite/SqlStatements.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace tq_session;
using namespace tq_session_bench;

namespace
{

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

// The store's journal for a run: argument 0 keeps its own (the write-ahead log while open), 1 holds
// it to the rollback journal, as every session ran before the log.
const char* use_journal(benchmark::State& state)
{
    const bool rollback = state.range(0) == 1;
    g_show->store.set_write_ahead_log_allowed(!rollback);
    return rollback ? ", rollback journal" : "";
}

// A new snapshot from the live state; each is deleted again, untimed, to keep the show's size.
void BM_NewSnapshot(benchmark::State& state)
{
    const std::string journal = use_journal(state);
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
    g_show->store.set_write_ahead_log_allowed(true);
    report(state, "new snapshot (i_new_snapshot)" + journal, ms, 15,
           ms.empty() ? 0 : double(written) / ms.size());
}

// The floor of a new snapshot: its two statements in plain SQL, prepared once, on a copy of the show
// with the store's settings: argument 0 with every index and the rollback journal, 1 the same without
// the snapshot_plugin(plug_id) index (dropped from the copy), which shows what that index costs, 2 and
// 3 the two with the write-ahead log, and 4 and 5 every index with a page cache of 64 MB instead of
// SQLite's 2 MB (rollback journal, write-ahead log), which holds the index's leaves from one call to
// the next. The copy is deleted again.
int g_plain_next_id = 0;
void plain_next_id(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_int(context, g_plain_next_id++);
}

bool plain_exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void BM_NewSnapshotPlainSql(benchmark::State& state)
{
    const bool without_plug_index = state.range(0) == 1 || state.range(0) == 3;
    bool write_ahead_log = state.range(0) == 2 || state.range(0) == 3;
    const bool large_cache = state.range(0) >= 4;
    if (state.range(0) == 5)
        write_ahead_log = true;
    const std::string journal = write_ahead_log ? "WAL" : "DELETE";
    const std::string label = std::string(without_plug_index ? "no plug index" : "every index") +
                              (write_ahead_log ? ", write-ahead log" : ", rollback journal") +
                              (large_cache ? ", 64 MB page cache" : "");
    state.SetLabel(label);
    SqliteTQSession& store = g_show->store;
    store.i_close();
    const std::string copy = g_show->folder() + "/plain.tqdb";
    std::error_code ec;
    std::filesystem::copy_file(g_show->path(), copy, std::filesystem::copy_options::overwrite_existing, ec);
    sqlite3* db = nullptr;
    bool ok =
        !ec && sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        plain_exec(db, "PRAGMA foreign_keys = ON; PRAGMA locking_mode = EXCLUSIVE; PRAGMA temp_store = 2;"
                       "PRAGMA synchronous = FULL;") &&
        plain_exec(db, ("PRAGMA journal_mode = " + journal).c_str()) &&
        (!without_plug_index || plain_exec(db, "DROP INDEX snapshot_plugin_plug")) &&
        (!large_cache || plain_exec(db, "PRAGMA cache_size = -65536")) &&
        sqlite3_create_function(db, "get_next_id", 1, SQLITE_UTF8, nullptr, plain_next_id, nullptr,
                                nullptr) == SQLITE_OK;
    sqlite3_stmt* snapshot = nullptr;
    sqlite3_stmt* rows = nullptr;
    sqlite3_stmt* remove = nullptr;
    ok =
        ok &&
        sqlite3_prepare_v2(db, "insert into snapshot (id, number, name, note) values (?, ?, 'New scene', '')",
                           -1, &snapshot, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "insert into snapshot_plugin (id, plug_id, snapshot_id, bypass, mute, preset_id, "
                           "setup_type_id) select get_next_id('snapshot_plugin'), plug_id, ?, bypass, mute, "
                           "preset_id, setup_type_id from snapshot_plugin where snapshot_id = -1",
                           -1, &rows, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "DELETE FROM snapshot WHERE id = ?", -1, &remove, nullptr) == SQLITE_OK;
    int next_snapshot = 0;
    if (ok)
    {
        sql_select_one(db, "SELECT max(id) + 1 FROM snapshot", next_snapshot);
        sql_select_one(db, "SELECT max(id) + 1 FROM snapshot_plugin", g_plain_next_id);
    }
    std::vector<double> ms;
    for (auto _ : state)
    {
        if (!ok)
            break;
        const int id = next_snapshot++;
        const auto start = Clock::now();
        ok = plain_exec(db, "BEGIN");
        sqlite3_bind_int(snapshot, 1, id);
        sqlite3_bind_int(snapshot, 2, k_snapshots);
        sqlite3_bind_int(rows, 1, id);
        ok = ok && sqlite3_step(snapshot) == SQLITE_DONE && sqlite3_reset(snapshot) == SQLITE_OK &&
             sqlite3_step(rows) == SQLITE_DONE && sqlite3_reset(rows) == SQLITE_OK &&
             plain_exec(db, "COMMIT");
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        state.PauseTiming();
        sqlite3_bind_int(remove, 1, id);
        ok = ok && sqlite3_step(remove) == SQLITE_DONE && sqlite3_reset(remove) == SQLITE_OK;
        state.ResumeTiming();
    }
    sqlite3_finalize(snapshot);
    sqlite3_finalize(rows);
    sqlite3_finalize(remove);
    plain_exec(db, "PRAGMA journal_mode = DELETE");
    sqlite3_close(db);
    std::filesystem::remove(copy, ec);
    std::filesystem::remove(copy + "-wal", ec);
    std::filesystem::remove(copy + "-journal", ec);
    if (!ok || !store.i_open(g_show->path().c_str(), SessionSchemas::upgrade_scripts()).ok())
        state.SkipWithError("the plain new snapshot failed");
    report(state, "  plain SQL, " + label, ms, 15, k_racks * k_plugs_per_rack * k_setups + 1);
}

// A plug deleted with its state rows in every snapshot (the cascade through snapshot_plugin_plug);
// a new one is put in its slot again, untimed. Every run deletes a plug of the show as it was built.
void BM_DeletePlug(benchmark::State& state)
{
    const std::string journal = use_journal(state);
    std::vector<double> ms;
    int failures = 0;
    int i = 0;
    long long written = 0;
    ZSPlug plug;
    // Each journal deletes plugs of its own slot, each as the show built it with all its rows.
    plug.m_slot = k_plugs_per_rack - 2 - static_cast<int>(state.range(0));
    plug.m_plugin_name = "Replacement";
    plug.m_preset = "<Preset/>";
    for (auto _ : state)
    {
        const int rack = (i++ * 7) % k_racks;
        const int before = total_changes();
        const auto start = Clock::now();
        failures += g_show->store.i_delete_plug(rack, plug.m_slot).code != eDB_Success;
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        written += total_changes() - before;
        state.PauseTiming();
        failures += g_show->store.i_add_plug(rack, plug).code != eDB_Success;
        state.ResumeTiming();
    }
    if (failures)
        state.SkipWithError("a plug deletion failed");
    g_show->store.set_write_ahead_log_allowed(true);
    report(state, "delete a plug (i_delete_plug)" + journal, ms, 100,
           ms.empty() ? 0 : double(written) / ms.size());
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
BENCHMARK(BM_NewSnapshot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_NewSnapshotPlainSql)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_DeletePlug)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(60);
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
