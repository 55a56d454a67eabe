// CProcessCodeManager: the resource trees are copied before they are taken apart, so the resource
// manager's cached trees stay whole for the next component of the same bundle.
#include "hosting/shared/process/CProcessCodeManager.h"

#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/xml/filter/FMatchElementAttribNameAndValueOrNone.h"
#include "foundation/xml/filter/FMatchElementName.h"
#include "foundation/xml/filter/ZUXMLFilters.h"
#include "foundation/xml/serial/ZUXMLResource.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/tree/ZUXMLSubElements.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "hosting/shared/components/ZefraComponentInfo.h"

#include <cstring>
#include <string>

namespace zxZefraV9_7
{

// Builds a component's list of process-code descriptions from two XML resources and answers
// processor queries from that list. ReadProcCodeDescForComponent loads private copies of both
// trees, and BuildFromTrees narrows them step by step: sub-components by subtype, their matches by
// type, then the description ids those matches name. Non-final ids supply a common base, and each
// final description is read over a copy of it. fResBase must be set before that call, because it
// replaces the ResBase placeholders. The queries walk the list in order, so its order decides
// which description answers.
const char* const kProcessXMLResType = "ProcessXML";

namespace
{

// The four characters of a code (zero bytes included).
std::string CodeText(const ZCFourCC& code)
{
    // The explicit length keeps the text at four characters even when the code has a zero byte,
    // which a plain C string would end at.
    const ZCFixedString<4> text = code.GetString();
    return std::string(text.c_str(), 4);
}

// Same length, and at each position equal characters or a '?' on either side.
bool MatchesWithWildcards(const std::string& pattern, const std::string& code)
{
    // The lengths are compared first, so code[i] below stays within range.
    if (pattern.size() != code.size())
        return false;
    for (size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != code[i] && pattern[i] != '?' && code[i] != '?')
            return false;
    return true;
}

// Moves the direct children of that name from each source into the holder, in order.
void MoveChildren(XML::CXMLElement& from, const char* name, XML::CXMLElement& holder)
{
    XML::FilterSubElements(from, holder, XML::FMatchElementName(name));
}

// Goes through the whole subtree. With a base of 128, a resID of "ResBase" becomes "128" and
// "-ResBase" becomes "-128"; other texts stay as they are.
void ReplaceResBase(XML::CXMLElement& element, short resBase)
{
    for (XML::CXMLElement* child : element.GetSubElements())
    {
        if (child == nullptr)
            continue;
        if (child->GetName() == "resID")
        {
            if (child->GetText() == "ResBase")
                child->SetText(std::to_string(resBase));
            else if (child->GetText() == "-ResBase")
                child->SetText(std::to_string(static_cast<short>(-resBase)));
        }
        ReplaceResBase(*child, resBase);
    }
}

// A load that succeeds without a root leaves out as it came, so that resource contributes nothing
// and is no error.
ZTErr LoadFiltered(RM::ZTResContainerType container, short id, XML::CXMLElement& out)
{
    XML::CXMLElement* root = nullptr;
    ZTResourceType resource = nullptr;
    ZTErr err = XML::GetXMLResource(container, ZCFixedString<31>(kProcessXMLResType), id, root, resource);
    if (err == eNoErr && root != nullptr)
    {
        // The copy is made before the resource is released below, and the filter cuts only the
        // copy.
        out = *root;
        XML::FilterTree(out, XML::FMatchElementAttribNameAndValueOrNone("OS", "Mac"));
    }
    // Runs whatever err says, so a resource obtained along with an error is released too.
    if (resource != nullptr)
        RM::ReleaseResource(resource);
    return err;
}

} // namespace

CProcessCodeManager::CProcessCodeManager() : fResBase(0) {}

CProcessCodeManager::~CProcessCodeManager() = default;

// Both trees are loaded before anything is built, so a failure of the second leaves the list as it
// was.
ZTErr CProcessCodeManager::ReadProcCodeDescForComponent(const ZefraComponentInfo& info,
                                                        RM::ZTResContainerType container)
{
    XML::CXMLElement tree1000;
    XML::CXMLElement tree1001;
    ZTErr err = LoadFiltered(container, kProcessXMLTemplatesResID, tree1000);
    if (err != eNoErr)
        return err;
    err = LoadFiltered(container, kProcessXMLFinalResID, tree1001);
    if (err != eNoErr)
        return err;
    BuildFromTrees(info, tree1000, tree1001);
    return eNoErr;
}

// Consumes its trees: elements are moved out of them from one holder to the next. Without a
// matching sub-component or match the later lists are empty and nothing is appended.
void CProcessCodeManager::BuildFromTrees(const ZefraComponentInfo& info, XML::CXMLElement& tree1000,
                                         XML::CXMLElement& tree1001)
{
    XML::CXMLElement subComponents("SubComponents");
    XML::CXMLElement descriptions("Descriptions");
    // The children of tree1000 come first in both holders, and the later steps keep that order.
    for (XML::CXMLElement* tree : {&tree1000, &tree1001})
    {
        MoveChildren(*tree, "SubComponent", subComponents);
        MoveChildren(*tree, "ProcessCodeDescription", descriptions);
    }

    const std::string subType = CodeText(info.m_ComponentSubType);
    XML::FilterSubElements(subComponents,
                           [&subType](const XML::CXMLElement* element)
                           {
                               return MatchesWithWildcards(XML::SubElementValue(element, "SubComponentType"),
                                                           subType) &&
                                      XML::SubElement(element, "SubComponentType") != nullptr;
                           });

    XML::CXMLElement matches("Matches");
    for (XML::CXMLElement* subComponent : subComponents.GetSubElements())
        MoveChildren(*subComponent, "ProcessCodeMatch", matches);
    const std::string type = CodeText(info.m_ComponentType);
    // Unlike the subtype, the type is compared whole, so a '?' here stands only for itself.
    XML::FilterSubElements(matches,
                           [&type](const XML::CXMLElement* element)
                           {
                               // A match may name several component types, one "thng" each; any of them
                               // selects it.
                               for (const XML::CXMLElement* thng : element->GetSubElements())
                                   if (std::strcmp(thng->GetName().c_str(), "thng") == 0 &&
                                       thng->GetText() == type)
                                       return true;
                               return false;
                           });

    XML::CXMLElement ids("IDs");
    for (XML::CXMLElement* match : matches.GetSubElements())
        MoveChildren(*match, "ProcessCodeDescriptionID", ids);
    XML::CXMLElement finalIds("FinalIDs");
    // Moves the final ids out, so ids holds just the template ids from here on.
    XML::FilterSubElements(ids, finalIds,
                           [](const XML::CXMLElement* element)
                           {
                               std::string value;
                               return element->GetAttrib("final", value) && value == "yes";
                           });

    XML::CXMLElement templates("Templates");
    XML::CXMLElement finals("Finals");
    // Walks the ids in order and moves each wanted description out of the pool. An id listed twice
    // finds nothing the second time, and an id without a description adds nothing.
    auto take = [&descriptions](XML::CXMLElement& idList, XML::CXMLElement& to)
    {
        for (const XML::CXMLElement* id : idList.GetSubElements())
        {
            const std::string wanted = id->GetText();
            XML::FilterSubElements(descriptions, to,
                                   [&wanted](const XML::CXMLElement* element)
                                   {
                                       std::string value;
                                       return element->GetAttrib("ID", value) && value == wanted;
                                   });
        }
    };
    // Templates are taken first, so a description named by both a plain and a final id ends up as
    // a template and yields no entry of its own.
    take(ids, templates);
    take(finalIds, finals);
    // Has to come before the reading below, since a resID that still says "ResBase" is no number
    // and would end the reading of its description.
    ReplaceResBase(templates, fResBase);
    ReplaceResBase(finals, fResBase);

    // Templates are read over one another, so where two set the same field the later one wins.
    CProcCodeDesc base;
    for (const XML::CXMLElement* element : templates.GetSubElements())
        base.ReadFromXML(element);
    for (const XML::CXMLElement* element : finals.GetSubElements())
    {
        // Each final description starts from its own copy of the base, so nothing one of them sets
        // reaches the next. Without final descriptions the templates add nothing to the list.
        CProcCodeDesc desc(base);
        desc.ReadFromXML(element);
        fDescriptions.push_back(desc);
    }
}

bool CProcessCodeManager::GetDSPReqResForSpecificProcessor(const SProcessorSpec& spec,
                                                           SDSPReqRes& record) const
{
    for (const CProcCodeDesc& desc : fDescriptions)
    {
        SProcessorSpec matched;
        int cycles = 0;
        // The question is put first because DSPReqResForSpecificProcessor writes the cycle count
        // and flags even when it fails. This way the record is unchanged when no description fits.
        if (desc.CyclesForSpecificProcessor(spec, matched, cycles))
            return desc.DSPReqResForSpecificProcessor(spec, record);
    }
    return false;
}

// Keeps looking after a generic match, so an exact one later in the list still wins. matched is
// not written when the result is false.
bool CProcessCodeManager::CanRunOnSpecificProcessor(const SProcessorSpec& spec, SProcessorSpec& matched) const
{
    bool any = false;
    for (const CProcCodeDesc& desc : fDescriptions)
    {
        SProcessorSpec found;
        int cycles = 0;
        if (!desc.CyclesForSpecificProcessor(spec, found, cycles))
            continue;
        matched = found;
        if (found == spec)
            return true;
        any = true;
    }
    return any;
}

bool CProcessCodeManager::FindWeakestProcessor(SProcessorSpec& spec) const
{
    SProcessorSpec candidate;
    bool found = false;
    for (const CProcCodeDesc& desc : fDescriptions)
    {
        SProcessorSpec weakest;
        if (!desc.FindWeakestProcessor(weakest))
            continue;
        // The first candidate is compared with itself in the call below, so every round goes
        // through the same test.
        if (!found)
            candidate = weakest;
        found = WeakerProcessor(candidate, weakest, candidate);
    }
    // The work is done on a local candidate, so spec keeps its value when the result is false.
    if (found)
        spec = candidate;
    return found;
}

// Updates every description with that id, since several can share one code resource; an id nobody
// uses changes nothing.
void CProcessCodeManager::FixCodeNum(short resID, int internalP)
{
    for (CProcCodeDesc& desc : fDescriptions)
        if (desc.fResID == resID)
            desc.fInternalP = internalP;
}

// Does the same for the idle code, matched by its own id.
void CProcessCodeManager::FixIdleCodeNum(short idleCodeResID, int idleInternalP)
{
    for (CProcCodeDesc& desc : fDescriptions)
        if (desc.fIdleCodeResID == idleCodeResID)
            desc.fIdleInternalP = idleInternalP;
}

void CProcessCodeManager::ReadFromXML(const XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        if (child == nullptr)
            continue;
        if (child->GetName() == "resBase")
            XML::ReadFromXML_Int(child, fResBase);
        else if (child->GetName() == "ProcessCodeDescription")
        {
            // Each child is read into a new description with no template base, and a description
            // whose reading ended early is still added with what it got.
            CProcCodeDesc desc;
            desc.ReadFromXML(child);
            fDescriptions.push_back(desc);
        }
    }
}

void CProcessCodeManager::WriteToXML(XML::CXMLElement* element) const
{
    if (element == nullptr)
        return;
    element->push_back(new XML::CXMLElement("resBase", fResBase));
    for (const CProcCodeDesc& desc : fDescriptions)
    {
        XML::CXMLElement* child = new XML::CXMLElement("ProcessCodeDescription");
        desc.WriteToXML(child);
        element->push_back(child);
    }
}

// The order of the descriptions counts, as it does for the queries.
bool CProcessCodeManager::operator==(const CProcessCodeManager& other) const
{
    return fResBase == other.fResBase && fDescriptions == other.fDescriptions;
}

} // namespace zxZefraV9_7
