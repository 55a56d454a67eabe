// Snapshots in the store: listing, creating, content insertion, renaming, notes, renumbering, moving,
// duplicating, deleting, and the hot-snapshot assignments.
#include "tests/session/SnapshotTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tq_session;
using namespace tq_session_test;

namespace
{

// Drives the store's snapshot operations and compares what its getters return, or what plain SQL
// reads from the tables, with expected rows. Calls address a snapshot by its number, while the
// tables link rows by id; the live state is itself a snapshot row, with id and number -1. The show
// these tests start from holds A at number 0 (row id 5) and B at number 1 (row id 6). Output
// arguments often carry marker values, which show whether a call appends, replaces or leaves them
// alone. Later steps in a test build on the state left by earlier ones.
typedef SnapshotShowTest SnapshotsTest;

// Uses the plain session fixture without the show, so the live row is the one row in the snapshot
// table.
class EmptySessionSnapshotsTest : public SessionDbTest
{
};

TEST_F(EmptySessionSnapshotsTest, OnlyTheLiveRow)
{
    // The start value differs from the expected 0, so a call that succeeds without writing its
    // result is noticed. The 99 below serves the same purpose.
    int stored = -1;
    ASSERT_EQ(m_store.i_get_snapshots_Nos(stored).code, eDB_Success);
    EXPECT_EQ(stored, 0);
    VecZSTQSnapshot list;
    ASSERT_EQ(m_store.i_get_snapshots_info(list).code, eDB_Success);
    EXPECT_TRUE(list.empty());
    int max = 99;
    ASSERT_EQ(m_store.i_get_max_snapshot_position(max).code, eDB_Success);
    // With nothing stored the highest position is -1, so the position after it is 0.
    EXPECT_EQ(max, -1);
    // Deleting by the live row's number deletes nothing.
    ASSERT_EQ(m_store.i_delete_snapshot(-1).code, eDB_Success);
    ASSERT_EQ(m_store.i_delete_multiple_snapshots({-1}).code, eDB_Success);
    EXPECT_EQ(count("SELECT count(*) FROM snapshot"), 1);
}

TEST_F(SnapshotsTest, ListsAndLookups)
{
    VecZSTQSnapshot list(1);
    list[0].m_name = "kept";
    ASSERT_EQ(m_store.i_get_snapshots_info(list).code, eDB_Success);
    ASSERT_EQ(list.size(), 3u); // appended to what was there
    EXPECT_EQ(list[0].m_name, "kept");
    // The list order is left open: the two numbers are 0 and 1 either way round, so their sum is
    // compared.
    EXPECT_EQ(list[1].m_index + list[2].m_index, 1);

    ZSTQSnapshot one;
    // m_index is the input here; the lookup fills in the other fields of the same record.
    one.m_index = 1;
    ASSERT_EQ(m_store.i_get_snapshot_info(one).code, eDB_Success);
    EXPECT_EQ(one.m_name, "B");
    EXPECT_EQ(one.m_note, "second");
    ZSTQSnapshot missing;
    missing.m_index = -1; // the live row is never a listed snapshot
    missing.m_name = "untouched";
    const ZSDBError r = m_store.i_get_snapshot_info(missing);
    // A number without a snapshot is an answer, not a database failure: it has its own code, no
    // message text, and leaves the caller's record alone.
    EXPECT_EQ(r.code, eDB_NotFound);
    EXPECT_FALSE(r.has_msg());
    EXPECT_EQ(missing.m_name, "untouched");

    // Names need not be unique and a number may be NULL, so this row gives the name B a second
    // holder that has no number.
    exec("INSERT INTO snapshot (id, number, name) VALUES (40, NULL, 'B')");
    std::vector<int> numbers = {7};
    ASSERT_EQ(m_store.i_get_snapshot_numbers_from_name("B", numbers).code, eDB_Success);
    ASSERT_EQ(numbers.size(), 3u);
    // Sorting starts behind the 7, so the check still proves that the old entry kept its place
    // while the order of the appended numbers stays open.
    std::sort(numbers.begin() + 1, numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{7, 0, 1})); // appended; a NULL number reads 0 here
    list.clear();
    ASSERT_EQ(m_store.i_get_snapshots_info(list).code, eDB_Success);
    ASSERT_EQ(list.size(), 3u);
    // The list reports the row without a number as -999, where the lookup by name above gave 0.
    // Code that compares the two results has to allow for this.
    EXPECT_EQ(
        std::count_if(list.begin(), list.end(), [](const ZSTQSnapshot& s) { return s.m_index == -999; }), 1);

