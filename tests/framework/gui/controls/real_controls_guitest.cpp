// The all-controls GUI of the test plug-in's bundle in a real plug-in view on this program's own Xvfb
// display: its fader and its knob dragged with real X pointer events from xdotool change their
// parameters (with the host's touch, value and release messages) and are drawn again where they are.
#include "tests/framework/gui/controls/TQAllControls.h"
#include "tests/support/TQXdotool.h"

#include "tests/framework/gui/host/TQRealViewTest.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tq_all_controls
{
namespace
{

using tq_gui_test::Pump;
using tq_gui_test::PumpUntil;

tq_gui_test::GuiEnvironment* gEnv = nullptr;

const int kW = 320;
const int kH = 240;

class RealControlsTest : public tq_real_view::TQRealViewTest<AllControlsTest>
{
protected:
    RealControlsTest() : TQRealViewTest(gEnv) {}

    void MakeGUI() override { Build(nullptr); }

    void Show()
    {
        ASSERT_NO_FATAL_FAILURE(ShowView(*gui, 40, 40, kW, kH));
        Draw();
        Draw();
    }
    // One drawing pass into the view, as the host's graphics draw a plug-in's frame; the pixels of the
    // rectangle as drawn.
    std::vector<uint8_t> Draw(const ZURect<short>& read = ZURect<short>())
    {
        BeginDraw(kW, kH);
        algorithm->DoIdle(0);
        gui->DoIdle();
        std::vector<uint8_t> pixels;
        const int w = read.right - read.left;
        const int h = read.bottom - read.top;
        if (w > 0 && h > 0)
        {
            pixels.resize(static_cast<size_t>(w * h * 4));
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadBuffer(GL_BACK);
            glReadPixels(read.left, kH - read.bottom, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        }
        EndDraw();
        return pixels;
    }

    // Drags from the point upwards with the real pointer, drawing between the steps; the host's
    // automation messages for the drag.
    std::vector<int> DragUp(const ZCPoint2D<short>& from, int steps, int pixelsPerStep)
    {
        window.MoveTo(window.Screen(from.h, from.v));
        host.ClearCalls();
        EXPECT_EQ(tq_test::XdotoolWords("mousedown 1"), 0);
        Pump(60);
        for (int step = 1; step <= steps; ++step)
        {
            window.MoveTo(window.Screen(from.h, from.v - pixelsPerStep * step));
            Draw();
        }
        EXPECT_EQ(tq_test::XdotoolWords("mouseup 1"), 0);
        EXPECT_TRUE(PumpUntil([this] { return !host.CallsOf(18).empty(); }));
        std::vector<int> automation;
        for (const tq_framework_test::TQFakeFrameworkHost::Call& call : host.Calls())
            if (call.selector >= 16 && call.selector <= 18)
                automation.push_back(call.selector);
        return automation;
    }

    void ExpectGesture(const std::vector<int>& automation, const char* what)
    {
        ASSERT_GE(automation.size(), 3u) << what;
        EXPECT_EQ(17, automation.front()) << what << ": touch at the mouse down";
        EXPECT_EQ(18, automation.back()) << what << ": release at the mouse up";
        for (size_t i = 1; i + 1 < automation.size(); ++i)
            EXPECT_EQ(16, automation[i]) << what;
    }

    // The control's index as the host asks for it, with host automation on.
    void Automate(const char* name, long ref)
    {
        const int index = gui->GetControlIndexByName(name);
        ASSERT_GE(index, 0) << name;
        ASSERT_EQ(0, gui->SetAutomationRefCons(static_cast<unsigned>(index), 1, ref));
    }
};

TEST_F(RealControlsTest, AFaderAndAKnobDraggedWithTheRealPointer)
{
    cControl_X* fader = Control("Fader");
    cControl_X* knob = Control("Knob");
    ASSERT_NE(nullptr, fader);
    ASSERT_NE(nullptr, knob);
    Automate("Fader", 41);
    Automate("Knob", 42);
    Show();

    // The fader: its thumb grabbed and pulled up.
    const ZURect<short> faderRect = fader->GetDrawableRect();
    const ZURect<short> thumb = fader->GetSelectionBitmapRect();
    ASSERT_LT(thumb.top, thumb.bottom) << "the thumb has its picture's size";
    const std::vector<uint8_t> faderBefore = Draw(faderRect);
    const double faderStart = algorithm->GetParamState(kFader);
    ExpectGesture(
        DragUp(ZCPoint2D<short>((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2), 4, 6),
        "fader");
    EXPECT_GT(algorithm->GetParamState(kFader), faderStart) << "the fader's parameter went up";
    EXPECT_LT(fader->GetSelectionBitmapRect().top, thumb.top) << "the thumb followed";
    EXPECT_NE(Draw(faderRect), faderBefore) << "the fader was drawn again";

    // The knob: dragged up from its centre.
    const ZURect<short> knobRect = knob->GetDrawableRect();
    const std::vector<uint8_t> knobBefore = Draw(knobRect);
    const double knobStart = algorithm->GetParamState(kKnob);
    ExpectGesture(
        DragUp(ZCPoint2D<short>((knobRect.left + knobRect.right) / 2, (knobRect.top + knobRect.bottom) / 2),
               5, 8),
        "knob");
    EXPECT_GT(algorithm->GetParamState(kKnob), knobStart) << "the knob's parameter went up";
    EXPECT_NE(Draw(knobRect), knobBefore) << "the knob shows another frame";
    EXPECT_EQ(0u, host.LiveHeaders());
}

} // namespace
} // namespace tq_all_controls

TQ_MAIN_WITH_GUI_ENVIRONMENT(tq_all_controls::gEnv)
