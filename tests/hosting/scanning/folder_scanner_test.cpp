// The folder scanner on real folder trees of bundles made here: candidates found to the search
// depth, each bundle turned into its components or kept with the reasons it was rejected, and the
// folder's own scan view applied.
#include "tests/hosting/TQScanFixtures.h"

#include "hosting/scanning/ZCZefraPluginFolderScanner.h"

#include "foundation/files/paths/ZCStPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

using namespace zxZefraV9_7;
using namespace tq_scan_test;

namespace
{

struct Scan
{
    ZTErr result;
    ZCPluginDiskScannerResults results;
    std::string out;
};

// Runs the folder scanner directly, without the driver, and returns its result code, its findings
// and what it printed, so that tests can also check the trace texts.
Scan ScanFolder(const std::string& folder, const ZCScanFilter& filter = DefaultFilter(), unsigned trace = 0)
{
    ZCZefraPluginFolderScanner scanner;
    scanner.SetPluginFolderPath(FM::ZCStPath(folder.c_str()));
    scanner.SetPluginScanFilterForFolder(filter);
    // The level is set outside the scanner object, so it is set on each call, even to 0; a level
    // left by an earlier test would otherwise change the output.
    SetTraceScanLevel(trace);
    testing::internal::CaptureStdout();
    Scan scan;
    scan.result = scanner.ScanFolderForComponents(scan.results);
    scan.out = testing::internal::GetCapturedStdout();
    return scan;
}

BundleSpec WithSubs(std::vector<SubComponentSpec> subs)
{
    BundleSpec spec;
    spec.subComponents = std::move(subs);
    return spec;
}

// The scanned bundles by leaf name.
std::map<std::string, const ZCScannedFile*> ByLeaf(const ZCPluginDiskScannerResults& results)
{
    // The map points into results.m_Files, so results must outlive it and its file list must not
    // change meanwhile.
    std::map<std::string, const ZCScannedFile*> out;
    for (const ZCScannedFile& file : results.m_Files)
        out[file.m_Description.m_PluginFilePath.GetLeaf().c_str()] = &file;
    return out;
}

} // namespace

TEST_F(ScanTest, AnEmptyFolderHasNoCandidates)
{
    const Scan scan = ScanFolder(Folder(), DefaultFilter(), 1);
    EXPECT_EQ(scan.result, 0);
    EXPECT_TRUE(scan.results.m_Files.empty());
    EXPECT_NE(scan.out.find("#Plugins folder: " + Folder() + "\n"), std::string::npos) << scan.out;
    EXPECT_NE(scan.out.find("Found 0 candidates for scan in " + Folder() + "\n"), std::string::npos)
        << scan.out;
}

