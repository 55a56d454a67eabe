// ZCResKey: ordering of resource keys.
#include "foundation/resources/records/ZCResKey.h"

namespace zxZefraV9_7
{
namespace RM
{

bool ZCResKey::operator<(const ZCResKey& other) const
{
    int order = m_Type.compare(other.m_Type);
    if (order != 0)
        return order < 0;
    return m_ID < other.m_ID;
}

} // namespace RM
} // namespace zxZefraV9_7
