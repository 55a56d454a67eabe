// The plug-in GUI host with the OpenGL test plug-in in a real window under Xvfb: the update interval,
// drawing and the drawable updates, the projection, events and their translation, context modes,
// failed frames, bad input, and a host destroyed while its idle timer runs.
#include "tests/hosting/gui/TQGLPluginBundle.h"
#include "tests/hosting/TQGuiEnvironment.h"
#include "tests/foundation/fixtures/TQDictionaryModule.h"

#include "foundation/bundles/ZCInnerProcessDictionaryClient.h"

#include "hosting/gui/ZCPluginGraphica.h"
#include "hosting/gui/ZUOGLConfig.h"
#include "hosting/views/events/ZCEventData.h"

#include <AGL/agl.h>

using namespace zxZefraV9_7;
using namespace tq_gl_test;
using namespace tq_gui_test;
namespace E = ZPAPI_1_Enums;

namespace
{

// Runs a ZCPluginGraphica against a real instance of the test plug-in and judges it by the codes
// it returns, the log the plug-in writes, and the AGL counts of drawable updates and buffer swaps.
// SetUp brings the layers up from the resource manager to the plug-in's GUI, and TearDown takes
// them down with the host first, because the host was given a bare pointer to the proxy. Shown
// builds a host with view and context where a test needs one on screen; other tests make a host of
// their own.
GuiEnvironment* gEnv = nullptr;

class GraphicaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!gEnv->ok())
            GTEST_SKIP() << "no display";
        ASSERT_EQ(0, RM::Init(RM::eInit_RM | RM::eMacOS_Carbon_Runtime, "gui tests"));
        ASSERT_EQ(0, PVM::Init(nullptr, 0x2));
        Utils::ZCInnerProcessDictionaryClient::SetModuleFolder(
            FM::ZCStPath(TQDictionaryModuleFolder().c_str()));
        ASSERT_EQ(0, zxOGL::Config::Init(0x1F02));
        m_Frame = MakeHostFrame();
        m_Proxy = std::make_unique<ZCChainerInstanceProxy>(GLPluginInfo());
        ASSERT_EQ(0, m_Proxy->LoadPluginDLL());
        m_Bundle = std::make_unique<TQGLPluginBundle>(TQ_GL_PLUGIN_BUNDLE);
        // The log and the answers belong to the loaded bundle and outlast an instance, so what an
        // earlier test set is cleared before CreateAlg.
        m_Bundle->Reset();
        ASSERT_EQ(0, m_Proxy->CreateAlg());
        m_Proxy->InitComplete();
        ASSERT_EQ(0, m_Proxy->CreateGUI());
    }
    void TearDown() override
    {
        m_Host.reset();
        if (m_Proxy)
            m_Proxy->DisposeAlg();
        m_Proxy.reset();
        m_Bundle.reset();
        // wxFrame::Destroy only queues the frame for deletion; pumping events lets it go before
        // the OpenGL and view layers are disposed of.
        if (m_Frame)
            m_Frame->Destroy();
        if (gEnv->ok())
            Pump(20);
        zxOGL::Config::Dispose();
        PVM::Dispose();
        Utils::ZCInnerProcessDictionaryClient::SetModuleFolder(FM::ZCStPath());
    }
    // A host with its view in the frame, shown as the viewer shows it.
    ZCPluginGraphica& Shown(bool share = true, short x = 10, short y = 10)
    {
        // Replaces any host made earlier, so a reference from a previous call is dead. The checks
        // here are EXPECT, since ASSERT cannot be used in a function that returns a value.
        m_Host = std::make_unique<ZCPluginGraphica>();
        EXPECT_EQ(0, m_Host->Init(m_Proxy.get(), share));
        EXPECT_EQ(0, m_Host->CreateView(m_Frame, ZCPoint2D<short>(x, y)));
        EXPECT_EQ(0, m_Host->CreateContext());
        m_Host->LimitUpdatesPerSecond(true);
        EXPECT_EQ(0, m_Host->ActivateAndAttachView());
        EXPECT_TRUE(m_Host->IsAttached());
        Pump(50);
        // Drops the log entries made while showing, and also the answers set before; a test that
        // needs an answer sets it again afterwards.
        m_Bundle->Reset();
        return *m_Host;
    }
    AGLContext Context() const { return reinterpret_cast<AGLContext>(m_Host->GetContext()); }

    wxFrame* m_Frame = nullptr;
    std::unique_ptr<ZCChainerInstanceProxy> m_Proxy;
    std::unique_ptr<TQGLPluginBundle> m_Bundle;
    std::unique_ptr<ZCPluginGraphica> m_Host;
};

} // namespace

