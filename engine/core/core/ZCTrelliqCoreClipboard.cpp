// The engine's clipboard: one plug-in, racks or snapshots; copy, paste and duplicate with numbered
// names.
#include "engine/core/core/ZCTrelliqCore.h"

#include "engine/core/clipboard/ZCClipboard.h"
#include "engine/core/rack/ZCTrelliqRack.h"
#include "engine/core/snapshots/ZCSnapshotManager.h"
#include "engine/core/undo/ZCBatchUndoCmd.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "session/records/SnapShotData.h"

#include <algorithm>
#include <cstring>

using namespace zxZefraV9_7;

namespace
{

// Copies are kept in two forms. A plug-in is lifted as XML out of a rack's preset and pasted by
// editing another rack's preset tree and setting it back. Racks and snapshots become a batch of
// undo commands, built at copy time and run by the paste. The clipboard's content type decides
// what a paste may do; a type that does not match changes nothing. Where a clipboard can be
// passed, null means the engine's own m_Clipboard, and the duplicate functions pass a local one so
// that the user's copy survives.
const char* const kClipboardSource = "engine/core/core/ZCTrelliqCoreClipboard";
// The longest name in characters, leaving room for the NUL in a 64-byte name field.
constexpr size_t kNameLength = 63;
constexpr unsigned long kRackPresetReserve = 25600;
// The index a pasted snapshot reaches the GUI with: no number of its own, the GUI places it.
constexpr int kPasteSnapshotIndex = 1000;

// The number that follows base in the name (at least one digit), or -1 when the name is no such name.
long long NumberAfter(const std::string& name, const std::string& base)
{
    // With base "Vox copy", the name "Vox copy12" gives 12, while "Vox copy" and "Vox copy2b" give
    // -1.
    if (name.size() <= base.size() || name.compare(0, base.size(), base) != 0)
        return -1;
    long long n = 0;
    for (size_t i = base.size(); i < name.size(); ++i)
    {
        const char c = name[i];
        if (c < '0' || c > '9')
            return -1;
        n = n > 100000000000LL ? n : n * 10 + (c - '0'); // saturates: no overflow from a long run of digits
    }
    return n;
}

bool Named(const XML::CXMLElement* e, const char* name)
{
    return e != nullptr && std::strcmp(e->GetName().c_str(), name) == 0;
}

// The "slot" element of that index anywhere below the preset data, or null.
XML::CXMLElement* SlotElement(XML::CXMLElement& root, int index)
{
    // Searches depth first, testing an element before its children, so an outer slot is found
    // ahead of a nested one with the same index.
    for (XML::CXMLElement* e : root.GetSubElements())
    {
        int value = -1;
        if (Named(e, "slot") && e->GetAttrib("index", value) && value == index)
            return e;
        if (XML::CXMLElement* found = SlotElement(*e, index))
            return found;
    }
    return nullptr;
}

// Looks at direct children only. A deeper search could return the data of a slot nested inside
// this one.
XML::CXMLElement* SlotData(XML::CXMLElement* slot)
{
    if (slot == nullptr)
        return nullptr;
    for (XML::CXMLElement* e : slot->GetSubElements())
        if (Named(e, "slot_data"))
            return e;
    return nullptr;
}

// The position of the element among its parent's sub-elements, or the count when it is not there.
size_t PositionIn(const XML::CXMLElement& parent, const XML::CXMLElement* element)
{
    const XML::ElementVec& subs = parent.GetSubElements();
    return size_t(std::find(subs.begin(), subs.end(), element) - subs.begin());
}

// The element below the root whose sub-elements hold the element (trees read from text keep no
// parent links), or null.
XML::CXMLElement* ParentOf(XML::CXMLElement& root, const XML::CXMLElement* element)
{
    // Compares addresses, not contents, so the element must come from this same tree.
    for (XML::CXMLElement* e : root.GetSubElements())
    {
        if (e == element)
            return &root;
        if (XML::CXMLElement* found = ParentOf(*e, element))
            return found;
    }
    return nullptr;
}

bool ParsePreset(const Utils::ZCStConstMemObj& preset, XML::CXMLElement& root)
{
    if (preset.Empty())
        return false;
    XML::CXMLTreeBuilder builder(root);
    return builder.BuildFromSingleBuffer(preset.GetPtr(), preset.GetPtrSize()) == eNoErr;
}

// The text of the first element of the name anywhere below the root, or null.
const XML::CXMLElement* FirstBelow(const XML::CXMLElement& root, const char* name)
{
    for (const XML::CXMLElement* e : root.GetSubElements())
    {
        if (Named(e, name))
            return e;
        if (const XML::CXMLElement* found = FirstBelow(*e, name))
            return found;
    }
    return nullptr;
}

} // namespace

