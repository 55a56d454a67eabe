// Control input on the standard GUI with the test plug-in's algorithm and the fake host: drags with
// their automation messages, discrete resolution, limits, axis locks, draw strokes, wheel steps, the
// MIDI menu, keys, the text box and touches.
#include "tests/framework/gui/host/TQInputTestSupport.h"

#include "pluginapi/ControllerAutomationInfoVer9.h"
#include "pluginapi/ZCTouchEventData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace tq_input_test
{
namespace
{

using tq_framework_test::LinearParam;
using tq_framework_test::ToggleParam;
using zxZefraV9_7::PVM::ZCEventData;

enum
{
    kGain,
    kFour,
    kSecond,
    kBand0,
    kBand1,
    kBand2,
    kBand3,
    kTwo,
    kCount
};

class ControlInputTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        Connect({LinearParam("Gain", 0, 1, 0.001), ToggleParam("Four", 4), LinearParam("Second", 0, 1, 0.001),
                 LinearParam("Band0", 0, 1, 0.001), LinearParam("Band1", 0, 1, 0.001),
                 LinearParam("Band2", 0, 1, 0.001), LinearParam("Band3", 0, 1, 0.001),
                 ToggleParam("Two", 2)});
        views = std::make_unique<TQTextBoxManager>();
    }
    void TearDown() override
    {
        InputTest::TearDown();
        views.reset();
    }
    void Drag(std::vector<ZCPoint2D<short>> path, std::vector<int> modifiers = {})
    {
        ZCEventData down = Event(path.front().h, path.front().v, true, 1, modifiers);
        gui->DoMouseDown(&down);
        for (size_t i = 1; i < path.size(); ++i)
        {
            ZCEventData move = Event(path[i].h, path[i].v, true, 1, modifiers);
            gui->DoMouseMove(&move);
        }
        ZCEventData up = Event(path.back().h, path.back().v, false, 1, modifiers);
        gui->DoMouseUp(&up);
    }
    std::unique_ptr<TQTextBoxManager> views;
};

TEST_F(ControlInputTest, DragTouchesChangesAndReleasesOnceEach)
{
    TQInputControl* slider = Add("Gain", {10, 10, 110, 40}, {{kGain, {eRegMouseVertical}}}, {"Automatable"});
    ASSERT_EQ(0, gui->SetAutomationRefCons(0, 1, 77));
    // Moves of 2, 3 and 4 pixels; the default mouse step squares them.
    Drag({{20, 30}, {20, 28}, {20, 25}, {20, 21}});
    EXPECT_EQ((std::vector<std::string>{"17", "16:4", "16:13", "16:29", "18"}), Automation());
    for (const TQFakeFrameworkHost::Call& call : host.Calls())
        if (call.selector >= 16 && call.selector <= 18)
        {
            EXPECT_EQ(77, reinterpret_cast<long>(call.first)) << call.selector;
        }
    EXPECT_DOUBLE_EQ(29, State(kGain));
    EXPECT_FALSE(slider->IsTouched());
    // One execution per move, every header back in the pool.
    EXPECT_EQ(3, Count(0));
    EXPECT_EQ(0u, host.LiveHeaders());
    // The Primary key held while reading the registration does not keep a drag from reaching it.
    const bool primary[4] = {true, false, false, false};
    Add("Primary", {120, 10, 220, 40}, {{kSecond, {eRegMouseVertical}}}, {}, primary);
    Drag({{130, 20}, {130, 17}}, {E::eModifierControl});
    EXPECT_DOUBLE_EQ(9, State(kSecond));
}

// A control that keeps the cursor shown while pressed and logs its mouse ups.
class TQReleaseControl : public TQInputControl
{
public:
    using TQInputControl::TQInputControl;
    BUFFER_HEADER* MouseDownSelf(ZTEvent* event, ZURect<double>* limits, bool& hide) override
    {
        BUFFER_HEADER* chain = TQInputControl::MouseDownSelf(event, limits, hide);
        hide = false;
        return chain;
    }
    BUFFER_HEADER* MouseUpSelf(ZTEvent*) override
    {
        log.push_back("up");
        return nullptr;
    }
};

