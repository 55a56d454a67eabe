// The automixer's window on the 64-channel algorithm: the GUI tree built through the factories with the
// channel-name fields from the algorithm, the fixed sub-view and the disabled maximise button after
// FinishCreate, the view parameter switching banks, a typed name reaching the host as message 4, the
// mouse-up rules of the maximise button, and the meter variants of a bank.
#include "tests/plugins/automixer/gui/TamselGUIBundle.h"
#include "tests/plugins/automixer/TamselTestSupport.h"

#include "plugins/automixer/CTextEntry.h"

#include "framework/gui/controls/ZUControlFactories.h"
#include "tests/framework/support/TQScriptedViewManager.h"
#include "hosting/views/cocoa/ZCZefraTextFormatter.h"
#include "hosting/views/records/ZefraTextDismissalKey.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

using namespace tq_automixer_test;
using zxZefraV9_7::ZCFixedString;

// The counts below are also index arithmetic: the view holds the ordinary controls at 0 to 10, the
// fixed sub-view from 11, and a shown bank from 11 + 134 = 145. A control added to the GUI tree
// shifts these positions, and the tests that use them.
constexpr unsigned long kOrdinaryControls = 11; // the top bar and the maximise button
// 64 overview images and 64 overview bypasses, then a mute and an override for each of the three
// groups: 134 in all.
constexpr unsigned long kFixedControls = 64 * 2 + 3 * 2;
// Eight strips of the twelve controls that Strip names, 96 for a bank.
constexpr unsigned long kBankControls = 8 * 12;

// The GUI with the base's mouse-up handling counted.
class ProbeGUI : public TamselMixerGUI
{
public:
    using TamselMixerGUI::TamselMixerGUI;
    // Counting comes first and the call is then passed on, so the window behaves as without the
    // probe. The counter tells whether DoMouseUp got as far as this virtual call or ended the
    // event earlier.
    void ModifyControlsOnMouseUp(ZTEvent* event) override
    {
        ++baseMouseUps;
        TamselMixerGUI::ModifyControlsOnMouseUp(event);
    }
    int baseMouseUps = 0;
};

// A text-entry control whose own text handler is reachable from the test.
class OpenTextEntry : public CTextEntry
{
public:
    using CTextEntry::CTextEntry;
    using CTextEntry::EnterTextSelf;
};

// Fixture over the GUI class, so that one set of helpers serves both the plug-in's own window and
// the probe. SetUp stops before the window is built: each test calls Build itself, because the two
// kinds of GUI are made in different ways.
template <class GUI> class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The recorded messages are static and outlive a test, so those of an earlier test have to
        // go before this algorithm can send its own.
        MessageRecorder::s_Messages.clear();
        window = std::make_unique<TamselWindow<GUI>>(&MessageRecorder::CallBack);
        ASSERT_EQ(window->created, 0);
        ASSERT_EQ(window->algorithm->GetNumParams(), cTamselMixer_ALG::kNumParams);
    }
    void TearDown() override { window.reset(); }

    // Valid only between Build and Close, since the pointer behind it is null outside that span.
    GUI& gui() { return *window->gui; }
    TMX8& algorithm() { return *window->algorithm; }
    // Searches the controls now in the view. A bank's control therefore needs SetView first, for
    // instance SetView(0) before "Name 5"; controls of hidden banks are looked up with
    // GetSubViewsControlPtrByName instead.
    cControl_X* Control(const std::string& name) { return gui().GetControlPtrByName(name.c_str()); }
    // The names of the controls in the view after the ordinary ones and the fixed sub-view.
    std::vector<std::string> BankShown()
    {
        // Relies on the bank being appended after the fixed sub-view. With no bank shown the start
        // index 145 equals the number of controls, the loop does not run and the list is empty.
        std::vector<std::string> names;
        for (size_t i = kOrdinaryControls + kFixedControls; i < gui().GetControls().size(); ++i)
            names.push_back(gui().GetControl(i)->GetNamePtr().c_str());
        return names;
    }
    // A new view value as the host sets it, then the display pass that follows.
    void SetView(int view)
    {
        // The value has to be in place before the display pass, because it is UpdateDisplay that
        // makes the algorithm switch the GUI's sub-view. The buffer chain returned for the change
        // is sent and freed here.
        ZPAPI_1::BUFFER_HEADER* buffers = algorithm().UpdateParamRealWorld(cTamselMixer_ALG::kView, view);
        algorithm().SendAndFreeBuffers(buffers, 0, true);
        algorithm().UpdateDisplay(cTamselMixer_ALG::kView);
    }
    std::vector<unsigned> MessageCodes() const
    {
        // Codes in the order of arrival, so a comparison with a list also proves that no further
        // message was sent.
        std::vector<unsigned> codes;
        for (const HostMessage& message : MessageRecorder::s_Messages)
            codes.push_back(message.code);
        return codes;
    }

    std::unique_ptr<TamselWindow<GUI>> window;
};

