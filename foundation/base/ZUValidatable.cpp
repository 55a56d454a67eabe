// ZUValidatable: base of the library's resource-owning objects.
#include "foundation/base/ZUValidatable.h"

namespace zxZefraV9_7
{

ZUValidatable::~ZUValidatable() = default;

bool ZUValidatable::IsValidSelf() const
{
    return true;
}

} // namespace zxZefraV9_7
