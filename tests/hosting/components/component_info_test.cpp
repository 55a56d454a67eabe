// Component descriptions: defaults, equality, the XML and flat forms, versions from a bundle's
// description, filtering by component, the component list, and the fixture bundle's own components.
#include "tests/hosting/TQPluginFixtures.h"

#include "hosting/components/CZefraInfo.h"
#include "hosting/components/ZCZefraComponentInfoList.h"
#include "hosting/components/ZUPluginName.h"
#include "hosting/components/ZefraComponentInfo.h"
#include "hosting/loader/ZCPluginLoader.h"
#include "hosting/process/CProcessCodeManager.h"
#include "hosting/components/PluginInstance.h"
#include "pluginapi/ZPAPI_ZefraComponentInfo.h"

#include "foundation/resources/scope/ZCStResContainer.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/parse/ZUXMLWriter.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <gtest/gtest.h>

#include <string>

using namespace zxZefraV9_7;
using namespace tq_hosting_test;

namespace
{

// Checks component descriptions by building them by hand, sending them through one conversion,
// comparison or filter at a time, and comparing what comes back. Small builders give either a
// description with three fields set or a full one, and a text round trip stands in for storing XML
// in a file. The later tests work on lists of such descriptions and on version data read from a
// bundle's resources. The last test joins these steps: it loads the fixture bundle, reads two
// components from it, and writes the list to XML and back.
ZCFourCC Code(const char* text)
{
    return ZCFourCC::stored_from_iter(text);
}

// Fields not named here keep their constructor defaults, so two results differ only by type, sub
// type and short name.
ZefraComponentInfo Named(const char* type, const char* subType, const char* name)
{
    ZefraComponentInfo info;
    info.m_ComponentType = Code(type);
    info.m_ComponentSubType = Code(subType);
    info.m_ShortName = name;
    return info;
}

// A description with every field away from its default.
ZefraComponentInfo Full(const std::string& bundle)
{
    // Sixteen fields are set in all, three by Named and thirteen below. The XML test counts on
    // this: fifteen are stored and the flags are not.
    ZefraComponentInfo info = Named("raPI", "TQCM", "Compressor");
    info.m_ShellType = VSTPlugin;
    info.m_PluginFilePath = FM::ZCStPath(bundle.c_str());
    info.m_ComponentAffiliation = Code("ZXab");
    info.m_InternalVersion = ZCVersion(1, 2, 3, 4);
    info.m_APIVersion = ZCVersion(9, 7, 0, 0);
    info.m_InstanceType = eInitPluginForTest;
    info.m_ProcCodeDesc.fProcessFunctionName = "compressor_process";
    info.m_ProcCodeDesc.fProcessorFamily = ex86ProcessorFamily;
    info.m_ProcCodeDesc.fNumInputs = 2;
    info.m_ProcCodeDesc.fCycleCounts = {100};
    // One external buffer, otherwise default, so the conversions have a non-empty list to carry.
    info.m_ProcCodeDesc.fExternalBuffers.resize(1);
    // The ampersand and angle brackets are markup in XML, so this name comes back intact only if
    // the writer escapes them and the parser undoes it.
    info.m_VendorName = "Maker & Sons <Audio>";
    info.m_CategoryName = "Dynamics";
    // Sixteen different bytes show up any reordering, and 255 shows up a byte that is widened with
    // its sign.
    const unsigned char id[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 255};
    info.m_VSTClassID = ZC16BytesID(id);
    info.m_ProductGUID = "GUID-1";
    info.m_ExternalVersion = ZCVersion(2, 0, 1, 0);
    info.m_Flags = ZefraComponentInfo::kVirtualInstrumentFlag;
    return info;
}

// The element written as text and parsed again, as a stored file gives it back.
XML::CXMLElement ThroughText(const XML::CXMLElement& element)
{
    std::string text;
    XML::AppendXMLToString(text, element, false, true, 0);
    XML::CXMLElement parsed;
    XML::CXMLTreeBuilder builder(parsed);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. After a failed parse the caller still gets whatever was built,
    // and the text is printed.
    EXPECT_EQ(builder.BuildFromSingleBuffer(text.data(), text.size()), 0) << text;
    return parsed;
}

// Tests that need the bundle helpers or the m_Folder directory run under this fixture; pure value
// tests use plain TEST.
class ComponentInfoTest : public PluginBundleTest
{
};

} // namespace

