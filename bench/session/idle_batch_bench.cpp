// The engine's idle pass writes its changes as one batch: begin, about twenty single-value setters,
// commit. Measured on a show-sized session file under each journal choice, the store's own setting
// first, and beside each the floor: the same statements in plain SQL (prepared once, one transaction)
// on the same file with the same settings. Prints the median and the 99th percentile of one pass.
// Goal: a p99 of 1 ms on a quiet machine and 5 ms on a loaded one, durability unchanged (FULL sync).
// Count the fsyncs of one choice (N is its place in k_journals) with
//   strace -f -c -e trace=fsync,fdatasync session_idle_batch_bench --benchmark_filter='BM_Store/N/'
// and divide by the iterations run, less the show's build (run with a filter matching nothing); with
// -y instead of -c each sync names its file, which shows the pattern of one commit.
#include "bench/session/BenchShow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace tq_session;
using namespace tq_session_bench;

namespace
{

Show* g_show = nullptr;

typedef std::chrono::steady_clock Clock;

// The journal choices measured; an empty mode keeps what the store sets up itself (the write-ahead
// log with full sync while the session is open, under exclusive locking); every other choice is set
// on the store's connection with the store's own switch to the log turned off. "delete" is the
// rollback journal every stored file has.
struct Journal
{
    const char* name;
    const char* mode;
};
const Journal k_journals[] = {
    {"store", ""}, {"delete", "DELETE"}, {"truncate", "TRUNCATE"}, {"persist", "PERSIST"}, {"wal", "WAL"}};
const int k_journal_count = sizeof k_journals / sizeof k_journals[0];

struct Figures
{
    double p50_us = 0;
    double p99_us = 0;
    double max_us = 0;
};
std::map<std::string, Figures> g_figures;

void report(benchmark::State& state, const std::string& key, std::vector<double> pass_us)
{
    if (pass_us.empty())
        return;
    std::sort(pass_us.begin(), pass_us.end());
    auto percentile = [&](double p)
    { return pass_us[std::min(pass_us.size() - 1, static_cast<size_t>(p * (pass_us.size() - 1) + 0.5))]; };
    Figures f;
    f.p50_us = percentile(0.50);
    f.p99_us = percentile(0.99);
    f.max_us = pass_us.back();
    g_figures[key] = f;
    state.counters["p50_us"] = f.p50_us;
    state.counters["p99_us"] = f.p99_us;
    state.counters["max_us"] = f.max_us;
    state.counters["setters"] = 20;
}

bool exec(sqlite3* db, const std::string& sql)
{
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

void BM_Store(benchmark::State& state)
{
    const Journal& journal = k_journals[state.range(0)];
    state.SetLabel(journal.name);
    SqliteTQSession& store = g_show->store;
    if (!store.i_open(g_show->path().c_str(), SessionSchemas::upgrade_scripts()).ok())
    {
        state.SkipWithError("cannot open the show");
        return;
    }
    store.set_write_ahead_log_allowed(!*journal.mode);
    if (*journal.mode && !exec(store.db_handle(), std::string("PRAGMA journal_mode = ") + journal.mode))
    {
        state.SkipWithError("cannot open the show");
        return;
    }
    std::vector<double> pass_us;
    pass_us.reserve(100000);
    int value = 0;
    int failures = 0;
    for (auto _ : state)
    {
        const auto start = Clock::now();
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
        pass_us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    // The file goes back to the store's own journal before the next choice opens it.
    if (*journal.mode && !exec(store.db_handle(), "PRAGMA journal_mode = DELETE"))
        ++failures;
    store.set_write_ahead_log_allowed(true);
    if (!store.i_close().ok())
        ++failures;
    if (failures)
        state.SkipWithError("a session operation failed");
    report(state, std::string("store ") + journal.name, pass_us);
}

// The floor: the setters' statements on a plain connection set up as the store's (exclusive lock,
// foreign keys, full sync), prepared once.
void BM_PlainSql(benchmark::State& state)
{
    const Journal& journal = k_journals[state.range(0)];
    state.SetLabel(journal.name);
    sqlite3* db = nullptr;
    const std::string mode = *journal.mode ? journal.mode : "DELETE";
    bool ok = sqlite3_open_v2(g_show->path().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              exec(db, "PRAGMA foreign_keys = ON; PRAGMA locking_mode = EXCLUSIVE; PRAGMA temp_store = 2;"
                       "PRAGMA synchronous = FULL; PRAGMA journal_mode = " +
                           mode + ";");
    const char* const sql[] = {"UPDATE info SET buffer_size = :value \nWHERE id = 0",
                               "UPDATE info SET network_buffer_size = :value \nWHERE id = 0",
                               "UPDATE info SET driver_buffer_size = :value \nWHERE id = 0",
                               "UPDATE info SET speed_of_sound = :value \nWHERE id = 0"};
    sqlite3_stmt* stmts[4] = {};
    for (int s = 0; s < 4 && ok; ++s)
        ok = sqlite3_prepare_v2(db, sql[s], -1, &stmts[s], nullptr) == SQLITE_OK;
    std::vector<double> pass_us;
    pass_us.reserve(100000);
    int value = 0;
    for (auto _ : state)
    {
        if (!ok)
            break;
        const auto start = Clock::now();
        ok = exec(db, "BEGIN");
        for (int i = 0; i < 5 && ok; ++i)
        {
            ++value;
            sqlite3_bind_int(stmts[0], 1, 64 + value % 512);
            sqlite3_bind_int(stmts[1], 1, value % 1024);
            sqlite3_bind_int(stmts[2], 1, value % 256);
            sqlite3_bind_double(stmts[3], 1, 340.0 + (value % 10));
            for (sqlite3_stmt* stmt : stmts)
                ok = ok && sqlite3_step(stmt) == SQLITE_DONE && sqlite3_reset(stmt) == SQLITE_OK;
        }
        ok = ok && exec(db, "COMMIT");
        pass_us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    for (sqlite3_stmt* stmt : stmts)
        sqlite3_finalize(stmt);
    // The file goes back to the rollback journal, as the store leaves it.
    ok = exec(db, "PRAGMA journal_mode = DELETE") && ok;
    sqlite3_close(db);
    if (!ok)
        state.SkipWithError("a plain statement failed");
    report(state, std::string("plain ") + journal.name, pass_us);
}

} // namespace

BENCHMARK(BM_Store)->DenseRange(0, k_journal_count - 1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_PlainSql)->DenseRange(0, k_journal_count - 1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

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
    show.store.i_close();
    std::printf("show: %d racks, %d snapshots, built in %.1f s\n", k_racks, k_snapshots,
                std::chrono::duration<double>(Clock::now() - start).count());
    g_show = &show;
    benchmark::RunSpecifiedBenchmarks();
    g_show = nullptr;

    std::printf("\n%-10s %14s %14s %14s %14s %14s %14s\n", "journal", "store p50 us", "store p99 us",
                "store max us", "plain p50 us", "plain p99 us", "plain max us");
    for (const Journal& journal : k_journals)
    {
        const auto store = g_figures.find(std::string("store ") + journal.name);
        const auto plain = g_figures.find(std::string("plain ") + journal.name);
        if (store == g_figures.end() && plain == g_figures.end())
            continue;
        const Figures none;
        const Figures& s = store != g_figures.end() ? store->second : none;
        const Figures& p = plain != g_figures.end() ? plain->second : none;
        std::printf("%-10s %14.0f %14.0f %14.0f %14.0f %14.0f %14.0f\n", journal.name, s.p50_us, s.p99_us,
                    s.max_us, p.p50_us, p.p99_us, p.max_us);
    }
    std::printf("goal: store p99 <= 1000 us quiet, <= 5000 us loaded (load average now: see uptime)\n");
    benchmark::Shutdown();
    return 0;
}
