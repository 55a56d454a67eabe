// Process-code descriptors: a component's descriptions read from "ProcessXML" resources of bundles
// made here, the choice of code for a processor, processor names, DSP requirements and flat forms.
#include "tests/hosting/TQPluginFixtures.h"

#include "hosting/components/ZefraComponentInfo.h"
#include "hosting/process/CProcessCodeManager.h"
#include "hosting/process/ZUExternBuff.h"
#include "pluginapi/ZPAPI_CProcCodeDesc.h"
#include "pluginapi/ZPAPI_SDSPReqRes.h"

#include "foundation/base/ZCFixedString.h"
#include "foundation/resources/scope/ZCStResContainer.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <gtest/gtest.h>

#include <string>

using namespace zxZefraV9_7;
using namespace tq_hosting_test;

namespace
{

ZCFourCC Code(const char* text)
{
    return ZCFourCC::stored_from_iter(text);
}

ZefraComponentInfo Component(const char* type, const char* subType)
{
    ZefraComponentInfo info;
    info.m_ComponentType = Code(type);
    info.m_ComponentSubType = Code(subType);
    return info;
}

// Resource 1000 holds the sub-components and the templates, 1001 the final descriptions.
const char* const kTemplates = R"(<?xml version="1.0"?>
<ProcessCodes>
  <SubComponent>
    <SubComponentType>TQC?</SubComponentType>
    <ProcessCodeMatch>
      <thng>raPI</thng>
      <ProcessCodeDescriptionID>base</ProcessCodeDescriptionID>
      <ProcessCodeDescriptionID>more</ProcessCodeDescriptionID>
      <ProcessCodeDescriptionID final="yes">keeps</ProcessCodeDescriptionID>
      <ProcessCodeDescriptionID final="yes">replaces</ProcessCodeDescriptionID>
    </ProcessCodeMatch>
    <ProcessCodeMatch>
      <thng>nsPI</thng>
      <ProcessCodeDescriptionID final="yes">network</ProcessCodeDescriptionID>
    </ProcessCodeMatch>
  </SubComponent>
  <SubComponent>
    <SubComponentType>ZZZZ</SubComponentType>
    <ProcessCodeMatch><thng>raPI</thng><ProcessCodeDescriptionID final="yes">other</ProcessCodeDescriptionID></ProcessCodeMatch>
  </SubComponent>
  <ProcessCodeDescription ID="base">
    <ProcessorFamily>x86</ProcessorFamily>
    <States>16</States>
    <NumInputs>3</NumInputs>
    <NumSideChainInputs>1</NumSideChainInputs>
    <ExternalReq><memSpace>XMEM</memSpace><theSize>256</theSize><accessCount>2</accessCount><cyclic/></ExternalReq>
    <ExternalReq><memSpace>'YMEM'</memSpace><theSize>64</theSize><accessCount>1</accessCount><DRAM/></ExternalReq>
  </ProcessCodeDescription>
  <ProcessCodeDescription ID="more" OS="Win"><States>999</States></ProcessCodeDescription>
  <ProcessCodeDescription ID="more"><Coefs>32</Coefs><resID>-ResBase</resID></ProcessCodeDescription>
</ProcessCodes>
)";

// The IDs here are the ones marked final in the templates. "keeps" has no ExternalReq and
// "replaces" has one, which decides whose buffers each ends up with. UnknownChild stands before
// MIDIInput, so a read that stopped at an unknown element would lose the MIDI flag.
const char* const kFinals = R"(<?xml version="1.0"?>
<ProcessCodes>
  <ProcessCodeDescription ID="keeps">
    <ProcessFunctionName>keeps_process</ProcessFunctionName>
    <resID>ResBase</resID>
    <CanRunOn><ProcessorSpecific>Pentium</ProcessorSpecific><CycleCount>300</CycleCount></CanRunOn>
  </ProcessCodeDescription>
  <ProcessCodeDescription ID="replaces">
    <ProcessFunctionName>replaces_process</ProcessFunctionName>
    <ExternalReq><memSpace>EMEM</memSpace><theSize>8</theSize><accessCount>4</accessCount><memAlign>16</memAlign></ExternalReq>
    <CanRunOn><ProcessorSpecific>Generic</ProcessorSpecific><CycleCount>500</CycleCount></CanRunOn>
    <UnknownChild>ignored</UnknownChild>
    <MIDIInput>yes</MIDIInput>
  </ProcessCodeDescription>
  <ProcessCodeDescription ID="network"><ProcessFunctionName>network_process</ProcessFunctionName></ProcessCodeDescription>
  <ProcessCodeDescription ID="other"><ProcessFunctionName>other_process</ProcessFunctionName></ProcessCodeDescription>
