// Storing the live state into a snapshot, recalling a snapshot into the live state, and pasting one
// rack's or plug-in's live state into many snapshots, on a small show written into a real database.
#include "tests/session/SnapshotTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace tq_session;
using namespace tq_session_test;

namespace
{

typedef SnapshotShowTest SnapshotRecallTest;
typedef SessionDbTest EmptySessionRecallTest;

const Rows k_live_before = {"10:0:00:1",  "11:0:00:10", "11:1:00:11", "12:0:00:12", "20:0:00:2",
                            "21:0:00:13", "30:0:00:3",  "31:0:00:14", "32:0:00:15", "90:0:00:1"};

TEST_F(SnapshotRecallTest, RecallAppliesTheDifferingRowsOutsideRecallSafeOnes)
{
    ASSERT_EQ(state(-1), k_live_before);
    MapRecalledSnapshotRacksPlugins changed = {{7, {7}}};
    const ZSDBError r = m_store.i_select_snapshot(1, changed);
    ASSERT_EQ(r.code, eDB_Success) << r.msg();

    // Rack 0: its chain preset and both setups of slot 0 (listed once). Rack 2: slot 0 only, since a
    // rack's own bypass is not compared. The recall-safe rack 1 and plug-in 32 are left alone.
    const MapRecalledSnapshotRacksPlugins expected = {{0, {0}}, {2, {0}}};
    EXPECT_EQ(changed, expected);
    EXPECT_EQ(state(-1), Rows({"10:0:10:4", "11:0:01:10", "11:1:00:16", "12:0:00:12", "20:0:00:2",
                               "21:0:00:13", "30:0:00:3", "31:0:00:17", "32:0:00:15", "90:0:00:1"}));
    EXPECT_EQ(hot(-1), "6");
    EXPECT_EQ(m_store.batch_depth(), 0);
}

TEST_F(SnapshotRecallTest, RecallOfAnEqualSnapshotWritesOnlyTheLastRecalledRow)
{
    exec("CREATE TEMP TABLE writes (n INTEGER);"
         "CREATE TEMP TRIGGER count_writes AFTER UPDATE ON snapshot_plugin BEGIN INSERT INTO writes VALUES "
         "(1); END;");
    const int before = changes();
    MapRecalledSnapshotRacksPlugins changed;
    ASSERT_EQ(m_store.i_select_snapshot(0, changed).code, eDB_Success);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(count("SELECT count(*) FROM writes"), 0);
    EXPECT_EQ(changes() - before, 1); // the hot row -1, nothing else
    EXPECT_EQ(hot(-1), "5");
    EXPECT_EQ(state(-1), k_live_before);

    // Recalled again, it is already the last recalled one: nothing at all is written.
    ASSERT_EQ(m_store.i_select_snapshot(0, changed).code, eDB_Success);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(changes() - before, 1);
    EXPECT_EQ(hot(-1), "5");
}

TEST_F(SnapshotRecallTest, RecallOfAnUnknownNumberDoesNothing)
{
    const int before = changes();
    MapRecalledSnapshotRacksPlugins changed = {{1, {2}}};
    const ZSDBError r = m_store.i_select_snapshot(42, changed);
    EXPECT_EQ(r.code, eDB_Success);
    EXPECT_FALSE(r.has_msg());
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(changes(), before);
    EXPECT_EQ(hot(-1), "NULL");
}

TEST_F(SnapshotRecallTest, FailedRecallLeavesNoMapAndTheLiveRowsAsBefore)
{
    // The first row is written, then the third write fails.
    exec("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON snapshot_plugin WHEN OLD.plug_id = 31 "
         "BEGIN SELECT RAISE(ABORT, 'recall refused'); END;");
    MapRecalledSnapshotRacksPlugins changed;
    const ZSDBError r = m_store.i_select_snapshot(1, changed);
    EXPECT_EQ(r.code, eDB_Failed);
    EXPECT_NE(r.msg().find("tq_session_select_snapshot_error"), std::string::npos) << r.msg();
    EXPECT_NE(r.msg().find("recall refused"), std::string::npos) << r.msg();
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(state(-1), k_live_before);
    EXPECT_EQ(hot(-1), "NULL");

    // The recall's statements are kept for the next one: the failure left nothing in them.
    exec("DROP TRIGGER refuse");
    ASSERT_EQ(m_store.i_select_snapshot(1, changed).code, eDB_Success);
    const MapRecalledSnapshotRacksPlugins expected = {{0, {0}}, {2, {0}}};
    EXPECT_EQ(changed, expected);
    EXPECT_EQ(state(-1)[0], "10:0:10:4");
    EXPECT_EQ(hot(-1), "6");
}

TEST_F(SnapshotRecallTest, KeptStatementsFollowTheFileThroughACloseAndTheJournalSwitch)
{
    MapRecalledSnapshotRacksPlugins changed;
    VecZSTQChainer racks;
    ASSERT_EQ(m_store.i_select_snapshot(1, changed).code, eDB_Success);
    ASSERT_EQ(m_store.i_get_racks(racks, -1).code, eDB_Success);
    // Back to the rollback journal, then closed and opened again: no kept statement stands in the
    // way, and those prepared anew read the reopened file.
    m_store.set_write_ahead_log_allowed(false);
    EXPECT_EQ(m_store.i_select_snapshot(0, changed).code, eDB_Success);
    reopen();
    ASSERT_EQ(m_store.i_select_snapshot(1, changed).code, eDB_Success);
    const MapRecalledSnapshotRacksPlugins expected = {{0, {0}}, {2, {0}}};
    EXPECT_EQ(changed, expected);
    EXPECT_EQ(hot(-1), "6");
    ASSERT_EQ(m_store.i_get_racks(racks, -1).code, eDB_Success);
    EXPECT_FALSE(racks.empty());
}

TEST_F(SnapshotRecallTest, RackReadsTakeOneTransactionAndLeaveABatchOpen)
{
    VecZSTQChainer racks;
    ASSERT_EQ(m_store.i_get_racks(racks, -1).code, eDB_Success);
    const size_t count = racks.size();
    EXPECT_GT(count, 0u);
    EXPECT_EQ(sqlite3_get_autocommit(m_store.db_handle()), 1);

    // Inside a batch the reads see its changes and neither commit nor end it.
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    ASSERT_EQ(m_store.i_set_buffer_size(512).code, eDB_Success);
    ASSERT_EQ(m_store.i_get_racks(racks, -1).code, eDB_Success);
    EXPECT_EQ(racks.size(), count);
    EXPECT_EQ(sqlite3_get_autocommit(m_store.db_handle()), 0);
    ASSERT_EQ(m_store.i_commit_batch().code, eDB_Success);
    EXPECT_EQ(value("SELECT buffer_size FROM info"), "512");
}

TEST_F(SnapshotRecallTest, SnapshotMissingRowsStillRecallsEveryRowItHas)
{
    // An imported snapshot without rows for the first plug-in and for rack 0's second slot, and one
    // live row (plug 31) the snapshot has no partner for: the rows after each gap still pair up.
    exec("DELETE FROM snapshot_plugin WHERE snapshot_id = 6 AND plug_id IN (10, 12);"
         "DELETE FROM snapshot_plugin WHERE snapshot_id = 6 AND plug_id = 11 AND setup_type_id = 0;");
    exec("DELETE FROM snapshot_plugin WHERE snapshot_id = -1 AND plug_id = 11 AND setup_type_id = 1;");
    row(6, 12, 1, true, true, 19); // a row the live state lacks
    MapRecalledSnapshotRacksPlugins changed;
    ASSERT_EQ(m_store.i_select_snapshot(1, changed).code, eDB_Success);
    const MapRecalledSnapshotRacksPlugins expected = {{2, {0}}};
    EXPECT_EQ(changed, expected);
    EXPECT_EQ(state(-1), Rows({"10:0:00:1", "11:0:00:10", "12:0:00:12", "20:0:00:2", "21:0:00:13",
                               "30:0:00:3", "31:0:00:17", "32:0:00:15", "90:0:00:1"}));
}

TEST_F(SnapshotRecallTest, LiveRowsSharingAKeyAreAllRecalledInto)
{
    // A damaged file: plug 31's setup A has a second live row, with another preset. Both follow the
    // snapshot, as does every row whose key is its own.
    row(-1, 31, 0, true, false, 18);
    MapRecalledSnapshotRacksPlugins changed;
    ASSERT_EQ(m_store.i_select_snapshot(1, changed).code, eDB_Success);
    const MapRecalledSnapshotRacksPlugins expected = {{0, {0}}, {2, {0}}};
    EXPECT_EQ(changed, expected);
    EXPECT_EQ(state(-1),
              Rows({"10:0:10:4", "11:0:01:10", "11:1:00:16", "12:0:00:12", "20:0:00:2", "21:0:00:13",
                    "30:0:00:3", "31:0:00:17", "31:0:00:17", "32:0:00:15", "90:0:00:1"}));
}

TEST_F(SnapshotRecallTest, LiveStateIsNeverRecalledOrStoredIntoItself)
{
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    ASSERT_EQ(m_store.i_set_buffer_size(256).code, eDB_Success);
    MapRecalledSnapshotRacksPlugins changed = {{0, {}}};
    const ZSDBError recall = m_store.i_select_snapshot(-1, changed);
    EXPECT_EQ(recall.code, eDB_FailedInBatch);
    EXPECT_NE(recall.msg().find("live state"), std::string::npos) << recall.msg();
    EXPECT_TRUE(changed.empty());
    const ZSDBError store = m_store.i_save_snapshot(-1);
    EXPECT_EQ(store.code, eDB_FailedInBatch);
    EXPECT_NE(store.msg().find("tq_session_save_snapshot_error"), std::string::npos) << store.msg();
    // Nothing was written, so the batch goes on and keeps its change.
    EXPECT_FALSE(m_store.batch_failed());
    ASSERT_EQ(m_store.i_commit_batch().code, eDB_Success);
    EXPECT_EQ(value("SELECT buffer_size FROM info"), "256");
    EXPECT_EQ(m_store.i_select_snapshot(-1, changed).code, eDB_Failed);
}

TEST_F(SnapshotRecallTest, StoreWritesOnlyTheDifferingRows)
{
    exec("CREATE TEMP TABLE writes (plug INTEGER);"
         "CREATE TEMP TRIGGER count_writes AFTER UPDATE ON snapshot_plugin BEGIN INSERT INTO writes "
         "VALUES (NEW.plug_id); END;");
    ASSERT_EQ(m_store.i_save_snapshot(1).code, eDB_Success);
    // Recall-safe rows are stored like all others; a rack's own row is compared on all three values.
    EXPECT_EQ(rows("SELECT plug FROM writes ORDER BY plug"),
              Rows({"10", "11", "11", "20", "21", "30", "31", "32"}));
    EXPECT_EQ(state(6), state(-1));

    exec("DELETE FROM writes");
    ASSERT_EQ(m_store.i_save_snapshot(0).code, eDB_Success);
    EXPECT_EQ(count("SELECT count(*) FROM writes"), 0);
}

TEST_F(SnapshotRecallTest, StoreFillsTheRowsASnapshotLacks)
{
    exec("DELETE FROM snapshot_plugin WHERE snapshot_id = 6 AND plug_id IN (11, 30)");
    ASSERT_EQ(m_store.i_save_snapshot(1).code, eDB_Success);
    EXPECT_EQ(state(6), k_live_before);
}

TEST_F(SnapshotRecallTest, StoreIntoAMissingNumberFailsAndChangesNothing)
{
    const Rows before =
        rows("SELECT snapshot_id || ':' || plug_id || ':' || bypass || mute || preset_id FROM "
             "snapshot_plugin ORDER BY id");
    const ZSDBError r = m_store.i_save_snapshot(77);
    EXPECT_EQ(r.code, eDB_Failed);
    EXPECT_NE(r.msg().find("tq_session_snapshot_not_found_error"), std::string::npos) << r.msg();
    EXPECT_EQ(rows("SELECT snapshot_id || ':' || plug_id || ':' || bypass || mute || preset_id FROM "
                   "snapshot_plugin ORDER BY id"),
              before);
}

ZSTQChainer make_rack(int number, int plugs, const std::string& plug_preset)
{
    ZSTQChainer rack;
    rack.m_number = number;
    rack.m_name = "Rack " + std::to_string(number);
    rack.m_plug_name = "Chainer";
    rack.m_preset = rack_preset("false", "false");
    for (int slot = 0; slot < plugs; ++slot)
    {
        ZSPlug plug;
        plug.m_slot = slot;
        plug.m_plugin_name = "Plug " + std::to_string(slot);
        plug.m_preset = plug_preset + std::to_string(number) + "." + std::to_string(slot) + "\"/>";
        rack.m_plugs.push_back(plug);
    }
    return rack;
}

// The session as the store's own operations leave it: two racks added with rows in every snapshot,
// a third stored as an import stores it (live rows only), and a snapshot whose content lacks the
// middle rack's plug-ins. The rows after that gap must still be recalled.
TEST_F(EmptySessionRecallTest, ContentWithGapsThroughTheStoreItself)
{
    int access_id = -1;
    ASSERT_EQ(m_store.i_add_chainer(make_rack(0, 2, "<P n=\"live "), &access_id).code, eDB_Success);
    ASSERT_EQ(m_store.i_add_chainer(make_rack(1, 2, "<P n=\"live "), &access_id).code, eDB_Success);
    ASSERT_EQ(m_store.i_new_snapshot(0, "Before the import", "").code, eDB_Success);
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    m_store.insert_rack(make_rack(2, 2, "<P n=\"live "));
    ASSERT_EQ(m_store.i_commit_batch().code, eDB_Success);

    SnapShotData content;
    content.m_number = 5;
    content.m_name = "Imported";
    content.m_racks = {make_rack(0, 2, "<P n=\"live "), make_rack(1, 0, ""),
                       make_rack(2, 2, "<P n=\"scene ")};
    ASSERT_EQ(m_store.i_insert_snapshot(content).code, eDB_Success);

    MapRecalledSnapshotRacksPlugins changed;
    ASSERT_EQ(m_store.i_select_snapshot(5, changed).code, eDB_Success);
    const MapRecalledSnapshotRacksPlugins expected = {{2, {0, 1}}};
    EXPECT_EQ(changed, expected);
    VecZSTQChainer racks;
    ASSERT_EQ(m_store.i_get_racks(racks, -1).code, eDB_Success);
    ASSERT_EQ(racks.size(), 3u);
    EXPECT_EQ(racks[1].m_plugs.at(1).m_preset, "<P n=\"live 1.1\"/>");
    EXPECT_EQ(racks[2].m_plugs.at(0).m_preset, "<P n=\"scene 2.0\"/>");
    EXPECT_EQ(racks[2].m_plugs.at(1).m_preset, "<P n=\"scene 2.1\"/>");

    // Recalling the older snapshot, which has no rows for rack 2 at all, leaves rack 2 alone.
    ASSERT_EQ(m_store.i_select_snapshot(0, changed).code, eDB_Success);
    EXPECT_TRUE(changed.empty());
}

// While one lives, the files SQLite opens by default go through a view that counts the syncs of
// write-ahead logs and otherwise is SQLite's own default one. The view stays registered (a
// connection opened through it may outlive the scope); only the default goes back.
class LogSyncCount
{
public:
    LogSyncCount()
    {
        s_base = sqlite3_vfs_find(nullptr);
        s_view = *s_base;
        s_view.zName = "tq-log-sync-count";
        s_view.szOsFile = int(sizeof(File)) + s_base->szOsFile;
        s_view.xOpen = &Open;
        s_view.pNext = nullptr;
        s_syncs = 0;
        sqlite3_vfs_register(&s_view, 1);
    }
    ~LogSyncCount() { sqlite3_vfs_register(s_base, 1); }
    LogSyncCount(const LogSyncCount&) = delete;
    LogSyncCount& operator=(const LogSyncCount&) = delete;

