// The toolbar of a standard GUI in a real plug-in view on an Xvfb display of this program's own,
// clicked with real X pointer events from xdotool: Save and Load go through the view manager's
// menus (scripted) to a real preset file, and Undo gives back the state from before the load.
#include "tests/framework/gui/toolbar/TQToolbarTestGUI.h"

#include "tests/foundation/dialogs/TQFakeDesktop.h"
#include "tests/framework/model/presets/TQPresetAlgorithmTest.h"
#include "tests/framework/gui/host/TQRealPluginView.h"
#include "tests/framework/support/TQScriptedViewManager.h"

#include <cstdlib>
#include <memory>

namespace tq_framework_test
{
namespace
{

using namespace zxZefraV9_7;
using tq_gui_test::Pump;
using tq_gui_test::PumpUntil;
using tq_toolbar::ToolButton;
using tq_toolbar::TQRecordingGUI;

// Runs a toolbar in a real window and clicks it with pointer events from outside the program, so a
// click travels through the X server, the window and the view's callback before it reaches the
// GUI. The GUI notes each command and also carries it out. Menus, panels and the name dialog are
// answered by scripts set up before the click that needs them. After a click the test pumps events
// until the effect shows, as nothing arrives while it does not pump.
tq_gui_test::GuiEnvironment* gEnv = nullptr;

class RealToolbarTest : public PresetAlgorithmTest
{
protected:
    void SetUp() override
    {
        // TearDown makes the same check, because after this skip neither the base fixture nor the
        // view manager was started.
        if (!gEnv->ok())
            GTEST_SKIP() << "no display";
        PresetAlgorithmTest::SetUp();
        ConnectMixer();
        ASSERT_EQ(0, PVM::Init(nullptr, PVM::kInitCocoaViewManager));
        m_GUI = std::make_unique<TQRecordingGUI>(m_Container, nullptr);
        // Without this the commands would only be noted, and no file would be saved or loaded.
        m_GUI->m_PassOn = true;
        m_GUI->InitDefaultGUI(algorithm.get());
        m_GUI->ReadFromXML(ParseXML(tq_toolbar::ToolbarTree(ToolButton("Load", "Load", 20, 10) +
                                                            ToolButton("Save", "Save", 80, 10) +
                                                            ToolButton("Undo", "Undo", 140, 10)))
                               .get());
        m_GUI->FinishCreate();
        m_Frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(60, 60), wxDefaultSize);
        m_Frame->SetClientSize(300, 100);
        m_Frame->Show();
        ASSERT_TRUE(PumpUntil([this] { return m_Frame->IsShownOnScreen(); }));
        PVM::ZCPluginViewCreateOptions options;
        options.parent = m_Frame;
        options.size = ZCPoint2D<short>(300, 100);
        // Events reach the GUI through the raw pointer in ownerData, so the GUI object must
        // outlive the view.
        options.eventCallback = tq_real_view::ForwardToGUI;
        options.ownerData = m_GUI.get();
        ASSERT_EQ(0, PVM::CreatePluginView(options, m_View));
        PVM::ShowPluginView(m_View);
        void* native = nullptr;
        PVM::GetNativeView(m_View, native);
        m_Canvas = static_cast<wxWindow*>(native);
        ASSERT_TRUE(PumpUntil([this] { return m_Canvas->IsShownOnScreen(); }));
        m_GUI->ActivateWindow(m_View);
        // The view is the real manager's; menus, alerts and dialogs come from the script from here on.
        m_Views = std::make_unique<TQScriptedViewManager>();
        Pump(100);
    }
    void TearDown() override
    {
        if (!gEnv->ok())
            return;
        // The order matters: the scripted manager goes first so that the real one disposes its own
        // view, then the view, then the frame. Destroy only schedules the frame's deletion, which
        // the pump lets happen. The null checks cover a SetUp that stopped halfway.
        m_Views.reset();
        if (m_GUI)
            m_GUI->Dispose();
        if (m_View)
            PVM::DisposePluginView(m_View);
        if (m_Frame)
            m_Frame->Destroy();
        Pump(30);
        m_GUI.reset();
        PVM::Dispose();
        PresetAlgorithmTest::TearDown();
    }
    void Click(int h, int v)
    {
        // xdotool moves the pointer in screen coordinates, wherever the frame was placed.
        const wxPoint at = m_Canvas->ClientToScreen(wxPoint(h, v));
        const std::string command = "xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) +
                                    " click 1 >/dev/null 2>&1";
        // A failed assertion here leaves only this helper; the test itself goes on.
        ASSERT_EQ(0, std::system(command.c_str())) << command;
        Pump(150);
    }
    double Gain() { return algorithm->GetParams()[kGain].realWorld[algorithm->GetActiveSetup()]; }
    EPluginSetup Active() { return static_cast<EPluginSetup>(algorithm->GetActiveSetup()); }

