// Chain presets rebuilt from stored rack records.
#include "engine/core/rack/ZURackPresetChunk.h"

#include "foundation/memory/ZCStConstMemObj.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/xml/filter/FMatchElementName.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "session/api/TQSession.h"
#include "session/records/ZSTQChainer.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>

using namespace zxZefraV9_7;

namespace
{

const char* BoolText(bool value)
{
    return value ? "true" : "false";
}

XML::CXMLElement* Append(XML::CXMLElement& parent, const char* name, const std::string& text)
{
    XML::CXMLElement* child = new XML::CXMLElement(name, text);
    parent.push_back(child);
    return child;
}

XML::CXMLElement* FirstChild(const XML::CXMLElement& parent, const char* name)
{
    const FCompareByElementName match(name);
    for (XML::CXMLElement* child : parent.GetSubElements())
        if (match(child))
            return child;
    return nullptr;
}

// The plug entry of a slot in a setup. Records read from the session name the slot and setup of
// each entry; a record whose entries name no slot is taken by position.
const tq_session::ZSPlug* EntryFor(const tq_session::ZSTQChainer& rack, int slot,
                                   tq_session::ZESetupTypes setup)
{
    const std::vector<tq_session::ZSPlug>& plugs = rack.m_plugs;
    const bool named =
        std::any_of(plugs.begin(), plugs.end(), [](const tq_session::ZSPlug& p) { return p.m_slot >= 0; });
    if (!named)
        return slot >= 0 && size_t(slot) < plugs.size() ? &plugs[size_t(slot)] : nullptr;
    for (const tq_session::ZSPlug& plug : plugs)
        if (plug.m_slot == slot && plug.m_setup_type == setup)
            return &plug;
    return nullptr;
}

std::string PluginIdText(const std::string& id)
{
    std::string code = id.substr(0, 4);
    code.resize(4, ' ');
    return "'" + code + "'";
}

// Whether a plug-in preset text names setup B as its active setup; one that does not read counts as
// setup A. A show recalls the same stored presets again and again, so each text's answer is kept
// (shared by the loader threads, forgotten as a whole once the kept texts would pass a few megabytes;
// a very long text is not kept) and a text is parsed for it only the first time.
bool ActiveSetupIsB(const std::string& preset)
{
    static std::mutex guard;
    static std::unordered_map<std::string, bool> known;
    static size_t knownBytes = 0;
    const size_t kKnownBytes = 4u << 20;
    {
        std::lock_guard<std::mutex> lock(guard);
        const auto found = known.find(preset);
        if (found != known.end())
            return found->second;
    }
    std::string active;
    try
    {
        XML::CXMLElement root;
        XML::CXMLTreeBuilder tree(root);
        if (tree.BuildFromSingleBuffer(preset.data(), preset.size()) == eNoErr)
            GetActiveSetupFromPresetChunk(root, active);
    }
    catch (...)
    {
        return false; // not kept: the failure may not come from the text
    }
    const bool b = active == "SETUP_B";
    try
    {
        std::lock_guard<std::mutex> lock(guard);
        if (preset.size() > kKnownBytes / 64)
            return b;
        if (knownBytes + preset.size() > kKnownBytes)
        {
            known.clear();
            knownBytes = 0;
        }
        if (known.emplace(preset, b).second)
            knownBytes += preset.size();
    }
    catch (...)
    {
    }
    return b;
}

void AppendSlot(XML::CXMLElement& specific, const tq_session::ZSTQChainer& rack, int slot,
                tq_session::ZESetupTypes setup)
{
    XML::CXMLElement* element = new XML::CXMLElement("slot");
    element->AddAttrib("index", slot);
    bool recallSafe = false;
    int hotPlugin = -1;
    if (const tq_session::ZSPlug* plug = EntryFor(rack, slot, setup))
    {
        XML::CXMLElement* data = Append(*element, "slot_data", "");
        // Made in place: a preset text is copied once, into its element.
        Append(*data, "plugin_preset", plug->m_preset)->SetCDATA(true);
        Append(*data, "plugin_current_setup", ActiveSetupIsB(plug->m_preset) ? "'setB'" : "'setA'");
        Append(*data, "plugin_name", plug->m_plugin_name);
        Append(*data, "plugin_vendor", plug->m_vendor_name);
        Append(*data, "plugin_id", PluginIdText(plug->m_plugin_id));
        Append(*data, "plugin_bypass", BoolText(plug->m_bypass));
        Append(*data, "plugin_disabled", BoolText(plug->m_disabled));
        Append(*data, "plugin_side_chain", BoolText(plug->m_side_chain));
        recallSafe = plug->m_recall_safe;
        hotPlugin = plug->m_hot_plugin;
    }
    Append(*element, "slot_recall_safe", BoolText(recallSafe));
    Append(*element, "slot_hot_plugin", std::to_string(hotPlugin));
    specific.push_back(element);
}

} // namespace

