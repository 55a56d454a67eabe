// The test plug-in with real parts: its bundle, loaded with dlopen in one process, saves presets into
// its default settings file under a temporary XDG_DATA_HOME and writes a fixed preset; a second
// process loads it again and lists and reads the same presets; the fixed preset's file is
// byte-identical to the golden one.
#include "tests/framework/model/presets/TQPresetFixtures.h"

#include "tests/framework/model/fixtures/TQTestPluginAPI.h"
#include "tests/framework/model/fixtures/TQTestPluginPresetsAPI.h"
#include "tests/support/TQChildProcess.h"
#include "tests/support/TQTestFiles.h"

#include "hosting/shared/components/PluginInstance.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

using namespace zxZefraV9_7;

namespace
{

const std::string kBundleExecutable = std::string(TQ_TEST_PLUGIN_BUNDLE) + "/Contents/MacOS/TQTestPlugin";

std::string GoldenFile()
{
    const std::string here = tq_test::SourcePath(__FILE__);
    return here.substr(0, here.rfind('/')) + "/golden/TQTestPlugin Fixed.xps";
}

// In a child: loads the bundle, makes an instance, runs body (0 on success), writes what the
// algorithm describes of its presets to the report file. The exit code says what failed.
template <class Body> int WithPlugin(const std::string& report, Body body)
{
    return tq_test::InChild(
        [&]
        {
            void* bundle = dlopen(kBundleExecutable.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!bundle)
                return 10;
            auto create =
                reinterpret_cast<tq_framework_test::ZTTestPluginCreate>(dlsym(bundle, "TQTestPlugin_Create"));
            auto destroy =
                reinterpret_cast<tq_framework_test::ZTTestPluginDelete>(dlsym(bundle, "TQTestPlugin_Delete"));
            auto describe = reinterpret_cast<tq_framework_test::ZTTestPluginDescribePresets>(
                dlsym(bundle, "TQTestPlugin_DescribePresets"));
            if (!create || !destroy || !describe)
                return 11;
            PluginInstance instance;
            instance.fComponentInfo.m_ComponentType = kNativeCompType4CC;
            instance.fComponentInfo.m_ComponentSubType = ZCFourCC::stored_from_iter("TQTA");
            instance.fComponentInfo.m_PluginFilePath = FM::ZCStPath(TQ_TEST_PLUGIN_BUNDLE);
            if (create(&instance) != 0)
                return 12;
            int result = body(bundle, &instance);
            if (result == 0)
            {
                static char text[8192];
                result =
                    describe(&instance, text, sizeof(text)) == 0 && tq_test::WriteFile(report, text) ? 0 : 13;
            }
            destroy(&instance);
            return result;
        });
}

class PresetPlugin : public tq_presets::TQPresetHome
{
};

} // namespace

TEST_F(PresetPlugin, WritesInOneProcessAndReadsBackInAnother)
{
    const std::string fixed = m_Tmp / "fixed.xps";
    const int writer =
        WithPlugin(m_Tmp / "written.txt",
                   [&](void* bundle, PluginInstance* instance)
                   {
                       auto save = reinterpret_cast<tq_framework_test::ZTTestPluginSavePreset>(
                           dlsym(bundle, "TQTestPlugin_SavePreset"));
                       auto writeFixed = reinterpret_cast<tq_framework_test::ZTTestPluginWriteFixedPreset>(
                           dlsym(bundle, "TQTestPlugin_WriteFixedPreset"));
                       if (!save || !writeFixed)
                           return 20;
                       // The second "First" replaces the first one and goes last.
                       if (save(instance, "First", 0.5) != 0 || save(instance, "Second", 1.5) != 0 ||
                           save(instance, "First", 2.5) != 0)
                           return 21;
                       return writeFixed(instance, fixed.c_str()) == 0 ? 0 : 22;
                   });
    ASSERT_EQ(writer, 0);
    const int reader = WithPlugin(m_Tmp / "read.txt", [](void*, PluginInstance*) { return 0; });
    ASSERT_EQ(reader, 0);

    const std::string written = tq_test::ReadFile(m_Tmp / "written.txt");
    EXPECT_EQ(tq_test::ReadFile(m_Tmp / "read.txt"), written);
    EXPECT_EQ(written, "Second|0|0|1.5 1.625 0 1.875 2 2.125 2.25 2.375 2.5 2.625 0 2.875 3 3.125 3.25 3.375 "
                       "1,2,3,4,5,6,;"
                       "First|1|0|2.5 2.625 0 2.875 3 3.125 3.25 3.375 3.5 3.625 0 3.875 4 4.125 4.25 4.375 "
                       "1,2,3,4,5,6,;");
    // The default settings file lies in the settings folder of the temporary data folder.
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator(Settings()))
        found = found || entry.path().extension() == ".xps";
    EXPECT_TRUE(found);
    EXPECT_EQ(tq_test::ReadFile(fixed), tq_test::ReadFile(GoldenFile()));
}
