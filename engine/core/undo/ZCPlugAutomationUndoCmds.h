// The plug-in commands of the undo history: a slot value sent back to the rack's chainer (a
// plug-in's recall-safe flag), and a hot plug-in assignment sent back from the chainer's own record.
#pragma once

#include "engine/core/undo/ZCUndoCmd.h"

namespace TQUndo
{

class ZCPlugAutomationUndoCmd : public ZCUndoCmd
{
public:
    using ZCUndoCmd::ZCUndoCmd;
    bool Execute(bool redo) override;
};

class ZCHotPlugAutomationUndoCmd : public ZCUndoCmd
{
public:
    using ZCUndoCmd::ZCUndoCmd;
    bool Execute(bool redo) override;
};

} // namespace TQUndo