    static int syncs() { return s_syncs; }

private:
    struct File
    {
        sqlite3_file file;
        bool log;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }
    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out)
    {
        File* file = reinterpret_cast<File*>(f);
        file->file.pMethods = nullptr;
        file->log = (flags & SQLITE_OPEN_WAL) != 0;
        const int rc = s_base->xOpen(s_base, name, file->real(), flags, out);
        if (rc == SQLITE_OK)
            file->file.pMethods = &s_methods;
        return rc;
    }

    static sqlite3_vfs* s_base;
    static sqlite3_vfs s_view;
    static int s_syncs;
    static const sqlite3_io_methods s_methods;
};

sqlite3_vfs* LogSyncCount::s_base = nullptr;
sqlite3_vfs LogSyncCount::s_view;
int LogSyncCount::s_syncs = 0;
const sqlite3_io_methods LogSyncCount::s_methods = {
    3,
    [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
    [](sqlite3_file* f, void* p, int n, sqlite3_int64 at)
    { return Real(f)->pMethods->xRead(Real(f), p, n, at); },
    [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at)
    { return Real(f)->pMethods->xWrite(Real(f), p, n, at); },
    [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); },
    [](sqlite3_file* f, int flags)
    {
        if (reinterpret_cast<File*>(f)->log)
            ++s_syncs;
        return Real(f)->pMethods->xSync(Real(f), flags);
    },
    [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
    [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
    [](sqlite3_file* f, int region, int size, int extend, void volatile** p)
    { return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, p); },
    [](sqlite3_file* f, int offset, int n, int flags)
    { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); },
    [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
    [](sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); },
    [](sqlite3_file* f, sqlite3_int64 at, int n, void** p)
    { return Real(f)->pMethods->xFetch(Real(f), at, n, p); },
    [](sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); },
};

