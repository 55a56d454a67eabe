// The scan driver against an application bundle and preference folders made in a temporary folder:
// which scan-view file it finds, the file it writes from the folder indicator, and how it resolves
// and scans the folders named there.
#include "tests/hosting/TQScanFixtures.h"

#include "hosting/scanning/ZCPluginScannerWithScanView.h"
#include "hosting/scanning/ZCZefraPluginFolderScanner.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/scope/ZCStResContainer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

using namespace zxZefraV9_7;
using namespace tq_scan_test;

namespace
{

// Pins down where the scan driver gets its folders from. The tests show this order: the
// application's own preference file, resource 1004 inside the bundle, the branch file, the
// major-version file, and last the folder indicator, whose target is then saved as the
// major-version file. The hint and branch name in this filter form part of those file names. Tests
// write the sources into the temporary folder first and then call RunDriver, which builds a new
// driver each time and so sees the files as they are at that moment.
const char* const kScanFilter = R"(<?xml version="1.0"?>
<ScanFilter><Version><Minimal>1.0</Minimal><Maximal>2.0</Maximal></Version>
<APIVersion><Minimal>9.0</Minimal><Maximal>9.9</Maximal></APIVersion>
<ThngList><Thng>raPI</Thng></ThngList><AffiliationList><Affiliation>ksZX</Affiliation></AffiliationList>
<PluginFolderHint>V9PluginFolder</PluginFolderHint><BranchName>Beta</BranchName></ScanFilter>
)";

class ScanDriverTest : public ScanTest
{
protected:
    void SetUp() override
    {
        ScanTest::SetUp();
        const char* old = std::getenv("XDG_CONFIG_HOME");
        m_OldConfig = old != nullptr ? old : "";
        // Kept apart from the text because a variable that was set but empty has to be set again,
        // not unset.
        m_HadConfig = old != nullptr;
        setenv("XDG_CONFIG_HOME", (Folder() + "/config").c_str(), 1);
        m_Prefs = Folder() + "/config/Zefra Preferences";
        // This folder is not made here; WriteFile makes the folders above the file it writes, as
        // it also does for the application bundle.
        m_ScanViews = Folder() + "/config/Zefra ScanView";
        tq_test::MakeFolders(m_Prefs);
        m_App = Folder() + "/Apps/Engine.app";
        tq_test::WriteFile(m_App + "/Contents/Resources/extensions.txt", "ScanFilter .xml\nScanView .txt\n");
        tq_test::WriteFile(m_App + "/Contents/Resources/ScanFilter/1001.xml", kScanFilter);
    }
    void TearDown() override
    {
        if (m_HadConfig)
            setenv("XDG_CONFIG_HOME", m_OldConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        ScanTest::TearDown();
    }

    // A folder of plug-ins holding one bundle of the name.
    std::string PluginFolder(const std::string& name)
    {
        const std::string folder = Folder() + "/" + name;
        // The bundle is named after its folder, so a leaf such as Major.bundle tells which folder
        // was scanned.
        MakeScanBundle(folder, name);
        return folder;
    }

    std::string m_OldConfig;
    bool m_HadConfig = false;
    std::string m_Prefs, m_ScanViews, m_App;
};

// The leaf names of the bundles a driver over the application finds.
struct DriverRun
{
    ZTErr result;
    ZCPluginDiskScannerResults results;
    // Taken from m_Files in order, whether or not a file was rejected.
    std::vector<std::string> leaves;
};

// Container, scanner and driver live for one call, so preference files may be rewritten between
// two calls.
DriverRun RunDriver(const std::string& app)
{
    RM::ZCStResContainer container(FM::ZCStPath(app.c_str()), ePermRead);
    EXPECT_EQ(container.GetLastErr(), 0);
    ZCZefraPluginFolderScanner scanner;
    ZCPluginScannerWithScanView driver(container.GetResContainerRef(), scanner);
    DriverRun run;
    // Ended before the function returns, since a second capture cannot begin while this one is
    // open.
    testing::internal::CaptureStdout();
    run.result = driver.ScanForComponents(run.results);
    testing::internal::GetCapturedStdout();
    for (const ZCScannedFile& file : run.results.m_Files)
        run.leaves.push_back(file.m_Description.m_PluginFilePath.GetLeaf().c_str());
    return run;
}

} // namespace

