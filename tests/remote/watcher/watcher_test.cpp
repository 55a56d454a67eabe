// The mapping-file watcher on real files: counting, switching files, saves by rename and stopping.
#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "remote/watcher/ZCFileChangeNotificationManagerMac.h"
#include "tests/remote/TQRecordingRemoteClient.h"
#include "tests/remote/TQWaitFor.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

namespace
{

void Append(const std::string& path, const std::string& text)
{
    std::ofstream f(path, std::ios::app);
    f << text;
}

// Writes a new file beside the path and renames it over the path, as editors save.
void SaveByRename(const std::string& path, const std::string& text)
{
    ASSERT_TRUE(tq_test::WriteFile(path + ".tmp", text));
    ASSERT_EQ(0, ::rename((path + ".tmp").c_str(), path.c_str()));
}

class Watcher : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tq_test::WriteFile(folder / "a.tqrc", "a"));
        ASSERT_TRUE(tq_test::WriteFile(folder / "b.tqrc", "b"));
    }
    // Idle passes until the client heard of a change (or a second went by).
    bool NoticedWithin(int ms = 2000)
    {
        return tq_test::WaitFor(
            [&]
            {
                watcher->DoIdle();
                return client.fileChanges > 0;
            },
            ms);
    }

    tq_test::TQTempFolder folder{"tq_watcher"};
    tq_test::TQRecordingRemoteClient client;
    std::unique_ptr<ZCFileChangeNotificationManagerMac> watcher;
};

} // namespace

TEST_F(Watcher, SeveralChangesBetweenIdlePassesGiveOneNotification)
{
    watcher.reset(new ZCFileChangeNotificationManagerMac(&client, (folder / "a.tqrc").c_str()));
    watcher->DoIdle();
    EXPECT_EQ(0, client.fileChanges);
    // Three changes counted on another thread, as the watcher thread counts writes, before the next
    // idle pass (counted here: when its thread sees real writes depends on the machine's load).
    std::thread(
        [&]
        {
            for (int i = 0; i < 3; ++i)
                watcher->ReportFileChangeNotification();
        })
        .join();
    watcher->DoIdle();
    EXPECT_EQ(1, client.fileChanges);
    watcher->DoIdle();
    EXPECT_EQ(1, client.fileChanges);
    // A real write after them is noticed again.
    client.fileChanges = 0;
    Append(folder / "a.tqrc", "x");
    EXPECT_TRUE(NoticedWithin());
}

TEST_F(Watcher, ChangingTheFileWatchesOnlyTheNewOne)
{
    watcher.reset(new ZCFileChangeNotificationManagerMac(&client, (folder / "a.tqrc").c_str()));
    EXPECT_EQ(-1, watcher->ChangeFileToBeNotified((folder / "missing.tqrc").c_str()));
    EXPECT_EQ(folder / "a.tqrc", watcher->GetFilePath());
    EXPECT_EQ(0, watcher->ChangeFileToBeNotified((folder / "b.tqrc").c_str()));
    Append(folder / "a.tqrc", "x");
    EXPECT_FALSE(NoticedWithin(200));
    Append(folder / "b.tqrc", "x");
    EXPECT_TRUE(NoticedWithin());
}

TEST_F(Watcher, SavesByRenameAreNoticedAgainAndAgain)
{
    watcher.reset(new ZCFileChangeNotificationManagerMac(&client, (folder / "a.tqrc").c_str()));
    SaveByRename(folder / "a.tqrc", "second");
    EXPECT_TRUE(NoticedWithin());
    client.fileChanges = 0;
    SaveByRename(folder / "a.tqrc", "third");
    EXPECT_TRUE(NoticedWithin());
    client.fileChanges = 0;
    Append(folder / "a.tqrc", "x"); // the watch follows the new file
    EXPECT_TRUE(NoticedWithin());
}

TEST_F(Watcher, DeletedFileDoesNotCrash)
{
    watcher.reset(new ZCFileChangeNotificationManagerMac(&client, (folder / "a.tqrc").c_str()));
    ASSERT_EQ(0, ::unlink((folder / "a.tqrc").c_str()));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    watcher->DoIdle();
    watcher.reset();
}

// The watcher thread waits for events only a bounded while at a time: a stop returns with no change
// of the file to wake it (a wait without end would hang here), and later writes are not reported.
TEST_F(Watcher, StopReturnsWithNoChangeToWakeTheWatcher)
{
    watcher.reset(new ZCFileChangeNotificationManagerMac(&client, (folder / "a.tqrc").c_str()));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(0, watcher->StopFileChangeNotification());
    Append(folder / "a.tqrc", "x");
    watcher->DoIdle();
    EXPECT_EQ(0, client.fileChanges);
}

TEST_F(Watcher, FolderOrMissingFileFails)
{
    for (const std::string& path : {folder.path(), folder / "missing.tqrc"})
    {
        int thrown = 0;
        try
        {
            ZCFileChangeNotificationManagerMac w(&client, path.c_str());
        }
        catch (int code)
        {
            thrown = code;
        }
        EXPECT_EQ(-1, thrown) << path;
    }
}

TEST_F(Watcher, NoEventQueueFailsTheConstruction)
{
    // With no descriptor left to this process the queue cannot be made.
    struct rlimit saved;
    ASSERT_EQ(0, getrlimit(RLIMIT_NOFILE, &saved));
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    struct rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &tight));
    int thrown = 0;
    try
    {
        ZCFileChangeNotificationManagerMac w(&client, (folder / "a.tqrc").c_str());
    }
    catch (int code)
    {
        thrown = code;
    }
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(ZCFileChangeNotificationManagerMac::kNoEventQueue, thrown);
}
