// The instance proxy on the recording bundles: which operations reach their entry points with what,
// what is recorded as the last error, the GUI-thread rule, shared loaders and missing entry points.
#include "tests/hosting/TQPluginFixtures.h"
#include "tests/hosting/instances/TQRecordingBundle.h"

#include "foundation/midi/ZefraMidiEvent.h"
#include "hosting/instances/ZCChainerInstanceProxy.h"
#include "hosting/plugin/CZefraPluginMeters.h"
#include "hosting/shared/process/CProcessCodeManager.h"
#include "hosting/shared/process/SDSPReqRes.h"
#include "hosting/shared/process/ZCNativeProcessFunc.h"
#include "pluginapi/ZPAPI_1_Enums.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>

using namespace zxZefraV9_7;
using namespace tq_hosting_test;

namespace
{
// Gives a selector number as the decimal text the recording log prints, so that expected log lines
// can be put together from the enum constants instead of fixed numbers.
std::string Code(uint32_t code)
{
    return std::to_string(code);
}

// Fills in just what these tests set for a proxy: the bundle's path, from which the executable is
// loaded, and a short name.
ZefraComponentInfo InfoFor(const char* bundle)
{
    ZefraComponentInfo info;
    info.m_PluginFilePath = FM::ZCStPath(bundle);
    info.m_ShortName = "Recorder";
    return info;
}

// Pairs a proxy that has loaded the recording bundle with a TQRecordingBundle that reads the log
// of that same executable. Each test starts with the bundle loaded but with no algorithm and no
// GUI; tests that need those call Bring() or create them step by step.
class InstanceProxyTest : public PluginBundleTest
{
protected:
    void SetUp() override
    {
        PluginBundleTest::SetUp();
        proxy.reset(new ZCChainerInstanceProxy(InfoFor(TQ_RECORDING_CHAINER_BUNDLE)));
        // The load has to come before the TQRecordingBundle below, which expects an executable
        // that the proxy has already loaded. If it fails, the ASSERT leaves SetUp and gtest skips
        // the test body, so no test runs with a null bundle.
        ASSERT_EQ(0, proxy->LoadPluginDLL());
        bundle.reset(new TQRecordingBundle(TQ_RECORDING_CHAINER_BUNDLE));
        // Clears what loading may have logged, so that a test can compare the whole log with its
        // own calls.
        bundle->Reset();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the bundle object reaches into the executable that the proxy
        // loaded, so it goes first.
        bundle.reset();
        proxy.reset();
        PluginBundleTest::TearDown();
    }
    // Created, initialised and with its GUI on this thread.
    void Bring()
    {
        // The order matters: without an algorithm CreateGUI answers 0 but creates nothing, so a
        // swapped order would pass this ASSERT and leave the test without a GUI.
        ASSERT_EQ(0, proxy->CreateAlg());
        proxy->InitComplete();
        ASSERT_EQ(0, proxy->CreateGUI());
        // Drops the records of the creating calls, so a test that starts with Bring() sees an
        // empty log.
        bundle->Reset();
    }

    std::unique_ptr<ZCChainerInstanceProxy> proxy;
    // Declared after proxy, so that default destruction would also release it before the proxy.
    std::unique_ptr<TQRecordingBundle> bundle;
};
} // namespace

