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
#include "engineapi/TQCApi.h"
#include "engineapi/TQTestApi.h"
#include "tests/app/support/TQWorkspaceTest.h"
#include "tests/support/TQDialogSeam.h"

#include <gtk/gtk.h>
#include <wx/timer.h>

#include <cmath>
#include <cstring>
#include <dlfcn.h>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using tq_app_test::Mouse;

class SlotMenu : public tq_app_test::TQWorkspaceTest
{
protected:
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

    // The chainer instance of the test's rack: the first stereo one (a recall may make others).
    template <class List> static int RackInstance(List list)
    {
        static char text[4096];
        list(text, int(sizeof text));
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (line.find(" TQCS ") != std::string::npos)
                return std::atoi(line.c_str());
        return -1;
    }

    // The stand-in's test control on the rack's chainer, to read its state.
    std::string Shell(const std::string& command) const
    {
        void* library = ::dlopen(
            (std::string(TQ_PLUGINS_FOLDER) + "/PluginShell.bundle/Contents/MacOS/PluginShell").c_str(),
            RTLD_NOW | RTLD_NOLOAD);
        typedef int (*List)(char*, int);
        typedef int (*Command)(int, const char*, char*, int);
        auto list =
            library ? reinterpret_cast<List>(::dlsym(library, "PluginShellTest_ListInstances")) : nullptr;
        auto run = library ? reinterpret_cast<Command>(::dlsym(library, "PluginShellTest_Command")) : nullptr;
        if (!list || !run)
            return "no test control";
        static char text[65536];
        run(RackInstance(list), command.c_str(), text, int(sizeof text));
        return text;
    }

    // The keys that walk the slot's pop-up to the item with these titles: GTK's menus skip what is
    // disabled; Down selects the first item of the menu, Right opens a sub-menu on its first.
    std::string KeysTo(int slot, const std::vector<std::string>& titles) const
    {
        std::istringstream in(Shell("menu-tree " + std::to_string(slot)));
        std::string line, keys;
        std::getline(in, line); // "ok"
        size_t depth = 0;
        int enabled = 0;
        for (; std::getline(in, line) && depth < titles.size();)
        {
            const size_t indent = line.find_first_not_of(' ') / 2;
            if (indent != depth)
                continue;
            std::string title = line.substr(indent * 2);
            const bool off = title.find(" [off]") != std::string::npos;
            for (const char* mark : {" [x]", " [off]"})
                if (title.size() > std::strlen(mark) && title.rfind(mark) == title.size() - std::strlen(mark))
                    title.erase(title.size() - std::strlen(mark));
            if (title == titles[depth])
            {
                if (off)
                    return std::string();
                for (int i = depth == 0 ? -1 : 0; i < enabled; ++i)
                    keys += " Down";
                keys += depth + 1 < titles.size() ? " Right" : " Return";
                ++depth;
                enabled = 0;
            }
            else if (!off)
                ++enabled;
        }
        return depth == titles.size() ? keys : std::string();
    }