    EXPECT_TRUE(m_store.i_is_snapshot_exist_by_name("A"));
    // Names are matched with regard to case.
    EXPECT_FALSE(m_store.i_is_snapshot_exist_by_name("a"));
    EXPECT_TRUE(m_store.i_is_snapshot_exist_by_number(1));
    EXPECT_FALSE(m_store.i_is_snapshot_exist_by_number(-1));
    // These checks return a plain bool, so a closed store looks the same to the caller as a
    // snapshot that does not exist.
    m_store.i_close();
    EXPECT_FALSE(m_store.i_is_snapshot_exist_by_name("A"));
    EXPECT_FALSE(m_store.i_is_snapshot_exist_by_number(1));
}

// Lookups by number answer alike on a file tuned while it held two snapshots (its statistics then
// understate the table) and on one without the number index (a format before it), also for
// snapshots added since.
TEST_F(SnapshotsTest, NumberLookupsWithStaleStatisticsOrNoIndex)
{
    // The name stored at a number, or "-" when the store answers that none is stored there.
    const auto name_at = [this](int number)
    {
        ZSTQSnapshot info;
        info.m_index = number;
        const int code = m_store.i_get_snapshot_info(info).code;
        // "error" differs from both a stored name and "-", so a failing read cannot pass for a
        // missing snapshot.
        return code == eDB_Success ? info.m_name : code == eDB_NotFound ? "-" : "error";
    };
    // Both passes run on the same database. The deletions at the end of the first bring it back to
    // A and B before the index is dropped.
    for (const char* change : {"ANALYZE", "DROP INDEX snapshot_number"})
    {
        SCOPED_TRACE(change);
        exec(change);
        // SQLite loads stored statistics together with the schema, so the store is reopened to
        // plan its lookups with them.
        reopen();
        // This adds 38 snapshots: the table grows from the 3 rows that ANALYZE saw, the live one
        // included, to 41.
        for (int n = 2; n < 40; ++n)
            ASSERT_EQ(m_store.i_new_snapshot(n, "S" + std::to_string(n), "").code, eDB_Success);
        ASSERT_EQ(m_store.i_delete_snapshot(38).code, eDB_Success);
        // Besides stored numbers, the cases cover a deleted number in the middle (38), one past
        // the end (40) and the live row (-1).
        const std::pair<int, std::string> expected[] = {{0, "A"},    {1, "B"},  {2, "S2"}, {38, "-"},
                                                        {39, "S39"}, {40, "-"}, {-1, "-"}};
        for (const auto& [number, name] : expected)
        {
            EXPECT_EQ(name_at(number), name) << number;
            EXPECT_EQ(m_store.i_is_snapshot_exist_by_number(number), name != "-") << number;
        }
        for (int n = 2; n < 40; ++n) // 38 included: deleting an empty number deletes nothing
            ASSERT_EQ(m_store.i_delete_snapshot(n).code, eDB_Success);
    }
}