// Runs a table of operations through the proxy twice or three times each: first with the plug-in
// answering 0, to compare the logged arguments, then with a failure set, to see whether the proxy
// only returns it or also keeps it as its last error.
TEST_F(InstanceProxyTest, OperationsReachTheirEntryPointsWithTheirArguments)
{
    Bring();
    // How the proxy treats a failing answer: kPassed returns it and leaves the last error at 0,
    // while kRecorded also stores it, which changes what the state queries answer.
    enum Kind
    {
        kPassed,
        kRecorded
    };
    // These output arguments outlive the loop because the checks at the end read what the plug-in
    // wrote into some of them.
    ZURect<short> rect;
    Utils::ZCStMemObj chunk;
    unsigned long size = 0;
    int number = 0;
    double value = 0;
    bool flag = false;
    bool handled = false;
    ZCFixedString<255> text;
    // The view handle, GUI event and draw nodes are handed on unread: any address stands for them.
    alignas(16) static char opaque[256];
    auto* view = reinterpret_cast<ZSPluginView*>(opaque);
    auto* event = reinterpret_cast<PVM::ZCEventData*>(opaque);
    auto& node = *reinterpret_cast<zxOGL::Utils::ZCDrawNode*>(opaque);
    // One touch with distinct numbers, so that a mixed-up field would show in the log: id 3, H 10
    // and V 20 are expected as "touch 3 at 10,20", with eTouchDown printed as flags 2.
    ZPAPI_1::ZCTouchEventData touches = {};
    touches.fNumTouches = 1;
    touches.fTouches[0].fID = 3;
    touches.fTouches[0].fH = 10;
    touches.fTouches[0].fV = 20;
    touches.fTouches[0].fFlags = ZPAPI_1_Enums::eTouchDown;
    ZefraMeterInfo meter = {};
    char code[8] = {};
    zxMIDI::ZefraMidiEvent midi;
    // One operation: entry is the name given to SetResult, and record is the expected log line
    // without its newline. The log prints a non-null pointer as "ptr" and a null one as "null", so
    // UpdatePar(3, -4, nullptr) gives "UpdatePar 3 -4 null". References arrive as pointers,
    // strings appear in quotes, and enums appear as numbers. The lambdas capture by reference, so
    // the locals above must stay alive while the table is used.
    struct Case
    {
        const char* entry;
        std::function<ZTErr()> call;
        std::string record;
        Kind kind;
    } cases[] = {
        {"InitGUI", [&] { return proxy->InitGUI(true); }, "InitGUI true", kRecorded},
        {"ForceDoIdle", [&] { return proxy->ForceDoIdle(); }, "ForceDoIdle", kRecorded},
        {"ReleaseTextures", [&] { return proxy->ReleaseTextures(); }, "ReleaseTextures", kRecorded},
        {"ActivateWindow", [&] { return proxy->ActivateWindow(view); }, "ActivateWindow ptr", kRecorded},
        {"DeactivateWindow", [&] { return proxy->DeactivateWindow(); }, "DeactivateWindow", kRecorded},
        {"CopySetup", [&] { return proxy->CopySetup(); }, "CopySetup", kRecorded},
        {"SetSkin", [&] { return proxy->SetSkin(); }, "SetSkin", kPassed},
        {"SetRefresh", [&] { return proxy->SetRefresh(rect); }, "SetRefresh ptr", kPassed},
        {"InitAlg", [&] { return proxy->InitAlg(); }, "InitAlg", kPassed},
        {"ChangeSampleRate", [&] { return proxy->ChangeSampleRate(48000); }, "ChangeSampleRate 48000",
         kPassed},
        {"SetBypass", [&] { return proxy->SetBypass(true); }, "SetBypass true", kPassed},
        {"SetMute", [&] { return proxy->SetMute(false); }, "SetMute false", kPassed},
        {"UpdatePar", [&] { return proxy->UpdatePar(3, -4, nullptr); }, "UpdatePar 3 -4 null", kPassed},
        {"DoMouseDown", [&] { return proxy->DoMouseDown(event); }, "DoMouseDown ptr", kPassed},
        {"DoMouseMove", [&] { return proxy->DoMouseMove(event); }, "DoMouseMove ptr", kPassed},
        {"DoMouseUp", [&] { return proxy->DoMouseUp(event); }, "DoMouseUp ptr", kPassed},
        {"DoMouseWheel", [&] { return proxy->DoMouseWheel(nullptr); }, "DoMouseWheel null", kPassed},
        {"DoKeyDown", [&] { return proxy->DoKeyDown(event, handled); }, "DoKeyDown ptr ptr", kPassed},
        {"DoKeyUp", [&] { return proxy->DoKeyUp(event, flag); }, "DoKeyUp ptr ptr", kPassed},
        {"DoTouch", [&] { return proxy->DoTouch(&touches, flag); },
         "DoTouch ptr ptr touch 3 at 10,20 flags 2", kPassed},
        {"GetChunk", [&] { return proxy->GetChunk(7, chunk, true); }, "GetChunk 7 ptr true", kPassed},
        {"GetChunkSize", [&] { return proxy->GetChunkSize(size, false, 2); }, "GetChunkSize ptr false 2",
         kPassed},
        {"SetChunk", [&] { return proxy->SetChunk(5, chunk); }, "SetChunk 5 ptr", kPassed},
        {"GetNumChunks", [&] { return proxy->GetNumChunks(number); }, "GetNumChunks ptr", kPassed},
        {"TransportChange", [&] { return proxy->TransportChange(true, false, 9, 120); },
         "TransportChange true false 9 120", kPassed},
        {"MetersGetInfo", [&] { return proxy->MetersGetInfo(1, meter); }, "MetersGetInfo 1 ptr", kPassed},
        {"MetersGetValue", [&] { return proxy->MetersGetValue(1, &value, &number); },
         "MetersGetValue 1 ptr ptr", kPassed},
        {"MetersReadFromDSP", [&] { return proxy->MetersReadFromDSP(); }, "MetersReadFromDSP", kPassed},
        {"SetControllerValue", [&] { return proxy->SetControllerValue(2, 0.25); },
         "SetControllerValue 2 0.25", kPassed},
        {"SetAutomationRefCons", [&] { return proxy->SetAutomationRefCons(4, 77, 4); },
         "SetAutomationRefCons 4 77 4", kPassed},
        {"TranslateController", [&] { return proxy->TranslateController(1, 0.5, text); },
         "TranslateController 1 0.5 buffer 255", kPassed},
        {"GetPluginInfo_bool",
         [&] { return proxy->GetPluginInfo(ZTGetPluginInfo_selector<bool>(1), flag, 2); },
         "GetPluginInfo_bool 1 ptr 2", kPassed},
        {"GetPluginInfo_double",
         [&] { return proxy->GetPluginInfo(ZTGetPluginInfo_selector<double>(1), value, 3); },
         "GetPluginInfo_double 1 ptr 3", kPassed},
        {"SetPluginInfo_double",
         [&] { return proxy->SetPluginInfo(ZTSetPluginInfo_selector<double>(6), 1.5, 8); },
         "SetPluginInfo_double 6 1.5 8", kPassed},
        {"SetPluginInfo_c_str",
         [&] { return proxy->SetPluginInfo(ZTSetPluginInfo_selector<const char*>(6), "abc", 0); },
         "SetPluginInfo_c_str 6 \"abc\" 0", kPassed},
        {"SetPluginInfo_size_t",
         [&] { return proxy->SetPluginInfo(ZCSetPluginInfo_size_t_selector(9), 12ul, 1); },
         "SetPluginInfo_size_t 9 12 1", kPassed},
        {"RetrieveNSProcessCode",
         [&] { return proxy->RetrieveNSProcessCode(kProcessorTypeAVX, kEOSTypeServerLinux, code); },
         "RetrieveNSProcessCode 11 2 buffer", kPassed},
        {"GetNSProcessSize",
         [&] { return proxy->GetNSProcessSize(kProcessorTypeGenericMultiCore, kEOSTypeDesktop, &size); },
         "GetNSProcessSize 10 1 ptr", kPassed},
        {"ProcessMidi", [&] { return proxy->ProcessMidi(midi); }, "ProcessMidi ptr", kPassed},
        {"GetDrawInstructions", [&] { return proxy->GetDrawInstructions(node); }, "GetDrawInstructions ptr",
         kPassed},
        {"GetControlDrawInstructions", [&] { return proxy->GetControlDrawInstructions(5, node); },
         "GetControlDrawInstructions 5 ptr", kPassed},
        {"GetGraphDrawInstructions", [&] { return proxy->GetGraphDrawInstructions(6, node); },
         "GetGraphDrawInstructions 6 ptr", kPassed},
        {"ProcessFunctionLock", [&] { return proxy->ProcessFunctionLock(true); }, "ProcessFunctionLock true",
         kPassed},
        {"SetChildBypass", [&] { return proxy->SetChildBypass(3, true); }, "SetChildBypass 3 true", kPassed},
        {"LoadPluginToChainerSlot", [&] { return proxy->LoadPluginToChainerSlot("slot"); },
         "LoadPluginToChainerSlot \"slot\"", kPassed},
        {"SetChainerOutputsOffset", [&] { return proxy->SetChainerOutputsOffset(2, 6); },
         "SetChainerOutputsOffset 2 6", kPassed},
        {"NotifyVXStatus", [&] { return proxy->NotifyVXStatus(5); }, "NotifyVXStatus 5", kPassed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        // Empties the log of the previous operation, whose repeated calls were logged too.
        bundle->Reset();
        // Gives each operation a last error of 0 to start from, so the checks below speak about
        // this operation alone.
        proxy->SetLastErr(0);
        EXPECT_EQ(0, c.call());
        // Compares the whole log and not just a part of it: the operation must make this one
        // logged call and no other.
        EXPECT_EQ(c.record + "\n", bundle->Log());
        // From here the same entry point answers -42, a value the proxy must hand back unchanged.
        bundle->SetResult(c.entry, -42);
        EXPECT_EQ(-42, c.call());
        if (c.kind == kRecorded)
        {
            // A recorded failure makes the state queries false until a later success.
            EXPECT_EQ(-42, proxy->GetLastErr());
            // The four queries are joined with "or" inside EXPECT_FALSE, so all four must be
            // false, although the library, the algorithm and the GUI are still there.
            EXPECT_FALSE(proxy->IsPluginDLLLoaded() || proxy->IsAlgCreated() || proxy->IsGUICreated() ||
                         proxy->IsInitComplete());
            // IsGUICreated2 does not depend on the last error, so it still tells that the GUI
            // exists.
            EXPECT_TRUE(proxy->IsGUICreated2());
            bundle->SetResult(c.entry, 0);
            // A success of the same operation is enough to clear the recorded failure; no
            // SetLastErr is needed for the queries to become true again.
            EXPECT_EQ(0, c.call());
            EXPECT_TRUE(proxy->IsPluginDLLLoaded() && proxy->IsAlgCreated() && proxy->IsGUICreated() &&
                        proxy->IsInitComplete());
        }
        else
            EXPECT_EQ(0, proxy->GetLastErr());
    }
    // The plug-in wrote this text into the buffer passed to TranslateController, so the string
    // comes back to the caller's own object.
    EXPECT_EQ("-6.0 dB", std::string(text.c_str()));
    // What the plug-in wrote through the records it was handed.
    EXPECT_TRUE(handled);
    // flag is passed to DoKeyUp, DoTouch and the bool GetPluginInfo in turn, so this is the value
    // left after the last of them.
    EXPECT_TRUE(flag);
    // The index asked for in MetersGetInfo(1, meter) comes back in the record, which started out
    // zeroed.
    EXPECT_EQ(1, meter.fIndex);
    EXPECT_STREQ("Out 1", meter.fLabel);
    EXPECT_STREQ("code", code);
    // Both GetChunkSize and GetNSProcessSize receive size; 4096 is what remains after the later
    // one in the table.
    EXPECT_EQ(4096ul, size);
}

// The same check for the operations of the chainer proxy. None of them records a failure, so the
// table needs no kind, and the entry name is taken from the expected record.
TEST_F(InstanceProxyTest, ChainerOperationsReachTheirEntryPoints)
{
    Bring();
    Utils::ZCStMemObj block;
    ZCFixedString<1023> path;
    bool flag = false;
    int number = 0;
    unsigned long count = 0;
    char buffer[16] = {};
    // The log shows how the proxy hands each argument on: block and the references appear as
    // "ptr", while some of the calls that take buffer are logged as "ptr" and others as "buffer".
    const struct
    {
        std::function<ZTErr()> call;
        const char* record;
    } cases[] = {
        {[&] { return proxy->GetChildChunk(1, block, true, 2); }, "GetChildChunk 1 ptr true 2"},
        {[&] { return proxy->SetChildChunk(3, block, false, 4); }, "SetChildChunk 3 ptr false 4"},
        {[&] { return proxy->GetChildBypass(5, flag); }, "GetChildBypass 5 ptr"},
        {[&] { return proxy->SetChildBypass(6, true); }, "SetChildBypass 6 true"},
        {[&] { return proxy->GetChildInfo(7, buffer, 8); }, "GetChildInfo 7 ptr 8"},
        {[&] { return proxy->SetChildHotPlugin(1, 2); }, "SetChildHotPlugin 1 2"},
        {[&] { return proxy->RemoveChildHotPlugin(3); }, "RemoveChildHotPlugin 3"},
        {[&] { return proxy->SetChildRecallSafe(4, true); }, "SetChildRecallSafe 4 true"},
        {[&] { return proxy->SelectChildControl(5, 6); }, "SelectChildControl 5 6"},
        {[&] { return proxy->EnableChildSideChain(7, false); }, "EnableChildSideChain 7 false"},
        {[&] { return proxy->SetChainerOutputsOffset(1, 2); }, "SetChainerOutputsOffset 1 2"},
        {[&] { return proxy->SetChainerInputsOffset(3, 4); }, "SetChainerInputsOffset 3 4"},
        {[&] { return proxy->SetChainerSideChainOffset(5, 6); }, "SetChainerSideChainOffset 5 6"},
        {[&] { return proxy->SetChainerNumOfSideChains(7); }, "SetChainerNumOfSideChains 7"},
        {[&] { return proxy->SetChainerInternalChannelsOffset(8); }, "SetChainerInternalChannelsOffset 8"},
        {[&] { return proxy->RescanPlugins(); }, "RescanPlugins"},
        {[&] { return proxy->SetSelectedZpapis(block, true); }, "SetSelectedZpapis ptr true"},
        {[&] { return proxy->GetPluginsPathForZpapi(block, path); }, "GetPluginsPathForZpapi ptr ptr"},
        {[&] { return proxy->GetPluginCategories(block); }, "GetPluginCategories ptr"},
        {[&] { return proxy->GetPluginsForCategory(9, block, block); }, "GetPluginsForCategory 9 ptr ptr"},
        {[&] { return proxy->IsSlotPopulated(2, flag); }, "IsSlotPopulated 2 ptr"},
        {[&] { return proxy->RegisterForPluginsMeters(true); }, "RegisterForPluginsMeters true"},
        {[&] { return proxy->SetChainerInfo(3, buffer); }, "SetChainerInfo 3 ptr"},
        {[&] { return proxy->GetChainerInfo(4, buffer); }, "GetChainerInfo 4 ptr"},
        {[&] { return proxy->GetChainerOutputsOffsets(buffer); }, "GetChainerOutputsOffsets buffer"},
        {[&] { return proxy->GetControlInfoByControlID("id", buffer); },
         "GetControlInfoByControlID \"id\" buffer"},
        {[&] { return proxy->GetChainerMixMatrixOffset(number); }, "GetChainerMixMatrixOffset ptr"},
        {[&] { return proxy->GetMixerParamListFromChainer(buffer); }, "GetMixerParamListFromChainer buffer"},
        {[&] { return proxy->IsChainerProcessingAudio(flag); }, "IsChainerProcessingAudio ptr"},
        {[&] { return proxy->GetChainerNumOutputs(count); }, "GetChainerNumOutputs ptr"},
        {[&] { return proxy->SetChainerConfigData(buffer); }, "SetChainerConfigData ptr"},
        {[&] { return proxy->SetAssignmentSources("s"); }, "SetAssignmentSources \"s\""},
        {[&] { return proxy->RemoveAssignmentSources("t"); }, "RemoveAssignmentSources \"t\""},
        {[&] { return proxy->SetAssignmentDestination("d"); }, "SetAssignmentDestination \"d\""},
        {[&] { return proxy->RemoveAssignmentDestination("e"); }, "RemoveAssignmentDestination \"e\""},
        {[&] { return proxy->LoadPluginToChainerSlot("slot"); }, "LoadPluginToChainerSlot \"slot\""},
        {[&] { return proxy->RemovePluginFromChainerSlot(5); }, "RemovePluginFromChainerSlot 5"},
        {[&] { return proxy->UpdateDisplayOfNonChainerParams(); }, "UpdateDisplayOfNonChainerParams"},
        {[&] { return proxy->ProcessMixerControl(buffer); }, "ProcessMixerControl ptr"},
        {[&] { return proxy->SetOutputMute(true); }, "SetOutputMute true"},
        {[&] { return proxy->NotifyVXStatus(6); }, "NotifyVXStatus 6"},
    };
    // Guards the table against a lost row: adding or removing an operation means changing this
    // number as well.
    EXPECT_EQ(41u, sizeof cases / sizeof cases[0]);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.record);
        bundle->Reset();
        EXPECT_EQ(0, c.call());
        EXPECT_EQ(std::string(c.record) + "\n", bundle->Log());
        // Passed on, never recorded.
        const std::string entry(c.record, std::strcspn(c.record, " "));
        // The entry name is the record up to its first space: for "GetChildChunk 1 ptr true 2"
        // strcspn gives 13, which leaves "GetChildChunk". For "RescanPlugins", which has no space,
        // it gives the full length and the whole record is the name.
        bundle->SetResult(entry.c_str(), -17);
        EXPECT_EQ(-17, c.call());
        EXPECT_EQ(0, proxy->GetLastErr());
    }
}

