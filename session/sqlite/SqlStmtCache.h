// SqlStmtCache: prepared statements kept by their SQL text for a long run of similar writes (an XML
// session import), so that each text is compiled once instead of once per row.
#pragma once

#include "session/sqlite/SqlStmt.h"

#include <sqlite3.h>

#include <string>
#include <unordered_map>

namespace tq_session
{

class SqlStmtCache
{
public:
    SqlStmtCache() = default;
    SqlStmtCache(const SqlStmtCache&) = delete;
    SqlStmtCache& operator=(const SqlStmtCache&) = delete;

    // While off, every request prepares a new statement, as if there were no cache.
    void set_enabled(bool enabled);
    bool enabled() const { return m_enabled; }

    // A statement for the text, reset and without bindings. A cached one is handed out only when no
    // other holder is still running it (a nested use of the same text gets a fresh one).
    SqlStmt::Ptr get(sqlite3* db, const char* sql);

    // Finalises the cached statements; must happen before their connection closes.
    void clear() { m_statements.clear(); }

private:
    // Found by the address of the text (the store's texts are constants), kept with a copy of it, so
    // that another text at a reused address is prepared anew instead of mistaken for the old one.
    struct Entry
    {
        std::string text;
        SqlStmt::Ptr statement;
    };

    bool m_enabled = false;
    sqlite3* m_db = nullptr;
    std::unordered_map<const char*, Entry> m_statements;
};

// Turns a cache on for a scope and empties it when the scope ends, however it ends.
class SqlStmtCacheScope
{
public:
    explicit SqlStmtCacheScope(SqlStmtCache& cache) : m_cache(cache) { m_cache.set_enabled(true); }
    ~SqlStmtCacheScope() { m_cache.set_enabled(false); }
    SqlStmtCacheScope(const SqlStmtCacheScope&) = delete;
    SqlStmtCacheScope& operator=(const SqlStmtCacheScope&) = delete;

private:
    SqlStmtCache& m_cache;
};

} // namespace tq_session