    TQFakeDesktop desktop;
    std::unique_ptr<TQScriptedViewManager> m_Views;
    std::unique_ptr<TQRecordingGUI> m_GUI;
    wxFrame* m_Frame = nullptr;
    wxWindow* m_Canvas = nullptr;
    ZSPluginView* m_View = nullptr;
};

TEST_F(RealToolbarTest, SaveLoadAndUndoByRealClicks)
{
    const std::string path = m_Tmp / "Clicked.xps";
    desktop.panelResult = tqdesktop::kPanelConfirmed;
    desktop.chosen = path;
    SetValue(*algorithm, kGain, Active(), -24);
    m_Views->ChooseMenuLine("Save To New File...");
    m_Views->AnswerNameDialog("Clicked");
    // The buttons are 40 x 20 from y 10: Load starts at x 20, Save at 80 and Undo at 140, so x 30,
    // 90 and 150 at y 20 hit them.
    Click(90, 20);
    ASSERT_TRUE(PumpUntil([this] { return !m_GUI->Heard().empty(); }, 3000));
    // Only the start is compared, since the click point follows the word.
    EXPECT_EQ(m_GUI->Heard().rfind("Save ", 0), 0u) << m_GUI->Heard();
    EXPECT_NE(tq_test::ReadFile(path).find("Name=\"Clicked\""), std::string::npos);

    // Changed as a gesture would, then loaded back from the file, then undone.
    zxUndo::API::AddUndoEvent(m_GUI->GetUndoManager(), ZCFixedString<63>("Gain"));
    SetValue(*algorithm, kGain, Active(), 6);
    // Closes the change to 6 as an undo step of its own, before the load adds another.
    m_GUI->RecordUndo(zxUndo::eInsertPush, 2);
    m_Views->ChooseMenuLine("Clicked");
    Click(30, 20);
    // The gain goes from -24, saved, to 6, and back to -24 by the load. Waiting for -24 here
    // proves the load took place; otherwise the 6 expected after the undo would already be there.
    ASSERT_TRUE(PumpUntil([this] { return Gain() == -24; }, 3000)) << m_GUI->Heard();
    Click(150, 20);
    ASSERT_TRUE(PumpUntil([this] { return Gain() == 6; }, 3000)) << m_GUI->Heard();
    EXPECT_NE(m_GUI->Heard().find("Undo 1"), std::string::npos) << m_GUI->Heard();
    // No button may still count as held after its click is over.
    EXPECT_EQ(m_GUI->GetActiveToolbarButton(), nullptr);
}

} // namespace
} // namespace tq_framework_test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // GoogleTest takes ownership of the environment once it is added, so it is not deleted here.
    // It has to be added before the tests run, as SetUp reads gEnv.
    tq_framework_test::gEnv = new tq_gui_test::GuiEnvironment;
    ::testing::AddGlobalTestEnvironment(tq_framework_test::gEnv);
    return RUN_ALL_TESTS();
}
