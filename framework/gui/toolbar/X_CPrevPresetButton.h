// X_CPrevPresetButton: the "PrevPreset" button: a release inside loads the previous preset of the
// current section.
#pragma once

#include "framework/gui/toolbar/X_CToolbarButton.h"

class X_CPrevPresetButton : public X_CToolbarButton
{
public:
    using X_CToolbarButton::X_CToolbarButton;
    ~X_CPrevPresetButton() override;
    cControl_X* Clone() const override { return new X_CPrevPresetButton(*this); }
    BUFFER_HEADER* MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event) override;
};
