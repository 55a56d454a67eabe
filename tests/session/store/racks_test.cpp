// Racks and plug-ins in the store on real session files: adding with renumbering, state rows per
// snapshot and setup, listing, moving, deleting, and the refusal of racks and slots that are not there.
#include "tests/session/RackTestSupport.h"

#include <gtest/gtest.h>

using namespace tq_session;
using namespace tq_session_test;

namespace
{

// Drives the store's rack and plug-in calls on a real SQLite file and checks the result both
// through the store's own listing and through direct SQL on the rack, plug and snapshot_plugin
// tables. Listings are turned into "number:name" or "slot:name" strings, so one comparison covers
// order and content. Snapshot -1 is the live state; further snapshots are created before the racks
// whose state rows they are to hold. Refused calls are made once alone and once inside a batch,
// because the two differ in result code and the batch has to survive. BadSlotTest runs one such
// check over a table of cases.
typedef std::vector<std::string> Rows;

// Tests start outside a batch, so a refused call answers eDB_Failed; after i_begin_batch the same
// call answers eDB_FailedInBatch.
class RacksTest : public StoreTest
{
protected:
    // The automixer's rack, stored as the import stores it: number 501, never renumbered.
    void add_automixer_rack()
    {
        ZSTQChainer tamsel = rack(501, "Automixer", 1);
        // The normal addition refuses numbers of 100 and more, so this rack has to go in through
        // insert_rack.
        m_store.insert_rack(tamsel);
    }