// One folder holds a bundle for each outcome, and a single scan sorts them out. The bundles differ
// from the default spec in the part under test, which ties each reject bit to one cause.
TEST_F(ScanTest, EachBundleBecomesItsComponentsOrKeepsItsReasons)
{
    // Zulu is written before Alpha so that the check of the sorted order below cannot pass by file
    // order.
    MakeScanBundle(Folder(), "Good",
                   WithSubs({{"TQC2", "Zulu", {"raPI"}, true}, {"TQC1", "Alpha", {"raPI"}, true}}));
    MakeScanBundle(Folder(), "TwoThings", WithSubs({{"TQC3", "Both", {"raPI", "nsPI"}, true}}));
    BundleSpec noInfo;
    noInfo.infoXML.clear();
    MakeScanBundle(Folder(), "NoInfo", noInfo);
    MakeScanBundle(Folder(), "WrongType", WithSubs({{"TQC1", "A", {"ofPI"}, true}}));
    // The false leaves this sub-component without process code. That is no reject reason: the
    // bundle counts as used but has no components.
    MakeScanBundle(Folder(), "NoCode", WithSubs({{"TQC1", "A", {"raPI"}, false}}));
    BundleSpec damaged;
    damaged.processXML1001 = "<?xml version=\"1.0\"?>\n<ProcessCodes><SubComponent>";
    MakeScanBundle(Folder(), "Damaged", damaged);
    BundleSpec foreign;
    foreign.affiliation = "zzzz";
    MakeScanBundle(Folder(), "Foreign", foreign);
    BundleSpec tooNew;
    tooNew.infoXML = BundleSpec::DefaultInfoXML("3.0");
    MakeScanBundle(Folder(), "TooNew", tooNew);
    BundleSpec noGUID;
    // Both versions are present but there is no product GUID, which gives bit 6 in the table
    // below.
    noGUID.infoXML =
        "<?xml version=\"1.0\"?>\n<ZefraInfo><Versions><APIVersion>9.7</APIVersion><InternalVersion>1.0"
        "</InternalVersion></Versions></ZefraInfo>\n";
    MakeScanBundle(Folder(), "NoVersions", noGUID);
    // Neither a plain file nor a plain folder is a candidate, so the count stays at 9.
    tq_test::WriteFile(Folder() + "/NotABundle.txt", "x");
    tq_test::MakeFolders(Folder() + "/Plain folder");

    ZCScanFilter filter = DefaultFilter();
    // The default filter allows raPI alone, so without this line TwoThings would give one
    // component and not two. ofPI stays out, which is why WrongType is rejected.
    filter.AddComponentType(ZCFourCC::stored_from_iter("nsPI"));
    const Scan scan = ScanFolder(Folder(), filter, 1);
    ASSERT_EQ(scan.result, 0) << scan.out;
    auto files = ByLeaf(scan.results);
    ASSERT_EQ(files.size(), 9u) << scan.out;

    struct Expect
    {
        const char* leaf;
        unsigned reasons;
        size_t components;
    } expects[] = {
        {"Good.bundle", 0, 2},
        {"TwoThings.bundle", 0, 2},
        {"NoInfo.bundle", 1u << 3, 0},
        {"WrongType.bundle", 1u << 13, 0},
        {"NoCode.bundle", 0, 0},
        {"Damaged.bundle", 1u << 4, 0},
        {"Foreign.bundle", 1u << 5, 0},
        {"TooNew.bundle", 1u << 7, 0},
        {"NoVersions.bundle", 1u << 6, 0},
    };
    for (const Expect& e : expects)
    {
        // Has to stop the test when the name is missing, as files[] would then insert a null
        // pointer and the next line would follow it.
        ASSERT_TRUE(files.count(e.leaf)) << e.leaf;
        EXPECT_EQ(files[e.leaf]->m_RejectReasons.Get(), e.reasons) << e.leaf;
        EXPECT_EQ(files[e.leaf]->m_Components.GetNumComponents(), e.components) << e.leaf;
    }
    // The six are the table rows with a bit set. Good, TwoThings and NoCode remain, with 2 + 2 + 0
    // = 4 components.
    EXPECT_EQ(scan.results.GetNumRejectedFiles(), 6u);
    EXPECT_EQ(scan.results.GetNumUsedFiles(), 3u); // NoCode is used, with no components
    EXPECT_EQ(scan.results.GetNumComponents(), 4u);

    // Sorted by short name, each with the process code read for it and the bundle's details.
    const ZCZefraComponentInfoList& good = files["Good.bundle"]->m_Components;
    EXPECT_STREQ(good.GetZefraComponentInfo(0).m_ShortName.c_str(), "Alpha");
    EXPECT_STREQ(good.GetZefraComponentInfo(1).m_ShortName.c_str(), "Zulu");
    EXPECT_EQ(good.GetZefraComponentInfo(0).m_ComponentSubType, ZCFourCC::stored_from_iter("TQC1"));
    EXPECT_EQ(good.GetZefraComponentInfo(0).m_ComponentAffiliation, ZCFourCC::stored_from_iter("ksZX"));
    EXPECT_STREQ(good.GetZefraComponentInfo(0).m_ProductGUID.c_str(), "TQ-SCAN-0001");
    EXPECT_STREQ(good.GetZefraComponentInfo(0).m_ProcCodeDesc.fProcessFunctionName.c_str(), "scan_process");

    // Two "thng" under one match: two components differing only in their type.
    const ZCZefraComponentInfoList& two = files["TwoThings.bundle"]->m_Components;
    ZefraComponentInfo first = two.GetZefraComponentInfo(0), second = two.GetZefraComponentInfo(1);
    EXPECT_NE(first.m_ComponentType, second.m_ComponentType);
    // With the types made equal, the comparison of the whole objects shows that nothing else
    // differs. The copies leave the scan results unchanged.
    second.m_ComponentType = first.m_ComponentType;
    EXPECT_TRUE(first == second);

    // The two blanks after "accepted" belong to the printed text, which is searched for exactly.
    EXPECT_NE(scan.out.find("raPI/TQC1, Good.bundle was accepted  by m_PluginScanFilter.IsAllowed"),
              std::string::npos)
        << scan.out;
    EXPECT_NE(scan.out.find("ofPI/TQC1, WrongType.bundle was rejected by m_PluginScanFilter.IsAllowed"),
              std::string::npos);
    EXPECT_NE(scan.out.find("Damaged.bundle a resource is missing"), std::string::npos);
    EXPECT_NE(scan.out.find("Good.bundle, 2 components registered"), std::string::npos);
    EXPECT_NE(scan.out.find("Found 9 candidates for scan in "), std::string::npos);
}

