// The GUI services inside the built framework library: the probe module, loaded with dlopen, brings
// TamselMixerLib_9.7/libZefraLib.so along and runs the skins of the test plug-in's real "Skin"
// resources and a page table written to a file.
#include "tests/framework/zefralib/gui/TQGuiProbe.h"

#include "tests/framework/support/TQScriptedViewManager.h"
#include "tests/support/TQChildProcess.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

class GuiProbe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Probe = dlopen(TQ_GUI_PROBE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, m_Probe) << dlerror();
    }
    void TearDown() override
    {
        if (m_Probe != nullptr)
            dlclose(m_Probe);
    }
    void* m_Probe = nullptr;
};

// A view manager of the test's own put in the library's place, to see the unload dispose of it: its
// destructor leaves a file (its name in plain memory: the library's unload comes after the program's
// own static objects are gone).
char gDisposedMarker[512];
class WatchedViewManager : public tq_framework_test::TQScriptedViewManager
{
public:
    ~WatchedViewManager() override
    {
        if (std::FILE* marker = std::fopen(gDisposedMarker, "w"))
            std::fclose(marker);
    }
};

TEST(ZefraLibLoad, LoadingInitialisesTheViewManagerOnceAndUnloadingDisposesIt)
{
    typedef zxZefraV9_7::PVM::ZCPluginViewManagerMacBase* (*Current)();
    typedef zxZefraV9_7::PVM::ZCPluginViewManagerMacBase* (*Install)(
        zxZefraV9_7::PVM::ZCPluginViewManagerMacBase*);
    typedef const char* (*Owner)();
    tq_test::TQTempFolder folder("tq_zefralib_load");
    std::snprintf(gDisposedMarker, sizeof gDisposedMarker, "%s/disposed", folder.path().c_str());
    // In a child: the first load of the library in its process.
    const int code = tq_test::InChild(
        []
        {
            if (dlopen(TQ_ZEFRALIB, RTLD_NOW | RTLD_NOLOAD) != nullptr)
                return 10;
            void* library = dlopen(TQ_ZEFRALIB, RTLD_NOW | RTLD_LOCAL);
            if (library == nullptr)
                return 11;
            auto current =
                reinterpret_cast<Current>(dlsym(library, "_ZN11zxZefraV9_73PVM18GetSpecificManagerEv"));
            auto install = reinterpret_cast<Install>(
                dlsym(library, "_ZN11zxZefraV9_73PVM14InstallManagerEPNS0_26ZCPluginViewManagerMacBaseE"));
            auto owner = reinterpret_cast<Owner>(
                dlsym(library, "_ZN11zxZefraV9_72RM40GetResourceManagerObjectCurrentOwnerNameEv"));
            if (!current || !install || !owner)
                return 12;
            zxZefraV9_7::PVM::ZCPluginViewManagerMacBase* made = current();
            if (made == nullptr)
                return 13;
            if (owner() == nullptr || std::string(owner()) != "ZefraLib")
                return 14;
            // A second load is the same library: no second manager.
            void* again = dlopen(TQ_ZEFRALIB, RTLD_NOW | RTLD_LOCAL);
            if (again != library || current() != made)
                return 15;
            dlclose(again);
            if (current() != made)
                return 16;
            // The library's manager is replaced by one of ours, which the unload must dispose of. The
            // library stays loaded after dlclose (it has unique symbols), so it unloads as the process ends.
            delete install(new WatchedViewManager);
            dlclose(library);
            std::exit(0);
            return 0;
        });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(tq_test::FileExists(gDisposedMarker)) << "the unload did not dispose of the view manager";
}

