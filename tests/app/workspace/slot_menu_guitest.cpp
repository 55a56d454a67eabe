// A rack filled as a user fills it, in the workspace with the real engine and the chainer stand-in:
// a right-click on a slot opens its pop-up menu, whose Insert item, reached with real X keys,
// puts a plug-in in; a double-click on the full slot opens its editor, for which the strip grows and
// the workspace goes to rack view; Escape closes it and the chain's height comes back.
#include "tests/app/TQAppBench.h"
#include "tests/support/TQXdotool.h"

#include "app/workspace/CAddRackDlg.h"
#include "app/workspace/CAddRackRowCtrl.h"
#include "app/workspace/CRackChainerPanel.h"
#include "app/workspace/CRackPanel.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqView.h"
#include "engine/api/TQCApi.h"
#include "tests/app/support/TQWorkspaceTest.h"
#include "tests/support/TQDialogSeam.h"

#include <gtk/gtk.h>
#include <wx/timer.h>

#include <string>

namespace
{

class SlotMenu : public tq_app_test::TQWorkspaceTest
{
protected:
    // The pointer moved over a point of the window, then xdotool's mouse command.
    static void Mouse(wxWindow* window, wxPoint at, const std::string& what)
    {
        at = window->ClientToScreen(at);
        const std::string command =
            "mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + what;
        ASSERT_EQ(tq_test::XdotoolWords(command), 0) << command;
    }

    // One stereo rack through the add-rack dialog, as a double-click on the empty slot opens it.
    void AddStereoRack()
    {
        TQDialogSeam seam;
        seam.ShowThenEnd("Add Rack", wxID_OK,
                         [](wxDialog& dialog)
                         {
                             auto& add = dynamic_cast<CAddRackDlg&>(dialog);
                             add.GetRowControl(0)->SetRackType(2);
                             wxCommandEvent ok(wxEVT_BUTTON, 1001);
                             ok.SetEventObject(dialog.FindWindow(1001));
                             dialog.FindWindow(1001)->ProcessWindowEvent(ok);
                         });
        tq_app_test::Pump(100);
        Mouse(Strip(0)->GetRackPanel(), wxPoint(460, 60), "click --repeat 2 --delay 40 1");
        ASSERT_TRUE(
            tq_app_test::PumpUntil([&] { return EngineRackCount() == 1 && Strip(0)->GetRackHandle(); }));
    }

    std::string PlugInName(int slot) const
    {
        ZCTQ_PLUGIN_INFO info;
        std::memset(&info, 0, sizeof info);
        info.slot = slot;
        if (TQCGetPluginInfo(Strip(0)->GetRackHandle(), &info) != 0 || !info.populated)
            return std::string();
        return info.name;
    }
};

} // namespace

TEST_F(SlotMenu, ARightClickInsertsAndADoubleClickOpensTheEditorInATallerStrip)
{
    AddStereoRack();
    if (HasFatalFailure())
        return;
    CRackChainerPanel* chain = Strip(0)->GetChainerPanel();
    ASSERT_EQ(chain->GetSize().GetHeight(), 92);

    // While the pop-up is up (it holds GTK's grab) the keys walk it: Insert, its first group
    // (Dynamics: the compressor is the first bundle), its first plug-in.
    int ticks = 0;
    bool walked = false;
    wxTimer keys;
    keys.Bind(wxEVT_TIMER,
              [&](wxTimerEvent&)
              {
                  ++ticks;
                  if (!walked && gtk_grab_get_current() != nullptr)
                  {
                      walked = true;
                      tq_test::XdotoolWords("key --delay 80 Down Right Right Return");
                  }
                  else if (ticks > 40)
                      tq_test::XdotoolWords("key Escape");
              });
    keys.Start(200);
    Mouse(chain, wxPoint(40, 48), "click 3");
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return !PlugInName(0).empty(); })) << "nothing was inserted";
    keys.Stop();
    EXPECT_TRUE(walked);
    EXPECT_EQ(PlugInName(0), "Compressor");
    char undo[512] = {0}, redo[512] = {0};
    bool canUndo = false, canRedo = false;
    ASSERT_EQ(TQCGetUndoInfo(Engine(), undo, redo, &canUndo, &canRedo), 0);
    EXPECT_STREQ(undo, "Insert Plug-In");

    // The editor of its 20 controls: the chain's area grows to the chainer's height in rack view,
    // the strip 30 pixels more.
    Mouse(chain, wxPoint(40, 48), "click --repeat 2 --delay 40 1");
    const int tall = 96 + 24 + 20 * 20 + 8;
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return chain->GetSize().GetHeight() == tall; }))
        << chain->GetSize().GetHeight();
    EXPECT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_RACK);
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return Strip(0)->GetSize().GetHeight() == tall + 30; }))
        << Strip(0)->GetSize().GetHeight();

    // Escape, with the selected strip's panel holding the focus as after a click on it, closes the
    // editor; the chain's height comes back.
    EXPECT_TRUE(Strip(0)->IsSelected());
    App().Bind(wxEVT_CHAR, &TrelliqApp::OnChar, &App());
    Strip(0)->GetRackPanel()->SetFocus();
    ASSERT_TRUE(tq_app_test::PumpUntil([] { return wxWindow::FindFocus() != nullptr; }));
    ASSERT_EQ(tq_test::XdotoolWords("key Escape"), 0);
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return chain->GetSize().GetHeight() == 96; }))
        << chain->GetSize().GetHeight();
    App().Unbind(wxEVT_CHAR, &TrelliqApp::OnChar, &App());
}

TQ_MAIN_WITH_APP_ENVIRONMENT(tq_app_test::TQWorkspaceTest::Environment())
