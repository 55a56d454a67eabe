// The small tables of a session: connections, latency groups, the process-API list, the I/O chunk of
// each assignment index, and the automixer's rack and window state.
#include "tests/session/SnapshotTestSupport.h"

#include <gtest/gtest.h>

using namespace tq_session;
using namespace tq_session_test;

namespace
{

// Takes the session's smaller tables through the store in both directions: a test writes with a
// store call or plain SQL, reads back and compares the fields. List reads replace the caller's
// container, while a single-record read that finds no row leaves the caller's record as it was,
// often with a success code, so callers cannot rely on the code alone. The automixer's rack is
// read from two places: the general rack tables, where it has number 501 and which the helper here
// fills, and separate tamsel tables that also hold its window state.
class SessionTablesTest : public SessionDbTest
{
protected:
    // The automixer rack 501 with its own plug row and one live preset row.
    void add_tamsel_rack(const std::string& live_preset, int meter_value = 0)
    {
        // The rows go from the rack to its plug, then the preset, then the snapshot_plugin row
        // that joins plug and preset to the live snapshot -1. That row's bypass and mute columns
        // are 0, so a flag that reads back true must come from the preset text. meter_value goes
        // into group_number.
        exec("INSERT INTO rack (id, number, rack_access_id, name, group_number, active, recall_safe) "
             "VALUES (7, 501, 8, 'Automixer', " +
             std::to_string(meter_value) +
             ", 1, 0);"
             "INSERT INTO plug (id, chainer_id, slot, plugin_name) VALUES "
             "(70, 7, -1, 'TamselMixer');"
             "INSERT INTO plugin_preset (id, hash, preset) VALUES (40, 'h40', " +
             quoted(live_preset) +
             ");"
             "INSERT INTO snapshot_plugin (id, plug_id, snapshot_id, bypass, mute, preset_id, setup_type_id) "
             "VALUES (90, 70, -1, 0, 0, 40, 0);");
    }
};

TEST_F(SessionTablesTest, ConnectionRoundTripAndDelete)
{
    // After the on/off switch come two groups of four: device gender, assignment index, first and
    // last channel, for the source and then for the destination.
    ASSERT_EQ(
        m_store.i_insert_connection(false, eDeviceGender_IOBox, 2, 1, 8, eDeviceGender_Daw, 0, 17, 24).code,
        eDB_Success);
    EXPECT_EQ(rows("SELECT on_off FROM connection"), Rows({"0"}));
    const std::string id = value("SELECT id FROM connection");
    // One connection is one row in connection plus two in connection_channel, where conection_type
    // 0 is the source side and 1 the destination side.
    EXPECT_EQ(
        rows("SELECT connection_id || ',' || conection_type || ',' || device_gender || ',' || assign || ','"
             " || from_channel || ',' || to_channel FROM connection_channel ORDER BY conection_type"),
        Rows({id + ",0,0,2,1,8", id + ",1,1,0,17,24"}));

    // Three entries go in and one comes out, so the read clears the list before filling it.
    VecConnection list(3, Connection{});
    ASSERT_EQ(m_store.i_get_connection(list).code, eDB_Success);
    ASSERT_EQ(list.size(), 1u);
    const Connection& c = list[0];
    EXPECT_EQ(c.m_id, std::stoi(id));
    EXPECT_FALSE(c.m_on_off);
    EXPECT_EQ((std::vector<int>{c.m_src_device_gender, c.m_src_assign_index, c.m_src_from_channel,
                                c.m_src_to_channel, c.m_dst_device_gender, c.m_dst_assign_index,
                                c.m_dst_from_channel, c.m_dst_to_channel}),
              (std::vector<int>{0, 2, 1, 8, 1, 0, 17, 24}));

    ASSERT_EQ(
        m_store.i_insert_connection(true, eDeviceGender_VXS, 1, 0, 1, eDeviceGender_IOBox, 3, 2, 3).code,
        eDB_Success);
    // The same list is passed again; two entries rather than three show that it was refilled, not
    // extended.
    ASSERT_EQ(m_store.i_get_connection(list).code, eDB_Success);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NE(list[0].m_id, list[1].m_id);
    EXPECT_TRUE(list[1].m_on_off);

    // Deleting the connections takes their side rows with them; the list is replaced, not appended to.
    ASSERT_EQ(m_store.i_delete_all_connections().code, eDB_Success);
    EXPECT_EQ(count("SELECT count(*) FROM connection_channel"), 0);
    ASSERT_EQ(m_store.i_get_connection(list).code, eDB_Success);
    EXPECT_TRUE(list.empty());
}

TEST_F(SessionTablesTest, GroupsComeInNumberOrderWithoutNegativeNumbers)
{
    // The groups are inserted out of order, so the sorted result below cannot come from the order
    // of insertion.
    const VecGroupInfo groups = {GroupInfo(3, "Drums", 1, 2, 15), GroupInfo(-1, "All", 0, 0, 0),
                                 GroupInfo(0, "Vocals", 2, 1, 5)};
    ASSERT_EQ(m_store.i_insert_groups(groups).code, eDB_Success);
    // Plain SQL puts NULL into the name and the unit; they must read back as an empty string and
    // 0.
    exec("INSERT INTO `group` (number, name, latency_type, latency_value_unit, latency_value_x10) "
         "VALUES (5, NULL, 4, NULL, 7)");

    VecGroupInfo read(1);
    ASSERT_EQ(m_store.i_get_groups(read).code, eDB_Success);
    // The table holds four groups at this point. Number -1 is stored but left out of the read.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].m_number, 0);
    EXPECT_EQ(read[0].m_name, "Vocals");
    EXPECT_EQ(read[1].m_number, 3);
    EXPECT_EQ(read[1].m_name, "Drums");
    EXPECT_EQ(read[1].m_latency_type, 1);
    EXPECT_EQ(read[1].m_latency_value_unit, 2);
    EXPECT_EQ(read[1].m_latency_value_x10, 15);
    EXPECT_EQ(read[2].m_number, 5);
    EXPECT_EQ(read[2].m_name, "");
    EXPECT_EQ(read[2].m_latency_type, 4);
    EXPECT_EQ(read[2].m_latency_value_unit, 0);

    // An update rewrites the group with that number; a number nobody holds adds nothing.
    ASSERT_EQ(m_store.i_update_group(GroupInfo(3, "Kit", 0, 3, 20)).code, eDB_Success);
    ASSERT_EQ(m_store.i_update_group(GroupInfo(9, "Nobody", 0, 0, 0)).code, eDB_Success);
    // The four are -1, 0, 3 and 5: the update for number 9 matched no row and did not insert one.
    EXPECT_EQ(count("SELECT count(*) FROM `group`"), 4);
    ASSERT_EQ(m_store.i_get_groups(read).code, eDB_Success);
    EXPECT_EQ(read[1].m_name, "Kit");
    EXPECT_EQ(read[1].m_latency_value_unit, 3);
    EXPECT_EQ(read[1].m_latency_value_x10, 20);
}

TEST_F(SessionTablesTest, FailingGroupUndoesTheGroupsBeforeIt)
{
    // A TEMP trigger fires just for the connection that created it, so it has to be made on the
    // store's own. RAISE(ABORT) undoes the refused statement alone, which means that the removal
    // of group 1 must come from the store's rollback.
    exec("CREATE TEMP TRIGGER refuse_group BEFORE INSERT ON `group` WHEN NEW.number = 7 "
         "BEGIN SELECT RAISE(ABORT, 'group refused'); END;");
    const ZSDBError r = m_store.i_insert_groups({GroupInfo(1, "a", 0, 0, 0), GroupInfo(7, "b", 0, 0, 0)});
    EXPECT_EQ(r.code, eDB_Failed);
    // The message carries both the store's tag for the operation and SQLite's own text, so a log
    // shows where and why it failed.
    EXPECT_NE(r.msg().find("tq_session_insert_groups_error"), std::string::npos) << r.msg();
    EXPECT_NE(r.msg().find("group refused"), std::string::npos) << r.msg();
    EXPECT_EQ(count("SELECT count(*) FROM `group`"), 0);
}

TEST_F(SessionTablesTest, FailingReadInsideABatchKeepsTheBatch)
{
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    ASSERT_EQ(m_store.i_insert_groups({GroupInfo(1, "kept", 0, 0, 0)}).code, eDB_Success);
    // The connections are read through this view, so dropping it makes the next read fail while
    // the group is still uncommitted.
    exec("DROP VIEW view_connection");
    VecConnection connections;
    // The code says that the failure happened inside a batch, but a failed read has changed
    // nothing, so the batch stays open and the commit below keeps the group.
    EXPECT_EQ(m_store.i_get_connection(connections).code, eDB_FailedInBatch);
    ASSERT_EQ(m_store.i_commit_batch().code, eDB_Success);
    EXPECT_EQ(rows("SELECT name FROM `group`"), Rows({"kept"}));
}

TEST_F(SessionTablesTest, ProcessApiListRoundTrip)
{
    ASSERT_EQ(m_store.i_insert_zpapis({}).code, eDB_Success);
    EXPECT_EQ(count("SELECT count(*) FROM zpapi"), 0);

    const VecZPAPIInfo entries = {
        ZPAPIInfo("/opt/vx/api1", "Vexnet 1", "1.0.3", "/opt/vx/plugins", true, "Zefra"),
        ZPAPIInfo("/opt/other", "Other", "2", "", false, "Elsewhere Inc.")};
    ASSERT_EQ(m_store.i_insert_zpapis(entries).code, eDB_Success);
    const Rows ids = rows("SELECT id FROM zpapi ORDER BY id");
    ASSERT_EQ(ids.size(), 2u);
    // The entries get consecutive ids in the order given, and the read below returns them in that
    // same order.
    EXPECT_EQ(std::stoi(ids[1]), std::stoi(ids[0]) + 1);

    VecZPAPIInfo read(1, ZPAPIInfo("x", "x", "x", "x", false, "x"));
    ASSERT_EQ(m_store.i_get_zpapi_info(read).code, eDB_Success);
    ASSERT_EQ(read.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(read[i].m_path, entries[i].m_path);
        EXPECT_EQ(read[i].m_description, entries[i].m_description);
        EXPECT_EQ(read[i].m_version, entries[i].m_version);
        EXPECT_EQ(read[i].m_plugins_folder_path, entries[i].m_plugins_folder_path);
        EXPECT_EQ(read[i].m_selected, entries[i].m_selected);
        EXPECT_EQ(read[i].m_vendor_name, entries[i].m_vendor_name);
    }

    ASSERT_EQ(m_store.i_delete_all_zpapis().code, eDB_Success);
    ASSERT_EQ(m_store.i_get_zpapi_info(read).code, eDB_Success);
    EXPECT_TRUE(read.empty());
}

TEST_F(SessionTablesTest, IoChunkPerAssignmentIndex)
{
    // The quotes, ampersand, tab and line break must come back unchanged; the single quotes would
    // end an SQL literal if the text were pasted into a statement.
    const std::string chunk = "<IOM a=\"1\">\n\tline two & 'three'</IOM>";
    ASSERT_EQ(m_store.i_set_iom_chunk(5, 0x1234, 77, chunk).code, eDB_Success);
    int vendor = -9, device = -9;
    std::string text = "before";
    ASSERT_EQ(m_store.i_get_iom_chunk(5, vendor, device, text).code, eDB_Success);
    EXPECT_EQ(vendor, 0x1234);
    EXPECT_EQ(device, 77);
    EXPECT_EQ(text, chunk);

    struct Case
    {
        int assign;
        ZEDB_Error_Codes code;
    };
    // -1: an unassigned device, answered at once; 1000: an index without a row, "not found".
    for (const Case& c : {Case{-1, eDB_Success}, Case{1000, eDB_NotFound}})
    {
        // The change counter shows that setting a chunk for either index writes no row, although
        // the call reports success.
        const int before = changes();
        EXPECT_EQ(m_store.i_set_iom_chunk(c.assign, 1, 2, "x").code, eDB_Success) << c.assign;
        EXPECT_EQ(changes(), before) << c.assign;
        // The outputs are reset on each pass, so leftovers from the previous one cannot hide a
        // write.
        vendor = -9;
        device = -9;
        text = "untouched";
        // Reading, unlike writing, tells the two cases apart by code; neither is an error with a
        // message.
        const ZSDBError r = m_store.i_get_iom_chunk(c.assign, vendor, device, text);
        EXPECT_EQ(r.code, c.code) << c.assign;
        EXPECT_FALSE(r.has_msg()) << c.assign;
        EXPECT_EQ(vendor, -9);
        EXPECT_EQ(device, -9);
        EXPECT_EQ(text, "untouched");
    }
}

TEST_F(SessionTablesTest, AutomixerRackForASnapshot)
{
    ZSTQChainer rack;
    rack.m_name = "unchanged";
    rack.m_number = 12;
    // There is no automixer rack yet. The call still succeeds, and the unchanged record is the
    // sign that nothing was found.
    ASSERT_EQ(m_store.i_get_tamsel_rack(rack, -1).code, eDB_Success);
    EXPECT_EQ(rack.m_name, "unchanged");
    EXPECT_EQ(rack.m_number, 12);

    add_tamsel_rack(rack_preset(nullptr, "true"), 3);
    // The record goes in with bypass set, while the preset is built without a value for it. The
    // read must put it back to false instead of keeping the old value.
    rack.m_bypass = true;
    ASSERT_EQ(m_store.i_get_tamsel_rack(rack, -1).code, eDB_Success);
    EXPECT_EQ(rack.m_number, 501);
    EXPECT_EQ(rack.m_name, "Automixer");
    EXPECT_EQ(rack.m_group_number, 3);
    EXPECT_TRUE(rack.m_active);
    EXPECT_FALSE(rack.m_recall_safe);
    EXPECT_EQ(rack.m_plug_name, "TamselMixer");
    EXPECT_EQ(rack.m_preset, rack_preset(nullptr, "true"));
    // The mute column of this row is 0, so the true value was taken from the preset text.
    EXPECT_TRUE(rack.m_mute);
    EXPECT_FALSE(rack.m_bypass);

    // A snapshot without an automixer row leaves the record as it was.
    ZSTQChainer other;
    ASSERT_EQ(m_store.i_get_tamsel_rack(other, 4).code, eDB_Success);
    // The number is still -1, the value of a fresh record, which lets a caller see that no rack
    // was read.
    EXPECT_EQ(other.m_number, -1);
}

TEST_F(SessionTablesTest, AutomixerRackWithMalformedPresetFails)
{
    // Both elements are left open, so the text is not well-formed XML and the flags cannot be read
    // from it.
    add_tamsel_rack("<PresetChunkXMLTree><Preset>");
    ZSTQChainer rack;
    const ZSDBError r = m_store.i_get_tamsel_rack(rack, -1);
    EXPECT_EQ(r.code, eDB_Failed);
    EXPECT_NE(r.msg().find("tq_session_get_tamsel_rack_error"), std::string::npos) << r.msg();
    EXPECT_EQ(rack.m_name, "Automixer"); // the fields before the preset's flags were read
}

TEST_F(SessionTablesTest, AutomixerRackDataFromItsOwnTables)
{
    // The tamsel row with id 0 already exists in a new session, so it is updated; the preset and
    // the snapshot row that points to it are new.
    exec("UPDATE tamsel SET name = 'Mixer', meter_value = 3, active = 1, recall_safe = 1 WHERE id = 0;"
         "INSERT INTO tamsel_plugin_preset (id, hash, preset) VALUES (2, 'h2', " +
         quoted(rack_preset("yes", "0")) +
         ");"
         "INSERT INTO snapshot_tamsel_plugin (id, snapshot_id, bypass, mute, preset_id, setup_type_id) "
         "VALUES (1, -1, 0, 0, 2, 0);");
    ZSTQChainer rack;
    rack.m_plug_name = "kept";
    ASSERT_TRUE(m_store.get_tamsel_data_to_create_tamsel_rack(rack));
    EXPECT_EQ(rack.m_number, 501);
    EXPECT_EQ(rack.m_name, "Mixer");
    EXPECT_EQ(rack.m_group_number, 3);
    EXPECT_TRUE(rack.m_active);
    EXPECT_TRUE(rack.m_recall_safe);
    // The flags are not limited to "true" and "false": "yes" counts as set and "0" as not set. The
    // row's own bypass column is 0, so this too comes from the preset.
    EXPECT_TRUE(rack.m_bypass);
    EXPECT_FALSE(rack.m_mute);
    // Unlike i_get_tamsel_rack, this read does not fill in the plug-in name.
    EXPECT_EQ(rack.m_plug_name, "kept");

    exec("DELETE FROM snapshot_tamsel_plugin");
    ZSTQChainer none;
    // The tamsel row is still there, but without a snapshot row the function returns false and
    // leaves the record alone.
    EXPECT_FALSE(m_store.get_tamsel_data_to_create_tamsel_rack(none));
    EXPECT_EQ(none.m_number, -1);
}

TEST_F(SessionTablesTest, AutomixerWindowStateRoundTrip)
{
    TamselInfo info;
    info.m_name = "Mixer window";
    info.m_enabled = true;
    info.m_top = 10;
    // A negative position has to survive the round trip.
    info.m_left = -20;
    info.m_width = 640;
    info.m_height = 480;
    info.m_preset = "<Preset a='1'/>";
    ASSERT_EQ(m_store.i_update_tamsel_window_state_info(info).code, eDB_Success);
    EXPECT_EQ(value("SELECT name FROM tamsel WHERE id = 0"), "Mixer window");

    TamselInfo read;
    // The name is written by the update but not returned by this read, so the caller's own value
    // must remain.
    read.m_name = "not read";
    ASSERT_EQ(m_store.i_get_tamsel_window_state_info(read).code, eDB_Success);
    EXPECT_EQ(read.m_name, "not read");
    EXPECT_TRUE(read.m_enabled);
    EXPECT_EQ(read.m_top, 10);
    EXPECT_EQ(read.m_left, -20);
    EXPECT_EQ(read.m_width, 640);
    EXPECT_EQ(read.m_height, 480);
    EXPECT_EQ(read.m_preset, info.m_preset);

    // Without the row: nothing is written or read, and both succeed.
    exec("DELETE FROM tamsel");
    EXPECT_EQ(m_store.i_update_tamsel_window_state_info(info).code, eDB_Success);
    EXPECT_EQ(count("SELECT count(*) FROM tamsel"), 0);
    TamselInfo untouched;
    // Success with the old width shows that a missing row is not reported as eDB_NotFound here,
    // unlike a missing I/O chunk.
    untouched.m_width = 99;
    ASSERT_EQ(m_store.i_get_tamsel_window_state_info(untouched).code, eDB_Success);
    EXPECT_EQ(untouched.m_width, 99);
    EXPECT_FALSE(untouched.m_enabled);
}

} // namespace
