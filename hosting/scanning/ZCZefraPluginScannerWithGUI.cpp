// A chooser that fails (no display, a broken desktop) ends the scan with its code: asking again
// could never succeed and would keep the engine from ever starting.
#include "hosting/scanning/ZCZefraPluginScannerWithGUI.h"

#include "hosting/loader/ZUTraceScan.h"

#include <iostream>

namespace zxZefraV9_7
{

ZCZefraPluginScannerWithGUI::ZCZefraPluginScannerWithGUI(RM::ZTResContainerType container,
                                                         ZCPluginFolderScanner& scanner)
    : ZCPluginScannerWithScanView(container, scanner), m_ForceGUI(false)
{
    // Called from this constructor's body because a virtual call made while the base is being
    // constructed would not reach this class's GetScannerPrefsSelf. A null container skips the
    // read, and a failed read does not stop construction.
    if (container != nullptr)
        (void)GetScannerPrefs(container);
}

ZCZefraPluginScannerWithGUI::~ZCZefraPluginScannerWithGUI() = default;

ZTErr ZCZefraPluginScannerWithGUI::GetScannerPrefsSelf(const XML::CXMLElement* prefs, const XML::CXMLElement*)
{
    return m_GUI.GetPrefs(prefs);
}

ZTErr ZCZefraPluginScannerWithGUI::ScanForComponents(ZCPluginDiskScannerResults& results)
{
    // The results may already hold components from earlier scans, so success means a changed
    // count, not a non-zero one. With 5 on entry, a round that leaves 5 leads to the chooser.
    const size_t start = results.GetNumComponents();
    ZTErr result = eNoErr;
    unsigned pass = 0;
    bool ask = false;
    if (m_ForceGUI)
    {
        if (kTraceScan >= 1)
            std::cout << "m_force_gui is true, directly goto GetPathToPluginFolderFromUser" << std::endl;
        // The forced question takes the place of round 1, so the first real scan afterwards is
        // traced as round 2.
        pass = 1;
        ask = true;
    }
    for (;;)
    {
        if (!ask)
        {
            ++pass;
            if (kTraceScan >= 1)
                std::cout << "Scan round " << pass << std::endl;
            (void)ZCPluginScannerWithScanView::ScanForComponents(results);
            // The scan's own code is dropped and the count decides. On the first round result is
            // still eNoErr; later it is the code of the preceding scan-view write.
            if (results.GetNumComponents() != start)
                return result;
        }
        ask = false;

        FM::ZCStPath folder;
        const ZTErr chosen = m_GUI.GetPathToPluginFolderFromUser(folder);
        if (chosen == eUserCanceled)
        {
            if (kTraceScan >= 1)
                std::cout << "Scanning aborted - Canceled by user" << std::endl;
            return eUserCanceled;
        }
        if (chosen != eNoErr)
            return chosen;
        // The chooser reported success but gave an unusable path. The fallback code makes sure
        // that this exit does not return 0.
        if (!folder.IsValid())
            return folder.GetLastErr() != eNoErr ? folder.GetLastErr() : eFMIllegalPathRef;

        if (kTraceScan >= 1)
            std::cout << " User choosen plugin folder: " << folder.c_str() << std::endl;
        const char* indicator = m_ScanFilter.GetPluginFolderIndicator().c_str();
        FM::ZCStPath file;
        // The major-version file is the target as long as it does not exist yet. Once it exists it
        // is left alone, and the path is replaced by that of the specific file.
        result = GetPathToMajorVersionScanViewFile(file, indicator);
        if (result == eNoErr && file.IsExist())
        {
            if (kTraceScan >= 2)
                std::cout << "Major version ScanView file was found, writing to specific ScanView file "
                          << file.c_str() << std::endl;
            result = GetPathToSpecificScanViewFile(file);
        }
        if (result != eNoErr)
            return result;
        // Old folders are removed first, so the written file names the chosen folder and no other.
        m_ScanView.m_Folders.clear();
        m_ScanView.m_FilePath = file;
        m_ScanView.m_Folders.emplace_back();
        m_ScanView.m_Folders.back() = folder.GetNativePathString().c_str();
        // A failed write does not end the loop: the next round scans anyway, and this code is
        // returned if that round finds components.
        result = m_ScanView.WriteScanViewSpecToFile();
        if (kTraceScan >= 1)
            std::cout << " ScanView file was" << (file.IsFile() ? " " : " not ") << "written " << file.c_str()
                      << std::endl;
        // Each answered question raises the trace level by one, so a scan that keeps finding
        // nothing explains more: starting from 0, the next round runs at 1 and the one after at 2.
        SetTraceScanLevel(GetTraceScanLevel() + 1);
    }
}

} // namespace zxZefraV9_7
