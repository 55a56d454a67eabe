// The built framework library and the test plug-in bundle, with real parts: libZefraLib.so loaded
// with dlopen and by the engine's plug-in loader through a bundle's "InfoXML", and the bundle that
// links it loaded with dlopen and run through an instance's whole life cycle against the fake host.
#include "tests/foundation/fixtures/TQDictionaryModule.h"
#include "tests/framework/model/fixtures/TQTestAlgorithm.h"
#include "tests/framework/model/fixtures/TQTestPluginAPI.h"
#include "tests/framework/support/TQFakeFrameworkHost.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "foundation/bundles/ZCInnerProcessDictionaryClient.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "hosting/callback/CPluginInterface.h"
#include "hosting/callback/ZCCallBackCommon.h"
#include "hosting/callback/ZCCallBackNativeProxy.h"
#include "hosting/shared/components/PluginInstance.h"
#include "hosting/memory/ZCProcessMemoryNative.h"
#include "pluginapi/ZSProcessMemoryRequest.h"
#include "hosting/loader/ZCPluginLoader.h"
#include "pluginapi/ZPPluginAPIConstants.h"
#include "pluginapi/ZefraLibFramework.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <cstring>
#include <filesystem>
#include <string>

namespace tq_framework_test
{
namespace
{

using namespace zxZefraV9_7;

// A library loaded for one scope.
class LoadedLibrary
{
public:
    // RTLD_NOW resolves the symbols during the load, so a missing one shows up here as a null
    // handle and not at a later call. With RTLD_NOLOAD in the flags the handle is non-null only if
    // the library is already in the process.
    explicit LoadedLibrary(const std::string& path, int flags = RTLD_NOW | RTLD_LOCAL)
        : m_Handle(dlopen(path.c_str(), flags))
    {
        // A library that is not loaded, asked for without loading it, leaves no error text.
        const char* error = m_Handle == nullptr ? dlerror() : nullptr;
        // A std::string must not be built from a null pointer, so a missing error text becomes an
        // empty one.
        m_Error = error != nullptr ? error : "";
    }
    // Each successful dlopen, one with RTLD_NOLOAD included, adds a reference to the library; this
    // gives back the one taken by the constructor.
    ~LoadedLibrary()
    {
        if (m_Handle != nullptr)
            dlclose(m_Handle);
    }
    // A copy would hold the same handle and give back one reference twice.
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    void* Handle() const { return m_Handle; }
    const std::string& Error() const { return m_Error; }
    // Answers null for a name the library does not export. The compiler cannot check F against the
    // real function, so the caller must name the exact type, and must have checked the handle
    // first.
    template <typename F> F Find(const char* name) const
    {
        return reinterpret_cast<F>(dlsym(m_Handle, name));
    }

private:
    void* m_Handle;
    std::string m_Error;
};

// ZefraLib's own resource manager, as the library exports it.
typedef void* (*ZTManagerObject)();
typedef const char* (*ZTManagerOwner)();
// dlsym looks up the mangled C++ symbol, so these strings spell out namespace, function and
// parameter list. Renaming the function or its namespace makes the lookup answer null, which the
// tests assert against.
const char* const kManagerObjectName = "_ZN11zxZefraV9_72RM31GetResourceManagerObjectCurrentEv";
const char* const kManagerOwnerName = "_ZN11zxZefraV9_72RM40GetResourceManagerObjectCurrentOwnerNameEv";

// Calls the initialiser repeatedly, then opens the library a second time and compares the
// manager's address, which must not have changed.
TEST(ZefraLib, ExportsTheManagersInitialiserAndInitialisesItsResourceManagerOncePerProcess)
{
    LoadedLibrary library(TQ_ZEFRALIB);
    ASSERT_NE(library.Handle(), nullptr) << library.Error();
    auto initialize = library.Find<ZTZefraLibInitializeManagers>(kZefraLibInitializeManagersName);
    ASSERT_NE(initialize, nullptr);
    // The initialiser has to answer 0 for each of these, repeated calls and odd values such as -1
    // included.
    for (int argument : {0, 1, 2, -1, 0x1D04})
        EXPECT_EQ(initialize(argument), 0) << argument;

    auto managerObject = library.Find<ZTManagerObject>(kManagerObjectName);
    auto managerOwner = library.Find<ZTManagerOwner>(kManagerOwnerName);
    ASSERT_NE(managerObject, nullptr);
    ASSERT_NE(managerOwner, nullptr);
    // The manager is used as an opaque address: the test compares it and never looks inside.
    void* manager = managerObject();
    ASSERT_NE(manager, nullptr);
    EXPECT_STREQ(managerOwner(), "ZefraLib");
    // The library's resource manager is its own, not this program's.
    EXPECT_EQ(RM::GetResourceManagerObjectCurrent(), nullptr);

    // Opening a library that is still loaded gives the same handle with one more reference, so
    // both lookups reach the same manager.
    LoadedLibrary again(TQ_ZEFRALIB);
    ASSERT_EQ(again.Handle(), library.Handle());
    EXPECT_EQ(again.Find<ZTManagerObject>(kManagerObjectName)(), manager);
    // Only the presence of the export is checked; it is not called.
    EXPECT_NE(library.Find<void (*)()>("ForceExport"), nullptr);
}

// The test plug-in's exports.
struct TestPlugin
{
    // Looks each export up by its C name and keeps null for a missing one. The pointers lead into
    // the bundle's code, so the LoadedLibrary has to outlive their use.
    explicit TestPlugin(const LoadedLibrary& bundle)
        : create(bundle.Find<ZTTestPluginCreate>("TQTestPlugin_Create")),
          initHardware(bundle.Find<ZTTestPluginInitHardware>("TQTestPlugin_InitHardware")),
          initAlg(bundle.Find<ZTTestPluginInitAlg>("TQTestPlugin_InitAlg")),
          activeSetupChanged(bundle.Find<ZTTestPluginActiveSetupChanged>("TQTestPlugin_ActiveSetupChanged")),
          getReport(bundle.Find<ZTTestPluginGetReport>("TQTestPlugin_GetReport")),
          destroy(bundle.Find<ZTTestPluginDelete>("TQTestPlugin_Delete"))
    {
    }
    // To be asserted before the first call, since calling through a null pointer would crash the
    // test program instead of failing the test.
    bool IsComplete() const
    {
        return create && initHardware && initAlg && activeSetupChanged && getReport && destroy;
    }

