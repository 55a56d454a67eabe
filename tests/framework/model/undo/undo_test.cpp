// The undo manager: its lists, level, merging, dirty counter and events, the flat API, and the preset
// and parameter commands on the test plug-in's algorithm.
#include "tests/framework/model/presets/TQPresetAlgorithmTest.h"

#include "framework/model/undo/ZCUndoCommandParameters.h"
#include "framework/model/undo/ZCUndoCommandPreset.h"
#include "framework/model/undo/ZCUndoManager.h"
#include "framework/model/undo/ZUUndoAPI.h"
#include "framework/model/undo/ZUUndoCommandNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <limits>
#include <string>

using namespace zxUndo;
using zxZefraV9_7::ZCFixedString;

namespace
{

// A command holding one number, written to a shared variable when executed; counts its instances.
class ValueCommand : public Command
{
public:
    // The target is kept as a bare pointer, so the variable must outlive every command that may
    // still be executed.
    ValueCommand(int value, int* target, const char* name = "Setup change", uint32_t type = 1)
        : Command(name, type), m_Value(value), m_Target(target)
    {
        ++s_Live;
    }
    ~ValueCommand() override { --s_Live; }
    bool IsSameType(const Command* other) const override
    {
        // Type and name must both agree. The manager's merging depends on this answer, so commands
        // meant to merge need the same name too.
        return other != nullptr && other->GetType() == GetType() && other->GetName() == GetName();
    }
    bool operator==(const Command& other) const override
    {
        // The pointer form of the cast gives null for another command class, which then compares
        // unequal instead of throwing. Type and name play no part here: equal values are equal
        // states.
        const ValueCommand* value = dynamic_cast<const ValueCommand*>(&other);
        return value != nullptr && value->m_Value == m_Value;
    }
    int Execute() override
    {
        *m_Target = m_Value;
        return 0;
    }

    static int s_Live;

private:
    int m_Value;
    int* m_Target;
};

// The count is shared by all tests in the program, so a command leaked by one test would also
// upset the checks of later ones.
int ValueCommand::s_Live = 0;

class UndoManagerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The manager owns the inserted commands and has to go first; the count can reach zero
        // only once it has deleted them.
        m_Manager.reset();
        EXPECT_EQ(ValueCommand::s_Live, 0);
    }
    // A gesture that set the state to the value, recorded after the change.
    void Record(int value, EInsertToStackType mode = eInsertPush, uint32_t type = 1)
    {
        // The state changes before the insertion because a command is a snapshot of the result,
        // not of what was there before.
        m_State = value;
        m_Manager->InsertCommand(new ValueCommand(value, &m_State, "Setup change", type), mode);
    }

    // Declared before the manager so that it is destroyed after it, as the commands point to this
    // variable.
    int m_State = 0;
    std::unique_ptr<ZCUndoManager> m_Manager = std::make_unique<ZCUndoManager>();
};

} // namespace

TEST_F(UndoManagerTest, DefaultLevelKeepsOneStep)
{
    // With one step kept, 2 is the present state, 1 is the step behind it and 0 has dropped out.
    // The first Undo therefore writes 1 and the second has nothing to do.
    Record(0); // the initial snapshot
    Record(1);
    Record(2);
    EXPECT_EQ(m_Manager->GetUndoStackSize(), 1u);
    m_Manager->Undo();
    EXPECT_EQ(m_State, 1);
    EXPECT_FALSE(m_Manager->CanUndo());
    m_Manager->Undo();
    EXPECT_EQ(m_State, 1);
    EXPECT_TRUE(m_Manager->CanRedo());
    m_Manager->Redo();
    EXPECT_EQ(m_State, 2);
}

TEST_F(UndoManagerTest, MergingPushingAndRedoClearing)
{
    m_Manager->setUndoLevel(10);
    // Type 0 keeps the first merging command from folding into this snapshot, which would leave no
    // step to undo.
    Record(0, eInsertPush, 0); // the initial snapshot, of another type
    // Two wheel steps of one type make one step.
    Record(1, eInsertMerge);
    // Merging replaces the present 1 with 2 and leaves 0 as the step behind it, so Undo goes
    // straight from 2 to 0.
    Record(2, eInsertMerge);
    EXPECT_EQ(m_Manager->GetUndoStackSize(), 1u);
    m_Manager->Undo();
    EXPECT_EQ(m_State, 0);
    m_Manager->Redo();
    EXPECT_EQ(m_State, 2);
    // The same state twice adds nothing, and the second command is deleted (the fixture counts).
    Record(2);
    EXPECT_EQ(m_Manager->GetUndoStackSize(), 1u);
    Record(3);
    m_Manager->Undo();
    EXPECT_TRUE(m_Manager->CanRedo());
    // Undo went back from 3 to 2 and left 3 to redo. A new command starts another branch, so 3
    // must be discarded and deleted.
    Record(4);
    EXPECT_FALSE(m_Manager->CanRedo());
    EXPECT_EQ(m_Manager->GetRedoStackSize(), 0u);
}

