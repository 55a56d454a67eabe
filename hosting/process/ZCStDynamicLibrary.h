// Scope guard of one dynamic library opened by path, with lookup of exported symbols by exact
// name. It gives the same results as the foundation's library loading (missing file, refused
// library), so the process-function holder can move onto that without changing its behaviour.
#pragma once

#include "ZTErr.h"

#include <string>

namespace zxZefraV9_7
{

class ZCStDynamicLibrary
{
public:
    typedef void (*ZTSymbol)();

    ZCStDynamicLibrary() = default;
    ~ZCStDynamicLibrary();

    ZCStDynamicLibrary(const ZCStDynamicLibrary&) = delete;
    ZCStDynamicLibrary& operator=(const ZCStDynamicLibrary&) = delete;

    // Opens the library at path with every symbol resolved at once and kept local to it:
    // eFMIllegalPathRef when no file is there, eDLLLoadingFailed when the system loader refuses it.
    // A library already open is released first.
    ZTErr Load(const std::string& path);
    void Release();
    bool IsLoaded() const { return fHandle != nullptr; }

    // The symbol's address, null when the library does not export that exact name.
    ZTSymbol GetSymbolIfExist(const char* name) const;

private:
    void* fHandle = nullptr;
};

} // namespace zxZefraV9_7
