// The factories that turn the GUI tree's class names into new controls ("Class" "Type") and toolbar
// buttons ("ToolButton" "type") for a GUI, after the plug-in's own classes (CStandardGUI_X::MakeControl).
//
// To add a control class: its class in a folder of its own concern under framework/gui/ (one class
// per header and source pair, derived from cControl_X); its row in kControls (a toolbar button's in
// kToolbarButtons) in ZUControlFactories.cpp, under the name GUI trees write; its family's fuzz
// harness in tests/fuzz (fader_controls, gui_vector_controls, gui_knobs_scroll, toolbar_buttons,
// graph_primitives, or a new one with its seed corpus), which gui_factories_fuzz reaches through the
// tables as well; its tests in tests/framework/gui/<folder>, on GUI-tree snippets read into a test GUI.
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
