// A process library opened for the shell's plug-ins, one object per path while it is open; closed
// when the last descriptor or chain holding it goes.
#pragma once

#include "process/api/ZPProcessAPI.h"

#include <memory>
#include <string>

class ShellProcessLibrary
{
public:
    // The library open at that path, else the file opened now; null when it does not open as a
    // library, the loader's reason then going to error.
    static std::shared_ptr<ShellProcessLibrary> Open(const std::string& path, std::string* error = nullptr);
    ~ShellProcessLibrary();
    ShellProcessLibrary(const ShellProcessLibrary&) = delete;
    ShellProcessLibrary& operator=(const ShellProcessLibrary&) = delete;

    // The exported process function of that name, or null.
    ZPAPI_1::ZTProcessFunc Function(const std::string& name) const;
    // The exported symbol of that name, or null.
    void* Symbol(const std::string& name) const;
    const std::string& Path() const { return m_Path; }

private:
    ShellProcessLibrary(void* handle, std::string path) : m_Handle(handle), m_Path(std::move(path)) {}
    void* m_Handle;
    std::string m_Path;
};
