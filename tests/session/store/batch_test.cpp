// Transactions and nested batches, watched through SQLite's own trace of the statements it runs.
#include "tests/session/SessionTestSupport.h"

#include "session/schema/SessionSchemas.h"
#include "session/store/SqliteTQSession.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace tq_session;
using tq_session_test::RawDb;

namespace
{

// Checks how the session store maps nested begin and commit calls onto SQLite transactions. Each
// test starts on a fresh database in a temporary folder, with a trace callback that collects the
// transaction statements SQLite runs and a trigger that makes one particular change fail on
// demand. The tests drive the store through batches, then compare its return codes, its depth and
// failed flag, SQLite's own autocommit state and the collected statements. Several finally close
// the store and read the file through a separate connection, so that only what was really
// committed counts.
typedef std::vector<std::string> Rows;

class StoreBatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = m_folder / "b.tqdb";
        const ZSDBError r =
            m_store.i_create_new_db_using_schema_cmd(m_path.c_str(), SessionSchemas::create_script());
        ASSERT_EQ(r.code, eDB_Success) << r.msg();
        // Registered once the schema exists, so the statements that created it are not recorded.
        sqlite3_trace_v2(m_store.db_handle(), SQLITE_TRACE_STMT, &StoreBatchTest::trace, this);
        // A change that SQLite refuses: the buffer size 666.
        exec("CREATE TEMP TRIGGER refuse_666 BEFORE UPDATE OF buffer_size ON info WHEN NEW.buffer_size = 666 "
             "BEGIN SELECT RAISE(ABORT, 'buffer size refused'); END;");
        m_transactions.clear();
    }

    // Static because SQLite takes a plain function pointer; the fixture comes back through the
    // context argument given at registration.
    static int trace(unsigned type, void* self, void* stmt, void*)
    {
        if (type == SQLITE_TRACE_STMT)
        {
            const std::string sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
            // Only the start of the text is compared, so "BEGIN IMMEDIATE" would be recorded as
            // "BEGIN", while the BEGIN and END inside the CREATE TEMP TRIGGER text do not match.
            for (const char* word : {"BEGIN", "END", "COMMIT", "ROLLBACK"})
                if (sql.compare(0, std::strlen(word), word) == 0)
                    static_cast<StoreBatchTest*>(self)->m_transactions.push_back(word);
        }
        return 0;
    }

    // Runs on the store's own connection but past its methods, so the store's batch bookkeeping
    // takes no part. A failed ASSERT leaves only this helper, not the test that called it.
    void exec(const std::string& sql)
    {
        ASSERT_EQ(sqlite3_exec(m_store.db_handle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(m_store.db_handle());
    }
    // SQLite turns autocommit off from BEGIN until the commit or rollback, so 0 means a
    // transaction is open.
    bool in_transaction() { return sqlite3_get_autocommit(m_store.db_handle()) == 0; }
    // What another connection would see once the store lets go: read back after closing.
    std::string stored(const std::string& column)
    {
        // The store is closed here, so the tests call this last. The column argument may be any
        // SQL expression, which lets one call check several values joined with ':'.
        m_store.i_close();
        RawDb db(m_path, SQLITE_OPEN_READONLY);
        return db.value("SELECT " + column + " FROM info");
    }

    tq_test::TQTempFolder m_folder;
    std::string m_path;
    SqliteTQSession m_store;
    Rows m_transactions;
};

} // namespace

TEST_F(StoreBatchTest, OnlyTheOutermostBeginAndCommitReachSqlite)
{
    EXPECT_FALSE(in_transaction());
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    EXPECT_TRUE(in_transaction());
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    EXPECT_EQ(m_store.batch_depth(), 2);
    EXPECT_EQ(m_store.i_set_buffer_size(128).code, eDB_Success);
    EXPECT_EQ(m_store.i_set_driver_buffer_size(32).code, eDB_Success);
    // The inner commit only takes the depth from 2 to 1; the transaction has to stay open for the
    // outer one.
    ASSERT_EQ(m_store.i_commit_batch().code, eDB_Success);
    EXPECT_TRUE(in_transaction());
    ASSERT_EQ(m_store.i_commit_batch().code, eDB_Success);
    EXPECT_FALSE(in_transaction());
    EXPECT_EQ(m_transactions, (Rows{"BEGIN", "END"}));

    // With no batch open, commit does nothing, and each change has a transaction of its own.
    m_transactions.clear();
    // A surplus commit succeeds and leaves the depth at 0 instead of taking it below. The single
    // BEGIN and END expected further down belong to the speed of sound alone.
    EXPECT_EQ(m_store.i_commit_batch().code, eDB_Success);
    EXPECT_EQ(m_store.batch_depth(), 0);
    EXPECT_EQ(m_store.i_set_speed_of_sound(300.0).code, eDB_Success);
    EXPECT_EQ(m_transactions, (Rows{"BEGIN", "END"}));
    EXPECT_EQ(stored("buffer_size || ':' || driver_buffer_size || ':' || speed_of_sound"), "128:32:300.0");
}

