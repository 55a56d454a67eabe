// Helpers for the snapshot and small-table tests: a store on a new session database, raw SQL on the
// store's own connection (the file is locked), and a rack fixture written straight into the tables.
#pragma once

#include "SessionTestSupport.h"

#include "SessionSchemas.h"
#include "SqliteTQSession.h"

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
        m_path = m_folder.file("s.tqdb");
        const tq_session::ZSDBError r =
            m_store.i_create_new_db_using_schema_cmd(m_path.c_str(), tq_session::SessionSchemas::create_script());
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

    TempFolder m_folder;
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

} // namespace tq_session_test
