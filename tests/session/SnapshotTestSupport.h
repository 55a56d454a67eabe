// Helpers for the snapshot and small-table tests: a store on a new session database, raw SQL on the
// store's own connection (the file is locked), and a rack fixture written straight into the tables.
#pragma once

#include "tests/session/SessionTestSupport.h"

#include "session/schema/SessionSchemas.h"
#include "session/store/SqliteTQSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tq_session_test
{

typedef std::vector<std::string> Rows;

class SessionDbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = m_folder / "s.tqdb";
        const tq_session::ZSDBError r = m_store.i_create_new_db_using_schema_cmd(
            m_path.c_str(), tq_session::SessionSchemas::create_script());
        ASSERT_EQ(r.code, tq_session::eDB_Success) << r.msg();
    }

    void exec(const std::string& sql)
    {
        char* message = nullptr;
        const int rc = sqlite3_exec(m_store.db_handle(), sql.c_str(), nullptr, nullptr, &message);
        const std::string text = message ? message : "";
        sqlite3_free(message);
        ASSERT_EQ(rc, SQLITE_OK) << text << "\n" << sql;
    }
    Rows rows(const std::string& sql, int column = 0)
    {
        return RawDb::query_on(m_store.db_handle(), sql, column);
    }
    std::string value(const std::string& sql)
    {
        const Rows r = rows(sql);
        return r.empty() ? std::string("<no row>") : r.front();
    }
    int count(const std::string& sql) { return std::stoi(value(sql)); }
    // Rows that SQLite inserted, updated or deleted on this connection so far.
    int changes() { return sqlite3_total_changes(m_store.db_handle()); }

    // Rows written with plain SQL take ids the store's counters do not know: reopening presets them.
    void reopen()
    {
        ASSERT_EQ(m_store.i_close().code, tq_session::eDB_Success);
        const tq_session::ZSDBError r =
            m_store.i_open(m_path.c_str(), tq_session::SessionSchemas::upgrade_scripts());
        ASSERT_EQ(r.code, tq_session::eDB_Success) << r.msg();
    }

    tq_test::TQTempFolder m_folder;
    std::string m_path;
    tq_session::SqliteTQSession m_store;
};

// A rack preset chunk with the rack's own bypass and mute elements (either may be left out).
inline std::string rack_preset(const char* bypass, const char* mute)
{
    std::string data;
    if (bypass)
        data += std::string("<rack_bypass>") + bypass + "</rack_bypass>";
    if (mute)
        data += std::string("<rack_mute>") + mute + "</rack_mute>";
    return "<PresetChunkXMLTree><Preset><PresetData><PluginSpecificXMLData>" + data +
           "</PluginSpecificXMLData></PresetData></Preset></PresetChunkXMLTree>";
}

