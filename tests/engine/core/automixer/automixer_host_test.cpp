// The automixer host through the API and the engine, on the automixer test bundle: creation, rack
// names, deferred preset writes, the window state (requests and the session's copy), the selected
// control, the restore from the session's rack 501 through reason 91, snapshot recall, and the
// automixer's process unit in the mixer path of the loopback device. Creation and the window state
// also run on the automixer bundle itself.
#include "TQAutomixerFixture.h"

#include <sqlite3.h>

using namespace tq_automixer_test;

namespace
{

// The rows that the query counts in a session file (the engine keeps its working file locked: ask
// once it has stopped).
int CountRows(const std::string& file, const char* sql)
{
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            count = sqlite3_column_int(stmt, 0);
        else
            ADD_FAILURE() << file << ": " << sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return count;
}

constexpr int kShowRackCommand = int(TQRC_SHOW_RACK);

TEST_F(AutomixerTest, CreationLoadsTheAutomixerAddsRack501AndASecondCreationDoesNothing)
{
    EXPECT_EQ(TQCGetTamselPluginState(m_Engine), 3);
    int width = 0, height = 0;
    ASSERT_EQ(CreateAutomixer(&width, &height), 0);
    ASSERT_NE(m_Tamsel, nullptr);
    EXPECT_EQ(m_Tamsel, static_cast<void*>(Host()));
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    EXPECT_EQ(Host()->GetAutoControl("Nothing"), -1);
    const tq_session::ZSTQChainer stored = StoredAutomixer();
    EXPECT_EQ(stored.m_number, 501);
    EXPECT_EQ(stored.m_name, "Tamsel Mixer");
    EXPECT_FALSE(stored.m_preset.empty());
    if (kHasControl)
    {
        EXPECT_EQ(width, 800);
        EXPECT_EQ(height, 240);
        EXPECT_EQ(Value("instances"), 1);
        EXPECT_GE(Value("outputOffsetSets"), 1);
        EXPECT_EQ(Value("allRacksSets"), 1);
        EXPECT_EQ(Value("sampleRate"), 44100); // no device yet
        EXPECT_EQ(Host()->AutomatableControls().size(), 4u);
        EXPECT_EQ(Host()->GetAutoControl("On Main"), 2);
        EXPECT_NE(stored.m_preset.find("<Level>500</Level>"), std::string::npos) << stored.m_preset;
    }

    void* second = nullptr;
    int w2 = -1, h2 = -1;
    EXPECT_EQ(TQCCreateTamselPlugin(m_Engine, &m_FakeView, &second, 0, 0, &w2, &h2), 0);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(w2, -1);
    if (kHasControl)
    {
        EXPECT_EQ(Value("instances"), 1);
    }

    // Bad handles and arguments.
    EXPECT_EQ(TQCCreateTamselPlugin(m_Engine, nullptr, &second, 0, 0, &w2, &h2), 3);
    EXPECT_EQ(TQCTamselWindowSizeChanged(m_Engine, 1), 3); // the engine is no automixer handle
    EXPECT_EQ(TQCGetTamselPluginState(nullptr), 0);
    EXPECT_EQ(TQCUpdateTamselWindowStateInfoToDB(m_Engine, nullptr), 3);

    m_GUI.calls.clear();
    EXPECT_EQ(TQCDeleteTamselPlugin(m_Engine), 0);
    EXPECT_EQ(Host(), nullptr);
    if (kHasControl)
    {
        EXPECT_EQ(Value("instances"), 0);
    }
    EXPECT_EQ(m_GUI.Count(93), 1u);
    EXPECT_EQ(TQCDeleteTamselPlugin(m_Engine), 0);
    // A new automixer keeps the session's rack 501.
    ASSERT_EQ(CreateAutomixer(), 0);
    ASSERT_EQ(Stop(), 0);
    EXPECT_EQ(CountRows(WorkingFile(), "SELECT count(*) FROM rack WHERE number = 501"), 1);
}

TEST_F(AutomixerTest, RackNamesGoToTheOutputChannelsEntriesAndARenameAsOneEntry)
{
    TQ_NEEDS_BUNDLE_CONTROL();
    ASSERT_EQ(CreateAutomixer(), 0);
    void* stereo = CreateRack(2);
    void* mono = CreateRack(1);
    void* unrouted = CreateRack(1);
    ASSERT_NE(stereo, nullptr);
    ASSERT_NE(mono, nullptr);
    ASSERT_NE(unrouted, nullptr);
    ASSERT_EQ(TQCSetRackName(stereo, "Lead Vox"), 0);
    ASSERT_EQ(TQCSetRackName(mono, "Kick"), 0);
    ASSERT_EQ(TQCSetRackName(unrouted, "Spare"), 0);
    const int before = Value("allRacksSets");
    // Setting the channels sends all names again.
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(stereo, 0, 0, 0, 63), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(mono, 0, 2, 0, 5), 0);
    EXPECT_EQ(Value("allRacksSets"), before + 2);
    const auto dump = BundleDump();
    EXPECT_EQ(dump.at("rack63"), "Lead Vox");
    EXPECT_EQ(dump.at("rack5"), "Kick");
    EXPECT_EQ(dump.count("rack6"), 0u);
    EXPECT_EQ(dump.count("rack62"), 0u);
    int named = 0;
    for (const auto& entry : dump)
        named += entry.first.compare(0, 4, "rack") == 0 ? 1 : 0;
    EXPECT_EQ(named, 2) << "the unrouted rack is not named";

