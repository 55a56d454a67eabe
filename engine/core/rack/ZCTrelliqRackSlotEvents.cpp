// ZCTrelliqRack: the chainer's notifications and queries about its plug-in slots, the undo
// brackets around its edits, the plug-in clipboard, propagation and the group latency it aligns to.
#include "engine/core/rack/ZCTrelliqRack.h"

#include "engine/core/core/ZCTrelliqCore.h"
#include "foundation/memory/ZCStMemObj.h"
#include "hosting/objects/CZefraPlugin.h"
#include "hosting/objects/CZefraPluginCore.h"
#include "pluginapi/ZSChainerInfo.h"

#include <cstdint>
#include <cstring>
#include <string>

using namespace zxZefraV9_7;

namespace
{
const char* const kRackSlotEventsSource = "engine/core/rack/ZCTrelliqRackSlotEvents";

void* IndexAsData(int index)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(index));
}

// The record's text fields have a fixed size and may be filled to the last byte with no
// terminator. The length is therefore capped at the field size: an 8-byte field holding 8
// characters gives all 8 and reads no further.
std::string Text(const char* text, size_t size)
{
    return std::string(text, strnlen(text, size));
}

} // namespace

// True means the code belongs to this method, even if a null record meant that nothing was done.
// False hands the code back to OnChainerCode, which then ignores it.
bool ZCTrelliqRack::HandleSlotEventCode(unsigned code, void* data)
{
    ZSChainerInfo* record = static_cast<ZSChainerInfo*>(data);
    switch (code)
    {
    case 2:
    {
        if (record == nullptr)
            return true;
        const bool safe = record->fFirstValue != 0;
        // The session is optional: propagation and the undo entry go ahead without one.
        if (tq_session::TQSession* session = m_Engine->Session())
            session->i_set_plug_recall_safe(GetRackIndex(), record->fSlot, safe);
        m_Engine->OnRackCmdPropagateRecallSafePlugin(this, record->fSlot, safe);
        m_Engine->OnRackAddUndoCommand(this, 22, 22, record->fSecondValue, record->fSlot,
                                       "Plug-In Recall Safe");
        return true;
    }
    case 5:
        if (record == nullptr)
            return true;
        m_Engine->OnRackCmdPropagatePlugin(this, record->fSlot, record->fFirstValue != 0, nullptr, 0);
        m_Engine->DoCallback(TQC_REASON_PluginPropagated, nullptr);
        return true;
    case 13:
        if (record == nullptr)
            return true;
        // A first value of 1 opens an undo bracket named by the record's text, and every other
        // value closes one. The chainer has to send the two in pairs, because nothing here counts
        // open brackets.
        if (record->fFirstValue == 1)
            m_Engine->BeginUndoableCommand(Text(record->fText, sizeof record->fText).c_str());
        else
            m_Engine->EndUndoableCommand(true);
        return true;
    case 14:
    {
        if (record == nullptr)
            return true;
        // The before image is built from the whole record and the after image is empty, unlike
        // code 2, which passes plain values to the undo list.
        const Utils::ZCStMemObj before(record, sizeof *record);
        const Utils::ZCStMemObj after;
        m_Engine->OnRackAddUndoCommand(this, 23, 23, before, after, nullptr);
        return true;
    }
    case 17:
    {
        if (record == nullptr)
            return true;
        const std::string name = Text(record->fSecondText, sizeof record->fSecondText);
        // A rack preset loaded while the rack itself is loading gets no undo entry of its own.
        // Entries with other names are recorded even then.
        if (m_Loading && name.find("Load Rack Preset") != std::string::npos)
            return true;
        m_Engine->OnRackCmdRecordUndo(this, record->fMemObj, name.c_str());
        return true;
    }
    case 18:
        if (record != nullptr)
            SlotContentChanged(*record);
        return true;
    case 21:
    {
        if (record == nullptr)
            return true;
        // Read before the paste, because the paste and the propagation after it may change the
        // flag.
        const bool wasDirty = m_Engine->IsSnapshotDirty();
        m_Engine->OnRackCmdPastePlugin(this, record->fSlot, record->fFirstValue, nullptr);
        m_Engine->OnRackCmdPropagatePluginTypes(this, false);
        // For first values 0 and 1 the dirty flag is put back as it was, so the paste by itself
        // does not mark the snapshot as changed. Other values keep whatever the paste left. The
        // host is notified only if the snapshot was clean beforehand.
        if (record->fFirstValue == 0 || record->fFirstValue == 1)
        {
            m_Engine->SetSnapshotDirty(wasDirty, true);
            if (!wasDirty)
                m_Engine->DoCallback(TQC_REASON_SnapshotDirtyChanged, nullptr);
        }
        return true;
    }
    case 22:
        if (record != nullptr)
            m_Engine->OnRackCmdCopyPlugin(this, record->fSlot, nullptr);
        return true;
    default:
        return false;
    }
}

