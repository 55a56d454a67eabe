// The snapshot commands of the undo history: a snapshot's content handed back to the GUI to restore
// (reason 37), and a hot-snapshot assignment (reason 38).
#pragma once

#include "engine/core/undo/ZCUndoCmd.h"

namespace TQUndo
{

class ZCSnapShotUndoCmd : public ZCUndoCmd
{
public:
    using ZCUndoCmd::ZCUndoCmd;
    // Done when the GUI answers 0.
    bool Execute(bool redo) override;
};

class ZCHotSnapShotUndoCmd : public ZCUndoCmd
{
public:
    using ZCUndoCmd::ZCUndoCmd;
    bool Execute(bool redo) override;
};

} // namespace TQUndo
