/*
 * Fills and copies the payload fields of an undo command; an element or memory block that a
 * constructor is not given stays default-constructed.
 */
#include "engine/core/undo/UndoData.h"

using namespace zxZefraV9_7;

namespace TQUndo
{

UndoData::UndoData(int id, int target_) : target(target_), subTarget(0), commandId(id) {}

// The sub-target comes before the target: (11, 2, 5) gives target 5 and subTarget 2.
UndoData::UndoData(int id, int a, int target_) : target(target_), subTarget(a), commandId(id) {}

// Payloads with an element or memory but no sub-target get -1, whereas the plain form gives 0.
UndoData::UndoData(int id, const XML::CXMLElement& element_, int target_)
    : target(target_), subTarget(-1), commandId(id), element(element_)
{
}

UndoData::UndoData(int id, const Utils::ZCStMemObj& memory_, int target_)
    : target(target_), subTarget(-1), commandId(id), memory(memory_)
{
}

UndoData::UndoData(int id, const Utils::ZCStMemObj& memory_, int a, int target_)
    : target(target_), subTarget(a), commandId(id), memory(memory_)
{
}

UndoData::UndoData(const UndoData& other)
    : target(other.target), subTarget(other.subTarget), commandId(other.commandId), element(other.element),
      memory(other.memory)
{
}

UndoData& UndoData::operator=(const UndoData& other)
{
    if (this != &other)
    {
        target = other.target;
        commandId = other.commandId;
        element = other.element;
        memory = other.memory;
        subTarget = other.subTarget;
    }
    return *this;
}

} // namespace TQUndo
