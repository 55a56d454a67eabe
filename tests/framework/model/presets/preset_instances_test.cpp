// Two instances of the test plug-in, its bundle loaded with dlopen in one process: the first saves
// through its save menu into the preset file in the settings folder, the second loads that preset
// back through its load menu, and the whole state passes from one to the other as an 'XPst' chunk.
// The menus and the name dialog are answered by the scripted view manager, installed in the
// framework library.
#include "tests/framework/model/presets/TQPresetFixtures.h"

#include "tests/framework/model/fixtures/TQTestPluginAPI.h"
#include "tests/framework/model/fixtures/TQTestPluginPresetsAPI.h"
#include "tests/framework/support/TQScriptedViewManager.h"
#include "tests/support/TQChildProcess.h"

#include "hosting/shared/components/PluginInstance.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <dlfcn.h>

#include <cmath>
#include <string>
#include <vector>

using namespace zxZefraV9_7;
using namespace tq_framework_test;

namespace
{

// dlopen needs the executable inside the bundle, while the instances further down are given the
// path of the bundle folder itself.
const std::string kBundleExecutable = std::string(TQ_TEST_PLUGIN_BUNDLE) + "/Contents/MacOS/TQTestPlugin";
const char* const kAlgorithmName = "Trelliq Test Algorithm of Forty Characters";

// dlsym returns null for an unknown name and the cast passes that on, so the results have to be
// checked before a call.
template <typename F> F Bind(void* bundle, const char* name)
{
    return reinterpret_cast<F>(dlsym(bundle, name));
}

class PresetInstances : public tq_presets::TQPresetHome
{
};

} // namespace