// A press captures the mouse until its release, so the pressed control has its mouse up where it is
// released, outside it too; the capture ends with that mouse up.
TEST_F(ControlInputTest, APressCapturesTheMouseUntilItsRelease)
{
    TQReleaseControl* control = new TQReleaseControl(gui.get());
    control->SetDrawableRect(LTRB(10, 10, 110, 40));
    ZCParamRegistrationData registration(algorithm.get(), kGain, true, ZCRegisterInfo());
    control->Register(registration, &Recorder);
    control->SetMinMax(0, 3);
    gui->AddNewControl(control, true);
    control->FinishCreate();
    EXPECT_FALSE(gui->IsMouseCaptured());
    for (const ZCPoint2D<short> release : {ZCPoint2D<short>(20, 30), ZCPoint2D<short>(300, 200)})
    {
        SCOPED_TRACE(release.h);
        control->log.clear();
        ZCEventData down = Event(20, 30);
        gui->DoMouseDown(&down);
        EXPECT_FALSE(gui->IsCursorHidden());
        EXPECT_TRUE(gui->IsMouseCaptured());
        ZCEventData up = Event(release.h, release.v, false);
        gui->DoMouseUp(&up);
        EXPECT_EQ(std::count(control->log.begin(), control->log.end(), "up"), 1);
        EXPECT_FALSE(gui->IsMouseCaptured());
    }
    gui->SetCaptureMouseEvent();
    EXPECT_TRUE(gui->IsMouseCaptured());
    ZCEventData up = Event(300, 200, false);
    gui->DoMouseUp(&up);
    EXPECT_FALSE(gui->IsMouseCaptured());
    EXPECT_EQ(0u, host.LiveHeaders());
}

TEST_F(ControlInputTest, DiscreteParameterMovesOneStatePer96Units)
{
    Add("Four", {10, 10, 110, 400}, {{kFour, {eRegMouseVertical}}});
    // Moves of 9, 3, 2 and 1 pixels give 81 + 9 + 4 + 1 = 95 units after the default mouse step.
    ZCEventData down = Event(20, 300);
    gui->DoMouseDown(&down);
    short v = 300;
    for (short pixels : {9, 3, 2, 1})
    {
        v = static_cast<short>(v - pixels);
        ZCEventData move = Event(20, v);
        gui->DoMouseMove(&move);
    }
    EXPECT_DOUBLE_EQ(0, State(kFour)) << "95 units";
    ZCEventData more = Event(20, --v);
    gui->DoMouseMove(&more);
    EXPECT_DOUBLE_EQ(1, State(kFour)) << "96 units";
    // The remainder was 0: another 96 (81 + 9 + 4 + 1 + 1) give the next state, not earlier.
    for (short pixels : {9, 3, 2, 1})
    {
        v = static_cast<short>(v - pixels);
        ZCEventData move = Event(20, v);
        gui->DoMouseMove(&move);
    }
    EXPECT_DOUBLE_EQ(1, State(kFour));
    ZCEventData last = Event(20, --v);
    gui->DoMouseMove(&last);
    EXPECT_DOUBLE_EQ(2, State(kFour));
    ZCEventData up = Event(20, v, false);
    gui->DoMouseUp(&up);
}

