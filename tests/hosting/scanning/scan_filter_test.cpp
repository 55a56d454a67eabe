// The scan filter: read from the application's XML, written back, and its answers about component
// types, affiliations found in real bundles and version ranges.
#include "tests/hosting/TQScanFixtures.h"

#include "hosting/scanning/ZCScanFilter.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/scope/ZCStResContainer.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <gtest/gtest.h>

#include <string>

using namespace zxZefraV9_7;
using namespace tq_scan_test;

namespace
{

// Checks the filter that decides which components a scan may keep. Some tests parse XML into a
// tree, let the filter read it and compare its lists, limits and flags, or write them out and read
// them back. Others build a component by hand with Component and ask the filter about its type,
// sub type and versions, or open a real bundle to look for an affiliation. Several turn on the
// trace level before capturing stdout, because the trace lines are part of what they check. Code
// turns a four-letter text into the code that these lists hold.
ZCFourCC Code(const char* text)
{
    return ZCFourCC::stored_from_iter(text);
}

// The default versions lie inside the limits of DefaultFilter, internal 1.0 to 2.0 and API 9.0 to
// 9.9, so a test can vary one property at a time. The leaf of the path, TQ.bundle, turns up in the
// trace lines.
ZefraComponentInfo Component(const char* type, const char* subType, const char* internal = "1.0",
                             const char* api = "9.7")
{
    ZefraComponentInfo info;
    info.m_ComponentType = Code(type);
    info.m_ComponentSubType = Code(subType);
    info.m_InternalVersion = ZCVersion(internal);
    info.m_APIVersion = ZCVersion(api);
    info.m_PluginFilePath = FM::ZCStPath("/p/TQ.bundle");
    return info;
}

// The elements sit at different depths on purpose: APIVersion is inside Limits and one Affiliation
// inside Deep, so the filter has to find them by name. Of the three Thng entries the quoted and
// the bare raPI give the same code, which leaves two types.
const char* const kFilterXML = R"(<?xml version="1.0"?>
<Resource><Scan>
  <Version><Minimal>1.0</Minimal><Maximal>2.5.1</Maximal></Version>
  <Limits><APIVersion><Minimal>9.0</Minimal><Maximal>9.9</Maximal></APIVersion></Limits>
  <Types><Thng>'raPI'</Thng><Thng>raPI</Thng><Thng>ns</Thng></Types>
  <SubComp>TQC1</SubComp>
  <Affiliation>ksZX</Affiliation><Deep><Affiliation>test</Affiliation></Deep>
  <PluginFolderHint>MyFolder</PluginFolderHint>
  <ScanDepth>2</ScanDepth>
  <CheckInternalVersions>false</CheckInternalVersions>
  <BranchName>Beta</BranchName>
</Scan></Resource>
)";

// The tree is built into the caller's root, which has to outlive any use of its elements. A parse
// error is recorded as a failure but does not stop the test.
void Parse(const char* text, XML::CXMLElement& root)
{
    XML::CXMLTreeBuilder builder(root);
    EXPECT_EQ(builder.BuildFromSingleBuffer(text, std::char_traits<char>::length(text)), 0);
}

} // namespace