    // A rename sends that rack's entry: stereo racks take two channels.
    ASSERT_EQ(TQCSetRackName(stereo, "Lead Vocal"), 0);
    EXPECT_EQ(Text("single"), "1,Lead Vocal,2,63");
    ASSERT_EQ(TQCSetRackName(mono, "Kick In"), 0);
    EXPECT_EQ(Text("single"), "1,Kick In,1,5");
    // Without an output the entry keeps its defaults.
    const int singles = Value("singleRackSets");
    ASSERT_EQ(TQCSetRackName(unrouted, "Spare 2"), 0);
    EXPECT_EQ(Value("singleRackSets"), singles + 1);
    EXPECT_EQ(Text("single"), "1,,1,-1");

    // The automixer renames a channel: the rack of that channel takes the name, a stereo rack's is
    // sent back.
    BundleCommand("notify 4 63 Choir");
    EXPECT_STREQ(Rack(stereo)->GetRackName(), "Choir");
    EXPECT_EQ(Text("single"), "1,Choir,2,63");
    BundleCommand("notify 4 40 Nobody");
    EXPECT_STREQ(Rack(stereo)->GetRackName(), "Choir");

    // After a deletion all names are sent again at the end of the next full idle pass.
    ReleaseRack(mono);
    const int sets = Value("allRacksSets");
    Idle(1);
    EXPECT_EQ(Value("allRacksSets"), sets + 1);
    EXPECT_EQ(BundleDump().count("rack5"), 0u);
    Idle(1);
    EXPECT_EQ(Value("allRacksSets"), sets + 1);
}

