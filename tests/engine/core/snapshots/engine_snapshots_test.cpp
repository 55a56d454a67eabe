// Snapshots in the engine over its real working session: store, recall, hot numbers, names, notes,
// clearing, copying, moving and restoring, with the store's failures surfacing as errors.
#include "tests/engine/core/snapshots/TQSnapshotFixture.h"

#include "session/records/SnapShotData.h"

#include <atomic>
#include <thread>

using namespace tq_engine_test;

namespace
{
// Makes hot_snapshots refuse every write (the select records its last recalled snapshot there).
const char* const kFailHotWrites =
    "CREATE TRIGGER fail_hot_update BEFORE UPDATE ON hot_snapshots BEGIN SELECT RAISE(ABORT, 'test'); END;"
    "CREATE TRIGGER fail_hot_insert BEFORE INSERT ON hot_snapshots BEGIN SELECT RAISE(ABORT, 'test'); END;";
// Makes storing over a snapshot fail (it rewrites the snapshot's plug-in rows).
const char* const kFailSnapshotRows =
    "CREATE TRIGGER fail_rows_update BEFORE UPDATE ON snapshot_plugin WHEN NEW.snapshot_id != -1 BEGIN "
    "SELECT RAISE(ABORT, 'test'); END;"
    "CREATE TRIGGER fail_rows_insert BEFORE INSERT ON snapshot_plugin WHEN NEW.snapshot_id != -1 BEGIN "
    "SELECT RAISE(ABORT, 'test'); END;";
} // namespace

// Valid numbers are 0 to 999. The core methods answer a bad number with -1, which the TQC
// functions turn into 1. A store that succeeds clears the changed flag, while one that fails must
// leave it on, so that the user's unsaved changes still show as unsaved.
TEST_F(SnapshotTest, StoreChecksTheNumberAndClearsTheCurrentFlag)
{
    EXPECT_EQ(Core().StoreSnapshot(1000), -1);
    EXPECT_EQ(Core().StoreSnapshot(-1), -1);
    EXPECT_EQ(TQCStoreSnapshot(m_Engine, 1000), 1);
    ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 999, "Last", "", false), 0);
    EXPECT_EQ(Current(), 999);
    ASSERT_EQ(TQCSetSnapshotDirty(m_Engine, true, true), 0);
    EXPECT_EQ(TQCStoreSnapshot(m_Engine, 999), 0);
    bool dirty = true;
    int current = -1;
    ASSERT_EQ(TQCGetCurrentSnapshot(m_Engine, &current, &dirty), 0);
    EXPECT_FALSE(dirty);
    // Storing into an empty slot is the store's failure, reported and not a success.
    ASSERT_EQ(TQCSetSnapshotDirty(m_Engine, true, true), 0);
    // Number 5 is in range but holds no snapshot, so the call passes the number check and fails
    // later, with a code other than -1. The slot must stay empty afterwards.
    EXPECT_EQ(Core().StoreSnapshot(5), -15501) << "the store fails inside its batch";
    EXPECT_TRUE(Core().IsSnapshotDirty());
    EXPECT_TRUE(Manager().IsSnapshotEmpty(5));
}

TEST_F(SnapshotTest, AFailingStoreReportsTheMappedErrorAndKeepsTheChangedFlag)
{
    AddRackRow(0, {"a0", "a1"});
    // Snapshot 3 has to exist before the triggers do, because they refuse new snapshot rows as
    // well as changed ones.
    ASSERT_EQ(Core().AddNewSnapshot(3, "Three", "", false), 0);
    WithEngineStopped(kFailSnapshotRows);
    // The triggers skip rows whose snapshot_id is -1, and this edit of the live preset has to
    // succeed while they are in place.
    ASSERT_TRUE(Session().i_set_plug_preset(0, 1, "changed").ok());
    ASSERT_EQ(Core().AddNewSnapshot(4, "Four", "", false), -1) << "the trigger refuses the new rows too";
    // Recalling 3 makes it current again. The preset is then edited once more, so the live state
    // differs from what 3 holds and the store below has something to rewrite.
    ASSERT_EQ(Core().RecallSnapshot(3), 0);
    ASSERT_TRUE(Session().i_set_plug_preset(0, 1, "changed").ok());
    ASSERT_EQ(Core().SetSnapshotDirty(true, true), 0);
    EXPECT_NE(Core().StoreSnapshot(3), 0);
    EXPECT_TRUE(Core().IsSnapshotDirty());
    EXPECT_NE(TQCStoreSnapshot(m_Engine, 3), 0);
}

