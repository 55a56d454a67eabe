// The standard GUI in a real plug-in view on an Xvfb display of this program's own, driven with real
// X pointer events from xdotool: a drag moves the control's parameter with the host's touch, value and
// release messages, and a drag with the hidden cursor past the screen's right edge puts the real
// pointer back to the screen's centre while the value keeps changing.
#include "tests/framework/input/TQInputTestSupport.h"
#include "tests/hosting/TQGuiEnvironment.h"

#include "hosting/views/ZCPluginViewCreateOptions.h"
#include "hosting/views/ZUPluginViewManager.h"

#include <wx/glcanvas.h>

#include <cstdio>
#include <cstdlib>

namespace tq_input_test
{
namespace
{

using tq_framework_test::LinearParam;
using tq_gui_test::Pump;
using tq_gui_test::PumpUntil;
namespace PVM = zxZefraV9_7::PVM;

// Null until main sets it. GoogleTest owns the object once it is registered, so nothing here
// deletes it.
tq_gui_test::GuiEnvironment* gEnv = nullptr;

// Callback of the plug-in view: owner is the ownerData given in Show, the GUI itself. The result
// says whether the event was taken; the mouse events listed count as taken whatever the GUI does
// with them, a key only if DoKey says so.
bool Forward(void*, E::ZEEventTypes type, PVM::ZCEventData* event, void* owner)
{
    CStandardGUI_X* gui = static_cast<CStandardGUI_X*>(owner);
    bool handled = false;
    switch (type)
    {
    case E::eMouseDown:
        gui->DoMouseDown(event);
        return true;
    case E::eMouseMoved:
        gui->DoMouseMove(event);
        return true;
    case E::eMouseUp:
        gui->DoMouseUp(event);
        return true;
    case E::eMouseWheel:
        gui->DoMouseWheel(event);
        return true;
    case E::eKeyDown:
        return gui->DoKey(event, handled);
    default:
        return false;
    }
}

// Blocks until the command has ended, so the X events it causes wait for the Pump that follows. A
// failing command marks the test failed but lets it go on.
void RunCommand(const std::string& command)
{
    const std::string line = command + " >/dev/null 2>&1";
    EXPECT_EQ(0, std::system(line.c_str())) << command;
}

ZCPoint2D<int> Pointer()
{
    ZCPoint2D<int> at(-1, -1);
    FILE* out = ::popen("xdotool getmouselocation", "r");
    if (!out)
        return at;
    // If nothing matches, the result keeps (-1, -1), which can't be mistaken for the screen's
    // centre, so a polling caller simply asks again.
    std::fscanf(out, "x:%d y:%d", &at.h, &at.v);
    ::pclose(out);
    return at;
}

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
        // GoogleTest calls TearDown even after a skip in SetUp, when there is nothing to undo.
        if (!gEnv->ok())
            return;
        // The GUI is deactivated before its view is disposed, and the view goes before its parent
        // frame. Destroy only schedules the frame's deletion, so the Pump gives it time to happen
        // before the rest is taken down.
        if (gui)
            gui->DeactivateWindow();
        if (m_View)
            PVM::DisposePluginView(m_View);
        if (m_Frame)
            m_Frame->Destroy();
        Pump(30);
        InputTest::TearDown();
        PVM::Dispose();
    }
    // The GUI in a view of the size in a frame at the screen position.
    void Show(int x, int y, short width, short height)
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(x, y), wxDefaultSize);
        // Sets the inner size, so the frame's borders take nothing from the view.
        m_Frame->SetClientSize(width, height);
        m_Frame->Show();
        ASSERT_TRUE(PumpUntil([this] { return m_Frame->IsShownOnScreen(); }));
        PVM::ZCPluginViewCreateOptions options;
        options.parent = m_Frame;
        options.size = ZCPoint2D<short>(width, height);
        options.eventCallback = Forward;
        options.ownerData = gui.get();
        ASSERT_EQ(0, PVM::CreatePluginView(options, m_View));
        PVM::ShowPluginView(m_View);
        void* native = nullptr;
        PVM::GetNativeView(m_View, native);
        m_Canvas = static_cast<wxWindow*>(native);
        ASSERT_TRUE(PumpUntil([this] { return m_Canvas->IsShownOnScreen(); }));
        // Top, left, bottom, right: the height comes before the width.
        const ZURect<short> rect(0, 0, height, width);
        gui->SetViewRect(&rect);
        gui->ActivateWindow(m_View);
        Pump(100);
    }
    // xdotool works in screen coordinates, the tests in those of the view.
    wxPoint Screen(int h, int v) const { return m_Canvas->ClientToScreen(wxPoint(h, v)); }
    void MoveTo(const wxPoint& at)
    {
        RunCommand("xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y));
        Pump(60);
    }

    wxFrame* m_Frame = nullptr;
    wxWindow* m_Canvas = nullptr;
    ZSPluginView* m_View = nullptr;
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
    // Taken before any movement, to show that the touch comes from the press alone.
    const int before = Count(17);
    // Four moves, to v 148, 145, 142 and 139: upwards, which raises the value.
    for (int i = 0; i < 4; ++i)
        MoveTo(Screen(50, 148 - 3 * i));
    RunCommand("xdotool mouseup 1");
    ASSERT_TRUE(PumpUntil([this] { return Count(18) > 0; }));
    EXPECT_EQ(1, before) << "touch at the mouse down";
    const std::vector<std::string> messages = Automation();
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ("17", messages.front());
    EXPECT_EQ("18", messages.back());
    // rfind with position 0 tests for a prefix, so between touch and release there may be nothing
    // but value messages.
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
    // A window manager may put the frame elsewhere. The test needs the view to reach x 1279, the
    // last pixel column, where the pointer is sent below.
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
            // Half of 1280 and half of 1024.
            return at.h == 640 && at.v == 512;
        },
        2000));
    // And the drag goes on from there.
    MoveTo(wxPoint(640, 500));
    // The pointer is now 12 pixels above the centre at v 512, so the value must have risen
    // further.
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
    // Without a hidden cursor at this point the checks after the deactivation would prove nothing.
    ASSERT_TRUE(gui->IsCursorHidden());
    gui->DeactivateWindow();
    EXPECT_FALSE(gui->IsCursorHidden());
    EXPECT_FALSE(gui->IsTextBoxOpen());
    // The button is still down on the display, so it is released for whatever test follows.
    RunCommand("xdotool mouseup 1");
    Pump(60);
}

} // namespace
} // namespace tq_input_test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Set before RUN_ALL_TESTS, as the fixture reads it in SetUp and TearDown.
    tq_input_test::gEnv = new tq_gui_test::GuiEnvironment;
    ::testing::AddGlobalTestEnvironment(tq_input_test::gEnv);
    return RUN_ALL_TESTS();
}