TEST_F(AutomixerTest, PresetChangesAreWrittenOnceOnTheFourthIdlePassAfterTheLast)
{
    TQ_NEEDS_BUNDLE_CONTROL();
    ASSERT_EQ(CreateAutomixer(), 0);
    BundleCommand("set 3 700");
    for (int i = 0; i < 3; ++i)
    {
        BundleCommand("notify 14");
        Idle(1);
    }
    EXPECT_EQ(Host()->PresetWriteCountdown(), 3);
    Idle(2);
    EXPECT_EQ(StoredAutomixer().m_preset.find("700"), std::string::npos);
    Idle(1);
    EXPECT_NE(StoredAutomixer().m_preset.find("<Level>700</Level>"), std::string::npos);
    EXPECT_EQ(Host()->PresetWriteCountdown(), 0);
    EXPECT_TRUE(m_Core->IsSnapshotDirty());

    // Preset messages 0 to 2 schedule a write as well; others do not.
    BundleCommand("presetmessage 5");
    EXPECT_EQ(Host()->PresetWriteCountdown(), 0);
    BundleCommand("presetmessage 2");
    EXPECT_EQ(Host()->PresetWriteCountdown(), 4);
    // The flush writes at once.
    BundleCommand("set 3 650");
    m_Core->FlushTamselPresetToDB();
    EXPECT_EQ(Host()->PresetWriteCountdown(), 0);
    EXPECT_NE(StoredAutomixer().m_preset.find("<Level>650</Level>"), std::string::npos);

    // A preset the host sets does not schedule a write of itself (the bundle notifies 14 inside).
    zxZefraV9_7::Utils::ZCStMemObj preset;
    ASSERT_EQ(Host()->GetPreset(preset), 0);
    ASSERT_EQ(Host()->SetPreset(zxZefraV9_7::Utils::ZCStConstMemObj(preset.GetPtr(), preset.GetPtrSize())),
              0);
    EXPECT_EQ(Host()->PresetWriteCountdown(), 0);
}

TEST_F(AutomixerTest, AWindowRequestOfOneIsAppliedOnTheThirdPassAndOfTwoAtOnce)
{
    TQ_NEEDS_BUNDLE_CONTROL();
    ASSERT_EQ(CreateAutomixer(), 0);
    void* rack = CreateRack(1);
    ASSERT_NE(rack, nullptr);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(rack, 0, 0, 0, 7), 0);
    EXPECT_TRUE(m_Core->IsTamselResizeComplete());
    ASSERT_EQ(TQCTamselWindowSizeChanged(m_Tamsel, 1), 0);
    EXPECT_FALSE(m_Core->IsTamselResizeComplete());
    // While the automixer's window resizes, drawing a rack does not place its viewer.
    const int queries = m_RackGUI.placeQueries;
    ASSERT_EQ(TQCDrawRack(rack, false), 0);
    EXPECT_EQ(m_RackGUI.placeQueries, queries);
    Idle(2);
    EXPECT_EQ(Value("windowSizeSets"), 0);
    EXPECT_EQ(Host()->AppliedWindowState(), 2);
    Idle(1);
    EXPECT_EQ(Value("windowSizeSets"), 1);
    EXPECT_EQ(Value("windowSize"), 1);
    EXPECT_EQ(Value("forcedIdles"), 1);
    EXPECT_EQ(Host()->AppliedWindowState(), 1);
    EXPECT_TRUE(m_Core->IsTamselResizeComplete());
    const int placed = m_RackGUI.placeQueries;
    ASSERT_EQ(TQCDrawRack(rack, false), 0);
    EXPECT_GT(m_RackGUI.placeQueries, placed);

    // The user picks the rack's channel: reason 89, and the rack is shown when the window hides.
    m_GUI.calls.clear();
    BundleCommand("notify 1 7");
    ASSERT_EQ(m_GUI.Count(89), 1u);
    EXPECT_EQ(Host()->PendingShowRack(), 0);
    BundleCommand("notify 1 30"); // no rack there
    EXPECT_EQ(m_GUI.Count(89), 1u);
    ASSERT_EQ(TQCTamselWindowSizeChanged(m_Tamsel, 2), 0);
    Idle(1);
    EXPECT_EQ(Host()->AppliedWindowState(), 2);
    EXPECT_EQ(Host()->PendingShowRack(), -1);
    ASSERT_EQ(m_GUI.Count(kShowRackCommand), 1u);
    for (const tq_engine_test::Call& call : m_GUI.calls)
    {
        if (call.reason == kShowRackCommand)
        {
            EXPECT_EQ(call.data, 0);
        }
    }
    // Other states change nothing.
    ASSERT_EQ(TQCTamselWindowSizeChanged(m_Tamsel, 5), 0);
    Idle(4);
    EXPECT_EQ(Host()->AppliedWindowState(), 2);
    EXPECT_EQ(Value("windowSizeSets"), 1);
    // Hiding the window is the GUI's: reason 90.
    m_GUI.calls.clear();
    Host()->HideTamselWindow();
    EXPECT_EQ(m_GUI.Count(90), 1u);
}

