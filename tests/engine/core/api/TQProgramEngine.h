// The engine library started as the application starts it, for programs that link only TrelliqCore
// (or TrelliqCoreTest): fresh user folders, the dictionary module found through the environment, the
// build's Trelliq.app with its Plugins, and racks whose rack channel answers where they are shown;
// the chainer stand-in's test control reached in the bundle the engine loaded.
#pragma once

#include "engineapi/TQCApi.h"

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace tq_program_test
{

// Sets HOME, the XDG folders, the LV2 path and the RPC folder into the folder, and names a private copy of
// the build's dictionary module (a folder of mode 0700) in TQ_DICTIONARY_MODULE_FOLDER.
inline void UseFreshUserFolders(const std::string& root)
{
    for (const char* sub : {"", "/config", "/data", "/cache", "/desktop", "/rpc", "/modules"})
        tq_test::MakeFolders(root + sub);
    ::chmod((root + "/modules").c_str(), 0700);
    std::filesystem::copy_file(TQ_DICTIONARY_MODULE, root + "/modules/InnerProcessDictionary.so",
                               std::filesystem::copy_options::overwrite_existing);
    ::setenv("HOME", root.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
    ::setenv("XDG_DESKTOP_DIR", (root + "/desktop").c_str(), 1);
    ::setenv("LV2_PATH", (root + "/lv2").c_str(), 1); // no LV2 plug-ins but a test's own
    ::setenv("TQ_RPC_SOCKET_FOLDER", (root + "/rpc").c_str(), 1);
    ::setenv("TQ_LOCAL_DATA_DIR", (root + "/local").c_str(), 1); // the chainer's local domain: this test's
    ::setenv("TQ_DICTIONARY_MODULE_FOLDER", (root + "/modules").c_str(), 1);
}

// The stand-in's test plug-ins in a process-API installation of the chainer's version in the user's
// application-data folder (the stand-in finds it when it scans).
inline void InstallShellTestPlugIns(const std::string& root)
{
    const std::string installation = root + "/data/Zefra/ZPAPI/Main";
    tq_test::WriteFile(installation + "/Installation.xml",
                       "<?xml version=\"1.0\"?>\n<Installation><Description>Main plug-ins</Description>"
                       "<Version>9.7.0.0</Version><Vendor>Zefra</Vendor></Installation>\n");
    tq_test::MakeFolders(installation + "/Plug-Ins");
    const std::string plugins = TQ_SHELL_TEST_PLUGINS;
    for (const char* bundle : {"ShellGain.bundle", "ShellCompressor.bundle", "ShellDelay.bundle"})
        std::filesystem::copy(plugins + "/" + bundle, installation + "/Plug-Ins/" + bundle,
                              std::filesystem::copy_options::recursive);
}

// Both notification channels: every reason recorded; on the rack channel reason 6 (where is the rack)
// answers the place and whether it is shown.
class ProgramGUI
{
public:
    static unsigned Notify(void* sender, void* context, int reason, void* data)
    {
        ProgramGUI* self = static_cast<ProgramGUI*>(context);
        std::lock_guard<std::mutex> lock(self->m_Mutex);
        self->m_Calls.push_back({sender, reason, reinterpret_cast<intptr_t>(data)});
        if (reason == 6 && data != nullptr)
        {
            std::memcpy(data, self->place, sizeof self->place);
            return self->shown ? 1 : 0;
        }
        return self->answer;
    }

    struct Call
    {
        void* sender;
        int reason;
        intptr_t data;
    };
    std::vector<Call> Calls()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Calls;
    }
    size_t Count(int reason)
    {
        size_t n = 0;
        for (const Call& call : Calls())
            n += call.reason == reason ? 1 : 0;
        return n;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Calls.clear();
    }

    bool shown = false;
    int place[5] = {0, 0, 640, 96, 0}; // x, y, width, height, top limit
    unsigned answer = 0;

private:
    std::mutex m_Mutex;
    std::vector<Call> m_Calls;
};

// The chainer stand-in's test control, from the bundle the engine loaded.
struct ShellControl
{
    int (*list)(char*, int) = nullptr;
    int (*command)(int, const char*, char*, int) = nullptr;
    int (*dump)(int, char*, int) = nullptr;

    bool Find()
    {
        void* shell = ::dlopen(TQ_SHELL_BUNDLE "/Contents/MacOS/PluginShell", RTLD_NOW | RTLD_NOLOAD);
        if (shell == nullptr)
            return false;
        list = reinterpret_cast<int (*)(char*, int)>(::dlsym(shell, "PluginShellTest_ListInstances"));
        command = reinterpret_cast<int (*)(int, const char*, char*, int)>(
            ::dlsym(shell, "PluginShellTest_Command"));
        dump = reinterpret_cast<int (*)(int, char*, int)>(::dlsym(shell, "PluginShellTest_Dump"));
        return list != nullptr && command != nullptr && dump != nullptr;
    }
    int LastInstance() const { return list(nullptr, 0) - 1; }
    std::string Run(int instance, const std::string& line) const
    {
        char reply[4096] = {0};
        return command(instance, line.c_str(), reply, sizeof reply) == 0 ? std::string() : std::string(reply);
    }
    // The number after " key=" on the dump line that starts with prefix; -1 without one.
    int Field(int instance, const std::string& prefix, const std::string& key) const
    {
        std::string text(65536, '\0');
        const int n = dump(instance, &text[0], int(text.size()));
        text.resize(n >= 0 && size_t(n) < text.size() ? size_t(n) : strnlen(text.c_str(), text.size()));
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
        {
            if (line.compare(0, prefix.size(), prefix) != 0)
                continue;
            const size_t at = line.find(" " + key + "=");
            return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + key.size() + 2);
        }
        return -1;
    }
};

// TQCInit on the build's Trelliq.app with the program GUI's engine channel; 0 on success.
inline int StartEngine(void*& engine, ProgramGUI& gui)
{
    bool prefsRead = false;
    char version[512] = {0};
    return TQCInit(&engine, nullptr, const_cast<char*>(TQ_APP_BUNDLE), &prefsRead, &ProgramGUI::Notify, &gui,
                   version, false);
}

} // namespace tq_program_test