TEST_F(ScanTest, FilterReadsItsElementsAnywhereAndTracesTheVersions)
{
    XML::CXMLElement root;
    Parse(kFilterXML, root);
    ZCScanFilter filter;
    // Set before the read, because the version lines are printed while ReadFromXML runs.
    SetTraceScanLevel(1);
    testing::internal::CaptureStdout();
    filter.ReadFromXML(&root);
    const std::string out = testing::internal::GetCapturedStdout();
    // Versions are printed with four parts, the missing ones as 0: 2.5.1 becomes 2.5.1.0.
    EXPECT_NE(out.find("m_fMinAllowedInternalVersion = 1.0.0.0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("m_fMaxAllowedInternalVersion = 2.5.1.0\n"), std::string::npos);
    EXPECT_NE(out.find("m_fMaxAllowedAPIVersion = 9.9.0.0\n"), std::string::npos);

    // ASSERT, since the next lines index into the vector.
    ASSERT_EQ(filter.GetComponentTypeVector().size(), 2u);
    EXPECT_EQ(filter.GetComponentTypeVector()[0], Code("raPI"));
    // A short code is filled up with zero bytes at the end: n is 0x6E and s is 0x73, in the two
    // highest bytes.
    EXPECT_EQ(filter.GetComponentTypeVector()[1].GetValue(), 0x6E730000u);
    // The codes keep the order of the document, the nested one included.
    EXPECT_EQ(filter.GetAffiliationVector(), (ZCScanFilter::ZTFourCCVec{Code("ksZX"), Code("test")}));
    EXPECT_EQ(filter.GetSubComponentVector(), (ZCScanFilter::ZTFourCCVec{Code("TQC1")}));
    EXPECT_STREQ(filter.GetPluginFolderIndicator().c_str(), "MyFolder");
    EXPECT_STREQ(filter.GetBranchName().c_str(), "Beta");
    EXPECT_EQ(filter.GetFolderSearchDepth(), 2u);
    EXPECT_FALSE(filter.GetCheckInternalVersions());
    EXPECT_TRUE(filter.GetMinAllowedAPIVersion() == ZCVersion(9, 0));
}

TEST_F(ScanTest, FilterWritesItsListsAndReadsThemBack)
{
    XML::CXMLElement root;
    Parse(kFilterXML, root);
    ZCScanFilter filter;
    filter.ReadFromXML(&root);
    XML::CXMLElement written("ScanFilter");
    filter.WriteToXML(&written);
    std::vector<std::string> names;
    for (const XML::CXMLElement* child : written.GetSubElements())
        names.push_back(child->GetName().c_str());
    // The written layout is fixed and does not follow the source: what was read from Types comes
    // back as ThngList. CheckInternalVersions and BranchName are not among the elements.
    EXPECT_EQ(names, (std::vector<std::string>{"Version", "APIVersion", "ThngList", "SubCompList",
                                               "AffiliationList", "PluginFolderHint", "ScanDepth"}));

    // A new filter, so that a value missing from the written tree shows up as its default and not
    // as a leftover.
    ZCScanFilter back;
    back.ReadFromXML(&written);
    EXPECT_EQ(back.GetComponentTypeVector(), filter.GetComponentTypeVector());
    EXPECT_EQ(back.GetSubComponentVector(), filter.GetSubComponentVector());
    EXPECT_EQ(back.GetAffiliationVector(), filter.GetAffiliationVector());
    EXPECT_TRUE(back.GetMaxAllowedInternalVersion() == filter.GetMaxAllowedInternalVersion());
    EXPECT_TRUE(back.GetMinAllowedAPIVersion() == filter.GetMinAllowedAPIVersion());
    EXPECT_STREQ(back.GetPluginFolderIndicator().c_str(), "MyFolder");
    EXPECT_EQ(back.GetFolderSearchDepth(), 2u);
    EXPECT_TRUE(back.GetCheckInternalVersions()); // not written
    // The branch name is not written either, so Beta is lost on the way.
    EXPECT_STREQ(back.GetBranchName().c_str(), "");

    ZCScanFilter empty;
    XML::CXMLElement bare("ScanFilter");
    // A new filter already has a folder hint, V9PluginFolder, and has to be cleared of it for the
    // element to be left out. Empty lists are left out as well.
    empty.SetPluginFolderIndicator("");
    empty.WriteToXML(&bare);
    EXPECT_EQ(bare.GetSubElementCount(), 3u); // the two version pairs and the depth
}

TEST_F(ScanTest, FilterAllowsByTypeThenSubComponent)
{
    ZCScanFilter filter = DefaultFilter();
    struct Case
    {
        const char* type;
        const char* subType;
        bool withSubList;
        bool allowed;
        // The whole mask expected, so an extra reason fails the case too: bit 13 (8192) for a type
        // not listed, bit 14 (16384) for a sub type not listed.
        unsigned reasons;
    } cases[] = {
        {"raPI", "ANY1", false, true, 0},
        {"ofPI", "ANY1", false, false, 1u << 13},
        {"raPI", "TQC1", true, true, 0},
        {"raPI", "TQC2", true, false, 1u << 14},
    };
    for (const Case& c : cases)
    {
        // A copy for each case, so that a sub component added for one does not carry over to the
        // next. With no sub components listed, a sub type such as ANY1 passes.
        ZCScanFilter f = filter;
        if (c.withSubList)
            f.AddSubcomponent(Code("TQC1"));
        // Made anew here because the filter sets bits in it, and Get() should show those of this
        // case alone.
        ZTScanRejectReasons reasons;
        EXPECT_EQ(f.IsAllowed(Component(c.type, c.subType), reasons), c.allowed) << c.type << c.subType;
        EXPECT_EQ(reasons.Get(), c.reasons) << c.type << c.subType;
    }
}

TEST_F(ScanTest, FilterVersionBoundsAreInclusive)
{
    const ZCScanFilter filter = DefaultFilter(); // internal 1.0 to 2.0, API 9.0 to 9.9
    // The first two cases sit exactly on the limits. 2.0.1 is already above 2.0, as the third part
    // counts, and 10 is above 9.9 because the parts are compared as numbers, where a comparison of
    // texts would put it below.
    struct Case
    {
        const char* internal;
        const char* api;
        ZTErr result;
        const char* trace;
    } cases[] = {
        {"1.0", "9.0", 0, ""},
        {"2.0", "9.9", 0, ""},
        {"0.9", "9.7", -8018,
         "raPI/TQC1, TQ.bundle internal version (0.9.0.0) < MinAllowedInternalVersion (1.0.0.0)"},
        {"2.0.1", "9.7", -8018, ") > MaxAllowedInternalVersion (2.0.0.0)"},
        {"1.5", "8.9", -8018, " API version (8.9.0.0) < MinAllowedAPIVersion (9.0.0.0)"},
        {"1.5", "10", -8018, ") > MaxAllowedAPIVersion ("},
    };
    SetTraceScanLevel(1);
    for (const Case& c : cases)
    {
        // One capture for each case, so that a message from an earlier case cannot satisfy the
        // search.
        testing::internal::CaptureStdout();
        EXPECT_EQ(filter.IsCompatibleVersion(Component("raPI", "TQC1", c.internal, c.api)), c.result)
            << c.internal;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.trace), std::string::npos) << out;
    }
    // Internal version 7.0 is far above the limit of 2.0, yet the answer is 0: this check looks at
    // the API version alone.
    EXPECT_EQ(filter.IsZPAPICompatibleVersion(Component("raPI", "TQC1", "7.0", "9.5")), 0);
}