TEST_F(UndoManagerTest, DirtyCounterAndNames)
{
    m_Manager->setUndoLevel(5);
    EXPECT_TRUE(m_Manager->GetLastUndoCommandName().empty());
    EXPECT_FALSE(m_Manager->IsDirty());
    // The first snapshot is the baseline the others are measured from, so it does not count as a
    // change.
    Record(0);
    EXPECT_FALSE(m_Manager->IsDirty());
    m_State = 1;
    // The commands are built by hand here because Record gives each one the same name.
    m_Manager->InsertCommand(new ValueCommand(1, &m_State, "first"), eInsertPush);
    EXPECT_TRUE(m_Manager->IsDirty());
    m_State = 2;
    m_Manager->InsertCommand(new ValueCommand(2, &m_State, "second"), eInsertPush);
    // The name of a step is carried by the snapshot after it.
    EXPECT_EQ(m_Manager->GetUndoCommandName(0), ZCFixedString<255>("first"));
    // Index 0 is the oldest step: the list holds 0 and 1 with 2 as the present state, so step 1
    // leads to "second". Index 2 lies past the end and gives an empty name.
    EXPECT_EQ(m_Manager->GetUndoCommandName(1), ZCFixedString<255>("second"));
    EXPECT_TRUE(m_Manager->GetUndoCommandName(2).empty());
    m_Manager->Undo();
    EXPECT_EQ(m_Manager->GetRedoCommandName(0), ZCFixedString<255>("second"));
    m_Manager->Undo();
    // Two steps forward and two back return the counter to zero, so undoing all changes is as good
    // as saving them.
    EXPECT_FALSE(m_Manager->IsDirty());
    m_Manager->Redo();
    // The state is now one step away from the baseline, and SetClean must make this position the
    // clean one.
    m_Manager->SetClean();
    EXPECT_FALSE(m_Manager->IsDirty());
}

TEST_F(UndoManagerTest, LevelZeroKeepsNothing)
{
    m_Manager->setUndoLevel(0);
    for (int i = 0; i < 4; ++i)
        Record(i);
    // The present state is still replaced by each insertion, but nothing is kept behind it, so
    // Undo leaves the last value, 3.
    EXPECT_EQ(m_Manager->GetUndoStackSize(), 0u);
    EXPECT_FALSE(m_Manager->CanUndo());
    m_Manager->Undo();
    EXPECT_EQ(m_State, 3);
}

TEST_F(UndoManagerTest, EventsNameTheNextCommandAndAreCleared)
{
    m_Manager->addEvent("b");
    m_Manager->addEvent("a");
    m_Manager->addEvent("a");
    // The second "a" is not counted: pending events form a set.
    EXPECT_EQ(m_Manager->getNumPendingEvents(), 2u);
    Record(0);
    EXPECT_EQ(m_Manager->getNumPendingEvents(), 0u);
    // The inserted command takes the pending events with it, which is why the manager's own list
    // is empty by now.
    const Command* present = m_Manager->GetPresentState();
    ASSERT_NE(present, nullptr);
    EXPECT_EQ(present->GetEvents().size(), 2u);
    m_Manager->addEvent(std::string(100, 'x').c_str());
    EXPECT_EQ(m_Manager->getNumPendingEvents(), 1u);
    m_Manager->clearEvents();
    EXPECT_EQ(m_Manager->getNumPendingEvents(), 0u);
}

