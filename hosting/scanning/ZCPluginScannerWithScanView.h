// ZCPluginScannerWithScanView: a whole plug-in scan: finds the scan-view file that names the plug-in
// folders (writing one from the folder indicator when there is none), resolves the folders and hands
// each one with the application's scan filter to a folder scanner.
#pragma once

#include "foundation/base/ZTErr.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "hosting/scanning/ZCPluginDiskScannerResults.h"
#include "hosting/scanning/ZCScanFilter.h"
#include "hosting/scanning/ZCScanViewSpec.h"

#include <vector>

namespace zxZefraV9_7
{

class ZCPluginFolderScanner;

// The application's default scan view and the scanners' preferences, beside its scan filter.
const short kScanViewResID = 1004;
const short kScannerPrefsResID = 1002;

class ZCPluginScannerWithScanView
{
public:
    // Both are borrowed and must outlive the driver; the filter comes from "ScanFilter" 1001.
    ZCPluginScannerWithScanView(RM::ZTResContainerType container, ZCPluginFolderScanner& scanner);
    ZCPluginScannerWithScanView(const ZCPluginScannerWithScanView&) = delete;
    ZCPluginScannerWithScanView& operator=(const ZCPluginScannerWithScanView&) = delete;
    virtual ~ZCPluginScannerWithScanView();

    // The entry the engine calls: the used bundles' components appended to the list.
    virtual ZTErr ScanForComponents(ZCZefraComponentInfoList& list);
    virtual ZTErr ScanForComponents(ZCPluginDiskScannerResults& results);
    virtual ZTErr ScanForFiles(ZCPluginDiskScannerResults& results);
    // The folder scanner's element of "ScanFilter" 1002 (null when absent) and the resource's root.
    virtual ZTErr GetScannerPrefsSelf(const XML::CXMLElement* prefs, const XML::CXMLElement* root);
    ZTErr GetScannerPrefs(RM::ZTResContainerType container);

    // Shell-specific file, "ScanFilter" 1004, branch file, major-version file, in that order; with
    // none of them the indicator's folder is written to the major-version file.
    ZTErr FindAndReadScanViewFile();
    ZTErr GetPathToSpecificScanViewFile(FM::ZCStPath& out) const;
    ZTErr GetPathToBranchScanViewFile(const char* indicator, FM::ZCStPath& out) const;
    ZTErr GetPathToMajorVersionScanViewFile(FM::ZCStPath& out, const char* indicator) const;
    // An existing folder as it stands, else relative to the folder beside the container.
    ZTErr ResolveFolder(const char* text, FM::ZCStPath& out) const;
    // The scan view's folders resolved, each file-system object once.
    ZTErr FilterFoldersBeforeScan();

    const ZCScanViewSpec& GetScanViewSpec() const { return m_ScanView; }
    void SetScanViewSpec(const ZCScanViewSpec& spec) { m_ScanView = spec; }
    const ZCScanFilter& GetPluginScanFilter() const { return m_ScanFilter; }
    void SetPluginScanFilter(const ZCScanFilter& filter) { m_ScanFilter = filter; }
    const std::vector<FM::ZCStPath>& GetResolvedFolders() const { return m_Folders; }

protected:
    RM::ZTResContainerType m_Container;
    ZCScanViewSpec m_ScanView;
    ZCScanFilter m_ScanFilter;
    ZCPluginFolderScanner& m_Scanner;
    std::vector<FM::ZCStPath> m_Folders;
};

} // namespace zxZefraV9_7
