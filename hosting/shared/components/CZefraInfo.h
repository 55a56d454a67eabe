// CZefraInfo: reader of a plug-in bundle's "InfoXML" description: the API and internal versions, the
// framework library the bundle needs (relative to the bundle) and the maker's company texts.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZUValidatable.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "foundation/resources/scope/ZCResContainerUser.h"
#include "foundation/xml/serial/ZCXMLable.h"

namespace zxZefraV9_7
{

// The resource type of a bundle's description and the id the loader and the scanner read.
extern const char* const XinfResType; // "InfoXML"
const short kXinfResID = 1000;

class CZefraInfo : public XML::ZCXMLable, public ZUValidatable, public RM::ZCResContainerUser
{
public:
    static constexpr unsigned kNumCompanyInfo = 3;

    // The container is held by reference, not owned.
    explicit CZefraInfo(RM::ZTResContainerType& container);
    ~CZefraInfo() override;

    // Loads the XML resource, drops every element whose "OS" attribute does not name "Mac", reads the
    // keys and releases the resource. The resource manager's result is the result and the last error.
    ZTErr ReadFromResource(const ZCFixedString<31>& type, short id);

    // Both versions above 0, a library name and all three company texts.
    bool IsValidSelf() const override;
    // The keys, read from the element the serialiser starts at (the root's name is not looked at).
    void SerializeXML(XML::ZCXMLSerializer& serializer) override;

    double GetAPIVersion() const { return m_APIVersion; }
    double GetInternalVersion() const { return m_InternalVersion; }
    const ZCFixedString<255>& GetDynamicPluginLibName() const { return m_DynamicPluginLibName; }
    unsigned GetDynamicPluginLibRelativeLevel() const { return m_DynamicPluginLibRelativeLevel; }
    unsigned GetNumCompanyInfo() const { return m_NumCompanyInfo; }
    const ZCFixedString<255>& GetCompanyInfo(unsigned i) const
    {
        return m_CompanyInfo[i < kNumCompanyInfo ? i : 0];
    }

private:
    double m_APIVersion = 0;
    double m_InternalVersion = 0;
    ZCFixedString<255> m_DynamicPluginLibName;
    unsigned m_DynamicPluginLibRelativeLevel = 1;
    ZCFixedString<255> m_CompanyInfo[kNumCompanyInfo];
    unsigned m_NumCompanyInfo = 0;
};

} // namespace zxZefraV9_7
