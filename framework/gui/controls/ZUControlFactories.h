// The factories that turn the GUI tree's class names into new controls ("Class" "Type") and toolbar
// buttons ("ToolButton" "type") for a GUI, after the plug-in's own classes (CStandardGUI_X::MakeControl).
#pragma once

namespace zxZefraV9_7
{
class ZCFixedStringBase;
}

class cControl_X;
class CStandardGUI_X;

// A new control of the named class for the GUI, owned by the caller; null for a name it does not know
// (whole name, case-sensitive).
cControl_X* CreateDefaultControls(const zxZefraV9_7::ZCFixedStringBase& className, CStandardGUI_X* gui);
// A new toolbar button of the named type for the GUI, owned by the caller; null for a type it does not
// know.
cControl_X* CreateDefaultToolbarButtons(const zxZefraV9_7::ZCFixedStringBase& type, CStandardGUI_X* gui);
