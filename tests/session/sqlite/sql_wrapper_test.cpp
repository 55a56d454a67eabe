// The SQL wrapper over real database files: opening, scripts, statements, typed binds and reads.
#include "tests/session/SessionTestSupport.h"

#include "session/sqlite/ColumMembers.h"
#include "session/records/GroupInfo.h"
#include "session/sqlite/SqlFileUtils.h"
#include "session/sqlite/SqlStatements.h"
#include "session/sqlite/SqliteConection.h"
#include "session/errors/SqliteErrors.h"

#include <boost/exception/diagnostic_information.hpp>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tq_session;
using tq_session_test::RawDb;

namespace
{

// Boost looks details up by the exact pair of tag and type, so T must be the type that was
// attached, such as std::string and not const char*. A missing detail comes back as T(), that is 0
// or an empty text, and doesn't crash the test.
template <class Tag, class T, class E> T info_of(const E& e)
{
    const T* value = boost::get_error_info<boost::error_info<Tag, T>>(e);
    return value ? *value : T();
}

class SqlWrapperTest : public ::testing::Test
{
protected:
    void SetUp() override { m_connection.create_new_db((m_folder / "w.tqdb").c_str()); }
    // Reads through the wrapper's own connection, so a test sees its changes without closing or
    // reopening the file.
    std::vector<std::string> column(const std::string& sql)
    {
        return RawDb::query_on(m_connection.handle(), sql);
    }

    // Members are destroyed in reverse order: the connection goes first and the folder holding its
    // file afterwards. Swapping the two would remove the folder under an open database.
    tq_test::TQTempFolder m_folder;
    SqliteConection m_connection;
};

} // namespace

TEST(SqliteConectionTest, OpeningAMissingFileFailsAndCreatesNothing)
{
    tq_test::TQTempFolder folder;
    const std::string path = folder / "missing.tqdb";
    SqliteConection connection;
    try
    {
        connection.open_db(path.c_str());
        FAIL() << "opened a missing file";
    }
    catch (const sqlite_open_db_error& e)
    {
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro's arguments at the comma between the template arguments.
        EXPECT_EQ((info_of<tag_errinfo_sqlite_db_path, std::string>(e)), path);
        EXPECT_EQ((info_of<tag_errinfo_sqlite_err_code, int>(e)), SQLITE_CANTOPEN);
        EXPECT_EQ((info_of<tag_errinfo_sqlite_function, std::string>(e)), "sqlite3_open_v2");
    }
    // After a failed open the object must look as if it had never been used: no handle, no path
    // and no new file in the folder.
    EXPECT_FALSE(connection.is_open());
    EXPECT_EQ(connection.handle(), nullptr);
    EXPECT_TRUE(connection.path().empty());
    EXPECT_TRUE(folder.entries().empty());
    // Closing is allowed without an open database, and repeatedly.
    connection.close();
    connection.close();
}

TEST(SqliteConectionTest, CreatingReplacesAReadOnlyFile)
{
    tq_test::TQTempFolder folder;
    const std::string path = folder / "old.tqdb";
    // The old file is both unreadable as a database and write-protected, so creating must replace
    // it instead of opening it.
    tq_test::WriteFile(path, "not a database");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    SqliteConection connection;
    connection.create_new_db(path.c_str());
    // Opening alone proves little, since SQLite reads the file header late; creating a table fails
    // if the old content is still there.
    connection.exec("CREATE TABLE t (a INTEGER);");
    EXPECT_TRUE(connection.is_open());
    EXPECT_EQ(connection.path(), path);
}

TEST(SqliteConectionTest, ScriptsNeedAnOpenConnection)
{
    SqliteConection connection;
    EXPECT_THROW(connection.run_schema("CREATE TABLE t (a);"), sqlite_no_connection_error);
    // The script path doesn't exist either, so the expected type also fixes the order: the
    // connection is checked before the file is opened.
    EXPECT_THROW(connection.run_script("/nonexistent.sql"), sqlite_no_connection_error);
    // A closed connection must refuse plain SQL too rather than hand SQLite a null handle.
    EXPECT_THROW(connection.exec("SELECT 1;"), sqlite_error_base);
}

TEST_F(SqlWrapperTest, SchemaRunsStatementsWhenComplete)
{
    // The script mixes the cases that splitting has to survive: a statement over several lines
    // with a blank one inside, two statements on one line, a semicolon within a text, and a
    // comment with no statement after it.
    m_connection.run_schema("CREATE TABLE a (\n  x INTEGER,\n\n  y TEXT\n);\n"
                            "INSERT INTO a VALUES (1, 'one'); INSERT INTO a VALUES (2, 'two;still text');\n"
                            "-- a closing comment\n");
    EXPECT_EQ(column("SELECT y FROM a ORDER BY x"), (std::vector<std::string>{"one", "two;still text"}));
    // Scripts without a statement, whether empty or just white space, count as success and not as
    // an unfinished statement.
    m_connection.run_schema("");
    m_connection.run_schema("\n\n   \n");
}

