// The GUI test bench for the application object in-process: a display of the program's own, a
// temporary XDG tree (the stand-in's slot plug-ins installed as the selected process-API
// installation), the toolkit started with a TrelliqApp and an event loop, the pump that also runs
// the engine's plug-in view timers, and pixel read-back.
#pragma once

#include "app/resources/TQResources.h"
#include "app/shell/TrelliqApp.h"
#include "engine/api/TQCApi.h"
#include "engine/api/TQTestApi.h"
#include "tests/foundation/gui/TQPrivateDisplay.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <glib.h>

#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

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
        setenv("XDG_CACHE_HOME", (f / "cache").c_str(), 1);
        setenv("TQ_RPC_SOCKET_FOLDER", (f / "rpc").c_str(), 1);
        setenv("TQ_DICTIONARY_MODULE_FOLDER", TQ_DICTIONARY_MODULE_DIR, 1);
        for (const char* folder : {"home", "rpc", "config/Zefra Preferences"})
            tq_test::MakeFolders(f / folder);
        InstallSlotPlugins(f / "data/Zefra/ZPAPI/Main");
        // Fresh virtual devices: the loopback device alone.
        TQTestResetDevices();
        m_Display = std::make_unique<TQPrivateDisplay>();
        static int argc = 1;
        static char name[] = "app_guitest";
        static char* argv[] = {name, nullptr};
        m_App = new TrelliqApp;
        wxApp::SetInstance(m_App);
        gpTheApp = m_App;
        m_Ok = m_Display->ok() && wxEntryStart(argc, argv);
        if (m_Ok)
        {
            m_Loop = std::make_unique<wxGUIEventLoop>();
            wxEventLoopBase::SetActive(m_Loop.get());
            m_App->m_fFontScale = 0.75f;
            TQRegisterPictures();
        }
    }
    void TearDown() override
    {
        if (m_Ok)
        {
            wxEventLoopBase::SetActive(nullptr);
            m_Loop.reset();
            wxEntryCleanup();
        }
        gpTheApp = nullptr;
        m_Display.reset();
        m_Folder.reset();
    }
    bool ok() const { return m_Ok; }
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
    std::unique_ptr<TQPrivateDisplay> m_Display;
    std::unique_ptr<wxGUIEventLoop> m_Loop;
    TrelliqApp* m_App = nullptr;
    bool m_Ok = false;
};

// Runs the toolkit's loop, and the engine's plug-in view timers (at least every 10 ms) while an
// engine is up.
inline void Pump(int milliseconds = 50)
{

    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do
    {
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        for (int i = 0; i < 100 && loop && loop->Pending(); ++i)
            loop->Dispatch();
        // The toolkit paints from its frame clock, a source of the main context that the loop's
        // pending test does not see.
        for (int i = 0; i < 100 && g_main_context_pending(nullptr); ++i)
            g_main_context_iteration(nullptr, FALSE);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        if (gpTheApp != nullptr && gpTheApp->m_pCore != nullptr)
            TQCRunTimers(gpTheApp->m_pCore, nullptr);
        wxMilliSleep(2);
    } while (std::chrono::steady_clock::now() < end);
}

inline bool PumpUntil(const std::function<bool()>& done, int milliseconds = 10000)
{
    for (int waited = 0; waited < milliseconds && !done(); waited += 10)
        Pump(10);
    return done();
}

// A window's client area as the display shows it, read from the X server itself (TQAppBench.cpp).
wxImage Shot(wxWindow* window);

} // namespace tq_app_test

#define TQ_MAIN_WITH_APP_ENVIRONMENT(env)                                                                    \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        ::testing::InitGoogleTest(&argc, argv);                                                              \
        env = new tq_app_test::AppEnvironment;                                                               \
        ::testing::AddGlobalTestEnvironment(env);                                                            \
        return RUN_ALL_TESTS();                                                                              \
    }
