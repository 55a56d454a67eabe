// Reading a show's racks and storing presets, on session database files: the rack list of one
// snapshot for 64 racks of 8 plug-ins in a session with 1000 snapshots (goal under 10 ms), and the
// find-or-insert of a preset text in a table of 100 000 presets (goal under 0.2 ms).
#include "session/schema/SessionSchemas.h"
#include "session/store/SqliteTQSession.h"
#include "tests/support/TQTempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace tq_session;

namespace
{

// A preset of a realistic size (a few hundred bytes), different for every key.
std::string plug_preset(int key)
{
    std::string text = "<PresetXMLTree><Preset><PresetData>";
    for (int p = 0; p < 12; ++p)
        text += "<param id=\"" + std::to_string(p) + "\">" + std::to_string(key * 31 + p) + "</param>";
    return text + "</PresetData></Preset></PresetXMLTree>";
}

std::string rack_preset(int rack)
{
    return "<PresetChunkXMLTree><Preset><PresetHeader><PluginName>Chainer</PluginName></PresetHeader>"
           "<PresetData><PluginSpecificXMLData><rack_bypass>" +
           std::string(rack % 3 == 0 ? "true" : "false") + "</rack_bypass><rack_mute>" +
           std::to_string(rack % 2) + "</rack_mute><rack_gain>" + std::to_string(rack) +
           "</rack_gain></PluginSpecificXMLData></PresetData></Preset></PresetChunkXMLTree>";
}

// One session file shared by the runs of a benchmark, removed when the program ends.
class BenchSession
{
public:
    BenchSession() : m_folder("tq_racks_bench")
    {
        const std::string file = m_folder / "bench.tqdb";
        m_ok = m_store.i_create_new_db_using_schema_cmd(file.c_str(), SessionSchemas::create_script()).ok();
    }
    ~BenchSession() { m_store.i_close(); }
    SqliteTQSession& store() { return m_store; }
    bool ok() const { return m_ok; }
    void exec(const char* sql)
    {
        m_ok = m_ok && sqlite3_exec(m_store.db_handle(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

protected:
    tq_test::TQTempFolder m_folder;
    SqliteTQSession m_store;
    bool m_ok = false;
};

// 1000 stored snapshots, then 64 racks of 8 plug-ins, whose state rows go to every snapshot.
class ShowSession : public BenchSession
{
public:
    ShowSession()
    {
        exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999) "
             "INSERT INTO snapshot (id, number, name) SELECT i, i, 'Scene ' || i FROM n");
        m_ok = m_ok && m_store.i_begin_batch().ok();
        for (int r = 0; r < 64 && m_ok; ++r)
        {
            ZSTQChainer rack;
            rack.m_number = r;
            rack.m_name = "Rack " + std::to_string(r);
            rack.m_plug_name = "Chainer";
            rack.m_preset = rack_preset(r);
            for (int s = 0; s < 8; ++s)
            {
                ZSPlug plug;
                plug.m_slot = s;
                plug.m_plugin_name = "Plug-in " + std::to_string(s);
                plug.m_plugin_id = "Zq0" + std::to_string(s);
                plug.m_vendor_name = "Tamsel";
                plug.m_preset = plug_preset(r * 8 + s);
                rack.m_plugs.push_back(plug);
            }
            m_ok = m_store.i_add_chainer(rack, nullptr).ok();
        }
        m_ok = m_ok && m_store.i_commit_batch().ok();
    }
};

ShowSession& show_session()
{
    static ShowSession session;
    return session;
}

void BM_GetRacks(benchmark::State& state)
{
    ShowSession& session = show_session();
    if (!session.ok())
    {
        state.SkipWithError("could not build the session");
        return;
    }
    if (state.range(0) != 0 && !session.store().i_tune_db().ok())
    {
        state.SkipWithError("ANALYZE failed");
        return;
    }
    VecZSTQChainer racks;
    int snapshot = 0;
    for (auto _ : state)
    {
        // Walk the snapshots so that no one page set stays hot.
        snapshot = (snapshot + 397) % 1000;
        if (!session.store().i_get_racks(racks, snapshot).ok() || racks.size() != 64 ||
            racks.back().m_plugs.size() != 8)
        {
            state.SkipWithError("wrong rack list");
            break;
        }
        benchmark::DoNotOptimize(racks.data());
    }
}
// Argument 0: as created; 1: after the tuning (ANALYZE) the engine runs on a session.
BENCHMARK(BM_GetRacks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 100 000 distinct preset rows.
class PresetSession : public BenchSession
{
public:
    PresetSession()
    {
        m_ok = m_ok && m_store.i_begin_batch().ok();
        for (int i = 0; i < 100000 && m_ok; ++i)
            m_store.insert_plugin_preset(plug_preset(i));
        m_ok = m_ok && m_store.i_commit_batch().ok();
    }
};

PresetSession& preset_session()
{
    static PresetSession session;
    return session;
}

// Argument 0: the text is stored already (found by its digest); 1: a new text (inserted).
void BM_PresetFindOrInsert(benchmark::State& state)
{
    PresetSession& session = preset_session();
    if (!session.ok() || !session.store().i_begin_batch().ok())
    {
        state.SkipWithError("could not build the session");
        return;
    }
    const bool new_texts = state.range(0) != 0;
    static int next_new = 1000000;
    // Texts are made ahead, a block at a time, so that only the store's work is timed.
    std::vector<std::string> texts;
    std::size_t at = 0;
    int key = 0;
    for (auto _ : state)
    {
        if (at == texts.size())
        {
            state.PauseTiming();
            texts.clear();
            for (int i = 0; i < 4096; ++i)
                texts.push_back(plug_preset(new_texts ? next_new++ : (key = (key + 7919) % 100000)));
            at = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(session.store().insert_plugin_preset(texts[at++]));
    }
    session.store().i_commit_batch();
}
BENCHMARK(BM_PresetFindOrInsert)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