TEST_F(SnapshotsTest, NewSnapshotCopiesTheLiveRows)
{
    const int rows_before = count("SELECT count(*) FROM snapshot_plugin");
    ASSERT_EQ(m_store.i_new_snapshot(7, "Chorus", "loud").code, eDB_Success);
    const std::string id = value("SELECT id FROM snapshot WHERE number = 7");
    EXPECT_EQ(value("SELECT name || '/' || note FROM snapshot WHERE id = " + id), "Chorus/loud");
    // Ids differ between the two snapshots, so the comparison is of what state() reads for each,
    // not of raw rows.
    EXPECT_EQ(state(std::stoi(id)), state(-1));
    // Exactly ten rows are added, as many as the live state has, so no rows of A or B were copied
    // along.
    EXPECT_EQ(count("SELECT count(*) FROM snapshot_plugin"), rows_before + 10);
    // New ids for the copies, none taken from the live rows.
    EXPECT_EQ(count("SELECT count(*) FROM snapshot_plugin WHERE snapshot_id = " + id + " AND id < 130"), 0);
    int max = -5;
    ASSERT_EQ(m_store.i_get_max_snapshot_position(max).code, eDB_Success);
    // The result is the highest number in use, not a count: the stored numbers are 0, 1 and 7.
    EXPECT_EQ(max, 7);
}

TEST_F(SnapshotsTest, RenameNoteAndRenumberKeepRowsAndHotAssignment)
{
    // The hot row refers to the snapshot by row id, not by number. That is why hot 2 must lead to
    // 9 after the renumbering without being assigned again.
    ASSERT_EQ(m_store.i_set_hot_snapshots_snapshot_number(1, 2).code, eDB_Success);
    const Rows rows_of_b = state(6);
    ASSERT_EQ(m_store.i_rename_snapshot(1, "Bridge").code, eDB_Success);
    ASSERT_EQ(m_store.i_update_snapshot_note(1, "quiet").code, eDB_Success);
    // Renumbering comes last because the rename and the note still address the snapshot by its old
    // number 1.
    ASSERT_EQ(m_store.i_update_snapshot_number(1, 9).code, eDB_Success);
    EXPECT_EQ(value("SELECT number || ':' || name || ':' || note FROM snapshot WHERE id = 6"),
              "9:Bridge:quiet");
    EXPECT_EQ(state_of_number(9), rows_of_b);
    int number = -1;
    ASSERT_EQ(m_store.i_get_snapshot_number_from_hot_number(number, 2).code, eDB_Success);
    EXPECT_EQ(number, 9);
}

TEST_F(SnapshotsTest, RenumberingByMapMovesEachSnapshotOnce)
{
    // 0 -> 1 and 1 -> 2 together: applied one after the other, both would end at 2.
    MapSourceDestSnapshots moves = {{0, 1}, {1, 2}};
    ASSERT_EQ(m_store.i_update_snapshots_number(moves).code, eDB_Success);
    EXPECT_EQ(listed(), Rows({"1:A", "2:B"}));
    MapSourceDestSnapshots none;
    // An empty map is a valid request that succeeds and leaves the numbers as they are.
    ASSERT_EQ(m_store.i_update_snapshots_number(none).code, eDB_Success);
    EXPECT_EQ(listed(), Rows({"1:A", "2:B"}));
}

