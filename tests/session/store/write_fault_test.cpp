// Every write position of the store's changing operations: each row an operation writes is failed in
// turn, alone and inside a batch, and the session must come out exactly as it went in.
#include "tests/session/RackTestSupport.h"
#include "tests/session/SessionTestSupport.h"

#include "session/records/IOBox.h"
#include "session/schema/SessionSchemas.h"
#include "session/store/SqliteTQSession.h"
#include "tests/session/support/TQWriteFault.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <sstream>

using namespace tq_session;
using namespace tq_session_test;

namespace
{

// The databases an operation starts from.
enum Start
{
    eShow,    // two racks with plug-ins, two snapshots (the second differs from the live state)
    eEmpty,   // a new database
    eFormat10 // the show in the oldest file format
};

const int k_untouched = -7;

// The first line where two dumps part, both ways, instead of two dumps of the whole database.
std::string first_difference(const std::string& before, const std::string& after)
{
    std::istringstream a(before);
    std::istringstream b(after);
    std::string line_a;
    std::string line_b;
    std::string section;
    while (true)
    {
        const bool more_a = static_cast<bool>(std::getline(a, line_a));
        const bool more_b = static_cast<bool>(std::getline(b, line_b));
        if (!more_a && !more_b)
            return "no difference";
        if (!more_a || !more_b || line_a != line_b)
            return "in " + section + ": before \"" + (more_a ? line_a : "<end>") + "\", after \"" +
                   (more_b ? line_b : "<end>") + "\"";
        if (!line_a.empty() && line_a[0] == '[')
            section = line_a;
    }
}

class WriteFaultWalk : public ::testing::Test
{
protected:
    // Each start database is built once and copied for every run.
    void SetUp() override
    {
        SqliteTQSession store;
        const std::string path = m_folder / "build.tqdb";
        ASSERT_NO_FATAL_FAILURE(
            ok(store.i_create_new_db_using_schema_cmd(path.c_str(), SessionSchemas::create_script())));
        store.i_close();
        m_starts[eEmpty] = tq_test::ReadFile(path);

        ASSERT_NO_FATAL_FAILURE(ok(store.i_open(path.c_str(), SessionSchemas::upgrade_scripts())));
        ASSERT_NO_FATAL_FAILURE(build_show(store));
        std::ostringstream xml;
        ASSERT_NO_FATAL_FAILURE(ok(store.i_tqxs_export(xml)));
        tq_test::WriteFile(m_session_file, xml.str());
        store.i_close();
        m_starts[eShow] = tq_test::ReadFile(path);

        // What the newer formats added, taken away again.
        RawDb db(path);
        ASSERT_EQ(
            db.exec("DROP TABLE snapshot_tamsel_plugin; DROP TABLE tamsel_plugin_preset; DROP TABLE tamsel;"
                    "UPDATE info SET format_version_major = 1, format_version_minor = 0;"),
            SQLITE_OK)
            << db.message();
        for (const std::string& index :
             db.column("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"))
            ASSERT_EQ(db.exec("DROP INDEX " + index), SQLITE_OK) << db.message();
        m_starts[eFormat10] = tq_test::ReadFile(path);
    }

    static void ok(const ZSDBError& r) { ASSERT_EQ(r.code, eDB_Success) << r.msg(); }

    static void build_show(SqliteTQSession& s)
    {
        ok(s.i_insert_zpapis({ZPAPIInfo("/opt/zpapi", "Native", "1.0", "/opt/plugins", true, "Zefra")}));
        ok(s.i_insert_groups({GroupInfo(0, "Drums", 1, 2, 15)}));
        ok(s.i_save_device(IOBox(0, 0x001a2b3c4d5eULL, "3.1", "Stage box", "FOH", 32, 32, "1.0b", -1, -1)));
        ok(s.i_insert_connection(true, eDeviceGender_IOBox, 0, 0, 7, eDeviceGender_IOBox, 0, 8, 15));
        ok(s.i_add_chainer(rack(0, "Kick", 2), nullptr));
        ok(s.i_add_chainer(rack(1, "Vox", 1), nullptr));
        ok(s.i_new_snapshot(0, "A", "first"));
        ok(s.i_new_snapshot(1, "B", "second"));
        // Snapshot B takes a changed state; the live state then goes back to A.
        ok(s.i_set_plug_bypass(0, 0, true));
        ok(s.i_set_plug_preset(0, 1, "<Comp ratio=\"8\"/>"));
        ok(s.i_set_rack_preset(1, rack_chunk(true, false, "<rack_name>Vox</rack_name>")));
        ok(s.i_save_snapshot(1));
        MapRecalledSnapshotRacksPlugins changed;
        ok(s.i_select_snapshot(0, changed));
    }

