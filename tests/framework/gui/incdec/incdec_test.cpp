// The increment/decrement button and the scroll and zoom buttons on parameters made in code, pressed,
// dragged and released through the GUI, with the repeat timer's ticks called by the test (the
// callback is what the run loop calls every 0.1 s): the first step at the press, the repeat from the
// seventh tick, the pause while the pointer is off the button, the zoom and scroll steps, their
// elements, and buttons without their registrations.
#include "tests/framework/gui/knobs/TQKnobTestSupport.h"

#include "foundation/xml/parse/ZUXMLWriter.h"

#include <cmath>

namespace tq_knob_test
{
namespace
{

class IncDecTest : public GUITest
{
protected:
    void SetUp() override
    {
        GUITest::SetUp();
        // A skip in the base class only returns from that function, so it has to be checked here
        // before parameters are connected.
        if (IsSkipped())
            return;
        Connect({tq_framework_test::ToggleParam("Count", 10),
                 tq_framework_test::LinearParam("Pos", -10, 10, 0.001),
                 tq_framework_test::LinearParam("Zoom", 0, 100, 0.001)});
    }
    // Sets a value through a request chain, as opposed to writing it directly. The GUI executes
    // the chain and disposes of it, so it must not be used afterwards. The display is updated
    // last, once the new value is in place.
    void SetRealWorld(const char* name, double value)
    {
        cALGORITHM::BUFFER_HEADER* chain = algorithm->UpdateParamRequestRealWorld(Index(name), value);
        gui->ExecuteAndDisposeBuffer(&chain);
        algorithm->UpdateDisplay(Index(name));
    }
    double RealWorld(const char* name) const { return algorithm->GetParamRealWorld(Index(name)); }
    // Reads a button at (10, 10), 20 x 20, from XML made of the given class children and parameter
    // registrations. The result is null if the control is of another class.
    CIncDec* Button(const char* type, const std::string& classChildren, const std::string& params)
    {
        auto* button = dynamic_cast<CIncDec*>(Read(Controller(type, classChildren, params, 10, 10, 20, 20)));
        // An ASSERT cannot be used in a function that returns a value, so the failure is only
        // recorded here and the caller has to check for null.
        EXPECT_NE(button, nullptr);
        return button;
    }
};

TEST_F(IncDecTest, StepsRepeatsAndPauses)
{
    // The button is at (10, 10), 20 x 20. Steps: 'p' press (left button), 'r' press with the right
    // button, 'd' drag to the point, 't' one tick, 'u' release. After each step: the value (the state of
    // "Count", else the real-world value of the parameter named) and whether the button shows pushed.
    struct Step
    {
        char kind;
        short h, v;
        double value;
        bool pushed;
    };
    struct Row
    {
        const char* what;
        const char* type;
        std::string classChildren;
        std::string params;
        // "Count" is compared by its state, any other parameter by its real-world value.
        const char* watched;
        std::vector<std::pair<const char*, double>> realWorld; // set first
        std::vector<Step> steps;
    };
    // A tick that leaves "Count" at 4 with the button still pushed: the press has taken it from 3
    // to 4, and the repeat has not begun.
    const Step t4{'t', 0, 0, 4, true};
    const std::string count = Param("Count", {"User1"});
    const std::string zoom = Param("Pos", {"ScrollX"}) + Param("Zoom", {"ZoomX"});
    // Zoom steps multiply: 4 * 2 = 8 at the press and 16 at the seventh tick. The scroll rows fit
    // Constant / zoom + 1 / zoom²: at zoom 1 that is 1 + 1 = 2 and -1 + 1 = 0, at zoom 2 it is 0.5
    // + 0.25 = 0.75 and -0.5 + 0.25 = -0.25. Without a zoom registration the factor is 1, so the
    // step is 2 although "Zoom" itself holds 2.
    const Row rows[] = {
        {"a press steps at once; six ticks (0.6 s) add nothing, the seventh (0.7 s) the second step",
         "IncDec",
         "",
         count,
         "Count",
         {},
         {{'p', 15, 15, 4, true},
          t4,
          t4,
          t4,
          t4,
          t4,
          t4,
          {'t', 0, 0, 5, true},
          {'t', 0, 0, 6, true},
          {'u', 15, 15, 6, false}}},
        {"\"Constant\" -1: a decrement button",
         "IncDec",
         "<Constant>-1</Constant>",
         count,
         "Count",
         {},
         {{'p', 15, 15, 2, true}, {'u', 15, 15, 2, false}}},
        {"dragged off while held: released look, no repeat; back: repeats at the next tick",
         "IncDec",
         "",
         count,
         "Count",
         {},
         {{'p', 15, 15, 4, true},
          t4,
          t4,
          t4,
          t4,
          t4,
          t4,
          {'t', 0, 0, 5, true},
          {'d', 60, 60, 5, true},
          {'t', 0, 0, 5, false},
          {'t', 0, 0, 5, false},
          {'d', 29, 29, 5, false},
          {'t', 0, 0, 6, true},
          {'d', 30, 20, 6, true},
          {'t', 0, 0, 6, false},
          {'u', 30, 20, 6, false}}},
        {"a right-button press does nothing", "IncDec", "", count, "Count", {}, {{'r', 15, 15, 3, false}}},
        {"a zoom button with \"Constant\" 2 doubles the zoom factor per step",
         "ScrollerButton",
         "<IncDecTypeZoom/><Constant>2</Constant>",
         zoom,
         "Zoom",
         {{"Zoom", 4}},
         {{'p', 15, 15, 8, true},
          {'t', 0, 0, 8, true},
          {'t', 0, 0, 8, true},
          {'t', 0, 0, 8, true},
          {'t', 0, 0, 8, true},
          {'t', 0, 0, 8, true},
          {'t', 0, 0, 8, true},
          {'t', 0, 0, 16, true}}},
        {"with \"Constant\" 0.5 it halves it",
         "ScrollerButton",
         "<IncDecTypeZoom/><Constant>0.5</Constant>",
         zoom,
         "Zoom",
         {{"Zoom", 4}},
         {{'p', 15, 15, 2, true}}},
        {"a scroll button with \"Constant\" 1 at zoom 1 moves by 2",
         "ScrollerButton",
         "<IncDecTypeScroll/><Constant>1</Constant>",
         zoom,
         "Pos",
         {{"Zoom", 1}, {"Pos", 0}},
         {{'p', 15, 15, 2, true}}},
        {"with \"Constant\" -1 at zoom 1 by 0",
         "ScrollerButton",
         "<IncDecTypeScroll/><Constant>-1</Constant>",
         zoom,
         "Pos",
         {{"Zoom", 1}, {"Pos", 0}},
         {{'p', 15, 15, 0, true}}},
        {"at zoom 2 by 0.75",
         "ScrollerButton",
         "<IncDecTypeScroll/><Constant>1</Constant>",
         zoom,
         "Pos",
         {{"Zoom", 2}, {"Pos", 0}},
         {{'p', 15, 15, 0.75, true}}},
        {"and by -0.25",
         "ScrollerButton",
         "<IncDecTypeScroll/><Constant>-1</Constant>",
         zoom,
         "Pos",
         {{"Zoom", 2}, {"Pos", 0}},
         {{'p', 15, 15, -0.25, true}}},
        {"the later kind wins",
         "ScrollerButton",
         "<IncDecTypeZoom/><IncDecTypeScroll/><Constant>1</Constant>",
         zoom,
         "Pos",
         {{"Zoom", 1}, {"Pos", 1}},
         {{'p', 15, 15, 3, true}}},
        {"a scroll button without a zoom registration: factor 1",
         "ScrollerButton",
         "<IncDecTypeScroll/><Constant>1</Constant>",
         Param("Pos", {"ScrollX"}),
         "Pos",
         {{"Zoom", 2}, {"Pos", 0}},
         {{'p', 15, 15, 2, true}}},
        {"a zoom button without a zoom registration changes nothing",
         "ScrollerButton",
         "<IncDecTypeZoom/><Constant>2</Constant>",
         Param("Pos", {"ScrollX"}),
         "Zoom",
         {{"Zoom", 3}},
         {{'p', 15, 15, 3, true}, {'t', 0, 0, 3, true}}},
        {"a button of neither kind changes nothing",
         "ScrollerButton",
         "<Constant>2</Constant>",
         zoom,
         "Zoom",
         {{"Zoom", 3}},
         {{'p', 15, 15, 3, true}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The parameters live on from row to row, so "Count" goes back to 3 each time and a row
        // lists the other values it depends on. They are set before the button is created.
        SetState("Count", 3);
        for (const auto& [name, value] : row.realWorld)
            SetRealWorld(name, value);
        CIncDec* button = Button(row.type, row.classChildren, row.params);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->IsPressed());
        // Within this loop the name hides the registration string above.
        const bool count = std::string(row.watched) == "Count";
        int index = 0;
        for (const Step& step : row.steps)
        {
            SCOPED_TRACE(std::string("step ") + std::to_string(index++) + " " + step.kind);
            // The last argument chooses the left button, or the right one for 'r'. A tick has no
            // use for the event.
            PVM::ZCEventData event = Mouse(step.h, step.v, step.kind != 'r');
            switch (step.kind)
            {
            case 'p':
            case 'r':
                gui->DoMouseDown(&event);
                // A left press starts the timer even on the buttons that change nothing, as in the
                // last rows; a right press must not start it.
                EXPECT_EQ(step.kind == 'p', button->IsRunning()) << "the repeat timer";
                break;
            case 'd':
                // A move alone neither steps nor changes the look: the button notices at the next
                // tick where the pointer is, so the 'd' steps expect the look from before the
                // move. The button covers 10 to 29, so (29, 29) is on it and (30, 20) is already
                // off.
                gui->DoMouseMove(&event);
                break;
            case 't':
                button->YourCallbackFunc();
                break;
            case 'u':
                // Mouse makes an event with its button held down, so the button has to be cleared
                // for a release.
                event.SetMouseButtonPressed(ZPAPI_1_Enums::eMouseButtonLeft, false);
                gui->DoMouseUp(&event);
                EXPECT_FALSE(button->IsRunning());
                break;
            }
            // The tolerance leaves room for the parameters' 0.001 steps.
            EXPECT_NEAR(step.value, count ? State("Count") : RealWorld(row.watched), 1e-3);
            EXPECT_EQ(step.pushed, button->IsPressed());
        }
        // The next row puts its button at the same place, so this one has to go first. Several
        // rows end without a release, so the button is then deleted while its timer is running.
        gui->DeleteControl(button, true);
    }
}

TEST_F(IncDecTest, TheRepeatGoesToTheHostAtOnce)
{
    CIncDec* button = Button("IncDec", "", Param("Count", {"User1"}));
    // Drops the calls made while the button was being set up, so that only those of the press are
    // counted.
    host.ClearCalls();
    PVM::ZCEventData down = Mouse(15, 15);
    gui->DoMouseDown(&down);
    // The press serves as the measure: the step at the seventh tick must make as many calls of
    // these two kinds, within that same tick.
    const size_t pressed = host.CallsOf(0).size() + host.CallsOf(1).size();
    // Cleared again, so the ticks are judged by their own calls and the first six must leave the
    // list empty.
    host.ClearCalls();
    for (int i = 0; i < 6; ++i)
        button->YourCallbackFunc();
    EXPECT_TRUE(host.Calls().empty()) << "nothing before the seventh tick";
    button->YourCallbackFunc();
    EXPECT_EQ(pressed, host.CallsOf(0).size() + host.CallsOf(1).size())
        << "the step executed as the press's was";
    // From 0, one step at the press and one at the seventh tick.
    EXPECT_EQ(2, State("Count"));
    // The count includes the six ticks that made no step.
    EXPECT_EQ(7, button->GetTickCount());
    // Destroyed while held: the timer stops with it.
    gui->DeleteControl(button, true);
}

TEST_F(IncDecTest, ElementsWrittenBackAndClones)
{
    // No parameters are registered here: the kind and the constant belong to the button itself and
    // are written without them.
    CIncDec* button = Button("ScrollerButton", "<IncDecTypeZoom/><Constant>-2.5</Constant>", "");
    XML::CXMLElement element("Class");
    button->WriteToXMLSelf(&element, algorithm.get());
    std::string text;
    XML::AppendXMLToString(text, element, false, false, 0);
    EXPECT_NE(std::string::npos, text.find("<IncDecTypeZoom")) << text;
    EXPECT_NE(std::string::npos, text.find("-2.500000")) << "fixed notation: " << text;
    // The kind is written ahead of the constant.
    EXPECT_LT(text.find("IncDecTypeZoom"), text.find("Constant"));

    CIncDec* plain = Button("IncDec", "", "");
    // Without a "Constant" element the step is 1, and it is written out all the same. A plain
    // button has no kind to write, so that is its only element.
    EXPECT_EQ(1.0, plain->GetStep());
    EXPECT_STREQ("IncDec", plain->GetControlClass().c_str());
    XML::CXMLElement written("Class");
    plain->WriteToXMLSelf(&written, algorithm.get());
    ASSERT_EQ(1u, written.GetSubElementCount());
    EXPECT_STREQ("Constant", written.GetSubElement(0)->GetName().c_str());

    PVM::ZCEventData down = Mouse(15, 15);
    gui->DoMouseDown(&down);
    // The clone belongs to the caller and is never added to the GUI here, so the smart pointer
    // destroys it. It takes over the step and the kind, but not a running timer.
    std::unique_ptr<cControl_X> copy(button->Clone());
    auto* clone = dynamic_cast<CScrollerButton*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(-2.5, clone->GetStep());
    EXPECT_EQ(CScrollerButton::eKindZoom, clone->GetKind());
    EXPECT_FALSE(clone->IsRunning()) << "a stopped timer of its own";
}

} // namespace
} // namespace tq_knob_test
