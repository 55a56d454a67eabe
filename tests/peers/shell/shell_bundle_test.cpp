// The plug-in shell bundle as built: its 129 entry names and test control, its four chainer
// components found by the scanner, and the framework library it names initialised once.
#include "tests/peers/shell/TQShellFixture.h"

#include "hosting/loader/ZCZefraAPIFuncPtrs.h"
#include "hosting/scanning/ZCZefraPluginFolderScanner.h"
#include "hosting/scanning/ZCScanFilter.h"
#include "hosting/components/ZCVersion.h"

#include <map>

using namespace zxZefraV9_7;
using namespace tq_shell_test;

// googletest takes ownership of the environment, so nothing here deletes it. The variable exists
// only to make the call run during static initialisation, ahead of the first test.
static ::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new ShellEnvironment);

TEST(ShellBundle, ExportsEveryEntryNameAndTheTestControl)
{
    // RTLD_NOW resolves the bundle's undefined functions at load, so a missing dependency fails
    // here with dlerror's text and not later in a call.
    void* handle = dlopen(TQ_SHELL_BUNDLE "/Contents/MacOS/PluginShell", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, handle) << dlerror();
    int found = 0;
    for (size_t i = 0; i < ZCZefraAPIFuncPtrs::kNumEntries; ++i)
    {
        const char* name = ZCZefraAPIFuncPtrs::GetEntryName(i);
        // A missing name is a non-fatal failure, so one run reports every absent entry by name.
        if (dlsym(handle, name))
            ++found;
        else
            ADD_FAILURE() << name << " is not exported";
    }
    // The fixed number also guards the table itself: had it shrunk to 128 names, all exported, the
    // loop would pass and only this line would fail.
    EXPECT_EQ(129, found);
    for (const char* name :
         {"PluginShellTest_ListInstances", "PluginShellTest_Command", "PluginShellTest_Dump"})
        EXPECT_NE(nullptr, dlsym(handle, name)) << name;
    dlclose(handle);
}

TEST(ShellBundle, ScansToFourNativeChainerComponents)
{
    tq_test::TQTempFolder folder("tq_shell_scan");
    // The temporary folder holds just this link, so whatever the scanner returns comes from the
    // one bundle.
    std::filesystem::create_directory_symlink(TQ_SHELL_BUNDLE, folder.path() + "/PluginShell.bundle");
    ZCZefraPluginFolderScanner scanner;
    scanner.SetPluginFolderPath(FM::ZCStPath(folder.path().c_str()));
    ZCScanFilter filter;
    filter.AddComponentType(Code("raPI"));
    filter.AddAffiliation(Code("ksZX"));
    filter.SetMinAllowedInternalVersion(ZCVersion(1, 0));
    filter.SetMaxAllowedInternalVersion(ZCVersion(2, 0));
    filter.SetMinAllowedAPIVersion(ZCVersion(9, 0));
    filter.SetMaxAllowedAPIVersion(ZCVersion(9, 9));
    scanner.SetPluginScanFilterForFolder(filter);
    ZCPluginDiskScannerResults results;
    ASSERT_EQ(0, scanner.ScanFolderForComponents(results));
    std::map<std::string, std::string> components;
    for (const ZCScannedFile& file : results.m_Files)
        for (const ZefraComponentInfo& info : file.m_Components)
        {
            EXPECT_EQ(Code("raPI"), info.m_ComponentType);
            // Keyed by subtype, so a component reported twice collapses into one entry and the
            // size below counts distinct subtypes.
            components[info.m_ComponentSubType.GetString().c_str()] = info.m_ShortName.c_str();
        }
    ASSERT_EQ(4u, components.size());
    // Position 0 means the short name starts with this text, whatever follows it. An absent
    // subtype yields an empty string, whose find gives npos, so it fails the check without
    // crashing.
    EXPECT_EQ(0u, components["TQCM"].find("Chainer Mono"));
    EXPECT_EQ(0u, components["TQCS"].find("Chainer Stereo"));
    EXPECT_EQ(0u, components["TQCX"].find("Chainer Mono-to-Stereo"));
    EXPECT_EQ(0u, components["TQDM"].find("Chainer Dummy"));
}

TEST(ShellBundle, TwoInstancesInitialiseTheFrameworkLibraryOnce)
{
    Chainer first("TQCS");
    Chainer second("TQCM");
    ASSERT_TRUE(first.loaded);
    ASSERT_TRUE(second.loaded);
    // RTLD_NOLOAD returns a handle only for a library already in the process, so the query cannot
    // itself load what it looks for. The handle adds a reference, which the dlclose below gives
    // back.
    void* framework = dlopen(TQ_SHELL_FRAMEWORK, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(nullptr, framework) << "the loader did not load the framework library";
    auto calls = reinterpret_cast<int (*)()>(dlsym(framework, "PluginShellFramework_Initialisations"));
    ASSERT_NE(nullptr, calls);
    // Both instances are still alive here, so a second initialisation by either would read as 2.
    EXPECT_EQ(1, calls());
    dlclose(framework);

    // Channels: 'inpu' counts the side chains.
    int inputs = -1, outputs = -1;
    EXPECT_EQ(0, first.proxy.GetPluginInfo(kGetPluginInfoType_GetNumInputs, inputs, 0));
    EXPECT_EQ(0, first.proxy.GetPluginInfo(kGetPluginInfoType_GetNumOutputs, outputs, 0));
    EXPECT_EQ(4, inputs);
    EXPECT_EQ(2, outputs);
    EXPECT_EQ(0, second.proxy.GetPluginInfo(kGetPluginInfoType_GetNumInputs, inputs, 0));
    EXPECT_EQ(0, second.proxy.GetPluginInfo(kGetPluginInfoType_GetNumOutputs, outputs, 0));
    EXPECT_EQ(2, inputs);
    EXPECT_EQ(1, outputs);
    ZCFixedString<1023> path;
    ZCFixedString<63> function;
    EXPECT_EQ(0, first.proxy.GetPluginInfo(kGetPluginInfoType_PathToProcessDLL, path, 0));
    EXPECT_EQ(0, first.proxy.GetPluginInfo(kGetPluginInfoType_ProcessFunctionName, function, 0));
    // Only a fragment is compared, since the full path depends on where the bundle was built; the
    // function name must match exactly.
    EXPECT_NE(std::string::npos, std::string(path.c_str()).find("nativeTrelliqChainer"));
    EXPECT_STREQ("MixerChainerProc", function.c_str());
}
