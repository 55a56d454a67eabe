// X_CAboutButton: the "About" button: a release inside shows the about box, after the button
// has returned to its idle look.
#pragma once

#include "framework/gui/toolbar/X_CToolbarButton.h"

class X_CAboutButton : public X_CToolbarButton
{
public:
    using X_CToolbarButton::X_CToolbarButton;
    ~X_CAboutButton() override;
    cControl_X* Clone() const override { return new X_CAboutButton(*this); }
    BUFFER_HEADER* MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event) override;
};
