// ZCMultiThumbSlider: the GUI tree's class "MultiThumbSlider": a container that draws its background
// and then its dependent controls (its thumbs), which it fathers.
#pragma once

#include "framework/gui/controls/cControl_X.h"

class ZCMultiThumbSlider : public cControl_X
{
public:
    explicit ZCMultiThumbSlider(CStandardGUI_X* gui);
    ZCMultiThumbSlider(const ZCMultiThumbSlider& other) = default;
    ~ZCMultiThumbSlider() override;

    cControl_X* Clone() const override { return new ZCMultiThumbSlider(*this); }
    // Every dependent gets this control as its father.
    int FinishCreateSelf() override;
    // The background (the GUI's base pictures without a background list), then every dependent that
    // is not hidden, in list order.
    int DrawSelf() override;
};
