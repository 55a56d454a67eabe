/*
 * Restores snapshots and hot snapshot assignments by filling an information record and passing it
 * to the GUI.
 */
#include "engine/core/undo/ZCSnapShotUndoCmds.h"

#include "engineapi/TQCTypes.h"
#include "session/records/SnapShotData.h"

#include <cstring>

namespace TQUndo
{

ZCSnapShotUndoCmd::~ZCSnapShotUndoCmd() = default;

void ZCSnapShotUndoCmd::SetContents(const tq_session::SnapShotData* before,
                                    const tq_session::SnapShotData* after)
{
    // Makes the command's own copies, so the caller's objects may go; null clears that side.
    m_Before.reset(before != nullptr ? new tq_session::SnapShotData(*before) : nullptr);
    m_After.reset(after != nullptr ? new tq_session::SnapShotData(*after) : nullptr);
}

bool ZCSnapShotUndoCmd::Execute(bool redo)
{
    ZCTQ_SNAPSHOT_INFO info;
    std::memset(&info, 0, sizeof info);
    // The command's index: the snapshot's number, or 1000 for a paste (the GUI chooses the place).
    info.index = (redo ? m_RedoData : m_UndoData).target;
    info.hotNumber = -1;
    tq_session::SnapShotData* content = (redo ? m_After : m_Before).get();
    // Content given by SetContents wins; otherwise the payload's memory block is passed.
    if (content != nullptr)
        info.content = content;
    else
        info.content = &(redo ? m_RedoData : m_UndoData).memory;
    // The record lives on the stack, so it is valid only during the callback. A non-zero answer
    // counts as failure.
    return DoCallback(TQC_REASON_SnapshotRestored, &info) == 0;
}

bool ZCHotSnapShotUndoCmd::Execute(bool redo)
{
    ZCTQ_SNAPSHOT_INFO info;
    std::memset(&info, 0, sizeof info);
    info.index = m_UndoData.target;
    // The snapshot number is the same both ways; only the hot number follows the direction.
    info.hotNumber = (redo ? m_RedoData : m_UndoData).subTarget;
    DoCallback(TQC_REASON_HotSnapshotRestored, &info);
    return true;
}

} // namespace TQUndo
