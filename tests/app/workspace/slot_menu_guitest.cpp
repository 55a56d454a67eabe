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
#include "engine/api/TQTestApi.h"
#include "tests/app/support/TQWorkspaceTest.h"
#include "tests/support/TQDialogSeam.h"

#include <gtk/gtk.h>
#include <wx/timer.h>

#include <cmath>
#include <string>
#include <vector>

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

    // The keys that walk the open pop-up along the titles (each level's item that starts with its
    // title), read off the menu GTK shows: Down to the item past the sensitive ones above it, Right
    // into a sub-menu, Return on the last. Empty when a title is not there or is greyed.
    static std::string WalkKeys(GtkWidget* menu, const std::vector<std::string>& titles)
    {
        std::string keys;
        for (size_t level = 0; level < titles.size(); ++level)
        {
            if (menu == nullptr || !GTK_IS_MENU_SHELL(menu))
                return std::string();
            GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
            GtkWidget* found = nullptr;
            int steps = level == 0 ? 1 : 0; // the first Down selects the root's first item
            for (GList* at = items; at != nullptr && found == nullptr; at = at->next)
            {
                GtkWidget* item = GTK_WIDGET(at->data);
                if (!GTK_IS_MENU_ITEM(item) || GTK_IS_SEPARATOR_MENU_ITEM(item) ||
                    !gtk_widget_get_visible(item) || !gtk_widget_get_sensitive(item))
                    continue;
                const char* label = gtk_menu_item_get_label(GTK_MENU_ITEM(item));
                if (label != nullptr && std::string(label).rfind(titles[level], 0) == 0)
                    found = item;
                else
                    ++steps;
            }
            g_list_free(items);
            if (found == nullptr)
                return std::string();
            for (int i = 0; i < steps; ++i)
                keys += "Down ";
            if (level + 1 < titles.size())
            {
                keys += "Right ";
                menu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(found));
            }
            else
                keys += "Return";
        }
        return keys;
    }

    // A right-click on the slot of the chain panel, then the walk along the titles while the pop-up
    // is up; true when the walk was made.
    bool ChooseFromSlotMenu(int slot, const std::vector<std::string>& titles)
    {
        CRackChainerPanel* chain = Strip(0)->GetChainerPanel();
        bool walked = false;
        bool missing = false;
        int afterWalk = 0;
        wxTimer keys;
        keys.Bind(wxEVT_TIMER,
                  [&](wxTimerEvent&)
                  {
                      GtkWidget* menu = gtk_grab_get_current();
                      // A walk that left the pop-up up ends it, so the test goes on to report.
                      if (walked && menu != nullptr && ++afterWalk > 25)
                          tq_test::XdotoolWords("key Escape");
                      if (walked || missing || menu == nullptr)
                          return;
                      const std::string walk = WalkKeys(menu, titles);
                      if (walk.empty())
                      {
                          missing = true;
                          tq_test::XdotoolWords("key Escape");
                          return;
                      }
                      walked = true;
                      tq_test::XdotoolWords("key --delay 80 " + walk);
                  });
        keys.Start(200);
        Mouse(chain, wxPoint(kSlotLeft + kSlotPitch * slot + 30, 48), "click 3");
        const bool ended =
            tq_app_test::PumpUntil([&] { return (walked || missing) && !gtk_grab_get_current(); });
        keys.Stop();
        tq_app_test::Pump(100);
        return ended && walked;
    }

    // Slots' boxes start 10 pixels in and come every 78; the editor's rows (20 high) start 120 down,
    // a row's value 488 across.
    static constexpr int kSlotLeft = 10;
    static constexpr int kSlotPitch = 78;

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

