// The standard GUI's idle pass under Xvfb, read back: the default mode redraws everything each pass,
// "NoAlwaysDraw" only after a refresh; base pictures (an empty vector or none fills with the current
// colour, "DropBaseImage" draws none), "NoImages", the XOR selection rectangle drawn and erased to
// the original pixels, the base-picture vector chosen, and the plug-in's timers ticking in idle.
#include "framework/gui/host/CStandardGUI_X.h"

#include "tests/framework/gui/ogl/TQDrawTestSupport.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"
#include "tests/framework/gui/TQTestGUI.h"
#include "tests/framework/model/TQModelTestSupport.h"

#include "framework/gui/ogl/ZUOGLDraw.h"
#include "framework/gui/timer/ZCTimer.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace
{

using namespace zxZefraV9_7;
using namespace tq_framework_test;

const int kW = 120;
const int kH = 80;

// A control that fills its rectangle in green and counts its drawings.
class GreenControl : public cControl_X
{
public:
    explicit GreenControl(CStandardGUI_X* gui) : cControl_X(gui) {}
    cControl_X* Clone() const override { return new GreenControl(*this); }
    int DrawSelf() override
    {
        ++m_Draws;
        zxOGL::Draw::SetColorUB(0, 255, 0);
        zxOGL::Draw::DrawSolidRect(GetDrawableRect());
        return ClearRefresh();
    }
    int m_Draws = 0;
};

class GreenGUI : public CStandardGUI_X
{
public:
    using CStandardGUI_X::CStandardGUI_X;
    cControl_X* CreateSpecificControls(const ZCFixedStringBase& className) override
    {
        return className == "Green" ? new GreenControl(this) : nullptr;
    }
};

std::string Tree(const std::string& children)
{
    return "<GUITree version=\"4\"><ViewRect_List><Rect left=\"0\" top=\"0\" width=\"120\" "
           "height=\"80\"/></ViewRect_List>" +
           children +
           "<Control_List><cCONTROLLER Name=\"G\"><Class Type=\"Green\"/>"
           "<ControlRect left=\"10\" top=\"10\" width=\"20\" height=\"20\"/></cCONTROLLER>"
           "<cCONTROLLER Name=\"Child\"><Class Type=\"Green\"/><Flags><ChildControl/></Flags>"
           "<ControlRect left=\"60\" top=\"10\" width=\"20\" "
           "height=\"20\"/></cCONTROLLER></Control_List></GUITree>";
}

bool Is(const tq_gl::Pixels& p, int x, int y, uint8_t r, uint8_t g, uint8_t b)
{
    const uint8_t* px = p.at(x, y);
    return px[0] == r && px[1] == g && px[2] == b;
}

class GUIIdleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!tq_gl::Ready())
            GTEST_SKIP() << "no OpenGL window";
        tq_gl::BeginFrame(kW, kH, 0, 0, 1);
    }
    GreenGUI& Read(const std::string& children)
    {
        m_GUI = std::make_unique<GreenGUI>(m_Container, nullptr);
        m_GUI->ReadFromXML(ParseXML(Tree(children)).get());
        m_GUI->BuildSelectableList();
        m_GUI->ActivateWindow(this);
        return *m_GUI;
    }
    GreenControl& Control(size_t index) { return *static_cast<GreenControl*>(m_GUI->GetControl(index)); }
    // One pass with red as the current colour, so that base-picture fills show.
    tq_gl::Pixels Pass()
    {
        zxOGL::Draw::SetColorUB(255, 0, 0);
        m_GUI->DoIdle();
        return tq_gl::ReadPixels();
    }

    ZTResContainerType m_Container = nullptr;
    std::unique_ptr<GreenGUI> m_GUI;
};

TEST_F(GUIIdleTest, DefaultModeRedrawsEverythingEachPass)
{
    Read("<Pict_List/>");
    // The first pass draws the base pictures and marks everything; from then on every pass draws all.
    for (int pass = 1; pass <= 6; ++pass)
    {
        const tq_gl::Pixels p = Pass();
        EXPECT_EQ(Control(0).m_Draws, pass - 1);
        // The empty picture vector fills the view with the current colour; the control on top.
        EXPECT_TRUE(Is(p, 100, 70, 255, 0, 0));
        EXPECT_EQ(Is(p, 20, 20, 0, 255, 0), pass > 1);
    }
    // A child control is its parent's to draw.
    EXPECT_EQ(Control(1).m_Draws, 0);
    EXPECT_TRUE(Is(tq_gl::ReadPixels(), 70, 20, 255, 0, 0));
}

TEST_F(GUIIdleTest, NoAlwaysDrawDrawsOnlyAfterARefresh)
{
    GreenGUI& gui = Read("<Flag_List><NoAlwaysDraw/></Flag_List>");
    // The activation marked the view: base pictures (no image set: the current colour) and the
    // controls, whose marks last a few passes.
    EXPECT_TRUE(Is(Pass(), 100, 70, 255, 0, 0));
    for (int i = 0; i < 8; ++i)
        Pass();
    const int settled = Control(0).m_Draws;
    EXPECT_GT(settled, 0);
    tq_gl::BeginFrame(kW, kH, 0, 0, 1);
    const tq_gl::Pixels quiet = Pass();
    EXPECT_EQ(Control(0).m_Draws, settled);
    EXPECT_TRUE(Is(quiet, 100, 70, 0, 0, 255)) << "nothing drawn without a refresh";
    gui.SetRefresh(ZURect<short>(0, 0, 5, 5));
    EXPECT_TRUE(gui.IsRefreshPending());
    const tq_gl::Pixels refreshed = Pass();
    EXPECT_FALSE(gui.IsRefreshPending());
    EXPECT_EQ(Control(0).m_Draws, settled + 1);
    EXPECT_TRUE(Is(refreshed, 100, 70, 255, 0, 0));
}

