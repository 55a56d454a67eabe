/*
 * Replays plug-in values by looking up the rack when the command runs and sending it one
 * controller value. A missing engine, rack or usable record still answers true, so a batch goes
 * on.
 */
#include "engine/core/undo/ZCPlugAutomationUndoCmds.h"

#include "engine/core/core/ZCTrelliqCore.h"
#include "engine/core/rack/ZCTrelliqRack.h"
#include "pluginapi/ZSChainerInfo.h"

#include <cstring>

namespace TQUndo
{

namespace
{

ZCTrelliqRack* TargetRack(ZCTrelliqCore* engine, int index)
{
    return engine != nullptr ? engine->UndoTargetRack(index) : nullptr;
}

} // namespace

bool ZCPlugAutomationUndoCmd::Execute(bool)
{
    // The value comes from the undo data's sub-target, the slot from the redo data's.
    if (ZCTrelliqRack* rack = TargetRack(m_Engine, m_UndoData.target))
        rack->SendControllerValue(m_UndoData.subTarget, m_RedoData.subTarget);
    return true;
}

bool ZCHotPlugAutomationUndoCmd::Execute(bool redo)
{
    ZCTrelliqRack* rack = TargetRack(m_Engine, m_UndoData.target);
    if (rack == nullptr)
        return true;
    const char* record = m_UndoData.memory.GetPtr();
    if (record == nullptr ||
        m_UndoData.memory.GetPtrSize() < ZSChainerInfo::kOverlaidDoubleOffset + sizeof(double))
        return true;
    int32_t value = 0;
    // The value for undo lies at byte 24, for redo at 28; memcpy avoids relying on alignment.
    std::memcpy(&value, record + (redo ? 28 : 24), sizeof value);
    double slot = 0.0;
    std::memcpy(&slot, record + ZSChainerInfo::kOverlaidDoubleOffset, sizeof slot);
    // The record holds the slot as a double.
    rack->SendControllerValue(value, static_cast<int>(slot));
    return true;
}

} // namespace TQUndo
