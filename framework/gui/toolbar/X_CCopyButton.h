// X_CCopyButton: the "Copy" button: a release inside copies the active setup to the other one.
#pragma once

#include "framework/gui/toolbar/X_CToolbarButton.h"

class X_CCopyButton : public X_CToolbarButton
{
public:
    using X_CToolbarButton::X_CToolbarButton;
    ~X_CCopyButton() override;
    cControl_X* Clone() const override { return new X_CCopyButton(*this); }
    BUFFER_HEADER* MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event) override;
};
