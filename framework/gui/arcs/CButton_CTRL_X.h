// CButton_CTRL_X: the text knob whose drags keep the event's modifiers as they are, as the arc and
// bar controls do: a drag with the Primary key held moves only the registrations that name it.
#pragma once

#include "framework/gui/buttons/CButton_X.h"

class CButton_CTRL_X : public CButton_X
{
public:
    explicit CButton_CTRL_X(CStandardGUI_X* gui);
    CButton_CTRL_X(const CButton_CTRL_X& other) = default;
    ~CButton_CTRL_X() override;

    cControl_X* Clone() const override { return new CButton_CTRL_X(*this); }
    BUFFER_HEADER* MouseDrag(ZTEvent* event, double dh, double dv,
                             zxZefraV9_7::ZURect<double>* limits) override;
};
