// The store's lifecycle on real files: creating, opening, the file lock, row ids and the info row.
#include "tests/session/SessionTestSupport.h"

#include "session/schema/SessionSchemas.h"
#include "session/store/SqliteTQSession.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

// Takes a SqliteTQSession through creating, closing and opening session files in a temporary
// folder, and checks both what the store answers and what is left on disk. Results are read back
// through the store, through SQL on its own handle, or through a separate raw connection that is
// used while the store is closed, because an open store keeps the file locked. Child processes
// supply what one process cannot show by itself: whether an outsider is locked out, and what a
// creation killed half-way leaves in the folder.
extern char** environ;

using namespace tq_session;
using tq_session_test::RawDb;

namespace
{

// Folder listings and query results are both compared in this form, so a count of nine is the
// string "9".
typedef std::vector<std::string> Rows;

// GoogleTest builds a new fixture for each test, so every test starts with a closed store and a
// folder of its own.
class StoreLifecycleTest : public ::testing::Test
{
protected:
    // Returned by value: a path().c_str() passed to a call is valid until that full expression
    // ends, and must not be kept longer.
    std::string path(const std::string& name = "s.tqdb") const { return m_folder / name; }

    // A failed ASSERT returns from this helper alone; the calling test goes on, so its later
    // checks may then run on a store that is not open.
    void create(const std::string& file)
    {
        const ZSDBError r =
            m_store.i_create_new_db_using_schema_cmd(file.c_str(), SessionSchemas::create_script());
        ASSERT_EQ(r.code, eDB_Success) << r.msg();
    }

    // The old file stays byte for byte, the store is closed and no temporary file is left behind.
    void expect_old_file_kept(const ZSDBError& r, const std::string& file, const std::string& before)
    {
        // A creation that fails reports the same code as a call on a closed store, so the cause
        // has to be looked for in the message.
        EXPECT_EQ(r.code, eDB_NoDatabaseOpen) << r.msg();
        EXPECT_FALSE(m_store.i_is_open());
        // Comparing inside EXPECT_TRUE keeps the binary content of the database out of the failure
        // output.
        EXPECT_TRUE(tq_test::ReadFile(file) == before);
        // The listing must match exactly, so a test that puts a script file in the folder has to
        // remove it before calling this.
        EXPECT_EQ(m_folder.entries(), Rows{"s.tqdb"});
    }

