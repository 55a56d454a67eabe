// SqliteTQSession: creating, opening, upgrading, tuning and closing the session database.
//
// A new database is built in a temporary file beside the target and renamed over it only once its
// schema script has run completely, so a failing script never costs the caller the old file.
#include "session/store/SqliteOperation.h"

#include "session/sqlite/SqlFileUtils.h"
#include "session/sqlite/SqlStatements.h"
#include "session/sqlite/TemporaryBeside.h"
#include "session/errors/SqliteErrors.h"

#include <boost/exception_ptr.hpp>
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

SqliteTQSession::SqliteTQSession()
{
    m_kept_statements.set_enabled(true);
}

SqliteTQSession::~SqliteTQSession()
{
    close();
}

void SqliteTQSession::clear_statements()
{
    m_statements.clear();
    {
        std::lock_guard<std::mutex> lock(m_kept_mutex);
        m_kept_statements.clear();
    }
    m_number_index_missing = false;
}

bool SqliteTQSession::in_transaction() const
{
    return m_connection.is_open() && sqlite3_get_autocommit(m_connection.handle()) == 0;
}

void SqliteTQSession::use_write_ahead_log()
{
    if (m_write_ahead || m_write_ahead_tried || !m_write_ahead_allowed || m_keep_rollback_journal > 0 ||
        in_transaction())
        return;
    m_write_ahead_tried = true;
    try
    {
        m_write_ahead = m_connection.journal_mode("WAL") == "wal";
        // SQLite opens the log, with the exclusive lock it keeps, at the next read.
        if (m_write_ahead)
            m_connection.exec("SELECT count(*) FROM sqlite_master;");
        struct stat st;
        m_log_inode = m_write_ahead && ::stat((m_connection.path() + "-wal").c_str(), &st) == 0
                          ? static_cast<unsigned long long>(st.st_ino)
                          : 0;
    }
    catch (...)
    {
        // The switch is one transaction of its own: refused or failed, the file keeps its rollback
        // journal and the change goes on with it.
        try
        {
            m_write_ahead = m_connection.journal_mode() == "wal";
        }
        catch (...)
        {
        }
    }
}

void SqliteTQSession::set_log_sync_waits(bool waits)
{
    if (waits == m_log_sync_waits || !m_connection.is_open())
        return;
    m_connection.exec(waits ? "PRAGMA synchronous = FULL;" : "PRAGMA synchronous = NORMAL;");
    m_log_sync_waits = waits;
}

bool SqliteTQSession::file_is_still_ours() const
{
    struct stat st;
    return m_connection.is_open() && ::stat(m_connection.path().c_str(), &st) == 0 &&
           static_cast<unsigned long long>(st.st_dev) == m_file_device &&
           static_cast<unsigned long long>(st.st_ino) == m_file_inode;
}

void SqliteTQSession::restore_rollback_journal()
{
    if (!m_write_ahead || !m_connection.is_open())
        return;
    // A file deleted or replaced while open is no longer the session's to change: closing lets
    // SQLite take the log into the file it has open, and the stranger at the path keeps every byte.
    if (!file_is_still_ours())
        return;
    // Statements kept for reuse hold no lock once reset, but a finished cache is the safer start.
    clear_statements();
    set_log_sync_waits(true); // the rollback journal is safe with nothing less
    const std::string mode = m_connection.journal_mode("DELETE");
    if (mode != "delete")
        BOOST_THROW_EXCEPTION(sqlite_exec_error()
                              << errinfo_sqlite_db_path(m_connection.path())
                              << errinfo_sqlite_err_code(SQLITE_ERROR)
                              << errinfo_sqlite_function("sqlite3_step")
                              << errinfo_sqlite_sqlstr("PRAGMA journal_mode = DELETE;")
                              << errinfo_sqlite_err_msg(
                                     "the rollback journal could not be restored; the journal "
                                     "mode stays " +
                                     mode));
    m_write_ahead = false;
    m_write_ahead_tried = false;
}

void SqliteTQSession::set_write_ahead_log_allowed(bool allowed)
{
    m_write_ahead_allowed = allowed;
    if (!allowed && !in_transaction())
        restore_rollback_journal();
}

void SqliteTQSession::close_restoring_journal()
{
    clear_statements();
    boost::exception_ptr failure;
    try
    {
        // A batch left open is given up, as closing would; only then can the journal change.
        if (in_transaction())
            m_connection.rollback();
        restore_rollback_journal();
    }
    catch (...)
    {
        failure = boost::current_exception();
    }
    // SQLite leaves the log of a file that was deleted or replaced where it is; beside the new file
    // it would be taken for that file's own at its next open and played into it.
    if (m_write_ahead && m_connection.is_open() && !file_is_still_ours())
    {
        const std::string log = m_connection.path() + "-wal";
        struct stat st;
        if (m_log_inode != 0 && ::stat(log.c_str(), &st) == 0 &&
            static_cast<unsigned long long>(st.st_ino) == m_log_inode &&
            static_cast<unsigned long long>(st.st_dev) == m_file_device)
            ::unlink(log.c_str());
    }
    m_connection.close();
    m_next_id.clear();
    {
        std::lock_guard<std::mutex> remembered(m_rack_flags_mutex);
        m_rack_flags.clear();
    }
    m_write_ahead = false;
    m_write_ahead_tried = false;
    m_log_sync_waits = true;
    if (failure)
        boost::rethrow_exception(failure);
}

void SqliteTQSession::close()
{
    try
    {
        close_restoring_journal();
    }
    catch (...)
    {
        // Closed all the same; the log beside the file holds the last commits for the next open.
    }
}

