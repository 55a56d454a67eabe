/*
 * Undoes or redoes a chain edit by setting the whole stored preset, not by reversing the single
 * step. Execute may ask for consent, closes the plug-in window where needed, sets the preset and
 * then tells the engine what changed. The kind of edit is read from the redo data's command id in
 * both directions.
 */
#include "engine/core/undo/ZCRackPresetUndoCmd.h"

#include "engine/core/core/ZCTrelliqCore.h"
#include "engine/core/rack/ZCTrelliqRack.h"

namespace TQUndo
{

// Undoing a delete is an insert and the reverse, so these two kinds swap 0 and 2 with the
// direction; the others ignore it.
int ZCRackPresetUndoCmd::ContentAction(int kind, bool redo)
{
    switch (kind)
    {
    case eRackPresetDelete:
        return redo ? 2 : 0;
    case eRackPresetInsert:
        return redo ? 0 : 2;
    case eRackPresetMove:
        return 3;
    case eRackPresetLoad:
        return 4;
    case eRackPresetReplace:
        return 6;
    case eRackPresetEnable:
        return 5;
    default:
        return 0;
    }
}

bool ZCRackPresetUndoCmd::Execute(bool redo)
{
    if (m_Engine == nullptr)
        return true;
    // Read before the preset and the notifications can change it.
    const bool snapshotDirty = m_Engine->IsSnapshotDirty();
    ZCTrelliqRack* rack = m_Engine->UndoTargetRack(m_UndoData.target);
    if (rack == nullptr)
        return true;
    const int kind = m_RedoData.commandId;
    const int undoSlot = m_UndoData.subTarget;
    const int redoSlot = m_RedoData.subTarget;
    // A refusal leaves here with the chain untouched and stops a surrounding batch.
    if (m_ConfirmFirst && !m_Engine->OnRackCmdRackContentAboutToChange(rack, ContentAction(kind, redo), -1))
        return false;
    // Stays -1 where no single slot is concerned: a move, a load, an undone delete or a redone
    // insert.
    int concerned = -1;
    if (kind == eRackPresetReplace || kind == eRackPresetEnable)
        concerned = undoSlot;
    else if (kind == eRackPresetDelete && redo)
        concerned = redoSlot;
    else if (kind == eRackPresetInsert && !redo)
        concerned = undoSlot;
    if ((concerned != -1 && rack->GetSelectedPlugin() == concerned) || rack->IsMonoToStereo())
        rack->ClosePlugUI();
    rack->SetPreset(redo ? m_RedoData.memory : m_UndoData.memory);
    switch (kind)
    {
    case eRackPresetInsert:
        if (redo)
            m_Engine->OnRackCmdPlugAdded(rack, undoSlot);
        else
            m_Engine->OnRackCmdPlugDeleted(rack, undoSlot);
        break;
    case eRackPresetDelete:
        if (redo)
            m_Engine->OnRackCmdPlugDeleted(rack, redoSlot);
        else
            m_Engine->OnRackCmdPlugAdded(rack, redoSlot);
        break;
    case eRackPresetMove:
        // With undo slot 1 and redo slot 4, redo passes (4, 1) and undo (1, 4).
        if (redo)
            m_Engine->OnRackCmdPlugMoved(rack, redoSlot, undoSlot, true);
        else
            m_Engine->OnRackCmdPlugMoved(rack, undoSlot, redoSlot, true);
        break;
    case eRackPresetLoad:
        m_Engine->OnRackCmdLoadRackPreset(rack);
        break;
    case eRackPresetReplace:
        m_Engine->OnRackCmdPlugReplaced(rack, undoSlot);
        break;
    case eRackPresetEnable:
        m_Engine->OnRackCmdPlugEnableDisabled(rack, undoSlot);
        break;
    default:
        break;
    }
    // These edits put the earlier dirty state back; a load or enable keeps what its notification
    // left.
    if (kind == eRackPresetInsert || kind == eRackPresetDelete || kind == eRackPresetMove ||
        kind == eRackPresetReplace)
        m_Engine->SetSnapshotDirty(snapshotDirty, true);
    m_Engine->OnRackCmdPropagatePluginTypes(rack, false);
    return true;
}

} // namespace TQUndo
