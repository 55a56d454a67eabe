// FoldersOrZips: folders and .zip files.
#include "foundation/files/folders/FoldersOrZips.h"

#include "foundation/files/paths/ZCStPath.h"

namespace zxZefraV9_7
{
namespace FM
{

bool FoldersOrZips::operator()(const ZCStPath& path) const
{
    if (path.IsFolder())
        return true;
    return path.IsFile() && path.GetExtension() == "zip";
}

} // namespace FM
} // namespace zxZefraV9_7