typedef WindowTest<TamselMixerGUI> AutomixerWindow;
// The algorithm's CreateGUI makes no ProbeGUI, so tests on this fixture must hand their own GUI to
// Build.
typedef WindowTest<ProbeGUI> AutomixerWindowInput;

// The twelve controls of channel c's strip (1-based copy numbers), in row order.
std::vector<std::string> Strip(int c)
{
    // The order matters: BankShown is compared with this list element by element, so it has to
    // follow the order of the controls in the view.
    std::vector<std::string> names;
    for (const char* entry : {"VU Gain", "VU In", "VU Out", "Gain", "Activity", "Name", "Weight", "Mode",
                              "Group", "Member", "Bypass", "Select"})
        names.push_back(std::string(entry) + " " + std::to_string(c));
    return names;
}
std::vector<std::string> Bank(int bank)
{
    // Bank numbers start at 0 and copy numbers at 1: bank 3 gives c = 25 to 32, which is 8 x 12 =
    // 96 names.
    std::vector<std::string> names;
    for (int c = bank * 8 + 1; c <= bank * 8 + 8; ++c)
        for (const std::string& name : Strip(c))
            names.push_back(name);
    return names;
}

TEST_F(AutomixerWindow, TreeBuildsThroughTheFactoriesWithTheNameFieldsFromTheAlgorithm)
{
    ASSERT_EQ(window->Build(), 0);
    EXPECT_NE(dynamic_cast<TamselMixerGUI*>(&gui()), nullptr) << "the algorithm's CreateGUI";
    ASSERT_EQ(gui().GetTopSubViews().size(), 9u) << "eight banks and the fixed sub-view";
    // Every control of the view was made by the toolkit's factory of its class, or is a name field.
    for (const cControl_X* control : gui().GetControls())
    {
        const std::string name = control->GetNamePtr().c_str();
        // The toolkit's factories are not the source of the name fields, so such a control could
        // not be compared below. One turning up here means a bank is already visible, which is
        // reported as a failure.
        if (control->GetControlClass() == "TextEntry")
        {
            ADD_FAILURE() << name << ": no name field is shown before a bank";
            continue;
        }
        // A second control is made from the class name alone and compared by dynamic type; typeid
        // looks through the reference to the object's real class. The copy belongs to the
        // unique_ptr and goes at the end of each pass.
        std::unique_ptr<cControl_X> again(CreateDefaultControls(control->GetControlClass(), &gui()));
        ASSERT_NE(again, nullptr) << name;
        const cControl_X& made = *again;
        EXPECT_EQ(typeid(made), typeid(*control)) << name;
    }
    // FinishCreate: the ordinary controls, then sub-view 8 (overview and groups); Maximize disabled.
    ASSERT_EQ(gui().GetControls().size(), kOrdinaryControls + kFixedControls);
    EXPECT_EQ(gui().GetFirstSubViewIndex(), kOrdinaryControls);
    EXPECT_STREQ(gui().GetControl(kOrdinaryControls)->GetNamePtr().c_str(), "Overview Image 1");
    // Offsets 0 to 127 are the 2 x 64 overview controls, and 128 to 133 the six group controls, so
    // 133 is the last of the 134.
    EXPECT_STREQ(gui().GetControl(kOrdinaryControls + 127)->GetNamePtr().c_str(), "Overview Bypass 64");
    EXPECT_STREQ(gui().GetControl(kOrdinaryControls + 133)->GetNamePtr().c_str(), "Group Override 3");
    ASSERT_NE(Control("Maximize"), nullptr);
    EXPECT_TRUE(Control("Maximize")->IsDisabled());
    // 11 + 2 x 134 + 8 x 96 = 1047: the shown fixed sub-view counts twice, and all eight banks
    // count although none is in the view yet.
    EXPECT_EQ(gui().GetNumControllers(), kOrdinaryControls + 2 * kFixedControls + 8 * kBankControls);
    // The copies are bound to consecutive parameters of their arrays across the banks.
    const struct
    {
        const char* name;
        int block;
    } bound[] = {{"Name", cTamselMixer_ALG::kBlockName},
                 {"VU Gain", cTamselMixer_ALG::kBlockGainMeter},
                 {"Mode", cTamselMixer_ALG::kBlockMode},
                 {"Select", cTamselMixer_ALG::kBlockSelect},
                 {"Activity", cTamselMixer_ALG::kBlockActivity},
                 {"Overview Image", cTamselMixer_ALG::kBlockOverviewImage}};
    for (const auto& row : bound)
        for (int c : {0, 7, 8, 63})
        {
            // Copy names count from 1 and channels from 0, so "Name 9" has to lead to
            // ChannelParam(kBlockName, 8).
            const std::string name = std::string(row.name) + " " + std::to_string(c + 1);
            const cControl_X* copy = gui().GetSubViewsControlPtrByName(name.c_str());
            ASSERT_NE(copy, nullptr) << name;
            EXPECT_EQ(copy->GetLeadParamIndex(), long(cTamselMixer_ALG::ChannelParam(row.block, c))) << name;
        }
    // The group parameters are two runs of three: mutes at 8, 9 and 10, overrides at 11, 12 and
    // 13. "Group Override 3" is thus parameter 13.
    for (int g = 0; g < 3; ++g)
    {
        const std::string n = std::to_string(g + 1);
        EXPECT_EQ(gui().GetSubViewsControlPtrByName(("Group Mute " + n).c_str())->GetLeadParamIndex(), 8 + g);
        EXPECT_EQ(gui().GetSubViewsControlPtrByName(("Group Override " + n).c_str())->GetLeadParamIndex(),
                  11 + g);
    }
    // The name fields: the algorithm's class for "TextEntry", nothing for other names.
    const cControl_X* field = gui().GetSubViewsControlPtrByName("Name 12");
    // Name 12 sits in bank 1, which is not shown; the search through the sub-views finds it all
    // the same.
    ASSERT_NE(dynamic_cast<const CTextEntry*>(field), nullptr);
    EXPECT_EQ(field->GetGUI(), &gui());
    EXPECT_TRUE(field->CanEnterText());
    // The caller owns the control that comes back, hence the unique_ptr.
    std::unique_ptr<cControl_X> made(
        algorithm().CreateSpecificControls(&gui(), ZCFixedString<31>("TextEntry")));
    EXPECT_NE(dynamic_cast<CTextEntry*>(made.get()), nullptr);
    EXPECT_EQ(algorithm().CreateSpecificControls(&gui(), ZCFixedString<31>("VU")), nullptr);
    // Pictures and cursors come from the bundle.
    for (short id = 1228; id <= 1231; ++id)
    {
        // A fresh path for each id, so a failed lookup cannot pass the file check with the path of
        // the previous cursor.
        zxZefraV9_7::FM::ZCStPath path;
        EXPECT_EQ(zxZefraV9_7::RM::GetPathToActualFile(window->container, "Crsr", id, path), 0) << id;
        EXPECT_TRUE(path.IsFile()) << id;
    }
}