    // Every plug row and state row, to show that a refused call changed nothing.
    Rows everything()
    {
        // ORDER BY id makes two results comparable entry by entry. Only the joined columns are
        // watched: a changed bypass or mute would not show here.
        Rows all = rows("SELECT chainer_id || '/' || slot || '/' || plugin_name FROM plug ORDER BY id");
        for (const std::string& r : rows(
                 "SELECT plug_id || '/' || snapshot_id || '/' || preset_id FROM snapshot_plugin ORDER BY id"))
            all.push_back(r);
        // Rack numbers are included so that a refused addition that had already moved other racks
        // up would be noticed.
        for (const std::string& r : rows("SELECT id || '/' || number FROM rack ORDER BY id"))
            all.push_back(r);
        return all;
    }
};

// A, B and C go in at 0, 1 and 2; D at 0 then pushes them to 1, 2 and 3.
TEST_F(RacksTest, AddingAtZeroMovesTheOthersUpAndLeavesTheAutomixerRack)
{
    // Stored first, so that every following addition has the chance to renumber it by mistake.
    add_automixer_rack();
    for (int i = 0; i < 3; ++i)
        add_rack(rack(i, std::string(1, char('A' + i))));
    // Kept in a variable because the addition writes the new access id into it, and the check
    // below compares that with the row.
    ZSTQChainer d = rack(0, "D");
    add_rack(d, &d.m_rack_access_id);

    EXPECT_EQ(rack_names(), (Rows{"0:D", "1:A", "2:B", "3:C"}));
    // Asked for by SQL because rack_names() does not show the rack numbered 501.
    EXPECT_EQ(value("SELECT number FROM rack WHERE name = 'Automixer'"), "501");
    // The access id is the row id plus 1 and survives the renumbering of the others.
    EXPECT_EQ(std::to_string(d.m_rack_access_id), value("SELECT id + 1 FROM rack WHERE name = 'D'"));
    // A moved from number 0 to 1, yet its access id still follows its row id.
    EXPECT_EQ(value("SELECT rack_access_id FROM rack WHERE name = 'A'"),
              value("SELECT id + 1 FROM rack WHERE name = 'A'"));
}

TEST_F(RacksTest, FirstRackOfANewDatabaseHasAccessIdOne)
{
    // A start value that differs from the expected 1, so the check shows that the addition wrote
    // it.
    int access_id = -7;
    add_rack(rack(0, "A"), &access_id);
    EXPECT_EQ(access_id, 1);
    // Row ids count from 0, which is why the first access id is 0 + 1 = 1.
    EXPECT_EQ(value("SELECT id FROM rack"), "0");
}

TEST_F(RacksTest, TwoSetupsPerSlotGiveOnePlugRowAndTwoStateRowsPerSnapshot)
{
    // Has to come before add_rack, so that the addition finds snapshots 0 and 1 and writes state
    // rows for them besides the live ones.
    add_snapshots(2);
    ZSTQChainer r = rack(0, "A");
    // Four entries but two slots: setups A and B of a slot share one plug row and differ in their
    // state rows.
    r.m_plugs = {plug(0, "EQ"), plug(0, "EQ", eSetupType_B), plug(1, "Comp"), plug(1, "Comp", eSetupType_B)};
    add_rack(r);

    // Slot -1 is the chainer's own row, which the store keeps in the same table as the plug-ins.
    EXPECT_EQ(rows("SELECT slot FROM plug ORDER BY slot"), (Rows{"-1", "0", "1"}));
    EXPECT_EQ(value("SELECT vendor_name FROM plug WHERE slot = -1"), "Zefra");
    for (const char* snapshot : {"-1", "0", "1"})
    {
        const std::string where = std::string(" WHERE sp.snapshot_id = ") + snapshot;
        // 2 slots times 2 setups give 4 state rows in each snapshot; the chainer's row is counted
        // apart below.
        EXPECT_EQ(value("SELECT count(*) FROM snapshot_plugin sp JOIN plug p ON p.id = sp.plug_id" + where +
                        " AND p.slot >= 0"),
                  "4")
            << snapshot;
        EXPECT_EQ(value("SELECT count(*) FROM snapshot_plugin sp JOIN plug p ON p.id = sp.plug_id" + where +
                        " AND p.slot = -1"),
                  "1")
            << snapshot;
    }
    // Each setup keeps its own preset.
    EXPECT_EQ(value("SELECT count(DISTINCT preset_id) FROM snapshot_plugin"), "5");
}

TEST_F(RacksTest, ListingGivesRacksInOrderWithTheirPlugInsAndTheSnapshotsState)
{
    add_snapshots(1);
    ZSTQChainer a = rack(0, "A", 3);
    // The rack's bypass and mute are read out of this text. Racks A and B get opposite pairs, so
    // swapped flags would fail.
    a.m_preset = rack_chunk(true, false);
    // Each special value sits in another slot, bypass in 1 and the hot plug-in in 2, so a listing
    // that mixed up rows would be caught.
    a.m_plugs[1].m_bypass = true;
    a.m_plugs[2].m_hot_plugin = 4;
    // A second state row for slot 0. It must not appear in the list, which still has to show three
    // plug-ins.
    a.m_plugs.push_back(plug(0, "A.0 setup B", eSetupType_B));
    add_rack(a);
    ZSTQChainer b = rack(1, "B", 1);
    b.m_preset = rack_chunk(false, true);
    add_rack(b);
    add_automixer_rack();

    // The snapshot differs from the live state in one plug-in's bypass.
    exec("UPDATE snapshot_plugin SET bypass = 1 WHERE snapshot_id = 0 AND setup_type_id = 0 AND plug_id = "
         "(SELECT plug.id FROM plug JOIN rack ON rack.id = plug.chainer_id WHERE rack.name = 'A' AND slot = "
         "0)");

    const VecZSTQChainer live = racks(-1);
    // Three racks are stored, but the automixer's is left out of the list.
    ASSERT_EQ(live.size(), 2u);
    const ZSTQChainer& la = live[0];
    EXPECT_EQ(la.m_number, 0);
    EXPECT_EQ(la.m_name, "A");
    EXPECT_EQ(la.m_plug_name, "Chainer");
    EXPECT_EQ(la.m_preset, a.m_preset);
    // This test does not set the values from here to the side-chain type. They depend on what
    // rack() fills in and have to follow it when it changes.
    EXPECT_EQ(la.m_group_number, 3);
    EXPECT_EQ(la.m_mode, eRackMode_1);
    EXPECT_EQ(la.m_in_channel, 1);
    EXPECT_EQ(la.m_out_channel, 2);
    EXPECT_EQ(la.m_side_chain_channel, 5);
    EXPECT_TRUE(la.m_active);
    EXPECT_FALSE(la.m_recall_safe);
    EXPECT_EQ(la.m_monitor_channel, 7);
    EXPECT_EQ(la.m_side_chain_type, -1);
    EXPECT_TRUE(la.m_bypass);
    EXPECT_FALSE(la.m_mute);
    EXPECT_FALSE(live[1].m_bypass);
    EXPECT_TRUE(live[1].m_mute);

    // Setup A only, in slot order, never the chainer's own row; every plug-in field comes back.
    ASSERT_EQ(la.m_plugs.size(), 3u);
    for (int s = 0; s < 3; ++s)
    {
        const ZSPlug& p = la.m_plugs[s];
        EXPECT_EQ(p.m_slot, s);
        EXPECT_EQ(p.m_plugin_name, a.m_plugs[s].m_plugin_name);
        EXPECT_EQ(p.m_plugin_id, a.m_plugs[s].m_plugin_id);
        EXPECT_EQ(p.m_vendor_name, a.m_plugs[s].m_vendor_name);
        EXPECT_EQ(p.m_preset, a.m_plugs[s].m_preset);
        // Only slot 1 was set to bypass; the UPDATE above touched snapshot 0 and must not show in
        // the live state.
        EXPECT_EQ(p.m_bypass, s == 1);
        EXPECT_EQ(p.m_hot_plugin, s == 2 ? 4 : -1);
        EXPECT_EQ(p.m_setup_type, eSetupType_A);
    }
    EXPECT_EQ(plug_names(1), (Rows{"0:B.0"}));

    const VecZSTQChainer snap = racks(0);
    ASSERT_EQ(snap.size(), 2u);
    ASSERT_EQ(snap[0].m_plugs.size(), 3u);
    // The same plug-in is bypassed in snapshot 0 and not in the live state, which proves that the
    // list takes state rows from the snapshot asked for.
    EXPECT_TRUE(snap[0].m_plugs[0].m_bypass);
    EXPECT_FALSE(live[0].m_plugs[0].m_bypass);

    // A snapshot id with no state rows lists nothing.
    EXPECT_TRUE(racks(77).empty());
}

TEST_F(RacksTest, MovingAPlugInShiftsTheSlotsBetweenInEverySnapshot)
{
    add_snapshots(1);
    // A second rack with slots 0 and 1 of its own: a move that did not limit itself to one rack
    // would shift these too.
    add_rack(rack(0, "Other", 2));
    add_rack(rack(1, "R", 4));

    // Moving up: R.0 goes to slot 3 and the plug-ins in slots 1 to 3 each step down by one.
    ASSERT_EQ(m_store.i_move_plug(1, 0, 3).code, eDB_Success);
    EXPECT_EQ(plug_names(1), (Rows{"0:R.1", "1:R.2", "2:R.3", "3:R.0"}));
    // Slots are kept in the plug rows, which all snapshots share, so one move reorders them all.
    EXPECT_EQ(plug_names(1, 0), plug_names(1, -1));

    // Moving down is the opposite shift, slots 0 to 2 step up by one, and it restores the first
    // order.
    ASSERT_EQ(m_store.i_move_plug(1, 3, 0).code, eDB_Success);
    EXPECT_EQ(plug_names(1), (Rows{"0:R.0", "1:R.1", "2:R.2", "3:R.3"}));

    // Neighbouring slots are the smallest range: a single other plug-in shifts, from 2 to 1.
    ASSERT_EQ(m_store.i_move_plug(1, 1, 2).code, eDB_Success);
    EXPECT_EQ(plug_names(1), (Rows{"0:R.0", "1:R.2", "2:R.1", "3:R.3"}));

    // Another rack's slots and the chainer rows stay where they were.
    EXPECT_EQ(plug_names(0), (Rows{"0:Other.0", "1:Other.1"}));
    // One chainer row for each of the two racks. Neither may be caught by the shift, although -1
    // lies next to slot 0.
    EXPECT_EQ(value("SELECT count(*) FROM plug WHERE slot = -1"), "2");

    // From a slot to itself: success, nothing written.
    const std::string before = value("SELECT group_concat(id || '.' || slot) FROM plug");
    EXPECT_EQ(m_store.i_move_plug(1, 2, 2).code, eDB_Success);
    EXPECT_EQ(value("SELECT group_concat(id || '.' || slot) FROM plug"), before);
}

TEST_F(RacksTest, AddingAndDeletingPlugInsKeepsSlotsWithoutGaps)
{
    add_snapshots(2);
    add_rack(rack(0, "R", 3));

    ZSPlug inserted = plug(1, "New");
    // Slot 1 is taken, so R.1 and R.2 move up before the new row gets its place.
    ASSERT_EQ(m_store.i_add_plug(0, inserted).code, eDB_Success);
    EXPECT_EQ(plug_names(0), (Rows{"0:R.0", "1:New", "2:R.1", "3:R.2"}));
    // The new plug-in is listed in snapshot 1 as well, so the addition has to write state rows for
    // every snapshot and not just the live one.
    EXPECT_EQ(plug_names(0, 1), plug_names(0, -1));
    // Appending at the end is allowed.
    ASSERT_EQ(m_store.i_add_plug(0, plug(4, "End")).code, eDB_Success);
    // Slot 4 equals the number of plug-ins at this point, the highest slot an addition accepts; a
    // gap after it would be refused.
    EXPECT_EQ(plug_names(0).back(), "4:End");

    // Deleting the first slot makes every remaining plug-in move down, the longest shift a
    // deletion can cause.
    ASSERT_EQ(m_store.i_delete_plug(0, 0).code, eDB_Success);
    EXPECT_EQ(plug_names(0), (Rows{"0:New", "1:R.1", "2:R.2", "3:End"}));
    // The deleted row's state rows went with it.
    EXPECT_EQ(value("SELECT count(*) FROM snapshot_plugin WHERE plug_id NOT IN (SELECT id FROM plug)"), "0");
    // Three states (live, 0 and 1) times five plug rows (the chainer and four plug-ins) make 15.
    EXPECT_EQ(value("SELECT count(*) FROM snapshot_plugin"), std::to_string(3 * 5));
}

TEST_F(RacksTest, DeletingARackClosesTheGapAndLeavesTheAutomixerRack)
{
    for (int i = 0; i < 4; ++i)
        add_rack(rack(i, std::string(1, char('A' + i)), 2));
    add_automixer_rack();

    // B leaves, so C goes from 2 to 1 and D from 3 to 2, while 501 must not become 500.
    ASSERT_EQ(m_store.i_delete_rack(1).code, eDB_Success);
    EXPECT_EQ(rack_names(), (Rows{"0:A", "1:C", "2:D"}));
    EXPECT_EQ(value("SELECT number FROM rack WHERE name = 'Automixer'"), "501");
    // Its plug rows and their state rows are gone with it.
    EXPECT_EQ(value("SELECT count(*) FROM plug WHERE chainer_id NOT IN (SELECT id FROM rack)"), "0");
    EXPECT_EQ(value("SELECT count(*) FROM snapshot_plugin WHERE plug_id NOT IN (SELECT id FROM plug)"), "0");
}

TEST_F(RacksTest, DeletingAMissingRackIsNotFoundAndKeepsAnOpenBatch)
{
    add_rack(rack(0, "A"));

    ZSDBError r = m_store.i_delete_rack(5);
    // A missing rack has its own code and no message, unlike a bad slot, which is a failure with a
    // text.
    EXPECT_EQ(r.code, eDB_NotFound);
    EXPECT_FALSE(r.has_msg());

    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    add_rack(rack(1, "B"));
    r = m_store.i_delete_rack(5);
    EXPECT_EQ(r.code, eDB_NotFound);
    EXPECT_FALSE(r.has_msg());
    // Not finding the rack does not count as a failed statement, so the batch can still be
    // committed.
    EXPECT_FALSE(m_store.batch_failed());
    EXPECT_EQ(m_store.i_commit_batch().code, eDB_Success);
    // B was added in the batch before the deletion that found nothing, and it has to survive the
    // commit.
    EXPECT_EQ(rack_names(), (Rows{"0:A", "1:B"}));
}

// One call the store has to refuse. A field that the chosen op does not read is just filled with
// 0.
struct BadSlotCase
{
    const char* what;
    int op; // 0 add, 1 delete, 2 move
    // Rack 0 exists and 9 does not. The test picks the expected message by comparing with 9, so
    // another missing number would need a change there.
    int rack;
    int slot;
    // Read by moves only.
    int to_slot;
};

// The rack numbered 0 has three plug-ins (slots 0..2).
const BadSlotCase k_bad_slots[] = {
    {"delete the chainer's own row", 1, 0, -1, 0},
    {"delete past the last plug-in", 1, 0, 3, 0},
    {"delete in a missing rack", 1, 9, 0, 0},
    {"add below slot 0", 0, 0, -1, 0},
    {"add past the end", 0, 0, 4, 0},
    {"add to a missing rack", 0, 9, 0, 0},
    {"move from the chainer's row", 2, 0, -1, 1},
    {"move onto the chainer's row", 2, 0, 1, -1},
    {"move past the last plug-in", 2, 0, 0, 3},
    {"move from past the last plug-in", 2, 0, 3, 0},
    {"move in a missing rack", 2, 9, 0, 1},
};

// Takes the helpers from RacksTest and the case from WithParamInterface, which TEST_P needs for
// GetParam().
class BadSlotTest : public RacksTest, public ::testing::WithParamInterface<BadSlotCase>
{
protected:
    ZSDBError call(const BadSlotCase& c)
    {
        switch (c.op)
        {
        case 0:
            // An addition has no slot argument of its own; the wanted slot travels inside the
            // plug.
            return m_store.i_add_plug(c.rack, plug(c.slot, "Bad"));
        case 1:
            return m_store.i_delete_plug(c.rack, c.slot);
        default:
            return m_store.i_move_plug(c.rack, c.slot, c.to_slot);
        }
    }
};

TEST_P(BadSlotTest, IsRefusedWithAMessageAndChangesNothing)
{
    const BadSlotCase& c = GetParam();
    add_rack(rack(0, "R", 3));
    // Taken after the rack is added, so the comparison shows only what the refused call did.
    const Rows before = everything();

    ZSDBError r = call(c);
    EXPECT_EQ(r.code, eDB_Failed) << c.what;
    // A missing rack and a slot outside an existing rack are told apart by the message alone,
    // since both give the same code.
    EXPECT_NE(r.msg().find(c.rack == 9 ? "No rack numbered 9" : "is outside rack 0"), std::string::npos)
        << r.msg();
    EXPECT_EQ(everything(), before) << c.what;

    // Inside a batch: failed in the batch, but the batch and its earlier change survive.
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    // Gives the batch a change that would be lost if the refusal rolled it back.
    add_rack(rack(1, "Kept"));
    r = call(c);
    EXPECT_EQ(r.code, eDB_FailedInBatch) << c.what;
    EXPECT_FALSE(m_store.batch_failed());
    ASSERT_EQ(m_store.i_commit_batch().code, eDB_Success);
    EXPECT_EQ(rack_names(), (Rows{"0:R", "1:Kept"}));
    EXPECT_EQ(plug_names(0), (Rows{"0:R.0", "1:R.1", "2:R.2"}));
}

// Turns each table row into a test of its own, with a fresh fixture for every case.
INSTANTIATE_TEST_SUITE_P(Cases, BadSlotTest, ::testing::ValuesIn(k_bad_slots));

// Making room moves the later racks by 100 and back; with the engine's 64 racks that never collides,
// wherever each rack goes in.
TEST_F(RacksTest, SixtyFourRacksAddedAtAnyPositionKeepDistinctNumbers)
{
    // Stays in place through all three passes, so it is the 65th number in the count below.
    add_automixer_rack();
    for (int order = 0; order < 3; ++order)
    {
        SCOPED_TRACE(order);
        // Clears the racks of the previous pass but keeps the automixer's.
        exec("DELETE FROM rack WHERE number < 501");
        Rows expected;
        for (int i = 0; i < 64; ++i)
        {
            // Pass 0 appends, pass 1 puts each rack in front, pass 2 scatters them. For i = 4 the
            // last gives 148 % 5 = 3. The remainder is at most i, so the position never lies past
            // the end.
            const int position = order == 0 ? i : order == 1 ? 0 : (i * 37) % (i + 1);
            const std::string name = "R" + std::to_string(i);
            add_rack(rack(position, name));
            // The vector is the model: inserting at a position shifts the later names just as the
            // store should shift the later racks.
            expected.insert(expected.begin() + position, name);
        }
        Rows listed;
        const VecZSTQChainer list = racks();
        for (std::size_t n = 0; n < list.size(); ++n)
        {
            EXPECT_EQ(list[n].m_number, int(n));
            listed.push_back(list[n].m_name);
        }
        EXPECT_EQ(listed, expected);
        // 64 racks and the automixer's make 65; two racks sharing a number would lower the count.
        EXPECT_EQ(value("SELECT count(DISTINCT number) FROM rack"), "65");
        EXPECT_EQ(value("SELECT number FROM rack WHERE name = 'Automixer'"), "501");
    }
}

// A number of 100 or more would be lowered onto another rack's by the next addition: it is refused
// before anything is written, also inside a batch, which goes on.
TEST_F(RacksTest, RackNumbersOfAHundredOrMoreAreRefused)
{
    add_rack(rack(0, "A"));
    // B's access id, by which i_update_rack_index finds the rack to renumber.
    int access_id = 0;
    add_rack(rack(1, "B"), &access_id);
    struct Case
    {
        const char* what;
        int number;
        // Chooses the call: true adds a new rack with this number, false gives the number to B.
        bool add;
    } cases[] = {{"add at 100", 100, true},
                 {"add at 150", 150, true},
                 {"renumber to 100", 100, false},
                 {"renumber to 501", 501, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Rows before = everything();
        // Run twice per case, outside and inside a batch, so both runs make the identical call.
        auto call = [&]
        {
            return c.add ? m_store.i_add_chainer(rack(c.number, "Big"), nullptr)
                         : m_store.i_update_rack_index(access_id, c.number);
        };
        ZSDBError r = call();
        EXPECT_EQ(r.code, eDB_Failed);
        EXPECT_NE(r.msg().find("Rack number " + std::to_string(c.number) + " is out of range"),
                  std::string::npos)
            << r.msg();
        EXPECT_EQ(everything(), before);

        ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
        add_rack(rack(2, "Kept"));
        EXPECT_EQ(call().code, eDB_FailedInBatch);
        EXPECT_FALSE(m_store.batch_failed());
        ASSERT_EQ(m_store.i_commit_batch().code, eDB_Success);
        EXPECT_EQ(rack_names(), (Rows{"0:A", "1:B", "2:Kept"}));
        // Removes the rack again, so that the next case starts with A and B and can add at number
        // 2.
        ASSERT_EQ(m_store.i_delete_rack(2).code, eDB_Success);
    }
    // The highest number the renumbering keeps apart is still taken.
    EXPECT_EQ(m_store.i_update_rack_index(access_id, 99).code, eDB_Success);
    EXPECT_EQ(value("SELECT number FROM rack WHERE name = 'B'"), "99");
}

TEST_F(RacksTest, ImportedRackGetsLiveStateRowsOnly)
{
    add_snapshots(2);
    ZSTQChainer r = rack(0, "Imported", 2);
    r.m_plugs.push_back(plug(1, "Imported.1", eSetupType_B));
    // The path of the import, which does not write state rows for snapshots 0 and 1 although they
    // exist.
    m_store.insert_rack(r);

    EXPECT_EQ(rows("SELECT DISTINCT snapshot_id FROM snapshot_plugin"), (Rows{"-1"}));
    // Two plug-ins in setup A, one in setup B and the chainer make 4 state rows. The setup B entry
    // shares the plug row of slot 1, so there are 3 plug rows.
    EXPECT_EQ(value("SELECT count(*) FROM snapshot_plugin"), "4");
    EXPECT_EQ(value("SELECT count(*) FROM plug"), "3");
    const VecZSTQChainer list = racks();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].m_rack_access_id, 1);
    EXPECT_EQ(plug_names(0), (Rows{"0:Imported.0", "1:Imported.1"}));
    EXPECT_EQ(list[0].m_plugs[1].m_vendor_name, "Vendor Imported.1");
}