void SqliteTQSession::apply_pragma_settings()
{
    m_connection.exec("PRAGMA foreign_keys = ON;");
    // Set before the first read, so that a file in write-ahead-log mode needs no shared memory.
    m_connection.exec("PRAGMA locking_mode = EXCLUSIVE;");
    m_connection.exec("PRAGMA temp_store = 2;");
    // SQLite's default; with the write-ahead log it is what makes every commit reach the disk (a
    // recall's reaches it with the next one: set_log_sync_waits).
    m_connection.exec("PRAGMA synchronous = FULL;");
    m_log_sync_waits = true;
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
    m_write_ahead = false;
    m_write_ahead_tried = false;
    m_file_device = 0;
    m_file_inode = 0;
    m_log_inode = 0;
    if (::stat(db_path, &st) == 0)
    {
        m_file_device = static_cast<unsigned long long>(st.st_dev);
        m_file_inode = static_cast<unsigned long long>(st.st_ino);
    }
    apply_pragma_settings();
    take_file_lock();
    // A file left in write-ahead-log mode (its session was killed, or closed on a full disk) has its
    // last commits in the log: the first read took them in, and the file goes back to the rollback
    // journal at once when it can. When the disk has no room for that, the session opens with the
    // log in place: every commit is there, and the next close or open folds it in.
    if (m_connection.journal_mode() == "wal")
    {
        m_write_ahead = true;
        try
        {
            restore_rollback_journal();
        }
        catch (...)
        {
            m_write_ahead_tried = true;
            struct stat log;
            if (::stat((std::string(db_path) + "-wal").c_str(), &log) == 0)
                m_log_inode = static_cast<unsigned long long>(log.st_ino);
        }
    }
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
    clear_statements();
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
        close_restoring_journal();
        return ZSDBError();
    }
    catch (...)
    {
        // Closed all the same: the log stays beside the file with every commit, for the next open.
        tq_session_close_error error;
        error << errinfo_tq_session_err_msg_error(
            "The session is closed, but its write-ahead log could not be folded into the file (no room "
            "on its disk?): the log stays beside the file with every change, and the next open takes "
            "it in");
        return failure_result(error, TQ_HERE);
    }
}

void SqliteTQSession::copy_db_to(const std::string& path)
{
    // A backup cannot read through a connection that is writing, and inside a batch this one holds
    // the batch's write transaction (the engine's idle pass runs its remote commands, a save among
    // them, in one). What the batch did so far is committed first, as a save outside any batch finds
    // it, and the batch goes on in a transaction of its own after the copy.
    const bool resume = m_batch_depth > 0 && !m_batch_failed && in_transaction();
    if (resume)
        m_connection.commit();
    struct ResumeBatch
    {
        SqliteTQSession& session;
        bool resume;
        ~ResumeBatch()
        {
            if (!resume || session.in_transaction())
                return;
            try
            {
                session.m_connection.begin();
            }
            catch (...)
            {
                // The batch's next change then runs on its own, as outside a batch.
            }
        }
    } resumeBatch{*this, resume};
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string message;
    // Page by page through this connection, which reads the log as well as the file: nothing is
    // written where the session lives.
    if (rc == SQLITE_OK)
    {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", m_connection.handle(), "main");
        if (backup == nullptr)
            rc = sqlite3_errcode(target);
        else
        {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    if (rc != SQLITE_OK && target != nullptr)
        message = sqlite3_errmsg(target);
    sqlite3_close(target);
    target = nullptr;
    // The copy carries the session's journal mode in its header: it goes back to the rollback journal,
    // so that the file is whole by itself wherever it is taken.
    if (rc == SQLITE_OK)
    {
        rc = sqlite3_open_v2(path.c_str(), &target, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(target, "PRAGMA journal_mode = DELETE;", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && target != nullptr)
            message = sqlite3_errmsg(target);
        sqlite3_close(target);
    }
    if (rc == SQLITE_OK)
        return;
    delete_side_files(path);
    BOOST_THROW_EXCEPTION(sqlite_exec_error()
                          << errinfo_sqlite_db_path(path) << errinfo_sqlite_err_code(rc)
                          << errinfo_sqlite_function("sqlite3_backup_step")
                          << errinfo_sqlite_err_msg(message.empty() ? sqlite3_errstr(rc) : message));
}

ZSDBError SqliteTQSession::i_copy_db_to(const char* path)
{
    const std::string target = path ? path : "";
    return run_reading<tq_session_copy_db_to_error>(TQ_HERE, [this, &target] { copy_db_to(target); });
}

ZSDBError SqliteTQSession::i_tune_db()
{
    return tune_db(TQ_HERE, false);
}

ZSDBError SqliteTQSession::i_tune_db_unless_tuned()
{
    return tune_db(TQ_HERE, true);
}

ZSDBError SqliteTQSession::tune_db(const SourceWhere& where, bool unless_tuned)
{
    // The engine copies the file straight after tuning it (a database save): nothing may stay in
    // the log then. Inside a batch the journal cannot change; the batch's own rows are not in the
    // file either way.
    return run_reading<tq_session_tune_db_error>(where,
                                                 [this, unless_tuned]
                                                 {
                                                     int tuned = 0;
                                                     if (unless_tuned)
                                                         sql_select_one(
                                                             m_connection.handle(),
                                                             "SELECT count(*) FROM sqlite_master WHERE "
                                                             "type = 'table' AND name = 'sqlite_stat1'",
                                                             tuned);
                                                     if (tuned == 0)
                                                         analyze_db();
                                                     if (!in_transaction())
                                                         restore_rollback_journal();
                                                 });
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
    // With the rollback journal, put back first when earlier changes of this session switched to the
    // log: a failing upgrade is rolled back out of the file itself, which keeps every byte.
    return run_changing_with_rollback_journal<tq_session_i_update_schema_to_error>(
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