TEST_F(GraphicaTest, UpdateIntervalFromTheRateAndThePluginsOptimalRate)
{
    // The interval is 1000 divided by the rate, cut to whole milliseconds: 3 gives 333 and 50
    // gives 20. A rate of -1 asks the plug-in: 60 gives 16 and 26 gives 38, but an answer of 10, 0
    // or none gives the 40 of 25 updates a second, not 100 for 10. A rate of 0 gives 0, and
    // StartIdle then starts no timer.
    struct Case
    {
        int rate;
        long answer; // -1: the plug-in does not answer
        uint32_t interval;
    } cases[] = {{-1, 60, 16}, {-1, 25, 40}, {-1, 10, 40}, {-1, 0, 40}, {-1, -1, 40},
                 {-1, 26, 38}, {0, -1, 0},   {3, -1, 333}, {50, -1, 20}};
    for (const Case& c : cases)
    {
        m_Bundle->Reset();
        if (c.answer >= 0)
            m_Bundle->Set("Orrt", c.answer);
        ZCPluginGraphica host;
        ASSERT_EQ(0, host.Init(m_Proxy.get(), true));
        host.SetNumUpdatesPerSecond(c.rate);
        EXPECT_EQ(c.interval, host.GetUpdateInterval()) << c.rate << " " << c.answer;
        host.StartIdle();
        EXPECT_EQ(c.interval != 0, host.IsIdleActive());
        host.StopIdle();
        EXPECT_FALSE(host.IsIdleActive());
    }
}

TEST_F(GraphicaTest, DrawUpdatesTheDrawableOnlyAfterTheBoundsChanged)
{
    ZCPluginGraphica& host = Shown();
    // Meters are read at most once a second from here.
    host.SetNumUpdatesPerSecond(1);
    // A move forgets the bounds the frames drawn so far saw.
    EXPECT_EQ(0, host.MoveView(ZCPoint2D<short>(10, 10)));
    // Taken after the move, so the first Draw adds one update, the second adds none as the bounds
    // are the same, and the move below accounts for the other.
    const unsigned long before = TQAGLUpdateCount(Context());
    EXPECT_EQ(0, host.Draw());
    EXPECT_EQ(0, host.Draw());
    EXPECT_EQ(before + 1, TQAGLUpdateCount(Context()));
    EXPECT_EQ(0, host.MoveView(ZCPoint2D<short>(30, 40)));
    EXPECT_EQ(0, host.Draw());
    EXPECT_EQ(before + 2, TQAGLUpdateCount(Context()));
    // The frame was drawn in the plug-in's context and presented, leaving no context current.
    EXPECT_EQ(3, m_Bundle->Count("DoIdle in-context"));
    EXPECT_EQ(1, m_Bundle->Count("MetersReadFromDSP"));
    EXPECT_EQ(nullptr, zxOGL::Config::GetCurrentContext());
}

