// Dynamic libraries on the dynamic linker.
#include "foundation/bundles/ZUDynamicLibrary.h"

#include "foundation/files/paths/ZCStPath.h"

#include <dlfcn.h>

namespace zxZefraV9_7
{
namespace Utils
{

ZTErr LoadDLL(const FM::ZCStPath& path, ZTNativeDLLRefType& out)
{
    out = nullptr;
    if (!path.IsExist())
        return eFMIllegalPathRef;
    void* handle = dlopen(path.GetNativePathString().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return eDLLLoadingFailed;
    out = handle;
    return eNoErr;
}

void ReleaseDLL(ZTNativeDLLRefType& handle)
{
    if (handle != nullptr)
    {
        dlclose(handle);
        handle = nullptr;
    }
}

ZTErr GetSymbolIfExist(ZTNativeDLLRefType handle, const char* name, void*& out)
{
    out = GetSymbolIfExist(handle, name);
    return out != nullptr ? eNoErr : eFuncPoinerNotFound;
}

ZTErr GetSymbol(ZTNativeDLLRefType handle, const char* name, void*& out)
{
    return GetSymbolIfExist(handle, name, out);
}

void* GetSymbolIfExist(ZTNativeDLLRefType handle, const char* name)
{
    // A null handle would make dlsym search the whole process, which is not "in the library".
    if (handle == nullptr || name == nullptr || *name == '\0')
        return nullptr;
    return dlsym(handle, name);
}

void* GetSymbol(ZTNativeDLLRefType handle, const char* name)
{
    return GetSymbolIfExist(handle, name);
}

} // namespace Utils
} // namespace zxZefraV9_7