// The EQ as a user sets it: inserted through the menu, bell 2 typed to +6 dB and stored, lowered to
// 0 dB and stored again; each recall brings its gain back on a 1 kHz sine through the loopback
// device and the workspace stays in rack view.
TEST_F(SlotMenu, AnEQSetInTheEditorComesBackWithEachSnapshot)
{
    ASSERT_EQ(tq_app_test::UseAudioDevice(Engine(), "Loopback", 256), 0);
    AddStereoRack();
    if (HasFatalFailure())
        return;
    void* rack = Strip(0)->GetRackHandle();
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(rack, 0, 0, 0, 0), 0);
    CRackChainerPanel* chain = Strip(0)->GetChainerPanel();
    // The gain at 1 kHz, in dB, over the last half of 32 buffers stepped with the idle passes held.
    const unsigned device = TQTestLoopbackDevice();
    ASSERT_NE(device, 0u);
    size_t fed = 0;
    auto gainAt1k = [&]() -> double
    {
        const unsigned buffers = 32;
        const size_t frames = size_t(buffers) * 256;
        std::vector<float> input(frames * 2), output(frames * 2);
        for (size_t k = 0; k < frames; ++k)
            input[2 * k] = input[2 * k + 1] =
                float(0.25 * std::sin(2.0 * 3.14159265358979323846 * 1000.0 * double(fed + k) / 48000.0));
        fed += frames;
        // The device runs only as stepped, with the idle passes held (a stepped device is not
        // streaming to them); what it made before this feed goes first.
        m_Frame->Frame().m_bIdleProcessingPrevented = true;
        EXPECT_EQ(TQTestSetStepped(device, true), 0);
        while (TQTestTakeOutput(device, output.data(), output.size()) > 0)
        {
        }
        EXPECT_EQ(TQTestFeedInput(device, input.data(), input.size()), 0);
        EXPECT_EQ(TQTestStep(device, buffers, 256), 0);
        EXPECT_EQ(TQTestTakeOutput(device, output.data(), output.size()), long(output.size()));
        EXPECT_EQ(TQTestSetStepped(device, false), 0);
        m_Frame->Frame().m_bIdleProcessingPrevented = false;
        double in = 0, out = 0;
        for (size_t k = frames / 2; k < frames; ++k)
        {
            in += double(input[2 * k]) * input[2 * k];
            out += double(output[2 * k]) * output[2 * k];
        }
        return in > 0 && out > 0 ? 10.0 * std::log10(out / in) : -999.0;
    };

    ASSERT_TRUE(ChooseFromSlotMenu(0, {"Insert", "EQ", "EQ \xE2\x80\x94"})) << "no EQ in the menu";
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return PlugInName(0) == "EQ"; })) << PlugInName(0);
    tq_app_test::Pump(200);
    tq_app_test::Shot(chain).SaveFile(std::string(::testing::TempDir()) + "/eq_slot_row.png",
                                      wxBITMAP_TYPE_PNG);

    // The editor: bell 2's gain is the eleventh row; a click on its value and the typed number.
    const int tall = 96 + 24 + 26 * 20 + 8;
    Mouse(chain, wxPoint(kSlotLeft + 30, 48), "click --repeat 2 --delay 40 1");
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return chain->GetSize().GetHeight() == tall; }))
        << chain->GetSize().GetHeight();
    App().Bind(wxEVT_CHAR, &TrelliqApp::OnChar, &App());
    auto typeGain = [&](const char* value)
    {
        Mouse(chain, wxPoint(500, 120 + 10 * 20 + 10), "click 1");
        tq_app_test::Pump(100);
        ASSERT_EQ(tq_test::XdotoolWords(std::string("type --delay 60 ") + value), 0);
        ASSERT_EQ(tq_test::XdotoolWords("key Return"), 0);
    };
    // Typed and taken once the sine through the rack shows it.
    auto shows = [&](double gain) { return std::fabs(gainAt1k() - gain) < 0.05; };
    typeGain("6");
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return shows(6.0); })) << gainAt1k();
    tq_app_test::Shot(chain).SaveFile(std::string(::testing::TempDir()) + "/eq_editor.png",
                                      wxBITMAP_TYPE_PNG);
    ASSERT_EQ(TQCAddNewSnapshot(Engine(), 1, "Bell up", "", false), 0);
    typeGain("0");
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return shows(0.0); })) << gainAt1k();
    ASSERT_EQ(TQCAddNewSnapshot(Engine(), 2, "Flat", "", false), 0);

    auto recall = [&](int number, double expected)
    {
        ASSERT_EQ(TQCRecallSnapshot(Engine(), number), 0);
        tq_app_test::Pump(200);
        EXPECT_NEAR(gainAt1k(), expected, 0.05) << "snapshot " << number;
        EXPECT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_RACK) << "snapshot " << number;
    };
    recall(1, 6.0);
    recall(2, 0.0);
    recall(1, 6.0);

    // Escape closes the editor and gives the chain its height back.
    Strip(0)->GetRackPanel()->SetFocus();
    ASSERT_TRUE(tq_app_test::PumpUntil([] { return wxWindow::FindFocus() != nullptr; }));
    ASSERT_EQ(tq_test::XdotoolWords("key Escape"), 0);
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return chain->GetSize().GetHeight() == 96; }))
        << chain->GetSize().GetHeight();
    App().Unbind(wxEVT_CHAR, &TrelliqApp::OnChar, &App());
}

TQ_MAIN_WITH_APP_ENVIRONMENT(tq_app_test::TQWorkspaceTest::Environment())
