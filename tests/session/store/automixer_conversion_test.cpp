// The automixer between its own tables and rack 501 of the rack tables, on real session files:
// into the rack with its state per snapshot, back into its tables, the second run that changes
// nothing, the 1.0 file that is upgraded first, and the failed upgrade that changes nothing.
#include "tests/session/RackTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tq_session;
using namespace tq_session_test;

namespace
{

typedef std::vector<std::string> Rows;

class AutomixerConversionTest : public StoreTest
{
protected:
    // A 1.1 file: snapshots 0..3, the automixer's row, and its own state rows for the live state and
    // snapshots 1 and 2 (setup 0), plus one for setup 1 that the rack has no row for.
    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_EQ(m_store.i_set_file_format_version(1, 1).code, eDB_Success);
        add_snapshots(4);
        exec("UPDATE tamsel SET number = 501, name = 'Automixer', active = 1, recall_safe = 0, meter_value = "
             "3");
        int id = 0;
        for (const char* preset :
             {"<Mix v=\"live\"/>", "<Mix v=\"one\"/>", "<Mix v=\"two\"/>", "<Mix v=\"B\"/>"})
            m_store.insert_tamsel_plugin_preset(id++, m_store.hash_preset(preset), preset);
        exec("INSERT INTO snapshot_tamsel_plugin (id, snapshot_id, bypass, mute, preset_id, setup_type_id) "
             "VALUES "
             "(0, -1, 0, 1, 0, 0), (1, 1, 1, 0, 1, 0), (2, 2, 1, 1, 2, 0), (3, 1, 1, 1, 3, 1), (4, 2, 0, 0, "
             "1, 1)");
    }

