// SqlStmt: every failing SQLite call becomes a sqlite_stmt_error naming the call.
#include "session/sqlite/SqlStmt.h"

#include "session/errors/SqliteErrors.h"

#include <boost/throw_exception.hpp>

namespace tq_session
{

void set_sqlite_stmt_error(sqlite_stmt_error& error, const char* sqlite_function, int rc,
                           const std::string& sql, const std::string& message)
{
    error << errinfo_sqlite_sqlstr(sql) << errinfo_sqlite_function(sqlite_function ? sqlite_function : "")
          << errinfo_sqlite_err_code(rc) << errinfo_sqlite_err_msg(message);
}

SqlStmt::Ptr SqlStmt::create(sqlite3* db, const char* sql, int length)
{
    sqlite3_stmt* stmt = nullptr;
    // The text need not end in a zero byte, so the copy for error reports is cut by length.
    const std::string text = sql ? std::string(sql, static_cast<size_t>(length)) : std::string();
    // Without a connection there is no handle to ask for a message, so a fixed one is used.
    if (!db)
    {
        sqlite_stmt_error e;
        set_sqlite_stmt_error(e, "sqlite3_prepare_v2", SQLITE_MISUSE, text, "no database connection");
        BOOST_THROW_EXCEPTION(e);
    }
    const int rc = sqlite3_prepare_v2(db, sql, length, &stmt, nullptr);
    // SQLite answers SQLITE_OK with a null statement when the text is empty or only a comment.
    // That is reported as SQLITE_MISUSE, so a created SqlStmt starts with a real statement.
    if (rc != SQLITE_OK || !stmt)
    {
        sqlite3_finalize(stmt);
        sqlite_stmt_error e;
        set_sqlite_stmt_error(e, "sqlite3_prepare_v2", rc != SQLITE_OK ? rc : SQLITE_MISUSE, text,
                              rc != SQLITE_OK ? sqlite3_errmsg(db) : "no statement in the text");
        BOOST_THROW_EXCEPTION(e);
    }
    return Ptr(new SqlStmt(stmt));
}

SqlStmt::~SqlStmt()
{
    destroy();
}

// Clearing the pointer makes a second call harmless, the destructor's included. The code returned
// is that of the statement's last failed run, if there was one, and the destructor ignores it.
int SqlStmt::destroy()
{
    int rc = SQLITE_OK;
    if (m_stmt)
    {
        rc = sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    return rc;
}

// Given to SQLite as the destructor of bound bytes: it frees nothing, because the caller keeps
// ownership.
void SqlStmt::dummy_free(void*) {}

std::string SqlStmt::get_sql() const
{
    const char* sql = m_stmt ? sqlite3_sql(m_stmt) : nullptr;
    return sql ? std::string(sql) : std::string();
}

// The message is the connection's latest one, so the error must be built before another SQLite
// call is made on it. After destroy both the SQL and the message are empty.
sqlite_stmt_error SqlStmt::error(const char* sqlite_function, int rc) const
{
    sqlite_stmt_error e;
    sqlite3* db = m_stmt ? sqlite3_db_handle(m_stmt) : nullptr;
    set_sqlite_stmt_error(e, sqlite_function, rc, get_sql(), db ? sqlite3_errmsg(db) : "");
    return e;
}

void SqlStmt::check(const char* sqlite_function, int rc) const
{
    if (rc != SQLITE_OK)
        BOOST_THROW_EXCEPTION(error(sqlite_function, rc));
}

bool SqlStmt::step_raw()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    BOOST_THROW_EXCEPTION(error("step raw", rc));
}

// A throw leaves the statement stepped; it must be reset before it can be bound again.
void SqlStmt::step_done()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_DONE)
        BOOST_THROW_EXCEPTION(error("step done", rc));
}

// Parameters count from 1, while columns count from 0. The length is in bytes, and a null pointer
// binds NULL.
void SqlStmt::bind_text(int index, const char* text, int length)
{
    check("bind_text", sqlite3_bind_text(m_stmt, index, text, length, &SqlStmt::dummy_free));
}

void SqlStmt::bind_blob(int index, const void* data, int length)
{
    check("bind_blob", sqlite3_bind_blob(m_stmt, index, data, length, &SqlStmt::dummy_free));
}

void SqlStmt::bind_null(int index)
{
    check("bind_null", sqlite3_bind_null(m_stmt, index));
}

void SqlStmt::bind_int(int index, int value)
{
    check("sqlite3_bind_int", sqlite3_bind_int(m_stmt, index, value));
}

void SqlStmt::bind_int64(int index, sqlite3_int64 value)
{
    check("sqlite3_bind_int64", sqlite3_bind_int64(m_stmt, index, value));
}

void SqlStmt::bind_double(int index, double value)
{
    check("sqlite3_bind_double", sqlite3_bind_double(m_stmt, index, value));
}

void SqlStmt::bind(int index, const IntOrNull& value)
{
    if (value.is_null())
        bind_null(index);
    else
        bind_int(index, value.value);
}

void SqlStmt::clear_bindings()
{
    check("sqlite3_clear_bindings", sqlite3_clear_bindings(m_stmt));
}

// SQLite refuses new bindings between a step and the reset. Bindings survive the reset, and
// sqlite3_reset returns the error of a failed last step again, so this can throw for a failure
// already reported.
void SqlStmt::reset()
{
    check("sqlite3_reset", sqlite3_reset(m_stmt));
}

// Both result codes are dropped for that reason, and unbinding also lets go of pointers to the
// caller's bytes.
void SqlStmt::reset_quietly()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

// By the byte count: a stored text may hold zero bytes (preset digests do), and stopping at the first
// one would shorten it.
std::string SqlStmt::column_text(int column)
{
    const unsigned char* text = sqlite3_column_text(m_stmt, column);
    if (!text)
        return std::string();
    // The byte count is asked for after the text, since sqlite3_column_text may convert the value
    // first: an integer 42 becomes "42" and counts 2 bytes.
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes > 0 ? bytes : 0));
}

} // namespace tq_session
