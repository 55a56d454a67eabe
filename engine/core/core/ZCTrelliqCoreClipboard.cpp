// The engine's clipboard: one plug-in, racks or snapshots; copy, paste and duplicate with numbered
// names.
#include "engine/core/core/ZCTrelliqCore.h"

#include "engine/core/clipboard/ZCClipboard.h"
#include "engine/core/rack/ZCTrelliqRack.h"
#include "engine/core/undo/ZCBatchUndoCmd.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <algorithm>
#include <cstring>

using namespace zxZefraV9_7;

namespace
{

constexpr size_t kNameLength = 63;

// The number that follows base in the name (at least one digit), or -1 when the name is no such name.
long long NumberAfter(const std::string& name, const std::string& base)
{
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

XML::CXMLElement* SlotData(XML::CXMLElement* slot)
{
    if (slot == nullptr)
        return nullptr;
    for (XML::CXMLElement* e : slot->GetSubElements())
        if (Named(e, "slot_data"))
            return e;
    return nullptr;
}

// Exchanges the sub-element lists of two slot elements; the elements stay where they are.
void ExchangeContents(XML::CXMLElement& a, XML::CXMLElement& b)
{
    std::swap(a.GetSubElements(), b.GetSubElements());
    for (XML::CXMLElement* e : a.GetSubElements())
        e->SetParent(&a);
    for (XML::CXMLElement* e : b.GetSubElements())
        e->SetParent(&b);
}

} // namespace

ZTErr ZCTrelliqCore::GetClipboardContentType(ZCClipboardType* out) const
{
    if (out != nullptr)
        *out = m_Clipboard->GetClipboardContentType();
    return eNoErr;
}

void ZCTrelliqCore::ClearClipboardIfSnapshots()
{
    if (m_Clipboard->GetClipboardContentType() == ZCClipboardType_Snapshots)
        m_Clipboard->Clear();
}

bool ZCTrelliqCore::IsStringValidForDuplicate(const char* text)
{
    if (text == nullptr)
        return false;
    for (const char* c = text; *c != 0; ++c)
        if (*c < '0' || *c > '9')
            return false;
    return true;
}

std::vector<std::string> ZCTrelliqCore::NumberedNames(const std::vector<std::string>& names,
                                                     const std::vector<std::string>& existing, const char* suffix)
{
    const std::string tag = suffix != nullptr ? suffix : "";
    std::vector<std::string> produced;
    for (const std::string& source : names)
    {
        const std::string name = source.substr(0, std::min(source.size(), kNameLength));
        const size_t pos = tag.empty() ? std::string::npos : name.rfind(tag);
        std::string base;
        if (pos == std::string::npos)
        {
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
            base = IsStringValidForDuplicate(tail.c_str()) ? name.substr(0, pos + tag.size()) : name + tag;
        }
        long long n = 0;
        for (const std::vector<std::string>* list : {&existing, const_cast<const std::vector<std::string>*>(&produced)})
            for (const std::string& other : *list)
                n = std::max(n, NumberAfter(other, base));
        std::string made = base + std::to_string(n + 1);
        if (made.size() > kNameLength)
            made.resize(kNameLength);
        produced.push_back(made);
    }
    return produced;
}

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

bool ZCTrelliqCore::PastePluginIntoPreset(XML::CXMLElement& tree, int& slot, int type, const ClipboardData& data)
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
        if (target == nullptr)
            continue;
        XML::CXMLElement* existing = SlotData(target);
        if (type == 0 || existing == nullptr)
        {
            if (existing != nullptr)
                for (int k = 7; k > slot; --k)
                {
                    XML::CXMLElement* upper = SlotElement(*preset, k);
                    XML::CXMLElement* lower = SlotElement(*preset, k - 1);
                    if (upper != nullptr && lower != nullptr)
                        ExchangeContents(*upper, *lower);
                }
            XML::CXMLElement* copy = new XML::CXMLElement(*copies[s]);
            copy->SetParent(target);
            target->push_back(copy);
        }
        else
        {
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