    ZTTestPluginCreate create;
    ZTTestPluginInitHardware initHardware;
    ZTTestPluginInitAlg initAlg;
    ZTTestPluginActiveSetupChanged activeSetupChanged;
    ZTTestPluginGetReport getReport;
    ZTTestPluginDelete destroy;
};

// dlopen needs the executable inside the bundle, while the component info and the loader take the
// bundle folder itself.
const std::string kBundleExecutable = std::string(TQ_TEST_PLUGIN_BUNDLE) + "/Contents/MacOS/TQTestPlugin";

// The exports that drive processing, parameters and meters.
struct ProcessingPlugin
{
    // Kept apart from TestPlugin so that the tests which only create and destroy an instance need
    // not resolve these. The same lifetime rule holds: the bundle stays loaded while they are
    // used.
    explicit ProcessingPlugin(const LoadedLibrary& bundle)
        : memoryRequest(
              bundle.Find<ZTTestPluginGetProcessMemoryRequest>("TQTestPlugin_GetProcessMemoryRequest")),
          setProcessActive(bundle.Find<ZTTestPluginSetProcessActive>("TQTestPlugin_SetProcessActive")),
          updateParamState(bundle.Find<ZTTestPluginUpdateParamState>("TQTestPlugin_UpdateParamState")),
          sendAndFree(bundle.Find<ZTTestPluginSendAndFree>("TQTestPlugin_SendAndFree")),
          setMeterReadOffset(bundle.Find<ZTTestPluginSetMeterReadOffset>("TQTestPlugin_SetMeterReadOffset")),
          readMeters(bundle.Find<ZTTestPluginReadMeters>("TQTestPlugin_ReadMeters")),
          getMeterValue(bundle.Find<ZTTestPluginGetMeterValue>("TQTestPlugin_GetMeterValue")),
          getProcessFunc(bundle.Find<ZTTestPluginGetProcessFunc>("TQTestPlugin_GetProcessFunc"))
    {
    }
    bool IsComplete() const
    {
        return memoryRequest && setProcessActive && updateParamState && sendAndFree && setMeterReadOffset &&
               readMeters && getMeterValue && getProcessFunc;
    }

