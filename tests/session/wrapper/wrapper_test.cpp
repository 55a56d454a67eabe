// The locking wrapper and its update lock on real session files: nested update locks, what reaches
// the store while updates are locked, the factories, and readers running side by side while a
// writer waits for them.
#include "tests/session/RackTestSupport.h"

#include "session/logging/TQSessionLogger.h"
#include "session/wrapper/TQSessionWrapper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace tq_session;
using namespace tq_session_test;

namespace
{

// Releases its waiters once `count` threads have arrived.
class Latch
{
public:
    explicit Latch(int count) : m_count(count) {}
    void arrive_and_wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (--m_count <= 0)
            m_done.notify_all();
        else
            m_done.wait(lock, [this] { return m_count <= 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    int m_count;
};

// A store whose rack list and info writes can be held inside the wrapper's lock by the test.
class ProbeStore : public SqliteTQSession
{
public:
    ZSDBError i_get_racks(VecZSTQChainer& racks, int snapshot_id) override
    {
        if (inside_read)
            inside_read->arrive_and_wait(); // both readers are in here together, with the test
        if (leave_read)
            leave_read->arrive_and_wait();
        finished_reads.fetch_add(1);
        return SqliteTQSession::i_get_racks(racks, snapshot_id);
    }
    ZSDBError i_set_info(const InfoData& info) override
    {
        reads_done_when_writing = finished_reads.load();
        return SqliteTQSession::i_set_info(info);
    }

    Latch* inside_read = nullptr;
    Latch* leave_read = nullptr;
    std::atomic<int> finished_reads{0};
    std::atomic<int> reads_done_when_writing{-1};
};

class ProbeWrapper : public TQSessionWrapper
{
public:
    explicit ProbeWrapper(ProbeStore* store) : TQSessionWrapper(std::unique_ptr<SqliteTQSession>(store)) {}
};

class WrapperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ZSDBError r = m_session.i_create_new_db_using_schema_cmd((m_folder / "w.tqdb").c_str(),
                                                                       SessionSchemas::create_script());
        ASSERT_EQ(r.code, eDB_Success) << r.msg();
    }

    std::string application()
    {
        InfoData info;
        EXPECT_EQ(m_session.i_get_info(info).code, eDB_Success);
        return info.m_application;
    }
    ZSDBError set_application(const std::string& name)
    {
        InfoData info;
        EXPECT_EQ(m_session.i_get_info(info).code, eDB_Success);
        info.m_application = name;
        return m_session.i_set_info(info);
    }
    VecZSTQChainer racks()
    {
        VecZSTQChainer list;
        EXPECT_EQ(m_session.i_get_racks(list, -1).code, eDB_Success);
        return list;
    }

    tq_test::TQTempFolder m_folder;
    ProbeStore* m_store = new ProbeStore;
    ProbeWrapper m_session{m_store};
};

TEST(UpdateLockCodes, UnlockWithoutLockAndTheBareStore)
{
    TQSessionWrapper wrapper;
    ZSDBError r = wrapper.i_unlock_updates();
    EXPECT_EQ(r.code, eDB_UnlockWithoutLock);
    EXPECT_EQ(r.msg(), "unlock update without lock");
    EXPECT_FALSE(wrapper.i_is_lock_updates());

    // A store without a wrapper has no update lock.
    SqliteTQSession store;
    r = store.i_lock_updates();
    EXPECT_EQ(r.code, eDB_NotImplemented);
    EXPECT_EQ(r.msg(), "lock update not implemented");
    r = store.i_unlock_updates();
    EXPECT_EQ(r.code, eDB_NotImplemented);
    EXPECT_EQ(r.msg(), "unlock updates not implemented");
    EXPECT_FALSE(store.i_is_lock_updates());

    // Nor has the update lock itself.
    TQSessionUpdateLock update_lock(&store);
    EXPECT_EQ(update_lock.i_lock_updates().msg(), "lock update not implemented");
    EXPECT_EQ(update_lock.i_unlock_updates().msg(), "unlock updates not implemented");
    EXPECT_FALSE(update_lock.i_is_lock_updates());
}

TEST_F(WrapperTest, LocksNestAndChangesWaitForTheLastUnlock)
{
    ASSERT_EQ(set_application("Before").code, eDB_Success);
    ASSERT_EQ(m_session.i_lock_updates().code, eDB_Success);
    ASSERT_EQ(m_session.i_lock_updates().code, eDB_Success);
    ASSERT_EQ(m_session.i_unlock_updates().code, eDB_Success);
    EXPECT_TRUE(m_session.i_is_lock_updates());
    EXPECT_EQ(set_application("While locked").code, eDB_Success);
    EXPECT_EQ(application(), "Before");

    ASSERT_EQ(m_session.i_unlock_updates().code, eDB_Success);
    EXPECT_FALSE(m_session.i_is_lock_updates());
    EXPECT_EQ(set_application("After").code, eDB_Success);
    EXPECT_EQ(application(), "After");
    EXPECT_EQ(m_session.i_unlock_updates().code, eDB_UnlockWithoutLock);
}

TEST_F(WrapperTest, WhileLockedReadsReachTheStoreAndChangesDoNothing)
{
    ASSERT_EQ(m_session.i_add_chainer(rack(0, "Stored", 2), nullptr).code, eDB_Success);
    ASSERT_EQ(m_session.i_lock_updates().code, eDB_Success);

    EXPECT_EQ(racks().size(), 1u);
    int access_id = -5;
    EXPECT_EQ(m_session.i_add_chainer(rack(0, "Not stored"), &access_id).code, eDB_Success);
    EXPECT_EQ(access_id, -5);
    EXPECT_EQ(m_session.i_delete_rack(0).code, eDB_Success);
    EXPECT_EQ(m_session.i_delete_plug(0, -1).code, eDB_Success);
    EXPECT_EQ(m_session.i_move_plug(0, 0, 1).code, eDB_Success);
    const VecZSTQChainer list = racks();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].m_name, "Stored");
    EXPECT_EQ(list[0].m_plugs.size(), 2u);

    // Out-arguments of changes are left as the caller passed them.
    MapRecalledSnapshotRacksPlugins changed{{4, {1, 2}}};
    EXPECT_EQ(m_session.i_select_snapshot(3, changed).code, eDB_Success);
    EXPECT_EQ(changed, (MapRecalledSnapshotRacksPlugins{{4, {1, 2}}}));

    // A batch opened meanwhile is not opened in the store.
    EXPECT_EQ(m_session.i_begin_batch().code, eDB_Success);
    EXPECT_EQ(m_store->batch_depth(), 0);
    EXPECT_EQ(m_session.i_commit_batch().code, eDB_Success);

    // Closing is a change too; the database stays open.
    EXPECT_EQ(m_session.i_close().code, eDB_Success);
    EXPECT_TRUE(m_session.i_is_open());

    // The preset parses work as before.
    ZSTQChainer parsed;
    EXPECT_EQ(m_session.i_parse_chainer_preset(parsed, "<Channel/>").code, eDB_Success);

    ASSERT_EQ(m_session.i_unlock_updates().code, eDB_Success);
    EXPECT_EQ(m_session.i_delete_rack(0).code, eDB_Success);
    EXPECT_TRUE(racks().empty());
}