TEST(ComponentInfoXMLTest, AnElementWithOnlyTheTypeKeepsEveryOtherDefault)
{
    XML::CXMLElement element("ZefraComponentInfo");
    // The component type is the one child present, so each other field has to come through the
    // read unchanged.
    element.push_back(new XML::CXMLElement("componentType", "ns"));
    ZefraComponentInfo info;
    Read_ZefraComponentInfo_FromXML(&element, info);
    ZefraComponentInfo expected;
    expected.m_ComponentType = Code("ns");
    EXPECT_EQ(info, expected);
    // A short code fills from the high byte and pads with zeros: 'n' is 0x6E and 's' is 0x73,
    // giving 0x6E730000.
    EXPECT_EQ(info.m_ComponentType.GetValue(), 0x6E730000u);
    EXPECT_EQ(info.m_ShellType, 1);
    EXPECT_EQ(info.m_InstanceType, 1);
    EXPECT_STREQ(info.m_VendorName.c_str(), "Zefra");
    EXPECT_EQ(info.m_ComponentAffiliation, Code("ksZX"));
    EXPECT_EQ(info.m_ComponentSubType, Code("????"));
}

TEST_F(ComponentInfoTest, XMLRoundTripKeepsEverythingButTheFlags)
{
    const ZefraComponentInfo info = Full(TQ_FIXTURE_PLUGIN_BUNDLE);
    XML::CXMLElement element("ZefraComponentInfo");
    Write_ZefraComponentInfo_ToXML(info, &element);
    // One child for each of the sixteen fields Full sets, less the flags.
    EXPECT_EQ(element.GetSubElementCount(), 15u);
    // The shell type and instance type are stored by name, not number. The indexes 0 and 8 also
    // pin the order in which the children are written.
    EXPECT_EQ(element.GetSubElement(0)->GetText(), "VSTPlugin");
    EXPECT_EQ(element.GetSubElement(8)->GetText(), "eInitPluginForTest");

    ZefraComponentInfo read;
    const XML::CXMLElement parsed = ThroughText(element);
    Read_ZefraComponentInfo_FromXML(&parsed, read);
    // The two differ because equality includes the flags, which the XML does not carry and which
    // come back as 0.
    EXPECT_NE(read, info);
    EXPECT_EQ(read.m_Flags, 0u);
    // With the flags copied over, equality must hold, which proves that they were the one
    // difference.
    read.m_Flags = info.m_Flags;
    EXPECT_EQ(read, info);
    // Checked by itself, so the category is covered whatever equality compares.
    EXPECT_STREQ(read.m_CategoryName.c_str(), "Dynamics");
}