TEST_F(SnapshotsTest, MoveFromAStartByACount)
{
    // Numbers are first spread out to A at 4, B at 5 and C at 6, so that one snapshot lies below
    // the start of the move and two lie at or above it.
    ASSERT_EQ(m_store.i_update_snapshot_number(0, 4).code, eDB_Success);
    ASSERT_EQ(m_store.i_update_snapshot_number(1, 5).code, eDB_Success);
    ASSERT_EQ(m_store.i_new_snapshot(6, "C", "").code, eDB_Success);
    ASSERT_EQ(m_store.i_set_hot_snapshots_snapshot_number(6, 0).code, eDB_Success);
    // The arguments are the first number to move and the amount to add: 5 becomes 7 and 6 becomes
    // 8, while A at 4 is below the start and stays.
    ASSERT_EQ(m_store.i_move_allsnapshot_bynumber(5, 2).code, eDB_Success);
    EXPECT_EQ(listed(), Rows({"4:A", "7:B", "8:C"}));
    // The live row must keep -1, since lookups and the live state depend on that number.
    EXPECT_EQ(value("SELECT number FROM snapshot WHERE id = -1"), "-1");
    int number = -1;
    ASSERT_EQ(m_store.i_get_snapshot_number_from_hot_number(number, 0).code, eDB_Success);
    EXPECT_EQ(number, 8);

    // Moving down past 0, or from below 0 (the live row), is refused and changes nothing; an open
    // batch goes on.
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    // The first pair would take 4 to -1, the live row's number; the second would lift the live row
    // itself from -1 to 0.
    for (const std::pair<int, int>& bad : {std::make_pair(4, -5), std::make_pair(-1, 1)})
    {
        const ZSDBError r = m_store.i_move_allsnapshot_bynumber(bad.first, bad.second);
        EXPECT_EQ(r.code, eDB_FailedInBatch);
        EXPECT_NE(r.msg().find("negative number"), std::string::npos) << r.msg();
    }
    // The refusal returns the in-batch failure code without marking the batch as failed, so the
    // code alone does not tell a caller that the batch is lost.
    EXPECT_FALSE(m_store.batch_failed());
    // Landing exactly on 0 is allowed: 4, 7 and 8 become 0, 3 and 4.
    ASSERT_EQ(m_store.i_move_allsnapshot_bynumber(4, -4).code, eDB_Success);
    ASSERT_EQ(m_store.i_commit_batch().code, eDB_Success);
    EXPECT_EQ(listed(), Rows({"0:A", "3:B", "4:C"}));
}

TEST_F(SnapshotsTest, DeleteRemovesRowsAndHotAssignments)
{
    ASSERT_EQ(m_store.i_set_hot_snapshots_snapshot_number(1, 3).code, eDB_Success);
    ASSERT_EQ(m_store.i_delete_snapshot(1).code, eDB_Success);
    EXPECT_EQ(count("SELECT count(*) FROM snapshot_plugin WHERE snapshot_id = 6"), 0);
    // The hot row itself remains and just loses its reference, so the slot can be assigned again.
    EXPECT_EQ(hot(3), "NULL");
    // Two entries go in and none come out: this read replaces the list, unlike
    // i_get_snapshots_info, and leaves out hot rows without a snapshot.
    VecHotSnapshotInfo hots(2);
    ASSERT_EQ(m_store.i_get_hot_snapshots_info(hots).code, eDB_Success);
    EXPECT_TRUE(hots.empty());

    ASSERT_EQ(m_store.i_new_snapshot(2, "C", "").code, eDB_Success);
    ASSERT_EQ(m_store.i_delete_multiple_snapshots({}).code, eDB_Success);
    // 55 has no snapshot. It is passed over, and the other two are still deleted.
    ASSERT_EQ(m_store.i_delete_multiple_snapshots({2, 0, 55}).code, eDB_Success);
    EXPECT_EQ(count("SELECT count(*) FROM snapshot"), 1);
    EXPECT_EQ(state(-1).size(), 10u); // the live state stays whole
}

