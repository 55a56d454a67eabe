// A full rack's construction and settings: defaults, the settings table, a mode change that keeps
// the chain, the load retry and the construction failures; and the deferred preset writes.
#include "TQRackFixture.h"

#include "pluginapi/ZSChainerInfo.h"

using namespace tq_rack_test;

// The new rack is read from three sides: its own getters, the chainer's dump, and the TQCGet
// calls. A default changed in one of them has to agree with the other two.
TEST_F(RackTest, ANewRackHasTheDefaultsAndItsChainerLoaded)
{
    // Taken before MakeRack, so the count below shows that construction itself brings up one
    // chainer instance, with no later call needed.
    const int before = InstanceCount();
    ZCTrelliqRack* rack = MakeRack(2);
    ASSERT_NE(rack, nullptr);
    EXPECT_EQ(InstanceCount(), before + 1);
    EXPECT_EQ(rack->GetTag(), ZCTrelliqRack::kTag);
    EXPECT_STREQ(rack->GetRackName(), "Untitled");
    EXPECT_EQ(rack->GetRackIndex(), -1);
    EXPECT_EQ(rack->GetRackGroup(), -1);
    EXPECT_EQ(rack->GetMonitor(), -1);
    EXPECT_EQ(rack->GetLatency(), 0);
    EXPECT_TRUE(rack->GetSideChainMono());
    EXPECT_EQ(rack->GetAllocationIndex(), 63);
    EXPECT_FALSE(rack->IsDummyRack());
    const std::string dump = Dump(LastInstance());
    // Mode 2 gives the TQCS subtype; the mode change test below gets TQCM for mode 1.
    EXPECT_EQ(Line(dump, "subtype"), "subtype TQCS");
    EXPECT_EQ(Field(dump, "mute", "lowmemory"), 0);
    // The strip is 16 entries long; the stand-in's empty chain names none of them.
    ASSERT_EQ(rack->ControlNames().size(), 16u);
    ZCTQ_RACK_INFO info;
    ASSERT_EQ(TQCGetRackInfo(rack, &info), 0);
    EXPECT_STREQ(info.name, "Untitled");
    EXPECT_EQ(info.mode, 2);
    EXPECT_EQ(info.reserved80, -1);
    EXPECT_EQ(info.reserved84, -1);
    EXPECT_EQ(info.inputChannel, -1);
    EXPECT_TRUE(info.sideChainMono);
    // Starts as true so that the false expected below has to be written by the call and cannot be
    // the initial value.
    bool state = true;
    EXPECT_EQ(TQCGetRackState(rack, ZCTQ_RACK_STATE_ACTIVE, &state), 0);
    EXPECT_FALSE(state);
    EXPECT_EQ(TQCGetRackState(rack, ZCTQ_RACK_STATE_ACTIVE, nullptr), 1);
}

