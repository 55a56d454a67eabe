// Parameter descriptions.
#include "framework/model/params/sCONTROL_PARAMXML.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "foundation/xml/values/ZUXMLVectors.h"
#include "framework/model/extensions/ZCParamExtension.h"
#include "framework/model/interfaces/ZCParamGraphDataInterface.h"
#include "framework/model/params/sCONTROL_PARAM.h"

#include <algorithm>

namespace zxZefraV9_7
{

namespace
{

// Turns a parameter description in XML into a parameter record, and a record back into XML.
// Reading lays each element over the values already held, so an element that leaves something out
// mostly keeps what an earlier read put there. Writing to a record looks names up in the tables to
// get functions, settles the lists of a toggle map, then fills the record in a fixed order. The
// way back starts from defaults, copies the record's fields and builds the element tree. The
// description owns its draw and extension objects throughout and deletes them itself.
struct FlagName
{
    const char* name;
    unsigned int bit;
};

// Reading: every name that sets a bit ("Drag" and "DontUpdateWhileDrag" share one).
const FlagName kReadFlags[] = {
    {"NoDisplay", sCONTROL_PARAM::kNoDisplay},
    {"DisplayOnlyParam", sCONTROL_PARAM::kDisplayOnlyParam},
    {"Drag", sCONTROL_PARAM::kDrag},
    {"DontUpdateWhileDrag", sCONTROL_PARAM::kDrag},
    {"AlwaysUpdate", sCONTROL_PARAM::kAlwaysUpdate},
    {"DontSaveToPreset", sCONTROL_PARAM::kDontSaveToPreset},
    {"DontReadFromPreset", sCONTROL_PARAM::kDontReadFromPreset},
    {"PositiveTextEntryToNegative", sCONTROL_PARAM::kPositiveTextEntryToNegative},
    {"ConstantDisabled", sCONTROL_PARAM::kConstantDisabled},
};

// Writing, in the order written.
const FlagName kWriteFlags[] = {
    {"DisplayOnlyParam", sCONTROL_PARAM::kDisplayOnlyParam},
    {"NoDisplay", sCONTROL_PARAM::kNoDisplay},
    {"Drag", sCONTROL_PARAM::kDrag},
    {"PositiveTextEntryToNegative", sCONTROL_PARAM::kPositiveTextEntryToNegative},
    {"AlwaysUpdate", sCONTROL_PARAM::kAlwaysUpdate},
    {"DontSaveToPreset", sCONTROL_PARAM::kDontSaveToPreset},
    {"DontReadFromPreset", sCONTROL_PARAM::kDontReadFromPreset},
    {"ConstantDisabled", sCONTROL_PARAM::kConstantDisabled},
};

// These kinds carry their name in a Type attribute and their values in child lists. WriteToXML
// must use the attribute for them, because ReadScaleType looks at the lists only when Type is
// present.
bool IsListKind(const ZCFixedStringBase& kind)
{
    return kind == "linearRanges" || kind == "toggleRanges" || kind == "toggleMap";
}

void ReadText(const XML::CXMLElement* element, ZCFixedStringBase& out)
{
    out = element->GetText();
}

// False for "false", "no" and "off"; anything else (or no attribute) is true.
bool FlagValue(const XML::CXMLElement* element)
{
    std::string value;
    if (!element->GetAttrib("value", value))
        return true;
    // The match is exact, so "False" or "0" still counts as true.
    return !(value == "false" || value == "no" || value == "off");
}

// The list is emptied before the read, so values held from an earlier element never mix with the
// new ones.
void ReplaceFloatList(const XML::CXMLElement* element, std::vector<double>& list)
{
    list.clear();
    XML::ReadFromXML_Float_Vector(element, list);
}

} // namespace

sCONTROL_PARAMXML::sCONTROL_PARAMXML(ZTResContainerType& container,
                                     zxOGL::Draw::ZCNonSharedTexturesMaster* master,
                                     const ZSParamNameTables& tables)
    : RM::ZCResContainerUser(container), zxOGL::Draw::ZCNonSharedTexturesClientOwner(master),
      m_Tables(tables), m_DrawObject(nullptr), m_ExtensionObject(nullptr)
{
    // MembersDefaults deletes both object pointers, so they must already be null here, as the
    // initializer list makes them.
    MembersDefaults();
}

sCONTROL_PARAMXML::~sCONTROL_PARAMXML()
{
    // Both objects belong to this description alone: the read methods create them and
    // ReadDataFromMembers takes copies.
    delete m_DrawObject;
    delete m_ExtensionObject;
}

void sCONTROL_PARAMXML::MembersDefaults()
{
    m_Name.clear();
    m_ScaleType = "None";
    m_MouseDeltaFunction.clear();
    m_DisplayFunction = "DisplayNothing";
    m_Label.clear();
    m_Units.clear();
    m_NumberOfStates = 1001;
    m_Minimum = m_Maximum = m_Var = 0;
    m_Resolution = 1.0;
    m_ResetValue = m_InitialValue = 0;
    m_Flags = 0;
    m_ResetValueType.clear();
    m_InitialValueType = "state";
    // Deleting null does nothing, and setting the pointers to null afterwards lets this method run
    // any number of times and keeps the destructor from deleting the objects again.
    delete m_DrawObject;
    m_DrawObject = nullptr;
    delete m_ExtensionObject;
    m_ExtensionObject = nullptr;
    m_RealWorld.clear();
    m_State.clear();
    m_OmitFromMap.clear();
    m_DisplayStrings.clear();
    m_LinkGroups.clear();
}

// Applies one element over the current values; call MembersDefaults first when nothing should be
// inherited. The name is the exception: without a Name attribute it becomes "Unknown Name" even if
// an earlier element gave one. Children with an unrecognised tag are passed over.
void sCONTROL_PARAMXML::ReadFromXML(const XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    std::string name;
    if (element->GetAttrib("Name", name))
        m_Name = name;
    else
        m_Name = "Unknown Name";

    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        if (child == nullptr)
            continue;
        const ZCFixedString<31>& tag = child->GetName();
        if (tag == "Scale")
            ReadScale(child);
        else if (tag == "Flags")
            ReadFlags(child);
        else if (tag == "ResetValue" || tag == "InitialValue")
        {
            ZCFixedString<127> type;
            // A value without a Type has no meaning here, so the whole child is skipped and the
            // value and type held before stay together as a pair.
            if (!child->GetAttrib("Type", type))
                continue;
            const bool reset = tag == "ResetValue";
            XML::ReadFromXML_Float(child, reset ? m_ResetValue : m_InitialValue);
            (reset ? m_ResetValueType : m_InitialValueType) = type;
        }
        else if (tag == "Label")
            ReadText(child, m_Label);
        else if (tag == "Units")
            ReadText(child, m_Units);
        else if (tag == "MouseDeltaFunction")
            ReadText(child, m_MouseDeltaFunction);
        else if (tag == "DisplayFunction")
            ReadText(child, m_DisplayFunction);
        else if (tag == "DisplayStrings")
            ReadDisplayStrings(child);
        else if (tag == "ExtensionClass")
            ReadExtensionClass(child);
        else if (tag == "DrawClass")
            ReadDrawClass(child);
        else if (tag == "LinkGroups")
            XML::ReadFromXML_Int_Vector(child, m_LinkGroups);
    }
}

