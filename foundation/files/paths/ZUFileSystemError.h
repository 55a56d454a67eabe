// Translation of a failed file-system call's error (an errno value, as the file-system layer reports
// it) into the library's ZTErr codes, by the kind of the failure.
#pragma once

#include "foundation/base/ZTErr.h"

// 0 gives 0; unlisted kinds give eGenericErr.
zxZefraV9_7::ZTErr ConvertErrorBoostFileSystem(int error);

namespace zxZefraV9_7
{
namespace FM
{
// For a call that is known to have failed: the conversion, or eGenericErr where it would say 0.
ZTErr ConvertFailedFileSystemCall(int error);
} // namespace FM
} // namespace zxZefraV9_7
