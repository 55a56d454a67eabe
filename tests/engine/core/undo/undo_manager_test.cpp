// The engine's undo history through a started engine: depth, redo emptied by a new command, undo of
// nothing, batches and their brackets, the order and confirmation of a batch, the dirty state, and
// the rack-move record handed to the GUI.
#include "tests/engine/core/TQEngineFixture.h"

#include "engine/core/core/ZCTrelliqCore.h"
#include "engine/core/undo/ZCUndoManager.h"
#include "foundation/memory/ZCStMemObj.h"

#include <cstring>
#include <string>

namespace
{

using namespace tq_engine_test;
using zxZefraV9_7::Utils::ZCStMemObj;

ZCTQ_RACK_INFO Info(const std::string& name, int index = 0)
{
    ZCTQ_RACK_INFO info;
    std::memset(&info, 0, sizeof info);
    std::snprintf(info.name, sizeof info.name, "%s", name.c_str());
    info.rackIndex = index;
    return info;
}

ZCStMemObj Mem(const ZCTQ_RACK_INFO& info)
{
    return ZCStMemObj(&info, sizeof info);
}

class UndoTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_EQ(Start(MakeApp()), 0);
        engine = static_cast<ZCTrelliqCore*>(m_Engine);
        m_GUI.calls.clear();
        // The names are read while the GUI has the record: a command may be gone afterwards.
        m_GUI.script = [this](void*, int reason, void* data, unsigned&)
        {
            if (reason == 32)
                renames.push_back(static_cast<const ZCTQ_RACK_INFO*>(data)->name);
            return false;
        };
    }
    void TearDown() override
    {
        if (m_Engine != nullptr)
            Stop();
        EngineTest::TearDown();
    }

    // A rename of rack 0 from "before N" to "after N".
    void Rename(int n)
    {
        engine->AddUndoCommand(10, 10, Mem(Info("before " + std::to_string(n))),
                               Mem(Info("after " + std::to_string(n))), 0, 0, 0, nullptr);
    }

    // The rack names handed to the GUI with reason 32, in order.
    const std::vector<std::string>& RenamesSeen() const { return renames; }
    std::vector<std::string> renames;

    TQUndo::ZCUndoManager& Manager() { return *engine->UndoManager(); }

    ZCTrelliqCore* engine = nullptr;
};

TEST_F(UndoTest, TheHistoryKeepsTheNewest32Commands)
{
    for (int i = 0; i < 33; ++i)
        Rename(i);
    EXPECT_EQ(Manager().GetUndoStackSize(), 32u);
    EXPECT_EQ(std::string(Manager().GetUndoCommandName(0).c_str()), "Rename Rack");
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(TQCPerformUndo(m_Engine), 0);
    const std::vector<std::string> seen = RenamesSeen();
    ASSERT_EQ(seen.size(), 32u);
    EXPECT_EQ(seen.front(), "before 32");
    EXPECT_EQ(seen.back(), "before 1"); // the first command is gone
    EXPECT_EQ(Manager().GetRedoStackSize(), 32u);
}

TEST_F(UndoTest, ANewCommandAfterAnUndoEmptiesRedo)
{
    Rename(1);
    Rename(2);
    TQCPerformUndo(m_Engine);
    EXPECT_EQ(Manager().GetRedoStackSize(), 1u);
    Rename(3);
    EXPECT_EQ(Manager().GetRedoStackSize(), 0u);
    EXPECT_EQ(Manager().GetUndoStackSize(), 2u);
    TQCPerformRedo(m_Engine); // nothing to redo
    EXPECT_TRUE(RenamesSeen() == std::vector<std::string>{"before 2"});
    TQCPerformUndo(m_Engine);
    EXPECT_TRUE((RenamesSeen() == std::vector<std::string>{"before 2", "before 3"}));
}

TEST_F(UndoTest, UndoOfNothingDoesNothingAndLeavesTheNamesAlone)
{
    char undoName[64] = "untouched";
    char redoName[64] = "untouched";
    bool canUndo = true, canRedo = true;
    EXPECT_EQ(TQCPerformUndo(m_Engine), 0);
    EXPECT_EQ(TQCPerformRedo(m_Engine), 0);
    EXPECT_EQ(TQCGetUndoInfo(m_Engine, undoName, redoName, &canUndo, &canRedo), 0);
    EXPECT_FALSE(canUndo);
    EXPECT_FALSE(canRedo);
    EXPECT_STREQ(undoName, "untouched");
    EXPECT_STREQ(redoName, "untouched");
    EXPECT_TRUE(m_GUI.calls.empty());

    Rename(1);
    TQCPerformUndo(m_Engine);
    EXPECT_EQ(TQCGetUndoInfo(m_Engine, undoName, redoName, &canUndo, &canRedo), 0);
    EXPECT_FALSE(canUndo);
    EXPECT_TRUE(canRedo);
    EXPECT_STREQ(undoName, "untouched");
    EXPECT_STREQ(redoName, "Rename Rack");
    EXPECT_EQ(TQCGetUndoInfo(nullptr, undoName, redoName, &canUndo, &canRedo), TQ_ERR_BAD_PARAM);
}