    ZTTestPluginGetProcessMemoryRequest memoryRequest;
    ZTTestPluginSetProcessActive setProcessActive;
    ZTTestPluginUpdateParamState updateParamState;
    ZTTestPluginSendAndFree sendAndFree;
    ZTTestPluginSetMeterReadOffset setMeterReadOffset;
    ZTTestPluginReadMeters readMeters;
    ZTTestPluginGetMeterValue getMeterValue;
    ZTTestPluginGetProcessFunc getProcessFunc;
};

// Reads the 4-byte float at a word index, so index 1 takes bytes 4 to 7. The copy avoids reading a
// char block through a float pointer, which alignment and aliasing rules forbid in general.
float Word(const char* block, int index)
{
    float value;
    std::memcpy(&value, block + index * 4, 4);
    return value;
}

TEST(ZefraLib, ABundleLinkedToItRunsTheWholeLifeCycleAgainstTheHost)
{
    // Declared first and so destroyed last: the plug-in's code stays mapped until the instance and
    // the host are gone.
    LoadedLibrary bundle(kBundleExecutable);
    ASSERT_NE(bundle.Handle(), nullptr) << bundle.Error();
    // The bundle brought the framework library along through its RUNPATH.
    LoadedLibrary framework(TQ_ZEFRALIB, RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD loads nothing itself, so a handle shows that the library was already in the
    // process.
    EXPECT_NE(framework.Handle(), nullptr);
    TestPlugin plugin(bundle);
    ASSERT_TRUE(plugin.IsComplete());

    PluginInstance instance;
    instance.fComponentInfo.m_ComponentType = kNativeCompType4CC;
    instance.fComponentInfo.m_ComponentSubType = ZCFourCC::stored_from_iter("TQTA");
    // Creation depends on this path: with one that does not exist, create fails, as the next test
    // shows.
    instance.fComponentInfo.m_PluginFilePath = FM::ZCStPath(TQ_TEST_PLUGIN_BUNDLE);
    TQFakeFrameworkHost host;
    // The 32 agrees with the coefficient block reported further down: 32 words of 4 bytes make 128
    // bytes.
    host.SetUpMemory(32, 8);

    ASSERT_EQ(plugin.create(&instance), 0);
    ASSERT_NE(instance.fAlgorithm, nullptr);
    ASSERT_EQ(plugin.initHardware(&instance, 48000, &TQFakeFrameworkHost::CallBack, host.RefCon()), 0);
    // The whole sequence is compared, so an extra, missing or reordered host call fails here.
    EXPECT_EQ(host.Selectors(), (std::vector<int>{11, 12, 7, 8, 20, 9, 10, 21, 13, 14}));
    // Empties the host's record so that the next comparison sees only the calls made by initAlg.
    host.ClearCalls();
    ASSERT_EQ(plugin.initAlg(&instance), 0);
    // The initial states in stand-by, then the whole coefficient block in real time.
    EXPECT_EQ(host.Selectors(), (std::vector<int>{5, 1, 4, 5, 0, 4}));
    EXPECT_EQ(host.BankSwitches(), 1);
    EXPECT_EQ(host.States()[0], TQTestAlgorithm::kInitialStateBase);
    // Checked after initAlg has returned: by then no buffer header may be left over from the
    // transfers.
    EXPECT_EQ(host.LiveHeaders(), 0u);

    host.ClearCalls();
    plugin.activeSetupChanged(&instance, eSetupB);
    // An assertion, not an expectation, because the lines below index the first call.
    ASSERT_EQ(host.Calls().size(), 1u);
    EXPECT_EQ(host.Calls()[0].selector, 36);
    // The two pointer arguments carry plain integers, so they are cast back to numbers and never
    // dereferenced.
    EXPECT_EQ(int(reinterpret_cast<long>(host.Calls()[0].first)), -1);
    EXPECT_EQ(reinterpret_cast<long>(host.Calls()[0].second), 2);

    TQTestPluginReport report;
    plugin.getReport(&instance, &report);
    // The log runs from creation to the setup change, since ClearCalls above empties only the
    // host's record. A space follows each hook name, the last one too, and must stay in the
    // expected text.
    EXPECT_STREQ(report.fHookLog, "FinishCreateSelf SetExecCallBackSelf AdjustProcessCodeDescriptionsSelf "
                                  "InitProcessCodeSelf InitDataSelf InitAlgSelf UpdateLinksFromParamsSelf "
                                  "UpdateAlgSelf UpdateLinksFromParamsSelf ");
    EXPECT_STREQ(report.fAlgName, "Trelliq Test Algorithm of Forty Characters");
    EXPECT_STREQ(report.fShortName, "TTA");
    // The code is four characters long, so "EQ" is padded with two spaces.
    EXPECT_EQ(report.fAlgType, ZCFourCC::stored_from_iter("EQ  ").GetValue());
    EXPECT_EQ(report.fUndoLevel, 5u);
    EXPECT_EQ(report.fRefreshRate, 30u);
    EXPECT_EQ(report.fHardwareType, 3504u);
    EXPECT_EQ(report.fWordSize, 4);
    EXPECT_EQ(report.fCoefsBytes, 128);
    EXPECT_EQ(report.fNumInputs, 3);
    EXPECT_EQ(report.fNumOutputs, 2);
    EXPECT_EQ(report.fCodeResID, 1000);
    EXPECT_TRUE(report.fIsNative);
    EXPECT_TRUE(report.fIsStereo);
    EXPECT_TRUE(report.fCreated);
    EXPECT_TRUE(report.fProcessMutexCreated);

    // Destroying must also reset both pointers in the instance, which belongs to the caller and
    // lives on.
    plugin.destroy(&instance);
    EXPECT_EQ(instance.fAlgorithm, nullptr);
    EXPECT_EQ(instance.fAlgorithmResContainer, nullptr);
}

// The bundle's code loads normally here; only the path given to the instance is wrong. Create must
// then fail and leave no algorithm behind, so there is nothing to destroy.
TEST(ZefraLib, ABundleWithoutItsResourcesFailsToCreate)
{
    LoadedLibrary bundle(kBundleExecutable);
    ASSERT_NE(bundle.Handle(), nullptr) << bundle.Error();
    TestPlugin plugin(bundle);
    PluginInstance instance;
    instance.fComponentInfo.m_PluginFilePath = FM::ZCStPath("/nonexistent/TQTestPlugin.bundle");
    EXPECT_NE(plugin.create(&instance), 0);
    EXPECT_EQ(instance.fAlgorithm, nullptr);
}

// The engine's loader, with this program's resource manager and the dictionary module.
class ZefraLibLoaderTest : public ::testing::Test
{
protected:
    // Sets up this program's own resource manager, which is separate from the one inside the
    // framework library. TearDown does not undo it. The ZefraLib suite, whose first test expects
    // this program to have no current manager, is registered earlier and so runs first by default.
    // A failed assertion here skips the test body.
    void SetUp() override
    {
        ASSERT_EQ(RM::Init(RM::eInit_RM | RM::eMacOS_Carbon_Runtime, "framework loader tests"), 0);
        Utils::ZCInnerProcessDictionaryClient::SetModuleFolder(
            FM::ZCStPath(TQDictionaryModuleFolder().c_str()));
    }
    // The module folder is set through a static call and would outlast the test, so it is put back
    // to an empty path.
    void TearDown() override { Utils::ZCInnerProcessDictionaryClient::SetModuleFolder(FM::ZCStPath()); }
};

// Runs the plug-in against the real native callback and process memory instead of the fake host.
// One thread keeps processing blocks while the test's own thread changes a parameter, sends it and
// polls the meter, so the value is followed from parameter to coefficient, to state, to meter.
TEST(ZefraLib, TheBundleProcessesThroughTheHostsProcessMemoryWhileItsParametersAndMetersChange)
{
    LoadedLibrary bundle(kBundleExecutable);
    ASSERT_NE(bundle.Handle(), nullptr) << bundle.Error();
    TestPlugin plugin(bundle);
    ProcessingPlugin processing(bundle);
    ASSERT_TRUE(plugin.IsComplete());
    ASSERT_TRUE(processing.IsComplete());

    PluginInstance instance;
    instance.fComponentInfo.m_ComponentType = kNativeCompType4CC;
    instance.fComponentInfo.m_ComponentSubType = ZCFourCC::stored_from_iter("TQTA");
    instance.fComponentInfo.m_PluginFilePath = FM::ZCStPath(TQ_TEST_PLUGIN_BUNDLE);
    ZCProcessMemoryNative memory;
    CPluginInterface::CListener listener;
    // The plug-in is given this object's address, so it has to exist until destroy has been called
    // at the end.
    ZCCallBackNativeProxy callback(memory, &listener);

    ASSERT_EQ(plugin.create(&instance), 0);
    // The callback's context is a long, so the proxy travels as its address and must not move or
    // go away meanwhile.
    ASSERT_EQ(plugin.initHardware(&instance, 48000, &CommonCallBack, reinterpret_cast<long>(&callback)), 0);
    TQTestPluginReport report;
    plugin.getReport(&instance, &report);
    EXPECT_EQ(report.fHardwareType, 3504u);
    EXPECT_TRUE(report.fNativeProcessLoaded); // its own GenericMacIntel.so from Contents/MacOS
    EXPECT_TRUE(report.fVecLibSetupMade);
    ZPAPI_1::ZTProcessFunc process = processing.getProcessFunc(&instance);
    ASSERT_NE(process, nullptr);

    // Zeroed first so that a field the plug-in does not fill in reads as 0 and not as stack
    // garbage.
    ZSProcessMemoryRequest request;
    std::memset(&request, 0, sizeof request);
    ASSERT_EQ(processing.memoryRequest(&instance, &request), 0);
    EXPECT_EQ(request.fCoefficientWords, 32);
    // The order matters: the request gives the sizes, the allocation follows them, and only then
    // can initAlg write its initial states and coefficients into the memory.
    memory.SetProcessMemoryRequest(request);
    ASSERT_EQ(memory.AllocateProcessMemory(), 0);
    ASSERT_EQ(plugin.initAlg(&instance), 0);
    // The first state word is read as an integer, straight from the allocated block, to show that
    // initAlg reached the real memory.
    EXPECT_EQ(reinterpret_cast<const int32_t*>(memory.GetStatesPtr())[0], TQTestAlgorithm::kInitialStateBase);
    // The level meter reads the state word the process function writes.
    ASSERT_EQ(processing.setMeterReadOffset(&instance, 0, 4), 0);

    // These two are touched by both threads while the audio thread runs, hence atomic.
    std::atomic<bool> stop(false);
    std::atomic<long> blocks(0);
    // Captures by reference, so the memory, the process pointer and the atomics must stay alive
    // until the join.
    std::thread audio(
        [&]
        {
            // The buffers belong to this thread and are made once, before the loop, so a block
            // allocates none of its own.
            std::vector<float> in(64, 0.0f), out(64);
            ZPAPI_1::ZefraSoundBuf input{in.data(), 1, 1, 0, 0}, output{out.data(), 1, 1, 0, 0};
            ZPAPI_1::sNativeShellInfo shell;
            while (!stop.load())
            {
                // PreProcess and PostProcess bracket each block, and the bank pointers are fetched
                // between them. They must not be kept from one block to the next, because a
                // parameter change switches the active bank.
                memory.PreProcess();
                int32_t result = 0;
                process(&input, 1, 64, &output, 1, &result, memory.GetActiveCoefsPtr(), memory.GetStatesPtr(),
                        memory.GetExternsPtr(0), &shell);
                memory.PostProcess();
                blocks.fetch_add(1);
                // Lets the test's thread get its turn, as this loop otherwise runs without a
                // pause.
                std::this_thread::yield();
            }
        });

    processing.setProcessActive(&instance, true);
    EXPECT_EQ(Word(memory.GetActiveCoefsPtr(), 0), 0.0f); // the gain's initial 0 dB

    // A change lands in the passive bank and is the active bank after the switch.
    ZPAPI_1::BUFFER_HEADER* chain = processing.updateParamState(&instance, 0, 500);
    // Parameter 0 set to state 500 must produce something to send; without a chain the checks
    // below would have no change to follow.
    ASSERT_NE(chain, nullptr);
    // Both banks are read before sending: the new -24 is already in the passive one, while
    // processing still runs on 0.
    EXPECT_EQ(Word(memory.GetPassiveCoefsPtr(), 0), -24.0f);
    EXPECT_EQ(Word(memory.GetActiveCoefsPtr(), 0), 0.0f);
    // Sending makes the new bank active. The chain is handed over here and not used again.
    EXPECT_EQ(processing.sendAndFree(&instance, chain, 0), 0);
    EXPECT_EQ(Word(memory.GetActiveCoefsPtr(), 0), -24.0f);

    // The process calls copy it into the states, which the meters read back in stand-by.
    double level = 0;
    // The value arrives only after a block has run with the new bank, so the meter is polled, up
    // to 2000 times with at least 1 ms between reads, or about 2 seconds. Comparing for equality
    // works because -24 is exact in both float and double.
    for (int i = 0; i < 2000 && level != -24.0; ++i)
    {
        ASSERT_EQ(processing.readMeters(&instance), 0);
        ASSERT_EQ(processing.getMeterValue(&instance, 0, &level), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(level, -24.0);
    // An index without a meter answers -1. It comes after the check of level because the same
    // variable is passed in.
    EXPECT_EQ(processing.getMeterValue(&instance, 99, &level), -1);

    // The thread must have ended before processing is switched off and the instance destroyed,
    // since until then it calls into the plug-in's code.
    stop.store(true);
    audio.join();
    EXPECT_GT(blocks.load(), 0);
    processing.setProcessActive(&instance, false);
    plugin.destroy(&instance);
}

// Loads the same bundle through two loaders and watches the shared list of libraries: the first
// load adds one entry, the second adds none.
TEST_F(ZefraLibLoaderTest, LoadsTheFrameworkLibraryTheBundleNamesOnceAndInitialisesIt)
{
    // The list is shared by the loaders of the whole process, so the test counts from its present
    // size and does not assume it is empty.
    const size_t before = ZCPluginLoader::GetLibsList().size();
    ZCPluginLoader loader;
    EXPECT_EQ(loader.LoadPlugin(FM::ZCStPath(TQ_TEST_PLUGIN_BUNDLE)), 0);
    const auto& libs = ZCPluginLoader::GetLibsList();
    ASSERT_EQ(libs.size(), before + 1);
    bool found = false;
    // Searches for the end of the path only, as the folders in front depend on where the build
    // lives. The entry's second value is the load's result, 0 for success.
    for (const auto& entry : libs)
        if (std::string(entry.first.c_str()).find("TamselMixerLib_9.7/libZefraLib.so") != std::string::npos)
        {
            found = true;
            EXPECT_EQ(entry.second, 0);
        }
    EXPECT_TRUE(found);
    LoadedLibrary framework(TQ_ZEFRALIB, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(framework.Handle(), nullptr);
    EXPECT_STREQ(framework.Find<ZTManagerOwner>(kManagerOwnerName)(), "ZefraLib");

    ZCPluginLoader second;
    EXPECT_EQ(second.LoadPlugin(FM::ZCStPath(TQ_TEST_PLUGIN_BUNDLE)), 0);
    // Counted before either loader unloads, so it compares the list while both still hold the
    // bundle.
    EXPECT_EQ(ZCPluginLoader::GetLibsList().size(), before + 1);
    loader.UnloadPlugin();
    second.UnloadPlugin();
}

// Places a text file where the copied bundle expects its framework library. The loader must report
// the failure, record it in its list and not go on to the bundle.
TEST_F(ZefraLibLoaderTest, AFileInTheFrameworkFolderThatIsNoLibraryIsRefused)
{
    tq_test::TQTempFolder folder("tq_zefralib");
    const std::string bundle = folder / "Plugins/TQTestPlugin.bundle";
    // The recursive copy creates the bundle folder itself but not its parent, so Plugins has to
    // exist first.
    tq_test::MakeFolders(folder / "Plugins");
    std::filesystem::copy(TQ_TEST_PLUGIN_BUNDLE, bundle, std::filesystem::copy_options::recursive);
    tq_test::WriteFile(folder / "Plugins/TamselMixerLib_9.7/libZefraLib.so", "not a shared object\n");

    ZCPluginLoader loader;
    // The same -2002 must come back from the load and stand in the list entry checked below.
    EXPECT_EQ(loader.LoadPlugin(FM::ZCStPath(bundle.c_str())), -2002);
    EXPECT_FALSE(loader.IsLoaded());
    bool found = false;
    // The list may still hold the real library from another test, so only an entry whose path
    // starts with the temporary folder counts; a result of 0 from find means a match at the very
    // start.
    for (const auto& entry : ZCPluginLoader::GetLibsList())
        if (std::string(entry.first.c_str()).find(folder.path()) == 0)
        {
            found = true;
            EXPECT_EQ(entry.second, -2002);
        }
    EXPECT_TRUE(found);
    // The bundle itself was never loaded.
    LoadedLibrary copy(bundle + "/Contents/MacOS/TQTestPlugin", RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(copy.Handle(), nullptr);
}

} // namespace
} // namespace tq_framework_test