// A recall's commit does not wait for the disk; every other commit still does, and takes the
// recall's rows to the disk with its own. A failed recall and one inside a batch leave the wait as
// it was, and what a recall wrote is in the file when it is opened again.
TEST_F(SnapshotRecallTest, ARecallsCommitLeavesTheLogSyncToTheNextCommit)
{
    LogSyncCount count;
    reopen(); // the store's connection goes through the counting view
    ASSERT_EQ(m_store.i_set_buffer_size(256).code, eDB_Success);
    int synced = LogSyncCount::syncs();
    ASSERT_GT(synced, 0) << "a change outside a batch commits into a write-ahead log and waits for it";

    MapRecalledSnapshotRacksPlugins changed;
    ASSERT_EQ(m_store.i_select_snapshot(1, changed).code, eDB_Success);
    EXPECT_EQ(changed, (MapRecalledSnapshotRacksPlugins{{0, {0}}, {2, {0}}}));
    EXPECT_EQ(LogSyncCount::syncs(), synced);
    ASSERT_EQ(m_store.i_set_buffer_size(512).code, eDB_Success);
    EXPECT_GT(LogSyncCount::syncs(), synced);

    // A recall that fails puts the wait back as well.
    exec("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON snapshot_plugin WHEN OLD.plug_id = 31 "
         "BEGIN SELECT RAISE(ABORT, 'recall refused'); END;");
    EXPECT_EQ(m_store.i_select_snapshot(0, changed).code, eDB_Failed);
    exec("DROP TRIGGER refuse");
    synced = LogSyncCount::syncs();
    ASSERT_EQ(m_store.i_set_buffer_size(1024).code, eDB_Success);
    EXPECT_GT(LogSyncCount::syncs(), synced);

    // Inside a batch the recall's rows are the batch's, and the batch's commit waits for them.
    synced = LogSyncCount::syncs();
    ASSERT_EQ(m_store.i_begin_batch().code, eDB_Success);
    ASSERT_EQ(m_store.i_select_snapshot(0, changed).code, eDB_Success);
    EXPECT_EQ(LogSyncCount::syncs(), synced);
    ASSERT_EQ(m_store.i_commit_batch().code, eDB_Success);
    EXPECT_GT(LogSyncCount::syncs(), synced);

    // The last recall, not followed by any other commit, is in the file after the close.
    ASSERT_EQ(m_store.i_select_snapshot(1, changed).code, eDB_Success);
    reopen();
    EXPECT_EQ(state(-1)[0], "10:0:10:4");
    EXPECT_EQ(hot(-1), "6");
    EXPECT_EQ(value("SELECT buffer_size FROM info"), "1024");
}

