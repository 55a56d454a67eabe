// Failures inside a folder end that folder with their code and leave the results of the folders
// before it; nothing is thrown out of the scanner.
#include "hosting/scanning/ZCPluginFolderScanner.h"

#include "hosting/loader/ZUTraceScan.h"
#include "hosting/scanning/OnlyBundles.h"

#include "foundation/resources/scope/ZCStResContainer.h"

#include <iostream>

namespace zxZefraV9_7
{

namespace
{

const char* const kScanViewFileName = "ScanView.txt";

// A type of its own lets the first handler in ScanFolder recover the exact code; whatever else is
// thrown goes to the catch-all there.
struct ScanFailure
{
    ZTErr code;
};

// Turns an error code into a ScanFailure, so it may only be called inside ScanFolder's try block.
// eNoErr passes through without effect.
void Check(ZTErr err)
{
    if (err != eNoErr)
        throw ScanFailure{err};
}

} // namespace

ZCPluginFolderScanner::ZCPluginFolderScanner() : m_RegisteredFunc(nullptr), m_RegisteredUserData(nullptr) {}

ZCPluginFolderScanner::~ZCPluginFolderScanner() = default;

// The base accepts no file: with -1 from here ScanFolderForPluginFiles stores nothing, so a
// scanner meant for that call has to override this.
ZTErr ZCPluginFolderScanner::MyKindOfPluginFile(ZefraComponentInfo&, ZTScanRejectReasons&)
{
    return -1;
}

ZTErr ZCPluginFolderScanner::BeforeScanFolder()
{
    // The scanner is reused for one folder after another. Without this reset, a folder that has no
    // scan-view file would be filtered by the previous folder's.
    m_ScanView.clear();
    if (!m_PluginFolderPath.IsFolder())
    {
        if (kTraceScan >= 1)
            std::cout << "Plugins folder IS NOT A FODLER!: " << m_PluginFolderPath.c_str() << std::endl;
        return eFMIsNotAFolder;
    }
    std::cout << "#Plugins folder: " << m_PluginFolderPath.c_str() << std::endl;
    FM::ZCStPath scanView(m_PluginFolderPath, kScanViewFileName);
    if (scanView.IsExist())
    {
        if (kTraceScan >= 2)
            std::cout << "Found ScanView file" << std::endl;
        // A scan view that exists but cannot be read ends the folder here, before any bundle is
        // listed, rather than scanning it unfiltered.
        const ZTErr err = m_ScanView.ReadScanViewSpecFromFile(scanView);
        if (err != eNoErr)
            return err;
    }
    return IsScanFilterValid();
}

ZTErr ZCPluginFolderScanner::IsScanFilterValid() const
{
    // The chain stops at the first gap, so one message is printed even when several settings are
    // missing. The subcomponent list is not checked, because ZCScanFilter::IsAllowed takes an
    // empty one as no restriction.
    const char* failure = nullptr;
    if (m_ScanFilter.GetComponentTypeVector().empty())
        failure = "ComponentType vector is empty";
    else if (m_ScanFilter.GetAffiliationVector().empty())
        failure = "Affiliation vector is empty";
    else if (m_ScanFilter.GetMinAllowedInternalVersion().Empty())
        failure = "MinAllowedInternalVersion is empty";
    else if (m_ScanFilter.GetMaxAllowedInternalVersion().Empty())
        failure = "MaxAllowedInternalVersion is empty";
    else if (m_ScanFilter.GetMinAllowedAPIVersion().Empty())
        failure = "MinAllowedAPIVersion is empty";
    else if (m_ScanFilter.GetMaxAllowedAPIVersion().Empty())
        failure = "MaxAllowedAPIVersion is empty";
    if (failure == nullptr)
        return eNoErr;
    std::cout << failure << std::endl;
    return -1;
}

ZTErr ZCPluginFolderScanner::AfterScanFolder(ZCPluginDiskScannerResults& results)
{
    return m_ScanView.FilterScanResults(results);
}

// The frame shared by both scans: prepare, list the candidates, call each(path, local) for every
// one, filter, then append. The hooks are virtual, so a derived scanner changes the steps without
// touching their order.
template <typename Each>
ZTErr ZCPluginFolderScanner::ScanFolder(ZCPluginDiskScannerResults& results, Each each)
{
    ZTErr last = eNoErr;
    try
    {
        // The assignment inside the call keeps the latest code in last, which the catch-all
        // handler returns; a ScanFailure carries its own copy.
        Check(last = BeforeScanFolder());
        std::vector<FM::ZCStPath> paths;
        Check(last = CreateListOfPluginsToScan(paths));
        // Bundles collect here first, so the folder's scan view never filters bundles of other
        // folders and a failing step leaves results as it was. With 5 bundles in results, 3 found
        // here and 1 filtered out, results ends with 7.
        ZCPluginDiskScannerResults local;
        for (const FM::ZCStPath& path : paths)
            each(path, local);
        Check(last = AfterScanFolder(local));
        results.m_Files.insert(results.m_Files.end(), local.m_Files.begin(), local.m_Files.end());
        return eNoErr;
    }
    catch (const ScanFailure& failure)
    {
        if (kTraceScan >= 2)
            std::cout << "caught an error: " << failure.code << "; " << m_PluginFolderPath.c_str()
                      << std::endl;
        return failure.code;
    }
    catch (...)
    {
        if (kTraceScan >= 2)
            std::cout << "caught unknown error: ; " << m_PluginFolderPath.c_str() << std::endl;
        return last;
    }
}

ZTErr ZCPluginFolderScanner::ScanFolderForComponents(ZCPluginDiskScannerResults& results)
{
    return ScanFolder(results,
                      [this](const FM::ZCStPath& path, ZCPluginDiskScannerResults& local)
                      {
                          // The return code is dropped on purpose of keeping the entry: a bundle
                          // that yields no components is still stored, and its reject reasons can
                          // be reported.
                          ZCScannedFile file(path);
                          (void)GetAvailableComponentsFromFilePath(file);
                          local.m_Files.push_back(file);
                      });
}

ZTErr ZCPluginFolderScanner::ScanFolderForPluginFiles(ZCPluginDiskScannerResults& results)
{
    return ScanFolder(results,
                      [this](const FM::ZCStPath& path, ZCPluginDiskScannerResults& local)
                      {
                          ZCScannedFile file(path);
                          // The container is opened for reading and must be valid before
                          // MyKindOfPluginFile is asked, since && stops at the first false. Files
                          // failing either test are left out altogether, not stored as rejects.
                          RM::ZCStResContainer container(path, ePermRead);
                          if (container.IsValid() &&
                              MyKindOfPluginFile(file.m_Description, file.m_RejectReasons) == eNoErr)
                          {
                              if (kTraceScan >= 1)
                                  std::cout << "Found plugin file " << path.c_str() << std::endl;
                              local.m_Files.push_back(file);
                          }
                          else if (kTraceScan >= 2)
                              std::cout << "File is not a plugin " << path.c_str() << std::endl;
                      });
}

} // namespace zxZefraV9_7