// Walks one proxy through its whole life, from loaded to unloaded, and checks after each step
// which state flags changed and which entry points were called.
TEST_F(InstanceProxyTest, LifeCycleSetsAndClearsItsFlags)
{
    EXPECT_TRUE(proxy->IsPluginDLLLoaded());
    EXPECT_FALSE(proxy->IsAlgCreated());
    // Nothing is created before the algorithm: no GUI, no calls.
    EXPECT_EQ(0, proxy->CreateGUI());
    // CreateGUI answered 0 above, so the return value alone does not show that a GUI was made; the
    // empty log shows that the plug-in was not asked.
    EXPECT_EQ("", bundle->Log());
    ASSERT_EQ(0, proxy->CreateAlg());
    EXPECT_NE(nullptr, proxy->GetPluginInstance().fAlgorithm);
    EXPECT_EQ("CreateInstance\n", bundle->Log());
    EXPECT_EQ(0, proxy->MetersReadFromDSP()); // before InitComplete: nothing called
    // The log is unchanged, which shows that reading the meters before InitComplete is skipped and
    // still answered with 0.
    EXPECT_EQ("CreateInstance\n", bundle->Log());
    proxy->InitComplete();
    EXPECT_TRUE(proxy->IsInitComplete());

    bundle->SetResult("CreateGUI", -7);
    EXPECT_EQ(-7, proxy->CreateGUI());
    // IsGUICreated2 is used because it ignores the last error: it shows that the failed call
    // really left no GUI, not merely that an error is recorded.
    EXPECT_FALSE(proxy->IsGUICreated2());
    bundle->SetResult("CreateGUI", 0);
    EXPECT_EQ(0, proxy->CreateGUI());
    EXPECT_TRUE(proxy->IsGUICreated());
    // A failing dispose still leaves no GUI behind.
    bundle->SetResult("DisposeGUI", -9);
    // The plug-in's error is returned to the caller even though the proxy drops its GUI flag.
    EXPECT_EQ(-9, proxy->DisposeGUI());
    EXPECT_FALSE(proxy->IsGUICreated2());

    // Clears the earlier records, so that the log below can show exactly one DeleteInstance for
    // two DisposeAlg calls.
    bundle->Reset();
    EXPECT_EQ(0, proxy->DisposeAlg());
    EXPECT_EQ(nullptr, proxy->GetPluginInstance().fAlgorithm);
    EXPECT_FALSE(proxy->IsAlgCreated());
    // Disposing of the algorithm also takes back InitComplete, so a newly created algorithm needs
    // that call again.
    EXPECT_FALSE(proxy->IsInitComplete());
    EXPECT_EQ(0, proxy->DisposeAlg()); // nothing to dispose: not called again
    // The log has to be read before the unload that follows, since it is fetched through the
    // loaded executable.
    EXPECT_EQ("DeleteInstance\n", bundle->Log());
    EXPECT_EQ(0, proxy->UnloadPluginDLL());
    EXPECT_FALSE(proxy->IsPluginDLLLoaded());
}

