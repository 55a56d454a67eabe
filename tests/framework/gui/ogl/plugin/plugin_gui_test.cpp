// The test plug-in's own GUI, its bundle loaded with dlopen: the standard GUI that the framework
// library builds from the bundle's "GUIXML" (base pictures, controls with default colours, selection
// images and a value text, the control order with a placeholder and a left-out control, a template
// control, an unknown class and an unknown toolbar type) is drawn in a real window, read back and
// compared with tests/fixtures/gl/plugin_gui.png (each channel within 8, at most 0.5 % of the pixels
// beyond); TQ_WRITE_GOLDEN=1 writes the golden instead (look at it before committing it). Then the GUI
// is disposed of and deleted, with and without Dispose, and the algorithm is driven as a host does:
// the GUI is no listener and no controller any more, and nothing reaches it (run under
// AddressSanitizer with the asan preset).
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"
#include "tests/framework/model/fixtures/TQTestPluginAPI.h"
#include "tests/framework/model/fixtures/TQTestPluginGUIAPI.h"
#include "tests/framework/support/TQFakeFrameworkHost.h"

#include "hosting/components/PluginInstance.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace zxZefraV9_7;
using namespace tq_framework_test;

const int kW = 240;
const int kH = 160;
const std::string kBundleExecutable = std::string(TQ_TEST_PLUGIN_BUNDLE) + "/Contents/MacOS/TQTestPlugin";

template <typename F> F Bind(void* bundle, const char* name)
{
    return reinterpret_cast<F>(dlsym(bundle, name));
}

class PluginGUITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!tq_gl::Ready())
            GTEST_SKIP() << "no OpenGL window";
        m_Bundle = dlopen(kBundleExecutable.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_Bundle, nullptr) << dlerror();
        m_Create = Bind<ZTTestPluginCreate>(m_Bundle, "TQTestPlugin_Create");
        m_Delete = Bind<ZTTestPluginDelete>(m_Bundle, "TQTestPlugin_Delete");
        m_CreateGUI = Bind<ZTTestPluginCreateGUI>(m_Bundle, "TQTestPlugin_CreateGUI");
        m_InitGUI = Bind<ZTTestPluginInitGUI>(m_Bundle, "TQTestPlugin_InitGUI");
        m_Activate = Bind<ZTTestPluginActivateGUI>(m_Bundle, "TQTestPlugin_ActivateGUI");
        m_Deactivate = Bind<ZTTestPluginDeactivateGUI>(m_Bundle, "TQTestPlugin_DeactivateGUI");
        m_Idle = Bind<ZTTestPluginIdleGUI>(m_Bundle, "TQTestPlugin_IdleGUI");
        m_DisposeGUI = Bind<ZTTestPluginDisposeGUI>(m_Bundle, "TQTestPlugin_DisposeGUI");
        m_Report = Bind<ZTTestPluginGUIReport>(m_Bundle, "TQTestPlugin_GUIReport");
        m_Drive = Bind<ZTTestPluginDriveAlgorithm>(m_Bundle, "TQTestPlugin_DriveAlgorithm");
        ASSERT_TRUE(m_Create && m_Delete && m_CreateGUI && m_InitGUI && m_Activate && m_Deactivate &&
                    m_Idle && m_DisposeGUI && m_Report && m_Drive);
        m_Instance.fComponentInfo.m_ComponentType = kNativeCompType4CC;
        m_Instance.fComponentInfo.m_ComponentSubType = ZCFourCC::stored_from_iter("TQTA");
        m_Instance.fComponentInfo.m_PluginFilePath = FM::ZCStPath(TQ_TEST_PLUGIN_BUNDLE);
        ASSERT_EQ(m_Create(&m_Instance), 0);
        m_Created = true;
        auto hardware = Bind<ZTTestPluginInitHardware>(m_Bundle, "TQTestPlugin_InitHardware");
        auto initAlg = Bind<ZTTestPluginInitAlg>(m_Bundle, "TQTestPlugin_InitAlg");
        ASSERT_TRUE(hardware && initAlg);
        ASSERT_EQ(hardware(&m_Instance, 48000, &TQFakeFrameworkHost::CallBack, m_Host.RefCon()), 0);
        ASSERT_EQ(initAlg(&m_Instance), 0);
    }
    void TearDown() override
    {
        if (m_Created)
        {
            m_DisposeGUI(&m_Instance, false);
            m_Delete(&m_Instance);
        }
        if (m_Bundle)
            dlclose(m_Bundle);
    }
    // A GUI made, built, finished and shown in the fixture's window.
    void Show()
    {
        ASSERT_EQ(m_CreateGUI(&m_Instance), 0);
        ASSERT_EQ(m_InitGUI(&m_Instance, false), 0);
        tq_gl::BeginFrame(kW, kH, 0.2f, 0.25f, 0.3f);
        m_Activate(&m_Instance, &m_View);
    }
    std::string Report()
    {
        char text[256] = {};
        m_Report(&m_Instance, text, sizeof text);
        return text;
    }

    void* m_Bundle = nullptr;
    ZTTestPluginCreate m_Create = nullptr;
    ZTTestPluginDelete m_Delete = nullptr;
    ZTTestPluginCreateGUI m_CreateGUI = nullptr;
    ZTTestPluginInitGUI m_InitGUI = nullptr;
    ZTTestPluginActivateGUI m_Activate = nullptr;
    ZTTestPluginDeactivateGUI m_Deactivate = nullptr;
    ZTTestPluginIdleGUI m_Idle = nullptr;
    ZTTestPluginDisposeGUI m_DisposeGUI = nullptr;
    ZTTestPluginGUIReport m_Report = nullptr;
    ZTTestPluginDriveAlgorithm m_Drive = nullptr;
    TQFakeFrameworkHost m_Host;
    PluginInstance m_Instance;
    bool m_Created = false;
    int m_View = 0;
};

