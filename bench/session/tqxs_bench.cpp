// The XML session file of a large show: export of a session of 64 racks (three plug-ins each) with
// every one of its snapshots stored, and the import of that file into a new database. Reports the
// time of one run, the file size and the peak memory the run added on top of what the process held
// before it (Linux's high-water mark is reset before each run). Both directions stream, so the peak
// must not grow with the number of snapshots; the goals are under 10 s and under 64 MB for 1000.
#include "session/schema/SessionSchemas.h"
#include "session/store/SqliteTQSession.h"
#include "session/xml/export/TqxsFileExport.h"
#include "tests/support/TQTempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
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
        const auto start = std::chrono::steady_clock::now();
        const ZSDBError r = target.i_tqxs_import(file.c_str());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!r.ok())
        {
            state.SkipWithError(r.msg().c_str());
            break;
        }
        report(state, seconds, base_kb, file);
        target.i_close();
        std::remove(path.c_str());
    }
}

} // namespace

BENCHMARK(BM_TqxsExport)->Arg(250)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TqxsImport)->Arg(250)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