// Calls the GUI operations from a second thread after Bring() has created the GUI on this one.
// Four of them are refused with -3519 before the plug-in is reached; DoIdle is skipped without an
// error.
TEST_F(InstanceProxyTest, GUIOperationsRefuseOtherThreads)
{
    Bring();
    ZTErr results[5] = {};
    std::thread other(
        [&]
        {
            results[0] = proxy->InitGUI(false);
            results[1] = proxy->ForceDoIdle();
            results[2] = proxy->DisposeGUI();
            results[3] = proxy->ReleaseTextures();
            results[4] = proxy->DoIdle();
        });
    // Joining first makes the results complete and visible to this thread, so the array needs no
    // lock.
    other.join();
    // Covers the first four results; DoIdle in the fifth has a different rule and is checked by
    // itself.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(-3519, results[i]) << i;
    // DoIdle on the wrong thread counts as a success with nothing to do, and the empty log below
    // confirms that the plug-in was not called.
    EXPECT_EQ(0, results[4]);
    // The refusal is recorded like a failure of the plug-in, and the DoIdle that answered 0
    // afterwards did not clear it.
    EXPECT_EQ(-3519, proxy->GetLastErr());
    // False only because of the recorded error; no one has disposed of the algorithm.
    EXPECT_FALSE(proxy->IsAlgCreated());
    EXPECT_EQ("", bundle->Log());
    // The refused DisposeGUI changed nothing: the GUI is still there.
    EXPECT_TRUE(proxy->IsGUICreated2());
    // On the GUI's own thread DoIdle reaches the plug-in, even while -3519 is still the last
    // error.
    EXPECT_EQ(0, proxy->DoIdle());
    EXPECT_EQ("DoIdle\n", bundle->Log());
}

