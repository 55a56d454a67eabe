// zxUndo::API: the flat interface through which a GUI uses an undo manager by handle. Status results:
// 0, -4003 for a null handle, -4007 for a position out of range, -4001 when no manager can be made.
#pragma once

#include "framework/model/undo/ZCUndoManagerAbs.h"

#include "foundation/base/ZCFixedString.h"

#include <cstdint>

namespace zxUndo
{

typedef ZCUndoManagerAbs* ZTUndoManagerType;
typedef Command* ZTUndoCommandType;

namespace API
{

int32_t CreateDefaultUndoManager(ZTUndoManagerType& out);
int32_t DisposeUndoManager(ZTUndoManagerType& manager);
// Levels above 65535 become 65535; 0 keeps no undo steps.
int32_t SetUndoLevel(ZTUndoManagerType manager, uint64_t level);
int32_t GetUndoLevel(ZTUndoManagerType manager, uint64_t& level);
bool CanUndo(ZTUndoManagerType manager);
bool CanRedo(ZTUndoManagerType manager);
unsigned long GetUndoStackSize(ZTUndoManagerType manager);
unsigned long GetRedoStackSize(ZTUndoManagerType manager);
int32_t GetUndoCommandName(ZTUndoManagerType manager, unsigned long position,
                           zxZefraV9_7::ZCFixedString<255>& out);
int32_t GetRedoCommandName(ZTUndoManagerType manager, unsigned long position,
                           zxZefraV9_7::ZCFixedString<255>& out);
int32_t GetLastUndoCommandName(ZTUndoManagerType manager, zxZefraV9_7::ZCFixedString<255>& out);
int32_t AddUndoEvent(ZTUndoManagerType manager, const zxZefraV9_7::ZCFixedString<63>& name);
int32_t ClearUndoEvents(ZTUndoManagerType manager);
unsigned long GetNumEvents(ZTUndoManagerType manager);
bool IsDirty(ZTUndoManagerType manager);
int32_t SetClean(ZTUndoManagerType manager);
int32_t ExecuteUndo(ZTUndoManagerType manager);
int32_t ExecuteRedo(ZTUndoManagerType manager);
// The manager takes the command; with a null handle it stays the caller's.
int32_t InsertCommand(ZTUndoManagerType manager, ZTUndoCommandType command, EInsertToStackType mode);
// The present state is a loaded preset or the initial settings.
bool IsPresetCommand(ZTUndoManagerType manager);

} // namespace API
} // namespace zxUndo
