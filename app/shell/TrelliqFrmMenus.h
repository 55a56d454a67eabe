// The main window's menu bar.
#pragma once

class TrelliqFrm;
class ZCCustomMenuBar;
class wxFileHistory;
class wxMenuBar;

// The six menus in the bar's order, with every item, separator and first state; the recent sessions
// fill a submenu of File that the history uses. The automixer's item (and the separator before it)
// is there only when the engine has the automixer plug-in.
ZCCustomMenuBar* TQMakeMainMenuBar(wxFileHistory& recentSessions, bool withAutomixer);
// Each of the bar's menus gets its state and labels from the frame as the toolkit starts to show it,
// before it measures the menu, so the first opening already fits the new labels and their
// accelerators (the toolkit's open notice comes once the menu is laid out).
void TQUpdateMenusBeforeTheyAreMeasured(TrelliqFrm* frame, wxMenuBar* bar);
