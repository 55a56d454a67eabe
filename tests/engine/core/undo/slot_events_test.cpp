// Plug-in slot events of racks made through the API on the chainer stand-in: each edit of the
// stand-in's test control reaches the live plug rows, the engine's last changed and moved-from slots,
// the GUI's window decision (47) and hot plug-in list (68), and records its undo kind; the content
// question, the snapshot clipboard and propagation into stored snapshots.
#include "tests/engine/core/undo/TQUndoRackFixture.h"

#include "engine/core/snapshots/ZCSnapshotManager.h"
#include "engine/core/undo/ZCBatchUndoCmd.h"
#include "engine/core/undo/ZCUndoCmd.h"
#include "session/records/SnapShotData.h"

#include <sstream>

namespace
{

using tq_undo_test::UndoRackTest;

class SlotEventsTest : public UndoRackTest
{
protected:
    // A stereo rack with TGAN, TCMP, TDLY, TGAN, TCMP in slots 0 to 4.
    void* FilledRack()
    {
        void* rack = CreateRack(2);
        EXPECT_NE(rack, nullptr);
        const char* ids[5] = {"TGAN", "TCMP", "TDLY", "TGAN", "TCMP"};
        for (int s = 0; s < 5; ++s)
            Run(rack, "insert " + std::to_string(s) + " " + ids[s]);
        m_GUI.calls.clear();
        asked47.clear();
        return rack;
    }

    // The chain-edit kind of the newest undo step (its batch's only rack-preset command), or 0.
    int NewestChainKind()
    {
        const TQUndo::Command* newest = Manager().NewestUndo();
        const TQUndo::ZCBatchUndoCmd* batch = dynamic_cast<const TQUndo::ZCBatchUndoCmd*>(newest);
        for (size_t i = 0; batch != nullptr && i < batch->CommandCount(); ++i)
            if (const auto* command = dynamic_cast<const TQUndo::ZCUndoCmd*>(batch->CommandAt(i)))
                if (command->GetCommandId() == TQUndo::eUndoRackPreset)
                    return command->GetRedoData().commandId;
        return 0;
    }
};

TEST_F(SlotEventsTest, EachEditReachesTheRowsTheSlotsAndTheHistory)
{
    struct Row
    {
        const char* command;
        const char* rows; // the live plug rows afterwards
        int lastChanged;  // -2: not checked
        int lastMovedFrom;
        int kind; // the undo kind recorded, 0 none
        int target47;
    } rows[] = {
        {"insert 5 TDLY", "TGAN,TCMP,TDLY,TGAN,TCMP,TDLY,-,-", 5, -2, 16, 4},
        // The store closes the gap a deleted plug leaves.
        {"delete 1", "TGAN,TDLY,TGAN,TCMP,-,-,-,-", -2, 1, 17, 0},
        // A move to a later position reaches the engine as one to the place after it: 2 to 4 is told
        // as 2 to 5 and stored as 2 to 4.
        {"move 2 4", "TGAN,TCMP,TGAN,TCMP,TDLY,-,-,-", 4, 2, 18, 3},
        {"move 4 2", "TGAN,TCMP,TCMP,TDLY,TGAN,-,-,-", 2, 4, 18, 1},
        {"replace 2 TGAN", "TGAN,TCMP,TGAN,TGAN,TCMP,-,-,-", -2, -2, 20, 2},
        {"enable 1", "TGAN,TCMP,TDLY,TGAN,TCMP,-,-,-", 1, -2, 21, 0},
    };
    int rackIndex = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.command);
        void* rack = FilledRack();
        ASSERT_EQ(RowsText(rackIndex), "TGAN,TCMP,TDLY,TGAN,TCMP,-,-,-");
        Run(rack, row.command);
        EXPECT_EQ(RowsText(rackIndex), row.rows);
        EXPECT_EQ(Slots(rack), row.rows) << "the chainer runs the chain the rows list";
        if (row.lastChanged != -2)
        {
            EXPECT_EQ(m_Core->LastChangedSlot(), row.lastChanged);
        }
        if (row.lastMovedFrom != -2)
        {
            EXPECT_EQ(m_Core->LastMovedFromSlot(), row.lastMovedFrom);
        }
        EXPECT_EQ(NewestChainKind(), row.kind);
        ASSERT_EQ(asked47.size(), 1u);
        EXPECT_EQ(asked47[0], row.target47);
        EXPECT_EQ(m_GUI.Count(68), 0u);
        ++rackIndex;
    }
}

TEST_F(SlotEventsTest, AMoveOntoItsOwnSlotStoresNothing)
{
    void* rack = FilledRack();
    const int changed = m_Core->LastChangedSlot();
    const size_t steps = Manager().GetUndoStackSize();
    // The chainer's move notification itself: slot 3 to slot 3.
    Run(rack, "notify 18 0 3 3 -1 3 0 0");
    EXPECT_EQ(RowsText(0), "TGAN,TCMP,TDLY,TGAN,TCMP,-,-,-");
    EXPECT_EQ(m_Core->LastChangedSlot(), changed);
    EXPECT_EQ(Manager().GetUndoStackSize(), steps);
    EXPECT_TRUE(asked47.empty());
}

