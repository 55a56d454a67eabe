// The engine's session-file test and session load on an arbitrary file: one engine for the process,
// started on a copy of the application bundle with a scripted GUI that creates no racks. A load
// that fails must leave the working file byte for byte as it was; one that succeeds is cleared and a
// fresh working session made before the next input.
#include "TQFuzzScratch.h"
#include "TQFuzzLibraryLeaks.h"

#include "tests/hosting/TQScanBundles.h"
#include "tests/support/TQTestFiles.h"

#include "engineapi/TQCApi.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

unsigned Gui(void* engine, void*, int reason, void* data)
{
    if (reason == 22)
    {
        void* rack = nullptr;
        if (TQCGetRackByIndex(engine, int(reinterpret_cast<intptr_t>(data)), &rack) == 0 && rack != nullptr)
            TQCReleaseRack(engine, rack);
        return 0;
    }
    return reason == 1 ? 9999u : 0u; // reason 1: no rack made, the row is passed over
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Engine
{
    void* handle = nullptr;
    std::string working;

    Engine()
    {
        const std::string root = TQFuzzScratch::Get().path();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            setenv(name, (root + "/" + name).c_str(), 1);
        setenv("TQ_RPC_SOCKET_FOLDER", (root + "/rpc").c_str(), 1);
        unsetenv("DISPLAY");
        tq_test::MakeFolders(root + "/HOME");
        tq_test::MakeFolders(root + "/rpc");
        const std::string app = root + "/Apps/Trelliq.app";
        std::error_code ec;
        std::filesystem::create_directories(root + "/Apps", ec);
        std::filesystem::copy(TQ_APP_BUNDLE, app, std::filesystem::copy_options::recursive, ec);
        const std::string plugins = root + "/Plugins";
        tq_test::MakeFolders(plugins);
        tq_test::WriteFile(app + "/Contents/Resources/ScanFilter/1004.xml",
                           "folders:\n  - " + plugins + "\n");
        tq_scan_test::BundleSpec bundle;
        bundle.subComponents = {{"TQCM", "Chainer Mono", {"raPI"}, true},
                                {"TQCS", "Chainer Stereo", {"raPI"}, true},
                                {"TQCX", "Chainer Mono-to-Stereo", {"raPI"}, true},
                                {"TQDM", "Chainer Dummy", {"raPI"}, true}};
        tq_scan_test::MakeScanBundle(plugins, "ChainerShell", bundle);
        bool prefsRead = false;
        char version[512] = {0};
        const int started =
            TQCInit(&handle, nullptr, const_cast<char*>(app.c_str()), &prefsRead, &Gui, this, version, false);
        if (started != 0)
        {
            std::fprintf(stderr, "the engine did not start: %d\n", started);
            std::abort();
        }
        char path[512] = {0};
        if (TQCGetUntitledSessionFilePath(handle, path, 511) != 0)
            std::abort();
        working = path;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Engine engine;
    const std::string input = TQFuzzScratch::Get() / "input.tqdb";
    TQFuzzScratch::Write(input, data, size);
    int major = 0, minor = 0;
    const int valid = TQCIsValidSessionFile(engine.handle, input.c_str(), &major, &minor);
    if (valid != 0 && valid != 1)
        std::abort();
    if (TQCClearSession(engine.handle, false) != 0)
        std::abort();
    const std::string before = Bytes(engine.working);
    const int loaded = TQCLoadSession(engine.handle, input.c_str(), false, false, false, false, false, false);
    if (loaded != 0 && Bytes(engine.working) != before)
    {
        std::fprintf(stderr, "A failed load (%d) changed the working file\n", loaded);
        std::abort();
    }
    // What loads must have been a session file.
    if (loaded == 0 && valid != 1)
        std::abort();
    TQCClearSession(engine.handle, false);
    if (TQCCreateNewSession(engine.handle, false, true) != 0)
        std::abort();
    return 0;
}