TEST_F(ComponentInfoTest, FlatRecordCarriesShellTypesOneAndTwoOnly)
{
    ZefraComponentInfo info = Full(TQ_FIXTURE_PLUGIN_BUNDLE);
    // Types 1 and 2 cross as they are; 0, 3 and 4 all arrive as 0.
    for (int shellType : {0, 1, 2, 3, 4})
    {
        info.m_ShellType = shellType;
        info.m_InstanceType = 0x10001; // only the low 16 bits cross back
        ZPAPI_1::ZefraComponentInfo flat;
        info.CopyToZPAPI_1(flat);
        EXPECT_EQ(flat.fRecordVersion, 1);
        EXPECT_EQ(flat.fRecordSize, static_cast<int32_t>(sizeof(flat)));
        EXPECT_EQ(flat.fShellType, shellType == 1 || shellType == 2 ? shellType : 0);
        // The nested version record carries its own size, just as the outer record does.
        EXPECT_EQ(flat.fInternalVersion.fRecordSize, 24);
        EXPECT_STREQ(flat.fPluginFilePath, TQ_FIXTURE_PLUGIN_BUNDLE);

        ZefraComponentInfo back;
        back.InitFromZPAPI_1(flat);
        // CopyToZPAPI_1 leaves these two arrays to its caller. They are released after
        // InitFromZPAPI_1 has read them, and once per turn because each turn fills a new record.
        delete[] flat.fProcCodeDesc.fExternalRows;
        delete[] flat.fProcCodeDesc.fCycleCounts;
        EXPECT_EQ(back.m_ShellType, flat.fShellType);
        EXPECT_EQ(back.m_InstanceType, 1);
        // Product GUID and external version do not cross.
        EXPECT_TRUE(back.m_ProductGUID.empty());
        EXPECT_TRUE(back.m_ExternalVersion.Empty());
        // The two fields that the flat form may change are put back, so the comparison judges the
        // rest. The lost product GUID and external version do not matter to it.
        back.m_ShellType = info.m_ShellType;
        back.m_InstanceType = info.m_InstanceType;
        EXPECT_TRUE(back.CompareForCachePurpose(info));
    }
}

TEST(ComponentInfoCompareTest, CachePurposeIgnoresAffiliationGUIDAndExternalVersion)
{
    const ZefraComponentInfo info = Full("/tmp");
    ZefraComponentInfo other = info;
    // A changed GUID is enough to break equality but not the cache comparison, so the two must not
    // be swapped for each other.
    other.m_ProductGUID = "GUID-2";
    EXPECT_TRUE(info.CompareForCachePurpose(other));
    EXPECT_FALSE(info == other);
    // These changes come on top of the new GUID, so all three ignored fields differ at once.
    other.m_ComponentAffiliation = Code("ZXcd");
    other.m_ExternalVersion = ZCVersion(3, 0, 0, 0);
    EXPECT_TRUE(info.CompareForCachePurpose(other));
    // Starting again from info leaves a single difference for the next check.
    other = info;
    // Only the case of the first letter differs from "Compressor", so names are compared
    // case-sensitively.
    other.m_ShortName = "compressor";
    EXPECT_FALSE(info.CompareForCachePurpose(other));
    other = info;
    // The difference sits inside the nested process description, 101 against 100, so equality has
    // to look into that too.
    other.m_ProcCodeDesc.fCycleCounts = {101};
    EXPECT_FALSE(info == other);
    EXPECT_EQ(ZefraComponentInfo(), ZefraComponentInfo());
    EXPECT_STREQ(ZefraComponentInfo::TypeToString(1), "Zefra");
    EXPECT_STREQ(ZefraComponentInfo::TypeToString(3), "ZefraUtil");
    EXPECT_STREQ(ZefraComponentInfo::TypeToString(4), "UnknownType");
}

TEST(ComponentInfoFilterTest, ElementsForOtherComponentsAreRemoved)
{
    XML::CXMLElement root("GUI");
    XML::CXMLElement* both = new XML::CXMLElement("Control");
    // Comp holds a list separated by spaces, and the element stays if the component's type is one
    // of its entries.
    both->AddAttrib("Comp", "raPI nsPI");
    XML::CXMLElement* nested = new XML::CXMLElement("Knob");
    // SubComp is matched against the sub type, and nested elements are filtered as well as
    // top-level ones.
    nested->AddAttrib("SubComp", "TQCS");
    both->push_back(nested);
    XML::CXMLElement* windows = new XML::CXMLElement("Skin");
    // This element is dropped in both runs below, whichever component is asked for, because of its
    // OS attribute.
    windows->AddAttrib("OS", "Win");
    root.push_back(both);
    root.push_back(windows);
    root.push_back(new XML::CXMLElement("Plain"));

    // Filtering edits the element it is given, so each case works on its own copy of root.
    XML::CXMLElement forNetShell(root);
    EXPECT_EQ(FilterXMLByComponentInfo(Named("nsPI", "TQCM", "a"), &forNetShell), 0);
    ASSERT_EQ(forNetShell.GetSubElementCount(), 2u);
    EXPECT_STREQ(forNetShell.GetSubElement(0)->GetName().c_str(), "Control");
    EXPECT_EQ(forNetShell.GetSubElement(0)->GetSubElementCount(), 0u); // 'TQCS' is not 'TQCM'
    EXPECT_STREQ(forNetShell.GetSubElement(1)->GetName().c_str(), "Plain");

    XML::CXMLElement forOffline(root);
    // 'ofPI' is not in the Control's Comp list, so the Control goes together with its Knob,
    // although the Knob's own SubComp does match 'TQCS'.
    FilterXMLByComponentInfo(Named("ofPI", "TQCS", "a"), &forOffline);
    ASSERT_EQ(forOffline.GetSubElementCount(), 1u);
    EXPECT_STREQ(forOffline.GetSubElement(0)->GetName().c_str(), "Plain");
}

