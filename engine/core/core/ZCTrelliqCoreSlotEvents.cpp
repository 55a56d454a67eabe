// The engine's handling of plug-in slot events reported by a rack's chainer, the question whether a
// rack's content may change, and the rack-preset rewrites the slot events, undo and the clipboard
// share.
#include "engine/core/core/ZCTrelliqCore.h"

#include "engine/core/rack/ZCTrelliqRack.h"
#include "engine/core/rack/ZURackPresetChunk.h"
#include "engine/core/snapshots/ZCSnapshotManager.h"
#include "session/records/ZSTQChainer.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/threads/sync/ZCStMutexLock.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace zxZefraV9_7;
using XML::CXMLElement;
using XML::ElementVec;

namespace
{
const char* const kSlotEventsSource = "engine/core/core/ZCTrelliqCoreSlotEvents";
// Room a rack's chain preset is read into.
constexpr unsigned long kRackPresetReserve = 25600;

// What the GUI is told with reason 47: the rack and the plug-in whose window may open.
struct ZSPluginModified
{
    int32_t rackIndex;
    // Can be -1: OnRackPlugModified starts from that value and passes it on when no plug-in
    // replaces it.
    int32_t slot;
};

// Removes every element of the name anywhere below the root (the root itself is kept).
void RemoveElementsNamed(CXMLElement& root, const char* name)
{
    ElementVec& subs = root.GetSubElements();
    // The index moves on only past an element that stays, since an erase brings the next one to
    // the same place. With matches at 1 and 2, both are removed while i is 1.
    for (size_t i = 0; i < subs.size();)
    {
        CXMLElement* e = subs[i];
        if (std::strcmp(e->GetName().c_str(), name) == 0)
        {
            // The pointer leaves the list before its element is deleted, so the parent does not
            // hold a dangling one. A matching element is not searched further.
            subs.erase(subs.begin() + long(i));
            delete e;
        }
        else
        {
            RemoveElementsNamed(*e, name);
            ++i;
        }
    }
}

// Answers false both for an empty text and for one the builder rejects. RemoveRackSlotAttributes
// takes that as nothing to strip, MakeMuteAndBypassSameInPresets as an error.
bool Parse(const Utils::ZCStConstMemObj& text, CXMLElement& root)
{
    if (text.Empty())
        return false;
    XML::CXMLTreeBuilder builder(root);
    return builder.BuildFromSingleBuffer(text.GetPtr(), text.GetPtrSize()) == eNoErr;
}

ZTErr Write(const CXMLElement& root, Utils::ZCStMemObj& out)
{
    // The builder takes a non-const element because it also parses into one; here it is used only
    // to write the tree out.
    XML::CXMLTreeBuilder builder(const_cast<CXMLElement&>(root));
    return builder.WriteToZCStMemObj(out);
}

// The first element of the name anywhere in the tree (the root included), or null.
CXMLElement* FirstNamed(CXMLElement& root, const char* name)
{
    // The search goes depth first, so an element is found before the ones inside it, and a whole
    // branch is searched before its next sibling.
    if (std::strcmp(root.GetName().c_str(), name) == 0)
        return &root;
    for (CXMLElement* e : root.GetSubElements())
        if (CXMLElement* found = FirstNamed(*e, name))
            return found;
    return nullptr;
}

// Replaces, in place, every element of the name below the root by a copy of the model.
void ReplaceElementsNamed(CXMLElement& root, const char* name, const CXMLElement& model)
{
    ElementVec& subs = root.GetSubElements();
    for (size_t i = 0; i < subs.size(); ++i)
    {
        CXMLElement* e = subs[i];
        if (std::strcmp(e->GetName().c_str(), name) == 0)
        {
            // Each match gets its own copy, because an element is deleted through the tree that
            // holds it and cannot be shared between places. The copy comes from another tree, so
            // its parent has to be set to this one.
            CXMLElement* copy = new CXMLElement(model);
            copy->SetParent(&root);
            subs[i] = copy;
            // The old element is deleted only after its place in the list has been taken. The copy
            // is not searched, so a model that holds an element of the same name cannot lead to
            // endless replacing.
            delete e;
        }
        else
            ReplaceElementsNamed(*e, name, model);
    }
}

size_t CountNamed(const CXMLElement& root, const char* name)
{
    // The root itself is not counted, while matches nested inside other matches are.
    size_t n = 0;
    for (const CXMLElement* e : root.GetSubElements())
        n += (std::strcmp(e->GetName().c_str(), name) == 0 ? 1 : 0) + CountNamed(*e, name);
    return n;
}

} // namespace

