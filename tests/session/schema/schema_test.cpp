// The session database scripts: what a new database holds, how its references behave, and the
// upgrades of format 1.0 and 1.1 files (made here with plain SQLite) to format 1.2.
#include "tests/session/SessionTestSupport.h"

#include "session/schema/SessionSchemas.h"
#include "session/store/SqliteTQSession.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace tq_session;
using tq_session_test::RawDb;

namespace
{

typedef std::vector<std::string> Rows;

// The ASSERT ends this helper alone; the calling test runs on, and its later checks then work on a
// file that may be missing or incomplete. The store is local, so it is destroyed before a caller
// opens the file through another connection.
void create_session(const std::string& path)
{
    SqliteTQSession store;
    const ZSDBError r = store.i_create_new_db_using_schema_cmd(path.c_str(), SessionSchemas::create_script());
    ASSERT_EQ(r.code, eDB_Success) << r.msg();
}

// Tables, views and indexes with their columns (name, type, default), keys and references.
std::string schema_signature(const std::string& path)
{
    RawDb db(path, SQLITE_OPEN_READONLY);
    // The signature is plain text, so two databases compare with one string comparison and a
    // mismatch prints as a readable difference. A property that none of the queries below selects
    // cannot make two signatures differ.
    std::string signature;
    // Sorting by type and name removes the order of creation, which differs between a new database
    // and one whose tables and indexes came from upgrade scripts. Automatic indexes are listed
    // here as well, since this query has no filter on sql.
    for (const std::string& object :
         db.column("SELECT type || ' ' || name || ' on ' || tbl_name FROM sqlite_master ORDER BY type, name"))
        signature += object + "\n";
    for (const std::string& table :
         db.column("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                   "ORDER BY name"))
    {
        // Joining NULL with || makes the whole text NULL, so ifnull puts '-' where a column has no
        // default. The pk value is 0 outside the primary key and otherwise the column's place in
        // it, counted from 1.
        for (const std::string& col :
             db.column("SELECT name || ' ' || type || ' ' || ifnull(dflt_value, '-') || ' ' "
                       "|| pk FROM pragma_table_info('" +
                       table + "')"))
            signature += "  " + table + "." + col + "\n";
        // The words from, table and to are SQL keywords, hence the double quotes around these
        // column names. The delete action is part of the text, so a reference that cascades
        // differs from one that sets NULL.
        for (const std::string& fk :
             db.column("SELECT \"from\" || ' -> ' || \"table\" || '.' || \"to\" || ' ' || "
                       "on_delete FROM pragma_foreign_key_list('" +
                       table + "')"))
            signature += "  " + table + " fk " + fk + "\n";
    }
    // Indexes that SQLite makes itself for UNIQUE and PRIMARY KEY have a NULL sql and are left out
    // here. Columns are appended in index order, so an index on (a, b) gives a different text from
    // one on (b, a).
    for (const std::string& index :
         db.column("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                   "ORDER BY name"))
        for (const std::string& col : db.column("SELECT name FROM pragma_index_info('" + index + "')"))
            signature += "  " + index + " (" + col + ")\n";
    return signature;
}

// A session of an older format, made from a new one by taking away what the later formats added.
void make_old_session(const std::string& path, int minor, const std::string& extra_sql = "")
{
    create_session(path);
    RawDb db(path);
    ASSERT_TRUE(db.ok());
    // The names are collected before the first DROP runs, so the loop doesn't read sqlite_master
    // while changing it. The filter on sql is required: SQLite refuses to drop the automatic index
    // behind a UNIQUE or PRIMARY KEY constraint.
    for (const std::string& index :
         db.column("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"))
        ASSERT_EQ(db.exec("DROP INDEX " + index + ";"), SQLITE_OK) << db.message();
    // A 1.1 file keeps the three tamsel tables and lacks just the explicit indexes dropped above;
    // a 1.0 file lacks both. An upgrade from 1.0 therefore has to recreate the tables and the
    // indexes.
    if (minor == 0)
    {
        ASSERT_EQ(
            db.exec("DROP TABLE snapshot_tamsel_plugin; DROP TABLE tamsel_plugin_preset; DROP TABLE tamsel;"),
            SQLITE_OK)
            << db.message();
    }
    // The version is written after the objects are gone, and extra_sql runs in the same call
    // behind it. Statements passed by a caller thus meet the old layout: with minor 0 they can't
    // use the tamsel tables.
    ASSERT_EQ(db.exec("UPDATE info SET format_version_major = 1, format_version_minor = " +
                      std::to_string(minor) + " WHERE id = 0; " + extra_sql),
              SQLITE_OK)
        << db.message();
}

// Google Test builds a new fixture object for each test, so no test sees files left by another.
// The path method joins names and creates nothing; tests that need several databases pass their
// own names.
class SessionSchemaTest : public ::testing::Test
{
protected:
    std::string path(const std::string& name = "s.tqdb") const { return m_folder / name; }
    tq_test::TQTempFolder m_folder;
};

} // namespace

TEST_F(SessionSchemaTest, NewDatabaseHoldsTheFixedRows)
{
    create_session(path());
    RawDb db(path(), SQLITE_OPEN_READONLY);
    // Id and version are joined into one text, so the single expected entry checks three columns
    // and also that info has exactly one row.
    EXPECT_EQ(db.column("SELECT id || ':' || format_version_major || '.' || format_version_minor FROM info"),
              Rows{"0:1.2"});
    // The snapshot with id -1 exists from the start. Tests that pair plugs with snapshots must
    // count it in addition to the snapshots they insert.
    EXPECT_EQ(db.column("SELECT id || ':' || number FROM snapshot"), Rows{"-1:-1"});
    // Nine slots exist, numbered -1 to 7, and none points at a snapshot yet. Without ifnull the
    // joined text of such a row would be NULL instead of naming the slot.
    EXPECT_EQ(
        db.column("SELECT number || ':' || ifnull(snapshot_id, 'none') FROM hot_snapshots ORDER BY number"),
        (Rows{"-1:none", "0:none", "1:none", "2:none", "3:none", "4:none", "5:none", "6:none", "7:none"}));
    EXPECT_EQ(db.column("SELECT id || ':' || number FROM tamsel"), Rows{"0:501"});
    // A comparison in SQLite yields 1 or 0, so the sum counts the rows that meet the whole
    // condition. The parts of 64:0:63:64 are the row count, the lowest assign, the highest assign
    // and that sum.
    EXPECT_EQ(
        db.value("SELECT count(*) || ':' || min(assign) || ':' || max(assign) || ':' || "
                 "sum(iom_chunk = '' AND vendor_id = 0 AND device_id = 0) FROM last_assigned_iom_chunks"),
        "64:0:63:64");
    // The names go into the SQL text unchanged, so `group`, a reserved word, must carry its own
    // quotes here. The table name is streamed into the failure text because the loop uses one
    // check for the whole list.
    for (const char* empty : {"zpapi", "rack", "plug", "plugin_preset", "snapshot_plugin", "`group`",
                              "`connection`", "connection_channel", "device", "device_daw", "device_iobox",
                              "device_iobox_channel_count", "tamsel_plugin_preset", "snapshot_tamsel_plugin"})
        EXPECT_EQ(db.value(std::string("SELECT count(*) FROM ") + empty), "0") << empty;
}

TEST_F(SessionSchemaTest, EveryColumnTheStoreUsesExists)
{
    create_session(path());
    RawDb db(path(), SQLITE_OPEN_READONLY);
    const std::map<std::string, std::string> tables = {
        {"info", "id format_version_major format_version_minor application speed_of_sound monitor_level "
                 "sampling_rate buffer_size network_buffer_size driver_buffer_size voe_master_mac"},
        {"zpapi", "id description version path plugins_folder_path selected vendor_name"},
        {"rack",
         "id number rack_access_id name group_number mode in_channel out_channel side_chain_channel active "
         "recall_safe monitor_channel side_chain_type"},
        {"plug",
         "id chainer_id slot plugin_name plugin_id disabled side_chain recall_safe hot_plugin vendor_name"},
        {"plugin_preset", "id hash ref_count preset"},
        {"snapshot", "id number name note"},
        {"snapshot_plugin", "id plug_id snapshot_id bypass mute preset_id setup_type_id"},
        {"hot_snapshots", "number snapshot_id"},
        {"group", "number name latency_type latency_value_unit latency_value_x10"},
        {"connection", "id on_off"},
        {"connection_channel", "connection_id conection_type device_gender assign from_channel to_channel"},
        {"view_connection", "id on_off src_device_gender src_assign_index src_from_channel src_to_channel "
                            "dst_device_gender dst_assign_index dst_from_channel dst_to_channel"},
        {"device", "id device_gender assign mac version description name in_channel_count out_channel_count"},
        {"device_daw", "id hostname"},
        {"device_iobox", "id boot_version vendor_id device_id"},
        {"device_iobox_channel_count", "id channel_type sample_rate channel_count"},
        {"view_iobox", "assign mac version description name in_channel_count out_channel_count boot_version "
                       "vendor_id device_id"},
        {"view_daw", "assign mac version description name in_channel_count out_channel_count hostname"},
        {"view_vxs", "assign mac version description name"},
        {"last_assigned_iom_chunks", "assign vendor_id device_id iom_chunk"},
        {"tamsel", "id number name active recall_safe meter_value enabled top left width height preset"},
        {"tamsel_plugin_preset", "id hash ref_count preset"},
        {"snapshot_tamsel_plugin", "id snapshot_id bypass mute preset_id setup_type_id"},
    };
    for (const auto& table : tables)
    {
        // Despite its name, this collects the columns the database really has, while table.second
        // holds the expected list. A table that doesn't exist gives no rows, so the text stays
        // empty and the check below fails with the table's name.
        std::string wanted;
        for (const std::string& c : db.column("SELECT name FROM pragma_table_info('" + table.first + "')"))
            wanted += (wanted.empty() ? "" : " ") + c;
        EXPECT_EQ(wanted, table.second) << table.first;
    }
}

TEST_F(SessionSchemaTest, ReferencesFollowDeletesAndRenumberingIsFree)
{
    create_session(path());
    // The statements run on the store's own connection for two reasons: get_next_id is no built-in
    // SQLite function, and foreign key enforcement is a setting of the connection, not of the
    // file. A plain connection could reject the first and ignore the second.
    SqliteTQSession store;
    ASSERT_EQ(store.i_open(path().c_str(), SessionSchemas::upgrade_scripts()).code, eDB_Success);
    // Several statements may share one call; sqlite3_exec stops at the first that fails, and the
    // changes of the earlier ones stay. A failure is recorded without ending the test.
    auto run = [&](const std::string& sql)
    {
        char* message = nullptr;
        const int rc = sqlite3_exec(store.db_handle(), sql.c_str(), nullptr, nullptr, &message);
        // The message is copied before it is freed, because SQLite allocates it and the pointer is
        // dead afterwards. On success it is still null, which sqlite3_free accepts.
        const std::string text = message ? message : "";
        sqlite3_free(message);
        EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << text;
    };
    // Results arrive as text, hence the quoted numbers in the checks. A query without rows makes
    // at(0) throw instead of yielding an empty value.
    auto count = [&](const std::string& sql) { return RawDb::query_on(store.db_handle(), sql).at(0); };

    // Two racks and two snapshots may share a number while they are being renumbered.
    run("INSERT INTO rack (id, number, rack_access_id, name) VALUES (0, 0, 1, 'a'), (1, 0, 2, 'b');"
        "INSERT INTO snapshot (id, number, name, note) VALUES (0, 3, 's', ''), (1, 3, 't', '');"
        // The plug insert that leaves the vendor out gets an empty text, never NULL.
        "INSERT INTO plug (id, chainer_id, slot, plugin_name, plugin_id, disabled, side_chain, recall_safe, "
        "hot_plugin) VALUES (0, 0, -1, 'Chainer', 'TQch', 0, 0, 0, -1), (1, 1, -1, 'Chainer', 'TQch', 0, 0, "
        "0, -1);"
        "INSERT INTO snapshot_plugin (id, plug_id, snapshot_id, bypass, mute, preset_id, setup_type_id) "
        "SELECT get_next_id('snapshot_plugin'), plug.id, snapshot.id, 0, 0, 0, 0 FROM plug, snapshot;"
        "UPDATE hot_snapshots SET snapshot_id = 0 WHERE number IN (-1, 2);");
    // NULL = '' isn't true in SQL, so a count of 2 proves that both plugs hold a text and not
    // NULL.
    EXPECT_EQ(count("SELECT count(*) FROM plug WHERE vendor_name = ''"), "2");
    // Two plugs times three snapshots make six rows: the built-in snapshot -1 joins the inserted 0
    // and 1.
    EXPECT_EQ(count("SELECT count(*) FROM snapshot_plugin"), "6");

    // Both racks have number 0, so the name is needed to pick one. Plug 0 hangs on rack 0 through
    // chainer_id and takes its three state rows along, which leaves 6 - 3 = 3.
    run("DELETE FROM rack WHERE number = 0 AND name = 'a';");
    EXPECT_EQ(count("SELECT group_concat(id) FROM plug"), "1");
    EXPECT_EQ(count("SELECT count(*) FROM snapshot_plugin"), "3");

    run("DELETE FROM snapshot WHERE id = 0;");
    // Plug 1 had a state row for each of the snapshots -1, 0 and 1; the row for snapshot 0 goes
    // with its snapshot and two remain.
    EXPECT_EQ(count("SELECT count(*) FROM snapshot_plugin"), "2");
    // count(*) counts rows while count(snapshot_id) skips NULL. The result 9:0 means that the
    // slots -1 and 2 survived the delete and merely lost their reference, unlike the state rows,
    // which were removed.
    EXPECT_EQ(count("SELECT count(*) || ':' || count(snapshot_id) FROM hot_snapshots"), "9:0");

    // Device 0 becomes the I/O box and device 1 the DAW. The channel rows give no column list, so
    // their values depend on the declared order: connection, type, gender, assign, first and last
    // channel.
    run("INSERT INTO device (id, device_gender, assign, mac) VALUES (0, 0, 0, 1), (1, 1, -2, 2);"
        "INSERT INTO device_iobox (id, boot_version, vendor_id, device_id) VALUES (0, 'b', 1, 2);"
        "INSERT INTO device_iobox_channel_count (id, channel_type, sample_rate, channel_count) "
        "VALUES (0, 0, 48000, 32), (0, 1, 48000, 32);"
        "INSERT INTO device_daw (id, hostname) VALUES (1, 'h');"
        "INSERT INTO `connection` (id, on_off) VALUES (0, 1);"
        "INSERT INTO connection_channel VALUES (0, 0, 0, 0, 1, 8), (0, 1, 1, -2, 9, 16);");
    EXPECT_EQ(count("SELECT vendor_id || ':' || boot_version FROM view_iobox"), "1:b");
    EXPECT_EQ(count("SELECT hostname FROM view_daw WHERE mac = 2"), "h");
    // The view folds the two channel rows of one connection into a single row. Channels 1 to 8
    // come out as the source, giving 8 as its end, and the row with assign -2 and channels 9 to 16
    // as the destination.
    EXPECT_EQ(count("SELECT src_to_channel || ':' || dst_assign_index || ':' || dst_from_channel FROM "
                    "view_connection"),
              "8:-2:9");
    // Just the parent rows are deleted here; the four child tables checked below must be emptied
    // by their references alone.
    run("Delete From device; DELETE FROM `connection`;");
    for (const char* table :
         {"device_iobox", "device_daw", "device_iobox_channel_count", "connection_channel"})
        EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + table), "0") << table;

    // Automixer presets can go while state rows still point at them.
    run("INSERT INTO tamsel_plugin_preset (id, hash, ref_count, preset) VALUES (0, 'h', 0, 'p');"
        "INSERT INTO snapshot_tamsel_plugin (id, snapshot_id, bypass, mute, preset_id, setup_type_id) "
        "VALUES (0, -1, 0, 0, 0, 0);"
        "DELETE FROM tamsel_plugin_preset; DELETE FROM snapshot_tamsel_plugin;");
}

TEST_F(SessionSchemaTest, ShowTimeReadsUseIndexes)
{
    create_session(path());
    RawDb db(path(), SQLITE_OPEN_READONLY);
    // Each read is paired with the index its plan has to name. Renaming an index in the schema, or
    // changing its leading columns, means revisiting this list.
    const std::map<std::string, std::string> reads = {
        {"SELECT id FROM plugin_preset WHERE hash = 'x'", "plugin_preset_hash"},
        {"SELECT id FROM snapshot_plugin WHERE snapshot_id = 1 AND plug_id = 2 AND setup_type_id = 0",
         "snapshot_plugin_key"},
        {"SELECT id FROM snapshot WHERE number = 5", "snapshot_number"},
        {"SELECT id FROM snapshot_plugin WHERE plug_id = 2", "snapshot_plugin_plug"},
        {"SELECT id FROM plug WHERE chainer_id = 1 AND slot = 3", "plug_rack_slot"},
    };
    for (const auto& read : reads)
    {
        std::string plan;
        // EXPLAIN QUERY PLAN compiles the statement without running it, so empty tables and a
        // read-only connection are enough. Column 3, counted from 0, holds the readable detail of
        // a step.
        for (const std::string& step : RawDb::query_on(db.handle(), "EXPLAIN QUERY PLAN " + read.first, 3))
            plan += step;
        // A full scan names the table but no index. For example, a scan of snapshot_plugin doesn't
        // contain the text snapshot_plugin_key, so it can't pass by accident.
        EXPECT_NE(plan.find(read.second), std::string::npos) << read.first << ": " << plan;
    }
}

TEST_F(SessionSchemaTest, UpgradesReachTheSchemaOfANewDatabase)
{
    create_session(path("new.tqdb"));
    const std::string expected = schema_signature(path("new.tqdb"));

    for (int minor : {0, 1})
    {
        const std::string old = path("old1" + std::to_string(minor) + ".tqdb");
        // The row is inserted before the upgrade and has to come through it; the columns left out
        // take their defaults.
        make_old_session(old, minor, "INSERT INTO rack (id, number, name) VALUES (0, 0, 'kept');");
        // The aged file must really differ from a new one, otherwise the equality after the
        // upgrade would prove nothing.
        ASSERT_NE(schema_signature(old), expected);
        SqliteTQSession store;
        ASSERT_EQ(store.i_open(old.c_str(), SessionSchemas::upgrade_scripts()).code, eDB_Success);
        // The call names the target, not the steps: a 1.0 file passes through the 1.1 script as
        // well, a 1.1 file needs just the 1.2 script.
        const ZSDBError r = store.i_update_schema_to(1, 2);
        ASSERT_EQ(r.code, eDB_Success) << r.msg();
        int major = 0, minor_now = 0;
        EXPECT_EQ(store.i_get_file_format_version(major, minor_now).code, eDB_Success);
        // Major and minor are folded into one number, so 1 and 2 give 12.
        EXPECT_EQ(major * 10 + minor_now, 12) << "from 1." << minor;
        // A 1.2 database takes the 1.2 script again without harm.
        EXPECT_EQ(store.i_update_schema_to(1, 2).code, eDB_Success);
        // The store lets go of the file before other connections read its schema and rows.
        store.i_close();
        EXPECT_EQ(schema_signature(old), expected) << "from 1." << minor;
        RawDb db(old, SQLITE_OPEN_READONLY);
        EXPECT_EQ(db.value("SELECT name FROM rack"), "kept");
        // A 1.0 file gets the row with id 0 from the upgrade, while a 1.1 file already has it. One
        // entry in both cases shows that it was neither lost nor doubled.
        EXPECT_EQ(db.column("SELECT id FROM tamsel"), Rows{"0"});
    }

    // An upgrade stops at the requested version even when a script for a later one is in the map.
    const std::string to11 = path("to11.tqdb");
    make_old_session(to11, 0);
    SqliteTQSession store;
    ASSERT_EQ(store.i_open(to11.c_str(), SessionSchemas::upgrade_scripts()).code, eDB_Success);
    EXPECT_EQ(store.i_update_schema_to(1, 1).code, eDB_Success);
    int major = 0, minor = 0;
    store.i_get_file_format_version(major, minor);
    EXPECT_EQ(minor, 1);
    EXPECT_EQ(RawDb::query_on(store.db_handle(), "SELECT count(*) FROM tamsel"), Rows{"1"});
}

// An upgrade never relabels a newer file: a newer 1.x is past any target and stays as it is; a newer
// major is refused with a message. Either way the file keeps every byte.
TEST_F(SessionSchemaTest, NewerFormatsAreLeftAsTheyAre)
{
    struct Case
    {
        // The first two numbers are the version written into the file; to_minor is the target,
        // whose major is 1 in every case. In {2, 0, 2} the file's minor lies below the target's,
        // so the major has to be compared first.
        int major, minor, to_minor;
        // Separates the two outcomes: true expects eDB_Failed with a message, false expects
        // success although nothing is done.
        bool refused;
    } cases[] = {{9, 7, 2, true}, {9, 7, 1, true}, {2, 0, 2, true}, {1, 5, 2, false}, {1, 2, 1, false}};
    int n = 0;
    for (const Case& c : cases)
    {
        const std::string version = std::to_string(c.major) + "." + std::to_string(c.minor);
        SCOPED_TRACE(version + " to 1." + std::to_string(c.to_minor));
        const std::string file = path("newer" + std::to_string(n++) + ".tqdb");
        create_session(file);
        {
            // The inner block closes this connection before the bytes are read, so the reference
            // copy already contains the changed version.
            RawDb db(file);
            ASSERT_EQ(db.exec("UPDATE info SET format_version_major = " + std::to_string(c.major) +
                              ", format_version_minor = " + std::to_string(c.minor) + " WHERE id = 0;"),
                      SQLITE_OK);
        }
        const std::string before = tq_test::ReadFile(file);
        SqliteTQSession store;
        ASSERT_EQ(store.i_open(file.c_str(), SessionSchemas::upgrade_scripts()).code, eDB_Success);
        const ZSDBError r = store.i_update_schema_to(1, c.to_minor);
        if (c.refused)
        {
            EXPECT_EQ(r.code, eDB_Failed);
            // The message has to quote the file's own version: a 9.7 file gives "is at format 9.7,
            // newer than this program knows".
            EXPECT_NE(r.msg().find("is at format " + version + ", newer than this program knows"),
                      std::string::npos)
                << r.msg();
        }
        else
            EXPECT_EQ(r.code, eDB_Success) << r.msg();
        int major = 0, minor = 0;
        EXPECT_EQ(store.i_get_file_format_version(major, minor).code, eDB_Success);
        EXPECT_EQ(std::to_string(major) + "." + std::to_string(minor), version);
        store.i_close();
        // Comparing inside EXPECT_TRUE keeps the two binary files out of the test output, where
        // EXPECT_EQ would print them in full.
        EXPECT_TRUE(tq_test::ReadFile(file) == before) << "the file changed";
    }
}

TEST_F(SessionSchemaTest, FailedUpgradeLeavesTheFileAsItWas)
{
    struct Case
    {
        const char* what;
        int from_minor;
        int to_minor;
        // Every case owns its map, so scripts can be removed or replaced for one case without
        // touching the others.
        MapTQDBUpdateSchemas scripts;
    };
    MapTQDBUpdateSchemas no_1_2 = SessionSchemas::upgrade_scripts();
    no_1_2.erase(tq_db_version{1, 2});
    MapTQDBUpdateSchemas no_1_1 = SessionSchemas::upgrade_scripts();
    no_1_1.erase(tq_db_version{1, 1});
    MapTQDBUpdateSchemas failing_1_2 = SessionSchemas::upgrade_scripts();
    // The first statement succeeds and the second fails, so a real change has been made by the
    // time of the error. Unless the upgrade undoes it, the index named late stays in the file and
    // the byte comparison fails.
    failing_1_2[tq_db_version{1, 2}] = "CREATE INDEX late ON rack (name);\nSELECT * FROM nowhere;\n";
    // The cases cover a target outside the upgrades, a missing script and a failing one. In the
    // fourth the 1.2 script is present, yet the gap at 1.1 must stop the upgrade before it changes
    // the file.
    const Case cases[] = {
        {"target 1.3", 1, 3, SessionSchemas::upgrade_scripts()},
        {"target 1.0", 0, 0, SessionSchemas::upgrade_scripts()},
        {"no 1.2 script", 1, 2, no_1_2},
        {"no 1.1 script on the way from 1.0", 0, 2, no_1_1},
        {"1.2 script failing after a change", 1, 2, failing_1_2},
        {"no scripts at all", 1, 2, MapTQDBUpdateSchemas()},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        const std::string file = path("case" + std::to_string(n++) + ".tqdb");
        make_old_session(file, c.from_minor);
        const std::string before = tq_test::ReadFile(file);
        SqliteTQSession store;
        // Opening succeeds even with an incomplete or empty map; the scripts matter first when an
        // upgrade is requested.
        ASSERT_EQ(store.i_open(file.c_str(), c.scripts).code, eDB_Success) << c.what;
        const ZSDBError r = store.i_update_schema_to(1, c.to_minor);
        EXPECT_EQ(r.code, eDB_Failed) << c.what;
        EXPECT_NE(r.msg().find("tq_session_i_update_schema_to_error"), std::string::npos) << c.what;
        int major = 0, minor = 0;
        store.i_get_file_format_version(major, minor);
        // The version must still be the starting one: a file that went from 1.0 to 1.1 before
        // failing on 1.2 would be caught here.
        EXPECT_EQ(minor, c.from_minor) << c.what;
        store.i_close();
        EXPECT_TRUE(tq_test::ReadFile(file) == before) << c.what << ": the file changed";
    }
}
