// X_CLoadButton: the "Load" button: its press shows the preset load menu at the pointer.
#pragma once

#include "framework/gui/toolbar/X_CPresetMenuButton.h"

class X_CLoadButton : public X_CPresetMenuButton
{
public:
    using X_CPresetMenuButton::X_CPresetMenuButton;
    ~X_CLoadButton() override;
    cControl_X* Clone() const override { return new X_CLoadButton(*this); }

protected:
    void SendMenuCommand(const zxZefraV9_7::ZCPoint2D<short>& where) override
    {
        Broadcast_ExecuteLoadPreset(where);
    }
};
