// TQUndo::Command: one step of the engine's undo history, undone or redone by Execute.
#pragma once

#include "foundation/base/ZCFixedString.h"

namespace TQUndo
{

class Command
{
public:
    explicit Command(const char* name, int id = 0);
    virtual ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // Redo (true) or undo (false); true when the change was made.
    virtual bool Execute(bool redo) = 0;

    const zxZefraV9_7::ZCFixedString<63>& GetName() const { return m_Name; }
    int GetCommandId() const { return m_CommandId; }
    bool GetConfirmFirst() const { return m_ConfirmFirst; }
    // When set, the command asks whether the rack content may change before it acts.
    void SetConfirmFirst(bool confirm) { m_ConfirmFirst = confirm; }

protected:
    zxZefraV9_7::ZCFixedString<63> m_Name;
    int m_CommandId;
    bool m_ConfirmFirst;
};

} // namespace TQUndo
