// ZCStCachePath: the path under the user's Zefra cache folder that stands for another path (the
// cache tree mirrors the file system), where extracted copies of files and resources are kept.
#pragma once

#include "foundation/files/paths/ZCStPath.h"

namespace zxZefraV9_7
{
namespace FM
{

class ZCStCachePath : public ZCStPath
{
public:
    // A copy of path whose reference, when valid and error-free, is replaced by its cache path
    // (error = the result).
    explicit ZCStCachePath(const ZCStPath& path);
    // A plain copy: the other is a cache path already.
    ZCStCachePath(const ZCStCachePath& other);
    ~ZCStCachePath() override;
};

} // namespace FM
} // namespace zxZefraV9_7