TEST_F(SnapshotsTest, HotAssignments)
{
    ASSERT_EQ(m_store.i_set_hot_snapshots_snapshot_number(1, 0).code, eDB_Success);
    ASSERT_EQ(m_store.i_set_hot_snapshots_snapshot_number(0, 7).code, eDB_Success);
    // A number without a snapshot changes nothing and succeeds.
    ASSERT_EQ(m_store.i_set_hot_snapshots_snapshot_number(33, 0).code, eDB_Success);
    // The hot row holds B's row id 6 rather than its number 1, and the failed match for 33 did not
    // clear it.
    EXPECT_EQ(hot(0), "6");

    MapRecalledSnapshotRacksPlugins changed;
    // Recalling snapshot 0 also records it under hot number -1, which is where the extra pair in
    // the expected list comes from.
    ASSERT_EQ(m_store.i_select_snapshot(0, changed).code, eDB_Success);
    VecHotSnapshotInfo hots(5);
    ASSERT_EQ(m_store.i_get_hot_snapshots_info(hots).code, eDB_Success);
    std::vector<std::pair<int, int>> pairs;
    for (const HotSnapshotInfo& h : hots)
        pairs.emplace_back(h.m_hot_snapshot_number, h.m_snapshot_number);
    std::sort(pairs.begin(), pairs.end());
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{-1, 0}, {0, 1}, {7, 0}}));

    struct Case
    {
        int hot;
        ZEDB_Error_Codes code;
        int number;
    };
    // Hot 0 holds snapshot 1; hot 4 holds nothing; hot 12 does not exist.
    for (const Case& c : {Case{0, eDB_Success, 1}, Case{4, eDB_Success, -1}, Case{12, eDB_NotFound, 55}})
    {
        int number = 55;
        EXPECT_EQ(m_store.i_get_snapshot_number_from_hot_number(number, c.hot).code, c.code) << c.hot;
        // The 55 tells the two empty answers apart: an unassigned hot row overwrites it with -1
        // and succeeds, while a missing hot row leaves it in place.
        EXPECT_EQ(number, c.number) << c.hot;
    }

    // The importer's helper: -1 clears a hot row.
    m_store.update_hot(eHotNumber_0, -1);
    EXPECT_EQ(hot(0), "NULL");
    // This helper stores the value it is given as a row id, without looking up a number: 5 is A's
    // row id.
    m_store.update_hot(eHotNumber_5, 5);
    EXPECT_EQ(hot(5), "5");
}

TEST_F(SnapshotsTest, DuplicatesCopyTheSourcesAsTheyWereBefore)
{
    // B moves to 3 so that number 3 is both a source and a target in the map below. There the key
    // is the new number and the record's first field is the source number.
    ASSERT_EQ(m_store.i_update_snapshot_number(1, 3).code, eDB_Success);
    // 3 becomes a copy of 0 while 4 copies 3: the new 4 copies the old 3 only.
    MapZSTQSnapshot copies = {{3, ZSTQSnapshot{0, "A copy", "n1"}},
                              {4, ZSTQSnapshot{3, "B copy", "n2"}},
                              {8, ZSTQSnapshot{50, "nothing", ""}}};
    ASSERT_EQ(m_store.i_add_duplicate_snapshot(copies).code, eDB_Success);
    // An existing snapshot at a target number is not replaced: the old B and the copy of A now
    // share number 3.
    EXPECT_EQ(count("SELECT count(*) FROM snapshot WHERE number = 3"), 2);
    // Number 3 is ambiguous at this point, so the copies are found by name.
    const std::string a_copy = value("SELECT id FROM snapshot WHERE name = 'A copy'");
    const std::string b_copy = value("SELECT id FROM snapshot WHERE name = 'B copy'");
    EXPECT_EQ(state(std::stoi(a_copy)), state(5));
    EXPECT_EQ(state(std::stoi(b_copy)), state(6));
    EXPECT_EQ(value("SELECT note FROM snapshot WHERE id = " + b_copy), "n2");
    // Source 50 does not exist, so no plug-in rows may appear under number 8. Whether a snapshot
    // row was added there is left open by this join.
    EXPECT_EQ(count("SELECT count(*) FROM snapshot_plugin, snapshot WHERE snapshot.number = 8 AND "
                    "snapshot_plugin.snapshot_id = snapshot.id"),
              0);
    MapZSTQSnapshot none;
    const int before = changes();
    ASSERT_EQ(m_store.i_add_duplicate_snapshot(none).code, eDB_Success);
    EXPECT_EQ(changes(), before);
}

