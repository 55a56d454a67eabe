// A session whose disk fills up (a small tmpfs of its own): every change acknowledged before the disk
// was full is exported and copied to another disk, kept in the log by a close that cannot fold it,
// there again when the file is opened while the disk is still full, and in the file once there is
// room again.
#include "tests/session/SessionTestSupport.h"

#include "session/schema/SessionSchemas.h"
#include "session/store/SqliteTQSession.h"
#include "session/xml/export/TqxsFileExport.h"
#include "tests/support/TQSmallDisk.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace tq_session;

namespace
{

const int k_logged_changes = 40;

class DiskFullTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_disk = std::make_unique<tq_test::TQSmallDisk>(m_folder / "disk", "1m");
        if (!m_disk->mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    }

    // Change k as the engine makes its changes, in a batch: the snapshot k with its note.
    static bool change(SqliteTQSession& store, int k)
    {
        const bool begun = store.i_begin_batch().ok();
        const bool made = begun && store.i_new_snapshot(k, "Scene " + std::to_string(k), note_of(k)).ok();
        return store.i_commit_batch().ok() && made;
    }

    static std::string note_of(int k) { return "Scene " + std::to_string(k) + std::string(1500, 'n'); }

    // The snapshots 0..last are there, each with its note, and no later one.
    static void expect_changes_up_to(SqliteTQSession& store, int last)
    {
        for (int k = 0; k <= last + 1; ++k)
        {
            const bool there = store.i_is_snapshot_exist_by_number(k);
            EXPECT_EQ(there, k <= last) << k;
            SnapShotData data;
            data.m_number = k;
            if (there)
            {
                const ZSDBError got = store.i_get_snapshot_data(data);
                ASSERT_TRUE(got.ok()) << k << ": " << got.msg();
                EXPECT_EQ(data.m_note, note_of(k)) << k;
            }
        }
    }

    tq_test::TQTempFolder m_folder;
    std::unique_ptr<tq_test::TQSmallDisk> m_disk;
};

TEST_F(DiskFullTest, AcknowledgedChangesSurviveAFullDiskWithTheLogNotFolded)
{
    const std::string path = m_folder / "disk/show.tqdb";
    SqliteTQSession store;
    ASSERT_TRUE(store.i_create_new_db_using_schema_cmd(path.c_str(), SessionSchemas::create_script()).ok());
    ASSERT_TRUE(store.i_close().ok());
    ASSERT_TRUE(store.i_open(path.c_str(), SessionSchemas::upgrade_scripts()).ok());
    // Changes in the log that the file has no pages for yet: folding them in needs room.
    for (int k = 0; k < k_logged_changes; ++k)
        ASSERT_TRUE(change(store, k));
    // Changes until the disk takes no more; the log grows into what the filler left, and what is
    // left after the last change the disk took is filled too.
    m_disk->Fill();
    int last = k_logged_changes - 1;
    while (last < 10000 && change(store, last + 1))
        ++last;
    ASSERT_LT(last, 10000);
    m_disk->Fill();

    // Exported and copied to another disk, the log read through and left where it is.
    const std::string xml = m_folder / "show.tqxs";
    const ZSDBError exported = TqxsFileExport::export_to_file(store, xml);
    EXPECT_TRUE(exported.ok()) << exported.msg();
    EXPECT_NE(tq_test::ReadFile(xml).find(note_of(last)), std::string::npos);
    const std::string copy = m_folder / "copy.tqdb";
    const ZSDBError copied = store.i_copy_db_to(copy.c_str());
    EXPECT_TRUE(copied.ok()) << copied.msg();

    // The close cannot fold the log in: it says so and keeps the log.
    const ZSDBError closed = store.i_close();
    EXPECT_FALSE(closed.ok());
    EXPECT_NE(closed.msg().find("write-ahead log"), std::string::npos) << closed.msg();
    EXPECT_TRUE(tq_test::FileExists(path + "-wal"));

    // Opened while the disk is still full: with the log in place.
    const ZSDBError reopened = store.i_open(path.c_str(), SessionSchemas::upgrade_scripts());
    ASSERT_TRUE(reopened.ok()) << reopened.msg();
    expect_changes_up_to(store, last);
    store.i_close();

    // Room again: the open folds the log in, and the close leaves the file whole without it.
    m_disk->Free();
    ASSERT_TRUE(store.i_open(path.c_str(), SessionSchemas::upgrade_scripts()).ok());
    expect_changes_up_to(store, last);
    EXPECT_TRUE(store.i_close().ok());
    EXPECT_FALSE(tq_test::FileExists(path + "-wal"));

    // The copy on the other disk is a whole session by itself.
    SqliteTQSession other;
    ASSERT_TRUE(other.i_open(copy.c_str(), SessionSchemas::upgrade_scripts()).ok());
    expect_changes_up_to(other, last);
    EXPECT_FALSE(tq_test::FileExists(copy + "-wal"));
}

} // namespace
