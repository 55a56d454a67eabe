// The main window's menu bar.
#pragma once

class ZCCustomMenuBar;
class wxFileHistory;

// The six menus in the bar's order, with every item, separator and first state; the recent sessions
// fill a submenu of File that the history uses. The automixer's item (and the separator before it)
// is there only when the engine has the automixer plug-in.
ZCCustomMenuBar* TQMakeMainMenuBar(wxFileHistory& recentSessions, bool withAutomixer);