TEST_F(RackTest, SettingsTable)
{
    ZCTrelliqRack* rack = MakeRack(2);
    ASSERT_NE(rack, nullptr);
    // Seven characters more than a rack keeps: 70 go in, the first 63 stay.
    const std::string seventy(70, 'n');
    ASSERT_EQ(TQCSetRackName(rack, seventy.c_str()), 0);
    EXPECT_EQ(std::string(rack->GetRackName()), std::string(63, 'n'));
    ZCTQ_RACK_INFO info;
    TQCGetRackInfo(rack, &info);
    // The length is bounded by the array's size, so a name left without its terminator gives a
    // wrong count here and no read past the field.
    EXPECT_EQ(strnlen(info.name, sizeof info.name), 63u);
    // The same first 63 characters again: nothing is written or announced.
    m_GUI.calls.clear();
    // The 74 characters differ from the stored name in length, but their first 63 are the same.
    // The comparison therefore has to be made on the shortened name, or call 69 would be counted
    // here.
    EXPECT_EQ(TQCSetRackName(rack, (seventy + "more").c_str()), 0);
    EXPECT_EQ(m_GUI.Count(69), 0u);
    EXPECT_EQ(TQCSetRackName(rack, "Vocals"), 0);
    EXPECT_EQ(m_GUI.Count(69), 1u);
    EXPECT_STREQ(rack->GetRackName(), "Vocals");
    EXPECT_EQ(TQCSetRackName(rack, nullptr), 1);

    struct Row
    {
        const char* what;
        // The lambdas capture nothing and so convert to this plain function pointer. They give
        // setters with different parameters one shape; the index setter, for example, takes a
        // third argument.
        int (*call)(void*, int);
        int argument;
        int result;
    };
    const Row rows[] = {
        {"group 16", [](void* r, int v) { return TQCSetRackGroup(r, v); }, 16, 1},
        {"group -2", [](void* r, int v) { return TQCSetRackGroup(r, v); }, -2, 1},
        {"group 5", [](void* r, int v) { return TQCSetRackGroup(r, v); }, 5, 0},
        {"group -1", [](void* r, int v) { return TQCSetRackGroup(r, v); }, -1, 0},
        {"mode 0", [](void* r, int v) { return TQCSetRackMode(r, v); }, 0, 1},
        {"mode 4", [](void* r, int v) { return TQCSetRackMode(r, v); }, 4, 1},
        {"mode unchanged", [](void* r, int v) { return TQCSetRackMode(r, v); }, 2, 0},
        {"index -1", [](void* r, int v) { return TQCSetRackIndex(r, v, true); }, -1, 1},
        {"monitor 7", [](void* r, int v) { return TQCSetRackMonitor(r, v); }, 7, 0},
    };
    // All rows act on the same rack, so their order matters: group 5 is accepted first and then
    // replaced by -1, which is the value read back after the loop.
    for (const Row& row : rows)
        EXPECT_EQ(row.call(rack, row.argument), row.result) << row.what;
    EXPECT_EQ(rack->GetRackGroup(), -1);
    EXPECT_EQ(rack->GetRackMode(), 2);
    // 7 is kept as given, while 0 is translated into a channel in the next step.
    EXPECT_EQ(rack->GetMonitor(), 7);
    // Monitor 0 is the left monitor channel of the audio parameters.
    EXPECT_EQ(TQCSetRackMonitor(rack, 0), 0);
    EXPECT_EQ(rack->GetMonitor(), m_Core->GetAudioParams().LeftMonitor);
    // Latency goes to the chainer as its delay; states read back.
    EXPECT_EQ(TQCSetRackMute(rack, true, false), 0);
    EXPECT_EQ(TQCSetRackBypass(rack, true, false), 0);
    EXPECT_EQ(TQCSetRackRecallSafe(rack, true), 0);
    bool state = false;
    for (ZCTQ_RACK_STATE which :
         {ZCTQ_RACK_STATE_BYPASSED, ZCTQ_RACK_STATE_MUTED, ZCTQ_RACK_STATE_RECALL_SAFE})
    {
        // Cleared for each state, so a true left from the previous one cannot pass for an answer.
        state = false;
        EXPECT_EQ(TQCGetRackState(rack, which, &state), 0);
        EXPECT_TRUE(state) << which;
    }
    const std::string dump = Dump(LastInstance());
    EXPECT_EQ(Field(dump, "mute", "rack"), 1);
    EXPECT_EQ(Field(dump, "mute", "bypass"), 1);
    EXPECT_EQ(rack->SetRackLatency(128), 0);
    // Position 0 means the line begins with this text; whatever follows the delay on that line is
    // not compared.
    EXPECT_EQ(Line(Dump(LastInstance()), "delay").find("delay 128"), 0u);
}

TEST_F(RackTest, AModeChangeKeepsTheChainAndStoresTheMode)
{
    ZCTrelliqRack* rack = MakeRack(2);
    ASSERT_NE(rack, nullptr);
    // Commands and dumps are addressed by instance number, and the mode change replaces the
    // instance, so the number has to be fetched again afterwards.
    const int first = LastInstance();
    Run(first, "insert 0 TGAN");
    Run(first, "insert 3 TDLY");
    auto slots = [this](int instance) { return ChainOf(instance, false); };
    const std::string before = slots(first);
    // Without this check two empty chains would compare equal below and the test would prove
    // nothing.
    ASSERT_NE(before.find("TGAN"), std::string::npos);
    const int count = InstanceCount();
    ASSERT_EQ(TQCSetRackMode(rack, 1), 0);
    EXPECT_EQ(rack->GetRackMode(), 1);
    EXPECT_EQ(InstanceCount(), count); // the old chainer went, the new one came
    const int now = LastInstance();
    EXPECT_EQ(Line(Dump(now), "subtype"), "subtype TQCM");
    EXPECT_EQ(slots(now), before);
    ZCTQ_RACK_INFO info;
    TQCGetRackInfo(rack, &info);
    EXPECT_EQ(info.mode, 1);
}