</ProcessCodes>
)";

// Builds bundles on disk and keeps the latest one open. Bundle returns a reference taken from
// m_Container, so that reference must not be used after the next Bundle call, which deletes the
// container behind it.
class ProcessCodeTest : public PluginBundleTest
{
protected:
    // A bundle with the two resources (an empty text leaves a resource out) and its container open.
    RM::ZTResContainerType Bundle(const std::string& name, const std::string& templates,
                                  const std::string& finals)
    {
        const std::string bundle = MakeBundle(m_Folder.path(), name, "");
        if (!templates.empty())
            tq_test::WriteFile(bundle + "/Contents/Resources/ProcessXML/1000.xml", templates);
        if (!finals.empty())
            tq_test::WriteFile(bundle + "/Contents/Resources/ProcessXML/1001.xml", finals);
        m_Container.reset(new RM::ZCStResContainer(FM::ZCStPath(bundle.c_str()), ePermRead, 0));
        EXPECT_TRUE(m_Container->IsValid());
        return m_Container->GetResContainerRef();
    }

    std::unique_ptr<RM::ZCStResContainer> m_Container;
};

} // namespace

// The subtype picks a SubComponent, the type picks a ProcessCodeMatch through its thng, the
// unmarked IDs are applied as templates, and each ID marked final gives one description. For raPI
// and "TQCM" that means base and more, then keeps and replaces: 2 descriptions, in that order.
TEST_F(ProcessCodeTest, SubtypeWildcardsPickTheSubComponentAndFinalsAreReadOverTheTemplates)
{
    RM::ZTResContainerType container = Bundle("Codes", kTemplates, kFinals);
    // A question mark matches from either side. "TQCM" relies on the one in the pattern "TQC?";
    // "TQ?Q" also meets the pattern's C with its own question mark in third place.
    for (const char* subType : {"TQCM", "TQCS", "TQCX", "TQ?Q"})
    {
        CProcessCodeManager manager;
        // Must be set before the read, which turns the texts "ResBase" and "-ResBase" into
        // numbers.
        manager.fResBase = 1200;
        ASSERT_EQ(manager.ReadProcCodeDescForComponent(Component("raPI", subType), container), 0);
        ASSERT_EQ(manager.fDescriptions.size(), 2u) << subType;
        const CProcCodeDesc& keeps = manager.fDescriptions[0];
        const CProcCodeDesc& replaces = manager.fDescriptions[1];
        EXPECT_STREQ(keeps.fProcessFunctionName.c_str(), "keeps_process");
        EXPECT_STREQ(replaces.fProcessFunctionName.c_str(), "replaces_process");

        // Both templates apply in order; the "Win" variant is filtered out.
        for (const CProcCodeDesc* desc : {&keeps, &replaces})
        {
            // The 16 comes from base. The Win entry, which shares the ID "more", would have made
            // it 999; the entry without an OS adds the 32 coefficients.
            EXPECT_EQ(desc->fStates, 16);
            EXPECT_EQ(desc->fCoefs, 32);
            EXPECT_EQ(desc->fNumInputs, 3);
            EXPECT_EQ(desc->fProcessorFamily, ex86ProcessorFamily);
        }
        // The template's "-ResBase" gives -1200 to both; the resID that keeps has of its own then
        // overrides it with 1200.
        EXPECT_EQ(keeps.fResID, 1200);
        EXPECT_EQ(replaces.fResID, -1200);

        // Without its own "ExternalReq" a final keeps the template's buffers; with one it replaces them.
        ASSERT_EQ(keeps.fExternalBuffers.size(), 2u);
        EXPECT_EQ(keeps.fExternalBuffers[0].memSpace, Code("XMEM"));
        EXPECT_EQ(keeps.fExternalBuffers[0].flags, CProcCodeDesc::SExternBuffDesc::kCyclic);
        // The resource writes this code in quotes, as 'YMEM', and the quotes must not become part
        // of it.
        EXPECT_EQ(keeps.fExternalBuffers[1].memSpace, Code("YMEM"));
        EXPECT_EQ(keeps.fExternalBuffers[1].flags, CProcCodeDesc::SExternBuffDesc::kDRAM);
        EXPECT_EQ(keeps.ExtAccessCount(), 3u);
        ASSERT_EQ(replaces.fExternalBuffers.size(), 1u);
        EXPECT_EQ(replaces.fExternalBuffers[0].memSpace, Code("EMEM"));
        EXPECT_EQ(replaces.fExternalBuffers[0].memAlign, 16u);
        EXPECT_TRUE(replaces.fMIDIInput);
    }

    CProcessCodeManager network;
    ASSERT_EQ(network.ReadProcCodeDescForComponent(Component("nsPI", "TQCM"), container), 0);
    ASSERT_EQ(network.fDescriptions.size(), 1u);
    EXPECT_STREQ(network.fDescriptions[0].fProcessFunctionName.c_str(), "network_process");

    // "TQD1" differs from "TQC?" in the third character and "TQ" is too short. Neither is an
    // error: the read returns 0 and adds nothing.
    CProcessCodeManager none;
    EXPECT_EQ(none.ReadProcCodeDescForComponent(Component("raPI", "TQD1"), container), 0);
    EXPECT_EQ(none.ReadProcCodeDescForComponent(Component("raPI", "TQ"), container), 0);
    EXPECT_TRUE(none.fDescriptions.empty());
}

