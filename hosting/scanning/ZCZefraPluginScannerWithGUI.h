// ZCZefraPluginScannerWithGUI: the scan the engine runs at start-up: when a scan finds no components
// it asks the user for the plug-in folder, keeps the choice in a scan-view file and scans again.
#pragma once

#include "hosting/scanning/ZCPluginScannerGUI.h"
#include "hosting/scanning/ZCPluginScannerWithScanView.h"

namespace zxZefraV9_7
{

class ZCZefraPluginScannerWithGUI : public ZCPluginScannerWithScanView
{
public:
    // Reads the chooser's texts from the scanner's element of "ScanFilter" 1002.
    ZCZefraPluginScannerWithGUI(RM::ZTResContainerType container, ZCPluginFolderScanner& scanner);
    ~ZCZefraPluginScannerWithGUI() override;

    using ZCPluginScannerWithScanView::ScanForComponents;
    // 0 when components were found without asking; else the last scan-view write's result,
    // eUserCanceled, or the chooser's code when it fails (asked once, not again).
    ZTErr ScanForComponents(ZCPluginDiskScannerResults& results) override;
    ZTErr ScanForFiles(ZCPluginDiskScannerResults&) override { return eNoErr; }
    ZTErr GetScannerPrefsSelf(const XML::CXMLElement* prefs, const XML::CXMLElement* root) override;

    void SetForceGUI(bool force) { m_ForceGUI = force; }
    void AttachToFrontWindow() { m_GUI.AttachToFrontWindow(); }
    void CreateTempParentWindow() { m_GUI.CreateTempParentWindow(); }
    ZCPluginScannerGUI& GetGUI() { return m_GUI; }

private:
    ZCPluginScannerGUI m_GUI;
    bool m_ForceGUI;
};

} // namespace zxZefraV9_7
