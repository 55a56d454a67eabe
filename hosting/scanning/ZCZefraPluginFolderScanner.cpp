// Each bundle is checked whole before its components are built; a rejected bundle stays in the
// results with its reasons so the user can be told why it is missing.
#include "hosting/scanning/ZCZefraPluginFolderScanner.h"

#include "hosting/shared/components/CZefraInfo.h"
#include "hosting/loader/ZUTraceScan.h"
#include "hosting/shared/process/CProcessCodeManager.h"
#include "hosting/scanning/OnlyBundles.h"
#include "hosting/scanning/SubCompTypeScanner.h"

#include "foundation/files/folders/ZCStFolderIterator.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/resources/scope/ZCStResContainer.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/tree/ZUXMLSubElements.h"

#include <iostream>
#include <string>

namespace zxZefraV9_7
{

namespace
{

std::string Leaf(const ZefraComponentInfo& info)
{
    // The text is copied into a std::string, so callers hold their own characters whatever GetLeaf
    // handed back.
    return info.m_PluginFilePath.GetLeaf().c_str();
}

std::string Label(const ZefraComponentInfo& info)
{
    ZCFixedString<511> label;
    CreateDescriptForTraceScan(info, label);
    return label.c_str();
}

} // namespace

ZCZefraPluginFolderScanner::ZCZefraPluginFolderScanner() = default;
ZCZefraPluginFolderScanner::~ZCZefraPluginFolderScanner() = default;

ZTErr ZCZefraPluginFolderScanner::CreateListOfPluginsToScan(std::vector<FM::ZCStPath>& paths)
{
    // OnlyBundles::Shared() picks which entries are collected, and the filter's search depth
    // bounds the descent. The error is returned unchanged after the trace line, so paths may be
    // printed even for a failed walk.
    const ZTErr err = FM::ZCStFolderIterator::GetFilePathVectorFromFolder(
        m_PluginFolderPath, OnlyBundles::Shared(), paths,
        static_cast<int>(m_ScanFilter.GetFolderSearchDepth()));
    if (kTraceScan >= 1)
        std::cout << "Found " << paths.size() << " candidates for scan in " << m_PluginFolderPath.c_str()
                  << std::endl;
    return err;
}

// The checks form one else-if chain: the first failure sets its bit, leaves its code in result and
// skips the rest, so one call adds at most one reason. A missing "InfoXML" adds 1u << 3, which is
// 8, and returns eNotAPluginFile. The versions are read into info before the compatibility check
// looks at info, so these two steps must keep their order.
ZTErr ZCZefraPluginFolderScanner::MyKindOfPlugin(RM::ZTResContainerType container, ZefraComponentInfo& info,
                                                 ZTScanRejectReasons& reasons)
{
    const std::string leaf = Leaf(info);
    ZTErr result = eNoErr;
    if (!RM::DoesResourceExist(container, XinfResType, kXinfResID))
    {
        if (kTraceScan >= 2)
            std::cout << "No InfoXML resource " << leaf << std::endl;
        reasons.SetBits(ScanRejectBit(eScanNotAPlugin));
        result = eNotAPluginFile;
    }
    else if ((result = m_ScanFilter.IsPluginAffiliated(container, info)) != eNoErr)
    {
        if (kTraceScan >= 2)
            std::cout << "IsPluginAffiliated failed " << leaf << std::endl;
        reasons.SetBits(ScanRejectBit(eScanNotAffiliated));
    }
    else if ((result = GetPluginVersionsFromXInfResource(container, XinfResType, kXinfResID, info)) != eNoErr)
    {
        if (kTraceScan >= 2)
            std::cout << "GetPluginVersions failed " << leaf << std::endl;
        reasons.SetBits(ScanRejectBit(eScanNoVersionFound));
    }
    else if (m_ScanFilter.GetCheckInternalVersions() &&
             (result = m_ScanFilter.IsCompatibleVersion(info)) != eNoErr)
    {
        if (kTraceScan >= 2)
            std::cout << "m_PluginScanFilter.IsCompatibleVersion failed " << leaf << std::endl;
        reasons.SetBits(ScanRejectBit(eScanIncompatibleInternalVersion));
    }
    else if (kTraceScan >= 2)
        std::cout << "MyKindOfPlugin OK " << leaf << std::endl;
    if (kTraceScan >= 1)
        std::cout << "retVal = " << result << "; " << leaf << std::endl;
    return result;
}

// Judges a bundle from its path alone: it opens the container itself and then needs only the
// "InfoXML" resource and readable versions. Unlike MyKindOfPlugin, it asks the filter neither
// about affiliation nor about compatible versions. When the container does not open, the code is
// returned and reasons stays as it was.
ZTErr ZCZefraPluginFolderScanner::MyKindOfPluginFile(ZefraComponentInfo& info, ZTScanRejectReasons& reasons)
{
    const std::string leaf = Leaf(info);
    RM::ZCStResContainer container(info.m_PluginFilePath, ePermRead);
    ZTErr result = container.GetLastErr();
    // An open can report no error and still give an unusable container; turning that into
    // eRMInvalidResRef keeps the resource calls below from running on it.
    if (result == eNoErr && !container.IsValidSelf())
        result = eRMInvalidResRef;
    if (result == eNoErr)
    {
        if (!RM::DoesResourceExist(container.GetResContainerRef(), XinfResType, kXinfResID))
        {
            if (kTraceScan >= 2)
                std::cout << "No InfoXML resource " << leaf << std::endl;
            reasons.SetBits(ScanRejectBit(eScanNotAPlugin));
            result = eNotAPluginFile;
        }
        else if ((result = GetPluginVersionsFromXInfResource(container.GetResContainerRef(), XinfResType,
                                                             kXinfResID, info)) != eNoErr)
        {
            if (kTraceScan >= 2)
                std::cout << "GetPluginVersions failed " << leaf << std::endl;
            reasons.SetBits(ScanRejectBit(eScanNoVersionFound));
        }
        else if (kTraceScan >= 2)
            std::cout << "MyKindOfPluginFile OK " << leaf << std::endl;
    }
    if (kTraceScan >= 1)
        std::cout << "retVal = " << result << "; " << leaf << std::endl;
    return result;
}

// The filter is asked first, and its refusal ends the check before MyKindOfComponentSelf is
// reached. Reasons are collected by IsAllowed alone, so a refusal from MyKindOfComponentSelf would
// come back as false with no bit added.
bool ZCZefraPluginFolderScanner::MyKindOfComponent(const ZefraComponentInfo& info,
                                                   ZTScanRejectReasons& reasons) const
{
    const bool allowed = m_ScanFilter.IsAllowed(info, reasons);
    if (kTraceScan >= 1)
    {
        const std::string label = Label(info);
        std::cout << label
                  << (allowed ? " was accepted  by m_PluginScanFilter.IsAllowed"
                              : " was rejected by m_PluginScanFilter.IsAllowed")
                  << std::endl;
    }
    if (!allowed)
        return false;
    const bool self = MyKindOfComponentSelf(info);
    if (self && kTraceScan >= 1)
        std::cout << Label(info) << " was accepted  by MyKindOfComponentSelf" << std::endl;
    return self;
}

// Accepts every component, which leaves the filter's verdict in MyKindOfComponent as the deciding
// one.
bool ZCZefraPluginFolderScanner::MyKindOfComponentSelf(const ZefraComponentInfo&) const
{
    return true;
}

// Looks through the direct children of the "AlgXML" root for a cALGORITHM element that has an
// IsVirtualInstrument child. The child's presence is enough; its content is not read. The flag is
// only ever set here, so a failed load or a tree without a match leaves m_Flags as it was.
ZTErr ZCZefraPluginFolderScanner::ReadAlgXML(ZefraComponentInfo& info, RM::ZTResContainerType container) const
{
    XML::CXMLElement root;
    const ZTErr err = GetAndFilterXMLResourceByComponentInfo(container, "AlgXML", 1001, info, root);
    if (err != eNoErr)
        return err;
    for (const XML::CXMLElement* algorithm : root.GetSubElements())
        if (std::string(algorithm->GetName().c_str()) == "cALGORITHM" &&
            XML::SubElement(algorithm, "IsVirtualInstrument") != nullptr)
        {
            // One matching algorithm marks the whole component, so the search can stop.
            info.m_Flags |= ZefraComponentInfo::kVirtualInstrumentFlag;
            break;
        }
    return eNoErr;
}

// Works in stages: open the container, check the bundle, list the candidates, then register those
// that pass. Each failing stage before registration adds its own reason to the file and returns at
// once, with last holding that stage's code.
ZTErr ZCZefraPluginFolderScanner::GetAvailableComponentsFromFilePath(ZCScannedFile& file)
{
    const std::string leaf = Leaf(file.m_Description);
    ZTErr last = eNoErr;
    try
    {
        if (kTraceScan >= 1)
            std::cout << "Scanning " << leaf << std::endl;
        // The container reference used below is taken from this object, so it must stay in scope
        // until the last use, including the registration callback inside the loop.
        RM::ZCStResContainer opened(file.m_Description.m_PluginFilePath, ePermRead);
        last = opened.GetLastErr();
        if (last == eNoErr && !opened.IsValidSelf())
            last = eRMInvalidResRef;
        if (last != eNoErr)
        {
            if (kTraceScan >= 1)
                std::cout << leaf << " is not a resource container" << std::endl;
            file.m_RejectReasons.SetBits(ScanRejectBit(eScanNotABundle));
            return last;
        }
        const RM::ZTResContainerType container = opened.GetResContainerRef();

        // Must run before the candidates are built: it completes file.m_Description, and
        // SubCompTypeScanner starts from that description.
        last = MyKindOfPlugin(container, file.m_Description, file.m_RejectReasons);
        if (last != eNoErr)
        {
            if (kTraceScan >= 2)
            {
                ZCFixedString<511> text;
                ScanRejectReasonsToText(file.m_RejectReasons, text);
                std::cout << leaf << " rejected by MyKindOfPlugin because " << text.c_str() << std::endl;
            }
            return last;
        }

        std::vector<ZefraComponentInfo> candidates;
        last = SubCompTypeScanner(file.m_Description).BuildSubComponentList(container, candidates);
        if (last != eNoErr)
        {
            if (kTraceScan >= 1)
                std::cout << leaf << " a resource is missing" << std::endl;
            file.m_RejectReasons.SetBits(ScanRejectBit(eScanCorruptPlugin));
            return last;
        }

        // Gathers the filter's reasons over all candidates, apart from the bundle's own. They
        // reach the bundle only if nothing was registered: with one candidate refused and another
        // registered they are dropped and the bundle stays unrejected. If two candidates were
        // refused with bits 18 and 19, the bundle would gain 0x40000 | 0x80000, which is 0xC0000.
        ZTScanRejectReasons shared;
        for (ZefraComponentInfo& candidate : candidates)
        {
            if (!MyKindOfComponent(candidate, shared))
                continue;
            // A new manager for each candidate keeps the descriptions of the previous one from
            // being taken for this one. A candidate whose read fails or yields no description is
            // skipped, and front() below relies on that test.
            CProcessCodeManager codes;
            if (codes.ReadProcCodeDescForComponent(candidate, container) != eNoErr ||
                codes.fDescriptions.empty())
                continue;
            // The first description is the one kept. It and the virtual-instrument flag are filled
            // in before Add and the callback, since both receive the candidate as it stands then.
            // The result of ReadAlgXML is ignored, so a component without a loadable "AlgXML" is
            // still registered.
            candidate.m_ProcCodeDesc = codes.fDescriptions.front();
            (void)ReadAlgXML(candidate, container);
            file.m_Components.Add(candidate);
            // The callback is optional. It runs once per registered component, in candidate order
            // and so before the sort, while the container is still in scope.
            if (m_RegisteredFunc != nullptr)
                m_RegisteredFunc(m_RegisteredUserData, candidate, container);
        }
        if (!file.m_Components.Empty())
        {
            file.m_Components.Sort();
            last = eNoErr;
        }
        else
        {
            file.m_RejectReasons.SetBits(shared.Get());
            last = eScanNoComponentRegistered;
        }
        if (kTraceScan >= 1)
            std::cout << leaf << ", " << file.m_Components.GetNumComponents() << " components registered"
                      << std::endl;
        return last;
    }
    catch (...)
    {
        // An exception from any stage stops here and does not reach the caller. Reasons and
        // components already stored in file are kept.
        if (kTraceScan >= 2)
            std::cout << "caught unknown error while scanning: ; " << leaf << std::endl;
        return last;
    }
}

} // namespace zxZefraV9_7