TEST_F(WrapperTest, ReadersRunTogetherWhileAWriterWaits)
{
    ASSERT_EQ(m_session.i_add_chainer(rack(0, "R", 1), nullptr).code, eDB_Success);
    Latch inside(3);
    Latch leave(3);
    m_store->inside_read = &inside;
    m_store->leave_read = &leave;

    auto read = [this]
    {
        VecZSTQChainer list;
        EXPECT_EQ(m_session.i_get_racks(list, -1).code, eDB_Success);
        EXPECT_EQ(list.size(), 1u);
    };
    std::thread first(read);
    std::thread second(read);
    // Only returns once both readers hold the shared lock at the same time.
    inside.arrive_and_wait();

    std::atomic<bool> written{false};
    std::thread writer(
        [&]
        {
            EXPECT_EQ(set_application("Writer").code, eDB_Success);
            written = true;
        });
    // The writer read the info row under the shared lock; its change must now wait for both readers.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(written.load());
    EXPECT_EQ(m_store->reads_done_when_writing.load(), -1);

    leave.arrive_and_wait();
    first.join();
    second.join();
    writer.join();
    EXPECT_TRUE(written.load());
    EXPECT_EQ(m_store->reads_done_when_writing.load(), 2);
    m_store->inside_read = nullptr;
    m_store->leave_read = nullptr;
    EXPECT_EQ(application(), "Writer");
}

// Snapshot lookups by number share prepared statements; readers of several threads run at once and
// each gets its own answers.
TEST_F(WrapperTest, SnapshotLookupsOfManyThreadsAtOnce)
{
    const int stored = 20;
    ASSERT_EQ(m_session.i_begin_batch().code, eDB_Success);
    for (int n = 0; n < stored; ++n)
        ASSERT_EQ(m_session.i_new_snapshot(2 * n, "S" + std::to_string(2 * n), "").code, eDB_Success);
    ASSERT_EQ(m_session.i_commit_batch().code, eDB_Success);
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back(
            [&, t]
            {
                for (int i = 0; i < 300; ++i)
                {
                    const int number = (i * 7 + t) % (2 * stored);
                    ZSTQSnapshot info;
                    info.m_index = number;
                    const bool found = m_session.i_get_snapshot_info(info).code == eDB_Success;
                    const bool stored_here = number % 2 == 0;
                    if (found != stored_here ||
                        m_session.i_is_snapshot_exist_by_number(number) != stored_here ||
                        (found && info.m_name != "S" + std::to_string(number)))
                        ++wrong;
                }
            });
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(SessionFactories, BuildTheChain)
{
    std::unique_ptr<TQSession> plain(TQSession::create());
    EXPECT_NE(dynamic_cast<TQSessionWrapper*>(plain.get()), nullptr);
    std::unique_ptr<TQSession> logged(TQSession::create(nullptr));
    EXPECT_NE(dynamic_cast<TQSessionLogger*>(logged.get()), nullptr);
    // With a null logger failures simply go unreported.
    EXPECT_EQ(logged->i_unlock_updates().code, eDB_UnlockWithoutLock);
    EXPECT_FALSE(logged->i_is_open());
}

} // namespace