ZTErr ZCTrelliqCore::GetClipboardContentType(ZCClipboardType* out) const
{
    if (out != nullptr)
        *out = m_Clipboard->GetClipboardContentType();
    return eNoErr;
}

// Plug-ins and racks on the clipboard are left alone.
void ZCTrelliqCore::ClearClipboardIfSnapshots()
{
    if (m_Clipboard != nullptr && m_Clipboard->GetClipboardContentType() == ZCClipboardType_Snapshots)
        m_Clipboard->Clear();
}

// An empty text is valid. NumberedNames relies on this to treat "Vox copy", with nothing after the
// tag, as an already tagged name.
bool ZCTrelliqCore::IsStringValidForDuplicate(const char* text)
{
    if (text == nullptr)
        return false;
    for (const char* c = text; *c != 0; ++c)
        if (*c < '0' || *c > '9')
            return false;
    return true;
}

// Gives one new name per source, in the same order. With suffix " copy" and "Vox" existing, the
// sources "Vox" and "Vox" give "Vox copy1" and "Vox copy2". If "Vox copy3" exists and is copied,
// its base is "Vox copy", the highest number is 3 and the result is "Vox copy4".
std::vector<std::string> ZCTrelliqCore::NumberedNames(const std::vector<std::string>& names,
                                                      const std::vector<std::string>& existing,
                                                      const char* suffix)
{
    const std::string tag = suffix != nullptr ? suffix : "";
    std::vector<std::string> produced;
    for (const std::string& source : names)
    {
        const std::string name = source.substr(0, std::min(source.size(), kNameLength));
        // The last occurrence counts, as the number has to stand at the end. An empty tag is
        // handled as not found, so the number goes straight after the name.
        const size_t pos = tag.empty() ? std::string::npos : name.rfind(tag);
        std::string base;
        if (pos == std::string::npos)
        {
            // A name with no room for the tag is passed on unchanged; for " copy" that means more
            // than 58 characters. The inner min keeps the unsigned subtraction from wrapping when
            // the tag itself is longer than a name.
            if (name.size() > kNameLength - std::min(tag.size(), kNameLength))
            {
                produced.push_back(name);
                continue;
            }
            base = name + tag;
        }
        else
        {
            const std::string tail = name.substr(pos + tag.size());
            // Digits after the tag are dropped and counted anew, while other text makes the tag
            // part of the name: "Vox copy take" becomes "Vox copy take copy1".
            base = IsStringValidForDuplicate(tail.c_str()) ? name.substr(0, pos + tag.size()) : name + tag;
        }
        long long n = 0;
        // The names made in this call are searched too, otherwise two sources with the same base
        // would receive the same number.
        for (const std::vector<std::string>* list :
             {&existing, const_cast<const std::vector<std::string>*>(&produced)})
            for (const std::string& other : *list)
                n = std::max(n, NumberAfter(other, base));
        std::string made = base + std::to_string(n + 1);
        if (made.size() > kNameLength)
            made.resize(kNameLength);
        produced.push_back(made);
    }
    return produced;
}

// Changes the tree it is given, as the rack slot attributes are removed first. A plug-in must be
// present in SETUP_A, or false is returned and out stays as it was; when SETUP_B has none, the
// data of SETUP_A is used for both.
bool ZCTrelliqCore::CopyPluginFromPreset(XML::CXMLElement& tree, int slot, ClipboardData& out)
{
    RemoveRackSlotAttributes(tree);
    XML::CXMLElement* presetA = const_cast<XML::CXMLElement*>(FindPresetData(tree, "SETUP_A"));
    XML::CXMLElement* presetB = const_cast<XML::CXMLElement*>(FindPresetData(tree, "SETUP_B"));
    const XML::CXMLElement* a = presetA != nullptr ? SlotData(SlotElement(*presetA, slot)) : nullptr;
    if (a == nullptr)
        return false;
    const XML::CXMLElement* b = presetB != nullptr ? SlotData(SlotElement(*presetB, slot)) : nullptr;
    out = ClipboardData(0, *a, b != nullptr ? *b : *a);
    return true;
}

