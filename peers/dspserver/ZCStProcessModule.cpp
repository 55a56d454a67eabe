// dlopen/dlsym behind the module guard: immediate binding, symbols kept local to the module.
#include "peers/dspserver/ZCStProcessModule.h"

#include <dlfcn.h>

ZCStProcessModule::ZCStProcessModule(const std::string& path)
    : fHandle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (fHandle == nullptr)
    {
        const char* message = dlerror();
        fError = message != nullptr ? message : "cannot load";
    }
}

ZCStProcessModule::~ZCStProcessModule()
{
    if (fHandle != nullptr)
        dlclose(fHandle);
}

void* ZCStProcessModule::Symbol(const std::string& name) const
{
    return fHandle != nullptr ? dlsym(fHandle, name.c_str()) : nullptr;
}
