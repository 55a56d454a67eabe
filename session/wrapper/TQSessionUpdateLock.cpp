// TQSessionUpdateLock: reads pass to the store; changes, batches included, succeed without a trace,
// leaving their out-arguments as the caller passed them.
#include "session/wrapper/TQSessionUpdateLock.h"

namespace tq_session
{

namespace
{

// A change while updates are locked: nothing is done, success is answered. Taking the arguments
// keeps every parameter of the generated bodies used.
template <typename... Args> ZSDBError ignore_change(const Args&...)
{
    return ZSDBError();
}

} // namespace

// Every operation but the update lock's own switches, by its kind (see TQSessionOperations.def).
#define TQ_UPDATE_LOCK_PASS(ret, name, params, args)                                                         \
    ret TQSessionUpdateLock::name params                                                                     \
    {                                                                                                        \
        return m_store->name args;                                                                           \
    }
#define TQ_UPDATE_LOCK_CHANGE(ret, name, params, args)                                                       \
    ret TQSessionUpdateLock::name params                                                                     \
    {                                                                                                        \
        return ignore_change args;                                                                           \
    }
#define TQ_UPDATE_LOCK_READ(ret, name, params, args) TQ_UPDATE_LOCK_PASS(ret, name, params, args)
#define TQ_UPDATE_LOCK_READ_EXCLUSIVE(ret, name, params, args) TQ_UPDATE_LOCK_PASS(ret, name, params, args)
#define TQ_UPDATE_LOCK_NO_LOCK(ret, name, params, args) TQ_UPDATE_LOCK_PASS(ret, name, params, args)
#define TQ_UPDATE_LOCK_UPDATE_LOCK(ret, name, params, args) // written out below
#define TQ_SESSION_OP(ret, name, params, args, kind) TQ_UPDATE_LOCK_##kind(ret, name, params, args)
#include "session/api/TQSessionOperations.def"
#undef TQ_SESSION_OP
#undef TQ_UPDATE_LOCK_UPDATE_LOCK
#undef TQ_UPDATE_LOCK_NO_LOCK
#undef TQ_UPDATE_LOCK_READ_EXCLUSIVE
#undef TQ_UPDATE_LOCK_READ
#undef TQ_UPDATE_LOCK_CHANGE
#undef TQ_UPDATE_LOCK_PASS

ZSDBError TQSessionUpdateLock::i_lock_updates()
{
    return ZSDBError(eDB_NotImplemented, "lock update not implemented");
}

ZSDBError TQSessionUpdateLock::i_unlock_updates()
{
    return ZSDBError(eDB_NotImplemented, "unlock updates not implemented");
}

bool TQSessionUpdateLock::i_is_lock_updates()
{
    return false;
}

} // namespace tq_session