TEST_F(SnapshotsTest, ContentIsMatchedToRacksByPosition)
{
    SnapShotData data;
    data.m_number = 4;
    data.m_name = "Imported";
    data.m_note = "from a file";
    // The automixer first, then records numbered 7, 8 and 9 that land on racks 0, 1 and 2; a fourth
    // user record finds no rack and writes nothing.
    for (int number : {501, 7, 8, 9, 10})
    {
        ZSTQChainer rack;
        rack.m_number = number;
        // Record 8 alone has the mute flag set in its rack preset, so finding it at rack 1 proves
        // the match by position.
        rack.m_preset = rack_preset("false", number == 8 ? "true" : "false");
        ZSPlug plug;
        plug.m_slot = 0;
        // Record 9 alone is bypassed, which gives "11" for rack 2 below where racks 0 and 1 show
        // "01".
        plug.m_bypass = number == 9;
        plug.m_mute = true;
        plug.m_setup_type = eSetupType_B;
        plug.m_preset = "<Imported n=\"" + std::to_string(number) + "\"/>";
        rack.m_plugs.push_back(plug);
        plug.m_slot = 5; // no such slot
        rack.m_plugs.push_back(plug);
        data.m_racks.push_back(rack);
    }
    ASSERT_EQ(m_store.i_insert_snapshot(data).code, eDB_Success);
    const std::string id = value("SELECT id FROM snapshot WHERE number = 4");
    EXPECT_EQ(value("SELECT name || '/' || note FROM snapshot WHERE id = " + id), "Imported/from a file");
    // Each line reads rack, slot, setup type, bypass and mute, then preset. Slot -1 is the rack's
    // own row. Slot 5 is missing because the racks have no such plug, and 501 has just its own
    // row, so its slot 0 record is dropped too.
    EXPECT_EQ(rows("SELECT rack.number || ':' || plug.slot || ':' || sp.setup_type_id || ':' || sp.bypass || "
                   "sp.mute || ':' || pp.preset FROM snapshot_plugin AS sp, plug, rack, plugin_preset AS pp "
                   "WHERE sp.snapshot_id = " +
                   id +
                   " AND plug.id = sp.plug_id AND rack.id = plug.chainer_id AND pp.id = sp.preset_id "
                   "ORDER BY rack.number, plug.slot"),
              Rows({"0:-1:0:00:" + rack_preset("false", "false"), "0:0:1:01:<Imported n=\"7\"/>",
                    "1:-1:0:00:" + rack_preset("false", "true"), "1:0:1:01:<Imported n=\"8\"/>",
                    "2:-1:0:00:" + rack_preset("false", "false"), "2:0:1:11:<Imported n=\"9\"/>",
                    "501:-1:0:00:" + rack_preset("false", "false")}));
    // Equal preset texts share one row.
    EXPECT_EQ(count("SELECT count(*) FROM plugin_preset WHERE id > 19 AND preset = " +
                    quoted(rack_preset("false", "false"))),
              1);
}

TEST_F(SnapshotsTest, SnapshotDataWithItsRacksAndTheAutomixer)
{
    SnapShotData data;
    data.m_number = 1;
    data.m_racks.resize(1); // appended to
    ASSERT_EQ(m_store.i_get_snapshot_data(data).code, eDB_Success);
    EXPECT_EQ(data.m_name, "B");
    EXPECT_EQ(data.m_note, "second");
    // One entry was there before; racks 0, 1 and 2 and the automixer follow, so the first rack
    // read is at index 1 and the automixer is last.
    ASSERT_EQ(data.m_racks.size(), 5u);
    EXPECT_EQ(data.m_racks[1].m_number, 0);
    EXPECT_EQ(data.m_racks[1].m_preset, rack_preset("true", "false"));
    EXPECT_TRUE(data.m_racks[1].m_bypass);
    EXPECT_EQ(data.m_racks[4].m_number, 501);
    EXPECT_EQ(data.m_racks[4].m_plug_name, "TamselMixer");

    SnapShotData missing;
    missing.m_number = 12;
    missing.m_name = "kept";
    const ZSDBError r = m_store.i_get_snapshot_data(missing);
    EXPECT_EQ(r.code, eDB_NotFound);
    EXPECT_EQ(missing.m_name, "kept");
    // A number that is not found returns before any rack is appended.
    EXPECT_TRUE(missing.m_racks.empty());
}

} // namespace
