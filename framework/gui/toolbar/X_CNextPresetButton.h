// X_CNextPresetButton: the "NextPreset" button: a release inside loads the next preset of the
// current section.
#pragma once

#include "framework/gui/toolbar/X_CToolbarButton.h"

class X_CNextPresetButton : public X_CToolbarButton
{
public:
    using X_CToolbarButton::X_CToolbarButton;
    ~X_CNextPresetButton() override;
    cControl_X* Clone() const override { return new X_CNextPresetButton(*this); }
    BUFFER_HEADER* MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event) override;
};
