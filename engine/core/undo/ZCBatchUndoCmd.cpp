/*
 * Runs its owned commands as one undo step and deletes them with itself.
 */
#include "engine/core/undo/ZCBatchUndoCmd.h"

namespace TQUndo
{

ZCBatchUndoCmd::ZCBatchUndoCmd(ZCTrelliqCore* engine, ZTUndoNotifyFunc notify, void* context,
                               const UndoData& undo, const UndoData& redo, const char* name)
    : ZCUndoCmd(engine, notify, context, undo, redo, name), m_References(0)
{
}

ZCBatchUndoCmd::~ZCBatchUndoCmd()
{
    for (Command* command : m_Commands)
        delete command;
}

bool ZCBatchUndoCmd::Execute(bool redo)
{
    const size_t n = m_Commands.size();
    for (size_t i = 0; i < n; ++i)
    {
        // With three commands undo takes 2, 1, 0, so later changes are unwound before those they
        // were built on.
        Command* command = m_Commands[redo ? i : n - 1 - i];
        // Set afresh on each run, because the command that goes first differs between undo and
        // redo.
        command->SetConfirmFirst(i == 0);
        if (!command->Execute(redo))
            return false;
    }
    return true;
}

void ZCBatchUndoCmd::PrependCommand(Command* command)
{
    // Null is ignored, so Execute needs no check.
    if (command != nullptr)
        m_Commands.push_front(command);
}

void ZCBatchUndoCmd::AppendCommand(Command* command)
{
    if (command != nullptr)
        m_Commands.push_back(command);
}

} // namespace TQUndo