TEST_F(RackTest, ConstructionRetriesALoadOnceAndReportsWhatFailed)
{
    // One failing load is retried with a fresh chainer object.
    Process("failonce CreateInstance -108");
    // The first CreateInstance answers -108 and the second succeeds, so the caller gets a working
    // rack and never sees the error.
    ZCTrelliqRack* rack = MakeRack(2);
    ASSERT_NE(rack, nullptr);
    EXPECT_NE(rack->Chainer(), nullptr);
    // Two failing loads: 12, nothing left behind.
    const int count = InstanceCount();
    // Unlike "failonce", this setting stays until it is set back to 0, so the retry fails as well.
    Process("fail CreateInstance -108");
    int thrown = 0;
    EXPECT_EQ(MakeRack(2, nullptr, &thrown), nullptr);
    EXPECT_EQ(thrown, 12);
    Process("fail CreateInstance 0");
    // The viewer cannot be initialised: 7.
    Process("fail CreateGUI -1");
    thrown = 0;
    EXPECT_EQ(MakeRack(2, nullptr, &thrown), nullptr);
    EXPECT_EQ(thrown, 7);
    Process("fail CreateGUI 0");
    // Compared after both kinds of failure: a chainer left over from the load or from the viewer
    // step would raise the count.
    EXPECT_EQ(InstanceCount(), count);
    // Null arguments: 3.
    ZCTQ_RECT rect = {0, 0, 1, 1};
    int view = 0;
    // One argument is null in each round: 0 the core, 1 the parent view, 2 the notify callback.
    for (int which = 0; which < 3; ++which)
    {
        try
        {
            // Built directly, since the test has to choose the arguments itself. The constructor
            // reports failure by throwing an int, which the catch below compares.
            ZCTrelliqRack bad(which == 0 ? nullptr : m_Core, which == 1 ? nullptr : &view, rect, 2,
                              which == 2 ? nullptr : &RackGUI::Notify, &m_RackGUI, nullptr, 5);
            ADD_FAILURE() << "constructed with null argument " << which;
        }
        catch (int code)
        {
            EXPECT_EQ(code, 3) << which;
        }
    }
    // A mode without a chainer component: 10.
    thrown = 0;
    EXPECT_EQ(MakeRack(7, nullptr, &thrown), nullptr);
    EXPECT_EQ(thrown, 10);
}

TEST_F(RackTest, PresetEditsAreWrittenOnTheFourthIdlePass)
{
    ZCTrelliqRack* rack = MakeRack(2);
    ASSERT_NE(rack, nullptr);
    const int instance = LastInstance();
    // Reads how often the chainer has been asked for its preset. The tests use this counter to see
    // when a chain write takes place.
    auto getPresets = [&]
    {
        const std::string line = Line(Dump(instance), "getpreset");
        return std::atoi(line.c_str() + std::strlen("getpreset "));
    };
    const int start = getPresets();
    // Three edits before the first pass share one countdown, so the counter rises by 1 and not by
    // 3.
    for (int i = 0; i < 3; ++i)
        rack->NotifyPresetMessage(0, 1);
    for (int pass = 1; pass <= 4; ++pass)
    {
        // Checked before the pass runs: at pass 4 three idles have gone by without a read, and the
        // fourth makes it.
        EXPECT_EQ(getPresets(), start) << "before pass " << pass;
        rack->DoIdle();
    }
    EXPECT_EQ(getPresets(), start + 1);
    // Six passes are more than the delay of four, so a countdown that started again after the
    // write would show up as a second read.
    for (int pass = 0; pass < 6; ++pass)
        rack->DoIdle();
    EXPECT_EQ(getPresets(), start + 1);

    // A chain edit and a slot edit before the same pass: the chain on pass 4, the slot on pass 8.
    Run(instance, "insert 2 TGAN");
    rack->NotifyPresetMessage(0, 2);
    Run(instance, "notify 29 0 2 -1 -1 -1 5 0");
    EXPECT_EQ(rack->GetSlotPresetCountdown(2), ZCTrelliqRack::kPresetWriteDelay);
    const int chainReads = getPresets();
    // The slot's countdown stands still while the chain's is running. It reads 4 through pass 4,
    // when the chain is written, then 3, 2, 1, and 0 on pass 8.
    for (int pass = 1; pass <= 8; ++pass)
    {
        rack->DoIdle();
        EXPECT_EQ(getPresets(), chainReads + (pass >= 4 ? 1 : 0)) << pass;
        EXPECT_EQ(rack->GetSlotPresetCountdown(2), pass < 4 ? 4 : 8 - pass) << pass;
    }
    // A second kind of slot edit starts the countdown too; a flush writes what is pending at once.
    Run(instance, "notify 29 0 2 -1 -1 -1 5 1");
    EXPECT_EQ(rack->GetSlotPresetCountdown(2), 4);
    // No idle pass runs between the edit and this call, so the countdown goes from 4 to 0 through
    // the flush alone.
    EXPECT_EQ(rack->FlushPendingPresetUpdateToDB(), 0);
    EXPECT_EQ(rack->GetSlotPresetCountdown(2), 0);
}

