// The working session on a disk that fills up (a small tmpfs of the test's own under the working
// file): every snapshot stored before the disk was full is saved and exported to another folder, the
// clear keeps the log its close cannot fold in, and once there is room the working file reopened
// (as after a crash), the saved file and the exported file each hold them all.
#include "tests/engine/core/core/TQSessionFixture.h"

#include "tests/support/TQSmallDisk.h"

#include <filesystem>
#include <memory>

using namespace tq_session_test;

namespace
{

class SessionDiskFullTest : public SessionTest
{
protected:
    void SetUp() override
    {
        // Mounted before the engine starts, so that it makes its working file on the small disk.
        m_Disk = std::make_unique<tq_test::TQSmallDisk>(m_Folder / "data/Zefra", "2m");
        if (!m_Disk->mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
        SessionTest::SetUp();
    }
    void TearDown() override
    {
        if (m_Disk && m_Disk->mounted())
            SessionTest::TearDown();
        m_Disk.reset();
    }

    int StoredSnapshots()
    {
        int count = -1;
        TQCGetNumOfOccupiedSnapshots(m_Engine, &count);
        return count;
    }

    std::unique_ptr<tq_test::TQSmallDisk> m_Disk;
};

TEST_F(SessionDiskFullTest, EveryStoredSnapshotIsSavedExportedAndKept)
{
    OneRack("Full");
    const std::string note(1000, 'n');
    // Stored before the disk is full, in the log, with pages the file does not have yet.
    int last = -1;
    for (int k = 0; k < 30; ++k, ++last)
        ASSERT_EQ(TQCAddNewSnapshot(m_Engine, k, ("Scene " + std::to_string(k)).c_str(), note.c_str(), false),
                  0);
    m_Disk->Fill();
    while (last < 900 && TQCAddNewSnapshot(m_Engine, last + 1, ("Scene " + std::to_string(last + 1)).c_str(),
                                           note.c_str(), false) == 0)
        ++last;
    m_Disk->Fill();
    ASSERT_EQ(StoredSnapshots(), last + 1);

    const std::string saved = m_Folder / "Saved.tqdb";
    const std::string exported = m_Folder / "Saved.tqxs";
    EXPECT_EQ(Save(saved), 0);
    EXPECT_EQ(Save(exported, ZCTQ_SESSION_FILE_FORMAT_XML), 0);
    EXPECT_EQ(Clear(), 0);
    EXPECT_TRUE(std::filesystem::exists(WorkingFile() + "-wal"));

    m_Disk->Free();
    for (const std::string& path : {WorkingFile(), saved, exported})
    {
        SCOPED_TRACE(path);
        EXPECT_EQ(Load(path, path == WorkingFile()), 0);
        EXPECT_EQ(StoredSnapshots(), last + 1);
        EXPECT_EQ(Racks().size(), 1u);
        EXPECT_EQ(Clear(), 0);
    }
}

} // namespace
