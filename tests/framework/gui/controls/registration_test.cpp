// Registrations of controls on parameters: gestures turned into state requests, drags, touch and
// release, their XML, unbound registrations, and the controls that keep the parameters'
// controller lists exact, on the test plug-in's algorithm with the fake host.
#include "framework/gui/controls/ZCParamRegistrationData.h"

#include "tests/framework/gui/TQTestGUI.h"
#include "tests/framework/model/AlgorithmTestSupport.h"

#include "foundation/xml/parse/ZUXMLWriter.h"
#include "framework/gui/text/ZCStaticText.h"

#include "pluginapi/ZCDrawNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tq_framework_test
{
namespace
{

using zxZefraV9_7::sCONTROL_PARAM;
using zxZefraV9_7::ZCFixedString;
using zxZefraV9_7::ZURect;
using zxZefraV9_7::XML::CXMLElement;

// The values are indices into the list passed to Connect in SetUp, so both must keep the same
// order.
enum
{
    kGain,   // continuous, 1001 states
    kFour,   // four positions
    kThree,  // three positions
    kDrag,   // continuous with the Drag flag
    kShown,  // DisplayOnlyParam
    kHidden, // DontSaveToPreset
    // Serves as the loop limit and, in the unbound test, as the first index past the end.
    kCount
};

// One flag per modifier key, indexed by ZEModifier; kShift sets entry 2 only.
const bool kNoKeys[4] = {false, false, false, false};
const bool kShift[4] = {false, false, true, false};

// Each test gets a freshly connected algorithm with six parameters, and the count of live test
// controls is checked around it, so a control that is leaked or deleted twice fails the test that
// did it.
class RegistrationTest : public ConnectedAlgorithmTest
{
protected:
    void SetUp() override
    {
        ConnectedAlgorithmTest::SetUp();
        // Gain spans 72 units in steps of 0.072, which is 1000 steps and so 1001 states, the
        // number the tests expect from GetNumStates.
        Connect({LinearParam("Gain", -60, 12, 0.072), ToggleParam("Four", 4), ToggleParam("Three", 3),
                 LinearParam("Drag", 0, 1, 0.001, 1001, sCONTROL_PARAM::kDrag),
                 LinearParam("Shown", 0, 1, 0.001, 1001, sCONTROL_PARAM::kDisplayOnlyParam),
                 LinearParam("Hidden", 0, 1, 0.001, 1001, sCONTROL_PARAM::kDontSaveToPreset)},
                false);
        // The counter is static and shared by all tests, so it starts from zero here.
        TQTestControl::Live() = 0;
    }
    void TearDown() override
    {
        ConnectedAlgorithmTest::TearDown();
        // Checked last, when the test's own controls have gone out of scope and the base class has
        // finished.
        EXPECT_EQ(TQTestControl::Live(), 0);
    }

    // Makes a registration for one parameter with the given gesture flags set and no modifiers. It
    // is not yet attached to any control. With update false, a control that registers it stays out
    // of the parameter's controller list.
    ZCParamRegistrationData Bound(unsigned long index, std::vector<ERegisterType> types, bool update = true)
    {
        ZCParamRegistrationData registration(algorithm.get(), index, update, ZCRegisterInfo());
        for (ERegisterType type : types)
            registration.SetRegisterFlag(type, true);
        return registration;
    }

    // The controls in a parameter's controller list, with their registration indices.
    std::vector<sCONTROL_PARAM::Controller> Controllers(unsigned long index)
    {
        // Returns a copy, so a list taken before a change keeps its old entries.
        return algorithm->GetParams()[index].controllers;
    }

    // Turns an element into text so that two written forms can be compared as a whole.
    static std::string Text(const CXMLElement& element)
    {
        std::string text;
        zxZefraV9_7::XML::AppendXMLToString(text, element, false, false, 0);
        return text;
    }
};

TEST_F(RegistrationTest, GesturesRequestStates)
{
    // The cases below rest on this difference: Four moves between whole positions 0 to 3, Gain
    // along the scale from 0 to 1000.
    ASSERT_TRUE(Bound(kFour, {}).IsActiveControllerParameterDiscrete());
    ASSERT_FALSE(Bound(kGain, {}).IsActiveControllerParameterDiscrete());
    // Selects the call under test: eOffset adds to the current state, eSet requests a state
    // outright.
    enum Op
    {
        eOffset,
        eSet
    };
    // The registration's types and keys are given apart from the gesture's, because a request only
    // passes when both match.
    struct Case
    {
        const char* what;
        unsigned long param;
        double start;
        std::vector<ERegisterType> types;
        const bool* keys; // the registration's modifiers
        Op op;
        ERegisterType gesture;
        const bool* gestureKeys;
        // A difference in states for eOffset, the wanted state itself for eSet.
        double amount;
        double expected;
    };
    // Some cases with their numbers: Four at 3 plus 2 would be 5 and stops at 3, and at 1 minus 5
    // it stops at 0. Gain at 999 plus 2 stops at 1000. A mouse down does not stop but goes round,
    // so Three at 2 plus 1 returns to 0. Where gesture or keys do not match, the expected state
    // equals the start.
    const Case cases[] = {
        {"fixed state whatever the delta",
         kGain,
         0,
         {eRegMouseVertical, eRegFixedState},
         kNoKeys,
         eOffset,
         eRegMouseVertical,
         kNoKeys,
         37,
         250},
        {"discrete clamps to the last state",
         kFour,
         3,
         {eRegMouseVertical},
         kNoKeys,
         eOffset,
         eRegMouseVertical,
         kNoKeys,
         2,
         3},
        {"discrete clamps to the first state",
         kFour,
         1,
         {eRegMouseVertical},
         kNoKeys,
         eOffset,
         eRegMouseVertical,
         kNoKeys,
         -5,
         0},
        {"continuous clamps to 1000",
         kGain,
         999,
         {eRegMouseVertical},
         kNoKeys,
         eOffset,
         eRegMouseVertical,
         kNoKeys,
         2,
         1000},
        {"mouse down cycles", kThree, 2, {eRegMouseDown}, kNoKeys, eOffset, eRegMouseDown, kNoKeys, 1, 0},
        {"a gesture it is not registered to",
         kGain,
         100,
         {eRegMouseVertical},
         kNoKeys,
         eOffset,
         eRegMouseHorizontal,
         kNoKeys,
         50,
         100},
        {"other modifiers",
         kGain,
         100,
         {eRegMouseVertical},
         kShift,
         eOffset,
         eRegMouseVertical,
         kNoKeys,
         50,
         100},
        {"matching modifiers",
         kGain,
         100,
         {eRegMouseVertical},
         kShift,
         eOffset,
         eRegMouseVertical,
         kShift,
         50,
         150},
        {"type 0 always sets", kGain, 0, {}, kNoKeys, eSet, eRegNone, kNoKeys, 400, 400},
        {"set clamps", kGain, 0, {}, kNoKeys, eSet, eRegNone, kNoKeys, 5000, 1000},
        {"wheel not registered",
         kGain,
         0,
         {eRegMouseVertical},
         kNoKeys,
         eSet,
         eRegMouseWheelVertical,
         kNoKeys,
         400,
         0},
        {"wheel registered",
         kGain,
         0,
         {eRegMouseWheelVertical},
         kNoKeys,
         eSet,
         eRegMouseWheelVertical,
         kNoKeys,
         400,
         400},
        {"wheel with other keys",
         kGain,
         0,
         {eRegMouseWheelVertical},
         kNoKeys,
         eSet,
         eRegMouseWheelVertical,
         kShift,
         400,
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // All cases share one algorithm, so each sets its own start and checks that it was taken
        // before making the gesture.
        algorithm->UpdateParamState(c.param, c.start);
        ASSERT_EQ(algorithm->GetParamState(c.param), c.start);
        ZCParamRegistrationData registration = Bound(c.param, c.types);
        // Every case gets the fixed state 250, but only the first has the eRegFixedState flag. The
        // others show that the number alone has no effect.
        registration.SetFixedState(250);
        for (int m = 0; m < 4; ++m)
            registration.SetRegisterModifier(static_cast<ZEModifier>(m), c.keys[m]);
        // Both calls return null whether or not the state changes, so the result is read from the
        // algorithm.
        if (c.op == eOffset)
            EXPECT_EQ(registration.OffsetParamValue(c.amount, c.gesture, c.gestureKeys), nullptr);
        else
            EXPECT_EQ(registration.SetParamValue(c.amount, c.gesture, c.gestureKeys), nullptr);
        EXPECT_EQ(algorithm->GetParamState(c.param), c.expected);
    }
}

// Moving a parameter with the Drag flag takes two steps: the state follows at once, while the
// algorithm's update waits for FinishDragParam.
TEST_F(RegistrationTest, DragMovesAndFinishCommits)
{
    ZCParamRegistrationData registration = Bound(kDrag, {eRegMouseVertical});
    // The count is taken as a baseline because connecting may already have caused updates.
    const int calls = algorithm->UpdateParamCalls();
    registration.OffsetParamValue(300, eRegMouseVertical, kNoKeys);
    EXPECT_EQ(algorithm->GetParamState(kDrag), 300);
    EXPECT_EQ(algorithm->UpdateParamCalls(), calls) << "a drag computes no coefficients";
    // Holds the state the drag began from, here 0; finishing sets it to -1, which marks that no
    // drag is under way.
    EXPECT_EQ(algorithm->GetParams()[kDrag].dragStartState, 0);
    registration.FinishDragParam();
    EXPECT_EQ(algorithm->UpdateParamCalls(), calls + 1);
    EXPECT_EQ(algorithm->GetParams()[kDrag].dragStartState, -1);
    // Without the Drag flag there is nothing to finish.
    ZCParamRegistrationData plain = Bound(kGain, {eRegMouseVertical});
    // The update count is the same as after the first finish, so the call did not add one.
    plain.FinishDragParam();
    EXPECT_EQ(algorithm->UpdateParamCalls(), calls + 1);
}

TEST_F(RegistrationTest, TouchReleaseResetAndSavable)
{
    LoggingControl control;
    // The control is put into the list by hand under registration index 0, the number that appears
    // in the logged "touch 0" and "release 0".
    algorithm->GetParams()[kGain].AddController(0, &control);
    ZCParamRegistrationData registration = Bound(kGain, {eRegMouseVertical});
    registration.Touch();
    registration.Release();
    EXPECT_EQ(control.calls, (std::vector<std::string>{"touch 0", "release 0"}));
    // Chosen to differ from the current state 0, so that Reset has something to change.
    algorithm->GetParams()[kGain].resetState = 700;
    registration.Reset();
    EXPECT_EQ(algorithm->GetParamState(kGain), 700);
    EXPECT_EQ(registration.GetValue(), 700);
    EXPECT_EQ(registration.GetNumStates(), 1001);

    // Savable depends on the parameter's own flags, not on the gestures: these registrations have
    // none.
    EXPECT_TRUE(Bound(kGain, {}).IsParamSavable());
    EXPECT_FALSE(Bound(kShown, {}).IsParamSavable()) << "display-only";
    EXPECT_FALSE(Bound(kHidden, {}).IsParamSavable()) << "not saved to presets";
}

// A registration without a parameter must accept every call, answer with null, zero or an empty
// text, and leave the algorithm as it was.
TEST_F(RegistrationTest, UnboundRegistrationsDoNothing)
{
    LoggingControl control;
    // The logging control listens on every parameter, so a touch or release that went astray to
    // any of them would be noticed.
    for (unsigned long p = 0; p < kCount; ++p)
        algorithm->GetParams()[p].AddController(0, &control);
    const int calls = algorithm->UpdateParamCalls();
    // Three ways to be unbound: the reserved value, the first index past the end, and one far
    // outside.
    for (unsigned long index :
         {ZCParamRegistrationData::kUnbound, static_cast<unsigned long>(kCount), 1000000ul})
    {
        SCOPED_TRACE(index);
        ZCParamRegistrationData registration(algorithm.get(), index, true, ZCRegisterInfo());
        // With the flags set, the gestures below match, so the missing parameter is the only
        // reason left for them to do nothing.
        registration.SetRegisterFlag(eRegMouseVertical, true);
        registration.SetRegisterFlag(eRegMouseDown, true);
        EXPECT_FALSE(registration.IsBound());
        EXPECT_EQ(registration.UpdateParamValue(), nullptr);
        EXPECT_EQ(registration.SetParamValue(500, eRegNone, kNoKeys), nullptr);
        EXPECT_EQ(registration.OffsetParamValue(5, eRegMouseVertical, kNoKeys), nullptr);
        EXPECT_EQ(registration.OffsetParamValue(5, eRegMouseDown, kNoKeys), nullptr);
        EXPECT_EQ(registration.OffsetParamValueToNextDifferentValue(1, eRegNone, kNoKeys), nullptr);
        EXPECT_EQ(registration.FinishDragParam(), nullptr);
        EXPECT_EQ(registration.Reset(), nullptr);
        registration.Touch();
        registration.Release();
        registration.SetRefresh();
        EXPECT_EQ(registration.GetValue(), 0);
        EXPECT_EQ(registration.GetNumStates(), 0);
        EXPECT_EQ(registration.OffsetToNextDifferentState(1), 0);
        EXPECT_FALSE(registration.IsParamSavable());
        EXPECT_EQ(registration.GetParamCurrentImage(), nullptr);
        EXPECT_EQ(registration.GetGraphDataFromParam(), nullptr);
        // Starts with text in it to prove that the calls clear the string and do not just leave it
        // alone.
        ZCFixedString<127> text("x");
        registration.TranslateValue(10, text);
        EXPECT_TRUE(text.empty());
        registration.GetRegisteredParamName(text);
        EXPECT_TRUE(text.empty());
    }
    // The sum over all three indices: no update, no message to the control and no state moved from
    // 0.
    EXPECT_EQ(algorithm->UpdateParamCalls(), calls);
    EXPECT_TRUE(control.calls.empty());
    for (unsigned long p = 0; p < kCount; ++p)
        EXPECT_EQ(algorithm->GetParamState(p), 0);
}

TEST_F(RegistrationTest, XMLReadsAndWritesBack)
{
    // ZURect takes top, left, bottom, right, so this control is 20 high and 50 wide.
    const ZURect<short> controlRect(100, 10, 120, 60);
    // Known entries are mixed with an unknown register type, window type and element, which must
    // be passed over without losing the entries around them.
    const auto element = ParseXML("<Param Name=\"Gain\" UpdateGraphics=\"true\">"
                                  "<RegisterType Modifiers=\"Shift, Alt\">MouseVertical</RegisterType>"
                                  "<RegisterType State=\"250\">FixedState</RegisterType>"
                                  "<RegisterType>NoSuchType</RegisterType>"
                                  "<TextWin Type=\"Label\"/>"
                                  "<TextWin Type=\"Units\"/>"
                                  "<TextWin Type=\"Value\"><PositionRect top=\"130\" left=\"10\" "
                                  "bottom=\"140\" right=\"60\"/></TextWin>"
                                  "<TextWin Type=\"Other\"/>"
                                  "<Unknown/>"
                                  "</Param>");
    ZCParamRegistrationData registration(algorithm.get(), kGain, true, ZCRegisterInfo());
    registration.ReadFromXML(element.get(), m_Container, controlRect, nullptr);
    EXPECT_TRUE(registration.GetRegisterFlag(eRegMouseVertical));
    EXPECT_TRUE(registration.GetRegisterFlag(eRegFixedState));
    EXPECT_TRUE(registration.IsRegisteredToTypes(ZCRegisterInfo::Bit(eRegMouseVertical) |
                                                 ZCRegisterInfo::Bit(eRegFixedState)));
    // Alt is taken although Shift stands first in the text.
    EXPECT_TRUE(registration.GetRegisterModifier(eModAlt));
    EXPECT_FALSE(registration.GetRegisterModifier(eModShift)) << "only the first modifier found";
    EXPECT_EQ(registration.GetFixedState(), 250) << "a units window keeps the fixed state";
    ASSERT_NE(registration.GetLabelWin(), nullptr);
    // Without a PositionRect the label gets the control's size and sits directly above it: the
    // height is 20, so 100 to 120 becomes 80 to 100.
    EXPECT_EQ(registration.GetLabelWin()->GetDrawableRect(), ZURect<short>(80, 10, 100, 60));
    ASSERT_NE(registration.GetUnitsWin(), nullptr);
    // A units window without a PositionRect takes the control's own rectangle.
    EXPECT_EQ(registration.GetUnitsWin()->GetDrawableRect(), controlRect);
    ASSERT_NE(registration.GetValueWin(), nullptr);
    EXPECT_EQ(registration.GetValueWin()->GetDrawableRect(), ZURect<short>(130, 10, 140, 60));

    CXMLElement written("Param");
    registration.WriteToXML(&written, controlRect);
    const std::string text = Text(written);
    EXPECT_NE(text.find("Name=\"Gain\""), std::string::npos) << text;
    EXPECT_NE(text.find("Modifiers=\"Alt\""), std::string::npos) << text;
    // Only the presence of the attribute is checked here; its value is proved below, when it is
    // read back as 250.
    EXPECT_NE(text.find("State=\""), std::string::npos) << text;

    // Reading the written element into a second registration must restore flags, modifiers, fixed
    // state and windows.
    ZCParamRegistrationData again(algorithm.get(), kGain, true, ZCRegisterInfo());
    again.ReadFromXML(&written, m_Container, controlRect, nullptr);
    EXPECT_TRUE(again.IsRegisteredToTypes(registration.GetRegisterInfo().m_Types.Get()));
    EXPECT_TRUE(again.GetRegisterInfo().CompareParamModifiers(registration.GetRegisterInfo().m_Modifiers));
    EXPECT_EQ(again.GetFixedState(), 250);
    ASSERT_NE(again.GetLabelWin(), nullptr);
    EXPECT_EQ(again.GetLabelWin()->GetDrawableRect(), registration.GetLabelWin()->GetDrawableRect());
    ASSERT_NE(again.GetUnitsWin(), nullptr);
    EXPECT_EQ(again.GetUnitsWin()->GetDrawableRect(), controlRect);
    ASSERT_NE(again.GetValueWin(), nullptr);
    EXPECT_EQ(again.GetValueWin()->GetDrawableRect(), registration.GetValueWin()->GetDrawableRect());
    // Writing once more must give the same text, so repeated saving does not alter the tree.
    CXMLElement rewritten("Param");
    again.WriteToXML(&rewritten, controlRect);
    EXPECT_EQ(Text(rewritten), text);

    // A fixed-state registration requests its state whatever the gesture.
    again.OffsetParamValue(3, eRegMouseVertical, again.GetRegisterInfo().m_Modifiers);
    EXPECT_EQ(algorithm->GetParamState(kGain), 250);
    // Copies own their windows.
    ZCParamRegistrationData copy = again;
    // Different addresses show that the windows are duplicated. Were they shared, two
    // registrations would own the same window.
    EXPECT_NE(copy.GetValueWin(), again.GetValueWin());
    // Assignment has to do the same for a target that already has windows of its own.
    copy = registration;
    EXPECT_NE(copy.GetLabelWin(), registration.GetLabelWin());
}

TEST_F(RegistrationTest, DrawInstructionsFollowTheDrawingOrder)
{
    // The label stands before the units window in this text, while the drawing order below has it
    // last, so the order of the children does not come from the XML.
    const auto element = ParseXML(
        "<cCONTROLLER Name=\"Knob\"><Class Type=\"TestControl\"/>"
        "<ControlRect top=\"10\" left=\"20\" bottom=\"50\" right=\"80\"/>"
        "<ParameterList><Param Name=\"Gain\" UpdateGraphics=\"true\">"
        "<TextWin Type=\"Value\"><PositionRect top=\"52\" left=\"30\" bottom=\"62\" right=\"70\"/></TextWin>"
        "<TextWin Type=\"Label\"/><TextWin Type=\"Units\"/></Param>"
        "<Param Name=\"Three\" UpdateGraphics=\"true\"/></ParameterList></cCONTROLLER>");
    // The flag concerns the selection image, and this control has none, so both settings must give
    // the same nodes.
    for (bool above : {false, true})
    {
        TQTestControl control(nullptr);
        control.ReadFromXML(element.get(), algorithm.get(), nullptr, true);
        control.SetControlFlag("DrawSelectionAboveControl", above);
        zxOGL::Utils::ZCDrawNode node;
        EXPECT_EQ(control.GetDrawInstructions(node), 0);
        EXPECT_STREQ(node.m_NodeName.c_str(), "Knob");
        // The node gives left as X and top as Y, and the size as differences: 80 - 20 = 60 wide
        // and 50 - 10 = 40 high.
        EXPECT_EQ(node.m_X, 20);
        EXPECT_EQ(node.m_Y, 10);
        EXPECT_EQ(node.m_Width, 60);
        EXPECT_EQ(node.m_Height, 40);
        // No selection image: no "SelectionBitmap"; the windows in drawing order, relative to the control.
        std::vector<std::string> names;
        for (const zxOGL::Utils::ZCDrawNode* child : node.m_Children)
            names.push_back(child->m_NodeName.c_str());
        // Gain has all three windows; Three has none and adds no child.
        EXPECT_EQ(names, (std::vector<std::string>{"ValueWin", "UnitsWin", "LabelWin"})) << above;
        // Stops the test here when the number is wrong, since the lines below index the children.
        ASSERT_EQ(node.m_Children.size(), 3u);
        const zxOGL::Utils::ZCDrawNode& value = *node.m_Children[0];
        // Children are placed from the control's corner at left 20 and top 10: 30 - 20 = 10 across
        // and 52 - 10 = 42 down.
        EXPECT_EQ(value.m_X, 10);
        EXPECT_EQ(value.m_Y, 42);
        EXPECT_EQ(value.m_Width, 40);
        EXPECT_EQ(value.m_ParamID, static_cast<uint64_t>(kGain));
        EXPECT_EQ(node.m_Children[1]->m_Y, 0) << "the units window is the control's rectangle";
        // The control is 40 high, so the label's top is 10 - 40 = -30, which is -40 relative to
        // the control's top.
        EXPECT_EQ(node.m_Children[2]->m_Y, -40) << "the label sits above the control";
    }
}

// A parameter's controller list holds pairs of control and registration index. Every change to a
// control's registrations has to be carried over to these lists, otherwise a parameter would
// notify the wrong registration or a control that no longer exists.
TEST_F(RegistrationTest, ControlsKeepTheControllerListsExact)
{
    // On the heap so that it can be destroyed in the middle of the test and the lists examined
    // afterwards.
    auto control = std::make_unique<TQTestControl>(nullptr);
    ZCParamRegistrationData gain = Bound(kGain, {eRegMouseVertical});
    ZCParamRegistrationData four = Bound(kFour, {eRegMouseDown});
    ZCParamRegistrationData quiet = Bound(kThree, {eRegMouseDown}, false);
    ZCParamRegistrationData unbound(algorithm.get(), ZCParamRegistrationData::kUnbound, true,
                                    ZCRegisterInfo());
    // A refused registration takes no index, so gain still becomes 0 below.
    EXPECT_EQ(control->Register(unbound, nullptr), -1);
    EXPECT_EQ(control->AddParamArrayRegData(gain, nullptr), -1) << "not an array registration";
    // The order of the calls sets the indices: gain 0, quiet 1, four 2, and the array 3.
    ASSERT_EQ(control->Register(gain, nullptr), 0);
    ASSERT_EQ(control->Register(quiet, nullptr), 0);
    ASSERT_EQ(control->Register(four, nullptr), 0);
    ZCParamRegistrationData array(algorithm.get(), ZCFixedString<127>("Bands"), true, ZCRegisterInfo());
    array.SetRegisterFlag(eRegMouseHorizontal, true);
    ASSERT_EQ(control->AddParamArrayRegData(array, nullptr), 0);
    using C = sCONTROL_PARAM::Controller;
    const std::vector<C> none;
    EXPECT_EQ(Controllers(kGain), (std::vector<C>{C(control.get(), 0)}));
    EXPECT_EQ(Controllers(kThree), none) << "no UpdateGraphics";
    // The index is 2 and not 1: quiet has no list entry but still takes a place among the
    // registrations.
    EXPECT_EQ(Controllers(kFour), (std::vector<C>{C(control.get(), 2)}));

    // An array name that the control does not hold is refused.
    EXPECT_EQ(control->RegisterFromParamArrayRegData(ZCFixedString<127>("Other"), kDrag), -1);
    // The array's registration becomes an ordinary one for kDrag at the same index 3 and keeps its
    // gesture flags.
    ASSERT_EQ(control->RegisterFromParamArrayRegData(ZCFixedString<127>("Bands"), kDrag), 0);
    EXPECT_EQ(Controllers(kDrag), (std::vector<C>{C(control.get(), 3)}));
    EXPECT_TRUE(control->GetRegistrations()[3].GetRegisterFlag(eRegMouseHorizontal));
    EXPECT_FALSE(control->GetRegistrations()[3].IsParamArrayRegData());

    // Rebinding: the old list forgets the control, the new one has it under the same index.
    control->ChgRegister(algorithm.get(), kGain, kHidden, 1);
    // Only the binding moves: index 0 and the gesture flags stay as they were.
    EXPECT_EQ(Controllers(kGain), none);
    EXPECT_EQ(Controllers(kHidden), (std::vector<C>{C(control.get(), 0)}));
    EXPECT_TRUE(control->GetRegistrations()[0].GetRegisterFlag(eRegMouseVertical));
    control->ChgRegister(algorithm.get(), kGain, kShown, 1); // nothing bound to it any more
    EXPECT_EQ(Controllers(kShown), none);

    // Removing one registration moves the later ones' entries down with them.
    control->UnRegister(99);
    // The call before, with an index past the end, changes nothing. Removing quiet at 1 leaves
    // three registrations, so four moves from 2 to 1 and kDrag from 3 to 2, and their list entries
    // must follow.
    control->UnRegister(1);
    ASSERT_EQ(control->GetRegistrations().size(), 3u);
    EXPECT_EQ(Controllers(kHidden), (std::vector<C>{C(control.get(), 0)}));
    EXPECT_EQ(Controllers(kFour), (std::vector<C>{C(control.get(), 1)}));
    EXPECT_EQ(Controllers(kDrag), (std::vector<C>{C(control.get(), 2)}));

    // A clone is in no list; destroying either leaves no entry of its own behind.
    std::unique_ptr<cControl_X> clone(control->Clone());
    // The clone has the same three registrations, yet kFour's list still holds a single entry, the
    // original's.
    EXPECT_EQ(clone->GetRegistrations().size(), 3u);
    EXPECT_EQ(Controllers(kFour).size(), 1u);
    // Destroying the clone must not take the original's entry along, although the registrations
    // are alike.
    clone.reset();
    EXPECT_EQ(Controllers(kFour), (std::vector<C>{C(control.get(), 1)}));
    // The destructor has to remove the control from every list, otherwise the parameters would
    // keep a dangling pointer.
    control.reset();
    for (unsigned long p = 0; p < kCount; ++p)
        EXPECT_EQ(Controllers(p), none) << p;
}

TEST_F(RegistrationTest, ControlParameterListReadsAndWrites)
{
    // "Nobody" names no parameter, asks to be the lead and is dropped. The rest take the indices
    // Gain 0, Four 1, Bands 2 and, from the second list, Three 3.
    const auto element = ParseXML(
        "<cCONTROLLER Name=\"Knob\"><Class Type=\"TestControl\"/>"
        "<ControlRect top=\"10\" left=\"10\" bottom=\"50\" right=\"50\"/>"
        "<ParameterList>"
        "<Param Name=\"Gain\" UpdateGraphics=\"true\"><RegisterType>MouseVertical</RegisterType></Param>"
        "<Param Name=\"Nobody\" UpdateGraphics=\"true\" LeadParam=\"true\"/>"
        "<Param Name=\"Four\" UpdateGraphics=\"true\" "
        "LeadParam=\"true\"><RegisterType>MouseDown</RegisterType></Param>"
        "<Param Name=\"Bands\" ParamArray=\"true\" UpdateGraphics=\"true\"/>"
        "</ParameterList>"
        "<ParameterList><Param Name=\"Three\" UpdateGraphics=\"false\"/></ParameterList>"
        "</cCONTROLLER>");
    using C = sCONTROL_PARAM::Controller;
    {
        // The block ends this control before the next part, so the lists are empty again when the
        // template is read.
        TQTestControl control(nullptr);
        control.ReadFromXML(element.get(), algorithm.get(), nullptr, true);
        ASSERT_EQ(control.GetRegistrations().size(), 4u);
        // Counts the registrations that were kept. With the dropped "Nobody" counted in, Four
        // would be at 2.
        EXPECT_EQ(control.GetLeadRegistrationIndex(), 1u);
        EXPECT_EQ(control.GetLeadParamIndex(), kFour);
        EXPECT_TRUE(control.GetRegistrations()[2].IsParamArrayRegData());
        EXPECT_EQ(Controllers(kGain), (std::vector<C>{C(&control, 0)}));
        EXPECT_EQ(Controllers(kFour), (std::vector<C>{C(&control, 1)}));
        EXPECT_TRUE(Controllers(kThree).empty());
        EXPECT_TRUE(control.AreRegisterdParamsSavable());

        CXMLElement written("cCONTROLLER");
        control.WriteToXML(&written, algorithm.get());
        // Reads the written form while the first control still exists, so Gain's list must name
        // both, in the order they registered.
        TQTestControl again(nullptr);
        again.ReadFromXML(&written, algorithm.get(), nullptr, true);
        ASSERT_EQ(again.GetRegistrations().size(), 4u);
        EXPECT_EQ(again.GetLeadRegistrationIndex(), 1u);
        EXPECT_TRUE(again.GetRegistrations()[2].IsParamArrayRegData());
        EXPECT_EQ(again.GetRegistrations()[2].GetParamArrayName(), ZCFixedString<127>("Bands"));
        EXPECT_TRUE(again.GetRegistrations()[0].GetRegisterFlag(eRegMouseVertical));
        EXPECT_EQ(Controllers(kGain), (std::vector<C>{C(&control, 0), C(&again, 0)}));
    }
    {
        // A template keeps its registrations out of the controller lists.
        TQTestControl templateControl(nullptr);
        // The last argument is false here and true above; it decides whether the registrations
        // enter the controller lists.
        templateControl.ReadFromXML(element.get(), algorithm.get(), nullptr, false);
        EXPECT_EQ(templateControl.GetRegistrations().size(), 4u);
        EXPECT_TRUE(Controllers(kGain).empty());
    }
    // Covers both blocks: the two controls have removed themselves and the template never entered.
    for (unsigned long p = 0; p < kCount; ++p)
        EXPECT_TRUE(Controllers(p).empty()) << p;
}

// The attributes of one "Param": each flag only for the exact text "true", the name cut to its 127
// characters and empty without one.
TEST(ControlParamAttributes, FlagsOnlyForTrueAndTheNameCut)
{
    // Three characters longer than the name can hold, so the cut is visible.
    const std::string longName(130, 'n');
    struct Row
    {
        std::string attributes;
        bool isArray, update, lead;
        std::string name;
    };
    // The third row has values that look like yes but are not the exact text: "True", "1" and
    // "yes". The last row puts the flag before the name, so the order of the attributes does not
    // matter.
    const Row rows[] = {
        {"", false, false, false, ""},
        {"Name=\"Gain\" ParamArray=\"true\" UpdateGraphics=\"true\" LeadParam=\"true\"", true, true, true,
         "Gain"},
        {"Name=\"X\" ParamArray=\"True\" UpdateGraphics=\"1\" LeadParam=\"yes\"", false, false, false, "X"},
        {"LeadParam=\"true\" Name=\"" + longName + "\"", false, false, true, longName.substr(0, 127)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        const auto param = ParseXML("<Param " + row.attributes + "/>");
        // Every output starts as the opposite of what is expected, and the name as "kept", so an
        // output that is not written fails the test.
        bool isArray = !row.isArray, update = !row.update, lead = !row.lead;
        ZCFixedString<127> name("kept");
        cControl_X::ReadFromXMLParameterList_Attributes(param.get(), isArray, update, lead, name);
        EXPECT_EQ(isArray, row.isArray);
        EXPECT_EQ(update, row.update);
        EXPECT_EQ(lead, row.lead);
        EXPECT_STREQ(name.c_str(), row.name.c_str());
    }
}

// The selection images go into the image list as one "Selection" element, one child per filled
// state in state order, named after its state; a control without any adds nothing.
TEST_F(RegistrationTest, SelectionImagesWriteIntoTheImageList)
{
    // "Selected" comes before "Idle" here to show that writing does not follow the order of
    // reading, and "Nowhere" is no known state.
    const auto element =
        ParseXML("<cCONTROLLER Name=\"Knob\"><Class Type=\"TestControl\"/>"
                 "<ImageList><Selection><Image Type=\"Selected\" ResID=\"2003\"/>"
                 "<Image Type=\"Idle\" ResID=\"2001\"/><Image Type=\"Nowhere\" ResID=\"2005\"/>"
                 "</Selection></ImageList></cCONTROLLER>");
    TQTestControl control(nullptr);
    control.ReadFromXML(element.get(), algorithm.get(), nullptr, true);
    CXMLElement images("ImageList");
    control.WriteToXMLSelectionImageList(&images);
    // Makes front() below valid as well as checking that the images share one element.
    ASSERT_EQ(images.GetSubElementCount(), 1u);
    const CXMLElement* selection = images.GetSubElements().front();
    EXPECT_EQ(selection->GetName(), "Selection");
    std::vector<std::string> written;
    for (const CXMLElement* child : selection->GetSubElements())
    {
        std::string type;
        child->GetAttrib("Type", type);
        written.push_back(std::string(child->GetName().c_str()) + " " + type);
    }
    // Idle comes first although it was read second, and the image with the unknown state is gone.
    EXPECT_EQ(written, (std::vector<std::string>{"Image Idle", "Image Selected"}));

    TQTestControl bare(nullptr);
    CXMLElement none("ImageList");
    bare.WriteToXMLSelectionImageList(&none);
    EXPECT_EQ(none.GetSubElementCount(), 0u);
}

TEST_F(RegistrationTest, ParameterChangesReachTheControl)
{
    TQTestControl control(nullptr);
    ZCParamRegistrationData gain = Bound(kGain, {eRegMouseVertical});
    ASSERT_EQ(control.Register(gain, nullptr), 0);
    // A refresh mark left over from registering would make the check below pass for the wrong
    // reason, so it is cleared, and the ASSERT confirms that four calls are enough.
    control.ClearRefresh();
    control.ClearRefresh();
    control.ClearRefresh();
    control.ClearRefresh();
    ASSERT_FALSE(control.NeedRefresh());
    // The parameter finds the control through its controller list, so this also depends on the
    // registration made above.
    algorithm->GetParams()[kGain].UpdateControllers();
    EXPECT_TRUE(control.NeedRefresh());
    control.UpdatePointer(5); // out of range: nothing

    // Both entries are set and later both cleared. UpdateDisabledMode is called each time because
    // the control takes over the mode in that call.
    algorithm->GetParams()[kGain].disabled[0] = 1;
    algorithm->GetParams()[kGain].disabled[1] = 1;
    control.UpdateDisabledMode(0);
    EXPECT_TRUE(control.IsDisabled());
    algorithm->GetParams()[kGain].disabled[0] = 0;
    algorithm->GetParams()[kGain].disabled[1] = 0;
    control.UpdateDisabledMode(0);
    EXPECT_FALSE(control.IsDisabled());
    // A constantly disabled parameter disables the control as soon as it registers.
    {
        sCONTROL_PARAM& three = algorithm->GetParams()[kThree];
        // The flag and both entries are set before the control registers, since the check is that
        // Register alone takes the mode over, without UpdateDisabledMode.
        three.flags.SetBits(sCONTROL_PARAM::kConstantDisabled);
        three.disabled[0] = three.disabled[1] = 1;
        TQTestControl other(nullptr);
        ZCParamRegistrationData registration = Bound(kThree, {eRegMouseDown});
        ASSERT_EQ(other.Register(registration, nullptr), 0);
        EXPECT_TRUE(other.IsDisabled());
    }
    control.SetControlFlag("IgnoreDisableMode", true);
    // The same steps disabled the control further up; with the flag set they no longer do.
    algorithm->GetParams()[kGain].disabled[0] = 1;
    algorithm->GetParams()[kGain].disabled[1] = 1;
    control.UpdateDisabledMode(0);
    EXPECT_FALSE(control.IsDisabled());
}

TEST_F(RegistrationTest, WindowsMoveResizeHitAndRefreshWithTheControl)
{
    using P = zxZefraV9_7::ZCPoint2D<short>;
    TQTestControl control(nullptr);
    // In top, left, bottom, right order: a square with sides of 40.
    control.SetDrawableRect(ZURect<short>(10, 10, 50, 50));
    ZCParamRegistrationData gain = Bound(kGain, {eRegMouseVertical});
    // The windows are not deleted in this test; the registration they are given to owns them.
    ZCStaticText* value = new ZCStaticText(m_Container, nullptr);
    // Exactly the control's rectangle, which is what makes this window follow a resize. The label
    // above it and the image window to its right do not match it.
    value->SetDrawableRect(ZURect<short>(10, 10, 50, 50));
    gain.SetValueWin(value);
    ZCStaticText* label = new ZCStaticText(m_Container, nullptr);
    label->SetDrawableRect(ZURect<short>(0, 10, 10, 50));
    gain.SetLabelWin(label);
    gain.SetBitmapWin(ZURect<short>(10, 60, 20, 70));
    ASSERT_EQ(control.Register(gain, nullptr), 0);
    // Refers into the control's own list, so it stays valid only while no registration is added or
    // removed.
    const ZCParamRegistrationData& bound = control.GetRegistrations()[0];

    // Resizing takes along only the windows that had the control's rectangle.
    control.Resize(60, 40);
    // Resize takes width and height and keeps the top left corner: 10 + 60 moves the right edge to
    // 70.
    EXPECT_EQ(control.GetDrawableRect(), ZURect<short>(10, 10, 50, 70));
    EXPECT_EQ(bound.GetValueWin()->GetDrawableRect(), ZURect<short>(10, 10, 50, 70));
    EXPECT_EQ(bound.GetLabelWin()->GetDrawableRect(), ZURect<short>(0, 10, 10, 50));
    // Moving takes along every window.
    control.Move(110, 210);
    // Move takes left and then top, so the control goes 100 to the right and 200 down. The label's
    // left goes from 10 to 110 and its top from 0 to 200.
    EXPECT_EQ(control.GetDrawableRect(), ZURect<short>(210, 110, 250, 170));
    EXPECT_EQ(bound.GetLabelWin()->GetDrawableRect(), ZURect<short>(200, 110, 210, 150));
    EXPECT_EQ(bound.GetBitmapWin(), ZURect<short>(210, 160, 220, 170));
    // Back to 40 wide, the control ends at 150 and the image window, which begins at 160, lies
    // outside it. At 60 wide it would reach 170 and cover that window, and the hit tests below
    // would prove nothing.
    control.Resize(40, 40);

    // The image window outside the control answers hit tests, unless "IgnoreMouseOnTextWin".
    EXPECT_TRUE(control.IsPointInside(P(165, 215), nullptr));
    EXPECT_TRUE(control.DoYouIntersect(ZURect<short>(212, 162, 214, 164), nullptr));
    EXPECT_FALSE(control.IsPointInside(P(300, 300), nullptr));
    control.SetControlFlag("IgnoreMouseOnTextWin", true);
    // The same point and area as before, now refused, so the control's own rectangle alone counts.
    EXPECT_FALSE(control.IsPointInside(P(165, 215), nullptr));
    EXPECT_FALSE(control.DoYouIntersect(ZURect<short>(212, 162, 214, 164), nullptr));

    // A refresh area meeting only the image window marks the control.
    for (int i = 0; i < 5; ++i)
    {
        // The windows are cleared along with the control, so that no mark left on one of them can
        // show up as the control's.
        control.ClearRefresh();
        control.GetRegistrationsRef()[0].GetValueWin()->ClearRefresh();
        control.GetRegistrationsRef()[0].GetLabelWin()->ClearRefresh();
    }
    ASSERT_FALSE(control.NeedRefresh());
    // An area that meets neither the control nor one of its windows must leave it unmarked.
    control.SetRefresh(ZURect<short>(300, 300, 310, 310));
    EXPECT_FALSE(control.NeedRefresh());
    control.SetRefresh(ZURect<short>(212, 162, 214, 164));
    EXPECT_TRUE(control.NeedRefresh());
}

// A skin's list is matched to existing registrations by name. It supplies windows and leaves
// bindings and gestures alone.
TEST_F(RegistrationTest, SkinParameterListsReplaceTheWindows)
{
    TQTestControl control(nullptr);
    control.SetDrawableRect(ZURect<short>(10, 10, 50, 50));
    ZCParamRegistrationData gain = Bound(kGain, {eRegMouseVertical});
    ASSERT_EQ(control.Register(gain, nullptr), 0);
    ZCParamRegistrationData array(algorithm.get(), ZCFixedString<127>("Bands"), true, ZCRegisterInfo());
    ASSERT_EQ(control.AddParamArrayRegData(array, nullptr), 0);
    // The skin asks for MouseDown, unlike the registration's MouseVertical, so a gesture taken
    // over by mistake would show. "Nobody" matches no parameter.
    const auto skin = ParseXML("<ParameterList>"
                               "<Param Name=\"Gain\"><RegisterType>MouseDown</RegisterType>"
                               "<TextWin Type=\"Value\"><PositionRect top=\"60\" left=\"10\" bottom=\"70\" "
                               "right=\"50\"/></TextWin></Param>"
                               "<Param Name=\"Nobody\"><TextWin Type=\"Units\"/></Param>"
                               "</ParameterList>");
    control.UpdateFromXMLParameterList(skin.get(), algorithm.get());
    const ZCParamRegistrationData& bound = control.GetRegistrations()[0];
    ASSERT_NE(bound.GetValueWin(), nullptr);
    EXPECT_EQ(bound.GetValueWin()->GetDrawableRect(), ZURect<short>(60, 10, 70, 50));
    EXPECT_FALSE(bound.GetRegisterFlag(eRegMouseDown)) << "a skin changes windows, not gestures";
    // The skin's only units window belongs to the unknown name, so it must not land on Gain.
    EXPECT_EQ(bound.GetUnitsWin(), nullptr);
    EXPECT_NE(control.GetRegistrations()[1].GetUnitsWin(), nullptr)
        << "an unknown name reaches unbound arrays";
}

} // namespace
} // namespace tq_framework_test