// Both snapshots are taken from the same live rack with preset "a0", so going from 2 to 1 needs no
// reload. The recall must still do its bookkeeping: current number, changed flag and session flag.
// The second half makes the bookkeeping write itself fail.
TEST_F(SnapshotTest, RecallMakesCurrentAndAFailedSelectChangesNothing)
{
    AddRackRow(0, {"a0"});
    ASSERT_EQ(Core().AddNewSnapshot(1, "One", "", false), 0);
    ASSERT_EQ(Core().AddNewSnapshot(2, "Two", "", false), 0);
    ASSERT_EQ(Core().SetSessionDirty(false), 0);
    ASSERT_EQ(Core().SetSnapshotDirty(true, true), 0);
    // Cleared once more right before the recall, so that the session flag seen on afterwards was
    // set by the recall.
    ASSERT_EQ(Core().SetSessionDirty(false), 0);
    // Nothing differs: no rack reloaded, yet current, flag cleared, session changed.
    ASSERT_EQ(TQCRecallSnapshot(m_Engine, 1), 0);
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(Core().LastRecallReloads(), 0);
    EXPECT_FALSE(Core().IsSnapshotDirty());
    EXPECT_TRUE(Core().IsSessionDirty());
    // Recall has its own code for a number out of range, not the -1 of the store and naming
    // methods, and the current snapshot stays at 1.
    EXPECT_EQ(Core().RecallSnapshot(1000), -7971);
    EXPECT_EQ(Current(), 1);

    WithEngineStopped(kFailHotWrites);
    // Read after the restart, since the comparison must be with what the reopened engine holds.
    const int before = Current();
    ASSERT_EQ(Core().SetSnapshotDirty(true, true), 0);
    // The write of the last recalled snapshot hits the trigger, so neither the current number nor
    // the changed flag may have moved by the time the error returns.
    EXPECT_NE(Core().RecallSnapshot(2), 0);
    EXPECT_EQ(Current(), before);
    EXPECT_TRUE(Core().IsSnapshotDirty());
}

// A snapshot has at most one hot number. Giving 12 the number 3 while it has 5 both frees 5 and
// assigns 3, and the pair counts as a single undo step.
TEST_F(SnapshotTest, HotNumbersMoveWithOneUndoAndMinusOneRemoves)
{
    ASSERT_EQ(Core().AddNewSnapshot(12, "Hot", "", false), 0);
    ASSERT_EQ(TQCSetHotSnapshot(m_Engine, 5, 12), 0);
    const int undoBefore = UndoDepth();
    ASSERT_EQ(TQCSetHotSnapshot(m_Engine, 3, 12), 0);
    EXPECT_EQ(UndoDepth(), undoBefore + 1);
    int number = 0;
    ASSERT_EQ(TQCGetSnapshotNumberForHotSnapshot(m_Engine, 5, &number), 0);
    EXPECT_EQ(number, -1);
    ASSERT_EQ(TQCGetSnapshotNumberForHotSnapshot(m_Engine, 3, &number), 0);
    EXPECT_EQ(number, 12);
    ZCTQ_SNAPSHOT_INFO info;
    ASSERT_EQ(TQCGetSnapshotInfo(m_Engine, 12, &info), 0);
    EXPECT_EQ(info.hotNumber, 3);
    // Assigning again records nothing.
    ASSERT_EQ(TQCSetHotSnapshot(m_Engine, 3, 12), 0);
    EXPECT_EQ(UndoDepth(), undoBefore + 1);
    // Hot number -1 takes the assignment away. The undo depth stays where it was, so the removal
    // adds no step of its own.
    ASSERT_EQ(TQCSetHotSnapshot(m_Engine, -1, 12), 0);
    EXPECT_EQ(UndoDepth(), undoBefore + 1);
    ASSERT_EQ(TQCGetSnapshotNumberForHotSnapshot(m_Engine, 3, &number), 0);
    EXPECT_EQ(number, -1);
    // Hot number 8: refused, nothing written, the out value -1.
    ASSERT_EQ(TQCSetHotSnapshot(m_Engine, 2, 12), 0);
    // The core method takes the snapshot first and the hot number second, the reverse of
    // TQCSetHotSnapshot. Here 12 is the snapshot and 8 the refused hot number.
    EXPECT_EQ(Core().SetHotSnapshot(12, 8), -1);
    EXPECT_EQ(Core().GetSnapshotNumberForHotSnapshot(8, &number), -1);
    EXPECT_EQ(number, -1);
    ASSERT_EQ(TQCGetSnapshotNumberForHotSnapshot(m_Engine, 2, &number), 0);
    EXPECT_EQ(number, 12);
    // The session's rows come back with a reload.
    int last = -5;
    ASSERT_EQ(Core().LoadHotSnapshots(&last), 0);
    ASSERT_EQ(TQCGetSnapshotInfo(m_Engine, 12, &info), 0);
    EXPECT_EQ(info.hotNumber, 2);
}

