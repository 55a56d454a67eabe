// ZefraComponentInfo: descriptions travel as XML in sessions and scan results and as flat records to
// plug-ins; both forms are written from and read into the same fields.
#include "hosting/shared/components/ZefraComponentInfo.h"

#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/xml/filter/FMatchElementAttribNameAndValueOrNone.h"
#include "foundation/xml/filter/ZUXMLFilters.h"
#include "foundation/xml/serial/ZCXMLSerializer.h"
#include "foundation/xml/serial/ZCXMLSerializerReader.h"
#include "foundation/xml/serial/ZCXMLSerializerWriter.h"
#include "foundation/xml/serial/ZUXMLResource.h"
#include "foundation/xml/serial/ZUXMLSerialize.h"
#include "foundation/xml/tree/CMapNames.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "pluginapi/ZPAPI_ZefraComponentInfo.h"

#include <climits>
#include <cstring>
#include <string>

namespace zxZefraV9_7
{

const char* const kDefaultVendorName = "Zefra";
const char* const kVSTName = "VST";
const char* const kZefraUtilityName = "ZefraUtil";

namespace
{

const uint32_t kUnknownCode = 0x3F3F3F3F;        // '????'
const uint32_t kDefaultAffiliation = 0x6B735A58; // 'ksZX'

const XML::ZTEnumNames& ShellTypeNames()
{
    static const XML::ZTEnumNames names = {{"UnknownPluginType", UnknownPluginType},
                                           {"ZefraPlugin", ZefraPlugin},
                                           {"VSTPlugin", VSTPlugin},
                                           {"ZefraUtility", ZefraUtility},
                                           {"ZPAPIShell", ZPAPIShell}};
    return names;
}

const XML::ZTEnumNames& InstanceTypeNames()
{
    static const XML::ZTEnumNames names = {{"eInitPluginForTest", eInitPluginForTest},
                                           {"eInitPlugin", eInitPlugin}};
    return names;
}

bool SamePath(const FM::ZCStPath& a, const FM::ZCStPath& b)
{
    if (!a.IsValidSelf() && !b.IsValidSelf())
        return true;
    return a == b;
}

void CopyText(char* to, size_t capacity, const char* from)
{
    std::strncpy(to, from, capacity - 1);
    to[capacity - 1] = '\0';
}

std::string FlatText(const char* text, size_t capacity)
{
    return std::string(text, strnlen(text, capacity));
}

template <typename Value> void Element(XML::ZCXMLSerializer& serializer, const char* name, Value& value)
{
    serializer.element_name(name, 0);
    if (serializer.GetCurrentElement() != nullptr)
        serializer.element_content(value);
    serializer.element_end();
}

void EnumElement(XML::ZCXMLSerializer& serializer, const char* name, int& value,
                 const XML::ZTEnumNames& names)
{
    serializer.element_name(name, 0);
    if (serializer.GetCurrentElement() != nullptr)
        serializer.element_content_enum(value, names);
    serializer.element_end();
}

// The text of the first element of that name anywhere in the tree.
bool FindText(const XML::CMapNames& names, const char* name, std::string& text)
{
    return names.GetElementText(name, text) == eNoErr;
}

ZTErr ReadVersions(RM::ZTResContainerType container, const ZCFixedString<31>& type, short id,
                   ZefraComponentInfo& info, bool lenient)
{
    XML::CXMLElement* root = nullptr;
    ZTResourceType resource = nullptr;
    ZTErr err = XML::GetXMLResource(container, type, id, root, resource);
    if (err == eNoErr)
    {
        const XML::CMapNames names(root, UINT_MAX);
        std::string text;
        struct Key
        {
            const char* name;
            bool required;
            bool requiredWhenLenient;
        };
        const Key keys[] = {{"APIVersion", true, true},
                            {"InternalVersion", true, false},
                            {"PluginExternalVersion", true, true},
                            {"LicenseGUID", true, false},
                            {"VendorName", false, false}};
        for (const Key& key : keys)
        {
            if (!FindText(names, key.name, text))
            {
                if (lenient ? key.requiredWhenLenient : key.required)
                {
                    err = eXMLElementMissing;
                    break;
                }
                continue;
            }
            if (std::strcmp(key.name, "APIVersion") == 0)
                info.m_APIVersion.ReadFromString(text.c_str());
            else if (std::strcmp(key.name, "InternalVersion") == 0)
                info.m_InternalVersion.ReadFromString(text.c_str());
            else if (std::strcmp(key.name, "PluginExternalVersion") == 0)
                info.m_ExternalVersion.ReadFromString(text.c_str());
            else if (std::strcmp(key.name, "LicenseGUID") == 0)
                info.m_ProductGUID = text;
            else
                info.m_VendorName = text;
        }
    }
    if (resource != nullptr)
        RM::ReleaseResource(resource);
    return err;
}

} // namespace

ZefraComponentInfo::ZefraComponentInfo()
    : m_ShellType(ZefraPlugin), m_ComponentType(kUnknownCode), m_ComponentSubType(kUnknownCode),
      m_ComponentAffiliation(kDefaultAffiliation), m_InstanceType(eInitPlugin),
      m_VendorName(kDefaultVendorName), m_Flags(0)
{
}

ZefraComponentInfo::~ZefraComponentInfo() = default;

bool ZefraComponentInfo::operator==(const ZefraComponentInfo& other) const
{
    return CompareForCachePurpose(other) && m_ComponentAffiliation == other.m_ComponentAffiliation &&
           m_ProductGUID == other.m_ProductGUID && m_ExternalVersion == other.m_ExternalVersion;
}

bool ZefraComponentInfo::CompareForCachePurpose(const ZefraComponentInfo& other) const
{
    return m_ShellType == other.m_ShellType && SamePath(m_PluginFilePath, other.m_PluginFilePath) &&
           m_VendorName == other.m_VendorName && m_ComponentType == other.m_ComponentType &&
           m_ComponentSubType == other.m_ComponentSubType && m_ShortName == other.m_ShortName &&
           m_InternalVersion == other.m_InternalVersion && m_APIVersion == other.m_APIVersion &&
           m_InstanceType == other.m_InstanceType && m_VSTClassID == other.m_VSTClassID &&
           m_Flags == other.m_Flags && m_ProcCodeDesc == other.m_ProcCodeDesc;
}

bool ZefraComponentInfo::IsNameBefore(const ZefraComponentInfo& a, const ZefraComponentInfo& b)
{
    return CompareName(a, b) < 0;
}

int ZefraComponentInfo::CompareName(const ZefraComponentInfo& a, const ZefraComponentInfo& b)
{
    return a.m_ShortName.compare(b.m_ShortName);
}

const char* ZefraComponentInfo::TypeToString(int shellType)
{
    switch (shellType)
    {
    case ZefraPlugin:
        return kDefaultVendorName;
    case VSTPlugin:
        return kVSTName;
    case ZefraUtility:
        return kZefraUtilityName;
    default:
        return "UnknownType";
    }
}

void ZefraComponentInfo::CopyToZPAPI_1(ZPAPI_1::ZefraComponentInfo& record) const
{
    std::memset(&record, 0, sizeof(record));
    record.fRecordVersion = 1;
    record.fRecordSize = static_cast<int32_t>(sizeof(record));
    record.fShellType = m_ShellType == ZefraPlugin || m_ShellType == VSTPlugin ? m_ShellType : 0;
    CopyText(record.fPluginFilePath, sizeof(record.fPluginFilePath), m_PluginFilePath.c_str());
    record.fComponentType = m_ComponentType;
    record.fComponentSubType = m_ComponentSubType;
    record.fComponentAffiliation = m_ComponentAffiliation;
    CopyText(record.fShortName, sizeof(record.fShortName), m_ShortName.c_str());
    m_InternalVersion.CopyToZPAPI_1(record.fInternalVersion);
    m_APIVersion.CopyToZPAPI_1(record.fAPIVersion);
    record.fInstanceType = m_InstanceType;
    m_ProcCodeDesc.CopyToZPAPI_1(record.fProcCodeDesc);
    CopyText(record.fVendorName, sizeof(record.fVendorName), m_VendorName.c_str());
    CopyText(record.fCategoryName, sizeof(record.fCategoryName), m_CategoryName.c_str());
    std::memcpy(record.fVSTClassID, m_VSTClassID.GetBytes(), sizeof(record.fVSTClassID));
    record.fFlags = m_Flags;
}

void ZefraComponentInfo::InitFromZPAPI_1(const ZPAPI_1::ZefraComponentInfo& record)
{
    m_ShellType = record.fShellType;
    const std::string path = FlatText(record.fPluginFilePath, sizeof(record.fPluginFilePath));
    m_PluginFilePath = path.empty() ? FM::ZCStPath() : FM::ZCStPath(path.c_str());
    m_ComponentType = record.fComponentType;
    m_ComponentSubType = record.fComponentSubType;
    m_ComponentAffiliation = record.fComponentAffiliation;
    m_ShortName = FlatText(record.fShortName, sizeof(record.fShortName));
    m_InternalVersion.InitFromZPAPI_1(record.fInternalVersion);
    m_APIVersion.InitFromZPAPI_1(record.fAPIVersion);
    m_InstanceType = static_cast<int16_t>(record.fInstanceType & 0xFFFF);
    m_ProcCodeDesc = CProcCodeDesc();
    m_ProcCodeDesc.InitFromZPAPI_1(record.fProcCodeDesc);
    m_VendorName = FlatText(record.fVendorName, sizeof(record.fVendorName));
    m_CategoryName = FlatText(record.fCategoryName, sizeof(record.fCategoryName));
    m_VSTClassID = ZC16BytesID(record.fVSTClassID);
    m_Flags = record.fFlags;
}

void SerializeZefraComponentInfoXML(XML::ZCXMLSerializer& serializer, ZefraComponentInfo& info)
{
    EnumElement(serializer, "PluginType", info.m_ShellType, ShellTypeNames());
    serializer.element_name("pluginFilePath", 0);
    if (serializer.GetCurrentElement() != nullptr)
        XML::SerializeXML(serializer, info.m_PluginFilePath);
    serializer.element_end();
    Element(serializer, "componentType", info.m_ComponentType);
    Element(serializer, "componentSubType", info.m_ComponentSubType);
    Element(serializer, "componentAffiliation", info.m_ComponentAffiliation);
    Element(serializer, "shortName", static_cast<ZCFixedStringBase&>(info.m_ShortName));
    Element(serializer, "pluginInternalVersion", static_cast<XML::ZCXMLable&>(info.m_InternalVersion));
    Element(serializer, "pluginAPIVersion", static_cast<XML::ZCXMLable&>(info.m_APIVersion));
    EnumElement(serializer, "ePluginInstanceType", info.m_InstanceType, InstanceTypeNames());
    serializer.element_name("compProcCodeDesc", 0);
    if (XML::CXMLElement* element = serializer.GetCurrentElement())
    {
        if (serializer.IsReading())
            info.m_ProcCodeDesc.ReadFromXML(element);
        else
            info.m_ProcCodeDesc.WriteToXML(element);
    }
    serializer.element_end();
    Element(serializer, "vendorName", static_cast<ZCFixedStringBase&>(info.m_VendorName));
    Element(serializer, "categoryName", static_cast<ZCFixedStringBase&>(info.m_CategoryName));
    Element(serializer, "VST_class_ID", info.m_VSTClassID);
    Element(serializer, "license_guid", static_cast<ZCFixedStringBase&>(info.m_ProductGUID));
    Element(serializer, "pluginExternalVersion", static_cast<XML::ZCXMLable&>(info.m_ExternalVersion));
}

void Read_ZefraComponentInfo_FromXML(const XML::CXMLElement* element, ZefraComponentInfo& info)
{
    if (element == nullptr)
        return;
    XML::ZCXMLSerializerReader reader(const_cast<XML::CXMLElement*>(element));
    SerializeZefraComponentInfoXML(reader, info);
}

void Write_ZefraComponentInfo_ToXML(const ZefraComponentInfo& info, XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    // The writer only reads the fields; the description is shared with the reader.
    ZefraComponentInfo copy(info);
    XML::ZCXMLSerializerWriter writer(element);
    SerializeZefraComponentInfoXML(writer, copy);
}

ZTErr GetPluginVersionsFromXInfResource(RM::ZTResContainerType container, const ZCFixedString<31>& type,
                                        short id, ZefraComponentInfo& info)
{
    return ReadVersions(container, type, id, info, false);
}

ZTErr GetZPAPIVersionsFromXInfResource(RM::ZTResContainerType container, const ZCFixedString<31>& type,
                                       short id, ZefraComponentInfo& info)
{
    return ReadVersions(container, type, id, info, true);
}

ZTErr FilterXMLByComponentInfo(const ZefraComponentInfo& info, XML::CXMLElement* element)
{
    if (element == nullptr)
        return eNoErr;
    XML::FilterTree(element, XML::FMatchElementAttribNameAndValueOrNone(
                                 "SubComp", info.m_ComponentSubType.GetString().c_str()));
    XML::FilterTree(element, XML::FMatchElementAttribNameAndValueOrNone(
                                 "Comp", info.m_ComponentType.GetString().c_str()));
    XML::FilterTree(element, XML::FMatchElementAttribNameAndValueOrNone(
                                 "Affiliation", info.m_ComponentAffiliation.GetString().c_str()));
    XML::FilterTree(element, XML::FMatchElementAttribNameAndValueOrNone("OS", "Mac"));
    return eNoErr;
}

ZTErr GetAndFilterXMLResourceByComponentInfo(RM::ZTResContainerType container, const ZCFixedString<31>& type,
                                             short id, const ZefraComponentInfo& info, XML::CXMLElement& out)
{
    XML::CXMLElement* root = nullptr;
    ZTResourceType resource = nullptr;
    ZTErr err = XML::GetXMLResource(container, type, id, root, resource);
    if (err == eNoErr && root != nullptr)
        out = *root;
    if (resource != nullptr)
        RM::ReleaseResource(resource);
    if (err != eNoErr)
        return err;
    return FilterXMLByComponentInfo(info, &out);
}

} // namespace zxZefraV9_7
