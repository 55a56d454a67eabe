// ShellProcessLibrary: dlopen and dlsym.
#include "peers/shell/process/ShellProcessLibrary.h"

#include <dlfcn.h>

std::shared_ptr<ShellProcessLibrary> ShellProcessLibrary::Open(const std::string& path)
{
    if (path.empty())
        return nullptr;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return nullptr;
    return std::shared_ptr<ShellProcessLibrary>(new ShellProcessLibrary(handle, path));
}

ShellProcessLibrary::~ShellProcessLibrary()
{
    dlclose(m_Handle);
}

ZPAPI_1::ZTProcessFunc ShellProcessLibrary::Function(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    return reinterpret_cast<ZPAPI_1::ZTProcessFunc>(dlsym(m_Handle, name.c_str()));
}