// Only the children present change anything. An element holding just Maximum, say, leaves the
// minimum, the resolution and the scale type as they were.
void sCONTROL_PARAMXML::ReadScale(const XML::CXMLElement* scale)
{
    for (const XML::CXMLElement* child : scale->GetSubElements())
    {
        if (child == nullptr)
            continue;
        const ZCFixedString<31>& tag = child->GetName();
        if (tag == "Minimum")
            XML::ReadFromXML_Float(child, m_Minimum);
        else if (tag == "Maximum")
            XML::ReadFromXML_Float(child, m_Maximum);
        else if (tag == "Var")
            XML::ReadFromXML_Float(child, m_Var);
        else if (tag == "Resolution")
            XML::ReadFromXML_Float(child, m_Resolution);
        else if (tag == "ScaleType")
            ReadScaleType(child);
        else if (tag == "OmitFromMap")
            XML::ReadFromXML_Int_Vector(child, m_OmitFromMap);
        else if (tag == "NumberOfStates")
            XML::ReadFromXML_Int(child, m_NumberOfStates);
    }
}

void sCONTROL_PARAMXML::ReadScaleType(const XML::CXMLElement* scaleType)
{
    ZCFixedString<127> type;
    // Two notations are accepted: the plain one has the scale's name as text, the other names it
    // in Type and may add lists as children.
    if (!scaleType->GetAttrib("Type", type))
    {
        ReadText(scaleType, m_ScaleType);
        return;
    }
    m_ScaleType = type;
    // "toggleRanges" takes real-world values only, so a State child under it is ignored. For a
    // Type other than the three list kinds the children are not read at all.
    const bool readsStates = type == "linearRanges" || type == "toggleMap";
    if (!readsStates && type != "toggleRanges")
        return;
    for (const XML::CXMLElement* child : scaleType->GetSubElements())
    {
        if (child == nullptr)
            continue;
        // Both tags fill the same list, and since each read replaces it, the later child wins if
        // both appear.
        if (child->GetName() == "RealWorld" || child->GetName() == "RealWorldExact")
            ReplaceFloatList(child, m_RealWorld);
        else if (readsStates && child->GetName() == "State")
            ReplaceFloatList(child, m_State);
    }
}