// Looks up processors in keeps, which lists Pentium with 300 cycles, and in replaces, which lists
// Generic with 500. The first number of a processor spec is the family, 3 for x86; the second is
// the model, 0 for generic and 3 for Pentium.
TEST_F(ProcessCodeTest, CodeIsChosenByProcessorModel)
{
    CProcessCodeManager manager;
    ASSERT_EQ(manager.ReadProcCodeDescForComponent(Component("raPI", "TQCM"),
                                                   Bundle("Choose", kTemplates, kFinals)),
              0);
    const CProcCodeDesc& pentiumOnly = manager.fDescriptions[0];
    const CProcCodeDesc& generic = manager.fDescriptions[1];
    SProcessorSpec matched;
    int cycles = 0;

    EXPECT_FALSE(pentiumOnly.CyclesForSpecificProcessor(SProcessorSpec(3, 2), matched, cycles)); // 486
    EXPECT_EQ(cycles, -1);
    EXPECT_TRUE(pentiumOnly.CyclesForSpecificProcessor(SProcessorSpec(3, 3), matched, cycles));
    EXPECT_EQ(cycles, 300);
    for (int model = 0; model < 5; ++model)
    {
        EXPECT_TRUE(generic.CyclesForSpecificProcessor(SProcessorSpec(3, model), matched, cycles)) << model;
        // matched receives the entry that served the request, here the generic model 0, and not
        // the model asked for.
        EXPECT_EQ(matched, SProcessorSpec(3, 0));
        EXPECT_EQ(cycles, 500);
    }

    // The first description that runs on a 486 is the generic one.
    SDSPReqRes record;
    EXPECT_TRUE(manager.GetDSPReqResForSpecificProcessor(SProcessorSpec(3, 2), record));
    EXPECT_EQ(record.fCycleCount, 500);
    // The record, in contrast, carries the processor asked for and not the generic entry that
    // matched.
    EXPECT_EQ(record.fProcSpec, SProcessorSpec(3, 2));
    EXPECT_EQ(record.fInternalX, 16);
    EXPECT_EQ(record.fInternalY, 32);
    // Side-chain inputs come last: 3 inputs less 1 side-chain input leave channels 0 and 1, so the
    // side chain starts at 2.
    EXPECT_EQ(record.fFirstSideChainChannel, 2);
    ASSERT_EQ(record.fExternalBuffers.size(), 1u);
    EXPECT_EQ(record.fExternalBuffers[0].Count, 8);
    EXPECT_EQ(record.fExternalBuffers[0].lNumAccessesPerSample, 4);

    // Another family: nothing runs, the record stays.
    SDSPReqRes untouched;
    // A marker: comparing the whole record after the failed request shows that nothing in it was
    // written.
    untouched.fInternalP = 77;
    EXPECT_FALSE(manager.GetDSPReqResForSpecificProcessor(SProcessorSpec(2, 1), untouched));
    EXPECT_EQ(untouched, SDSPReqRes(77, 0, SProcessorSpec()));

    // The Pentium entry of the first description answers for model 3. It does not serve model 1,
    // so the generic entry of the second description does, and matched becomes (3, 0).
    EXPECT_TRUE(manager.CanRunOnSpecificProcessor(SProcessorSpec(3, 3), matched));
    EXPECT_EQ(matched, SProcessorSpec(3, 3));
    EXPECT_TRUE(manager.CanRunOnSpecificProcessor(SProcessorSpec(3, 1), matched));
    EXPECT_EQ(matched, SProcessorSpec(3, 0));
    SProcessorSpec weakest;
    EXPECT_TRUE(manager.FindWeakestProcessor(weakest));
    EXPECT_EQ(weakest, SProcessorSpec(3, 0));

    manager.FixCodeNum(0, 4096); // the descriptions' resource id is 0 without a resource base
    EXPECT_EQ(manager.fDescriptions[0].fInternalP, 4096);
}

