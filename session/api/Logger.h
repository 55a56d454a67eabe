// Logger: where the logging decorator reports failed session operations (message, source file, line).
// The session never owns its logger.
#pragma once

namespace tq_session
{

class Logger
{
public:
    virtual ~Logger() = default;
    virtual void log_error(const char* message, const char* file, int line) = 0;
};

} // namespace tq_session
