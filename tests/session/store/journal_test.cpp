// The store's journals: commits go to a write-ahead log while the session is open, and the file is
// back in the rollback-journal form, whole, with no log beside it, whenever it leaves the store's
// hands: closed, destroyed, tuned (the engine copies it next) or exported. A file a killed session
// left in log mode is taken in whole at the next open and put back at once.
#include "tests/session/SessionTestSupport.h"

#include "session/schema/SessionSchemas.h"
#include "session/store/SqliteTQSession.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <sstream>

using namespace tq_session;
using tq_session_test::RawDb;
using tq_session_test::sqlite_header_versions;

namespace
{

class StoreJournalTest : public ::testing::Test
{
protected:
    std::string path(const std::string& name = "s.tqdb") const { return m_folder / name; }

    void SetUp() override
    {
        SqliteTQSession store;
        const ZSDBError r =
            store.i_create_new_db_using_schema_cmd(path().c_str(), SessionSchemas::create_script());
        ASSERT_EQ(r.code, eDB_Success) << r.msg();
        ASSERT_EQ(store.i_close().code, eDB_Success);
        ASSERT_EQ(sqlite_header_versions(path()), "1.1");
    }

    // A copy of the file alone, as a file copy would take it, read with a connection of its own:
    // the buffer size it holds, its journal mode and its integrity.
    std::string read_copy_alone(const std::string& file)
    {
        const std::string copy = path("copy.tqdb");
        for (const char* side : {"", "-journal", "-wal"})
            std::remove((copy + side).c_str());
        tq_test::WriteFile(copy, tq_test::ReadFile(file));
        RawDb db(copy, SQLITE_OPEN_READONLY);
        return db.value("SELECT buffer_size FROM info WHERE id = 0") + " " + db.value("PRAGMA journal_mode") +
               " " + db.value("PRAGMA integrity_check");
    }

    tq_test::TQTempFolder m_folder;
};

} // namespace

// Each way the file leaves the store: no log beside it, the rollback header, and every commit in the
// file itself. A change after a tune or an export goes back to the log.
TEST_F(StoreJournalTest, TheFileLeavesTheStoreWholeInRollbackForm)
{
    struct Case
    {
        const char* what;
        bool stays_open;
        std::function<ZSDBError(std::unique_ptr<SqliteTQSession>&)> leave;
    };
    std::ostringstream xml;
    const Case cases[] = {
        {"closed", false, [](std::unique_ptr<SqliteTQSession>& s) { return s->i_close(); }},
        {"destroyed", false,
         [](std::unique_ptr<SqliteTQSession>& s)
         {
             s.reset();
             return ZSDBError();
         }},
        {"tuned", true, [](std::unique_ptr<SqliteTQSession>& s) { return s->i_tune_db(); }},
        {"exported", true, [&xml](std::unique_ptr<SqliteTQSession>& s) { return s->i_tqxs_export(xml); }},
    };
    int value = 100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<SqliteTQSession> store(new SqliteTQSession);
        ASSERT_EQ(store->i_open(path().c_str(), SessionSchemas::upgrade_scripts()).code, eDB_Success);
        // Opening alone changes nothing.
        EXPECT_EQ(sqlite_header_versions(path()), "1.1");
        ASSERT_EQ(store->i_begin_batch().code, eDB_Success);
        ASSERT_EQ(store->i_set_buffer_size(++value).code, eDB_Success);
        ASSERT_EQ(store->i_commit_batch().code, eDB_Success);
        // Committed into the log: a copy of the file alone would miss it now.
        EXPECT_TRUE(tq_test::FileExists(path() + "-wal"));
        EXPECT_EQ(sqlite_header_versions(path()), "2.2");

        const ZSDBError r = c.leave(store);
        ASSERT_EQ(r.code, eDB_Success) << r.msg();
        EXPECT_FALSE(tq_test::FileExists(path() + "-wal"));
        EXPECT_FALSE(tq_test::FileExists(path() + "-shm"));
        // While the file stays locked, SQLite keeps its rollback journal file, the header cleared.
        if (!c.stays_open)
        {
            EXPECT_FALSE(tq_test::FileExists(path() + "-journal"));
        }
        EXPECT_EQ(sqlite_header_versions(path()), "1.1");
        EXPECT_EQ(read_copy_alone(path()), std::to_string(value) + " delete ok");
        if (!c.stays_open)
            continue;

        ASSERT_EQ(store->i_set_buffer_size(++value).code, eDB_Success);
        EXPECT_TRUE(tq_test::FileExists(path() + "-wal"));
        ASSERT_EQ(store->i_close().code, eDB_Success);
        EXPECT_EQ(sqlite_header_versions(path()), "1.1");
        EXPECT_EQ(read_copy_alone(path()), std::to_string(value) + " delete ok");
    }
    // Each store locked the file while open and let it go when it left.
    RawDb db(path(), SQLITE_OPEN_READONLY);
    EXPECT_EQ(db.value("SELECT buffer_size FROM info WHERE id = 0"), std::to_string(value));
}

