// The interactive start-up scan with an injected folder chooser, and the scan report, against
// bundles and preference folders made in a temporary folder.
#include "tests/hosting/TQScanFixtures.h"

#include "hosting/scanning/ZCZefraPluginFolderScanner.h"
#include "hosting/scanning/ZCZefraPluginScannerWithGUI.h"

#include "foundation/dialogs/ZCDialogCreationOptions.h"
#include "foundation/dialogs/ZCDialogReply.h"
#include "foundation/resources/scope/ZCStResContainer.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

using namespace zxZefraV9_7;
using namespace tq_scan_test;

namespace
{

// Feeds the start-up scan scripted answers in place of a real dialog and checks what it returns,
// asks and writes. SetUp lays out an application bundle, an empty folder and a folder with one
// bundle, and points the XDG variables into the temporary folder before a driver exists, so that
// preferences and logs land there. RunScan builds a driver over the application, answers its
// questions from a list and hands back the result, the number of questions and the components. The
// report test needs no driver: it fills the results by hand and reads the XML back.
const char* const kScanFilter = R"(<?xml version="1.0"?>
<ScanFilter><Version><Minimal>1.0</Minimal><Maximal>2.0</Maximal></Version>
<APIVersion><Minimal>9.0</Minimal><Maximal>9.9</Maximal></APIVersion>
<ThngList><Thng>raPI</Thng></ThngList><AffiliationList><Affiliation>ksZX</Affiliation></AffiliationList></ScanFilter>
)";

// Stored as ScanFilter resource 1002, beside the filter in 1001. The title given here is the one
// the chooser receives, which the second test checks.
const char* const kPrefs = R"(<?xml version="1.0"?>
<Prefs><PluginScannerInfo><FolderSelectionDialogTitle>Where are the plug-ins?</FolderSelectionDialogTitle>
<FolderSelectionDialogMessage>Choose the folder</FolderSelectionDialogMessage></PluginScannerInfo></Prefs>
)";

class InteractiveScanTest : public ScanTest
{
protected:
    void SetUp() override
    {
        ScanTest::SetUp();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DESKTOP_DIR"})
        {
            const char* old = std::getenv(name);
            // The text \x01 marks a variable that was not set, so that TearDown can tell it from
            // one set to an empty text and unset it again.
            m_Saved.emplace_back(name, old != nullptr ? std::string(old) : std::string("\x01"));
        }
        setenv("XDG_CONFIG_HOME", (Folder() + "/config").c_str(), 1);
        setenv("XDG_DESKTOP_DIR", (Folder() + "/Desktop").c_str(), 1);
        m_Prefs = Folder() + "/config/Zefra Preferences";
        tq_test::MakeFolders(m_Prefs);
        tq_test::MakeFolders(Folder() + "/Desktop");
        m_App = Folder() + "/Apps/Engine.app";
        tq_test::WriteFile(m_App + "/Contents/Resources/extensions.txt", "ScanFilter .xml\n");
        tq_test::WriteFile(m_App + "/Contents/Resources/ScanFilter/1001.xml", kScanFilter);
        tq_test::WriteFile(m_App + "/Contents/Resources/ScanFilter/1002.xml", kPrefs);
        // A scan of this folder finds nothing, which is what makes the driver ask.
        m_Empty = Folder() + "/Empty";
        tq_test::MakeFolders(m_Empty);
        m_Plugins = Folder() + "/Plugins";
        MakeScanBundle(m_Plugins, "Chosen");
    }
    void TearDown() override
    {
        for (const auto& saved : m_Saved)
        {
            if (saved.second == "\x01")
                unsetenv(saved.first.c_str());
            else
                setenv(saved.first.c_str(), saved.second.c_str(), 1);
        }
        ScanTest::TearDown();
    }