// Covers calls where the proxy does more than hand arguments on: it looks up a control by name,
// shortens a long text and fills a list.
TEST_F(InstanceProxyTest, ControlsByNameTextAndAutomation)
{
    Bring();
    // The proxy first asks the plug-in for the index that belongs to the name. For an unknown name
    // it answers -7971 and sets no value, as the log comparison below shows.
    EXPECT_EQ(-7971, proxy->SetControllerValue(ZCFixedString<63>("Unknown"), 0.5));
    EXPECT_EQ("GetPluginInfo_int32_t " + Code(kGetPluginInfoType_GetControlIndexByName) + " ptr",
              bundle->Log().substr(0, bundle->Log().rfind(' ')));
    bundle->Reset();
    EXPECT_EQ(0, proxy->SetControllerValue(ZCFixedString<63>("Gain"), 0.5));
    // "Gain" was resolved to control 1. The newline at the front of the searched text requires
    // another record before it, so the lookup comes before the value is set.
    EXPECT_NE(std::string::npos, bundle->Log().find("\nSetControllerValue 1 0.5\n"));

    bundle->Reset();
    int handled = 0;
    // 300 characters go in and 254 arrive at the plug-in: a text that is too long is cut, not
    // refused.
    EXPECT_EQ(0, proxy->SetControllerValueFromText(2, ZCFixedString<300>(std::string(300, 'x')), handled));
    EXPECT_EQ(1, handled);
    EXPECT_EQ("SetControllerValueFromText 2 \"" + std::string(254, 'x') + "\" ptr length 254\n",
              bundle->Log());

    std::vector<ControllerAutomationInfoVer9> list;
    EXPECT_EQ(0, proxy->GetAutomatableControlsList(list));
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ(1, list[0].fControlIndex);
    // The list entries carry their structure version, which must match the type
    // ControllerAutomationInfoVer9.
    EXPECT_EQ(9, list[0].fVersion);
    EXPECT_STREQ("Control 1", list[0].fName);
}