void sCONTROL_PARAMXML::ReadFlags(const XML::CXMLElement* flags)
{
    std::string resetAll;
    // The reset comes before the children are read, so the flags named in this element are applied
    // to an empty set instead of the inherited one.
    if (flags->GetAttrib("ResetAllFlags", resetAll) && resetAll == "true")
        m_Flags.Clear();
    for (const XML::CXMLElement* child : flags->GetSubElements())
    {
        if (child == nullptr)
            continue;
        for (const FlagName& flag : kReadFlags)
            if (child->GetName() == flag.name)
            {
                // A false value clears the bit, which lets an element switch off a flag that it
                // inherited. With Drag held, a Drag child whose value is "no" removes it.
                m_Flags.SetBits(flag.bit, FlagValue(child));
                break;
            }
    }
}

void sCONTROL_PARAMXML::ReadDisplayStrings(const XML::CXMLElement* strings)
{
    for (const XML::CXMLElement* child : strings->GetSubElements())
    {
        if (child == nullptr || child->GetName() != "RealWorld")
            continue;
        std::string text;
        // The value stays negative unless the attribute supplies another, and negative indexes are
        // refused below.
        int value = -1;
        if (!child->GetAttrib("String", text) || !child->GetAttrib("Value", value))
            continue;
        if (value < 0 || value >= kMaxDisplayStrings)
            continue;
        // The list grows only as far as needed and gaps stay empty. With 2 strings held, Value 5
        // resizes the list to 6: entries 0 and 1 are kept, 2 to 4 are empty and 5 gets the text.
        if (m_DisplayStrings.size() <= static_cast<size_t>(value))
            m_DisplayStrings.resize(static_cast<size_t>(value) + 1);
        m_DisplayStrings[static_cast<size_t>(value)] = text;
    }
}

void sCONTROL_PARAMXML::ReadExtensionClass(const XML::CXMLElement* element)
{
    ZCFixedString<127> type;
    if (!element->GetAttrib("Type", type))
        return;
    auto found = m_Tables.extensionClasses.find(type);
    if (found == m_Tables.extensionClasses.end() || found->second == nullptr)
        return;
    ZCParamExtension* made = found->second(ResourceContainer(), TexturesMaster());
    if (made == nullptr)
        return;
    // The old object is deleted only once the new one exists. A missing or unknown Type, or a
    // factory that returns null, therefore leaves the inherited extension in place.
    delete m_ExtensionObject;
    m_ExtensionObject = made;
    m_ExtensionObject->ReadFromXML(element);
}