    // A driver whose scan view names the folder, and whose chooser answers from the list in turn.
    struct Run
    {
        ZTErr result;
        // Counts the questions and also picks the next answer in RunScan.
        int asked = 0;
        std::string title;
        ZCZefraComponentInfoList list;
    };
    // An empty scanViewFolder sets no spec, so the driver looks for a scan-view file in the
    // preferences. The answers must hold at least one entry: with none, size() - 1 wraps round and
    // at() throws on the first question.
    Run RunScan(const std::string& scanViewFolder, std::vector<std::pair<ZTErr, std::string>> answers)
    {
        // Container, scanner and driver are declared in this order so that the driver is destroyed
        // first, before the two objects it was built from.
        RM::ZCStResContainer container(FM::ZCStPath(m_App.c_str()), ePermRead);
        ZCZefraPluginFolderScanner scanner;
        ZCZefraPluginScannerWithGUI driver(container.GetResContainerRef(), scanner);
        if (!scanViewFolder.empty())
        {
            ZCScanViewSpec spec;
            spec.m_Folders.emplace_back();
            spec.m_Folders.back() = scanViewFolder;
            driver.SetScanViewSpec(spec);
        }
        Run run;
        // The lambda holds run and answers by reference, which works because the driver is local
        // too and asks nothing after this call.
        driver.GetGUI().SetChooser(
            [&](const FM::ZCDialogCreationOptions& options, FM::ZCDialogReply& reply)
            {
                run.title = options.m_Title.c_str();
                // EXPECT and not ASSERT: a failing ASSERT returns without a value, and this lambda
                // has to return an error code.
                EXPECT_EQ(options.m_Flags, 0x6u);
                // The last answer repeats once the list runs out: with one answer, the second
                // question takes index min(1, 0) = 0.
                const auto answer = answers.at(std::min<size_t>(run.asked++, answers.size() - 1));
                // Without a path the reply stays as it came, which together with error 0 counts as
                // a cancel.
                if (!answer.second.empty())
                {
                    reply.m_ChosenPath = FM::ZCStPath(answer.second.c_str());
                    reply.m_Chosen = true;
                }
                return answer.first;
            });
        // Keeps the scan's printing out of the test output. GoogleTest allows one stdout capture
        // at a time, so this one has to end before the next run begins.
        testing::internal::CaptureStdout();
        run.result = driver.ScanForComponents(run.list);
        testing::internal::GetCapturedStdout();
        return run;
    }

    std::vector<std::pair<std::string, std::string>> m_Saved;
    std::string m_Prefs, m_App, m_Empty, m_Plugins;
};

} // namespace

TEST_F(InteractiveScanTest, ComponentsFoundAtOnceNeedNoChooser)
{
    Run run = RunScan(m_Plugins, {{0, ""}});
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.asked, 0);
    EXPECT_EQ(run.list.GetNumComponents(), 1u);
}

TEST_F(InteractiveScanTest, NothingFoundAsksAndKeepsTheChoice)
{
    // Starting from 0 lets the check for level 1 below show that the run itself raised it.
    SetTraceScanLevel(0);
    // The first pass over m_Empty finds nothing, the chooser names m_Plugins, and the next pass
    // finds the one bundle there.
    Run run = RunScan(m_Empty, {{0, m_Plugins}});
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.asked, 1);
    EXPECT_EQ(run.title, "Where are the plug-ins?");
    EXPECT_EQ(run.list.GetNumComponents(), 1u);
    EXPECT_EQ(GetTraceScanLevel(), 1u);
    EXPECT_EQ(tq_test::ReadFile(m_Prefs + "/V9PluginFolder_ScanView.txt"),
              "folders:\n  - " + m_Plugins + "\n");

    // With the major-version file there already, the choice goes to the application's own file.
    tq_test::WriteFile(m_Prefs + "/V9PluginFolder_ScanView.txt", "folders: [" + m_Empty + "]\n");
    // No spec is set, so the folder comes from the major-version file just written. It names
    // m_Empty, and the question comes up again.
    Run again = RunScan("", {{0, m_Plugins}});
    EXPECT_EQ(again.result, 0);
    EXPECT_EQ(again.asked, 1);
    EXPECT_EQ(tq_test::ReadFile(m_Prefs + "/Engine.app_ScanView.txt"), "folders:\n  - " + m_Plugins + "\n");
    EXPECT_EQ(tq_test::ReadFile(m_Prefs + "/V9PluginFolder_ScanView.txt"), "folders: [" + m_Empty + "]\n");
}

