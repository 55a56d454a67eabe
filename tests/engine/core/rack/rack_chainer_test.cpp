// The chainer's notification codes and queries as the stand-in raises them, the rack-handle checks
// of the exported functions, and the shared audio buffer's rings a rack's wiring makes resident.
#include "TQRackFixture.h"

#include "engineshared/mixmatrix/MixMatrixLocation.h"
#include "pluginapi/ZSChainerInfo.h"

using namespace tq_rack_test;

namespace
{
// The data of the engine notifications with the reason, in order.
std::vector<intptr_t> DataOf(const tq_engine_test::RecordingGUI& gui, int reason)
{
    std::vector<intptr_t> data;
    for (const auto& call : gui.calls)
        if (call.reason == reason)
            data.push_back(call.data);
    return data;
}
} // namespace

TEST_F(RackTest, ChainerCodesTable)
{
    ZCTrelliqRack* rack = MakeRack(2);
    ASSERT_NE(rack, nullptr);
    rack->StoreRackIndex(3);
    const int chainer = LastInstance();
    const intptr_t index = 3;

    struct Row
    {
        const char* notify; // the stand-in's command
        int reason;         // the engine reason raised (0: none)
        std::vector<intptr_t> data;
    };
    const Row rows[] = {
        {"notify 4 0 9", 24, {-1}},
        {"notify 4 0 2", 24, {index}},
        {"notify 6", 83, {0}},
        {"notify 8 0 0 0 0 0 1 77", 82, {77}},
        {"notify 8 0 0 0 0 0 0 77", 82, {}},
        {"notify 10", 58, {index}},
        {"notify 16 0 0 0 0 0 3 4", 12, {index}},
        {"notify 7", 0, {}},
        {"notify 30", 0, {}},
    };
    for (const Row& row : rows)
    {
        m_GUI.calls.clear();
        Run(chainer, row.notify);
        if (row.reason != 0)
            EXPECT_EQ(DataOf(m_GUI, row.reason), row.data) << row.notify;
        else
            EXPECT_TRUE(m_GUI.calls.empty()) << row.notify;
    }
    // 4 keeps the slot as reported, also one outside 0-7; 16 also tells the rack channel.
    EXPECT_EQ(rack->GetSelectedSlot(), 2);
    ASSERT_EQ(m_RackGUI.Count(5), 1u);
    for (const auto& call : m_RackGUI.calls)
        if (call.reason == 5)
        {
            EXPECT_EQ(call.values[0], 3);
            EXPECT_EQ(call.values[1], 4);
        }

    // 29 with 999999 starts the slot countdown without marking the snapshot.
    TQCSetSnapshotDirty(m_Engine, false, false);
    m_GUI.calls.clear();
    Run(chainer, "notify 29 0 1 -1 -1 -1 999999 0");
    EXPECT_EQ(rack->GetSlotPresetCountdown(1), 4);
    EXPECT_FALSE(m_Core->IsSnapshotDirty());
    Run(chainer, "notify 29 0 6 -1 -1 -1 5 2"); // a second value other than 0 and 1: no countdown
    EXPECT_EQ(rack->GetSlotPresetCountdown(6), 0);
    EXPECT_TRUE(m_Core->IsSnapshotDirty());

    // 19 and 20 store mute and bypass and tell the GUI with a fresh rack record.
    m_GUI.calls.clear();
    Run(chainer, "notify 19 0 0 0 0 0 1");
    EXPECT_TRUE(rack->IsMuted());
    EXPECT_EQ(m_GUI.Count(16), 1u);
    Run(chainer, "notify 20 0 0 0 0 0 1");
    EXPECT_TRUE(rack->IsBypassed());
    EXPECT_EQ(m_GUI.Count(15), 1u);
    Run(chainer, "notify 19 0 0 0 0 0 0");
    EXPECT_FALSE(rack->IsMuted());

    // 3 marks the snapshot dirty (the slots' bypass goes to the session).
    TQCSetSnapshotDirty(m_Engine, false, false);
    Run(chainer, "insert 0 TGAN");
    Run(chainer, "notify 3 0 0");
    EXPECT_TRUE(m_Core->IsSnapshotDirty());

    // Queries 5 and 6: the operation mode and the propagate mode in the first int.
    ASSERT_EQ(TQCSetOperationMode(m_Engine, 1), 0);
    EXPECT_EQ(Run(chainer, "query 5").substr(0, 5), "ok 1 ");
    ASSERT_EQ(TQCSetPropagateMode(m_Engine, true), 0);
    EXPECT_EQ(Run(chainer, "query 6").substr(0, 5), "ok 1 ");
    ASSERT_EQ(TQCSetPropagateMode(m_Engine, false), 0);
    EXPECT_EQ(Run(chainer, "query 6").substr(0, 5), "ok 0 ");
    EXPECT_EQ(Run(chainer, "query 99 5").substr(0, 5), "ok 5 "); // other queries leave the record

    // A notification without its record changes nothing.
    m_GUI.calls.clear();
    rack->NotifyChainerInfoChanged(4, nullptr);
    rack->NotifyChainerInfoChanged(19, nullptr);
    rack->ProvideShellInfo(5, nullptr);
    EXPECT_EQ(rack->GetSelectedSlot(), 2);
    EXPECT_TRUE(m_GUI.calls.empty());
}

