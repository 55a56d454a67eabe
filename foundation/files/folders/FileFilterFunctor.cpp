// FileFilterFunctor: the filter that accepts everything.
#include "foundation/files/folders/FileFilterFunctor.h"

namespace zxZefraV9_7
{
namespace FM
{

FileFilterFunctor::~FileFilterFunctor() = default;

bool FileFilterFunctor::operator()(const ZCStPath&) const
{
    return true;
}

} // namespace FM
} // namespace zxZefraV9_7
