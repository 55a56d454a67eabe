// The plug-in shell loaded as the rack loads it, through the plug-in object on a display of its own:
// Load completes with the host's process memory (the first table goes in), the installations arrive
// through the listener, and a press in the box of slot 3 selects that slot.
#include "tests/peers/shell/TQShellFixture.h"
#include "tests/hosting/TQGuiEnvironment.h"

#include "hosting/callback/CPluginInterface.h"
#include "hosting/gui/ZUOGLConfig.h"
#include "hosting/objects/CZefraPlugin.h"
#include "hosting/objects/CZefraPluginInfo.h"
#include "hosting/objects/CZefraPluginLoader.h"
#include "hosting/objects/CZefraPluginMouseAndKeyController.h"
#include "hosting/objects/CZefraPluginViewer.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "hosting/views/events/ZCEventData.h"
#include "peers/shell/ZCShellView.h"

using namespace zxZefraV9_7;
using namespace tq_shell_test;

namespace
{

tq_gui_test::GuiEnvironment* gEnv = nullptr;

struct Listener : CPluginInterface::CListener
{
    void NotifyChainerInfoChanged(unsigned int code, void* data) override
    {
        codes.push_back(int(code));
        if (code == 4 && data)
            selected = static_cast<const ZSChainerInfo*>(data)->fSlot;
    }
    void NotifyPresetMessage(unsigned int, int kind) override { presetMessages += kind == 1 ? 1 : 0; }
    std::vector<int> codes;
    int selected = -100;
    int presetMessages = 0;
};

uint32_t PixelAt(const wxPoint& screenPoint)
{
    const wxColour colour = tq_gui_test::PixelAt(screenPoint);
    return uint32_t(colour.Red()) << 16 | uint32_t(colour.Green()) << 8 | colour.Blue();
}

} // namespace

TEST(ShellObject, LoadsAsARackLoadsItAndAPressSelectsASlot)
{
    if (!gEnv->ok())
        GTEST_SKIP() << "no display";
    ASSERT_EQ(0, PVM::Init(nullptr, 0x2));
    ASSERT_EQ(0, zxOGL::Config::Init(0x1F02));
    {
        Listener listener;
        CZefraPluginInfo info(ChainerComponent("TQCS"));
        CZefraPlugin plugin;
        ASSERT_EQ(0, plugin.Loader()->Load(info, &listener, 48000, eOGLTexturesShared));
        EXPECT_NE(listener.codes.end(), std::find(listener.codes.begin(), listener.codes.end(), 28))
            << "the installations are reported at load";
        TestControl control;
        const int index = control.Count() - 1;
        ASSERT_GE(index, 0);
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ("ok", control.Run(index, "insert " + std::to_string(slot) + " TGAN"));
        const std::string dump = control.Dump(index);
        EXPECT_EQ(std::string::npos, dump.find("table none")) << "the host's memory took the first table\n"
                                                              << dump;

        // The view: fixed, a box per slot; a press inside slot 3's box selects it.
        // Slot boxes are 80 points wide with a margin of 4, from 8 to 88 down: slot 3 spans 244 to 316.
        PVM::ZCEventData press;
        press.SetMouselocation(ZCPoint2D<short>(280, 48));
        press.SetMouseClickCount(ZPAPI_1_Enums::eClickSingle);
        bool handled = false;
        ASSERT_EQ(0, plugin.MouseAndKeys()->MouseDown(press, handled));
        EXPECT_EQ(3, listener.selected);
        EXPECT_NE(std::string::npos, control.Dump(index).find("selected slot=3"));
        EXPECT_GT(listener.presetMessages, 0);

        // Shown in a host window and drawn from the idle timer: the selected, the populated and an
        // empty slot's boxes, and the background between them, read back from the screen.
        EXPECT_EQ("ok", control.Run(index, "insert 5 TDLY")) << "lands in slot 4, after the last";
        wxFrame* frame = tq_gui_test::MakeHostFrame(700, 160);
        CZefraPluginViewer& viewer = *plugin.Viewer();
        ASSERT_EQ(0, viewer.Init(nullptr));
        viewer.SetNumUpdatesPerSecond(25);
        const wxPoint at(20, 30);
        ASSERT_EQ(0, viewer.Show(frame, ZCPoint2D<short>(at.x, at.y)));
        tq_gui_test::Pump(600);
        auto pixel = [&](int x, int y)
        { return PixelAt(frame->ClientToScreen(wxPoint(at.x + x, at.y + y))); };
        EXPECT_EQ(ZCShellView::kSelectedSlot, pixel(280, 48));
        EXPECT_EQ(ZCShellView::kFullSlot, pixel(4 * 80 + 40, 48));
        EXPECT_EQ(ZCShellView::kEmptySlot, pixel(5 * 80 + 40, 48));
        EXPECT_EQ(ZCShellView::kBackground, pixel(40, 2));
        viewer.Hide();
        frame->Destroy();
        tq_gui_test::Pump(50);
    }
    zxOGL::Config::Dispose();
    PVM::Dispose();
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    gEnv = new tq_gui_test::GuiEnvironment;
    ::testing::AddGlobalTestEnvironment(gEnv);
    ::testing::AddGlobalTestEnvironment(new ShellEnvironment);
    return RUN_ALL_TESTS();
}
