// The plug-in object from end to end with the OpenGL test plug-in: the order of Load, the GUI shown
// and drawn from its idle timer in a real window, destruction; the parts' defaults and logic; the
// networked, missing-description and missing-process-library cases; component identities and names.
#include "tests/hosting/TQPluginFixtures.h"
#include "tests/hosting/gui/TQGLPluginBundle.h"
#include "tests/hosting/TQGuiEnvironment.h"

#include "hosting/callback/ZCCallBackNativeProxy.h"
#include "hosting/shared/components/ZCPluginUniqueID.h"
#include "hosting/shared/components/ZUPluginName.h"
#include "hosting/gui/ZCPluginGraphica.h"
#include "hosting/gui/ZUOGLConfig.h"
#include "hosting/objects/CZefraPlugin.h"
#include "hosting/objects/CZefraPluginAutomation.h"
#include "hosting/objects/CZefraPluginCore.h"
#include "hosting/objects/CZefraPluginInfo.h"
#include "hosting/objects/CZefraPluginLoader.h"
#include "hosting/objects/CZefraPluginMouseAndKeyController.h"
#include "hosting/objects/CZefraPluginViewer.h"
#include "hosting/shared/process/ZCNativeProcessFunc.h"
#include "hosting/views/events/ZCEventData.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>

#include <cstring>
#include <vector>

using namespace zxZefraV9_7;
using namespace tq_gl_test;
using namespace tq_gui_test;

namespace
{

// Takes a CZefraPlugin through its life and reads from the plug-in's log what reached the
// instance, and in which order. The loader creates and initialises the instance and its process
// objects, the viewer then makes the GUI and its view, and the core, mouse and key, and automation
// parts pass single calls on to the loaded instance. The fixture owns the plug-in object and the
// listener it reports to; answers have to be set on m_Bundle before the call that asks for them.
// The last test uses neither the fixture nor a window.
GuiEnvironment* gEnv = nullptr;

// Records the control messages in the order they arrive. The loader is given only its address, so
// the listener must outlive the plug-in object; in the fixture it is declared before m_Plugin and
// so destroyed after it.
struct Listener : CPluginInterface::CListener
{
    void TouchControl(int control) override { touched.push_back(control); }
    void ControlValueWasChanged(int control, double value) override { changed.emplace_back(control, value); }
    std::vector<int> touched;
    std::vector<std::pair<int, double>> changed;
};

class PluginObjectTest : public tq_hosting_test::PluginBundleTest
{
protected:
    void SetUp() override
    {
        // Checked before the base class is set up, so a skipped test has nothing to undo; TearDown
        // makes the same check before it disposes of the layers and calls the base.
        if (!gEnv->ok())
            GTEST_SKIP() << "no display";
        PluginBundleTest::SetUp();
        ASSERT_EQ(0, PVM::Init(nullptr, 0x2));
        ASSERT_EQ(0, zxOGL::Config::Init(0x1F02));
        m_Bundle = std::make_unique<TQGLPluginBundle>(TQ_GL_PLUGIN_BUNDLE);
        m_Bundle->Reset();
        m_Bundle->SetText("sPTP", TQ_TEST_PROCESS_FULL);
        m_Bundle->SetText("sPFN", "TestProcess");
        m_Info = CZefraPluginInfo(GLPluginInfo());
        m_Plugin = std::make_unique<CZefraPlugin>();
    }
    void TearDown() override
    {
        m_Plugin.reset();
        m_Bundle.reset();
        if (m_Frame)
            m_Frame->Destroy();
        if (gEnv->ok())
        {
            Pump(20);
            zxOGL::Config::Dispose();
            PVM::Dispose();
            PluginBundleTest::TearDown();
        }
    }
    int Load(int rate = 44100)
    {
        return m_Plugin->Loader()->Load(m_Info, &m_Listener, rate, eOGLTexturesShared);
    }
    // The log after the given entry, one line each.
    std::string LogFrom(const std::string& entry) const
    {
        const std::string log = m_Bundle->Log();
        const size_t at = log.find(entry);
        return at == std::string::npos ? "" : log.substr(at);
    }
    static wxColour PixelAt(const wxPoint& screenPoint) { return tq_gui_test::PixelAt(screenPoint); }

