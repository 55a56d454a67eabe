// The start-up scan of the plug-in folder the build installs: the components it fills in, the
// bundles it rejects and why, a bundle left out after the user excludes it in the folder's scan-view
// file, and the report that names every reject.
#include "tests/hosting/TQScanFixtures.h"

#include "hosting/scanning/ZCPluginScannerWithScanView.h"
#include "hosting/scanning/ZCZefraPluginFolderScanner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

using namespace zxZefraV9_7;
using namespace tq_scan_test;

namespace
{

struct StartupScan
{
    ZTErr result;
    ZCPluginDiskScannerResults results;
    ZCZefraComponentInfoList list;
    // Reject bits by bundle leaf name, 0 for a bundle that was used. Two bundles with the same
    // leaf name would share one entry.
    std::map<std::string, unsigned> reasons;
};

// Runs the scan through the scan-view driver with one folder in its spec, then gathers the
// component list and the reject bits. Standard output is captured and dropped, which keeps the
// trace out of the test log.
StartupScan Scan(const std::string& folder)
{
    ZCZefraPluginFolderScanner scanner;
    ZCPluginScannerWithScanView driver(nullptr, scanner);
    ZCScanFilter filter = DefaultFilter();
    filter.SetFolderSearchDepth(1);
    driver.SetPluginScanFilter(filter);
    ZCScanViewSpec spec;
    spec.m_Folders.emplace_back();
    spec.m_Folders.back() = folder;
    driver.SetScanViewSpec(spec);
    StartupScan scan;
    testing::internal::CaptureStdout();
    scan.result = driver.ScanForComponents(scan.results);
    testing::internal::GetCapturedStdout();
    scan.results.GetComponentInfoList(scan.list);
    for (const ZCScannedFile& file : scan.results.m_Files)
        scan.reasons[file.m_Description.m_PluginFilePath.GetLeaf().c_str()] = file.m_RejectReasons.Get();
    return scan;
}

} // namespace

TEST_F(ScanTest, TheInstalledPluginFolderScansToItsComponentsAndRejects)
{
    const StartupScan scan = Scan(TQ_SCAN_FIXTURE_TREE);
    ASSERT_EQ(scan.result, 0);
    std::vector<std::string> names;
    for (const ZefraComponentInfo& info : scan.list)
        names.push_back(info.m_ShortName.c_str());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Compressor", "Compressor Stereo", "Equaliser", "Gate"}));
    // Comparing the whole map also fails on an unexpected extra bundle. Bit 3 means not a plugin,
    // bit 5 not affiliated and bit 13 no compatible hardware, the texts the report test below
    // looks for.
    EXPECT_EQ(scan.reasons, (std::map<std::string, unsigned>{{"Compressor.bundle", 0},
                                                             {"Equaliser.bundle", 0},
                                                             {"Gate.bundle", 0},
                                                             {"NotAPlugin.bundle", 1u << 3},
                                                             {"Foreign.bundle", 1u << 5},
                                                             {"NetworkOnly.bundle", 1u << 13}}));
}

TEST_F(ScanTest, AnExcludeEntryTheUserAddsLeavesTheBundleOutAndTheReportNamesIt)
{
    const std::string plugins = Folder() + "/Plugins";
    // Works on a copy, because the test adds a ScanView.txt that would otherwise change the
    // installed folder for the other test.
    std::filesystem::copy(TQ_SCAN_FIXTURE_TREE, plugins, std::filesystem::copy_options::recursive);
    EXPECT_EQ(Scan(plugins).list.GetNumComponents(), 4u);

    // The entry is in lower case while the bundle is Equaliser.bundle: names match without regard
    // to case.
    tq_test::WriteFile(plugins + "/ScanView.txt", "exclude:\n  - equaliser.bundle\n");
    const StartupScan scan = Scan(plugins);
    EXPECT_EQ(scan.list.GetNumComponents(), 3u);
    EXPECT_EQ(scan.reasons.at("Equaliser.bundle"), 1u << 19);

    const char* old = std::getenv("XDG_DESKTOP_DIR");
    // Copied into a string because the pointer from getenv may no longer be valid after setenv.
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_DESKTOP_DIR", (Folder() + "/Desktop").c_str(), 1);
    tq_test::MakeFolders(Folder() + "/Desktop");
    const ZTErr written = scan.results.ReportScanResultsToLogs();
    // Restored before the first ASSERT, which could leave the test early and pass the changed
    // folder on to later tests. A variable that was not set is removed again, not set to an empty
    // text.
    old != nullptr ? setenv("XDG_DESKTOP_DIR", saved.c_str(), 1) : unsetenv("XDG_DESKTOP_DIR");
    ASSERT_EQ(written, 0);
    const std::string report =
        tq_test::ReadFile(Folder() + "/Desktop/Logs/hosting_fixture_tree_test/LastScanResults.xml");
    for (const char* expected :
         {"/Equaliser.bundle</Path>", "<Why>ScanView exclude filter</Why>", "/NotAPlugin.bundle</Path>",
          "<Why>Not a plugin</Why>", "/Foreign.bundle</Path>", "<Why>Not affiliated</Why>",
          "/NetworkOnly.bundle</Path>", "<Why>No compatible hardware</Why>"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
    // Bundles that were used do not appear in the report.
    EXPECT_EQ(report.find("Compressor.bundle"), std::string::npos);
}