// Runs the engine action for one kind of slot change. The plug-in types are then propagated
// whatever the sub-code, including those that fall to the default and a preset load skipped during
// loading.
void ZCTrelliqRack::SlotContentChanged(const ZSChainerInfo& record)
{
    const int slot = record.fSlot;
    switch (record.fSubCode)
    {
    case 1:
        m_Engine->OnRackCmdPlugAdded(this, slot);
        m_Engine->DoCallback(TQC_REASON_RackSelected, IndexAsData(GetRackIndex()));
        break;
    case 2:
        m_Engine->OnRackCmdPlugDeleted(this, slot);
        m_Engine->DoCallback(TQC_REASON_RackSelected, IndexAsData(GetRackIndex()));
        break;
    case 3:
        // The only sub-code that uses two slots, passed on in the order fSlot, fSecondSlot.
        m_Engine->OnRackCmdPlugMoved(this, slot, record.fSecondSlot, false);
        break;
    case 4:
        if (!m_Loading)
            m_Engine->OnRackCmdLoadRackPreset(this);
        break;
    case 5:
        m_Engine->OnRackCmdPlugEnableDisabled(this, slot);
        m_Engine->DoCallback(TQC_REASON_SideChainStateChanged, IndexAsData(GetRackIndex()));
        break;
    case 6:
        m_Engine->OnRackCmdPlugReplaced(this, slot);
        break;
    case 8:
        m_Engine->SetSnapshotDirty(true, true);
        if (tq_session::TQSession* session = m_Engine->Session())
            session->i_set_plug_side_chain(GetRackIndex(), slot, record.fFirstValue != 0);
        m_Engine->DoCallback(TQC_REASON_SideChainStateChanged, IndexAsData(GetRackIndex()));
        break;
    default:
        break;
    }
    m_Engine->OnRackCmdPropagatePluginTypes(this, false);
}

// Follows the same rule as HandleSlotEventCode: true for a code handled here, even with a null
// record. ProvideShellInfo does not use the result.
bool ZCTrelliqRack::HandleSlotEventQuery(unsigned code, void* data)
{
    ZSChainerInfo* record = static_cast<ZSChainerInfo*>(data);
    switch (code)
    {
    case 1:
    {
        if (record == nullptr)
            return true;
        // Stays -1 in the answer if the engine does not set a type.
        int type = -1;
        char name[64] = {0};
        record->fFirstValue = m_Engine->OnRackCmdGetClipboardType(this, type, name);
        record->fSecondValue = type;
        // The field is cleared first, so a short name leaves no characters of an older text behind
        // it. At most 63 characters are copied after that.
        std::memset(record->fText, 0, sizeof record->fText);
        std::memcpy(record->fText, name, strnlen(name, 63));
        return true;
    }
    case 2:
        if (record != nullptr)
            AnswerGroupLatency(*record);
        return true;
    case 3:
        if (record == nullptr)
            return true;
        record->fSecondValue =
            m_Engine->OnRackCmdRackContentAboutToChange(this, record->fFirstValue, record->fSlot) ? 1 : 0;
        return true;
    default:
        return false;
    }
}

// Looks for a latency of type 2, first in group -1 and then in the rack's own group. The record is
// answered with a converted number, or with 0 if neither group has one. The variable info keeps
// the last group read, so the unit and type used below belong to the latency that was found.
void ZCTrelliqRack::AnswerGroupLatency(ZSChainerInfo& record)
{
    // The value -1 means that no latency has been found yet.
    float latency = -1.0f;
    ZCTQ_GROUP_INFO info;
    std::memset(&info, 0, sizeof info);
    bool read = m_Engine->GetGroupInfo(-1, &info) == eNoErr;
    if (read && info.latencyType == 2)
        latency = float(info.latencyValue);
    else
    {
        // Cleared again so that no field of the first group's answer survives a failed second
        // read.
        std::memset(&info, 0, sizeof info);
        read = m_Engine->GetGroupInfo(GetRackGroup(), &info) == eNoErr;
        if (read && info.latencyType == 2)
            latency = float(info.latencyValue);
    }
    if (latency == -1.0f)
    {
        record.fFirstValue = 0;
        // Answers 1 only if the second group was read with type 2 and its latency was itself -1.
        record.fSecondValue = read && info.latencyType == 2 ? 1 : 0;
        return;
    }
    // Unit 0 is the unit the answer is built from, so only other units go through the conversion.
    if (info.latencyUnit != 0)
    {
        float converted = 0.0f;
        if (m_Engine->ConvertLatencyToRequestedUnitEx(info.latencyUnit, latency, 0, &converted) != eNoErr)
        {
            m_Engine->LogString(3, "ConvertLatencyToRequestedUnitEx() failed, unable to convert latency",
                                kRackSlotEventsSource, __LINE__);
            // The record has not been written up to here, so after a failed conversion the chainer
            // gets its own values back.
            return;
        }
        latency = converted;
    }
    // The quotient is cut, not rounded: a latency of 125 gives 12.5 and is answered as 12.
    record.fFirstValue = static_cast<int>(latency / 10.0f);
    record.fSecondValue = info.latencyType == 2 ? 1 : 0;
}

// The result comes straight from the engine. The snapshots array is handed over unchecked, so the
// caller has to size it as the engine expects.
int ZCTrelliqRack::PropagateRack(bool* snapshots)
{
    return m_Engine->OnRackCmdPropagateRack(this, snapshots, nullptr, 0);
}