    // "snapshot|setup|bypass|mute|preset" of rack 501's own row, by snapshot.
    Rows rack_states()
    {
        return rows(
            "SELECT sp.snapshot_id || '|' || sp.setup_type_id || '|' || sp.bypass || '|' || sp.mute || '|' "
            "|| pp.preset FROM rack JOIN plug ON plug.chainer_id = rack.id JOIN snapshot_plugin AS sp ON "
            "sp.plug_id = plug.id JOIN plugin_preset AS pp ON pp.id = sp.preset_id WHERE rack.number = 501 "
            "ORDER BY sp.snapshot_id, sp.setup_type_id");
    }
    Rows tamsel_states()
    {
        return rows(
            "SELECT sdp.snapshot_id || '|' || sdp.setup_type_id || '|' || sdp.bypass || '|' || sdp.mute || "
            "'|' || dp.preset FROM snapshot_tamsel_plugin AS sdp JOIN tamsel_plugin_preset AS dp ON dp.id = "
            "sdp.preset_id ORDER BY sdp.snapshot_id, sdp.setup_type_id");
    }
    std::string everything()
    {
        std::string all;
        for (const char* table : {"rack", "plug", "snapshot_plugin", "plugin_preset", "tamsel",
                                  "tamsel_plugin_preset", "snapshot_tamsel_plugin", "info"})
        {
            sqlite3_stmt* stmt = nullptr;
            const std::string sql = std::string("SELECT * FROM ") + table + " ORDER BY rowid";
            if (sqlite3_prepare_v2(m_store.db_handle(), sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            {
                all += std::string(table) + " missing\n";
                continue;
            }
            while (sqlite3_step(stmt) == SQLITE_ROW)
            {
                all += table;
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                {
                    const unsigned char* text = sqlite3_column_text(stmt, c);
                    all += "|" + std::string(text ? reinterpret_cast<const char*>(text) : "NULL",
                                             text ? sqlite3_column_bytes(stmt, c) : 4);
                }
                all += "\n";
            }
            sqlite3_finalize(stmt);
        }
        return all;
    }
    void to_rack()
    {
        const ZSDBError r = m_store.i_copy_tamsel_preset_to_plugin_preset();
        ASSERT_EQ(r.code, eDB_Success) << r.msg();
    }
    void to_tables()
    {
        const ZSDBError r = m_store.i_copy_plugin_preset_to_tamsel_preset();
        ASSERT_EQ(r.code, eDB_Success) << r.msg();
    }
};

TEST_F(AutomixerConversionTest, OwnRowsBecomeRack501WithItsStateInEverySnapshot)
{
    to_rack();
    EXPECT_EQ(
        value("SELECT number || '|' || name || '|' || group_number || '|' || active || '|' || recall_safe "
              "FROM rack"),
        "501|Automixer|3|1|0");
    // Snapshots 0 and 3 keep the live preset with bypass and mute off; the setup-1 entries change nothing.
    EXPECT_EQ(rack_states(),
              (Rows{"-1|0|0|1|<Mix v=\"live\"/>", "0|0|0|0|<Mix v=\"live\"/>", "1|0|1|0|<Mix v=\"one\"/>",
                    "2|0|1|1|<Mix v=\"two\"/>", "3|0|0|0|<Mix v=\"live\"/>"}));
    EXPECT_EQ(value("SELECT count(*) FROM snapshot_tamsel_plugin"), "0");
    EXPECT_EQ(value("SELECT count(*) FROM tamsel_plugin_preset"), "4");
    // The digests came along with their texts.
    EXPECT_EQ(value("SELECT count(*) FROM plugin_preset JOIN tamsel_plugin_preset USING (hash)"), "4");

    // Its own rows are gone, so a second run finds no automixer to convert.
    const std::string before = everything();
    to_rack();
    EXPECT_EQ(everything(), before);
}

TEST_F(AutomixerConversionTest, BackConversionRefillsTheTablesAndRemovesTheRack)
{
    to_rack();
    ASSERT_EQ(m_store.i_set_plug_preset(501, -1, "<Mix v=\"one\"/>").code, eDB_Success);
    ASSERT_EQ(m_store.i_set_rack_group(501, 5).code, eDB_Success);
    ASSERT_EQ(m_store.i_set_rack_active(501, false).code, eDB_Success);
    to_tables();

    EXPECT_EQ(value("SELECT count(*) FROM rack"), "0");
    EXPECT_EQ(value("SELECT count(*) FROM plug"), "0");
    EXPECT_EQ(value("SELECT count(*) FROM snapshot_plugin"), "0");
    EXPECT_EQ(value("SELECT number || '|' || active || '|' || recall_safe || '|' || meter_value FROM tamsel"),
              "501|0|0|5");
    EXPECT_EQ(tamsel_states(),
              (Rows{"-1|0|0|1|<Mix v=\"one\"/>", "0|0|0|0|<Mix v=\"live\"/>", "1|0|1|0|<Mix v=\"one\"/>",
                    "2|0|1|1|<Mix v=\"two\"/>", "3|0|0|0|<Mix v=\"live\"/>"}));
    // Equal presets share one row by digest.
    EXPECT_EQ(rows("SELECT preset FROM tamsel_plugin_preset ORDER BY preset"),
              (Rows{"<Mix v=\"live\"/>", "<Mix v=\"one\"/>", "<Mix v=\"two\"/>"}));

    const std::string before = everything();
    to_tables();
    EXPECT_EQ(everything(), before);

    // And forward again: the tables' state becomes the rack's once more.
    to_rack();
    EXPECT_EQ(rack_states(),
              (Rows{"-1|0|0|1|<Mix v=\"one\"/>", "0|0|0|0|<Mix v=\"live\"/>", "1|0|1|0|<Mix v=\"one\"/>",
                    "2|0|1|1|<Mix v=\"two\"/>", "3|0|0|0|<Mix v=\"live\"/>"}));
    EXPECT_EQ(value("SELECT group_number FROM rack WHERE number = 501"), "5");
}

TEST_F(AutomixerConversionTest, A10FileIsUpgradedBeforeTheBackConversion)
{
    to_rack();
    exec("DROP TABLE snapshot_tamsel_plugin");
    exec("DROP TABLE tamsel_plugin_preset");
    exec("DROP TABLE tamsel");
    ASSERT_EQ(m_store.i_set_file_format_version(1, 0).code, eDB_Success);
    const std::string path = m_folder / "s.tqdb";
    ASSERT_EQ(m_store.i_close().code, eDB_Success);
    ASSERT_EQ(m_store.i_open(path.c_str(), SessionSchemas::upgrade_scripts()).code, eDB_Success);

    to_tables();
    EXPECT_EQ(value("SELECT format_version_major || '.' || format_version_minor FROM info"), "1.1");
    EXPECT_EQ(value("SELECT number || '|' || meter_value FROM tamsel"), "501|3");
    EXPECT_EQ(tamsel_states().size(), 5u);
    EXPECT_EQ(value("SELECT count(*) FROM rack"), "0");
}

TEST_F(AutomixerConversionTest, AFailedUpgradeRollsBackAndFails)
{
    to_rack();
    exec("DROP TABLE snapshot_tamsel_plugin");
    exec("DROP TABLE tamsel_plugin_preset");
    exec("DROP TABLE tamsel");
    ASSERT_EQ(m_store.i_set_file_format_version(1, 0).code, eDB_Success);
    const std::string path = m_folder / "s.tqdb";
    ASSERT_EQ(m_store.i_close().code, eDB_Success);
    // Opened without upgrade scripts: the automixer's tables cannot be made.
    ASSERT_EQ(m_store.i_open(path.c_str(), MapTQDBUpdateSchemas()).code, eDB_Success);
    const std::string before = everything();

    const ZSDBError r = m_store.i_copy_plugin_preset_to_tamsel_preset();
    EXPECT_EQ(r.code, eDB_Failed);
    EXPECT_NE(r.msg().find("tq_session_copy_plugin_preset_to_tamsel_preset_error"), std::string::npos)
        << r.msg();
    EXPECT_NE(r.msg().find("could not be upgraded to format 1.1"), std::string::npos) << r.msg();
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(value("SELECT count(*) FROM rack WHERE number = 501"), "1");
    EXPECT_NE(sqlite3_get_autocommit(m_store.db_handle()), 0);
}

TEST_F(AutomixerConversionTest, NothingToConvertIsNoFailure)
{
    exec("DELETE FROM snapshot_tamsel_plugin");
    const std::string before = everything();
    to_rack();   // no live state row: no automixer
    to_tables(); // no rack 501
    EXPECT_EQ(everything(), before);
}

TEST_F(AutomixerConversionTest, NothingToConvertLeavesTheFileUnwritten)
{
    exec("DELETE FROM snapshot_tamsel_plugin");
    // As a session is opened: its file whole, no log beside it.
    const std::string file = m_folder / "s.tqdb";
    ASSERT_EQ(m_store.i_close().code, eDB_Success);
    ASSERT_EQ(m_store.i_open(file.c_str(), MapTQDBUpdateSchemas()).code, eDB_Success);
    ASSERT_FALSE(std::filesystem::exists(file + "-wal"));
    const std::string bytes = tq_test::ReadFile(file);
    to_rack();
    EXPECT_TRUE(tq_test::ReadFile(file) == bytes);
    EXPECT_FALSE(std::filesystem::exists(file + "-wal"));
}

} // namespace
