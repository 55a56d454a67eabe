// The stand-in's slot menu and view in a real window on an Xvfb display of the test's own: while the
// pop-up a right-click opens is up, a hot plug-in recall answers -8 and a show-rack remote command is
// dropped (the menu is left with a real Escape key from xdotool); the slot row and the editor panel
// read back from the screen match their goldens in tests/fixtures/gl.
//
// To make the goldens again (after a change of the view), run this program with TQ_WRITE_GOLDEN=1
// under the build folder, e.g.
//   TQ_WRITE_GOLDEN=1 ctest --test-dir build/ci -R RackSlotViewTest
// and look at the pictures before committing them.
#include "TQRackFixture.h"

#include "tests/engine/core/TQEngineGuiTest.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"
#include "tests/support/TQXdotool.h"

#include "engine/core/core/ZCTrelliqCore.h"

#include <wx/timer.h>

#include <filesystem>

using namespace tq_rack_test;

namespace
{

// The viewer's place in the parent view, as the rack channel answers it.
constexpr int kViewerX = 10;
constexpr int kViewerY = 20;

class RackSlotViewTest : public tq_engine_test::TQEngineGuiTest<RackTest>
{
protected:
    RackSlotViewTest() : TQEngineGuiTest(700, 620) {}
    void SetUp() override
    {
        TQEngineGuiTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_Rack = MakeRack(2, m_View);
        ASSERT_NE(m_Rack, nullptr);
        m_Chainer = LastInstance();
    }

    void TearDown() override
    {
        m_Racks.clear();
        TQEngineGuiTest::TearDown();
    }

    // The viewer placed at the height the chainer asked for last, and drawn a few times since.
    void Show()
    {
        for (const auto& call : m_RackGUI.calls)
            if (call.reason == 1)
                m_RackGUI.place[3] = call.values[3];
        m_RackGUI.place[0] = kViewerX;
        m_RackGUI.place[1] = kViewerY;
        m_RackGUI.visible = true;
        EXPECT_EQ(m_Rack->DoIdle(), 0);
        const int draws = Field(Dump(m_Chainer), "keys", "draws");
        EXPECT_TRUE(
            tq_gui_test::PumpUntil([&] { return Field(Dump(m_Chainer), "keys", "draws") > draws + 3; }));
        tq_gui_test::Pump(200);
    }

    tq_gl::Pixels Screen(int width, int height) const
    {
        const wxPoint origin = m_View->ClientToScreen(wxPoint(kViewerX, kViewerY));
        return tq_gl::ReadScreen(origin.x, origin.y, width, height);
    }

    ZCTrelliqRack* m_Rack = nullptr;
    int m_Chainer = -1;
};

} // namespace

TEST_F(RackSlotViewTest, WhileTheMenuIsUpAHotRecallAnswersMinusEightAndShowRackIsDropped)
{
    Run(m_Chainer, "insert 1 TGAN");
    Run(m_Chainer, "hot 1 3");
    ASSERT_NE(TQCRecallHotPlugin(m_Engine, 2, false), 13);
    Show();

    struct Seen
    {
        bool up = false;
        bool dummyAnswers = false;
        int recall = -1;
        int showRack = -1;
        size_t guiCalls = 99;
    } seen;
    int ticks = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   ++ticks;
                   if (!seen.up && m_Rack->IsMenuOpen())
                   {
                       seen.up = true;
                       seen.dummyAnswers = m_Core->DummyRack()->IsMenuOpen();
                       seen.recall = TQCRecallHotPlugin(m_Engine, 2, false);
                       m_GUI.calls.clear();
                       ZCTQ_REMOTECONTROL_COMMAND show = {};
                       show.commandCode = 0x80000069u;
                       ZCGenericRemoteControlClient* client = m_Core;
                       seen.showRack = client->ExecuteRemoteControlCommand(show);
                       seen.guiCalls = m_GUI.calls.size();
                   }
                   // The pop-up takes the keyboard while it is up; a later tick tries again.
                   if (seen.up || ticks > 20)
                       tq_test::XdotoolWords("key Escape");
               });
    timer.Start(250);
    // A right press on slot 1's box, as the rack hands it on: the pop-up's loop runs inside.
    ZCTQ_MOUSEEVENT press = {};
    press.x = 120;
    press.y = 48;
    press.mouseDown = true;
    press.rightButton = true;
    EXPECT_EQ(TQCHandleRackMouseEvent(m_Rack, press), 0);
    timer.Stop();

    EXPECT_TRUE(seen.up) << "the pop-up did not come up";
    EXPECT_TRUE(seen.dummyAnswers) << "the dummy rack answers for every rack's menus";
    EXPECT_EQ(seen.recall, 13) << "-8 while the menu is up";
    EXPECT_EQ(seen.showRack, 0);
    EXPECT_EQ(seen.guiCalls, 0u) << "the show-rack command was dropped";
    // Left without a choice: nothing changed, and the flag is down again.
    EXPECT_FALSE(m_Rack->IsMenuOpen());
    EXPECT_NE(TQCRecallHotPlugin(m_Engine, 2, false), 13);
    EXPECT_EQ(Line(Dump(m_Chainer), "slot A 1:").substr(0, 15), "slot A 1: TGAN ");
}

