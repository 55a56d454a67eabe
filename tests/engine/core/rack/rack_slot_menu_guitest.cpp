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
#include "peers/shell/ZCShellView.h"

#include <wx/timer.h>

#include <algorithm>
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
    RackSlotViewTest(int width = 700, int height = 620) : TQEngineGuiTest(width, height) {}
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

// The viewer in a window of the program's main window's size (1024 x 666), placed where the
// workspace places a rack's chain in it: the chain's area ends at the window's lower edge, shorter
// than the EQ's editor, and when the chain reaches above the status bar the rack scrolls the viewer.
struct ViewerCase
{
    int scroll;    // of the viewer, as the rack works it out
    int row;       // the control whose value is clicked
    bool scrolled; // the editor's names turned down first
};

class RackViewerInTheMainWindowTest : public RackSlotViewTest,
                                      public ::testing::WithParamInterface<ViewerCase>
{
protected:
    RackViewerInTheMainWindowTest() : RackSlotViewTest(1024, 666) {}

    static constexpr int kLeft = 40;
    static constexpr int kTopLimit = 31;
    static constexpr int kHeight = 581;

    // The chain's area at that vertical scroll (0, or how far it reaches above the top limit), its
    // viewer shown and drawn.
    void Place(int scroll)
    {
        m_RackGUI.place[0] = kLeft;
        m_RackGUI.place[1] = scroll < 0 ? kTopLimit + scroll : kTopLimit + 30;
        m_RackGUI.place[2] = 925;
        m_RackGUI.place[3] = kHeight;
        m_RackGUI.place[4] = kTopLimit;
        m_RackGUI.visible = true;
        Redrawn();
    }
    void Redrawn()
    {
        EXPECT_EQ(m_Rack->DoIdle(), 0);
        const int draws = Field(Dump(m_Chainer), "keys", "draws");
        EXPECT_TRUE(
            tq_gui_test::PumpUntil([&] { return Field(Dump(m_Chainer), "keys", "draws") > draws + 3; }));
        tq_gui_test::Pump(150);
    }
    // The viewer's top left on the screen: at the top limit when the chain reaches above it.
    wxPoint ViewOrigin() const
    {
        return m_View->ClientToScreen(wxPoint(kLeft, std::max(m_RackGUI.place[1], kTopLimit)));
    }
    void Mouse(wxPoint view, const std::string& what) const
    {
        const wxPoint at = ViewOrigin() + view;
        const std::string command =
            "mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + what;
        ASSERT_EQ(tq_test::XdotoolWords(command), 0) << command;
        tq_gui_test::Pump(150);
    }
    uint32_t ScreenAt(wxPoint view) const
    {
        const wxPoint at = ViewOrigin() + view;
        const tq_gl::Pixels one = tq_gl::ReadScreen(at.x, at.y, 1, 1);
        const uint8_t* p = one.at(0, 0);
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    std::string Values() const
    {
        const std::string line = Line(Dump(m_Chainer), "slot A 0:");
        const size_t at = line.find("values=");
        return at == std::string::npos ? line : line.substr(at, line.find(' ', at) - at);
    }
};

} // namespace

// A click on a row's value starts typing into that row, and its field is drawn where the click was,
// whether the rack scrolls the viewer or not; the EQ's last row, below the window's edge at first,
// comes up when the wheel turns on the names. Wheel turns there and outside the view change no value.
// The editor with its rows turned down matches its golden.
TEST_P(RackViewerInTheMainWindowTest, AClickOnARowsValueLandsOnThatRow)
{
    const ViewerCase c = GetParam();
    Run(m_Chainer, "insert 0 ZSEQ");
    ASSERT_NE(Line(Dump(m_Chainer), "slot A 0:").find("ZSEQ"), std::string::npos);
    Place(0);
    Mouse(wxPoint(40, 48), "click --repeat 2 --delay 40 1");
    ASSERT_TRUE(tq_gui_test::PumpUntil([&] { return Field(Dump(m_Chainer), "selected", "shown") == 0; }));
    Place(c.scroll);
    const int count = 26;
    const std::string before = Values();
    if (c.scrolled)
    {
        Mouse(wxPoint(100, 300), "click --repeat 10 --delay 30 5");
        Mouse(wxPoint(-20, 300), "click --repeat 3 --delay 30 5");
        Redrawn();
    }
    EXPECT_EQ(Values(), before);
    // The rows that fit above the view's lower edge, in the chainer's points.
    const int fit = (kHeight - c.scroll - (96 + 24)) / 20;
    const int first = c.scrolled ? std::max(0, count - fit) : 0;
    EXPECT_EQ(Field(Dump(m_Chainer), "editor", "first"), first);
    const wxPoint value(500, 96 + 24 + (c.row - first) * 20 + 10 + c.scroll);
    ASSERT_LT(value.y, kHeight);
    Mouse(value, "click 1");
    Redrawn();
    EXPECT_EQ(Field(Dump(m_Chainer), "editor", "typing"), c.row);
    EXPECT_EQ(ScreenAt(value + wxPoint(100, 0)), ZCShellView::kTyping) << "the field is not under the click";
    if (c.scrolled && c.scroll == 0)
    {
        const wxPoint origin = ViewOrigin();
        EXPECT_TRUE(tq_gl::MatchesGolden(tq_gl::ReadScreen(origin.x, origin.y, 640, kHeight), TQ_GOLDEN_DIR,
                                         "shell_editor_rows_scrolled"));
    }
}

// The viewer's scroll (0, or the chain 80 pixels above the top limit) and the row clicked: bell 2's
// gain, or the last row after the names were turned down.
INSTANTIATE_TEST_SUITE_P(ScrollsAndRows, RackViewerInTheMainWindowTest,
                         ::testing::Values(ViewerCase{0, 10, false}, ViewerCase{-80, 10, false},
                                           ViewerCase{0, 25, true}, ViewerCase{-80, 25, true}));

TEST_F(RackSlotViewTest, WhileTheMenuIsUpAHotRecallAnswersMinusEightAndShowRackIsDropped)
{
    Run(m_Chainer, "insert 0 TGAN");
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
// plug-ins were scanned again), then the empty slots after the chain.
TEST_F(RackSlotViewTest, TheSlotRowMatchesItsGolden)
{
    Run(m_Chainer, "insert 0 TGAN");
    Run(m_Chainer, "bypass 0");
    Run(m_Chainer, "insert 1 TCMP");
    Run(m_Chainer, "insert 2 TDLY");
    Run(m_Chainer, "insert 3 TGAN");
    Run(m_Chainer, "enable 3");
    Run(m_Chainer, "insert 4 TCMP");
    std::filesystem::remove_all(m_Folder / "data/Zefra/ZPAPI/Main/Plug-Ins/ShellDelay.bundle");
    EXPECT_EQ(Run(m_Chainer, "menu-choose 7 Rescan plug-ins"), "ok");
    EXPECT_NE(Line(Dump(m_Chainer), "slot A 2:").find("not-installed"), std::string::npos);
    Run(m_Chainer, "select 4");
    Show();
    EXPECT_TRUE(tq_gl::MatchesGolden(Screen(640, 96), TQ_GOLDEN_DIR, "shell_slot_row"));
}

// The compressor's editor below the row, opened with a double-click, one of its values being typed.
TEST_F(RackSlotViewTest, TheEditorMatchesItsGolden)
{
    Run(m_Chainer, "insert 0 TCMP");
    Run(m_Chainer, "param 0 0 -32.5");
    Run(m_Chainer, "param 0 4 2");
    ZCTQ_MOUSEEVENT open = {};
    open.x = 40;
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
