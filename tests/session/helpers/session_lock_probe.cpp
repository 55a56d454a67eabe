// A second process for the locking tests: tries to read a session database file once, without
// waiting, and reports through its exit status: 0 read, 1 locked out, 2 any other failure.
#include <sqlite3.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    {
        sqlite3_close(db);
        return 2;
    }
    const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc == SQLITE_OK)
        return 0;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? 1 : 2;
}