// A session killed with commits in its log: the file alone lacks them, the next open takes them in
// and puts the file back in rollback form before anything else happens.
TEST_F(StoreJournalTest, ALogLeftByAKilledSessionIsTakenInAtTheNextOpen)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        SqliteTQSession store;
        const bool ok = store.i_open(path().c_str(), SessionSchemas::upgrade_scripts()).ok() &&
                        store.i_set_buffer_size(4321).ok() && store.i_new_snapshot(0, "Kept", "").ok();
        ::_exit(ok ? 0 : 1); // no close, no destructor: as a kill leaves it
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(tq_test::FileExists(path() + "-wal"));
    EXPECT_EQ(sqlite_header_versions(path()), "2.2");
    EXPECT_NE(read_copy_alone(path()).substr(0, 4), "4321");

    SqliteTQSession store;
    ASSERT_EQ(store.i_open(path().c_str(), SessionSchemas::upgrade_scripts()).code, eDB_Success);
    EXPECT_FALSE(tq_test::FileExists(path() + "-wal"));
    EXPECT_EQ(sqlite_header_versions(path()), "1.1");
    InfoData info;
    ASSERT_EQ(store.i_get_info(info).code, eDB_Success);
    EXPECT_EQ(info.m_buffer_size, 4321);
    EXPECT_TRUE(store.i_is_snapshot_exist_by_name("Kept"));
    EXPECT_EQ(read_copy_alone(path()), "4321 delete ok");
}

// An upgrade runs with the rollback journal, restored first when the session's changes went to the
// log: failing, it leaves the file as it was, and as a plain close would have left it.
TEST_F(StoreJournalTest, AFailedUpgradeAfterChangesLeavesTheFileAsItWas)
{
    const std::string other = path("other.tqdb");
    tq_test::WriteFile(other, tq_test::ReadFile(path()));
    const auto change = [](SqliteTQSession& store)
    {
        ASSERT_EQ(store.i_set_buffer_size(777).code, eDB_Success);
        ASSERT_EQ(store.i_new_snapshot(0, "Before the upgrade", "").code, eDB_Success);
    };

    SqliteTQSession store;
    ASSERT_EQ(store.i_open(path().c_str(), MapTQDBUpdateSchemas()).code, eDB_Success);
    ASSERT_NO_FATAL_FAILURE(change(store));
    ASSERT_TRUE(tq_test::FileExists(path() + "-wal"));
    // No scripts: the upgrade to 1.3 fails after its transaction has begun.
    EXPECT_EQ(store.i_update_schema_to(1, 3).code, eDB_Failed);
    EXPECT_FALSE(tq_test::FileExists(path() + "-wal"));
    EXPECT_EQ(sqlite_header_versions(path()), "1.1");
    const std::string after_upgrade = tq_test::ReadFile(path());
    // A second failing upgrade, now with nothing in a log, keeps every byte.
    EXPECT_EQ(store.i_update_schema_to(1, 3).code, eDB_Failed);
    EXPECT_TRUE(tq_test::ReadFile(path()) == after_upgrade);
    ASSERT_EQ(store.i_close().code, eDB_Success);
    EXPECT_TRUE(tq_test::ReadFile(path()) == after_upgrade) << "the close changed the file";

    SqliteTQSession plain;
    ASSERT_EQ(plain.i_open(other.c_str(), MapTQDBUpdateSchemas()).code, eDB_Success);
    ASSERT_NO_FATAL_FAILURE(change(plain));
    ASSERT_EQ(plain.i_close().code, eDB_Success);
    EXPECT_TRUE(tq_test::ReadFile(other) == after_upgrade) << "differs from the same changes closed";
}

// The engine replaces its working file by a copy of another session while its store still has the
// old one open: closing then writes nothing beside the new file, which keeps every byte.
TEST_F(StoreJournalTest, AFileReplacedWhileOpenIsLeftAlone)
{
    const std::string incoming = tq_test::ReadFile(path());
    const std::string incoming_holds = read_copy_alone(path());
    SqliteTQSession store;
    ASSERT_EQ(store.i_open(path().c_str(), SessionSchemas::upgrade_scripts()).code, eDB_Success);
    ASSERT_EQ(store.i_set_buffer_size(555).code, eDB_Success);
    ASSERT_TRUE(tq_test::FileExists(path() + "-wal"));
    ASSERT_EQ(std::remove(path().c_str()), 0);
    tq_test::WriteFile(path(), incoming);
    EXPECT_EQ(store.i_close().code, eDB_Success);
    EXPECT_TRUE(tq_test::ReadFile(path()) == incoming);
    EXPECT_FALSE(tq_test::FileExists(path() + "-wal"));
    EXPECT_FALSE(tq_test::FileExists(path() + "-journal"));
    EXPECT_EQ(read_copy_alone(path()), incoming_holds);
}
