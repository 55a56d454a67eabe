// ZSDBError: copying makes an independent message, a result without one clears the target's.
#include "session/api/ZSDBError.h"

namespace tq_session
{

ZSDBError::ZSDBError(ZEDB_Error_Codes c, const std::string& message)
    : code(c), m_message(new std::string(message))
{
}

ZSDBError::ZSDBError(const ZSDBError& other)
    : code(other.code), m_message(other.m_message ? new std::string(*other.m_message) : nullptr)
{
}

ZSDBError& ZSDBError::operator=(const ZSDBError& other)
{
    if (this != &other)
    {
        code = other.code;
        m_message.reset(other.m_message ? new std::string(*other.m_message) : nullptr);
    }
    return *this;
}

std::string ZSDBError::msg() const
{
    return m_message ? *m_message : std::string();
}

} // namespace tq_session
