// The GUI's side of the plug-in information selectors.
#include "framework/gui/info/ZUPluginInfoGUI.h"

#include "foundation/types/ZCPoint2D.h"
#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/host/CStandardGUI_X.h"

using namespace zxZefraV9_7;

namespace
{
constexpr int kIndexOutOfRange = -5016;
constexpr int kNotAnswered = -25;

cControl_X* ControlAt(CStandardGUI_X& gui, long index)
{
    return index >= 0 ? gui.GetControl(static_cast<size_t>(index)) : nullptr;
}
} // namespace

namespace ZUPluginInfoGUI
{

int PresetChanged(CStandardGUI_X&, bool&)
{
    return kNotAnswered;
}

int ToolbarControlUnderPoint(CStandardGUI_X& gui, long pointAddress, bool& out)
{
    if (pointAddress == 0)
        return -4003;
    const ZCPoint2D<short>& point = *reinterpret_cast<const ZCPoint2D<short>*>(pointAddress);
    out = false;
    for (cControl_X* button : gui.GetToolbarButtons())
        if (button != nullptr && !button->IsHidden() && button->IsPointInside(point, nullptr))
            out = true;
    return 0;
}

int SelectedControl(CStandardGUI_X&, int&)
{
    return kNotAnswered;
}

int ControlLedStateFromMap(CStandardGUI_X& gui, long index, int& inOut)
{
    cControl_X* control = ControlAt(gui, index);
    if (control == nullptr)
        return kIndexOutOfRange;
    inOut = control->GetLedValueFromMap(inOut);
    return 0;
}

int ControlUnderPoint(CStandardGUI_X& gui, long pointAddress, int& out)
{
    if (pointAddress == 0)
        return -4003;
    const ZCPoint2D<short>& point = *reinterpret_cast<const ZCPoint2D<short>*>(pointAddress);
    out = -1;
    const CStandardGUI_X::ZTControls& controls = gui.GetControls();
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i] != nullptr && !controls[i]->IsHidden() && controls[i]->IsPointInside(point, nullptr))
        {
            out = static_cast<int>(i);
            break;
        }
    return 0;
}

int ControlLeadParamID(CStandardGUI_X& gui, long index, unsigned long& out)
{
    cControl_X* control = ControlAt(gui, index);
    if (control == nullptr)
        return kIndexOutOfRange;
    const long param = control->GetLeadParamIndex();
    if (param < 0)
        return -19;
    out = static_cast<unsigned long>(param);
    return 0;
}

int ControlStateFromRealWorldValue(CStandardGUI_X& gui, long index, double& inOut)
{
    cControl_X* control = ControlAt(gui, index);
    if (control == nullptr)
        return kIndexOutOfRange;
    ZCParamRegistrationData* lead = control->GetLeadRegistration();
    if (lead == nullptr || !lead->IsBound())
        return -19;
    inOut = lead->RealWorldToState(inOut);
    return 0;
}

int PathToIconFile(CStandardGUI_X&, ZCFixedStringBase&)
{
    return kNotAnswered;
}

int SetDirectText(CStandardGUI_X&, bool)
{
    return kNotAnswered;
}

int SelectControl(CStandardGUI_X&, unsigned)
{
    return kNotAnswered;
}

int ControlAutomationInfo(CStandardGUI_X&, void*)
{
    return kNotAnswered;
}

} // namespace ZUPluginInfoGUI
