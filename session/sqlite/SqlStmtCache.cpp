// SqlStmtCache: statements keyed by their text, dropped whenever caching stops or the connection
// changes, so none outlives the handle it was prepared on.
#include "session/sqlite/SqlStmtCache.h"

#include "session/sqlite/SqlStatements.h"

namespace tq_session
{

void SqlStmtCache::set_enabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
        clear();
}

SqlStmt::Ptr SqlStmtCache::get(sqlite3* db, const char* sql)
{
    if (!m_enabled)
        return sql_prepare(db, sql);
    if (db != m_db)
    {
        clear();
        m_db = db;
    }
    Entry& entry = m_statements[sql];
    SqlStmt::Ptr& cached = entry.statement;
    if (!cached || entry.text != sql)
    {
        cached.reset();
        cached = sql_prepare(db, sql);
        entry.text = sql;
    }
    else if (cached.use_count() > 1)
        return sql_prepare(db, sql);
    // A run that failed half-way may have left the statement stepped or bound; both are cleared
    // here, so the error it met is not reported a second time.
    cached->reset_quietly();
    return cached;
}

} // namespace tq_session
