// ZCStFileRead: a file opened for reading only (no lock, never stopped by a writer's lock).
#pragma once

#include "foundation/files/scoped/ZCStFile.h"

namespace zxZefraV9_7
{
namespace FM
{

class ZCStFileRead : public ZCStFile
{
public:
    explicit ZCStFileRead(const ZCStPath& path);
    ~ZCStFileRead() override;

    // One read at the cursor (a short count is not an error).
    ZTErr Read(void* buffer, uint64_t count, uint64_t& outRead) { return base_Read(buffer, count, outRead); }
    // From the cursor to the end, into a block sized to the file.
    ZTErr ReadToZCStMemObj(Utils::ZCStMemObj& block) { return base_ReadToZCStMemObj(block); }
    // From the cursor to the end, appended to the string.
    ZTErr ReadToStdString(std::string& text) { return base_ReadToStdString(text); }
};

} // namespace FM
} // namespace zxZefraV9_7
