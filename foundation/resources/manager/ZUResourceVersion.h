// The version numbers a resource container carries in its 'vers' resource.
#pragma once

#include "foundation/base/ZTErr.h"
#include "foundation/resources/records/ZTResContainerType.h"

namespace zxZefraV9_7
{
namespace Utils
{

// The 'vers' resource 1 of the container: major = v >> 24, minor = bits 20..23, fix = bits 16..19
// of its first four bytes v (native order). The outputs are zeroed first; returns the resource's error.
ZTErr GetVersionNumbers(ZTResContainerType container, char& major, char& minor, char& fix);

} // namespace Utils
} // namespace zxZefraV9_7