// SQL text literal with its quotes doubled.
inline std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
    {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

// A small show written straight into the tables, the way an import leaves them:
//   rack 0 (id 0): own plug 10, plug-ins 11 (slot 0, setups A and B) and 12 (slot 1)
//   rack 1 (id 1, recall-safe): own plug 20, plug-in 21 (slot 0)
//   rack 2 (id 2): own plug 30, plug-ins 31 (slot 0) and 32 (slot 1, recall-safe)
//   rack 501 (id 9, the automixer): own plug 90
// Snapshot 0 (id 5, "A") equals the live state; snapshot 1 (id 6, "B") differs from it in every
// way a recall must weigh. Rack presets are ids 1 to 4, plug-in presets 10 to 19.
class SnapshotShowTest : public SessionDbTest
{
protected:
    void SetUp() override
    {
        SessionDbTest::SetUp();
        if (HasFatalFailure())
            return;
        // One transaction for the whole fixture: a commit per row would cost a file sync each.
        std::string sql = "BEGIN TRANSACTION;";
        for (int id = 1; id <= 4; ++id)
            sql += "INSERT INTO plugin_preset (id, hash, preset) VALUES (" + std::to_string(id) + ", 'h" +
                   std::to_string(id) + "', " + quoted(rack_preset(id == 4 ? "true" : "false", "false")) +
                   ");";
        for (int id = 10; id <= 19; ++id)
            sql += "INSERT INTO plugin_preset (id, hash, preset) VALUES (" + std::to_string(id) + ", 'h" +
                   std::to_string(id) + "', '<P n=\"" + std::to_string(id) + "\"/>');";
        sql += "INSERT INTO rack (id, number, rack_access_id, name, recall_safe) VALUES "
               "(0, 0, 1, 'Kick', 0), (1, 1, 2, 'Safe', 1), (2, 2, 3, 'Vox', 0), (9, 501, 10, 'Mixer', 0);"
               "INSERT INTO plug (id, chainer_id, slot, plugin_name, recall_safe) VALUES "
               "(10, 0, -1, 'Chainer', 0), (11, 0, 0, 'EQ', 0), (12, 0, 1, 'Comp', 0), "
               "(20, 1, -1, 'Chainer', 0), (21, 1, 0, 'Gate', 0), "
               "(30, 2, -1, 'Chainer', 0), (31, 2, 0, 'DeEss', 0), (32, 2, 1, 'Verb', 1), "
               "(90, 9, -1, 'TamselMixer', 0);"
               "INSERT INTO snapshot (id, number, name, note) VALUES (5, 0, 'A', 'first'), (6, 1, 'B', "
               "'second');";
        exec(sql);
        for (int snapshot : {-1, 5, 6})
            write_state(snapshot);
        exec("END TRANSACTION;");
        reopen();
    }

    // The state of one snapshot: the live state and snapshot 0 are equal, snapshot 1 differs.
    void write_state(int snapshot)
    {
        const bool b = snapshot == 6;
        row(snapshot, 10, 0, b, false, b ? 4 : 1);       // chain preset differs, and its bypass
        row(snapshot, 11, 0, false, b, 10);              // setup A: mute differs
        row(snapshot, 11, 1, false, false, b ? 16 : 11); // setup B: preset differs
        row(snapshot, 12, 0, false, false, 12);
        row(snapshot, 20, 0, false, false, b ? 4 : 2); // recall-safe rack
        row(snapshot, 21, 0, b, false, 13);
        row(snapshot, 30, 0, b, false, 3); // only the rack's own bypass differs
        row(snapshot, 31, 0, false, false, b ? 17 : 14);
        row(snapshot, 32, 0, false, false, b ? 18 : 15); // recall-safe plug-in
        row(snapshot, 90, 0, false, false, 1);
    }

    void row(int snapshot, int plug, int setup, bool bypass, bool mute, int preset)
    {
        exec("INSERT INTO snapshot_plugin (id, plug_id, snapshot_id, bypass, mute, preset_id, setup_type_id) "
             "VALUES (" +
             std::to_string(m_next_row++) + ", " + std::to_string(plug) + ", " + std::to_string(snapshot) +
             ", " + (bypass ? "1" : "0") + ", " + (mute ? "1" : "0") + ", " + std::to_string(preset) + ", " +
             std::to_string(setup) + ")");
    }

    // A snapshot's rows as "plug:setup:bypass mute:preset", in key order.
    Rows state(int snapshot_id)
    {
        return rows("SELECT plug_id || ':' || setup_type_id || ':' || bypass || mute || ':' || preset_id "
                    "FROM snapshot_plugin WHERE snapshot_id = " +
                    std::to_string(snapshot_id) + " ORDER BY plug_id, setup_type_id");
    }
    Rows state_of_number(int number)
    {
        return state(std::stoi(value("SELECT id FROM snapshot WHERE number = " + std::to_string(number))));
    }
    // "number:name" of every stored snapshot, by number.
    Rows listed()
    {
        return rows("SELECT number || ':' || name FROM snapshot WHERE id != -1 ORDER BY number, id");
    }
    std::string hot(int hot_number)
    {
        return value("SELECT snapshot_id FROM hot_snapshots WHERE number = " + std::to_string(hot_number));
    }

    int m_next_row = 100;
};

} // namespace tq_session_test
