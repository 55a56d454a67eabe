// The undo manager interface's own bodies: a manager without events and never dirty.
#include "framework/model/undo/ZCUndoManagerAbs.h"

namespace zxUndo
{

ZCUndoManagerAbs::~ZCUndoManagerAbs() {}

void ZCUndoManagerAbs::addEvent(const zxZefraV9_7::ZCFixedStringBase&) {}

void ZCUndoManagerAbs::addEvent(const char*) {}

void ZCUndoManagerAbs::clearEvents() {}

unsigned long ZCUndoManagerAbs::getNumPendingEvents() const
{
    return 1;
}

bool ZCUndoManagerAbs::IsDirty() const
{
    return false;
}

void ZCUndoManagerAbs::SetClean() {}

} // namespace zxUndo
