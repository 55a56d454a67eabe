// The main window's menu bar and the accelerators it adds of its own.
#pragma once

#include <wx/accel.h>

class ZCCustomMenuBar;
class wxFileHistory;

// The six menus in the bar's order, with every item, separator and first state; the recent sessions
// fill a submenu of File that the history uses. The automixer's item (and the separator before it)
// is there only when the engine has the automixer plug-in.
ZCCustomMenuBar* TQMakeMainMenuBar(wxFileHistory& recentSessions, bool withAutomixer);

// The frame's own accelerators: the punctuation keys of the menus' accelerators, which the toolkit's
// menus do not match as they are written.
wxAcceleratorTable TQMakeFallbackAccelerators();
