// Every operation of the store with no database open, with one open (none answers "not
// implemented"), and the message a statement failure carries.
#include "tests/session/SessionTestSupport.h"

#include "session/schema/SessionSchemas.h"
#include "session/store/SqliteTQSession.h"
#include "session/records/VXS.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using namespace tq_session;

namespace
{

// One row of a table that pairs a store method with a ready-made call to it. The same table is run
// twice: against a store with nothing open, where every call must be refused with an error naming
// the method, and against a newly created session, where no call may answer that it is not
// implemented. A new operation that needs an open database therefore gets both checks from one
// added row.
struct Operation
{
    // Has to be spelled exactly like the method, because a test searches the error message for it.
    const char* name;
    // Takes the TQSession interface, not the SQLite class, so the calls go through the interface
    // that callers of a session see.
    std::function<ZSDBError(TQSession&)> call;
};

// The arguments are function-level statics, which lambdas can use without capturing them, and
// which outlive each call. They are also shared: a value one entry writes is what a later entry,
// or the next test in the same process, finds there. The tests look at the returned code and
// message, not at these values.
const std::vector<Operation>& operations_with_open_check()
{
    // Used as outputs by many entries. i is also passed by address to i_add_chainer, so what it
    // holds at that point depends on the entries that ran earlier.
    static int i = 0, j = 0;
    static std::string text;
    static InfoData info;
    static VecZPAPIInfo zpapis;
    static VecZSTQSnapshot snapshots;
    static ZSTQSnapshot snapshot;
    static SnapShotData data;
    static VecHotSnapshotInfo hot;
    static MapSourceDestSnapshots renumber;
    static MapZSTQSnapshot duplicates;
    static MapRecalledSnapshotRacksPlugins recalled;
    // Starts empty, so the paste and multiple-delete entries also exercise the case of nothing to
    // do, until a lookup by name has filled it.
    static std::vector<int> numbers;
    static ZSTQChainer rack;
    static VecZSTQChainer racks;
    static TQChainerAssignmentsVec assignments;
    static TamselInfo tamsel;
    static ZSPlug plug;
    static VecGroupInfo groups;
    static GroupInfo group;
    static VecConnection connections;
    static SharedDevice device;
    static VecDevice devices;
    static VXS server(0, 1, "", "", "", 0, 0);
    // Takes the export in memory, so that entry needs no file; its text is not examined.
    static std::ostringstream out;
    // Built once, on the first call; later calls return the same vector. The order counts when a
    // database is open, since each entry works on what the earlier ones left: zpapis are inserted,
    // deleted and then read, and i_begin_batch stands directly before i_commit_batch. Methods that
    // succeed or answer "not implemented" on a closed store must stay out of this table, because
    // they would break the checks made on every entry.
    static const std::vector<Operation> all = {
        {"i_tqxs_import", [](TQSession& s) { return s.i_tqxs_import("/nonexistent.tqxs"); }},
        {"i_tqxs_export", [](TQSession& s) { return s.i_tqxs_export(out); }},
        {"i_tune_db", [](TQSession& s) { return s.i_tune_db(); }},
        {"i_tune_db_unless_tuned", [](TQSession& s) { return s.i_tune_db_unless_tuned(); }},
        {"i_update_schema_to", [](TQSession& s) { return s.i_update_schema_to(1, 2); }},
        {"i_set_file_format_version", [](TQSession& s) { return s.i_set_file_format_version(1, 2); }},
        {"i_get_file_format_version", [](TQSession& s) { return s.i_get_file_format_version(i, j); }},
        {"i_set_speed_of_sound", [](TQSession& s) { return s.i_set_speed_of_sound(343.0); }},
        {"i_set_buffer_size", [](TQSession& s) { return s.i_set_buffer_size(1); }},
        {"i_set_network_buffer_size", [](TQSession& s) { return s.i_set_network_buffer_size(1); }},
        {"i_set_driver_buffer_size", [](TQSession& s) { return s.i_set_driver_buffer_size(1); }},
        {"i_get_info", [](TQSession& s) { return s.i_get_info(info); }},
        {"i_set_info", [](TQSession& s) { return s.i_set_info(info); }},
        {"i_insert_zpapis", [](TQSession& s) { return s.i_insert_zpapis(zpapis); }},
        {"i_delete_all_zpapis", [](TQSession& s) { return s.i_delete_all_zpapis(); }},
        {"i_get_zpapi_info", [](TQSession& s) { return s.i_get_zpapi_info(zpapis); }},
        {"i_get_snapshots_Nos", [](TQSession& s) { return s.i_get_snapshots_Nos(i); }},
        {"i_get_snapshots_info", [](TQSession& s) { return s.i_get_snapshots_info(snapshots); }},
        {"i_get_snapshot_info", [](TQSession& s) { return s.i_get_snapshot_info(snapshot); }},
        {"i_get_snapshot_data", [](TQSession& s) { return s.i_get_snapshot_data(data); }},
        {"i_new_snapshot", [](TQSession& s) { return s.i_new_snapshot(0, "n", "note"); }},
        {"i_get_hot_snapshots_info", [](TQSession& s) { return s.i_get_hot_snapshots_info(hot); }},
        {"i_get_snapshot_number_from_hot_number",
         [](TQSession& s) { return s.i_get_snapshot_number_from_hot_number(i, 0); }},
        {"i_get_max_snapshot_position", [](TQSession& s) { return s.i_get_max_snapshot_position(i); }},
        {"i_set_hot_snapshots_snapshot_number",
         [](TQSession& s) { return s.i_set_hot_snapshots_snapshot_number(0, 0); }},
        {"i_update_snapshot_number", [](TQSession& s) { return s.i_update_snapshot_number(0, 1); }},
        {"i_update_snapshots_number", [](TQSession& s) { return s.i_update_snapshots_number(renumber); }},
        {"i_move_allsnapshot_bynumber", [](TQSession& s) { return s.i_move_allsnapshot_bynumber(0, 1); }},
        {"i_add_duplicate_snapshot", [](TQSession& s) { return s.i_add_duplicate_snapshot(duplicates); }},
        {"i_global_paste_rack_to_snapshots",
         [](TQSession& s) { return s.i_global_paste_rack_to_snapshots(0, numbers); }},
        {"i_global_paste_plugin_to_snapshots",
         [](TQSession& s) { return s.i_global_paste_plugin_to_snapshots(0, 0, numbers); }},
        {"i_update_snapshot_note", [](TQSession& s) { return s.i_update_snapshot_note(0, "n"); }},
        {"i_rename_snapshot", [](TQSession& s) { return s.i_rename_snapshot(0, "n"); }},
        {"i_select_snapshot", [](TQSession& s) { return s.i_select_snapshot(0, recalled); }},
        {"i_save_snapshot", [](TQSession& s) { return s.i_save_snapshot(0); }},
        {"i_delete_snapshot", [](TQSession& s) { return s.i_delete_snapshot(0); }},
        {"i_delete_multiple_snapshots", [](TQSession& s) { return s.i_delete_multiple_snapshots(numbers); }},
        {"i_get_snapshot_numbers_from_name",
         [](TQSession& s) { return s.i_get_snapshot_numbers_from_name("n", numbers); }},
        {"i_insert_snapshot", [](TQSession& s) { return s.i_insert_snapshot(data); }},
        {"i_add_chainer", [](TQSession& s) { return s.i_add_chainer(rack, &i); }},
        {"i_delete_rack", [](TQSession& s) { return s.i_delete_rack(0); }},
        {"i_get_racks", [](TQSession& s) { return s.i_get_racks(racks, -1); }},
        {"i_get_tamsel_rack", [](TQSession& s) { return s.i_get_tamsel_rack(rack, -1); }},
        {"i_copy_tamsel_preset_to_plugin_preset",
         [](TQSession& s) { return s.i_copy_tamsel_preset_to_plugin_preset(); }},
        {"i_copy_plugin_preset_to_tamsel_preset",
         [](TQSession& s) { return s.i_copy_plugin_preset_to_tamsel_preset(); }},
        {"i_get_rack_access_id", [](TQSession& s) { return s.i_get_rack_access_id(0, i); }},
        {"i_set_rack_in_channel", [](TQSession& s) { return s.i_set_rack_in_channel(0, 1); }},
        {"i_set_rack_out_channel", [](TQSession& s) { return s.i_set_rack_out_channel(0, 1); }},
        {"i_set_all_racks_assignments",
         [](TQSession& s) { return s.i_set_all_racks_assignments(assignments); }},
        {"i_set_rack_side_chain_channel",
         [](TQSession& s) { return s.i_set_rack_side_chain_channel(0, 1, 0); }},
        {"i_set_rack_name", [](TQSession& s) { return s.i_set_rack_name(0, "n"); }},
        {"i_set_rack_group", [](TQSession& s) { return s.i_set_rack_group(0, 1); }},
        {"i_set_rack_mode", [](TQSession& s) { return s.i_set_rack_mode(0, eRackMode_1); }},
        {"i_set_plug_fourcc", [](TQSession& s) { return s.i_set_plug_fourcc(0, 0, "abcd"); }},
        {"i_set_rack_active", [](TQSession& s) { return s.i_set_rack_active(0, true); }},
        {"i_set_rack_recall_safe", [](TQSession& s) { return s.i_set_rack_recall_safe(0, true); }},
        {"i_set_rack_preset", [](TQSession& s) { return s.i_set_rack_preset(0, "<p/>"); }},
        {"i_update_rack_index", [](TQSession& s) { return s.i_update_rack_index(1, 0); }},
        {"i_update_tamsel_window_state_info",
         [](TQSession& s) { return s.i_update_tamsel_window_state_info(tamsel); }},
        {"i_get_tamsel_window_state_info",
         [](TQSession& s) { return s.i_get_tamsel_window_state_info(tamsel); }},
        {"i_add_plug", [](TQSession& s) { return s.i_add_plug(0, plug); }},
        {"i_delete_plug", [](TQSession& s) { return s.i_delete_plug(0, 0); }},
        {"i_move_plug", [](TQSession& s) { return s.i_move_plug(0, 0, 1); }},
        {"i_set_plug_disabled", [](TQSession& s) { return s.i_set_plug_disabled(0, 0, true); }},
        {"i_set_plug_side_chain", [](TQSession& s) { return s.i_set_plug_side_chain(0, 0, true); }},
        {"i_set_plug_recall_safe", [](TQSession& s) { return s.i_set_plug_recall_safe(0, 0, true); }},
        {"i_set_plug_hot_plugin", [](TQSession& s) { return s.i_set_plug_hot_plugin(0, 0, 1); }},
        {"i_set_plug_bypass", [](TQSession& s) { return s.i_set_plug_bypass(0, 0, true); }},
        {"i_set_plug_mute", [](TQSession& s) { return s.i_set_plug_mute(0, 0, true); }},
        {"i_set_plug_preset", [](TQSession& s) { return s.i_set_plug_preset(0, 0, "<p/>"); }},
        {"i_remove_hot_plugin", [](TQSession& s) { return s.i_remove_hot_plugin(1); }},
        {"i_get_number_of_plugins_in_rack",
         [](TQSession& s) { return s.i_get_number_of_plugins_in_rack(0, i); }},
        {"i_insert_groups", [](TQSession& s) { return s.i_insert_groups(groups); }},
        {"i_get_groups", [](TQSession& s) { return s.i_get_groups(groups); }},
        {"i_update_group", [](TQSession& s) { return s.i_update_group(group); }},
        {"i_get_connection", [](TQSession& s) { return s.i_get_connection(connections); }},
        {"i_delete_all_connections", [](TQSession& s) { return s.i_delete_all_connections(); }},
        {"i_insert_connection", [](TQSession& s)
         { return s.i_insert_connection(true, eDeviceGender_IOBox, 0, 1, 2, eDeviceGender_Daw, 0, 1, 2); }},
        {"i_get_device_by_mac_and_gender",
         [](TQSession& s) { return s.i_get_device_by_mac_and_gender("00:00:00:00:00:01", -1, device); }},
        {"i_get_devices", [](TQSession& s) { return s.i_get_devices(devices); }},
        {"i_unassign_device", [](TQSession& s) { return s.i_unassign_device(1); }},
        {"i_save_device", [](TQSession& s) { return s.i_save_device(server); }},
        {"i_assign_device", [](TQSession& s) { return s.i_assign_device(1, 0); }},
        {"i_delete_all_devices", [](TQSession& s) { return s.i_delete_all_devices(); }},
        {"i_set_iom_chunk", [](TQSession& s) { return s.i_set_iom_chunk(0, 1, 2, "chunk"); }},
        {"i_get_iom_chunk", [](TQSession& s) { return s.i_get_iom_chunk(0, i, j, text); }},
        {"i_begin_batch", [](TQSession& s) { return s.i_begin_batch(); }},
        {"i_commit_batch", [](TQSession& s) { return s.i_commit_batch(); }},
    };
    // A reference to the static table, so op.name and the calls stay valid for as long as the
    // tests run.
    return all;
}

} // namespace

