// X_CUndoButton: its disabled look.
#include "framework/gui/toolbar/X_CUndoButton.h"

// Looks disabled only with nothing to undo and two or more levels.
X_CUndoButton::~X_CUndoButton() = default;

bool X_CUndoButton::LooksDisabled() const
{
    return !zxUndo::API::CanUndo(Manager()) && GetUndoLevel() >= 2;
}
