// The logging decorator in front of the locking wrapper: which results reach the logger, with what
// text and from where.
#include "tests/session/RackTestSupport.h"

#include "session/logging/TQSessionLogger.h"
#include "session/wrapper/TQSessionWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <set>

using namespace tq_session;
using namespace tq_session_test;

namespace
{

// Holds copies of the texts, so a report stays readable after the pointers given to log_error are
// gone.
struct Report
{
    std::string message;
    std::string file;
    int line;
};

class RecordingLogger : public Logger
{
public:
    // Null texts are stored as "<null>", because building a std::string from a null pointer is
    // undefined. The mutex covers only this append; the tests read reports directly, after the
    // session calls have returned.
    void log_error(const char* message, const char* file, int line) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        reports.push_back(Report{message ? message : "<null>", file ? file : "<null>", line});
    }
    std::vector<Report> reports;

private:
    std::mutex m_mutex;
};

class LoggerTest : public ::testing::Test
{
protected:
    // The order of these members matters. They are destroyed from last to first, so the session
    // goes while the logger it was given and the folder of its database still exist.
    tq_test::TQTempFolder m_folder;
    RecordingLogger m_logger;
    std::unique_ptr<TQSession> m_session{TQSession::create(&m_logger)};

    void create()
    {
        // A failed ASSERT here leaves only create(), not the test that called it.
        ASSERT_EQ(m_session
                      ->i_create_new_db_using_schema_cmd((m_folder / "l.tqdb").c_str(),
                                                         SessionSchemas::create_script())
                      .code,
                  eDB_Success);
    }
};

TEST_F(LoggerTest, SuccessAndNotFoundAreNotReported)
{
    create();
    EXPECT_EQ(m_session->i_add_chainer(rack(0, "A", 1), nullptr).code, eDB_Success);
    VecZSTQChainer list;
    EXPECT_EQ(m_session->i_get_racks(list, -1).code, eDB_Success);
    // Rack 8 was never added. Not found counts as an answer, not as a failure, and so does not
    // reach the logger.
    EXPECT_EQ(m_session->i_delete_rack(8).code, eDB_NotFound);
    EXPECT_TRUE(m_session->i_is_open());
    EXPECT_FALSE(m_session->i_is_lock_updates());
    EXPECT_TRUE(m_logger.reports.empty());
}

TEST_F(LoggerTest, UnlockWithoutLockIsReportedOnce)
{
    // Needs no database: the unlock is refused because no lock was taken.
    EXPECT_EQ(m_session->i_unlock_updates().code, eDB_UnlockWithoutLock);
    ASSERT_EQ(m_logger.reports.size(), 1u);
    EXPECT_EQ(m_logger.reports[0].message, "unlock update without lock");
}

TEST_F(LoggerTest, FailuresCarryTheirTextAndTheDecoratorsLocation)
{
    VecZSTQChainer list;
    EXPECT_EQ(m_session->i_get_racks(list, -1).code, eDB_NoDatabaseOpen);
    EXPECT_EQ(m_session->i_delete_plug(0, 0).code, eDB_NoDatabaseOpen);
    // Bool answers are never reported, even without a database.
    EXPECT_FALSE(m_session->i_is_snapshot_exist_by_name("none"));
    ASSERT_EQ(m_logger.reports.size(), 2u);
    std::set<int> lines;
    for (const Report& r : m_logger.reports)
    {
        EXPECT_NE(r.message.find("No database connection open"), std::string::npos) << r.message;
        EXPECT_NE(r.file.find("TQSessionLogger.cpp"), std::string::npos) << r.file;
        lines.insert(r.line);
    }
    // Two different line numbers show that each call reports its own place in the decorator, not
    // one shared by all.
    EXPECT_EQ(lines.size(), 2u);

    // A refused slot is a failure with its reason.
    m_logger.reports.clear();
    create();
    EXPECT_EQ(m_session->i_add_chainer(rack(0, "A", 1), nullptr).code, eDB_Success);
    // Rack 0 exists, so it is the negative slot that is refused.
    EXPECT_EQ(m_session->i_delete_plug(0, -1).code, eDB_Failed);
    ASSERT_EQ(m_logger.reports.size(), 1u);
    EXPECT_NE(m_logger.reports[0].message.find("Slot -1 is outside rack 0"), std::string::npos);
}

// Compares the logged text with the one the caller receives. Rack 3 does not exist, so the delete
// fails inside the batch, and the commit still succeeds afterwards.
TEST_F(LoggerTest, ResultsPassThroughUnchanged)
{
    create();
    ASSERT_EQ(m_session->i_begin_batch().code, eDB_Success);
    ZSDBError r = m_session->i_delete_plug(3, 0);
    EXPECT_EQ(r.code, eDB_FailedInBatch);
    ASSERT_EQ(m_logger.reports.size(), 1u);
    EXPECT_EQ(m_logger.reports[0].message, r.msg());
    EXPECT_EQ(m_session->i_commit_batch().code, eDB_Success);
}

} // namespace
