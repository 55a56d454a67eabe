// The XML session file of a large show: export of a session of 64 racks (three plug-ins each) with
// every one of its snapshots stored, and the import of that file into a new database. Reports the
// time of one run, the file size and the peak memory the run added on top of what the process held
// before it (Linux's high-water mark is reset before each run). Both directions stream, so the peak
// must not grow with the number of snapshots; the goals are under 10 s and under 64 MB for 1000.
// The import prints its floor of the same run beside it: plain expat over the same file (64 KB
// blocks, handlers that only count) plus plain SQL inserting the rows the import wrote, one prepared
// statement per table, in one transaction; its goal is at most twice that floor.
#include "session/schema/SessionSchemas.h"
#include "session/store/SqliteTQSession.h"
#include "session/xml/export/TqxsFileExport.h"
#include "tests/support/TQTempFolder.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace tq_session;

namespace
{

const int k_racks = 64;
const int k_plugs_per_rack = 3;

// A value of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
long status_kb(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::atol(line.c_str() + prefix.size());
    return -1;
}

// Starts a new high-water mark at the current resident size.
void reset_peak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

std::string rack_preset(int rack)
{
    return "<PresetChunkXMLTree><Preset><PresetHeader><PluginName>Chainer</PluginName><ActiveSetup>SETUP_A"
           "</ActiveSetup></PresetHeader><PresetData "
           "Setup=\"SETUP_A\"><PluginSpecificXMLData><rack_name>Rack " +
           std::to_string(rack) +
           "</rack_name><rack_bypass>false</rack_bypass><rack_mute>false</rack_mute><rack_gain>0.0</"
           "rack_gain>"
           "<selected_slot>0</selected_slot><rack_colour>7</rack_colour></PluginSpecificXMLData></PresetData>"
           "</Preset></PresetChunkXMLTree>";
}

std::string plug_preset(int rack, int slot)
{
    std::string text = "<PresetXMLTree><Preset><PresetHeader><PluginName>Plug " + std::to_string(slot) +
                       "</PluginName></PresetHeader><PresetData Setup=\"SETUP_A\"><PluginSpecificXMLData>";
    for (int p = 0; p < 12; ++p)
        text += "<param id=\"" + std::to_string(p) + "\">" +
                std::to_string((rack * 31 + slot * 7 + p) % 100) + ".25</param>";
    return text + "</PluginSpecificXMLData></PresetData></Preset></PresetXMLTree>";
}

// A show of 64 racks with every snapshot slot up to `snapshots` stored.
bool build_show(SqliteTQSession& store, const std::string& path, int snapshots)
{
    if (store.i_create_new_db_using_schema_cmd(path.c_str(), SessionSchemas::create_script()).code !=
        eDB_Success)
        return false;
    bool ok = store.i_begin_batch().ok();
    for (int r = 0; r < k_racks && ok; ++r)
    {
        ZSTQChainer rack;
        rack.m_number = r;
        rack.m_name = "Rack " + std::to_string(r);
        rack.m_plug_name = "Chainer";
        rack.m_preset = rack_preset(r);
        rack.m_group_number = r % 16;
        rack.m_in_channel = r;
        rack.m_out_channel = r;
        rack.m_active = true;
        for (int s = 0; s < k_plugs_per_rack; ++s)
        {
            ZSPlug plug;
            plug.m_slot = s;
            plug.m_plugin_name = "Plug " + std::to_string(s);
            plug.m_plugin_id = "Zp" + std::to_string(s) + "x";
            plug.m_preset = plug_preset(r, s);
            rack.m_plugs.push_back(plug);
        }
        ok = store.i_add_chainer(rack, nullptr).ok();
    }
    for (int n = 0; n < snapshots && ok; ++n)
        ok = store.i_new_snapshot(n, "Snapshot " + std::to_string(n), n % 10 == 0 ? "Cue" : "").ok();
    return store.i_commit_batch().ok() && ok;
}

typedef std::chrono::steady_clock Clock;

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor seconds of this process: on a shared machine they show the work apart from the waiting.
double cpu_seconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The floor's parse: expat alone over the file, every event counted and nothing else done.
struct EventCount
{
    long long events = 0;
    static void XMLCALL start(void* user, const XML_Char*, const XML_Char**)
    {
        ++static_cast<EventCount*>(user)->events;
    }
    static void XMLCALL end(void* user, const XML_Char*) { ++static_cast<EventCount*>(user)->events; }
    static void XMLCALL text(void* user, const XML_Char*, int) { ++static_cast<EventCount*>(user)->events; }
};

// Seconds for the plain parse, or -1 when the file does not parse.
double plain_expat_seconds(const std::string& file)
{
    const auto start = Clock::now();
    FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr)
        return -1;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    EventCount count;
    XML_SetUserData(parser, &count);
    XML_SetElementHandler(parser, EventCount::start, EventCount::end);
    XML_SetCharacterDataHandler(parser, EventCount::text);
    const int block = 64 * 1024;
    bool ok = true;
    for (;;)
    {
        void* buffer = XML_GetBuffer(parser, block);
        const std::size_t got = buffer ? std::fread(buffer, 1, block, in) : 0;
        const bool last = got < static_cast<std::size_t>(block);
        if (buffer == nullptr || XML_ParseBuffer(parser, static_cast<int>(got), last) != XML_STATUS_OK)
        {
            ok = false;
            break;
        }
        if (last)
            break;
    }
    XML_ParserFree(parser);
    std::fclose(in);
    benchmark::DoNotOptimize(count.events);
    return ok ? seconds_since(start) : -1;
}

