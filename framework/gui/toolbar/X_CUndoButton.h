// X_CUndoButton: the "Undo" button of the toolbar.
#pragma once

#include "framework/gui/toolbar/X_CHistoryButton.h"

class X_CUndoButton : public X_CHistoryButton
{
public:
    using X_CHistoryButton::X_CHistoryButton;
    ~X_CUndoButton() override;
    cControl_X* Clone() const override { return new X_CUndoButton(*this); }
    // Disabled when nothing can be undone and the undo level is 2 or more: with one level
    // the command toggles between two states and is never disabled.
    bool LooksDisabled() const override;

protected:
    bool IsUndo() const override { return true; }
};
