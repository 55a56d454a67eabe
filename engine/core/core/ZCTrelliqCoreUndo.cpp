// The engine's undo and redo: recording commands (into the open batch or the history), the
// brackets around compound operations, and undo and redo for the GUI.
#include "engine/core/core/ZCTrelliqCore.h"

#include "engine/core/rack/ZCTrelliqRack.h"
#include "engine/core/undo/ZCBatchUndoCmd.h"
#include "engine/core/undo/ZCSnapShotUndoCmds.h"
#include "engine/core/undo/ZCUndoManager.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <cstring>
#include <string>

using namespace zxZefraV9_7;
using TQUndo::UndoData;
using TQUndo::ZCBatchUndoCmd;
using TQUndo::ZCUndoCmd;

namespace
{

// Turns changes in the engine into undo commands and decides where each one goes. The
// AddUndoCommand overloads pack a before and an after state, in different forms, into one command
// and pass it to PlaceUndoCommand, which puts it into a batch or the history. BeginUndoableCommand
// and EndUndoableCommand bracket a compound operation, so that the commands recorded in between
// become one step in m_OpenBatch. Rack changes come in through the OnRack methods, which add the
// rack's index as the target.
const char* const kUndoSource = "engine/core/core/ZCTrelliqCoreUndo";

// The buffer must hold at least 64 characters: up to 63 of the name and the NUL.
void CopyName(char* out, const ZCFixedStringBase& name)
{
    const size_t n = name.length() < 63 ? name.length() : 63;
    std::memcpy(out, name.c_str(), n);
    out[n] = 0;
}

// The preset as the engine's XML writer gives it (the text itself when it does not parse), so
// that presets written by different writers compare by content.
std::string Normalised(const Utils::ZCStConstMemObj& preset)
{
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    // An empty preset is never given to the parser. Like a text that fails to parse, it is
    // compared by its raw bytes.
    if (preset.Empty() || builder.BuildFromSingleBuffer(preset.GetPtr(), preset.GetPtrSize()) != eNoErr)
        return std::string(preset.GetPtr() != nullptr ? preset.GetPtr() : "", preset.GetPtrSize());
    std::string text;
    builder.WriteToString(text);
    return text;
}

} // namespace

// Takes over the command, so callers must not use it afterwards. A batch passed in comes first and
// gets the command at its front; next comes the open batch, which gets it at its end, and then the
// history. A null command is accepted and does nothing.
ZTErr ZCTrelliqCore::PlaceUndoCommand(TQUndo::ZCUndoCmd* command, ZCBatchUndoCmd* batch)
{
    if (command == nullptr)
        return eNoErr;
    if (batch != nullptr)
        batch->PrependCommand(command);
    else if (m_OpenBatch != nullptr)
        m_OpenBatch->AppendCommand(command);
    else if (m_UndoManager != nullptr)
        m_UndoManager->InsertCommand(command, TQUndo::eInsertPush);
    else
        delete command; // shut-down: the history is gone
    return eNoErr;
}

// The cast relies on CreateCommand returning a ZCBatchUndoCmd for the id eUndoBatch. The batch
// belongs to the caller until it is inserted or deleted.
TQUndo::ZCBatchUndoCmd* ZCTrelliqCore::NewBatchUndoCommand(const char* name)
{
    return static_cast<ZCBatchUndoCmd*>(ZCUndoCmd::CreateCommand(
        this, m_Callback, m_Context, UndoData(TQUndo::eUndoBatch, TQUndo::kSessionTarget),
        UndoData(TQUndo::eUndoBatch, TQUndo::kSessionTarget), name));
}

ZTErr ZCTrelliqCore::AddUndoCommand(int undoId, int redoId, int target)
{
    ZCUndoCmd* command = ZCUndoCmd::CreateCommand(this, m_Callback, m_Context, UndoData(undoId, target),
                                                  UndoData(redoId, target), nullptr);
    return PlaceUndoCommand(command, nullptr);
}

// The value a goes with the undo side and b with the redo side; both sides share the target.
ZTErr ZCTrelliqCore::AddUndoCommand(int undoId, int redoId, int a, int b, int target, const char* name)
{
    ZCUndoCmd* command = ZCUndoCmd::CreateCommand(this, m_Callback, m_Context, UndoData(undoId, a, target),
                                                  UndoData(redoId, b, target), name);
    return PlaceUndoCommand(command, nullptr);
}

ZTErr ZCTrelliqCore::AddUndoCommand(int undoId, int redoId, const XML::CXMLElement& before,
                                    const XML::CXMLElement& after, int target, const char* name)
{
    return AddUndoCommand(undoId, redoId, before, after, target, nullptr, name);
}

