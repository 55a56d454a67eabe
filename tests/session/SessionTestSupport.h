// Helpers for the session store tests: raw SQLite access to the files the store writes, and small
// readers for their contents (temporary folders and file helpers come from tests/support).
#pragma once

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tq_session_test
{

// A plain SQLite connection of the test's own, for fixtures and for looking into the store's files.
class RawDb
{
public:
    explicit RawDb(const std::string& path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
    {
        m_rc = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
    }
    ~RawDb() { sqlite3_close(m_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    bool ok() const { return m_rc == SQLITE_OK; }
    sqlite3* handle() const { return m_db; }

    // Runs SQL text; answers SQLite's result and keeps its message.
    int exec(const std::string& sql)
    {
        char* message = nullptr;
        const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message);
        m_message = message ? message : "";
        sqlite3_free(message);
        return rc;
    }
    const std::string& message() const { return m_message; }

    // The first column of every row, as text ("NULL" for SQL NULL).
    std::vector<std::string> column(const std::string& sql) { return query_on(m_db, sql); }
    std::string value(const std::string& sql)
    {
        const std::vector<std::string> values = column(sql);
        return values.empty() ? std::string("<no row>") : values.front();
    }

    // Column `column` of every row, as text; a failure ends the list with "<error: message>".
    static std::vector<std::string> query_on(sqlite3* db, const std::string& sql, int column = 0)
    {
        std::vector<std::string> values;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        {
            values.push_back(std::string("<error: ") + sqlite3_errmsg(db) + ">");
            return values;
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        {
            const unsigned char* text = sqlite3_column_text(stmt, column);
            values.push_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        if (rc != SQLITE_DONE)
            values.push_back(std::string("<error: ") + sqlite3_errmsg(db) + ">");
        sqlite3_finalize(stmt);
        return values;
    }

private:
    sqlite3* m_db = nullptr;
    int m_rc = SQLITE_ERROR;
    std::string m_message;
};

// Bytes 18 and 19 of an SQLite file as "W.R": the format versions for writing and reading, 1 for the
// rollback journal (every stored session file), 2 for the write-ahead log.
inline std::string sqlite_header_versions(const std::string& file)
{
    const std::string bytes = tq_test::ReadFile(file);
    if (bytes.size() < 20)
        return "<short file>";
    return std::to_string(int(bytes[18])) + "." + std::to_string(int(bytes[19]));
}

// The main database's schema and every row of each of its tables in row-id order, each value with
// its type and all its bytes: two dumps are equal exactly when schema and contents are.
inline std::string database_dump(sqlite3* db)
{
    std::string all;
    for (const std::string& object : RawDb::query_on(db, "SELECT type || ' ' || name || ' ' || ifnull(sql, "
                                                         "'') FROM main.sqlite_master ORDER BY type, name"))
        all += object + "\n";
    for (const std::string& table :
         RawDb::query_on(db, "SELECT name FROM main.sqlite_master WHERE type = 'table' ORDER BY name"))
    {
        all += "[" + table + "]\n";
        sqlite3_stmt* stmt = nullptr;
        const std::string sql = "SELECT * FROM main.\"" + table + "\" ORDER BY rowid";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        {
            all += std::string("<error: ") + sqlite3_errmsg(db) + ">\n";
            continue;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW)
        {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            {
                const int type = sqlite3_column_type(stmt, c);
                const unsigned char* text = sqlite3_column_text(stmt, c);
                all += std::to_string(type) + ":" +
                       std::string(text ? reinterpret_cast<const char*>(text) : "",
                                   static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))) +
                       "|";
            }
            all += "\n";
        }
        sqlite3_finalize(stmt);
    }
    return all;
}

} // namespace tq_session_test
