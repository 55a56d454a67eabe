// What the host and the algorithm ask of the GUI: automation messages and records, controller values
// and texts by index, MIDI control, learn and attachments kept in presets, selection by index, and
// the chaining of buffers when the host refuses a join.
#include "tests/framework/gui/host/TQInputTestSupport.h"

#include "foundation/midi/ZefraMidiEvent.h"
#include "framework/model/presets/sPresetData.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"
#include "pluginapi/ZCDrawNode.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tq_input_test
{
namespace
{

using tq_framework_test::LinearParam;
using tq_framework_test::ToggleParam;
namespace zxMIDI = zxZefraV9_7::zxMIDI;

// The values are parameter indexes, so their order must stay the order of the list passed to
// Connect in SetUp. Inserting a parameter in one place only would make every later name point at
// its neighbour.
enum
{
    kGain,
    kSecond,
    kThree,
    kTwo,
    kFive,
    kCount
};

// Each test gets its own fixture object, so parameter states, attachments and recorded host calls
// do not pass from one test to another. Inside a test the steps do build on each other.
class HostOperationsTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        // Gain runs from -60 to 12 in steps of 0.072, which is 72 / 0.072 = 1000 steps, or states
        // 0 to 1000. Second has the same number of states. The number given to ToggleParam is its
        // count of states, so Three can be 0, 1 or 2.
        Connect({LinearParam("Gain", -60, 12, 0.072), LinearParam("Second", 0, 1, 0.001),
                 ToggleParam("Three", 3), ToggleParam("Two", 2), ToggleParam("Five", 5)});
    }
    // Builds a three-byte channel message on channel 0, since the low four bits of each status
    // value below are zero. A channel learnt from such an event is therefore 0.
    static zxMIDI::ZefraMidiEvent Midi(zxMIDI::MidiEventType type, unsigned char b1, unsigned char b2)
    {
        // Only Note On and Control Change are told apart; every other type gets the pitch wheel
        // status. A test that needs a further message type must add its status here first.
        const unsigned char status =
            static_cast<unsigned char>((type == zxMIDI::eMidiNoteOn          ? 0x90
                                        : type == zxMIDI::eMidiControlChange ? 0xB0
                                                                             : 0xE0));
        const unsigned char bytes[4] = {status, b1, b2, 0};
        return zxMIDI::ZefraMidiEvent(1, 0, type, 0, bytes, nullptr);
    }
};

TEST_F(HostOperationsTest, AutomationMessagesFollowTheLeadParameter)
{
    // The first registration is the lead one. Gain leads here, so Second is the parameter whose
    // notifications must send nothing.
    TQInputControl* control =
        Add("Gain", {10, 10, 110, 40}, {{kGain, {eRegMouseVertical}}, {kSecond, {eRegMouseVertical}}});
    struct Case
    {
        const char* what;
        long ref1;
        std::function<void()> act;
        std::vector<std::string> sent;
    };
    // The order of the cases matters, because the touched flag carries over from one to the next.
    // The release that sends 18 works only because the two touches before it left the control
    // touched, and the case after it relies on that release.
    const Case cases[] = {
        {"no reference: nothing", 0, [&] { control->NotifyTouch(kGain); }, {}},
        {"release without touch: nothing", 3, [&] { control->NotifyRelease(kGain); }, {}},
        {"two touches: one message",
         3,
         [&] { control->NotifyTouch(kGain), control->NotifyTouch(kGain); },
         {"17"}},
        {"another parameter: nothing", 3, [&] { control->NotifyRelease(kSecond); }, {}},
        {"value while touched", 3, [&] { control->NotifySetControlValue(kGain, 250); }, {"16:250"}},
        {"release", 3, [&] { control->NotifyRelease(kGain); }, {"18"}},
        {"value without touch", 3, [&] { control->NotifySetControlValue(kGain, 300); }, {"16:300"}},
        {"value with the first reference 0", 0, [&] { control->NotifySetControlValue(kGain, 300); }, {}},
    };
    for (const Case& c : cases)
    {
        // Setting the references clears nothing but the last controller value; the touched flag stays.
        gui->SetAutomationRefCons(0, c.ref1, 42);
        // Calls are cleared after the references are set and before the action, so the comparison
        // sees only what the action itself sent.
        host.ClearCalls();
        c.act();
        EXPECT_EQ(c.sent, Automation()) << c.what;
    }
    // The touch message carries the second reference and the parameter index.
    gui->SetAutomationRefCons(0, 3, 42);
    host.ClearCalls();
    // The release in the table has ended the earlier touch, so this one is a first touch again and
    // sends its message.
    control->NotifyTouch(kGain);
    ASSERT_EQ(1u, host.CallsOf(17).size());
    EXPECT_EQ(42, reinterpret_cast<long>(host.CallsOf(17)[0].first));
    EXPECT_EQ(static_cast<long>(kGain), reinterpret_cast<long>(host.CallsOf(17)[0].second));
    // Setting the references reset the last controller value to -1, and a touch alone does not
    // store a new one.
    EXPECT_EQ(-1.0, control->GetLastControllerValue());
}