TEST_F(AutomixerTest, TheSelectedControlSetsItsTypeAndWrapsOrClampsItsValue)
{
    TQ_NEEDS_BUNDLE_CONTROL();
    ASSERT_EQ(CreateAutomixer(), 0);
    int type = 42;
    ASSERT_EQ(TQCTamselGetTypeOfSelectedPluginControl(m_Tamsel, &type), 0);
    EXPECT_EQ(type, 42) << "no control selected: unchanged";
    struct Case
    {
        int control;
        double start;
        int delta;
        int type;
        int value;
    };
    const Case cases[] = {
        {0, 2, 2, 3, 1},        // three states: 4 modulo 3
        {0, 0, -1, 3, 0},       // clamped at 0
        {1, 1, 1, 2, 0},        // two states: 2 modulo 2
        {3, 500, 600, 1, 1000}, // continuous: clamped at 1000
        {3, 500, -20, 1, 480},
    };
    for (const Case& c : cases)
    {
        BundleCommand("select " + std::to_string(c.control));
        BundleCommand("set " + std::to_string(c.control) + " " + std::to_string(c.start));
        ASSERT_EQ(TQCTamselGetTypeOfSelectedPluginControl(m_Tamsel, &type), 0);
        EXPECT_EQ(type, c.type) << c.control;
        ASSERT_EQ(TQCTamselUpdateSelectedPluginParameter(m_Tamsel, c.delta), 0);
        EXPECT_EQ(Value("control" + std::to_string(c.control)), c.value) << c.control << " " << c.delta;
    }
    for (int states : {0, 1, 2, 3, 8})
        EXPECT_EQ(ZCTamselPlugin::ToggleStatesToPluginControlType(states), states == 0   ? 1
                                                                           : states == 2 ? 2
                                                                                         : 3);
}