TEST_F(StoreBatchTest, AFailingChangeFailsTheWholeBatchUntilItsOutermostCommit)
{
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    // Succeeds before the failure, to show below that the rollback takes it away too.
    ASSERT_EQ(m_store.i_set_network_buffer_size(77).code, eDB_Success);
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);

    const ZSDBError failed = m_store.i_set_buffer_size(666);
    EXPECT_EQ(failed.code, eDB_FailedInBatch);
    EXPECT_NE(failed.msg().find("buffer size refused"), std::string::npos) << failed.msg();
    // The transaction is gone but the depth stays, so callers that still owe two commits remain
    // balanced.
    EXPECT_EQ(m_store.batch_depth(), 2);
    EXPECT_TRUE(m_store.batch_failed());
    EXPECT_FALSE(in_transaction()); // rolled back at once, the earlier change with it

    // Later changes are refused instead of committing one by one outside the batch.
    const ZSDBError refused = m_store.i_set_driver_buffer_size(99);
    EXPECT_EQ(refused.code, eDB_FailedInBatch);
    EXPECT_NE(refused.msg().find("tq_session_batch_failed_error"), std::string::npos) << refused.msg();
    // The begin reports the failure yet raises the depth from 2 to 3, so a caller that commits
    // regardless of the result does not end an outer batch early.
    EXPECT_EQ(m_store.i_begin_batch().code, eDB_FailedInBatch); // still counted
    EXPECT_EQ(m_store.batch_depth(), 3);
    EXPECT_EQ(m_store.i_commit_batch().code, eDB_FailedInBatch);

    // Reads still work.
    InfoData info;
    EXPECT_EQ(m_store.i_get_info(info).code, eDB_Success);
    // The 77 set before the failure was rolled back to the initial 0.
    EXPECT_EQ(info.m_network_buffer_size, 0);

    EXPECT_EQ(m_store.i_commit_batch().code, eDB_FailedInBatch);
    EXPECT_TRUE(m_store.batch_failed());
    // The commit that takes the depth from 1 to 0 reports the original cause once more and clears
    // the failed state.
    const ZSDBError outermost = m_store.i_commit_batch();
    EXPECT_EQ(outermost.code, eDB_FailedInBatch);
    EXPECT_NE(outermost.msg().find("buffer size refused"), std::string::npos) << outermost.msg();
    EXPECT_EQ(m_store.batch_depth(), 0);
    EXPECT_FALSE(m_store.batch_failed());
    // The three commits sent nothing to SQLite, as the transaction had already ended with the one
    // ROLLBACK.
    EXPECT_EQ(m_transactions, (Rows{"BEGIN", "ROLLBACK"}));

    // The batch is over: changes work again, one transaction each.
    EXPECT_EQ(m_store.i_set_driver_buffer_size(5).code, eDB_Success);
    EXPECT_EQ(m_store.i_commit_batch().code, eDB_Success);
    EXPECT_EQ(stored("network_buffer_size || ':' || buffer_size || ':' || driver_buffer_size"), "0:0:5");
}

TEST_F(StoreBatchTest, AFailingChangeOutsideABatchRollsBackItsOwnTransaction)
{
    const ZSDBError failed = m_store.i_set_buffer_size(666);
    EXPECT_EQ(failed.code, eDB_Failed);
    // With no batch open there is nothing to mark as failed, so the next change is accepted
    // straight away.
    EXPECT_FALSE(m_store.batch_failed());
    EXPECT_FALSE(in_transaction());
    EXPECT_EQ(m_transactions, (Rows{"BEGIN", "ROLLBACK"}));
    EXPECT_EQ(m_store.i_set_buffer_size(667).code, eDB_Success);
}