TEST_F(ControlInputTest, LimitsKeepEveryMovedParameterInRange)
{
    CStandardGUI_X::ZTLimits limits;
    CStandardGUI_X::LimitsRect_Reset(limits);
    limits.top = 400;
    limits.bottom = 990;
    ZCPoint2D<double> delta(0, 50);
    CStandardGUI_X::LimitsRect_Update(delta, limits);
    EXPECT_DOUBLE_EQ(10, delta.v);
    EXPECT_DOUBLE_EQ(1000, limits.bottom);
    // On a control: from 990, an upward drag of 50 stops at 1000.
    Add("Gain", {10, 10, 110, 40}, {{kGain, {eRegMouseVertical}}});
    ASSERT_EQ(0, gui->SetControllerValue(0, 990));
    Drag({{20, 30}, {20, -20}});
    EXPECT_DOUBLE_EQ(1000, State(kGain));
}

TEST_F(ControlInputTest, ControlLocksTheFirstAxisForEveryGUI)
{
    Add("Pad", {10, 10, 110, 110}, {{kGain, {eRegMouseVertical}}, {kSecond, {eRegMouseHorizontal}}});
    // Mostly upwards first: the horizontal part stays locked while Control is held.
    Drag({{50, 100}, {52, 90}, {80, 88}}, {E::eModifierControl});
    EXPECT_DOUBLE_EQ(100 + 4, State(kGain));
    EXPECT_DOUBLE_EQ(0, State(kSecond));
    // The locks are shared: another GUI dragged with Control finds them set until its mouse down.
    CStandardGUI_X::AxisLockHorizontal() = true;
    tq_framework_test::TQTestGUI other(m_Container, nullptr);
    ZCPoint2D<double> delta(30, 0);
    other.MouseDelta_RestrictToAxis(delta, true);
    EXPECT_DOUBLE_EQ(0, delta.h);
    // Without Control, a drag moves both.
    Drag({{50, 100}, {60, 90}});
    EXPECT_DOUBLE_EQ(204, State(kGain));
    EXPECT_DOUBLE_EQ(100, State(kSecond));
}

TEST_F(ControlInputTest, SelectionRectangleAndHover)
{
    TQInputControl* a = Add("A", {10, 10, 110, 40}, {{kGain, {eRegMouseVertical}}});
    TQInputControl* b = Add("B", {120, 10, 220, 40}, {{kSecond, {eRegMouseVertical}}});
    // A press on empty space starts the rectangle; dragging over both selects both.
    ZCEventData down = Event(5, 5);
    gui->DoMouseDown(&down);
    EXPECT_TRUE(gui->IsSelectRectGesture());
    ZCEventData over = Event(150, 30);
    gui->DoMouseMove(&over);
    EXPECT_EQ(2u, gui->GetSelectedControls().size());
    // Back over A only: B leaves the selection.
    ZCEventData back = Event(50, 30);
    gui->DoMouseMove(&back);
    EXPECT_EQ((CStandardGUI_X::ZTControls{a}), gui->GetSelectedControls());
    ZCEventData up = Event(50, 30, false);
    gui->DoMouseUp(&up);
    EXPECT_FALSE(gui->IsSelectRectGesture());
    EXPECT_DOUBLE_EQ(0, State(kGain)) << "a rectangle moves nothing";
    // Hover: entering and leaving, with no button and no click.
    a->log.clear();
    ZCEventData hoverA = Event(20, 20, false, 0);
    gui->DoMouseMove(&hoverA);
    ZCEventData hoverB = Event(150, 20, false, 0);
    gui->DoMouseMove(&hoverB);
    EXPECT_EQ((std::vector<std::string>{"enter", "leave"}), a->log);
    EXPECT_EQ((std::vector<std::string>{"enter"}), b->log);
}

