// X_CPluginSpecificButton: the "PluginSpecific" button: a release inside sends its command (its first
// text, or its name when it has none) to the plug-in.
#pragma once

#include "framework/gui/toolbar/X_CToolbarButton.h"

class X_CPluginSpecificButton : public X_CToolbarButton
{
public:
    using X_CToolbarButton::X_CToolbarButton;
    ~X_CPluginSpecificButton() override;
    cControl_X* Clone() const override { return new X_CPluginSpecificButton(*this); }
    BUFFER_HEADER* MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event) override;
    // The first text; the name (cut at 127 characters) when there is none or it is empty.
    zxZefraV9_7::ZCFixedString<127> GetCommand() const;
};
