// The standard GUI in a real plug-in view on an Xvfb display of this program's own, driven with real
// X pointer events from xdotool: a drag moves the control's parameter with the host's touch, value and
// release messages, and a drag with the hidden cursor past the screen's right edge puts the real
// pointer back to the screen's centre while the value keeps changing.
#include "tests/framework/gui/host/TQInputTestSupport.h"
#include "tests/framework/gui/host/TQRealPluginView.h"

namespace tq_input_test
{
namespace
{

using tq_framework_test::LinearParam;
using tq_gui_test::Pump;
using tq_gui_test::PumpUntil;
using tq_real_view::Pointer;
using tq_real_view::RunCommand;
namespace PVM = zxZefraV9_7::PVM;

tq_gui_test::GuiEnvironment* gEnv = nullptr;

class RealInputTest : public InputTest
{
protected:
    void SetUp() override
    {
        if (!gEnv->ok())
            GTEST_SKIP() << "no display";
        InputTest::SetUp();
        Connect({LinearParam("Gain", 0, 1, 0.001)});
        ASSERT_EQ(0, PVM::Init(nullptr, PVM::kInitCocoaViewManager));
    }
    void TearDown() override
    {
        if (!gEnv->ok())
            return;
        m_Window.Close();
        InputTest::TearDown();
        PVM::Dispose();
    }
    void Show(int x, int y, short width, short height) { m_Window.Show(*gui, x, y, width, height); }
    wxPoint Screen(int h, int v) const { return m_Window.Screen(h, v); }
    void MoveTo(const wxPoint& at) { m_Window.MoveTo(at); }

    tq_real_view::TQRealPluginView m_Window;
};

TEST_F(RealInputTest, DragMovesTheParameterWithTouchValuesAndRelease)
{
    Show(40, 40, 300, 200);
    Add("Gain", {20, 20, 120, 180}, {{0, {eRegMouseVertical}}}, {"Automatable"});
    ASSERT_EQ(0, gui->SetAutomationRefCons(0, 1, 33));
    MoveTo(Screen(50, 150));
    host.ClearCalls();
    RunCommand("xdotool mousedown 1");
    Pump(60);
    const int before = Count(17);
    for (int i = 0; i < 4; ++i)
        MoveTo(Screen(50, 148 - 3 * i));
    RunCommand("xdotool mouseup 1");
    ASSERT_TRUE(PumpUntil([this] { return Count(18) > 0; }));
    EXPECT_EQ(1, before) << "touch at the mouse down";
    const std::vector<std::string> messages = Automation();
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ("17", messages.front());
    EXPECT_EQ("18", messages.back());
    for (size_t i = 1; i + 1 < messages.size(); ++i)
        EXPECT_EQ(0u, messages[i].rfind("16:", 0)) << messages[i];
    EXPECT_GT(State(0), 0);
    EXPECT_EQ(0u, host.LiveHeaders());
}

TEST_F(RealInputTest, HiddenCursorWrapsToTheScreenCentre)
{
    // The view reaches the right edge of the 1280 x 1024 screen.
    Show(1280 - 320, 300, 320, 200);
    const wxPoint origin = Screen(0, 0);
    if (origin.x + 320 < 1279)
        GTEST_SKIP() << "the frame was not placed at the screen's edge";
    Add("Gain", {20, 20, 120, 180}, {{0, {eRegMouseVertical}}});
    MoveTo(Screen(50, 150));
    RunCommand("xdotool mousedown 1");
    Pump(60);
    EXPECT_TRUE(gui->IsCursorHidden());
    MoveTo(Screen(50, 146));
    const double moved = State(0);
    EXPECT_GT(moved, 0);
    // Past the right edge: the pointer goes back to the centre of the screen.
    MoveTo(wxPoint(1279, origin.y + 140));
    ASSERT_TRUE(PumpUntil(
        []
        {
            const ZCPoint2D<int> at = Pointer();
            return at.h == 640 && at.v == 512;
        },
        2000));
    // And the drag goes on from there.
    MoveTo(wxPoint(640, 500));
    EXPECT_GT(State(0), moved);
    RunCommand("xdotool mouseup 1");
    Pump(60);
    EXPECT_FALSE(gui->IsCursorHidden());
}

TEST_F(RealInputTest, DeactivatingDuringAHiddenCursorDragShowsTheCursor)
{
    Show(100, 100, 320, 200);
    Add("Gain", {20, 20, 120, 180}, {{0, {eRegMouseVertical}}});
    MoveTo(Screen(50, 150));
    RunCommand("xdotool mousedown 1");
    Pump(60);
    ASSERT_TRUE(gui->IsCursorHidden());
    gui->DeactivateWindow();
    EXPECT_FALSE(gui->IsCursorHidden());
    EXPECT_FALSE(gui->IsTextBoxOpen());
    RunCommand("xdotool mouseup 1");
    Pump(60);
}

} // namespace
} // namespace tq_input_test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    tq_input_test::gEnv = new tq_gui_test::GuiEnvironment;
    ::testing::AddGlobalTestEnvironment(tq_input_test::gEnv);
    return RUN_ALL_TESTS();
}