TEST_F(ControlInputTest, FastDrawStrokeSetsTheSkippedControls)
{
    std::vector<TQInputControl*> bands;
    for (int i = 0; i < 4; ++i)
        bands.push_back(Add(("Band" + std::to_string(i)).c_str(),
                            {static_cast<short>(10 + 30 * i), 10, static_cast<short>(40 + 30 * i), 110},
                            {{static_cast<unsigned long>(kBand0 + i), {eRegMouseDrawHorizontal}}}));
    ZCEventData down = Event(25, 100);
    gui->DoMouseDown(&down);
    ZCEventData move = Event(115, 40); // into the fourth control in one step
    gui->DoMouseMove(&move);
    // Centres 55 and 85 on the line from (25, 100) to (115, 40).
    EXPECT_EQ((std::vector<std::string>{"draw 55 80"}), bands[1]->log);
    EXPECT_EQ((std::vector<std::string>{"draw 85 60"}), bands[2]->log);
    EXPECT_NE(bands[3]->log.end(), std::find(bands[3]->log.begin(), bands[3]->log.end(), "draw 115 40"));
    EXPECT_EQ(bands[3], gui->GetActiveControl());
    ZCEventData up = Event(115, 40, false);
    gui->DoMouseUp(&up);
}

TEST_F(ControlInputTest, DoubleClickOpensTheTextBoxAtMouseUp)
{
    TQInputControl* slider =
        Add("Gain", {10, 10, 110, 40}, {{kGain, {eRegMouseVertical}}}, {"ReciveTextEntery"});
    GiveValueWindow(slider, {10, 45, 60, 60});
    Add("Plain", {120, 10, 220, 40}, {}, {"ReciveTextEntery"});
    ZCEventData first = Event(20, 20);
    gui->DoMouseDown(&first);
    ZCEventData up1 = Event(20, 20, false);
    gui->DoMouseUp(&up1);
    // A text the parameter refuses sounds the beep and opens the box again with it.
    views->AnswerTextBox("250", zxZefraV9_7::PVM::eTextDismissEnter);
    views->AnswerTextBox("0.25", zxZefraV9_7::PVM::eTextDismissEnter);
    ZCEventData second = Event(20, 20, true, 2);
    gui->DoMouseDown(&second);
    EXPECT_TRUE(gui->IsTextEntryPending());
    EXPECT_TRUE(views->boxes.empty());
    ZCEventData up2 = Event(20, 20, false, 2);
    gui->DoMouseUp(&up2);
    ASSERT_EQ(2u, views->boxes.size());
    EXPECT_TRUE(views->boxes[0].selectAll);
    EXPECT_EQ(10, views->boxes[0].corner.h);
    EXPECT_EQ(45, views->boxes[0].corner.v);
    EXPECT_EQ("250", views->boxes[1].text);
    EXPECT_FALSE(gui->IsTextEntryPending());
    EXPECT_NEAR(250, State(kGain), 1);
    // A control without registrations takes a double click as an ordinary click.
    ZCEventData plain = Event(150, 20, true, 2);
    gui->DoMouseDown(&plain);
    EXPECT_FALSE(gui->IsTextEntryPending());
    ZCEventData plainUp = Event(150, 20, false, 2);
    gui->DoMouseUp(&plainUp);
    EXPECT_EQ(2u, views->boxes.size());
}

TEST_F(ControlInputTest, RightClickShowsTheMIDIMenuInsteadOfAChange)
{
    TQInputControl* toggle = Add("Four", {10, 10, 110, 40}, {{kFour, {eRegMouseUp}}}, {"CanAttachToMIDI"});
    views->ChooseMenuLine("Learn");
    ZCEventData down = Event(20, 20, false, 1);
    down.SetMouseButtonPressed(E::eMouseButtonRight, true);
    gui->DoMouseDown(&down);
    gui->DoMouseUp(&down);
    ASSERT_EQ(1u, views->ShownMenus().size());
    EXPECT_NE(std::string::npos, views->ShownMenus()[0].find("Four"));
    EXPECT_NE(std::string::npos, views->ShownMenus()[0].find("Learn"));
    EXPECT_TRUE(toggle->GetMIDILearnMode());
    EXPECT_DOUBLE_EQ(0, State(kFour));
    EXPECT_EQ(0, views->LiveMenus());
    // A left click steps the MouseUp registration.
    Drag({{20, 20}});
    EXPECT_DOUBLE_EQ(1, State(kFour));
}

