/*
 * Turns a pair of undo and redo payloads into the command object that can replay them.
 * CreateCommand reads the id of the undo payload, settles the name through NameForId and picks the
 * class. The base keeps both payloads until its destructor disposes them, and gives derived
 * commands DoCallback to reach the GUI and Confirmed to ask the engine before rack content
 * changes.
 */
#include "engine/core/undo/ZCUndoCmd.h"

#include "engine/core/core/ZCTrelliqCore.h"
#include "engine/core/undo/ZCBatchUndoCmd.h"
#include "engine/core/undo/ZCPlugAutomationUndoCmds.h"
#include "engine/core/undo/ZCRackPresetUndoCmd.h"
#include "engine/core/undo/ZCRackUndoCmds.h"
#include "engine/core/undo/ZCSnapShotUndoCmds.h"

namespace TQUndo
{

// The command's id comes from the undo payload alone; the redo payload's id is not consulted.
ZCUndoCmd::ZCUndoCmd(ZCTrelliqCore* engine, ZTUndoNotifyFunc notify, void* context, const UndoData& undo,
                     const UndoData& redo, const char* name)
    : Command(name, undo.commandId), m_Notify(notify), m_Context(context), m_Engine(engine), m_UndoData(undo),
      m_RedoData(redo)
{
}

ZCUndoCmd::~ZCUndoCmd()
{
    // The command owns the memory of both payloads, so the references from GetUndoData and
    // GetRedoData end with it.
    m_UndoData.memory.DisposePtr();
    m_RedoData.memory.DisposePtr();
}

// An id listed here ignores the given name; others, such as eUndoSnapshot or eUndoBatch, keep it.
// A null name becomes an empty string, so the result is never null.
const char* ZCUndoCmd::NameForId(int id, const char* given)
{
    switch (id)
    {
    case eUndoAddRack:
        return "Add Rack(s)";
    case eUndoDeleteRack:
        return "Delete Rack(s)";
    case eUndoBypassRack:
        return "Bypass Rack(s)";
    case eUndoMuteRack:
        return "Mute Rack(s)";
    case eUndoRecallSafeRack:
        return "Rack(s) Recall Safe";
    case eUndoMoveRack:
        return "Move Rack(s)";
    case eUndoRenameRack:
        return "Rename Rack";
    case eUndoRackChannels:
        return "Change Rack Channels";
    case eUndoRackGroup:
        return "Change Rack Group";
    case eUndoRackMode:
        return "Change Rack Mode";
    case eUndoActivateRack:
        return "Activate/Deactivate Rack(s)";
    case eUndoHotPlugAutomation:
        return "Hot Plug-In";
    case eUndoHotSnapshot:
        return "Hot Snapshot";
    default:
        return given != nullptr ? given : "";
    }
}

ZCUndoCmd* ZCUndoCmd::CreateCommand(ZCTrelliqCore* engine, ZTUndoNotifyFunc notify, void* context,
                                    const UndoData& undo, const UndoData& redo, const char* name)
{
    const int id = undo.commandId;
    const char* text = NameForId(id, name);
    // The rack settings' commands hand their record to the GUI with the reason that applies it.
    static const struct
    {
        int id;
        int reason;
    } kGeneric[] = {{eUndoBypassRack, TQC_REASON_RackBypassChanged},
                    {eUndoMuteRack, TQC_REASON_RackMuteChanged},
                    {eUndoRecallSafeRack, TQC_REASON_RackRecallSafeRestored},
                    {eUndoMoveRack, TQC_REASON_RackMoveRestored},
                    {eUndoRenameRack, TQC_REASON_RackNameRestored},
                    {eUndoRackChannels, TQC_REASON_RackChannelsRestored},
                    {eUndoRackGroup, TQC_REASON_RackGroupRestored},
                    {eUndoRackMode, TQC_REASON_RackModeRestored},
                    {eUndoActivateRack, TQC_REASON_RackActiveRestored}};
    // The table is searched before the switch: eUndoMuteRack, for example, ends here as a
    // ZCGenericRackUndoCmd carrying TQC_REASON_RackMuteChanged. An id with a class of its own must
    // stay out of the table, or the switch would not see it.
    for (const auto& generic : kGeneric)
        if (generic.id == id)
            return new ZCGenericRackUndoCmd(engine, notify, context, undo, redo, text, generic.reason);
    switch (id)
    {
    case eUndoAddRack:
        return new ZCAddRackUndoCmd(engine, notify, context, undo, redo, text);
    case eUndoDeleteRack:
        return new ZCDeleteRackUndoCmd(engine, notify, context, undo, redo, text);
    case eUndoRackPreset:
    {
        ZCUndoCmd* command = new ZCRackPresetUndoCmd(engine, notify, context, undo, redo, text);
        // With the flag set, Confirmed asks the engine instead of answering true at once.
        command->SetConfirmFirst(true);
        return command;
    }
    case eUndoPlugAutomation:
        return new ZCPlugAutomationUndoCmd(engine, notify, context, undo, redo, text);
    case eUndoHotPlugAutomation:
        return new ZCHotPlugAutomationUndoCmd(engine, notify, context, undo, redo, text);
    case eUndoSnapshot:
        return new ZCSnapShotUndoCmd(engine, notify, context, undo, redo, text);
    case eUndoHotSnapshot:
        return new ZCHotSnapShotUndoCmd(engine, notify, context, undo, redo, text);
    case eUndoBatch:
        return new ZCBatchUndoCmd(engine, notify, context, undo, redo, text);
    default:
        return nullptr;
    }
}

unsigned ZCUndoCmd::DoCallback(int reason, void* data)
{
    // Without a GUI function the answer is 0, the value that counts as done for a snapshot
    // command.
    return m_Notify != nullptr ? m_Notify(nullptr, m_Context, reason, data) : 0;
}

bool ZCUndoCmd::Confirmed(int action)
{
    // With the flag off or no engine there is nobody to ask, and the change goes ahead.
    if (!m_ConfirmFirst || m_Engine == nullptr)
        return true;
    return m_Engine->OnRackCmdRackContentAboutToChange(nullptr, action, -1);
}

} // namespace TQUndo