    // A right-click on the slot, then the keys to the item once the pop-up holds GTK's grab; false
    // when the pop-up did not come up.
    bool ChooseFromMenu(int slot, const std::vector<std::string>& titles)
    {
        const std::string keys = KeysTo(slot, titles);
        EXPECT_FALSE(keys.empty()) << Shell("menu-tree " + std::to_string(slot));
        bool walked = false;
        int ticks = 0;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER,
                   [&](wxTimerEvent&)
                   {
                       ++ticks;
                       if (!walked && gtk_grab_get_current() != nullptr)
                       {
                           walked = true;
                           tq_test::XdotoolWords("key --delay 80" + keys);
                       }
                       else if (ticks > 40)
                           tq_test::XdotoolWords("key Escape");
                   });
        // The button is held until the keys have chosen: GTK closes a menu at a release that comes
        // later than its timeout after the press that opened it, as on a machine that stalls
        // between the two.
        Mouse(Strip(0)->GetChainerPanel(), wxPoint(slot * 80 + 40, 48), "mousedown 3");
        timer.Start(200);
        tq_app_test::PumpUntil([&] { return walked && gtk_grab_get_current() == nullptr; });
        timer.Stop();
        tq_test::XdotoolWords("mouseup 3");
        tq_app_test::Pump(100);
        return walked;
    }

    // The start of the slot's line in the stand-in's dump ("ZSEQ \"EQ\" enabled bypass=0 ...").
    std::string SlotLine(int slot) const
    {
        std::istringstream in(DumpText());
        const std::string prefix = "slot A " + std::to_string(slot) + ": ";
        for (std::string line; std::getline(in, line);)
            if (line.rfind(prefix, 0) == 0)
                return line.substr(prefix.size());
        return std::string();
    }
    std::string DumpText() const
    {
        void* library = ::dlopen(
            (std::string(TQ_PLUGINS_FOLDER) + "/PluginShell.bundle/Contents/MacOS/PluginShell").c_str(),
            RTLD_NOW | RTLD_NOLOAD);
        typedef int (*List)(char*, int);
        typedef int (*DumpFn)(int, char*, int);
        auto list =
            library ? reinterpret_cast<List>(::dlsym(library, "PluginShellTest_ListInstances")) : nullptr;
        auto dump = library ? reinterpret_cast<DumpFn>(::dlsym(library, "PluginShellTest_Dump")) : nullptr;
        if (!list || !dump)
            return std::string();
        static char text[65536];
        dump(RackInstance(list), text, int(sizeof text));
        return text;
    }

    // Keys typed into the focused workspace, as the main window hands them to the selected rack.
    void Type(const std::string& keys)
    {
        Strip(0)->GetRackPanel()->SetFocus();
        ASSERT_TRUE(tq_app_test::PumpUntil([] { return wxWindow::FindFocus() != nullptr; }));
        // The window takes one key per idle tick.
        ASSERT_EQ(tq_test::XdotoolWords("key --delay 200 " + keys), 0);
        tq_app_test::Pump(300);
    }

    // The slot's control value as the stand-in's dump shows it.
    std::string ValueOf(int slot, int control) const
    {
        const std::string line = SlotLine(slot);
        const size_t at = line.find("values=");
        if (at == std::string::npos)
            return "none";
        std::istringstream values(line.substr(at + 7, line.find(' ', at) - at - 7));
        std::string value;
        for (int i = 0; i <= control; ++i)
            std::getline(values, value, ',');
        return value;
    }

    // Types a value into the editor's row of that control (the editor open on slot 0).
    void TypeValue(int control, const std::string& keys)
    {
        Mouse(Strip(0)->GetChainerPanel(), wxPoint(500, 96 + 24 + control * 20 + 10), "click 1");
        tq_app_test::Pump(200);
        Type(keys + " Return");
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

    // While the pop-up is up (it holds GTK's grab) real keys walk it to the test compressor.
    ASSERT_TRUE(ChooseFromMenu(0, {"Insert", "Dynamics", "Compressor \xE2\x80\x94 Trelliq Test"}));
    EXPECT_EQ(PlugInName(0), "Compressor");
    EXPECT_EQ(SlotLine(0).substr(0, 5), "TCMP ");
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

// The stock EQ as a user puts it in and edits it, through the window alone: Insert, its bell 2 typed
// to +6 dB in its editor, two gains after it, then Move to slot 3, Bypass, Delete and Undo from the menu and
// the Edit menu's key; in Show mode the menu's Insert and Delete do nothing.
TEST_F(SlotMenu, TheStockEQInsertedEditedMovedBypassedDeletedAndUndone)
{
    AddStereoRack();
    if (HasFatalFailure())
        return;
    App().Bind(wxEVT_CHAR, &TrelliqApp::OnChar, &App());
    ASSERT_TRUE(ChooseFromMenu(0, {"Insert", "EQ", "EQ \xE2\x80\x94 Zefra"}));
    ASSERT_EQ(PlugInName(0), "EQ");

    // Its editor: a double-click; bell 2 at 1 kHz (its frequency, the tenth control) and +6 dB (its
    // gain, the eleventh) typed into their values.
    CRackChainerPanel* chain = Strip(0)->GetChainerPanel();
    Mouse(chain, wxPoint(40, 48), "click --repeat 2 --delay 40 1");
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return chain->GetSize().GetHeight() == 96 + 24 + 26 * 20 + 8; }))
        << chain->GetSize().GetHeight();
    tq_app_test::Pump(300);
    TypeValue(9, "1 0 0 0");
    TypeValue(10, "6");
    EXPECT_EQ(ValueOf(0, 9), "1000");
    EXPECT_EQ(ValueOf(0, 10), "6");
    Type("Escape");
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return chain->GetSize().GetHeight() == 96; }))
        << chain->GetSize().GetHeight();

    // Two gains after it, then Move to slot 3 (the last place of the chain), Bypass, Delete, and Undo
    // of the delete: each from the menu, the last from Edit.
    for (int slot : {1, 2})
        ASSERT_TRUE(ChooseFromMenu(slot, {"Insert", "Utility", "Gain \xE2\x80\x94 Zefra"}));
    EXPECT_NE(Shell("menu-tree 0").find("\n  Slot 3\n  Slot 4 [off]\n"), std::string::npos)
        << "only the chain's places are offered";
    ASSERT_TRUE(ChooseFromMenu(0, {"Move to", "Slot 3"}));
    EXPECT_EQ(PlugInName(0), "Gain");
    EXPECT_EQ(PlugInName(1), "Gain");
    EXPECT_EQ(PlugInName(2), "EQ");
    ASSERT_TRUE(ChooseFromMenu(2, {"Bypass"}));
    EXPECT_NE(SlotLine(2).find("bypass=1"), std::string::npos) << SlotLine(2);
    ASSERT_TRUE(ChooseFromMenu(2, {"Delete"}));
    EXPECT_EQ(PlugInName(2), "");
    Type("ctrl+z");
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return PlugInName(2) == "EQ"; })) << SlotLine(2);
    EXPECT_NE(SlotLine(2).find("bypass=1"), std::string::npos) << SlotLine(2);

    // Show mode: the edits are disabled in the menu; the walk to them ends on nothing.
    ASSERT_EQ(TQCSetOperationMode(Engine(), 1), 0);
    EXPECT_EQ(KeysTo(2, {"Delete"}), "") << "Delete is disabled";
    EXPECT_NE(Shell("menu-tree 2").find("\nDelete [off]\n"), std::string::npos);
    EXPECT_NE(Shell("menu-tree 5").find("\nInsert [off]\n"), std::string::npos);
    EXPECT_EQ(PlugInName(2), "EQ");
    ASSERT_EQ(TQCSetOperationMode(Engine(), 0), 0);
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

    ASSERT_TRUE(ChooseFromMenu(0, {"Insert", "EQ", "EQ \xE2\x80\x94 Zefra"})) << "no EQ in the menu";
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return PlugInName(0) == "EQ"; })) << PlugInName(0);
    tq_app_test::Pump(200);
    tq_app_test::Shot(chain).SaveFile(std::string(::testing::TempDir()) + "/eq_slot_row.png",
                                      wxBITMAP_TYPE_PNG);

    // The editor: bell 2's gain is the eleventh row; a click on its value and the typed number.
    const int tall = 96 + 24 + 26 * 20 + 8;
    Mouse(chain, wxPoint(40, 48), "click --repeat 2 --delay 40 1");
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
    const wxImage editor = tq_app_test::Shot(chain);
    editor.SaveFile(std::string(::testing::TempDir()) + "/eq_editor.png", wxBITMAP_TYPE_PNG);
    // The texts stand on the rows of their sliders, in the view's own pixels, whatever size the
    // panel's projection gives the view: bell 2's gain value in its row's value column, nothing
    // drawn right of the view's 640 pixels.
    auto lit = [&](int left, int right, int top, int bottom)
    {
        int count = 0;
        for (int y = top; y < bottom && y < editor.GetHeight(); ++y)
            for (int x = left; x < right && x < editor.GetWidth(); ++x)
                count +=
                    editor.GetRed(x, y) > 150 && editor.GetGreen(x, y) > 150 && editor.GetBlue(x, y) > 150;
        return count;
    };
    const int bell2GainRow = 120 + 10 * 20;
    EXPECT_GT(lit(488, 640, bell2GainRow, bell2GainRow + 20), 0) << "no value in bell 2's gain row";
    EXPECT_EQ(lit(640, editor.GetWidth(), 96, editor.GetHeight()), 0) << "texts drawn past the view";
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
    Type("Escape");
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return chain->GetSize().GetHeight() == 96; }))
        << chain->GetSize().GetHeight();
    App().Unbind(wxEVT_CHAR, &TrelliqApp::OnChar, &App());
}

TQ_MAIN_WITH_APP_ENVIRONMENT(tq_app_test::TQWorkspaceTest::Environment())
