// The instance proxy on the recording bundles: which operations reach their entry points with what,
// what is recorded as the last error, the GUI-thread rule, shared loaders and missing entry points.
#include "tests/hosting/TQPluginFixtures.h"
#include "tests/hosting/instances/TQRecordingBundle.h"

#include "hosting/instances/ZCChainerInstanceProxy.h"
#include "hosting/process/ZCNativeProcessFunc.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

using namespace zxZefraV9_7;
using namespace tq_hosting_test;

namespace
{
std::string Code(uint32_t code)
{
    return std::to_string(code);
}

ZefraComponentInfo InfoFor(const char* bundle)
{
    ZefraComponentInfo info;
    info.m_PluginFilePath = FM::ZCStPath(bundle);
    info.m_ShortName = "Recorder";
    return info;
}

class InstanceProxyTest : public PluginBundleTest
{
protected:
    void SetUp() override
    {
        PluginBundleTest::SetUp();
        proxy.reset(new ZCChainerInstanceProxy(InfoFor(TQ_RECORDING_CHAINER_BUNDLE)));
        ASSERT_EQ(0, proxy->LoadPluginDLL());
        bundle.reset(new TQRecordingBundle(TQ_RECORDING_CHAINER_BUNDLE));
        bundle->Reset();
    }
    void TearDown() override
    {
        bundle.reset();
        proxy.reset();
        PluginBundleTest::TearDown();
    }
    // Created, initialised and with its GUI on this thread.
    void Bring()
    {
        ASSERT_EQ(0, proxy->CreateAlg());
        proxy->InitComplete();
        ASSERT_EQ(0, proxy->CreateGUI());
        bundle->Reset();
    }

    std::unique_ptr<ZCChainerInstanceProxy> proxy;
    std::unique_ptr<TQRecordingBundle> bundle;
};
} // namespace

TEST_F(InstanceProxyTest, OperationsReachTheirEntryPointsWithTheirArguments)
{
    Bring();
    enum Kind { kPassed, kRecorded };
    ZURect<short> rect;
    Utils::ZCStMemObj chunk;
    unsigned long size = 0;
    int number = 0;
    double value = 0;
    bool flag = false;
    ZCFixedString<255> text;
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
        {"DeactivateWindow", [&] { return proxy->DeactivateWindow(); }, "DeactivateWindow", kRecorded},
        {"CopySetup", [&] { return proxy->CopySetup(); }, "CopySetup", kRecorded},
        {"SetSkin", [&] { return proxy->SetSkin(); }, "SetSkin", kPassed},
        {"SetRefresh", [&] { return proxy->SetRefresh(rect); }, "SetRefresh ptr", kPassed},
        {"InitAlg", [&] { return proxy->InitAlg(); }, "InitAlg", kPassed},
        {"ChangeSampleRate", [&] { return proxy->ChangeSampleRate(48000); }, "ChangeSampleRate 48000", kPassed},
        {"SetBypass", [&] { return proxy->SetBypass(true); }, "SetBypass true", kPassed},
        {"SetMute", [&] { return proxy->SetMute(false); }, "SetMute false", kPassed},
        {"UpdatePar", [&] { return proxy->UpdatePar(3, -4, nullptr); }, "UpdatePar 3 -4 null", kPassed},
        {"GetChunk", [&] { return proxy->GetChunk(7, chunk, true); }, "GetChunk 7 ptr true", kPassed},
        {"GetChunkSize", [&] { return proxy->GetChunkSize(size, false, 2); }, "GetChunkSize ptr false 2", kPassed},
        {"SetChunk", [&] { return proxy->SetChunk(5, chunk); }, "SetChunk 5 ptr", kPassed},
        {"GetNumChunks", [&] { return proxy->GetNumChunks(number); }, "GetNumChunks ptr", kPassed},
        {"TransportChange", [&] { return proxy->TransportChange(true, false, 9, 120); },
         "TransportChange true false 9 120", kPassed},
        {"MetersGetValue", [&] { return proxy->MetersGetValue(1, &value, &number); }, "MetersGetValue 1 ptr ptr",
         kPassed},
        {"MetersReadFromDSP", [&] { return proxy->MetersReadFromDSP(); }, "MetersReadFromDSP", kPassed},
        {"SetControllerValue", [&] { return proxy->SetControllerValue(2, 0.25); }, "SetControllerValue 2 0.25",
         kPassed},
        {"SetAutomationRefCons", [&] { return proxy->SetAutomationRefCons(4, 77, 4); },
         "SetAutomationRefCons 4 77 4", kPassed},
        {"TranslateController", [&] { return proxy->TranslateController(1, 0.5, text); },
         "TranslateController 1 0.5 buffer 255", kPassed},
        {"GetPluginInfo_bool", [&] { return proxy->GetPluginInfo(ZTGetPluginInfo_selector<bool>(1), flag, 2); },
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
        {"SetPluginInfo_size_t", [&] { return proxy->SetPluginInfo(ZCSetPluginInfo_size_t_selector(9), 12ul, 1); },
         "SetPluginInfo_size_t 9 12 1", kPassed},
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
        bundle->Reset();
        proxy->SetLastErr(0);
        EXPECT_EQ(0, c.call());
        EXPECT_EQ(c.record + "\n", bundle->Log());
        bundle->SetResult(c.entry, -42);
        EXPECT_EQ(-42, c.call());
        if (c.kind == kRecorded)
        {
            // A recorded failure makes the state queries false until a later success.
            EXPECT_EQ(-42, proxy->GetLastErr());
            EXPECT_FALSE(proxy->IsPluginDLLLoaded() || proxy->IsAlgCreated() || proxy->IsGUICreated() ||
                         proxy->IsInitComplete());
            EXPECT_TRUE(proxy->IsGUICreated2());
            bundle->SetResult(c.entry, 0);
            EXPECT_EQ(0, c.call());
            EXPECT_TRUE(proxy->IsPluginDLLLoaded() && proxy->IsAlgCreated() && proxy->IsGUICreated() &&
                        proxy->IsInitComplete());
        }
        else
            EXPECT_EQ(0, proxy->GetLastErr());
    }
    EXPECT_EQ("-6.0 dB", std::string(text.c_str()));
}

