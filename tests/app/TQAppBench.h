// The GUI test bench for the application object in-process: a display of the program's own, a
// temporary XDG tree (the stand-in's slot plug-ins installed as the selected process-API
// installation), the toolkit started with a TrelliqApp and an event loop, the pump that also runs
// the engine's plug-in view timers, and pixel read-back.
#pragma once

#include "app/resources/TQResources.h"
#include "app/shell/TrelliqApp.h"
#include "engineapi/TQCApi.h"
#include "engineapi/TQTestApi.h"
#include "tests/support/TQPressTarget.h"
#include "tests/support/TQScreenPixels.h"
#include "tests/support/TQToolkitPump.h"
#include "tests/support/TQToolkitSession.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"
#include "tests/support/TQXdotool.h"

#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <chrono>
#include <dlfcn.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tq_app_test
{

class AppEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_Folder = std::make_unique<tq_test::TQTempFolder>("tq_app");
        const tq_test::TQTempFolder& f = *m_Folder;
        setenv("HOME", (f / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (f / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (f / "data").c_str(), 1);
        setenv("LV2_PATH", (f / "lv2").c_str(), 1); // no LV2 plug-ins but a test's own
        setenv("XDG_CACHE_HOME", (f / "cache").c_str(), 1);
        setenv("TQ_RPC_SOCKET_FOLDER", (f / "rpc").c_str(), 1);
        setenv("TQ_LOCAL_DATA_DIR", (f / "local").c_str(), 1); // the chainer's local domain: this test's
        setenv("TQ_DICTIONARY_MODULE_FOLDER", TQ_DICTIONARY_MODULE_DIR, 1);
        for (const char* folder : {"home", "rpc", "config/Zefra Preferences"})
            tq_test::MakeFolders(f / folder);
        InstallSlotPlugins(f / "data/Zefra/ZPAPI/Main");
        // Fresh virtual devices: the loopback device alone.
        TQTestResetDevices();
        m_App = new TrelliqApp;
        gpTheApp = m_App;
        if (m_Toolkit.Start(m_App, "app_guitest"))
        {
            m_App->m_fFontScale = 0.75f;
            TQRegisterPictures();
        }
    }
    void TearDown() override
    {
        m_Toolkit.Stop();
        gpTheApp = nullptr;
        m_Folder.reset();
    }
    bool ok() const { return m_Toolkit.ok(); }
    TrelliqApp& App() const { return *m_App; }
    const tq_test::TQTempFolder& Folder() const { return *m_Folder; }

    // The stand-in's slot plug-ins as the selected process-API installation of the XDG tree.
    static void InstallSlotPlugins(const std::string& root)
    {
        tq_test::WriteFile(root + "/Installation.xml",
                           "<?xml version=\"1.0\"?>\n<Installation><Description>Main plug-ins</Description>"
                           "<Version>9.7.0.0</Version><Vendor>Zefra</Vendor></Installation>\n");
        tq_test::MakeFolders(root + "/Plug-Ins");
        std::error_code ec;
        for (const char* bundle : {"ShellGain.bundle", "ShellCompressor.bundle", "ShellDelay.bundle"})
            std::filesystem::copy(std::string(TQ_SHELL_TEST_PLUGINS) + "/" + bundle,
                                  root + "/Plug-Ins/" + bundle, std::filesystem::copy_options::recursive, ec);
    }

private:
    std::unique_ptr<tq_test::TQTempFolder> m_Folder;
    tq_test::TQToolkitSession m_Toolkit;
    TrelliqApp* m_App = nullptr;
};

// Every turn of the pump also runs the engine's plug-in view timers while an engine is up.
inline const bool kPumpRunsEngineTimers = (
    tq_gui_test::PumpTurnHook() =
        []
    {
        if (gpTheApp != nullptr && gpTheApp->m_pCore != nullptr)
            TQCRunTimers(gpTheApp->m_pCore, nullptr);
    },
    true);

// Every stored snapshot of the engine's session cleared.
inline void ClearStoredSnapshots(void* engine)
{
    std::vector<int> used;
    for (int n = 0; n < 1000; ++n)
    {
        bool inUse = false;
        if (TQCIsSnapshotInUse(engine, n, &inUse) == 0 && inUse)
            used.push_back(n);
    }
    if (!used.empty())
        TQCClearMultipleSnapshots(engine, used.data(), int(used.size()));
}

// The chainer stand-in's test control on the instance of the rack made last, from the plug-ins
// folder of the build.
inline std::string ChainerCommand(const std::string& pluginsFolder, const std::string& command)
{
    typedef int (*ListInstances)(char*, int);
    typedef int (*Command)(int, const char*, char*, int);
    void* library = ::dlopen((pluginsFolder + "/PluginShell.bundle/Contents/MacOS/PluginShell").c_str(),
                             RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr)
        return "error no shell";
    auto list = reinterpret_cast<ListInstances>(::dlsym(library, "PluginShellTest_ListInstances"));
    auto run = reinterpret_cast<Command>(::dlsym(library, "PluginShellTest_Command"));
    char text[4096];
    const int count = list != nullptr ? list(text, int(sizeof text)) : 0;
    char reply[4096] = {};
    if (run == nullptr || count <= 0)
        return "error no instance";
    run(count - 1, command.c_str(), reply, int(sizeof reply));
    return reply;
}

// The program's environment for the suites' fixtures;
// TQ_MAIN_WITH_APP_ENVIRONMENT(tq_app_test::ProgramEnvironment()) sets it.
inline AppEnvironment*& ProgramEnvironment()
{
    static AppEnvironment* environment = nullptr;
    return environment;
}

// The toolkit's loop and the display's pixels, as every program's GUI tests run and read them.
using tq_gui_test::Pump;
using tq_gui_test::PumpUntil;
using tq_gui_test::Shot;

// The pointer moved over a point of the window, then xdotool's mouse command ("click 1",
// "mousedown 3"). First the loop runs until a press there reaches the window shown there: a view
// the engine just made or moved takes its place on the display only at the toolkit's next layout
// pass, and a press sent before it goes to the window below.
inline void Mouse(wxWindow* window, wxPoint at, const std::string& what)
{
    wxPoint screen;
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            screen = window->ClientToScreen(at);
            return tq_gui_test::PressReachesShownWindow(screen);
        }))
        << "a press at " << screen.x << "," << screen.y << " does not reach the window shown there";
    const std::string command =
        "mousemove " + std::to_string(screen.x) + " " + std::to_string(screen.y) + " " + what;
    ASSERT_EQ(tq_test::XdotoolWords(command), 0) << command;
}

} // namespace tq_app_test

#define TQ_MAIN_WITH_APP_ENVIRONMENT(env)                                                                    \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        ::testing::InitGoogleTest(&argc, argv);                                                              \
        env = new tq_app_test::AppEnvironment;                                                               \
        ::testing::AddGlobalTestEnvironment(env);                                                            \
        return RUN_ALL_TESTS();                                                                              \
    }