TEST_F(AutomixerTest, TheWindowStateIsWrittenAndReadBack)
{
    ZCTQ_TAMSEL_WINDOW_STATE_INFO state;
    std::memset(&state, 0, sizeof state);
    std::snprintf(state.name, sizeof state.name, "Automixer");
    state.enabled = true;
    state.OpenOrClose = true;
    state.Minimized = true;
    state.TopPosition = -12;
    state.LeftPosition = 340;
    EXPECT_EQ(TQCUpdateTamselWindowStateInfoToDB(m_Engine, &state), 1) << "no automixer";
    ASSERT_EQ(CreateAutomixer(), 0);
    ASSERT_EQ(TQCUpdateTamselWindowStateInfoToDB(m_Engine, &state), 0);

    ZCTQ_TAMSEL_WINDOW_STATE_INFO read;
    std::memset(&read, 0, sizeof read);
    ASSERT_EQ(m_Core->GetTamselWindowStateInfoFromDB(&read), 0);
    EXPECT_TRUE(read.enabled);
    EXPECT_TRUE(read.OpenOrClose);
    EXPECT_TRUE(read.Minimized);
    EXPECT_EQ(read.TopPosition, -12);
    EXPECT_EQ(read.LeftPosition, 340);
    EXPECT_STREQ(read.name, "") << "the name is not read back";
    EXPECT_EQ(m_Core->GetTamselWindowStateInfoFromDB(nullptr), -4003);

    state.OpenOrClose = false;
    state.Minimized = false;
    state.TopPosition = 7;
    ASSERT_EQ(TQCUpdateTamselWindowStateInfoToDB(m_Engine, &state), 0);
    ASSERT_EQ(m_Core->GetTamselWindowStateInfoFromDB(&read), 0);
    EXPECT_FALSE(read.OpenOrClose);
    EXPECT_FALSE(read.Minimized);
    EXPECT_EQ(read.TopPosition, 7);

    // A damaged stored text: -1, and the session's automixer is not restored from it.
    tq_session::TamselInfo damaged;
    damaged.m_enabled = true;
    damaged.m_preset = "<TamselWindowStates><OpenOrClose>1";
    ASSERT_TRUE(m_Core->Session()->i_update_tamsel_window_state_info(damaged).ok());
    EXPECT_EQ(m_Core->GetTamselWindowStateInfoFromDB(&read), -1);
    ASSERT_EQ(TQCDeleteTamselPlugin(m_Engine), 0);
    m_GUI.calls.clear();
    EXPECT_EQ(m_Core->CreateTamselAndloadFromDB(false), -1);
    EXPECT_EQ(m_GUI.Count(91), 0u);
    // Children that are missing leave the record's fields as they were.
    damaged.m_preset = "<TamselWindowStates><LeftPosition>-5</LeftPosition></TamselWindowStates>";
    ASSERT_TRUE(m_Core->Session()->i_update_tamsel_window_state_info(damaged).ok());
    read.TopPosition = 77;
    ASSERT_EQ(m_Core->GetTamselWindowStateInfoFromDB(&read), 0);
    EXPECT_EQ(read.LeftPosition, -5);
    EXPECT_EQ(read.TopPosition, 77);
}

TEST_F(AutomixerTest, TheSessionsAutomixerIsRestoredThroughReason91)
{
    TQ_NEEDS_BUNDLE_CONTROL();
    // A session without rack 501: no automixer, no reason 91.
    m_GUI.calls.clear();
    EXPECT_EQ(m_Core->CreateTamselAndloadFromDB(false), 0);
    EXPECT_EQ(m_GUI.Count(91), 0u);

    // The automixer's settings and preset in the session: recall safe, off, meters 2, level 321.
    ASSERT_EQ(CreateAutomixer(), 0);
    BundleCommand("set 3 321");
    BundleCommand("notify 14");
    Idle(4);
    BundleCommand("notify 5 1");
    BundleCommand("notify 3");
    BundleCommand("notify 7 2"); // the group column keeps the meter value
    ZCTQ_TAMSEL_WINDOW_STATE_INFO state;
    std::memset(&state, 0, sizeof state);
    state.enabled = true;
    state.OpenOrClose = true;
    state.TopPosition = 33;
    ASSERT_EQ(TQCUpdateTamselWindowStateInfoToDB(m_Engine, &state), 0);
    ASSERT_EQ(TQCDeleteTamselPlugin(m_Engine), 0);
    const tq_session::ZSTQChainer stored = StoredAutomixer();
    ASSERT_EQ(stored.m_number, 501);
    EXPECT_TRUE(stored.m_recall_safe);
    EXPECT_FALSE(stored.m_active);
    EXPECT_EQ(stored.m_group_number, 2);

    // The GUI makes the automixer's window on 91 and answers as the case says.
    struct Case
    {
        bool keepHidden;
        unsigned answer;
        bool applied;
    };
    for (const Case& c : {Case{false, 0, true}, Case{true, 0, true}, Case{false, 1, false}})
    {
        ZCTQ_TAMSEL_WINDOW_STATE_INFO offered;
        std::memset(&offered, 0, sizeof offered);
        int offers = 0;
        m_GUI.script = [&](void*, int reason, void* data, unsigned& answer)
        {
            if (reason != 91)
                return false;
            ++offers;
            offered = *static_cast<const ZCTQ_TAMSEL_WINDOW_STATE_INFO*>(data);
            void* handle = nullptr;
            int w = 0, h = 0;
            EXPECT_EQ(TQCCreateTamselPlugin(m_Engine, &m_FakeView, &handle, 0, 0, &w, &h), 0);
            answer = c.answer;
            return true;
        };
        ASSERT_EQ(m_Core->CreateTamselAndloadFromDB(c.keepHidden), 0);
        m_GUI.script = nullptr;
        EXPECT_EQ(offers, 1);
        EXPECT_EQ(offered.OpenOrClose, !c.keepHidden);
        EXPECT_EQ(offered.TopPosition, 33);
        ASSERT_NE(Host(), nullptr);
        // Meters, Recall Safe, On Main, Level: the stored ones, or the plug-in's own.
        EXPECT_EQ(Value("control0"), c.applied ? 2 : 0);
        EXPECT_EQ(Value("control1"), c.applied ? 1 : 0);
        EXPECT_EQ(Value("control2"), c.applied ? 0 : 1);
        EXPECT_EQ(Value("control3"), c.applied ? 321 : 500);
        ASSERT_EQ(TQCDeleteTamselPlugin(m_Engine), 0);
    }

    // A window state that was never offered as valid raises nothing.
    state.enabled = false;
    ASSERT_EQ(CreateAutomixer(), 0);
    ASSERT_EQ(TQCUpdateTamselWindowStateInfoToDB(m_Engine, &state), 0);
    ASSERT_EQ(TQCDeleteTamselPlugin(m_Engine), 0);
    m_GUI.calls.clear();
    EXPECT_EQ(m_Core->CreateTamselAndloadFromDB(false), 0);
    EXPECT_EQ(m_GUI.Count(91), 0u);
    // Every automixer made on the way kept the session's one rack 501.
    ASSERT_EQ(Stop(), 0);
    EXPECT_EQ(CountRows(WorkingFile(), "SELECT count(*) FROM rack WHERE number = 501"), 1);
}

