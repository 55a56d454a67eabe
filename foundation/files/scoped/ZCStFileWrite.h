// ZCStFileWrite: an existing file opened for writing under the exclusive lock (at its end by default,
// so writes append).
#pragma once

#include "foundation/files/scoped/ZCStFile.h"

namespace zxZefraV9_7
{
namespace FM
{

class ZCStFileWrite : public ZCStFile
{
public:
    explicit ZCStFileWrite(const ZCStPath& path, ZEPermitions permission = ePermWrite);
    ~ZCStFileWrite() override;

    // One write at the cursor; the count written may be short.
    ZTErr Write(const void* buffer, uint64_t count, uint64_t& outWritten)
    {
        return base_Write(buffer, count, outWritten);
    }
    // Every character (no terminating zero) or a failure.
    ZTErr WriteFromString(const char* text) { return base_WriteFromString(text); }
    ZTErr WriteFromString(const ZCFixedStringBase& text) { return base_WriteFromString(text); }
    ZTErr WriteFromString(const std::string& text) { return base_WriteFromString(text); }
    // Every byte of the block or a failure.
    ZTErr WriteFromZCStMemObj(const Utils::ZCStConstMemObj& block) { return base_WriteFromZCStMemObj(block); }
    ZTErr SetFileSize(uint64_t size) { return base_SetFileSize(size); }
};

} // namespace FM
} // namespace zxZefraV9_7
