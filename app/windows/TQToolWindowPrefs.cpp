/*
 * Gives the tool windows the engine handle, scaled font sizes and the preferences record;
 * StorePrefs writes the whole record, so a window reads it, changes its own fields and stores it.
 */
#include "app/windows/TQToolWindowPrefs.h"

#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"

#include <cmath>
#include <cstring>

namespace tq_tool_window
{

void* Engine()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

int ScaledPointSize(int points)
{
    // Without an application or a positive scale, 1.0 is used; 10 points at 1.25 give 12.5,
    // rounded to 13.
    const float scale = gpTheApp != nullptr && gpTheApp->m_fFontScale > 0 ? gpTheApp->m_fFontScale : 1.0f;
    return static_cast<int>(std::lround(points * scale));
}

int ReadPrefs(ZCTQ_APPLICATION_PREFERENCES& prefs)
{
    std::memset(&prefs, 0, sizeof prefs);
    const int result = TQCGetApplicationPrefs(Engine(), &prefs);
    if (result != 0)
        TQ_SHELL_LOG(Engine(), 3, "Failed to query application preferences!");
    return result;
}

int StorePrefs(ZCTQ_APPLICATION_PREFERENCES& prefs)
{
    const int result = TQCSetApplicationPrefs(Engine(), &prefs, true);
    if (result != 0)
        TQ_SHELL_LOG(Engine(), 3, "Failed to set application preferences!");
    return result;
}

} // namespace tq_tool_window