TEST_F(ScanTest, FilterFindsTheFirstAffiliationTheBundleHolds)
{
    BundleSpec spec;
    spec.affiliation = "efgh";
    const std::string bundle = MakeScanBundle(Folder(), "Affiliated", spec);
    RM::ZCStResContainer container(FM::ZCStPath(bundle.c_str()), ePermRead);
    ASSERT_EQ(container.GetLastErr(), 0);

    ZCScanFilter filter;
    // abcd is added first although the bundle does not hold it, so the filter has to go on to its
    // second code.
    filter.AddAffiliation(Code("abcd"));
    filter.AddAffiliation(Code("efgh"));
    ZefraComponentInfo info;
    // The trace lines name the bundle by this path.
    info.m_PluginFilePath = FM::ZCStPath(bundle.c_str());
    SetTraceScanLevel(1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(filter.IsPluginAffiliated(container.GetResContainerRef(), info), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    // The check also fills in the component: the code that was found is stored in info.
    EXPECT_EQ(info.m_ComponentAffiliation, Code("efgh"));
    const size_t notFound = out.find("Affiliation abcd was not found in " + bundle + "\n");
    const size_t found = out.find("Affiliation efgh was found in " + bundle + "\n");
    EXPECT_NE(notFound, std::string::npos) << out;
    EXPECT_NE(found, std::string::npos) << out;
    // The order of the two messages shows that codes are tried in the order they were added.
    EXPECT_LT(notFound, found);

    ZCScanFilter none;
    none.AddAffiliation(Code("zzzz"));
    ZefraComponentInfo untouched;
    EXPECT_EQ(none.IsPluginAffiliated(container.GetResContainerRef(), untouched), -8019);
    // A filter without affiliations turns the bundle down, unlike an empty sub component list,
    // which lets sub types pass.
    EXPECT_EQ(ZCScanFilter().IsPluginAffiliated(container.GetResContainerRef(), untouched), -8019);
}

TEST_F(ScanTest, FilterTestAffiliationRedirectsToTheCodeInside)
{
    BundleSpec spec;
    spec.affiliation = "test";
    const std::string bundle = MakeScanBundle(Folder(), "Tested", spec);
    // The first four characters, qrst, are taken as the real affiliation and the rest is ignored.
    // The code counts only if the bundle also holds a resource of that type, which the next line
    // adds.
    tq_test::WriteFile(bundle + "/Contents/Resources/test/1", "qrst and more");
    tq_test::WriteFile(bundle + "/Contents/Resources/qrst/1", "x");
    RM::ZCStResContainer container(FM::ZCStPath(bundle.c_str()), ePermRead);
    ZCScanFilter filter;
    filter.AddAffiliation(Code("test"));
    ZefraComponentInfo info;
    SetTraceScanLevel(1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(filter.IsPluginAffiliated(container.GetResContainerRef(), info), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(info.m_ComponentAffiliation, Code("qrst"));
    EXPECT_NE(out.find("Test Affiliation qrst was found in "), std::string::npos) << out;

    // A code naming nothing the bundle holds keeps "test".
    tq_test::WriteFile(bundle + "/Contents/Resources/test/1", "nope");
    // A second bundle in its own folder, without a qrst resource. The container opened above keeps
    // the resource list it has read, so it could not serve here.
    RM::ZCStResContainer again(FM::ZCStPath(MakeScanBundle(Folder() + "/b", "Tested", spec).c_str()),
                               ePermRead);
    tq_test::WriteFile(Folder() + "/b/Tested.bundle/Contents/Resources/test/1", "nope");
    ZefraComponentInfo other;
    // The redirect leads nowhere, but the bundle still counts as affiliated and keeps the code
    // test.
    EXPECT_EQ(filter.IsPluginAffiliated(again.GetResContainerRef(), other), 0);
    EXPECT_EQ(other.m_ComponentAffiliation, Code("test"));
}

TEST_F(ScanTest, FilterFromAMissingResourceKeepsItsDefaults)
{
    const std::string bundle = MakeScanBundle(Folder(), "NoFilter");
    RM::ZCStResContainer container(FM::ZCStPath(bundle.c_str()), ePermRead);
    ZCScanFilter filter;
    // The failed read is reported, and the two checks after it show that the filter is still
    // usable with an empty type list and its own folder hint.
    EXPECT_NE(filter.ReadFromResource(container.GetResContainerRef()), 0);
    EXPECT_TRUE(filter.GetComponentTypeVector().empty());
    EXPECT_STREQ(filter.GetPluginFolderIndicator().c_str(), "V9PluginFolder");

    const std::string application = Folder() + "/Application.app";
    // Maps the type ScanFilter to the suffix .xml, so that resource 1001 is found as
    // ScanFilter/1001.xml.
    tq_test::WriteFile(application + "/Contents/Resources/extensions.txt", "ScanFilter .xml\n");
    tq_test::WriteFile(application + "/Contents/Resources/ScanFilter/1001.xml", kFilterXML);
    RM::ZCStResContainer withFilter(FM::ZCStPath(application.c_str()), ePermRead);
    ZCScanFilter read;
    EXPECT_EQ(read.ReadFromResource(withFilter.GetResContainerRef()), 0);
    // The depth of 2 comes from the XML, so the resource was read and not just found.
    EXPECT_EQ(read.GetFolderSearchDepth(), 2u);
}