TEST_F(RacksTest, PlugIdOfASlot)
{
    add_rack(rack(0, "R", 2));
    EXPECT_EQ(std::to_string(m_store.get_plug_id(0, 1)), value("SELECT id FROM plug WHERE slot = 1"));
    // The rack has slots 0 and 1. A missing slot and a missing rack both answer -1, which cannot
    // be mistaken for a row id, as those start at 0.
    EXPECT_EQ(m_store.get_plug_id(0, 2), -1);
    EXPECT_EQ(m_store.get_plug_id(3, 0), -1);
}

TEST_F(RacksTest, WithoutADatabaseEveryOperationAnswersOne)
{
    // Closed here, so each call has to notice the missing connection itself.
    ASSERT_EQ(m_store.i_close().code, eDB_Success);
    VecZSTQChainer list;
    // All six calls run while this list is built, before the first check.
    for (const ZSDBError& r : {m_store.i_add_chainer(rack(0, "A"), nullptr), m_store.i_delete_rack(0),
                               m_store.i_get_racks(list, -1), m_store.i_add_plug(0, plug(0, "P")),
                               m_store.i_delete_plug(0, 0), m_store.i_move_plug(0, 0, 1)})
    {
        EXPECT_EQ(r.code, eDB_NoDatabaseOpen);
        EXPECT_NE(r.msg().find("No database connection open"), std::string::npos) << r.msg();
    }
}

