// OnlyFilesWithExtension: files of one extension.
#include "foundation/files/folders/OnlyFilesWithExtension.h"

#include "foundation/files/paths/ZCStPath.h"

namespace zxZefraV9_7
{
namespace FM
{

OnlyFilesWithExtension::OnlyFilesWithExtension(const char* extension) : m_Extension(extension) {}

bool OnlyFilesWithExtension::operator()(const ZCStPath& path) const
{
    return path.IsFile() && path.GetExtension().case_insensitive_compare(m_Extension) == 0;
}

} // namespace FM
} // namespace zxZefraV9_7
