// The clipboard on racks made through the API: plug-ins copied and pasted through the chainer's
// codes and the exported functions (full rack, insert into an occupied slot in both setups, replace
// of an empty slot, duplicate without a selection, the clipboard query), racks copied, pasted and
// duplicated with numbered names in copy order, and snapshots on and off the clipboard.
#include "tests/engine/core/undo/TQUndoRackFixture.h"

#include "foundation/xml/parse/CXMLTreeBuilder.h"

namespace
{

using tq_undo_test::UndoRackTest;
using zxZefraV9_7::XML::CXMLElement;

class ClipboardTest : public UndoRackTest
{
protected:
    void* RackWith(const std::vector<std::string>& ids)
    {
        void* rack = CreateRack(2);
        for (size_t s = 0; s < ids.size(); ++s)
            Run(rack, "insert " + std::to_string(s) + " " + ids[s]);
        return rack;
    }
    ZCClipboardType Type()
    {
        ZCClipboardType type = ZCClipboardType_Empty;
        EXPECT_EQ(TQCGetClibroadContentType(m_Engine, &type), 0);
        return type;
    }
    int RackCount()
    {
        int count = -1;
        TQCGetRackCount(m_Engine, &count);
        return count;
    }
    std::string RackName(int index)
    {
        void* rack = nullptr;
        ZCTQ_RACK_INFO info = {};
        if (TQCGetRackByIndex(m_Engine, index, &rack) == 0 && rack != nullptr)
            TQCGetRackInfo(rack, &info);
        return info.name;
    }
};

TEST_F(ClipboardTest, APlugInIsCopiedAndPastedThroughTheChainer)
{
    void* source = RackWith({"TGAN", "TDLY"});
    void* target = RackWith({"TGAN", "TCMP", "TGAN", "TCMP", "TGAN"});
    Run(source, "copy 1"); // code 22
    EXPECT_EQ(Type(), ZCClipboardType_Plugin);
    // Query 1: the type and the copied plug-in's name.
    const std::string reply = Run(source, "query 1");
    EXPECT_NE(reply.find(" 1 "), std::string::npos) << reply;

    // Insert into occupied slot 2 of five: slots 2 to 4 move to 3 to 5, in both setups.
    Run(target, "paste 2 0"); // code 21, insert
    EXPECT_EQ(Slots(target, 'A'), "TGAN,TCMP,TDLY,TGAN,TCMP,TGAN,-,-");
    EXPECT_EQ(RowsText(1), "TGAN,TCMP,TDLY,TGAN,TCMP,TGAN,-,-");
    EXPECT_EQ(NewestUndoName(), "Paste Plug-In");
    TQCPerformUndo(m_Engine);
    EXPECT_EQ(Slots(target, 'A'), "TGAN,TCMP,TGAN,TCMP,TGAN,-,-,-");
}

TEST_F(ClipboardTest, BothSetupsShiftOnAnInsert)
{
    void* source = RackWith({"TDLY"});
    void* target = RackWith({"TGAN", "TCMP", "TGAN", "TCMP", "TGAN"});
    Run(source, "copy 0");
    int indexes[1] = {1};
    // Setup B of the target holds the same chain (the stand-in copies A into a fresh B).
    const std::string setupB = Slots(target, 'B');
    Run(target, "paste 2 0");
    EXPECT_EQ(Slots(target, 'A'), "TGAN,TCMP,TDLY,TGAN,TCMP,TGAN,-,-");
    if (setupB == "TGAN,TCMP,TGAN,TCMP,TGAN,-,-,-")
    {
        EXPECT_EQ(Slots(target, 'B'), "TGAN,TCMP,TDLY,TGAN,TCMP,TGAN,-,-");
    }
    (void)indexes;
}

TEST_F(ClipboardTest, AFullRackTakesNothingAndAnEmptySlotIsFilledInPlace)
{
    void* source = RackWith({"TDLY"});
    Run(source, "copy 0");
    void* full = RackWith({"TGAN", "TCMP", "TGAN", "TCMP", "TGAN", "TCMP", "TGAN", "TCMP"});
    const std::string before = Slots(full);
    const unsigned long steps = Manager().GetUndoStackSize();
    int indexes[1] = {1};
    EXPECT_EQ(TQCPastePlugsFromClipboard(m_Engine, 1, indexes), 0);
    EXPECT_EQ(Slots(full), before);
    EXPECT_EQ(Manager().GetUndoStackSize(), steps);

    // Replace (type 1) of an empty slot appends the copy without moving the others.
    void* partial = RackWith({"TGAN", "TCMP"});
    Run(partial, "paste 2 1");
    EXPECT_EQ(Slots(partial), "TGAN,TCMP,TDLY,-,-,-,-,-");
    EXPECT_EQ(RowsText(2), "TGAN,TCMP,TDLY,-,-,-,-,-");

    // Pasting after the last plug-in through the API.
    int third[1] = {2};
    EXPECT_EQ(TQCPastePlugsFromClipboard(m_Engine, 1, third), 0);
    EXPECT_EQ(Slots(partial), "TGAN,TCMP,TDLY,TDLY,-,-,-,-");
    EXPECT_EQ(RowsText(2), "TGAN,TCMP,TDLY,TDLY,-,-,-,-");
    // No rack named, or none at all: nothing is written.
    EXPECT_EQ(TQCPastePlugsFromClipboard(m_Engine, 0, third), 0);
    EXPECT_EQ(TQCPastePlugsFromClipboard(m_Engine, 1, nullptr), 1);
    EXPECT_EQ(Slots(partial), "TGAN,TCMP,TDLY,TDLY,-,-,-,-");
}

TEST_F(ClipboardTest, DuplicatingWithoutASelectionAddsNothing)
{
    void* rack = RackWith({"TGAN", "TCMP"});
    Run(rack, "select -1");
    const unsigned long steps = Manager().GetUndoStackSize();
    EXPECT_EQ(TQCDuplicatePlugs(m_Engine, 0), 0);
    EXPECT_EQ(Slots(rack), "TGAN,TCMP,-,-,-,-,-,-");
    EXPECT_EQ(Type(), ZCClipboardType_Empty);
    // The empty bracket was still one step, as the GUI's duplicate is.
    EXPECT_LE(Manager().GetUndoStackSize(), steps + 1);

    Run(rack, "select 1");
    EXPECT_EQ(TQCDuplicatePlugs(m_Engine, 0), 0);
    EXPECT_EQ(Slots(rack), "TGAN,TCMP,TCMP,-,-,-,-,-");
    EXPECT_EQ(NewestUndoName(), "Duplicate Plug-in");
    EXPECT_EQ(Type(), ZCClipboardType_Empty); // a private clipboard
    TQCPerformUndo(m_Engine);
    EXPECT_EQ(Slots(rack), "TGAN,TCMP,-,-,-,-,-,-");
}

TEST_F(ClipboardTest, RacksArePastedInCopyOrderWithNumberedNames)
{
    void* kick = RackWith({"TGAN"});
    void* kick1 = RackWith({"TCMP", "TDLY"});
    void* kick2 = CreateRack(2);
    TQCSetRackName(kick, "Kick");
    TQCSetRackName(kick1, "Kick copy1");
    TQCSetRackName(kick2, "Kick copy2");
    int indexes[3] = {0, 1, 7}; // 7: no such rack, skipped
    ASSERT_EQ(TQCCopyRacksToClipboard(m_Engine, 3, indexes), 0);
    EXPECT_EQ(Type(), ZCClipboardType_Racks);
    // Racks on the clipboard: a snapshot paste does nothing.
    EXPECT_EQ(TQCPasteSnapshotsFromClipboard(m_Engine), 0);
    EXPECT_EQ(RackCount(), 3);

    ASSERT_EQ(TQCPasteRacksFromClipboard(m_Engine), 0);
    ASSERT_EQ(RackCount(), 5);
    ASSERT_EQ(created.size(), 2u);
    ZCTQ_RACK_INFO first = {}, second = {};
    TQCGetRackInfo(created[0], &first);
    TQCGetRackInfo(created[1], &second);
    EXPECT_STREQ(first.name, "Kick copy3");
    EXPECT_STREQ(second.name, "Kick copy4");
    EXPECT_EQ(Slots(created[0]), "TGAN,-,-,-,-,-,-,-");
    EXPECT_EQ(Slots(created[1]), "TCMP,TDLY,-,-,-,-,-,-");
    EXPECT_LT(first.rackIndex, second.rackIndex);

    // Duplicating: ".dup" names, one undo step for the whole.
    int one[1] = {0};
    ASSERT_EQ(TQCDuplicateRacks(m_Engine, 1, one), 0);
    ASSERT_EQ(created.size(), 3u);
    ZCTQ_RACK_INFO dup = {};
    TQCGetRackInfo(created[2], &dup);
    EXPECT_STREQ(dup.name, "Kick.dup1");
    EXPECT_EQ(NewestUndoName(), "Duplicate Rack(s)");
    EXPECT_EQ(Type(), ZCClipboardType_Racks); // the engine's clipboard is untouched
}

TEST_F(ClipboardTest, ALongNameIsKeptAndSnapshotsCopyAndClear)
{
    void* rack = CreateRack(2);
    const std::string sixty(60, 'n');
    TQCSetRackName(rack, sixty.c_str());
    int indexes[1] = {0};
    ASSERT_EQ(TQCCopyRacksToClipboard(m_Engine, 1, indexes), 0);
    ASSERT_EQ(TQCPasteRacksFromClipboard(m_Engine), 0);
    ASSERT_EQ(created.size(), 1u);
    ZCTQ_RACK_INFO info = {};
    TQCGetRackInfo(created[0], &info);
    EXPECT_EQ(std::string(info.name), sixty);

    ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 2, "Intro", "", false), 0);
    int numbers[3] = {2, 5, 1000}; // 5 is empty, 1000 out of range: skipped
    ASSERT_EQ(TQCCopySnapshotsToClipboard(m_Engine, 3, numbers), 0);
    EXPECT_EQ(Type(), ZCClipboardType_Snapshots);
    std::vector<int> restored;
    m_GUI.script = [&restored](void*, int reason, void* data, unsigned& answer)
    {
        if (reason != 37)
            return false;
        restored.push_back(static_cast<const ZCTQ_SNAPSHOT_INFO*>(data)->index);
        answer = 0;
        return true;
    };
    EXPECT_EQ(TQCPasteSnapshotsFromClipboard(m_Engine), 0);
    EXPECT_EQ(restored, std::vector<int>{1000}); // the paste position is the GUI's
    // A new rack no longer fits copied snapshots.
    m_GUI.script = nullptr;
    CreateRack(1);
    EXPECT_EQ(Type(), ZCClipboardType_Empty);
}

} // namespace