TEST_F(GUIIdleTest, DropBaseImageAndNoImages)
{
    Read("<Pict_List/><Flag_List><DropBaseImage/></Flag_List>");
    Pass();
    const tq_gl::Pixels dropped = Pass();
    EXPECT_TRUE(Is(dropped, 100, 70, 0, 0, 255));
    EXPECT_TRUE(Is(dropped, 20, 20, 0, 255, 0));

    tq_gl::BeginFrame(kW, kH, 0, 0, 1);
    GreenGUI& gui = Read("<Pict_List/><Flag_List><NoImages/></Flag_List>");
    gui.SetSelectRect(ZURect<short>(40, 40, 60, 100));
    Pass();
    const tq_gl::Pixels none = Pass();
    EXPECT_EQ(Control(0).m_Draws, 0);
    EXPECT_TRUE(Is(none, 100, 70, 0, 0, 255));
    EXPECT_TRUE(Is(none, 20, 20, 0, 0, 255));
    // The selection rectangle is still drawn.
    EXPECT_FALSE(Is(none, 40, 40, 0, 0, 255));
}

TEST_F(GUIIdleTest, SelectionRectangleIsErasedToTheOriginalPixels)
{
    GreenGUI& gui = Read("<Flag_List><DropBaseImage/></Flag_List>");
    Pass();
    const tq_gl::Pixels before = Pass();
    gui.SetSelectRect(ZURect<short>(40, 40, 60, 100));
    const tq_gl::Pixels drawn = Pass();
    EXPECT_EQ(gui.GetDrawnSelectRect(), ZURect<short>(40, 40, 60, 100));
    EXPECT_GT(tq_gl::CountDifferentPixels(before, drawn, 0), 0);
    gui.SetSelectRect(ZURect<short>());
    const tq_gl::Pixels erased = Pass();
    EXPECT_EQ(gui.GetDrawnSelectRect(), ZURect<short>());
    EXPECT_EQ(tq_gl::CountDifferentPixels(before, erased, 0), 0);
}

TEST_F(GUIIdleTest, TruncatedBasePictureIsLeftOutTheRestDrawn)
{
    tq_draw::PictureBundle bundle;
    const std::string good = tq_draw::SolidRGBA(30, 20, 255, 255, 0);
    bundle.Add(4001, good);
    bundle.Add(4002, tq_draw::SolidRGBA(120, 80, 255, 0, 255).substr(0, 60));
    m_GUI = std::make_unique<GreenGUI>(bundle.Open(), nullptr);
    m_GUI->ReadFromXML(ParseXML(Tree("<Pict_List><Image Type=\"Base\" ResID=\"4002\"/>"
                                     "<Image Type=\"Base\" ResID=\"4001\"><PositionRect left=\"50\" "
                                     "top=\"40\" width=\"30\" height=\"20\"/></Image>"
                                     "</Pict_List><Flag_List><NoImages/></Flag_List>"))
                           .get());
    // The pictures alone: "NoImages" keeps the idle pass from drawing, so they are drawn directly.
    tq_gl::BeginFrame(kW, kH, 0, 0, 1);
    m_GUI->DrawBasePicts(m_GUI->GetViewRect());
    const tq_gl::Pixels p = tq_gl::ReadPixels();
    EXPECT_TRUE(Is(p, 60, 50, 255, 255, 0));
    EXPECT_TRUE(Is(p, 10, 70, 0, 0, 255)) << "the truncated picture draws nothing";
    // Clipped to the rectangle asked for: only the part inside is drawn.
    tq_gl::BeginFrame(kW, kH, 0, 0, 1);
    m_GUI->DrawBasePicts(ZURect<short>(0, 0, 80, 65));
    const tq_gl::Pixels clipped = tq_gl::ReadPixels();
    EXPECT_TRUE(Is(clipped, 60, 50, 255, 255, 0));
    EXPECT_TRUE(Is(clipped, 64, 59, 255, 255, 0)) << "the clipped part keeps its scale";
    EXPECT_TRUE(Is(clipped, 70, 50, 0, 0, 255));
    m_GUI.reset();
}

TEST_F(GUIIdleTest, BasePictureVectorChoice)
{
    GreenGUI& gui = Read("<Pict_List><AdditionalImageList/></Pict_List>");
    ASSERT_EQ(gui.GetCurrentImageSet()->size(), 2u);
    gui.SetCurrentBasePictVec(1);
    EXPECT_EQ(gui.GetCurrentBasePictVec(), 1u);
    gui.SetCurrentBasePictVec(5);
    EXPECT_EQ(gui.GetCurrentBasePictVec(), 0u);
}

TEST_F(GUIIdleTest, PluginTimersTickInIdle)
{
    struct Counter : Utils::ZCTimer
    {
        Counter() : Utils::ZCTimer(0.001) {}
        void YourCallbackFunc() override { ++ticks; }
        int ticks = 0;
    } timer;
    Read("");
    timer.Start();
    for (int i = 0; i < 20 && timer.ticks == 0; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        m_GUI->DoIdle();
    }
    EXPECT_GT(timer.ticks, 0);
    timer.Stop();
}

} // namespace
