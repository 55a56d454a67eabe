// ZCClipboard: what the user copied: one plug-in (its data), or racks or snapshots (a batch of undo
// commands whose undo direction re-creates them).
#pragma once

#include "engineapi/TQCTypes.h"
#include "engine/core/clipboard/ClipboardData.h"

namespace TQUndo
{
class Command;
}

class ZCClipboard
{
public:
    ZCClipboard();
    ~ZCClipboard();
    ZCClipboard(const ZCClipboard&) = delete;
    ZCClipboard& operator=(const ZCClipboard&) = delete;

    ZCClipboardType GetClipboardContentType() const { return m_Type; }
    // Clear, then take the command (ownership) or a copy of the data, and the type.
    void SetClipboardCommand(TQUndo::Command* command, ZCClipboardType type);
    void SetClipboardData(const ClipboardData& data, ZCClipboardType type);
    void GetClipboardData(ClipboardData& out) const { out = m_Data; }
    const ClipboardData& Data() const { return m_Data; }
    // Runs the command in its undo direction; false without a command.
    bool ExecuteClipboardCommand();
    void Clear();
    void ClearClipboard() { Clear(); }

private:
    ZCClipboardType m_Type;
    TQUndo::Command* m_Command;
    ClipboardData m_Data;
};
