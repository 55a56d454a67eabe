// The engine's racks: the chainer components found by the start-up scan, the dummy rack, the rack
// list (creation, deletion, lookups), plug-in selection across racks, hot plug-ins, buffer-cleaning
// batches and the automatic routing of all racks.
#include "engine/core/core/ZCTrelliqCore.h"

#include "engine/core/rack/ZCTrelliqRack.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/threads/sync/ZCStMutexLock.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/parse/ZUXMLWriter.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "hosting/objects/CZefraPluginInfo.h"
#include "hosting/scanning/ZCZefraPluginFolderScanner.h"
#include "hosting/scanning/ZCZefraPluginScannerWithGUI.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace zxZefraV9_7;

namespace
{
// Keeps the engine's list of racks and what hangs on it: creation, removal, lookups, plug-in
// selection, hot plug-ins and channel routing. A rack is found by the index stored in it, not by
// its place in the list. Adding or removing one also updates the session, the undo history, the
// clipboard and the latencies. Hot plug-ins live in a table of holding racks, numbered from 1 to
// 8, and in a bit mask that has to agree with it. Routing all racks puts them into buffer cleaning
// first and takes them out at the end.
const char* const kRacksSource = "engine/core/core/ZCTrelliqCoreRacks";
// The chainer's subtypes, in the order of the component table (1 to 4).
const uint32_t kChainerSubTypes[4] = {0x5451434D /* 'TQCM' */, 0x54514353 /* 'TQCS' */,
                                      0x54514358 /* 'TQCX' */, 0x5451444D /* 'TQDM' */};
const uint32_t kTamselSubType = 0x544D5838; // 'TMX8'
} // namespace

// All four chainer subtypes must be found: a failed scan throws failure 4 and a missing subtype
// failure 5. The Tamsel plug-in is optional, and without it the engine still starts.
void ZCTrelliqCore::CreatePluginInfo(const ZCFourCC& componentType)
{
    ZCZefraComponentInfoList components;
    ZCZefraPluginFolderScanner folderScanner;
    ZCZefraPluginScannerWithGUI scanner(m_ResContainer, folderScanner);
    if (scanner.ScanForComponents(components) != eNoErr)
    {
        LogString(3, "ZCPluginDiskScannerWithGUI::ScanForComponents() failed", kRacksSource, __LINE__);
        throw ZSEngineFailure{4};
    }
    for (int i = 0; i < 4; ++i)
    {
        ZefraComponentInfo info;
        if (components.GetZefraComponentInfo(componentType, ZCFourCC(kChainerSubTypes[i]), info) != eNoErr)
        {
            LogString(3, "GetZefraComponentInfo() failed", kRacksSource, __LINE__);
            throw ZSEngineFailure{5};
        }
        // The table is indexed by rack mode, which starts at 1, so subtype 0 goes to entry 1. The
        // old entry is deleted first, since the scan may run more than once.
        delete m_ChainerInfos[i + 1];
        m_ChainerInfos[i + 1] = new CZefraPluginInfo(info);
        // Each round overwrites the version, so the one that remains comes from the last subtype,
        // TQDM.
        m_ChainerVersion = info.m_APIVersion.GetVersionAsBinaryNumber();
    }
    ZefraComponentInfo tamsel;
    if (components.GetZefraComponentInfo(componentType, ZCFourCC(kTamselSubType), tamsel) == eNoErr)
    {
        try
        {
            m_TamselInfo = new CZefraPluginInfo(tamsel);
        }
        catch (...)
        {
            // A failure here is logged and not passed on. The null pointer is what marks the
            // plug-in as missing.
            m_TamselInfo = nullptr;
            LogString(3, "Failed to create Tamsel Plug-in.", kRacksSource, __LINE__);
        }
    }
}

const CZefraPluginInfo* ZCTrelliqCore::GetChainerInfo(int mode) const
{
    return mode >= 1 && mode <= 4 ? m_ChainerInfos[mode] : nullptr;
}

// The dummy rack has index -1 and is not put into m_Racks, so lookups and loops over the racks do
// not meet it.
ZTErr ZCTrelliqCore::CreateDummyRack()
{
    try
    {
        m_DummyRack = new ZCTrelliqRack(this, -1);
    }
    catch (...)
    {
        m_DummyRack = nullptr;
        return -1;
    }
    return eNoErr;
}

