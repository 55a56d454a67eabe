// SqliteTQSession: row ids from per-table counters, also offered to SQL as get_next_id('table').
#include "session/store/SqliteOperation.h"

namespace tq_session
{

namespace
{

// The tables whose counters are preset from their contents when a database is opened.
const char* const k_counted_tables[] = {"zpapi",           "rack",     "plug",   "plugin_preset",
                                        "snapshot_plugin", "snapshot", "device", "connection"};

} // namespace

int SqliteTQSession::next_id(const std::string& table_name)
{
    return m_next_id.next_id(table_name);
}

void SqliteTQSession::init_next_id(sqlite3* db)
{
    m_next_id.init(db, k_counted_tables,
                   static_cast<int>(sizeof k_counted_tables / sizeof k_counted_tables[0]));
}

void SqliteTQSession::attach_next_id_function_to_db()
{
    m_connection.create_function("get_next_id", 1, this, &SqliteTQSession::s_sqlite3_next_id);
}

void SqliteTQSession::s_sqlite3_next_id(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    static_cast<SqliteTQSession*>(sqlite3_user_data(context))->sqlite3_next_id(context, argc, argv);
}

void SqliteTQSession::sqlite3_next_id(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc == 1 && sqlite3_value_type(argv[0]) == SQLITE_TEXT)
    {
        // No exception may cross SQLite's C frames.
        try
        {
            const unsigned char* name = sqlite3_value_text(argv[0]);
            sqlite3_result_int(context, next_id(name ? reinterpret_cast<const char*>(name) : ""));
        }
        catch (...)
        {
            sqlite3_result_error_nomem(context);
        }
        return;
    }
    sqlite3_result_error(context, "ERROR: get_next_id function expected TEXT parameter, different type given",
                         -1);
}

} // namespace tq_session
