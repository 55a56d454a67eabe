// X_CSaveButton: the "Save" button: its press shows the preset save menu at the pointer.
#pragma once

#include "framework/gui/toolbar/X_CPresetMenuButton.h"

class X_CSaveButton : public X_CPresetMenuButton
{
public:
    using X_CPresetMenuButton::X_CPresetMenuButton;
    ~X_CSaveButton() override;
    cControl_X* Clone() const override { return new X_CSaveButton(*this); }

protected:
    void SendMenuCommand(const zxZefraV9_7::ZCPoint2D<short>& where) override
    {
        Broadcast_ExecuteSavePreset(where);
    }
};
