/*
 * Defaults for a history that tracks no clean state: never dirty.
 */
#include "engine/core/undo/ZCUndoManagerAbs.h"

namespace TQUndo
{

ZCUndoManagerAbs::~ZCUndoManagerAbs() = default;

bool ZCUndoManagerAbs::IsDirty() const
{
    return false;
}

void ZCUndoManagerAbs::SetClean() {}

} // namespace TQUndo
