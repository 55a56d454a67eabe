// SqliteTQSession: creating, opening, upgrading, tuning and closing the session database.
//
// A new database is built in a temporary file beside the target and renamed over it only once its
// schema script has run completely, so a failing script never costs the caller the old file.
#include "session/store/SqliteOperation.h"

#include "session/sqlite/SqlFileUtils.h"
#include "session/sqlite/TemporaryBeside.h"
#include "session/errors/SqliteErrors.h"

#include <boost/throw_exception.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tq_session
{

namespace
{

// Makes a rename in the folder survive a power failure; a folder that cannot be synced is no error.
void sync_folder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

void delete_side_files(const std::string& db_path)
{
    safe_delete_file_if_exists((db_path + "-journal").c_str());
    safe_delete_file_if_exists((db_path + "-wal").c_str());
    safe_delete_file_if_exists((db_path + "-shm").c_str());
}

} // namespace

SqliteTQSession::SqliteTQSession() = default;

SqliteTQSession::~SqliteTQSession() = default;

void SqliteTQSession::close()
{
    m_statements.clear();
    m_connection.close();
    m_next_id.clear();
}

void SqliteTQSession::apply_pragma_settings()
{
    m_connection.exec("PRAGMA foreign_keys = ON;");
    m_connection.exec("PRAGMA locking_mode = EXCLUSIVE;");
    m_connection.exec("PRAGMA temp_store = 2;");
}

// In exclusive locking mode a lock once taken is kept until the connection closes, but a plain read
// only takes a shared one: another process could still read the file. Taking the exclusive lock now
// keeps every other process out for as long as the session is open.
void SqliteTQSession::take_file_lock()
{
    m_connection.exec("BEGIN EXCLUSIVE TRANSACTION;");
    m_connection.commit();
}

void SqliteTQSession::analyze_db()
{
    m_connection.exec("ANALYZE;");
}

void SqliteTQSession::open_existing(const char* db_path)
{
    // SQLite takes an empty file for a new database and writes its first page on the first commit:
    // the open would fail for want of a schema, yet leave a database where the empty file was.
    struct stat st;
    if (db_path && ::stat(db_path, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
        BOOST_THROW_EXCEPTION(sqlite_open_db_error()
                              << errinfo_sqlite_db_path(db_path) << errinfo_sqlite_err_code(SQLITE_NOTADB)
                              << errinfo_sqlite_function("open")
                              << errinfo_sqlite_err_msg("the file is empty: it holds no session"));
    m_connection.open_db(db_path);
    apply_pragma_settings();
    take_file_lock();
    init_next_id(m_connection.handle());
    attach_next_id_function_to_db();
}

void SqliteTQSession::build_new_db(const std::string& db_path, const std::function<void()>& fill)
{
    // Each killed creation would otherwise leave a whole session's worth of bytes behind.
    TemporaryBeside::remove_stale(db_path);
    // Held locked until the rename, so that no other creation takes it for a killed one's.
    TemporaryBeside reserved(db_path);
    if (!reserved.ok())
        BOOST_THROW_EXCEPTION(sqlite_create_new_db_error()
                              << errinfo_sqlite_db_path(db_path) << errinfo_sqlite_err_code(SQLITE_CANTOPEN)
                              << errinfo_sqlite_function("mkstemp")
                              << errinfo_sqlite_err_msg(std::strerror(reserved.error())));
    ::fchmod(reserved.fd(), 0644); // the mode SQLite gives the files it creates
    const std::string temporary = reserved.path();
    m_statements.clear();
    try
    {
        m_connection.create_new_db(temporary.c_str());
        apply_pragma_settings();
        m_connection.begin();
        fill();
        m_connection.commit();
        m_connection.close();
        // A journal left beside the old file would be taken for the new file's and played back into it.
        delete_side_files(db_path);
        delete_side_files(temporary);
        if (std::rename(temporary.c_str(), db_path.c_str()) != 0)
        {
            const int err = errno;
            BOOST_THROW_EXCEPTION(sqlite_create_new_db_error() << errinfo_sqlite_db_path(db_path)
                                                               << errinfo_sqlite_err_code(SQLITE_CANTOPEN)
                                                               << errinfo_sqlite_function("rename")
                                                               << errinfo_sqlite_err_msg(std::strerror(err)));
        }
        sync_folder(folder_of(db_path));
    }
    catch (...)
    {
        m_connection.close();
        safe_delete_file_if_exists(temporary.c_str());
        delete_side_files(temporary);
        throw;
    }
    // Renamed, the file is the session's: a descriptor of ours closed after SQLite has opened it would
    // drop SQLite's locks on it.
    reserved.release();
    open_existing(db_path.c_str());
    // A batch that was open goes on in the new database, as if the creation had been part of it.
    if (m_batch_depth > 0)
        m_connection.begin();
}

ZSDBError SqliteTQSession::i_create_new_db_using_schema_path(const char* db_path, const char* script_path)
{
    const std::string script = script_path ? script_path : "";
    return create_new_db_using_function<tq_session_create_new_db_using_schema_path_error>(
        TQ_HERE, db_path, [this, script] { m_connection.run_script(script.c_str()); });
}

ZSDBError SqliteTQSession::i_create_new_db_using_schema_cmd(const char* db_path, const char* script)
{
    const std::string text = script ? script : "";
    return create_new_db_using_function<tq_session_create_new_db_using_schema_cmd_error>(
        TQ_HERE, db_path, [this, &text] { m_connection.run_schema(text); });
}

ZSDBError SqliteTQSession::i_open(const char* db_path, const MapTQDBUpdateSchemas& schemas)
{
    try
    {
        if (m_connection.is_open())
            close();
        TemporaryBeside::remove_stale(db_path ? db_path : "");
        open_existing(db_path ? db_path : "");
        m_update_schemas = schemas;
        return ZSDBError();
    }
    catch (...)
    {
        close();
        tq_session_open_error error;
        return failure_result(error, TQ_HERE);
    }
}

bool SqliteTQSession::i_is_open()
{
    return m_connection.is_open();
}

ZSDBError SqliteTQSession::i_close()
{
    try
    {
        close();
        return ZSDBError();
    }
    catch (...)
    {
        tq_session_close_error error;
        return failure_result(error, TQ_HERE);
    }
}

ZSDBError SqliteTQSession::i_tune_db()
{
    return run_reading<tq_session_tune_db_error>(TQ_HERE, [this] { analyze_db(); });
}

bool SqliteTQSession::update_db_schema_to_1_1(boost::exception_ptr& cause)
{
    try
    {
        const auto script = m_update_schemas.find(tq_db_version{1, 1});
        if (script == m_update_schemas.end())
            return false;
        m_connection.run_schema(script->second);
        set_file_format_version(1, 1);
        return true;
    }
    catch (...)
    {
        cause = boost::current_exception();
        return false;
    }
}

bool SqliteTQSession::update_db_schema_to_1_2(boost::exception_ptr& cause)
{
    try
    {
        int major = -1;
        int minor = -1;
        if (i_get_file_format_version(major, minor).code == eDB_Success && major == 1 && minor == 0)
        {
            if (!update_db_schema_to_1_1(cause))
                return false;
        }
        const auto script = m_update_schemas.find(tq_db_version{1, 2});
        if (script == m_update_schemas.end())
            return false;
        m_connection.run_schema(script->second);
        set_file_format_version(1, 2);
        return true;
    }
    catch (...)
    {
        cause = boost::current_exception();
        return false;
    }
}

ZSDBError SqliteTQSession::i_update_schema_to(int major, int minor)
{
    (void)major; // only the minor number chooses the upgrade
    return run_changing<tq_session_i_update_schema_to_error>(
        TQ_HERE,
        [this, minor]
        {
            // An upgrade never relabels a newer file as an older format: a newer 1.x is already past
            // the target, and a newer major is a layout this program does not know.
            int current_major = -1;
            int current_minor = -1;
            if (i_get_file_format_version(current_major, current_minor).ok())
            {
                if (current_major > 1)
                    BOOST_THROW_EXCEPTION(
                        tq_session_i_update_schema_to_error() << errinfo_tq_session_err_msg_error(
                            "The session database is at format " + std::to_string(current_major) + "." +
                            std::to_string(current_minor) +
                            ", newer than this program knows: it is left as it is"));
                if (current_major == 1 && current_minor > minor)
                    return;
            }
            boost::exception_ptr cause;
            bool done = false;
            if (minor == 2)
                done = update_db_schema_to_1_2(cause);
            else if (minor == 1)
                done = update_db_schema_to_1_1(cause);
            if (done)
                return;
            tq_session_i_update_schema_to_error error;
            error << errinfo_tq_session_err_msg_error(
                minor == 1 || minor == 2
                    ? "Upgrade of the session database to format 1." + std::to_string(minor) +
                          " failed (a missing upgrade script or a failing one)"
                    : "No upgrade of the session database to format 1." + std::to_string(minor));
            if (cause)
                error << errinfo_tq_session_nested_error(cause);
            BOOST_THROW_EXCEPTION(error);
        });
}

ZSDBError SqliteTQSession::i_lock_updates()
{
    return ZSDBError(eDB_NotImplemented, "lock update not implemented");
}

ZSDBError SqliteTQSession::i_unlock_updates()
{
    return ZSDBError(eDB_NotImplemented, "unlock updates not implemented");
}

bool SqliteTQSession::i_is_lock_updates()
{
    return false;
}

} // namespace tq_session