    std::unique_ptr<TQGLPluginBundle> m_Bundle;
    CZefraPluginInfo m_Info;
    Listener m_Listener;
    std::unique_ptr<CZefraPlugin> m_Plugin;
    wxFrame* m_Frame = nullptr;
};

} // namespace

TEST_F(PluginObjectTest, LoadShowDrawAndDestroyFromEndToEnd)
{
    m_Bundle->Set("externals", 1);
    ASSERT_EQ(0, Load(48000));
    CZefraPluginLoader& loader = *m_Plugin->Loader();
    EXPECT_TRUE(loader.IsLoaded());
    // The plug-in logs the callback address as a number. The cast to ZCCallBackCommon comes first
    // because a pointer to a base class can differ from the pointer to the object.
    const long callback =
        reinterpret_cast<long>(static_cast<ZCCallBackCommon*>(loader.GetProcessObjects()->callback));
    // The whole log is compared, which fixes the order: the instance gets its callback and rate,
    // is asked for its process library, and only then runs InitAlg and UpdateAlg.
    EXPECT_EQ("CreateInstance\nInitAlgToHardware callback " + std::to_string(callback) +
                  " 48000\nGetPluginInfo_struct PmRq\nSetPluginInfo_struct exbf\n"
                  "GetPluginInfo_ZCFixedString sPTP\nGetPluginInfo_ZCFixedString sPFN\nInitAlg\nUpdateAlg\n",
              m_Bundle->Log());
    EXPECT_TRUE(loader.GetProxy().IsInitComplete());
    // The instance reports to the object's listener through the host callback it was bound to.
    double value = 0.25;
    // Message 17 becomes TouchControl and 16 ControlValueWasChanged. The control index travels in
    // the pointer itself, the value by its address.
    m_Bundle->CallHost(17, reinterpret_cast<void*>(3L));
    m_Bundle->CallHost(16, reinterpret_cast<void*>(3L), &value);
    EXPECT_EQ(std::vector<int>{3}, m_Listener.touched);
    ASSERT_EQ(1u, m_Listener.changed.size());
    EXPECT_EQ(0.25, m_Listener.changed[0].second);
    ASSERT_NE(nullptr, loader.GetProcessObjects()->processFunction);
    EXPECT_EQ(0, loader.GetProcessObjects()->processFunction->GetLastErr());

    // The GUI, drawn from its idle timer in the host window where the view was placed.
    m_Frame = MakeHostFrame(400, 300);
    // Read as red, green and blue from the high byte down: 0x33, 0x66 and 0xCC, the parts checked
    // in the pixel below.
    m_Bundle->Set("colour", 0x3366CC);
    m_Bundle->Set("viewWidth", 120);
    m_Bundle->Set("viewHeight", 100);
    CZefraPluginViewer& viewer = *m_Plugin->Viewer();
    ASSERT_EQ(0, viewer.Init(nullptr));
    viewer.SetNumUpdatesPerSecond(25);
    ASSERT_EQ(0, viewer.Show(m_Frame, ZCPoint2D<short>(40, 30)));
    EXPECT_TRUE(viewer.IsShown());
    // The test never calls Draw, so these frames come from the running event loop. The extra pump
    // gives the last one time to reach the screen before it is read.
    ASSERT_TRUE(PumpUntil([this] { return m_Bundle->Count("DoIdle in-context") >= 3; })) << m_Bundle->Log();
    Pump(50);
    // The centre of the view: placed at (40, 30) and 120 by 100 in size, it has its middle at
    // (100, 80) of the frame. The point (10, 10) checked below lies outside it.
    const wxPoint inside = m_Frame->ClientToScreen(wxPoint(40 + 60, 30 + 50));
    const wxColour drawn = PixelAt(inside);
    EXPECT_EQ(0x33, drawn.Red());
    EXPECT_EQ(0x66, drawn.Green());
    EXPECT_EQ(0xCC, drawn.Blue());
    EXPECT_NE(wxColour(0x33, 0x66, 0xCC), PixelAt(m_Frame->ClientToScreen(wxPoint(10, 10))));

    // Destroyed while shown: the GUI goes inside a current context, then the instance; the bundle
    // stays loaded and no timer fires afterwards.
    m_Bundle->Reset();
    m_Plugin.reset();
    EXPECT_EQ(1, m_Bundle->Count("DisposeGUI in-context")) << m_Bundle->Log();
    EXPECT_EQ(1, m_Bundle->Count("DeleteInstance"));
    EXPECT_NE(std::string::npos, m_Bundle->Log().find("DisposeGUI"));
    // find gives npos for a missing entry, so a missing DeleteInstance would pass this comparison;
    // the count above rules that out.
    EXPECT_LT(m_Bundle->Log().find("DisposeGUI"), m_Bundle->Log().find("DeleteInstance"));
    EXPECT_TRUE(
        tq_hosting_test::IsLoadedInProcess(std::string(TQ_GL_PLUGIN_BUNDLE) + "/Contents/MacOS/TQGLPlugin"));
    m_Bundle->Reset();
    Pump(300);
    EXPECT_EQ("", m_Bundle->Log());
}

