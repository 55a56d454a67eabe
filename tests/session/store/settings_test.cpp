// Rack and plug-in setters of the store on a real session file: each one changes exactly its own
// cells (rack and plug rows for every snapshot, live state rows only for bypass, mute and preset),
// missing racks and slots change nothing, and the two queries.
#include "tests/session/RackTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace tq_session;
using namespace tq_session_test;

namespace
{

// "table/id/column" -> value of every cell of the rack, plug and state tables.
typedef std::map<std::string, std::string> Cells;

// SetUp builds a small known session and records every cell of three tables; changed() later gives
// the difference. A test can thus state the whole effect of a setter as a set of cells, and a side
// effect shows up as an extra entry. Snapshots 0 and 1 exist before the racks are added, so they
// hold state rows that live-only setters must leave alone.
class SettingsTest : public StoreTest
{
protected:
    void SetUp() override
    {
        // The base has to run first: it provides the open store that the next lines fill.
        StoreTest::SetUp();
        add_snapshots(2);
        ZSTQChainer first = rack(0, "A", 2);
        // Slot 0 carries both setups, so that the live state has two rows for it.
        ZSPlug setup_b = first.m_plugs[0];
        // A copy of slot 0 under the other setup, with its own preset text, so the two live rows
        // of the slot can be told apart.
        setup_b.m_setup_type = eSetupType_B;
        setup_b.m_preset = "<Preset of=\"A.0\" setup=\"1\"/>";
        first.m_plugs.push_back(setup_b);
        // The only hot plug-in with number 4, which gives the removal by number one cell to
        // change.
        first.m_plugs[1].m_hot_plugin = 4;
        add_rack(first);
        add_rack(rack(1, "B", 1));
        // Has to stay last: anything written after it would appear in changed() for every test.
        m_before = cells();
    }

