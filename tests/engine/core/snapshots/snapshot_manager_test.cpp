// The snapshot manager over the engine's real session file: number checks, duplicates with their
// names, lookups by name.
#include "tests/engine/core/snapshots/TQSnapshotFixture.h"

#include "session/records/SnapShotData.h"

using namespace tq_engine_test;

// With 1000 slots the valid numbers are 0 to 999, so 1000 and the negatives test both edges.
// Refusals come in two forms: get, recall and store answer -7971, while create, rename, delete and
// duplicate answer 0, so a 0 from those does not prove that anything was done.
TEST(SnapshotManagerAlone, NumbersOutsideTheSlotsNeverReachTheSession)
{
    // No session at all: a call that reached it would crash.
    ZCSnapshotManager manager(nullptr, 1000);
    tq_session::ZSTQSnapshot info;
    info.m_name = "kept";
    tq_session::MapRecalledSnapshotRacksPlugins changed;
    tq_session::SnapShotData content;
    EXPECT_EQ(manager.GetSnapshot(info, 1000), -7971);
    EXPECT_EQ(manager.GetSnapshot(info, -1), -7971);
    EXPECT_EQ(info.m_name, "kept");
    EXPECT_EQ(manager.RecallSnapshot(1000, changed), -7971);
    EXPECT_EQ(manager.StoreSnapshot(content, 1000, false), -7971);
    EXPECT_EQ(manager.CreateNewSnapshot("x", 1000, ""), 0);
    EXPECT_EQ(manager.RenameSnapshot("x", -3), 0);
    EXPECT_EQ(manager.DeleteSnapshot(1000), 0);
    // Empty lists also answer 0 before the session is needed.
    EXPECT_EQ(manager.DeleteMultipleSnapshots({}), 0);
    EXPECT_EQ(manager.PropagateRackToSnapshots(0, {}), 0);
    EXPECT_EQ(manager.PropagatePluginToSnapshots(0, 1, {}), 0);
    EXPECT_EQ(manager.DuplicateSnapshot({1000, -1}, 5), 0);
}

TEST_F(SnapshotTest, ManagerAnswersFromTheSession)
{
    // A number past the last slot reads as empty, just like the unused slot 4.
    EXPECT_TRUE(Manager().IsSnapshotEmpty(1000));
    EXPECT_TRUE(Manager().IsSnapshotEmpty(4));
    EXPECT_EQ(Manager().GetNumOfOccupiedSnapshots(), 0);
    // This is one past the highest occupied slot, hence 0 for an empty session and 10 once slot 9
    // is filled.
    EXPECT_EQ(Manager().GetLastSnapshot(), 0);
    ASSERT_EQ(Manager().CreateNewSnapshot("Verse", 4, "quiet"), 0);
    ASSERT_EQ(Manager().CreateNewSnapshot("Chorus", 9, ""), 0);
    EXPECT_FALSE(Manager().IsSnapshotEmpty(4));
    EXPECT_TRUE(Manager().isSnapshotExist("Verse"));
    EXPECT_FALSE(Manager().isSnapshotExist("Bridge"));
    EXPECT_EQ(Manager().IndexFromName("Chorus"), 9);
    // An unknown name gives -2, not -1.
    EXPECT_EQ(Manager().IndexFromName("Bridge"), -2);
    EXPECT_EQ(Manager().GetNumOfOccupiedSnapshots(), 2);
    EXPECT_EQ(Manager().GetLastSnapshot(), 10);
    tq_session::ZSTQSnapshot info;
    ASSERT_EQ(Manager().GetSnapshot(info, 4), 0);
    EXPECT_EQ(info.m_name, "Verse");
    EXPECT_EQ(info.m_note, "quiet");
    // An empty slot answers 0 and leaves the record as it was.
    info.m_name = "untouched";
    EXPECT_EQ(Manager().GetSnapshot(info, 5), 0);
    EXPECT_EQ(info.m_name, "untouched");
}

