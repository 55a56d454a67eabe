// ShellProcessLibrary: dlopen and dlsym.
#include "peers/shell/process/ShellProcessLibrary.h"

#include <dlfcn.h>

std::shared_ptr<ShellProcessLibrary> ShellProcessLibrary::Open(const std::string& path, std::string* error)
{
    if (path.empty())
        return nullptr;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        const char* reason = dlerror();
        if (error != nullptr)
            *error = reason != nullptr ? reason : "the library does not load";
        return nullptr;
    }
    return std::shared_ptr<ShellProcessLibrary>(new ShellProcessLibrary(handle, path));
}

ShellProcessLibrary::~ShellProcessLibrary()
{
    dlclose(m_Handle);
}

ZPAPI_1::ZTProcessFunc ShellProcessLibrary::Function(const std::string& name) const
{
    return reinterpret_cast<ZPAPI_1::ZTProcessFunc>(Symbol(name));
}

void* ShellProcessLibrary::Symbol(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    return dlsym(m_Handle, name.c_str());
}