TEST_F(SlotEventsTest, SideChainAndRackPresetLoadReachTheRows)
{
    void* rack = FilledRack();
    Run(rack, "sidechain 1");
    EXPECT_EQ(m_GUI.Count(92), 1u);
    tq_session::VecZSTQChainer racks;
    m_Core->Session()->i_get_racks(racks, -1);
    ASSERT_EQ(racks.size(), 1u);
    for (const tq_session::ZSPlug& plug : racks[0].m_plugs)
        EXPECT_EQ(plug.m_side_chain, plug.m_slot == 1) << plug.m_slot;

    // A rack preset loaded by the chainer: the rows are made again from the chain.
    Run(rack, "delete 4");
    Run(rack, "notify 18 0 -1 -1 -1 4 0 0");
    EXPECT_EQ(RowsText(0), "TGAN,TCMP,TDLY,TGAN,-,-,-,-");
}

TEST_F(SlotEventsTest, TheWindowOpensOnlyWhenTheGUIAnswersYes)
{
    void* rack = FilledRack();
    m_GUI.rackSelectedAnswer = 1;
    Run(rack, "enable 2");
    EXPECT_EQ(tq_undo_test::DumpValue(Dump(rack), "selected", "shown"), "-1");
    openWindow = 1;
    Run(rack, "enable 2");
    ASSERT_EQ(asked47.size(), 2u);
    EXPECT_EQ(asked47[1], 1); // the nearest enabled slot before 2 (slot 2 was disabled)
}

TEST_F(SlotEventsTest, AHotPlugInsSlotAnnouncesTheHotList)
{
    void* rack = FilledRack();
    // Hot plug-in 3 on slot 2, as the chainer's selection (code 1) makes it.
    Run(rack, "hot 2 3");
    ASSERT_EQ(m_Core->OnRackCmdHotPluginSelected(Rack(rack), 2, 3, true), 0);
    m_GUI.calls.clear();
    Run(rack, "enable 2");
    EXPECT_EQ(m_GUI.Count(68), 1u);
    m_GUI.calls.clear();
    Run(rack, "enable 3");
    EXPECT_EQ(m_GUI.Count(68), 0u);
}

TEST_F(SlotEventsTest, OnlyRealChangesAreAskedAndRefusalsChangeNothing)
{
    void* rack = FilledRack();
    Run(rack, "insert 5 TGAN"); // action 1: never asked
    EXPECT_EQ(m_GUI.Count(26), 0u);
    EXPECT_EQ(Run(rack, "query 3 0 1 -1 -1 -1 1 0").substr(0, 2), "ok");
    EXPECT_EQ(m_GUI.Count(26), 0u);
    // Action 2, allowed: the value becomes the last moved-from slot.
    Run(rack, "query 3 0 6 -1 -1 -1 2 0");
    EXPECT_EQ(m_GUI.Count(26), 1u);
    EXPECT_EQ(m_Core->LastMovedFromSlot(), 6);
    m_GUI.calls.clear();
    // Refused: the chainer keeps its slot and the rows stay.
    contentAnswer = 0;
    char reply[256] = {0};
    EXPECT_NE(m_Command(Instance(rack), "delete 0", reply, sizeof reply), 0);
    EXPECT_EQ(m_GUI.Count(26), 1u);
    EXPECT_EQ(RowsText(0), "TGAN,TCMP,TDLY,TGAN,TCMP,TGAN,-,-");
}

TEST_F(SlotEventsTest, DeletingAPlugInEmptiesASnapshotClipboard)
{
    void* rack = FilledRack();
    ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 0, "Intro", "", false), 0);
    int numbers[1] = {0};
    ASSERT_EQ(TQCCopySnapshotsToClipboard(m_Engine, 1, numbers), 0);
    ZCClipboardType type = ZCClipboardType_Empty;
    TQCGetClibroadContentType(m_Engine, &type);
    ASSERT_EQ(type, ZCClipboardType_Snapshots);
    Run(rack, "delete 1");
    TQCGetClibroadContentType(m_Engine, &type);
    EXPECT_EQ(type, ZCClipboardType_Empty);
}