TEST_F(HostOperationsTest, AutomationRecordsFieldByField)
{
    TQInputControl* gain = Add("A control with a long name of 40 letters", {10, 10, 110, 40},
                               {{kGain, {eRegMouseVertical}}}, {"Automatable", "StickyTouch"});
    Add("Bare", {120, 10, 220, 40}, {}, {"Automatable"});
    TQInputControl* three = Add("Three", {10, 50, 110, 80}, {{kThree, {eRegMouseUp}}}, {"Automatable"});
    gui->SetAutomationRefCons(0, 11, 22);
    gui->SetControllerValue(0, 500);
    gui->SetControllerValue(2, 2);
    // The level given here, 2, must come back as the selection level in the record read below.
    gain->SetSelection(2, false);

    ControllerAutomationInfoVer9 info;
    // The preset fills in the version and the index that the query reads, so it has to run before
    // each query, also when the record is reused.
    info.PresetForQuery(0);
    ASSERT_EQ(0, gui->GetControlAutomationInfo(&info));
    EXPECT_EQ(9, info.fVersion);
    EXPECT_EQ(0, info.fControlIndex);
    EXPECT_EQ(1001, info.fNumberOfSteps);
    EXPECT_EQ(2, info.fSelectionLevel);
    EXPECT_EQ(0, info.fNumberOfStates);
    EXPECT_EQ(11, info.fAutomationRef1);
    EXPECT_EQ(22, info.fAutomationRef2);
    // The name is cut after 31 characters, which here falls between the 4 and the 0 of "40". The
    // value text and the units are compared at the same length.
    EXPECT_STREQ("A control with a long name of 4", info.fName);
    zxZefraV9_7::ZCFixedString<255> text;
    algorithm->GetParamValueString(kGain, text);
    EXPECT_EQ(std::string(text.c_str()).substr(0, 31), info.fValueText);
    algorithm->GetParamUnitsString(kGain, text);
    EXPECT_EQ(std::string(text.c_str()).substr(0, 31), info.fUnits);
    EXPECT_TRUE(info.fAutomatable);
    EXPECT_FALSE(info.fFlag);
    EXPECT_TRUE(info.fStickyTouch);
    EXPECT_DOUBLE_EQ(algorithm->GetParamInitialState(kGain), info.fInitialState);
    EXPECT_DOUBLE_EQ(500, info.fCurrentState);
    EXPECT_DOUBLE_EQ(algorithm->GetParamRealWorld(kGain), info.fRealWorldValue);
    EXPECT_EQ(kGain, info.fParamIndex);

    info.PresetForQuery(2);
    ASSERT_EQ(0, gui->GetControlAutomationInfo(&info));
    // A discrete parameter reports its number of states, while the continuous Gain above reports 0
    // in this field.
    EXPECT_EQ(3, info.fNumberOfStates) << "discrete";
    EXPECT_DOUBLE_EQ(2, info.fCurrentState);
    (void)three;

    // Without registrations: name, references, display code and 1001; not automatable; answer 0.
    info.PresetForQuery(1);
    ASSERT_EQ(0, gui->GetControlAutomationInfo(&info));
    EXPECT_STREQ("Bare", info.fName);
    EXPECT_EQ(1001, info.fNumberOfSteps);
    EXPECT_FALSE(info.fAutomatable);
    EXPECT_FALSE(info.fFlag);
    // The previous query left 2 in this field, so -1 also shows that PresetForQuery resets a
    // reused record.
    EXPECT_DOUBLE_EQ(-1.0, info.fCurrentState) << "left unwritten";

    struct Bad
    {
        int version, index, answer;
    };
    // Only version 9 is accepted, so both neighbours are tried. Three controls exist, which makes
    // 3 the first index past the end, and -1 covers the other side.
    for (const Bad& bad : {Bad{8, 0, -5017}, Bad{10, 0, -5017}, Bad{9, 3, -5016}, Bad{9, -1, -5016}})
    {
        info.PresetForQuery(bad.index);
        // The version is overwritten after the preset, which would otherwise put the accepted
        // value back.
        info.fVersion = bad.version;
        EXPECT_EQ(bad.answer, gui->GetControlAutomationInfo(&info)) << bad.version << " " << bad.index;
    }
    // A lead registration without a valid parameter.
    ZCParamRegistrationData unbound;
    // This control is asked directly and not through an index of the GUI. The test owns it and
    // deletes it below; the check in between is an EXPECT, so a failure there still reaches the
    // delete.
    TQInputControl* stray = new TQInputControl(gui.get());
    stray->GetRegistrationsRef().push_back(unbound);
    ControllerAutomationInfoVer9 record;
    record.PresetForQuery(0);
    EXPECT_EQ(-1, stray->GetControlAutomationInfo(&record));
    delete stray;
}

