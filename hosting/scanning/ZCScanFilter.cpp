// The filter answers the folder scanner about each bundle and component; its trace lines are the
// ones users compare when a plug-in does not show up, so their texts stay as they are.
#include "hosting/scanning/ZCScanFilter.h"

#include "hosting/shared/components/ZefraComponentInfo.h"
#include "hosting/loader/ZUTraceScan.h"

#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/resources/scope/ZCStRes.h"
#include "foundation/xml/serial/ZCXMLFile.h"
#include "foundation/xml/serial/ZUXMLResource.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/tree/ZUXMLSubElements.h"
#include "foundation/xml/values/ZUXMLValues.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace zxZefraV9_7
{

const char* const kScanFilterResType = "ScanFilter";

namespace
{

// Every element of that name in the tree, in document order.
template <typename Fn> void ForEachNamed(const XML::CXMLElement* element, const char* name, Fn fn)
{
    // Ends the walk for a null element, so callers may pass a missing root.
    if (element == nullptr)
        return;
    // The element is tested before its children, which gives document order. The walk also goes on
    // below a match, so nested elements of the same name are reported too.
    if (std::string(element->GetName().c_str()) == name)
        fn(element);
    for (const XML::CXMLElement* child : element->GetSubElements())
        ForEachNamed(child, name, fn);
}

// Gives the first match at any depth, the element itself included, or null. The walk has no early
// exit, so the test in the callback is what keeps a later match from replacing the first.
const XML::CXMLElement* FindNamed(const XML::CXMLElement* element, const char* name)
{
    const XML::CXMLElement* found = nullptr;
    ForEachNamed(element, name,
                 [&found](const XML::CXMLElement* e)
                 {
                     if (found == nullptr)
                         found = e;
                 });
    return found;
}

ZCFourCC CodeOf(const XML::CXMLElement* element)
{
    ZCFourCC code;
    XML::ReadFromXML_ZCFourCC(element, code);
    return code;
}

std::string CodeText(const ZCFourCC& code)
{
    return code.GetString().c_str();
}

// An absent element leaves version as it was, so a document that gives only "Minimal" does not
// disturb the maximum.
void ReadVersion(const XML::CXMLElement* element, const char* name, ZCVersion& version, const char* label)
{
    const XML::CXMLElement* sub = XML::SubElement(element, name);
    if (sub == nullptr)
        return;
    version.ReadFromString(sub->GetText().c_str());
    if (kTraceScan >= 1)
        std::cout << label << version.GetString(4).c_str() << std::endl;
}

void WriteVersions(XML::CXMLElement* parent, const char* name, const ZCVersion& min, const ZCVersion& max)
{
    auto* element = new XML::CXMLElement(name);
    element->push_back(new XML::CXMLElement("Minimal", min.GetString(4).c_str()));
    element->push_back(new XML::CXMLElement("Maximal", max.GetString(4).c_str()));
    parent->push_back(element);
}

// An empty list writes no element at all. The wrapper, such as "ThngList" around the "Thng"
// elements, is no obstacle when reading back, because ReadFromXML looks for the inner name at any
// depth.
void WriteCodes(XML::CXMLElement* parent, const char* listName, const char* name,
                const std::vector<ZCFourCC>& codes)
{
    if (codes.empty())
        return;
    auto* list = new XML::CXMLElement(listName);
    for (const ZCFourCC& code : codes)
        list->push_back(new XML::CXMLElement(name, CodeText(code)));
    parent->push_back(list);
}

std::string Label(const ZefraComponentInfo& info)
{
    ZCFixedString<511> label;
    CreateDescriptForTraceScan(info, label);
    return label.c_str();
}

} // namespace

// Replaces the text and does not append to it. Type "aaaa", subtype "bbbb" and a bundle
// "Echo.bundle" give "aaaa/bbbb, Echo.bundle".
void CreateDescriptForTraceScan(const ZefraComponentInfo& info, ZCFixedStringBase& text)
{
    text = CodeText(info.m_ComponentType);
    text += "/";
    text += CodeText(info.m_ComponentSubType);
    text += ", ";
    text += info.m_PluginFilePath.GetLeaf();
}

// A new filter has no component types, so IsAllowed rejects every component until types are read
// or added.
ZCScanFilter::ZCScanFilter() : m_FolderSearchDepth(0), m_CheckInternalVersions(true)
{
    m_PluginFolderIndicator = "V9PluginFolder";
}

ZCScanFilter::~ZCScanFilter() = default;

ZTErr ZCScanFilter::ReadFromResource(RM::ZTResContainerType container)
{
    XML::CXMLElement* root = nullptr;
    ZTResourceType resource = nullptr;
    const ZTErr err = XML::GetXMLResource(container, kScanFilterResType, kScanFilterResID, root, resource);
    if (err != eNoErr)
        return err;
    // The tree is read before the resource is released. If the resource could not be loaded, the
    // return above has already left the filter untouched.
    ReadFromXML(root);
    RM::ReleaseResource(resource);
    return eNoErr;
}

// Merges the document into the filter instead of replacing it. Single values change only where
// their element is present, while codes are added to those already held: types A and B followed by
// a document with B and C give A, B, C.
void ZCScanFilter::ReadFromXML(const XML::CXMLElement* element)
{
    // Names are compared whole, so "APIVersion" is not taken for "Version". The first "Version"
    // anywhere in the tree counts, so an unrelated one placed earlier would be used instead.
    if (const XML::CXMLElement* version = FindNamed(element, "Version"))
    {
        ReadVersion(version, "Minimal", m_MinInternalVersion, "m_fMinAllowedInternalVersion = ");
        ReadVersion(version, "Maximal", m_MaxInternalVersion, "m_fMaxAllowedInternalVersion = ");
    }
    if (const XML::CXMLElement* version = FindNamed(element, "APIVersion"))
    {
        ReadVersion(version, "Minimal", m_MinAPIVersion, "m_fMinAllowedAPIVersion = ");
        ReadVersion(version, "Maximal", m_MaxAPIVersion, "m_fMaxAllowedAPIVersion = ");
    }
    ForEachNamed(element, "Thng", [this](const XML::CXMLElement* e) { AddComponentType(CodeOf(e)); });
    ForEachNamed(element, "SubComp", [this](const XML::CXMLElement* e) { AddSubcomponent(CodeOf(e)); });
    ForEachNamed(element, "Affiliation", [this](const XML::CXMLElement* e) { AddAffiliation(CodeOf(e)); });
    if (const XML::CXMLElement* hint = FindNamed(element, "PluginFolderHint"))
        m_PluginFolderIndicator = hint->GetText();
    if (const XML::CXMLElement* depth = FindNamed(element, "ScanDepth"))
        XML::ReadFromXML_Int(depth, m_FolderSearchDepth);
    if (const XML::CXMLElement* check = FindNamed(element, "CheckInternalVersions"))
        XML::ReadFromXML_Bool(check, m_CheckInternalVersions);
    if (const XML::CXMLElement* branch = FindNamed(element, "BranchName"))
        m_BranchName = branch->GetText();
}

ZTErr ZCScanFilter::ReadFromXMLFile(const FM::ZCStPath& path)
{
    ZCXMLFile file(path);
    const ZTErr err = file.Read();
    // The tree belongs to the local file object, so it is read while that is alive. After a failed
    // read the filter keeps its values.
    if (err == eNoErr)
        ReadFromXML(&file.GetRoot());
    return err;
}

void ZCScanFilter::WriteToXML(XML::CXMLElement* element) const
{
    WriteVersions(element, "Version", m_MinInternalVersion, m_MaxInternalVersion);
    WriteVersions(element, "APIVersion", m_MinAPIVersion, m_MaxAPIVersion);
    WriteCodes(element, "ThngList", "Thng", m_ComponentTypes);
    WriteCodes(element, "SubCompList", "SubComp", m_SubComponents);
    WriteCodes(element, "AffiliationList", "Affiliation", m_Affiliations);
    if (!m_PluginFolderIndicator.empty())
        element->push_back(new XML::CXMLElement("PluginFolderHint", m_PluginFolderIndicator.c_str()));
    element->push_back(new XML::CXMLElement("ScanDepth", std::to_string(m_FolderSearchDepth)));
}

// Skips a type already present, so the list has no duplicates and keeps the order of first
// mention, which is also the order IsAllowed tests and traces.
void ZCScanFilter::AddComponentType(const ZCFourCC& type)
{
    if (std::find(m_ComponentTypes.begin(), m_ComponentTypes.end(), type) == m_ComponentTypes.end())
        m_ComponentTypes.push_back(type);
}

void ZCScanFilter::RemoveComponentType(const ZCFourCC& type)
{
    // Erasing one entry is enough, as AddComponentType admits each type once. An unknown type is
    // ignored.
    auto found = std::find(m_ComponentTypes.begin(), m_ComponentTypes.end(), type);
    if (found != m_ComponentTypes.end())
        m_ComponentTypes.erase(found);
}

// Checks type first, then subtype, and stops at the first failure, so one call adds at most one
// reject bit. Versions and affiliation have their own methods.
bool ZCScanFilter::IsAllowed(const ZefraComponentInfo& info, ZTScanRejectReasons& reasons) const
{
    const bool trace = kTraceScan >= 3;
    // Building the label costs several string operations per component, so it stays empty unless
    // the detailed trace will print it.
    const std::string label = trace ? Label(info) : std::string();
    bool found = false;
    for (const ZCFourCC& type : m_ComponentTypes)
    {
        // Each pass overwrites found, so the break below is essential: with types A and B and a
        // component of type A, going on to B would turn the match back to false.
        found = type == info.m_ComponentType;
        if (trace)
            std::cout << label << (found ? " is " : " is not ") << "of type " << CodeText(type) << std::endl;
        if (found)
            break;
    }
    if (trace)
        std::cout << label << (found ? " was " : " was not ") << "found in m_vComponentType list"
                  << std::endl;
    if (!found)
    {
        // Adds to the reasons the caller passed in; this method does not clear bits set earlier.
        reasons.SetBits(ScanRejectBit(eScanNoCompatibleHardware));
        return false;
    }
    // No listed subcomponents means that every subtype of an allowed type passes.
    if (m_SubComponents.empty())
        return true;
    found = false;
    for (const ZCFourCC& sub : m_SubComponents)
    {
        found = sub == info.m_ComponentSubType;
        if (trace)
            std::cout << label << (found ? " has " : " has not ") << "subcomponent " << CodeText(sub)
                      << std::endl;
        if (found)
            break;
    }
    if (trace)
        std::cout << label << (found ? " was " : " was not ")
                  << "found in m_vComponentType and m_vSubcomponents lists" << std::endl;
    if (!found)
    {
        reasons.SetBits(ScanRejectBit(eScanNoCompatibleSubComponent));
        return false;
    }
    return true;
}

// A bundle is affiliated when it holds a resource with ID 1 whose type is one of the filter's
// codes. The code found is stored in info; without a match info stays unchanged.
ZTErr ZCScanFilter::IsPluginAffiliated(RM::ZTResContainerType container, ZefraComponentInfo& info) const
{
    const std::string nativePath = info.m_PluginFilePath.GetNativePathString().c_str();
    const ZCFourCC* affiliation = nullptr;
    for (const ZCFourCC& code : m_Affiliations)
    {
        const bool exists = RM::DoesResourceExist(container, CodeText(code).c_str(), 1);
        if (kTraceScan >= 1)
            std::cout << "Affiliation " << CodeText(code) << (exists ? " was " : " was not ") << "found in "
                      << nativePath << std::endl;
        if (exists)
        {
            // Points into m_Affiliations, which this const method does not alter, so the pointer
            // stays good after the loop. The first listed code wins when a bundle carries several,
            // so the list order is a priority.
            affiliation = &code;
            break;
        }
    }
    if (affiliation == nullptr)
        return eScanNotAffiliatedErr;
    info.m_ComponentAffiliation = *affiliation;

    // An ordinary affiliation is final. "test" is different: its resource may name another code to
    // be recorded in its place.
    if (CodeText(*affiliation) != "test")
        return eNoErr;
    RM::ZCStRes resource(container, "test", 1);
    // From here on nothing can reject the bundle. If the resource cannot be used, "test" remains
    // as the affiliation and the result is still eNoErr.
    if (resource.GetLastErr() != eNoErr)
        return eNoErr;
    const char* data = static_cast<const char*>(resource.GetResData());
    const unsigned long size = resource.GetResSize();
    // The loop below may read four bytes, so shorter data is not looked at.
    if (data == nullptr || size <= 3)
        return eNoErr;
    std::string named;
    // The data need not end in a zero byte, so the count limits the read to four; a zero ends it
    // sooner. The bytes 'a', 'b', 0, 'c' give "ab".
    for (unsigned long i = 0; i < 4 && data[i] != '\0'; ++i)
        named += data[i];
    const bool exists = RM::DoesResourceExist(container, named.c_str(), 1);
    if (kTraceScan >= 1)
        std::cout << "Test Affiliation " << named << (exists ? " was " : " was not ") << "found in "
                  << nativePath << std::endl;
    // The named code counts only if the bundle also holds that resource with ID 1; otherwise
    // "test" stays. It is not compared with m_Affiliations, so it may be a code the filter does
    // not list.
    if (exists)
        info.m_ComponentAffiliation = ZCFourCC::stored_from_iter(named.c_str());
    return eNoErr;
}

// Both bounds are inclusive: with 9.0 to 9.7 allowed, 9.7 passes because 9.7 < 9.7 is false, while
// 9.8 fails. A component within them goes on to the API version check, whose result is then
// returned.
ZTErr ZCScanFilter::IsCompatibleVersion(const ZefraComponentInfo& info) const
{
    const ZCVersion& v = info.m_InternalVersion;
    const char* failure = nullptr;
    const ZCVersion* bound = nullptr;
    // The comma joins two assignments into one statement, so each branch sets the message and its
    // bound together without braces. Splitting it at the comma would need braces.
    if (v < m_MinInternalVersion)
        failure = ") < MinAllowedInternalVersion (", bound = &m_MinInternalVersion;
    else if (m_MaxInternalVersion < v)
        failure = ") > MaxAllowedInternalVersion (", bound = &m_MaxInternalVersion;
    if (failure == nullptr)
        return IsZPAPICompatibleVersion(info);
    if (kTraceScan >= 1)
        std::cout << Label(info) << " internal version (" << v.GetString(4).c_str() << failure
                  << bound->GetString(4).c_str() << ")" << std::endl;
    return eScanIncompatibleVersionErr;
}

// Applies the same inclusive test to the API version. It returns the same code as the internal
// check, so only the trace line tells which version was out of range.
ZTErr ZCScanFilter::IsZPAPICompatibleVersion(const ZefraComponentInfo& info) const
{
    const ZCVersion& v = info.m_APIVersion;
    const char* failure = nullptr;
    const ZCVersion* bound = nullptr;
    if (v < m_MinAPIVersion)
        failure = ") < MinAllowedAPIVersion (", bound = &m_MinAPIVersion;
    else if (m_MaxAPIVersion < v)
        failure = ") > MaxAllowedAPIVersion (", bound = &m_MaxAPIVersion;
    if (failure == nullptr)
        return eNoErr;
    if (kTraceScan >= 1)
        std::cout << Label(info) << " API version (" << v.GetString(4).c_str() << failure
                  << bound->GetString(4).c_str() << ")" << std::endl;
    return eScanIncompatibleVersionErr;
}

} // namespace zxZefraV9_7
