// ZCPluginFolderScanner: turns one plug-in folder into scan results (every candidate bundle, its
// components, and why it was rejected), under the scan filter and the folder's own scan view.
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

class ZCPluginFolderScanner
{
public:
    typedef void (*ZTSubComponentRegisteredFunc)(void* userData, const ZefraComponentInfo& info,
                                                 RM::ZTResContainerType container);

    ZCPluginFolderScanner();
    ZCPluginFolderScanner(const ZCPluginFolderScanner&) = delete;
    ZCPluginFolderScanner& operator=(const ZCPluginFolderScanner&) = delete;
    virtual ~ZCPluginFolderScanner();

    // Called once before and once after all folders.
    virtual ZTErr BeforeScan() { return eNoErr; }
    // Appends the folder's bundles, each with its components or its reject reasons.
    virtual ZTErr ScanFolderForComponents(ZCPluginDiskScannerResults& results);
    // Appends the folder's plug-in files, building no components.
    virtual ZTErr ScanFolderForPluginFiles(ZCPluginDiskScannerResults& results);
    virtual ZTErr GetAvailableComponentsFromFilePath(ZCScannedFile& file) = 0;
    virtual ZTErr MyKindOfPluginFile(ZefraComponentInfo& info, ZTScanRejectReasons& reasons);
    virtual ZTErr AfterScan() { return eNoErr; }
    // The name of this scanner's preferences element.
    virtual const char* GetPluginScannerInfo() const = 0;
    virtual int GetPluginShellType() const = 0;
    // Resets the scan view, checks the folder, reads its "ScanView.txt" and validates the filter.
    virtual ZTErr BeforeScanFolder();
    // -1 (the first failing check printed) unless types, affiliations and all four bounds are set.
    virtual ZTErr IsScanFilterValid() const;
    virtual ZTErr CreateListOfPluginsToScan(std::vector<FM::ZCStPath>& paths) = 0;
    // Applies the folder's scan view.
    virtual ZTErr AfterScanFolder(ZCPluginDiskScannerResults& results);

    void SetPluginFolderPath(const FM::ZCStPath& path) { m_PluginFolderPath = path; }
    const FM::ZCStPath& GetPluginFolderPath() const { return m_PluginFolderPath; }
    void SetPluginScanFilterForFolder(const ZCScanFilter& filter) { m_ScanFilter = filter; }
    const ZCScanFilter& GetPluginScanFilterForFolder() const { return m_ScanFilter; }
    void SetSubComponentWasRegisteredFunc(void* userData, ZTSubComponentRegisteredFunc func)
    {
        m_RegisteredUserData = userData;
        m_RegisteredFunc = func;
    }
    const ZCScanViewSpec& GetScanViewSpec() const { return m_ScanView; }

protected:
    FM::ZCStPath m_PluginFolderPath;
    ZCScanViewSpec m_ScanView;
    ZCScanFilter m_ScanFilter;
    ZTSubComponentRegisteredFunc m_RegisteredFunc;
    void* m_RegisteredUserData;

private:
    template <typename Each> ZTErr ScanFolder(ZCPluginDiskScannerResults& results, Each each);
};

} // namespace zxZefraV9_7
