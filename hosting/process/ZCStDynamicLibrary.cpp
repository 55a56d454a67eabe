// dlopen and dlsym behind the library guard.
#include "ZCStDynamicLibrary.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace zxZefraV9_7
{

ZCStDynamicLibrary::~ZCStDynamicLibrary()
{
    Release();
}

ZTErr ZCStDynamicLibrary::Load(const std::string& path)
{
    // Done before the path is checked, so a failed Load leaves the guard empty and not holding the
    // earlier library.
    Release();
    struct stat info;
    // Checking for the file first lets a missing one be told apart from one that dlopen refuses.
    if (path.empty() || stat(path.c_str(), &info) != 0)
        return eFMIllegalPathRef;
    fHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    return fHandle != nullptr ? eNoErr : eDLLLoadingFailed;
}

void ZCStDynamicLibrary::Release()
{
    if (fHandle != nullptr)
        dlclose(fHandle);
    // Cleared so that a second Release, or the destructor after one, does not close the handle
    // twice.
    fHandle = nullptr;
}

ZCStDynamicLibrary::ZTSymbol ZCStDynamicLibrary::GetSymbolIfExist(const char* name) const
{
    if (fHandle == nullptr || name == nullptr)
        return nullptr;
    return reinterpret_cast<ZTSymbol>(dlsym(fHandle, name));
}

} // namespace zxZefraV9_7