class SnapshotPasteTest : public SnapshotShowTest
{
protected:
    void SetUp() override
    {
        SnapshotShowTest::SetUp();
        if (HasFatalFailure())
            return;
        // Snapshots 3, 4 and 5 as copies of snapshot 1, and a live state that differs from them in
        // racks 0 and 2.
        MapZSTQSnapshot copies;
        for (int n : {3, 4, 5})
            copies[n] = ZSTQSnapshot{1, "copy", ""};
        ASSERT_EQ(m_store.i_add_duplicate_snapshot(copies).code, eDB_Success);
    }
};

TEST_F(SnapshotPasteTest, RackPasteIntoListedSnapshots)
{
    const Rows untouched = state_of_number(4);
    ASSERT_EQ(m_store.i_global_paste_rack_to_snapshots(0, {3, 5}).code, eDB_Success);
    const Rows expected = {"10:0:00:1",  "11:0:00:10", "11:1:00:11", "12:0:00:12", "20:0:00:4",
                           "21:0:10:13", "30:0:10:3",  "31:0:00:17", "32:0:00:18", "90:0:00:1"};
    EXPECT_EQ(state_of_number(3), expected);
    EXPECT_EQ(state_of_number(5), expected);
    EXPECT_EQ(state_of_number(4), untouched);

    // Recalling a pasted snapshot changes nothing of the pasted rack.
    MapRecalledSnapshotRacksPlugins changed;
    ASSERT_EQ(m_store.i_select_snapshot(3, changed).code, eDB_Success);
    const MapRecalledSnapshotRacksPlugins only_rack_2 = {{2, {0}}};
    EXPECT_EQ(changed, only_rack_2);
}

