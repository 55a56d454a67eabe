// The snapshot tests' fixture: a started engine with its working session, helpers that put racks
// and plug-ins into the session's live state, and raw SQL on the working file while the engine is
// stopped (for triggers that make the store fail).
#pragma once

#include "tests/engine/core/TQEngineFixture.h"

#include "engine/core/core/ZCTrelliqCore.h"
#include "engine/core/snapshots/ZCSnapshotManager.h"
#include "engine/core/undo/ZCUndoManager.h"

#include <sqlite3.h>

namespace tq_engine_test
{

class SnapshotTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_EQ(Start(MakeApp()), 0);
    }

    void TearDown() override
    {
        if (m_Engine != nullptr)
            Stop();
        EngineTest::TearDown();
    }

    ZCTrelliqCore& Core() { return *static_cast<ZCTrelliqCore*>(m_Engine); }
    tq_session::TQSession& Session() { return *Core().Session(); }
    ZCSnapshotManager& Manager() { return *Core().SnapshotManager(); }

    // A rack row at number with one plug-in per preset text (slots 0, 1, ...).
    void AddRackRow(int number, const std::vector<std::string>& presets)
    {
        tq_session::ZSTQChainer rack;
        rack.m_number = number;
        rack.m_name = "Rack " + std::to_string(number);
        rack.m_mode = tq_session::eRackMode_1;
        int id = -1;
        ASSERT_TRUE(Session().i_add_chainer(rack, &id).ok());
        for (size_t slot = 0; slot < presets.size(); ++slot)
        {
            tq_session::ZSPlug plug;
            plug.m_slot = static_cast<int>(slot);
            plug.m_plugin_name = "Gain";
            plug.m_plugin_id = "TGAN";
            plug.m_preset = presets[slot];
            ASSERT_TRUE(Session().i_add_plug(number, plug).ok());
        }
    }

    // Runs SQL on the working file with the engine stopped, then starts it again on that file.
    void WithEngineStopped(const std::string& sql)
    {
        ASSERT_EQ(Stop(), 0);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(WorkingFile().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(Start(m_App, true), 0);
    }

    std::string NameOf(int number)
    {
        ZCTQ_SNAPSHOT_INFO info;
        EXPECT_EQ(Core().GetSnapshotInfo(number, &info), 0);
        return info.occupied ? std::string(info.name) : std::string();
    }

    unsigned long UndoDepth() { return Core().UndoManager()->GetUndoStackSize(); }

    int Current()
    {
        int current = -2;
        EXPECT_EQ(Core().GetCurrentSnapshot(&current, nullptr), 0);
        return current;
    }
};

} // namespace tq_engine_test