// Drives the meters through CZefraPluginMeters, which works on the fixture's proxy, and checks
// that its calls arrive at the plug-in and that results and errors come back.
TEST_F(InstanceProxyTest, MetersPartForwardsToTheProxy)
{
    ASSERT_EQ(0, proxy->CreateAlg());
    bundle->Reset();
    // Works on a plain pointer to the proxy, which stays alive until TearDown, after this local
    // object is gone.
    CZefraPluginMeters meters(proxy.get());
    EXPECT_EQ(0, meters.MetersReadFromDSP()); // not initialised yet: nothing read
    EXPECT_EQ("", bundle->Log());
    proxy->InitComplete();
    unsigned int count = 0;
    ZefraMeterInfo info = {};
    double value = 0;
    int clip = 0;
    // The number of meters has no entry point of its own: it is asked for through GetPluginInfo
    // with the GetNumMeters selector, as the first record of the log below shows.
    EXPECT_EQ(0, meters.MetersGetNumber(count));
    EXPECT_EQ(0, meters.MetersGetInfo(1, info));
    EXPECT_EQ(0, meters.MetersGetValue(0, &value, &clip));
    EXPECT_EQ(0, meters.MetersResetClip(1));
    EXPECT_EQ(0, meters.MetersReadFromDSP());
    EXPECT_EQ(
        "GetPluginInfo_uint32_t " + Code(kGetPluginInfoType_GetNumMeters) +
            " ptr 0\nMetersGetInfo 1 ptr\nMetersGetValue 0 ptr ptr\nMetersResetClip 1\nMetersReadFromDSP\n",
        bundle->Log());
    EXPECT_EQ(2u, count);
    EXPECT_STREQ("Out 1", info.fLabel);
    EXPECT_EQ(1, info.fHasClip);
    // A failure goes back through both layers, the meters part and the proxy, without being
    // changed.
    bundle->SetResult("MetersResetClip", -5);
    EXPECT_EQ(-5, meters.MetersResetClip(0));
}

