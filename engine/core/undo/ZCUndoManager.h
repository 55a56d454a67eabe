// TQUndo::ZCUndoManager: the engine's undo and redo stacks, limited to the undo level, with the
// distance from the clean state. Inactive until the engine has its working session; while a command
// executes, the commands its operations record are dropped.
#pragma once

#include "engine/core/undo/ZCUndoManagerAbs.h"

#include <deque>

namespace TQUndo
{

class ZCUndoManager : public ZCUndoManagerAbs
{
public:
    ZCUndoManager();
    ~ZCUndoManager() override;
    ZCUndoManager(const ZCUndoManager&) = delete;
    ZCUndoManager& operator=(const ZCUndoManager&) = delete;

    void InsertCommand(Command* command, EInsertToStackType type) override;
    bool Undo() override;
    bool Redo() override;
    bool CanUndo() const override { return !m_UndoStack.empty(); }
    bool CanRedo() const override { return !m_RedoStack.empty(); }
    unsigned long GetUndoStackSize() const override { return m_UndoStack.size(); }
    zxZefraV9_7::ZCFixedString<255> GetUndoCommandName(unsigned long n) const override;
    unsigned long GetRedoStackSize() const override { return m_RedoStack.size(); }
    zxZefraV9_7::ZCFixedString<255> GetRedoCommandName(unsigned long n) const override;
    void setUndoLevel(uint16_t level) override { m_UndoLevel = level; }
    uint16_t getUndoLevel() const override { return m_UndoLevel; }
    bool IsDirty() const override { return m_CleanDistance != 0; }
    void SetClean() override { m_CleanDistance = 0; }

    // Destroys every command of both stacks.
    void Clear();
    void Reset() { Clear(); }

    void SetActive(bool active) { m_Active = active; }
    bool IsActive() const { return m_Active; }
    bool IsExecuting() const { return m_Executing; }
    // The newest undo command, the top redo command, or null.
    const Command* NewestUndo() const { return m_UndoStack.empty() ? nullptr : m_UndoStack.back(); }
    const Command* NewestRedo() const { return m_RedoStack.empty() ? nullptr : m_RedoStack.back(); }

private:
    void AddUndo(Command* command);
    // Step 1 of AddUndo: room for one more under the level.
    void MakeRoom();
    static void Destroy(std::deque<Command*>& stack);

    std::deque<Command*> m_UndoStack; // oldest first
    std::deque<Command*> m_RedoStack; // top last
    uint16_t m_UndoLevel;
    int m_CleanDistance;
    bool m_Executing;
    bool m_Active;
};

} // namespace TQUndo