// Finds the first PresetData element, depth first, whose Setup attribute equals setup exactly. One
// with another Setup, or none, is not the answer itself but is still searched inside.
const CXMLElement* ZCTrelliqCore::FindPresetData(const CXMLElement& root, const char* setup)
{
    if (std::strcmp(root.GetName().c_str(), "PresetData") == 0)
    {
        std::string value;
        if (root.GetAttrib("Setup", value) && value == setup)
            return &root;
    }
    for (const CXMLElement* e : root.GetSubElements())
        if (const CXMLElement* found = FindPresetData(*e, setup))
            return found;
    return nullptr;
}

// Decides whether a change of the rack's content may go ahead. Actions 0 and 1 pass without a
// question; for the others a nonzero answer from the GUI means yes.
bool ZCTrelliqCore::OnRackCmdRackContentAboutToChange(ZCTrelliqRack* rack, int action, int value)
{
    // No rack lock here: the chainer asks while holding its own lock, and the engine holds the rack
    // lock while it calls into chainers (rack deletion, mode changes), so taking it would order the
    // two locks both ways. The question is asked on the editing thread, like the slot events that
    // also set the moved-from slot.
    (void)rack;
    if (action == 0 || action == 1)
        return true;
    const bool allowed = DoCallback(TQC_REASON_AllowRackContentChange,
                                    reinterpret_cast<void*>(static_cast<intptr_t>(action))) != 0;
    if (!allowed)
        return false;
    // Only an allowed action 2 records its slot. A refused one has already returned, so the
    // earlier value stays.
    if (action == 2)
        m_LastMovedFromSlot = value;
    return true;
}

// Strips the recall-safe and hot plug-in marks of the slots, at whatever depth they stand. A tree
// without them is left as it is, and the result is eNoErr either way.
ZTErr ZCTrelliqCore::RemoveRackSlotAttributes(CXMLElement& tree)
{
    RemoveElementsNamed(tree, "slot_recall_safe");
    RemoveElementsNamed(tree, "slot_hot_plugin");
    return eNoErr;
}

// Does the same on a preset's text by parsing, stripping and writing it back. An empty or
// unparsable preset is left unchanged and still gives eNoErr; the text is replaced only once the
// new one has been written.
ZTErr ZCTrelliqCore::RemoveRackSlotAttributes(Utils::ZCStMemObj& preset)
{
    CXMLElement root;
    if (!Parse(preset, root))
        return eNoErr;
    RemoveRackSlotAttributes(root);
    Utils::ZCStMemObj text;
    const ZTErr err = Write(root, text);
    if (err == eNoErr)
        preset = text;
    return err;
}

// Keeps the pointer and not a copy, so the preset object must live for as long as it is pending.
// The slot marks are stripped in the caller's own object. A null pointer clears the pending
// preset.
ZTErr ZCTrelliqCore::SetPresetForNewlyCreatedRack(Utils::ZCStMemObj* preset)
{
    if (preset != nullptr)
        RemoveRackSlotAttributes(*preset);
    m_PendingPreset = preset;
    return eNoErr;
}