ZTErr ZCTrelliqCore::AddUndoCommand(int undoId, int redoId, const XML::CXMLElement& before,
                                    const XML::CXMLElement& after, int target, ZCBatchUndoCmd* batch,
                                    const char* name)
{
    ZCUndoCmd* command = ZCUndoCmd::CreateCommand(
        this, m_Callback, m_Context, UndoData(undoId, before, target), UndoData(redoId, after, target), name);
    return PlaceUndoCommand(command, batch);
}

// Each side carries a memory block and one number: before with a for undo, after with b for redo.
ZTErr ZCTrelliqCore::AddUndoCommand(int undoId, int redoId, const Utils::ZCStMemObj& before,
                                    const Utils::ZCStMemObj& after, int a, int b, int target,
                                    const char* name)
{
    ZCUndoCmd* command =
        ZCUndoCmd::CreateCommand(this, m_Callback, m_Context, UndoData(undoId, before, a, target),
                                 UndoData(redoId, after, b, target), name);
    return PlaceUndoCommand(command, nullptr);
}

ZTErr ZCTrelliqCore::AddUndoCommand(int undoId, int redoId, const Utils::ZCStMemObj& before,
                                    const Utils::ZCStMemObj& after, int target, ZCBatchUndoCmd* batch,
                                    const char* name)
{
    ZCUndoCmd* command = ZCUndoCmd::CreateCommand(
        this, m_Callback, m_Context, UndoData(undoId, before, target), UndoData(redoId, after, target), name);
    return PlaceUndoCommand(command, batch);
}

// Uses the rack's index as the target, so that undo and redo find the rack by number and not by
// pointer.
ZTErr ZCTrelliqCore::OnRackAddUndoCommand(ZCTrelliqRack* rack, int undoId, int redoId, int a, int b,
                                          const char* name)
{
    if (rack == nullptr)
        return -1;
    return AddUndoCommand(undoId, redoId, a, b, rack->GetRackIndex(), name);
}

ZTErr ZCTrelliqCore::OnRackAddUndoCommand(ZCTrelliqRack* rack, int undoId, int redoId,
                                          const Utils::ZCStMemObj& before, const Utils::ZCStMemObj& after,
                                          const char* name)
{
    if (rack == nullptr)
        return -1;
    return AddUndoCommand(undoId, redoId, before, after, rack->GetRackIndex(), nullptr, name);
}

// Stores both states as raw bytes over the full size of ZCTQ_RACK_INFO, so the struct has to stay
// plain data without owning pointers. One id serves both directions and also gives the command its
// name.
ZTErr ZCTrelliqCore::RecordRackInfoUndo(ZCTrelliqRack* rack, int id, const ZCTQ_RACK_INFO& before,
                                        const ZCTQ_RACK_INFO& after)
{
    const Utils::ZCStMemObj undo(&before, sizeof before);
    const Utils::ZCStMemObj redo(&after, sizeof after);
    return OnRackAddUndoCommand(rack, id, id, undo, redo, ZCUndoCmd::NameForId(id, nullptr));
}

// Only the outermost call creates the batch and gives it its name; a nested call just adds a
// reference. Each call needs its own EndUndoableCommand.
ZTErr ZCTrelliqCore::BeginUndoableCommand(const char* name)
{
    if (m_OpenBatch == nullptr)
        m_OpenBatch = NewBatchUndoCommand(name);
    m_OpenBatch->AddBatchReference();
    return eNoErr;
}

// Without an open batch this does nothing. The commit flag counts only at the outermost end: true
// puts the batch into the history, false deletes it along with the recorded step.
ZTErr ZCTrelliqCore::EndUndoableCommand(bool commit)
{
    if (m_OpenBatch == nullptr)
        return eNoErr;
    // The count is read before the release, so 1 means the outermost bracket. After two begins,
    // the first end reads 2 and returns, and the second reads 1 and closes the batch.
    const int count = m_OpenBatch->GetBatchReference();
    m_OpenBatch->ReleaseBatchReference();
    if (count != 1)
        return eNoErr;
    ZCBatchUndoCmd* batch = m_OpenBatch;
    // Cleared before the batch is handed over or deleted, so that a later command cannot be
    // appended to it through the old pointer.
    m_OpenBatch = nullptr;
    if (commit)
        m_UndoManager->InsertCommand(batch, TQUndo::eInsertPush);
    else
        delete batch;
    return eNoErr;
}

