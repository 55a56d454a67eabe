// The GUI services inside the built framework library: the probe module, loaded with dlopen, brings
// TamselMixerLib_9.7/libZefraLib.so along and runs the skins of the test plug-in's real "Skin"
// resources and a page table written to a file.
#include "tests/framework/gui/library/TQGuiProbe.h"

#include "tests/support/TQTempFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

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
    EXPECT_EQ(11, tables(report, sizeof report));
    const std::string text = report;
    EXPECT_NE(std::string::npos, text.find("drawClasses=GraphData_Point|GraphData_dPoint|GraphData_fPoint|;")) << text;
    EXPECT_NE(std::string::npos, text.find("|ImageList|")) << text;
}

} // namespace
