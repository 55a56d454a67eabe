/*
 * Expands one bundle description into the components its process XML declares. The XML is loaded
 * from the resource container and copied, and its sub-components are filtered by the bundle's
 * affiliation. Each remaining sub-component then pairs each of its types with each "thng" code
 * under its ProcessCodeMatch elements. The results are appended to the caller's list, which is not
 * cleared first.
 */
#include "hosting/scanning/SubCompTypeScanner.h"

#include "hosting/shared/process/CProcessCodeManager.h"

#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/xml/filter/FMatchElementAttribNameAndBlockValueOrNone.h"
#include "foundation/xml/filter/FMatchElementName.h"
#include "foundation/xml/filter/ZUXMLFilters.h"
#include "foundation/xml/serial/ZUXMLResource.h"
#include "foundation/xml/values/ZUXMLValues.h"

namespace zxZefraV9_7
{

SubCompTypeScanner::SubCompTypeScanner(const ZefraComponentInfo& bundle) : m_Bundle(bundle) {}

ZTErr SubCompTypeScanner::BuildSubComponentList(RM::ZTResContainerType container,
                                                std::vector<ZefraComponentInfo>& out) const
{
    XML::CXMLElement* loaded = nullptr;
    ZTResourceType resource = nullptr;
    ZTErr err = XML::GetXMLResource(container, kProcessXMLResType, kProcessXMLFinalResID, loaded, resource);
    if (err != eNoErr)
        return err;
    // From here on the resource is held, so each way out has to release it, this early return
    // included.
    if (loaded->GetSubElementCount() == 0)
    {
        RM::ReleaseResource(resource);
        return eXMLTreeEmpty;
    }
    // The loaded tree belongs to the resource, which other readers may share: work on a copy.
    XML::CXMLElement root(*loaded);
    RM::ReleaseResource(resource);

    XML::CXMLElement subComponents("SubComponents");
    XML::FilterSubElements(root, subComponents, XML::FMatchElementName("SubComponent"));
    // This second filter works on the collected list itself and takes out the sub-components
    // blocked for the bundle's affiliation.
    XML::FilterSubElements(subComponents,
                           XML::FMatchElementAttribNameAndBlockValueOrNone(
                               "BlockAffiliation", m_Bundle.m_ComponentAffiliation.GetString().c_str()));

    for (XML::CXMLElement* subComponent : subComponents.GetSubElements())
    {
        XML::CXMLElement types("SubComponentTypes");
        XML::FilterSubElements(*subComponent, types, XML::FMatchElementName("SubComponentType"));
        for (const XML::CXMLElement* type : types.GetSubElements())
        {
            // Starting from the bundle's description means that whatever the XML does not set
            // keeps the bundle's value; a type without a Name attribute keeps its short name.
            ZefraComponentInfo candidate(m_Bundle);
            std::string name;
            if (type->GetAttrib("Name", name))
                candidate.m_ShortName = name;
            // Cleared before reading so that a type without a readable code does not pass on the
            // bundle's sub-type.
            candidate.m_ComponentSubType = ZCFourCC();
            XML::ReadFromXML_ZCFourCC(type, candidate.m_ComponentSubType);
            // Two types and three "thng" elements give 2 x 3 = 6 candidates. A sub-component with
            // no "thng" gives none, however many types it lists.
            for (const XML::CXMLElement* match : subComponent->GetSubElements())
            {
                if (std::string(match->GetName().c_str()) != "ProcessCodeMatch")
                    continue;
                for (const XML::CXMLElement* thng : match->GetSubElements())
                {
                    if (std::string(thng->GetName().c_str()) != "thng")
                        continue;
                    // The candidate is reused for each "thng", so without this reset an unreadable
                    // code would repeat the type of the one before.
                    candidate.m_ComponentType = ZCFourCC();
                    XML::ReadFromXML_ZCFourCC(thng, candidate.m_ComponentType);
                    out.push_back(candidate);
                }
            }
        }
    }
    return eNoErr;
}

} // namespace zxZefraV9_7
