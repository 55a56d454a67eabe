// zxUndo::ZCUndoManager: the standard undo manager: an undo list (oldest first) bounded by the undo
// level, a redo list, the command holding the state in force, a dirty counter and the event names
// collected until the next insertion.
#pragma once

#include "framework/model/undo/ZCUndoCommand.h"
#include "framework/model/undo/ZCUndoManagerAbs.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace zxUndo
{

class ZCUndoManager : public ZCUndoManagerAbs
{
public:
    ZCUndoManager();
    ~ZCUndoManager() override;
    ZCUndoManager(const ZCUndoManager&) = delete;
    ZCUndoManager& operator=(const ZCUndoManager&) = delete;

    void InsertCommand(Command* command, EInsertToStackType mode) override;
    void Undo() override;
    void Redo() override;
    bool CanUndo() const override { return !m_UndoList.empty(); }
    bool CanRedo() const override { return !m_RedoList.empty(); }
    unsigned long GetUndoStackSize() const override { return static_cast<unsigned long>(m_UndoList.size()); }
    // The name of a step is carried by the snapshot taken after it.
    zxZefraV9_7::ZCFixedString<255> GetUndoCommandName(unsigned long position) const override;
    // Empty before the first insertion.
    zxZefraV9_7::ZCFixedString<255> GetLastUndoCommandName() const override;
    unsigned long GetRedoStackSize() const override { return static_cast<unsigned long>(m_RedoList.size()); }
    zxZefraV9_7::ZCFixedString<255> GetRedoCommandName(unsigned long position) const override;
    // 0 keeps no undo step at all.
    void setUndoLevel(uint16_t level) override { m_UndoLevel = level; }
    uint16_t getUndoLevel() const override { return m_UndoLevel; }
    void addEvent(const zxZefraV9_7::ZCFixedStringBase& name) override;
    void addEvent(const char* name) override;
    void clearEvents() override { m_PendingEvents.clear(); }
    unsigned long getNumPendingEvents() const override
    {
        return static_cast<unsigned long>(m_PendingEvents.size());
    }
    bool IsDirty() const override { return m_DirtyCounter != 0; }
    void SetClean() override { m_DirtyCounter = 0; }

    const Command* GetPresentState() const { return m_PresentState; }

private:
    void AddUndo(Command* command);
    void ClearRedo();

    std::deque<Command*> m_UndoList;
    std::vector<Command*> m_RedoList;
    uint16_t m_UndoLevel;
    int64_t m_DirtyCounter;
    Command* m_PresentState;
    ZTEventSet m_PendingEvents;
};

} // namespace zxUndo