TEST(UndoAPI, NullHandlesRangesAndLevels)
{
    ZTUndoManagerType none = nullptr;
    uint64_t level = 0;
    ZCFixedString<255> name;
    EXPECT_EQ(API::GetUndoLevel(none, level), -4003);
    // The level is written even though the call fails: it started at 0 and comes back as 1.
    EXPECT_EQ(level, 1u);
    EXPECT_EQ(API::SetUndoLevel(none, 3), -4003);
    EXPECT_EQ(API::DisposeUndoManager(none), -4003);
    EXPECT_EQ(API::GetUndoCommandName(none, 0, name), -4003);
    EXPECT_EQ(API::GetLastUndoCommandName(none, name), -4003);
    EXPECT_EQ(API::AddUndoEvent(none, ZCFixedString<63>("x")), -4003);
    EXPECT_EQ(API::ExecuteUndo(none), -4003);
    EXPECT_EQ(API::SetClean(none), -4003);
    // These queries have no error code to return, so a null handle gives false or zero.
    EXPECT_FALSE(API::CanUndo(none));
    EXPECT_FALSE(API::IsDirty(none));
    EXPECT_FALSE(API::IsPresetCommand(none));
    EXPECT_EQ(API::GetNumEvents(none), 0u);
    int state = 0;
    ValueCommand* kept = new ValueCommand(1, &state);
    // A failed insertion does not take ownership, unlike a successful one, after which the manager
    // deletes the command.
    EXPECT_EQ(API::InsertCommand(none, kept, eInsertPush), -4003);
    delete kept; // still the caller's

    ZTUndoManagerType manager = nullptr;
    ASSERT_EQ(API::CreateDefaultUndoManager(manager), 0);
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(API::IsPresetCommand(manager));
    // Asking for the last name with no step is a success with an empty text, while asking by index
    // is a range error, -4007.
    EXPECT_EQ(API::GetLastUndoCommandName(manager, name), 0);
    EXPECT_TRUE(name.empty());
    EXPECT_EQ(API::GetUndoCommandName(manager, 0, name), -4007);
    EXPECT_EQ(API::GetRedoCommandName(manager, 0, name), -4007);
    // Levels above 65535 are cut to that value and the call still reports success, so a caller has
    // to read the level back to see what was kept.
    struct
    {
        uint64_t set;
        uint64_t expected;
    } levels[] = {{0, 0}, {1, 1}, {65535, 65535}, {65536, 65535}, {1u << 20, 65535}};
    for (const auto& row : levels)
    {
        EXPECT_EQ(API::SetUndoLevel(manager, row.set), 0);
        EXPECT_EQ(API::GetUndoLevel(manager, level), 0);
        EXPECT_EQ(level, row.expected) << row.set;
    }
    API::SetUndoLevel(manager, 2);
    EXPECT_EQ(API::InsertCommand(manager,
                                 new ValueCommand(0, &state, kUndoCommandName_InitialSettings.c_str()),
                                 eInsertPush),
              0);
    // The answer comes from the name: all three commands inserted here are ValueCommands of type
    // 1, and only the name differs.
    EXPECT_TRUE(API::IsPresetCommand(manager));
    ZCFixedString<255> loadName(kUndoCommandName_LoadPreset);
    // The fixed text is followed by the preset's own name, so recognition cannot rest on the whole
    // name being equal.
    loadName += "Mix";
    EXPECT_EQ(API::InsertCommand(manager, new ValueCommand(1, &state, loadName.c_str()), eInsertPush), 0);
    EXPECT_TRUE(API::IsPresetCommand(manager));
    EXPECT_EQ(API::InsertCommand(manager, new ValueCommand(2, &state, "Setup change"), eInsertPush), 0);
    EXPECT_FALSE(API::IsPresetCommand(manager));
    // Three commands make two steps, since the newest is the present state and is not counted.
    // Undo then executes the middle one and writes 1.
    EXPECT_EQ(API::GetUndoStackSize(manager), 2u);
    EXPECT_EQ(API::ExecuteUndo(manager), 0);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(API::GetRedoStackSize(manager), 1u);
    EXPECT_EQ(API::ExecuteRedo(manager), 0);
    EXPECT_EQ(state, 2);
    EXPECT_TRUE(API::IsDirty(manager));
    EXPECT_EQ(API::DisposeUndoManager(manager), 0);
    // The handle is taken by reference and set to null, so the caller is not left with a dangling
    // one.
    EXPECT_EQ(manager, nullptr);
    EXPECT_EQ(ValueCommand::s_Live, 0);
}

// ---------------------------------------------------------------------------------------- the commands