TEST_F(InstanceProxyTest, LifeCycleSetsAndClearsItsFlags)
{
    EXPECT_TRUE(proxy->IsPluginDLLLoaded());
    EXPECT_FALSE(proxy->IsAlgCreated());
    // Nothing is created before the algorithm: no GUI, no calls.
    EXPECT_EQ(0, proxy->CreateGUI());
    EXPECT_EQ("", bundle->Log());
    ASSERT_EQ(0, proxy->CreateAlg());
    EXPECT_NE(nullptr, proxy->GetPluginInstance().fAlgorithm);
    EXPECT_EQ("CreateInstance\n", bundle->Log());
    EXPECT_EQ(0, proxy->MetersReadFromDSP()); // before InitComplete: nothing called
    EXPECT_EQ("CreateInstance\n", bundle->Log());
    proxy->InitComplete();
    EXPECT_TRUE(proxy->IsInitComplete());

    bundle->SetResult("CreateGUI", -7);
    EXPECT_EQ(-7, proxy->CreateGUI());
    EXPECT_FALSE(proxy->IsGUICreated2());
    bundle->SetResult("CreateGUI", 0);
    EXPECT_EQ(0, proxy->CreateGUI());
    EXPECT_TRUE(proxy->IsGUICreated());
    // A failing dispose still leaves no GUI behind.
    bundle->SetResult("DisposeGUI", -9);
    EXPECT_EQ(-9, proxy->DisposeGUI());
    EXPECT_FALSE(proxy->IsGUICreated2());

    bundle->Reset();
    EXPECT_EQ(0, proxy->DisposeAlg());
    EXPECT_EQ(nullptr, proxy->GetPluginInstance().fAlgorithm);
    EXPECT_FALSE(proxy->IsAlgCreated());
    EXPECT_FALSE(proxy->IsInitComplete());
    EXPECT_EQ(0, proxy->DisposeAlg()); // nothing to dispose: not called again
    EXPECT_EQ("DeleteInstance\n", bundle->Log());
    EXPECT_EQ(0, proxy->UnloadPluginDLL());
    EXPECT_FALSE(proxy->IsPluginDLLLoaded());
}

