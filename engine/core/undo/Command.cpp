/*
 * Stores the name, id and confirm flag; a null name becomes empty.
 */
#include "engine/core/undo/Command.h"

namespace TQUndo
{

Command::Command(const char* name, int id)
    : m_Name(name != nullptr ? name : ""), m_CommandId(id), m_ConfirmFirst(false)
{
}

Command::~Command() = default;

} // namespace TQUndo