FCompareByElementName::FCompareByElementName(const char* name) : m_Name(name != nullptr ? name : "") {}

bool FCompareByElementName::operator()(const XML::CXMLElement* element) const
{
    if (element == nullptr || m_Name.empty())
        return false;
    return XML::FMatchElementName(m_Name.c_str())(element);
}

void GetActiveSetupFromPresetChunk(const XML::CXMLElement& element, std::string& out)
{
    const XML::CXMLElement* preset = FirstChild(element, "Preset");
    const XML::CXMLElement* header = preset != nullptr ? FirstChild(*preset, "PresetHeader") : nullptr;
    const XML::CXMLElement* active = header != nullptr ? FirstChild(*header, "ActiveSetup") : nullptr;
    if (active != nullptr)
        out = active->GetText();
}

ZTErr GetPartialChainerPreset(const tq_session::ZSTQChainer& rack, bool snapshot, Utils::ZCStMemObj& out,
                              const std::vector<int>& slots)
{
    XML::CXMLElement root;
    XML::CXMLTreeBuilder tree(root);
    const ZTErr err = tree.BuildFromSingleBuffer(rack.m_preset.data(), rack.m_preset.size());
    if (err != eNoErr)
    {
        out.ResizePtr(0);
        return err;
    }
    if (XML::CXMLElement* preset = FirstChild(root, "Preset"))
    {
        const FCompareByElementName isData("PresetData");
        for (XML::CXMLElement* data : preset->GetSubElements())
        {
            XML::CXMLElement* specific = isData(data) ? FirstChild(*data, "PluginSpecificXMLData") : nullptr;
            if (specific == nullptr)
                continue;
            std::string setupName;
            data->GetAttrib("Setup", setupName);
            const tq_session::ZESetupTypes setup =
                setupName == "SETUP_B" ? tq_session::eSetupType_B : tq_session::eSetupType_A;
            Append(*specific, "rack_mute", BoolText(rack.m_mute));
            Append(*specific, "rack_bypass", BoolText(rack.m_bypass));
            if (snapshot)
                Append(*specific, "Snapshot", "");
            else
            {
                XML::ElementVec& children = specific->GetSubElements();
                const FCompareByElementName isSnapshot("Snapshot");
                auto found = std::find_if(children.begin(), children.end(), isSnapshot);
                if (found != children.end())
                {
                    std::unique_ptr<XML::CXMLElement> gone(*found);
                    children.erase(found);
                }
            }
            for (int slot : slots)
                AppendSlot(*specific, rack, slot, setup);
        }
    }
    return tree.WriteToZCStMemObj(out);
}

ZTErr GetFullChainerPreset(const tq_session::ZSTQChainer& rack, bool snapshot, Utils::ZCStMemObj& out)
{
    return GetPartialChainerPreset(rack, snapshot, out, {0, 1, 2, 3, 4, 5, 6, 7});
}

ZTErr ChainerRecordFromPreset(tq_session::TQSession& session, const Utils::ZCStConstMemObj& preset,
                              tq_session::ZSTQChainer& out)
{
    try
    {
        XML::CXMLElement channel("Channel");
        XML::CXMLElement* chunk = new XML::CXMLElement();
        channel.push_back(chunk);
        XML::CXMLTreeBuilder tree(*chunk);
        const ZTErr err = tree.BuildFromSingleBuffer(preset.GetPtr(), preset.GetPtrSize());
        if (err != eNoErr)
            return err;
        XML::CXMLTreeBuilder writer(channel);
        std::string text;
        writer.WriteToString(text);
        out = tq_session::ZSTQChainer();
        return session.i_parse_chainer_preset(out, text.c_str()).ok() ? eNoErr : -1;
    }
    catch (...)
    {
        return -1;
    }
}
