// The GUI's side of the plug-in information selectors.
#include "framework/gui/info/ZUPluginInfoGUI.h"

#include "foundation/types/ZCPoint2D.h"
#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"

using namespace zxZefraV9_7;

namespace
{
constexpr int kIndexOutOfRange = -5016;

// A negative index must be stopped before the cast, because as a size_t it would become a huge
// number. The callers here treat a null result as an index out of range.
cControl_X* ControlAt(CStandardGUI_X& gui, long index)
{
    return index >= 0 ? gui.GetControl(static_cast<size_t>(index)) : nullptr;
}
} // namespace

namespace ZUPluginInfoGUI
{

int PresetChanged(CStandardGUI_X& gui, bool& out)
{
    out = gui.IsPresetModified(static_cast<EPluginSetup>(-1));
    return 0;
}

int ToolbarControlUnderPoint(CStandardGUI_X& gui, long pointAddress, bool& out)
{
    // The point travels as an address inside a long, so zero is the one bad value that can be
    // detected. The caller has to keep a real ZCPoint2D<short> at that address for the length of
    // the call.
    if (pointAddress == 0)
        return -4003;
    const ZCPoint2D<short>& point = *reinterpret_cast<const ZCPoint2D<short>*>(pointAddress);
    out = gui.IsToolbarControlUnderPoint(point);
    return 0;
}

int SelectedControl(CStandardGUI_X& gui, int& out)
{
    out = gui.GetSelectedController();
    return 0;
}

int ControlLedStateFromMap(CStandardGUI_X& gui, long index, int& inOut)
{
    cControl_X* control = ControlAt(gui, index);
    if (control == nullptr)
        return kIndexOutOfRange;
    // The value passed in is read first and then replaced by the LED code, so a caller that still
    // needs it must keep a copy.
    inOut = control->GetLedValueFromMap(inOut);
    return 0;
}

int ControlUnderPoint(CStandardGUI_X& gui, long pointAddress, int& out)
{
    if (pointAddress == 0)
        return -4003;
    const ZCPoint2D<short>& point = *reinterpret_cast<const ZCPoint2D<short>*>(pointAddress);
    out = gui.InsideWhichControl(point);
    return 0;
}

int ControlLeadParamID(CStandardGUI_X& gui, long index, unsigned long& out)
{
    cControl_X* control = ControlAt(gui, index);
    if (control == nullptr)
        return kIndexOutOfRange;
    const long param = control->GetLeadParamIndex();
    // A negative parameter index is answered with -19 before the conversion to unsigned, where -1
    // would look like a very large valid ID. The output is left untouched.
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
    // A control can exist without a usable lead parameter. Answering -19 here keeps the real-world
    // value unchanged and avoids converting through an unbound registration.
    if (lead == nullptr || !lead->IsBound())
        return -19;
    inOut = lead->RealWorldToState(inOut);
    return 0;
}

int PathToIconFile(CStandardGUI_X& gui, ZCFixedStringBase& out)
{
    return gui.GetPathToIconFile(out);
}

int SetDirectText(CStandardGUI_X& gui, bool on)
{
    gui.SetIsDirectText(on);
    return 0;
}

int SelectControl(CStandardGUI_X& gui, unsigned index)
{
    // The index is not checked here. The GUI's own result goes back to the caller, unlike the
    // indexed functions above, which answer kIndexOutOfRange themselves.
    return gui.SelectControl(index);
}

int ControlAutomationInfo(CStandardGUI_X& gui, void* record)
{
    // The record arrives untyped, so the caller must pass a ControllerAutomationInfoVer9; only
    // null can be caught here.
    return record != nullptr
               ? gui.GetControlAutomationInfo(static_cast<ControllerAutomationInfoVer9*>(record))
               : -4003;
}

} // namespace ZUPluginInfoGUI
