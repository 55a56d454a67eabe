// Reading and writing the "Preset" element.
#include "framework/model/presets/ZUPresetXML.h"

#include "framework/model/presets/CPresetInfo.h"
#include "framework/model/presets/sPluginSpecific.h"
#include "framework/model/presets/sPresetData.h"

#include "foundation/text/ZUNumberText.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZCStSetLocale.h"
#include "foundation/xml/values/ZUXMLValues.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

using namespace zxZefraV9_7;

// Converts a preset to and from an XML element tree, with one writing pass and two reading passes.
// The header pass appends a setup block for each "PresetData" element and reads names, flags and
// plug-in-specific metadata. The data pass adds no setup blocks: it fills those already present,
// matched by their setup, so it has to run second. Between the two, a caller marks the blocks
// whose payloads or parameter lists it wants loaded. In a parameter list the two symbols defined
// here take the place of a number, and when a block is given both states and real-world values,
// the real-world values win.
const char* const PRESET_PARAM_UNUSE_SYMBOL = "*";
const char* const PRESET_PARAM_RESET_SYMBOL = "R";

namespace
{

const char* SetupText(EPluginSetup setup)
{
    switch (setup)
    {
    case eSetupA:
        return "SETUP_A";
    case eSetupB:
        return "SETUP_B";
    case eActiveSetup:
        return "CURRENT";
    // Both setup writers take the null as a sign to write nothing.
    default:
        return nullptr;
    }
}

// After entries 10, 19, 28, ... (counted from 1) a line feed, after the others a blank.
void AppendSeparator(std::string& text, size_t entry)
{
    // The first line thus holds ten entries and each later full line nine: entry 19 gives (19 -
    // 10) % 9 == 0. The last entry gets its separator as well, which the token reader skips.
    const bool lineEnd = entry == 10 || (entry > 10 && (entry - 10) % 9 == 0);
    text += lineEnd ? '\n' : ' ';
}

void AddTextChild(XML::CXMLElement* parent, const char* name, const ZCFixedStringBase& text)
{
    // An empty text leaves the child out altogether, and the header reader then leaves the
    // matching field as it was.
    if (!text.empty())
        parent->push_back(new XML::CXMLElement(name, text.c_str()));
}

bool IsDecimalWithCommas(const char* token)
{
    // The cast matters because char may be signed, and isdigit is defined only for unsigned char
    // values and EOF.
    for (const char* p = token; *p; ++p)
        if (!std::isdigit(static_cast<unsigned char>(*p)) && *p != ',' && *p != '.')
            return false;
    return true;
}

// Calls fn(token) for each token between runs of blanks, tabs, line ends and semicolons.
template <typename Fn> void ForEachToken(const std::string& text, Fn fn)
{
    static const char kSeparators[] = " \t\n\r;";
    const char* p = text.c_str();
    const char* end = p + text.size();
    std::string token;
    while (p < end)
    {
        // A whole run of separators is skipped at once, so "1;  2" gives two tokens and no empty
        // one between them.
        p += std::strspn(p, kSeparators);
        // strspn and strcspn stop at a NUL, so a NUL inside the text ends the list even if
        // characters follow it.
        if (p >= end || *p == '\0')
            break;
        size_t length = std::strcspn(p, kSeparators);
        token.assign(p, length);
        // fn gets the reused token itself and may change it. The step forward uses the length
        // measured before the call, so a shortened token does not disturb the position.
        fn(token);
        p += length;
    }
}

std::string LowerCase(const char* text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Children with other names are ignored, and a field whose child is missing keeps its earlier
// value.
void ReadPresetHeader(const XML::CXMLElement* header, CPresetInfo& preset)
{
    for (const XML::CXMLElement* child : header->GetSubElements())
    {
        if (!child)
            continue;
        const ZCFixedString<31>& name = child->GetName();
        const std::string& text = child->GetText();
        if (name == "Group")
            preset.m_Group = text;
        else if (name == "PluginName")
            preset.m_PluginName = text;
        else if (name == "PluginVersion")
            preset.m_PluginVersion = text;
        else if (name == "InfoString")
            preset.m_InfoString = text;
        else if (name == "ActiveSetup")
            preset.m_ActiveSetup = text;
        else if (name == "ReadOnly")
        {
            // The value starts as true, so if the reader leaves it untouched, the mere presence of
            // the element marks the preset as read-only.
            bool readOnly = true;
            XML::ReadFromXML_Bool(child, readOnly);
            if (readOnly)
                preset.m_Flags |= CPresetInfo::eReadOnlyFlag;
            else
                preset.m_Flags &= ~static_cast<uint32_t>(CPresetInfo::eReadOnlyFlag);
        }
    }
}

// Chooses by the lower-cased type, so the "States" of the writer and a plain "states" are the
// same. A missing type counts as states; an unknown one leaves the block unchanged.
void ReadParameters(const XML::CXMLElement* parameters, sPresetData& block)
{
    ZCFixedString<31> typeText;
    if (!parameters->GetAttrib("Type", typeText))
        typeText = "states";
    const std::string type = LowerCase(typeText.c_str());
    if (type == "states")
    {
        // Real-world values take precedence whatever the order of the lists: a states list that
        // follows them is dropped here, and one that came before them is replaced in the next
        // branch.
        if (block.m_Kind == sPresetData::eRealWorld)
            return;
        block.m_Kind = sPresetData::eStates;
        ReadFromXML_sPresetData(parameters, block);
        // Symbols keep their place in the list, so they are counted too: "1 * 3" gives 3
        // parameters.
        block.m_NumParams = static_cast<int64_t>(block.m_States.size());
    }
    else if (type == "realworld")
    {
        if (block.m_Kind != sPresetData::eNoParams)
            block.m_Usage.clear();
        block.m_Kind = sPresetData::eRealWorld;
        ReadFromXML_sPresetData(parameters, block);
        // The parser adds one value and one usage entry per token, so this count fits both lists.
        // The real-world writer later runs by this count.
        block.m_NumParams = static_cast<int64_t>(block.m_RealWorld.size());
    }
    else if (type == "reset")
        block.m_Kind = sPresetData::eResetAll;
}

} // namespace

// ---------------------------------------------------------------------------------------- setups

void SetSetupAttrib(XML::CXMLElement* element, const char* name, EPluginSetup setup)
{
    if (const char* text = SetupText(setup))
        element->SetAttrib(name, text);
}

bool GetSetupAttrib(const XML::CXMLElement* element, const char* name, EPluginSetup& setup)
{
    ZCFixedString<31> text;
    if (!element || !element->GetAttrib(name, text))
    {
        // setup is assigned on every path, which lets both preset readers pass in an uninitialised
        // variable.
        setup = eActiveSetup;
        return false;
    }
    setup = text == "SETUP_A" ? eSetupA : text == "SETUP_B" ? eSetupB : eActiveSetup;
    return true;
}

void WriteToXML_EPluginSetup(EPluginSetup setup, XML::CXMLElement* element)
{
    if (const char* text = SetupText(setup))
        element->SetText(text);
}

void ReadFromXML_EPluginSetup(const XML::CXMLElement* element, EPluginSetup& setup)
{
    const std::string& text = element->GetText();
    setup = text == "SETUP_B" ? eSetupB : text == "CURRENT" ? eActiveSetup : eSetupA;
}

// ---------------------------------------------------------------------------------------- lists

void WriteToXML_sPresetData_States(const sPresetData& block, XML::CXMLElement* element)
{
    std::string text;
    // Six characters per state are only an estimate to save reallocations; longer numbers make the
    // string grow.
    text.reserve(block.m_States.size() * 6);
    char number[32];
    for (size_t i = 0; i < block.m_States.size(); ++i)
    {
        std::snprintf(number, sizeof(number), "%lld", static_cast<long long>(block.m_States[i]));
        text += number;
        AppendSeparator(text, i + 1);
    }
    element->SetText(text);
}

void WriteToXML_sPresetData_RealWorld(const sPresetData& block, XML::CXMLElement* element)
{
    std::string text;
    // The count comes from m_NumParams and not from the list, with a negative count taken as 0.
    // Shorter lists are filled up: a missing usage counts as used and a missing value as 0. With 3
    // parameters, the single value 0.5 and no usage entries the text is "0.5 0 0 ".
    const size_t count = block.m_NumParams > 0 ? static_cast<size_t>(block.m_NumParams) : 0;
    text.reserve(count * 22);
    char number[64];
    for (size_t i = 0; i < count; ++i)
    {
        const int usage = i < block.m_Usage.size() ? block.m_Usage[i] : sPresetData::eParamUsed;
        if (usage == sPresetData::eParamUnused)
            text += PRESET_PARAM_UNUSE_SYMBOL;
        else if (usage == sPresetData::eParamReset)
            text += PRESET_PARAM_RESET_SYMBOL;
        else
        {
            // The text "%.20g" gives in the "C" locale, without the locale and format machinery.
            const double value = i < block.m_RealWorld.size() ? block.m_RealWorld[i] : 0.0;
            // to_chars writes no closing zero, so the length has to come from written.ptr. Twenty
            // significant digits with sign, point and exponent fit well into the 64 characters, so
            // there is no error branch.
            const std::to_chars_result written =
                std::to_chars(number, number + sizeof(number), value, std::chars_format::general, 20);
            text.append(number, written.ptr);
        }
        AppendSeparator(text, i + 1);
    }
    element->SetText(text);
}

void WriteToXML_Controls(const sPresetData& block, XML::CXMLElement* element)
{
    for (const sPresetControlData& control : block.m_Controls)
        element->push_back(control.WriteToXML(new XML::CXMLElement("Control")));
}

void ReadFromXML_sPresetData(const XML::CXMLElement* parameters, sPresetData& block)
{
    // Emptied before the null test, so a null element leaves a block without values instead of one
    // with old values.
    block.m_States.clear();
    block.m_RealWorld.clear();
    block.m_Usage.clear();
    if (!parameters)
        return;
    ZCFixedString<31> typeText;
    if (!parameters->GetAttrib("Type", typeText))
        typeText = "states";
    // Only "realworld" gives doubles; a list of any other type is parsed as states.
    const bool realWorld = LowerCase(typeText.c_str()) == "realworld";
    ForEachToken(parameters->GetText(),
                 [&](std::string& token)
                 {
                     sPresetData::EParamPresetUsage usage = sPresetData::eParamUsed;
                     if (token == PRESET_PARAM_UNUSE_SYMBOL)
                         usage = sPresetData::eParamUnused;
                     else if (token == PRESET_PARAM_RESET_SYMBOL)
                         usage = sPresetData::eParamReset;
                     // A usage entry is added for each token, in a states list as well, which
                     // keeps m_Usage aligned by index with the value list.
                     block.m_Usage.push_back(usage);
                     if (!realWorld)
                     {
                         // A symbol still takes a slot, with the value 0, so that the parameters
                         // after it keep their index: "7 * 9" gives 7, 0, 9.
                         block.m_States.push_back(usage == sPresetData::eParamUsed ? ZUAtol(token.c_str())
                                                                                   : 0);
                         return;
                     }
                     if (usage != sPresetData::eParamUsed)
                     {
                         block.m_RealWorld.push_back(0.0);
                         return;
                     }
                     // Limits what is handed to the number parser; characters past the 127th are
                     // dropped.
                     if (token.size() > 127)
                         token.resize(127);
                     // A value written under a comma-decimal locale is brought to the point form
                     // first: "0,75" becomes "0.75". A token with other characters goes to the
                     // parser unchanged.
                     if (IsDecimalWithCommas(token.c_str()))
                         for (char& c : token)
                             if (c == ',')
                                 c = '.';
                     block.m_RealWorld.push_back(ZUAtof(token.c_str()));
                 });
}

// ---------------------------------------------------------------------------------------- presets

XML::CXMLElement* WriteToXML_CPresetInfo(const CPresetInfo& preset, XML::CXMLElement* element)
{
    if (!element)
        return element;
    // Holds until the function returns, so it also covers the controls and plug-in-specific blocks
    // written further down.
    Utils::ZCStSetLocale cLocale("C");
    element->SetAttrib("Name", preset.m_Name.c_str());
    // The attribute is left out when there is no type, and the header reader then does not touch
    // m_GenericType.
    if (preset.m_GenericType != CPresetInfo::kNoGenericType)
        element->SetAttrib("GenericType", preset.m_GenericType.GetString().c_str());

    XML::CXMLElement* header = new XML::CXMLElement("PresetHeader");
    AddTextChild(header, "Group", preset.m_Group);
    AddTextChild(header, "PluginName", preset.m_PluginName);
    AddTextChild(header, "PluginVersion", preset.m_PluginVersion);
    AddTextChild(header, "InfoString", preset.m_InfoString);
    AddTextChild(header, "ActiveSetup", preset.m_ActiveSetup);
    // Written in either state, unlike the texts above, because a missing element would leave the
    // flag of the reading preset as it was.
    header->push_back(new XML::CXMLElement("ReadOnly", preset.IsReadOnly()));
    element->push_back(header);
    element->push_back(new XML::CXMLElement("MessageToShell", preset.m_MessageToShell.c_str()));

    for (const sPresetData* block : preset.m_PresetData)
    {
        if (!block)
            continue;
        XML::CXMLElement* data = new XML::CXMLElement("PresetData");
        SetSetupAttrib(data, "Setup", block->m_Setup);
        if (!block->m_SetupName.empty())
            data->SetAttrib("SetupName", block->m_SetupName.c_str());
        // The contents of the lists decide what is written, not m_Kind, so a block that holds both
        // gets two "Parameters" elements.
        if (!block->m_States.empty())
        {
            XML::CXMLElement* states = new XML::CXMLElement("Parameters");
            states->SetAttrib("Type", "States");
            WriteToXML_sPresetData_States(*block, states);
            data->push_back(states);
        }
        if (!block->m_RealWorld.empty())
        {
            XML::CXMLElement* values = new XML::CXMLElement("Parameters");
            values->SetAttrib("Type", "RealWorld");
            WriteToXML_sPresetData_RealWorld(*block, values);
            data->push_back(values);
        }
        if (!block->m_Controls.empty())
        {
            XML::CXMLElement* controls = new XML::CXMLElement("Controls");
            WriteToXML_Controls(*block, controls);
            data->push_back(controls);
        }
        // A copy goes into the new tree, so the block keeps its own element.
        if (block->m_PluginXML.GetSubElementCount() != 0)
            data->push_back(new XML::CXMLElement(block->m_PluginXML));
        for (const sPluginSpecific* specific : block->m_PluginSpecific)
            if (specific)
            {
                // This variable hides the function's parameter of the same name inside the loop;
                // the push after the loop means the parameter again.
                XML::CXMLElement* element = new XML::CXMLElement("PluginSpecific");
                specific->WriteToXML(element);
                data->push_back(element);
            }
        element->push_back(data);
    }
    return element;
}

void ReadHeadersFromXML_CPresetInfo(const XML::CXMLElement* element, CPresetInfo& preset)
{
    if (!element)
        return;
    element->GetAttrib("Name", preset.m_Name);
    ZCFixedString<127> type;
    if (element->GetAttrib("GenericType", type))
        preset.m_GenericType = ZCFourCC::stored_from_iter(type);
    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        if (!child)
            continue;
        const ZCFixedString<31>& name = child->GetName();
        if (name == "PresetHeader")
            ReadPresetHeader(child, preset);
        else if (name == "MessageToShell")
            preset.m_MessageToShell = child->GetText();
        else if (name == "PresetData")
        {
            sPresetData* block = new sPresetData();
            // Blocks are appended to those the preset already holds, so reading headers twice into
            // one preset would give two sets.
            preset.m_PresetData.push_back(block);
            EPluginSetup setup;
            // Without the attribute the block keeps the setup its constructor gave it.
            if (GetSetupAttrib(child, "Setup", setup))
                block->m_Setup = setup;
            child->GetAttrib("SetupName", block->m_SetupName);
            for (const XML::CXMLElement* sub : child->GetSubElements())
                if (sub && sub->GetName() == "PluginSpecific")
                {
                    sPluginSpecific* specific = new sPluginSpecific();
                    block->m_PluginSpecific.push_back(specific);
                    // The path has to be set before the read, because side-file names are taken
                    // only when the base path exists.
                    specific->SetBasePath(preset.m_Path);
                    // A new block has m_Load off, so this call takes in the metadata and no
                    // payload.
                    specific->ReadFromXML(sub);
                }
        }
    }
}