TEST_F(SnapshotTest, NamingAnEmptySlotCreatesItWithTheSessionClean)
{
    ASSERT_EQ(Core().SetSessionDirty(false), 0);
    // Naming an empty slot creates a snapshot there and makes it current, yet leaves the session
    // flag off. Renaming an existing one, as with the 70 characters below, turns it on, and
    // repeating the same name does not.
    ASSERT_EQ(TQCSetSnapshotName(m_Engine, 40, "Intro", false), 0);
    EXPECT_EQ(Current(), 40);
    EXPECT_FALSE(Core().IsSessionDirty());
    EXPECT_EQ(NameOf(40), "Intro");
    int hot = 0;
    // The hot_snapshots row with hot number -1 keeps the current snapshot's number, so creating 40
    // must have written 40 there.
    ASSERT_TRUE(Session().i_get_snapshot_number_from_hot_number(hot, -1).ok());
    EXPECT_EQ(hot, 40);
    ASSERT_EQ(TQCSetSnapshotName(m_Engine, 40, "Intro", false), 0);
    EXPECT_FALSE(Core().IsSessionDirty());
    ASSERT_EQ(TQCSetSnapshotName(m_Engine, 40, std::string(70, 'x').c_str(), false), 0);
    EXPECT_TRUE(Core().IsSessionDirty());
    // The name reads back as 63 of the 70 characters given.
    EXPECT_EQ(NameOf(40), std::string(63, 'x'));
    EXPECT_EQ(Core().SetSnapshotName(1000, "x", false), -1);
    EXPECT_EQ(Core().SetSnapshotName(1, nullptr, false), -1);
    EXPECT_EQ(TQCSetSnapshotName(m_Engine, 1, nullptr, false), 1);
}

TEST_F(SnapshotTest, AddNewSnapshotKeepsNameAndWholeNote)
{
    const std::string note(1100, 'n');
    ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 7, "Verse", note.c_str(), false), 0);
    EXPECT_EQ(Current(), 7);
    ZCTQ_SNAPSHOT_INFO info;
    ASSERT_EQ(TQCGetSnapshotInfo(m_Engine, 7, &info), 0);
    EXPECT_STREQ(info.name, "Verse");
    // The info structure returns at most 1023 characters of a note, so the 1100 given here read
    // back shortened.
    EXPECT_EQ(std::string(info.note), std::string(1023, 'n'));
    EXPECT_TRUE(info.occupied);
    EXPECT_EQ(info.index, 7);
    EXPECT_EQ(Core().AddNewSnapshot(1000, "x", "", false), -1);
    EXPECT_EQ(Core().AddNewSnapshot(1, nullptr, "", false), -1);
}

TEST_F(SnapshotTest, ANoteSetTwiceIsWrittenOnceAndMarksOnce)
{
    ASSERT_EQ(Core().AddNewSnapshot(2, "Two", "", false), 0);
    // An empty slot gives -11, apart from the -1 for a number out of range or a null text.
    EXPECT_EQ(Core().SetSnapshotNote(3, "empty slot"), -11);
    EXPECT_EQ(Core().SetSnapshotNote(1000, "x"), -1);
    EXPECT_EQ(Core().SetSnapshotNote(2, nullptr), -1);
    const size_t before = m_GUI.Count(9);
    ASSERT_EQ(TQCSetSnapshotNote(m_Engine, 2, "loud"), 0);
    // The flag is turned off between the two identical notes, so finding it off at the end shows
    // that the second one did not mark the snapshot. Over all three calls the GUI count rises by
    // just one.
    ASSERT_EQ(TQCSetSnapshotDirty(m_Engine, false, false), 0);
    ASSERT_EQ(TQCSetSnapshotNote(m_Engine, 2, "loud"), 0);
    EXPECT_EQ(m_GUI.Count(9), before + 1);
    EXPECT_FALSE(Core().IsSnapshotDirty());
    ZCTQ_SNAPSHOT_INFO info;
    ASSERT_EQ(TQCGetSnapshotInfo(m_Engine, 2, &info), 0);
    EXPECT_STREQ(info.note, "loud");
}

