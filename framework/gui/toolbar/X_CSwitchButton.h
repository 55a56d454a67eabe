// X_CSwitchButton: the "Switch" button: a release inside switches setups A and B, with Control
// held it asks to rename the setup instead.
#pragma once

#include "framework/gui/toolbar/X_CToolbarButton.h"

class X_CSwitchButton : public X_CToolbarButton
{
public:
    using X_CToolbarButton::X_CToolbarButton;
    ~X_CSwitchButton() override;
    cControl_X* Clone() const override { return new X_CSwitchButton(*this); }
    BUFFER_HEADER* MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event) override;
};