TEST(ComponentInfoListTest, ListOperations)
{
    ZCZefraComponentInfoList list;
    // Filled with recognisable values, to show that a failed lookup leaves the output as it was.
    ZefraComponentInfo out = Named("xxxx", "yyyy", "untouched");
    EXPECT_EQ(list.GetZefraComponentInfo(Code("raPI"), Code("TQCM"), out), -8006);
    EXPECT_STREQ(out.m_ShortName.c_str(), "untouched");

    list.Add(Named("raPI", "TQCM", "Mono"));
    list.Add(Named("nsPI", "TQCM", "Net"));
    ZCZefraComponentInfoList front;
    front.Add(Named("raPI", "TQCS", "Stereo"));
    front.Add(Named("ofPI", "TQCO", "Offline"));
    // Adding a whole list puts it in front of the present entries and keeps its inner order, while
    // adding a single description appends it.
    list.Add(front);
    const char* const order[] = {"Stereo", "Offline", "Mono", "Net"};
    ASSERT_EQ(list.GetNumComponents(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_STREQ(list.GetZefraComponentInfo(i).m_ShortName.c_str(), order[i]);

    EXPECT_EQ(list.GetZefraComponentInfo(Code("nsPI"), Code("TQCM"), out), 0);
    EXPECT_STREQ(out.m_ShortName.c_str(), "Net");
    // Mono at 2 and Net at 3 share this sub type; the first match is returned.
    EXPECT_EQ(list.GetZefraComponentIndex(Code("TQCM")), 2);
    // The ID is made from an 'nsPI' description, yet it finds Mono at 2 and not Net at 3. The
    // component type and short name do not take part in the match, so the first entry with the
    // same sub type, class ID and vendor wins.
    EXPECT_EQ(list.GetZefraComponentIndexByID(ZCPluginUniqueID(Named("nsPI", "TQCM", "x"))), 2);
    // The vendor name is matched case-sensitively: "zefra" finds nothing and gives -1, while
    // "Zefra" on the next line finds Offline at 1.
    EXPECT_EQ(list.GetZefraComponentIndexByID(ZCPluginUniqueID(Code("TQCM"), ZC16BytesID(), "zefra")), -1);
    EXPECT_EQ(list.GetZefraComponentIndexByID(ZCPluginUniqueID(Code("TQCO"), ZC16BytesID(), "Zefra")), 1);

    ZCZefraComponentInfoList adjusted = list;
    // Only entries of the given type change: Stereo gets a new sub type and the suffix after a
    // space, while Offline, an 'ofPI' entry, keeps its sub type. The work is done on a copy
    // because list is still needed below.
    adjusted.AdjustToNetShell(Code("raPI"), 1, "NS");
    EXPECT_EQ(adjusted.GetZefraComponentInfo(0).m_ComponentSubType, Code("URDT"));
    EXPECT_STREQ(adjusted.GetZefraComponentInfo(0).m_ShortName.c_str(), "Stereo NS");
    EXPECT_EQ(adjusted.GetZefraComponentInfo(1).m_ComponentSubType, Code("TQCO"));
    // With a null suffix the sub type changes but the name stays as it was.
    adjusted.AdjustToNetShell(Code("nsPI"), -1, nullptr);
    EXPECT_EQ(adjusted.GetZefraComponentInfo(3).m_ComponentSubType, Code("SPBL"));
    EXPECT_STREQ(adjusted.GetZefraComponentInfo(3).m_ShortName.c_str(), "Net");

    ZCZefraComponentInfoList sorted = list;
    // Entries are ordered by short name. The sorted copy is used again for the XML part.
    sorted.Sort();
    const char* const byName[] = {"Mono", "Net", "Offline", "Stereo"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_STREQ(sorted.GetZefraComponentInfo(i).m_ShortName.c_str(), byName[i]);

    // Returns how many entries were removed, here Stereo and Mono. The remaining ones keep their
    // order.
    EXPECT_EQ(list.FilterOut(Code("raPI")), 2u);
    ASSERT_EQ(list.GetNumComponents(), 2u);
    EXPECT_STREQ(list.GetZefraComponentInfo(0).m_ShortName.c_str(), "Offline");
    EXPECT_STREQ(list.GetZefraComponentInfo(1).m_ShortName.c_str(), "Net");
    // Index 7 is past the end of a two-entry list, and the call changes nothing.
    list.RemoveZefraComponentInfo(7);
    list.RemoveSubComponentInfo(Code("TQCO"));
    ASSERT_EQ(list.GetNumComponents(), 1u);
    EXPECT_STREQ(list.GetZefraComponentInfo(0).m_ShortName.c_str(), "Net");

    // XML: only "ZefraComponentInfo" children are read, appended to what the list holds.
    XML::CXMLElement zpapis("ZPAPIs");
    zpapis.push_back(new XML::CXMLElement("Other"));
    // The four entries are appended after "Other", which makes five children.
    sorted.WriteToXML(&zpapis);
    EXPECT_EQ(zpapis.GetSubElementCount(), 5u);
    // The list still holds Net, so the four entries read are added behind it. Index 1 is then
    // Mono, the first in sorted order.
    list.ReadFromXML(&zpapis);
    ASSERT_EQ(list.GetNumComponents(), 5u);
    EXPECT_STREQ(list.GetZefraComponentInfo(1).m_ShortName.c_str(), "Mono");
}

TEST(ComponentInfoListTest, ChannelFormatsAreAppendedToNames)
{
    // Equal counts give one label and different counts give two. Zero inputs leave the output
    // label alone, but zero outputs show as "?", as does a count without a label such as 3. A long
    // name falls back to a short label: 24 characters plus " Mono/Stereo" make 36, over the limit
    // of 31, while " [M/S]" makes 30. With 29 characters even that is too long, and the name stays
    // unchanged.
    struct Case
    {
        const char* name;
        unsigned inputs;
        unsigned outputs;
        const char* result;
    } cases[] = {
        {"Comp", 1, 1, "Comp Mono"},
        {"Comp", 1, 2, "Comp Mono/Stereo"},
        {"Comp", 0, 2, "Comp Stereo"},
        {"Comp", 2, 0, "Comp Stereo/?"},
        {"Comp", 5, 6, "Comp 5.0/5.1"},
        {"Comp", 3, 3, "Comp ?"},
        {"ABCDEFGHIJKLMNOPQRSTUVWX", 1, 2, "ABCDEFGHIJKLMNOPQRSTUVWX [M/S]"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABC", 1, 2, "ABCDEFGHIJKLMNOPQRSTUVWXYZABC"},
    };
    for (const Case& c : cases)
    {
        ZCFixedString<31> name(c.name);
        EXPECT_STREQ(AddMonoStereoToPluginName(name, c.inputs, c.outputs).c_str(), c.result);
    }
    ZCZefraComponentInfoList list;
    ZefraComponentInfo info = Named("raPI", "TQCM", "Gate");
    info.m_ProcCodeDesc.fNumInputs = 2;
    // Side-chain inputs are subtracted first: 2 inputs less 1 side chain leave 1, and with 1
    // output the label is Mono.
    info.m_ProcCodeDesc.fNumSideChainInputs = 1;
    info.m_ProcCodeDesc.fNumOutputs = 1;
    list.Add(info);
    list.AddMonoStereoToNames();
    EXPECT_STREQ(list.GetZefraComponentInfo(0).m_ShortName.c_str(), "Gate Mono");
}

TEST_F(ComponentInfoTest, VersionsFromTheBundleDescription)
{
    // Has versions and a vendor but no product GUID, which is what separates the two readers
    // below.
    const char* const withoutGUID = "<ZefraInfo><Versions><APIVersion>9.7</APIVersion>"
                                    "<InternalVersion>1.5</InternalVersion></Versions>"
                                    "<PluginExternalVersion>3.1</PluginExternalVersion>"
                                    "<VendorName>Other</VendorName></ZefraInfo>";
    RM::ZCStResContainer container(FM::ZCStPath(MakeBundle(m_Folder.path(), "NoGUID", withoutGUID).c_str()),
                                   ePermRead, 0);
    ASSERT_TRUE(container.IsValid());
    const ZCFixedString<31> type(XinfResType);

    ZefraComponentInfo strict;
    // The missing GUID makes this reader fail, but only after it has stored the three versions.
    // The vendor is still the default, so a caller must not take a failed read for an unchanged
    // description.
    EXPECT_EQ(GetPluginVersionsFromXInfResource(container.GetResContainerRef(), type, 1000, strict), -6004);
    EXPECT_EQ(strict.m_APIVersion, ZCVersion(9, 7, 0, 0));
    EXPECT_EQ(strict.m_InternalVersion, ZCVersion(1, 5, 0, 0));
    EXPECT_EQ(strict.m_ExternalVersion, ZCVersion(3, 1, 0, 0));
    EXPECT_STREQ(strict.m_VendorName.c_str(), "Zefra");

    ZefraComponentInfo lenient;
    // This reader accepts a description without a GUID and goes on to take the vendor name.
    EXPECT_EQ(GetZPAPIVersionsFromXInfResource(container.GetResContainerRef(), type, 1000, lenient), 0);
    EXPECT_EQ(lenient.m_ExternalVersion, ZCVersion(3, 1, 0, 0));
    EXPECT_STREQ(lenient.m_VendorName.c_str(), "Other");

    ZefraComponentInfo missing;
    // There is no resource 1001 in this bundle, and here a failure leaves the description at its
    // defaults.
    EXPECT_NE(GetPluginVersionsFromXInfResource(container.GetResContainerRef(), type, 1001, missing), 0);
    EXPECT_EQ(missing, ZefraComponentInfo());

    // A named element, to show that a failed read does not replace the caller's element.
    XML::CXMLElement untouched("kept");
    EXPECT_NE(GetAndFilterXMLResourceByComponentInfo(container.GetResContainerRef(), type, 1001, missing,
                                                     untouched),
              0);
    EXPECT_STREQ(untouched.GetName().c_str(), "kept");
    XML::CXMLElement filtered;
    EXPECT_EQ(
        GetAndFilterXMLResourceByComponentInfo(container.GetResContainerRef(), type, 1000, missing, filtered),
        0);
    EXPECT_STREQ(filtered.GetName().c_str(), "ZefraInfo");
}

TEST(PluginInstanceTest, AFreshRecordHasNoObjectsAndSharesTextures)
{
    // A const object without an initialiser compiles only because the record type supplies its own
    // defaults.
    const PluginInstance record;
    EXPECT_EQ(record.fComponentInfo, ZefraComponentInfo());
    EXPECT_EQ(record.fHostLoader, nullptr);
    EXPECT_EQ(record.fBundleRef, nullptr);
    EXPECT_EQ(record.fAlgorithm, nullptr);
    EXPECT_EQ(record.fAlgorithmResContainer, nullptr);
    EXPECT_EQ(record.fGUI, nullptr);
    EXPECT_EQ(record.fGUIResContainer, nullptr);
    EXPECT_EQ(record.fReserved, nullptr);
    EXPECT_TRUE(record.fSharedTextures);
}

// The fixture bundle as a user meets it: loaded with its framework library, asked through its
// bound slot, and its components, read from its own resources, kept in a list that survives XML.
TEST_F(ComponentInfoTest, FixtureBundleComponentsSurviveAnXMLRoundTrip)
{
    ZCPluginLoader loader;
    ASSERT_EQ(loader.LoadPlugin(FM::ZCStPath(TQ_FIXTURE_PLUGIN_BUNDLE)), 0);
    EXPECT_EQ(FrameworkCalls(TQ_FIXTURE_ZEFRALIB), 1);
    // The slot is called through this type without any check by the compiler, so it must match the
    // entry point's real parameters.
    typedef int (*GetInfoInt)(void*, uint32_t, int32_t*, long);
    PluginInstance record;
    // Starts at 0, so the 2 expected below can only come from the plug-in's answer.
    int32_t inputs = 0;
    ASSERT_EQ(loader.GetFuncPtrs().GetSlotAs<GetInfoInt>(ZCZefraAPIFuncPtrs::eZP_GetPluginInfo_int32_t)(
                  &record, 0x696E7075, &inputs, 0),
              0);
    EXPECT_EQ(inputs, 2);

    RM::ZCStResContainer container(FM::ZCStPath(TQ_FIXTURE_PLUGIN_BUNDLE), ePermRead, 0);
    ASSERT_TRUE(container.IsValid());
    ZCZefraComponentInfoList components;
    for (const char* subType : {"TQCM", "TQCS"})
    {
        // The sub type doubles as the short name, which keeps the two entries apart.
        ZefraComponentInfo info = Named("raPI", subType, subType);
        info.m_PluginFilePath = FM::ZCStPath(TQ_FIXTURE_PLUGIN_BUNDLE);
        // This is the reader that fails without a product GUID; the fixture bundle has one, so 0
        // is expected.
        ASSERT_EQ(GetPluginVersionsFromXInfResource(container.GetResContainerRef(),
                                                    ZCFixedString<31>(XinfResType), kXinfResID, info),
                  0);
        // A new manager each turn, so that exactly one description is expected and index 0 belongs
        // to this component.
        CProcessCodeManager manager;
        ASSERT_EQ(manager.ReadProcCodeDescForComponent(info, container.GetResContainerRef()), 0);
        ASSERT_EQ(manager.fDescriptions.size(), 1u);
        info.m_ProcCodeDesc = manager.fDescriptions[0];
        components.Add(info);
    }
    // A reference into the list, so the list must not be changed while first is in use.
    const ZefraComponentInfo& first = components.GetZefraComponentInfo(0);
    EXPECT_EQ(first.m_APIVersion, ZCVersion(9, 7, 0, 0));
    EXPECT_STREQ(first.m_ProductGUID.c_str(), "TQ-FIXTURE-0001");
    EXPECT_STREQ(first.m_VendorName.c_str(), "Zefra Fixtures");
    EXPECT_STREQ(first.m_ProcCodeDesc.fProcessFunctionName.c_str(), "tq_fixture_process");
    EXPECT_EQ(first.m_ProcCodeDesc.fCycleCounts, std::vector<int>({400}));
    EXPECT_FALSE(first.m_ProcCodeDesc.fMIDIInput);

    XML::CXMLElement zpapis("ZPAPIs");
    components.WriteToXML(&zpapis);
    const XML::CXMLElement parsed = ThroughText(zpapis);
    ZCZefraComponentInfoList read;
    read.ReadFromXML(&parsed);
    // ASSERT stops the test here if the count is wrong, before the loop indexes the list.
    ASSERT_EQ(read.GetNumComponents(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(read.GetZefraComponentInfo(i), components.GetZefraComponentInfo(i));
}