TEST_F(SnapshotTest, CopiesGetCopyNames)
{
    ASSERT_EQ(Core().AddNewSnapshot(0, "Intro", "", false), 0);
    const int one = 0;
    ASSERT_EQ(TQCCopySnapshot(m_Engine, &one, 1, 1), 0);
    // The second copy of 0 finds "Intro Copy" already taken by slot 1, so it gets the number 2 in
    // its name.
    ASSERT_EQ(TQCCopySnapshot(m_Engine, &one, 1, 2), 0);
    EXPECT_EQ(NameOf(1), "Intro Copy");
    EXPECT_EQ(NameOf(2), "Intro Copy 2");
    EXPECT_EQ(TQCCopySnapshot(m_Engine, nullptr, 1, 2), 1);
    EXPECT_EQ(TQCCopySnapshot(m_Engine, &one, 0, 2), 1);
}

TEST_F(SnapshotTest, ClearingKeepsTheNumbersOfTheOthers)
{
    for (int n : {2, 4, 7})
        ASSERT_EQ(Core().AddNewSnapshot(n, ("S" + std::to_string(n)).c_str(), "", false), 0);
    ASSERT_EQ(TQCSetHotSnapshot(m_Engine, 1, 4), 0);
    ASSERT_EQ(Core().RecallSnapshot(7), 0);
    const int cleared[] = {2, 4};
    // Removing 2 and 4 must not close the gaps: 7 keeps its number, its name and its place as
    // current. The hot number 1 that belonged to 4 is released with it.
    ASSERT_EQ(TQCClearMultipleSnapshots(m_Engine, cleared, 2), 0);
    EXPECT_EQ(Current(), 7);
    EXPECT_EQ(NameOf(7), "S7");
    ZCTQ_SNAPSHOT_INFO info;
    ASSERT_EQ(TQCGetSnapshotInfo(m_Engine, 4, &info), 0);
    EXPECT_FALSE(info.occupied);
    EXPECT_EQ(info.hotNumber, -1);
    EXPECT_EQ(TQCClearMultipleSnapshots(m_Engine, nullptr, 2), 1);
    EXPECT_EQ(TQCClearMultipleSnapshots(m_Engine, cleared, 0), 1);
    // Clearing the current snapshot leaves none current.
    ASSERT_EQ(TQCClearSnapshot(m_Engine, 7), 0);
    EXPECT_EQ(Current(), -1);
    int count = -1;
    ASSERT_EQ(TQCGetNumOfOccupiedSnapshots(m_Engine, &count), 0);
    EXPECT_EQ(count, 0);
}

TEST_F(SnapshotTest, ReplaceKeepsSnapshotsMovedOntoEachOther)
{
    ASSERT_EQ(Core().AddNewSnapshot(5, "Five", "", false), 0);
    ASSERT_EQ(Core().AddNewSnapshot(6, "Six", "", false), 0);
    ASSERT_EQ(Core().AddNewSnapshot(7, "Seven", "", false), 0);
    ASSERT_EQ(Core().RecallSnapshot(5), 0);
    // The source and target ranges overlap: 5 goes to 6 while 6 goes to 7. Writing "Five" into 6
    // before "Six" has been picked up would lose "Six". "Seven" is overwritten, leaving two of the
    // three snapshots, and the current number follows "Five" from 5 to 6.
    int moved[] = {5, 6};
    ASSERT_EQ(TQCMoveSnapshots(m_Engine, moved, 6, 2, false), 0);
    EXPECT_TRUE(Manager().IsSnapshotEmpty(5));
    EXPECT_EQ(NameOf(6), "Five");
    EXPECT_EQ(NameOf(7), "Six");
    EXPECT_EQ(Manager().GetNumOfOccupiedSnapshots(), 2) << "Seven, the target, is replaced";
    EXPECT_EQ(Current(), 6);
    // Two snapshots starting at 999 would need slot 1000, so the whole move is refused before
    // anything changes, as the last check on slot 6 confirms.
    int past[] = {6, 7};
    EXPECT_EQ(Core().MoveSnapshots(past, 999, 2, false), -1);
    EXPECT_EQ(Core().MoveSnapshots(nullptr, 1, 1, false), -1);
    EXPECT_EQ(Core().MoveSnapshots(past, 1, 0, false), -1);
    int bad[] = {1000};
    EXPECT_EQ(Core().MoveSnapshots(bad, 1, 1, true), -1);
    EXPECT_EQ(NameOf(6), "Five");
}

