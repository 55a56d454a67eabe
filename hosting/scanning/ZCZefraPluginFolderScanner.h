// ZCZefraPluginFolderScanner: the folder scanner of the maker's plug-in bundles, which checks each
// bundle's description and builds its components from its "ProcessXML" resource.
#pragma once

#include "hosting/scanning/ZCPluginFolderScanner.h"

namespace zxZefraV9_7
{

class ZCZefraPluginFolderScanner : public ZCPluginFolderScanner
{
public:
    ZCZefraPluginFolderScanner();
    ~ZCZefraPluginFolderScanner() override;

    // 0 when at least one component was registered; eScanNoComponentRegistered otherwise (with the
    // components' shared reasons added to the bundle's).
    ZTErr GetAvailableComponentsFromFilePath(ZCScannedFile& file) override;
    ZTErr MyKindOfPluginFile(ZefraComponentInfo& info, ZTScanRejectReasons& reasons) override;
    const char* GetPluginScannerInfo() const override { return "PluginScannerInfo"; }
    int GetPluginShellType() const override { return 1; }
    // The bundles of the folder, descending the filter's search depth.
    ZTErr CreateListOfPluginsToScan(std::vector<FM::ZCStPath>& paths) override;

    // The bundle's description, affiliation and versions against the filter.
    ZTErr MyKindOfPlugin(RM::ZTResContainerType container, ZefraComponentInfo& info,
                         ZTScanRejectReasons& reasons);
    bool MyKindOfComponent(const ZefraComponentInfo& info, ZTScanRejectReasons& reasons) const;
    bool MyKindOfComponentSelf(const ZefraComponentInfo& info) const;
    // Sets the virtual-instrument flag from "AlgXML" 1001; the load's result.
    ZTErr ReadAlgXML(ZefraComponentInfo& info, RM::ZTResContainerType container) const;
};

} // namespace zxZefraV9_7