void ZCTrelliqCore::RemoveDummyRack()
{
    delete m_DummyRack;
    // Cleared after the delete, so a second call does nothing and RecallHotPlugin can test the
    // pointer.
    m_DummyRack = nullptr;
}

namespace
{
// The rack preset XML wrapped in a "Channel" element, as the session's chain-preset parser reads it.
bool PresetToRecord(tq_session::TQSession& session, const Utils::ZCStMemObj& preset,
                    tq_session::ZSTQChainer& record)
{
    XML::CXMLElement channel("Channel", "");
    XML::CXMLElement* chain = new XML::CXMLElement();
    XML::CXMLTreeBuilder builder(*chain);
    if (builder.BuildFromZCStMemObj(preset) != eNoErr)
    {
        // The chain has not been handed to the channel element yet, so it must be freed here.
        delete chain;
        return false;
    }
    channel.push_back(chain);
    std::string text;
    XML::AppendXMLToString(text, channel, false, true, 0);
    return session.i_parse_chainer_preset(record, text.c_str()).ok();
}
} // namespace

// An error does not always mean that there is no rack. If the pending preset or the session
// refuses, the rack still stands in the list and in out, so callers must look at both the pointer
// and the result.
ZTErr ZCTrelliqCore::CreateRack(void* hostView, ZCTQ_RECT rect, int mode, ZCTrelliqRack** out,
                                TQCNotificationFunc callback, void* context)
{
    if (hostView == nullptr || out == nullptr || callback == nullptr)
    {
        LogString(3, "Error Invalid Parameters", kRacksSource, __LINE__);
        return -1;
    }
    *out = nullptr;
    ZTErr result = eNoErr;
    const int allocationIndex = AllocateRackAllocationIndex();
    ZCTrelliqRack* rack = nullptr;
    // An index of -1 means none is left. No rack is built then, result stays eNoErr and the caller
    // gets -7.
    if (allocationIndex != -1)
    {
        try
        {
            rack = new ZCTrelliqRack(this, hostView, rect, mode, callback, context, m_MixerConnection,
                                     allocationIndex);
        }
        catch (int code)
        {
            // The rack's constructor can throw an error code as an int, which becomes the result.
            // Any other exception becomes -1.
            rack = nullptr;
            LogString(3, "Error occured while creating ZCTrelliqRack object", kRacksSource, __LINE__);
            result = code;
        }
        catch (...)
        {
            rack = nullptr;
            LogString(3, "Error occured while creating ZCTrelliqRack object", kRacksSource, __LINE__);
            result = -1;
        }
        // The index of a rack that was never made is free again.
        if (rack == nullptr)
            m_FreeAllocationIndexes.push_back(allocationIndex);
    }
    if (rack == nullptr)
    {
        LogString(3, "Failed to create ZCTrelliqRack instance!", kRacksSource, __LINE__);
        return result != eNoErr ? result : -7;
    }
    *out = rack;
    // Done before the chain is read back below, so that the session record and the undo step hold
    // the pending preset.
    if (m_PendingPreset != nullptr &&
        rack->SetPreset(Utils::ZCStConstMemObj(m_PendingPreset->GetPtr(), m_PendingPreset->GetPtrSize())) !=
            eNoErr)
    {
        LogString(3, "Failed to set preset to newly create rack", kRacksSource, __LINE__);
        result = -1;
    }
    m_Racks.push_back(rack);
    ZCTQ_RACK_INFO info;
    rack->GetRackInfo(&info);
    info.active = true;
    // Taken after the rack has joined the list, so the third rack gets index 2. GetRack finds the
    // rack only once this index is stored in it.
    info.rackIndex = int32_t(m_Racks.size()) - 1;
    rack->StoreRackIndex(info.rackIndex);
    // While updates are locked (a session's racks being built from its rows) the store drops the record
    // and the undo history is reset once the racks are built: the new rack's chain is neither asked
    // for nor parsed, and no undo step is kept for it.
    const bool building = m_Session && m_Session->i_is_lock_updates();
    Utils::ZCStMemObj preset;
    if (m_Session && (building || rack->GetPreset(preset) == eNoErr))
    {
        tq_session::ZSTQChainer record;
        if (!building)
            PresetToRecord(*m_Session, preset, record);
        // These fields are set after the chain was parsed, so the rack's own values win over any
        // that came from the preset text.
        record.m_number = info.rackIndex;
        // The length is bounded because a name that fills the whole array has no closing NUL.
        record.m_name.assign(info.name, strnlen(info.name, sizeof info.name));
        record.m_group_number = info.group;
        record.m_mode = static_cast<tq_session::ZERackMode>(info.mode);
        record.m_in_channel = info.inputChannel;
        record.m_out_channel = info.outputChannel;
        record.m_side_chain_channel = info.sideChainChannel;
        record.m_active = info.active;
        record.m_recall_safe = info.recallSafe;
        record.m_monitor_channel = info.monitor;
        int accessId = -1;
        const tq_session::ZSDBError added = m_Session->i_add_chainer(record, &accessId);
        if (!added.ok())
        {
            result = MapZSDBErrorToZTErr(added.code);
            LogString(3, "Error adding Rack in DB.", kRacksSource, __LINE__);
        }
        else
            rack->SetAccessId(accessId);
        // >>> undo and clipboard: the new rack can be undone; copied snapshots no longer fit
        const Utils::ZCStMemObj infoMemory(&info, sizeof info);
        if (!building)
            AddUndoCommand(1, 2, preset, infoMemory, info.rackIndex, nullptr, "Add Rack(s)");
        ClearClipboardIfSnapshots();
        // <<< undo and clipboard
    }
    // A new rack can raise the largest latency of its group, so the other racks may have to be
    // delayed further.
    UpdateRackLatencies(); // ---- latency ----
    SetSessionDirty(true);
    return result;
}

