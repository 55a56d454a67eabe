// X_CHelpButton: the "Help" button: a release inside opens the plug-in's help document.
#pragma once

#include "framework/gui/toolbar/X_CToolbarButton.h"

class X_CHelpButton : public X_CToolbarButton
{
public:
    using X_CToolbarButton::X_CToolbarButton;
    ~X_CHelpButton() override;
    cControl_X* Clone() const override { return new X_CHelpButton(*this); }
    BUFFER_HEADER* MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event) override;
};
