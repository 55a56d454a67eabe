// ZCStResCacheFile: a copy of a resource as a plain file under the user's cache folder (for code that
// needs a file path), written again whenever the resource is newer than the copy.
#pragma once

#include "foundation/resources/records/ZCResKey.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/records/ZSResConvertFuncs.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "foundation/base/ZUValidatable.h"

namespace zxZefraV9_7
{
namespace RM
{

class ZCStResCacheFile : public ZUValidatable
{
public:
    // The cache path stands for the resource's theoretical path. The copy is kept when it exists and
    // the resource's modification time is strictly earlier than the copy's; otherwise the resource is
    // loaded with the conversions and written there (0644, parents made). Error = the last failure;
    // the cache path is set even when writing failed.
    ZCStResCacheFile(ZTResContainerType container, const ZTResTypeText& type, short id,
                     const ZSResConvertFuncs* funcs = nullptr);
    ~ZCStResCacheFile() override;

    const FM::ZCStPath& GetCacheFilePath() const { return m_CachePath; }
    // True when this object wrote the copy (false when the existing one was current).
    bool WasWritten() const { return m_Written; }

private:
    FM::ZCStPath m_CachePath;
    bool m_Written;
};

} // namespace RM
} // namespace zxZefraV9_7