// Three reads fail in turn on one manager: without 1001, without 1000, and with a 1000 whose
// elements are not closed. The list holds a marker from the start, so one check at the end covers
// what the three left behind.
TEST_F(ProcessCodeTest, MissingOrDamagedResourcesGiveTheResourceCodeAndKeepTheList)
{
    CProcessCodeManager manager;
    CProcCodeDesc kept;
    kept.fProcessFunctionName = "kept";
    manager.fDescriptions.push_back(kept);

    EXPECT_NE(
        manager.ReadProcCodeDescForComponent(Component("raPI", "TQCM"), Bundle("No1001", kTemplates, "")), 0);
    EXPECT_NE(manager.ReadProcCodeDescForComponent(Component("raPI", "TQCM"), Bundle("No1000", "", kFinals)),
              0);
    EXPECT_NE(manager.ReadProcCodeDescForComponent(
                  Component("raPI", "TQCM"), Bundle("Damaged", "<ProcessCodes><SubComponent>", kFinals)),
              0);
    ASSERT_EQ(manager.fDescriptions.size(), 1u);
    EXPECT_EQ(manager.fDescriptions[0], kept);
}

// Children are read in order: Unknown is skipped, States gives 12, and the read ends at Coefs
// because "twelve" is no number. NumInputs comes after it and keeps 0, although its own text is
// valid.
TEST(ProcessCodeDescTest, ReadingStopsAtAChildThatDoesNotReadAndKeepsWhatWasRead)
{
    XML::CXMLElement element("ProcessCodeDescription");
    element.push_back(new XML::CXMLElement("Unknown", "x"));
    element.push_back(new XML::CXMLElement("States", "12"));
    element.push_back(new XML::CXMLElement("CanRunOn"));
    element.GetSubElements().back()->push_back(new XML::CXMLElement("ProcessorSpecific", "Pentium"));
    element.push_back(new XML::CXMLElement("Coefs", "twelve"));
    element.push_back(new XML::CXMLElement("NumInputs", "2"));
    CProcCodeDesc desc;
    desc.ReadFromXML(&element);
    EXPECT_EQ(desc.fStates, 12);
    EXPECT_TRUE(desc.fCycleCounts.empty()); // no family read yet: the model name means nothing
    EXPECT_EQ(desc.fCoefs, 0);
    EXPECT_EQ(desc.fNumInputs, 0);
}