// Carries the rack's bypass and mute elements from source over to target and leaves the rest of
// target alone. Both texts must parse, otherwise target is not touched and the result is -1.
ZTErr ZCTrelliqCore::MakeMuteAndBypassSameInPresets(Utils::ZCStMemObj& target,
                                                    const Utils::ZCStMemObj& source)
{
    CXMLElement targetTree;
    CXMLElement sourceTree;
    if (!Parse(target, targetTree) || !Parse(source, sourceTree))
    {
        LogString(3, "BuildFromZCStMemObj() failed", kSlotEventsSource, __LINE__);
        return -1;
    }
    for (const char* name : {"rack_bypass", "rack_mute"})
    {
        // An element source lacks keeps its value in target, and one target lacks is not added. If
        // source has rack_mute but no rack_bypass, only the mute elements are replaced.
        const CXMLElement* model = FirstNamed(sourceTree, name);
        if (model != nullptr)
            ReplaceElementsNamed(targetTree, name, *model);
    }
    Utils::ZCStMemObj text;
    const ZTErr err = Write(targetTree, text);
    if (err == eNoErr)
        target = text;
    return err;
}

// The answer is a count and not an index: three slot_data elements under SETUP_A give 3. Without a
// SETUP_A block it is 0.
int ZCTrelliqCore::GetLastPlugInRack(const CXMLElement& tree)
{
    const CXMLElement* setupA = FindPresetData(tree, "SETUP_A");
    return setupA != nullptr ? int(CountNamed(*setupA, "slot_data")) : 0;
}

// ---- slot events (need the rack's slot operations)

ZTErr ZCTrelliqCore::ReadRackPreset(ZCTrelliqRack* rack, Utils::ZCStMemObj& preset, const char* failure)
{
    // Room is set aside before the rack writes its preset. The caller supplies the failure text,
    // and the error is both logged here and returned, so callers need not log it again.
    preset.ReservePtr(kRackPresetReserve);
    const ZTErr err = rack->GetPreset(preset);
    if (err != eNoErr)
        LogString(3, failure, kSlotEventsSource, __LINE__);
    return err;
}

// Follow-up shared by the slot events: it chooses the plug-in whose window may open, asks the GUI,
// and reports a change if the slot is a hot plug-in. An error can come only from a null rack or
// from opening the window.
ZTErr ZCTrelliqCore::OnRackPlugModified(ZCTrelliqRack* rack, int slot, bool useFirstEnabled,
                                        bool selectIfNone)
{
    if (rack == nullptr)
        return -1;
    ZTErr result = eNoErr;
    int target = -1;
    bool decide = true;
    // The order of the tests matters. useFirstEnabled wins over everything; next, selectIfNone
    // takes the slot itself when no plug-in is selected; an existing selection means no window is
    // opened; what remains is the enabled plug-in before the slot.
    if (useFirstEnabled)
        rack->GetFirstEnabledPluginIndex(&target);
    else if (selectIfNone && rack->GetSelectedPlugin() < 0)
        target = slot;
    else if (rack->GetSelectedPlugin() >= 0)
        decide = false;
    else
        rack->GetPreviousEnabledPluginIndex(slot, &target);
    if (decide)
    {
        ZSPluginModified info = {rack->GetRackIndex(), target};
        // A zero answer refuses the window, which is not an error: the result stays eNoErr.
        if (DoCallback(TQC_REASON_MayOpenPluginGUI, &info) != 0)
            result = rack->OpenPlugUI(target);
    }
    // Looks through the 8 hot plug-ins for this rack and slot. A negative slot, as passed after a
    // preset load, skips the loop, and one notice is enough, so it stops at the first match.
    for (int n = 0; n < 8 && slot >= 0; ++n)
    {
        int rackIndex = -1;
        int hotSlot = -1;
        if (GetHotPluginInfo(rack, n, rackIndex, hotSlot) == eNoErr && rackIndex == rack->GetRackIndex() &&
            hotSlot == slot)
        {
            DoCallback(TQC_REASON_HotPluginsChanged, nullptr);
            break;
        }
    }
    return result;
}