TEST_F(HostOperationsTest, ControllerValuesAndTextsByIndex)
{
    TQInputControl* pair =
        Add("Pair", {10, 10, 110, 40}, {{kGain, {eRegMouseVertical}}, {kSecond, {eRegMouseVertical}}});
    ASSERT_EQ(0, gui->SetControllerValue(0, 500));
    // UpdateParamState only returns a chain of buffers; the state changes when the GUI executes
    // it. Moving Second alone to 700 sets the two parameters apart, so that the next call can show
    // a relative move.
    CStandardGUI_X::BUFFER_HEADER* direct = algorithm->UpdateParamState(kSecond, 700);
    gui->ExecuteAndDisposeBuffer(&direct);
    // Gain goes from 500 to 900, a distance of 400. Second would go from 700 to 1100 and stops at
    // its top state, 1000.
    ASSERT_EQ(0, gui->SetControllerValue(0, 900));
    EXPECT_DOUBLE_EQ(900, State(kGain));
    EXPECT_DOUBLE_EQ(1000, State(kSecond)) << "moved by the same distance, clamped";
    EXPECT_DOUBLE_EQ(900, pair->GetLastControllerValue());
    // A value above the range is accepted with answer 0 and clamped to the top state.
    ASSERT_EQ(0, gui->SetControllerValue(0, 1500));
    EXPECT_DOUBLE_EQ(1000, State(kGain));

    zxZefraV9_7::ZCFixedString<255> text, expected;
    ASSERT_EQ(0, gui->TranslateController(0, 500, text));
    algorithm->TranslateParam(kGain, 500, expected);
    EXPECT_STREQ(expected.c_str(), text.c_str());
    ETranslateTextRetType result = eTextNotTranslated;
    ASSERT_EQ(0, gui->SetControllerValueFromText(0, zxZefraV9_7::ZCFixedString<63>("0"), result));
    EXPECT_EQ(eTextTranslated, result);
    // Real value 0 lies 60 above the minimum, and 60 / 0.072 is about 833.3, which is not a whole
    // state. The tolerance of 1 leaves room for the rounding.
    EXPECT_NEAR(algorithm->RealWorldToState(kGain, 0), State(kGain), 1);

    char name[8] = {};
    gui->GetControlNameOfLength(0, 3, name);
    EXPECT_STREQ("Pai", name);
    // Only one control exists, so index 1 is the first invalid one. All five calls are made while
    // the list is built, before the first comparison.
    for (int code : {gui->SetControllerValue(1, 0), gui->TranslateController(1, 0, text),
                     gui->SetControllerValueFromText(1, text, result), gui->SetAutomationRefCons(1, 1, 1),
                     gui->SetControlHighlightInfo(1, true, true)})
        EXPECT_EQ(-5016, code);
    // No buffer header may remain with the host after the value changes above, including the chain
    // that was built by hand.
    EXPECT_EQ(0u, host.LiveHeaders());
}