TEST_F(ScanDriverTest, TheFirstSourceFoundWins)
{
    // One folder for each source, each with its own bundle. The sources are added from the weakest
    // to the strongest and the earlier ones stay in place, so each new result shows one source
    // beating those before it.
    const std::string specific = PluginFolder("Specific"), internal = PluginFolder("Internal"),
                      branch = PluginFolder("Branch"), major = PluginFolder("Major");
    tq_test::WriteFile(m_Prefs + "/V9PluginFolder_ScanView.txt", "folders: [" + major + "]\n");
    EXPECT_EQ(RunDriver(m_App).leaves, std::vector<std::string>{"Major.bundle"});
    // The name is made of the filter's branch name Beta, then _Release_, the folder hint and
    // _ScanView.txt.
    tq_test::WriteFile(m_ScanViews + "/Beta_Release_V9PluginFolder_ScanView.txt",
                       "folders: [" + branch + "]\n");
    EXPECT_EQ(RunDriver(m_App).leaves, std::vector<std::string>{"Branch.bundle"});
    // A new application bundle each time: an open container keeps the resource list it first read.
    const std::string app2 = Folder() + "/Apps2/Engine.app";
    tq_test::WriteFile(app2 + "/Contents/Resources/extensions.txt", "ScanFilter .xml\n");
    tq_test::WriteFile(app2 + "/Contents/Resources/ScanFilter/1001.xml", kScanFilter);
    // The suffix .xml comes from extensions.txt and says nothing about the content, which is YAML
    // like the other scan views.
    tq_test::WriteFile(app2 + "/Contents/Resources/ScanFilter/1004.xml", "folders: [" + internal + "]\n");
    EXPECT_EQ(RunDriver(app2).leaves, std::vector<std::string>{"Internal.bundle"});
    // The name starts with the leaf of the bundle, Engine.app. The first application has the same
    // leaf and would pick this up too, so it is written last.
    tq_test::WriteFile(m_Prefs + "/Engine.app_ScanView.txt", "folders: [" + specific + "]\n");
    EXPECT_EQ(RunDriver(app2).leaves, std::vector<std::string>{"Specific.bundle"});
}

TEST_F(ScanDriverTest, WithoutAScanViewTheIndicatorsFolderIsWrittenAndScanned)
{
    const std::string plugins = PluginFolder("Indicated");
    // The indicator is a link in the preferences folder. The text checked below holds the link's
    // target and not the link's own path.
    ASSERT_EQ(::symlink(plugins.c_str(), (m_Prefs + "/Zefra Plugins V9").c_str()), 0);
    DriverRun first = RunDriver(m_App);
    EXPECT_EQ(first.result, 0);
    EXPECT_EQ(first.leaves, std::vector<std::string>{"Indicated.bundle"});
    const std::string file = m_Prefs + "/V9PluginFolder_ScanView.txt";
    EXPECT_EQ(tq_test::ReadFile(file), "folders:\n  - " + plugins + "\n");

    // The added line marks the text as the user's. A driver that wrote the scan view again would
    // lose it, because the writer puts out nothing but the lists.
    tq_test::WriteFile(file, "# edited by hand\nfolders:\n  - " + plugins + "\n");
    DriverRun second = RunDriver(m_App);
    EXPECT_EQ(second.leaves, std::vector<std::string>{"Indicated.bundle"});
    EXPECT_EQ(tq_test::ReadFile(file), "# edited by hand\nfolders:\n  - " + plugins + "\n");
}

