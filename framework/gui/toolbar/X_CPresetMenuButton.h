// X_CPresetMenuButton: what the "Load" and "Save" buttons share: the press shows the preset menu at
// once (without capturing the mouse) and asks the host for the release the menu swallowed.
#pragma once

#include "framework/gui/toolbar/X_CToolbarButton.h"

class X_CPresetMenuButton : public X_CToolbarButton
{
public:
    using X_CToolbarButton::X_CToolbarButton;
    ~X_CPresetMenuButton() override;
    BUFFER_HEADER* MouseDownSelf(zxZefraV9_7::PVM::ZCEventData* event, zxZefraV9_7::ZURect<double>* limits,
                                 bool& hideCursor) override;
    // A touch release (click count 4) runs the press; any other release does nothing.
    BUFFER_HEADER* MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event) override;

protected:
    // Sends the load or save command with the menu's point.
    virtual void SendMenuCommand(const zxZefraV9_7::ZCPoint2D<short>& where) = 0;

private:
    BUFFER_HEADER* Press(zxZefraV9_7::PVM::ZCEventData* event, bool& hideCursor);
};