void sCONTROL_PARAMXML::ReadDrawClass(const XML::CXMLElement* element)
{
    ZCFixedString<127> key;
    if (!element->GetAttrib("Type", key))
        return;
    ZCFixedString<127> dataType;
    if (element->GetAttrib("DataType", dataType))
    {
        // The table key joins both attributes: Type "Curve" with DataType "Float" looks up
        // "Curve_Float", while without DataType the key is "Curve" alone.
        key += "_";
        key += dataType;
    }
    auto found = m_Tables.drawClasses.find(key);
    if (found == m_Tables.drawClasses.end() || found->second == nullptr)
        return;
    ZCParamGraphDataInterface* made = found->second(ResourceContainer(), TexturesMaster());
    if (made == nullptr)
        return;
    delete m_DrawObject;
    m_DrawObject = made;
    // FinishCreate comes last, after the object has read its settings from the element.
    m_DrawObject->ReadFromXML(element);
    m_DrawObject->FinishCreate();
}

void sCONTROL_PARAMXML::handleToggleMapWriteToParam()
{
    // If only one list is filled, the other becomes 0, 1, 2 and so on: three states without
    // real-world values give the real-world list 0, 1, 2. If both are filled but differ in length
    // they cannot be paired, so both are dropped.
    if (m_RealWorld.size() != m_State.size())
    {
        if (m_RealWorld.empty())
            for (size_t i = 0; i < m_State.size(); ++i)
                m_RealWorld.push_back(static_cast<double>(i));
        else if (m_State.empty())
            for (size_t i = 0; i < m_RealWorld.size(); ++i)
                m_State.push_back(static_cast<double>(i));
        else
        {
            m_RealWorld.clear();
            m_State.clear();
        }
    }
    // Omission needs one display string for each real-world value; otherwise the lists stay as
    // they are now.
    if (m_OmitFromMap.empty() || m_RealWorld.empty() || m_DisplayStrings.size() != m_RealWorld.size())
        return;
    // The states must count 0, 1, 2 in order, because the loop below shortens them from the end.
    // States 0, 2, 1 stop here at index 1.
    for (size_t i = 0; i < m_State.size(); ++i)
        if (m_State[i] != static_cast<double>(i))
            return;
    // Each omitted value found removes one entry from both lists, so they stay equal in length and
    // the states still count up from 0. With real-world values and states 0, 1, 2, 3 and an
    // omitted 1, the real-world list becomes 0, 2, 3, the states 0, 1, 2, and string 1 is emptied
    // but keeps its place.
    for (int32_t omitted : m_OmitFromMap)
    {
        auto found = std::find(m_RealWorld.begin(), m_RealWorld.end(), static_cast<double>(omitted));
        if (found == m_RealWorld.end())
            continue;
        m_RealWorld.erase(found);
        // Only a string that exists is emptied: a real-world value need not be a string index.
        if (omitted >= 0 && static_cast<size_t>(omitted) < m_DisplayStrings.size())
            m_DisplayStrings[static_cast<size_t>(omitted)].clear();
        if (!m_State.empty())
            m_State.pop_back();
    }
}

