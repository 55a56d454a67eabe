#include "engine/core/undo/ZCSnapShotUndoCmds.h"

#include "engine/api/TQCTypes.h"

#include <cstring>

namespace TQUndo
{

bool ZCSnapShotUndoCmd::Execute(bool redo)
{
    ZCTQ_SNAPSHOT_INFO info;
    std::memset(&info, 0, sizeof info);
    info.index = m_UndoData.target;
    info.hotNumber = -1;
    info.content = &(redo ? m_RedoData : m_UndoData).memory;
    return DoCallback(37, &info) == 0;
}

bool ZCHotSnapShotUndoCmd::Execute(bool redo)
{
    ZCTQ_SNAPSHOT_INFO info;
    std::memset(&info, 0, sizeof info);
    info.index = m_UndoData.target;
    info.hotNumber = (redo ? m_RedoData : m_UndoData).subTarget;
    DoCallback(38, &info);
    return true;
}

} // namespace TQUndo