TEST_F(AutomixerWindow, ViewParameterSwitchesBanksAndTheAlgorithmForgetsTheGUI)
{
    ASSERT_EQ(window->Build(), 0);
    EXPECT_TRUE(BankShown().empty()) << "no bank before the first display update of the view";
    SetView(3); // {-1} -> {3}
    EXPECT_EQ(algorithm().GetLastView(), 3);
    EXPECT_EQ(BankShown(), Bank(3));
    EXPECT_EQ(gui().GetControls().size(), kOrdinaryControls + kFixedControls + kBankControls)
        << "the fixed sub-view stays";
    SetView(6); // {3} -> {6}
    EXPECT_EQ(BankShown(), Bank(6));
    // Setting the same view twice must neither add the bank's 96 controls a second time nor take
    // them away.
    SetView(6);
    EXPECT_EQ(BankShown(), Bank(6)) << "the same view again changes nothing";
    // The GUI gone: the algorithm's pointer is cleared, so the next view change reaches nothing.
    window->Close();
    EXPECT_EQ(algorithm().GetTamselGUI(), nullptr);
    // A pointer left behind in the algorithm would make this view change call into the deleted
    // GUI.
    SetView(1);
    // The algorithm goes on tracking the view with no GUI attached.
    EXPECT_EQ(algorithm().GetLastView(), 1);
}

