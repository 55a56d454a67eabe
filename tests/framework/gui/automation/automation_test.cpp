// Automation and placeholder controls read from GUI-tree snippets: the automation record's states of
// an automation-only control, the version check, and auto-trim clicks with and without an amount
// pending or a value text, as one table; the auto-trim button executing a pending trim and showing
// it; a "NoGUI" control never drawn by the GUI's pass yet taking keys as the base does.
#include "tests/framework/gui/sliders/TQFaderTestSupport.h"

#include "framework/gui/text/ZCStaticText.h"
#include "framework/model/extensions/ZCParamExtensionMeter.h"
#include "framework/model/meters/ZCMeterManager.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"

namespace tq_faders
{
namespace
{

// Builds a control tree and its parameters for a test, drives a control by automation query, click
// or key, and checks the parameter states, the trim amount and the pixels that result. The
// fixture's two helpers belong together: one makes the meter parameter, the other brings its trim
// amount to the pending state. The meter has to be parameter 0 of the list given to Build, and the
// amount can be made pending only after Build, because the helper reaches the meter through the
// algorithm.
class AutomationTest : public FaderTest
{
protected:
    // A -144..0 dB meter parameter read at state offset 3, and the amount its peak gives, pending.
    sCONTROL_PARAM MeterParam()
    {
        auto* meter = new ZCParamExtensionMeter(m_Container, nullptr);
        meter->ReadFromXML(
            tq_framework_test::ParseXML("<ExtensionClass><Dsp><StateOffset>3</StateOffset></Dsp>"
                                        "<Range><Min>0</Min><Max>8</Max><Origin>0</Origin></Range>"
                                        "</ExtensionClass>")
                .get());
        sCONTROL_PARAM param = LinearParam("Meter", -144, 0, 0.1);
        param.SetParamExtension(meter);
        return param;
    }
    // A peak of 4 over a range of 6 dB: -6.0 dB pending.
    void MakeAmountPending()
    {
        // Register, set the peak, update, then read the amount. A failed ASSERT here leaves this
        // helper only; the calling test runs on.
        ZCMeterManager& manager = algorithm->GetMeterManager();
        ASSERT_EQ(0, manager.AutoTrimRegister(0, 6));
        // The cast is unchecked, so parameter 0 must carry the extension made by MeterParam.
        static_cast<ZCParamExtensionMeter*>(algorithm->GetParams()[0].extension)->SetValue(4.0);
        manager.UpdateDisplay();
        ASSERT_NEAR(-6.0, manager.GetAutoTrimAmount(), 1e-9);
    }
};

// Placed at top 50, below the auto-trim button, which spans 20 to 40 vertically.
const std::string kValueText =
    "<TextWin Type=\"Value\"><PositionRect left=\"20\" top=\"50\" width=\"40\" height=\"14\"/></TextWin>";

TEST_F(AutomationTest, RecordsClicksAndTexts)
{
    // Two kinds of case share the table: record cases use version, result and states, click cases
    // use pending, amount and toggled. Fields of the other kind are filled with placeholders and
    // not checked.
    struct Case
    {
        const char* what;
        std::string tree;
        bool pending;
        int version;
        int result;     // of the automation record, or -100 for a click case
        int states;     // the record's number of states
        double amount;  // after a click
        double toggled; // the MouseDown parameter after a click
    };
    const std::string automation = Params(Param("Gain", {"MouseVertical"}));
    // The refused version 8 still expects 5 states, so an error result does not mean that the
    // record was left untouched. In the click cases "On" steps from 0 to 1 whether or not a trim
    // is pending, while the amount stays 0 or goes from -6.0 to -6.1.
    const Case cases[] = {
        {"Steps 5 without DiscreteStep: no states",
         Control("A", "ControlForAutomation", "<Steps>5</Steps>", 0, 0, 10, 10, automation), false, 9, 0, 0,
         0, 0},
        {"with DiscreteStep: 5 states for a continuous parameter",
         Control("A", "ControlForAutomation", "<Steps>5</Steps><DiscreteStep/>", 0, 0, 10, 10, automation),
         false, 9, 0, 5, 0, 0},
        {"a record of version 8 is refused",
         Control("A", "ControlForAutomation", "<Steps>5</Steps><DiscreteStep/>", 0, 0, 10, 10, automation),
         false, 8, -5017, 5, 0, 0},
        {"a control whose parameter does not exist: the record without one, the steps still given",
         Control("A", "ControlForAutomation", "<Steps>3</Steps><DiscreteStep/>", 0, 0, 10, 10,
                 Params(Param("Missing", {"MouseVertical"}))),
         false, 9, 0, 3, 0, 0},
        {"an auto-trim click with nothing pending executes no trim but steps",
         Control("T", "AutoTrim", "", 20, 20, 40, 20,
                 Params(Param("Meter", {"DisplayOnly"}) + Param("On", {"MouseDown"}))),
         false, 9, -100, 0, 0, 1},
        {"an auto-trim button without a value text steps and shows no amount",
         Control("T", "AutoTrim", "", 20, 20, 40, 20,
                 Params(Param("Meter", {"DisplayOnly"}) + Param("On", {"MouseDown"}))),
         true, 9, -100, 0, -6.1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The list order fixes the indices used below: 0 is the meter, 1 is "On", 2 is "Gain". A
        // failed build ends the whole test, not just this case.
        ASSERT_TRUE(Build(c.tree, {MeterParam(), ToggleParam("On", 2), LinearParam("Gain", 0, 1, 0.001)}));
        cControl_X& control = *gui->GetControl(0);
        if (c.result != -100)
        {
            ControllerAutomationInfoVer9 info;
            info.PresetForQuery(0);
            // Set after PresetForQuery, so that the case's version is the one the control sees.
            info.fVersion = c.version;
            EXPECT_EQ(c.result, control.GetControlAutomationInfo(&info));
            EXPECT_EQ(c.states, info.fNumberOfStates);
            continue;
        }
        if (c.pending)
            MakeAmountPending();
        // The button covers 20 to 60 by 20 to 40, so the point lies inside it.
        Click(30, 30);
        EXPECT_NEAR(c.amount, algorithm->GetMeterManager().GetAutoTrimAmount(), 1e-9);
        EXPECT_EQ(c.toggled, State(1));
        EXPECT_FALSE(dynamic_cast<ZCAutoTrimButton&>(control).IsPressed()) << "no press picture on a click";
        // Drawing comes first, because the value window and the refresh request are judged as they
        // stand after a draw.
        Draw(control);
        EXPECT_EQ(nullptr, control.GetRegistrations()[1].GetValueWin());
        EXPECT_TRUE(control.NeedRefresh()) << "drawn again at the next idle";
        EXPECT_EQ(0u, host.LiveHeaders());
    }
}

// Follows one trim from pending to shown: the click changes the amount and steps "On", and the
// draw puts the new amount into the value text. The text window hangs on the "Meter" registration,
// the first in the tree, which is why front() finds it.
TEST_F(AutomationTest, AutoTrimExecutesThePendingTrimAndShowsIt)
{
    ASSERT_TRUE(
        Build(Control("T", "AutoTrim", "", 20, 20, 40, 20,
                      Params(Param("Meter", {"DisplayOnly"}, kValueText) + Param("On", {"MouseDown"}))),
              {MeterParam(), ToggleParam("On", 2)}));
    auto& button = Get<ZCAutoTrimButton>("T");
    ASSERT_NE(nullptr, button.GetMeterManager());
    MakeAmountPending();
    Click(30, 30);
    EXPECT_NEAR(-6.1, algorithm->GetMeterManager().GetAutoTrimAmount(), 1e-9);
    EXPECT_EQ(1, State(1));
    // Executing the trim also leaves a reset of the meters pending.
    EXPECT_TRUE(algorithm->GetMeterManager().IsResetPending());
    Draw(button);
    ZCStaticText* text = button.GetRegistrations().front().GetValueWin();
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("-6.1", text->GetText().c_str());
    EXPECT_TRUE(button.NeedRefresh());
}

TEST_F(AutomationTest, NoGUIControlIsNeverDrawnButTakesKeys)
{
    // Both controls get the same picture, so only their type can explain why one appears and the
    // other does not.
    const std::string red =
        "<ImageList><Selection><Image Type=\"Idle\" ResID=\"2001\"/></Selection></ImageList>";
    ASSERT_TRUE(
        Build(Control("N", "NoGUI", "", 20, 20, 10, 11, red + Params(Param("Gain", {"MouseVertical"}))) +
                  Control("Shown", "TestControl", "", 60, 20, 10, 11, red),
              {LinearParam("Gain", 0, 1, 0.001)}));
    cControl_X& hidden = Get("N");
    EXPECT_FALSE(hidden.IsDrawable());
    // Goes through the GUI's own idle pass instead of drawing a control directly, since it is that
    // pass which must leave the control out. The points read are inside the two controls, which
    // start at 20 and 60 and are 10 wide.
    tq_gl::BeginFrame(kW, kH);
    gui->SetRefreshInternal();
    gui->DoIdle();
    const tq_gl::Pixels pixels = tq_gl::ReadPixels();
    EXPECT_TRUE(Is(pixels, 65, 25, 255, 0, 0)) << "the plain control is drawn";
    EXPECT_FALSE(Is(pixels, 25, 25, 255, 0, 0)) << "the NoGUI one is not";
    PVM::ZCEventData up = Key(ZPAPI_1_Enums::eKeyUpArrow);
    bool handled = false;
    SendAndFree(hidden.Key(&up, handled));
    hidden.Release();
    EXPECT_TRUE(handled);
    // "Gain" is parameter 0 in this build; the check asks for a rise, not for an exact step.
    EXPECT_GT(State(0), 0) << "its registrations work as the base's";
    std::unique_ptr<cControl_X> copy(hidden.Clone());
    // The cast gives null if Clone returned a plain base control.
    EXPECT_NE(nullptr, dynamic_cast<CNoGUI*>(copy.get()));
}

} // namespace
} // namespace tq_faders