// The library's view manager follows the host's runtime as the loader reports it: a Carbon host (1)
// makes it the Carbon manager, which knows the host's views; a Cocoa host (2), or none (0), leaves it
// the library's own Cocoa one.
TEST(ZefraLibLoad, TheHostsRuntimeChoosesTheLibrarysViewManager)
{
    typedef int (*Runtime)();
    typedef int (*Initialize)(int);
    struct Case
    {
        int hostRuntime;
        int expected;
    };
    const Case cases[] = {{0, 2}, {2, 2}, {1, 1}};
    for (const Case& c : cases)
    {
        const int code = tq_test::InChild(
            [c]
            {
                void* library = dlopen(TQ_ZEFRALIB, RTLD_NOW | RTLD_LOCAL);
                if (library == nullptr)
                    return 11;
                auto runtime =
                    reinterpret_cast<Runtime>(dlsym(library, "_ZN11zxZefraV9_73PVM17GetRuntimeEnvironEv"));
                auto initialize =
                    reinterpret_cast<Initialize>(dlsym(library, "ZefraLibFramework_Initialize_Managers"));
                if (!runtime || !initialize)
                    return 12;
                if (runtime() != 2)
                    return 13;
                if (initialize(c.hostRuntime) != 0 || runtime() != c.expected)
                    return 14;
                // Told again, it stays as it is.
                if (initialize(c.hostRuntime) != 0 || runtime() != c.expected)
                    return 15;
                std::exit(0);
                return 0;
            });
        EXPECT_EQ(code, 0) << "host runtime " << c.hostRuntime;
    }
}

TEST_F(GuiProbe, TheFrameworkLibraryIsTheOneInTheFrameworkFolder)
{
    void* library = dlopen(TQ_ZEFRALIB, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(nullptr, library) << "the probe did not load " << TQ_ZEFRALIB;
    EXPECT_NE(std::string::npos, std::string(TQ_ZEFRALIB).find("TamselMixerLib_9.7/libZefraLib.so"));
    // The skins' class is the library's own export.
    EXPECT_NE(nullptr, dlsym(library, "_ZN11zxZefraV9_711ZCSkinsData9InitSkinsERKNS_2RM8ZCResKeyERKNS_"
                                      "18ZefraComponentInfoENS_6ZURectIsEE"));
    dlclose(library);
}

TEST_F(GuiProbe, ListsAndLoadsTheTestPluginsSkins)
{
    auto skins = reinterpret_cast<TQGuiProbeSkinsFunc>(dlsym(m_Probe, "TQGuiProbeSkins"));
    ASSERT_NE(nullptr, skins);
    char report[1024] = {};
    ASSERT_EQ(0, skins(TQ_TEST_PLUGIN_BUNDLE, report, sizeof report));
    EXPECT_STREQ("names=Big|Dark|Default|Wide skin with a name of 40 cha;Dark=0,0,300,400;Big=0,0,600,800;"
                 "generations=Big:Skin|Dark:Skin|:GUITree",
                 report);
}

TEST_F(GuiProbe, APageTableWrittenToAFileReadsBackEqual)
{
    auto pageTable = reinterpret_cast<TQGuiProbePageTableFunc>(dlsym(m_Probe, "TQGuiProbePageTable"));
    ASSERT_NE(nullptr, pageTable);
    tq_test::TQTempFolder folder("tq_gui_probe");
    ASSERT_FALSE(folder.path().empty());
    EXPECT_EQ(1, pageTable((folder.path() + "/tables.xml").c_str()));
}

TEST_F(GuiProbe, ARepeatTimerTicksOnItsThreadsLoopThreeTimesIn350Milliseconds)
{
    auto timer = reinterpret_cast<TQGuiProbeTimerFunc>(dlsym(m_Probe, "TQGuiProbeTimer"));
    ASSERT_NE(nullptr, timer);
    int threadsMatch = 0;
    const int ticks = timer(0.1, 0.35, &threadsMatch);
    // One tick fewer is allowed on a loaded machine, never more.
    EXPECT_GE(ticks, 2);
    EXPECT_LE(ticks, 3);
    EXPECT_EQ(1, threadsMatch);
}

TEST_F(GuiProbe, LoadingTheLibraryGivesTheModelTheToolkitsNameTableEntries)
{
    auto tables = reinterpret_cast<TQGuiProbeNameTablesFunc>(dlsym(m_Probe, "TQGuiProbeNameTables"));
    ASSERT_NE(nullptr, tables);
    char report[512] = {};
    EXPECT_EQ(19, tables(report, sizeof report));
    const std::string text = report;
    // The eight graph primitives and the three graph-data classes.
    EXPECT_NE(
        std::string::npos,
        text.find(
            "drawClasses=DrawClippedTexture|DrawColorRect|DrawGradientPipe|DrawLineSeries|DrawLineStrip|"
            "DrawPolygon|DrawSurroundScope|DrawText|GraphData_Point|GraphData_dPoint|GraphData_fPoint|;"))
        << text;
    EXPECT_NE(std::string::npos, text.find("|ImageList|")) << text;
}

} // namespace
