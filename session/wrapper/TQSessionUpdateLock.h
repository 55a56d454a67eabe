// TQSessionUpdateLock: what the locking wrapper talks to while updates are locked: reads go on to
// the store, every change answers success and does nothing.
#pragma once

#include "session/api/TQSession.h"

namespace tq_session
{

class TQSessionUpdateLock : public TQSession
{
public:
    // The store is not owned; it must outlive the update lock.
    explicit TQSessionUpdateLock(TQSession* store) : m_store(store) {}

    // Every session operation, declared from the one list of them.
#define TQ_SESSION_OP(ret, name, params, args, kind) ret name params override;
#include "session/api/TQSessionOperations.def"
#undef TQ_SESSION_OP

private:
    TQSession* m_store;
};

} // namespace tq_session
