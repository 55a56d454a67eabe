// ZCStCachePath: the cache path of another path.
#include "foundation/files/system/ZCStCachePath.h"

#include "foundation/files/system/ZUSystemFolders.h"

namespace zxZefraV9_7
{
namespace FM
{

// Copies the given path, then exchanges the copy's reference for its place in the cache tree. If
// that fails, the object keeps the original path and carries the error, so callers must check it.
ZCStCachePath::ZCStCachePath(const ZCStPath& path) : ZCStPath(path)
{
    if (IsValid())
    {
        ZTPathType* ref = GetPathRef();
        ZTPathType* cache = nullptr;
        ZTErr err = CreatePathRefToCacheFile(ref, cache);
        if (err == eNoErr)
            TakeOver(cache);
        else
            SetLastErr(err);
    }
}

ZCStCachePath::ZCStCachePath(const ZCStCachePath& other) : ZCStPath(other) {}

ZCStCachePath::~ZCStCachePath() = default;

} // namespace FM
} // namespace zxZefraV9_7
