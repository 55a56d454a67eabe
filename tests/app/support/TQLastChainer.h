// The chainer stand-in's test control on the instance of the rack made last, for the application's
// GUI tests and benches: a command and its reply, and the instance's state dump. The stand-in is the
// one the engine loaded from the build's Plugins folder.
#pragma once

#include <dlfcn.h>

#include <algorithm>
#include <string>

namespace tq_app_test
{

namespace detail
{

inline void* ShellSymbol(const char* name)
{
    void* library =
        ::dlopen(TQ_PLUGINS_FOLDER "/PluginShell.bundle/Contents/MacOS/PluginShell", RTLD_NOW | RTLD_NOLOAD);
    return library != nullptr ? ::dlsym(library, name) : nullptr;
}

// The index of the instance made last; -1 without the shell or an instance.
inline int LastInstance()
{
    typedef int (*ListInstances)(char*, int);
    auto list = reinterpret_cast<ListInstances>(ShellSymbol("PluginShellTest_ListInstances"));
    char text[8192];
    return list != nullptr ? list(text, int(sizeof text)) - 1 : -1;
}

} // namespace detail

// The command's reply ("ok ...", "error ..."); an error text when there is no shell or instance.
inline std::string LastChainer(const std::string& command)
{
    typedef int (*Command)(int, const char*, char*, int);
    auto run = reinterpret_cast<Command>(detail::ShellSymbol("PluginShellTest_Command"));
    if (run == nullptr)
        return "error no shell";
    const int index = detail::LastInstance();
    if (index < 0)
        return "error no instance";
    char reply[4096] = {};
    run(index, command.c_str(), reply, int(sizeof reply));
    return reply;
}

// The state dump; empty when there is no shell or instance.
inline std::string LastChainerDump()
{
    typedef int (*Dump)(int, char*, int);
    auto dump = reinterpret_cast<Dump>(detail::ShellSymbol("PluginShellTest_Dump"));
    const int index = detail::LastInstance();
    std::string text(16384, '\0');
    const int length = dump != nullptr && index >= 0 ? dump(index, &text[0], int(text.size())) : -1;
    text.resize(length > 0 ? std::min(size_t(length), text.size() - 1) : 0);
    return text;
}

} // namespace tq_app_test
