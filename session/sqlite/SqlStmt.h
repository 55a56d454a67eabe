// SqlStmt: one prepared statement, shared by reference count and finalised with its last owner.
// Binding, stepping and resetting throw sqlite_stmt_error with the statement's SQL and SQLite's message.
#pragma once

#include "session/sqlite/ValueOrNull.h"

#include <boost/shared_ptr.hpp>
#include <sqlite3.h>

#include <string>

namespace tq_session
{

// Only named here: the sources that throw or catch it include session/errors/SqliteErrors.h, so the
// many that only run statements take none of Boost's exception headers along.
struct sqlite_stmt_error;

class SqlStmt
{
public:
    typedef boost::shared_ptr<SqlStmt> Ptr;

    // Prepares the first statement of the first `length` bytes of the text.
    static Ptr create(sqlite3* db, const char* sql, int length);
    ~SqlStmt();
    SqlStmt(const SqlStmt&) = delete;
    SqlStmt& operator=(const SqlStmt&) = delete;

    // True for a row, false when done; any other result throws.
    bool step_raw();
    // The statement must run to completion; a row counts as a failure.
    void step_done();

    // Texts and blobs are bound without a copy: the bytes must outlive the statement's run.
    void bind_text(int index, const char* text, int length);
    void bind_blob(int index, const void* data, int length);
    void bind_null(int index);
    void bind_int(int index, int value);
    void bind_int64(int index, sqlite3_int64 value);
    void bind_double(int index, double value);
    void bind(int index, const IntOrNull& value);
    void clear_bindings();
    void reset();
    // Reset and unbound for another run, whatever the last run met; never throws.
    void reset_quietly();

    // The column's text with all its bytes, zero bytes included; NULL gives the empty text.
    std::string column_text(int column);
    int column_int(int column) { return sqlite3_column_int(m_stmt, column); }
    sqlite3_int64 column_int64(int column) { return sqlite3_column_int64(m_stmt, column); }
    double column_double(int column) { return sqlite3_column_double(m_stmt, column); }
    int column_type(int column) { return sqlite3_column_type(m_stmt, column); }

    std::string get_sql() const;
    sqlite_stmt_error error(const char* sqlite_function, int rc) const;
    int destroy();
    static void dummy_free(void*);

private:
    explicit SqlStmt(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    void check(const char* sqlite_function, int rc) const;

    sqlite3_stmt* m_stmt;
};

// Attaches, in this order, the SQL text, the SQLite call, its result code and SQLite's message.
void set_sqlite_stmt_error(sqlite_stmt_error& error, const char* sqlite_function, int rc,
                           const std::string& sql, const std::string& message);

} // namespace tq_session