// Hands single files to the scanner, so no folder path is set. A wrong type and missing code both
// return -8020; the bits tell them apart, 13 for the type and none for the code. A path that does
// not exist sets bit 2.
TEST_F(ScanTest, ARejectedComponentTypeGivesNoComponentsAndItsCode)
{
    const std::string bundle =
        MakeScanBundle(Folder(), "WrongType", WithSubs({{"TQC1", "A", {"ofPI"}, true}}));
    const std::string noCode = MakeScanBundle(Folder(), "NoCode", WithSubs({{"TQC1", "A", {"raPI"}, false}}));
    ZCZefraPluginFolderScanner scanner;
    scanner.SetPluginScanFilterForFolder(DefaultFilter());
    ZCScannedFile wrong{FM::ZCStPath(bundle.c_str())};
    EXPECT_EQ(scanner.GetAvailableComponentsFromFilePath(wrong), -8020);
    EXPECT_EQ(wrong.m_RejectReasons.Get(), 1u << 13);
    ZCScannedFile none{FM::ZCStPath(noCode.c_str())};
    EXPECT_EQ(scanner.GetAvailableComponentsFromFilePath(none), -8020);
    EXPECT_EQ(none.m_RejectReasons.Get(), 0u);
    ZCScannedFile missing{FM::ZCStPath((Folder() + "/Gone.bundle").c_str())};
    EXPECT_NE(scanner.GetAvailableComponentsFromFilePath(missing), 0);
    EXPECT_EQ(missing.m_RejectReasons.Get(), 1u << 2);
}

// Top lies at depth 0. InSubFolder and Nested lie at depth 1, the latter because a bundle is
// itself a folder that gets searched. TooDeep lies at depth 2 and stays unfound even with the
// depth set to 1.
TEST_F(ScanTest, SearchDepthReachesSubFoldersAndBundlesInsideBundles)
{
    MakeScanBundle(Folder(), "Top");
    const std::string sub = Folder() + "/Vendor";
    MakeScanBundle(sub, "InSubFolder");
    MakeScanBundle(Folder() + "/Top.bundle", "Nested");
    MakeScanBundle(sub + "/Deeper", "TooDeep");

    EXPECT_EQ(ScanFolder(Folder()).results.m_Files.size(), 1u);

    ZCScanFilter filter = DefaultFilter();
    filter.SetFolderSearchDepth(1);
    const Scan scan = ScanFolder(Folder(), filter);
    ASSERT_EQ(scan.result, 0);
    auto files = ByLeaf(scan.results);
    EXPECT_EQ(files.size(), 3u);
    EXPECT_TRUE(files.count("Top.bundle") && files.count("InSubFolder.bundle") &&
                files.count("Nested.bundle"));
    EXPECT_EQ(scan.results.GetNumComponents(), 3u);
}

// A filter that lacks its types, its affiliations or its highest API version stops the scan with
// -1 before a file is recorded. A path that is no folder gives -1018 instead.
TEST_F(ScanTest, AnInvalidFilterOrFolderScansNothing)
{
    MakeScanBundle(Folder(), "Good");
    struct Case
    {
        const char* message;
        void (*change)(ZCScanFilter&);
    } cases[] = {
        {"ComponentType vector is empty\n",
         [](ZCScanFilter& f) { f.RemoveComponentType(ZCFourCC::stored_from_iter("raPI")); }},
        {"Affiliation vector is empty\n",
         [](ZCScanFilter& f)
         {
             f = ZCScanFilter();
             // The type is put back so that the affiliations are what this case finds missing.
             f.AddComponentType(ZCFourCC::stored_from_iter("raPI"));
         }},
        {"MaxAllowedAPIVersion is empty\n", [](ZCScanFilter& f) { f.SetMaxAllowedAPIVersion(ZCVersion()); }},
    };
    for (const Case& c : cases)
    {
        ZCScanFilter filter = DefaultFilter();
        c.change(filter);
        // The trace level is 0 here, so these messages are printed even without tracing.
        const Scan scan = ScanFolder(Folder(), filter);
        EXPECT_EQ(scan.result, -1) << c.message;
        EXPECT_TRUE(scan.results.m_Files.empty());
        EXPECT_NE(scan.out.find(c.message), std::string::npos) << scan.out;
    }

    tq_test::WriteFile(Folder() + "/file.txt", "x");
    const Scan file = ScanFolder(Folder() + "/file.txt", DefaultFilter(), 1);
    EXPECT_EQ(file.result, -1018);
    // The search text must keep the spelling the scanner prints.
    EXPECT_NE(file.out.find("Plugins folder IS NOT A FODLER!: " + Folder() + "/file.txt"), std::string::npos);
    EXPECT_EQ(ScanFolder(Folder() + "/missing").result, -1018);
}