TEST_F(SnapshotTest, InsertShiftsAndRefusesPushingPastTheLastSlot)
{
    ASSERT_EQ(Core().AddNewSnapshot(100, "Hundred", "", false), 0);
    ASSERT_EQ(Core().AddNewSnapshot(500, "FiveHundred", "", false), 0);
    ASSERT_EQ(Core().AddNewSnapshot(999, "Last", "", false), 0);
    int listed[] = {500};
    // Inserting at 100 shifts the later snapshots up by one, which would push 999 out of the
    // range. The move is refused and all three snapshots stay in place.
    EXPECT_EQ(TQCMoveSnapshots(m_Engine, listed, 100, 1, true), 1);
    EXPECT_EQ(NameOf(100), "Hundred");
    EXPECT_EQ(NameOf(500), "FiveHundred");
    EXPECT_EQ(NameOf(999), "Last");
    ASSERT_EQ(TQCClearSnapshot(m_Engine, 999), 0);
    ASSERT_EQ(Core().RecallSnapshot(100), 0);
    // With 999 empty the same move works: "FiveHundred" lands on 100 and "Hundred" moves to 101.
    // Both 500 and 501 must be empty, so the moved snapshot leaves no copy behind, neither at its
    // old number nor one place up.
    ASSERT_EQ(TQCMoveSnapshots(m_Engine, listed, 100, 1, true), 0);
    EXPECT_EQ(NameOf(100), "FiveHundred");
    EXPECT_EQ(NameOf(101), "Hundred");
    EXPECT_TRUE(Manager().IsSnapshotEmpty(500));
    EXPECT_TRUE(Manager().IsSnapshotEmpty(501));
    EXPECT_EQ(Current(), 101) << "the current snapshot follows its shifted number";
    // A listed number below the target needs the last slot empty.
    ASSERT_EQ(Core().AddNewSnapshot(999, "Last", "", false), 0);
    int below[] = {100};
    EXPECT_EQ(Core().MoveSnapshots(below, 300, 1, true), -1);
    EXPECT_EQ(NameOf(100), "FiveHundred");
}

TEST_F(SnapshotTest, RestorePutsContentBackAndQueriesAnswer)
{
    ASSERT_EQ(Core().AddNewSnapshot(8, "Eight", "note", false), 0);
    tq_session::SnapShotData content;
    // The content is copied out before the clear, since the restores below work from this object
    // and not from the slot.
    ASSERT_EQ(Manager().GetSnapshot(content, 8), 0);
    ASSERT_EQ(TQCClearSnapshot(m_Engine, 8), 0);
    ASSERT_EQ(TQCRestoreSnapshot(m_Engine, 8, &content, false), 0);
    EXPECT_EQ(NameOf(8), "Eight");
    // The last argument asks for a copy name: false above kept "Eight", and true gives "Eight
    // Copy" because "Eight" is in use again.
    ASSERT_EQ(TQCRestoreSnapshot(m_Engine, 9, &content, true), 0);
    EXPECT_EQ(NameOf(9), "Eight Copy");
    bool inUse = false;
    ASSERT_EQ(TQCIsSnapshotInUse(m_Engine, 9, &inUse), 0);
    EXPECT_TRUE(inUse);
    EXPECT_EQ(TQCIsSnapshotInUse(m_Engine, 1000, &inUse), 1);
    int last = 0;
    EXPECT_EQ(TQCGetLastSnapshotIndex(m_Engine, &last), 0);
    // The result is one past the highest occupied slot: 8 and 9 are in use, so 10.
    EXPECT_EQ(last, 10);
    ASSERT_EQ(TQCRecallSnapshot(m_Engine, 9), 0);
    // This drops only the mark of being current. Snapshot 9 keeps its content, which is why it can
    // still be shifted to 19 below.
    ASSERT_EQ(TQCClearCurrentSnapshot(m_Engine), 0);
    EXPECT_EQ(Current(), -1);
    // Moves everything from 8 on by ten places, so 8 becomes 18 and 9 becomes 19.
    ASSERT_EQ(TQCShiftDownSnapshots(m_Engine, 8, 10), 0);
    EXPECT_EQ(NameOf(18), "Eight");
    EXPECT_EQ(NameOf(19), "Eight Copy");
}