ZTErr ZCTrelliqCore::OnReleaseRack(ZCTrelliqRack* rack)
{
    try
    {
        // The index is read first because the session row is deleted after the rack object is
        // gone.
        const int index = rack->GetRackIndex();
        // Must come before the delete: it reads the rack's info and chain for the undo step and
        // takes the pointer out of the list and the hot plug-in table.
        OnRackDeletion(rack);
        delete rack;
        if (m_Session)
        {
            const tq_session::ZSDBError deleted = m_Session->i_delete_rack(index);
            if (!deleted.ok())
            {
                LogString(3, "Error deleting Rack from DB.", kRacksSource, __LINE__);
                return MapZSDBErrorToZTErr(deleted.code);
            }
        }
    }
    catch (...)
    {
        LogString(3, "Error deleting Rack.", kRacksSource, __LINE__);
        return -1;
    }
    return eNoErr;
}

// Takes the rack out of the engine's bookkeeping but does not free it; OnReleaseRack does that.
// The mutex is held to the end, through the latency update and the callbacks for hot plug-ins.
ZTErr ZCTrelliqCore::OnRackDeletion(ZCTrelliqRack* rack)
{
    zxThread::ZCStMutexLock lock(m_RackMutex);
    // Once per rack: a rack that already left the list is not deleted again.
    if (std::find(m_Racks.begin(), m_Racks.end(), rack) == m_Racks.end())
        return eNoErr;
    // >>> undo and clipboard: the deleted rack can be re-created with its name and chain
    {
        ZCTQ_RACK_INFO info;
        rack->GetRackInfo(&info);
        Utils::ZCStMemObj preset;
        if (rack->GetPreset(preset) == eNoErr)
            AddUndoCommand(2, 1, preset, Utils::ZCStMemObj(&info, sizeof info), rack->GetRackIndex(), nullptr,
                           "Delete Rack(s)");
    }
    // <<< undo and clipboard
    RemoveDeletedRackFromHotPlugins(rack);
    for (auto it = m_Racks.begin(); it != m_Racks.end(); ++it)
        if (*it == rack)
        {
            // Erasing makes the iterator invalid, so the loop has to end at once.
            m_Racks.erase(it);
            break;
        }
    ClearClipboardIfSnapshots(); // undo and clipboard
    // Runs after the erase, so the deleted rack no longer counts toward the largest latency of its
    // group.
    UpdateRackLatencies();       // ---- latency ----
    SetSessionDirty(true);
    m_RacksChanged = true;
    TamselAfterRackDeletion(); // automixer host
    return eNoErr;
}

ZTErr ZCTrelliqCore::GetRackByIndex(int index, void** rack) const
{
    if (rack == nullptr)
        return -1;
    *rack = nullptr;
    // The list's size is the upper bound here, but GetRack then compares stored indexes, so a
    // number within the range can still find no rack.
    if (index < 0 || index >= int(m_Racks.size()))
        return -1;
    *rack = GetRack(index);
    return *rack != nullptr ? eNoErr : -1;
}

