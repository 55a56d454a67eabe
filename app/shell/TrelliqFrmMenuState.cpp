// The main window's menu state: the undo and redo captions that Show mode and the rack view do not
// allow.
#include "app/shell/TrelliqFrm.h"

namespace
{

// The names of the undoable commands, as the engine and the windows start them.
const char* const kRackViewNames[] = {"Add Rack(s)",     "Delete Rack(s)",    "Paste Rack(s)",
                                      "Cut Rack(s)",     "Duplicate Rack(s)", "Change Rack Channels",
                                      "Change Rack Mode"};
const char* const kShowModeNames[] = {"Add Rack(s)",          "Delete Rack(s)",    "Paste Rack(s)",
                                      "Cut Rack(s)",          "Duplicate Rack(s)", "Cut Plug-in",
                                      "Insert Plug-in",       "Delete Plug-in",    "Replace Plug-In",
                                      "Duplicate Plug-in",    "Paste Plug-In",     "Enable/Disable Plug-in",
                                      "Change Rack Channels", "Change Rack Mode",  "Change Rack Group"};

// The label equals one of the Undo captions of the names, or one of their Redo captions.
template <size_t N> bool IsRestricted(const char* const (&names)[N], const wxString& label)
{
    for (const char* prefix : {"Undo ", "Redo "})
        for (const char* name : names)
            if (label == wxString(prefix) + name + (prefix[0] == 'U' ? "\tCtrl+Z" : "\tShift+Ctrl+Z"))
                return true;
    return false;
}

} // namespace

bool TrelliqFrm::IsRestrictedUndoRedoMenuItemInShowMode(const wxString& label)
{
    return IsRestricted(kShowModeNames, label);
}

bool TrelliqFrm::IsRestrictedUndoRedoMenuItemInRackMode(const wxString& label)
{
    return IsRestricted(kRackViewNames, label);
}