TEST_F(InstanceProxyTest, GUIOperationsRefuseOtherThreads)
{
    Bring();
    ZTErr results[5] = {};
    std::thread other([&] {
        results[0] = proxy->InitGUI(false);
        results[1] = proxy->ForceDoIdle();
        results[2] = proxy->DisposeGUI();
        results[3] = proxy->ReleaseTextures();
        results[4] = proxy->DoIdle();
    });
    other.join();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(-3519, results[i]) << i;
    EXPECT_EQ(0, results[4]);
    EXPECT_EQ(-3519, proxy->GetLastErr());
    EXPECT_FALSE(proxy->IsAlgCreated());
    EXPECT_EQ("", bundle->Log());
    EXPECT_TRUE(proxy->IsGUICreated2());
    EXPECT_EQ(0, proxy->DoIdle());
    EXPECT_EQ("DoIdle\n", bundle->Log());
}

TEST_F(InstanceProxyTest, ControlsByNameTextAndAutomation)
{
    Bring();
    EXPECT_EQ(-7971, proxy->SetControllerValue(ZCFixedString<63>("Unknown"), 0.5));
    EXPECT_EQ("GetPluginInfo_int32_t " + Code(kGetPluginInfoType_GetControlIndexByName) + " ptr",
              bundle->Log().substr(0, bundle->Log().rfind(' ')));
    bundle->Reset();
    EXPECT_EQ(0, proxy->SetControllerValue(ZCFixedString<63>("Gain"), 0.5));
    EXPECT_NE(std::string::npos, bundle->Log().find("\nSetControllerValue 1 0.5\n"));

    bundle->Reset();
    int handled = 0;
    EXPECT_EQ(0, proxy->SetControllerValueFromText(2, ZCFixedString<300>(std::string(300, 'x')), handled));
    EXPECT_EQ(1, handled);
    EXPECT_EQ("SetControllerValueFromText 2 \"" + std::string(254, 'x') + "\" ptr length 254\n", bundle->Log());

    std::vector<ControllerAutomationInfoVer9> list;
    EXPECT_EQ(0, proxy->GetAutomatableControlsList(list));
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ(1, list[0].fControlIndex);
    EXPECT_EQ(9, list[0].fVersion);
    EXPECT_STREQ("Control 1", list[0].fName);
}

TEST_F(InstanceProxyTest, NativeProcessFunctionFromThePluginsAnswers)
{
    bundle->SetText(kGetPluginInfoType_PathToProcessDLL, TQ_TEST_PROCESS_FULL);
    bundle->SetText(kGetPluginInfoType_ProcessFunctionName, "TestProcess");
    ZCNativeProcessFunc function;
    EXPECT_EQ(0, proxy->InitNativeProcessFunc(function));
    EXPECT_TRUE(function.GetMainProcessFunc() != nullptr);
    const std::string log = bundle->Log();
    EXPECT_NE(std::string::npos, log.find("GetPluginInfo_ZCFixedString " + Code(kGetPluginInfoType_PathToProcessDLL)));
    EXPECT_NE(std::string::npos, log.find("GetPluginInfo_ZCFixedString " + Code(kGetPluginInfoType_ProcessFunctionName)));
}

TEST_F(InstanceProxyTest, SharedLoaderStaysLoaded)
{
    ZCPluginInstanceProxy shared(proxy->GetLoader());
    EXPECT_TRUE(shared.IsPluginDLLLoaded());
    EXPECT_EQ(0, shared.UnloadPluginDLL());
    EXPECT_TRUE(shared.IsPluginDLLLoaded());
    EXPECT_TRUE(proxy->GetLoader().IsLoaded());
}

TEST_F(InstanceProxyTest, MissingEntryPointsAnswerFunctionNotFound)
{
    ZCChainerInstanceProxy minimal(InfoFor(TQ_RECORDING_MINIMAL_BUNDLE));
    ASSERT_EQ(0, minimal.LoadPluginDLL());
    ASSERT_EQ(0, minimal.CreateAlg());
    minimal.InitComplete();
    int number = 7;
    bool flag = false;
    Utils::ZCStMemObj chunk;
    ZCFixedString<63> text("kept");
    std::vector<ControllerAutomationInfoVer9> list;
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
    };
    for (size_t i = 0; i < sizeof calls / sizeof calls[0]; ++i)
        EXPECT_EQ(-2003, calls[i]()) << i;
    EXPECT_EQ(7, number);
    EXPECT_STREQ("kept", text.c_str());
    EXPECT_EQ(-7971, minimal.SetControllerValue(ZCFixedString<63>("Gain"), 0.5));
    EXPECT_EQ(0, minimal.DisposeAlg());
}
