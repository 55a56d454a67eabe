/*
 * Holds one copied item at a time, either an owned undo command or plug-in data, and empties
 * itself before taking the next.
 */
#include "engine/core/clipboard/ZCClipboard.h"

#include "engine/core/undo/Command.h"

ZCClipboard::ZCClipboard() : m_Type(ZCClipboardType_Empty), m_Command(nullptr) {}

ZCClipboard::~ZCClipboard()
{
    Clear();
}

void ZCClipboard::Clear()
{
    delete m_Command;
    m_Command = nullptr;
    m_Data.Clear();
    m_Type = ZCClipboardType_Empty;
}

void ZCClipboard::SetClipboardCommand(TQUndo::Command* command, ZCClipboardType type)
{
    // The command must not be the one already held, because Clear deletes that one.
    Clear();
    m_Command = command;
    m_Type = type;
}

void ZCClipboard::SetClipboardData(const ClipboardData& data, ZCClipboardType type)
{
    const ClipboardData copy(data); // the data may be this clipboard's own
    Clear();
    m_Data = copy;
    m_Type = type;
}

bool ZCClipboard::ExecuteClipboardCommand()
{
    return m_Command != nullptr && m_Command->Execute(false);
}