    // Declared before the store and therefore destroyed after it: the folder still exists while
    // the store is being torn down.
    tq_test::TQTempFolder m_folder;
    SqliteTQSession m_store;
};

// Runs the probe on a file and answers its exit status (0 read, 1 locked out, 2 other failure).
int probe_read(const std::string& file)
{
    // The program name comes first and a null pointer ends the list, as posix_spawn requires. The
    // const_cast only satisfies its signature.
    const char* argv[] = {TQ_SESSION_LOCK_PROBE, file.c_str(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself instead of setting errno, so anything but 0
    // means that no child was started.
    if (posix_spawn(&pid, TQ_SESSION_LOCK_PROBE, nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return -1;
    int status = 0;
    // A failed wait or a child ended by a signal gives -1, which cannot be mistaken for one of the
    // probe's own answers.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// A child process creating a session whose schema script runs for minutes; killed when it goes.
class SlowCreation
{
public:
    explicit SlowCreation(const std::string& file)
    {
        // The test must have closed its store before this point, since an SQLite connection must
        // not be carried across a fork.
        m_pid = ::fork();
        if (m_pid == 0)
        {
            // The child works with its own store and leaves through _exit, so it neither returns
            // into the test nor runs the exit handlers and static destructors copied from the
            // parent.
            SqliteTQSession store;
            // The recursive query has no end of its own; the LIMIT of a thousand million rows
            // stops it, which keeps the child inside the script for as long as a test needs.
            store.i_create_new_db_using_schema_cmd(
                file.c_str(), "CREATE TABLE t (x INTEGER);\n"
                              "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c)\n"
                              "INSERT INTO t SELECT i FROM c LIMIT 1000000000;\n");
            ::_exit(0);
        }
    }
    ~SlowCreation() { kill(); }
    // SIGKILL cannot be caught, so the child gets no chance to tidy up. Waiting for it afterwards
    // ensures that it is gone, along with its file locks, when this returns.
    void kill()
    {
        // The guard matters: kill with -1, the value after a failed fork, would signal every
        // process the user may signal. Resetting to -1 below also makes a second call, such as the
        // destructor's, do nothing.
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
};

// As a set, the listing can be compared without regard to order and searched by name.
std::set<std::string> entries_of(const tq_test::TQTempFolder& folder)
{
    const std::vector<std::string> names = folder.entries();
    return std::set<std::string>(names.begin(), names.end());
}

// Waits (up to a minute) for a name the folder did not hold before; empty when none came.
std::string wait_for_new_entry(const tq_test::TQTempFolder& folder, const std::set<std::string>& before)
{
    // 6000 rounds of 10 ms make 60 seconds, not counting the time spent on listing.
    for (int i = 0; i < 6000; ++i)
    {
        // The set is sorted, so if a temporary and its journal appear together, the shorter name,
        // the temporary's, is returned.
        for (const std::string& name : entries_of(folder))
            if (before.count(name) == 0)
                return name;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::string();
}

} // namespace

TEST_F(StoreLifecycleTest, CreateReplacesAnExistingReadOnlyFile)
{
    tq_test::WriteFile(path(), "an old session");
    // Mode 0444 forbids writing to the file itself, while replacing a folder entry depends on the
    // permissions of the folder.
    ASSERT_EQ(::chmod(path().c_str(), 0444), 0);
    create(path());
    EXPECT_TRUE(m_store.i_is_open());
    EXPECT_EQ(m_folder.entries(), Rows{"s.tqdb"});
    int major = 0, minor = 0;
    EXPECT_EQ(m_store.i_get_file_format_version(major, minor).code, eDB_Success);
    // Version 1.2 packs to 1 * 10 + 2 = 12; variables left untouched would give 0.
    EXPECT_EQ(major * 10 + minor, 12);
    EXPECT_EQ(m_store.next_id("rack"), 0);
    EXPECT_EQ(m_store.next_id("snapshot"), 0);
}

TEST_F(StoreLifecycleTest, FailingScriptsLeaveTheOldFileIntact)
{
    create(path());
    // 512 serves as a mark: reading it back at the end shows that the reopened file is still this
    // session.
    m_store.i_set_buffer_size(512);
    m_store.i_close();
    const std::string before = tq_test::ReadFile(path());
    // Without this, two empty reads would compare as equal and the checks below would prove
    // nothing.
    ASSERT_FALSE(before.empty());

    const char* scripts[] = {
        "CREATE TABLE a (x INTEGER);\nCREATE TABLE (;\n",            // syntax error part-way
        "CREATE TABLE a (x INTEGER);\nCREATE TABLE b (x INTEGER)\n", // unfinished last statement
    };
    for (const char* script : scripts)
        expect_old_file_kept(m_store.i_create_new_db_using_schema_cmd(path().c_str(), script), path(),
                             before);

    const std::string script_file = path("broken.sql");
    tq_test::WriteFile(script_file, "CREATE TABLE a (x INTEGER);\nINSERT INTO nowhere VALUES (1);\n");
    const ZSDBError r = m_store.i_create_new_db_using_schema_path(path().c_str(), script_file.c_str());
    ::unlink(script_file.c_str());
    // The script file was unlinked just before, because this check accepts s.tqdb as the sole
    // entry.
    expect_old_file_kept(r, path(), before);
    // Both the text from SQLite and the name of the outer error have to reach the message.
    EXPECT_NE(r.msg().find("no such table: nowhere"), std::string::npos) << r.msg();
    EXPECT_NE(r.msg().find("tq_session_create_new_db_using_schema_path_error"), std::string::npos);

    expect_old_file_kept(m_store.i_create_new_db_using_schema_path(path().c_str(), path("none.sql").c_str()),
                         path(), before);

    // The target's folder does not exist, so there is not even a place for a temporary beside it.
    const ZSDBError in_missing_folder = m_store.i_create_new_db_using_schema_cmd(
        path("no/such/folder.tqdb").c_str(), SessionSchemas::create_script());
    EXPECT_EQ(in_missing_folder.code, eDB_NoDatabaseOpen);
    EXPECT_FALSE(m_store.i_is_open());

    // The old file is still a good session.
    ASSERT_EQ(m_store.i_open(path().c_str(), MapTQDBUpdateSchemas()).code, eDB_Success);
    InfoData info;
    ASSERT_EQ(m_store.i_get_info(info).code, eDB_Success);
    EXPECT_EQ(info.m_buffer_size, 512);
}

TEST_F(StoreLifecycleTest, CreateFromAScriptFile)
{
    const std::string script_file = path("create.sql");
    tq_test::WriteFile(script_file, SessionSchemas::create_script());
    const ZSDBError r = m_store.i_create_new_db_using_schema_path(path().c_str(), script_file.c_str());
    ASSERT_EQ(r.code, eDB_Success) << r.msg();
    EXPECT_EQ(RawDb::query_on(m_store.db_handle(), "SELECT count(*) FROM hot_snapshots"), Rows{"9"});
}

TEST_F(StoreLifecycleTest, BadFilesDoNotOpen)
{
    const ZSDBError missing = m_store.i_open(path().c_str(), MapTQDBUpdateSchemas());
    EXPECT_EQ(missing.code, eDB_NoDatabaseOpen);
    // A missing file fails in the open call itself. SQLite reads the header only on first access,
    // so the text file further down gets past that call and fails later.
    EXPECT_NE(missing.msg().find("sqlite3_open_v2"), std::string::npos) << missing.msg();
    // The failed open must not have created the file it was asked for.
    EXPECT_TRUE(m_folder.entries().empty());

    const std::string text = "this is a text file, not a session database\n";
    tq_test::WriteFile(path(), text);
    const ZSDBError not_db = m_store.i_open(path().c_str(), MapTQDBUpdateSchemas());
    EXPECT_EQ(not_db.code, eDB_NoDatabaseOpen);
    EXPECT_NE(not_db.msg().find("tq_session_open_error"), std::string::npos);
    EXPECT_FALSE(m_store.i_is_open());
    EXPECT_EQ(tq_test::ReadFile(path()), text);

    // An empty file: SQLite would take it for a new database and write one there.
    const std::string empty = path("empty.tqdb");
    tq_test::WriteFile(empty, "");
    const ZSDBError empty_open = m_store.i_open(empty.c_str(), MapTQDBUpdateSchemas());
    EXPECT_EQ(empty_open.code, eDB_NoDatabaseOpen);
    EXPECT_NE(empty_open.msg().find("holds no session"), std::string::npos) << empty_open.msg();
    EXPECT_EQ(tq_test::ReadFile(empty), "");
    EXPECT_FALSE(tq_test::FileExists(empty + "-journal"));

    // An SQLite file that is not a session: presetting the counters fails, so the open does.
    const std::string other = path("other.db");
    {
        // The inner scope closes this connection before the store tries the file.
        RawDb db(other);
        ASSERT_EQ(db.exec("CREATE TABLE rack (id INTEGER);"), SQLITE_OK);
    }
    EXPECT_EQ(m_store.i_open(other.c_str(), MapTQDBUpdateSchemas()).code, eDB_NoDatabaseOpen);
    EXPECT_FALSE(m_store.i_is_open());
}

TEST_F(StoreLifecycleTest, AnotherProcessIsLockedOutWhileTheSessionIsOpen)
{
    create(path());
    m_store.i_close();
    // Shows that the probe can read the closed file, so the 1 that follows must come from the open
    // store.
    ASSERT_EQ(probe_read(path()), 0);
    ASSERT_EQ(m_store.i_open(path().c_str(), MapTQDBUpdateSchemas()).code, eDB_Success);
    EXPECT_EQ(probe_read(path()), 1);
    EXPECT_EQ(m_store.i_set_buffer_size(64).code, eDB_Success);
    // SQLite normally releases its lock when a transaction ends, so the probe runs again after a
    // write to show that the lock outlasts it.
    EXPECT_EQ(probe_read(path()), 1);
    m_store.i_close();
    EXPECT_EQ(probe_read(path()), 0);

    // Straight after creating, too.
    create(path("new.tqdb"));
    EXPECT_EQ(probe_read(path("new.tqdb")), 1);

    // A second store of this process cannot open it either.
    SqliteTQSession second;
    EXPECT_EQ(second.i_open(path("new.tqdb").c_str(), MapTQDBUpdateSchemas()).code, eDB_NoDatabaseOpen);
}

TEST_F(StoreLifecycleTest, CountersStartAboveTheLargestId)
{
    create(path());
    m_store.i_close();
    {
        RawDb db(path());
        std::string sql = "BEGIN;";
        // Ids 0 to 41 are taken, so the next rack id is 42.
        for (int id = 0; id < 42; ++id)
            sql += "INSERT INTO rack (id, number, name) VALUES (" + std::to_string(id) + ", " +
                   std::to_string(id) + ", 'r');";
        // A single row with id 6 tells the largest id from the row count: the next id is 7, not 1,
        // and the gap below 6 is not filled.
        sql += "INSERT INTO zpapi (id) VALUES (6); COMMIT;";
        ASSERT_EQ(db.exec(sql), SQLITE_OK) << db.message();
    }
    ASSERT_EQ(m_store.i_open(path().c_str(), MapTQDBUpdateSchemas()).code, eDB_Success);
    EXPECT_EQ(m_store.next_id("rack"), 42);
    EXPECT_EQ(m_store.next_id("rack"), 43);
    EXPECT_EQ(m_store.next_id("zpapi"), 7);
    EXPECT_EQ(m_store.next_id("plug"), 0);
    EXPECT_EQ(m_store.next_id("snapshot"), 0); // only the live state, id -1

    // The SQL function shares the counters; a name without one starts at 0.
    EXPECT_EQ(RawDb::query_on(m_store.db_handle(), "SELECT get_next_id('x')"), Rows{"0"});
    EXPECT_EQ(RawDb::query_on(m_store.db_handle(), "SELECT get_next_id('x')"), Rows{"1"});
    EXPECT_EQ(RawDb::query_on(m_store.db_handle(), "SELECT get_next_id('x')"), Rows{"2"});
    EXPECT_EQ(m_store.next_id("x"), 3);
    // next_id has handed out 42 and 43 since the open, so SQL gets 44 from the same counter.
    EXPECT_EQ(RawDb::query_on(m_store.db_handle(), "SELECT get_next_id('rack')"), Rows{"44"});

    for (const char* wrong : {"SELECT get_next_id(5)", "SELECT get_next_id(NULL)", "SELECT get_next_id(1.5)"})
        EXPECT_EQ(RawDb::query_on(m_store.db_handle(), wrong),
                  Rows{"<error: ERROR: get_next_id function expected TEXT parameter, different type given>"})
            << wrong;

    // Closing forgets the counters; the next open presets them again from the tables.
    m_store.i_close();
    ASSERT_EQ(m_store.i_open(path().c_str(), MapTQDBUpdateSchemas()).code, eDB_Success);
    EXPECT_EQ(m_store.next_id("rack"), 42);
    // No table stands behind this name, so nothing brings its count back: it had reached 3 and
    // starts again at 0.
    EXPECT_EQ(m_store.next_id("x"), 0);
}

TEST_F(StoreLifecycleTest, InfoRowReadsBackWhatWasWritten)
{
    create(path());
    InfoData info;
    info.m_application = "Trelliq 1.0";
    info.m_speed_of_sound = 340.5;
    info.m_monitor_level = -6.25;
    info.m_sampling_rate = 96000;
    info.m_buffer_size = 128;
    info.m_network_buffer_size = 256;
    info.m_driver_buffer_size = 64;
    info.m_master_mac = "00:1A:2b:3C:4d:5E";
    info.m_format_version_major = 7; // never written by i_set_info
    ASSERT_EQ(m_store.i_set_info(info).code, eDB_Success);
    // These two setters run after the whole row was written; the checks below expect their values
    // to have changed and the other fields to be kept.
    ASSERT_EQ(m_store.i_set_speed_of_sound(331.0).code, eDB_Success);
    ASSERT_EQ(m_store.i_set_network_buffer_size(512).code, eDB_Success);

    InfoData read;
    ASSERT_EQ(m_store.i_get_info(read).code, eDB_Success);
    EXPECT_EQ(read.m_format_version_major, 1);
    EXPECT_EQ(read.m_format_version_minor, 2);
    EXPECT_EQ(read.m_application, "Trelliq 1.0");
    EXPECT_DOUBLE_EQ(read.m_speed_of_sound, 331.0);
    EXPECT_DOUBLE_EQ(read.m_monitor_level, -6.25);
    EXPECT_EQ(read.m_sampling_rate, 96000);
    EXPECT_EQ(read.m_buffer_size, 128);
    EXPECT_EQ(read.m_network_buffer_size, 512);
    EXPECT_EQ(read.m_driver_buffer_size, 64);
    // The address is stored as a number, which loses the case of the digits; it comes back in
    // lower case with its leading zeros restored.
    EXPECT_EQ(read.m_master_mac, "00:1a:2b:3c:4d:5e");
    // The first pair is the highest byte: 00:1A:2b:3C:4d:5E becomes 0x1A2B3C4D5E, or 112394521950
    // in decimal.
    EXPECT_EQ(RawDb::query_on(m_store.db_handle(), "SELECT voe_master_mac FROM info"),
              Rows{std::to_string(0x001A2B3C4D5EULL)});

    // The version has its own setter, which also accepts a step down, here from 1.2 to 1.1.
    ASSERT_EQ(m_store.i_set_file_format_version(1, 1).code, eDB_Success);
    int major = 0, minor = 0;
    m_store.i_get_file_format_version(major, minor);
    EXPECT_EQ(minor, 1);
}

TEST_F(StoreLifecycleTest, MissingInfoRow)
{
    create(path());
    RawDb::query_on(m_store.db_handle(), "DELETE FROM info");
    // Unlikely start values show that the call leaves its outputs alone when there is no row, yet
    // reports success; a caller has to preset them.
    int major = -5, minor = -6;
    EXPECT_EQ(m_store.i_get_file_format_version(major, minor).code, eDB_Success);
    EXPECT_EQ(major, -5);
    EXPECT_EQ(minor, -6);
    InfoData info;
    // Unlike the version query, reading the whole row treats its absence as a failure.
    const ZSDBError r = m_store.i_get_info(info);
    EXPECT_EQ(r.code, eDB_Failed);
    EXPECT_NE(r.msg().find("tq_session_info_not_found_error"), std::string::npos) << r.msg();
    // The setters change nothing and still succeed.
    EXPECT_EQ(m_store.i_set_buffer_size(1).code, eDB_Success);
}

TEST_F(StoreLifecycleTest, TuneAndClose)
{
    EXPECT_EQ(m_store.i_close().code, eDB_Success); // closing a closed store is harmless
    create(path());
    ASSERT_EQ(m_store.i_tune_db().code, eDB_Success);
    // SQLite keeps the statistics gathered by ANALYZE in sqlite_stat1, so the table's presence
    // shows that tuning ran.
    EXPECT_EQ(RawDb::query_on(m_store.db_handle(),
                              "SELECT count(*) > 0 FROM sqlite_master WHERE name = 'sqlite_stat1'"),
              Rows{"1"});
    EXPECT_EQ(m_store.i_close().code, eDB_Success);
    EXPECT_FALSE(m_store.i_is_open());
    EXPECT_EQ(m_store.db_handle(), nullptr);
}

// A file with no statistics is tuned on open; one a save tuned keeps its statistics and is not written.
TEST_F(StoreLifecycleTest, TuningUnlessTuned)
{
    const char* const has_statistics = "SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_stat1'";
    create(path());
    ASSERT_EQ(m_store.i_close().code, eDB_Success);
    {
        RawDb raw(path());
        ASSERT_EQ(raw.exec("DROP TABLE IF EXISTS sqlite_stat1"), SQLITE_OK) << raw.message();
    }
    // The order matters: the first round starts without statistics and tunes the file, and the
    // second finds what the first one left.
    for (const char* expected : {"0", "1"})
    {
        // The unnamed connection is destroyed at the end of this statement, before the store opens
        // the file.
        EXPECT_EQ(RawDb(path()).column(has_statistics), Rows{expected});
        ASSERT_EQ(m_store.i_open(path().c_str(), MapTQDBUpdateSchemas()).code, eDB_Success);
        // Read after the open, so that a change made by opening is not put down to tuning.
        const std::string before = tq_test::ReadFile(path());
        ASSERT_EQ(m_store.i_tune_db_unless_tuned().code, eDB_Success);
        EXPECT_EQ(RawDb::query_on(m_store.db_handle(), has_statistics), Rows{"1"});
        // Checks both directions: the bytes must differ in round "0" and be identical in round
        // "1".
        EXPECT_EQ(tq_test::ReadFile(path()) == before, std::string(expected) == "1") << expected;
        ASSERT_EQ(m_store.i_close().code, eDB_Success);
    }
}

// A creation killed half-way leaves its temporary (and journal) beside the target. The next creation
// or open of that target removes them, but leaves the temporary of a creation that is still running.
TEST_F(StoreLifecycleTest, KilledCreationsLeaveNothingBehindForLong)
{
    create(path());
    m_store.i_close();
    const std::set<std::string> clean = entries_of(m_folder);

    SlowCreation killed(path());
    const std::string left = wait_for_new_entry(m_folder, clean);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(left.rfind(".s.tqdb.new-", 0), 0u) << left;
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // into the script, with its journal
    killed.kill();
    // Still contains s.tqdb itself, which is why the loop below skips the names in clean.
    const std::set<std::string> leftovers = entries_of(m_folder);

    SlowCreation running(path());
    // The first child's remains are in the earlier set, so a name found here belongs to the second
    // child.
    const std::string held = wait_for_new_entry(m_folder, leftovers);
    ASSERT_EQ(held.rfind(".s.tqdb.new-", 0), 0u) << held;

    create(path());
    std::set<std::string> now = entries_of(m_folder);
    for (const std::string& name : leftovers)
    {
        if (clean.count(name) != 0)
            continue;
        EXPECT_EQ(now.count(name), 0u) << name << " was left";
    }
    EXPECT_EQ(now.count(held), 1u) << "the running creation's temporary was taken";
    EXPECT_TRUE(m_store.i_is_open());
    m_store.i_close();

    // Once its process is gone, the temporary that had to be spared above counts as abandoned, and
    // the next open has to clear it.
    running.kill();
    ASSERT_EQ(m_store.i_open(path().c_str(), MapTQDBUpdateSchemas()).code, eDB_Success);
    EXPECT_EQ(entries_of(m_folder), clean);
}
