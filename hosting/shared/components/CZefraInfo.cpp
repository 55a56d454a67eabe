// CZefraInfo: the "OS" filter runs on a copy of the loaded tree, so the resource manager's cached
// tree stays as the file holds it for other readers of the same resource.
#include "hosting/shared/components/CZefraInfo.h"

#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/xml/filter/FMatchElementAttribNameAndValueOrNone.h"
#include "foundation/xml/filter/ZUXMLFilters.h"
#include "foundation/xml/serial/ZCFixedArrayXMLSerializer.h"
#include "foundation/xml/serial/ZCXMLSerializerReader.h"
#include "foundation/xml/serial/ZUXMLResource.h"
#include "foundation/xml/tree/CXMLElement.h"

namespace zxZefraV9_7
{

const char* const XinfResType = "InfoXML";

CZefraInfo::CZefraInfo(RM::ZTResContainerType& container) : RM::ZCResContainerUser(container) {}

CZefraInfo::~CZefraInfo() = default;

// The returned code speaks for the load alone. A resource that loads but lacks keys still gives
// eNoErr, so callers need the validity check as well. The fields are not reset before reading.
ZTErr CZefraInfo::ReadFromResource(const ZCFixedString<31>& type, short id)
{
    XML::CXMLElement* root = nullptr;
    ZTResourceType resource = nullptr;
    ZTErr err = XML::GetXMLResource(ResourceContainer(), type, id, root, resource);
    if (err == eNoErr && root != nullptr)
    {
        XML::CXMLElement tree(*root);
        // The filter has to run before the reader walks the tree, or elements meant for another
        // system could supply the values.
        XML::FilterTree(tree, XML::FMatchElementAttribNameAndValueOrNone("OS", "Mac"));
        XML::ZCXMLSerializerReader reader(&tree);
        SerializeXML(reader);
    }
    // Released on the handle and not on err, so a resource that was obtained is given back even
    // when no root came with it. By now the reader has finished.
    if (resource != nullptr)
        RM::ReleaseResource(resource);
    SetLastErr(err);
    return err;
}

bool CZefraInfo::IsValidSelf() const
{
    // Written as !(x > 0) and not x <= 0, so that a NaN version is refused too.
    if (!(m_APIVersion > 0) || !(m_InternalVersion > 0) || m_DynamicPluginLibName.empty())
        return false;
    // Goes over all three slots whatever m_NumCompanyInfo says, so a bundle with two texts fails
    // on the empty third.
    for (const ZCFixedString<255>& text : m_CompanyInfo)
        if (text.empty())
            return false;
    return true;
}

void CZefraInfo::SerializeXML(XML::ZCXMLSerializer& serializer)
{
    serializer.element_name("Versions", 0);
    // Without a "Versions" element there is no level to go down to, so both versions are skipped.
    // The element_end below still runs, as it pairs with the element_name above.
    if (serializer.GetCurrentElement() != nullptr)
    {
        serializer.level_down();
        serializer.element_name("APIVersion", 0);
        serializer.element_content(m_APIVersion);
        serializer.element_end();
        serializer.element_name("InternalVersion", 0);
        serializer.element_content(m_InternalVersion);
        serializer.element_end();
        serializer.level_up();
    }
    serializer.element_end();

    serializer.element_name_and_content_override("DynamicPluginLibName", m_DynamicPluginLibName);

    serializer.element_name("DynamicPluginLibRelativeLevel", 0);
    serializer.element_content(m_DynamicPluginLibRelativeLevel);
    serializer.element_end();

    serializer.element_name("CompanyInfo", 0);
    // The array's size, 3, is passed along with the counter and the slots, so the serializer knows
    // the room it has.
    XML::ZCFixedArrayXMLSerializer<ZCFixedString<255>> companyInfo("string", kNumCompanyInfo,
                                                                   m_NumCompanyInfo, m_CompanyInfo);
    serializer.element_content(companyInfo);
    serializer.element_end();
}

} // namespace zxZefraV9_7