// The database row for the new plug-in comes from the rack itself: its preset is read, turned into
// a chainer record, and the entry for the slot is stored. The result tells whether that worked;
// the remaining steps run either way, since the rack has already changed.
ZTErr ZCTrelliqCore::OnRackCmdPlugAdded(ZCTrelliqRack* rack, int slot)
{
    if (rack == nullptr)
    {
        LogString(3, "Invalide rack handle", kSlotEventsSource, __LINE__);
        return -1;
    }
    Utils::ZCStMemObj preset;
    ZTErr result = ReadRackPreset(rack, preset, "GetPreset() failed");
    // Slot -1 names no single plug-in, so no row is written, but the latencies, the notices and
    // the dirty mark still follow.
    if (slot != -1)
    {
        tq_session::ZSTQChainer record;
        bool added = false;
        if (result == eNoErr && ChainerRecordFromPreset(*m_Session, preset, record) == eNoErr)
            for (const tq_session::ZSPlug& plug : record.m_plugs)
                if (plug.m_slot == slot)
                {
                    // The slot's plug once: the record lists it for each setup that holds it.
                    added = m_Session->i_add_plug(rack->GetRackIndex(), plug).ok();
                    break;
                }
        // added stays false if the preset could not be read or parsed, if the record has no
        // plug-in in the slot, or if the insert failed, so this one message covers all of them.
        if (!added)
        {
            LogString(3, "Failed to add Plug-in in Rack.", kSlotEventsSource, __LINE__);
            result = -1;
        }
    }
    m_LastChangedSlot = slot;
    ClearClipboardIfSnapshots();
    if (OnRackPlugModified(rack, slot, false, false) != eNoErr)
        LogString(3, "Error from OnRackPlugModified", kSlotEventsSource, __LINE__);
    UpdateRackLatencies();
    rack->NotifyRackContentChanged();
    UpdateHotPlugins();
    SetSessionDirty(true);
    return result;
}

// A row that cannot be deleted is only logged; the result is that of OnRackPlugModified.
ZTErr ZCTrelliqCore::OnRackCmdPlugDeleted(ZCTrelliqRack* rack, int slot)
{
    if (rack == nullptr)
    {
        LogString(3, "Invalide rack handle", kSlotEventsSource, __LINE__);
        return -1;
    }
    UpdateRackLatencies();
    if (m_Session->i_delete_plug(rack->GetRackIndex(), slot).ok() == false)
        LogString(3, "Error deleting Plug from DB.", kSlotEventsSource, __LINE__);
    const ZTErr result = OnRackPlugModified(rack, slot, false, false);
    ClearClipboardIfSnapshots();
    rack->NotifyRackContentChanged();
    SetSessionDirty(true);
    // The emptied slot is kept in the same field as the origin of a move.
    m_LastMovedFromSlot = slot;
    return result;
}

ZTErr ZCTrelliqCore::OnRackCmdPlugMoved(ZCTrelliqRack* rack, int from, int to, bool keepTarget)
{
    if (rack == nullptr)
    {
        LogString(3, "Invalide rack handle", kSlotEventsSource, __LINE__);
        return -1;
    }
    // A move onto its own slot changes nothing: storing to - 1 there would move another row.
    if (!keepTarget && to == from)
        return eNoErr;
    // Taking the plug-in out shifts the ones behind it down by one, so a target further on is
    // reduced: from 2 to 5 is stored as 4, while from 5 to 2 stays 2. With keepTarget the target
    // is used as given.
    const int target = !keepTarget && to > from ? to - 1 : to;
    if (m_Session->i_move_plug(rack->GetRackIndex(), from, target).ok() == false)
        LogString(3, "Error moving Plug in DB.", kSlotEventsSource, __LINE__);
    const ZTErr result = OnRackPlugModified(rack, target, false, false);
    if (result != eNoErr)
        LogString(3, "Error from OnRackPlugModified", kSlotEventsSource, __LINE__);
    SetSessionDirty(true);
    rack->NotifyRackContentChanged();
    m_LastMovedFromSlot = from;
    m_LastChangedSlot = target;
    return result;
}

ZTErr ZCTrelliqCore::OnRackCmdPlugEnableDisabled(ZCTrelliqRack* rack, int slot)
{
    if (rack == nullptr)
    {
        LogString(3, "Invalide rack handle", kSlotEventsSource, __LINE__);
        return -1;
    }
    // Set before the window is chosen, as in the other slot events that record it, so that
    // callbacks made from there already see this slot.
    m_LastChangedSlot = slot;
    UpdateRackLatencies();
    // Starts as false, so if the rack leaves it untouched the slot is stored as disabled. The
    // database keeps the opposite sense, hence the negation below.
    bool enabled = false;
    rack->IsPluginEnabled(slot, &enabled);
    if (m_Session->i_set_plug_disabled(rack->GetRackIndex(), slot, !enabled).ok() == false)
        LogString(3, "Error enabling/disabling Plug in DB.", kSlotEventsSource, __LINE__);
    return OnRackPlugModified(rack, slot, false, false);
}

