// What the snapshot windows share: the engine handle, the scaled font size and the snapshot record
// read with its failure logged.
#pragma once

#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "engineapi/TQCApi.h"

#include <cmath>
#include <cstring>

namespace tq_snapshots
{

inline void* Engine()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

// A nominal size n as round(n x the application's font scale) points, halves away from zero.
inline int ScaledPoints(double points)
{
    const double scale = gpTheApp != nullptr && gpTheApp->m_fFontScale > 0 ? gpTheApp->m_fFontScale : 1.0;
    return static_cast<int>(std::lround(points * scale));
}

// Clears the record and reads the snapshot; a failure is logged with the caller's text and leaves
// the record cleared.
inline bool ReadSnapshot(int number, ZCTQ_SNAPSHOT_INFO& info, const char* failureText)
{
    std::memset(&info, 0, sizeof info);
    if (TQCGetSnapshotInfo(Engine(), number, &info) == 0)
    {
        info.name[sizeof info.name - 1] = '\0';
        info.note[sizeof info.note - 1] = '\0';
        return true;
    }
    std::memset(&info, 0, sizeof info);
    TQCLogString(Engine(), 3, failureText, "TQSnapshotReads.h", __LINE__);
    return false;
}

// The current snapshot, -1 when there is none or it cannot be read (logged).
inline int CurrentSnapshot(bool* changed = nullptr)
{
    int number = -1;
    if (TQCGetCurrentSnapshot(Engine(), &number, changed) != 0)
    {
        TQCLogString(Engine(), 3, "TQCGetCurrentSnapshot() failed, Unable to Retrieve Current Snapshot",
                     "TQSnapshotReads.h", __LINE__);
        number = -1;
    }
    return number;
}

} // namespace tq_snapshots
