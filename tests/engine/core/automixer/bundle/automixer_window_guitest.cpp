// The automixer's 64-channel window as the engine's automixer host shows it through the plug-in GUI
// host, in a real window on an Xvfb display of the program's own (Mesa llvmpipe): read back from the
// screen it matches tests/fixtures/gl/tamsel_automixer_tmx8.png (each channel within 8, at most 0.5 %
// of the pixels beyond), and a name typed into a channel-name field with real X key events from
// xdotool reaches the engine as message 4: the rack of that channel is renamed.
//
// To make the golden again (after a change of the automixer's GUI), run this program with
// TQ_WRITE_GOLDEN=1 under the build folder, e.g.
//   TQ_WRITE_GOLDEN=1 ctest --test-dir build/ci -R AutomixerWindowTest.TheWindowMatches
// and look at the picture before committing it.
#include "tests/engine/core/automixer/TQAutomixerFixture.h"
#include "tests/support/TQXdotool.h"

#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"
#include "tests/engine/core/TQEngineGuiTest.h"
#include "tests/hosting/TQGuiEnvironment.h"

#include <wx/panel.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

using namespace tq_automixer_test;

namespace
{

// Where the view is placed in its parent.
constexpr int kViewX = 0;
constexpr int kViewY = 0;

class AutomixerWindowTest : public tq_engine_test::TQEngineGuiTest<AutomixerTest>
{
protected:
    AutomixerWindowTest() : TQEngineGuiTest(1260, 1000) {}
    void TearDown() override
    {
        if (m_Engine != nullptr && Host() != nullptr)
        {
            EXPECT_EQ(TQCDeleteTamselPlugin(m_Engine), 0);
        }
        TQEngineGuiTest::TearDown();
    }

    // The automixer in the parent view, its full window requested and applied (third idle pass),
    // then drawn by its idle timer for a while.
    void ShowAutomixer()
    {
        ASSERT_EQ(TQCCreateTamselPlugin(m_Engine, m_View, &m_Tamsel, kViewX, kViewY, &m_Width, &m_Height), 0);
        ASSERT_GT(m_Width, 0);
        ASSERT_GT(m_Height, 0);
        ASSERT_LE(kViewX + m_Width, 1260);
        ASSERT_LE(kViewY + m_Height, 1000);
        ASSERT_EQ(TQCTamselWindowSizeChanged(m_Tamsel, 0), 0);
        Idle(3);
        ASSERT_EQ(Host()->AppliedWindowState(), 0);
        tq_gui_test::Pump(1500);
    }

    // The view's pixels as the screen shows them.
    tq_gl::Pixels Screen() const
    {
        const wxPoint origin = m_View->ClientToScreen(wxPoint(kViewX, kViewY));
        return tq_gl::ReadScreen(origin.x, origin.y, m_Width, m_Height);
    }

    wxPoint ScreenPoint(int x, int y) const
    {
        return m_View->ClientToScreen(wxPoint(kViewX + x, kViewY + y));
    }

    int m_Width = 0;
    int m_Height = 0;
};

TEST_F(AutomixerWindowTest, TheWindowMatchesItsGolden)
{
    void* rack = CreateRack(2);
    ASSERT_NE(rack, nullptr);
    ASSERT_EQ(TQCSetRackName(rack, "Lead Vox"), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(rack, 0, 0, 0, 0), 0);
    ShowAutomixer();
    if (HasFatalFailure())
        return;
    // Drawn and settled: two reads a while apart agree.
    const tq_gl::Pixels first = Screen();
    tq_gui_test::Pump(500);
    const tq_gl::Pixels actual = Screen();
    EXPECT_EQ(tq_gl::CountDifferentPixels(first, actual, 8), 0) << "the window still changes";
    EXPECT_TRUE(tq_gl::MatchesGolden(actual, TQ_GOLDEN_DIR, "tamsel_automixer_tmx8"));
}

// The middle of the name field of channel 4 (the fifth strip of the first bank), in view
// coordinates: the bank's sub-view starts at (10, 54), a strip is 120 wide, and its "Name" field
// (the text-entry control bound to parameter 148) lies at (4, 6), 104 by 16, in the strip.
constexpr int kNameFieldX = 10 + 4 * 120 + 4 + 52;
constexpr int kNameFieldY = 54 + 6 + 8;

TEST_F(AutomixerWindowTest, ANameTypedIntoAChannelNameFieldRenamesTheRackOfThatChannel)
{
    void* rack = CreateRack(1);
    ASSERT_NE(rack, nullptr);
    ASSERT_EQ(TQCSetRackName(rack, "Kick"), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(rack, 0, 0, 0, 4), 0);
    ShowAutomixer();
    if (HasFatalFailure())
        return;
    const wxPoint field = ScreenPoint(kNameFieldX, kNameFieldY);
    EXPECT_EQ(tq_test::XdotoolWords("mousemove " + std::to_string(field.x) + " " + std::to_string(field.y)),
              0);
    tq_gui_test::Pump(100);
    // The double click opens the field's text box, which runs its own loop until it is dismissed;
    // the keys come from another thread meanwhile.
    std::thread keys(
        []
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1200));
            EXPECT_EQ(tq_test::XdotoolWords("key --delay 60 ctrl+a BackSpace"), 0);
            EXPECT_EQ(tq_test::Xdotool({"type", "--delay", "60", "Floor Tom"}), 0);
            EXPECT_EQ(tq_test::XdotoolWords("key Return"), 0);
        });
    EXPECT_EQ(tq_test::XdotoolWords("click --repeat 2 --delay 60 1"), 0);
    const bool renamed = tq_gui_test::PumpUntil(
        [rack] { return std::string(Rack(rack)->GetRackName()) == "Floor Tom"; }, 8000);
    keys.join();
    EXPECT_TRUE(renamed) << "the rack is named \"" << Rack(rack)->GetRackName() << "\"";
    Idle(1);
    EXPECT_STREQ(Rack(rack)->GetRackName(), "Floor Tom");
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    auto* environment = new tq_gui_test::GuiEnvironment;
    tq_engine_test::TQEngineGuiTest<AutomixerTest>::Environment() = environment;
    ::testing::AddGlobalTestEnvironment(environment);
    return RUN_ALL_TESTS();
}
