// ShellProcessLibrary: dlopen and dlsym.
#include "peers/shell/process/ShellProcessLibrary.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

std::shared_ptr<ShellProcessLibrary> ShellProcessLibrary::Open(const std::string& path, std::string* error)
{
    if (path.empty())
        return nullptr;
    // The libraries open now, by path: every rack's chain opens the same few, and one that is open
    // already is handed out again instead of asking the system's loader once more. A library that
    // did not open is not kept, so the next asking tries it anew.
    static std::mutex* mutex = new std::mutex;
    static auto* open = new std::map<std::string, std::weak_ptr<ShellProcessLibrary>>;
    std::lock_guard<std::mutex> lock(*mutex);
    auto found = open->find(path);
    if (found != open->end())
    {
        if (std::shared_ptr<ShellProcessLibrary> library = found->second.lock())
            return library;
        open->erase(found);
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        const char* reason = dlerror();
        if (error != nullptr)
            *error = reason != nullptr ? reason : "the library does not load";
        return nullptr;
    }
    std::shared_ptr<ShellProcessLibrary> library(new ShellProcessLibrary(handle, path));
    (*open)[path] = library;
    return library;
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