TEST_F(AutomixerTest, ARecallChangingRack501SetsItsPresetUnlessRecallSafe)
{
    TQ_NEEDS_BUNDLE_CONTROL();
    ASSERT_EQ(CreateAutomixer(), 0);
    ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 0, "Level 500", "", false), 0);
    BundleCommand("set 3 800");
    BundleCommand("notify 14");
    Idle(4);
    ASSERT_NE(StoredAutomixer().m_preset.find("<Level>800</Level>"), std::string::npos);
    const int sets = Value("presetSets");
    ASSERT_EQ(TQCRecallSnapshot(m_Engine, 0), 0);
    EXPECT_EQ(Value("presetSets"), sets + 1);
    EXPECT_EQ(Value("control3"), 500);
    EXPECT_EQ(Host()->PresetWriteCountdown(), 0) << "the recalled preset is not written back";

    // Recall safe: the automixer keeps its preset.
    BundleCommand("notify 5 1");
    ASSERT_TRUE(Host()->IsRecallSafe());
    EXPECT_EQ(TQCIsTamselPluginRecallSafe(m_Engine), 1);
    BundleCommand("set 3 800");
    BundleCommand("notify 14");
    Idle(4);
    ASSERT_EQ(TQCRecallSnapshot(m_Engine, 0), 0);
    EXPECT_EQ(Value("presetSets"), sets + 1);
    EXPECT_EQ(Value("control3"), 800);
}

