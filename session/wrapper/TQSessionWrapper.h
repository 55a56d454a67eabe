// TQSessionWrapper: the session every factory hands out. It owns the SQLite store and serialises
// every operation of all threads with one reader-writer lock (exclusive for changes, shared for
// reads), and while updates are locked it sends operations to an update lock instead of the store.
#pragma once

#include "session/store/SqliteTQSession.h"
#include "session/api/TQSession.h"
#include "session/wrapper/TQSessionUpdateLock.h"

#include <boost/interprocess/sync/interprocess_upgradable_mutex.hpp>

#include <memory>

namespace tq_session
{

class TQSessionWrapper : public TQSession
{
public:
    // A new store with no database open; updates are open.
    TQSessionWrapper();
    ~TQSessionWrapper() override;
    TQSessionWrapper(const TQSessionWrapper&) = delete;
    TQSessionWrapper& operator=(const TQSessionWrapper&) = delete;

    // Every session operation, declared from the one list of them.
#define TQ_SESSION_OP(ret, name, params, args, kind) ret name params override;
#include "session/api/TQSessionOperations.def"
#undef TQ_SESSION_OP

protected:
    // For tests that need to see inside the store while the wrapper holds its lock.
    explicit TQSessionWrapper(std::unique_ptr<SqliteTQSession> store);

private:
    typedef boost::interprocess::interprocess_upgradable_mutex Mutex;

    // Not recursive: no operation may be started from inside another one on the same thread.
    Mutex m_mutex;
    std::unique_ptr<SqliteTQSession> m_store;
    TQSessionUpdateLock m_update_lock;
    TQSession* m_target;
    int m_lock_count = 0;
};

} // namespace tq_session