// Any of the pointers may be null. A name is written only when there is a command to undo or redo;
// otherwise its buffer keeps its old content, so callers should look at the flags first.
ZTErr ZCTrelliqCore::GetUndoInfo(char* undoName, char* redoName, bool* canUndo, bool* canRedo) const
{
    const bool undo = m_UndoManager->CanUndo();
    const bool redo = m_UndoManager->CanRedo();
    if (canUndo != nullptr)
        *canUndo = undo;
    if (canRedo != nullptr)
        *canRedo = redo;
    if (undo && undoName != nullptr)
        CopyName(undoName, m_UndoManager->GetUndoCommandName(0));
    if (redo && redoName != nullptr)
        CopyName(redoName, m_UndoManager->GetRedoCommandName(0));
    return eNoErr;
}

ZTErr ZCTrelliqCore::PerformUndo()
{
    m_UndoManager->Undo();
    return eNoErr;
}

ZTErr ZCTrelliqCore::PerformRedo()
{
    m_UndoManager->Redo();
    return eNoErr;
}

void ZCTrelliqCore::ResetUndoHistory()
{
    m_UndoManager->Reset();
}

// Both sides carry only the slot index; the two contents are attached to the command itself.
ZTErr ZCTrelliqCore::AddSnapshotUndoCommand(const tq_session::SnapShotData* before,
                                            const tq_session::SnapShotData* after, int index,
                                            ZCBatchUndoCmd* batch, const char* name)
{
    ZCUndoCmd* command =
        ZCUndoCmd::CreateCommand(this, m_Callback, m_Context, UndoData(TQUndo::eUndoSnapshot, index),
                                 UndoData(TQUndo::eUndoSnapshot, index), name);
    // The cast relies on CreateCommand returning a ZCSnapShotUndoCmd for eUndoSnapshot. The
    // contents must be set before the command is placed, because PlaceUndoCommand gives it away.
    static_cast<TQUndo::ZCSnapShotUndoCmd*>(command)->SetContents(before, after);
    return PlaceUndoCommand(command, batch);
}

// Compares the rack's preset from before an operation with its present one and records a command
// only when they differ. Without an earlier preset or a rack there is nothing to compare, so only
// the session is marked as changed.
ZTErr ZCTrelliqCore::OnRackCmdRecordUndo(ZCTrelliqRack* rack, const Utils::ZCStMemObj* before,
                                         const char* name)
{
    if (before == nullptr || before->Empty() || rack == nullptr)
    {
        SetSessionDirty(true);
        return eNoErr;
    }
    Utils::ZCStMemObj current;
    current.ReservePtr(25600);
    const ZTErr result = rack->GetPreset(current);
    if (result != eNoErr)
        LogString(3, "GetPreset() failed", kUndoSource, __LINE__);
    // A copy is adjusted, since the caller's preset is const. Evening out mute and bypass keeps a
    // difference in those alone from being recorded as a preset change.
    Utils::ZCStMemObj previous(*before);
    MakeMuteAndBypassSameInPresets(previous, current);
    // Both presets go through the same writer, so differences in layout alone do not count as a
    // change.
    if (result == eNoErr && Normalised(previous) != Normalised(current))
    {
        if (name != nullptr && name[0] != 0)
        {
            const std::string text = name;
            auto has = [&text](const char* part) { return text.find(part) != std::string::npos; };
            // The first match wins, so the order matters: a name with both Replace and Delete in
            // it counts as a replace. A name that matches nothing gets the general preset id.
            const int kind = has("Enable")                        ? TQUndo::eRackPresetEnable
                             : has("Load Rack Preset")            ? TQUndo::eRackPresetLoad
                             : has("Replace")                     ? TQUndo::eRackPresetReplace
                             : has("Insert") || has("Paste Plug") ? TQUndo::eRackPresetInsert
                             : has("Delete")                      ? TQUndo::eRackPresetDelete
                             : has("Move")                        ? TQUndo::eRackPresetMove
                                                                  : TQUndo::eUndoRackPreset;
            // Only the redo side carries the specific kind; undo always uses the general preset
            // id. The undo data takes the last changed slot, and the redo data the slot last moved
            // from.
            AddUndoCommand(TQUndo::eUndoRackPreset, kind, previous, current, m_LastChangedSlot,
                           m_LastMovedFromSlot, rack->GetRackIndex(), name);
        }
        else
            AddUndoCommand(TQUndo::eUndoRackPreset, TQUndo::eUndoRackPreset, previous, current,
                           rack->GetRackIndex(), nullptr, "Rack Operation");
    }
    // Reached also when the preset could not be read or did not differ, so the session counts as
    // changed after each call.
    SetSessionDirty(true);
    return result;
}