TEST_F(SqlWrapperTest, SchemaEndingInsideAStatementFails)
{
    // Everything before the unfinished statement has run; the caller's transaction decides its fate.
    try
    {
        // The second CREATE has no closing semicolon, so the end of the script is reached while
        // its text is still being collected.
        m_connection.run_schema("CREATE TABLE a (x INTEGER);\nCREATE TABLE b (x INTEGER)\n");
        FAIL() << "an unfinished statement passed";
    }
    catch (const sqlite_exec_error& e)
    {
        // The exception carries the collected remainder, which tells the reader where the script
        // broke off.
        EXPECT_NE((info_of<tag_errinfo_sqlite_sqlstr, std::string>(e)).find("CREATE TABLE b"),
                  std::string::npos);
        EXPECT_NE(boost::diagnostic_information(e).find("incomplete SQL statement"), std::string::npos);
    }
    EXPECT_EQ(column("SELECT count(*) FROM sqlite_master WHERE name = 'a'"), std::vector<std::string>{"1"});
    EXPECT_EQ(column("SELECT count(*) FROM sqlite_master WHERE name = 'b'"), std::vector<std::string>{"0"});
}

TEST_F(SqlWrapperTest, FailingStatementCarriesSqlAndMessage)
{
    try
    {
        m_connection.run_schema("CREATE TABLE a (x INTEGER);\nINSERT INTO nowhere VALUES (1);\n");
        FAIL();
    }
    catch (const sqlite_exec_error& e)
    {
        EXPECT_EQ((info_of<tag_errinfo_sqlite_function, std::string>(e)), "sqlite3_exec");
        // The reported SQL is the failing statement with its line end, not the whole script; the
        // CREATE before it had already run.
        EXPECT_EQ((info_of<tag_errinfo_sqlite_sqlstr, std::string>(e)), "INSERT INTO nowhere VALUES (1);\n");
        EXPECT_EQ((info_of<tag_errinfo_sqlite_err_msg, std::string>(e)), "no such table: nowhere");
        EXPECT_EQ((info_of<tag_errinfo_sqlite_err_code, int>(e)), SQLITE_ERROR);
    }
}

TEST_F(SqlWrapperTest, ScriptFileIsReadLineByLine)
{
    const std::string script = m_folder / "s.sql";
    // The INSERT spans two lines and the file ends without a line break, so the last line has to
    // count as well.
    tq_test::WriteFile(script, "CREATE TABLE a (x);\n\nINSERT INTO a\nVALUES (7);");
    m_connection.run_script(script.c_str());
    EXPECT_EQ(column("SELECT x FROM a"), std::vector<std::string>{"7"});

    const std::string missing = m_folder / "none.sql";
    try
    {
        m_connection.run_script(missing.c_str());
        FAIL();
    }
    catch (const sqlite_failed_to_open_script_file& e)
    {
        EXPECT_EQ((info_of<tag_errinfo_sql_script_path, std::string>(e)), missing);
    }
}