TEST_F(SnapshotPasteTest, PluginPasteIntoListedSnapshots)
{
    ASSERT_EQ(m_store.i_global_paste_plugin_to_snapshots(2, 0, {3, 5}).code, eDB_Success);
    for (int n : {3, 5})
        EXPECT_EQ(state_of_number(n)[7], "31:0:00:14") << n;
    EXPECT_EQ(state_of_number(4)[7], "31:0:00:17");
    EXPECT_EQ(state_of_number(3)[0], "10:0:10:4"); // the rest of the snapshot stays
}

TEST_F(SnapshotPasteTest, PasteIntoMissingNumbersLeavesTheOthersCorrect)
{
    ASSERT_EQ(m_store.i_global_paste_rack_to_snapshots(2, {3, 99, -5, 5}).code, eDB_Success);
    for (int n : {3, 5})
    {
        const Rows s = state_of_number(n);
        EXPECT_EQ(Rows(s.begin() + 6, s.begin() + 9), Rows({"30:0:00:3", "31:0:00:14", "32:0:00:15"})) << n;
    }
    EXPECT_EQ(state(-1), k_live_before);
}

TEST_F(SnapshotPasteTest, PasteOfWhatDoesNotExistOrOfNothing)
{
    const int before = changes();
    EXPECT_EQ(m_store.i_global_paste_rack_to_snapshots(0, {}).code, eDB_Success);
    EXPECT_EQ(m_store.i_global_paste_plugin_to_snapshots(0, 0, {}).code, eDB_Success);
    EXPECT_EQ(changes(), before);

    for (const ZSDBError& r : {m_store.i_global_paste_rack_to_snapshots(12, {3}),
                               m_store.i_global_paste_plugin_to_snapshots(0, 5, {3})})
    {
        EXPECT_EQ(r.code, eDB_NotFound);
        EXPECT_FALSE(r.has_msg());
    }
    EXPECT_EQ(changes(), before);
    // The transaction of the refused paste was ended: the next change begins its own and is kept.
    EXPECT_EQ(sqlite3_get_autocommit(m_store.db_handle()), 1);
    ASSERT_EQ(m_store.i_rename_snapshot(3, "renamed").code, eDB_Success);
    EXPECT_EQ(value("SELECT name FROM snapshot WHERE number = 3"), "renamed");
}

} // namespace
