// SqliteTQSession: transactions, nested batches and the rule that turns a failure into a result.
//
// A failing change inside a batch rolls the batch's transaction back at once, but the batch stays
// open (its depth is kept) and marked failed: later changes are refused, so they cannot commit one
// by one, and every commit of the batch reports the failure, the outermost one clearing it.
#include "session/store/SqliteOperation.h"

#include <boost/exception/diagnostic_information.hpp>
#include <boost/throw_exception.hpp>

namespace tq_session
{

void SqliteTQSession::check_open() const
{
    if (!m_connection.is_open())
        BOOST_THROW_EXCEPTION(tq_session_database_not_open_error()
                              << errinfo_tq_session_err_msg_error("No database connection open"));
}

void SqliteTQSession::check_batch_usable() const
{
    if (m_batch_failed)
        BOOST_THROW_EXCEPTION(tq_session_batch_failed_error() << errinfo_tq_session_err_msg_error(
                                  "Change refused: the open batch has failed and was rolled back"));
}

void SqliteTQSession::begin()
{
    if (m_batch_depth == 0)
    {
        use_write_ahead_log();
        set_log_sync_waits(!(m_log_sync_deferred_next && m_write_ahead));
        m_connection.begin();
    }
}

void SqliteTQSession::commit()
{
    if (m_batch_depth == 0)
        m_connection.commit();
}

void SqliteTQSession::rollback()
{
    if (!m_connection.is_open())
        return;
    if (m_batch_depth > 0)
        m_batch_failed = true;
    // With no transaction left (a batch that failed earlier) SQLite refuses; nothing is lost by that.
    if (sqlite3_get_autocommit(m_connection.handle()) == 0)
    {
        try
        {
            m_connection.rollback();
        }
        catch (...)
        {
        }
    }
}

ZSDBError SqliteTQSession::failure_result(boost::exception& error, const SourceWhere& where, int forced_code)
{
    error << errinfo_tq_session_nested_error(boost::current_exception())
          << boost::throw_function(where.function) << boost::throw_file(where.file)
          << boost::throw_line(where.line);
    const std::string message = boost::diagnostic_information(error);

    ZEDB_Error_Codes code;
    if (forced_code != 0)
        code = static_cast<ZEDB_Error_Codes>(forced_code);
    else if (!m_connection.is_open())
        code = eDB_NoDatabaseOpen;
    else if (m_batch_depth > 0)
        code = eDB_FailedInBatch;
    else
        code = eDB_Failed;
    if (m_batch_failed && m_batch_failure.empty())
        m_batch_failure = message;
    return ZSDBError(code, message);
}

ZSDBError SqliteTQSession::not_implemented(const char* operation) const
{
    return ZSDBError(eDB_NotImplemented, std::string("not implemented: ") + operation);
}

ZSDBError SqliteTQSession::i_begin_batch()
{
    try
    {
        check_open();
        if (m_batch_failed)
        {
            // Still counted, so that the caller's matching commit keeps the nesting balanced.
            ++m_batch_depth;
            check_batch_usable();
        }
        if (m_batch_depth == 0)
        {
            use_write_ahead_log();
            set_log_sync_waits(true);
            m_connection.begin();
        }
        ++m_batch_depth;
        return ZSDBError();
    }
    catch (...)
    {
        rollback();
        tq_session_begin_batch_error error;
        return failure_result(error, TQ_HERE);
    }
}

ZSDBError SqliteTQSession::i_commit_batch()
{
    try
    {
        check_open();
        if (m_batch_depth == 0)
            return ZSDBError();
        --m_batch_depth;
        if (m_batch_failed)
        {
            std::string failure = m_batch_failure;
            if (m_batch_depth == 0)
            {
                m_batch_failed = false;
                m_batch_failure.clear();
                // Nothing of a failed batch may be committed later, also what ran after a new
                // database was created inside it.
                if (sqlite3_get_autocommit(m_connection.handle()) == 0)
                    m_connection.rollback();
            }
            BOOST_THROW_EXCEPTION(
                tq_session_batch_failed_error() << errinfo_tq_session_err_msg_error(
                    "The batch failed and none of its changes were stored. First failure:\n" + failure));
        }
        if (m_batch_depth == 0)
            m_connection.commit();
        return ZSDBError();
    }
    catch (const tq_session_batch_failed_error&)
    {
        tq_session_commit_batch_error error;
        return failure_result(error, TQ_HERE, eDB_FailedInBatch);
    }
    catch (...)
    {
        // A commit SQLite refused can leave the transaction open; end it so the next change starts clean.
        if (m_connection.is_open() && m_batch_depth == 0 &&
            sqlite3_get_autocommit(m_connection.handle()) == 0)
        {
            try
            {
                m_connection.rollback();
            }
            catch (...)
            {
            }
        }
        tq_session_commit_batch_error error;
        return failure_result(error, TQ_HERE);
    }
}

} // namespace tq_session