// Changes the description as well as the record: the toggle map lists may be rewritten, a flag may
// be added and the display strings are handed over. Names that the tables do not know leave the
// matching function at its default or null.
void sCONTROL_PARAMXML::WriteDataToMembers(sCONTROL_PARAM& record)
{
    ZTDisplayFunction display;
    if (!m_DisplayFunction.empty())
    {
        auto found = m_Tables.displayFunctions.find(m_DisplayFunction);
        if (found != m_Tables.displayFunctions.end())
            display = found->second.CreateDisplayFunction(&record);
        // This bit follows from the display function's name and is in neither flag table, so it
        // must be set before SetFlags passes the flags on.
        if (m_DisplayFunction == "DisplayTheSame")
            m_Flags.SetBits(sCONTROL_PARAM::kDisplayTheSame);
    }
    ZTMouseDeltaFunc mouseDelta = nullptr;
    auto delta = m_Tables.mouseDeltaFunctions.find(m_MouseDeltaFunction);
    if (delta != m_Tables.mouseDeltaFunctions.end())
        mouseDelta = delta->second;
    sUserScaleFunctions userScale;
    if (!m_Tables.scaleFunctions.empty())
    {
        auto found = m_Tables.scaleFunctions.find(m_ScaleType);
        if (found != m_Tables.scaleFunctions.end())
            userScale = found->second;
    }
    // Must run before SetScale receives the two lists, and before the swap below takes away the
    // display strings it checks and edits.
    if (m_ScaleType == "toggleMap")
        handleToggleMapWriteToParam();

    record.name = m_Name;
    record.displayFuncName = m_DisplayFunction;
    record.linkGroups = m_LinkGroups;
    record.SetScale(m_Minimum, m_Maximum, m_Resolution, m_NumberOfStates, m_Var, m_ScaleType, userScale.scale,
                    userScale.inverse, m_State, m_RealWorld);
    record.SetScaleDefaults(m_ResetValue, m_ResetValueType, m_InitialValue, m_InitialValueType);
    record.SetFlags(m_Flags);
    record.SetDisplayFunc(display);
    record.SetMouseDeltaFunc(mouseDelta);
    record.SetLabelString(m_Label);
    record.SetUnitsString(m_Units);
    // The swap leaves this description with whatever strings the record held, so a second record
    // written from it would not get the same ones.
    record.displayStrings.swap(m_DisplayStrings);

    const EPluginSetup setups[2] = {eSetupA, eSetupB};
    for (EPluginSetup setup : setups)
    {
        // Each setup gets its own data from a separate CreateData call, or null when there is no
        // extension.
        record.SetParamExtensionData(setup, m_ExtensionObject ? m_ExtensionObject->CreateData() : nullptr);
        if (m_Flags.IsSet(sCONTROL_PARAM::kConstantDisabled))
            record.UpdateDisabledMode(true, setup);
    }
    // The record receives a copy, so the description's own extension object can still be deleted
    // by its destructor.
    record.SetParamExtension(m_ExtensionObject ? m_ExtensionObject->CreateCopy() : nullptr);
    // The data for eSetupA was stored in the loop above, so it is there to be pointed to.
    if (record.extension != nullptr)
        record.extension->SetDataPtr(record.GetParamExtensionData(eSetupA));
    if (m_DrawObject != nullptr)
        record.SetGraphDataObject(*m_DrawObject);
}

void sCONTROL_PARAMXML::ReadDataFromMembers(const sCONTROL_PARAM& record)
{
    // Deletes the objects held so far, so the pointers assigned below replace null and nothing
    // leaks.
    MembersDefaults();
    m_Name = record.name;
    m_MouseDeltaFunction.clear();
    // The record holds a function and not its name, so the table is searched backwards. If several
    // names share the function, the last one visited is kept; if none matches, the name stays
    // empty and WriteToXML leaves it out.
    for (const auto& entry : m_Tables.mouseDeltaFunctions)
        if (entry.second == record.mouseDeltaFunc)
            m_MouseDeltaFunction = entry.first;
    m_DisplayFunction = record.displayFuncName;
    ZTScaleFunc scale = nullptr;
    ZTScaleFunc inverse = nullptr;
    record.GetScale(m_Minimum, m_Maximum, m_Resolution, m_NumberOfStates, m_Var, m_ScaleType, scale, inverse,
                    m_State, m_RealWorld);
    m_ScaleType = record.scaleName;
    m_Label = record.label;
    m_Units = record.units;
    m_Flags = record.flags;
    m_LinkGroups = record.linkGroups;
    m_ResetValue = record.resetRealWorld;
    // Both values come from the record's real-world fields, so their types are fixed here whatever
    // type the description first had.
    m_ResetValueType = "RealWorld";
    m_InitialValue = record.initialRealWorld;
    m_InitialValueType = "RealWorld";
    if (record.extension != nullptr)
        m_ExtensionObject = record.extension->CreateCopy();
    // Only the graph data of eSetupA is taken, as a clone that this description then owns.
    if (record.graphData[eSetupA] != nullptr)
        m_DrawObject = record.graphData[eSetupA]->Clone();
}