TEST_F(RackTest, CodeTwelveRefillsTheStripNames)
{
    ZCTrelliqRack* rack = MakeRack(2);
    ASSERT_NE(rack, nullptr);
    const int chainer = LastInstance();
    Run(chainer, "insert 0 TCMP");
    Run(chainer, "select 0");
    Run(chainer, "notify 12");
    ASSERT_EQ(rack->ControlNames().size(), 16u);
    EXPECT_TRUE(rack->ControlNames()[0].valid);
    EXPECT_FALSE(rack->ControlNames()[0].fullName.empty());
    char name[64] = {0};
    EXPECT_EQ(TQCGetControlFullNameFromIndex(rack, 0, name), 0);
    EXPECT_STREQ(name, rack->ControlNames()[0].fullName.c_str());
    // The chain emptied: 12 leaves no name behind.
    Run(chainer, "delete 0");
    Run(chainer, "notify 12");
    EXPECT_FALSE(rack->ControlNames()[0].valid);
}

TEST_F(RackTest, EveryRackFunctionChecksItsHandle)
{
    ZCTrelliqRack* rack = MakeRack(2);
    ASSERT_NE(rack, nullptr);
    ZCTQ_RACK_INFO info;
    ZCTQ_PLUGIN_INFO plugin;
    ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES levels;
    ZCTQ_MOUSEEVENT mouse = {};
    const ZCTQ_RC_PLUG_NAVIGATION_DIRECTION next = ZCTQ_RC_PLUG_NAVIGATION_NEXT;
    char first[8][33], second[8][33], text[64], unit[64];
    bool flag = false;
    int value = 0;
    double number = 0;
    alignas(16) static char wrong[4096] = {0};
    for (void* handle : {static_cast<void*>(nullptr), static_cast<void*>(wrong), m_Engine})
    {
        SCOPED_TRACE(handle == m_Engine ? "engine" : handle == nullptr ? "null" : "wrong tag");
        EXPECT_EQ(TQCSetRackIndex(handle, 1, false), 3);
        EXPECT_EQ(TQCSetRackName(handle, "x"), 3);
        EXPECT_EQ(TQCSetRackGroup(handle, 1), 3);
        EXPECT_EQ(TQCSetRackMode(handle, 1), 3);
        EXPECT_EQ(TQCDrawRack(handle, false), 3);
        EXPECT_EQ(TQCSetRackActive(handle, true, false, false), 3);
        EXPECT_EQ(TQCSetRackBypass(handle, true, false), 3);
        EXPECT_EQ(TQCSetRackMute(handle, true, false), 3);
        EXPECT_EQ(TQCSetRackMonitor(handle, 1), 3);
        EXPECT_EQ(TQCSetRackRecallSafe(handle, true), 3);
        EXPECT_EQ(TQCGetRackInfo(handle, &info), 3);
        EXPECT_EQ(TQCGetRackState(handle, ZCTQ_RACK_STATE_MUTED, &flag), 3);
        EXPECT_EQ(TQCGetPluginInfo(handle, &plugin), 3);
        EXPECT_EQ(TQCGetAudioLevelsAndPluginsStatus(handle, &levels), 3);
        EXPECT_EQ(TQCInvalidateRack(handle), 3);
        EXPECT_EQ(TQCSetRefresh(handle), 0);
        EXPECT_EQ(TQCOpenPlugUI(handle, 0), 3);
        EXPECT_EQ(TQCClosePlugUI(handle), 3);
        EXPECT_EQ(TQCIsPluginDisplayed(handle, &flag), 3);
        EXPECT_EQ(TQCDeletePlug(handle), 3);
        EXPECT_EQ(TQCHandleRackMouseEvent(handle, mouse), 3);
        EXPECT_EQ(TQCNavigatePluginInRack(handle, &next), 3);
        EXPECT_EQ(TQCHandlePageNavigation(handle, ZCTQ_RC_PAGE_NAVIGATION_NEXT), 3);
        EXPECT_EQ(TQCDeselectRackControls(handle), 3);
        EXPECT_EQ(TQCDeselectAllPluginsInCurrentRack(handle), 3);
        EXPECT_EQ(TQCClearSelectedControls(handle), 3);
        EXPECT_EQ(TQCGetActivePage(handle, &value), 3);
        EXPECT_EQ(TQCHandleRecallSafePluginEvent(handle), 3);
        EXPECT_EQ(TQCIsPluginEnabled(handle, 0, &flag), 3);
        EXPECT_EQ(TQCGetFirstEnabledPluginIndex(handle, &value), 3);
        EXPECT_EQ(TQCGetNumberOfPluginsInRack(handle, &value), 3);
        EXPECT_EQ(TQCGetControlsShortName(handle, first, second), 3);
        EXPECT_EQ(TQCGetControlFullNameFromIndex(handle, 0, text), 3);
        EXPECT_EQ(TQCGetControlValueAndUnit(handle, 0, text, unit), 3);
        EXPECT_EQ(TQCGetControllerValue(handle, 0, &number), 3);
        EXPECT_EQ(TQCSetControllerValue(handle, 0, 1, false), 3);
        EXPECT_EQ(TQCSetControlValueByKeyboard(handle, 0), 3);
        EXPECT_EQ(TQCUpdateSelectedPluginParameter(handle, 1), 3);
        EXPECT_EQ(TQCGetTypeOfSelectedPluginControl(handle, &value), 3);
        EXPECT_EQ(TQCMoveGainSlider(handle, 1, 1), 3);
        EXPECT_EQ(TQCInitializeGainThrasholds(handle), 3);
    }
    // The engine's switches refuse a rack handle.
    EXPECT_EQ(TQCSetPropagateMode(rack, true), 3);
    EXPECT_EQ(TQCSetForceHideViewerForRacks(rack, true), 3);
    EXPECT_EQ(TQCSetPropagateMode(m_Engine, true), 0);
    EXPECT_EQ(TQCSetForceHideViewerForRacks(m_Engine, false), 0);
    EXPECT_EQ(TQCNavigatePluginInRack(rack, nullptr), 3);
}

