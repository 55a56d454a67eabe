// The two shapes of a store operation, for the store's own sources: a changing operation runs in its
// own transaction unless a batch is open and rolls back on failure; a reading one never rolls back.
#pragma once

#include "session/store/SqliteTQSession.h"
#include "session/errors/TQSessionErrors.h"

#include <boost/current_function.hpp>

#include <type_traits>
#include <utility>

// The operation's full signature, this source file and this line, for the failure result.
#define TQ_HERE (::tq_session::SourceWhere{BOOST_CURRENT_FUNCTION, __FILE__, __LINE__})

namespace tq_session
{
namespace operation_detail
{

template <class Body> ZSDBError run_body(Body& body)
{
    if constexpr (std::is_same<decltype(body()), void>::value)
    {
        body();
        return ZSDBError();
    }
    else
    {
        return body();
    }
}

} // namespace operation_detail

template <class Err, class Body>
ZSDBError SqliteTQSession::run_changing(const SourceWhere& where, Body&& body)
{
    try
    {
        check_open();
        check_batch_usable();
        begin();
        ZSDBError result = operation_detail::run_body(body);
        commit();
        return result;
    }
    catch (...)
    {
        rollback();
        Err error;
        return failure_result(error, where);
    }
}

template <class Err, class Body>
ZSDBError SqliteTQSession::run_changing_with_rollback_journal(const SourceWhere& where, Body&& body)
{
    KeepRollbackJournal keep(*this);
    try
    {
        if (!in_transaction())
            restore_rollback_journal();
    }
    catch (...)
    {
        Err error;
        return failure_result(error, where);
    }
    return run_changing<Err>(where, std::forward<Body>(body));
}

template <class Err, class Body> ZSDBError SqliteTQSession::run_reading(const SourceWhere& where, Body&& body)
{
    try
    {
        check_open();
        return operation_detail::run_body(body);
    }
    catch (...)
    {
        Err error;
        return failure_result(error, where);
    }
}

template <class Err, class Fill>
ZSDBError SqliteTQSession::create_new_db_using_function(const SourceWhere& where, const char* db_path,
                                                        Fill&& fill)
{
    try
    {
        close();
        build_new_db(db_path ? db_path : "", std::function<void()>(fill));
        return ZSDBError();
    }
    catch (...)
    {
        Err error;
        return failure_result(error, where);
    }
}

} // namespace tq_session