TEST_F(RacksTest, AMalformedRackPresetFailsTheListWithoutEndingTheBatch)
{
    ZSTQChainer r = rack(0, "A");
    r.m_preset = "<PresetChunkXMLTree><unclosed>";
    // The addition stores the text as it is. The listing fails on it because it has to parse the
    // preset to find bypass and mute.
    add_rack(r);
    VecZSTQChainer list;
    EXPECT_EQ(m_store.i_get_racks(list, -1).code, eDB_Failed);

    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    EXPECT_EQ(m_store.i_get_racks(list, -1).code, eDB_FailedInBatch);
    // A failed read has changed nothing, so the batch remains usable.
    EXPECT_FALSE(m_store.batch_failed());
    EXPECT_EQ(m_store.i_commit_batch().code, eDB_Success);

    // A rack stored without any preset text is listed with both flags off.
    ZSTQChainer empty = rack(0, "Empty");
    empty.m_preset.clear();
    add_rack(empty);
    // One unreadable preset fails the whole list, so rack A has to go before the empty one can be
    // checked.
    exec("DELETE FROM rack WHERE name = 'A'");
    const VecZSTQChainer fine = racks();
    ASSERT_EQ(fine.size(), 1u);
    EXPECT_FALSE(fine[0].m_bypass);
    EXPECT_FALSE(fine[0].m_mute);
}

} // namespace