TEST_F(HostOperationsTest, SelectControlByIndex)
{
    Add("A", {10, 10, 110, 40}, {{kGain, {eRegMouseVertical}}});
    Add("B", {120, 10, 220, 40}, {{kSecond, {eRegMouseVertical}}});
    EXPECT_EQ(0, gui->SelectControl(1));
    EXPECT_EQ(1, gui->GetSelectedController());
    EXPECT_EQ(1, gui->GetNumSelectedControllers());
    EXPECT_EQ(0, gui->SelectControl(2));
    EXPECT_EQ(1, gui->GetSelectedController()) << "an index equal to the count changes nothing";
}

TEST_F(HostOperationsTest, MidiMovesAttachedControls)
{
    // The controls are added in the order that gives them indexes 0 to 3, and the attachments
    // below refer to them by these numbers.
    const char* flags = "CanAttachToMIDI";
    Add("Gain", {10, 10, 110, 40}, {{kGain, {eRegMouseVertical}}}, {flags});
    Add("Three", {10, 50, 110, 80}, {{kThree, {eRegMouseUp}}}, {flags});
    Add("Two", {10, 90, 110, 120}, {{kTwo, {eRegMouseUp}}}, {flags});
    Add("Five", {10, 130, 110, 160}, {{kFive, {eRegMouseUp}}}, {flags});
    struct Attach
    {
        unsigned control;
        zxMIDI::MidiEventType type;
        int number;
    };
    for (const Attach& a :
         {Attach{0, zxMIDI::eMidiPitchWheelChange, 0}, Attach{1, zxMIDI::eMidiControlChange, 64},
          Attach{2, zxMIDI::eMidiControlChange, 20}, Attach{3, zxMIDI::eMidiControlChange, 21}})
        ASSERT_EQ(0, gui->AttachMIDIToLearnMode(a.type, a.number, static_cast<int>(a.control)));
    struct Case
    {
        const char* what;
        zxMIDI::MidiEventType type;
        unsigned char b1, b2;
        unsigned long param;
        double expected;
    };
    // The cases run in order and states persist. "0 changes nothing" expects 1 because the case
    // before it toggled Two, and the unattached number expects the 2 that Five got just before.
    const Case cases[] = {
        {"pitch wheel centre", zxMIDI::eMidiPitchWheelChange, 0, 64, kGain, 499},
        {"CC 64 value 63 on three states: off", zxMIDI::eMidiControlChange, 64, 63, kThree, 0},
        {"CC 64 value 64: next state", zxMIDI::eMidiControlChange, 64, 64, kThree, 1},
        {"two states: any value toggles", zxMIDI::eMidiControlChange, 20, 5, kTwo, 1},
        {"two states: 0 changes nothing", zxMIDI::eMidiControlChange, 20, 0, kTwo, 1},
        {"five states: 127 selects 4", zxMIDI::eMidiControlChange, 21, 127, kFive, 4},
        {"five states: 64 selects 2", zxMIDI::eMidiControlChange, 21, 64, kFive, 2},
        {"unattached number: nothing", zxMIDI::eMidiControlChange, 22, 127, kFive, 2},
    };
    for (const Case& c : cases)
    {
        zxMIDI::ZefraMidiEvent event = Midi(c.type, c.b1, c.b2);
        EXPECT_EQ(0, gui->MidiProcessControlChange(event)) << c.what;
        EXPECT_DOUBLE_EQ(c.expected, State(c.param)) << c.what;
    }
    // The report: indexes and the value without changing anything.
    std::vector<unsigned> indexes;
    // Both results start with values the report should not give for this event, so an unwritten
    // value would show up in the checks.
    double value = -1;
    bool toggle = true;
    zxMIDI::ZefraMidiEvent five = Midi(zxMIDI::eMidiControlChange, 21, 127);
    EXPECT_EQ(0, gui->GetMIDIEventControls(five, indexes, value, toggle));
    EXPECT_EQ((std::vector<unsigned>{3}), indexes);
    EXPECT_DOUBLE_EQ(4, value);
    // The report computed 4 for the event, yet the parameter still has the 2 from the last case
    // that moved it.
    EXPECT_DOUBLE_EQ(2, State(kFive));
    indexes.clear();
    zxMIDI::ZefraMidiEvent twoOff = Midi(zxMIDI::eMidiControlChange, 20, 0);
    gui->GetMIDIEventControls(twoOff, indexes, value, toggle);
    EXPECT_FALSE(toggle);
    // Bad numbers are stored as -1.
    TQInputControl probe(gui.get());
    // The limits are tried at their edge: channel 16 is still kept and 17 is not. A refused number
    // replaces the valid one stored before it, so the old channel is lost.
    probe.SetMIDIChannel(16);
    EXPECT_EQ(16, probe.GetMIDIChannel());
    probe.SetMIDIChannel(17);
    EXPECT_EQ(-1, probe.GetMIDIChannel());
    probe.SetMIDIControlID(-5);
    EXPECT_EQ(-1, probe.GetMIDIControlID());
    probe.SetMIDIEventType(128);
    EXPECT_EQ(-1, probe.GetMIDIEventType());
    // Four controls exist, so index 4 is one past the last.
    EXPECT_EQ(-5016, gui->AttachMIDIToLearnMode(zxMIDI::eMidiControlChange, 1, 4));
}

