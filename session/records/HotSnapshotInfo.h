// HotSnapshotInfo: one hot-snapshot assignment (hot number to snapshot number).
#pragma once

namespace tq_session
{

struct HotSnapshotInfo
{
    int m_hot_snapshot_number;
    int m_snapshot_number;
};

} // namespace tq_session
