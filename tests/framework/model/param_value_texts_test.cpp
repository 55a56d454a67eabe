// The test plug-in bundle loaded with dlopen (linked to the framework library through its RUNPATH)
// builds its parameter table from the "ParamXML" in its bundle folder; the value texts of all its
// parameters at a set of states equal the golden file byte for byte.
#include "tests/framework/model/fixtures/TQTestPluginAPI.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "hosting/shared/components/PluginInstance.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace
{

using namespace zxZefraV9_7;
using namespace tq_framework_test;

TEST(ParamValueTexts, TheLoadedBundleWritesTheGoldenTexts)
{
    const std::string executable = std::string(TQ_TEST_PLUGIN_BUNDLE) + "/Contents/MacOS/TQTestPlugin";
    void* bundle = dlopen(executable.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(bundle, nullptr) << dlerror();
    void* framework = dlopen(TQ_ZEFRALIB, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(framework, nullptr); // brought along by the bundle
    auto create = reinterpret_cast<ZTTestPluginCreate>(dlsym(bundle, "TQTestPlugin_Create"));
    auto write = reinterpret_cast<ZTTestPluginWriteValueTexts>(dlsym(bundle, "TQTestPlugin_WriteValueTexts"));
    auto destroy = reinterpret_cast<ZTTestPluginDelete>(dlsym(bundle, "TQTestPlugin_Delete"));
    ASSERT_TRUE(create && write && destroy);

    PluginInstance instance;
    instance.fComponentInfo.m_ComponentType = kNativeCompType4CC;
    instance.fComponentInfo.m_ComponentSubType = ZCFourCC::stored_from_iter("TQTA");
    instance.fComponentInfo.m_PluginFilePath = FM::ZCStPath(TQ_TEST_PLUGIN_BUNDLE);
    ASSERT_EQ(create(&instance), 0);

    tq_test::TQTempFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string path = folder / "value_texts.txt";
    EXPECT_EQ(write(&instance, path.c_str()), 0);
    EXPECT_EQ(write(&instance, (folder / "no/such/folder.txt").c_str()), -1);
    destroy(&instance);

    const std::string written = tq_test::ReadFile(path);
    const std::string golden = tq_test::ReadFile(TQ_TEST_PLUGIN_RESOURCES "/../param_value_texts.golden");
    EXPECT_FALSE(golden.empty());
    EXPECT_EQ(written, golden);
    if (framework != nullptr)
        dlclose(framework);
    dlclose(bundle);
}

} // namespace
