// TQSessionLogger: the decorator in front of the engine's session. It forwards every operation
// unchanged and reports each failed result (any code but 0 and 2) to a Logger.
#pragma once

#include "session/api/Logger.h"
#include "session/api/TQSession.h"

namespace tq_session
{

class TQSessionLogger : public TQSession
{
public:
    // Takes ownership of target; the logger is not owned (null: nothing is reported).
    TQSessionLogger(TQSession* target, Logger* logger);
    ~TQSessionLogger() override;
    TQSessionLogger(const TQSessionLogger&) = delete;
    TQSessionLogger& operator=(const TQSessionLogger&) = delete;

    // Every session operation, declared from the one list of them.
#define TQ_SESSION_OP(ret, name, params, args, kind) ret name params override;
#include "session/api/TQSessionOperations.def"
#undef TQ_SESSION_OP

private:
    // Reports the result unless it is success or "not found", and hands it back unchanged.
    ZSDBError log_if_error(ZSDBError result, const char* file, int line);

    TQSession* m_target;
    Logger* m_logger;
};

} // namespace tq_session