TEST_F(StoreBatchTest, AFailingReadLeavesTheBatchOpen)
{
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    ASSERT_EQ(m_store.i_set_driver_buffer_size(16).code, eDB_Success);
    // Hides the table so that the read fails while the transaction stays intact.
    exec("ALTER TABLE info RENAME TO info_elsewhere;");
    InfoData info;
    const ZSDBError read = m_store.i_get_info(info);
    // This code says that the error came while a batch was open, not that the batch is lost;
    // batch_failed() tells the two apart.
    EXPECT_EQ(read.code, eDB_FailedInBatch);
    EXPECT_NE(read.msg().find("no such table: info"), std::string::npos) << read.msg();
    EXPECT_FALSE(m_store.batch_failed());
    EXPECT_TRUE(in_transaction());
    // Undone before the commit, so the file keeps its info table and the final read finds it.
    exec("ALTER TABLE info_elsewhere RENAME TO info;");
    EXPECT_EQ(m_store.i_commit_batch().code, eDB_Success);
    EXPECT_EQ(stored("driver_buffer_size"), "16");
}

TEST_F(StoreBatchTest, BatchesGoOnAcrossTheCreationOfANewDatabase)
{
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    const std::string other = m_folder / "other.tqdb";
    ASSERT_EQ(m_store.i_create_new_db_using_schema_cmd(other.c_str(), SessionSchemas::create_script()).code,
              eDB_Success);
    // The depth of 1 carried over to the new database, so this change belongs to the batch begun
    // on the old one.
    EXPECT_EQ(m_store.i_set_buffer_size(48).code, eDB_Success);
    EXPECT_EQ(m_store.i_commit_batch().code, eDB_Success);
    m_store.i_close();
    RawDb db(other, SQLITE_OPEN_READONLY);
    EXPECT_EQ(db.value("SELECT buffer_size FROM info"), "48");
}

TEST_F(StoreBatchTest, AFailedBatchLeavesNoTransactionBehind)
{
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    EXPECT_EQ(m_store.i_set_buffer_size(666).code, eDB_FailedInBatch);
    // Creating a database inside the failed batch opens a transaction there for the batch to end.
    const std::string other = m_folder / "other.tqdb";
    ASSERT_EQ(m_store.i_create_new_db_using_schema_cmd(other.c_str(), SessionSchemas::create_script()).code,
              eDB_Success);
    // Refused because of the failed batch, not by the trigger, which only objects to 666.
    EXPECT_EQ(m_store.i_set_buffer_size(48).code, eDB_FailedInBatch);
    EXPECT_EQ(m_store.i_commit_batch().code, eDB_FailedInBatch);
    // The commit reports failure but must still end the transaction opened by the creation;
    // otherwise the 49 below would not start from a clean state.
    EXPECT_FALSE(in_transaction());
    EXPECT_EQ(m_store.i_set_buffer_size(49).code, eDB_Success);
    m_store.i_close();
    RawDb db(other, SQLITE_OPEN_READONLY);
    EXPECT_EQ(db.value("SELECT buffer_size FROM info"), "49");
}

TEST_F(StoreBatchTest, ACopyInsideABatchHoldsTheBatchsChangesAndTheBatchGoesOn)
{
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    ASSERT_EQ(m_store.i_set_buffer_size(48).code, eDB_Success);
    ASSERT_EQ(m_store.i_tune_db().code, eDB_Success);
    const std::string copy = m_folder / "copy.tqdb";
    const ZSDBError copied = m_store.i_copy_db_to(copy.c_str());
    EXPECT_EQ(copied.code, eDB_Success) << copied.msg();
    EXPECT_TRUE(in_transaction()) << "the batch goes on in a transaction";
    // Set after the copy was taken: the copy must keep 48 while the session's own file ends with
    // 96.
    EXPECT_EQ(m_store.i_set_buffer_size(96).code, eDB_Success);
    EXPECT_EQ(m_store.i_commit_batch().code, eDB_Success);
    EXPECT_EQ(m_store.i_commit_batch().code, eDB_Success);
    EXPECT_FALSE(in_transaction());
    {
        RawDb db(copy, SQLITE_OPEN_READONLY);
        EXPECT_EQ(db.value("SELECT buffer_size FROM info"), "48");
    }
    EXPECT_EQ(stored("buffer_size"), "96");
}