void ReadDataFromXML_CPresetInfo(const XML::CXMLElement* element, CPresetInfo& preset)
{
    if (!element)
        return;
    for (const XML::CXMLElement* data : element->GetSubElements())
    {
        if (!data || data->GetName() != "PresetData")
            continue;
        EPluginSetup setup;
        // Kept apart from the setup value because a missing attribute also gives eActiveSetup, yet
        // has a wider meaning below.
        const bool hasSetup = GetSetupAttrib(data, "Setup", setup);
        for (const XML::CXMLElement* child : data->GetSubElements())
        {
            if (!child)
                continue;
            const ZCFixedString<31>& name = child->GetName();
            if (name == "PluginSpecific")
            {
                int id = 0;
                // The tag number is the key for finding the block, so an element without one
                // cannot be matched and is passed over.
                if (!child->GetAttrib("TagID", id))
                    continue;
                if (sPluginSpecific* specific = preset.FindPluginSpecific_Tag(id, setup))
                {
                    specific->SetBasePath(preset.m_Path);
                    // Reads the metadata a second time and, if m_Load was set since the header
                    // pass, the payload too, unless it is to be loaded on first use.
                    specific->ReadFromXML(child);
                }
                continue;
            }
            // An element with a setup reaches only the blocks of that setup; one without goes to
            // every block. A "SETUP_B" element therefore leaves a setup A block alone.
            for (sPresetData* block : preset.m_PresetData)
            {
                if (!block || (hasSetup && block->m_Setup != setup))
                    continue;
                if (name == "Parameters")
                {
                    // Only the parameter lists depend on m_Load here; the XML data and the
                    // controls are taken into each matching block.
                    if (block->m_Load)
                        ReadParameters(child, *block);
                }
                else if (name == "PluginSpecificXMLData")
                    block->m_PluginXML = *child;
                else if (name == "Controls")
                {
                    for (const XML::CXMLElement* control : child->GetSubElements())
                        if (control && control->GetName() == "Control")
                        {
                            // Added empty first and then filled in place. The list is not cleared
                            // beforehand, so controls already in the block stay in front.
                            block->m_Controls.push_back(sPresetControlData());
                            block->m_Controls.back().ReadFromXML(control);
                        }
                }
            }
        }
    }
}
