// The engine library's timers pumped from the program's own loop, as the application pumps them: a
// rack's chainer view shown in a real window (an Xvfb display of the test's own) keeps drawing while
// the program calls TQCRunTimers every 10 ms, and stops when it stops calling. Links only TrelliqCore.
#include "TQProgramEngine.h"

#include "tests/support/TQPrivateDisplay.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/panel.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

using namespace tq_program_test;

namespace
{

class RunTimersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::string(TQ_SHELL_BUNDLE).empty() || !std::filesystem::exists(TQ_SHELL_BUNDLE))
            GTEST_SKIP() << "this build has no chainer stand-in";
        ASSERT_TRUE(m_Folder.ok());
        UseFreshUserFolders(m_Folder / "user");
        m_Display = std::make_unique<TQPrivateDisplay>();
        if (!m_Display->ok())
            GTEST_SKIP() << "no Xvfb";
        static int argc = 1;
        static char name[] = "run_timers";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        ASSERT_TRUE(wxEntryStart(argc, argv) && wxTheApp->CallOnInit());
        m_Started = true;
        m_Loop = std::make_unique<wxGUIEventLoop>();
        wxEventLoopBase::SetActive(m_Loop.get());
        m_Frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxDefaultSize);
        m_Frame->SetClientSize(800, 300);
        m_View = new wxPanel(m_Frame, wxID_ANY, wxPoint(0, 0), wxSize(800, 300));
        m_Frame->Show();
        ASSERT_TRUE(PumpUntil([this] { return m_Frame->IsShownOnScreen(); }, false));
        ASSERT_EQ(StartEngine(m_Engine, m_GUI), 0);
        ASSERT_TRUE(m_Shell.Find());
    }

    void TearDown() override
    {
        if (m_Rack != nullptr)
        {
            EXPECT_EQ(TQCReleaseRack(m_Engine, m_Rack), 0);
        }
        if (m_Engine != nullptr)
        {
            EXPECT_EQ(TQCRelease(m_Engine), 0);
        }
        if (m_Frame != nullptr)
        {
            m_Frame->Destroy();
            Pump(50, false);
        }
        if (m_Started)
        {
            wxEventLoopBase::SetActive(nullptr);
            m_Loop.reset();
            wxTheApp->OnExit();
            wxEntryCleanup();
        }
        m_Display.reset();
    }

    // The program's loop for a while: the toolkit's events, and the engine's timers every 10 ms when
    // asked (the way the main window's re-armed timer calls it).
    void Pump(int milliseconds, bool timers)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        auto next = std::chrono::steady_clock::now();
        do
        {
            while (m_Loop->Pending())
                m_Loop->Dispatch();
            wxTheApp->ProcessIdle();
            if (timers && std::chrono::steady_clock::now() >= next)
            {
                EXPECT_EQ(TQCRunTimers(m_Engine, nullptr), 0);
                next += std::chrono::milliseconds(10);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (std::chrono::steady_clock::now() < end);
    }

    bool PumpUntil(const std::function<bool()>& done, bool timers, int milliseconds = 10000)
    {
        for (int waited = 0; waited < milliseconds && !done(); waited += 20)
            Pump(20, timers);
        return done();
    }

    int Draws() const { return m_Shell.Field(m_Instance, "keys", "draws"); }

    tq_test::TQTempFolder m_Folder{"tq_run_timers"};
    std::unique_ptr<TQPrivateDisplay> m_Display;
    std::unique_ptr<wxGUIEventLoop> m_Loop;
    bool m_Started = false;
    wxFrame* m_Frame = nullptr;
    wxPanel* m_View = nullptr;
    ProgramGUI m_GUI;
    ProgramGUI m_RackGUI;
    ShellControl m_Shell;
    void* m_Engine = nullptr;
    void* m_Rack = nullptr;
    int m_Instance = -1;
};

} // namespace

TEST_F(RunTimersTest, AShownViewDrawsWhileTheProgramRunsTheTimers)
{
    int next = 0;
    EXPECT_EQ(TQCRunTimers(m_Engine, &next), 0);
    EXPECT_EQ(next, -1); // no view shown: no timer
    EXPECT_EQ(TQCRunTimers(m_Engine, nullptr), 0);

    const ZCTQ_RECT rect = {0, 0, 640, 96};
    ASSERT_EQ(TQCCreateRack(m_Engine, &m_Rack, m_View, rect, 2, &ProgramGUI::Notify, &m_RackGUI), 0);
    m_Instance = m_Shell.LastInstance();
    m_RackGUI.shown = true;
    ASSERT_EQ(TQCDoIdle(m_Engine, m_Rack, false), 0); // the rack finds itself shown: its viewer opens
    EXPECT_EQ(TQCRunTimers(m_Engine, &next), 0);
    EXPECT_GE(next, 0);
    EXPECT_LE(next, 40); // the view's idle interval

    // Drawing grows while the timers run, again and again.
    ASSERT_TRUE(PumpUntil([this] { return Draws() > 0; }, true));
    const int first = Draws();
    ASSERT_TRUE(PumpUntil([&] { return Draws() >= first + 3; }, true));

    // Once the program stops calling, and what was asked for is drawn, nothing more is drawn.
    Pump(100, false);
    const int stopped = Draws();
    Pump(500, false);
    EXPECT_EQ(Draws(), stopped);
    // And calling again brings it back.
    EXPECT_TRUE(PumpUntil([&] { return Draws() > stopped; }, true));
}
