// TQUndo::ZCUndoManagerAbs: the interface of the engine's undo history.
#pragma once

#include "foundation/base/ZCFixedString.h"

#include <cstdint>

namespace TQUndo
{

class Command;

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
    virtual void InsertCommand(Command* command, EInsertToStackType type) = 0;
    virtual bool Undo() = 0;
    virtual bool Redo() = 0;
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    virtual unsigned long GetUndoStackSize() const = 0;
    // The n-th newest command's name (0 the newest); empty past the stack.
    virtual zxZefraV9_7::ZCFixedString<255> GetUndoCommandName(unsigned long n) const = 0;
    virtual unsigned long GetRedoStackSize() const = 0;
    virtual zxZefraV9_7::ZCFixedString<255> GetRedoCommandName(unsigned long n) const = 0;
    virtual void setUndoLevel(uint16_t level) = 0;
    virtual uint16_t getUndoLevel() const = 0;
    virtual bool IsDirty() const;
    virtual void SetClean();
};

} // namespace TQUndo