// Type 0 inserts and the other types replace; an empty slot simply receives the data in either
// case. slot is also an output: -1 is turned into the position from GetLastPlugInRack, which the
// caller needs afterwards. A position outside 0 to 7 returns false before the tree is changed.
bool ZCTrelliqCore::PastePluginIntoPreset(XML::CXMLElement& tree, int& slot, int type,
                                          const ClipboardData& data)
{
    if (slot == -1)
        slot = GetLastPlugInRack(tree);
    if (slot < 0 || slot >= 8)
        return false;
    const char* setups[2] = {"SETUP_A", "SETUP_B"};
    const XML::CXMLElement* copies[2] = {&data.setupA, &data.setupB};
    for (int s = 0; s < 2; ++s)
    {
        XML::CXMLElement* preset = const_cast<XML::CXMLElement*>(FindPresetData(tree, setups[s]));
        XML::CXMLElement* target = preset != nullptr ? SlotElement(*preset, slot) : nullptr;
        // A setup that lacks this slot is passed over, and the other one is still handled.
        if (target == nullptr)
            continue;
        XML::CXMLElement* existing = SlotData(target);
        if (type == 0 || existing == nullptr)
        {
            // Makes room by swapping neighbours from the top down. For slot 5 the pairs are 7 with
            // 6, then 6 with 5, so 5 moves to 6, 6 moves to 7, and what was in 7 comes down to 5.
            // Swapping upwards would carry the plug-in in slot 5 all the way to 7.
            if (existing != nullptr)
                for (int k = 7; k > slot; --k)
                {
                    XML::CXMLElement* upper = SlotElement(*preset, k);
                    XML::CXMLElement* lower = SlotElement(*preset, k - 1);
                    XML::CXMLElement* parent = upper != nullptr ? ParentOf(*preset, upper) : nullptr;
                    // SwapSlots takes positions within one parent, so a pair that is missing or
                    // split between two parents is left alone.
                    if (parent != nullptr && lower != nullptr && ParentOf(*preset, lower) == parent)
                        SwapSlots(parent, PositionIn(*parent, upper), PositionIn(*parent, lower));
                }
            // Each setup gets its own copy, owned by the tree, so the clipboard data stays intact
            // for further pastes.
            XML::CXMLElement* copy = new XML::CXMLElement(*copies[s]);
            copy->SetParent(target);
            target->push_back(copy);
        }
        else
        {
            // The new data takes the old one's place in the list, which keeps the order of the
            // sub-elements. The old element is deleted after the list has stopped pointing to it.
            XML::ElementVec& subs = target->GetSubElements();
            for (XML::CXMLElement*& e : subs)
                if (e == existing)
                {
                    e = new XML::CXMLElement(*copies[s]);
                    e->SetParent(target);
                    delete existing;
                    break;
                }
        }
    }
    return true;
}

// Works on the preset text of the rack, so the rack itself is not changed. A slot without a
// plug-in returns eNoErr and leaves the clipboard's earlier content in place.
ZTErr ZCTrelliqCore::OnRackCmdCopyPlugin(ZCTrelliqRack* rack, int slot, ZCClipboard* clipboard)
{
    if (rack == nullptr)
        return -1;
    ZCClipboard& target = clipboard != nullptr ? *clipboard : *m_Clipboard;
    Utils::ZCStMemObj preset;
    preset.ReservePtr(kRackPresetReserve);
    if (rack->GetPreset(preset) != eNoErr)
    {
        LogString(3, "GetPreset() failed", kClipboardSource, __LINE__);
        return -1;
    }
    XML::CXMLElement tree;
    if (!ParsePreset(preset, tree))
    {
        LogString(3, "BuildFromZCStMemObj() failed", kClipboardSource, __LINE__);
        return -1;
    }
    ClipboardData data;
    if (CopyPluginFromPreset(tree, slot, data))
        target.SetClipboardData(data, ZCClipboardType_Plugin);
    return eNoErr;
}