ZCTrelliqRack* ZCTrelliqCore::GetRack(int rackIndex) const
{
    for (ZCTrelliqRack* rack : m_Racks)
        if (rack->GetRackIndex() == rackIndex)
            return rack;
    return nullptr;
}

ZTErr ZCTrelliqCore::GetRackCount(int* count) const
{
    if (count == nullptr)
        return -1;
    *count = int(m_Racks.size());
    return eNoErr;
}

int ZCTrelliqCore::GetRackIndexFromOutputChannel(int channel) const
{
    for (int index = 0; index < int(m_Racks.size()); ++index)
    {
        const ZCTrelliqRack* rack = GetRack(index);
        if (rack == nullptr)
            continue;
        const int output = rack->GetOutputChannel();
        // Racks of mode 2 and 3 take two neighbouring outputs, so one set to 5 also answers for 6.
        // An output of -1 is left out of the pair test, because -1 + 1 would match channel 0.
        const bool pair = rack->GetRackMode() == 2 || rack->GetRackMode() == 3;
        if (output == channel || (pair && output != -1 && output + 1 == channel))
            return index;
    }
    return -1;
}

// Adds matches to the map and leaves entries already there alone. The return value is the number
// of racks in the engine, not the number of matches.
int ZCTrelliqCore::GetRackIndicesFromInputChannel(int channel, std::map<int, ZCTrelliqRack*>& racks) const
{
    for (int index = 0; index < int(m_Racks.size()); ++index)
    {
        ZCTrelliqRack* rack = GetRack(index);
        if (rack == nullptr || racks.count(index) != 0)
            continue;
        const int input = rack->GetInputChannel();
        // For inputs only mode 2 takes a pair; a mode 3 rack answers for its one input channel.
        if (input == channel || (rack->GetRackMode() == 2 && input != -1 && input == channel - 1))
            racks[index] = rack;
    }
    return int(m_Racks.size());
}

// A null list means all racks, and count is then ignored. An unknown index is logged and skipped.
ZTErr ZCTrelliqCore::StartBufferCleaningBatch(const int* rackIndexes, int count)
{
    if (rackIndexes == nullptr)
    {
        for (ZCTrelliqRack* rack : m_Racks)
            rack->BufferCleaningStart(false);
    }
    else
    {
        for (int i = 0; i < count; ++i)
        {
            if (ZCTrelliqRack* rack = GetRack(rackIndexes[i]))
                rack->BufferCleaningStart(false);
            else
                LogString(3, "Invalide rack handle", kRacksSource, __LINE__);
        }
    }
    // One wait serves the whole batch, which is why all racks are started before it.
    return ZCTrelliqRack::BufferCleaningSleep();
}

ZTErr ZCTrelliqCore::EndBufferCleaningBatch(const int* rackIndexes, int count)
{
    if (rackIndexes == nullptr)
    {
        LogString(3, "Invalide pointer argument", kRacksSource, __LINE__);
        return eNoErr;
    }
    for (int i = 0; i < count; ++i)
    {
        if (ZCTrelliqRack* rack = GetRack(rackIndexes[i]))
            rack->BufferCleaningDone();
        else
            LogString(3, "Invalide rack handle", kRacksSource, __LINE__);
    }
    return eNoErr;
}

ZTErr ZCTrelliqCore::StartBufferCleaningBatch(const std::map<int, ZCTrelliqRack*>& racks)
{
    for (const auto& entry : racks)
        if (entry.second != nullptr)
            entry.second->BufferCleaningStart(false);
    return ZCTrelliqRack::BufferCleaningSleep();
}

ZTErr ZCTrelliqCore::EndBufferCleaningBatch(const std::map<int, ZCTrelliqRack*>& racks)
{
    for (const auto& entry : racks)
        if (entry.second != nullptr)
            entry.second->BufferCleaningDone();
    return eNoErr;
}