TEST_F(SlotEventsTest, PropagationAsksTheGUIAndCopiesIntoTheChosenSnapshots)
{
    void* rack = FilledRack();
    for (int n : {3, 4, 5})
        ASSERT_EQ(TQCAddNewSnapshot(m_Engine, n, ("Scene " + std::to_string(n)).c_str(), "", false), 0);
    // A value of slot 0 changes and reaches the live row.
    Run(rack, "param 0 0 0.25");
    ASSERT_EQ(Rack(rack)->FlushPendingPresetUpdateToDB(), 0);
    auto presetIn = [this](int snapshot)
    {
        tq_session::SnapShotData data;
        EXPECT_EQ(m_Core->SnapshotManager()->GetSnapshot(data, snapshot), 0);
        for (const tq_session::ZSTQChainer& r : data.m_racks)
            for (const tq_session::ZSPlug& plug : r.m_plugs)
                if (plug.m_slot == 0)
                    return plug.m_preset;
        return std::string();
    };
    tq_session::VecZSTQChainer live;
    m_Core->Session()->i_get_racks(live, -1);
    ASSERT_EQ(live.size(), 1u);
    std::string livePreset;
    for (const tq_session::ZSPlug& plug : live[0].m_plugs)
        if (plug.m_slot == 0)
            livePreset = plug.m_preset;
    const std::string stored = presetIn(3);
    ASSERT_NE(stored, livePreset);

    // Flag true: the GUI is asked, the slot recorded, no snapshot changes.
    selectedSnapshots = {3, 5};
    m_GUI.calls.clear();
    EXPECT_EQ(TQCRackCmdPropagatePlugin(m_Engine, rack, 0, true), 0);
    EXPECT_EQ(m_GUI.Count(30), 1u);
    EXPECT_EQ(m_Core->LastChangedSlot(), 0);
    EXPECT_EQ(presetIn(3), stored);

    EXPECT_EQ(TQCRackCmdPropagatePlugin(m_Engine, rack, 0, false), 0);
    EXPECT_EQ(presetIn(3), livePreset);
    EXPECT_EQ(presetIn(5), livePreset);
    EXPECT_EQ(presetIn(4), stored);

    // The whole rack into snapshot 4.
    std::vector<char> flags(1000, 0);
    flags[4] = 1;
    EXPECT_EQ(TQCPropagateRack(rack, reinterpret_cast<bool*>(flags.data())), 0);
    EXPECT_EQ(presetIn(4), livePreset);
    EXPECT_EQ(TQCPropagateRack(nullptr, nullptr), TQ_ERR_BAD_PARAM);
    EXPECT_EQ(TQCRackCmdPropagatePlugin(m_Engine, nullptr, 0, true), TQ_ERR_BAD_PARAM);
}

} // namespace

namespace
{

// "ok KIND SLOT SECOND SPARE SUB FIRST SECOND ...": the first and second value of a query's record.
std::pair<int, int> Values(const std::string& reply)
{
    std::istringstream in(reply);
    std::string ok;
    int fields[7] = {0};
    in >> ok;
    for (int& f : fields)
        in >> f;
    return {fields[5], fields[6]};
}

TEST_F(SlotEventsTest, TheChainerIsToldTheGroupLatencyToAlignTo)
{
    void* rack = FilledRack();
    ASSERT_EQ(TQCSetRackGroup(rack, 3), 0);
    // No fixed latency anywhere: nothing to align to.
    EXPECT_EQ(Values(Run(rack, "query 2")), std::make_pair(0, 0));
    // Group 3 fixed at 64 samples (640 tenths).
    ASSERT_EQ(TQCSetGroupLatencyAlignment(m_Engine, 3, 2, 0, 640), 0);
    EXPECT_EQ(Values(Run(rack, "query 2")), std::make_pair(64, 1));
    // The entry for racks without a group comes first when it is fixed.
    ASSERT_EQ(TQCSetGroupLatencyAlignment(m_Engine, -1, 2, 0, 1285), 0);
    EXPECT_EQ(Values(Run(rack, "query 2")), std::make_pair(128, 1));
    // Aligning to the largest plug-in latency is no fixed value.
    ASSERT_EQ(TQCSetGroupLatencyAlignment(m_Engine, -1, 1, 0, 0), 0);
    ASSERT_EQ(TQCSetGroupLatencyAlignment(m_Engine, 3, 1, 0, 0), 0);
    EXPECT_EQ(Values(Run(rack, "query 2")), std::make_pair(0, 0));
}

TEST_F(SlotEventsTest, PasteCodesKeepOrMarkTheSnapshotAndPropagationIsAnnounced)
{
    void* source = FilledRack();
    Run(source, "copy 2");
    // A settings paste (2): the snapshot-dirty state is the chainer's business.
    TQCSetSnapshotDirty(m_Engine, false, true);
    m_GUI.calls.clear();
    Run(source, "notify 21 0 2 -1 -1 -1 2 0"); // onto the same plug-in
    EXPECT_EQ(m_GUI.Count(9), 0u);
    // An insert (0) restores the snapshot's clean state and says so.
    m_GUI.calls.clear();
    Run(source, "notify 21 0 5 -1 -1 -1 0 0");
    EXPECT_EQ(Slots(source), "TGAN,TCMP,TDLY,TGAN,TCMP,TDLY,-,-");
    bool dirty = true;
    int current = 0;
    TQCGetCurrentSnapshot(m_Engine, &current, &dirty);
    EXPECT_FALSE(dirty);
    EXPECT_GE(m_GUI.Count(9), 1u);
    // Code 5: propagation of the slot into the GUI's selection, then reason 40.
    m_GUI.calls.clear();
    Run(source, "notify 5 0 1 -1 -1 -1 1 0");
    EXPECT_EQ(m_GUI.Count(30), 1u);
    EXPECT_EQ(m_GUI.Count(40), 1u);
    EXPECT_EQ(m_Core->LastChangedSlot(), 1);
}

} // namespace