// Sends one filled description through XML and back, then through the flat record and back, and
// compares whole objects. A field added to the description needs a value here, or its loss on
// either route goes unnoticed.
TEST(ProcessCodeDescTest, XMLAndFlatFormsKeepEveryField)
{
    CProcCodeDesc desc;
    desc.fResType = Code("TQCp");
    desc.fResID = -3;
    desc.fProcessFunctionName = "a_process_function";
    desc.fProcessorFamily = ePPCProcessorFamily;
    desc.fStates = 1;
    desc.fCoefs = 2;
    desc.fInternalP = 3;
    desc.fMaxSampleRate = 192000;
    desc.fNumInputs = 4;
    desc.fNumSideChainInputs = 1;
    desc.fNumOutputs = 2;
    // The -1 sits between two counts so that its place is tested too: dropping it would move 250
    // from index 2 to index 1.
    desc.fCycleCounts = {100, -1, 250};
    desc.fIdleCodeResID = 9;
    desc.fIdleInternalP = 10;
    desc.fMIDIInput = true;
    CProcCodeDesc::SExternBuffDesc buffer;
    buffer.memSpace = Code("LMEM");
    buffer.theSize = 1024;
    buffer.accessCount = 2;
    buffer.flags = 3;
    buffer.memAlign = 8;
    desc.fExternalBuffers = {buffer, buffer};

    XML::CXMLElement element("ProcessCodeDescription");
    desc.WriteToXML(&element);
    CProcCodeDesc fromXML;
    fromXML.ReadFromXML(&element);
    EXPECT_EQ(fromXML, desc);

    ZPAPI_1::CProcCodeDesc flat = {};
    // The version belongs to the caller, so the copy has to leave this 7 alone.
    flat.fRecordVersion = 7;
    desc.CopyToZPAPI_1(flat);
    EXPECT_EQ(flat.fRecordVersion, 7);
    EXPECT_EQ(flat.fNumExternalRows, 2);
    // Rows follow one another with five values each, one per buffer field set above, so index 5 =
    // 1 * 5 + 0 is the memSpace of the second row.
    EXPECT_EQ(flat.fExternalRows[5], static_cast<int32_t>(Code("LMEM").GetValue()));
    EXPECT_EQ(flat.fNumCycleCounts, 3);
    CProcCodeDesc fromFlat;
    fromFlat.InitFromZPAPI_1(flat);
    // The arrays that CopyToZPAPI_1 allocated are the caller's to free with delete[]. Doing so
    // before the comparison also shows that fromFlat does not depend on them.
    delete[] flat.fExternalRows;
    delete[] flat.fCycleCounts;
    EXPECT_EQ(fromFlat, desc);

    ZPAPI_1::CProcCodeDesc empty = {};
    CProcCodeDesc().CopyToZPAPI_1(empty);
    EXPECT_EQ(empty.fExternalRows, nullptr);
    EXPECT_EQ(empty.fCycleCounts, nullptr);
}

