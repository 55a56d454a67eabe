// The floating tool windows' common ground: their window style, their scaled fonts, and reading and
// storing the engine's preferences record with the failures logged as the windows report them.
#pragma once

#include "engineapi/TQCTypes.h"

#include <wx/frame.h>

// What the main frame passes: a borderless window that floats above the application's windows.
constexpr long TQ_TOOL_WINDOW_STYLE = wxBORDER_NONE | wxPOPUP_WINDOW;
// What each tool window adds, so that it stays above the main window with no taskbar entry.
constexpr long TQ_TOOL_WINDOW_FLOAT = wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR;

namespace tq_tool_window
{

// The whole record (cleared first); a failure is logged "Failed to query application preferences!".
int ReadPrefs(ZCTQ_APPLICATION_PREFERENCES& prefs);
// Stores the record, allowed in Show mode; a failure is logged "Failed to set application preferences!".
int StorePrefs(ZCTQ_APPLICATION_PREFERENCES& prefs);
// The engine handle the windows pass; null before the application started it.
void* Engine();
// points x the application's font scale, rounded to the nearest whole number.
int ScaledPointSize(int points);

} // namespace tq_tool_window