// Checks two answers that the proxy fetches through GetPluginInfo: the DSP requirements, whose
// failure is swallowed, and the process code XML, whose failure is returned. Loading the library
// is enough for both; no algorithm is created here.
TEST_F(InstanceProxyTest, RequirementsAndProcessCodeFromThePlugin)
{
    SDSPReqRes record;
    bundle->SetResult("GetPluginInfo_struct", -42);
    EXPECT_EQ(0, proxy->GetReqRes(record)); // whatever the plug-in answers
    EXPECT_EQ("GetPluginInfo_struct " + Code(kGetPluginInfoType_DSPReqRes) + " ptr 0\n", bundle->Log());

    CProcessCodeManager manager;
    // Sets the text the plug-in answers for this selector, a small but complete description with
    // one native function.
    bundle->SetText(kGetPluginInfoType_ProcessCodeManagerXML,
                    "<ProcessCodeManager><resBase>7000</resBase><ProcessCodeDescription ID=\"native\">"
                    "<ProcessFunctionName>TestProcess</ProcessFunctionName></ProcessCodeDescription>"
                    "</ProcessCodeManager>");
    EXPECT_EQ(0, proxy->GetProcessCodeManagerXML(manager));
    EXPECT_EQ(7000, manager.fResBase);
    ASSERT_EQ(1u, manager.fDescriptions.size());
    EXPECT_STREQ("TestProcess", manager.fDescriptions[0].fProcessFunctionName.c_str());

    // A damaged text is refused and the manager keeps what it had; a failed request is returned.
    bundle->SetText(kGetPluginInfoType_ProcessCodeManagerXML, "<ProcessCodeManager><resBase>1</res");
    // The text breaks off inside a closing tag, after a resBase of 1. That the manager still holds
    // 7000 and its one description shows that a half-read text is not taken over.
    EXPECT_EQ(eXMLParserFailed, proxy->GetProcessCodeManagerXML(manager));
    EXPECT_EQ(7000, manager.fResBase);
    EXPECT_EQ(1u, manager.fDescriptions.size());
    bundle->SetResult("GetPluginInfo_ZCStMemObj", -9);
    EXPECT_EQ(-9, proxy->GetProcessCodeManagerXML(manager));
    EXPECT_EQ(1u, manager.fDescriptions.size());
    // Neither the -42, the parser error nor the -9 has become the last error.
    EXPECT_EQ(0, proxy->GetLastErr());
}

// Reads a resource from a bundle before and after loading it, then asks for a missing id and for a
// bundle without resources.
TEST_F(InstanceProxyTest, ResourceFromThePluginBundle)
{
    // The recording bundles have no resource container: the fixture bundle has one.
    ZCPluginInstanceProxy fixture(InfoFor(TQ_FIXTURE_PLUGIN_BUNDLE));
    Utils::ZCStMemObj block;
    // Before the library is loaded the request fails with its own code, -8013, and loading
    // afterwards still works.
    EXPECT_EQ(-8013, fixture.GetResourceFromPlugin(ZCFourCC::stored_from_iter("TEXT"), 128, block));
    ASSERT_EQ(0, fixture.LoadPluginDLL());
    ASSERT_EQ(0, fixture.GetResourceFromPlugin(ZCFourCC::stored_from_iter("TEXT"), 128, block));
    // The string is built with the block's size, so the comparison covers the exact length and
    // does not rely on a terminating zero.
    EXPECT_EQ("resource of the fixture bundle",
              std::string(static_cast<const char*>(block.GetPtr()), block.GetPtrSize()));
    // For a missing id or a missing container only some error is required, not a particular code.
    EXPECT_NE(0, fixture.GetResourceFromPlugin(ZCFourCC::stored_from_iter("TEXT"), 129, block));
    EXPECT_NE(0, proxy->GetResourceFromPlugin(ZCFourCC::stored_from_iter("TEXT"), 128, block));
    EXPECT_EQ(0, fixture.GetLastErr()); // nothing recorded
    EXPECT_EQ(0, proxy->GetLastErr());
    EXPECT_EQ(0, fixture.UnloadPluginDLL());
}