// Works in two passes: the racks covered by the record are first taken off their channels, then
// each gets its new pair. That way none of them still holds a channel that another is about to
// get.
ZTErr ZCTrelliqCore::AutoRouteAllRacks(const ZCTQ_RACKS_ASSIGNMENTS* assignments)
{
    if (assignments == nullptr)
        return -1;
    // The record holds 64 entries: any other count is a damaged record.
    const int count = assignments->count;
    if (count < 0 || count > 64)
    {
        LogString(3, "Rack assignment count out of range", kRacksSource, __LINE__);
        return -1;
    }
    // Works on a copy, so the racks that start cleaning are exactly those released at the end,
    // even if the list changes in between.
    const std::vector<ZCTrelliqRack*> cleaning = m_Racks;
    for (ZCTrelliqRack* rack : cleaning)
        rack->BufferCleaningStart(false);
    ZCTrelliqRack::BufferCleaningSleep();
    ZTErr result = eNoErr;
    for (int i = 0; i < count && i < int(cleaning.size()); ++i)
    {
        result = cleaning[size_t(i)]->SetRackChannels(0, -1, 0, -1);
        if (result != eNoErr)
            break;
    }
    tq_session::TQChainerAssignmentsVec stored;
    if (result == eNoErr)
    {
        for (int i = 0; i < count; ++i)
        {
            void* found = nullptr;
            result = GetRackByIndex(i, &found);
            if (found == nullptr)
                continue;
            const ZCTQ_RACK_ASSIGNMENT& entry = assignments->entries[i];
            ZCTrelliqRack* rack = static_cast<ZCTrelliqRack*>(found);
            rack->SetRackChannels(entry.reserved0, entry.inputChannel, entry.reserved2, entry.outputChannel);
            // What the rack took: a refused channel is not stored.
            stored.push_back(
                tq_session::ZSTQChainerAssignments{i, rack->GetInputChannel(), rack->GetOutputChannel()});
        }
    }
    // Runs after a failed pass too, so no rack is left in cleaning.
    for (ZCTrelliqRack* rack : cleaning)
        rack->BufferCleaningDone();
    if (result == eNoErr && m_Session && !m_Session->i_set_all_racks_assignments(stored).ok())
        result = -1;
    return result;
}

ZTErr ZCTrelliqCore::OnRackCmdHotPluginSelected(ZCTrelliqRack* rack, int slot, int number, bool assign)
{
    if (number < 1 || number > 8)
        return -1;
    // Hot plug-in numbers start at 1 and bits at 0, so number 3 is bit 2 with the value 4.
    const int bit = 1 << (number - 1);
    ZTErr result = eNoErr;
    if (assign)
    {
        // The former holder gives the number up first. The mask passed differs from the current
        // one in just this bit, which is how the callee learns which number is meant.
        if (m_HotPlugins[number] != nullptr && m_HotPlugins[number] != rack)
            OnRackCmdClearHotPlugin(m_HotPlugins[number], m_HotPluginMask & ~bit);
        // Comes after the clearing, which has just stored a mask without this bit.
        m_HotPluginMask |= bit;
        m_HotPlugins[number] = rack;
        if (m_Session && !m_Session->i_set_plug_hot_plugin(rack->GetRackIndex(), slot, number).ok())
            result = -1;
    }
    else
    {
        m_HotPluginMask &= ~bit;
        m_HotPlugins[number] = nullptr;
        if (m_Session && !m_Session->i_remove_hot_plugin(number).ok())
            result = -1;
    }
    if (result != eNoErr)
        LogString(3, "Error setting/removing Hot Plugin in DB.", kRacksSource, __LINE__);
    DoCallback(TQC_REASON_HotPluginsChanged, nullptr);
    return result;
}

// The mask passed in should differ from the current one in a single bit. It is stored whole, but
// only the holder of the highest changed bit is cleared.
ZTErr ZCTrelliqCore::OnRackCmdClearHotPlugin(ZCTrelliqRack*, int newMask)
{
    // The changed number is the highest bit that differs; an equal mask changes nothing.
    const int changed = (newMask ^ m_HotPluginMask) & 0xFF;
    if (changed == 0)
        return eNoErr;
    int k = 7;
    // Ends for certain, as at least one of the eight bits is set. Going from mask 5 to mask 1
    // changes 4, so k stops at 2 and number 3 is cleared.
    while ((changed & (1 << k)) == 0)
        --k;
    ZCTrelliqRack* holder = m_HotPlugins[k + 1];
    m_HotPlugins[k + 1] = nullptr;
    DoCallback(TQC_REASON_HotPluginsChanged, nullptr);
    m_HotPluginMask = newMask & 0xFF;
    if (holder != nullptr)
        holder->ClearHotPlugin(k + 1);
    return eNoErr;
}

int ZCTrelliqCore::OnRackCmdGetHotPluginMask(ZCTrelliqRack*) const
{
    return m_HotPluginMask;
}

