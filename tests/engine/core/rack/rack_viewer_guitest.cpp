// A rack's chainer viewer in a real window on an Xvfb display of the test's own: shown while the
// rack is visible, hidden on the fourth idle pass in which it is not, moved off the visible area
// while the rack view does not draw, and placed again when its drawing asks for a resize.
#include "TQRackFixture.h"

#include "tests/engine/core/TQEngineGuiTest.h"

using namespace tq_rack_test;

namespace
{

class RackViewerTest : public tq_engine_test::TQEngineGuiTest<RackTest>
{
protected:
    RackViewerTest() : TQEngineGuiTest(800, 300) {}
    void SetUp() override
    {
        TQEngineGuiTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_Rack = MakeRack(2, m_View);
        ASSERT_NE(m_Rack, nullptr);
        m_Chainer = LastInstance();
    }

    void TearDown() override
    {
        m_Racks.clear();
        TQEngineGuiTest::TearDown();
    }

    void Pass(bool visible)
    {
        m_RackGUI.visible = visible;
        EXPECT_EQ(m_Rack->DoIdle(), 0);
    }

    int Draws() { return Field(Dump(m_Chainer), "keys", "draws"); }

    ZCTrelliqRack* m_Rack = nullptr;
    int m_Chainer = -1;
};

} // namespace

TEST_F(RackViewerTest, AShownViewerIsHiddenOnTheFourthPassInWhichItsRackIsNotVisible)
{
    // Three invisible passes in a row, then the fourth.
    Pass(true);
    ASSERT_TRUE(m_Rack->IsViewerShown());
    EXPECT_EQ(m_Rack->GetHideCountdown(), 3);
    for (int pass = 1; pass <= 3; ++pass)
    {
        Pass(false);
        EXPECT_TRUE(m_Rack->IsViewerShown()) << pass;
    }
    Pass(false);
    EXPECT_FALSE(m_Rack->IsViewerShown());

    // Two invisible, a visible one (which leaves the countdown), two invisible.
    Pass(true);
    ASSERT_TRUE(m_Rack->IsViewerShown());
    Pass(false);
    Pass(false);
    Pass(true);
    EXPECT_EQ(m_Rack->GetHideCountdown(), 1);
    Pass(false);
    EXPECT_TRUE(m_Rack->IsViewerShown());
    Pass(false);
    EXPECT_FALSE(m_Rack->IsViewerShown());
}

TEST_F(RackViewerTest, AViewThatDoesNotDrawPutsTheViewerOffToTheRight)
{
    Pass(true);
    Pass(true);
    EXPECT_EQ(m_Rack->GetViewerRect().left, 10);
    EXPECT_EQ(m_Rack->GetViewerRect().top, 20);
    EXPECT_EQ(m_Rack->GetViewerRect().right, 650);
    m_View->Hide();
    tq_gui_test::Pump(50);
    Pass(true);
    EXPECT_EQ(m_Rack->GetViewerRect().left, 10 + ZCTrelliqRack::kOffScreenShift);
    m_View->Show();
    tq_gui_test::Pump(50);
    // Above the top limit: the viewer sits at the limit, scrolled by the difference.
    m_RackGUI.place[1] = 5;
    m_RackGUI.place[4] = 30;
    Pass(true);
    EXPECT_EQ(m_Rack->GetViewerRect().left, 10);
    EXPECT_EQ(m_Rack->GetViewerRect().top, 30);
}

TEST_F(RackViewerTest, AResizeAskedForInsideADrawReachesTheRackAndTheViewerDrawsOnEveryShow)
{
    // The view draws from its idle timer once it is on screen; the armed draw asks the host for a
    // resize from inside the plug-in's drawing, which re-enters the viewer update.
    Run(m_Chainer, "resize-in-draw");
    m_RackGUI.calls.clear();
    Pass(true);
    ASSERT_TRUE(m_Rack->IsViewerShown());
    ASSERT_TRUE(tq_gui_test::PumpUntil([this] { return Draws() > 0; }));
    ASSERT_EQ(m_RackGUI.Count(1), 1u);
    for (const auto& call : m_RackGUI.calls)
        if (call.reason == 1)
        {
            EXPECT_EQ(call.values[2], 640);
            EXPECT_EQ(call.values[3], 96);
        }
    EXPECT_TRUE(m_Rack->IsViewerShown());
    const int once = Draws();
    for (int pass = 0; pass < 4; ++pass)
        Pass(false);
    ASSERT_FALSE(m_Rack->IsViewerShown());
    tq_gui_test::Pump(100);
    const int hidden = Draws();
    EXPECT_GE(hidden, once);
    Pass(true);
    ASSERT_TRUE(m_Rack->IsViewerShown());
    EXPECT_TRUE(tq_gui_test::PumpUntil([&] { return Draws() > hidden; }));
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    auto* environment = new tq_gui_test::GuiEnvironment;
    tq_engine_test::TQEngineGuiTest<RackTest>::Environment() = environment;
    ::testing::AddGlobalTestEnvironment(environment);
    return RUN_ALL_TESTS();
}
