// FoldersOrZips: accepts folders, and files whose extension is exactly "zip" (lower case); how the
// bundle container finds its per-type resource folders and archives.
#pragma once

#include "foundation/files/folders/FileFilterFunctor.h"

namespace zxZefraV9_7
{
namespace FM
{

class FoldersOrZips : public FileFilterFunctor
{
public:
    bool operator()(const ZCStPath& path) const override;
};

} // namespace FM
} // namespace zxZefraV9_7
