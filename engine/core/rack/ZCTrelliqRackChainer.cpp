// ZCTrelliqRack: the chainer's side of the conversation: the listener operations, the notification
// codes by which the chainer reports changes, and the queries by which it asks the host.
#include "engine/core/rack/ZCTrelliqRack.h"

#include "engine/core/core/ZCTrelliqCore.h"
#include "foundation/memory/ZCStMemObj.h"
#include "hosting/objects/CZefraPlugin.h"
#include "hosting/objects/CZefraPluginCore.h"
#include "hosting/objects/CZefraPluginViewer.h"
#include "pluginapi/ZSChainerInfo.h"
#include "session/api/TQSession.h"

#include <cstdint>

using namespace zxZefraV9_7;

namespace
{
// The result carries the number in the pointer's bits, not an address, so whoever receives it must
// cast it back and never dereference it. Rack index 3 travels as the pointer value 3.
void* AsData(intptr_t value)
{
    return reinterpret_cast<void*>(value);
}
} // namespace

// Tells the host first and updates the plug-in viewer afterwards. Without a registered callback
// neither step happens.
void ZCTrelliqRack::ResizeWindowRequest(const ZURect<short>& rect)
{
    if (m_Callback == nullptr)
        return;
    // Position stays as it is, but the far corner becomes width and height: left 10, top 20, right
    // 310, bottom 220 is sent as 10, 20, 300, 200. The array lives on this stack frame, so the
    // receiver has to copy what it wants to keep.
    int size[4] = {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    DoCallback(TQC_RACK_REASON_HeightChanged, size);
    UpdatePluginViewer(false);
}

// With no chainer the function is dropped without being run. A viewer failure is only logged,
// because the caller gets no result.
void ZCTrelliqRack::DoInGraphicContext(long (*function)(long), long argument)
{
    if (m_Chainer == nullptr)
        return;
    if (m_Chainer->Viewer()->DoInGraphicContext(function, argument) != eNoErr)
        Log("Viewer()->DoInGraphicContext() failed", __LINE__);
}

void ZCTrelliqRack::ReleaseControl(int control)
{
    // These sixteen control numbers are the same range that code 12 in OnChainerCode refreshes one
    // by one; other controls are ignored.
    if (control >= 10 && control <= 25)
        HandlePageTableControls(control);
}

void ZCTrelliqRack::NotifyParamChange()
{
    if (m_Engine != nullptr)
        m_Engine->SetSnapshotDirty(true, true);
}

void ZCTrelliqRack::NotifyPresetMessage(unsigned int, int kind)
{
    // Each accepted message sets the countdown back to its full length, so a burst of messages
    // leaves one pending countdown. Messages that arrive while m_Loading is set do not start one.
    if ((kind == 1 || kind == 2) && !m_Loading)
        m_RackPresetCountdown = kPresetWriteDelay;
}

void ZCTrelliqRack::NotifyChainerInfoChanged(unsigned int code, void* data)
{
    if (m_Engine == nullptr)
        return;
    // The process-API list is the one code the dummy rack's chainer raises.
    if (code == kChainerInfoNewZpapiList)
    {
        // Here the data is a memory object, not a ZSChainerInfo, so this code has to be dealt with
        // before the cast at the end of the method.
        if (data != nullptr)
            m_Engine->OnRackCmdNewZPAPIList(this, *static_cast<const Utils::ZCStMemObj*>(data));
        return;
    }
    // OnChainerCode dereferences m_Chainer and m_Engine without testing them, so both tests in
    // this method must stay ahead of the call.
    if (m_Chainer == nullptr)
        return;
    OnChainerCode(code, static_cast<ZSChainerInfo*>(data));
}

// Works in two passes: the first switch turns away a null record for the codes that read one, the
// second acts on the code. A new case here that reads the record must also be listed in the first
// switch. Codes passed on to HandleSlotEventCode test the record there.
void ZCTrelliqRack::OnChainerCode(unsigned code, ZSChainerInfo* record)
{
    tq_session::TQSession* session = m_Engine->Session();
    const intptr_t rackIndex = m_RackIndex;
    // Codes whose action reads the record need one.
    switch (code)
    {
    case 1:
    case 4:
    case 8:
    case 16:
    case 19:
    case 20:
    case 23:
    case 24:
    case 25:
    case 29:
        if (record == nullptr)
        {
            Log("Chainer notification without its record", __LINE__);
            return;
        }
        break;
    default:
        break;
    }
    switch (code)
    {
    case 1:
        // A non-zero second value reports the selection with true, whatever the first value holds.
        // With a zero second value the call is made with false, and a first value of -1 is
        // dropped.
        if (record->fSecondValue != 0)
            m_Engine->OnRackCmdHotPluginSelected(this, record->fSlot, record->fFirstValue, true);
        else if (record->fFirstValue != -1)
            m_Engine->OnRackCmdHotPluginSelected(this, record->fSlot, record->fFirstValue, false);
        break;
    case 3:
        m_Engine->SetSnapshotDirty(true, true);
        // The notification is not read for a slot number, so the bypass state of all eight slots
        // is fetched again and sent to the session. A slot whose query fails is skipped, and the
        // snapshot is marked dirty even without a session.
        for (int slot = 0; slot < 8; ++slot)
        {
            bool bypass = false;
            if (m_Chainer->Core()->GetChildBypass(static_cast<unsigned>(slot), bypass) == eNoErr &&
                session != nullptr)
                session->i_set_plug_bypass(m_RackIndex, slot, bypass);
        }
        break;
    case 4:
        // Stored before the refresh and the callback, so that anything they run already reads the
        // new selection.
        m_SelectedSlot = record->fSlot;
        RefreshSelectedControlInfo();
        // The host gets the rack index only when a real slot is selected: on rack 2, slot 5
        // reports 2 and slot -1 reports -1.
        m_Engine->DoCallback(TQC_REASON_PluginSelectionChanged,
                             AsData(record->fSlot >= 0 && record->fSlot <= 7 ? rackIndex : -1));
        break;
    case 6:
        m_Engine->DoCallback(TQC_REASON_ChainerClicked, nullptr);
        break;
    case 8:
        if (record->fFirstValue != 0)
            m_Engine->DoCallback(TQC_REASON_ChainerMouseWheel, AsData(record->fSecondValue));
        break;
    case 10:
        m_Engine->DoCallback(TQC_REASON_ShowRack, AsData(rackIndex));
        break;
    case 12:
        // The list is emptied before it is read again, so that controls of the previous state do
        // not linger; the page-table controls and the selected control follow from the fresh list.
        ClearAutomationControlInfoList();
        ReadAutomatableControls();
        for (int control = 10; control < 26; ++control)
            HandlePageTableControls(control);
        RefreshSelectedControlInfo();
        break;
    case 15:
        // The engine learns of the selection before the host does, so a host that queries the
        // engine from inside the callback meets the new state.
        m_Engine->OnRackSelected(this);
        m_Engine->DoCallback(TQC_REASON_RackSelected, AsData(rackIndex));
        break;
    case 16:
    {
        // The rack is announced as selected before the menu request goes out, so the host knows
        // which rack the menu belongs to.
        m_Engine->DoCallback(TQC_REASON_RackSelected, AsData(rackIndex));
        int values[2] = {record->fFirstValue, record->fSecondValue};
        DoCallback(TQC_RACK_REASON_PopupMenu, values);
        break;
    }
    case 19:
    case 20:
    {
        // Mute (19) or bypass (20) changed in the chainer: kept, and the GUI gets a fresh record.
        (code == 19 ? m_Mute : m_Bypass) = record->fFirstValue != 0;
        ZCTQ_RACK_INFO info;
        // Taken after the new flag is stored; taken earlier, the record could still carry the old
        // state. It is a local, valid only during the callback.
        GetRackInfo(&info);
        m_Engine->DoCallback(code == 19 ? TQC_REASON_RackMuteChanged : TQC_REASON_RackBypassChanged, &info);
        break;
    }
    case 23:
        m_Engine->OnRackCmdClearHotPlugin(this, record->fKind);
        break;
    case 24:
        // A question in the form of a notification: the answer goes back to the chainer in its own
        // record.
        record->fKind = m_Engine->OnRackCmdGetHotPluginMask(this);
        break;
    case 25:
        // The data is the progress text itself.
        m_Engine->OnRackNotifyProgress(0, reinterpret_cast<const char*>(record));
        break;
    case 29:
        // Changes that arrive during loading neither mark the snapshot dirty nor start a slot's
        // preset countdown.
        if (m_Loading)
            break;
        // The value 999999 leaves the dirty flag alone, yet the slot countdown below can still
        // start.
        if (record->fFirstValue != 999999)
            m_Engine->SetSnapshotDirty(true, true);
        // The slot range test also guards the array index, since the countdown array is addressed
        // directly by slot.
        if ((record->fSecondValue == 0 || record->fSecondValue == 1) && record->fSlot >= 0 &&
            record->fSlot <= 7)
            m_SlotPresetCountdown[record->fSlot] = kPresetWriteDelay;
        break;
    default:
        // >>> undo and clipboard: the slot edits, undo brackets, clipboard and propagation
        if (HandleSlotEventCode(code, record))
            break;
        // <<< undo and clipboard
        // 7, 9, 11 and every code above 29 mean nothing to the rack.
        break;
    }
}

// Answers are written into the record the chainer passed in, so the chainer reads them after the
// call returns. Nothing is written when the engine or the record is absent.
void ZCTrelliqRack::ProvideShellInfo(unsigned int code, void* data)
{
    if (m_Engine == nullptr || data == nullptr)
        return;
    ZSChainerInfo* record = static_cast<ZSChainerInfo*>(data);
    switch (code)
    {
    case 4:
    {
        // A hot number no rack holds leaves both at -1: the chainer is answered 0, 0.
        int rackIndex = -1;
        int slot = -1;
        m_Engine->GetHotPluginInfo(this, record->fSlot, rackIndex, slot);
        // The engine counts racks and slots from 0, the chainer from 1: rack 2, slot 5 is answered
        // as 3, 6.
        record->fFirstValue = rackIndex + 1;
        record->fSecondValue = slot + 1;
        break;
    }
    case 5:
    {
        int mode = 0;
        m_Engine->GetOperationMode(&mode);
        record->fKind = mode;
        break;
    }
    case 6:
        record->fKind = m_Engine->GetPropagateMode() ? 1 : 0;
        break;
    default:
        HandleSlotEventQuery(code, record); // undo and clipboard: queries 1, 2, 3
        break;
    }
}