// Callers count from 0 while the table counts from 1. An entry without a holder returns eNoErr and
// leaves both outputs as they were, so preset them.
ZTErr ZCTrelliqCore::GetHotPluginInfo(ZCTrelliqRack*, int number, int& rackIndex, int& slot) const
{
    if (number < 0 || number > 7)
        return -1;
    ZCTrelliqRack* holder = m_HotPlugins[number + 1];
    if (holder == nullptr)
        return eNoErr;
    rackIndex = holder->GetRackIndex();
    slot = holder->GetSlotForHotPlugin(number);
    return eNoErr;
}

ZTErr ZCTrelliqCore::GetRackIndexOfHotPlugin(int number, int* rackIndex) const
{
    if (rackIndex == nullptr)
        return -1;
    *rackIndex = -1;
    // The cast turns a negative number into a huge one, so a single comparison covers both ends of
    // the range. Unlike in GetHotPluginInfo, an empty entry is an error here.
    if (unsigned(number) > 7u || m_HotPlugins[number + 1] == nullptr)
        return -1;
    *rackIndex = m_HotPlugins[number + 1]->GetRackIndex();
    return eNoErr;
}

void ZCTrelliqCore::ClearHotPlugins()
{
    for (ZCTrelliqRack*& entry : m_HotPlugins)
        entry = nullptr;
    m_HotPluginMask = 0;
    DoCallback(TQC_REASON_HotPluginsChanged, nullptr);
}

// One rack can hold several numbers, so the loop goes through all eight and sends a callback for
// each one freed. A pointer left here would outlive the rack.
void ZCTrelliqCore::RemoveDeletedRackFromHotPlugins(ZCTrelliqRack* rack)
{
    for (int number = 1; number <= 8; ++number)
        if (m_HotPlugins[number] == rack)
        {
            m_HotPlugins[number] = nullptr;
            m_HotPluginMask &= ~(1 << (number - 1));
            DoCallback(TQC_REASON_HotPluginsChanged, nullptr);
        }
}

void ZCTrelliqCore::UpdateHotPlugins()
{
    for (ZCTrelliqRack* rack : m_Racks)
        rack->UpdateHotPlugins();
}

ZTErr ZCTrelliqCore::GetHotPluginsInfo(ZCTQ_HOT_PLUGINS_INFO* info) const
{
    if (info == nullptr)
        return -4003; // eMemNullPointer
    std::memset(info, 0, sizeof *info);
    for (int number = 0; number < 8; ++number)
    {
        ZCTQ_HOT_PLUGIN_INFO& entry = info->entries[number];
        ZCTrelliqRack* rack = m_HotPlugins[number + 1];
        // Set before the test, so an empty entry reads as -1 and not as rack 0.
        entry.rackIndex = -1;
        if (rack == nullptr)
            continue;
        ZCTQ_RACK_INFO rackInfo;
        rack->GetRackInfo(&rackInfo);
        entry.rackIndex = rackInfo.rackIndex;
        std::memcpy(entry.rackName, rackInfo.name, sizeof entry.rackName);
        // The copy is cut to the entry's own size, so the end of the text has to be set by hand.
        entry.rackName[sizeof entry.rackName - 1] = 0;
        entry.slot = rack->GetSlotForHotPlugin(number);
        ZCFixedString<31> name;
        if (rack->GetPluginNameFromIndex(entry.slot, name) == eNoErr)
        {
            std::strncpy(entry.pluginName, name.c_str(), sizeof entry.pluginName - 1);
            entry.pluginName[sizeof entry.pluginName - 1] = 0;
        }
    }
    return eNoErr;
}

// With open set, it shows the plug-in's window and returns eNoErr even if the plug-in is disabled.
// Without open, it only reports whether the plug-in is enabled, as eNoErr or -1. An open menu on
// the dummy rack or an unassigned number gives -8.
ZTErr ZCTrelliqCore::RecallHotPlugin(int number, bool open)
{
    if (m_DummyRack != nullptr && m_DummyRack->IsMenuOpen())
        return -8;
    if (number < 0 || number > 7)
        return -1;
    ZCTrelliqRack* rack = m_HotPlugins[number + 1];
    if (rack == nullptr)
        return -8;
    const int slot = rack->GetSlotForHotPlugin(number);
    bool enabled = false;
    rack->IsPluginEnabled(slot, &enabled);
    const int rackIndex = rack->GetRackIndex();
    if (enabled && open && rackIndex != -1)
    {
        // The previous window is closed and the rack selected before the new window opens. The
        // rack index travels inside the pointer value itself, so the receiver must cast it back
        // and never dereference it.
        DoCallback(TQC_REASON_ClosePreviousPluginGUI, reinterpret_cast<void*>(intptr_t(rackIndex)));
        DoCallback(TQC_REASON_RackSelected, reinterpret_cast<void*>(intptr_t(rackIndex)));
        rack->OpenPlugUI(slot);
    }
    if (open)
        return eNoErr;
    return enabled ? eNoErr : -1;
}