TEST_F(GraphicaTest, OffsetProjectionGivesThePluginItsFullHeight)
{
    m_Bundle->Set("viewWidth", 120);
    m_Bundle->Set("viewHeight", 300);
    ZCPluginGraphica& host = Shown();
    // With the offset the plug-in keeps its height of 300 in a view of 200, and its origin goes to
    // 200 - 300 = -100; without it the plug-in gets the size of the view.
    struct Case
    {
        bool offset;
        const char* drawn;
    } cases[] = {{true, "DoIdle in-context 120x300 at (0,-100)"},
                 {false, "DoIdle in-context 120x200 at (0,0)"}};
    for (const Case& c : cases)
    {
        m_Bundle->Reset();
        m_Bundle->Set("viewWidth", 120);
        m_Bundle->Set("viewHeight", 300);
        ASSERT_EQ(0, host.ResizeView(120, 200, c.offset));
        Pump(30);
        EXPECT_EQ(0, host.Draw());
        EXPECT_NE(std::string::npos, m_Bundle->Log().find(c.drawn)) << m_Bundle->Log();
    }
}

TEST_F(GraphicaTest, EventsReachThePluginInItsCoordinates)
{
    ZCPluginGraphica& host = Shown();
    // Scrolling by 5 makes the plug-in's y five less than the view's: 20 becomes 15 and, for the
    // move, 6 becomes 1.
    EXPECT_EQ(0, host.ScrollView(ZCPoint2D<short>(0, 5)));
    PVM::ZCEventData event;
    event.SetMouselocation(ZCPoint2D<short>(10, 20));
    EXPECT_TRUE(ZCPluginGraphica::PluginViewRefCallBack(nullptr, E::eMouseDown, &event, &host));
    EXPECT_NE(std::string::npos, m_Bundle->Log().find("DoMouseDown (10,15) offset (0,-5)"))
        << m_Bundle->Log();
    // The callback puts the event's offset back to zero once the plug-in has seen it, so the
    // caller can reuse the event.
    EXPECT_EQ(ZCPoint2D<short>(0, 0), event.viewOffset);
    PVM::ZCEventData move;
    move.SetMouselocation(ZCPoint2D<short>(4, 6));
    EXPECT_TRUE(ZCPluginGraphica::PluginViewRefCallBack(nullptr, E::eMouseMoved, &move, &host));
    EXPECT_NE(std::string::npos, m_Bundle->Log().find("DoMouseMove (4,1)"));
    EXPECT_TRUE(ZCPluginGraphica::PluginViewRefCallBack(nullptr, E::eKeyDown, &event, &host));
    m_Bundle->Set("keyHandled", 0);
    EXPECT_FALSE(ZCPluginGraphica::PluginViewRefCallBack(nullptr, E::eKeyDown, &event, &host));
    m_Bundle->Reset();
    // These types, and a null host pointer, are turned down without a call to the plug-in, which
    // the empty log proves.
    for (int type : {5, 10, 7})
        EXPECT_FALSE(ZCPluginGraphica::PluginViewRefCallBack(nullptr, E::ZEEventTypes(type), &event, &host))
            << type;
    EXPECT_FALSE(ZCPluginGraphica::PluginViewRefCallBack(nullptr, E::eMouseDown, &event, nullptr));
    EXPECT_EQ("", m_Bundle->Log());
}

TEST_F(GraphicaTest, KeyDownBeforeTheGUIExistsIsNotHandled)
{
    ZCChainerInstanceProxy bare(GLPluginInfo());
    ASSERT_EQ(0, bare.LoadPluginDLL());
    ASSERT_EQ(0, bare.CreateAlg());
    ZCPluginGraphica host;
    ASSERT_EQ(0, host.Init(&bare, true));
    m_Bundle->Reset();
    PVM::ZCEventData event;
    EXPECT_FALSE(ZCPluginGraphica::PluginViewRefCallBack(nullptr, E::eKeyDown, &event, &host));
    EXPECT_EQ(0, m_Bundle->Count("DoKeyDown"));
    bare.DisposeAlg();
}

