// A show-sized session database for the session benchmarks: 64 racks of 8 plug-ins (and each rack's
// own row), two setups each, 1000 snapshots, about 1.15 million state rows.
#pragma once

#include "session/schema/SessionSchemas.h"
#include "session/store/SqliteTQSession.h"
#include "tests/support/TQTempFolder.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tq_session_bench
{

using namespace tq_session;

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

    ~Show() { store.i_close(); }

    const std::string& path() const { return m_path; }
    const std::string& folder() const { return m_folder.path(); }

    SqliteTQSession store;

private:
    tq_test::TQTempFolder m_folder{"tq_session_show_bench"};
    std::string m_path;
};

} // namespace tq_session_bench