// Opens the window without asking whether the plug-in is enabled, unlike RecallHotPlugin. If no
// rack has the index, no callback is sent and the result is -1.
ZTErr ZCTrelliqCore::DisplayPluginByIndex(int rackIndex, int slot)
{
    if (rackIndex < 0 || rackIndex > 63 || slot < 0 || slot > 7)
        return -1;
    void* found = nullptr;
    const ZTErr result = GetRackByIndex(rackIndex, &found);
    if (found != nullptr)
    {
        DoCallback(TQC_REASON_ClosePreviousPluginGUI, reinterpret_cast<void*>(intptr_t(rackIndex)));
        DoCallback(TQC_REASON_RackSelected, reinterpret_cast<void*>(intptr_t(rackIndex)));
        static_cast<ZCTrelliqRack*>(found)->OpenPlugUI(slot);
    }
    return result;
}

ZTErr ZCTrelliqCore::SelectPlugin(int rackIndex, int slot)
{
    if (rackIndex < 0 || rackIndex > 63)
        return -1;
    ZCTrelliqRack* rack = GetRack(rackIndex);
    if (rack == nullptr)
        return -1;
    int first = -1;
    rack->GetFirstEnabledPluginStartingFormIndex(slot, &first);
    // The plug-in selected may lie in another slot than the one asked for. When no enabled one is
    // found, the selection stays as it is and the call still succeeds.
    if (first != -1)
        return rack->SelectPlugin(first);
    return eNoErr;
}

ZTErr ZCTrelliqCore::GetSelectedPluginInRack(int rackIndex, int* slot) const
{
    if (rackIndex < 0 || rackIndex > 63 || slot == nullptr)
        return -1;
    ZCTrelliqRack* rack = GetRack(rackIndex);
    if (rack == nullptr)
        return -1;
    const int selected = rack->GetSelectedPlugin();
    *slot = selected < 0 ? -1 : selected;
    return eNoErr;
}

// With nothing selected the result is eNoErr and the output is left untouched, so callers should
// set it to -1 beforehand.
ZTErr ZCTrelliqCore::GetRackIndexOfSelectedPlugin(int* rackIndex) const
{
    if (rackIndex == nullptr)
        return -1;
    for (ZCTrelliqRack* rack : m_Racks)
    {
        const int selected = rack->GetSelectedPlugin();
        if (selected >= 0 && selected <= 7)
        {
            *rackIndex = rack->GetRackIndex();
            return eNoErr;
        }
    }
    return eNoErr;
}

ZTErr ZCTrelliqCore::DeselectAllPluginsInAllRacks(int exceptRackIndex)
{
    // An index past the end of the list deselects nothing. To deselect in all racks pass -1, which
    // matches no listed rack.
    if (m_Racks.empty() || exceptRackIndex >= int(m_Racks.size()))
        return eNoErr;
    ZTErr result = eNoErr;
    for (ZCTrelliqRack* rack : m_Racks)
    {
        if (rack->GetRackIndex() == exceptRackIndex)
            continue;
        const ZTErr err = rack->DeselectAllPlugins();
        // A failing rack does not stop the rest; the last error is the one returned.
        if (err != eNoErr)
            result = err;
    }
    return result;
}

ZTErr ZCTrelliqCore::OnRackSelected(ZCTrelliqRack* selected)
{
    for (ZCTrelliqRack* rack : m_Racks)
        if (rack != selected)
            rack->DeselectControls();
    return eNoErr;
}

ZTErr ZCTrelliqCore::OnRackNotifyProgress(int, const char* text)
{
    // The callback takes a plain void pointer, so the const is cast away. The receiver must only
    // read the text.
    DoCallback(TQC_REASON_SplashProgressText, const_cast<char*>(text));
    return eNoErr;
}
