// ZefraComponentInfo: the description of one loadable component of a plug-in bundle (where it
// lives, its codes, names, versions and process code), with its XML form, its flat plug-in-API form
// and the readers of a bundle's resources that fill it or are cut down to it.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZCFourCC.h"
#include "foundation/base/ZTErr.h"
#include "foundation/codec/ZC16BytesID.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "hosting/shared/components/ZCVersion.h"
#include "hosting/shared/process/CProcCodeDesc.h"

#include <cstdint>

namespace ZPAPI_1
{
struct ZefraComponentInfo;
}

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
class ZCXMLSerializer;
} // namespace XML

// The values are stored; the names are the XML texts.
enum PluginShellType
{
    UnknownPluginType = 0,
    ZefraPlugin = 1,
    VSTPlugin = 2,
    ZefraUtility = 3,
    ZPAPIShell = 4
};

enum PluginInstanceType
{
    eInitPluginForTest = 0,
    eInitPlugin = 1
};

extern const char* const kDefaultVendorName; // "Zefra"
extern const char* const kVSTName;           // "VST"
extern const char* const kZefraUtilityName;  // "ZefraUtil"

class ZefraComponentInfo
{
public:
    // Flag bit 0: the component is a virtual instrument.
    static constexpr uint64_t kVirtualInstrumentFlag = 0x1;

    ZefraComponentInfo();
    ZefraComponentInfo(const ZefraComponentInfo& other) = default;
    ZefraComponentInfo& operator=(const ZefraComponentInfo& other) = default;
    ~ZefraComponentInfo();

    // Every field but the category name (texts case-sensitive; two descriptions without a bundle
    // path have the same one).
    bool operator==(const ZefraComponentInfo& other) const;
    bool operator!=(const ZefraComponentInfo& other) const { return !(*this == other); }
    // The same without the affiliation, the product GUID and the external version.
    bool CompareForCachePurpose(const ZefraComponentInfo& other) const;

    static bool IsNameBefore(const ZefraComponentInfo& a, const ZefraComponentInfo& b);
    static int CompareName(const ZefraComponentInfo& a, const ZefraComponentInfo& b);
    // 1 "Zefra", 2 "VST", 3 "ZefraUtil", anything else "UnknownType".
    static const char* TypeToString(int shellType);

    // The flat record is zeroed first; shell types other than 1 and 2 are carried as 0. The
    // descriptor's arrays are made with new[] and belong to the receiver.
    void CopyToZPAPI_1(ZPAPI_1::ZefraComponentInfo& record) const;
    // Texts are cut at their capacity, the instance type takes the low 16 bits and the descriptor is
    // replaced by the record's.
    void InitFromZPAPI_1(const ZPAPI_1::ZefraComponentInfo& record);

    int m_ShellType;
    FM::ZCStPath m_PluginFilePath;
    ZCFourCC m_ComponentType;
    ZCFourCC m_ComponentSubType;
    ZCFourCC m_ComponentAffiliation;
    ZCFixedString<63> m_ShortName;
    ZCVersion m_InternalVersion;
    ZCVersion m_APIVersion;
    int m_InstanceType;
    CProcCodeDesc m_ProcCodeDesc;
    ZCFixedString<63> m_VendorName;
    ZCFixedString<63> m_CategoryName;
    ZC16BytesID m_VSTClassID;
    ZCFixedString<63> m_ProductGUID;
    ZCVersion m_ExternalVersion;
    uint64_t m_Flags;
};

// Both directions through one description of the elements, so reading and writing agree. Reading
// leaves the fields whose elements are absent; the flags are neither written nor read.
void SerializeZefraComponentInfoXML(XML::ZCXMLSerializer& serializer, ZefraComponentInfo& info);
void Read_ZefraComponentInfo_FromXML(const XML::CXMLElement* element, ZefraComponentInfo& info);
void Write_ZefraComponentInfo_ToXML(const ZefraComponentInfo& info, XML::CXMLElement* element);

// From the bundle's description resource: "APIVersion", "InternalVersion", "PluginExternalVersion"
// and "LicenseGUID" are required (eXMLElementMissing, keeping what was read before), "VendorName" is
// read when present. A resource that does not load gives the loader's code.
ZTErr GetPluginVersionsFromXInfResource(RM::ZTResContainerType container, const ZCFixedString<31>& type,
                                        short id, ZefraComponentInfo& info);
// The lenient variant: only "APIVersion" and "PluginExternalVersion" are required.
ZTErr GetZPAPIVersionsFromXInfResource(RM::ZTResContainerType container, const ZCFixedString<31>& type,
                                       short id, ZefraComponentInfo& info);

// Deletes from the tree under the element every element whose "SubComp", "Comp", "Affiliation" or
// "OS" attribute does not contain the component's subtype, type, affiliation or "Mac". Returns 0.
ZTErr FilterXMLByComponentInfo(const ZefraComponentInfo& info, XML::CXMLElement* element);
// A copy of the XML resource's tree in out, filtered as above; the loader's code (out untouched)
// when the resource does not load.
ZTErr GetAndFilterXMLResourceByComponentInfo(RM::ZTResContainerType container, const ZCFixedString<31>& type,
                                             short id, const ZefraComponentInfo& info, XML::CXMLElement& out);

} // namespace zxZefraV9_7
