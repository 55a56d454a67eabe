// The algorithm base: its description, component types, channel layouts, names, the exec callback's
// queries and the life cycle in the entry points' order, against the test plug-in's resources and
// the fake host.
#include "tests/framework/model/TQModelTestSupport.h"
#include "tests/framework/support/TQFakeFrameworkHost.h"
#include "hosting/process/ZCNativeProcessFunc.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "framework/model/algorithm/ZUComponentTypes.h"
#include "hosting/callback/ZUDSPConverters.h"

#include <cstring>
#include <vector>

namespace tq_framework_test
{
namespace
{

using namespace zxZefraV9_7;

// Adds nothing to ModelTest but a suite name. The container starts null for each test, so a test
// that skips Open gets an algorithm without resources.
class AlgorithmTest : public ModelTest
{
};

// The getters are read straight after construction, with no call to ReadAlgXML, so the constructor
// has already read the description. That is why Open has to come before MakeAlgorithm throughout
// these tests.
TEST_F(AlgorithmTest, ReadsTheTestPluginsDescriptionFilteredByComponent)
{
    Open();
    auto algorithm = MakeAlgorithm();
    EXPECT_STREQ(algorithm->GetAlgName().c_str(), "Trelliq Test Algorithm of Forty Characters");
    EXPECT_STREQ(algorithm->GetShortName().c_str(), "TTA");
    EXPECT_STREQ(algorithm->GetPluginName().c_str(), "Trelliq Test Plugin");
    EXPECT_EQ(algorithm->GetAlgType(), Code("EQ  "));
    // The algorithm's own type comes first in the list of compatible types, followed by the ones
    // the description adds.
    EXPECT_EQ(algorithm->GetPresetCompatibleTypes(), (std::vector<ZCFourCC>{Code("EQ  "), Code("Dyn ")}));
    EXPECT_EQ(algorithm->GetPresetCompatibleSubComps(), (std::vector<ZCFourCC>{Code("TQTA")}));
    // "UndoLevel" 32 after 5 keeps 5; the element for 'pDPI' (undo level 7, tempo listener) is gone.
    EXPECT_EQ(algorithm->GetUndoLevel(), 5u);
    EXPECT_EQ(algorithm->GetOptimalRefreshRate(), 30u);
    // The whole word is compared rather than single bits, so a flag set by mistake fails here as
    // well.
    EXPECT_EQ(algorithm->GetAlgFlags(),
              uint32_t(cALGORITHM::eNeedProcessThreadSafe | cALGORITHM::eIsMidiListener |
                       cALGORITHM::eUsesProcessFunctionInAlg | cALGORITHM::eUsesVecLibSetup));
    EXPECT_EQ(algorithm->GetPresetResourceNumber(), 1200);
    EXPECT_TRUE(algorithm->IsPresetFileInResource());
}

// Same bundle and same sub-type as above; the component type alone changes which element survives
// the filter, and with it the name, the undo level and the flags.
TEST_F(AlgorithmTest, TheOtherComponentTypeReadsTheElementTheFilterKeepsForIt)
{
    Open();
    auto algorithm = MakeAlgorithm(TestComponent(kTDMCompType4CC));
    EXPECT_STREQ(algorithm->GetAlgName().c_str(), "Dropped for every other component type");
    EXPECT_EQ(algorithm->GetUndoLevel(), 7u);
    EXPECT_TRUE(algorithm->HasAlgFlag(cALGORITHM::eIsTempoListener));
}

// What an algorithm holds when its description cannot be read.
void ExpectDefaults(const cALGORITHM& algorithm)
{
    // Four question marks stand for a type that was not given; an empty type element leads to the
    // same code.
    EXPECT_EQ(algorithm.GetAlgType(), Code("????"));
    EXPECT_EQ(algorithm.GetUndoLevel(), 32u);
    EXPECT_EQ(algorithm.GetOptimalRefreshRate(), 24u);
    EXPECT_STREQ(algorithm.GetAlgName().c_str(), "");
    EXPECT_STREQ(algorithm.GetShortName().c_str(), "");
    EXPECT_STREQ(algorithm.GetPluginName().c_str(), "");
    EXPECT_EQ(algorithm.GetAlgFlags(), 0u);
    EXPECT_EQ(algorithm.GetPresetResourceNumber(), 1000);
    EXPECT_EQ(algorithm.GetSampleRate(), 44100);
    EXPECT_EQ(algorithm.GetActiveSetup(), eSetupA);
    // The word size stays 0 until SetExecCallBack runs. After that call it is 4, even with a host
    // that fails every query.
    EXPECT_EQ(algorithm.GetDSPWordSize(), 0);
    EXPECT_EQ(algorithm.GetTempo(), 120.0);
    EXPECT_EQ(algorithm.GetTexturesMaster(), cALGORITHM::kNoTexturesMaster);
    EXPECT_FALSE(algorithm.IsCreated());
}

TEST_F(AlgorithmTest, WithoutResourcesEveryValueKeepsItsDefault)
{
    auto algorithm = MakeAlgorithm();
    ExpectDefaults(*algorithm);
    // Construction succeeds without a container; the failure shows when the read is asked for
    // explicitly and its code is looked at.
    EXPECT_NE(algorithm->ReadAlgXML(), 0);
    EXPECT_TRUE(algorithm->IsNative()); // by its component type alone
}

// Two ways to fail: a description cut off in the middle of an element, and a bundle with no
// description resource at all. Both have to end in the same state as an algorithm without
// resources.
TEST_F(AlgorithmTest, AnUnparsableOrMissingDescriptionGivesTheDefaults)
{
    tq_test::TQTempFolder folder("tq_model");
    for (const char* text : {"<AlgDescription><cALGORITHM><AlgName>cut", ""})
    {
        SCOPED_TRACE(text);
        // The text's length names the bundle, B40 for the cut text and B0 for the empty one, so
        // the second run cannot pick up the description written by the first.
        const std::string bundle =
            folder / (std::string("B") + std::to_string(std::strlen(text)) + ".bundle");
        // The property list and the extension table are written in both runs, so the description
        // is the one thing that differs between the bundles.
        tq_test::WriteFile(bundle + "/Contents/Info.plist",
                           "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict></dict></plist>\n");
        tq_test::WriteFile(bundle + "/Contents/Resources/extensions.txt", "AlgXML .xml\n");
        if (*text != '\0')
            tq_test::WriteFile(bundle + "/Contents/Resources/AlgXML/1001.xml", text);
        Open(bundle);
        auto algorithm = MakeAlgorithm(TestComponent(kNativeCompType4CC, bundle));
        ExpectDefaults(*algorithm);
        // Open stores into the same member on the next pass, so the container is closed here
        // first. Setting it to null keeps TearDown from closing it a second time.
        RM::CloseResContainer(m_Container);
        m_Container = nullptr;
    }
}

// Each row is a fragment of description read into a fresh algorithm without resources, so whatever
// the fragment leaves out still has its default and rows cannot influence one another.
TEST_F(AlgorithmTest, DescriptionKeys)
{
    struct Case
    {
        const char* keys;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*check)(const cALGORITHM&);
    };
    // For flag elements presence counts, not content: NeedProcessThreadSafe with 0 and
    // IsVirtualInstrument with "no" both set their flag. The eleven known flag elements fill bits
    // 1 to 11, which is 0xFFE, and the unknown one adds nothing. Numbers differ by key: an undo
    // level of 0 is accepted, while a refresh rate of 0 falls back to 24 and an undo level that is
    // not a number falls back to 32.
    const Case cases[] = {
        {"<AlgType>'EQ  '</AlgType><PresetCompatibleType>'Dyn '</PresetCompatibleType>",
         [](const cALGORITHM& a)
         {
             EXPECT_EQ(a.GetAlgType(), Code("EQ  "));
             // AlgType does two things: it sets the type and also enters it in the list of
             // compatible types, ahead of 'Dyn ' here.
             EXPECT_EQ(a.GetPresetCompatibleTypes(), (std::vector<ZCFourCC>{Code("EQ  "), Code("Dyn ")}));
         }},
        {"<AlgType></AlgType><PresetCompatibleSubComp>''</PresetCompatibleSubComp>",
         [](const cALGORITHM& a)
         {
             // An empty element and a pair of quotes with nothing between them both become the
             // unknown code instead of being skipped.
             EXPECT_EQ(a.GetAlgType(), Code("????"));
             EXPECT_EQ(a.GetPresetCompatibleSubComps().back(), Code("????"));
         }},
        {"<AlgNameList><Name NumChars=\"31\">Long</Name><Name>No count</Name><Name NumChars=\"3\">SHRT</Name>"
         "</AlgNameList>",
         [](const cALGORITHM& a)
         {
             // The entry with a count of 3 supplies the short name and is cut to that count, so
             // "SHRT" becomes "SHR". The entry for 31 characters and the one without a count leave
             // it alone.
             EXPECT_STREQ(a.GetShortName().c_str(), "SHR");
             // Entries of the name list do not fill in the full name, which comes from its own
             // element.
             EXPECT_STREQ(a.GetAlgName().c_str(), "");
         }},
        {"<AlgNameList><Name>Counts as 31</Name></AlgNameList>",
         [](const cALGORITHM& a) { EXPECT_STREQ(a.GetShortName().c_str(), ""); }},
        {"<UndoLevel>5</UndoLevel><UndoLevel>32</UndoLevel>",
         [](const cALGORITHM& a) { EXPECT_EQ(a.GetUndoLevel(), 5u); }},
        {"<UndoLevel>0</UndoLevel>", [](const cALGORITHM& a) { EXPECT_EQ(a.GetUndoLevel(), 0u); }},
        {"<UndoLevel>many</UndoLevel>", [](const cALGORITHM& a) { EXPECT_EQ(a.GetUndoLevel(), 32u); }},
        {"<OptimalRefreshRate>0</OptimalRefreshRate>",
         [](const cALGORITHM& a) { EXPECT_EQ(a.GetOptimalRefreshRate(), 24u); }},
        {"<OptimalRefreshRate>30</OptimalRefreshRate>",
         [](const cALGORITHM& a) { EXPECT_EQ(a.GetOptimalRefreshRate(), 30u); }},
        {"<NeedProcessThreadSafe>0</NeedProcessThreadSafe>", [](const cALGORITHM& a)
         { EXPECT_EQ(a.GetAlgFlags(), uint32_t(cALGORITHM::eNeedProcessThreadSafe)); }},
        {"<IsTempoListener/><IsMidiListener/><IsMidiRealtime/><IsMidiBroadcaster/><IsTrackInfoListener/>"
         "<IsBeatInfoListener/><UsesProcessFunctionInAlg/><UsesVecLibSetup/><CanProcessVarIO/><IsStickyTouch/"
         ">"
         "<DoesntExportFactoryPresets/><Unknown/>",
         [](const cALGORITHM& a) { EXPECT_EQ(a.GetAlgFlags(), 0xFFEu); }},
        {"<UndoTypePreset/><PresetXMLResID>1300</PresetXMLResID>",
         [](const cALGORITHM& a)
         {
             // The empty element is enough to turn the setting on.
             EXPECT_EQ(a.GetUndoTypePreset(), 1);
             EXPECT_EQ(a.GetPresetResourceNumber(), 1300);
         }},
        {"<IsVirtualInstrument>no</IsVirtualInstrument>", [](const cALGORITHM& a)
         { EXPECT_EQ(a.GetCD().m_Flags & ZefraComponentInfo::kVirtualInstrumentFlag, 1u); }},
        {"<AlgName>A name of far more than sixty-three characters, which the algorithm cuts off</AlgName>",
         [](const cALGORITHM& a) { EXPECT_EQ(a.GetAlgName().size(), 63u); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys);
        auto algorithm = MakeAlgorithm();
        // The wrapper is needed because ReadFromXML takes the root and looks for cALGORITHM
        // elements beneath it. The root's own name does not matter; the next test calls it R.
        auto root =
            ParseXML(std::string("<AlgDescription><cALGORITHM>") + c.keys + "</cALGORITHM></AlgDescription>");
        algorithm->ReadFromXML(root.get());
        c.check(*algorithm);
    }
}

TEST_F(AlgorithmTest, LaterElementsReplaceNamesAndAppendToLists)
{
    auto algorithm = MakeAlgorithm();
    auto root = ParseXML("<R><cALGORITHM><AlgName>First</AlgName><AlgType>'AAAA'</AlgType></cALGORITHM>"
                         "<NotIt><AlgName>Ignored</AlgName></NotIt>"
                         "<cALGORITHM><AlgName>Second</AlgName><AlgType>'BBBB'</AlgType></cALGORITHM></R>");
    algorithm->ReadFromXML(root.get());
    EXPECT_STREQ(algorithm->GetAlgName().c_str(), "Second");
    EXPECT_EQ(algorithm->GetAlgType(), Code("BBBB"));
    // The second AlgType replaces the type but not the list entry made by the first, so 'AAAA'
    // remains a compatible type.
    EXPECT_EQ(algorithm->GetPresetCompatibleTypes(), (std::vector<ZCFourCC>{Code("AAAA"), Code("BBBB")}));
}

// The free functions and the algorithm's own answers must agree for each code. In this table a
// network shell is also native, but not the reverse: "raPI" and "ofPI" are native without being
// shells.
TEST_F(AlgorithmTest, ComponentTypesDecideNativeAndNetworkShell)
{
    struct Case
    {
        const char* type;
        bool native;
        bool netShell;
    };
    const Case cases[] = {{"raPI", true, false},  {"ofPI", true, false},  {"nsPI", true, true},
                          {"vxDS", true, true},   {"vxNT", true, true},   {"vxTI", true, true},
                          {"pDPI", false, false}, {"tiPI", false, false}, {"????", false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(DecideIsNativeFromComponentType(Code(c.type)), c.native);
        EXPECT_EQ(DecideIsNetShellFromComponentType(Code(c.type)), c.netShell);
        auto algorithm = MakeAlgorithm(TestComponent(Code(c.type)));
        EXPECT_EQ(algorithm->IsNative(), c.native);
        EXPECT_EQ(algorithm->IsNetShell(), c.netShell);
    }
}

// Side chains are taken off the inputs before the layout is decided. Three inputs with one side
// chain leave two main inputs, so with two outputs the layout is stereo; two inputs with one side
// chain and one output are mono. Two main inputs into one output match none of the three layouts.
TEST_F(AlgorithmTest, ChannelLayoutsCountSideChainInputsThroughTheVirtual)
{
    struct Case
    {
        int inputs, sideChains, outputs;
        bool mono, mono2Stereo, stereo;
    };
    const Case cases[] = {{3, 1, 2, false, false, true}, {1, 0, 1, true, false, false},
                          {2, 1, 1, true, false, false}, {1, 0, 2, false, true, false},
                          {2, 0, 2, false, false, true}, {2, 0, 1, false, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.inputs << "/" << c.sideChains << "/" << c.outputs);
        auto algorithm = MakeAlgorithm();
        algorithm->SetNumInputs(c.inputs);
        algorithm->SetNumOutputs(c.outputs);
        algorithm->SetSideChains(c.sideChains);
        EXPECT_EQ(algorithm->IsMono(), c.mono);
        EXPECT_EQ(algorithm->IsMono2Stereo(), c.mono2Stereo);
        EXPECT_EQ(algorithm->IsStereo(), c.stereo);
    }
    auto algorithm = MakeAlgorithm();
    // The setter answers the count it replaces: 0 at first, then the 2 stored by the previous
    // call.
    EXPECT_EQ(algorithm->SetNumSideChainInputs(2), 0);
    EXPECT_EQ(algorithm->SetNumSideChainInputs(1), 2);
}

// A length of 31 gives the first 31 characters of the full name, and a length of 3 gives the short
// name. For 10 there is no match, so the call answers -1 and must not write to the output.
TEST_F(AlgorithmTest, NamesOfALength)
{
    Open();
    auto algorithm = MakeAlgorithm();
    ZCFixedString<63> out("untouched");
    EXPECT_EQ(algorithm->GetAlgNameOfLength(31, out), 0);
    EXPECT_STREQ(out.c_str(), "Trelliq Test Algorithm of Forty");
    EXPECT_EQ(algorithm->GetAlgNameOfLength(3, out), 0);
    EXPECT_STREQ(out.c_str(), "TTA");
    // Reset because the previous call wrote "TTA"; without this the check for an unchanged output
    // would prove nothing.
    out = "untouched";
    EXPECT_EQ(algorithm->GetAlgNameOfLength(10, out), -1);
    EXPECT_STREQ(out.c_str(), "untouched");
}

// The same resource number is stored in both instances, yet the native one answers 1000 regardless
// while the other answers the stored 2000.
TEST_F(AlgorithmTest, CodeResourceOfANativeInstanceIs1000)
{
    auto native = MakeAlgorithm();
    native->GetDSPReqResRef().fResID = 2000;
    EXPECT_EQ(native->GetCodeResID(), 1000);
    auto dsp = MakeAlgorithm(TestComponent(kTDMCompType4CC));
    dsp->GetDSPReqResRef().fResID = 2000;
    EXPECT_EQ(dsp->GetCodeResID(), 2000);
    dsp->GetDSPReqResRef().fInternalP = 10;
    TQFakeFrameworkHost host;
    // The code size depends on the host's word size, which is 0 before this call. Afterwards 10
    // program words of 4 bytes give 40.
    dsp->SetExecCallBack(&TQFakeFrameworkHost::CallBack, host.RefCon());
    EXPECT_EQ(dsp->GetCodeSize(), 40);
}

// The sequence of selectors is part of what is checked, so reordering the queries in
// SetExecCallBack fails this test even when the values collected are the same.
TEST_F(AlgorithmTest, ExecCallBackIsAskedInOrderForTheHostsFactsAndConverters)
{
    auto algorithm = MakeAlgorithm();
    TQFakeFrameworkHost host;
    EXPECT_EQ(algorithm->SetExecCallBack(&TQFakeFrameworkHost::CallBack, host.RefCon()), 0);
    EXPECT_EQ(host.Selectors(), (std::vector<int>{11, 12, 7, 8, 20, 9, 10, 21, 13, 14}));
    for (const auto& call : host.Calls())
    {
        EXPECT_EQ(call.refCon, host.RefCon());
        // Each query passes its place for the answer as the third pointer and leaves the first two
        // null.
        EXPECT_EQ(call.first, nullptr);
        EXPECT_EQ(call.second, nullptr);
        EXPECT_NE(call.third, nullptr);
    }
    EXPECT_EQ(algorithm->GetHardwareType(), 3504u);
    EXPECT_EQ(algorithm->GetDSPWordSize(), 4);
    EXPECT_EQ(algorithm->GetExecRefcon(), host.RefCon());
    const ZSDSPConverters& c = algorithm->GetConverters();
    // The addresses are compared, not results, so this shows that the host's own functions were
    // taken over rather than equivalent fallbacks.
    EXPECT_EQ(c.fFracToDSP, &Double_to_DSP);
    EXPECT_EQ(c.fIntToDSP, &Long_to_DSP);
    EXPECT_EQ(c.fDSPToFrac, &DSP_to_Double);
    EXPECT_EQ(c.fDSPToInt, &DSP_to_Long);
    EXPECT_EQ(c.fDFracToDSP, &Double_to_DNative);
    EXPECT_EQ(c.fDSPToDFrac, &DNative_to_Double);
    EXPECT_EQ(c.fFixToDSP, &Double_to_DSPFix);
    EXPECT_EQ(c.fDSPToFix, &DSPFix_to_Double);
    // The plug-in's hook runs as part of the call.
    EXPECT_NE(algorithm->HookLog().find("SetExecCallBackSelf"), std::string::npos);
}

// Selectors 13 and 14 ask for the fixed-point pair. When they fail, the fraction converters the
// host did supply take their place, so neither pointer is left null.
TEST_F(AlgorithmTest, AHostWithoutFixedPointConvertersLeavesTheFractionOnes)
{
    auto algorithm = MakeAlgorithm();
    TQFakeFrameworkHost host;
    host.FailSelector(13, -1);
    host.FailSelector(14, -1);
    algorithm->SetExecCallBack(&TQFakeFrameworkHost::CallBack, host.RefCon());
    const ZSDSPConverters& c = algorithm->GetConverters();
    EXPECT_EQ(c.fFixToDSP, c.fFracToDSP);
    EXPECT_EQ(c.fDSPToFix, c.fDSPToFrac);
    EXPECT_EQ(c.fFracToDSP, &Double_to_DSP);
}

// With all ten queries refused the algorithm must still be usable: the hardware type is 0, the
// word size 4, and every converter called below works.
TEST_F(AlgorithmTest, AHostThatAnswersNothingLeavesTheFrameworksDefaults)
{
    auto algorithm = MakeAlgorithm();
    TQFakeFrameworkHost host;
    for (int selector : {7, 8, 9, 10, 11, 12, 13, 14, 20, 21})
        host.FailSelector(selector, -1);
    algorithm->SetExecCallBack(&TQFakeFrameworkHost::CallBack, host.RefCon());
    EXPECT_EQ(algorithm->GetHardwareType(), 0u);
    EXPECT_EQ(algorithm->GetDSPWordSize(), 4);
    const ZSDSPConverters& c = algorithm->GetConverters();
    // Eight bytes, because the double-precision converters below report 8 while the single ones
    // report 4.
    unsigned char word[8] = {};
    EXPECT_EQ(c.fFracToDSP(0.5, word), 4u);
    double back = 0;
    // Reading back with the fixed-point converter what the fraction converter wrote gives 0.5
    // again, as the fixed-point ones fall back to the fraction format.
    EXPECT_EQ(c.fDSPToFix(word, &back), 4u);
    EXPECT_EQ(back, 0.5);
    EXPECT_EQ(c.fDFracToDSP(0.25, reinterpret_cast<char*>(word), nullptr), 8u);
    EXPECT_EQ(c.fDSPToDFrac(reinterpret_cast<char*>(word), nullptr, &back), 8u);
    EXPECT_EQ(back, 0.25);
}

// The steps run in the order a host drives them, and later ones rely on earlier ones:
// FinishCreate, then the callback, the process code, the data and finally InitAlg. The hook log at
// the end pins down that order.
TEST_F(AlgorithmTest, LifeCycleInEntryPointOrder)
{
    Open();
    auto algorithm = MakeAlgorithm();
    TQFakeFrameworkHost host;
    // The fake's memory has to exist before InitAlg(true) writes the initial states into it.
    host.SetUpMemory(32, 8);

    algorithm->SetTexturesMaster(0);
    ASSERT_EQ(algorithm->FinishCreate(), 0);
    EXPECT_TRUE(algorithm->IsCreated());
    EXPECT_TRUE(algorithm->GetProcessSemaphoreIDPtr()->IsInited()); // "NeedProcessThreadSafe"
    EXPECT_TRUE(algorithm->Broadcaster().HasListener(&algorithm->ShellListener()));

    algorithm->SetSampleRate(48000);
    ASSERT_EQ(algorithm->SetExecCallBack(&TQFakeFrameworkHost::CallBack, host.RefCon()), 0);
    ASSERT_EQ(algorithm->InitProcessCode(), 0);
    ASSERT_EQ(algorithm->InitData(), 0);
    // The rate set before the callback survives the host's answers and InitData.
    EXPECT_EQ(algorithm->GetSampleRate(), 48000);
    ASSERT_EQ(algorithm->GetProcessCodeManager().fDescriptions.size(), 1u);
    EXPECT_EQ(algorithm->GetProcessCodeResID(), 1000);
    // Block sizes are in bytes: 32 coefficient words of 4 bytes make 128. Setups A and B each have
    // a block of their own.
    EXPECT_EQ(algorithm->GetCoefsBlock(eSetupA).size(), 4u * 32u);
    EXPECT_EQ(algorithm->GetCoefsBlock(eSetupB).size(), 4u * 32u);
    EXPECT_EQ(algorithm->GetBypassCoefsBlock(eSetupB).size(), 4u * 32u);
    EXPECT_EQ(algorithm->GetInputPorts().size(), 3u);
    EXPECT_EQ(algorithm->GetOutputPorts().size(), 2u);
    EXPECT_TRUE(algorithm->IsStereo()); // 3 inputs, one a side chain, 2 outputs

    host.ClearCalls();
    EXPECT_EQ(algorithm->InitAlg(true), 0);
    // Selector 1 is the sending step: it sits between 5 and 4 here and is missing from the run
    // below that does not send.
    EXPECT_EQ(host.Selectors(), (std::vector<int>{5, 1, 4}));
    // Each state word holds the base plus its index, so a shifted or partly copied block shows up
    // at the word where it goes wrong.
    for (int i = 0; i < TQTestAlgorithm::kInitialStateWords; ++i)
        EXPECT_EQ(host.States()[size_t(i)], TQTestAlgorithm::kInitialStateBase + i);
    // Every header taken from the host must have been given back by the time InitAlg returns,
    // whether or not anything was sent.
    EXPECT_EQ(host.LiveHeaders(), 0u);

    // Not sent: the buffers are only freed.
    host.ClearCalls();
    host.States().assign(8, 0);
    EXPECT_EQ(algorithm->InitAlg(false), 0);
    EXPECT_EQ(host.Selectors(), (std::vector<int>{5, 4}));
    EXPECT_EQ(host.LiveHeaders(), 0u);

    algorithm->Dispose();
    // The log grows from construction on. InitAlgSelf and UpdateLinksFromParamsSelf appear twice
    // because both InitAlg calls run them, the one that does not send included.
    EXPECT_EQ(algorithm->HookLog(), "FinishCreateSelf SetExecCallBackSelf AdjustProcessCodeDescriptionsSelf "
                                    "InitProcessCodeSelf InitDataSelf InitAlgSelf UpdateLinksFromParamsSelf "
                                    "InitAlgSelf UpdateLinksFromParamsSelf DisposeSelf ");
}

TEST_F(AlgorithmTest, TheProcessCodeDescriptionsAreAdjustedOnce)
{
    Open();
    auto algorithm = MakeAlgorithm();
    TQFakeFrameworkHost host;
    algorithm->SetExecCallBack(&TQFakeFrameworkHost::CallBack, host.RefCon());
    ASSERT_EQ(algorithm->InitProcessCode(), 0);
    // The second call runs InitProcessCodeSelf again but must not repeat the adjustment, which
    // would otherwise be applied to descriptions already adjusted.
    ASSERT_EQ(algorithm->InitProcessCode(), 0);
    EXPECT_EQ(
        algorithm->HookLog(),
        "SetExecCallBackSelf AdjustProcessCodeDescriptionsSelf InitProcessCodeSelf InitProcessCodeSelf ");
    // The test plug-in loads its own native process library and gives it a vector-library setup.
    ASSERT_NE(algorithm->GetNativeProcessFunc(), nullptr);
    EXPECT_NE(algorithm->GetNativeProcessFunc()->GetMainProcessFunc(), nullptr);
    EXPECT_NE(algorithm->GetVecLibSetup().GetVecLibSetupPtr(), nullptr);
    algorithm->Dispose();
    // Dispose gives up the vector-library setup, so its pointer must not be used after this.
    EXPECT_EQ(algorithm->GetVecLibSetup().GetVecLibSetupPtr(), nullptr);
}

// The process description is read first and a failure ends the call there. None of the plug-in's
// hooks run, as the empty log shows, and no descriptions are left behind.
TEST_F(AlgorithmTest, WithoutProcessXMLInitProcessCodeReturnsTheReadsCode)
{
    auto algorithm = MakeAlgorithm();
    const int err = algorithm->InitProcessCode();
    EXPECT_NE(err, 0);
    EXPECT_EQ(algorithm->HookLog(), "");
    EXPECT_TRUE(algorithm->GetProcessCodeManager().fDescriptions.empty());
}

TEST_F(AlgorithmTest, FinishCreateAnswersThePluginsCode)
{
    auto algorithm = MakeAlgorithm();
    // The hook's answer is passed through unchanged, so a caller sees the plug-in's own code.
    algorithm->SetFinishCreateAnswer(-77);
    EXPECT_EQ(algorithm->FinishCreate(), -77);
    // The semaphore is tied to the flag from the description; compare the life cycle test, where
    // the flag is present and the semaphore is initialised.
    EXPECT_FALSE(algorithm->GetProcessSemaphoreIDPtr()->IsInited()); // no description, no flag
}

// Presets managers made by an installed creation function, counted.
int g_Made = 0;
// Globals, because the creation and deletion functions are passed as plain function pointers and
// their lambdas cannot capture.
int g_Deleted = 0;
// Supplies distinct addresses to stand for managers; nothing may dereference them. The creation
// function uses g_Made as the index, so there is room for four between resets.
char g_Managers[4];

// A manager is made on first request, kept for later requests and deleted by Dispose. Before
// creation functions are installed the request throws an int instead.
TEST_F(AlgorithmTest, DisposeTwiceDeletesThePresetsManagerOnce)
{
    auto algorithm = MakeAlgorithm();
    EXPECT_THROW(
        {
            try
            {
                algorithm->GetPresetsManager();
            }
            catch (int code)
            {
                // EXPECT_THROW looks at the type alone, so the value is checked here and the
                // exception thrown on for the macro to see.
                EXPECT_EQ(code, -4001);
                throw;
            }
        },
        int);

    // Start from zero again, so the counts and the index hold when the tests are repeated in one
    // process.
    g_Made = g_Deleted = 0;
    cALGORITHM::SetPresetsManagerFunctions(
        [](const CPublicAlg&) { return reinterpret_cast<CPresetsManager*>(&g_Managers[g_Made++]); },
        [](CPresetsManager*) { ++g_Deleted; });
    CPresetsManager* manager = algorithm->GetPresetsManager();
    // The same pointer and a count of 1 show that the second request did not make another manager.
    EXPECT_EQ(algorithm->GetPresetsManager(), manager);
    EXPECT_EQ(g_Made, 1);
    algorithm->Dispose();
    // The first Dispose has to forget the manager as well as delete it, otherwise this call would
    // delete it again.
    algorithm->Dispose();
    EXPECT_EQ(g_Deleted, 1);
    EXPECT_EQ(algorithm->GetPresetsManagerIfExists(), nullptr);
    EXPECT_EQ(algorithm->GetNativeProcessFunc(), nullptr);
    // The functions are static and outlive this algorithm. Left installed, they would serve later
    // tests too, and a repeated run would not throw at the start.
    cALGORITHM::SetPresetsManagerFunctions(nullptr, nullptr);
}

TEST_F(AlgorithmTest, HostEventsAreStoredAndForwarded)
{
    auto algorithm = MakeAlgorithm();
    sZefraTimeCodeType timeCode{{1, 2, 3, 4, 5, 6}};
    algorithm->SetTimeCodeData(timeCode);
    sZefraTimeCodeType back{};
    algorithm->GetTimeCodeData(back);
    // The last of the six values is read, so a copy that stops early is noticed.
    EXPECT_EQ(back.fValues[5], 6);
    algorithm->SetTempo(98.5);
    EXPECT_EQ(algorithm->GetTempo(), 98.5);
    TQFakeFrameworkHost host;
    // The reference value is an arbitrary 77 rather than the host's, as it is merely stored and
    // read back.
    EXPECT_EQ(algorithm->SetAutoCallBack(&TQFakeFrameworkHost::CallBack, 77), 0);
    EXPECT_EQ(algorithm->GetAutoRefcon(), 77);
    EXPECT_TRUE(host.Calls().empty()); // stored, never called
    algorithm->SetMemOperationEnums();
    EXPECT_EQ(algorithm->GetMemOperationRead(), 1);
    EXPECT_EQ(algorithm->GetMemOperationReadWrite(), 2);
    EXPECT_EQ(algorithm->GetMemOperationFill(), 4);
    ZCFixedString<31> preScan;
    algorithm->GetPreScanString(preScan);
    EXPECT_STREQ(preScan.c_str(), "Pre-scan");
    algorithm->SetSetupName("Bee", eSetupB);
    EXPECT_STREQ(algorithm->GetSetupName(eSetupB).c_str(), "Bee");
    // eActiveSetup resolves to the setup in use, which is A by default, so naming B leaves this
    // one empty.
    EXPECT_STREQ(algorithm->GetSetupName(eActiveSetup).c_str(), "");
}

} // namespace
} // namespace tq_framework_test