TEST(StoreOperationsTest, EveryOperationNeedsAnOpenDatabase)
{
    SqliteTQSession store;
    // Guards against entries being lost unnoticed; adding or removing one means changing this
    // number as well.
    EXPECT_EQ(operations_with_open_check().size(), 88u);
    for (const Operation& op : operations_with_open_check())
    {
        // Arguments are harmless here, whatever they hold: the missing database has to be reported
        // ahead of any complaint about them.
        const ZSDBError r = op.call(store);
        EXPECT_EQ(r.code, eDB_NoDatabaseOpen) << op.name;
        EXPECT_NE(r.msg().find("No database connection open"), std::string::npos)
            << op.name << ": " << r.msg();
        // Skipping the first letter lets both spellings match. For i_set_buffer_size the text
        // sought is "_set_buffer_size", which occurs in the method name and also in
        // tq_session_set_buffer_size_error.
        EXPECT_NE(r.msg().find(op.name + 1), std::string::npos) << op.name << " is not named: " << r.msg();
    }
    EXPECT_FALSE(store.i_is_open());
    // These queries return a plain bool and cannot report an error, so on a closed store "no such
    // snapshot" and "nothing open" look the same.
    EXPECT_FALSE(store.i_is_snapshot_exist_by_name("n"));
    EXPECT_FALSE(store.i_is_snapshot_exist_by_number(0));
    // Closing is tested apart from the table because it succeeds with nothing open.
    EXPECT_EQ(store.i_close().code, eDB_Success);
    // Locking updates answers "not implemented" even before a database is open, so it cannot be an
    // entry of the table either.
    EXPECT_EQ(store.i_lock_updates().code, eDB_NotImplemented);
    EXPECT_EQ(store.i_lock_updates().msg(), "lock update not implemented");
    EXPECT_EQ(store.i_unlock_updates().msg(), "unlock updates not implemented");
    EXPECT_FALSE(store.i_is_lock_updates());
}

