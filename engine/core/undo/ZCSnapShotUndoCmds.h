// The snapshot commands of the undo history: a snapshot's content handed back to the GUI to restore
// (reason 37), and a hot-snapshot assignment (reason 38).
#pragma once

#include "engine/core/undo/ZCUndoCmd.h"

#include <memory>

namespace tq_session
{
class SnapShotData;
}

namespace TQUndo
{

class ZCSnapShotUndoCmd : public ZCUndoCmd
{
public:
    using ZCUndoCmd::ZCUndoCmd;
    ~ZCSnapShotUndoCmd() override;
    // Done when the GUI answers 0. The GUI gets the snapshot's content before (undo) or after (redo):
    // the command's own copy of it when it holds one, else the payload's memory.
    bool Execute(bool redo) override;
    // Copies of the content before and after (either may be null).
    void SetContents(const tq_session::SnapShotData* before, const tq_session::SnapShotData* after);
    const tq_session::SnapShotData* GetContent(bool redo) const { return (redo ? m_After : m_Before).get(); }

private:
    std::unique_ptr<tq_session::SnapShotData> m_Before;
    std::unique_ptr<tq_session::SnapShotData> m_After;
};

class ZCHotSnapShotUndoCmd : public ZCUndoCmd
{
public:
    using ZCUndoCmd::ZCUndoCmd;
    bool Execute(bool redo) override;
};

} // namespace TQUndo