TEST_F(ControlInputTest, WheelSteps)
{
    Add("Gain", {10, 10, 110, 40}, {{kGain, {eRegMouseVertical}}});
    const bool shift[4] = {false, false, true, false};
    Add("Second", {120, 10, 220, 40}, {{kSecond, {eRegMouseVertical}}}, {}, shift);
    struct Case
    {
        const char* what;
        short h;
        E::ZEMouseWheel axis;
        std::vector<int> modifiers;
        double gain, second;
        size_t selected;
    };
    const Case cases[] = {
        {"vertical-only control, axis 1", 20, E::eMouseWheelVertical, {}, 1, 0, 1},
        {"vertical-only control, axis 0", 20, E::eMouseWheelHorizontal, {}, 2, 0, 1},
        {"outside every control: the selection cleared, nothing moves",
         300,
         E::eMouseWheelVertical,
         {},
         2,
         0,
         0},
        {"a Shift registration with Shift", 150, E::eMouseWheelVertical, {E::eModifierShift}, 2, 1, 1},
        {"outside with Shift: the selection stays and moves",
         300,
         E::eMouseWheelVertical,
         {E::eModifierShift},
         2,
         2,
         1},
    };
    for (const Case& c : cases)
    {
        ZCEventData wheel = Event(c.h, 20, false, 0, c.modifiers);
        wheel.SetMouseWheelAxis(c.axis);
        wheel.SetMouseWheelDelta(1);
        gui->DoMouseWheel(&wheel);
        EXPECT_DOUBLE_EQ(c.gain, State(kGain)) << c.what;
        EXPECT_DOUBLE_EQ(c.second, State(kSecond)) << c.what;
        EXPECT_EQ(c.selected, gui->GetSelectedControls().size()) << c.what;
    }
}

// The standard GUI accelerates no wheel: an event passed through AccelerateMouseWheel moves the
// control one state per step, as it came.
TEST_F(ControlInputTest, WheelStepsAreNotAccelerated)
{
    Add("Gain", {10, 10, 110, 40}, {{kGain, {eRegMouseVertical}}});
    for (int step = 1; step <= 3; ++step)
    {
        ZCEventData wheel = Event(20, 20, false, 0);
        wheel.SetMouseWheelAxis(E::eMouseWheelVertical);
        wheel.SetMouseWheelDelta(1);
        gui->AccelerateMouseWheel(&wheel);
        EXPECT_EQ(wheel.GetMouseWheelDelta(), 1);
        gui->DoMouseWheel(&wheel);
        EXPECT_DOUBLE_EQ(step, State(kGain));
    }
}