TEST_F(ScanDriverTest, NoScanViewAndNoIndicatorScansNothing)
{
    DriverRun run = RunDriver(m_App);
    // With no source at all the scan reports an error, not an empty success. The test leaves open
    // which error it is.
    EXPECT_NE(run.result, 0);
    EXPECT_TRUE(run.leaves.empty());
}

TEST_F(ScanDriverTest, FoldersResolveBesideTheContainerAndAreScannedOnce)
{
    MakeScanBundle(Folder() + "/Apps/Beside", "Beside");
    // Five entries, one bundle: Beside is looked up next to Engine.app and is the same folder as
    // the absolute path after it, so it is scanned once. The two missing folders are passed over
    // without failing the scan, and config exists but adds no bundle.
    tq_test::WriteFile(m_Prefs + "/Engine.app_ScanView.txt",
                       "folders:\n  - Beside\n  - " + Folder() +
                           "/Apps/Beside\n  - Missing\n  - /no/such/folder\n"
                           "  - " +
                           Folder() + "/config\n");
    DriverRun run = RunDriver(m_App);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.leaves, std::vector<std::string>{"Beside.bundle"});

    // A driver of its own, so that ResolveFolder can be called directly without running a scan.
    RM::ZCStResContainer container(FM::ZCStPath(m_App.c_str()), ePermRead);
    ZCZefraPluginFolderScanner scanner;
    ZCPluginScannerWithScanView driver(container.GetResContainerRef(), scanner);
    FM::ZCStPath resolved;
    EXPECT_EQ(driver.ResolveFolder("Beside", resolved), 0);
    EXPECT_TRUE(resolved.IsFolder());
    // A relative name with no folder beside the container gives -1002, although the same entry did
    // not fail the whole scan above.
    EXPECT_EQ(driver.ResolveFolder("Missing", resolved), -1002);
}

TEST_F(ScanDriverTest, ScanViewFileNames)
{
    RM::ZCStResContainer container(FM::ZCStPath(m_App.c_str()), ePermRead);
    ZCZefraPluginFolderScanner scanner;
    ZCPluginScannerWithScanView driver(container.GetResContainerRef(), scanner);
    FM::ZCStPath path;
    // The test has written none of these scan views: the calls build a path and return 0 without
    // needing the file to exist.
    ASSERT_EQ(driver.GetPathToSpecificScanViewFile(path), 0);
    EXPECT_EQ(std::string(path.c_str()), m_Prefs + "/Engine.app_ScanView.txt");
    ASSERT_EQ(driver.GetPathToMajorVersionScanViewFile(path, "V9PluginFolder"), 0);
    EXPECT_EQ(std::string(path.c_str()), m_Prefs + "/V9PluginFolder_ScanView.txt");
    // Takes the hint first and the path to fill second, the reverse of the major-version call
    // above.
    ASSERT_EQ(driver.GetPathToBranchScanViewFile("V9PluginFolder", path), 0);
    EXPECT_EQ(std::string(path.c_str()), m_ScanViews + "/Beta_Release_V9PluginFolder_ScanView.txt");
    // This is a copy, so the change has no effect on the driver until SetPluginScanFilter hands it
    // back.
    ZCScanFilter noBranch = driver.GetPluginScanFilter();
    noBranch.SetBranchName("");
    driver.SetPluginScanFilter(noBranch);
    ASSERT_EQ(driver.GetPathToBranchScanViewFile("V9PluginFolder", path), 0);
    // Without a branch name the separator stays, so the leaf begins with an underscore.
    EXPECT_EQ(std::string(path.GetLeaf().c_str()), "_Release_V9PluginFolder_ScanView.txt");

    // Without a container there is no leaf to build the name from, and the call gives the same
    // -1002 as a missing folder.
    ZCPluginScannerWithScanView without(nullptr, scanner);
    EXPECT_EQ(without.GetPathToSpecificScanViewFile(path), -1002);
}