TEST_F(AutomixerWindow, NameTypedIntoTheFieldBecomesTheValueStringAndGoesToTheHost)
{
    ASSERT_EQ(window->Build(), 0);
    // Name 5 belongs to channel index 4, in bank 0, so that bank has to be shown before Control
    // can find the field.
    SetView(0);
    cControl_X* field = Control("Name 5");
    ASSERT_NE(field, nullptr);
    // The text box takes exactly the 93 characters, in the documented order, and refuses others.
    const std::string accepted = field->GetAcceptableCharactersForTextEntry().c_str();
    EXPECT_EQ(
        accepted,
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 !@#$%^&*()_+-=~`;:?,.|<>[]{}\\/");
    // 26 + 26 letters, 10 digits, the space and 30 marks make 93: the 95 printable ASCII
    // characters without the two quotes.
    EXPECT_EQ(accepted.size(), 93u);
    // The limit of 152 lies above the 93 characters typed below, so a refusal can only come from
    // the character check.
    const zxZefraV9_7::PVM::ZCZefraTextFormatter box(accepted.c_str(), 152);
    std::string error;
    std::string typed;
    for (char c : accepted)
    {
        // The box judges the whole text so far and not the single key, so every prefix of the
        // accepted string has to be valid.
        typed += c;
        EXPECT_TRUE(box.IsPartialStringValid(typed, error)) << c;
    }
    // Each refused character follows the valid "Vox", which leaves it as the only reason for the
    // refusal. The message prints its number because some of them cannot be displayed.
    for (const char* refused : {"\"", "'", "\xe9", "\t", "\x7f"})
        EXPECT_FALSE(box.IsPartialStringValid(std::string("Vox") + refused, error)) << int(refused[0]);

    const struct
    {
        std::string text;
        // The second row's first 31 characters are the 26 small letters and "ABCDE". The parameter
        // keeps all 93; only the name in the host's message is cut.
        std::string sent;
    } names[] = {{"Lead Vox", "Lead Vox"}, {accepted, accepted.substr(0, 31)}};
    for (const auto& row : names)
    {
        // Emptied for each row, since switching the view or the previous name may have left
        // messages and the check below wants exactly one.
        MessageRecorder::s_Messages.clear();
        // Starts at the opposite of the expected answer, so the value checked must have been
        // written by EnterText.
        ETranslateTextRetType result = eTextNotTranslated;
        ZPAPI_1::BUFFER_HEADER* chain = field->EnterText(ZCFixedString<127>(row.text.c_str()), result);
        algorithm().SendAndFreeBuffers(chain, 0, true);
        EXPECT_EQ(result, eTextTranslated);
        ZCFixedString<127> stored;
        algorithm().GetParamValueString(cTamselMixer_ALG::ChannelParam(cTamselMixer_ALG::kBlockName, 4),
                                        stored);
        EXPECT_EQ(std::string(stored.c_str()), row.text);
        // An ASSERT and not an EXPECT: the next line reads element 0, which must exist.
        ASSERT_EQ(MessageCodes(), std::vector<unsigned>{4u});
        const TQTAMSEL::sTamselRackEntry& entry = MessageRecorder::s_Messages[0].Entry();
        EXPECT_EQ(entry.fKind, 1);
        EXPECT_EQ(std::string(entry.fName), row.sent) << "cut to 31 characters";
        EXPECT_EQ(entry.fNumChannels, 1);
        EXPECT_EQ(entry.fChannel, 4);
        EXPECT_TRUE(algorithm().IsChannelConnected(4));
    }
}

// The inline text box as the view layer's text boxes run it: each key goes through the box's check of
// the control's legal characters and is dropped when refused; Return ends the entry.
class TypingViewManager : public tq_framework_test::TQScriptedViewManager
{
public:
    ZTErr ActivateTextBox(ZSPluginView*, const zxZefraV9_7::ZCPoint2D<short>&,
                          const zxZefraV9_7::ZCPoint2D<short>&, zxZefraV9_7::ZCFixedStringBase& text,
                          zxZefraV9_7::PVM::ZefraTextDismissalKey* dismissal, bool selectAll,
                          const char* legalCharacters, unsigned maximumLength) override
    {
        // Built from the characters and the length the GUI hands over, so a wrong argument from
        // the GUI shows up in the stored name.
        const zxZefraV9_7::PVM::ZCZefraTextFormatter box(legalCharacters, maximumLength);
        // With everything selected the first key replaces the old text; otherwise typing goes on
        // at its end.
        std::string typed = selectAll ? "" : text.c_str();
        std::string error;
        for (char c : keys)
            if (box.IsPartialStringValid(typed + c, error))
                typed += c;
        // The text goes back to the GUI through the reference parameter, and the Return code tells
        // it that the entry was completed.
        text = typed.c_str();
        if (dismissal)
            *dismissal = zxZefraV9_7::PVM::eTextDismissReturn;
        ++boxes;
        return 0;
    }
    std::string keys;
    int boxes = 0;
};

TEST_F(AutomixerWindow, NameTypedIntoTheGUIsTextBoxKeepsTheAcceptedCharactersOnly)
{
    // Nothing is passed to the window: while this object exists, the GUI's text box request
    // reaches it. It therefore has to live until TrackTextInput is done.
    TypingViewManager views;
    ASSERT_EQ(window->Build(), 0);
    SetView(1);
    const int index = gui().GetControlIndexByName("Name 9");
    ASSERT_GE(index, 0);
    // TrackTextInput is given no control and works on the selected one, so the selection has to
    // come first.
    ASSERT_EQ(gui().SelectControl(unsigned(index)), 0);
    const std::string accepted = CTextEntry::kAcceptableCharacters;
    // Every accepted character with refused ones between them.
    std::string keys;
    // Three refused bytes follow the characters at 0, 10, up to 90: ten groups, so 93 + 30 = 123
    // keys of which 93 must survive.
    for (size_t i = 0; i < accepted.size(); ++i)
        keys += accepted[i] + std::string(i % 10 == 0 ? "\"'\xe9" : "");
    views.keys = keys;
    MessageRecorder::s_Messages.clear();
    zxZefraV9_7::PVM::ZCEventData event;
    gui().TrackTextInput(&event, true);
    EXPECT_EQ(views.boxes, 1);
    ZCFixedString<127> stored;
    algorithm().GetParamValueString(cTamselMixer_ALG::ChannelParam(cTamselMixer_ALG::kBlockName, 8), stored);
    EXPECT_EQ(std::string(stored.c_str()), accepted);
    ASSERT_EQ(MessageCodes(), std::vector<unsigned>{4u});
    EXPECT_EQ(MessageRecorder::s_Messages[0].Entry().fChannel, 8);
    EXPECT_EQ(std::string(MessageRecorder::s_Messages[0].Entry().fName), accepted.substr(0, 31));
}

TEST_F(AutomixerWindowInput, EdgeCases)
{
    // Build takes ownership of the probe. Without the argument it would cast the algorithm's own
    // GUI to ProbeGUI, get null and answer -1.
    ASSERT_EQ(window->Build(new ProbeGUI(window->container, &window->textures)), 0);
    const cControl_X* maximize = Control("Maximize");
    const cControl_X* on = Control("On Main");
    ASSERT_TRUE(maximize && on);
    // The sum is formed in int and narrowed afterwards, so adding two short coordinates cannot
    // overflow.
    auto centre = [](const cControl_X* control)
    {
        const zxZefraV9_7::ZURect<short> r = control->GetDrawableRect();
        return zxZefraV9_7::ZCPoint2D<short>(short((r.left + r.right) / 2), short((r.top + r.bottom) / 2));
    };
    // The location and the left button's state are all that a case varies; the answer is
    // DoMouseUp's own.
    auto mouseUp = [this](zxZefraV9_7::ZCPoint2D<short> at, bool pressed)
    {
        zxZefraV9_7::PVM::ZCEventData event;
        event.SetMouselocation(at);
        event.SetMouseButtonPressed(ZPAPI_1_Enums::eMouseButtonLeft, pressed);
        return gui().DoMouseUp(&event);
    };
    // One input with the exact message codes and the number of base mouse-ups it must cause; an
    // empty list means that nothing may reach the host.
    struct Case
    {
        const char* what;
        std::function<void()> act;
        std::vector<unsigned> messages;
        int baseMouseUps;
    };
    const Case cases[] = {
        {"a press released over the disabled maximise button: message 6, the base not reached",
         [&] { EXPECT_EQ(mouseUp(centre(maximize), true), 0); },
         {6u},
         0},
        {"a release over it without a pressed button goes to the base",
         [&] { EXPECT_EQ(mouseUp(centre(maximize), false), 0); },
         {},
         1},
        {"a press released over another control goes to the base",
         [&] { EXPECT_EQ(mouseUp(centre(on), true), 0); },
         {},
         1},
        {"a press released over no control goes to the base",
         [&] { EXPECT_EQ(mouseUp(zxZefraV9_7::ZCPoint2D<short>(5, 435), true), 0); },
         {},
         1},
        {"a null event goes to the base, which ignores it",
         [&] { EXPECT_EQ(gui().DoMouseUp(nullptr), 0); },
         {},
         0},
        {"EnterTextSelf on a field bound to no parameter: null, the result untouched",
         [&]
         {
             OpenTextEntry unbound(&gui());
             // Both starting values are tried, because a handler that always wrote one of them
             // would go unnoticed with that value alone.
             for (ETranslateTextRetType before : {eTextNotTranslated, eTextTranslated})
             {
                 ETranslateTextRetType result = before;
                 EXPECT_EQ(unbound.EnterTextSelf(ZCFixedString<127>("Kick"), result), nullptr);
                 EXPECT_EQ(result, before);
             }
         },
         {},
         0},
        {"the window-state information changes nothing and the button stays disabled",
         [&]
         {
             EXPECT_EQ(algorithm().SetPluginInfo_int32_t(TQTAMSEL::kSetPluginInfo_WindowSize.GetCode(), 1, 0),
                       0);
             EXPECT_TRUE(maximize->IsDisabled());
         },
         {},
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Both records are cleared for each case, so the expected numbers are those of one action
        // and not running totals.
        MessageRecorder::s_Messages.clear();
        gui().baseMouseUps = 0;
        c.act();
        EXPECT_EQ(MessageCodes(), c.messages);
        EXPECT_EQ(gui().baseMouseUps, c.baseMouseUps);
    }
}

TEST_F(AutomixerWindow, ToggleMetersEnablesOneVariantOfEachRowOfTheBank)
{
    ASSERT_EQ(window->Build(), 0);
    SetView(2);
    // One character for each of channels 17 to 24, the strips of bank 2 (2 x 8 + 1 onwards): 'x'
    // for disabled, '-' for enabled. The bank has to be in the view, as Control's result is used
    // unchecked.
    auto states = [this](const char* meter)
    {
        std::string shown;
        for (int c = 17; c <= 24; ++c)
            shown += Control(std::string(meter) + " " + std::to_string(c))->IsDisabled() ? 'x' : '-';
        return shown;
    };
    // The rows run in sequence on one window and build on each other: the bank 5 row expects the
    // state left by the row before it. Variant 0 enables the gain meters, 1 the input meters and 2
    // the output meters.
    const struct
    {
        int variant, bank;
        const char *gain, *in, *out;
    } rows[] = {{1, 2, "xxxxxxxx", "--------", "xxxxxxxx"},
                {2, 2, "xxxxxxxx", "xxxxxxxx", "--------"},
                {0, 2, "--------", "xxxxxxxx", "xxxxxxxx"},
                {1, 5, "--------", "xxxxxxxx", "xxxxxxxx"},  // bank 5 not shown: nothing changes
                {7, 2, "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"}}; // no such variant: all three disabled
    for (const auto& row : rows)
    {
        SCOPED_TRACE("variant " + std::to_string(row.variant) + " bank " + std::to_string(row.bank));
        EXPECT_EQ(gui().ToggleMeters(row.variant, row.bank), 0);
        EXPECT_EQ(states("VU Gain"), row.gain);
        EXPECT_EQ(states("VU In"), row.in);
        EXPECT_EQ(states("VU Out"), row.out);
        EXPECT_EQ(states("Gain"), "--------") << "the rest of the row is left alone";
        EXPECT_EQ(states("Activity"), "--------");
    }
}

} // namespace
