// X_CRedoButton: its disabled look.
#include "framework/gui/toolbar/X_CRedoButton.h"

X_CRedoButton::~X_CRedoButton() = default;

bool X_CRedoButton::LooksDisabled() const
{
    return !zxUndo::API::CanRedo(Manager());
}
