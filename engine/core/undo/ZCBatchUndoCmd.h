// TQUndo::ZCBatchUndoCmd: several commands undone and redone as one, opened and closed by nested
// brackets (the nesting count).
#pragma once

#include "engine/core/undo/ZCUndoCmd.h"

#include <deque>

namespace TQUndo
{

class ZCBatchUndoCmd : public ZCUndoCmd
{
public:
    ZCBatchUndoCmd(ZCTrelliqCore* engine, ZTUndoNotifyFunc notify, void* context, const UndoData& undo,
                   const UndoData& redo, const char* name);
    ~ZCBatchUndoCmd() override;

    // Redo runs the commands first to last, undo last to first; the first run confirms, the others
    // do not; the first failure stops the batch (what ran stays applied).
    bool Execute(bool redo) override;

    // Take ownership of the command.
    void PrependCommand(Command* command);
    void AppendCommand(Command* command);
    size_t CommandCount() const { return m_Commands.size(); }
    Command* CommandAt(size_t index) const { return index < m_Commands.size() ? m_Commands[index] : nullptr; }

    void AddBatchReference() { ++m_References; }
    void ReleaseBatchReference()
    {
        if (m_References > 0)
            --m_References;
    }
    int GetBatchReference() const { return m_References; }

private:
    std::deque<Command*> m_Commands;
    int m_References;
};

} // namespace TQUndo
