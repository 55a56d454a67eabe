// TQWriteFault: counts the rows written to the session store's tables on its own connection and
// fails the n-th of them, so a test can walk every write position of a changing operation.
#pragma once

#include "session/store/SqliteTQSession.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace tq_session_test
{

// Everything lives in the connection's TEMP database: the store's file never sees it, and the
// counter shares the store's transactions, so a rolled-back write is not counted either.
class TQWriteFault
{
public:
    // The message SQLite gives the failing statement.
    static constexpr const char* k_message = "tq write fault";

    // From now on every row inserted, updated or deleted in the tables the database holds now (rows
    // a foreign key's cascade deletes included) is counted; none fails until fail_at().
    explicit TQWriteFault(tq_session::SqliteTQSession& store) : m_store(store), m_db(store.db_handle())
    {
        // In one savepoint: the counter and its triggers come whole or not at all.
        std::string sql =
            "SAVEPOINT tq_write_fault;"
            "CREATE TEMP TABLE tq_write_fault (writes INTEGER NOT NULL, fail_at INTEGER NOT NULL);"
            "INSERT INTO temp.tq_write_fault VALUES (0, 0);";
        // ABORT undoes the failing statement only; the operation must undo the rest itself.
        const std::string body = std::string(" BEGIN UPDATE tq_write_fault SET writes = writes + 1;"
                                             " SELECT RAISE(ABORT, '") +
                                 k_message + "') FROM tq_write_fault WHERE writes = fail_at; END;";
        for (const std::string& table : main_tables())
            for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            {
                const std::string trigger = "tq_write_fault_" + table + "_" + event;
                sql += "CREATE TEMP TRIGGER " + quoted(trigger) + " BEFORE " + event + " ON " +
                       quoted(table) + body;
                m_triggers.push_back(trigger);
            }
        run(sql + "RELEASE tq_write_fault;");
        if (!m_error.empty())
        {
            run("ROLLBACK TO tq_write_fault; RELEASE tq_write_fault;");
            m_triggers.clear();
        }
    }

    ~TQWriteFault()
    {
        // A connection closed meanwhile took the TEMP objects with it.
        if (m_store.db_handle() != m_db || m_db == nullptr)
            return;
        std::string sql;
        for (const std::string& trigger : m_triggers)
            sql += "DROP TRIGGER IF EXISTS temp." + quoted(trigger) + ";";
        sql += "DROP TABLE IF EXISTS temp.tq_write_fault;";
        sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
    }

    TQWriteFault(const TQWriteFault&) = delete;
    TQWriteFault& operator=(const TQWriteFault&) = delete;

    // Empty when the counter and every trigger were made, else SQLite's first complaint.
    const std::string& error() const { return m_error; }
    bool ok() const { return m_error.empty() && !m_triggers.empty(); }

    // The rows written since creation, as far as the connection keeps them now.
    int writes()
    {
        sqlite3_stmt* stmt = nullptr;
        int count = -1;
        if (sqlite3_prepare_v2(m_db, "SELECT writes FROM temp.tq_write_fault", -1, &stmt, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            count = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        return count;
    }

    // The n-th write since creation aborts its statement (and so does any later write that reaches
    // that count again); 0 fails none.
    void fail_at(int n) { run("UPDATE temp.tq_write_fault SET fail_at = " + std::to_string(n)); }

private:
    static std::string quoted(const std::string& name) { return "\"" + name + "\""; }

    std::vector<std::string> main_tables()
    {
        std::vector<std::string> names;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db,
                               "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE "
                               "'sqlite_%' ORDER BY name",
                               -1, &stmt, nullptr) != SQLITE_OK)
        {
            m_error = sqlite3_errmsg(m_db);
            return names;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW)
            names.push_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return names;
    }

    void run(const std::string& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK && m_error.empty())
            m_error = (message ? message : "SQLite error") + std::string(" in: ") + sql;
        sqlite3_free(message);
    }

    tq_session::SqliteTQSession& m_store;
    sqlite3* m_db;
    std::vector<std::string> m_triggers;
    std::string m_error;
};

} // namespace tq_session_test