TEST_F(ScanTest, TheFoldersScanViewFileLeavesExcludedBundlesOut)
{
    MakeScanBundle(Folder(), "Keep");
    MakeScanBundle(Folder(), "Drop");
    EXPECT_EQ(ScanFolder(Folder()).results.GetNumComponents(), 2u);

    // "DROP.bundle" excludes Drop.bundle, as case is ignored, while the trace shows the entry as
    // the file spells it. The excluded bundle stays in the results with bit 19 and no components.
    tq_test::WriteFile(Folder() + "/ScanView.txt", "exclude:\n  - DROP.bundle\n");
    const Scan scan = ScanFolder(Folder(), DefaultFilter(), 2);
    ASSERT_EQ(scan.result, 0);
    auto files = ByLeaf(scan.results);
    EXPECT_EQ(files["Drop.bundle"]->m_RejectReasons.Get(), 1u << 19);
    EXPECT_TRUE(files["Drop.bundle"]->m_Components.Empty());
    EXPECT_EQ(scan.results.GetNumComponents(), 1u);
    EXPECT_NE(scan.out.find("Found ScanView file\n"), std::string::npos);
    EXPECT_NE(scan.out.find("Plugin rejected by exclude filter: \"DROP.bundle\", file: "), std::string::npos)
        << scan.out;

    ZTScanRejectReasons drop(1u << 19);
    ZCPluginDiskScannerResults filtered = scan.results;
    // Removes the files that carry the given reason, which leaves Keep. It works on a copy of the
    // results.
    filtered.FilterOut(drop);
    EXPECT_EQ(filtered.m_Files.size(), 1u);
}

TEST_F(ScanTest, ComponentListsAreAppendedAfterWhatTheListHolds)
{
    MakeScanBundle(Folder(), "One");
    const Scan scan = ScanFolder(Folder());
    ZCZefraComponentInfoList list;
    ZefraComponentInfo existing;
    existing.m_ShortName = "already there";
    list.Add(existing);
    ASSERT_EQ(scan.results.GetComponentInfoList(list), 0);
    ASSERT_EQ(list.GetNumComponents(), 2u);
    EXPECT_STREQ(list.GetZefraComponentInfo(0).m_ShortName.c_str(), "already there");
    EXPECT_STREQ(list.GetZefraComponentInfo(1).m_ShortName.c_str(), "Alpha");
}

// Bits 19, 3 and 13 go in out of order and their texts come out from the lowest bit up, joined by
// single blanks.
TEST(ScanRejectReasons, TextsOfSeveralBitsInAscendingOrder)
{
    ZCFixedString<511> text;
    ScanRejectReasonsToText(ZTScanRejectReasons((1u << 19) | (1u << 3) | (1u << 13)), text);
    EXPECT_STREQ(text.c_str(), "Not a plugin No compatible hardware ScanView exclude filter");
    // Room for 15 characters: "Not a bundle" takes 12 and the blank 1, so 2 remain for the text of
    // bit 5, which is cut to "No".
    ZCFixedString<15> shortText;
    ScanRejectReasonsToText(ZTScanRejectReasons((1u << 2) | (1u << 5)), shortText);
    EXPECT_STREQ(shortText.c_str(), "Not a bundle No");
    // Bit 25 has no text. The buffer still holds the earlier result, so the empty outcome shows
    // that it is cleared.
    ScanRejectReasonsToText(ZTScanRejectReasons(1u << 25), text);
    EXPECT_STREQ(text.c_str(), "");
    // This function takes a bit number and not a mask: 20 stands for the bit 1u << 20.
    EXPECT_STREQ(ScanRejectReasonText(1), "Unknown");
    EXPECT_STREQ(ScanRejectReasonText(20), "ScanView exclude_guid filter");
}