    // Reads through the plain SQLite interface instead of the store's getters, so a setter is not
    // checked by the code it belongs to.
    Cells cells()
    {
        Cells all;
        for (const char* table : {"rack", "plug", "snapshot_plugin"})
        {
            sqlite3_stmt* stmt = nullptr;
            // SELECT * takes in every column, so a column added to the schema is watched without a
            // change here.
            const std::string sql = std::string("SELECT * FROM ") + table;
            EXPECT_EQ(sqlite3_prepare_v2(m_store.db_handle(), sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
            while (sqlite3_step(stmt) == SQLITE_ROW)
            {
                // The first column has to be the id and not NULL, since it becomes part of the
                // key.
                const std::string id = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                // Starts at 1 because the id is already in the key.
                for (int c = 1; c < sqlite3_column_count(stmt); ++c)
                {
                    // SQLite gives a null pointer for an SQL NULL, and a std::string must not be
                    // built from that, so the word NULL stands in for it.
                    const unsigned char* text = sqlite3_column_text(stmt, c);
                    all[std::string(table) + "/" + id + "/" + sqlite3_column_name(stmt, c)] =
                        text ? reinterpret_cast<const char*>(text) : "NULL";
                }
            }
            // An unfinished statement would hold on to the connection, which tests close and
            // reopen.
            sqlite3_finalize(stmt);
        }
        return all;
    }

    // The cells that differ from the state after SetUp, as "table/id/column=value".
    std::set<std::string> changed()
    {
        // The loop runs over the cells as they are now. A cell of a new row has no entry in
        // m_before, gets an empty string from operator[] and counts as changed if it holds any
        // text. A row that has vanished is not reported.
        std::set<std::string> diff;
        for (const auto& cell : cells())
            if (m_before[cell.first] != cell.second)
                diff.insert(cell.first + "=" + cell.second);
        return diff;
    }

    // Returned as text, because callers paste it into SQL or into cell keys. Slot -1 gives the
    // chainer's row.
    std::string plug_id(int rack_number, int slot)
    {
        return value("SELECT plug.id FROM rack JOIN plug ON plug.chainer_id = rack.id WHERE rack.number = " +
                     std::to_string(rack_number) + " AND plug.slot = " + std::to_string(slot));
    }
    std::string rack_id(int rack_number)
    {
        return value("SELECT id FROM rack WHERE number = " + std::to_string(rack_number));
    }
    // "snapshot_plugin/<id>/<column>=<value>" for every state row of a plug in the live state.
    std::set<std::string> live_rows(const std::string& plug, const std::string& column, const std::string& v)
    {
        // One entry per setup, so a slot that holds both setups gives two cells. Rows of other
        // snapshots are left out: a setter that touched them would make the sets differ.
        std::set<std::string> out;
        for (const std::string& id :
             rows("SELECT id FROM snapshot_plugin WHERE snapshot_id = -1 AND plug_id = " + plug))
            out.insert("snapshot_plugin/" + id + "/" + column + "=" + v);
        return out;
    }

    // The state right after SetUp, which changed() compares with.
    Cells m_before;
};

// Runs each setter alone on the same starting file and compares all changed cells with the
// expected set, so a missing change and an unwanted one both fail.
TEST_F(SettingsTest, EachSetterChangesExactlyItsCells)
{
    // Ids are read before any change.
    const std::string rack1 = "rack/" + rack_id(1) + "/";
    const std::string rack0 = "rack/" + rack_id(0) + "/";
    const std::string plug01 = "plug/" + plug_id(0, 1) + "/";
    // A bare id, unlike the key prefixes above, because live_rows() builds the keys itself.
    const std::string plug00 = plug_id(0, 0);
    const int access_id = std::stoi(value("SELECT rack_access_id FROM rack WHERE number = 1"));
    // The id that the next new preset text gets. It holds for both preset cases, as each starts
    // from the restored file and reopening sets the counter after the largest stored id.
    const std::string new_preset_id = value("SELECT max(id) + 1 FROM plugin_preset");

    struct Case
    {
        const char* name;
        std::function<ZSDBError()> call;
        // The complete expected difference, not just the cells of interest.
        std::set<std::string> cells;
    };
    // The calls run later in the loop, but the expected cells are worked out here, while the ids
    // can still be read from the untouched session.
    const Case cases[] = {
        {"name", [&] { return m_store.i_set_rack_name(1, "New & <name>"); }, {rack1 + "name=New & <name>"}},
        {"mode", [&] { return m_store.i_set_rack_mode(1, eRackMode_0); }, {rack1 + "mode=0"}},
        {"group", [&] { return m_store.i_set_rack_group(1, 9); }, {rack1 + "group_number=9"}},
        {"in", [&] { return m_store.i_set_rack_in_channel(1, 21); }, {rack1 + "in_channel=21"}},
        {"out", [&] { return m_store.i_set_rack_out_channel(1, 22); }, {rack1 + "out_channel=22"}},
        {"side chain",
         [&] { return m_store.i_set_rack_side_chain_channel(1, 23, 2); },
         {rack1 + "side_chain_channel=23", rack1 + "side_chain_type=2"}},
        {"active", [&] { return m_store.i_set_rack_active(1, false); }, {rack1 + "active=0"}},
        {"recall safe", [&] { return m_store.i_set_rack_recall_safe(1, true); }, {rack1 + "recall_safe=1"}},
        {"index", [&] { return m_store.i_update_rack_index(access_id, 7); }, {rack1 + "number=7"}},
        {"assignments",
         [&] {
             return m_store.i_set_all_racks_assignments({{0, 10, 11}, {1, 12, 13}});
         },
         {rack0 + "in_channel=10", rack0 + "out_channel=11", rack1 + "in_channel=12",
          rack1 + "out_channel=13"}},
        {"disabled", [&] { return m_store.i_set_plug_disabled(0, 1, true); }, {plug01 + "disabled=1"}},
        {"plug side chain",
         [&] { return m_store.i_set_plug_side_chain(0, 1, true); },
         {plug01 + "side_chain=1"}},
        {"plug recall safe",
         [&] { return m_store.i_set_plug_recall_safe(0, 1, true); },
         {plug01 + "recall_safe=1"}},
        {"hot plug-in", [&] { return m_store.i_set_plug_hot_plugin(0, 1, 6); }, {plug01 + "hot_plugin=6"}},
        {"remove hot plug-in", [&] { return m_store.i_remove_hot_plugin(4); }, {plug01 + "hot_plugin=-1"}},
        {"fourcc", [&] { return m_store.i_set_plug_fourcc(0, 1, "Abcd"); }, {plug01 + "plugin_id=Abcd"}},
        {"bypass", [&] { return m_store.i_set_plug_bypass(0, 0, true); }, live_rows(plug00, "bypass", "1")},
        {"mute", [&] { return m_store.i_set_plug_mute(0, 0, true); }, live_rows(plug00, "mute", "1")},
        {"preset", [&] { return m_store.i_set_plug_preset(0, 0, "<Preset new=\"1\"/>"); },
         live_rows(plug00, "preset_id", new_preset_id)},
        {"rack preset", [&] { return m_store.i_set_rack_preset(1, rack_chunk(true, false)); },
         live_rows(plug_id(1, -1), "preset_id", new_preset_id)},
    };
    // Makes sure that slot 0 really has two live rows; with none, the expected sets for bypass,
    // mute and preset would be empty.
    ASSERT_EQ(live_rows(plug00, "bypass", "1").size(), 2u);
    // Every case starts from a copy of the file as SetUp left it, closed, so that it holds every row.
    const std::string db = m_folder / "s.tqdb";
    ASSERT_EQ(m_store.i_close().code, eDB_Success);
    const std::string pristine = tq_test::ReadFile(db);
    for (const Case& c : cases)
    {
        // On the first pass the store is already closed, and closing again has to succeed. On
        // later passes this frees the file for the overwrite.
        ASSERT_EQ(m_store.i_close().code, eDB_Success);
        tq_test::WriteFile(db, pristine);
        // No upgrade scripts are passed, as the file was just made with the current schema.
        ASSERT_EQ(m_store.i_open(db.c_str(), MapTQDBUpdateSchemas()).code, eDB_Success);
        const ZSDBError r = c.call();
        EXPECT_EQ(r.code, eDB_Success) << c.name << ": " << r.msg();
        // m_before still fits, because the restored file is the one SetUp left.
        EXPECT_EQ(changed(), c.cells) << c.name;
    }
}

// Name and disabled are kept in the rack and plug rows that all snapshots share, while mute is
// kept in the state rows and is set in the live one only.
TEST_F(SettingsTest, RackAndPlugPropertiesHoldInEverySnapshot)
{
    ASSERT_EQ(m_store.i_set_rack_name(0, "Renamed").code, eDB_Success);
    ASSERT_EQ(m_store.i_set_plug_disabled(0, 1, true).code, eDB_Success);
    ASSERT_EQ(m_store.i_set_plug_mute(0, 1, true).code, eDB_Success);
    for (int snapshot : {-1, 0, 1})
    {
        const VecZSTQChainer list = racks(snapshot);
        ASSERT_EQ(list.size(), 2u) << snapshot;
        EXPECT_EQ(list[0].m_name, "Renamed") << snapshot;
        ASSERT_EQ(list[0].m_plugs.size(), 2u) << snapshot;
        EXPECT_TRUE(list[0].m_plugs[1].m_disabled) << snapshot;
        // True for -1 and false for snapshots 0 and 1, although the same plug-in is listed.
        EXPECT_EQ(list[0].m_plugs[1].m_mute, snapshot == -1) << snapshot;
    }
}

TEST_F(SettingsTest, MissingRackOrSlotChangesNothingButPresetsAreStored)
{
    // Counted separately because cells() does not read the plugin_preset table.
    const std::string presets = value("SELECT count(*) FROM plugin_preset");
    for (const auto& call :
         std::vector<std::function<ZSDBError()>>{
             [&] { return m_store.i_set_rack_name(9, "x"); },
             [&] { return m_store.i_set_plug_disabled(0, 5, true); },
             [&] { return m_store.i_set_plug_bypass(9, 0, true); },
             [&] { return m_store.i_set_plug_fourcc(0, 5, "Wxyz"); },
             [&] { return m_store.i_remove_hot_plugin(77); },
             [&] { return m_store.i_set_all_racks_assignments({}); },
             [&] { return m_store.i_set_plug_preset(0, 5, "<Orphan/>"); },
         })
    {
        const ZSDBError r = call();
        // A setter that matches no row still succeeds, so callers cannot learn from the code that
        // the rack or slot is missing.
        EXPECT_EQ(r.code, eDB_Success) << r.msg();
    }
    EXPECT_TRUE(changed().empty());
    // Only the last call adds a text: the preset is stored before the slot is looked for, and it
    // stays without a user.
    EXPECT_EQ(value("SELECT count(*) FROM plugin_preset"), std::to_string(std::stoi(presets) + 1));
    EXPECT_EQ(value("SELECT count(*) FROM plugin_preset WHERE preset = '<Orphan/>'"), "1");
}

TEST_F(SettingsTest, OnePresetTextIsStoredOnceForTwoSlots)
{
    // The two slots are in different racks, so the sharing is not limited to one rack.
    ASSERT_EQ(m_store.i_set_plug_preset(0, 0, "<Shared/>").code, eDB_Success);
    ASSERT_EQ(m_store.i_set_plug_preset(1, 0, "<Shared/>").code, eDB_Success);
    EXPECT_EQ(value("SELECT count(*) FROM plugin_preset WHERE preset = '<Shared/>'"), "1");
    // Slot 0 of rack 0 has two setups, so three live rows are looked at, and all have to refer to
    // the same preset.
    EXPECT_EQ(
        value(
            "SELECT count(DISTINCT preset_id) FROM snapshot_plugin WHERE snapshot_id = -1 AND plug_id IN (" +
            plug_id(0, 0) + ", " + plug_id(1, 0) + ")"),
        "1");
}

TEST_F(SettingsTest, RackPresetIsStoredWithoutItsSlots)
{
    // A slot element as it appears inside a full rack document; the store has to cut it out before
    // saving.
    const std::string slot = "<slot index=\"0\"><slot_data><plugin_id>Zq0x</plugin_id></slot_data></slot>";
    ASSERT_EQ(m_store.i_set_rack_preset(0, rack_chunk(true, true, slot)).code, eDB_Success);
    const VecZSTQChainer list = racks();
    // Equal to the chunk built without slots, so only the slot element is gone and the flags are
    // still in the text.
    EXPECT_EQ(list[0].m_preset, rack_chunk(true, true));
    EXPECT_TRUE(list[0].m_bypass);
    EXPECT_TRUE(list[0].m_mute);
    // The slots of the document are not applied to the rack's plug-ins.
    EXPECT_EQ(list[0].m_plugs.size(), 2u);

    // A preset file is stored whole.
    const std::string file =
        "<PresetXMLTree>\n <Preset><PresetHeader></PresetHeader></Preset>\n</PresetXMLTree>";
    ASSERT_EQ(m_store.i_set_rack_preset(1, file).code, eDB_Success);
    // A different root element from a rack chunk, so nothing is cut out and even the line breaks
    // come back.
    EXPECT_EQ(racks()[1].m_preset, file);
}

TEST_F(SettingsTest, UnreadableRackPresetIsRefusedWithoutHarmingABatch)
{
    // Three kinds of bad text are tried: an unclosed element here, then well-formed XML with the
    // wrong root, and below something that is not XML at all.
    EXPECT_EQ(m_store.i_set_rack_preset(0, "<PresetChunkXMLTree>").code, eDB_Failed);
    const ZSDBError other = m_store.i_set_rack_preset(0, "<Channel/>");
    EXPECT_EQ(other.code, eDB_Failed);
    EXPECT_NE(other.msg().find("tq_session_bad_rack_preset_error"), std::string::npos) << other.msg();

    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    // A change made before the refusal, to show that the batch keeps it.
    ASSERT_EQ(m_store.i_set_rack_name(0, "In batch").code, eDB_Success);
    EXPECT_EQ(m_store.i_set_rack_preset(0, "not xml").code, eDB_FailedInBatch);
    EXPECT_FALSE(m_store.batch_failed());
    ASSERT_EQ(m_store.i_commit_batch().code, eDB_Success);
    EXPECT_EQ(racks()[0].m_name, "In batch");
    // Only the name cell of rack 0 differs, so the refused preset left the state rows as they
    // were.
    EXPECT_EQ(changed().size(), 1u);
}

TEST_F(SettingsTest, Queries)
{
    int access_id = 0;
    ZSDBError r = m_store.i_get_rack_access_id(1, access_id);
    EXPECT_EQ(r.code, eDB_Success);
    EXPECT_EQ(std::to_string(access_id), value("SELECT id + 1 FROM rack WHERE number = 1"));
    r = m_store.i_get_rack_access_id(9, access_id);
    EXPECT_EQ(r.code, eDB_NotFound);
    EXPECT_FALSE(r.has_msg());
    // The variable held rack 1's id before, so the call itself has to write -1 when the rack is
    // missing.
    EXPECT_EQ(access_id, -1);

    int count = -1;
    EXPECT_EQ(m_store.i_get_number_of_plugins_in_rack(0, count).code, eDB_Success);
    // Counts slots: setup B of slot 0 and the chainer's own row are not included.
    EXPECT_EQ(count, 2);
    count = -1;
    EXPECT_EQ(m_store.i_get_number_of_plugins_in_rack(9, count).code, eDB_Success);
    // A missing rack counts as empty and gives success, unlike the access id query, which answers
    // eDB_NotFound.
    EXPECT_EQ(count, 0);

    // A failing count inside a batch reports the failure and keeps the batch.
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    ASSERT_EQ(m_store.i_set_rack_name(0, "Kept").code, eDB_Success);
    // Renaming the table makes the count fail without touching any data. It gets its name back
    // before the commit, so the file ends up whole.
    exec("ALTER TABLE plug RENAME TO plug_away");
    EXPECT_EQ(m_store.i_get_number_of_plugins_in_rack(0, count).code, eDB_FailedInBatch);
    exec("ALTER TABLE plug_away RENAME TO plug");
    // A failed query does not end the batch; a failed write does, as the next test shows.
    EXPECT_FALSE(m_store.batch_failed());
    ASSERT_EQ(m_store.i_commit_batch().code, eDB_Success);
    EXPECT_EQ(racks()[0].m_name, "Kept");
}

// The counterpart to the refusals above: here the statement itself fails in the database, and the
// whole batch is lost with it.
TEST_F(SettingsTest, FailingSetterRollsBackAndReports)
{
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    ASSERT_EQ(m_store.i_set_rack_name(0, "Lost").code, eDB_Success);
    // Takes the table away so that the setter's UPDATE cannot run. SQLite undoes a rename on
    // rollback like any other change, so it needs no reversal here.
    exec("ALTER TABLE rack RENAME TO rack_away");
    const ZSDBError r = m_store.i_set_rack_mode(0, eRackMode_0);
    EXPECT_NE(r.code, eDB_Success);
    EXPECT_NE(r.msg().find("tq_session_set_rack_mode_error"), std::string::npos) << r.msg();
    EXPECT_TRUE(m_store.batch_failed());
    // The batch has already failed, so committing must not report success.
    EXPECT_NE(m_store.i_commit_batch().code, eDB_Success);
    // Both the old name and the table called rack are back, which shows that the rollback covered
    // the earlier setter and the rename.
    EXPECT_EQ(value("SELECT name FROM rack WHERE number = 0"), "A");
}

} // namespace