TEST_F(ControlInputTest, KeysAndTheTextBox)
{
    TQInputControl* a = Add("A", {10, 10, 110, 40}, {{kGain, {eRegMouseVertical}}}, {"ReciveTextEntery"});
    TQInputControl* b = Add("B", {120, 10, 220, 40}, {{kSecond, {eRegMouseVertical}}}, {"ReciveTextEntery"});
    GiveValueWindow(a, {10, 45, 60, 60});
    GiveValueWindow(b, {120, 45, 160, 60});
    // A circular ring A -> B -> A, the vertical ring the same.
    for (ENeighbors d : {eRight, eBottom})
    {
        a->SetNeighbor(d, b);
        b->SetNeighbor(d, a);
    }
    for (ENeighbors d : {eLeft, eTop})
    {
        a->SetNeighbor(d, b);
        b->SetNeighbor(d, a);
    }
    for (ENeighbors d : {eLeft, eTop, eRight, eBottom})
        gui->SetNeighbor(d, a);
    gui->SetIsDirectText(true);

    bool handled = true;
    ZCEventData escape;
    escape.SetKeyCode(E::eKeyEscape);
    gui->DoKey(&escape, handled);
    EXPECT_FALSE(handled) << "Escape with nothing selected";

    ZCEventData tab;
    tab.SetKeyCode(E::eKeyTab);
    gui->DoKey(&tab, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(a, gui->GetActiveControl());
    gui->DoKey(&tab, handled);
    EXPECT_EQ(b, gui->GetActiveControl());
    gui->DoKey(&tab, handled);
    EXPECT_EQ(a, gui->GetActiveControl()) << "Tab from the last control wraps";

    // Up moves the vertical registration one different state and merges into one key step.
    ZCEventData up;
    up.SetKeyCode(E::eKeyUpArrow);
    gui->DoKey(&up, handled);
    EXPECT_TRUE(handled);
    EXPECT_DOUBLE_EQ(1, State(kGain));

    // Typing "5": the box opens with "5", not selected; Control-Tab applies it and opens B's box
    // with its value selected; Escape there applies nothing.
    views->AnswerTextBox("0.5", zxZefraV9_7::PVM::eTextDismissDown);
    ZCEventData five;
    five.SetKeyChar('5');
    gui->DoKey(&five, handled);
    EXPECT_TRUE(handled);
    ASSERT_EQ(2u, views->boxes.size());
    EXPECT_EQ("5", views->boxes[0].text);
    EXPECT_FALSE(views->boxes[0].selectAll);
    EXPECT_NEAR(500, State(kGain), 1);
    EXPECT_TRUE(views->boxes[1].selectAll);
    EXPECT_EQ(120, views->boxes[1].corner.h);
    EXPECT_DOUBLE_EQ(0, State(kSecond));

    // With Control held, typing opens no box.
    ZCEventData controlFive;
    controlFive.SetKeyChar('5');
    controlFive.SetKeyModifier(E::eModifierControl, true);
    gui->DoKey(&controlFive, handled);
    EXPECT_EQ(2u, views->boxes.size());

    gui->DoKey(&escape, handled);
    EXPECT_TRUE(handled) << "Escape with a control selected";
    EXPECT_TRUE(gui->GetSelectedControls().empty());
}

int64_t gClock = 0;
int64_t TestClock(void*)
{
    return gClock;
}

ZPAPI_1::ZCTouchEventData Touches(std::vector<std::tuple<int, short, short, int>> points)
{
    ZPAPI_1::ZCTouchEventData data{};
    data.fNumTouches = static_cast<int32_t>(points.size());
    for (size_t i = 0; i < points.size(); ++i)
    {
        data.fTouches[i].fID = std::get<0>(points[i]);
        data.fTouches[i].fH = std::get<1>(points[i]);
        data.fTouches[i].fV = std::get<2>(points[i]);
        data.fTouches[i].fFlags = std::get<3>(points[i]);
    }
    return data;
}

TEST_F(ControlInputTest, TouchesTrackEachFinger)
{
    TQInputControl* a = Add("A", {10, 10, 110, 40}, {{kGain, {eRegMouseVertical}}});
    TQInputControl* b = Add("B", {120, 10, 220, 40}, {{kSecond, {eRegMouseVertical}}});
    ASSERT_EQ(0, gui->SetAutomationRefCons(0, 1, 5));
    bool handled = false;
    auto down = Touches({{1, 20, 30, E::eTouchDown}, {2, 150, 30, E::eTouchDown}});
    gui->DoTouch(&down, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(2u, gui->GetActiveTouches().size());
    // Mouse events are ignored while touches are active.
    ZCEventData mouse = Event(20, 30);
    gui->DoMouseDown(&mouse);
    EXPECT_EQ(2u, gui->GetActiveTouches().size());
    // Finger 1 up by 3 points, finger 2 by 1: each its own delta (3 * 3 and 1 * 1).
    auto move = Touches({{1, 20, 27, E::eTouchMoved}, {2, 150, 29, E::eTouchMoved}});
    gui->DoTouch(&move, handled);
    EXPECT_EQ((std::vector<std::string>{"drag 0 9"}), a->log);
    EXPECT_EQ((std::vector<std::string>{"drag 0 1"}), b->log);
    EXPECT_DOUBLE_EQ(9, State(kGain));
    EXPECT_DOUBLE_EQ(1, State(kSecond));
    auto end = Touches({{1, 20, 27, E::eTouchUp}, {2, 150, 29, E::eTouchUp}});
    gui->DoTouch(&end, handled);
    EXPECT_TRUE(gui->GetActiveTouches().empty());
    const std::vector<std::string> automation = Automation();
    ASSERT_FALSE(automation.empty());
    EXPECT_EQ("17", automation.front());
    EXPECT_EQ("18", automation.back());
    EXPECT_FALSE(a->IsTouched());
    EXPECT_EQ(0u, host.LiveHeaders());
}

TEST_F(ControlInputTest, ToolbarButtonsTakeClicksAndTouches)
{
    TQToolButton* button = gui->AddToolButton(LTRB(300, 0, 340, 20));
    ASSERT_NE(nullptr, button);
    TQInputControl* a = Add("A", {10, 10, 110, 40}, {{kGain, {eRegMouseVertical}}});
    gui->SetAutomationRefCons(0, 1, 5);
    // A click on the button: its press and release, no selection gesture.
    Drag({{310, 10}});
    EXPECT_EQ((std::vector<std::string>{"down", "up"}), button->log);
    // A touch that begins on the button is not tracked; its end reaches the button.
    bool handled = false;
    auto down = Touches({{7, 310, 10, E::eTouchDown}});
    gui->DoTouch(&down, handled);
    EXPECT_TRUE(gui->GetActiveTouches().empty());
    auto up = Touches({{7, 310, 10, E::eTouchUp}});
    gui->DoTouch(&up, handled);
    EXPECT_EQ((std::vector<std::string>{"down", "up", "down", "up"}), button->log);
    // A touch on the control that ends over the button: the button takes the end, and the track still
    // goes, with the control's mouse up and release, so the mouse works again.
    host.ClearCalls();
    auto onControl = Touches({{8, 20, 30, E::eTouchDown}});
    gui->DoTouch(&onControl, handled);
    ASSERT_EQ(1u, gui->GetActiveTouches().size());
    auto endOnButton = Touches({{8, 310, 10, E::eTouchUp}});
    gui->DoTouch(&endOnButton, handled);
    EXPECT_EQ("up", button->log.back());
    EXPECT_TRUE(gui->GetActiveTouches().empty());
    EXPECT_FALSE(a->IsTouched());
    EXPECT_EQ((std::vector<std::string>{"17", "18"}), Automation());
    // The touch left the selection-rectangle gesture on, as touches do; the next mouse up ends it.
    Drag({{20, 30}});
    Drag({{20, 30}, {20, 27}});
    EXPECT_DOUBLE_EQ(9, State(kGain)) << "the mouse answers again";
}

TEST_F(ControlInputTest, DoubleTouchWithin500Milliseconds)
{
    Add("A", {10, 10, 110, 40}, {{kGain, {eRegMouseVertical}}});
    gui->SetTouchClock(&TestClock, nullptr);
    bool handled = false;
    auto tap = [&](int64_t at, short h)
    {
        gClock = at;
        auto down = Touches({{1, h, 20, E::eTouchDown}});
        gui->DoTouch(&down, handled);
        auto up = Touches({{1, h, 20, E::eTouchUp}});
        gui->DoTouch(&up, handled);
        return static_cast<int>(gui->TouchEventRecord().GetMouseClickCount());
    };
    tap(1000000, 20);
    EXPECT_EQ(5, tap(1400000, 30)) << "400 ms and 10 points apart";
    EXPECT_EQ(4, tap(2000000, 30)) << "600 ms";
}

} // namespace
} // namespace tq_input_test