// Reads the rack's preset, edits it as a tree, writes it back as text and sets it on the rack;
// then it updates the session and records the undo step. pasteType 0 adds, 1 replaces the plug-in,
// and 2 replaces it as a preset only.
ZTErr ZCTrelliqCore::OnRackCmdPastePlugin(ZCTrelliqRack* rack, int slot, int pasteType,
                                          ZCClipboard* clipboard)
{
    if (rack == nullptr)
        return -1;
    ZCClipboard& source = clipboard != nullptr ? *clipboard : *m_Clipboard;
    // Only a copied plug-in is pasted: racks or snapshots on the clipboard add nothing to a rack.
    if (source.GetClipboardContentType() != ZCClipboardType_Plugin || pasteType < 0 || pasteType > 2)
        return eNoErr;
    // The preset from before the paste serves twice: it is parsed into the tree that gets edited,
    // and it is handed to the undo step as the earlier state.
    Utils::ZCStMemObj kept;
    kept.ReservePtr(kRackPresetReserve);
    if (rack->GetPreset(kept) != eNoErr)
    {
        LogString(3, "pRackHandle->GetPreset", kClipboardSource, __LINE__);
        return -1;
    }
    XML::CXMLElement tree;
    if (!ParsePreset(kept, tree))
    {
        LogString(3, "BuildFromZCStMemObj() failed", kClipboardSource, __LINE__);
        return -1;
    }
    bool pasted = false;
    try
    {
        pasted = PastePluginIntoPreset(tree, slot, pasteType, source.Data());
    }
    catch (...)
    {
        LogString(3, "Exception occured in ZCTrelliqCore::OnRackCmdPastePlugin()", kClipboardSource,
                  __LINE__);
        pasted = true;
    }
    if (!pasted)
        return eNoErr; // the rack is full
    Utils::ZCStMemObj text;
    XML::CXMLTreeBuilder builder(tree);
    builder.WriteToZCStMemObj(text);
    // A failure returns here, before the session is updated or an undo step is recorded.
    ZTErr result = rack->SetPreset(text);
    if (result != eNoErr)
    {
        LogString(3, "SetPreset() failed", kClipboardSource, __LINE__);
        return result;
    }
    // Type 2 records just the undo step, without the replaced or added handling. For types 0 and 1
    // the undo step is recorded even if the session update fails, because the rack's preset has
    // already changed.
    if (pasteType == 2)
        OnRackCmdRecordUndo(rack, &kept, "Paste Preset");
    else if (pasteType == 1)
    {
        // The replaced slot's row is made again from the chain (which also propagates the slot with
        // flag true, as a replace does): without it the session kept the old plug-in.
        result = OnRackCmdPlugReplaced(rack, slot);
        if (result != eNoErr)
            LogString(3, "OnRackCmdPropagatePlugin() failed", kClipboardSource, __LINE__);
        OnRackCmdRecordUndo(rack, &kept, "Replace Plug-In");
    }
    else
    {
        // slot is by now the position really used, even if the caller passed -1.
        result = OnRackCmdPlugAdded(rack, slot);
        if (result != eNoErr)
            LogString(3, "OnRackCmdPlugAdded() failed", kClipboardSource, __LINE__);
        OnRackCmdRecordUndo(rack, &kept, "Paste Plug-In");
    }
    return result;
}

// Returns the content type. genericType and name are filled only for a plug-in and come from the
// copy's setupA; genericType is -1 when no code is found, and name is left untouched when no
// plugin_name exists. A non-null name must have room for 64 bytes.
int ZCTrelliqCore::OnRackCmdGetClipboardType(ZCTrelliqRack*, int& genericType, char* name)
{
    genericType = -1;
    const ZCClipboardType type = m_Clipboard->GetClipboardContentType();
    if (type != ZCClipboardType_Plugin)
        return type;
    const XML::CXMLElement& data = m_Clipboard->Data().setupA;
    if (const XML::CXMLElement* preset = FirstBelow(data, "plugin_preset"))
    {
        const std::string& text = preset->GetText();
        const std::string key = "GenericType=\"";
        const size_t at = text.find(key);
        if (at != std::string::npos)
        {
            // Packs the four characters after the opening quote with the first in the highest
            // byte: ABCD becomes 0x41424344.
            uint32_t code = 0;
            const size_t begin = at + key.size();
            for (size_t i = 0; i < 4; ++i)
            {
                const size_t p = begin + i;
                const unsigned char c =
                    p < text.size() && text[p] != '"' ? static_cast<unsigned char>(text[p]) : 0;
                code = (code << 8) | c;
            }
            genericType = static_cast<int>(code);
        }
    }
    if (name != nullptr)
    {
        const XML::CXMLElement* plugName = FirstBelow(data, "plugin_name");
        if (plugName == nullptr && Named(&data, "plugin_name"))
            plugName = &data;
        if (plugName != nullptr)
        {
            const std::string& text = plugName->GetText();
            const size_t n = std::min(text.size(), kNameLength);
            std::memcpy(name, text.data(), n);
            name[n] = 0;
        }
    }
    return type;
}