TEST_F(HostOperationsTest, MidiLearn)
{
    TQInputControl* gain =
        Add("Gain", {10, 10, 110, 40}, {{kGain, {eRegMouseVertical}}}, {"CanAttachToMIDI"});
    TQInputControl* bare = Add("Bare", {120, 10, 220, 40}, {}, {"CanAttachToMIDI"});
    gain->SetMIDILearnMode(true);
    EXPECT_EQ(0, gui->IsInMIDILearnMode());
    zxMIDI::ZefraMidiEvent note = Midi(zxMIDI::eMidiNoteOn, 60, 100);
    gui->MidiProcessControlChange(note);
    // The refusal does not end learn mode: the Control Change sent next is learnt without
    // switching the mode on again.
    EXPECT_EQ(-1, gain->GetMIDIControlID()) << "a Note On on a continuous parameter is refused";
    zxMIDI::ZefraMidiEvent cc = Midi(zxMIDI::eMidiControlChange, 7, 100);
    gui->MidiProcessControlChange(cc);
    EXPECT_EQ(7, gain->GetMIDIControlID());
    EXPECT_EQ(zxMIDI::eMidiControlChange, gain->GetMIDIEventType());
    EXPECT_EQ(0, gain->GetMIDIChannel());
    // A successful learn switches the mode off by itself.
    EXPECT_FALSE(gain->GetMIDILearnMode());
    EXPECT_DOUBLE_EQ(0, State(kGain)) << "learning moves nothing";
    // A control without registrations learns nothing and takes no attachment (its lead index 0 is
    // not below its number of registrations).
    bare->SetMIDILearnMode(true);
    gui->MidiProcessControlChange(cc);
    EXPECT_EQ(-1, bare->GetMIDIControlID());
    // The answer is 0 although nothing is attached, so a caller cannot tell from it whether the
    // attachment was taken.
    EXPECT_EQ(0, gui->AttachMIDIToLearnMode(zxMIDI::eMidiControlChange, 9, 1));
    EXPECT_EQ(-1, bare->GetMIDIControlID());
    // The setters store the numbers without looking at registrations, unlike learning and
    // attaching. Bare now matches the same controller as Gain, and the report must still name Gain
    // alone.
    bare->SetMIDIControlID(7);
    bare->SetMIDIEventType(zxMIDI::eMidiControlChange);
    bare->SetMIDILearnMode(false);
    std::vector<unsigned> indexes;
    double value = 0;
    bool toggle = true;
    zxMIDI::ZefraMidiEvent move = Midi(zxMIDI::eMidiControlChange, 7, 127);
    gui->GetMIDIEventControls(move, indexes, value, toggle);
    EXPECT_EQ((std::vector<unsigned>{0}), indexes);
    gui->MidiProcessControlChange(move);
    EXPECT_DOUBLE_EQ(1000, State(kGain));
}

