// The statement cache of the import: a text is compiled once while caching is on, a statement still
// running is never handed out twice, a run that failed half-way does not spoil the next, and when
// caching ends nothing is left that would keep the connection from closing.
#include "tests/session/SessionTestSupport.h"

#include "session/sqlite/SqlStatements.h"
#include "session/sqlite/SqlStmtCache.h"

#include <gtest/gtest.h>

using namespace tq_session;
using namespace tq_session_test;

namespace
{

const char k_insert[] = "INSERT INTO t (id, name) VALUES (:id, :name)";
const char k_select[] = "SELECT name FROM t WHERE id = :id";

TEST(StatementCacheTest, ReusesStatementsOnlyWhileOnAndNeverTwiceAtOnce)
{
    tq_test::TQTempFolder folder;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "cache.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT NOT NULL)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        SqlStmtCache cache;
        // Off: a new statement every time.
        EXPECT_NE(cache.get(db, k_insert).get(), cache.get(db, k_insert).get());

        SqlStmtCacheScope on(cache);
        SqlStmt* first = cache.get(db, k_insert).get();
        sql_one_shot(cache.get(db, k_insert), 1, std::string("one"));
        sql_one_shot(cache.get(db, k_insert), 2, std::string("two"));
        EXPECT_EQ(cache.get(db, k_insert).get(), first);

        // Held by a caller that is still reading: a second request gets a statement of its own.
        SqlStmt::Ptr reading = cache.get(db, k_select);
        sql_values::bind_all(*reading, 1, 1);
        ASSERT_TRUE(reading->step_raw());
        std::string name;
        EXPECT_TRUE(sql_select_one_from_one(cache.get(db, k_select), 2, name));
        EXPECT_EQ(name, "two");
        EXPECT_EQ(reading->column_text(0), "one");
        reading.reset();

        // A failed run (NOT NULL refused) leaves no binding or error behind for the next.
        EXPECT_THROW(sql_one_shot(cache.get(db, k_insert), 3, IntOrNull(-1)), sqlite_stmt_error);
        EXPECT_NO_THROW(sql_one_shot(cache.get(db, k_insert), 3, std::string("three")));
        EXPECT_TRUE(sql_select_one_from_one(cache.get(db, k_select), 3, name));
        EXPECT_EQ(name, "three");
    }
    // The scope and the cache are gone: no statement of theirs keeps the connection open.
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

} // namespace
