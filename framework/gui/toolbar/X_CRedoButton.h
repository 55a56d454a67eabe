// X_CRedoButton: the "Redo" button of the toolbar.
#pragma once

#include "framework/gui/toolbar/X_CHistoryButton.h"

class X_CRedoButton : public X_CHistoryButton
{
public:
    using X_CHistoryButton::X_CHistoryButton;
    ~X_CRedoButton() override;
    cControl_X* Clone() const override { return new X_CRedoButton(*this); }
    // Disabled when nothing can be redone.
    bool LooksDisabled() const override;

protected:
    bool IsUndo() const override { return false; }
};