TEST_F(HostOperationsTest, AttachmentsSavedAndLoadedWithPresets)
{
    TQInputControl* saved =
        Add("Saved", {10, 10, 110, 40}, {{kGain, {eRegMouseVertical}}}, {"CanAttachToMIDI"});
    TQInputControl* unsaved = Add("Unsaved", {120, 10, 220, 40}, {{kSecond, {eRegMouseVertical}}});
    TQInputControl* bare = Add("Bare", {10, 50, 110, 80}, {});
    saved->SetMIDIControlID(7);
    saved->SetMIDIEventType(zxMIDI::eMidiControlChange);
    saved->SetMIDIChannel(2);
    // Unsaved has a control ID too, so its absence from the block shows that having an attachment
    // is not enough to be saved.
    unsaved->SetMIDIControlID(8);
    sPresetData block;
    ASSERT_EQ(0, gui->SaveControlsToPreset(block, eSetupA, eSetupA));
    ASSERT_EQ(1u, block.m_Controls.size()) << "only controls with SaveMIDIAttachment";
    EXPECT_STREQ("Saved", block.m_Controls[0].m_ControlName.c_str());
    EXPECT_EQ(2, block.m_Controls[0].m_MIDIChannel);
    EXPECT_EQ(7, block.m_Controls[0].m_MIDIControlID);

    // Clearing first makes sure that the values checked after loading come from the block and not
    // from the setters above.
    gui->ClearMidiControlsAttachment();
    EXPECT_EQ(-1, saved->GetMIDIControlID());
    // Records are matched to controls by name. One that matches no control is skipped, and the
    // load still answers 0.
    sPresetControlData stranger;
    stranger.m_ControlName = "Not in this GUI";
    stranger.m_MIDIControlID = 9;
    sPresetControlData noParam;
    noParam.m_ControlName = "Bare";
    noParam.m_MIDIControlID = 10;
    noParam.m_MIDIEventType = zxMIDI::eMidiControlChange;
    block.m_Controls.push_back(stranger);
    block.m_Controls.push_back(noParam);
    ASSERT_EQ(0, gui->LoadControlsFromPreset(&block, eSetupA, eSetupA));
    EXPECT_EQ(7, saved->GetMIDIControlID());
    EXPECT_EQ(2, saved->GetMIDIChannel());
    EXPECT_EQ(zxMIDI::eMidiControlChange, saved->GetMIDIEventType());
    EXPECT_EQ(-1, bare->GetMIDIControlID()) << "a control without registrations takes no record";
    EXPECT_EQ(-1, unsaved->GetMIDIControlID());
}

