// Undo and redo end to end on racks made through the API: a deleted rack comes back with its name
// and chain, an inserted plug-in goes again from the chain and the rows, a slot's recall-safe flag
// and hot plug-in go back and forth through the chainer, and rack settings through the GUI's calls.
#include "tests/engine/core/undo/TQUndoRackFixture.h"

namespace
{

using tq_undo_test::UndoRackTest;

TEST_F(UndoRackTest, ADeletedRackComesBackWithItsNameAndChain)
{
    void* rack = CreateRack(2);
    ASSERT_NE(rack, nullptr);
    ASSERT_EQ(TQCSetRackName(rack, "Kick"), 0);
    Run(rack, "insert 0 TGAN");
    Run(rack, "insert 1 TDLY");
    ReleaseRack(rack);
    int count = -1;
    TQCGetRackCount(m_Engine, &count);
    ASSERT_EQ(count, 0);
    EXPECT_EQ(NewestUndoName(), "Delete Rack(s)");

    EXPECT_EQ(TQCPerformUndo(m_Engine), 0);
    ASSERT_EQ(created.size(), 1u);
    ASSERT_NE(created[0], nullptr);
    TQCGetRackCount(m_Engine, &count);
    EXPECT_EQ(count, 1);
    ZCTQ_RACK_INFO info;
    ASSERT_EQ(TQCGetRackInfo(created[0], &info), 0);
    EXPECT_STREQ(info.name, "Kick");
    EXPECT_EQ(Slots(created[0]), "TGAN,TDLY,-,-,-,-,-,-");
    EXPECT_EQ(RowsText(0), "TGAN,TDLY,-,-,-,-,-,-");
    // Re-creating it was not recorded again: the history holds the deletion's step on redo.
    EXPECT_EQ(Manager().GetRedoStackSize(), 1u);

    // Redo deletes it again through the GUI.
    EXPECT_EQ(TQCPerformRedo(m_Engine), 0);
    TQCGetRackCount(m_Engine, &count);
    EXPECT_EQ(count, 0);
}

TEST_F(UndoRackTest, AnInsertedPlugInIsUndoneFromTheChainAndTheRows)
{
    void* rack = CreateRack(2);
    Run(rack, "insert 0 TGAN");
    Run(rack, "insert 1 TCMP");
    const std::string before = Slots(rack);
    Run(rack, "insert 2 TDLY");
    EXPECT_EQ(NewestUndoName(), "Insert Plug-In");
    EXPECT_EQ(RowsText(0), "TGAN,TCMP,TDLY,-,-,-,-,-");
    m_GUI.calls.clear();
    EXPECT_EQ(TQCPerformUndo(m_Engine), 0);
    EXPECT_EQ(Slots(rack), before);
    EXPECT_EQ(RowsText(0), "TGAN,TCMP,-,-,-,-,-,-");
    EXPECT_EQ(m_GUI.Count(26), 1u); // a plug-in goes: asked once
    EXPECT_EQ(TQCPerformRedo(m_Engine), 0);
    EXPECT_EQ(Slots(rack), "TGAN,TCMP,TDLY,-,-,-,-,-");
    EXPECT_EQ(RowsText(0), "TGAN,TCMP,TDLY,-,-,-,-,-");

    // A refused question leaves the step where it was.
    contentAnswer = 0;
    EXPECT_EQ(TQCPerformUndo(m_Engine), 0);
    EXPECT_EQ(Slots(rack), "TGAN,TCMP,TDLY,-,-,-,-,-");
    EXPECT_EQ(Manager().GetRedoStackSize(), 0u);
}

TEST_F(UndoRackTest, RecallSafeAndHotPlugInGoBackAndForth)
{
    void* rack = CreateRack(2);
    Run(rack, "insert 0 TGAN");
    Run(rack, "insert 1 TCMP");
    auto field = [this, rack](const std::string& key)
    {
        const std::string dump = Dump(rack);
        const size_t line = dump.find("slot A 1:");
        const size_t at = dump.find(" " + key + "=", line);
        return std::atoi(dump.c_str() + at + key.size() + 2);
    };
    Run(rack, "recallsafe 1");
    ASSERT_EQ(field("recallsafe"), 1);
    EXPECT_EQ(NewestUndoName(), "Plug-In Recall Safe");
    TQCPerformUndo(m_Engine);
    EXPECT_EQ(field("recallsafe"), 0);
    TQCPerformRedo(m_Engine);
    EXPECT_EQ(field("recallsafe"), 1);

    Run(rack, "hot 1 3");
    ASSERT_EQ(field("hot"), 3);
    EXPECT_EQ(NewestUndoName(), "Hot Plug-In");
    const unsigned long steps = Manager().GetUndoStackSize();
    TQCPerformUndo(m_Engine);
    EXPECT_EQ(field("hot"), -1);
    TQCPerformRedo(m_Engine);
    EXPECT_EQ(field("hot"), 3);
    EXPECT_EQ(Manager().GetUndoStackSize(), steps);
}

TEST_F(UndoRackTest, RackSettingsAreUndoneThroughTheGUI)
{
    void* rack = CreateRack(2);
    ASSERT_EQ(TQCSetRackName(rack, "Bass"), 0);
    ASSERT_EQ(TQCSetRackGroup(rack, 4), 0);
    ASSERT_EQ(TQCSetRackRecallSafe(rack, true), 0);
    EXPECT_EQ(NewestUndoName(), "Rack(s) Recall Safe");
    ZCTQ_RACK_INFO info;
    TQCPerformUndo(m_Engine);
    TQCGetRackInfo(rack, &info);
    EXPECT_FALSE(info.recallSafe);
    TQCPerformUndo(m_Engine);
    TQCGetRackInfo(rack, &info);
    EXPECT_EQ(info.group, -1);
    TQCPerformUndo(m_Engine);
    TQCGetRackInfo(rack, &info);
    EXPECT_STREQ(info.name, "Untitled");
    TQCPerformRedo(m_Engine);
    TQCGetRackInfo(rack, &info);
    EXPECT_STREQ(info.name, "Bass");
}

TEST_F(UndoRackTest, UndoingARackMoveHandsTheGUITheNewAndTheOldPlace)
{
    void* first = CreateRack(2);
    CreateRack(2);
    ASSERT_EQ(TQCSetRackIndex(first, 4, true), 0);
    EXPECT_EQ(NewestUndoName(), "Move Rack(s)");
    std::vector<std::pair<int, int>> moves;
    m_GUI.script = [&moves](void*, int reason, void* data, unsigned&)
    {
        if (reason == 33)
        {
            const ZCTQ_RACK_INFO* info = static_cast<const ZCTQ_RACK_INFO*>(data);
            moves.emplace_back(info->rackIndex, info->monitor); // offsets 64 and 132
        }
        return false;
    };
    TQCPerformUndo(m_Engine);
    TQCPerformRedo(m_Engine);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0], std::make_pair(4, 0));
    EXPECT_EQ(moves[1], std::make_pair(0, 4));
}

} // namespace