TEST_F(UndoTest, NestedBracketsMakeOneBatchAndAnAbortMakesNone)
{
    EXPECT_EQ(TQCBeginUndoableCommand(m_Engine, "Outer"), 0);
    Rename(1);
    EXPECT_EQ(TQCBeginUndoableCommand(m_Engine, "Inner"), 0);
    Rename(2);
    EXPECT_EQ(TQCEndUndoableCommand(m_Engine), 0);
    EXPECT_EQ(Manager().GetUndoStackSize(), 0u); // only the inner bracket closed
    Rename(3);
    EXPECT_EQ(TQCEndUndoableCommand(m_Engine), 0);
    ASSERT_EQ(Manager().GetUndoStackSize(), 1u);
    EXPECT_EQ(std::string(Manager().GetUndoCommandName(0).c_str()), "Outer");
    EXPECT_EQ(engine->OpenBatch(), nullptr);
    // A third End has no batch: nothing happens.
    EXPECT_EQ(TQCEndUndoableCommand(m_Engine), 0);

    EXPECT_EQ(TQCBeginUndoableCommand(m_Engine, "Thrown away"), 0);
    Rename(4);
    EXPECT_EQ(TQCAbortUndoableCommand(m_Engine), 0);
    EXPECT_EQ(Manager().GetUndoStackSize(), 1u);
    EXPECT_EQ(engine->OpenBatch(), nullptr);

    // The batch undoes all three, newest first.
    TQCPerformUndo(m_Engine);
    EXPECT_TRUE((RenamesSeen() == std::vector<std::string>{"before 3", "before 2", "before 1"}));
}

TEST_F(UndoTest, ABatchUndoesItsLastCommandFirstAndAsksOnce)
{
    TQCBeginUndoableCommand(m_Engine, "Two renames");
    Rename(1); // A
    Rename(2); // B
    TQCEndUndoableCommand(m_Engine);
    TQCPerformUndo(m_Engine);
    EXPECT_TRUE((RenamesSeen() == std::vector<std::string>{"before 2", "before 1"}));
    ASSERT_EQ(m_GUI.Count(26), 1u);
    EXPECT_EQ(m_GUI.calls.front().reason, 26); // asked before B acted
    EXPECT_EQ(m_GUI.calls.front().data, 7);

    // A refusal leaves the batch where it was.
    m_GUI.calls.clear();
    renames.clear();
    m_GUI.contentAnswer = 0;
    TQCPerformRedo(m_Engine);
    EXPECT_TRUE(RenamesSeen().empty());
    EXPECT_EQ(Manager().GetRedoStackSize(), 1u);
    m_GUI.contentAnswer = 1;
    TQCPerformRedo(m_Engine);
    EXPECT_TRUE((RenamesSeen() == std::vector<std::string>{"after 1", "after 2"}));
    EXPECT_EQ(Manager().GetUndoStackSize(), 1u);
}

TEST_F(UndoTest, DirtyFollowsTheDistanceFromTheCleanState)
{
    Manager().SetClean();
    EXPECT_FALSE(Manager().IsDirty());
    Rename(1);
    EXPECT_TRUE(Manager().IsDirty());
    TQCPerformUndo(m_Engine);
    EXPECT_FALSE(Manager().IsDirty());
    TQCPerformRedo(m_Engine);
    EXPECT_TRUE(Manager().IsDirty());
    // Undone past the clean state and then recorded anew: the clean state is out of reach.
    TQCPerformUndo(m_Engine);
    TQCPerformUndo(m_Engine); // nothing more to undo
    Manager().SetClean();
    Rename(2);
    TQCPerformUndo(m_Engine);
    EXPECT_FALSE(Manager().IsDirty());
}

TEST_F(UndoTest, UndoingARackMoveHandsTheGUITheNewAndTheOldPlace)
{
    // As the rack records a move from 1 to 4.
    ZCTQ_RACK_INFO before = Info("Kick", 4);
    before.monitor = 1;
    ZCTQ_RACK_INFO after = Info("Kick", 1);
    after.monitor = 4;
    engine->AddUndoCommand(9, 9, Mem(before), Mem(after), 0, 0, 1, nullptr);
    EXPECT_EQ(std::string(Manager().GetUndoCommandName(0).c_str()), "Move Rack(s)");
    TQCPerformUndo(m_Engine);
    ASSERT_EQ(m_GUI.Count(33), 1u);
    const Call& call = m_GUI.calls.back();
    const unsigned char* record = reinterpret_cast<const unsigned char*>(call.data);
    int32_t at64 = 0, at132 = 0;
    std::memcpy(&at64, record + 64, 4);
    std::memcpy(&at132, record + 132, 4);
    EXPECT_EQ(at64, 4);
    EXPECT_EQ(at132, 1);
}

TEST_F(UndoTest, IdsWithoutAClassRecordNothing)
{
    for (int id : {0, 3, 4, 7, 27, 1000})
        engine->AddUndoCommand(id, id, 0);
    EXPECT_EQ(Manager().GetUndoStackSize(), 0u);
    // A hot-snapshot step: snapshot 7 moved from hot number 2 to 5.
    engine->AddUndoCommand(25, 25, 2, 5, 7, nullptr);
    EXPECT_EQ(std::string(Manager().GetUndoCommandName(0).c_str()), "Hot Snapshot");
    std::vector<std::pair<int, int>> seen;
    m_GUI.script = [&seen](void*, int reason, void* data, unsigned&)
    {
        if (reason == 38)
        {
            const ZCTQ_SNAPSHOT_INFO* info = static_cast<const ZCTQ_SNAPSHOT_INFO*>(data);
            seen.emplace_back(info->index, info->hotNumber);
        }
        return false;
    };
    TQCPerformUndo(m_Engine);
    TQCPerformRedo(m_Engine);
    EXPECT_TRUE((seen == std::vector<std::pair<int, int>>{{7, 2}, {7, 5}}));
}

} // namespace