namespace tq_framework_test
{
namespace
{

class UndoCommandsTest : public PresetAlgorithmTest
{
protected:
    void SetUp() override
    {
        // The override hides the base fixture's SetUp, so it has to be called here, before the
        // mixer is connected.
        PresetAlgorithmTest::SetUp();
        ConnectMixer();
    }
    // The active setup is read on each call, so the result follows a restore that switches setups.
    double Gain() { return algorithm->GetParams()[kGain].realWorld[algorithm->GetActiveSetup()]; }
};

TEST_F(UndoCommandsTest, PresetCommandsSnapshotAndRestoreTheSetup)
{
    algorithm->ToggleActiveSetup(eSetupB);
    algorithm->SetSetupName("Verse", eSetupB);
    SetValue(*algorithm, kGain, eSetupB, -3);
    ZCUndoManager manager;
    manager.setUndoLevel(4);
    const CPublicAlg handle(algorithm.get());
    manager.addEvent((kUndoCommandName_LoadPreset.c_str() + std::string("Verse")).c_str());
    manager.addEvent(kUndoCommandName_InitialSettings);
    // No name is passed, so the command's name is put together from the pending events. Each is
    // followed by a blank, which explains the one at the end of the expected text.
    manager.InsertCommand(new ZCUndoCommandPreset(handle, 7, nullptr), eInsertPush);
    const auto* first = dynamic_cast<const ZCUndoCommandPreset*>(manager.GetPresentState());
    ASSERT_NE(first, nullptr);
    // The set orders the names by their characters.
    EXPECT_EQ(std::string(first->GetName().c_str()), "Initial Settings Load Preset: Verse ");
    EXPECT_TRUE(API::IsPresetCommand(&manager));
    EXPECT_NE(first->GetPreset().m_Flags & ZCUndoCommandPreset::kUndoPresetFlag, 0u);
    // The snapshot names the active setup by text and not by its number, and takes its own name
    // from that setup's name.
    EXPECT_EQ(first->GetPreset().m_ActiveSetup, ZCFixedString<15>("SETUP_B"));
    EXPECT_EQ(first->GetPreset().m_Name, ZCFixedString<127>("Verse"));

    // The same state again adds no step; a new one does, and undo brings the old one back.
    manager.InsertCommand(new ZCUndoCommandPreset(handle, 7, nullptr), eInsertPush);
    EXPECT_EQ(manager.GetUndoStackSize(), 0u);
    SetValue(*algorithm, kGain, eSetupB, 6);
    manager.InsertCommand(new ZCUndoCommandPreset(handle, 7, nullptr), eInsertPush);
    EXPECT_EQ(manager.GetUndoStackSize(), 1u);
    // No events were pending for this command and no name was given, so the step has an empty
    // name.
    EXPECT_EQ(std::string(manager.GetLastUndoCommandName().c_str()), "");
    // Earlier calls are cleared so that those found after Undo can come only from the restore.
    host.ClearCalls();
    manager.Undo();
    EXPECT_DOUBLE_EQ(Gain(), -3);
    EXPECT_EQ(algorithm->GetActiveSetup(), eSetupB);
    EXPECT_FALSE(host.CallsOf(0).empty());
    manager.Redo();
    EXPECT_DOUBLE_EQ(Gain(), 6);
}

TEST_F(UndoCommandsTest, ParameterCommandsSetTheStatesBackAndSendOnce)
{
    algorithm->SetProcessActive(true);
    ZCUndoCommandParameters before(*algorithm, 3);
    EXPECT_EQ(before.GetStates().size(), 3u); // the display-only parameter is not kept
    cALGORITHM::BUFFER_HEADER* change = algorithm->UpdateParamState(kGain, 900);
    // UpdateParamState hands back buffers that still have to be sent; this call sends them and
    // frees them as well.
    algorithm->SendAndFreeBuffers(change, 0, true);
    ZCUndoCommandParameters after(*algorithm, 3);
    EXPECT_FALSE(before == after);
    // Two snapshots with different values are still of one type, which is the combination that
    // merging needs.
    EXPECT_TRUE(before.IsSameType(&after));
    EXPECT_FALSE(before.IsSameType(nullptr));
    host.ClearCalls();
    EXPECT_EQ(before.Execute(), 0);
    EXPECT_DOUBLE_EQ(algorithm->GetParamState(kGain), before.GetStates()[kGain]);
    // Three states are restored with a single call to the host, and no buffer header may be left
    // alive afterwards.
    EXPECT_EQ(host.CallsOf(0).size(), 1u);
    EXPECT_EQ(host.LiveHeaders(), 0u);
    ZCUndoCommandParameters again(*algorithm, 3);
    EXPECT_TRUE(before == again);
    // The value is written straight into the parameter, without going through UpdateParamState.
    algorithm->GetParams()[kPan].state[algorithm->GetActiveSetup()] =
        std::numeric_limits<double>::quiet_NaN();
    ZCUndoCommandParameters withNaN(*algorithm, 3);
    // NaN is unequal to itself, so even one object compared with itself gives false. The
    // comparison must not take a shortcut through equal addresses.
    EXPECT_FALSE(withNaN == withNaN);
}

} // namespace
} // namespace tq_framework_test
