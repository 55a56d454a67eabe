// TQSessionWrapper: each operation holds the lock of its mode for exactly the call to its target.
// The lock count and the target change only under the exclusive lock and are read under either.
#include "session/wrapper/TQSessionWrapper.h"

#include <boost/interprocess/sync/scoped_lock.hpp>
#include <boost/interprocess/sync/sharable_lock.hpp>

namespace tq_session
{

namespace
{

typedef boost::interprocess::interprocess_upgradable_mutex Mutex;
typedef boost::interprocess::scoped_lock<Mutex> ExclusiveLock;
typedef boost::interprocess::sharable_lock<Mutex> SharedLock;

} // namespace

TQSessionWrapper::TQSessionWrapper() : TQSessionWrapper(std::unique_ptr<SqliteTQSession>(new SqliteTQSession))
{
}

TQSessionWrapper::TQSessionWrapper(std::unique_ptr<SqliteTQSession> store)
    : m_store(std::move(store)), m_update_lock(m_store.get()), m_target(m_store.get())
{
}

// The update lock goes first, then the store, whose connection closes any open database.
TQSessionWrapper::~TQSessionWrapper() = default;

ZSDBError TQSessionWrapper::i_lock_updates()
{
    ExclusiveLock lock(m_mutex);
    ++m_lock_count;
    m_target = &m_update_lock;
    return ZSDBError();
}

ZSDBError TQSessionWrapper::i_unlock_updates()
{
    ExclusiveLock lock(m_mutex);
    if (m_lock_count == 0)
        return ZSDBError(eDB_UnlockWithoutLock, "unlock update without lock");
    if (--m_lock_count == 0)
        m_target = m_store.get();
    return ZSDBError();
}

bool TQSessionWrapper::i_is_lock_updates()
{
    SharedLock lock(m_mutex);
    return m_lock_count > 0;
}

// Every other operation holds the lock its kind asks for (see TQSessionOperations.def) for the call.
// The two preset parses touch no database and no state of the wrapper: they take no lock and go
// straight to the store.
#define TQ_WRAPPER_EXCLUSIVE(ret, name, params, args)                                                        \
    ret TQSessionWrapper::name params                                                                        \
    {                                                                                                        \
        ExclusiveLock lock(m_mutex);                                                                         \
        return m_target->name args;                                                                          \
    }
#define TQ_WRAPPER_CHANGE(ret, name, params, args) TQ_WRAPPER_EXCLUSIVE(ret, name, params, args)
#define TQ_WRAPPER_READ_EXCLUSIVE(ret, name, params, args) TQ_WRAPPER_EXCLUSIVE(ret, name, params, args)
#define TQ_WRAPPER_READ(ret, name, params, args)                                                             \
    ret TQSessionWrapper::name params                                                                        \
    {                                                                                                        \
        SharedLock lock(m_mutex);                                                                            \
        return m_target->name args;                                                                          \
    }
#define TQ_WRAPPER_NO_LOCK(ret, name, params, args)                                                          \
    ret TQSessionWrapper::name params                                                                        \
    {                                                                                                        \
        return m_store->name args;                                                                           \
    }
#define TQ_WRAPPER_UPDATE_LOCK(ret, name, params, args) // written out above
#define TQ_SESSION_OP(ret, name, params, args, kind) TQ_WRAPPER_##kind(ret, name, params, args)
#include "session/api/TQSessionOperations.def"
#undef TQ_SESSION_OP
#undef TQ_WRAPPER_UPDATE_LOCK
#undef TQ_WRAPPER_NO_LOCK
#undef TQ_WRAPPER_READ
#undef TQ_WRAPPER_READ_EXCLUSIVE
#undef TQ_WRAPPER_CHANGE
#undef TQ_WRAPPER_EXCLUSIVE

} // namespace tq_session