// Replaces the slot's row by deleting it and adding the entry that the rack's preset now gives for
// the slot. Database and parse failures are only logged; the returned value is that of
// OnRackPlugModified.
ZTErr ZCTrelliqCore::OnRackCmdPlugReplaced(ZCTrelliqRack* rack, int slot)
{
    if (rack == nullptr)
    {
        LogString(3, "Invalide rack handle", kSlotEventsSource, __LINE__);
        return -1;
    }
    if (m_Session->i_delete_plug(rack->GetRackIndex(), slot).ok() == false)
        LogString(3, "Error deleting Plug from DB.", kSlotEventsSource, __LINE__);
    Utils::ZCStMemObj preset;
    const ZTErr read = ReadRackPreset(rack, preset, "GetPreset() failed");
    if (slot != -1 && read == eNoErr)
    {
        tq_session::ZSTQChainer record;
        if (ChainerRecordFromPreset(*m_Session, preset, record) != eNoErr)
            LogString(3, "Error parsing Chainer Preset.", kSlotEventsSource, __LINE__);
        else
            for (const tq_session::ZSPlug& plug : record.m_plugs)
                if (plug.m_slot == slot)
                {
                    if (!m_Session->i_add_plug(rack->GetRackIndex(), plug).ok())
                        LogString(3, "Failed to add Plug-in in Rack.", kSlotEventsSource, __LINE__);
                    break;
                }
    }
    // The true flag makes DoPropagatePlugin pass an empty snapshot list, whatever is selected in
    // the GUI.
    DoPropagatePlugin(rack, slot, true, nullptr, 0);
    UpdateRackLatencies();
    // With selectIfNone set, the replaced plug-in's own window is offered when no plug-in is
    // selected in the rack.
    return OnRackPlugModified(rack, slot, false, true);
}

// A loaded preset can change all slots at once, so the rack's plug-in rows are dropped and rebuilt
// from the preset the rack now gives, and the hot plug-ins are brought up to date after that.
ZTErr ZCTrelliqCore::OnRackCmdLoadRackPreset(ZCTrelliqRack* rack)
{
    if (rack == nullptr)
    {
        LogString(3, "Invalide rack handle", kSlotEventsSource, __LINE__);
        return -1;
    }
    rack->DeselectAllPlugins();
    OnRackPlugModified(rack, -1, true, false);
    RemoveDeletedRackFromHotPlugins(rack);
    Utils::ZCStMemObj preset;
    ZTErr result = ReadRackPreset(rack, preset, "pRackHandle->GetPreset() failed");
    // Only the local copy is stripped, so the records built from it below carry no recall-safe or
    // hot plug-in marks.
    if (result == eNoErr)
        RemoveRackSlotAttributes(preset);
    rack->ClearAllHotpluginsFromRack();
    int count = 0;
    m_Session->i_get_number_of_plugins_in_rack(rack->GetRackIndex(), count);
    // Rows go from the last slot down, so the lower numbers stay right even if a deletion closes
    // the gap. A count of 3 deletes 2, 1 and 0; a count of 0 deletes nothing.
    for (int slot = count - 1; slot >= 0; --slot)
        if (m_Session->i_delete_plug(rack->GetRackIndex(), slot).ok() == false)
        {
            LogString(3, "Error deleting Plug from DB.", kSlotEventsSource, __LINE__);
            result = -1;
        }
    // Entries whose m_skip is not 0 get no row. A row that cannot be added is logged but does not
    // change the result, unlike a failed deletion or a failed parse.
    tq_session::ZSTQChainer record;
    if (ChainerRecordFromPreset(*m_Session, preset, record) != eNoErr)
    {
        LogString(3, "Error parsing Chainer Preset.", kSlotEventsSource, __LINE__);
        result = -1;
    }
    else
        for (const tq_session::ZSPlug& plug : record.m_plugs)
            if (plug.m_skip == 0 && m_Session->i_add_plug(rack->GetRackIndex(), plug).ok() == false)
                LogString(3, "Failed to recreate Plug-in in Rack.", kSlotEventsSource, __LINE__);
    rack->UpdateRackPresetInDB();
    UpdateRackLatencies();
    rack->UpdateHotPlugins();
    UpdateHotPlugins();
    return result;
}