TEST_F(InteractiveScanTest, CancelOrAFailingChooserEndsTheScan)
{
    Run cancelled = RunScan(m_Empty, {{0, ""}});
    EXPECT_EQ(cancelled.result, -2);
    EXPECT_EQ(cancelled.asked, 1);

    // The second answer would lead to a bundle, so a count of 1 shows that an error from the
    // chooser ends the scan without another try.
    Run failing = RunScan(m_Empty, {{-1, ""}, {0, m_Plugins}});
    EXPECT_EQ(failing.result, -1);
    EXPECT_EQ(failing.asked, 1);
    EXPECT_TRUE(failing.list.Empty());

    // A folder without plug-ins: another pass and another question.
    Run twice = RunScan(m_Empty, {{0, m_Empty}, {0, ""}});
    // The first answer names a folder as empty as the one before, and the second is a cancel,
    // which gives the same -2 as a cancel at the first question.
    EXPECT_EQ(twice.result, -2);
    EXPECT_EQ(twice.asked, 2);
}

TEST_F(InteractiveScanTest, TheReportListsEveryRejectWithItsPathAndReasons)
{
    ZCPluginDiskScannerResults results;
    XML::CXMLElement empty("LastScanResults");
    ASSERT_EQ(results.ReportScanResultsToXML(&empty), 0);
    ASSERT_EQ(empty.GetSubElementCount(), 2u);
    EXPECT_STREQ(empty.GetSubElement(0)->GetName().c_str(), "When");
    // The layout is that of ctime without its newline. A one-digit day is padded, so day 5 matches
    // as a space and a 5.
    EXPECT_TRUE(std::regex_match(
        empty.GetSubElement(0)->GetText(),
        std::regex("[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}")))
        << empty.GetSubElement(0)->GetText();
    EXPECT_STREQ(empty.GetSubElement(1)->GetName().c_str(), "Rejects");
    EXPECT_EQ(empty.GetSubElement(1)->GetSubElementCount(), 0u);

    ZCScannedFile used{FM::ZCStPath("/p/Used.bundle")}, first{FM::ZCStPath("/p/First.bundle")},
        second{FM::ZCStPath("/p/Second.bundle")};
    // Two bits on one file: the report joins their texts with a space, the lower bit first.
    first.m_RejectReasons.SetBits((1u << 3) | (1u << 19));
    second.m_RejectReasons.SetBits(1u << 13);
    // The file without reasons stands between the two rejects, so the checks below also show that
    // leaving it out keeps their order.
    results.m_Files = {first, used, second};
    ASSERT_EQ(results.ReportScanResultsToLogs(), 0);
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    const std::string text =
        tq_test::ReadFile(Folder() + "/Desktop/Logs/hosting_interactive_scan_test/LastScanResults.xml");
    ASSERT_EQ(builder.BuildFromSingleBuffer(text.data(), text.size()), 0) << text;
    // A backward search from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    const XML::CXMLElement* rejects = root.GetSubElement(1);
    ASSERT_NE(rejects, nullptr);
    ASSERT_EQ(rejects->GetSubElementCount(), 2u);
    // Within a reject, child 0 holds the path and child 1 the joined reasons.
    EXPECT_EQ(rejects->GetSubElement(0)->GetSubElement(0)->GetText(), "/p/First.bundle");
    EXPECT_EQ(rejects->GetSubElement(0)->GetSubElement(1)->GetText(), "Not a plugin ScanView exclude filter");
    EXPECT_EQ(rejects->GetSubElement(1)->GetSubElement(0)->GetText(), "/p/Second.bundle");
    EXPECT_EQ(rejects->GetSubElement(1)->GetSubElement(1)->GetText(), "No compatible hardware");
}
