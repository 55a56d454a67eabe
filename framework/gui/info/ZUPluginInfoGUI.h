// ZUPluginInfoGUI: the GUI's side of the plug-in information selectors, one function per selector,
// so the accessors reach the standard GUI in one place. Control indices out of range answer -5016.
#pragma once

namespace zxZefraV9_7
{
class ZCFixedStringBase;
}
class CStandardGUI_X;

namespace ZUPluginInfoGUI
{

int PresetChanged(CStandardGUI_X& gui, bool& out);
// The argument is the address of a ZCPoint2D<short>.
int ToolbarControlUnderPoint(CStandardGUI_X& gui, long pointAddress, bool& out);
int SelectedControl(CStandardGUI_X& gui, int& out);
// The control's LED code for the value in out (-1 when its map has none).
int ControlLedStateFromMap(CStandardGUI_X& gui, long index, int& inOut);
// The index of the control under the point at the address; -1 for none.
int ControlUnderPoint(CStandardGUI_X& gui, long pointAddress, int& out);
int ControlLeadParamID(CStandardGUI_X& gui, long index, unsigned long& out);
// The control's lead parameter's state for the real-world value in inOut.
int ControlStateFromRealWorldValue(CStandardGUI_X& gui, long index, double& inOut);
int PathToIconFile(CStandardGUI_X& gui, zxZefraV9_7::ZCFixedStringBase& out);
int SetDirectText(CStandardGUI_X& gui, bool on);
int SelectControl(CStandardGUI_X& gui, unsigned index);
int ControlAutomationInfo(CStandardGUI_X& gui, void* record);

} // namespace ZUPluginInfoGUI
