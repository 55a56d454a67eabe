// Setups and parameter state: every update path per setup under the parameter mutex, the
// notifications, the idle display refresh, setups A and B and their names.
#include "tests/framework/model/AlgorithmTestSupport.h"

#include "hosting/views/records/ZCMenuItemInfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace tq_framework_test
{
namespace
{

using zxZefraV9_7::sCONTROL_PARAM;
using zxZefraV9_7::ZCFixedString;

// Names the parameters by their position in the list that SetupsTest::SetUp connects, so both have
// to change together. Each has a trait that leads to a different update path, such as a coarse
// resolution, discrete positions or a flag. The tests push states, values or text through the
// algorithm and then compare the stored state, the number of calls to the plug-in and the events
// the listener recorded.
enum
{
    kGain,  // -60..12 dB in 0.5 dB steps: neighbouring states share a value
    kMode,  // five positions
    kShape, // four positions
    kLevel, // DisplayOnlyParam, PositiveTextEntryToNegative
    kAlways // AlwaysUpdate
};

// Connects the five parameters with processing inactive, which is why the updates return null
// instead of buffers. Events are recorded as text with the setup's number: "modified 0" concerns
// setup A, "active 1" setup B.
class SetupsTest : public ConnectedAlgorithmTest
{
protected:
    void SetUp() override
    {
        ConnectedAlgorithmTest::SetUp();
        Connect(
            {LinearParam("Gain", -60, 12, 0.5), ToggleParam("Mode", 5), ToggleParam("Shape", 4),
             LinearParam("Level", -144, 0, 0.1, 1001,
                         sCONTROL_PARAM::kDisplayOnlyParam | sCONTROL_PARAM::kPositiveTextEntryToNegative),
             LinearParam("Always", 0, 1, 0.001, 1001, sCONTROL_PARAM::kAlwaysUpdate)},
            false);
        // Added after Connect, so the recorded events start with what the test itself does.
        algorithm->Broadcaster().AddListener(&listener);
    }

    RecordingListener listener;
};

TEST_F(SetupsTest, UpdateParamStateEdgeCases)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* what;
        int index;
        double state;
        // The sentinel works because no valid state is negative.
        double storedState; // -1: unchanged
        bool callsPlugin;
        bool modified;
    };
    // The rows run on one algorithm and build on each other: "unchanged state" relies on Gain
    // still being at 0, so it has to stay above "new value".
    const Case cases[] = {
        {"above 1000", kGain, 1000.5, -1, false, false},
        {"below 0", kGain, -0.5, -1, false, false},
        {"NaN", kGain, nan, -1, false, false},
        {"+inf", kGain, inf, -1, false, false},
        {"-inf", kGain, -inf, -1, false, false},
        {"unchanged state", kGain, 0, -1, false, false},
        {"new value", kGain, 500, 500, true, true},
        {"discrete quantised", kMode, 2.4, 2, true, true},
        {"display-only reaches the plug-in unreported", kLevel, 0, 0, true, false},
        {"always-update with an unchanged state", kAlways, 0, 0, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const double before = algorithm->GetParamState(c.index);
        const int calls = algorithm->UpdateParamCalls();
        listener.events.clear();
        // A refused state gives the same null as an accepted one, so the return value says nothing
        // here; the checks below tell the two apart.
        EXPECT_EQ(algorithm->UpdateParamState(c.index, c.state), nullptr); // inactive: no buffers
        EXPECT_EQ(algorithm->GetParamState(c.index), c.storedState < 0 ? before : c.storedState);
        EXPECT_EQ(algorithm->UpdateParamCalls() - calls, c.callsPlugin ? 1 : 0);
        EXPECT_EQ(listener.events,
                  c.modified ? std::vector<std::string>{"modified 0"} : std::vector<std::string>{});
        // A NaN that slipped past the range check would show up here, since comparisons with NaN
        // are false and can let it through.
        EXPECT_FALSE(std::isnan(algorithm->GetParamRealWorld(c.index)));
    }
}

TEST_F(SetupsTest, AStateThatMapsToTheSameValueOnlyMarksTheDisplay)
{
    // State 500 is -60 + 72 * 0.5 = -24 dB.
    ASSERT_EQ(algorithm->UpdateParamState(kGain, 500), nullptr);
    const double value = algorithm->GetParamRealWorld(kGain);
    // The first update has marked the display already. The flag is cleared so that the 3 seen
    // below must come from the second update.
    algorithm->SetParamToUpdateFlag(kGain, 0);
    const int calls = algorithm->UpdateParamCalls();
    listener.events.clear();
    // 0.072 dB per state and 0.5 dB resolution: the next state keeps the value.
    algorithm->UpdateParamState(kGain, 501);
    EXPECT_EQ(algorithm->GetParamState(kGain), 501);
    EXPECT_EQ(algorithm->GetParamRealWorld(kGain), value);
    EXPECT_EQ(algorithm->UpdateParamCalls(), calls);
    EXPECT_EQ(algorithm->GetParams()[kGain].updateFlag, 3);
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(SetupsTest, RealWorldUpdatesRefuseNonFiniteValuesAndSetTheInverseState)
{
    // Both entry points are tried with each bad value, and the parameter must stay at its initial
    // -60 dB and state 0.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()})
    {
        EXPECT_EQ(algorithm->UpdateParamRealWorld(kGain, bad), nullptr);
        EXPECT_EQ(algorithm->UpdateParamRequestRealWorld(kGain, bad), nullptr);
        EXPECT_EQ(algorithm->GetParamRealWorld(kGain), -60);
        EXPECT_EQ(algorithm->GetParamState(kGain), 0);
    }
    EXPECT_EQ(algorithm->UpdateParamCalls(), 0);
    EXPECT_TRUE(listener.events.empty());

    algorithm->UpdateParamRealWorld(kGain, -24);
    EXPECT_EQ(algorithm->GetParamRealWorld(kGain), -24);
    // The state is derived by inverting the scale: (-24 + 60) / 72 * 1000 = 500. It is a
    // floating-point result, hence the tolerance.
    EXPECT_NEAR(algorithm->GetParamState(kGain), 500, 1e-9);
    EXPECT_EQ(listener.events, std::vector<std::string>{"modified 0"});
    // The same value again asks nothing.
    algorithm->UpdateParamRealWorld(kGain, -24);
    EXPECT_EQ(algorithm->UpdateParamCalls(), 1);
}

TEST_F(SetupsTest, TypedText)
{
    ETranslateTextRetType result = eTextNotTranslated;
    // Moves Gain away from its lowest value first, so that reaching -60 proves the text was
    // applied.
    algorithm->UpdateParamState(kGain, 800);
    algorithm->UpdateParamFromText(kGain, ZCFixedString<31>("-inf"), result);
    EXPECT_EQ(result, eTextTranslated);
    EXPECT_EQ(algorithm->GetParamRealWorld(kGain), -60); // the value of state 0

    // The scale of Level is -144..0, where a typed 6 would not fit. The flag
    // kPositiveTextEntryToNegative turns it into -6.
    algorithm->UpdateParamFromText(kLevel, ZCFixedString<31>("6"), result);
    EXPECT_EQ(result, eTextTranslated);
    EXPECT_NEAR(algorithm->GetParamRealWorld(kLevel), -6, 1e-9);

    // Out of the scale: refused, the value stays.
    algorithm->UpdateParamFromText(kGain, ZCFixedString<31>("40"), result);
    EXPECT_EQ(result, eTextNotTranslated);
    EXPECT_EQ(algorithm->GetParamRealWorld(kGain), -60);
}

TEST_F(SetupsTest, DragMovesTheStateAndTheNextUpdateEndsIt)
{
    EXPECT_EQ(algorithm->DragParam(kGain, std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(algorithm->GetParamState(kGain), 0);
    EXPECT_EQ(algorithm->DragParam(kLevel, 300), 0); // display-only: ignored
    EXPECT_EQ(algorithm->GetParamState(kLevel), 0);

    sCONTROL_PARAM& gain = algorithm->GetParams()[kGain];
    // The mark of a running drag is set by hand here. DragParam then moves the state without
    // calling the plug-in and keeps the state from before the drag in dragStartState.
    gain.flags.SetBits(sCONTROL_PARAM::kDrag);
    algorithm->DragParam(kGain, 500);
    EXPECT_EQ(gain.dragStartState, 0);
    EXPECT_EQ(algorithm->GetParamState(kGain), 500);
    EXPECT_EQ(algorithm->UpdateParamCalls(), 0);
    // The release with the same state still computes the coefficients and reports the change.
    algorithm->UpdateParamState(kGain, 500);
    EXPECT_EQ(algorithm->UpdateParamCalls(), 1);
    EXPECT_EQ(listener.events, std::vector<std::string>{"modified 0"});
    EXPECT_EQ(gain.dragStartState, -1);
}

TEST_F(SetupsTest, OffsetsToTheNextDifferentState)
{
    algorithm->UpdateParamState(kShape, 3);
    // The positions are 0 to 3. One step up from the last wraps to the first, and the offset is
    // relative to the current state: 0 - 3 = -3.
    EXPECT_EQ(algorithm->OffsetToNextDifferentState(kShape, 1), -3); // wraps to state 0
    EXPECT_EQ(algorithm->OffsetToNextDifferentState(kShape, -1), -1);
    EXPECT_EQ(algorithm->OffsetToNextDifferentState(kShape, 0), 0);
    algorithm->UpdateParamState(kGain, 500);
    // One state is 0.072 dB against a resolution of 0.5 dB, so state 501 still has the value of
    // 500. The offset has to reach past such neighbours until the value really differs.
    const double up = algorithm->OffsetToNextDifferentState(kGain, 1);
    EXPECT_GT(up, 0);
    EXPECT_NE(algorithm->StateToRealWorld(kGain, 500 + up), algorithm->GetParamRealWorld(kGain));
}

TEST_F(SetupsTest, ControlsAreNotifiedInListOrder)
{
    LoggingControl first;
    LoggingControl second;
    algorithm->GetParams()[kMode].AddController(7, &first);
    algorithm->GetParams()[kMode].AddController(8, &second);
    algorithm->UpdateParamRequestState(kMode, 3);
    // The log entry holds the parameter's index and its state: index 1, state 3. The IDs 7 and 8
    // given to AddController do not appear in it.
    EXPECT_EQ(first.calls, std::vector<std::string>{"value 1 3"});
    EXPECT_EQ(second.calls, std::vector<std::string>{"value 1 3"});

    first.calls.clear();
    EXPECT_EQ(algorithm->UpdateControlsFromParams(eSetupB), 0); // not the active setup
    EXPECT_TRUE(first.calls.empty());
    algorithm->UpdateControlsFromParams(eActiveSetup);
    // A refresh from the parameters wraps the value in touch and release, unlike the direct
    // request above, which sends the value alone.
    EXPECT_EQ(first.calls, (std::vector<std::string>{"touch 1", "value 1 3", "release 1"}));
}

TEST_F(SetupsTest, ToggleChangeAndCopySetups)
{
    algorithm->UpdateParamState(kGain, 500);
    algorithm->SetSetupName("Verse", eActiveSetup);
    EXPECT_EQ(listener.events.back(), "title 0 Verse");
    // Copies the active setup over the passive one: states, name and coefficient block. Changes
    // made afterwards belong to one setup again, so A can go to 1000 while B keeps 500.
    algorithm->CopySetup();
    EXPECT_EQ(algorithm->GetParams()[kGain].state[eSetupB], 500);
    EXPECT_STREQ(algorithm->GetSetupName(eSetupB).c_str(), "Verse");
    EXPECT_EQ(algorithm->GetCoefsBlock(eSetupB), algorithm->GetCoefsBlock(eSetupA));

    algorithm->UpdateParamState(kGain, 1000);
    LoggingControl control;
    algorithm->GetParams()[kGain].AddController(3, &control);
    listener.events.clear();
    // eActiveSetup as the argument means "switch to the other one"; a concrete setup means "make
    // this one active".
    EXPECT_EQ(algorithm->ToggleActiveSetup(eActiveSetup), eSetupB);
    EXPECT_EQ(algorithm->GetActiveSetup(), eSetupB);
    EXPECT_EQ(algorithm->GetPassiveSetup(), eSetupA);
    EXPECT_EQ(listener.events, std::vector<std::string>{"active 1"});
    EXPECT_EQ(algorithm->GetParamState(kGain), 500);
    // The control follows the switch and shows the state stored in B, although no parameter was
    // edited.
    EXPECT_EQ(control.calls, (std::vector<std::string>{"touch 0", "value 0 500", "release 0"}));
    // All parameters are marked, even those equal in both setups, so the whole display is redrawn.
    for (const sCONTROL_PARAM& param : algorithm->GetParams())
        EXPECT_EQ(param.updateFlag, 3);

    listener.events.clear();
    // False means that nothing was switched: B is active already, and eActiveSetup always names
    // the current setup.
    EXPECT_FALSE(algorithm->ChangeActiveSetup(eSetupB));
    EXPECT_FALSE(algorithm->ChangeActiveSetup(eActiveSetup));
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(algorithm->ToggleActiveSetup(eSetupB), eSetupB); // already active: nothing
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(algorithm->ChangeActiveSetup(eSetupA));
    EXPECT_EQ(algorithm->GetParamState(kGain), 1000);

    algorithm->ClearSetupName(eSetupB);
    EXPECT_STREQ(algorithm->GetSetupName(eSetupB).c_str(), "");
    // The single event comes from the change back to A above. Clearing a name is silent, while
    // SetSetupName reports a title.
    EXPECT_EQ(listener.events, std::vector<std::string>{"active 0"}); // no title report
}

TEST_F(SetupsTest, SetupTextsAndNames)
{
    EXPECT_STREQ(cALGORITHM::SetupToSetupString(eSetupA).c_str(), "SETUP_A");
    EXPECT_STREQ(cALGORITHM::SetupToSetupString(eSetupB).c_str(), "SETUP_B");
    EXPECT_STREQ(cALGORITHM::SetupToSetupString(eActiveSetup).c_str(), "CURRENT_SETUP");
    EXPECT_EQ(cALGORITHM::SetupStringToSetup(ZCFixedString<15>("SETUP_B")), eSetupB);
    // The comparison is case-sensitive, and text that matches no setup falls back to the active
    // one.
    EXPECT_EQ(cALGORITHM::SetupStringToSetup(ZCFixedString<15>("setup_a")), eActiveSetup);
    EXPECT_EQ(algorithm->GetParamIDFromName(nullptr), -1);
    EXPECT_EQ(algorithm->GetParamIDFromName("Shape"), kShape);
    EXPECT_EQ(algorithm->GetParamIDFromName("shape"), -1);
    // An index past the last parameter gives the neutral state 0. The label text is emptied as
    // well, so a caller does not go on showing the previous label.
    EXPECT_EQ(algorithm->GetParamState(99), 0);
    ZCFixedString<127> label("kept?");
    algorithm->GetParamLabelString(99, label);
    EXPECT_STREQ(label.c_str(), "");
}

TEST_F(SetupsTest, MenuItemsCarryTheState)
{
    algorithm->UpdateParamState(kMode, 3);
    zxZefraV9_7::PVM::ZCMenuItemInfo item;
    algorithm->FillMenuItemInfo(kMode, item);
    EXPECT_TRUE(item.flags.IsSet(0x08 | 0x10));
    // The state travels inside the pointer value itself. It is converted back to an integer and
    // must never be dereferenced.
    EXPECT_EQ(reinterpret_cast<long>(item.userData), 3);
    zxZefraV9_7::PVM::ZCMenuItemInfo untouched;
    algorithm->FillMenuItemInfo(99, untouched);
    EXPECT_TRUE(untouched.flags.IsEmpty());
}

TEST_F(SetupsTest, ScaleAndUnscaleFollowEachOther)
{
    sCONTROL_PARAM& gain = algorithm->GetParams()[kGain];
    // Setup B is used while A is active, which shows that both functions work on the setup they
    // are given. State 1000 scales to 12 dB, and -60 dB goes back to state 0.
    gain.state[eSetupB] = 1000;
    algorithm->ScaleAllParams(eSetupB);
    EXPECT_EQ(gain.realWorld[eSetupB], 12);
    gain.realWorld[eSetupB] = -60;
    algorithm->UnscaleAllParams(eSetupB);
    EXPECT_EQ(gain.state[eSetupB], 0);
}

// A second thread holds the parameter mutex while this one runs the idle pass. The pass must
// return without waiting and leave the update flags set, so that the next pass does the work.
TEST_F(SetupsTest, TheDisplaySkipsWhileTheMutexIsHeldAndRetriesAtTheNextPass)
{
    LoggingControl control;
    algorithm->GetParams()[kGain].AddController(5, &control);
    algorithm->GetParams()[kGain].SetDisplayFunc(
        [](double, double value, zxZefraV9_7::ZCFixedStringBase& text)
        { text = std::to_string(int(value)).c_str(); });
    FakeGUI noImages(false);
    algorithm->SetGUI(&noImages);
    algorithm->UpdateParamState(kGain, 1000);
    int displays = 0;
    algorithm->SetDisplayProbe([&](unsigned long) { ++displays; });

    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    // Until join() this test uses EXPECT and no ASSERT: leaving early would destroy a thread that
    // is still joinable, which terminates the program.
    std::thread holder(
        [&]
        {
            algorithm->GetParamMutex().obtain();
            held = true;
            while (!release)
                std::this_thread::yield();
            algorithm->GetParamMutex().release();
        });
    // Waits until the mutex is really taken; otherwise the idle pass could win the race and draw.
    while (!held)
        std::this_thread::yield();
    algorithm->RefreshAllParams();
    algorithm->DoIdle(1);
    EXPECT_EQ(displays, 0);
    EXPECT_EQ(algorithm->GetParams()[kGain].updateFlag, 3); // still waiting for a pass
    release = true;
    // After join the mutex is certainly free, so the next pass cannot skip again.
    holder.join();

    algorithm->DoIdle(1);
    // Each parameter is displayed once in the pass, because RefreshAllParams had marked them all.
    EXPECT_EQ(displays, int(algorithm->GetNumParams()));
    ZCFixedString<127> text;
    algorithm->GetParamValueString(kGain, text);
    EXPECT_STREQ(text.c_str(), "12");
    EXPECT_TRUE(control.calls.empty()); // a GUI without images gets no pointer updates

    FakeGUI gui(true);
    algorithm->SetGUI(&gui);
    algorithm->UpdateDisplay(kGain);
    // Here the number is the ID given to AddController, not the parameter's index.
    EXPECT_EQ(control.calls, std::vector<std::string>{"pointer 5"});
    // The GUI is a local object and must be detached before it goes out of scope.
    algorithm->SetGUI(nullptr);
}

TEST_F(SetupsTest, LinkGroupsAreBuiltOnceFromTheParameters)
{
    algorithm->GetParams()[kGain].linkGroups = {2, 5};
    algorithm->GetParams()[kMode].linkGroups = {5};
    algorithm->InitAlg(false);
    ASSERT_EQ(algorithm->GetLinkGroups().size(), 2u);
    // Group 5 lists its members in parameter order, since Gain and Mode both name it. Group 2 has
    // Gain alone.
    EXPECT_EQ(algorithm->GetLinkGroups().at(5).members, (std::vector<unsigned long>{kGain, kMode}));
    EXPECT_FALSE(algorithm->GetLinkGroups().at(2).active);
    algorithm->GetParams()[kShape].linkGroups = {9};
    // The groups were collected by InitAlg. UpdateAlg does not collect them again, so a group
    // added to a parameter later stays unknown.
    algorithm->UpdateAlg();
    EXPECT_EQ(algorithm->GetLinkGroups().count(9), 0u);
}

} // namespace
} // namespace tq_framework_test