TEST_F(RackTest, ChainerCodesThatReachTheEnginesRacks)
{
    // A rack of the engine's list (made through the API), so that hot plug-ins and selection apply.
    void* handle = nullptr;
    ZCTQ_RECT rect = {0, 0, 640, 96};
    ASSERT_EQ(TQCCreateRack(m_Engine, &handle, &m_FakeView, rect, 2, &RackGUI::Notify, &m_RackGUI), 0);
    auto* rack = static_cast<ZCTrelliqRack*>(handle);
    const intptr_t index = rack->GetRackIndex();
    const int chainer = LastInstance();
    Run(chainer, "insert 0 TGAN");
    auto field = [](const std::string& reply, int n)
    {
        std::istringstream in(reply.substr(3));
        int value = 0;
        for (int i = 0; i <= n; ++i)
            in >> value;
        return value;
    };

    // 1: the chainer marked slot 0 as hot plug-in 3.
    m_GUI.calls.clear();
    Run(chainer, "hot 0 3");
    EXPECT_EQ(m_Core->OnRackCmdGetHotPluginMask(rack), 1 << 2);
    EXPECT_GE(m_GUI.Count(68), 1u);
    // 24 answers the mask in the first int; query 4 the rack index and slot of hot number 2, + 1.
    EXPECT_EQ(field(Run(chainer, "notify 24"), 0), 1 << 2);
    const std::string held = Run(chainer, "query 4 0 2");
    EXPECT_EQ(field(held, 5), index + 1) << held;
    EXPECT_EQ(field(held, 6), 1) << held;
    const std::string free = Run(chainer, "query 4 0 5");
    EXPECT_EQ(field(free, 5), 0) << free;
    EXPECT_EQ(field(free, 6), 0) << free;
    // 23: the new mask without number 3; the rack's chainer takes the mark off its slot.
    m_GUI.calls.clear();
    Run(chainer, "notify 23 0");
    EXPECT_EQ(m_Core->OnRackCmdGetHotPluginMask(rack), 0);
    EXPECT_GE(m_GUI.Count(68), 1u);
    EXPECT_NE(Line(Dump(chainer), "slot A 0:").find("hot=-1"), std::string::npos);
    // The chainer clearing the mark itself: 24 then 23 with the mask less its number.
    Run(chainer, "hot 0 5");
    EXPECT_EQ(m_Core->OnRackCmdGetHotPluginMask(rack), 1 << 4);
    Run(chainer, "hot 0 -1");
    EXPECT_EQ(m_Core->OnRackCmdGetHotPluginMask(rack), 0);
    // 15: the rack was clicked.
    m_GUI.calls.clear();
    Run(chainer, "notify 15");
    EXPECT_EQ(DataOf(m_GUI, 12), std::vector<intptr_t>{index});
    // 25: progress text while the chainer rescans.
    m_GUI.calls.clear();
    EXPECT_EQ(rack->RescanPlugins(), 0);
    EXPECT_GE(m_GUI.Count(80), 1u);
    EXPECT_EQ(TQCReleaseRack(m_Engine, rack), 0);
}

