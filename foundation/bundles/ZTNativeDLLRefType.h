// ZTNativeDLLRefType: the opaque handle of a loaded dynamic library (a dynamic-linker handle from
// LoadDLL) or of a bundle (a platform bundle reference from the bundle functions).
#pragma once

namespace zxZefraV9_7
{

typedef void* ZTNativeDLLRefType;

namespace Utils
{
using ::zxZefraV9_7::ZTNativeDLLRefType;
} // namespace Utils

} // namespace zxZefraV9_7