// Takes the rack's selected plug-in. An unknown rack or a selection outside 0 to 7 also returns
// eNoErr, so the result alone does not tell whether something was copied.
ZTErr ZCTrelliqCore::CopyPlugsToClipboard(int rackIndex, ZCClipboard* clipboard)
{
    ZCTrelliqRack* rack = GetRack(rackIndex);
    if (rack == nullptr)
        return eNoErr;
    const int slot = rack->GetSelectedPlugin();
    if (slot < 0 || slot > 7)
        return eNoErr;
    return OnRackCmdCopyPlugin(rack, slot, clipboard);
}

// Slot -1 with type 0 adds the plug-in at the position PastePluginIntoPreset finds in each rack.
// Indexes that match no rack are skipped; a null list with a positive count is an error.
ZTErr ZCTrelliqCore::PastePlugsFromClipboard(int count, const int* rackIndexes, ZCClipboard* clipboard)
{
    if (count < 1)
        return eNoErr;
    if (rackIndexes == nullptr)
        return -1;
    ZTErr result = eNoErr;
    for (int i = 0; i < count; ++i)
        if (ZCTrelliqRack* rack = GetRack(rackIndexes[i]))
            result = OnRackCmdPastePlugin(rack, -1, 0, clipboard);
    return result;
}

// Copy and paste lie inside one undoable command, which is closed with the outcome.
ZTErr ZCTrelliqCore::DuplicatePlugs(int rackIndex)
{
    BeginUndoableCommand("Duplicate Plug-in");
    ZCClipboard copy;
    ZTErr result = CopyPlugsToClipboard(rackIndex, &copy);
    // Without a selected plug-in nothing was copied, and nothing is pasted.
    if (result == eNoErr && copy.GetClipboardContentType() == ZCClipboardType_Plugin)
        result = PastePlugsFromClipboard(1, &rackIndex, &copy);
    EndUndoableCommand(result == eNoErr);
    return result;
}

// An index without a rack adds no name, so the result can be shorter than count and must not be
// read with the same index as rackIndexes.
std::vector<std::string> ZCTrelliqCore::GetRackNamesForDuplicateAndCopy(int count, const int* rackIndexes,
                                                                        const char* suffix)
{
    std::vector<std::string> names;
    std::vector<std::string> existing;
    for (const ZCTrelliqRack* rack : m_Racks)
        existing.push_back(std::string(rack->GetRackName(), strnlen(rack->GetRackName(), 64)));
    for (int i = 0; rackIndexes != nullptr && i < count; ++i)
        if (const ZCTrelliqRack* rack = GetRack(rackIndexes[i]))
            names.push_back(std::string(rack->GetRackName(), strnlen(rack->GetRackName(), 64)));
    return NumberedNames(names, existing, suffix);
}