TEST_F(PluginObjectTest, NetworkedComponentsCannotCompleteLoad)
{
    m_Info.GetInfo().m_ComponentType = kNetShellCompType4CC;
    EXPECT_EQ(-1, Load());
    EXPECT_FALSE(m_Plugin->Loader()->IsLoaded());
    // With the flag clear, a refused rate ends the initialisation with the instance's code.
    auto other = std::make_unique<CZefraPlugin>();
    // Create and Init are called one by one here, with false as the flag, so that the same
    // networked description gets past the refusal and reaches ChangeSampleRate.
    ASSERT_EQ(0, other->Loader()->Create(m_Info, &m_Listener, 48000, eOGLTexturesShared));
    m_Bundle->Reset();
    m_Bundle->Set("result:ChangeSampleRate", -5);
    EXPECT_EQ(-5, other->Loader()->Init(m_Info, false));
    EXPECT_EQ(0, m_Bundle->Count("UpdateAlg"));
    EXPECT_FALSE(other->Loader()->GetProxy().IsInitComplete());
}

TEST_F(PluginObjectTest, BundleWithoutDescriptionFailsAndDeletesNothing)
{
    const std::string bundle = tq_hosting_test::MakeBundle(m_Folder.path(), "NoInfo", "");
    m_Info.GetInfo().m_PluginFilePath = FM::ZCStPath(bundle.c_str());
    EXPECT_EQ(-1012, Load());
    EXPECT_FALSE(m_Plugin->Loader()->IsLoaded());
    m_Plugin.reset();
    EXPECT_EQ(0, m_Bundle->Count("DeleteInstance"));
}

TEST_F(PluginObjectTest, MissingProcessLibraryFailsLoadAndDestructionStillDeletesTheInstance)
{
    // Overrides the good path from SetUp. Load gets as far as creating the instance before the
    // library is missed, so the error is the process function's and the object still has an
    // instance to delete.
    m_Bundle->SetText("sPTP", "/nonexistent/TQNoSuchProcess.so");
    const int err = Load();
    EXPECT_NE(0, err);
    EXPECT_EQ(err, m_Plugin->Loader()->GetProcessObjects()->processFunction->GetLastErr());
    EXPECT_EQ(0, m_Bundle->Count("UpdateAlg"));
    m_Plugin.reset();
    EXPECT_EQ(1, m_Bundle->Count("DeleteInstance"));
}