// Families are 1 for 56k, 2 for PPC and 3 for x86; 0 and 4 lie just outside. In the combined name
// a model of -1, or one without a name such as 56k model 3, is left out and the family stands
// alone.
TEST(ProcessorSpecTest, NamesOfFamiliesAndModels)
{
    ZCFixedString<63> name;
    struct Case
    {
        int family;
        int model;
        const char* name;
    } cases[] = {
        {3, -1, "x86"},
        {3, 3, "x86/Pentium"},
        {2, 6, "PPC/750"},
        {1, 2, "56k/56300"},
        {1, 3, "56k"},
        {0, 0, "Unknown Processor family"},
        {4, 0, "Unknown Processor family"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(ProcessorName(SProcessorSpec(c.family, c.model), name), c.name);
    EXPECT_STREQ(ProcessorSpecificName(SProcessorSpec(3, 7)), "Unknown");
    EXPECT_STREQ(ProcessorSpecificName(SProcessorSpec(4, 0)), "Unknown Processor family");
    // An Any name means model 0 of its own family, so "AnyPPC" gives -1 for x86. "Generic" means
    // model 0 too, but the unknown family 4 still gives -1.
    EXPECT_EQ(NameToProcessorSpecific(2, "AnyPPC"), 0);
    EXPECT_EQ(NameToProcessorSpecific(3, "AnyPPC"), -1);
    EXPECT_EQ(NameToProcessorSpecific(3, "Anyx86"), 0);
    EXPECT_EQ(NameToProcessorSpecific(3, "Generic"), 0);
    EXPECT_EQ(NameToProcessorSpecific(3, "PentiumPro"), 4);
    EXPECT_EQ(NameToProcessorSpecific(4, "Generic"), -1);
    EXPECT_EQ(NameToProcessorFamily("PPC"), 2);
    EXPECT_EQ(NameToProcessorFamily("ppc"), 0);
    // The values (9, 9) reveal a write to out: processors of two families cannot be ranked, so the
    // call returns false and leaves it alone.
    SProcessorSpec out(9, 9);
    EXPECT_FALSE(WeakerProcessor(SProcessorSpec(2, 1), SProcessorSpec(3, 0), out));
    EXPECT_EQ(out, SProcessorSpec(9, 9));
    EXPECT_TRUE(WeakerProcessor(SProcessorSpec(3, 4), SProcessorSpec(3, 2), out));
    EXPECT_EQ(out, SProcessorSpec(3, 2));
}

// For external buffers the comparison is one-sided: the second record must cover those of the
// first. The first flag brings the buffers into the comparison and the second leaves fInternalP
// out of it.
TEST(DSPReqResTest, ComparisonFlatAndXMLForms)
{
    SDSPReqRes lhs(100, 2000, SProcessorSpec(3, 3));
    lhs.fInternalX = 16;
    lhs.fNumInputs = 2;
    ZPAPI_1::sEXT_BUFF buffer = EmptyExternBuff();
    buffer.MemSpace = ZPAPI_1::X_SPACE_4CC;
    buffer.Count = 256;
    buffer.refCon = 1;
    buffer.localOfs = -1;
    lhs.fExternalBuffers = {buffer, buffer};

    SDSPReqRes rhs = lhs;
    rhs.fExternalBuffers[0].Count = 128;
    // rhs still has one buffer of 256, but lhs has two of them, and a single match does not serve
    // both.
    EXPECT_FALSE(CompareDSPReqRes(lhs, rhs, true, false, true));
    EXPECT_TRUE(CompareDSPReqRes(lhs, rhs, false, false, true));

    rhs = lhs;
    rhs.fInternalP = 1;
    rhs.fExternalBuffers.pop_back();
    // fInternalP is 100 in lhs and 1 in rhs, which fails here and passes once the second flag is
    // set. The missing buffer does not count while the first flag is false.
    EXPECT_FALSE(CompareDSPReqRes(lhs, rhs, false, false, false));
    EXPECT_TRUE(CompareDSPReqRes(lhs, rhs, false, true, false));
    EXPECT_FALSE(CompareDSPReqRes(lhs, rhs, true, true, false)); // rhs lacks a buffer
    EXPECT_TRUE(CompareDSPReqRes(rhs, lhs, true, true, false));

    rhs = lhs;
    rhs.fProcSpec = SProcessorSpec(3, 1);
    EXPECT_FALSE(CompareDSPReqRes(lhs, rhs, true, false, true));
    // With both records at structure version 1, the differing models 3 and 1 no longer fail the
    // comparison.
    rhs.fStructVersion = lhs.fStructVersion = 1;
    EXPECT_TRUE(CompareDSPReqRes(lhs, rhs, true, false, true));
    lhs.fStructVersion = SDSPReqRes::kStructVersion;

    XML::CXMLElement element("DSPReqRes");
    WriteToXML_SDSPReqRes(lhs, &element);
    SDSPReqRes fromXML;
    ReadFromXML_SDSPReqRes(&element, fromXML);
    EXPECT_EQ(fromXML, lhs);

    // The external array belongs to the receiver: it is filled only when it announces the same count.
    ZPAPI_1::sEXT_BUFF array[2] = {EmptyExternBuff(), EmptyExternBuff()};
    ZPAPI_1::SDSPReqRes flat = {};
    flat.fExternalBuffers = array;
    flat.fNumExternalBuffers = 1;
    // The count of 1 does not fit the 2 buffers, so this call writes the needed count and leaves
    // the array alone.
    lhs.CopyToZPAPI_1(flat);
    EXPECT_EQ(flat.fNumExternalBuffers, 2);
    EXPECT_EQ(array[0].Count, 0);
    // The count now agrees, since the first call set it to 2, and the array is filled.
    lhs.CopyToZPAPI_1(flat);
    EXPECT_EQ(array[1].Count, 256);
    SDSPReqRes fromFlat;
    fromFlat.InitFromZPAPI_1(flat);
    EXPECT_EQ(fromFlat, lhs);

    lhs.ResetAllMembers();
    EXPECT_EQ(lhs, SDSPReqRes());
}
