// The session factories: the locking wrapper over a new store, with the logging decorator in front
// when a logger is given. Deleting the returned object deletes the whole chain.
#include "session/logging/TQSessionLogger.h"
#include "session/wrapper/TQSessionWrapper.h"

namespace tq_session
{

TQSession* TQSession::create()
{
    return new TQSessionWrapper();
}

TQSession* TQSession::create(Logger* logger)
{
    return new TQSessionLogger(new TQSessionWrapper(), logger);
}

} // namespace tq_session