TEST_F(HostOperationsTest, RefusedChainFreesBothChains)
{
    Add("Pair", {10, 10, 110, 40}, {{kGain, {eRegMouseVertical}}, {kSecond, {eRegMouseVertical}}});
    // From here the host answers -1 to the call that joins two chains. Pair has two parameters, so
    // setting its value produces two chains and needs that join.
    host.FailSelector(3, -1);
    ASSERT_EQ(0, gui->SetControllerValue(0, 400));
    EXPECT_EQ(0u, host.LiveHeaders()) << "both chains back in the pool";
    // At least one release for each of the two chains; a single one would mean that the second
    // chain was left behind.
    EXPECT_GE(Count(4), 2);
    // ExecuteAndDisposeBuffer of null does nothing; a chain is executed, freed and cleared.
    CStandardGUI_X::BUFFER_HEADER* chain = nullptr;
    EXPECT_EQ(0, gui->ExecuteAndDisposeBuffer(&chain));
    // Clearing the calls lets the counts below cover this one chain only: one execution and one
    // release.
    host.ClearCalls();
    chain = algorithm->UpdateParamState(kGain, 100);
    ASSERT_NE(nullptr, chain);
    EXPECT_EQ(0, gui->ExecuteAndDisposeBuffer(&chain));
    EXPECT_EQ(nullptr, chain);
    EXPECT_EQ(1, Count(0));
    EXPECT_EQ(1, Count(4));
    EXPECT_EQ(0u, host.LiveHeaders());
}

TEST_F(HostOperationsTest, DrawInstructionTree)
{
    TQInputControl* gain = Add("Gain", {10, 10, 110, 40}, {{kGain, {eRegMouseVertical}}});
    GiveValueWindow(gain, {10, 45, 60, 60});
    Add("Child", {120, 10, 220, 40}, {}, {"ChildControl"});
    Add("Hidden", {10, 50, 110, 80}, {}, {"Hidden"});
    zxOGL::Utils::ZCDrawNode root;
    ASSERT_EQ(0, gui->GetDrawInstructions(root));
    EXPECT_STREQ(algorithm->GetPluginName().c_str(), root.m_NodeName.c_str());
    EXPECT_EQ(view.right - view.left, root.m_Width);
    EXPECT_EQ(view.bottom - view.top, root.m_Height);
    // An ASSERT is needed here because the next line reads the first child.
    ASSERT_EQ(1u, root.m_Children.size()) << "no pictures; the child and the hidden control are left out";
    EXPECT_STREQ("Gain", root.m_Children[0]->m_NodeName.c_str());

    zxOGL::Utils::ZCDrawNode node;
    ASSERT_EQ(0, gui->GetControlDrawInstructions(0, node));
    // The control's own drawing has children, which shows that the empty graph below comes from
    // the filter on vertices and not from an empty control.
    ASSERT_FALSE(node.m_Children.empty());
    // Graph instructions keep only children with vertices: none here.
    zxOGL::Utils::ZCDrawNode graph;
    ASSERT_EQ(0, gui->GetGraphDrawInstructions(0, graph));
    EXPECT_STREQ("Gain", graph.m_NodeName.c_str());
    EXPECT_TRUE(graph.m_Children.empty());
    // Index 3 is the first invalid one: the child and the hidden control still count as indexes 1
    // and 2, although the tree leaves them out.
    EXPECT_EQ(-5016, gui->GetControlDrawInstructions(3, node));
    EXPECT_EQ(-5016, gui->GetGraphDrawInstructions(3, graph));
}

TEST_F(HostOperationsTest, ViewRect)
{
    ZURect<short> rect;
    gui->GetViewRect(&rect);
    EXPECT_EQ(view, rect);
}

} // namespace
} // namespace tq_input_test