TEST_F(AutomixerTest, TheProcessFunctionRunsInTheMixerPathAndTheRacksPassTheSineAsBefore)
{
    TQ_NEEDS_BUNDLE_CONTROL();
    ASSERT_EQ(CreateAutomixer(), 0);
    void* rack = CreateRack(2);
    ASSERT_NE(rack, nullptr);
    ASSERT_EQ(TQCSetRackActive(rack, true, false, false), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(rack, 0, 0, 0, 2), 0);
    EXPECT_FALSE(Host()->IsProcessing());
    // Connecting the audio: "On Main" is 1, so the automixer joins the processing.
    ASSERT_EQ(SelectDevice(), 0);
    ASSERT_EQ(TQCConnectAudio(m_Engine), 0);
    EXPECT_TRUE(Host()->IsProcessing());
    EXPECT_EQ(Value("hostAudioOn"), 1);
    const int before = Value("processCalls");
    const tq_rack_audio_test::Streamed with = Stream(8);
    const int during = Value("processCalls");
    EXPECT_GE(during - before, 8);

    // The rack's path is untouched: the sine of inputs 0 and 1 on outputs 2 and 3.
    auto maxDifference = [](const std::vector<float>& in, const std::vector<float>& out)
    {
        double worst = 0;
        for (size_t n = 4 * tq_rack_audio_test::kBlock; n < out.size() && n < in.size(); ++n)
            worst = std::max(worst, std::fabs(double(out[n]) - double(in[n])));
        return worst;
    };
    const double withAutomixer = maxDifference(with.in[0], with.out[2]);

    // Switched off in the automixer: out of the processing, rack 501 inactive, reason 93 with 0.
    m_GUI.calls.clear();
    BundleCommand("notify 3");
    EXPECT_FALSE(Host()->IsProcessing());
    EXPECT_FALSE(StoredAutomixer().m_active);
    ASSERT_EQ(m_GUI.Count(93), 1u);
    const tq_rack_audio_test::Streamed without = Stream(8);
    EXPECT_EQ(Value("processCalls"), during);
    EXPECT_NEAR(withAutomixer, maxDifference(without.in[0], without.out[2]), 1e-6);

    // On again: reason 93 with 1.
    BundleCommand("notify 2");
    EXPECT_TRUE(Host()->IsProcessing());
    EXPECT_TRUE(StoredAutomixer().m_active);
    Stream(2);
    EXPECT_GT(Value("processCalls"), during);

    // Disconnecting tells the automixer that the host's audio is off.
    ASSERT_EQ(TQCDisconnectAudio(m_Engine), 0);
    EXPECT_FALSE(Host()->IsProcessing());
    EXPECT_EQ(Value("hostAudioOn"), 0);
    // Without a connection, processing cannot start.
    EXPECT_EQ(Host()->AddToProcessing(), -1);

    // Deleting the last rack: audio disconnected for the automixer and its window hidden (90).
    ASSERT_EQ(TQCConnectAudio(m_Engine), 0);
    EXPECT_TRUE(Host()->IsProcessing());
    m_GUI.calls.clear();
    ReleaseRack(rack);
    EXPECT_FALSE(Host()->IsProcessing());
    EXPECT_EQ(m_GUI.Count(90), 1u);
}

// The engine on an application whose scan finds no automixer component.
class NoAutomixerTest : public tq_engine_test::EngineTest
{
};

TEST_F(NoAutomixerTest, WithoutTheComponentTheStateIs0AndCreationFails)
{
    ASSERT_EQ(Start(MakeApp()), 0);
    EXPECT_EQ(TQCGetTamselPluginState(m_Engine), 0);
    int view = 0;
    void* handle = nullptr;
    int width = -1, height = -1;
    EXPECT_EQ(TQCCreateTamselPlugin(m_Engine, &view, &handle, 0, 0, &width, &height), 1);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(width, -1);
    EXPECT_EQ(TQCIsTamselPluginRecallSafe(m_Engine), 0);
    EXPECT_EQ(TQCSetRecallSafeTamselPlugin(m_Engine, true), 0);
    ZCTQ_TAMSEL_WINDOW_STATE_INFO state;
    std::memset(&state, 0, sizeof state);
    EXPECT_EQ(TQCUpdateTamselWindowStateInfoToDB(m_Engine, &state), 1);
    EXPECT_EQ(TQCDoIdle(m_Engine, nullptr, false), 0);
    EXPECT_EQ(Stop(), 0);
}

} // namespace