// The rows of one table, read back from an imported database so the floor writes exactly those.
struct TableRows
{
    std::string name;
    int columns = 0;
    std::vector<sqlite3_value*> values; // row after row, `columns` each

    TableRows() = default;
    TableRows(TableRows&& other) noexcept
        : name(std::move(other.name)), columns(other.columns), values(std::move(other.values))
    {
    }
    ~TableRows()
    {
        for (sqlite3_value* v : values)
            sqlite3_value_free(v);
    }
};

std::vector<TableRows> read_all_rows(sqlite3* db)
{
    std::vector<TableRows> tables;
    sqlite3_stmt* names = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                       -1, &names, nullptr);
    while (sqlite3_step(names) == SQLITE_ROW)
    {
        TableRows table;
        table.name = reinterpret_cast<const char*>(sqlite3_column_text(names, 0));
        sqlite3_stmt* rows = nullptr;
        const std::string sql = "SELECT * FROM `" + table.name + "` ORDER BY rowid";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &rows, nullptr) == SQLITE_OK)
        {
            table.columns = sqlite3_column_count(rows);
            while (sqlite3_step(rows) == SQLITE_ROW)
                for (int c = 0; c < table.columns; ++c)
                    table.values.push_back(sqlite3_value_dup(sqlite3_column_value(rows, c)));
        }
        sqlite3_finalize(rows);
        tables.push_back(std::move(table));
    }
    sqlite3_finalize(names);
    return tables;
}

// Seconds for writing the rows into the empty tables of a new session database with plain SQL, or -1.
// The rows the schema script writes itself are deleted first, untimed.
double plain_sql_seconds(const std::string& path, const std::vector<TableRows>& tables, double& cpu)
{
    SqliteTQSession fresh;
    if (!fresh.i_create_new_db_using_schema_cmd(path.c_str(), SessionSchemas::create_script()).ok())
        return -1;
    sqlite3* db = fresh.db_handle();
    // Foreign keys stay on, as the store runs them.
    bool ok = true;
    for (const TableRows& table : tables)
        ok = ok && sqlite3_exec(db, ("DELETE FROM `" + table.name + "`").c_str(), nullptr, nullptr,
                                nullptr) == SQLITE_OK;
    const double cpu_start = cpu_seconds();
    const auto start = Clock::now();
    ok = ok && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const TableRows& table : tables)
    {
        if (!ok || table.columns == 0)
            continue;
        std::string sql = "INSERT INTO `" + table.name + "` VALUES (?";
        for (int c = 1; c < table.columns; ++c)
            sql += ", ?";
        sql += ")";
        sqlite3_stmt* insert = nullptr;
        ok = sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) == SQLITE_OK;
        for (std::size_t at = 0; ok && at < table.values.size(); at += table.columns)
        {
            for (int c = 0; c < table.columns; ++c)
                sqlite3_bind_value(insert, c + 1, table.values[at + c]);
            ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
        }
        sqlite3_finalize(insert);
    }
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    const double seconds = seconds_since(start);
    cpu = cpu_seconds() - cpu_start;
    fresh.i_close();
    std::remove(path.c_str());
    return ok ? seconds : -1;
}