TEST_F(RackTest, SettingsOfARackOfTheSessionReachItsRow)
{
    void* handle = nullptr;
    ZCTQ_RECT rect = {0, 0, 640, 96};
    // Created through the engine, not with MakeRack, so that the session holds a row for it. Such
    // a rack is handed back with TQCReleaseRack at the end.
    ASSERT_EQ(TQCCreateRack(m_Engine, &handle, &m_FakeView, rect, 2, &RackGUI::Notify, &m_RackGUI), 0);
    // Fetches the row anew on each call, so later checks see what the session holds at that
    // moment. With no racks it returns a default row, since front() on an empty vector is
    // undefined.
    auto row = [this]
    {
        tq_session::VecZSTQChainer racks;
        EXPECT_TRUE(m_Core->Session()->i_get_racks(racks, -1).ok());
        return racks.empty() ? tq_session::ZSTQChainer() : racks.front();
    };
    ASSERT_EQ(TQCSetRackName(handle, std::string(70, 'v').c_str()), 0);
    ASSERT_EQ(TQCSetRackGroup(handle, 4), 0);
    ASSERT_EQ(TQCSetRackRecallSafe(handle, true), 0);
    ASSERT_EQ(TQCSetRackMode(handle, 3), 0);
    // The settings are in the row without any idle pass. This copy also serves as the baseline for
    // the preset, which is written later.
    const tq_session::ZSTQChainer stored = row();
    EXPECT_EQ(stored.m_name, std::string(63, 'v'));
    EXPECT_EQ(stored.m_group_number, 4);
    EXPECT_TRUE(stored.m_recall_safe);
    EXPECT_EQ(int(stored.m_mode), 3);
    // A chain edit is stored on the fourth pass with the chain preset (the rack's own part of it
    // here: the selected slot; the slots have rows of their own).
    auto* rack = static_cast<ZCTrelliqRack*>(handle);
    Run(LastInstance(), "insert 1 TDLY");
    Run(LastInstance(), "select 1");
    rack->NotifyPresetMessage(0, 1);
    // Each engine idle counts as one pass for the rack. After three of them the preset still
    // equals the baseline, and the fourth stores it.
    for (int pass = 0; pass < 3; ++pass)
        ASSERT_EQ(TQCDoIdle(m_Engine, nullptr, false), 0);
    EXPECT_EQ(row().m_preset, stored.m_preset);
    ASSERT_EQ(TQCDoIdle(m_Engine, nullptr, false), 0);
    // Zero means that no chain write is pending any more.
    EXPECT_EQ(rack->GetRackPresetCountdown(), 0);
    EXPECT_NE(row().m_preset.find("<selected_slot>1</selected_slot>"), std::string::npos) << row().m_preset;
    EXPECT_EQ(TQCReleaseRack(m_Engine, handle), 0);
}
