/*
 * Replays rack changes through callbacks to the GUI rather than changing racks itself. Adding and
 * deleting share two helpers, used in opposite directions.
 */
#include "engine/core/undo/ZCRackUndoCmds.h"

#include "engineapi/TQCTypes.h"
#include "engine/core/core/ZCTrelliqCore.h"

#include <cstdint>
#include <cstring>

namespace TQUndo
{

namespace
{
// The rack index's place in a rack-information record.
constexpr size_t kRackIndexOffset = 64;
} // namespace

bool ZCAddRackUndoCmd::CreateRackAgain()
{
    // The engine holds this pointer only while the callback runs. It is cleared afterwards so that
    // a rack created later does not get this preset, and no pointer into the command is left
    // behind.
    if (m_Engine != nullptr)
        m_Engine->SetPresetForNewlyCreatedRack(&m_UndoData.memory);
    DoCallback(TQC_REASON_RackLoaded, m_RedoData.memory.GetPtr());
    if (m_Engine != nullptr)
        m_Engine->SetPresetForNewlyCreatedRack(nullptr);
    return true;
}

bool ZCAddRackUndoCmd::DeleteRackAgain()
{
    if (!Confirmed())
        return false;
    // Stays -1 when the record is shorter than 68 bytes, the offset of 64 plus four for the index.
    int32_t index = -1;
    if (m_RedoData.memory.GetPtrSize() >= kRackIndexOffset + sizeof index)
        std::memcpy(&index, m_RedoData.memory.GetPtr() + kRackIndexOffset, sizeof index);
    // The index itself travels in the pointer argument; it is not an address.
    DoCallback(TQC_REASON_RemoveRack, reinterpret_cast<void*>(static_cast<intptr_t>(index)));
    return true;
}

bool ZCAddRackUndoCmd::Execute(bool redo)
{
    return redo ? CreateRackAgain() : DeleteRackAgain();
}

bool ZCDeleteRackUndoCmd::Execute(bool redo)
{
    return redo ? DeleteRackAgain() : CreateRackAgain();
}

ZCGenericRackUndoCmd::ZCGenericRackUndoCmd(ZCTrelliqCore* engine, ZTUndoNotifyFunc notify, void* context,
                                           const UndoData& undo, const UndoData& redo, const char* name,
                                           int reason)
    : ZCUndoCmd(engine, notify, context, undo, redo, name), m_Reason(reason)
{
}

bool ZCGenericRackUndoCmd::Execute(bool redo)
{
    if (!Confirmed())
        return false;
    DoCallback(m_Reason, (redo ? m_RedoData : m_UndoData).memory.GetPtr());
    return true;
}

} // namespace TQUndo
