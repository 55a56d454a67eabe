// ZCAutoTrimButton: the GUI tree's class "AutoTrim": a toggle that executes the algorithm's pending
// auto-trim on a click and shows the pending trim amount in its value text.
#pragma once

#include "framework/gui/toggles/CToggle_X.h"

class ZCMeterManager;

class ZCAutoTrimButton : public CToggle_X
{
public:
    explicit ZCAutoTrimButton(CStandardGUI_X* gui);
    ZCAutoTrimButton(const ZCAutoTrimButton& other) = default;
    ~ZCAutoTrimButton() override;

    cControl_X* Clone() const override { return new ZCAutoTrimButton(*this); }
    // The toggle's drawing, then the pending amount ("%.1f") into the lead registration's value text;
    // marked again, so the text follows the amount at every idle.
    int DrawSelf() override;
    // The pending trim executed, the drag extents, then the +1 "MouseDown" step; no press picture.
    BUFFER_HEADER* MouseDownSelf(ZTEvent* event, zxZefraV9_7::ZURect<double>* limits,
                                 bool& hideCursor) override;

    // The one remembered at construction, else that of the GUI's algorithm by now; null for none.
    ZCMeterManager* GetMeterManager();

private:
    // The algorithm's, not owned; null for a GUI without an algorithm.
    ZCMeterManager* m_MeterManager;
};