TEST_F(PluginObjectTest, CoreAnswersItsDefaultsAndArrangements)
{
    ASSERT_EQ(0, Load());
    CZefraPluginCore& core = *m_Plugin->Core();
    EXPECT_EQ(-1, core.GetControlIndexByName("no such control"));
    m_Bundle->SetText("control:Gain", "4");
    EXPECT_EQ(4, core.GetControlIndexByName("Gain"));
    EXPECT_EQ(0, core.GetInputChannels());
    EXPECT_EQ(0, core.GetLatency());
    EXPECT_FALSE(core.GetIsBypass());
    EXPECT_EQ(0.0, core.GetSampleRate());
    // Side chains are taken off the inputs first: 3 - 1 = 2 gives 101 and 2 - 1 = 1 gives 100,
    // while 4 gives 0. A stem other than 0 is returned as it is, so 7 wins over the 4 inputs.
    // Outputs follow the same mapping by count. The -1 stands for no stem and is sent as 0.
    struct Case
    {
        long inputs, sideChains, inputStem, outputs;
        int input, output;
    } cases[] = {{3, 1, -1, 2, 101, 101}, {2, 1, -1, 1, 100, 100}, {4, 0, -1, 4, 0, 0}, {4, 0, 7, 0, 7, 0}};
    for (const Case& c : cases)
    {
        m_Bundle->Set("inpu", c.inputs);
        m_Bundle->Set("nsci", c.sideChains);
        m_Bundle->Set("outp", c.outputs);
        m_Bundle->Set("istm", c.inputStem < 0 ? 0 : c.inputStem);
        EXPECT_EQ(c.input, core.GetSpeakerArrangement(0)) << c.inputs << " " << c.sideChains;
        EXPECT_EQ(c.output, core.GetSpeakerArrangement(1)) << c.outputs;
    }
    m_Bundle->Reset();
    // The fraction is cut off, not rounded: 44100.9 reaches the plug-in as 44100.
    EXPECT_EQ(0, core.SetSampleRate(44100.9));
    EXPECT_EQ("ChangeSampleRate 44100\n", m_Bundle->Log());
}

TEST_F(PluginObjectTest, ViewerRefusesTheWrongStates)
{
    m_Frame = MakeHostFrame();
    ASSERT_EQ(0, m_Plugin->Loader()->Create(m_Info, &m_Listener, 44100, eOGLTexturesShared));
    CZefraPluginViewer& viewer = *m_Plugin->Viewer();
    EXPECT_EQ(-9, viewer.Show(m_Frame, ZCPoint2D<short>(0, 0)));
    EXPECT_FALSE(m_Plugin->Loader()->GetGraphica().IsViewCreated());
    EXPECT_EQ(-9, viewer.Hide());
    ASSERT_EQ(0, m_Plugin->Loader()->Init(m_Info, true));
    // A view without a parent: the view manager's code, and nothing made.
    EXPECT_EQ(-13003, viewer.Show(nullptr, ZCPoint2D<short>(0, 0)));
    EXPECT_FALSE(m_Plugin->Loader()->GetGraphica().IsViewCreated());
    EXPECT_FALSE(viewer.IsShown());
    // Without a GUI, Dispose only disposes the context.
    m_Bundle->Reset();
    EXPECT_EQ(0, viewer.Dispose());
    EXPECT_EQ(0, m_Bundle->Count("DisposeGUI"));
    EXPECT_FALSE(m_Plugin->Loader()->GetGraphica().IsContextCreated());
    // Shown and hidden: the view goes, the shared context stays, and Show works again.
    ASSERT_EQ(0, viewer.Init(nullptr));
    ASSERT_EQ(0, viewer.Show(m_Frame, ZCPoint2D<short>(5, 5)));
    // Hiding stops the idle timer and drops the view; the context stays because the plug-in was
    // created with shared textures.
    EXPECT_EQ(0, viewer.Hide());
    EXPECT_FALSE(viewer.IsShown());
    EXPECT_FALSE(m_Plugin->Loader()->GetGraphica().IsViewCreated());
    EXPECT_TRUE(m_Plugin->Loader()->GetGraphica().IsContextCreated());
    EXPECT_FALSE(m_Plugin->Loader()->GetGraphica().IsIdleActive());
    EXPECT_EQ(0, viewer.Show(m_Frame, ZCPoint2D<short>(5, 5)));
}

TEST_F(PluginObjectTest, PluginWithoutCreateGUIShowsNothing)
{
    m_Frame = MakeHostFrame();
    // The fixture's m_Bundle speaks to the other bundle, so the answers that Load asks for have to
    // be set on this one.
    TQGLPluginBundle bundle(TQ_GL_PLUGIN_NO_GUI_BUNDLE);
    bundle.Reset();
    bundle.SetText("sPTP", TQ_TEST_PROCESS_FULL);
    bundle.SetText("sPFN", "TestProcess");
    m_Info = CZefraPluginInfo(GLPluginInfo(TQ_GL_PLUGIN_NO_GUI_BUNDLE));
    ASSERT_EQ(0, Load());
    // Loading succeeds without CreateGUI in the bundle; the viewer's Init is the first to fail. It
    // returns -4, while the proxy keeps its own code, -2003.
    EXPECT_EQ(-4, m_Plugin->Viewer()->Init(nullptr));
    EXPECT_EQ(-2003, m_Plugin->Loader()->GetProxy().GetLastErr());
    EXPECT_FALSE(m_Plugin->Loader()->GetGraphica().IsViewCreated());
}

