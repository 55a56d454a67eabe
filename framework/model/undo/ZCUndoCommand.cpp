// The undo command base.
#include "framework/model/undo/ZCUndoCommand.h"

namespace zxUndo
{

Command::Command(const char* name, uint32_t type) : m_Name(name), m_Type(type) {}

Command::~Command() {}

void Command::SetEvents(const ZTEventSet& events)
{
    m_Events = events;
}

} // namespace zxUndo
