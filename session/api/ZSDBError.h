// ZSDBError: the result of every session operation, a code and an optional owned message.
// A message is absent on success and for "not found"; an empty text still counts as a message.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tq_session
{

enum ZEDB_Error_Codes : int32_t
{
    eDB_Success = 0,
    eDB_NoDatabaseOpen = 1,
    eDB_NotFound = 2,
    eDB_FailedInBatch = 3,
    eDB_Failed = -1,
    eDB_UnlockWithoutLock = 4,
    eDB_NotImplemented = 5
};

class ZSDBError
{
public:
    ZSDBError() = default;
    ZSDBError(ZEDB_Error_Codes code, const std::string& message);
    ZSDBError(const ZSDBError& other);
    ZSDBError& operator=(const ZSDBError& other);
    ZSDBError(ZSDBError&& other) noexcept = default;
    ZSDBError& operator=(ZSDBError&& other) noexcept = default;
    ~ZSDBError() = default;

    // A copy of the message, or an empty text when there is none.
    std::string msg() const;
    bool has_msg() const { return m_message != nullptr; }
    bool ok() const { return code == eDB_Success; }

    ZEDB_Error_Codes code = eDB_Success;

private:
    std::unique_ptr<std::string> m_message;
};

} // namespace tq_session