TEST_F(PluginObjectTest, MouseKeysAndAutomation)
{
    ASSERT_EQ(0, Load());
    CZefraPluginMouseAndKeyController& keys = *m_Plugin->MouseAndKeys();
    PVM::ZCEventData event;
    event.SetMouselocation(ZCPoint2D<short>(3, 4));
    m_Bundle->Reset();
    // Asks for the mouse-up at once: the controller sends DoMouseUp right after DoMouseDown, at
    // the same point, and clears the flag in the event.
    m_Bundle->Set("sendMouseUpNow", 1);
    bool handled = false;
    EXPECT_EQ(0, keys.MouseDown(event, handled));
    EXPECT_TRUE(handled);
    EXPECT_FALSE(event.sendMouseUpNow);
    EXPECT_EQ("DoMouseDown (3,4) offset (0,0)\nDoMouseUp (3,4)\n", m_Bundle->Log());
    m_Bundle->Reset();
    handled = false;
    EXPECT_EQ(0, keys.KeyUp(event, handled));
    EXPECT_EQ("", m_Bundle->Log());

    CZefraPluginAutomation& automation = *m_Plugin->Automation();
    EXPECT_EQ(0, automation.SetAutomationRefCons(3, 11, 3));
    EXPECT_NE(std::string::npos, m_Bundle->Log().find("SetAutomationRefCons 3 11 3"));
    const std::string display = "0123456789012345678901234567890123456789";
    m_Bundle->SetText("display", display.c_str());
    char out[64];
    // The filler shows whether the text is terminated. The limit of 31 counts characters without
    // the zero, so 40 digits are cut to 31 and out[31] holds the zero: the buffer needs one byte
    // more than the limit.
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(0, automation.TranslateController(0, 0.5, out, 31));
    EXPECT_EQ(display.substr(0, 31), std::string(out));
}

TEST(PluginIdentity, UniqueIDsOrderAndCompareAndNamesTakeTheirFormat)
{
    const ZCPluginUniqueID a(ZCFourCC(ZPAPI_1::MakeFourCC('A', 'A', 'A', 'A')), ZC16BytesID(), "Zefra");
    const ZCPluginUniqueID b(ZCFourCC(ZPAPI_1::MakeFourCC('A', 'A', 'A', 'B')), ZC16BytesID(), "Zefra");
    const ZCPluginUniqueID lower(ZCFourCC(ZPAPI_1::MakeFourCC('A', 'A', 'A', 'A')), ZC16BytesID(), "zefra");
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_FALSE(a == lower);
    EXPECT_TRUE(a == ZCPluginUniqueID(a));
    EXPECT_TRUE(a < lower); // 'Z' before 'z'
    EXPECT_TRUE(ZCPluginUniqueID().IsDefault());
    // Room 2 leaves the name alone; room 3 takes the blank, "[M" and "/" and is then full.
    ZCFixedString<31> room2("ABCDEFGHIJKLMNOPQRSTUVWXYZAB");
    EXPECT_STREQ("ABCDEFGHIJKLMNOPQRSTUVWXYZAB", AddMonoStereoToPluginName(room2, 1, 2).c_str());
    ZCFixedString<31> room3("ABCDEFGHIJKLMNOPQRSTUVWXYZA");
    // The 27 letters, the blank, "[M" and "/" make 27 + 1 + 2 + 1 = 31, the capacity, so the rest
    // of the suffix is cut.
    EXPECT_STREQ("ABCDEFGHIJKLMNOPQRSTUVWXYZA [M/", AddMonoStereoToPluginName(room3, 1, 2).c_str());
}

TQ_MAIN_WITH_GUI_ENVIRONMENT(gEnv)
