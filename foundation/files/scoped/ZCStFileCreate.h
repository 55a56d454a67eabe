// ZCStFileCreate: a file created (with its parent folders) or opened as the create flags say, for
// reading and writing under the permission's lock.
#pragma once

#include "foundation/files/scoped/ZCStFile.h"

namespace zxZefraV9_7
{
namespace FM
{

class ZCStFileCreate : public ZCStFile
{
public:
    // CreateAFile; error = its result.
    ZCStFileCreate(const ZCStPath& path, ZECreateFlags flags, ZEPermitions permission,
                   unsigned short mode = 0644);
    ~ZCStFileCreate() override;

    ZTErr Read(void* buffer, uint64_t count, uint64_t& outRead) { return base_Read(buffer, count, outRead); }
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
    ZTErr ReadToZCStMemObj(Utils::ZCStMemObj& block) { return base_ReadToZCStMemObj(block); }
    ZTErr SetFileSize(uint64_t size) { return base_SetFileSize(size); }
};

} // namespace FM
} // namespace zxZefraV9_7
