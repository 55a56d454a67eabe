// The window a press goes to on the X server against the one the toolkit shows: a native child
// window moved in the toolkit keeps its old place on the server until the toolkit's layout pass.
#include "tests/support/TQPressTarget.h"

#include "tests/support/TQDialogSeamMain.h"
#include "tests/support/TQToolkitPump.h"
#include "tests/support/TQXdotool.h"

#include <wx/frame.h>
#include <wx/panel.h>

#include <gtk/gtk.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

using tq_gui_test::PressReachesShownWindow;
using tq_gui_test::PumpUntil;

class PressTarget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!tq_test::ToolkitReady())
            GTEST_SKIP() << "no display";
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Press target", wxPoint(100, 100), wxSize(400, 300));
        m_Back = new wxPanel(m_Frame, wxID_ANY);
        m_View = new wxPanel(m_Back, wxID_ANY, wxPoint(10, 10), wxSize(100, 80));
        m_Frame->Show();
        ASSERT_TRUE(
            PumpUntil([this] { return m_View->IsShownOnScreen() && PressReachesShownWindow(Centre()); }));
        // A native window of its own, as the engine's OpenGL views have.
        gdk_window_ensure_native(gtk_widget_get_window(m_View->GetHandle()));
        m_View->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { ++m_ViewPresses; });
        m_Back->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { ++m_BackPresses; });
        ASSERT_TRUE(PumpUntil([this] { return PressReachesShownWindow(Centre()); }));
    }
    void TearDown() override
    {
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        tq_gui_test::Pump(50);
    }

    wxPoint Centre() const { return m_View->ClientToScreen(wxPoint(50, 40)); }

    wxFrame* m_Frame = nullptr;
    wxPanel* m_Back = nullptr;
    wxPanel* m_View = nullptr;
    int m_ViewPresses = 0;
    int m_BackPresses = 0;
};

TEST_F(PressTarget, AMovedNativeViewTakesThePressesAtItsNewPlaceOnlyAfterTheLayoutPass)
{
    const wxPoint before = Centre();
    m_View->SetSize(200, 150, 100, 80);
    const wxPoint after = Centre();
    ASSERT_NE(before, after);
    // Not yet laid out: on the server the view still covers its old place, and a press at the new
    // one would go to the window below it.
    EXPECT_FALSE(PressReachesShownWindow(after));
    EXPECT_FALSE(PressReachesShownWindow(before));

    ASSERT_TRUE(PumpUntil([&] { return PressReachesShownWindow(after); }));
    EXPECT_TRUE(PressReachesShownWindow(before)) << "the background again";
    ASSERT_EQ(tq_test::XdotoolWords("mousemove " + std::to_string(after.x) + " " + std::to_string(after.y) +
                                    " click 1"),
              0);
    EXPECT_TRUE(PumpUntil([this] { return m_ViewPresses == 1; })) << m_ViewPresses;
    EXPECT_EQ(m_BackPresses, 0);

    // Where the toolkit shows no window, no press reaches one.
    EXPECT_FALSE(PressReachesShownWindow(m_Frame->GetScreenRect().GetBottomRight() + wxPoint(40, 40)));
}

} // namespace

TQ_MAIN_WITH_TOOLKIT()
