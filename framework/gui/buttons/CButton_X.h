// CButton_X: the plain control of the GUI tree's class "TextKnob": everything comes from the control
// base; it only repaints the background under itself before drawing. Also the base of the toolbar
// buttons.
#pragma once

#include "framework/gui/controls/cControl_X.h"

class CButton_X : public cControl_X
{
public:
    explicit CButton_X(CStandardGUI_X* gui);
    CButton_X(const CButton_X& other) = default;
    ~CButton_X() override;

    cControl_X* Clone() const override { return new CButton_X(*this); }
    // With "EraseWithBackground" and a valid selection image, the GUI's base pictures under the
    // control first, unless the whole view is being redrawn anyway; then the base drawing.
    int DrawSelf() override;

protected:
    void SetSelectionSelf() override;
};