// Names, a bypassed, a disabled, a selected and a missing plug-in (its bundle went away and the
// plug-ins were scanned again) among empty slots.
TEST_F(RackSlotViewTest, TheSlotRowMatchesItsGolden)
{
    Run(m_Chainer, "insert 0 TGAN");
    Run(m_Chainer, "bypass 0");
    Run(m_Chainer, "insert 1 TCMP");
    Run(m_Chainer, "insert 2 TDLY");
    Run(m_Chainer, "insert 3 TGAN");
    Run(m_Chainer, "enable 3");
    Run(m_Chainer, "insert 5 TCMP");
    std::filesystem::remove_all(m_Folder / "data/Zefra/ZPAPI/Main/Plug-Ins/ShellDelay.bundle");
    EXPECT_EQ(Run(m_Chainer, "menu-choose 7 Rescan plug-ins"), "ok");
    EXPECT_NE(Line(Dump(m_Chainer), "slot A 2:").find("not-installed"), std::string::npos);
    Run(m_Chainer, "select 5");
    Show();
    EXPECT_TRUE(tq_gl::MatchesGolden(Screen(640, 96), TQ_GOLDEN_DIR, "shell_slot_row"));
}

// The compressor's editor below the row, opened with a double-click, one of its values being typed.
TEST_F(RackSlotViewTest, TheEditorMatchesItsGolden)
{
    Run(m_Chainer, "insert 1 TCMP");
    Run(m_Chainer, "param 1 0 -32.5");
    Run(m_Chainer, "param 1 4 2");
    ZCTQ_MOUSEEVENT open = {};
    open.x = 120;
    open.y = 48;
    open.doubleClick = true;
    open.leftButton = true;
    EXPECT_EQ(TQCHandleRackMouseEvent(m_Rack, open), 0);
    ZCTQ_MOUSEEVENT value = {};
    value.x = 500;
    value.y = 96 + 24 + 20 + 10;
    value.mouseDown = true;
    value.leftButton = true;
    EXPECT_EQ(TQCHandleRackMouseEvent(m_Rack, value), 0);
    for (int key : {'1', '2', '.', '5'})
    {
        ZCTQ_KEYEVENT typed = {};
        typed.keyCode = key;
        typed.keyDown = true;
        EXPECT_EQ(TQCHandleRackKeyEvent(m_Rack, typed), 0);
    }
    Show();
    ASSERT_EQ(m_RackGUI.place[3], 96 + 24 + 20 * 20 + 8);
    EXPECT_TRUE(tq_gl::MatchesGolden(Screen(640, m_RackGUI.place[3]), TQ_GOLDEN_DIR, "shell_editor_panel"));
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    auto* environment = new tq_gui_test::GuiEnvironment;
    tq_engine_test::TQEngineGuiTest<RackTest>::Environment() = environment;
    ::testing::AddGlobalTestEnvironment(environment);
    return RUN_ALL_TESTS();
}