TEST_F(SnapshotTest, DuplicatesSkipBadSourcesWithoutUsingUpTargets)
{
    ASSERT_EQ(Manager().CreateNewSnapshot("Three", 3, "n3"), 0);
    ASSERT_EQ(Manager().CreateNewSnapshot("Five", 5, ""), 0);
    // Targets advance only for copied sources: 3 goes to 10, 2000 is skipped, and 5 goes to 11,
    // leaving 12 empty.
    ASSERT_EQ(Manager().DuplicateSnapshot({3, 2000, 5}, 10), 0);
    EXPECT_EQ(NameOf(10), "Three Copy");
    EXPECT_EQ(NameOf(11), "Five Copy");
    EXPECT_TRUE(Manager().IsSnapshotEmpty(12));
    tq_session::ZSTQSnapshot info;
    ASSERT_EQ(Manager().GetSnapshot(info, 10), 0);
    EXPECT_EQ(info.m_note, "n3");
    // An empty source and a target past the last slot are skipped as well.
    ASSERT_EQ(Manager().DuplicateSnapshot({7, 3}, 999), 0);
    EXPECT_EQ(NameOf(999), "Three Copy 2");
    ASSERT_EQ(Manager().DuplicateSnapshot({3}, 1000), 0);
    // The five are 3, 5, 10, 11 and 999; the copy aimed at 1000 added none.
    EXPECT_EQ(Manager().GetNumOfOccupiedSnapshots(), 5);
}

TEST_F(SnapshotTest, UniqueNamesStayWithinSixtyThreeCharacters)
{
    const std::string name(62, 'n');
    ASSERT_EQ(Manager().CreateNewSnapshot(name, 0, ""), 0);
    ASSERT_EQ(Manager().DuplicateSnapshot({0}, 1), 0);
    ASSERT_EQ(Manager().DuplicateSnapshot({0}, 2), 0);
    // The base name is cut to make room for the suffix: 58 + 5 characters for " Copy", then 56 + 7
    // for " Copy 2", 63 both times.
    EXPECT_EQ(NameOf(1), std::string(58, 'n') + " Copy");
    EXPECT_EQ(NameOf(2), std::string(56, 'n') + " Copy 2");
    // Two sources of one name copied at once get two names.
    ASSERT_EQ(Manager().CreateNewSnapshot("Intro", 10, ""), 0);
    ASSERT_EQ(Manager().CreateNewSnapshot("Intro", 11, ""), 0);
    // The name given to the first copy must already count as taken when the second is named.
    ASSERT_EQ(Manager().DuplicateSnapshot({10, 11}, 20), 0);
    EXPECT_EQ(NameOf(20), "Intro Copy");
    EXPECT_EQ(NameOf(21), "Intro Copy 2");
    std::string pasted = "Intro";
    // The string is changed in place to the next free name, as slots 20 and 21 hold the first two.
    Manager().UpdateNewNameForPasteAndDuplicate(pasted);
    EXPECT_EQ(pasted, "Intro Copy 3");
}

TEST_F(SnapshotTest, ContentGoesBackUnderAUniqueName)
{
    ASSERT_EQ(Manager().CreateNewSnapshot("Outro", 2, "end"), 0);
    tq_session::SnapShotData content;
    ASSERT_EQ(Manager().GetSnapshot(content, 2), 0);
    EXPECT_EQ(content.m_name, "Outro");
    // With true, the name is made unique, because slot 2 still holds "Outro".
    ASSERT_EQ(Manager().StoreSnapshot(content, 6, true), 0);
    EXPECT_EQ(NameOf(6), "Outro Copy");
    ASSERT_EQ(Manager().DeleteSnapshot(2), 0);
    tq_session::SnapShotData again;
    ASSERT_EQ(Manager().GetSnapshot(again, 6), 0);
    // The content read from slot 6 carries "Outro Copy", so the old name is put back by hand. Slot
    // 2 was deleted, which leaves that name free, and false stores it as given.
    again.m_name = "Outro";
    ASSERT_EQ(Manager().StoreSnapshot(again, 2, false), 0);
    EXPECT_EQ(NameOf(2), "Outro");
}
