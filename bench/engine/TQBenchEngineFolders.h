// The engine benchmarks' user folders: fresh HOME and XDG folders and the RPC socket folder in a
// temporary folder, a process-API installation holding the stand-in's gain plug-in, the library
// dictionary module of the build, and the loopback devices reset. No display.
#pragma once

#include "foundation/bundles/ZCInnerProcessDictionaryClient.h"
#include "foundation/files/paths/ZCStPath.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tq_bench
{

// Fresh HOME, XDG and RPC socket folders in the temporary folder, and no display.
inline void PrepareUserFolders(const tq_test::TQTempFolder& folder)
{
    setenv("HOME", (folder / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
    setenv("TQ_RPC_SOCKET_FOLDER", (folder / "rpc").c_str(), 1);
    unsetenv("DISPLAY");
    tq_test::MakeFolders(folder / "rpc");
}

#ifdef TQ_SHELL_TEST_PLUGINS
inline void PrepareEngineFolders(const tq_test::TQTempFolder& folder)
{
    PrepareUserFolders(folder);
    const std::string root = folder / "data/Zefra/ZPAPI/Main";
    tq_test::WriteFile(
        root + "/Installation.xml",
        "<?xml version=\"1.0\"?>\n<Installation><Description>Main</Description><Version>9.7.0.0"
        "</Version><Vendor>Zefra</Vendor></Installation>\n");
    std::filesystem::create_directories(root + "/Plug-Ins");
    std::filesystem::copy(std::string(TQ_SHELL_TEST_PLUGINS) + "/ShellGain.bundle",
                          root + "/Plug-Ins/ShellGain.bundle", std::filesystem::copy_options::recursive);
    const std::string module = TQ_DICTIONARY_MODULE;
    zxZefraV9_7::Utils::ZCInnerProcessDictionaryClient::SetModuleFolder(
        zxZefraV9_7::FM::ZCStPath(module.substr(0, module.rfind('/')).c_str()));
    tq_coreaudio::ResetVirtualDevices();
}
#endif

} // namespace tq_bench
