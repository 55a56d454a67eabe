// SqliteConection: the store's one SQLite connection: opens or creates the file, executes SQL text
// and schema scripts, brackets transactions and registers SQL functions. Every failure throws.
#pragma once

#include <sqlite3.h>

#include <istream>
#include <string>

namespace tq_session
{

class SqliteConection
{
public:
    SqliteConection() = default;
    ~SqliteConection();
    SqliteConection(const SqliteConection&) = delete;
    SqliteConection& operator=(const SqliteConection&) = delete;

    // Opens an existing file read-write; a missing file is an error and nothing is created.
    void open_db(const char* path);
    // Deletes any file at the path that holds something, then creates a new database there. An empty
    // file is already a new database to SQLite: it is kept, and so are the locks held on it.
    void create_new_db(const char* path);
    // Closes the handle if there is one and forgets path and open state; never throws.
    void close();

    void exec(const std::string& sql);
    void begin();
    void commit();
    void rollback();

    // Runs every statement of a script as soon as it is complete. A script that ends inside a
    // statement fails instead of dropping it.
    void run_schema(const std::string& script);
    void run_script(const char* path);

    // The journal mode SQLite answers ("delete", "wal", ...), after asking for `mode` when one is
    // given: SQLite answers the mode it kept when it cannot switch, so the caller compares.
    std::string journal_mode(const char* mode = nullptr);

    void create_function(const char* name, int argument_count, void* user_data,
                         void (*function)(sqlite3_context*, int, sqlite3_value**));

    sqlite3* handle() const { return m_db; }
    const std::string& path() const { return m_path; }
    bool is_open() const { return m_open; }

private:
    void open_with_flags(const char* path, int flags, bool creating);
    void run_lines(std::istream& lines, bool skip_empty_lines);
    void check_rest_of_script(const std::string& rest);

    sqlite3* m_db = nullptr;
    std::string m_path;
    bool m_open = false;
};

} // namespace tq_session
