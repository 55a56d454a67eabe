// ZTResContainerType and ZTResourceType: the opaque references of an open resource container (the
// container object itself) and of a loaded resource (its record).
#pragma once

namespace zxZefraV9_7
{
namespace RM
{
class ZCResContainer_Base;
class ZCResInfo;
} // namespace RM

typedef RM::ZCResContainer_Base* ZTResContainerType;
typedef RM::ZCResInfo* ZTResourceType;

namespace RM
{
using ::zxZefraV9_7::ZTResContainerType;
using ::zxZefraV9_7::ZTResourceType;
} // namespace RM

} // namespace zxZefraV9_7