ZTErr ZCTrelliqCore::OnRackCmdPropagatePluginTypes(ZCTrelliqRack* rack, bool force)
{
    if (rack == nullptr)
        return -1;
    // Unless forced, only a mono-to-stereo rack needs its stored plug-in types refreshed; for
    // others this is a success with nothing done.
    if (!force && !rack->IsMonoToStereo())
        return eNoErr;
    Utils::ZCStMemObj preset;
    // The result tells only about this read. The types are updated below even if it failed.
    const ZTErr result = ReadRackPreset(rack, preset, "GetPreset() failed");
    int count = 0;
    rack->GetNumberOfPluginsInRack(&count);
    for (int slot = 0; slot < count; ++slot)
    {
        ZCFixedString<4> code;
        // A slot whose code cannot be read keeps the one already stored.
        if (rack->GetPlugFourCC(slot, code) == eNoErr)
            m_Session->i_set_plug_fourcc(rack->GetRackIndex(), slot, code.c_str());
    }
    return result;
}

ZTErr ZCTrelliqCore::DoPropagatePlugin(ZCTrelliqRack* rack, int slot, bool flag, int*, int)
{
    if (rack == nullptr)
        return -1;
    // One flag for each snapshot number from 0 to 999, filled in by the GUI. They start at 0, so a
    // snapshot the callback does not mark stays unselected.
    std::vector<unsigned char> selected(1000, 0);
    // Here a nonzero answer means failure, unlike the callbacks that ask for permission. The work
    // goes on with the flags as they are.
    if (DoCallback(TQC_REASON_SelectedSnapshots, selected.data()) != 0)
        LogString(3, "Error retrieving Selecting Snapshot", kSlotEventsSource, __LINE__);
    m_LastChangedSlot = slot;
    Utils::ZCStMemObj preset;
    const ZTErr read = ReadRackPreset(rack, preset, "pRackHandle->GetPreset() failed");
    if (read != eNoErr)
        return read;
    RemoveRackSlotAttributes(preset);
    std::vector<int> numbers;
    // Turns the flags into numbers: with 3 and 7 marked the list is {3, 7}. When flag is set the
    // list stays empty and the selection is not used.
    if (!flag)
        for (int n = 0; n < 1000; ++n)
            if (selected[size_t(n)] != 0)
                numbers.push_back(n);
    return m_SnapshotManager->PropagatePluginToSnapshots(rack->GetRackIndex(), slot, numbers);
}

ZTErr ZCTrelliqCore::OnRackCmdPropagatePlugin(ZCTrelliqRack* rack, int slot, bool flag, int* list, int count)
{
    return DoPropagatePlugin(rack, slot, flag, list, count);
}

// snapshots must point to at least 1000 flags, one for each snapshot number; the last two
// arguments are ignored. A null pointer gives an empty list, which is still passed to the snapshot
// manager.
ZTErr ZCTrelliqCore::OnRackCmdPropagateRack(ZCTrelliqRack* rack, bool* snapshots, int*, int)
{
    if (rack == nullptr)
        return -1;
    std::vector<int> numbers;
    if (snapshots != nullptr)
        for (int n = 0; n < 1000; ++n)
            if (snapshots[n])
                numbers.push_back(n);
    return m_SnapshotManager->PropagateRackToSnapshots(rack->GetRackIndex(), numbers);
}

ZTErr ZCTrelliqCore::OnRackCmdPropagateRecallSafePlugin(ZCTrelliqRack*, int, bool)
{
    return eNoErr;
}
