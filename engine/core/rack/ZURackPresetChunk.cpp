// Chain presets rebuilt from stored rack records.
#include "engine/core/rack/ZURackPresetChunk.h"

#include "foundation/memory/ZCStConstMemObj.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/text/ZCBoundedTextMap.h"
#include "foundation/xml/filter/FMatchElementName.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/parse/ZCXMLStreamWriter.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "session/api/TQSession.h"
#include "session/records/ZSTQChainer.h"

#include <algorithm>
#include <memory>

using namespace zxZefraV9_7;

namespace
{

const char* BoolText(bool value)
{
    return value ? "true" : "false";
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
// (shared by the loader threads, within a few megabytes of texts) and a text is parsed for it only
// the first time.
bool ActiveSetupIsB(const std::string& preset)
{
    static zxZefraV9_7::ZCBoundedTextMap<bool> known(4u << 20);
    bool b = false;
    if (known.Find(preset, b))
        return b;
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
    b = active == "SETUP_B";
    known.Keep(preset, b);
    return b;
}

// One "slot" element, streamed: a preset text goes from the record straight into the chunk.
void WriteSlot(XML::ZCXMLStreamWriter& writer, const tq_session::ZSTQChainer& rack, int slot,
               tq_session::ZESetupTypes setup)
{
    std::string attribs;
    const std::string index = std::to_string(slot);
    XML::CXMLElement::AppendAttrib(attribs, "index", index.data(), index.size());
    writer.Open("slot", attribs);
    bool recallSafe = false;
    int hotPlugin = -1;
    if (const tq_session::ZSPlug* plug = EntryFor(rack, slot, setup))
    {
        writer.Open("slot_data");
        writer.Text("plugin_preset", plug->m_preset, true);
        writer.Text("plugin_current_setup", ActiveSetupIsB(plug->m_preset) ? "'setB'" : "'setA'");
        writer.Text("plugin_name", plug->m_plugin_name);
        writer.Text("plugin_vendor", plug->m_vendor_name);
        writer.Text("plugin_id", PluginIdText(plug->m_plugin_id));
        writer.Text("plugin_bypass", BoolText(plug->m_bypass));
        writer.Text("plugin_disabled", BoolText(plug->m_disabled));
        writer.Text("plugin_side_chain", BoolText(plug->m_side_chain));
        writer.Close();
        recallSafe = plug->m_recall_safe;
        hotPlugin = plug->m_hot_plugin;
    }
    writer.Text("slot_recall_safe", BoolText(recallSafe));
    writer.Text("slot_hot_plugin", std::to_string(hotPlugin));
    writer.Close();
}

// A "PluginSpecificXMLData" that takes the rack's marks and slots, the setup it belongs to, and the
// stored "Snapshot" mark a full chain leaves out.
struct Target
{
    const XML::CXMLElement* data;
    const XML::CXMLElement* specific;
    tq_session::ZESetupTypes setup;
    const XML::CXMLElement* leftOut;
};

// A rack's own stored chunk read as a tree, with the builder that read it (which writes the text's
// declaration again), or the builder's error.
struct RackChunkTree
{
    RackChunkTree() : builder(root) {}
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder;
    ZTErr err = eNoErr;
};

// Every rack of a session, and every recall of it, rebuilds its chain from its own stored chunk, most
// of them the same few texts: each text is read once and its tree kept, never changed, for the
// threads that build chains (within a few megabytes of texts).
std::shared_ptr<const RackChunkTree> RackChunkTreeOf(const std::string& text)
{
    static zxZefraV9_7::ZCBoundedTextMap<std::shared_ptr<const RackChunkTree>> known(4u << 20);
    std::shared_ptr<const RackChunkTree> tree;
    if (known.Find(text, tree))
        return tree;
    auto made = std::make_shared<RackChunkTree>();
    made->err = made->builder.BuildFromSingleBuffer(text.data(), text.size());
    tree = made;
    // A text that did not read is not kept: the failure may be the memory's, not the text's.
    if (tree->err == eNoErr)
        known.Keep(text, tree);
    return tree;
}

// The stored element with what the build appends after its own sub-elements.
void WriteTarget(XML::ZCXMLStreamWriter& writer, const Target& target, const tq_session::ZSTQChainer& rack,
                 bool snapshot, const std::vector<int>& slots)
{
    writer.Open(*target.specific);
    for (const XML::CXMLElement* sub : target.specific->GetSubElements())
        if (sub != nullptr && sub != target.leftOut)
            writer.Tree(*sub);
    writer.Text("rack_mute", BoolText(rack.m_mute));
    writer.Text("rack_bypass", BoolText(rack.m_bypass));
    if (snapshot)
        writer.Text("Snapshot", std::string());
    for (int slot : slots)
        WriteSlot(writer, rack, slot, target.setup);
    writer.Close();
}

// The stored tree as the tree writer gives it, with the slots streamed into their places; only the
// elements on the way down to a target are opened, the rest are written whole.
void WriteChain(XML::ZCXMLStreamWriter& writer, const XML::CXMLElement& root, const XML::CXMLElement* preset,
                const std::vector<Target>& targets, const tq_session::ZSTQChainer& rack, bool snapshot,
                const std::vector<int>& slots)
{
    writer.Open(root);
    for (const XML::CXMLElement* sub : root.GetSubElements())
    {
        if (sub == nullptr)
            continue;
        if (sub != preset)
        {
            writer.Tree(*sub);
            continue;
        }
        writer.Open(*preset);
        for (const XML::CXMLElement* data : preset->GetSubElements())
        {
            if (data == nullptr)
                continue;
            const auto target = std::find_if(targets.begin(), targets.end(),
                                             [data](const Target& t) { return t.data == data; });
            if (target == targets.end())
            {
                writer.Tree(*data);
                continue;
            }
            writer.Open(*data);
            for (const XML::CXMLElement* inner : data->GetSubElements())
                if (inner == target->specific)
                    WriteTarget(writer, *target, rack, snapshot, slots);
                else if (inner != nullptr)
                    writer.Tree(*inner);
            writer.Close();
        }
        writer.Close();
    }
    writer.Close();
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
    // The rack's own chunk is small and is read as a tree; the slots, with every plug-in's preset
    // text, are streamed into the text written from it, so that no slot becomes a tree of its own.
    const std::shared_ptr<const RackChunkTree> tree = RackChunkTreeOf(rack.m_preset);
    if (tree->err != eNoErr)
    {
        out.ResizePtr(0);
        return tree->err;
    }
    const XML::CXMLElement& root = tree->root;
    std::vector<Target> targets;
    const XML::CXMLElement* preset = FirstChild(root, "Preset");
    if (preset != nullptr)
    {
        const FCompareByElementName isData("PresetData");
        for (const XML::CXMLElement* data : preset->GetSubElements())
        {
            const XML::CXMLElement* specific =
                isData(data) ? FirstChild(*data, "PluginSpecificXMLData") : nullptr;
            if (specific == nullptr)
                continue;
            std::string setupName;
            data->GetAttrib("Setup", setupName);
            // A full chain leaves the stored chunk's first "Snapshot" mark out.
            const XML::CXMLElement* leftOut = snapshot ? nullptr : FirstChild(*specific, "Snapshot");
            targets.push_back({data, specific,
                               setupName == "SETUP_B" ? tq_session::eSetupType_B : tq_session::eSetupType_A,
                               leftOut});
        }
    }
    try
    {
        size_t expected = rack.m_preset.size() + 1024;
        for (const tq_session::ZSPlug& plug : rack.m_plugs)
            expected += plug.m_preset.size() + 512;
        std::string text;
        text.reserve(expected);
        XML::ZCXMLStreamWriter writer(text);
        if (targets.empty())
            writer.Tree(root);
        else
            WriteChain(writer, root, preset, targets, rack, snapshot, slots);
        tree->builder.InsertXMLDecl(text, 0);
        return out.Assign(text.data(), static_cast<unsigned long>(text.size()));
    }
    catch (...)
    {
        return eMemNewFailed;
    }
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