TEST_F(SnapshotTest, BadHandlesGiveThree)
{
    // A block of zero bytes serves as a handle that is not null but is no engine either. It is
    // large and aligned so that a check may read from it as if it were an engine object.
    alignas(16) static char wrong[4096] = {0};
    ZCTQ_SNAPSHOT_INFO info;
    int value = 0;
    bool flag = false;
    float speed = 0;
    for (void* handle : {static_cast<void*>(nullptr), static_cast<void*>(wrong)})
    {
        EXPECT_EQ(TQCStoreSnapshot(handle, 1), 3);
        EXPECT_EQ(TQCRecallSnapshot(handle, 1), 3);
        // The null content does not change the answer: a bad handle gives 3, distinct from the 1
        // used for bad arguments.
        EXPECT_EQ(TQCRestoreSnapshot(handle, 1, nullptr, false), 3);
        EXPECT_EQ(TQCClearSnapshot(handle, 1), 3);
        EXPECT_EQ(TQCClearMultipleSnapshots(handle, &value, 1), 3);
        EXPECT_EQ(TQCCopySnapshot(handle, &value, 1, 2), 3);
        EXPECT_EQ(TQCMoveSnapshots(handle, &value, 2, 1, true), 3);
        EXPECT_EQ(TQCShiftDownSnapshots(handle, 1, 1), 3);
        EXPECT_EQ(TQCAddNewSnapshot(handle, 1, "a", "", false), 3);
        EXPECT_EQ(TQCSetSnapshotName(handle, 1, "a", false), 3);
        EXPECT_EQ(TQCSetSnapshotNote(handle, 1, "a"), 3);
        EXPECT_EQ(TQCGetSnapshotInfo(handle, 1, &info), 3);
        EXPECT_EQ(TQCIsSnapshotInUse(handle, 1, &flag), 3);
        EXPECT_EQ(TQCGetNumOfOccupiedSnapshots(handle, &value), 3);
        EXPECT_EQ(TQCGetLastSnapshotIndex(handle, &value), 3);
        EXPECT_EQ(TQCGetCurrentSnapshot(handle, &value, &flag), 3);
        EXPECT_EQ(TQCClearCurrentSnapshot(handle), 3);
        EXPECT_EQ(TQCSetHotSnapshot(handle, 1, 1), 3);
        EXPECT_EQ(TQCGetSnapshotNumberForHotSnapshot(handle, 1, &value), 3);
        EXPECT_EQ(TQCSetGroupName(handle, 1, "g"), 3);
        EXPECT_EQ(TQCSetGroupLatencyAlignment(handle, 1, 0, 0, 0), 3);
        EXPECT_EQ(TQCGetGroupMaxPluginLatency(handle, 1, &value), 3);
        EXPECT_EQ(TQCIsRackLatencyExceedsGroupLatency(handle, 0, 1, &flag), 3);
        EXPECT_EQ(TQCSetSpeedOfSound(handle, 340), 3);
        EXPECT_EQ(TQCGetSpeedOfSound(handle, &speed), 3);
        EXPECT_EQ(TQCConvertLatencyToRequestedUnit(handle, 0, 1, 1, 48000, 343, &speed), 3);
    }
}

TEST_F(SnapshotTest, DirtyFlagsTurnedOnFromManyThreadsNotifyOnce)
{
    // As the chainers do from the preset-loading threads during a recall.
    for (int round = 0; round < 20; ++round)
    {
        // This is the only reset between rounds, and both counts must rise by one in every round,
        // so the snapshot count depends on it as well as the session count.
        ASSERT_EQ(Core().SetSessionDirty(false), 0);
        const size_t snapshots = m_GUI.Count(9);
        const size_t sessions = m_GUI.Count(8);
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back(
                [&]
                {
                    // Each thread reports in and then spins until all eight are there, so the
                    // calls below collide as closely as possible. If testing and setting a flag
                    // were two separate steps, two threads could both see it off and both notify.
                    ++ready;
                    while (ready.load() < 8)
                    {
                    }
                    Core().SetSnapshotDirty(true, true);
                    Core().SetSessionDirty(true);
                });
        // All threads must have finished before the counts are read, and before ready, which they
        // capture by reference, goes out of scope.
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(m_GUI.Count(9), snapshots + 1);
        EXPECT_EQ(m_GUI.Count(8), sessions + 1);
        EXPECT_TRUE(Core().IsSnapshotDirty());
    }
}