// Stores one command per rack, holding its preset and info as they are now, so later edits to the
// source do not reach the paste. The new names are also fixed here: "Vox" becomes "Vox copy1", or
// "Vox.dup1" for a duplicate.
ZTErr ZCTrelliqCore::CopyRacksToClipboard(int count, const int* rackIndexes, ZCClipboard* clipboard,
                                          bool duplicate)
{
    ZCClipboard& target = clipboard != nullptr ? *clipboard : *m_Clipboard;
    TQUndo::ZCBatchUndoCmd* batch = NewBatchUndoCommand(nullptr);
    if (batch == nullptr)
    {
        LogString(3, "ZCUndoCmd::CreateCommand failed,Unable to Create batch undo command", kClipboardSource,
                  __LINE__);
        return -1;
    }
    const std::vector<std::string> names =
        GetRackNamesForDuplicateAndCopy(count, rackIndexes, duplicate ? ".dup" : " copy");
    size_t named = 0;
    for (int i = 0; rackIndexes != nullptr && i < count; ++i)
    {
        ZCTrelliqRack* rack = GetRack(rackIndexes[i]);
        if (rack == nullptr)
            continue; // no name was made for it either
        ZCTQ_RACK_INFO info;
        rack->GetRackInfo(&info);
        // The copy must not carry the source's index, as it stands for a rack that does not exist
        // yet.
        info.rackIndex = -1;
        // The whole field is cleared first because the copy below brings no NUL with it.
        std::memset(info.name, 0, sizeof info.name);
        // The counter moves on before the preset is read, so a rack whose preset fails still uses
        // up its name and the later racks keep theirs.
        const std::string& name = names[named++];
        std::memcpy(info.name, name.data(), std::min(name.size(), kNameLength));
        Utils::ZCStMemObj preset;
        preset.ReservePtr(kRackPresetReserve);
        if (rack->GetPreset(preset) != eNoErr)
            continue;
        RemoveRackSlotAttributes(preset);
        const Utils::ZCStMemObj infoMemory(&info, sizeof info);
        AddUndoCommand(TQUndo::eUndoDeleteRack, TQUndo::eUndoAddRack, preset, infoMemory,
                       TQUndo::kSessionTarget, batch, "Delete Rack(s)");
    }
    target.SetClipboardCommand(batch, ZCClipboardType_Racks);
    return eNoErr;
}

ZTErr ZCTrelliqCore::PasteRacksFromClipboard(ZCClipboard* clipboard)
{
    ZCClipboard& source = clipboard != nullptr ? *clipboard : *m_Clipboard;
    if (source.GetClipboardContentType() == ZCClipboardType_Racks)
        source.ExecuteClipboardCommand();
    return eNoErr;
}

// The exceptions are caught inside, so EndUndoableCommand is reached on failure too and the
// command does not stay open.
ZTErr ZCTrelliqCore::DuplicateRacks(int count, const int* rackIndexes)
{
    ZTErr result = eNoErr;
    BeginUndoableCommand("Duplicate Rack(s)");
    try
    {
        ZCClipboard copy;
        result = CopyRacksToClipboard(count, rackIndexes, &copy, true);
        if (result == eNoErr)
            result = PasteRacksFromClipboard(&copy);
    }
    catch (int code)
    {
        result = code;
    }
    catch (...)
    {
        result = -1;
    }
    EndUndoableCommand(result == eNoErr);
    return result;
}

// Snapshots are read now and kept in the batch, so a later change to them does not alter the
// paste. Numbers outside 0 to 999 and snapshots that cannot be read are left out without an error.
ZTErr ZCTrelliqCore::CopySnapshotsToClipboard(int count, const int* numbers)
{
    TQUndo::ZCBatchUndoCmd* batch = NewBatchUndoCommand(nullptr);
    if (batch == nullptr)
    {
        LogString(3, "ZCUndoCmd::CreateCommand failed,Unable to Create batch undo command", kClipboardSource,
                  __LINE__);
        return -1;
    }
    for (int i = 0; numbers != nullptr && i < count; ++i)
    {
        tq_session::SnapShotData content;
        if (numbers[i] >= 0 && numbers[i] <= 999 &&
            m_SnapshotManager->GetSnapshot(content, numbers[i]) == eNoErr)
            AddSnapshotUndoCommand(&content, nullptr, kPasteSnapshotIndex, batch, nullptr);
    }
    m_Clipboard->SetClipboardCommand(batch, ZCClipboardType_Snapshots);
    return eNoErr;
}

// Anything but snapshots on the clipboard counts as nothing to paste and returns eNoErr; -1 means
// that running the stored batch failed.
ZTErr ZCTrelliqCore::PasteSnapshotsFromClipboard()
{
    if (m_Clipboard->GetClipboardContentType() != ZCClipboardType_Snapshots)
        return eNoErr;
    return m_Clipboard->ExecuteClipboardCommand() ? eNoErr : -1;
}