// The plug-in work runs in a child process that answers with a number, since a failed expectation
// there would not reach this process. 10 to 12 mean loading and creating, 20 to 24 the preset
// menus, 30 to 35 the chunk.
TEST_F(PresetInstances, SaveLoadAndChunksBetweenTwoInstances)
{
    const std::string settings = Settings() + "/" + kAlgorithmName + " Settings.xps";
    const int code = tq_test::InChild(
        [&]
        {
            // RTLD_LOCAL keeps the bundle's symbols out of the global lookup, so its functions are
            // reached through the handle.
            void* bundle = dlopen(kBundleExecutable.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!bundle)
                return 10;
            auto create = Bind<ZTTestPluginCreate>(bundle, "TQTestPlugin_Create");
            auto destroy = Bind<ZTTestPluginDelete>(bundle, "TQTestPlugin_Delete");
            auto install = Bind<ZTTestPluginInstallViewManager>(bundle, "TQTestPlugin_InstallViewManager");
            auto menu = Bind<ZTTestPluginPresetMenu>(bundle, "TQTestPlugin_PresetMenu");
            auto setValue = Bind<ZTTestPluginSetValue>(bundle, "TQTestPlugin_SetValue");
            auto getValue = Bind<ZTTestPluginGetValue>(bundle, "TQTestPlugin_GetValue");
            auto setup = Bind<ZTTestPluginSetup>(bundle, "TQTestPlugin_Setup");
            auto chunk = Bind<ZTTestPluginChunk>(bundle, "TQTestPlugin_Chunk");
            if (!create || !destroy || !install || !menu || !setValue || !getValue || !setup || !chunk)
                return 11;
            PluginInstance first, second;
            // Type, subtype and bundle path have to be filled in before create, which receives
            // nothing but the instance.
            for (PluginInstance* instance : {&first, &second})
            {
                instance->fComponentInfo.m_ComponentType = kNativeCompType4CC;
                instance->fComponentInfo.m_ComponentSubType = ZCFourCC::stored_from_iter("TQTA");
                instance->fComponentInfo.m_PluginFilePath = FM::ZCStPath(TQ_TEST_PLUGIN_BUNDLE);
                if (create(instance) != 0)
                    return 12;
            }
            TQScriptedViewManager views;
            // The manager that was installed before is kept so that it can be put back at the end.
            void* previous = install(&views);
            // Later steps run only while this is 0, so the first failure decides the code and the
            // clean-up below is still reached.
            int result = 0;
            const std::vector<int> indexes = {0, 2};
            const double valuesA[] = {-6.5, 2000};
            // The two setups get different values, so a load that took the wrong setup would show:
            // parameter 0 is -6.5 in setup 0 and 4 in setup 1.
            const double valuesB[] = {4, 400};
            for (size_t i = 0; i < indexes.size(); ++i)
            {
                setValue(&first, indexes[i], 0, valuesA[i]);
                setValue(&first, indexes[i], 1, valuesB[i]);
            }
            setup(&first, 0, "Verse", nullptr, 0, -2);
            setup(&first, 1, "Chorus", nullptr, 0, 1);

            // Saved through the save menu into the settings folder's preset file, loaded back through
            // the other instance's load menu.
            views.ChooseMenuLine("Put Into Preset Menu As...");
            // The answers are scripted before the menu is opened, because the menu call returns
            // only once the whole save is done.
            views.AnswerNameDialog("Show");
            if (menu(&first, 1) != 0)
                result = 20;
            else if (!tq_test::FileExists(settings))
                result = 21;
            views.ChooseMenuLine("Show");
            if (result == 0 && menu(&second, 0) != 0)
                result = 22;
            // The save took the first instance's active setup 1 and the load put it into setup 0
            // of the second. So setup 0 there has to show 4 and 400.
            for (size_t i = 0; result == 0 && i < indexes.size(); ++i)
                if (std::fabs(getValue(&second, indexes[i], 0) - getValue(&first, indexes[i], 1)) > 1e-9)
                    result = 23;
            if (result == 0 &&
                views.ShownMenus().back().find("User Presets:|4\nShow|0\n") == std::string::npos)
                result = 24;

            // The whole state as a chunk.
            std::vector<char> bytes(1 << 20);
            // The size goes in as the room in the buffer and comes back as the length of the
            // state; that length is then handed to the second instance.
            unsigned long size = bytes.size();
            if (result == 0 && chunk(&first, false, bytes.data(), &size) != 0)
                result = 30;
            if (result == 0 && chunk(&second, true, bytes.data(), &size) != 0)
                result = 31;
            // Now equal setup numbers are compared. Setup 0 of the second instance held 4 and 400
            // from the preset and has to change to -6.5 and 2000.
            for (size_t i = 0; result == 0 && i < indexes.size(); ++i)
                for (int s : {0, 1})
                    if (std::fabs(getValue(&second, indexes[i], s) - getValue(&first, indexes[i], s)) > 1e-9)
                        result = 32;
            // The save named the first instance's active setup after the preset.
            char name[128], expected[128];
            // Setup 1 was called "Chorus" before the save, so "Show" here proves the renaming, and
            // the same name in the second instance proves that names travel in the chunk.
            setup(&first, 1, nullptr, expected, sizeof(expected), -2);
            if (result == 0 && (setup(&second, 1, nullptr, name, sizeof(name), -2) != 1 ||
                                std::string(name) != expected || std::string(expected) != "Show"))
                result = 33;
            // The comma runs the call first, which fills name, and then compares it.
            if (result == 0 &&
                (setup(&second, 0, nullptr, name, sizeof(name), -2), std::string(name) != "Verse"))
                result = 34;
            // Taking the state back out of the second instance has to give the same length and
            // bytes, so nothing is lost or added on the way through.
            std::vector<char> again(1 << 20);
            unsigned long againSize = again.size();
            if (result == 0 && (chunk(&second, false, again.data(), &againSize) != 0 || againSize != size ||
                                std::string(again.data(), againSize) != std::string(bytes.data(), size)))
                result = 35;
            // views is local to this function, so the former manager goes back in before views is
            // destroyed.
            install(previous);
            destroy(&first);
            destroy(&second);
            return result;
        });
    EXPECT_EQ(code, 0);
    // Checked again from the parent: the settings file outlives the process that wrote it.
    EXPECT_TRUE(tq_test::FileExists(settings));
}