struct Show
{
    tq_test::TQTempFolder folder{"tq_tqxs_bench"};
    SqliteTQSession store;
    bool ok = false;
};

void report(benchmark::State& state, double seconds, long base_kb, const std::string& file)
{
    const long peak_kb = status_kb("VmHWM");
    state.counters["seconds"] = seconds;
    state.counters["peak_added_MB"] = static_cast<double>(peak_kb - base_kb) / 1024.0;
    state.counters["peak_MB"] = static_cast<double>(peak_kb) / 1024.0;
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    state.counters["file_MB"] = ec ? 0.0 : static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void BM_TqxsExport(benchmark::State& state)
{
    Show show;
    if (!show.folder.ok() ||
        !build_show(show.store, show.folder / "show.tqdb", static_cast<int>(state.range(0))))
    {
        state.SkipWithError("cannot build the show");
        return;
    }
    const std::string file = show.folder / "show.tqxs";
    for (auto _ : state)
    {
        reset_peak();
        const long base_kb = status_kb("VmRSS");
        const auto start = std::chrono::steady_clock::now();
        const ZSDBError r = TqxsFileExport::export_to_file(show.store, file);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!r.ok())
        {
            state.SkipWithError(r.msg().c_str());
            break;
        }
        report(state, seconds, base_kb, file);
    }
    show.store.i_close();
}

void BM_TqxsImport(benchmark::State& state)
{
    Show show;
    const std::string file = show.folder / "show.tqxs";
    if (!show.folder.ok() ||
        !build_show(show.store, show.folder / "show.tqdb", static_cast<int>(state.range(0))) ||
        !TqxsFileExport::export_to_file(show.store, file).ok())
    {
        state.SkipWithError("cannot build the show");
        return;
    }
    show.store.i_close();
    int run = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        SqliteTQSession target;
        const std::string path = show.folder / ("imported" + std::to_string(run++) + ".tqdb");
        const bool created =
            target.i_create_new_db_using_schema_cmd(path.c_str(), SessionSchemas::create_script()).ok();
        state.ResumeTiming();
        if (!created)
        {
            state.SkipWithError("cannot create the target database");
            break;
        }
        reset_peak();
        const long base_kb = status_kb("VmRSS");
        const double cpu_start = cpu_seconds();
        const auto start = std::chrono::steady_clock::now();
        const ZSDBError r = target.i_tqxs_import(file.c_str());
        const double cpu = cpu_seconds() - cpu_start;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!r.ok())
        {
            state.SkipWithError(r.msg().c_str());
            break;
        }
        report(state, seconds, base_kb, file);

        // The floor of this run, untimed by the framework.
        state.PauseTiming();
        double floor_cpu = cpu_seconds();
        const double expat_s = plain_expat_seconds(file);
        floor_cpu = cpu_seconds() - floor_cpu;
        const std::vector<TableRows> rows = read_all_rows(target.db_handle());
        target.i_close();
        std::remove(path.c_str());
        double sql_cpu = 0;
        const double sql_s = plain_sql_seconds(show.folder / "floor.tqdb", rows, sql_cpu);
        floor_cpu += sql_cpu;
        state.ResumeTiming();
        if (expat_s < 0 || sql_s < 0)
        {
            state.SkipWithError("the floor could not be measured");
            break;
        }
        long long row_count = 0;
        for (const TableRows& table : rows)
            row_count += table.columns ? static_cast<long long>(table.values.size() / table.columns) : 0;
        state.counters["rows"] = static_cast<double>(row_count);
        state.counters["floor_expat_s"] = expat_s;
        state.counters["floor_sql_s"] = sql_s;
        state.counters["floor_s"] = expat_s + sql_s;
        state.counters["x_floor"] = seconds / (expat_s + sql_s);
        state.counters["cpu_s"] = cpu;
        state.counters["floor_cpu_s"] = floor_cpu;
        state.counters["x_floor_cpu"] = cpu / floor_cpu;
    }
}

} // namespace

BENCHMARK(BM_TqxsExport)->Arg(250)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TqxsImport)->Arg(250)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