    // The store on a fresh copy of a start database.
    void start(Start which)
    {
        m_store.i_close();
        for (const char* side : {"", "-journal", "-wal", "-shm"})
            std::remove((m_path + side).c_str());
        tq_test::WriteFile(m_path, m_starts.at(which));
        ASSERT_NO_FATAL_FAILURE(ok(m_store.i_open(m_path.c_str(), SessionSchemas::upgrade_scripts())));
        // A test needs no durability: without file syncs the walk takes a fraction of the time.
        ASSERT_EQ(sqlite3_exec(m_store.db_handle(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }

    tq_test::TQTempFolder m_folder;
    std::map<Start, std::string> m_starts;
    const std::string m_session_file = m_folder / "show.tqxs";
    const std::string m_path = m_folder / "s.tqdb";
    SqliteTQSession m_store;
};

} // namespace

TEST_F(WriteFaultWalk, EveryFailedWriteLeavesTheSessionAsItWas)
{
    SqliteTQSession& s = m_store;
    MapRecalledSnapshotRacksPlugins changed;
    int access_id = k_untouched;
    const std::vector<int> both = {0, 1};

    struct Case
    {
        const char* name;
        Start from;
        std::function<ZSDBError()> run;
        // Whether what the operation hands back was emptied (or left alone) after its failure.
        std::function<bool()> result_empty;
    };
    const Case cases[] = {
        {"snapshot recall", eShow,
         [&]
         {
             changed = {{0, {1}}};
             return s.i_select_snapshot(1, changed);
         },
         [&] { return changed.empty(); }},
        {"snapshot store", eShow, [&] { return s.i_save_snapshot(1); }, nullptr},
        {"new snapshot", eShow, [&] { return s.i_new_snapshot(2, "C", "third"); }, nullptr},
        {"snapshot rename", eShow, [&] { return s.i_rename_snapshot(1, "Chorus"); }, nullptr},
        {"hot snapshot assignment", eShow, [&] { return s.i_set_hot_snapshots_snapshot_number(1, 3); },
         nullptr},
        {"global paste of a rack", eShow, [&] { return s.i_global_paste_rack_to_snapshots(0, both); },
         nullptr},
        {"global paste of a plug-in", eShow, [&] { return s.i_global_paste_plugin_to_snapshots(0, 1, both); },
         nullptr},
        {"rack insertion", eShow,
         [&]
         {
             access_id = k_untouched;
             return s.i_add_chainer(rack(1, "Bass", 2), &access_id);
         },
         [&] { return access_id == k_untouched; }},
        {"rack deletion", eShow, [&] { return s.i_delete_rack(0); }, nullptr},
        {"plug-in insertion", eShow, [&] { return s.i_add_plug(0, plug(1, "Gate")); }, nullptr},
        {"rack preset setting", eShow,
         [&] { return s.i_set_rack_preset(0, rack_chunk(false, true, "<rack_name>Kick</rack_name>")); },
         nullptr},
        {"XML session import", eEmpty, [&] { return s.i_tqxs_import(m_session_file.c_str()); }, nullptr},
        {"schema upgrade from format 1.0", eFormat10, [&] { return s.i_update_schema_to(1, 2); }, nullptr},
    };

    for (const Case& c : cases)
        for (const bool in_batch : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (in_batch ? ", inside a batch" : ", alone"));
            // Inside a batch, a change before the operation must go back with it.
            const auto begin = [&]
            {
                if (in_batch)
                {
                    ok(s.i_begin_batch());
                    ok(s.i_set_speed_of_sound(331.5));
                }
            };

            ASSERT_NO_FATAL_FAILURE(start(c.from));
            int writes = 0;
            {
                TQWriteFault fault(s);
                ASSERT_TRUE(fault.ok()) << fault.error();
                begin();
                const int before_operation = fault.writes();
                const ZSDBError r = c.run();
                ASSERT_EQ(r.code, eDB_Success) << r.msg();
                writes = fault.writes() - before_operation;
                if (in_batch)
                    ok(s.i_commit_batch());
            }
            ASSERT_GT(writes, 0) << "the operation wrote nothing: its fixture does not reach it";

            for (int n = 1; n <= writes; ++n)
            {
                SCOPED_TRACE("write " + std::to_string(n) + " of " + std::to_string(writes));
                ASSERT_NO_FATAL_FAILURE(start(c.from));
                const std::string before = database_dump(s.db_handle());
                TQWriteFault fault(s);
                ASSERT_TRUE(fault.ok()) << fault.error();
                begin();
                fault.fail_at(fault.writes() + n);
                const ZSDBError r = c.run();
                EXPECT_EQ(r.code, in_batch ? eDB_FailedInBatch : eDB_Failed);
                EXPECT_NE(r.msg().find(TQWriteFault::k_message), std::string::npos) << r.msg();
                if (in_batch)
                {
                    EXPECT_EQ(s.i_commit_batch().code, eDB_FailedInBatch);
                }
                if (c.result_empty)
                {
                    EXPECT_TRUE(c.result_empty());
                }
                EXPECT_NE(sqlite3_get_autocommit(s.db_handle()), 0) << "a transaction was left open";
                const std::string after = database_dump(s.db_handle());
                EXPECT_TRUE(after == before) << first_difference(before, after);

                // Nothing of the failure stays in the store: the same operation goes through now.
                fault.fail_at(0);
                const ZSDBError again = c.run();
                EXPECT_EQ(again.code, eDB_Success) << again.msg();
                if (HasFailure())
                    return;
            }
        }
}
