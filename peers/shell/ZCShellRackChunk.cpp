// ZCShellRackChunk: writes the chain as an element tree and reads it back, checking the envelope
// before anything of the chain changes.
#include "peers/shell/ZCShellRackChunk.h"

#include "peers/shell/ZCShellChainer.h"
#include "peers/shell/ZCShellRegistry.h"
#include "peers/shell/process/ShellChainProcessor.h"

#include "foundation/memory/ZCStMemObj.h"
#include "foundation/text/ZCBoundedTextMap.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

using zxZefraV9_7::XML::CXMLElement;
using zxZefraV9_7::XML::CXMLTreeBuilder;

namespace
{

const char* const kSetupNames[2] = {"SETUP_A", "SETUP_B"};

bool Named(const CXMLElement* e, const char* name)
{
    return e && std::strcmp(e->GetName().c_str(), name) == 0;
}

const CXMLElement* Child(const CXMLElement& parent, const char* name)
{
    for (const CXMLElement* e : parent.GetSubElements())
        if (Named(e, name))
            return e;
    return nullptr;
}

// The last child of that name: the engine appends the rack's marks after the stored ones.
const CXMLElement* LastChild(const CXMLElement& parent, const char* name)
{
    const CXMLElement* found = nullptr;
    for (const CXMLElement* e : parent.GetSubElements())
        if (Named(e, name))
            found = e;
    return found;
}

CXMLElement* Add(CXMLElement& parent, const char* name, const std::string& text = std::string())
{
    CXMLElement* e = new CXMLElement(name, text);
    parent.push_back(e);
    return e;
}

const char* BoolText(bool value)
{
    return value ? "true" : "false";
}

bool ReadBool(const CXMLElement& parent, const char* name, bool fallback)
{
    const CXMLElement* e = LastChild(parent, name);
    if (!e)
        return fallback;
    const std::string& t = e->GetText();
    return t == "true" || t == "1";
}

int ReadInt(const CXMLElement& parent, const char* name, int fallback)
{
    const CXMLElement* e = LastChild(parent, name);
    if (!e || e->GetText().empty())
        return fallback;
    char* end = nullptr;
    const long value = std::strtol(e->GetText().c_str(), &end, 10);
    return end && *end == 0 ? int(value) : fallback;
}

std::string FourCCText(const std::string& code)
{
    return "'" + code + "'";
}

// "'TGAN'" or "TGAN" to the four characters; empty when it is neither.
std::string ReadFourCC(const std::string& text)
{
    std::string t = text;
    if (t.size() == 6 && t.front() == '\'' && t.back() == '\'')
        t = t.substr(1, 4);
    return t.size() == 4 ? t : std::string();
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string WriteTree(CXMLElement& root)
{
    CXMLTreeBuilder builder(root);
    std::string text;
    builder.WriteToString(text);
    return text;
}

// The envelope down to "PluginSpecificXMLData" of one setup.
CXMLElement* AddPresetData(CXMLElement& preset, int setup)
{
    CXMLElement* data = Add(preset, "PresetData");
    data->AddAttrib("Setup", kSetupNames[setup]);
    return Add(*data, "PluginSpecificXMLData");
}

void AddHeader(CXMLElement& preset, const char* pluginName, int activeSetup)
{
    CXMLElement* header = Add(preset, "PresetHeader");
    Add(*header, "PluginName", pluginName);
    Add(*header, "ActiveSetup", kSetupNames[activeSetup]);
}

CXMLElement* SlotElement(const ZSShellSlot& slot, int index)
{
    CXMLElement* element = new CXMLElement("slot");
    element->AddAttrib("index", index);
    if (slot.populated && slot.kept)
        element->push_back(new CXMLElement(*slot.kept));
    else if (slot.populated)
    {
        CXMLElement* data = Add(*element, "slot_data");
        CXMLElement* preset = Add(*data, "plugin_preset", Trimmed(ZCShellRackChunk::WritePlugIn(slot)));
        preset->SetCDATA(true);
        Add(*data, "plugin_current_setup", slot.setupB ? "'setB'" : "'setA'");
        Add(*data, "plugin_name", slot.name);
        Add(*data, "plugin_vendor", slot.vendor);
        Add(*data, "plugin_id", FourCCText(slot.id));
        Add(*data, "plugin_bypass", BoolText(slot.bypass));
        Add(*data, "plugin_disabled", BoolText(slot.disabled));
        Add(*data, "plugin_side_chain", BoolText(slot.sideChain));
    }
    Add(*element, "slot_recall_safe", BoolText(slot.recallSafe));
    Add(*element, "slot_hot_plugin", std::to_string(slot.hotPlugin));
    return element;
}

int Parse(const void* bytes, unsigned long size, CXMLElement& root)
{
    if (bytes == nullptr || size == 0)
        return ZCShellRackChunk::kNotXML;
    CXMLTreeBuilder builder(root);
    if (builder.BuildFromSingleBuffer(bytes, size) != 0)
        return ZCShellRackChunk::kNotXML;
    if (!Named(&root, "PresetChunkXMLTree") && !Named(&root, "PresetXMLTree"))
        return ZCShellRackChunk::kWrongRoot;
    return 0;
}

// A rack chunk's tree, or the reason it does not read. A show opens and recalls racks whose chunks are
// often the same text again (a reopened session, a snapshot recalled twice, racks that carry the same
// chain); each text is parsed once and its tree kept, unchanged, for every later read of it (shared by
// the threads that load racks, within a few megabytes of texts).
struct ParsedChunk
{
    int err = ZCShellRackChunk::kNotXML;
    CXMLElement root;
};

std::shared_ptr<const ParsedChunk> ParsedChunkOf(const void* bytes, unsigned long size)
{
    static zxZefraV9_7::ZCBoundedTextMap<std::shared_ptr<const ParsedChunk>> known(4u << 20);
    if (bytes == nullptr || size == 0)
        return std::make_shared<const ParsedChunk>();
    const std::string text(static_cast<const char*>(bytes), size);
    std::shared_ptr<const ParsedChunk> parsed;
    if (known.Find(text, parsed))
        return parsed;
    auto made = std::make_shared<ParsedChunk>();
    made->err = Parse(text.data(), static_cast<unsigned long>(text.size()), made->root);
    parsed = made;
    // A text that did not parse is not kept: the failure may be the memory's, not the text's.
    if (parsed->err != ZCShellRackChunk::kNotXML)
        known.Keep(text, parsed);
    return parsed;
}

int SetupOf(const CXMLElement& presetData)
{
    std::string setup;
    return presetData.GetAttrib("Setup", setup) && setup == "SETUP_B" ? 1 : 0;
}

// What a plug-in's own chunk holds for its slot, read from its text without a slot at hand.
struct PlugInChunk
{
    int parsed = ZCShellRackChunk::kNotXML;     // the envelope's parse
    std::string uri;                            // the LV2 plug-in it names, if any
    int read = ZCShellRackChunk::kNoPresetData; // its current setup's data found
    bool setupB = false;
    std::vector<std::pair<size_t, float>> controls; // index and value, in the chunk's order
    std::string lv2State;
};

PlugInChunk ReadPlugInChunk(const std::string& text)
{
    PlugInChunk chunk;
    CXMLElement root;
    chunk.parsed = Parse(text.data(), static_cast<unsigned long>(text.size()), root);
    if (chunk.parsed != 0)
        return chunk;
    const CXMLElement* preset = Child(root, "Preset");
    if (!preset)
        return chunk;
    // The URI is looked for in every setup, the values only in the current one.
    for (const CXMLElement* e : preset->GetSubElements())
        if (Named(e, "PresetData") && chunk.uri.empty())
            if (const CXMLElement* specific = Child(*e, "PluginSpecificXMLData"))
                if (const CXMLElement* lv2 = Child(*specific, "lv2"))
                    lv2->GetAttrib("uri", chunk.uri);
    const CXMLElement* header = Child(*preset, "PresetHeader");
    const CXMLElement* active = header ? Child(*header, "ActiveSetup") : nullptr;
    const int setup = active && active->GetText() == "SETUP_B" ? 1 : 0;
    const CXMLElement* specific = nullptr;
    for (const CXMLElement* e : preset->GetSubElements())
        if (Named(e, "PresetData") && SetupOf(*e) == setup && Child(*e, "PluginSpecificXMLData"))
            specific = Child(*e, "PluginSpecificXMLData");
    if (!specific)
        return chunk;
    chunk.read = 0;
    chunk.setupB = setup == 1;
    for (const CXMLElement* control : specific->GetSubElements())
    {
        int index = -1;
        if (!Named(control, "control") || !control->GetAttrib("index", index) || index < 0)
            continue;
        char* end = nullptr;
        const double value = std::strtod(control->GetText().c_str(), &end);
        if (end && *end == 0)
            chunk.controls.emplace_back(size_t(index), float(value));
    }
    // Line ends as XML reads them, so the text reads the same from the chunk written next.
    const CXMLElement* lv2 = Child(*specific, "lv2");
    const std::string state = lv2 ? lv2->GetText() : std::string();
    for (size_t i = 0; i < state.size(); ++i)
        if (state[i] != '\r')
            chunk.lv2State += state[i];
        else if (i + 1 == state.size() || state[i + 1] != '\n')
            chunk.lv2State += '\n';
    return chunk;
}

// A show gives the same plug-in chunks again with every recall: each text is read once and what it
// holds is kept (shared by the threads that load racks, within a few megabytes of texts).
std::shared_ptr<const PlugInChunk> PlugInChunkOf(const std::string& text)
{
    static zxZefraV9_7::ZCBoundedTextMap<std::shared_ptr<const PlugInChunk>> known(4u << 20);
    std::shared_ptr<const PlugInChunk> chunk;
    if (known.Find(text, chunk))
        return chunk;
    chunk = std::make_shared<const PlugInChunk>(ReadPlugInChunk(text));
    known.Keep(text, chunk);
    return chunk;
}

// The chunk's values (those within the slot's controls), current setup and LV2 state into the slot.
int ApplyPlugInChunk(const PlugInChunk& chunk, ZSShellSlot& slot)
{
    if (chunk.parsed != 0)
        return chunk.parsed;
    if (chunk.read != 0)
        return chunk.read;
    for (const auto& control : chunk.controls)
        if (control.first < slot.values.size())
            slot.values[control.first] = control.second;
    slot.setupB = chunk.setupB;
    slot.lv2State = chunk.lv2State;
    return 0;
}

// A "slot" element into a slot; the plug-in is looked up among the installed ones.
void ReadSlotElement(const CXMLElement& element, ZSShellSlot& slot)
{
    slot.Clear();
    slot.recallSafe = ReadBool(element, "slot_recall_safe", false);
    slot.hotPlugin = ReadInt(element, "slot_hot_plugin", -1);
    const CXMLElement* data = Child(element, "slot_data");
    if (!data)
        return;
    slot.populated = true;
    const CXMLElement* id = Child(*data, "plugin_id");
    slot.id = id ? ReadFourCC(id->GetText()) : std::string();
    if (const CXMLElement* name = Child(*data, "plugin_name"))
        slot.name = name->GetText();
    if (const CXMLElement* vendor = Child(*data, "plugin_vendor"))
        slot.vendor = vendor->GetText();
    slot.bypass = ReadBool(*data, "plugin_bypass", false);
    slot.disabled = ReadBool(*data, "plugin_disabled", false);
    slot.sideChain = ReadBool(*data, "plugin_side_chain", false);
    // An LV2 plug-in is found by the URI its chunk names first, its id second (ids are pinned per
    // machine; a session from another one may hold another id for it).
    const CXMLElement* presetElement = Child(*data, "plugin_preset");
    const std::shared_ptr<const PlugInChunk> own =
        presetElement ? PlugInChunkOf(Trimmed(presetElement->GetText())) : nullptr;
    const std::string uri = own ? own->uri : std::string();
    slot.plugIn = uri.empty() ? nullptr : ZCShellRegistry::Get().FindURI(uri);
    if (slot.plugIn)
        slot.id = slot.plugIn->id;
    else if (uri.empty() && !slot.id.empty())
        slot.plugIn = ZCShellRegistry::Get().Find(slot.id);
    if (!slot.plugIn)
    {
        // Not installed: kept as given, so it goes back unchanged. The reader takes the apostrophes off
        // a four-character code; the codes of the vocabulary get theirs back.
        auto kept = std::make_shared<CXMLElement>(*data);
        for (CXMLElement* e : kept->GetSubElements())
            if ((Named(e, "plugin_id") || Named(e, "plugin_current_setup")) && e->GetText().size() == 4)
                e->SetText(FourCCText(e->GetText()));
        slot.kept = kept;
        return;
    }
    slot.values = slot.plugIn->DefaultValues();
    if (own)
        ApplyPlugInChunk(*own, slot);
}

} // namespace

std::string ZCShellRackChunk::Write(const ZCShellChainer& chainer)
{
    CXMLElement root("PresetChunkXMLTree");
    CXMLElement* preset = Add(root, "Preset");
    AddHeader(*preset, "Chainer", chainer.m_Active);
    for (int setup = 0; setup < 2; ++setup)
    {
        CXMLElement* specific = AddPresetData(*preset, setup);
        Add(*specific, "rack_mute", BoolText(chainer.m_RackMute));
        Add(*specific, "rack_bypass", BoolText(chainer.m_RackBypass));
        Add(*specific, "selected_slot", std::to_string(chainer.m_SelectedSlot));
        for (int s = 0; s < ZCShellChainer::kSlots; ++s)
            specific->push_back(SlotElement(Running(chainer, setup, s), s));
    }
    return WriteTree(root);
}

ZSShellSlot ZCShellRackChunk::Running(const ZCShellChainer& chainer, int setup, int index)
{
    ZSShellSlot slot = chainer.m_Setups[setup][index];
    if (setup == chainer.m_Active && slot.plugIn && slot.plugIn->lv2 && slot.plugIn->lv2->hasState &&
        chainer.m_Processor && chainer.m_Processor->IsStarted())
    {
        const std::string state = chainer.m_Processor->SaveState(uint64_t(slot.childKey));
        if (!state.empty())
            slot.lv2State = state;
    }
    return slot;
}

int ZCShellRackChunk::Write(const ZCShellChainer& chainer, zxZefraV9_7::Utils::ZCStMemObj& out)
{
    const std::string text = Write(chainer);
    return out.Assign(text.data(), static_cast<unsigned long>(text.size()));
}

int ZCShellRackChunk::Read(ZCShellChainer& chainer, const void* bytes, unsigned long size)
{
    const std::shared_ptr<const ParsedChunk> parsed = ParsedChunkOf(bytes, size);
    if (parsed->err != 0)
        return parsed->err;
    const CXMLElement* preset = Child(parsed->root, "Preset");
    if (!preset)
        return kNoPresetData;
    bool anyData = false;
    for (const CXMLElement* e : preset->GetSubElements())
        anyData = anyData || (Named(e, "PresetData") && Child(*e, "PluginSpecificXMLData"));
    if (!anyData)
        return kNoPresetData;

    // Built aside and put in place whole, so a failure halfway changes nothing.
    ZCShellChainer::ZTSetup setups[2] = {chainer.m_Setups[0], chainer.m_Setups[1]};
    std::array<bool, ZCShellChainer::kSlots> read[2] = {};
    int active = chainer.m_Active;
    if (const CXMLElement* header = Child(*preset, "PresetHeader"))
        if (const CXMLElement* activeSetup = Child(*header, "ActiveSetup"))
            active = activeSetup->GetText() == "SETUP_B" ? 1 : 0;
    bool mute = chainer.m_RackMute;
    bool bypass = chainer.m_RackBypass;
    int selected = chainer.m_SelectedSlot;
    for (const CXMLElement* data : preset->GetSubElements())
    {
        if (!Named(data, "PresetData"))
            continue;
        const CXMLElement* specific = Child(*data, "PluginSpecificXMLData");
        if (!specific)
            continue;
        const int setup = SetupOf(*data);
        const bool snapshot = Child(*specific, "Snapshot") != nullptr;
        if (!snapshot)
            for (ZSShellSlot& slot : setups[setup])
                slot.Clear();
        for (const CXMLElement* element : specific->GetSubElements())
        {
            if (!Named(element, "slot"))
                continue;
            int index = -1;
            if (!element->GetAttrib("index", index) || !ZCShellChainer::ValidSlot(index))
                continue;
            ReadSlotElement(*element, setups[setup][index]);
            read[setup][size_t(index)] = true;
        }
        if (setup == active)
        {
            mute = ReadBool(*specific, "rack_mute", mute);
            bypass = ReadBool(*specific, "rack_bypass", bypass);
            selected = ReadInt(*specific, "selected_slot", selected);
        }
    }
    // The chain has no gaps. A chunk with empty slots between plug-ins (an older session's, a
    // hand-made one) is closed up in order, as the session store keeps the chain, and the selection
    // moves with its plug-in.
    for (int setup = 0; setup < 2; ++setup)
    {
        int next = 0;
        for (int s = 0; s < ZCShellChainer::kSlots; ++s)
        {
            if (!setups[setup][s].populated)
                continue;
            if (setup == active && selected == s)
                selected = next;
            if (next != s)
            {
                setups[setup][next] = setups[setup][s];
                read[setup][size_t(next)] = read[setup][size_t(s)];
            }
            ++next;
        }
        for (int s = next; s < ZCShellChainer::kSlots; ++s)
        {
            setups[setup][s].Clear();
            read[setup][size_t(s)] = false;
        }
    }
    // The same plug-in read into its position again is the same instance with new values: it keeps
    // its process memory (and the sound its states hold) instead of a new one.
    for (int setup = 0; setup < 2; ++setup)
        for (int s = 0; s < ZCShellChainer::kSlots; ++s)
        {
            ZSShellSlot& slot = setups[setup][s];
            const ZSShellSlot& before = chainer.m_Setups[setup][s];
            if (!read[setup][size_t(s)] || !slot.populated || !before.populated || !slot.plugIn ||
                slot.plugIn != before.plugIn)
                continue;
            bool taken = false;
            for (const ZSShellSlot& other : setups[setup])
                taken = taken || (&other != &slot && other.childKey == before.childKey);
            if (!taken)
                slot.childKey = before.childKey;
        }
    for (int setup = 0; setup < 2; ++setup)
        for (ZSShellSlot& slot : setups[setup])
            if (slot.populated && slot.childKey == 0)
                slot.childKey = chainer.m_NextChildKey++;
    chainer.m_Setups[0] = setups[0];
    chainer.m_Setups[1] = setups[1];
    chainer.m_Active = active;
    chainer.m_RackMute = mute;
    chainer.m_RackBypass = bypass;
    chainer.m_SelectedSlot = selected >= -1 && selected < ZCShellChainer::kSlots ? selected : -1;
    return 0;
}

std::string ZCShellRackChunk::WritePlugIn(const ZSShellSlot& slot)
{
    CXMLElement root("PresetChunkXMLTree");
    const std::string generic = slot.plugIn ? slot.plugIn->genericType : std::string("????");
    root.AddAttrib("GenericType", generic);
    CXMLElement* preset = Add(root, "Preset");
    AddHeader(*preset, slot.name.c_str(), slot.setupB ? 1 : 0);
    CXMLElement* specific = AddPresetData(*preset, slot.setupB ? 1 : 0);
    if (slot.plugIn && slot.plugIn->lv2)
    {
        CXMLElement* lv2 = Add(*specific, "lv2", slot.lv2State);
        lv2->AddAttrib("uri", slot.plugIn->lv2->uri);
    }
    for (size_t i = 0; i < slot.values.size(); ++i)
    {
        char value[32];
        std::snprintf(value, sizeof value, "%.9g", double(slot.values[i]));
        CXMLElement* control = Add(*specific, "control", value);
        control->AddAttrib("index", int(i));
        if (slot.plugIn && i < slot.plugIn->controls.size())
            control->AddAttrib("name", slot.plugIn->controls[i].name);
    }
    return WriteTree(root);
}

int ZCShellRackChunk::ReadPlugIn(const std::string& text, ZSShellSlot& slot)
{
    return ApplyPlugInChunk(*PlugInChunkOf(text), slot);
}

std::string ZCShellRackChunk::PlugInURI(const std::string& text)
{
    return PlugInChunkOf(text)->uri;
}

std::string ZCShellRackChunk::WriteSlot(const ZSShellSlot& slot, int index)
{
    std::unique_ptr<CXMLElement> element(SlotElement(slot, index));
    return WriteTree(*element);
}

int ZCShellRackChunk::ReadSlot(const std::string& text, ZSShellSlot& slot)
{
    CXMLElement root;
    CXMLTreeBuilder builder(root);
    if (text.empty() || builder.BuildFromSingleBuffer(text.data(), text.size()) != 0)
        return kNotXML;
    if (!Named(&root, "slot"))
        return kWrongRoot;
    ReadSlotElement(root, slot);
    return 0;
}