// The rings a rack's chain reads and writes are made resident by its wiring, before its first block
// (the audio thread then faults no page in); the rings of channels nobody uses stay off the set.
TEST_F(RackTest, ARacksWiringMakesItsRingsResident)
{
    const MixMatrix::OfsetCalculator& layout = m_Core->BufferLayout();
    const MixMatrix::MemoryManager& memory = m_Core->BufferMemory();
    auto prepared = [&](MixMatrix::LocationType type, int channel)
    {
        int slot = -1;
        EXPECT_TRUE(layout.get_offset(MixMatrix::Location(type, 0, unsigned(channel)), slot));
        return slot >= 0 && memory.get_ring(unsigned(slot)).is_prepared();
    };
    EXPECT_FALSE(prepared(MixMatrix::eInternal, 0));
    void* handle = nullptr;
    ZCTQ_RECT rect = {0, 0, 640, 96};
    ASSERT_EQ(TQCCreateRack(m_Engine, &handle, &m_FakeView, rect, 2, &RackGUI::Notify, &m_RackGUI), 0);
    const int a = static_cast<ZCTrelliqRack*>(handle)->GetAllocationIndex();
    // Off the device (as here), the rack reads the unconnected inputs and writes its own unconnected
    // outputs.
    for (int j = 0; j < 4; ++j)
        EXPECT_TRUE(prepared(MixMatrix::eInternal, 4 * a + j)) << j;
    for (int j = 0; j < 2; ++j)
    {
        EXPECT_TRUE(prepared(MixMatrix::eDummyInput, j)) << j;
        EXPECT_TRUE(prepared(MixMatrix::eDummyOutput, 2 * a + j)) << j;
    }
    const int other = (a + 1) % 64; // no rack's
    EXPECT_FALSE(prepared(MixMatrix::eInternal, 4 * other));
    EXPECT_FALSE(prepared(MixMatrix::eDummyOutput, 2 * other));
    EXPECT_FALSE(prepared(MixMatrix::eDeviceInput, 200));
    EXPECT_FALSE(prepared(MixMatrix::eDeviceOutput, 200));
}
