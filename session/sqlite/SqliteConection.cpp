// SqliteConection: thin, throwing layer over the sqlite3 calls the store needs.
#include "session/sqlite/SqliteConection.h"

#include "session/sqlite/SqlFileUtils.h"
#include "session/errors/SqliteErrors.h"

#include <boost/throw_exception.hpp>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace tq_session
{

namespace
{

// Owns the message sqlite3_exec hands out, on the success and the failure path alike.
class AutoSqliteErrMsg
{
public:
    AutoSqliteErrMsg() = default;
    // sqlite3_free accepts null, so an object whose pointer SQLite never filled in is destroyed
    // without a special case.
    ~AutoSqliteErrMsg() { sqlite3_free(m_msg); }
    AutoSqliteErrMsg(const AutoSqliteErrMsg&) = delete;
    AutoSqliteErrMsg& operator=(const AutoSqliteErrMsg&) = delete;
    // SQLite stores its allocated message through this address, so use one object per sqlite3_exec
    // call: a second call would overwrite the first pointer before it is freed.
    char** ptr() { return &m_msg; }
    std::string str() const { return m_msg ? std::string(m_msg) : std::string(); }

private:
    char* m_msg = nullptr;
};

} // namespace

SqliteConection::~SqliteConection()
{
    close();
}

void SqliteConection::open_with_flags(const char* path, int flags, bool creating)
{
    m_path = path ? path : "";
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(m_path.c_str(), &db, flags, nullptr);
    m_db = db; // SQLite hands out a handle even on failure; close() releases it
    if (rc != SQLITE_OK)
    {
        // close() clears m_path, so the path is copied first for the error to carry.
        const std::string failed_path = m_path;
        close();
        if (creating)
            BOOST_THROW_EXCEPTION(sqlite_create_new_db_error()
                                  << errinfo_sqlite_db_path(failed_path) << errinfo_sqlite_err_code(rc)
                                  << errinfo_sqlite_function("sqlite3_open_v2"));
        BOOST_THROW_EXCEPTION(sqlite_open_db_error()
                              << errinfo_sqlite_db_path(failed_path) << errinfo_sqlite_err_code(rc)
                              << errinfo_sqlite_function("sqlite3_open_v2"));
    }
    // Set only after a successful open, so m_open being true implies a non-null m_db.
    m_open = true;
}

void SqliteConection::open_db(const char* path)
{
    // open_with_flags overwrites m_db, so a connection still open has to be closed first or its
    // handle would be lost.
    if (m_open)
        close();
    open_with_flags(path, SQLITE_OPEN_READWRITE, false);
}

void SqliteConection::create_new_db(const char* path)
{
    if (m_open)
        close();
    struct stat st;
    // A 4096-byte file is deleted and a 0-byte one skipped; a path that cannot be examined also
    // goes to the delete. Unlinking an empty file would leave its locks on a file that no longer
    // has a name.
    if (!path || ::stat(path, &st) != 0 || st.st_size != 0)
        delete_file_if_exists(path);
    open_with_flags(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, true);
}

void SqliteConection::close()
{
    if (m_db)
    {
        // Statements prepared on this handle must be finalized beforehand: sqlite3_close does not
        // close a connection that still has some.
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    m_path.clear();
    m_open = false;
}

void SqliteConection::exec(const std::string& sql)
{
    // SQLite must never see a null handle: that is undefined behaviour, not an error code.
    if (!m_db)
        BOOST_THROW_EXCEPTION(sqlite_no_connection_error() << errinfo_sqlite_sqlstr(sql));
    AutoSqliteErrMsg message;
    // There is no row callback, so result rows are discarded. Several statements in one text run
    // in order up to the first that fails; outside a transaction the earlier ones stay applied.
    const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, message.ptr());
    if (rc != SQLITE_OK)
        BOOST_THROW_EXCEPTION(sqlite_exec_error()
                              << errinfo_sqlite_err_code(rc) << errinfo_sqlite_function("sqlite3_exec")
                              << errinfo_sqlite_sqlstr(sql) << errinfo_sqlite_err_msg(message.str()));
}

void SqliteConection::begin()
{
    // A plain BEGIN is deferred: locks are taken at the first read or write, so a busy database
    // can show up in a later statement. Transactions do not nest; a second begin() throws.
    exec("BEGIN TRANSACTION;");
}

void SqliteConection::commit()
{
    // END is SQLite's synonym for COMMIT.
    exec("END TRANSACTION;");
}

void SqliteConection::rollback()
{
    // Throws when no transaction is active, which can also be the case after SQLite has rolled
    // back by itself on a severe error.
    exec("ROLLBACK TRANSACTION;");
}

void SqliteConection::run_schema(const std::string& script)
{
    if (!m_open)
        BOOST_THROW_EXCEPTION(sqlite_no_connection_error());
    std::istringstream lines(script);
    run_lines(lines, true);
}

void SqliteConection::run_script(const char* path)
{
    if (!m_open)
        BOOST_THROW_EXCEPTION(sqlite_no_connection_error());
    std::ifstream file(path ? path : "");
    if (!file.is_open())
        BOOST_THROW_EXCEPTION(sqlite_failed_to_open_script_file()
                              << errinfo_sql_script_path(path ? path : ""));
    run_lines(file, false);
}

void SqliteConection::run_lines(std::istream& lines, bool skip_empty_lines)
{
    std::string buffer;
    std::string line;
    while (std::getline(lines, line))
    {
        // The test does not look at context: with skipping on, an empty line inside a multi-line
        // string literal is dropped too.
        if (skip_empty_lines && line.empty())
            continue;
        // getline strips the newline; without putting it back, a "--" comment would swallow the
        // line after it.
        buffer += line;
        buffer += '\n';
        // True once the text ends in a semicolon outside literals, comments and trigger bodies.
        // "CREATE TABLE t(" stays buffered; after "a);" is added, both lines run as one statement.
        if (sqlite3_complete(buffer.c_str()))
        {
            exec(buffer);
            buffer.clear();
        }
    }
    if (!buffer.empty())
        check_rest_of_script(buffer);
}

// What is left after the last complete statement may only be blanks and comments; an unfinished
// statement means the script is damaged or cut short, and running on would hide that.
void SqliteConection::check_rest_of_script(const std::string& rest)
{
    sqlite3_stmt* stmt = nullptr;
    // Compiles without running anything. Blanks and comments alone give SQLITE_OK with a null
    // statement, whereas "SELECT 1" without its semicolon gives a real one and is refused.
    const int rc = sqlite3_prepare_v2(m_db, rest.c_str(), static_cast<int>(rest.size()), &stmt, nullptr);
    const bool blank = rc == SQLITE_OK && stmt == nullptr;
    const std::string sqlite_message = rc != SQLITE_OK ? sqlite3_errmsg(m_db) : "";
    sqlite3_finalize(stmt);
    if (blank)
        return;
    // An unterminated but valid statement leaves rc at SQLITE_OK, so SQLITE_ERROR is reported in
    // its place.
    BOOST_THROW_EXCEPTION(sqlite_exec_error()
                          << errinfo_sqlite_err_code(rc != SQLITE_OK ? rc : SQLITE_ERROR)
                          << errinfo_sqlite_function("sqlite3_complete") << errinfo_sqlite_sqlstr(rest)
                          << errinfo_sqlite_err_msg(
                                 sqlite_message.empty()
                                     ? "incomplete SQL statement at the end of the script"
                                     : "incomplete SQL statement at the end of the script: " +
                                           sqlite_message));
}

std::string SqliteConection::journal_mode(const char* mode)
{
    const std::string sql =
        mode ? std::string("PRAGMA journal_mode = ") + mode + ";" : "PRAGMA journal_mode;";
    if (!m_db)
        BOOST_THROW_EXCEPTION(sqlite_no_connection_error() << errinfo_sqlite_sqlstr(sql));
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr);
    std::string answer;
    if (rc == SQLITE_OK)
    {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
        {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            // Copied now, because the text belongs to the statement and is gone once that is
            // finalized.
            answer = text ? reinterpret_cast<const char*>(text) : "";
            // A row counts as success; a step that ends without one leaves SQLITE_DONE in rc and
            // so throws below.
            rc = SQLITE_OK;
        }
    }
    // Read before finalizing, since later calls on the connection may replace the message.
    const std::string message = rc != SQLITE_OK ? sqlite3_errmsg(m_db) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK)
        BOOST_THROW_EXCEPTION(sqlite_exec_error()
                              << errinfo_sqlite_err_code(rc) << errinfo_sqlite_function("sqlite3_step")
                              << errinfo_sqlite_sqlstr(sql) << errinfo_sqlite_err_msg(message));
    return answer;
}

void SqliteConection::create_function(const char* name, int argument_count, void* user_data,
                                      void (*function)(sqlite3_context*, int, sqlite3_value**))
{
    if (!m_db)
        BOOST_THROW_EXCEPTION(sqlite_no_connection_error() << errinfo_func_name(name ? name : ""));
    // Registers a scalar function, hence no step and final callbacks. No destructor is passed
    // either, so user_data stays the caller's and must outlive its use by the connection. An
    // argument_count of -1 accepts any number of arguments.
    const int rc = sqlite3_create_function_v2(m_db, name, argument_count, SQLITE_UTF8, user_data, function,
                                              nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        BOOST_THROW_EXCEPTION(sqlite_create_function_error()
                              << errinfo_sqlite_err_code(rc) << errinfo_func_name(name ? name : ""));
}

} // namespace tq_session
