// TQUndo::ZCRackPresetUndoCmd: a chain edit of a rack, undone and redone by setting the rack's chain
// preset before or after and telling the engine which slot changed how.
#pragma once

#include "engine/core/undo/ZCUndoCmd.h"

namespace TQUndo
{

class ZCRackPresetUndoCmd : public ZCUndoCmd
{
public:
    using ZCUndoCmd::ZCUndoCmd;
    bool Execute(bool redo) override;

    // The content-change action put to the engine for the edit kind in that direction.
    static int ContentAction(int kind, bool redo);
};

} // namespace TQUndo
