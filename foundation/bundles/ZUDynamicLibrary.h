// Dynamic libraries loaded by path and their functions found by exact name (process modules, the
// framework library's manager initialisation).
#pragma once

#include "foundation/base/ZTErr.h"
#include "foundation/bundles/ZTNativeDLLRefType.h"

namespace zxZefraV9_7
{
namespace FM
{
class ZCStPath;
}

namespace Utils
{

// eFMIllegalPathRef when nothing exists at the path (the dynamic linker is not asked); otherwise the
// library opened with every symbol bound now and kept local to it: eDLLLoadingFailed when that fails,
// else 0 and the handle. out is null on failure.
ZTErr LoadDLL(const FM::ZCStPath& path, ZTNativeDLLRefType& out);

// Closes a non-null handle and sets it to null.
void ReleaseDLL(ZTNativeDLLRefType& handle);

// The address of exactly that name in the library: out is set to the result; eFuncPoinerNotFound
// when the name (or the handle) is missing, else 0.
ZTErr GetSymbolIfExist(ZTNativeDLLRefType handle, const char* name, void*& out);
ZTErr GetSymbol(ZTNativeDLLRefType handle, const char* name, void*& out);
// The address of the name, or null.
void* GetSymbolIfExist(ZTNativeDLLRefType handle, const char* name);
void* GetSymbol(ZTNativeDLLRefType handle, const char* name);

// The same into a function-pointer variable of any type.
template <typename F> ZTErr GetSymbolIfExist(ZTNativeDLLRefType handle, const char* name, F*& out)
{
    void* address = nullptr;
    ZTErr err = GetSymbolIfExist(handle, name, address);
    out = reinterpret_cast<F*>(address);
    return err;
}
template <typename F> ZTErr GetSymbol(ZTNativeDLLRefType handle, const char* name, F*& out)
{
    return GetSymbolIfExist(handle, name, out);
}

} // namespace Utils
} // namespace zxZefraV9_7