TEST(StoreOperationsTest, EveryOperationIsImplemented)
{
    // Declared before the store, so the folder outlives it and the session file is still in place
    // when the store is destroyed.
    tq_test::TQTempFolder folder;
    SqliteTQSession store;
    // The temporary path string lives until the end of the full expression, so its c_str() stays
    // valid throughout the call.
    ASSERT_EQ(
        store.i_create_new_db_using_schema_cmd((folder / "o.tqdb").c_str(), SessionSchemas::create_script())
            .code,
        eDB_Success);
    // All entries share this one session and run in table order, deletions included, so later ones
    // may find racks or snapshots gone.
    for (const Operation& op : operations_with_open_check())
    {
        const ZSDBError r = op.call(store);
        // Success is not asked for. The import names a file that does not exist, for example, and
        // may fail; just the "not implemented" answer is ruled out.
        EXPECT_NE(r.code, eDB_NotImplemented) << op.name << ": " << r.msg();
        // i_begin_batch leaves the depth above zero, and without this commit the entries after it
        // would run inside that batch. As a result the i_commit_batch entry is called with no
        // batch open, which is fine here because its result may be an error.
        if (store.batch_depth() != 0)
            store.i_commit_batch();
    }
}

TEST(StoreOperationsTest, FailureMessageNamesTheOperationAndTheSqlError)
{
    tq_test::TQTempFolder folder;
    SqliteTQSession store;
    ASSERT_EQ(
        store.i_create_new_db_using_schema_cmd((folder / "o.tqdb").c_str(), SessionSchemas::create_script())
            .code,
        eDB_Success);
    // Goes past the store, straight to its SQLite handle, so the store learns of the missing table
    // only when it next uses it.
    ASSERT_EQ(sqlite3_exec(store.db_handle(), "DROP TABLE info;", nullptr, nullptr, nullptr), SQLITE_OK);
    // The value itself is of no interest: the statement already fails while being prepared,
    // because its table is gone.
    const ZSDBError r = store.i_set_buffer_size(5);
    EXPECT_EQ(r.code, eDB_Failed);
    const std::string m = r.msg();
    // The parts run from the outside in: the error of the operation, the tag that carries the
    // nested error, the helper's error, and the statement error with its SQL, SQLite's own text
    // and the function that failed. Each is searched for separately, so the order in the message
    // is free.
    for (const char* part :
         {"Dynamic exception type: tq_session::tq_session_set_buffer_size_error", "i_set_buffer_size",
          "tag_errinfo_tq_session_nested_error", "tq_session_set_value_error",
          "tq_session::sqlite_stmt_error", "UPDATE info SET buffer_size = :value", "no such table: info",
          "sqlite3_prepare_v2"})
        EXPECT_NE(m.find(part), std::string::npos) << "missing \"" << part << "\" in:\n" << m;
    // The store stays usable.
    int major = -1, minor = -1;
    // A missing table is a failure, whereas a table that has merely lost its row lets this same
    // call succeed.
    EXPECT_EQ(store.i_get_file_format_version(major, minor).code, eDB_Failed);
    // Tuning does not depend on the dropped table, so its success shows that the connection
    // survived both failures.
    EXPECT_EQ(store.i_tune_db().code, eDB_Success);
}