TEST_F(PluginGUITest, TheBundlesGUITreeDrawnMatchesTheGolden)
{
    Show();
    // Gain, the placeholder, Band1, Band2 and Bypass; "Left out" deleted (with its registration on
    // Gain), "Ghost" never made; the bands' array registrations stay unbound.
    EXPECT_EQ(Report(), "gui=1 listening=1 controllers=1 controls=5");
    // A control is drawn once marked: the first pass marks them all for the next.
    m_Idle(&m_Instance);
    tq_gl::BeginFrame(kW, kH, 0.2f, 0.25f, 0.3f);
    m_Idle(&m_Instance);
    const tq_gl::Pixels actual = tq_gl::ReadPixels();
    EXPECT_TRUE(tq_gl::MatchesGolden(actual, TQ_GOLDEN_DIR, "plugin_gui"));
    // The default mode draws the same picture on every pass.
    tq_gl::BeginFrame(kW, kH, 0.2f, 0.25f, 0.3f);
    m_Idle(&m_Instance);
    EXPECT_EQ(tq_gl::CountDifferentPixels(tq_gl::ReadPixels(), actual, 0), 0);
}

TEST_F(PluginGUITest, AfterTheGUIIsGoneDrivingTheAlgorithmReachesNothingOfIt)
{
    for (bool skipDispose : {false, true})
    {
        Show();
        m_Idle(&m_Instance);
        m_Deactivate(&m_Instance);
        m_DisposeGUI(&m_Instance, skipDispose);
        EXPECT_EQ(Report(), "gui=0 listening=0 controllers=0 controls=0") << skipDispose;
        EXPECT_EQ(m_Drive(&m_Instance), 0) << skipDispose;
    }
    // A GUI made again works as the first did.
    Show();
    EXPECT_EQ(Report(), "gui=1 listening=1 controllers=1 controls=5");
    EXPECT_EQ(m_Drive(&m_Instance), 0);
    m_Idle(&m_Instance);
}

TEST_F(PluginGUITest, AGUIWithoutImagesDrawsNothingButStillListens)
{
    ASSERT_EQ(m_CreateGUI(&m_Instance), 0);
    ASSERT_EQ(m_InitGUI(&m_Instance, true), 0);
    EXPECT_EQ(Report(), "gui=1 listening=1 controllers=1 controls=5");
    tq_gl::BeginFrame(kW, kH, 0.2f, 0.25f, 0.3f);
    const tq_gl::Pixels before = tq_gl::ReadPixels();
    m_Activate(&m_Instance, &m_View);
    m_Idle(&m_Instance);
    EXPECT_EQ(tq_gl::CountDifferentPixels(tq_gl::ReadPixels(), before, 0), 0);
}

} // namespace
