// The parameter-table build.
#include "framework/model/params/ZUParameterTable.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "framework/model/params/sCONTROL_PARAMXML.h"

#include <algorithm>
#include <string>

namespace zxZefraV9_7
{

namespace
{

// Turns the "Parameter" children of a description root into records appended to the caller's
// vector. One reader serves the whole run: for each record it is set to defaults, fed the parent
// element if there is one, then the element itself, and written out. FindByName finds the parent
// among the root's direct children, where the first match wins and null means no inheritance.
const XML::CXMLElement* FindByName(const XML::CXMLElement& root, const std::string& name)
{
    for (const XML::CXMLElement* child : root.GetSubElements())
    {
        std::string childName;
        if (child != nullptr && child->GetAttrib("Name", childName) && childName == name)
            return child;
    }
    return nullptr;
}

} // namespace

int ReadParametersXML(const XML::CXMLElement& root, const ZSParamNameTables& tables,
                      ZTResContainerType& container, zxOGL::Draw::ZCNonSharedTexturesMaster* master,
                      std::vector<sCONTROL_PARAM>& parameters, ZTParamArrayMap& arrays)
{
    sCONTROL_PARAMXML reader(container, master, tables);
    // Only a first estimate: arrays make more records than elements, so the vector may still grow
    // and copy its records.
    parameters.reserve(parameters.size() + root.GetSubElementCount());
    size_t described = 0;
    for (const XML::CXMLElement* element : root.GetSubElements())
    {
        if (element == nullptr || element->GetName() != "Parameter")
            continue;
        int arraySize = 0;
        element->GetAttrib("ParamArraySize", arraySize);
        arraySize = std::min(arraySize, kMaxParamArraySize);
        // A missing, zero or negative array size still gives one plain record, while a size of 1
        // gives a one-member array with its suffix.
        const int count = std::max(arraySize, 1);
        std::string parentName;
        const XML::CXMLElement* parent =
            element->GetAttrib("Parent", parentName) ? FindByName(root, parentName) : nullptr;
        for (int k = 0; k < count; ++k)
        {
            reader.MembersDefaults();
            parameters.emplace_back();
            ++described;
            if (parent != nullptr)
                reader.ReadFromXML(parent);
            reader.ReadFromXML(element);
            sCONTROL_PARAM& record = parameters.back();
            reader.WriteDataToMembers(record);
            if (arraySize > 0)
            {
                // The array is registered under its bare name, before the suffix is added: size 3
                // for "Gain" maps "Gain" to the first index and yields Gain_0, Gain_1 and Gain_2.
                // A repeated array name keeps its first entry.
                if (k == 0 && arrays.find(record.name) == arrays.end())
                {
                    ZSParamArrayInfo info;
                    info.name = record.name;
                    info.firstIndex = parameters.size() - 1;
                    info.nextFreeElement = 0;
                    info.size = static_cast<uint32_t>(arraySize);
                    arrays[record.name] = info;
                }
                record.name += "_";
                record.name << k;
            }
        }
    }
    return described == parameters.size() ? 0 : -1;
}

} // namespace zxZefraV9_7
