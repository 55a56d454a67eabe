// ZCScanFilter: the application's fixed policy of a plug-in scan (wanted component types,
// sub-components and affiliations, compatible version ranges, the plug-in folder and how deep to
// search it), read from its "ScanFilter" XML resource.
#pragma once

#include "engineshared/utils/CXMLable.h"
#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZCFourCC.h"
#include "foundation/base/ZTErr.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "hosting/shared/components/ZCVersion.h"
#include "hosting/scanning/ZCScannedFile.h"

#include <cstdint>
#include <vector>

namespace zxZefraV9_7
{

class ZefraComponentInfo;

// The scan's own codes.
const ZTErr eScanIncompatibleVersionErr = -8018;
const ZTErr eScanNotAffiliatedErr = -8019;
const ZTErr eScanNoComponentRegistered = -8020;

// The application's scan filter resource.
extern const char* const kScanFilterResType; // "ScanFilter"
const short kScanFilterResID = 1001;

// A component's label in the trace: type, "/", subtype, ", ", the bundle's leaf name.
void CreateDescriptForTraceScan(const ZefraComponentInfo& info, ZCFixedStringBase& text);

class ZCScanFilter : public CXMLable
{
public:
    typedef std::vector<ZCFourCC> ZTFourCCVec;

    ZCScanFilter();
    ZCScanFilter(const ZCScanFilter& other) = default;
    ZCScanFilter& operator=(const ZCScanFilter& other) = default;
    ~ZCScanFilter() override;

    // "ScanFilter" 1001 of the container; the load's result, the filter unchanged on failure.
    ZTErr ReadFromResource(RM::ZTResContainerType container);
    // Elements are looked up by name anywhere in the tree; absent ones leave their fields.
    void ReadFromXML(const XML::CXMLElement* element) override;
    ZTErr ReadFromXMLFile(const FM::ZCStPath& path);
    // The branch name and the version check are not written.
    void WriteToXML(XML::CXMLElement* element) const override;

    const ZTFourCCVec& GetComponentTypeVector() const { return m_ComponentTypes; }
    const ZTFourCCVec& GetSubComponentVector() const { return m_SubComponents; }
    const ZTFourCCVec& GetAffiliationVector() const { return m_Affiliations; }
    const ZCVersion& GetMinAllowedInternalVersion() const { return m_MinInternalVersion; }
    const ZCVersion& GetMaxAllowedInternalVersion() const { return m_MaxInternalVersion; }
    const ZCVersion& GetMinAllowedAPIVersion() const { return m_MinAPIVersion; }
    const ZCVersion& GetMaxAllowedAPIVersion() const { return m_MaxAPIVersion; }
    const ZCFixedString<63>& GetPluginFolderIndicator() const { return m_PluginFolderIndicator; }
    const ZCFixedString<63>& GetBranchName() const { return m_BranchName; }
    uint32_t GetFolderSearchDepth() const { return m_FolderSearchDepth; }
    bool GetCheckInternalVersions() const { return m_CheckInternalVersions; }

    void SetMinAllowedInternalVersion(const ZCVersion& v) { m_MinInternalVersion = v; }
    void SetMaxAllowedInternalVersion(const ZCVersion& v) { m_MaxInternalVersion = v; }
    void SetMinAllowedAPIVersion(const ZCVersion& v) { m_MinAPIVersion = v; }
    void SetMaxAllowedAPIVersion(const ZCVersion& v) { m_MaxAPIVersion = v; }
    void SetPluginFolderIndicator(const char* indicator) { m_PluginFolderIndicator = indicator; }
    void SetFolderSearchDepth(uint32_t depth) { m_FolderSearchDepth = depth; }
    void SetCheckInternalVersions(bool check) { m_CheckInternalVersions = check; }
    void SetBranchName(const char* name) { m_BranchName = name; }
    // Ignored when already present.
    void AddComponentType(const ZCFourCC& type);
    void RemoveComponentType(const ZCFourCC& type);
    void AddAffiliation(const ZCFourCC& code) { m_Affiliations.push_back(code); }
    void AddSubcomponent(const ZCFourCC& code) { m_SubComponents.push_back(code); }

    // The component's type must be in the type list and, when the sub-component list is not empty,
    // its subtype in that; bit 13 or 14 is set otherwise.
    bool IsAllowed(const ZefraComponentInfo& info, ZTScanRejectReasons& reasons) const;
    // The first affiliation whose resource (the code as type, id 1) the bundle holds becomes the
    // description's; a "test" affiliation may name the real one inside it. eScanNotAffiliatedErr when
    // none is found.
    ZTErr IsPluginAffiliated(RM::ZTResContainerType container, ZefraComponentInfo& info) const;
    // Both bounds inclusive; eScanIncompatibleVersionErr outside.
    ZTErr IsCompatibleVersion(const ZefraComponentInfo& info) const;
    ZTErr IsZPAPICompatibleVersion(const ZefraComponentInfo& info) const;

private:
    ZTFourCCVec m_ComponentTypes;
    ZTFourCCVec m_SubComponents;
    ZTFourCCVec m_Affiliations;
    ZCVersion m_MinInternalVersion;
    ZCVersion m_MaxInternalVersion;
    ZCVersion m_MinAPIVersion;
    ZCVersion m_MaxAPIVersion;
    ZCFixedString<63> m_PluginFolderIndicator;
    ZCFixedString<63> m_BranchName;
    uint32_t m_FolderSearchDepth;
    bool m_CheckInternalVersions;
};

} // namespace zxZefraV9_7
