/*
 * Moves owned commands between an undo and a redo stack as they are executed. A new command enters
 * through InsertCommand, which drops the redo stack. The clean distance counts the steps from the
 * clean state, 0 meaning not dirty.
 */
#include "engine/core/undo/ZCUndoManager.h"

#include "engine/core/undo/Command.h"

using zxZefraV9_7::ZCFixedString;

namespace TQUndo
{

ZCUndoManager::ZCUndoManager() : m_UndoLevel(1), m_CleanDistance(0), m_Executing(false), m_Active(false) {}

ZCUndoManager::~ZCUndoManager()
{
    Clear();
}

void ZCUndoManager::Destroy(std::deque<Command*>& stack)
{
    for (Command* command : stack)
        delete command;
    stack.clear();
}

void ZCUndoManager::Clear()
{
    Destroy(m_UndoStack);
    Destroy(m_RedoStack);
}

void ZCUndoManager::InsertCommand(Command* command, EInsertToStackType)
{
    if (command == nullptr)
        return;
    // Ownership has already passed to the manager, so a refused command is deleted and the caller
    // must not use it again.
    if (!m_Active || m_Executing)
    {
        delete command;
        return;
    }
    AddUndo(command);
    // Must follow AddUndo, which still needs the size of the redo stack.
    Destroy(m_RedoStack);
}

void ZCUndoManager::MakeRoom()
{
    if (m_UndoLevel == 0)
        return;
    // With a level of 3 and 3 commands stored, the oldest goes, leaving 2 and space for one.
    while (!m_UndoStack.empty() && m_UndoStack.size() >= m_UndoLevel)
    {
        delete m_UndoStack.front();
        m_UndoStack.pop_front();
    }
}

void ZCUndoManager::AddUndo(Command* command)
{
    MakeRoom();
    if (m_UndoLevel == 0)
        delete command; // a level of 0 keeps nothing
    else
        m_UndoStack.push_back(command);
    // The clean state lies among the redo commands about to be destroyed, so undoing must not
    // bring the distance to 0. Clean at 3 commands, one undone, one inserted: 1 + 3 + 1 = 5, and
    // undoing all 3 leaves 2.
    if (m_CleanDistance < 0 && !m_RedoStack.empty())
        m_CleanDistance = 1 + int(m_UndoStack.size()) + int(m_RedoStack.size());
    else
        ++m_CleanDistance;
}

bool ZCUndoManager::Undo()
{
    if (m_UndoStack.empty())
        return false;
    Command* command = m_UndoStack.back();
    m_Executing = true;
    const bool done = command->Execute(false);
    m_Executing = false;
    // A failed command stays on its stack with the distance unchanged, so it can be tried again.
    if (!done)
        return false;
    m_UndoStack.pop_back();
    --m_CleanDistance;
    m_RedoStack.push_back(command);
    return true;
}

bool ZCUndoManager::Redo()
{
    if (m_RedoStack.empty())
        return false;
    Command* command = m_RedoStack.back();
    m_Executing = true;
    const bool done = command->Execute(true);
    m_Executing = false;
    if (!done)
        return false;
    m_RedoStack.pop_back();
    // Needed when the level was lowered after the undo.
    MakeRoom();
    m_UndoStack.push_back(command);
    ++m_CleanDistance;
    return true;
}

ZCFixedString<255> ZCUndoManager::GetUndoCommandName(unsigned long n) const
{
    if (n >= m_UndoStack.size())
        return ZCFixedString<255>();
    return ZCFixedString<255>(m_UndoStack[m_UndoStack.size() - 1 - n]->GetName());
}

ZCFixedString<255> ZCUndoManager::GetRedoCommandName(unsigned long n) const
{
    if (n >= m_RedoStack.size())
        return ZCFixedString<255>();
    return ZCFixedString<255>(m_RedoStack[m_RedoStack.size() - 1 - n]->GetName());
}

} // namespace TQUndo