// The proxy asks the plug-in for the path of the process library and for a function name, then
// sets up the ZCNativeProcessFunc with them. The answers come from the texts set here.
TEST_F(InstanceProxyTest, NativeProcessFunctionFromThePluginsAnswers)
{
    bundle->SetText(kGetPluginInfoType_PathToProcessDLL, TQ_TEST_PROCESS_FULL);
    bundle->SetText(kGetPluginInfoType_ProcessFunctionName, "TestProcess");
    ZCNativeProcessFunc function;
    EXPECT_EQ(0, proxy->InitNativeProcessFunc(function));
    EXPECT_TRUE(function.GetMainProcessFunc() != nullptr);
    const std::string log = bundle->Log();
    // Searches for the two requests instead of comparing the whole log, so their order and other
    // records are left open.
    EXPECT_NE(std::string::npos,
              log.find("GetPluginInfo_ZCFixedString " + Code(kGetPluginInfoType_PathToProcessDLL)));
    EXPECT_NE(std::string::npos,
              log.find("GetPluginInfo_ZCFixedString " + Code(kGetPluginInfoType_ProcessFunctionName)));
}

// A proxy built on another proxy's loader may use the library but does not unload it: its
// UnloadPluginDLL answers 0 and both sides still see the library as loaded. In the life-cycle test
// the same call on the proxy that loaded the library does unload it.
TEST_F(InstanceProxyTest, SharedLoaderStaysLoaded)
{
    ZCPluginInstanceProxy shared(proxy->GetLoader());
    EXPECT_TRUE(shared.IsPluginDLLLoaded());
    EXPECT_EQ(0, shared.UnloadPluginDLL());
    EXPECT_TRUE(shared.IsPluginDLLLoaded());
    EXPECT_TRUE(proxy->GetLoader().IsLoaded());
}

// Uses a bundle that lacks most entry points. The proxy must answer -2003 for them and leave the
// caller's output arguments as they were.
TEST_F(InstanceProxyTest, MissingEntryPointsAnswerFunctionNotFound)
{
    ZCChainerInstanceProxy minimal(InfoFor(TQ_RECORDING_MINIMAL_BUNDLE));
    ASSERT_EQ(0, minimal.LoadPluginDLL());
    ASSERT_EQ(0, minimal.CreateAlg());
    // Needed for the table below: before InitComplete MetersReadFromDSP answers 0 without looking
    // for its entry point, just as CreateGUI does without an algorithm.
    minimal.InitComplete();
    // Starts with a value other than 0, like the text, the meter index and the size below, so that
    // a proxy that cleared its outputs on failure would be noticed.
    int number = 7;
    bool flag = false;
    Utils::ZCStMemObj chunk;
    ZCFixedString<63> text("kept");
    std::vector<ControllerAutomationInfoVer9> list;
    ZefraMeterInfo meter = {};
    meter.fIndex = 11;
    unsigned long size = 12;
    CProcessCodeManager manager;
    const std::function<ZTErr()> calls[] = {
        [&] { return minimal.InitAlg(); },
        [&] { return minimal.SetBypass(true); },
        [&] { return minimal.GetNumChunks(number); },
        [&] { return minimal.GetChunk(0, chunk, false); },
        [&] { return minimal.MetersReadFromDSP(); },
        [&] { return minimal.SetControllerValue(0, 1.0); },
        [&] { return minimal.TranslateController(0, 1.0, text); },
        [&] { return minimal.GetAutomatableControlsList(list); },
        [&] { return minimal.CopySetup(); },
        [&] { return minimal.GetPluginInfo(kGetPluginInfoType_GetControlIndexByName, number, 0); },
        [&] { return minimal.IsSlotPopulated(0, flag); },
        [&] { return minimal.RescanPlugins(); },
        [&] { return minimal.CreateGUI(); },
        [&] { return minimal.DoMouseDown(nullptr); },
        [&] { return minimal.DoTouch(nullptr, flag); },
        [&] { return minimal.MetersGetInfo(0, meter); },
        [&] { return minimal.GetNSProcessSize(kProcessorTypeAVX, kEOSTypeServerLinux, &size); },
        [&] { return minimal.ActivateWindow(nullptr); },
        [&] { return minimal.GetProcessCodeManagerXML(manager); },
    };
    // The index is added to the message because the lambdas have no name: a failure at 0 means
    // InitAlg, at 1 SetBypass.
    for (size_t i = 0; i < sizeof calls / sizeof calls[0]; ++i)
        EXPECT_EQ(-2003, calls[i]()) << i;
    EXPECT_EQ(7, number);
    EXPECT_STREQ("kept", text.c_str());
    EXPECT_EQ(11, meter.fIndex);
    EXPECT_EQ(12ul, size);
    EXPECT_TRUE(manager.fDescriptions.empty());
    SDSPReqRes record;
    // GetReqRes hides a missing entry point in the same way as a failing answer.
    EXPECT_EQ(0, minimal.GetReqRes(record));
    // The lookup by name cannot succeed here, and the caller sees the code for an unknown control,
    // -7971, instead of -2003.
    EXPECT_EQ(-7971, minimal.SetControllerValue(ZCFixedString<63>("Gain"), 0.5));
    EXPECT_EQ(0, minimal.DisposeAlg());
}