TEST_F(GraphicaTest, ContextModesDecideWhetherDisposeViewTakesTheContext)
{
    for (bool share : {false, true})
    {
        ZCPluginGraphica& host = Shown(share);
        ASSERT_TRUE(host.IsContextCreated());
        EXPECT_EQ(0, host.DeactivateAndDetachView());
        EXPECT_FALSE(host.IsAttached());
        // Only the non-shared mode has the plug-in let go of its textures.
        EXPECT_EQ(share ? 0 : 1, m_Bundle->Count("ReleaseTextures")) << share;
        // Without sharing, the context goes with the view; with sharing, it stays until
        // DisposeContext. That call returns 0 in both modes, also when the context is already
        // gone.
        EXPECT_EQ(0, host.DisposeView());
        EXPECT_FALSE(host.IsViewCreated());
        EXPECT_EQ(share, host.IsContextCreated()) << share;
        EXPECT_EQ(0, host.DisposeContext());
        EXPECT_FALSE(host.IsContextCreated());
    }
}

TEST_F(GraphicaTest, AFailedPluginFramePresentsNothing)
{
    ZCPluginGraphica& host = Shown();
    const unsigned long swaps = TQAGLSwapCount(Context());
    // Makes the plug-in's DoIdle return -1. Draw still returns 0: the failure shows only in the
    // missing swap and in the context staying current until the next good frame.
    m_Bundle->Set("result:DoIdle", -1);
    EXPECT_EQ(0, host.Draw());
    EXPECT_EQ(swaps, TQAGLSwapCount(Context()));
    EXPECT_TRUE(zxOGL::Config::IsContextCurrent(host.GetContext()));
    m_Bundle->Set("result:DoIdle", 0);
    EXPECT_EQ(0, host.Draw());
    EXPECT_EQ(swaps + 1, TQAGLSwapCount(Context()));
    EXPECT_EQ(nullptr, zxOGL::Config::GetCurrentContext());
}

TEST_F(GraphicaTest, BadInputGivesClearCodes)
{
    ZCPluginGraphica host;
    // A new host reports -9 until Init runs. A failed Init leaves its code behind, but the host
    // can be initialised again.
    EXPECT_EQ(-9, host.GetLastErr());
    EXPECT_EQ(-4003, host.Init(nullptr, true));
    EXPECT_EQ(-4003, host.GetLastErr());
    EXPECT_FALSE(host.IsValidSelf());
    ASSERT_EQ(0, host.Init(m_Proxy.get(), true));
    EXPECT_TRUE(host.IsValidSelf());
    EXPECT_EQ(-13003, host.CreateView(nullptr, ZCPoint2D<short>(0, 0)));
    EXPECT_EQ(-13003, host.GetLastErr());
    EXPECT_FALSE(host.IsViewCreated());
    // Everything else of a host without a view fails or does nothing, and draws nothing.
    EXPECT_EQ(0, host.ScrollView(ZCPoint2D<short>(0, 3)));
    EXPECT_NE(0, host.SetViewNeedsRedraw(false));
    EXPECT_EQ(0, host.DisposeView());
}

TEST_F(GraphicaTest, TheIdleTimerRedrawsAndDiesWithItsHost)
{
    ZCPluginGraphica& host = Shown();
    // A short interval, 1000 / 50 = 20 ms, so that a timer left behind would soon show in the log.
    host.SetNumUpdatesPerSecond(50);
    ASSERT_EQ(0, host.StartIdle());
    // Started again while running: the running timer is replaced, not left behind.
    ASSERT_EQ(0, host.StartIdle());
    ASSERT_TRUE(PumpUntil([this] { return m_Bundle->Count("DoIdle in-context") >= 3; }));
    // Destroyed while shown, without being hidden: nothing fires on the freed host.
    m_Host.reset();
    m_Bundle->Reset();
    Pump(300);
    EXPECT_EQ(0, m_Bundle->Count("DoIdle"));
}

TQ_MAIN_WITH_GUI_ENVIRONMENT(gEnv)