namespace
{

// Racks that store the same text take the same flags in one read, every other rack its own text's.
TEST_F(RacksTest, RacksStoringOneTextShareItsFlagsAndTheOthersReadTheirOwn)
{
    // Three different texts for five racks: 0 and 2 share one, 1 and 4 share another, 3 has its
    // own.
    const struct
    {
        bool bypass;
        bool mute;
    } texts[] = {{true, false}, {false, true}, {true, false}, {true, true}, {false, true}};
    for (int r = 0; r < 5; ++r)
    {
        ZSTQChainer each = rack(r, ("R" + std::to_string(r)).c_str());
        each.m_preset = rack_chunk(texts[r].bypass, texts[r].mute);
        add_rack(each);
    }
    for (int pass = 0; pass < 2; ++pass)
    {
        if (pass == 1)
        {
            // Rack 2 gives up the text it shares with rack 0. Rack 0 must keep its bypass, so the
            // change may not reach the shared text itself.
            ASSERT_EQ(m_store.i_set_rack_preset(2, rack_chunk(false, false)).code, eDB_Success);
        }
        const VecZSTQChainer live = racks();
        ASSERT_EQ(live.size(), 5u);
        for (int r = 0; r < 5; ++r)
        {
            // Only rack 2 in the second pass departs from the table: both its flags are then off.
            const bool changed = pass == 1 && r == 2;
            EXPECT_EQ(live[size_t(r)].m_bypass, !changed && texts[r].bypass)
                << "pass " << pass << " rack " << r;
            EXPECT_EQ(live[size_t(r)].m_mute, !changed && texts[r].mute) << "pass " << pass << " rack " << r;
        }
    }
}

// A rack's flags come from the preset text it holds at each read: a text read before and read again
// gives its flags again, a new text at the same rack number gives the new text's flags, the other
// racks keep theirs, and a text that fails fails at every read.
TEST_F(RacksTest, RackFlagsFollowTheirPresetTextFromReadToRead)
{
    ZSTQChainer a = rack(0, "A");
    a.m_preset = rack_chunk(true, false);
    add_rack(a);
    ZSTQChainer b = rack(1, "B");
    b.m_preset = rack_chunk(false, true);
    add_rack(b);

    // The first two steps write the text that rack 0 already holds; the last returns to it after
    // three others, so flags left over from an earlier read would show.
    const struct
    {
        std::string preset;
        bool bypass;
        bool mute;
    } steps[] = {{rack_chunk(true, false), true, false},   {rack_chunk(true, false), true, false},
                 {rack_chunk(false, true), false, true},   {rack_chunk(true, true), true, true},
                 {rack_chunk(false, false), false, false}, {rack_chunk(true, false), true, false}};
    for (const auto& step : steps)
    {
        ASSERT_EQ(m_store.i_set_rack_preset(0, step.preset).code, eDB_Success);
        const VecZSTQChainer live = racks();
        ASSERT_EQ(live.size(), 2u);
        EXPECT_EQ(live[0].m_preset, step.preset);
        EXPECT_EQ(live[0].m_bypass, step.bypass) << step.preset;
        EXPECT_EQ(live[0].m_mute, step.mute) << step.preset;
        // B is never written in the loop, so its flags must stay as its own text has them.
        EXPECT_FALSE(live[1].m_bypass);
        EXPECT_TRUE(live[1].m_mute);
    }

    // The store refuses such a text, so it is written as a damaged file would hold it.
    exec(
        "UPDATE plugin_preset SET preset = '<PresetChunkXMLTree><unclosed>' WHERE id = (SELECT sp.preset_id "
        "FROM snapshot_plugin AS sp JOIN plug ON plug.id = sp.plug_id JOIN rack ON rack.id = plug.chainer_id "
        "WHERE rack.number = 0 AND plug.slot = -1 AND sp.snapshot_id = -1)");
    VecZSTQChainer list;
    EXPECT_EQ(m_store.i_get_racks(list, -1).code, eDB_Failed);
    // Read twice, because a failure must not be remembered as a result that a second read would
    // then accept.
    EXPECT_EQ(m_store.i_get_racks(list, -1).code, eDB_Failed);
    // This is the text rack 1 holds, so rack 0 now refers to a sound row instead of the damaged
    // one.
    ASSERT_EQ(m_store.i_set_rack_preset(0, rack_chunk(false, true)).code, eDB_Success);
    const VecZSTQChainer mended = racks();
    ASSERT_EQ(mended.size(), 2u);
    EXPECT_FALSE(mended[0].m_bypass);
    EXPECT_TRUE(mended[0].m_mute);
}

} // namespace