void sCONTROL_PARAMXML::WriteToXML(XML::CXMLElement* element) const
{
    if (element == nullptr)
        return;
    element->SetAttrib("Name", m_Name.c_str());

    XML::CXMLElement* scale = new XML::CXMLElement("Scale");
    scale->push_back(new XML::CXMLElement("Minimum", m_Minimum));
    scale->push_back(new XML::CXMLElement("Maximum", m_Maximum));
    // Zero is the default, so leaving it out reads back the same over fresh defaults.
    if (m_Var != 0)
        scale->push_back(new XML::CXMLElement("Var", m_Var));
    scale->push_back(new XML::CXMLElement("Resolution", m_Resolution));
    XML::CXMLElement* scaleType = new XML::CXMLElement("ScaleType");
    if (IsListKind(m_ScaleType))
        scaleType->AddAttrib("Type", m_ScaleType.c_str());
    else
        scaleType->SetText(m_ScaleType.c_str());
    if (!m_State.empty())
        scaleType->push_back(XML::WriteToXML_Float_Vector(m_State, new XML::CXMLElement("State")));
    if (!m_RealWorld.empty())
        scaleType->push_back(XML::WriteToXML_Float_Vector(m_RealWorld, new XML::CXMLElement("RealWorld")));
    scale->push_back(scaleType);
    element->push_back(scale);

    // Created when the first set flag is met, so a parameter without flags gets no empty Flags
    // element.
    XML::CXMLElement* flags = nullptr;
    for (const FlagName& flag : kWriteFlags)
    {
        if (!m_Flags.IsSet(flag.bit))
            continue;
        if (flags == nullptr)
            flags = new XML::CXMLElement("Flags");
        // The name alone is enough, since FlagValue reads a missing value attribute as true.
        flags->push_back(new XML::CXMLElement(flag.name));
    }
    if (flags != nullptr)
        element->push_back(flags);

    if (m_ResetValue != 0)
    {
        XML::CXMLElement* reset = new XML::CXMLElement("ResetValue", m_ResetValue);
        reset->AddAttrib("Type", m_ResetValueType.c_str());
        element->push_back(reset);
    }
    if (m_InitialValue != 0 && m_InitialValue != m_ResetValue)
    {
        XML::CXMLElement* initial = new XML::CXMLElement("InitialValue", m_InitialValue);
        initial->AddAttrib("Type", m_InitialValueType.c_str());
        element->push_back(initial);
    }
    if (!m_Label.empty())
        element->push_back(new XML::CXMLElement("Label", m_Label.c_str()));
    if (!m_Units.empty())
        element->push_back(new XML::CXMLElement("Units", m_Units.c_str()));
    // "DisplayNothing" is what MembersDefaults sets, so it need not be written.
    if (!m_DisplayFunction.empty() && m_DisplayFunction != "DisplayNothing")
        element->push_back(new XML::CXMLElement("DisplayFunction", m_DisplayFunction.c_str()));
    if (!m_MouseDeltaFunction.empty())
        element->push_back(new XML::CXMLElement("MouseDeltaFunction", m_MouseDeltaFunction.c_str()));
    if (m_ExtensionObject != nullptr)
    {
        XML::CXMLElement* extensionElement = new XML::CXMLElement("ExtensionClass");
        m_ExtensionObject->WriteToXML(extensionElement);
        element->push_back(extensionElement);
    }
    if (m_DrawObject != nullptr)
    {
        XML::CXMLElement* draw = new XML::CXMLElement("DrawClass");
        m_DrawObject->WriteToXML(draw);
        element->push_back(draw);
    }
}

} // namespace zxZefraV9_7