TEST_F(SqlWrapperTest, StatementsBindAndReadTypedValues)
{
    sqlite3* db = m_connection.handle();
    sql_one_shot(db, "CREATE TABLE v (i INTEGER, b INTEGER, t TEXT, d REAL, m INTEGER, n INTEGER)");
    // Values bind in the order of the parameters. The 64-bit number exceeds the largest signed
    // integer SQLite stores, so it is kept as a negative number with the same bits and read back
    // unchanged below. IntOrNull(-1) stores NULL, while IntOrNull(0) in the next insert stores a
    // real 0.
    sql_one_shot(db, "INSERT INTO v VALUES (:i, :b, :t, :d, :m, :n)", 42, true, std::string("text"), 2.5,
                 0xFFFF001A2B3C4D5EULL, IntOrNull(-1));
    sql_one_shot(db, "INSERT INTO v VALUES (:i, :b, :t, :d, :m, :n)", -7, false, std::string(), 0.0, 0ULL,
                 IntOrNull(0));
    // Descending order puts the row with 42 before the one with -7; the flags are stored as 1 and
    // 0.
    EXPECT_EQ(column("SELECT b FROM v ORDER BY i DESC"), (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(column("SELECT ifnull(n, 'NULL') FROM v ORDER BY i DESC"),
              (std::vector<std::string>{"NULL", "0"}));

    int i = 0;
    bool b = false;
    std::string t;
    double d = 0;
    unsigned long long m = 0;
    // The first value after the SQL is bound to :i, the remaining arguments receive the columns in
    // order.
    ASSERT_TRUE(sql_select_one_from_one(db, "SELECT i, b, t, d, m FROM v WHERE i = :i", 42, i, b, t, d, m));
    EXPECT_EQ(i, 42);
    EXPECT_TRUE(b);
    EXPECT_EQ(t, "text");
    EXPECT_DOUBLE_EQ(d, 2.5);
    EXPECT_EQ(m, 0xFFFF001A2B3C4D5EULL);

    // Without a matching row the call returns false and leaves the outputs alone, so callers can
    // preset defaults.
    int untouched = 99;
    std::string untouched_text = "keep";
    EXPECT_FALSE(
        sql_select_one_from_one(db, "SELECT i, t FROM v WHERE i = :i", 1000, untouched, untouched_text));
    EXPECT_EQ(untouched, 99);
    EXPECT_EQ(untouched_text, "keep");

    std::vector<int> numbers;
    // A repeated parameter name is one parameter in SQLite, so a single bind fills both uses of
    // :t. With 'all' the second condition holds for both rows.
    sql_select_many_from_one(db, "SELECT i FROM v WHERE t = :t OR :t = 'all' ORDER BY i", std::string("all"),
                             numbers);
    EXPECT_EQ(numbers, (std::vector<int>{-7, 42}));
}

TEST_F(SqlWrapperTest, StepDoneRefusesARow)
{
    sqlite3* db = m_connection.handle();
    try
    {
        // A one-shot statement must finish in its first step. SELECT 1 yields a row instead, so
        // the reported code is SQLITE_ROW, which isn't an error code of SQLite itself.
        sql_one_shot(db, "SELECT 1");
        FAIL();
    }
    catch (const sqlite_stmt_error& e)
    {
        EXPECT_EQ((info_of<tag_errinfo_sqlite_err_code, int>(e)), SQLITE_ROW);
        EXPECT_EQ((info_of<tag_errinfo_sqlite_function, std::string>(e)), "step done");
        EXPECT_EQ((info_of<tag_errinfo_sqlite_sqlstr, std::string>(e)), "SELECT 1");
    }
    try
    {
        sql_one_shot(db, "SELECT * FROM missing_table");
        FAIL();
    }
    catch (const sqlite_stmt_error& e)
    {
        // Here compiling already fails, and the function name in the exception tells this apart
        // from a failure while stepping.
        EXPECT_EQ((info_of<tag_errinfo_sqlite_function, std::string>(e)), "sqlite3_prepare_v2");
        EXPECT_EQ((info_of<tag_errinfo_sqlite_err_msg, std::string>(e)), "no such table: missing_table");
    }
}

TEST_F(SqlWrapperTest, MappersGiveTheirDefaultsForNull)
{
    sqlite3* db = m_connection.handle();
    m_connection.run_schema("CREATE TABLE g (number INTEGER, name TEXT, t INTEGER, u INTEGER, x INTEGER);\n"
                            "INSERT INTO g VALUES (NULL, NULL, NULL, NULL, NULL);\n"
                            "INSERT INTO g VALUES (3, 'three', 1, 2, 30);\n");
    std::vector<GroupInfo> groups(1); // appended to, not replaced
    // Mappers match the selected columns by position, not by name, so the two lists must be
    // changed together. The last template argument of ColumMember is the value used for NULL;
    // ColumStrMember takes none and gives an empty text.
    sql_select_many<std::vector<GroupInfo>, ColumMember<int, GroupInfo, &GroupInfo::m_number, -1>,
                    ColumStrMember<GroupInfo, &GroupInfo::m_name>,
                    ColumMember<int, GroupInfo, &GroupInfo::m_latency_type, 5>,
                    ColumMember<int, GroupInfo, &GroupInfo::m_latency_value_unit, 0>,
                    ColumMember<int, GroupInfo, &GroupInfo::m_latency_value_x10, -999>>(
        db, "SELECT number, name, t, u, x FROM g ORDER BY rowid", groups);
    // One element present beforehand plus two rows make three; index 1 is the NULL row and index 2
    // the filled one.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[1].m_number, -1);
    EXPECT_EQ(groups[1].m_name, "");
    EXPECT_EQ(groups[1].m_latency_type, 5);
    EXPECT_EQ(groups[1].m_latency_value_x10, -999);
    EXPECT_EQ(groups[2].m_number, 3);
    EXPECT_EQ(groups[2].m_name, "three");
    EXPECT_EQ(groups[2].m_latency_value_x10, 30);
}

TEST(SqlFileUtilsTest, ReadWriteAttributeAddsOwnerBitsOnly)
{
    tq_test::TQTempFolder folder;
    const std::string path = folder / "f";
    tq_test::WriteFile(path, "x");
    ASSERT_EQ(::chmod(path.c_str(), 0440), 0);
    EXPECT_EQ(enable_read_write_attribute_on_file(path.c_str()), 0);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Owner write is added to 0440, which gives 0640; group and others keep their rights. The mask
    // removes the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(enable_read_write_attribute_on_file((folder / "none").c_str()), -1);

    safe_delete_file_if_exists(path.c_str());
    EXPECT_FALSE(tq_test::FileExists(path));
    // Deleting a file that is already gone is accepted, so callers need no check of their own.
    safe_delete_file_if_exists(path.c_str());
}
