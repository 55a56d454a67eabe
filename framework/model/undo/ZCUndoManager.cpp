// The standard undo manager.
#include "framework/model/undo/ZCUndoManager.h"

using zxZefraV9_7::ZCFixedString;

namespace zxUndo
{

// Moves owned snapshots between an undo list, the present state and a redo list. A new command
// becomes the present state and pushes the former one onto the undo list; Undo and Redo execute
// the snapshot at the back of their list and make it present. The first insertion therefore gives
// nothing to undo.
ZCUndoManager::ZCUndoManager() : m_UndoLevel(1), m_DirtyCounter(0), m_PresentState(nullptr) {}

ZCUndoManager::~ZCUndoManager()
{
    delete m_PresentState;
    for (Command* command : m_UndoList)
        delete command;
    ClearRedo();
}

void ZCUndoManager::ClearRedo()
{
    for (Command* command : m_RedoList)
        delete command;
    m_RedoList.clear();
}

void ZCUndoManager::AddUndo(Command* command)
{
    // A level of 0 keeps nothing; the change still counts for the dirty state.
    if (m_UndoLevel == 0)
        delete command;
    else
    {
        // A lowered level takes effect here, not when it is set: with three steps stored and a
        // level of 2, two are dropped before the push.
        while (!m_UndoList.empty() && m_UndoList.size() >= m_UndoLevel)
        {
            delete m_UndoList.front();
            m_UndoList.pop_front();
        }
        m_UndoList.push_back(command);
    }
    ++m_DirtyCounter;
}

void ZCUndoManager::InsertCommand(Command* command, EInsertToStackType mode)
{
    if (command == nullptr)
        return;
    // Events go in before the comparisons below, because SetEvents may rename the command and
    // IsSameType may compare names.
    command->SetEvents(m_PendingEvents);
    m_PendingEvents.clear();
    if (mode == eInsertPush)
    {
        if (m_PresentState != nullptr && *command == *m_PresentState)
        {
            // An equal push changes no state, so the redo list survives, but the pending events
            // are already used up.
            delete command;
            return;
        }
    }
    else if (m_PresentState != nullptr && command->IsSameType(m_PresentState) && m_RedoList.empty())
    {
        // The replaced snapshot skips the undo list, so a run of like commands undoes in one step.
        // After an undo the redo list is not empty, and a new step starts instead.
        delete m_PresentState;
        m_PresentState = nullptr;
    }
    if (m_PresentState != nullptr)
        AddUndo(m_PresentState);
    m_PresentState = command;
    ClearRedo();
}

void ZCUndoManager::Undo()
{
    if (m_UndoList.empty())
        return;
    --m_DirtyCounter;
    Command* command = m_UndoList.back();
    m_UndoList.pop_back();
    command->Execute();
    if (m_PresentState != nullptr)
        m_RedoList.push_back(m_PresentState);
    m_PresentState = command;
}

void ZCUndoManager::Redo()
{
    if (m_RedoList.empty())
        return;
    ++m_DirtyCounter;
    Command* command = m_RedoList.back();
    m_RedoList.pop_back();
    command->Execute();
    if (m_PresentState != nullptr)
        AddUndo(m_PresentState);
    m_PresentState = command;
}

ZCFixedString<255> ZCUndoManager::GetUndoCommandName(unsigned long position) const
{
    if (position >= m_UndoList.size())
        return ZCFixedString<255>();
    // With A and B in the list and C present, position 0 gives B's name and position 1 gives C's.
    if (position + 1 < m_UndoList.size())
        return m_UndoList[position + 1]->GetName();
    return GetLastUndoCommandName();
}

ZCFixedString<255> ZCUndoManager::GetLastUndoCommandName() const
{
    return m_PresentState != nullptr ? m_PresentState->GetName() : ZCFixedString<255>();
}

ZCFixedString<255> ZCUndoManager::GetRedoCommandName(unsigned long position) const
{
    if (position >= m_RedoList.size())
        return ZCFixedString<255>();
    // No shift is needed here, as redo entries are the states after their steps. The last position
    // is the next redo.
    return m_RedoList[position]->GetName();
}

void ZCUndoManager::addEvent(const zxZefraV9_7::ZCFixedStringBase& name)
{
    m_PendingEvents.insert(ZCFixedString<63>(name));
}

void ZCUndoManager::addEvent(const char* name)
{
    if (name != nullptr)
        m_PendingEvents.insert(ZCFixedString<63>(name));
}

} // namespace zxUndo
