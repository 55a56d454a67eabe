// zxUndo::ZCUndoManagerAbs: the interface of an undo manager as the GUI uses it: commands in, undo and
// redo out, the depth limit, pending event names and the dirty state.
#pragma once

#include "foundation/base/ZCFixedString.h"

#include <cstdint>

namespace zxUndo
{

class Command;

// 0: push unless equal to the present state; otherwise merge with a like present-state command.
enum EInsertToStackType : int
{
    eInsertPush = 0,
    eInsertMerge = 1
};

class ZCUndoManagerAbs
{
public:
    virtual ~ZCUndoManagerAbs();

    // Takes ownership of the command.
    virtual void InsertCommand(Command* command, EInsertToStackType mode) = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    virtual unsigned long GetUndoStackSize() const = 0;
    virtual zxZefraV9_7::ZCFixedString<255> GetUndoCommandName(unsigned long position) const = 0;
    virtual zxZefraV9_7::ZCFixedString<255> GetLastUndoCommandName() const = 0;
    virtual unsigned long GetRedoStackSize() const = 0;
    virtual zxZefraV9_7::ZCFixedString<255> GetRedoCommandName(unsigned long position) const = 0;
    virtual void setUndoLevel(uint16_t level) = 0;
    virtual uint16_t getUndoLevel() const = 0;
    virtual void addEvent(const zxZefraV9_7::ZCFixedStringBase& name);
    virtual void addEvent(const char* name);
    virtual void clearEvents();
    virtual unsigned long getNumPendingEvents() const;
    virtual bool IsDirty() const;
    virtual void SetClean();
};

} // namespace zxUndo
