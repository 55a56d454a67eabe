// A session process killed (SIGKILL) at random points while it commits batches: every time, the file
// opens again and holds exactly the last committed batch or the one after it, whole, never a part.
#include "tests/session/SessionTestSupport.h"

#include "session/schema/SessionSchemas.h"
#include "session/store/SqliteTQSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace tq_session;
using namespace tq_session_test;

namespace
{

const int k_racks = 16;
const int k_kept_snapshots = 3;

// Every value batch k writes; a file holding a mix of two batches fails the check.
int buffer_size_of(int k)
{
    return 64 + k % 4096;
}
int network_buffer_size_of(int k)
{
    return k % 8192;
}
int driver_buffer_size_of(int k)
{
    return k % 2048 + 1;
}
double speed_of_sound_of(int k)
{
    return 300.0 + k;
}

// Batch k: the idle pass's setters, a new snapshot numbered k and the deletion of snapshot
// k - k_kept_snapshots, so the file keeps its size; each commit spans many pages.
bool run_batch(SqliteTQSession& store, int k)
{
    bool ok = store.i_begin_batch().ok();
    for (int i = 0; i < 5 && ok; ++i)
        ok = store.i_set_buffer_size(buffer_size_of(k)).ok() &&
             store.i_set_network_buffer_size(network_buffer_size_of(k)).ok() &&
             store.i_set_driver_buffer_size(driver_buffer_size_of(k)).ok() &&
             store.i_set_speed_of_sound(speed_of_sound_of(k)).ok();
    ok = ok && store.i_new_snapshot(k, "Scene " + std::to_string(k), "").ok() &&
         store.i_delete_snapshot(k - k_kept_snapshots).ok();
    return store.i_commit_batch().ok() && ok;
}

// The child: commits batch after batch from `first` on and reports each committed number on the
// pipe; every seventh batch it closes and opens the session again, so kills also land in the
// closing and in the opening.
[[noreturn]] void run_child(const std::string& path, int first, int report_fd)
{
    SqliteTQSession store;
    if (!store.i_open(path.c_str(), SessionSchemas::upgrade_scripts()).ok())
        ::_exit(3);
    for (int k = first;; ++k)
    {
        if (!run_batch(store, k))
            ::_exit(4);
        const int32_t committed = k;
        if (::write(report_fd, &committed, sizeof committed) != static_cast<ssize_t>(sizeof committed))
            ::_exit(5);
        if (k % 7 == 0 &&
            (!store.i_close().ok() || !store.i_open(path.c_str(), SessionSchemas::upgrade_scripts()).ok()))
            ::_exit(6);
    }
}

class CommitCrashTest : public ::testing::Test
{
protected:
    std::string path() const { return m_folder / "show.tqdb"; }

    void create_session()
    {
        SqliteTQSession store;
        ASSERT_EQ(
            store.i_create_new_db_using_schema_cmd(path().c_str(), SessionSchemas::create_script()).code,
            eDB_Success);
        ASSERT_TRUE(store.i_begin_batch().ok());
        for (int r = 0; r < k_racks; ++r)
        {
            ZSTQChainer rack;
            rack.m_number = r;
            rack.m_name = "Rack " + std::to_string(r);
            rack.m_plug_name = "Chainer";
            rack.m_preset =
                "<PresetChunkXMLTree><Preset>" + std::to_string(r) + "</Preset></PresetChunkXMLTree>";
            for (int s = 0; s < 3; ++s)
            {
                ZSPlug plug;
                plug.m_slot = s;
                plug.m_plugin_name = "Plug " + std::to_string(s);
                plug.m_preset = "<Preset>" + std::to_string(r * 3 + s) + "</Preset>";
                rack.m_plugs.push_back(plug);
            }
            ASSERT_TRUE(store.i_add_chainer(rack, nullptr).ok());
        }
        ASSERT_TRUE(store.i_commit_batch().ok());
        ASSERT_TRUE(run_batch(store, 0));
        ASSERT_TRUE(store.i_close().ok());
    }

    // Opens the file after a kill and answers the batch it holds, or -1 after reporting a failure.
    int committed_batch()
    {
        SqliteTQSession store;
        const ZSDBError opened = store.i_open(path().c_str(), SessionSchemas::upgrade_scripts());
        EXPECT_EQ(opened.code, eDB_Success) << opened.msg();
        if (!opened.ok())
            return -1;
        EXPECT_EQ(RawDb::query_on(store.db_handle(), "PRAGMA integrity_check"),
                  std::vector<std::string>{"ok"});
        EXPECT_TRUE(RawDb::query_on(store.db_handle(), "PRAGMA foreign_key_check").empty());
        InfoData info;
        EXPECT_TRUE(store.i_get_info(info).ok());
        const int k = static_cast<int>(info.m_speed_of_sound - 300.0 + 0.5);
        EXPECT_EQ(info.m_buffer_size, buffer_size_of(k));
        EXPECT_EQ(info.m_network_buffer_size, network_buffer_size_of(k));
        EXPECT_EQ(info.m_driver_buffer_size, driver_buffer_size_of(k));
        // Batch k's snapshot and the ones kept before it, none older; the live rows copied into each.
        std::vector<std::string> expected;
        for (int n = std::max(0, k - k_kept_snapshots + 1); n <= k; ++n)
            expected.push_back(std::to_string(n));
        EXPECT_EQ(
            RawDb::query_on(store.db_handle(), "SELECT number FROM snapshot WHERE id != -1 ORDER BY number"),
            expected);
        EXPECT_EQ(
            RawDb::query_on(store.db_handle(), "SELECT count(*) FROM snapshot_plugin WHERE snapshot_id IN "
                                               "(SELECT id FROM snapshot WHERE number = " +
                                                   std::to_string(k) + ")"),
            std::vector<std::string>{std::to_string(k_racks * 4)});
        EXPECT_TRUE(store.i_close().ok());
        // Closed, the file is whole and in the rollback form every stored session file has. (A
        // rollback journal the killed session kept open may stay beside it, its header cleared.)
        EXPECT_FALSE(tq_test::FileExists(path() + "-wal"));
        EXPECT_EQ(sqlite_header_versions(path()), "1.1");
        return ::testing::Test::HasFailure() ? -1 : k;
    }

    tq_test::TQTempFolder m_folder;
};

TEST_F(CommitCrashTest, AKilledSessionKeepsItsLastCommittedBatch)
{
    create_session();
    if (HasFatalFailure())
        return;
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay_us(0, 40000);

    int next = 1;
    for (int round = 0; round < 50; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(fds[0]);
            run_child(path(), next, fds[1]);
        }
        ::close(fds[1]);
        // Killed at a random time after its first commit, mostly inside a later one.
        int32_t last = next - 1;
        int32_t reported = 0;
        ASSERT_EQ(::read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        last = reported;
        ::usleep(static_cast<useconds_t>(delay_us(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with status " << WEXITSTATUS(status);
        while (::read(fds[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported))
            last = reported;
        ::close(fds[0]);

        // The batch reported last, or the next one when the kill came after its commit but before
        // its report.
        const int k = committed_batch();
        ASSERT_GE(k, 0);
        EXPECT_TRUE(k == last || k == last + 1) << "holds batch " << k << ", last reported " << last;
        next = k + 1;
    }
}

} // namespace
