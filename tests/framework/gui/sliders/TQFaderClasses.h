// The fader-like control classes of the toolkit by their GUI-tree names, for the test GUIs that make
// them through the plug-in's own hook (the tests and the fuzz harness of these controls).
#pragma once

#include "framework/gui/automation/CControlForAutomation_X.h"
#include "framework/gui/automation/CNoGUI.h"
#include "framework/gui/automation/ZCAutoTrimButton.h"
#include "framework/gui/meters/CVuMeter_X.h"
#include "framework/gui/sliders/CSlider_X.h"
#include "framework/gui/sliders/ZCMultiThumbSlider.h"
#include "framework/gui/toggles/CFixedStateToggleWithOff.h"
#include "framework/gui/toggles/CRadioButton_X.h"
#include "framework/gui/toggles/CToggle_X.h"

namespace tq_faders
{

// A new control of the class; null for a name that is not one of these.
inline cControl_X* MakeFaderControl(const zxZefraV9_7::ZCFixedStringBase& name, CStandardGUI_X* gui)
{
    if (name == "Slider")
        return new CSlider_X(gui);
    if (name == "MultiThumbSlider")
        return new ZCMultiThumbSlider(gui);
    if (name == "Toggle")
        return new CToggle_X(gui);
    if (name == "FixedStateToggleWithOff")
        return new CFixedStateToggleWithOff(gui);
    if (name == "RadioButton")
        return new CRadioButton_X(gui);
    if (name == "VU")
        return new CVuMeter_X(gui);
    if (name == "AutoTrim")
        return new ZCAutoTrimButton(gui);
    if (name == "ControlForAutomation")
        return new CControlForAutomation_X(gui);
    if (name == "NoGUI")
        return new CNoGUI(gui);
    return nullptr;
}

} // namespace tq_faders
