// The main window's Edit commands and the Audio menu's rack commands on the real frame and engine:
// the text-field rule, cut with its one undo step and its brackets, paste of racks, auto-routing,
// the undo captions that Show mode refuses, and every restricted command refused in Show mode
// before any engine call. The interposer records and fails engine calls; the dialog seam answers
// the questions.
#include "tests/app/TQAppBench.h"

#include "app/controls/CCustomScrollBar.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/windows/ZCTrelliqControllerStrip.h"
#include "app/workspace/CIOElemBar.h"
#include "app/workspace/CIORail.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "engineapi/TQCApi.h"
#include "tests/app/support/TQWorkspaceTest.h"
#include "tests/support/TQDialogSeam.h"
#include "tests/support/TQXdotool.h"

#include <gtk/gtk.h>

#include <wx/menu.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using tq_app_test::Pump;
using tq_app_test::PumpUntil;
using tq_interposer::Calls;

class EditCommands : public tq_app_test::TQWorkspaceTest
{
protected:
    void TearDown() override
    {
        TQCSetOperationMode(Engine(), 0);
        tq_app_test::TQWorkspaceTest::TearDown();
    }

    TrelliqFrm& Frame() const { return m_Frame->Frame(); }

    // Racks of the modes, none selected, the racks as Edit target.
    void AddRacks(std::initializer_list<int> modes)
    {
        for (int mode : modes)
            ASSERT_EQ(Container().AddRack(mode, nullptr), 0);
        View().SetAllRacksSelection(false, -1);
        Container().SetSelectedItemForCopy(ZCClipboardType_Racks);
    }
    // Twelve stereo racks, more than one page of the view holds; the racks a page holds (0 when a
    // rack could not be added).
    int TwelveRacks()
    {
        for (int i = 0; i < 12; ++i)
            if (Container().AddRack(1, nullptr) != 0)
                return 0;
        Pump(50);
        return View().GetNumberOfRacksInOnePage();
    }
    void Select(std::initializer_list<int> slots)
    {
        View().SetAllRacksSelection(false, -1);
        for (int slot : slots)
            View().SelectRack(slot, true);
        Container().SetSelectedItemForCopy(ZCClipboardType_Racks);
    }
    // A command through the frame's command table, as its menu item and accelerator send it.
    bool Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(&Frame());
        return Frame().GetEventHandler()->ProcessEvent(event);
    }
    std::string UndoName() const
    {
        char undo[256] = {0};
        char redo[256] = {0};
        bool canUndo = false, canRedo = false;
        TQCGetUndoInfo(Engine(), undo, redo, &canUndo, &canRedo);
        return canUndo ? undo : "";
    }
    ZCClipboardType Clipboard() const
    {
        ZCClipboardType kind = ZCClipboardType_Empty;
        TQCGetClibroadContentType(Engine(), &kind);
        return kind;
    }
    ZCTQ_RACK_INFO Info(int slot) const
    {
        ZCTQ_RACK_INFO info;
        std::memset(&info, 0, sizeof info);
        void* rack = nullptr;
        TQCGetRackByIndex(Engine(), slot, &rack);
        TQCGetRackInfo(rack, &info);
        return info;
    }
    int Plugins(int slot) const
    {
        int count = -1;
        TQCGetNumberOfPluginsInRack(Strip(slot)->GetRackHandle(), &count);
        return count;
    }
    std::string SnapshotName(int number) const
    {
        ZCTQ_SNAPSHOT_INFO info;
        std::memset(&info, 0, sizeof info);
        TQCGetSnapshotInfo(Engine(), number, &info);
        return info.occupied ? std::string(info.name, strnlen(info.name, sizeof info.name)) : "";
    }
    void SetAlertPreference(bool on) const
    {
        auto prefs = std::make_unique<ZCTQ_APPLICATION_PREFERENCES>();
        std::memset(prefs.get(), 0, sizeof *prefs);
        ASSERT_EQ(TQCGetApplicationPrefs(Engine(), prefs.get()), 0);
        prefs->ShowConfChangeAlert = on;
        ASSERT_EQ(TQCSetApplicationPrefs(Engine(), prefs.get(), true), 0);
    }
    // A point of a window on the screen, as xdotool takes it.
    static std::string ScreenPoint(wxWindow* window, int x, int y)
    {
        const wxPoint at = window->GetScreenPosition() + wxPoint(x, y);
        return std::to_string(at.x) + " " + std::to_string(at.y);
    }
    // The middle of a toolkit widget on the screen (a menu title, an item of an opened menu), from
    // the toolkit's own layout.
    static std::string ScreenPoint(GtkWidget* widget)
    {
        GtkWidget* top = gtk_widget_get_toplevel(widget);
        GtkAllocation box;
        gtk_widget_get_allocation(widget, &box);
        int x = 0, y = 0, originX = 0, originY = 0;
        gtk_widget_translate_coordinates(widget, top, box.width / 2, box.height / 2, &x, &y);
        gdk_window_get_origin(gtk_widget_get_window(top), &originX, &originY);
        return std::to_string(originX + x) + " " + std::to_string(originY + y);
    }
    // Opens the menu of the title with a click on it; true once it is up.
    bool ClickMenuTitle(wxMenu* menu)
    {
        if (menu == nullptr || menu->m_owner == nullptr ||
            tq_test::XdotoolWords("mousemove " + ScreenPoint(menu->m_owner) + " click 1") != 0)
            return false;
        return PumpUntil([menu] { return gtk_widget_get_mapped(menu->m_menu); });
    }
    // Opens the item's menu and clicks the item, then waits until the menu is gone (closed with
    // Escape after a click on an insensitive item); true when the item was sensitive.
    bool ClickMenuItem(int id)
    {
        wxMenu* menu = nullptr;
        wxMenuItem* item = Frame().GetMenuBar()->FindItem(id, &menu);
        if (item == nullptr || !ClickMenuTitle(menu))
            return false;
        GtkWidget* widget = item->GetMenuItem();
        if (!PumpUntil([widget] { return gtk_widget_get_mapped(widget); }))
            return false;
        const bool sensitive = gtk_widget_is_sensitive(widget);
        tq_test::XdotoolWords("mousemove " + ScreenPoint(widget) + " click 1");
        if (!sensitive)
            tq_test::XdotoolWords("key Escape");
        PumpUntil([menu] { return !gtk_widget_get_mapped(menu->m_menu); });
        return sensitive;
    }
    // The Edit menu's state as the toolkit asks for it when the menu opens or a key arrives.
    void RefreshEditMenu()
    {
        wxUpdateUIEvent update(1032);
        Frame().OnMenuUpdate(update);
    }
    static void Record(std::initializer_list<const char*> functions, const std::string& more = "")
    {
        std::string script = more;
        for (const char* f : functions)
            script += std::string("\n") + f + " * delay 0";
        ASSERT_EQ(TQInterposerSetScript(script.c_str()), 0) << script;
    }
};

const char* const kClipboardCalls[] = {"TQCCopyRacksToClipboard",     "TQCPasteRacksFromClipboard",
                                       "TQCCopyPlugsToClipboard",     "TQCPastePlugsFromClipboard",
                                       "TQCCopySnapshotsToClipboard", "TQCPasteSnapshotsFromClipboard"};

int ClipboardCalls()
{
    int calls = 0;
    for (const char* f : kClipboardCalls)
        calls += Calls(f);
    return calls;
}

TEST_F(EditCommands, TextFieldWithTheFocusKeepsItsOwnCutCopyPasteAndDelete)
{
    AddRacks({1, 1});
    Select({0});
    ASSERT_EQ(TQCCopyRacksToClipboard(Engine(), 1, std::vector<int>{1}.data()), 0);
    auto* field = new wxTextCtrl(&Frame(), wxID_ANY, "typed");
    field->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == field; }));
    for (int id : {1034, 1035, 1036, 1038})
    {
        SCOPED_TRACE(id);
        Record({"TQCCopyRacksToClipboard", "TQCPasteRacksFromClipboard", "TQCGetClibroadContentType"});
        wxCommandEvent event(wxEVT_MENU, id);
        switch (id)
        {
        case 1034:
            Frame().MnuCut(event);
            break;
        case 1035:
            Frame().MnuCopy(event);
            break;
        case 1036:
            Frame().MnuPaste(event);
            break;
        default:
            Frame().MnuDelete(event);
            break;
        }
        EXPECT_TRUE(event.GetSkipped());
        Pump(5);
        EXPECT_EQ(Calls("TQCCopyRacksToClipboard") + Calls("TQCPasteRacksFromClipboard") +
                      Calls("TQCGetClibroadContentType"),
                  0);
        EXPECT_EQ(EngineRackCount(), 2);
    }
    field->Destroy();
}

TEST_F(EditCommands, CutOfRacksIsOneUndoStepAndItsBracketsStayBalanced)
{
    struct Row
    {
        const char* name;
        std::vector<int> selected;
        const char* script;
        int racksAfter;
        int ends, aborts;
    };
    const Row rows[] = {
        {"two racks", {0, 2}, "", 1, 1, 0},
        {"nothing selected", {}, "", 3, 1, 0},
        {"the copy fails", {0, 2}, "TQCCopyRacksToClipboard 1 return 13", 3, 0, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        while (View().GetSlotCount() > 1)
            ASSERT_EQ(View().RemoveRackSlot(0), 0);
        AddRacks({1, 2, 1});
        View().SetAllRacksSelection(false, -1);
        for (int slot : row.selected)
            View().SelectRack(slot, true);
        Container().SetSelectedItemForCopy(ZCClipboardType_Racks);
        Record({"TQCBeginUndoableCommand", "TQCEndUndoableCommand", "TQCAbortUndoableCommand"}, row.script);
        EXPECT_TRUE(Command(1034));
        ASSERT_TRUE(
            PumpUntil([&] { return Calls("TQCEndUndoableCommand") + Calls("TQCAbortUndoableCommand") > 0; }));
        Pump(5);
        EXPECT_EQ(Calls("TQCBeginUndoableCommand"), 1);
        EXPECT_EQ(Calls("TQCEndUndoableCommand"), row.ends);
        EXPECT_EQ(Calls("TQCAbortUndoableCommand"), row.aborts);
        EXPECT_EQ(EngineRackCount(), row.racksAfter);
        TQInterposerSetScript("");
        if (row.racksAfter == 1)
        {
            EXPECT_EQ(UndoName(), "Cut Rack(s)");
            EXPECT_EQ(Clipboard(), ZCClipboardType_Racks);
            // One undo takes the whole step back.
            Record({"TQCPerformUndo"});
            EXPECT_TRUE(Command(1032));
            EXPECT_EQ(Calls("TQCPerformUndo"), 1);
            EXPECT_NE(UndoName(), "Cut Rack(s)");
            // Both racks back, in their slots.
            EXPECT_TRUE(PumpUntil([&] { return EngineRackCount() == 3 && View().GetSlotCount() == 4; }));
            EXPECT_EQ(Info(0).mode, 1);
            EXPECT_EQ(Info(1).mode, 2);
            EXPECT_EQ(Info(2).mode, 1);
            TQInterposerSetScript("");
        }
    }
}

// A cut of the plug-in or of snapshots whose copy fails deletes nothing, and its undo bracket is
// aborted, not left open.
TEST_F(EditCommands, CutOfThePlugInOrOfSnapshotsWhoseCopyFailsDeletesNothing)
{
    ASSERT_EQ(Container().AddRack(1, nullptr), 0);
    ASSERT_EQ(tq_app_test::ChainerCommand(TQ_PLUGINS_FOLDER, "insert 0 TGAN").substr(0, 2), "ok");
    ASSERT_TRUE(PumpUntil([&] { return Plugins(0) == 1; }));
    AddRacks({1});
    tq_app_test::ClearStoredSnapshots(Engine());
    for (int n : {0, 1})
        ASSERT_EQ(TQCAddNewSnapshot(Engine(), n, ("Snap " + std::to_string(n)).c_str(), "", false), 0);
    ZCSnapshotPane& pane = *Frame().m_pSnapshotPane;
    pane.UpdateSnapshotList();
    struct Row
    {
        const char* name;
        std::function<void()> select;
        const char* script;
        std::function<bool()> intact;
    };
    const Row rows[] = {
        {"the plug-in",
         [&]
         {
             Select({0});
             ASSERT_EQ(TQCSelectPluginInRack(Engine(), 0, 0), 0);
             ASSERT_TRUE(PumpUntil(
                 [&] {
                     return Container().m_nSelectedItemForCopy == ZCClipboardType_Plugin &&
                            Frame().m_nCurrentRack == 0;
                 }));
         },
         "TQCCopyPlugsToClipboard 1 return 13", [&] { return Plugins(0) == 1; }},
        {"snapshots",
         [&]
         {
             pane.SelectSnapshots(0, 1);
             Container().SetSelectedItemForCopy(ZCClipboardType_Snapshots);
         },
         "TQCCopySnapshotsToClipboard 1 return 13",
         [&] { return SnapshotName(0) == "Snap 0" && SnapshotName(1) == "Snap 1"; }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        row.select();
        ASSERT_EQ(TQCCopyRacksToClipboard(Engine(), 1, std::vector<int>{1}.data()), 0);
        const std::string undoBefore = UndoName();
        Record({"TQCBeginUndoableCommand", "TQCEndUndoableCommand", "TQCAbortUndoableCommand",
                "TQCClearMultipleSnapshots"},
               row.script);
        EXPECT_TRUE(Command(1034));
        Pump(20);
        EXPECT_EQ(Calls("TQCBeginUndoableCommand"), 1);
        EXPECT_EQ(Calls("TQCEndUndoableCommand"), 0);
        EXPECT_EQ(Calls("TQCAbortUndoableCommand"), 1);
        EXPECT_EQ(Calls("TQCClearMultipleSnapshots"), 0);
        EXPECT_TRUE(row.intact());
        EXPECT_EQ(Clipboard(), ZCClipboardType_Racks);
        EXPECT_EQ(UndoName(), undoBefore);
        TQInterposerSetScript("");
    }
    tq_app_test::ClearStoredSnapshots(Engine());
}

// Undoing a cut of racks brings them back and scrolls to the first of them in the main view; in
// the overview nothing is scrolled.
TEST_F(EditCommands, UndoneCutOfRacksScrollsToTheFirstOutsideTheOverview)
{
    const int page = TwelveRacks();
    ASSERT_GT(page, 2);
    ASSERT_LT(page, 10);
    CCustomScrollBar& bar = *Frame().m_pVScrollBar;
    for (int view : {TRELLIQVIEW_MODE_NORMAL, TRELLIQVIEW_MODE_OVERVIEW})
    {
        SCOPED_TRACE(view == TRELLIQVIEW_MODE_NORMAL ? "main view" : "overview");
        Select({8, 9});
        EXPECT_TRUE(Command(1034));
        ASSERT_TRUE(PumpUntil([&] { return EngineRackCount() == 10; }));
        ASSERT_EQ(UndoName(), "Cut Rack(s)");
        if (view == TRELLIQVIEW_MODE_OVERVIEW)
            Container().SwitchToOverView();
        ASSERT_EQ(App().m_nViewMode, view);
        bar.SetPosition(0);
        EXPECT_TRUE(Command(1032));
        ASSERT_TRUE(PumpUntil([&] { return EngineRackCount() == 12 && View().GetSlotCount() == 13; }));
        Pump(20);
        EXPECT_EQ(bar.GetPosition(), view == TRELLIQVIEW_MODE_NORMAL ? std::max(0, 8 + 2 + 1 - page) : 0);
        if (view == TRELLIQVIEW_MODE_OVERVIEW)
            Container().SwitchToTrelliqView();
        if (view == TRELLIQVIEW_MODE_NORMAL)
        {
            EXPECT_EQ(Frame().m_nUndoRedoRackIndex, 8);
        }
    }
}

TEST_F(EditCommands, PasteOfRacksIsOneUndoStepAndAFailedOneLeavesNone)
{
    struct Row
    {
        const char* name;
        const char* script;
        int ends, aborts;
        bool dirty; // the current snapshot's changed flag before, and after
    };
    AddRacks({2, 1, 1});
    Select({0});
    EXPECT_TRUE(Command(1035));
    ASSERT_EQ(Clipboard(), ZCClipboardType_Racks);
    for (const Row& row :
         {Row{"pasted", "", 1, 0, true}, Row{"pasted onto a clean snapshot", "", 1, 0, false},
          Row{"the paste fails", "TQCPasteRacksFromClipboard 1 return 1", 0, 1, true}})
    {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(TQCSetSnapshotDirty(Engine(), row.dirty, false), 0);
        Select({1});
        Record({"TQCBeginUndoableCommand", "TQCEndUndoableCommand", "TQCAbortUndoableCommand",
                "TQCPasteRacksFromClipboard", "TQCSetSnapshotDirty"},
               row.script);
        EXPECT_TRUE(Command(1036));
        EXPECT_EQ(Calls("TQCPasteRacksFromClipboard"), 1);
        // The arriving racks' strips open brackets of their own inside the paste's: balanced, and
        // the step the user sees is the paste.
        EXPECT_EQ(Calls("TQCBeginUndoableCommand"), Calls("TQCEndUndoableCommand") + row.aborts);
        EXPECT_EQ(Calls("TQCEndUndoableCommand") > 0, row.ends > 0);
        EXPECT_EQ(Calls("TQCAbortUndoableCommand"), row.aborts);
        if (row.ends > 0)
        {
            EXPECT_EQ(UndoName(), "Paste Rack(s)");
        }
        // The racks' arrival leaves the current snapshot's changed flag as it was.
        EXPECT_EQ(Calls("TQCSetSnapshotDirty"), row.ends);
        EXPECT_NE(tq_interposer::RecordText().find("start TQCBeginUndoableCommand 1 - \"Paste Rack(s)\""),
                  std::string::npos);
        EXPECT_FALSE(Frame().IsFrozen());
        EXPECT_EQ(Frame().m_nNewRackLocation, -1);
        bool dirty = false;
        int current = -1;
        TQCGetCurrentSnapshot(Engine(), &current, &dirty);
        EXPECT_EQ(dirty, row.dirty);
        TQInterposerSetScript("");
    }
    // The view is full at 64 racks and the empty slot: no paste.
    while (View().GetSlotCount() < 65)
        ASSERT_EQ(Container().AddRack(1, nullptr), 0);
    Record({"TQCPasteRacksFromClipboard"});
    EXPECT_TRUE(Command(1036));
    EXPECT_EQ(Calls("TQCPasteRacksFromClipboard"), 0);
}

// Racks dragged up and down the column, then Edit's Undo and Redo: the racks go back to their places
// and come again, in the column and in the engine.
TEST_F(EditCommands, UndoOfAMoveOfRacksPutsThemBackAndRedoMovesThemAgain)
{
    AddRacks({1, 1, 1, 1});
    std::vector<void*> racks;
    for (int slot = 0; slot < 4; ++slot)
        racks.push_back(Strip(slot)->GetRackHandle());
    const auto order = [&]
    {
        std::vector<int> slots;
        for (void* rack : racks)
        {
            int slot = -1;
            for (int s = 0; s < 4; ++s)
                if (Strip(s)->GetRackHandle() == rack)
                    slot = s;
            ZCTQ_RACK_INFO info;
            std::memset(&info, 0, sizeof info);
            TQCGetRackInfo(rack, &info);
            // -1: the column, the engine and the strip's place on the screen differ
            const bool placed =
                slot >= 0 && Strip(slot)->GetPosition().y == Strip(0)->GetPosition().y + 122 * slot;
            slots.push_back(slot == info.rackIndex && placed ? slot : -1);
        }
        return slots;
    };
    const auto drag = [&](int from, int to)
    {
        CTrelliqView::CEVT_OBJ payload;
        payload.m_nActionCode = TQACTION_SET_CAN_DRAG;
        payload.m_nRackIndex = from;
        payload.m_bCanDrag = true;
        TQWxSendCustomEvent(&View(), wxEVT_TRELLIQ_ACTION, View().GetId(), &payload);
        payload.m_nActionCode = TQACTION_START_DRAG;
        payload.m_bCanDrag = false;
        TQWxSendCustomEvent(&View(), wxEVT_TRELLIQ_ACTION, View().GetId(), &payload);
        for (wxEventType type : {wxEVT_MOTION, wxEVT_LEFT_UP})
        {
            wxMouseEvent event(type);
            event.SetPosition(wxPoint(300, to * 122 + 60));
            event.SetLeftDown(type == wxEVT_MOTION);
            event.SetEventObject(&View());
            View().GetEventHandler()->ProcessEvent(event);
        }
    };
    struct Case
    {
        std::initializer_list<int> selected;
        int from, to;
        std::vector<int> moved; // each rack's slot after the move
    } cases[] = {
        {{0}, 0, 3, {2, 0, 1, 3}},    // down, past two racks
        {{2, 3}, 2, 0, {2, 3, 0, 1}}, // two up to the top
        {{1}, 1, 4, {0, 3, 1, 2}},    // down to the last place
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        const std::vector<int> before = order();
        ASSERT_EQ(before, (std::vector<int>{0, 1, 2, 3}));
        Select(c.selected);
        Frame().m_nCurrentRack = c.from;
        drag(c.from, c.to);
        ASSERT_EQ(order(), c.moved);
        ASSERT_EQ(UndoName(), "Move Rack(s)");
        EXPECT_TRUE(Command(1032));
        EXPECT_EQ(order(), before);
        EXPECT_TRUE(Command(1033));
        EXPECT_EQ(order(), c.moved);
        // The same from the overview, looked at in the main view.
        Container().SwitchToOverView();
        EXPECT_TRUE(Command(1032));
        Container().SwitchToTrelliqView();
        EXPECT_EQ(order(), before) << "undone in the overview";
        Container().SwitchToOverView();
        EXPECT_TRUE(Command(1033));
        Container().SwitchToTrelliqView();
        EXPECT_EQ(order(), c.moved) << "redone in the overview";
        EXPECT_TRUE(Command(1032));
        ASSERT_EQ(order(), before);
    }
}

TEST_F(EditCommands, AutoRouteGivesEachRackTheChannelsAfterThePreviousOnes)
{
    AddRacks({1, 2, 1, 3});
    for (int slot = 0; slot < 4; ++slot)
        ASSERT_EQ(TQCSetRackAudioDeviceChannels(Strip(slot)->GetRackHandle(), 0, 7, 0, 7), 0);
    {
        TQDialogSeam seam;
        seam.Answer("Zefra Trelliq", 1);
        EXPECT_TRUE(Command(1031));
        ASSERT_EQ(seam.seen().size(), 1u);
        EXPECT_EQ(seam.seen()[0].text,
                  "Are you sure you want to auto-route all Racks? - this operation will change "
                  "all of your Racks I/O routings and cannot be undone.");
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(Info(slot).inputChannel, 7) << slot;
    }
    TQDialogSeam seam;
    seam.Answer("Zefra Trelliq", 0);
    EXPECT_TRUE(Command(1031));
    const int first[] = {0, 1, 3, 4};
    for (int slot = 0; slot < 4; ++slot)
    {
        EXPECT_EQ(Info(slot).inputChannel, first[slot]) << slot;
        EXPECT_EQ(Info(slot).outputChannel, first[slot]) << slot;
    }
}

TEST_F(EditCommands, RestrictedUndoCaptionsAreExactEntries)
{
    struct Row
    {
        const char* label;
        bool show, rack;
    };
    const Row rows[] = {
        {"Undo Add Rack(s)\tCtrl+Z", true, true},
        {"Redo Change Rack Mode\tShift+Ctrl+Z", true, true},
        {"Undo Change Rack Group\tCtrl+Z", true, false},
        {"Undo Replace Plug-In\tCtrl+Z", true, false},
        {"Undo Replace Plug-in\tCtrl+Z", false, false},
        {"Undo Paste Plug-In\tCtrl+Z", true, false},
        {"Undo Enable/Disable Plug-in\tCtrl+Z", true, false},
        {"Undo Add Rack(s)\tShift+Ctrl+Z", false, false},
        {"Undo Add Rack(s)", false, false},
        {"Undo Cut Snapshot(s)\tCtrl+Z", false, false},
        {"Undo\tCtrl+Z", false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(Frame().IsRestrictedUndoRedoMenuItemInShowMode(row.label), row.show);
        EXPECT_EQ(Frame().IsRestrictedUndoRedoMenuItemInRackMode(row.label), row.rack);
    }
    // Both lists whole, entry by entry: the fifteen Show-mode names, the first five and the two
    // channel and mode changes also in the rack view's, each as its Undo and its Redo label.
    const std::pair<const char*, bool> names[] = {
        {"Add Rack(s)", true},          {"Delete Rack(s)", true},    {"Paste Rack(s)", true},
        {"Cut Rack(s)", true},          {"Duplicate Rack(s)", true}, {"Cut Plug-in", false},
        {"Insert Plug-in", false},      {"Delete Plug-in", false},   {"Replace Plug-In", false},
        {"Duplicate Plug-in", false},   {"Paste Plug-In", false},    {"Enable/Disable Plug-in", false},
        {"Change Rack Channels", true}, {"Change Rack Mode", true},  {"Change Rack Group", false},
    };
    for (const auto& name : names)
        for (const char* form : {"Undo %s\tCtrl+Z", "Redo %s\tShift+Ctrl+Z"})
        {
            const wxString label = wxString::Format(form, name.first);
            EXPECT_TRUE(Frame().IsRestrictedUndoRedoMenuItemInShowMode(label)) << label;
            EXPECT_EQ(Frame().IsRestrictedUndoRedoMenuItemInRackMode(label), name.second) << label;
            // The same name in other case, or with the other item's accelerator, is none of them.
            EXPECT_FALSE(Frame().IsRestrictedUndoRedoMenuItemInShowMode(label.Upper())) << label;
            wxString swapped = label;
            swapped.Replace("\tCtrl+Z", "\tX");
            swapped.Replace("\tShift+Ctrl+Z", "\tCtrl+Z");
            swapped.Replace("\tX", "\tShift+Ctrl+Z");
            EXPECT_FALSE(Frame().IsRestrictedUndoRedoMenuItemInShowMode(swapped)) << swapped;
        }
    for (const char* caption :
         {"Undo Paste Rack(s)\tCtrl+Z", "Redo Delete Rack(s)\tShift+Ctrl+Z", "Add Rack(s)"})
        EXPECT_TRUE(Frame().ShouldFreezeContainer(caption)) << caption;
    EXPECT_FALSE(Frame().ShouldFreezeContainer("Undo Cut Plug-in\tCtrl+Z"));
}

TEST_F(EditCommands, ShowModeRefusesTheRestrictedCommandsBeforeTheEngine)
{
    struct Row
    {
        const char* name;
        int id;
        std::function<void()> prepare;
        std::function<bool()> ran; // judged from the engine's state afterwards
    };
    std::string undoBefore;
    ZCSnapshotPane& pane = *Frame().m_pSnapshotPane;
    // The plug-in of the last rack as the Edit target.
    auto plugin = [&]
    {
        ASSERT_EQ(tq_app_test::ChainerCommand(TQ_PLUGINS_FOLDER, "insert 0 TGAN").substr(0, 2), "ok");
        ASSERT_TRUE(PumpUntil([&] { return Plugins(2) == 1; }));
        Select({2});
        ASSERT_EQ(TQCSelectPluginInRack(Engine(), 2, 0), 0);
        ASSERT_TRUE(PumpUntil(
            [&] {
                return Container().m_nSelectedItemForCopy == ZCClipboardType_Plugin &&
                       Frame().m_nCurrentRack == 2;
            }));
    };
    // Snapshot 0 stored, numbers 0 and 1 selected, snapshots the Edit target.
    auto snapshots = [&](int first, int last)
    {
        ASSERT_EQ(TQCAddNewSnapshot(Engine(), 0, "Snap", "", false), 0);
        pane.UpdateSnapshotList();
        pane.SelectSnapshots(first, last);
        Container().SetSelectedItemForCopy(ZCClipboardType_Snapshots);
    };
    const Row rows[] = {
        {"Add Rack(s)", 1027, [] {}, [&] { return true; }}, // judged by the add-rack dialog below
        {"Cut racks", 1034, [&] { Select({1}); }, [&] { return EngineRackCount() == 2; }},
        {"Copy racks", 1035, [&] { Select({1}); }, [&] { return Clipboard() == ZCClipboardType_Racks; }},
        {"Paste racks", 1036,
         [&]
         {
             Select({1});
             TQCCopyRacksToClipboard(Engine(), 1, std::vector<int>{0}.data());
         },
         [&] { return Calls("TQCPasteRacksFromClipboard") == 1; }},
        {"Duplicate racks", 1037, [&] { Select({1}); }, [&] { return Calls("TQCDuplicateRacks") == 1; }},
        {"Delete racks", 1038, [&] { Select({1}); }, [&] { return EngineRackCount() == 2; }},
        {"Selected Racks Bypassed", 1067,
         [&] {
             Select({0, 1});
         },
         [&] { return Info(0).bypass && Info(1).bypass; }},
        {"Selected Racks Active", 1066,
         [&] {
             Select({0, 1});
         },
         [&] { return !Info(0).active && !Info(1).active && Info(2).active; }},
        {"Selected Racks Muted", 1068,
         [&] {
             Select({0, 1});
         },
         [&] { return Info(0).mute && Info(1).mute && !Info(2).mute; }},
        {"Cut the plug-in", 1034, plugin,
         [&] { return Plugins(2) == 0 && Clipboard() == ZCClipboardType_Plugin; }},
        {"Copy the plug-in", 1035, plugin, [&] { return Clipboard() == ZCClipboardType_Plugin; }},
        {"Duplicate the plug-in", 1037, plugin, [&] { return Plugins(2) == 2; }},
        {"Delete the plug-in", 1038, plugin, [&] { return Plugins(2) == 0; }},
        {"Paste a plug-in", 1036,
         [&]
         {
             plugin();
             ASSERT_EQ(TQCCopyPlugsToClipboard(Engine(), 2), 0);
             Select({0, 1});
         },
         [&] { return Plugins(0) == 1 && Plugins(1) == 1; }},
        {"Copy snapshots", 1035,
         [&]
         {
             ASSERT_EQ(TQCCopyRacksToClipboard(Engine(), 1, std::vector<int>{0}.data()), 0);
             snapshots(0, 1);
         },
         [&] { return Clipboard() == ZCClipboardType_Snapshots; }},
        {"Paste snapshots", 1036,
         [&]
         {
             snapshots(2, 3);
             ASSERT_EQ(TQCCopySnapshotsToClipboard(Engine(), 1, std::vector<int>{0}.data()), 0);
         },
         [&] { return !SnapshotName(3).empty(); }},
        {"Undo of Add Rack(s)", 1032,
         [&]
         {
             Select({});
             ASSERT_EQ(TQCBeginUndoableCommand(Engine(), "Add Rack(s)"), 0);
             ASSERT_EQ(Container().AddRack(1, nullptr), 0);
             ASSERT_EQ(TQCEndUndoableCommand(Engine()), 0);
             ASSERT_EQ(UndoName(), "Add Rack(s)");
         },
         [&] { return Calls("TQCPerformUndo") == 1; }},
    };
    for (int mode : {1, 0})
        for (const Row& row : rows)
        {
            SCOPED_TRACE(std::string(row.name) + (mode == 1 ? " in Show mode" : " in Setup mode"));
            while (View().GetSlotCount() > 1)
                ASSERT_EQ(View().RemoveRackSlot(0), 0);
            TQCSetOperationMode(Engine(), 0);
            tq_app_test::ClearStoredSnapshots(Engine());
            pane.UpdateSnapshotList();
            AddRacks({1, 1, 1});
            ASSERT_EQ(TQCCopySnapshotsToClipboard(Engine(), 0, nullptr), 0);
            row.prepare();
            if (row.id != 1027)
            {
                ASSERT_FALSE(row.ran());
            }
            TQCSetOperationMode(Engine(), mode);
            TQDialogSeam seam;
            seam.Answer("", wxID_CANCEL, TQDialogSeam::Action(), 0);
            Record({"TQCCopyRacksToClipboard", "TQCPasteRacksFromClipboard", "TQCDuplicateRacks",
                    "TQCPerformUndo", "TQCCopyPlugsToClipboard", "TQCPastePlugsFromClipboard",
                    "TQCCopySnapshotsToClipboard", "TQCPasteSnapshotsFromClipboard", "TQCDuplicatePlugs",
                    "TQCSetRackActive", "TQCSetRackMute", "TQCBeginUndoableCommand"});
            EXPECT_TRUE(Command(row.id));
            // A refused command has posted nothing: the pump's next pass would have run it.
            if (mode == 0 && row.id != 1027)
            {
                EXPECT_TRUE(PumpUntil(row.ran));
            }
            Pump(5);
            if (row.id == 1027)
            {
                EXPECT_EQ(seam.seen().size(), mode == 1 ? 0u : 1u);
                continue;
            }
            EXPECT_EQ(row.ran(), mode == 0);
            if (mode == 1)
            {
                EXPECT_EQ(ClipboardCalls(), 0);
                EXPECT_EQ(Calls("TQCDuplicatePlugs") + Calls("TQCSetRackActive") + Calls("TQCSetRackMute") +
                              Calls("TQCBeginUndoableCommand"),
                          0);
            }
            TQInterposerSetScript("");
        }
    tq_app_test::ClearStoredSnapshots(Engine());
    // Auto-route asks nothing in Show mode.
    TQCSetOperationMode(Engine(), 1);
    TQDialogSeam seam;
    EXPECT_TRUE(Command(1031));
    EXPECT_TRUE(seam.seen().empty());
}

// The Edit commands and the Audio menu's rack commands as the user gives them on the display, by
// accelerator (the pointer over the frame) and by a click on the item in its opened menu, in both
// modes, with nothing enabled by hand: the toolkit asks the menu's state when a key arrives or the
// menu opens, and the command runs, or is refused in Show mode, as the engine's state shows
// afterwards. After a key comes F4 (the main view, where the frame is already): once it arrived, the
// key before it was taken. A refused item is insensitive: the click on it does nothing, and Escape
// closes the menu after it.
TEST_F(EditCommands, EditCommandsByKeyAndByMenuClick)
{
    auto marks = std::make_shared<int>(0);
    Frame().Bind(
        wxEVT_MENU,
        [marks](wxCommandEvent& event)
        {
            ++*marks;
            event.Skip();
        },
        1059);
    struct Row
    {
        const char* key;
        int id;
        bool showRefuses;
        std::function<void()> prepare;
        std::function<bool()> ran;
    };
    const Row rows[] = {
        {"ctrl+r", 1027, true, [] {}, [&] { return EngineRackCount() == 4; }},
        {"ctrl+z", 1032, true,
         [&]
         {
             ASSERT_EQ(TQCBeginUndoableCommand(Engine(), "Add Rack(s)"), 0);
             ASSERT_EQ(Container().AddRack(1, nullptr), 0);
             ASSERT_EQ(TQCEndUndoableCommand(Engine()), 0);
             Select({1});
         },
         [&] { return EngineRackCount() == 3; }},
        {"shift+ctrl+z", 1033, true,
         [&]
         {
             ASSERT_EQ(TQCBeginUndoableCommand(Engine(), "Add Rack(s)"), 0);
             ASSERT_EQ(Container().AddRack(1, nullptr), 0);
             ASSERT_EQ(TQCEndUndoableCommand(Engine()), 0);
             ASSERT_EQ(TQCPerformUndo(Engine()), 0);
             ASSERT_TRUE(PumpUntil([&] { return View().GetSlotCount() == 4; }));
             Select({1});
         },
         [&] { return EngineRackCount() == 4; }},
        {"ctrl+x", 1034, true, [] {},
         [&] {
             return EngineRackCount() == 2 && Clipboard() == ZCClipboardType_Racks &&
                    UndoName() == "Cut Rack(s)";
         }},
        {"ctrl+c", 1035, true, [] {}, [&] { return Clipboard() == ZCClipboardType_Racks; }},
        {"ctrl+v", 1036, true,
         [&] { ASSERT_EQ(TQCCopyRacksToClipboard(Engine(), 1, std::vector<int>{0}.data()), 0); },
         [&] { return EngineRackCount() == 4 && UndoName() == "Paste Rack(s)"; }},
        {"ctrl+d", 1037, true, [] {}, [&] { return EngineRackCount() == 4; }},
        {"ctrl+BackSpace", 1038, true, [] {}, [&] { return EngineRackCount() == 2; }},
        {"ctrl+a", 1040, false, [] {}, [&] { return View().GetNumRacksSelected() == 3; }},
        {"ctrl+alt+s", 1062, false, [] {},
         [&]
         {
             int mode = -1;
             return TQCGetOperationMode(Engine(), &mode) == 0 && mode == 1;
         }},
        // Items without a key, clicked only.
        {nullptr, 1041, false, [] {}, [&] { return View().GetNumRacksSelected() == 0; }},
        {nullptr, 1067, true, [] {}, [&] { return Info(1).bypass; }},
        {nullptr, 1031, true,
         [&]
         {
             for (int slot = 0; slot < 3; ++slot)
                 ASSERT_EQ(TQCSetRackAudioDeviceChannels(Strip(slot)->GetRackHandle(), 0, 7, 0, 7), 0);
         },
         [&] { return Info(0).inputChannel == 0 && Info(2).inputChannel == 2; }},
    };
    for (bool click : {false, true})
        for (int mode : {0, 1})
            for (const Row& row : rows)
            {
                if (!click && row.key == nullptr)
                    continue;
                SCOPED_TRACE(std::string(click ? "a click on " + std::to_string(row.id) : row.key) +
                             (mode == 1 ? " in Show mode" : " in Setup mode"));
                TQCSetOperationMode(Engine(), 0);
                while (View().GetSlotCount() > 1)
                    ASSERT_EQ(View().RemoveRackSlot(0), 0);
                AddRacks({1, 1, 1});
                ASSERT_EQ(TQCCopySnapshotsToClipboard(Engine(), 0, nullptr), 0);
                Select({1});
                row.prepare();
                ASSERT_FALSE(row.ran());
                TQCSetOperationMode(Engine(), mode);
                TQDialogSeam seam;
                seam.Answer("Add Rack", wxID_OK).Answer("Zefra Trelliq", 0);
                const bool runs = mode == 0 || !row.showRefuses;
                if (click)
                {
                    EXPECT_EQ(ClickMenuItem(row.id), runs);
                    ASSERT_TRUE(PumpUntil([&] { return !runs || row.ran(); }));
                }
                else
                {
                    const int before = *marks;
                    ASSERT_EQ(tq_test::XdotoolWords("mousemove " + ScreenPoint(&Frame(), 500, 300)), 0);
                    ASSERT_EQ(tq_test::XdotoolWords("key --clearmodifiers " + std::string(row.key) + " F4"),
                              0);
                    ASSERT_TRUE(PumpUntil([&] { return *marks > before && (!runs || row.ran()); }));
                }
                Pump(20);
                EXPECT_EQ(row.ran(), runs);
            }
    ASSERT_EQ(tq_test::XdotoolWords("mousemove 1200 700"), 0);
}

// A full view, 64 racks: Select All takes every one (the rails frame each shown one), a second Select
// All finds nothing to add, Deselect All clears; the cut of all 64, their paste and each undo are one
// step each.
TEST_F(EditCommands, SelectAllOfSixtyFourRacksAndTheirEditsAsSingleSteps)
{
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(Container().AddRack(1, nullptr), 0) << i;
    ASSERT_EQ(View().GetSlotCount(), 65);
    View().SetAllRacksSelection(false, -1);
    Container().SetSelectedItemForCopy(ZCClipboardType_Empty);
    // Framed in yellow along the rail element's top edge, as a selected slot is drawn.
    auto framed = [this](int slot)
    {
        CIOElemBar* element = Container().m_pLeftRail->GetElement(slot);
        element->Refresh();
        Pump(30);
        const wxImage shot = tq_app_test::Shot(element);
        const int x = shot.GetWidth() / 2;
        return shot.GetRed(x, 0) == 255 && shot.GetGreen(x, 0) == 240 && shot.GetBlue(x, 0) == 0;
    };
    // The slots of the page at the top and of the page at the end, as the user scrolls to them.
    auto shownSlots = [this](bool end)
    {
        Frame().m_pVScrollBar->SetPosition(end ? 65 - View().GetNumberOfRacksInOnePage() : 0);
        Pump(50);
        std::vector<int> shown;
        for (int slot = 0; slot < 64; ++slot)
            if (Strip(slot)->IsRackVisible())
                shown.push_back(slot);
        return shown;
    };
    auto refresh = [this]
    {
        wxUpdateUIEvent update(1032);
        Frame().OnMenuUpdate(update);
    };
    refresh();
    EXPECT_TRUE(Frame().GetMenuBar()->IsEnabled(1040));
    EXPECT_TRUE(Command(1040));
    EXPECT_EQ(View().GetNumRacksSelected(), 64);
    EXPECT_EQ(Container().m_nSelectedItemForCopy, ZCClipboardType_Racks);
    for (bool end : {false, true})
    {
        const std::vector<int> shown = shownSlots(end);
        ASSERT_FALSE(shown.empty());
        for (int slot : shown)
            EXPECT_TRUE(framed(slot)) << slot;
    }
    refresh();
    EXPECT_FALSE(Frame().GetMenuBar()->IsEnabled(1040));
    EXPECT_TRUE(Frame().GetMenuBar()->IsEnabled(1041));
    // With 64 selected the command does nothing (it would make the racks the Edit target again; the
    // target is cleared alone, as setting it would deselect the racks).
    Container().m_nSelectedItemForCopy = ZCClipboardType_Empty;
    EXPECT_TRUE(Command(1040));
    EXPECT_EQ(Container().m_nSelectedItemForCopy, ZCClipboardType_Empty);
    EXPECT_TRUE(Command(1041));
    EXPECT_EQ(View().GetNumRacksSelected(), 0);
    for (int slot : shownSlots(false))
        EXPECT_FALSE(framed(slot)) << slot;

    // Copy, cut, paste and their undo, all 64 at once.
    EXPECT_TRUE(Command(1040));
    Record({"TQCCopyRacksToClipboard"});
    EXPECT_TRUE(Command(1035));
    EXPECT_NE(tq_interposer::RecordText().find("start TQCCopyRacksToClipboard 1 - 64 "), std::string::npos)
        << tq_interposer::RecordText();
    TQInterposerSetScript("");
    refresh();
    EXPECT_TRUE(Command(1034));
    ASSERT_TRUE(PumpUntil([&] { return EngineRackCount() == 0; }, 60000));
    EXPECT_EQ(UndoName(), "Cut Rack(s)");
    EXPECT_EQ(Clipboard(), ZCClipboardType_Racks);
    refresh();
    EXPECT_TRUE(Command(1036));
    ASSERT_TRUE(PumpUntil([&] { return EngineRackCount() == 64; }, 60000));
    EXPECT_EQ(UndoName(), "Paste Rack(s)");
    // Never in rack view.
    View().SetAllRacksSelection(false, -1);
    App().m_nViewMode = TRELLIQVIEW_MODE_RACK;
    EXPECT_TRUE(Command(1040));
    App().m_nViewMode = TRELLIQVIEW_MODE_NORMAL;
    EXPECT_EQ(View().GetNumRacksSelected(), 0);
    // Undoing the paste, then the cut: one step each.
    for (int racks : {0, 64})
    {
        refresh();
        EXPECT_TRUE(Command(1032));
        ASSERT_TRUE(PumpUntil([&] { return EngineRackCount() == racks; }, 60000));
        Pump(20);
        EXPECT_EQ(EngineRackCount(), racks);
        EXPECT_EQ(View().GetSlotCount(), racks + 1);
        if (racks == 0)
        {
            EXPECT_EQ(UndoName(), "Cut Rack(s)");
        }
        else
        {
            EXPECT_NE(UndoName(), "Cut Rack(s)");
        }
    }
}

// A cut or delete of racks or snapshots asks first in Setup mode when the preference is on and two
// or more snapshots are stored; No leaves everything as it was, clipboard included.
TEST_F(EditCommands, CutAndDeleteAskBeforeAChangeToEverySnapshot)
{
    struct Row
    {
        const char* name;
        int stored;
        bool preference;
        int answer; // of the question, -1 when none is asked
        bool done;
    };
    const Row rows[] = {
        {"two stored, No", 2, true, 1, false},
        {"two stored, Yes", 2, true, 0, true},
        {"one stored", 1, true, -1, true},
        {"the preference off", 2, false, -1, true},
    };
    for (int id : {1034, 1038})
        for (const Row& row : rows)
        {
            SCOPED_TRACE(std::string(row.name) + (id == 1034 ? ", cut" : ", delete"));
            while (View().GetSlotCount() > 1)
                ASSERT_EQ(View().RemoveRackSlot(0), 0);
            AddRacks({1, 1});
            tq_app_test::ClearStoredSnapshots(Engine());
            for (int n = 0; n < row.stored; ++n)
                ASSERT_EQ(TQCAddNewSnapshot(Engine(), n, ("Snap " + std::to_string(n)).c_str(), "", false),
                          0);
            SetAlertPreference(row.preference);
            ASSERT_EQ(TQCCopySnapshotsToClipboard(Engine(), 0, nullptr), 0);
            Select({1});
            TQDialogSeam seam;
            seam.Answer("Alert", row.answer == -1 ? 1 : row.answer);
            EXPECT_TRUE(Command(id));
            if (row.done)
            {
                EXPECT_TRUE(PumpUntil([&] { return EngineRackCount() == 1; }));
            }
            Pump(20);
            EXPECT_EQ(seam.seen().size(), row.answer == -1 ? 0u : 1u);
            if (!seam.seen().empty())
            {
                EXPECT_EQ(seam.seen()[0].text,
                          "This operation will affect all your snapshots. \n\n Do you want to proceed?");
            }
            EXPECT_EQ(EngineRackCount(), row.done ? 1 : 2);
            // Refused: nothing copied. Done: a cut copies the rack, a delete does not.
            if (!row.done)
            {
                EXPECT_EQ(Clipboard(), ZCClipboardType_Snapshots);
            }
            else
            {
                EXPECT_EQ(Clipboard() == ZCClipboardType_Racks, id == 1034);
            }
        }
    SetAlertPreference(false);
    tq_app_test::ClearStoredSnapshots(Engine());
}

// Three racks pasted after slot 4 take slots 5, 6 and 7 in their clipboard order; duplicating one
// rack and several adds as many.
TEST_F(EditCommands, PastedAndDuplicatedRacksTakeTheirPlaces)
{
    AddRacks({1, 1, 1, 1, 1, 1, 1});
    for (int slot = 0; slot < 7; ++slot)
        Strip(slot)->RackName(("Rack " + std::to_string(slot)).c_str(), false);
    std::vector<void*> before;
    for (int slot = 0; slot < 7; ++slot)
        before.push_back(Strip(slot)->GetRackHandle());
    ASSERT_EQ(TQCCopyRacksToClipboard(Engine(), 3, std::vector<int>{0, 1, 2}.data()), 0);
    Select({4});
    RefreshEditMenu();
    EXPECT_TRUE(Command(1036));
    ASSERT_TRUE(PumpUntil([&] { return EngineRackCount() == 10; }));
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(Strip(slot)->GetRackHandle(), before[slot]) << slot;
    for (int slot = 5; slot < 8; ++slot)
    {
        EXPECT_EQ(Strip(slot)->GetRackNameText().ToStdString().substr(0, 6),
                  "Rack " + std::to_string(slot - 5))
            << slot;
        EXPECT_EQ(std::find(before.begin(), before.end(), Strip(slot)->GetRackHandle()), before.end())
            << slot;
    }
    EXPECT_EQ(Strip(8)->GetRackHandle(), before[5]);
    EXPECT_EQ(Strip(9)->GetRackHandle(), before[6]);

    for (const std::vector<int>& selected : {std::vector<int>{2}, std::vector<int>{0, 3, 9}})
    {
        SCOPED_TRACE(selected.size());
        const int count = EngineRackCount();
        View().SetAllRacksSelection(false, -1);
        for (int slot : selected)
            View().SelectRack(slot, true);
        Container().SetSelectedItemForCopy(ZCClipboardType_Racks);
        EXPECT_TRUE(Command(1037));
        EXPECT_TRUE(PumpUntil([&] { return EngineRackCount() == count + int(selected.size()); }));
    }
}

// The plug-in as Edit target, selected as the frame selects it: copied, pasted into every selected
// rack, duplicated, and cut as one step without the question for every snapshot.
TEST_F(EditCommands, PlugInTargetCopyPasteDuplicateAndCut)
{
    ASSERT_EQ(Container().AddRack(1, nullptr), 0);
    ASSERT_EQ(tq_app_test::ChainerCommand(TQ_PLUGINS_FOLDER, "insert 0 TGAN").substr(0, 2), "ok");
    ASSERT_TRUE(PumpUntil([&] { return Plugins(0) == 1; }));
    AddRacks({1, 1});
    auto selectPlugin = [this]
    {
        Select({0});
        ASSERT_EQ(TQCSelectPluginInRack(Engine(), 0, 0), 0);
        ASSERT_TRUE(PumpUntil(
            [&] {
                return Container().m_nSelectedItemForCopy == ZCClipboardType_Plugin &&
                       Frame().m_nCurrentRack == 0;
            }));
    };
    selectPlugin();
    RefreshEditMenu();
    wxMenuItem* copy = Frame().GetMenuBar()->FindItem(1035);
    EXPECT_EQ(copy->GetItemLabel(), "Copy Selected Plug-in\tCtrl+C");
    EXPECT_TRUE(copy->IsEnabled());
    EXPECT_TRUE(Command(1035));
    EXPECT_EQ(Clipboard(), ZCClipboardType_Plugin);

    Select({1, 2});
    RefreshEditMenu();
    EXPECT_EQ(Frame().GetMenuBar()->FindItem(1036)->GetItemLabel(), "Paste Plug-in\tCtrl+V");
    EXPECT_TRUE(Command(1036));
    EXPECT_TRUE(PumpUntil([&] { return Plugins(1) == 1 && Plugins(2) == 1; }));
    EXPECT_EQ(Plugins(0), 1);

    selectPlugin();
    EXPECT_TRUE(Command(1037));
    EXPECT_TRUE(PumpUntil([&] { return Plugins(0) == 2; }));

    tq_app_test::ClearStoredSnapshots(Engine());
    for (int n : {0, 1})
        ASSERT_EQ(TQCAddNewSnapshot(Engine(), n, "Snap", "", false), 0);
    SetAlertPreference(true);
    selectPlugin();
    ASSERT_EQ(TQCCopySnapshotsToClipboard(Engine(), 0, nullptr), 0);
    // The cut itself asks nothing: a question the chain's change brings (the engine's, Yes here)
    // comes after the copy.
    Record({"TQCCopyPlugsToClipboard"});
    auto copiesAtQuestion = std::make_shared<std::vector<int>>();
    TQDialogSeam seam;
    seam.Answer(
        "Alert", 0,
        [copiesAtQuestion](wxDialog&) { copiesAtQuestion->push_back(Calls("TQCCopyPlugsToClipboard")); }, 0);
    EXPECT_TRUE(Command(1034));
    EXPECT_TRUE(PumpUntil([&] { return Plugins(0) == 1; }));
    for (int copies : *copiesAtQuestion)
        EXPECT_EQ(copies, 1);
    EXPECT_EQ(seam.unexpected(), 0u);
    EXPECT_EQ(UndoName(), "Cut Plug-in");
    EXPECT_EQ(Clipboard(), ZCClipboardType_Plugin);
    SetAlertPreference(false);
    tq_app_test::ClearStoredSnapshots(Engine());
}

// Pasted snapshots start at the highest selected number; an occupied number on the way is
// overwritten only when the user says so.
TEST_F(EditCommands, SnapshotPasteStartsAtTheHighestSelectedNumber)
{
    ZCSnapshotPane& pane = *Frame().m_pSnapshotPane;
    for (int answer : {wxID_NO, wxID_YES})
    {
        SCOPED_TRACE(answer == wxID_YES ? "Yes" : "No");
        tq_app_test::ClearStoredSnapshots(Engine());
        for (auto stored : {std::make_pair(0, "A"), std::make_pair(1, "B"), std::make_pair(6, "C"),
                            std::make_pair(9, "Current")})
            ASSERT_EQ(TQCAddNewSnapshot(Engine(), stored.first, stored.second, "", false), 0);
        ASSERT_EQ(TQCRecallSnapshot(Engine(), 9), 0);
        pane.UpdateSnapshotList();
        pane.SelectSnapshots(0, 1);
        Container().SetSelectedItemForCopy(ZCClipboardType_Snapshots);
        EXPECT_TRUE(Command(1035));
        ASSERT_EQ(Clipboard(), ZCClipboardType_Snapshots);
        pane.SelectSnapshots(3, 5);
        Container().SetSelectedItemForCopy(ZCClipboardType_Snapshots);
        TQDialogSeam seam;
        seam.Answer("Zefra Trelliq", answer);
        EXPECT_TRUE(Command(1036));
        Pump(20);
        EXPECT_EQ(seam.seen().size(), 1u);
        EXPECT_EQ(SnapshotName(3), "");
        EXPECT_EQ(SnapshotName(4), "");
        EXPECT_NE(SnapshotName(5), "");
        EXPECT_EQ(SnapshotName(6) == "C", answer == wxID_NO) << SnapshotName(6);
        EXPECT_EQ(Frame().m_nLastRestoredSnapshot, -1);
        EXPECT_EQ(Container().m_nSelectedItemForCopy, ZCClipboardType_Snapshots);
    }
    tq_app_test::ClearStoredSnapshots(Engine());
}

// Undo and redo freeze the frame only for the captions that rebuild rack slots, and scroll to the
// racks they bring back: an undone deletion of racks 8 and 9, a redone addition at the end.
TEST_F(EditCommands, UndoAndRedoFreezeForRackStepsAndScrollToTheRacks)
{
    const int page = TwelveRacks();
    ASSERT_GT(page, 2);
    ASSERT_LT(page, 10);
    CCustomScrollBar& bar = *Frame().m_pVScrollBar;
    struct Frozen
    {
        int calls = 0, frozen = 0;
    } seen;
    TQInterposerSetHook(
        [](const char* function, long, void* context)
        {
            const std::string name(function);
            if (name != "TQCPerformUndo" && name != "TQCPerformRedo")
                return;
            auto* s = static_cast<Frozen*>(context);
            ++s->calls;
            s->frozen += gpFrame != nullptr && gpFrame->IsFrozen() ? 1 : 0;
        },
        &seen);
    Record({"TQCPerformUndo", "TQCPerformRedo"});

    // The deletion of racks 8 and 9, undone.
    Select({8, 9});
    EXPECT_TRUE(Command(1038));
    ASSERT_TRUE(PumpUntil([&] { return EngineRackCount() == 10; }));
    bar.SetPosition(0);
    RefreshEditMenu();
    ASSERT_EQ(Frame().GetMenuBar()->FindItem(1032)->GetItemLabel(), "Undo Delete Rack(s)\tCtrl+Z");
    EXPECT_TRUE(Command(1032));
    ASSERT_TRUE(PumpUntil([&] { return EngineRackCount() == 12; }));
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.frozen, 1);
    EXPECT_FALSE(Frame().IsFrozen());
    EXPECT_EQ(Frame().m_nUndoRedoRackIndex, 8);
    EXPECT_EQ(bar.GetPosition(), std::max(0, 8 + 2 + 1 - page));

    // An addition at the end, undone by the engine and redone through the menu.
    ASSERT_EQ(TQCBeginUndoableCommand(Engine(), "Add Rack(s)"), 0);
    ASSERT_EQ(Container().AddRack(1, nullptr), 0);
    ASSERT_EQ(TQCEndUndoableCommand(Engine()), 0);
    ASSERT_EQ(TQCPerformUndo(Engine()), 0);
    ASSERT_TRUE(PumpUntil([&] { return View().GetSlotCount() == 13; }));
    bar.SetPosition(0);
    RefreshEditMenu();
    ASSERT_EQ(Frame().GetMenuBar()->FindItem(1033)->GetItemLabel(), "Redo Add Rack(s)\tShift+Ctrl+Z");
    seen = Frozen();
    EXPECT_TRUE(Command(1033));
    ASSERT_TRUE(PumpUntil([&] { return EngineRackCount() == 13; }));
    EXPECT_EQ(seen.frozen, 1);
    // No rack moved: the scroll falls back on the slot before the empty one.
    EXPECT_EQ(Frame().m_nUndoRedoRackIndex, -1);
    EXPECT_EQ(bar.GetPosition(), std::max(0, 12 + 1 + 1 - page));

    // A step that leaves the slots as they are: no freezing, no scrolling.
    Select({0, 1});
    EXPECT_TRUE(Command(1067));
    ASSERT_TRUE(PumpUntil([&] { return Info(0).bypass; }));
    RefreshEditMenu();
    const wxString caption = Frame().GetMenuBar()->FindItem(1032)->GetItemLabel();
    ASSERT_FALSE(Frame().ShouldFreezeContainer(caption)) << caption;
    bar.SetPosition(3);
    seen = Frozen();
    EXPECT_TRUE(Command(1032));
    EXPECT_TRUE(PumpUntil([&] { return !Info(0).bypass; }));
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.frozen, 0);
    EXPECT_EQ(bar.GetPosition(), 3);
    TQInterposerSetHook(nullptr, nullptr);
}

TEST_F(EditCommands, SnapshotTargetCopiesStoredOnesAndShowModeStillDeletes)
{
    tq_app_test::ClearStoredSnapshots(Engine());
    for (int n : {1, 3})
        ASSERT_EQ(TQCAddNewSnapshot(Engine(), n, ("Snap " + std::to_string(n)).c_str(), "", false), 0);
    ZCSnapshotPane& pane = *Frame().m_pSnapshotPane;
    pane.UpdateSnapshotList();
    pane.SelectSnapshots(1, 3);
    Container().SetSelectedItemForCopy(ZCClipboardType_Snapshots);
    Record({"TQCCopySnapshotsToClipboard"});
    EXPECT_TRUE(Command(1035));
    // The empty number 2 is left out: two numbers go to the clipboard.
    EXPECT_NE(tq_interposer::RecordText().find("start TQCCopySnapshotsToClipboard 1 - 2 -"),
              std::string::npos)
        << tq_interposer::RecordText();
    EXPECT_EQ(Clipboard(), ZCClipboardType_Snapshots);

    // Show mode: the cut goes through the clipboard and is refused; the delete is allowed.
    TQCSetOperationMode(Engine(), 1);
    Record({"TQCCopySnapshotsToClipboard", "TQCClearMultipleSnapshots"});
    EXPECT_TRUE(Command(1034));
    EXPECT_EQ(Calls("TQCCopySnapshotsToClipboard") + Calls("TQCClearMultipleSnapshots"), 0);
    pane.SelectSnapshots(1, 3);
    Container().SetSelectedItemForCopy(ZCClipboardType_Snapshots);
    EXPECT_TRUE(Command(1038));
    EXPECT_EQ(Calls("TQCClearMultipleSnapshots"), 1);
    int stored = -1;
    TQCGetNumOfOccupiedSnapshots(Engine(), &stored);
    EXPECT_EQ(stored, 0);
}

class MenuState : public EditCommands
{
protected:
    void TearDown() override
    {
        App().m_nViewMode = TRELLIQVIEW_MODE_NORMAL;
        EditCommands::TearDown();
    }
    wxMenuBar& Bar() const { return *Frame().GetMenuBar(); }
    wxMenu* Menu(const char* title) const { return Bar().GetMenu(Bar().FindMenu(title)); }
    void Open(const char* title)
    {
        wxMenuEvent event(wxEVT_MENU_OPEN, 0, Menu(title));
        Frame().OnMenuOpen(event);
    }
    // "label" when the item is enabled, "-label" when it is not.
    std::string State(int id) const
    {
        wxMenuItem* item = Bar().FindItem(id);
        if (item == nullptr)
            return "missing";
        return (item->IsEnabled() ? "" : "-") + item->GetItemLabel().utf8_string();
    }
    void AddUndoStep(const char* name)
    {
        ASSERT_EQ(TQCBeginUndoableCommand(Engine(), name), 0);
        ASSERT_EQ(Container().AddRack(1, nullptr), 0);
        ASSERT_EQ(TQCEndUndoableCommand(Engine()), 0);
    }
    // One undo step of the name that leaves the slots as they are: rack 0's bypass switched.
    void BypassStep(const char* name)
    {
        void* rack = Strip(0)->GetRackHandle();
        ASSERT_EQ(TQCBeginUndoableCommand(Engine(), name), 0);
        ASSERT_EQ(TQCSetRackBypass(rack, !Info(0).bypass, true), 0);
        ASSERT_EQ(TQCEndUndoableCommand(Engine()), 0);
    }
    // The engine's undo name becomes undo, and its redo name redo (none when null).
    void MakeUndoSteps(const char* undo, const char* redo)
    {
        BypassStep(undo);
        if (redo == nullptr)
            return;
        BypassStep(redo);
        ASSERT_EQ(TQCPerformUndo(Engine()), 0);
        Pump(5);
    }
};

TEST_F(MenuState, EditItemsFollowTargetClipboardViewModeAndFocus)
{
    // A plug-in in rack 0, selected, for the plug-in target and clipboard; a stored snapshot.
    ASSERT_EQ(Container().AddRack(1, nullptr), 0);
    ASSERT_EQ(tq_app_test::ChainerCommand(TQ_PLUGINS_FOLDER, "insert 0 TGAN").substr(0, 2), "ok");
    ASSERT_TRUE(PumpUntil([&] { return Plugins(0) == 1; }));
    AddRacks({1, 1});
    ASSERT_EQ(TQCSelectPluginInRack(Engine(), 0, 0), 0);
    ASSERT_TRUE(PumpUntil([&] { return Frame().m_nCurrentRack == 0; }));
    tq_app_test::ClearStoredSnapshots(Engine());
    ASSERT_EQ(TQCAddNewSnapshot(Engine(), 0, "Snap", "", false), 0);
    ZCSnapshotPane& pane = *Frame().m_pSnapshotPane;
    pane.UpdateSnapshotList();
    struct Row
    {
        const char* name;
        int target, clip, view, mode;
        int racks; // in the view, before its empty slot
        std::vector<int> selected;
        bool snapshotsSelected, textFocus;
        const char* undo; // the undo step made for the row (none: null)
        const char* redo; // the step undone after it (none: null)
        // The state of 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1040, 1041 and 1027 ("label", or
        // "-label" when disabled; null: not looked at).
        std::vector<const char*> items;
    };
    const int ids[] = {1032, 1033, 1034, 1035, 1036, 1037, 1038, 1040, 1041, 1027};
    const Row rows[] = {
        {"racks selected",
         2,
         3,
         1,
         0,
         3,
         {0},
         false,
         false,
         "Add Rack(s)",
         nullptr,
         {"Undo Add Rack(s)\tCtrl+Z", "-Redo\tShift+Ctrl+Z", "Cut Selected Rack(s)\tCtrl+X",
          "Copy Selected Rack(s)\tCtrl+C", "-Paste\tCtrl+V", "Duplicate Selected Rack(s)\tCtrl+D",
          "Delete Selected Rack(s)\tCtrl+Back", "Select All\tCtrl+A", "Deselect All",
          "Add Rack(s)...\tCtrl+R"}},
        {"racks selected in Show mode",
         2,
         2,
         1,
         1,
         3,
         {0},
         false,
         false,
         "Add Rack(s)",
         nullptr,
         {"-Undo Add Rack(s)\tCtrl+Z", "-Redo\tShift+Ctrl+Z", "-Cut Selected Rack(s)\tCtrl+X",
          "-Copy Selected Rack(s)\tCtrl+C", "-Paste Rack(s)\tCtrl+V", "-Duplicate Selected Rack(s)\tCtrl+D",
          "-Delete Selected Rack(s)\tCtrl+Back", "Select All\tCtrl+A", "Deselect All",
          "-Add Rack(s)...\tCtrl+R"}},
        {"no rack selected",
         2,
         2,
         1,
         0,
         3,
         {},
         false,
         false,
         "Add Rack(s)",
         nullptr,
         {"Undo Add Rack(s)\tCtrl+Z", "-Redo\tShift+Ctrl+Z", "-Cut\tCtrl+X", "-Copy\tCtrl+C",
          "Paste Rack(s)\tCtrl+V", "-Duplicate\tCtrl+D", "-Delete\tCtrl+Back", "Select All\tCtrl+A",
          "-Deselect All", "Add Rack(s)...\tCtrl+R"}},
        {"rack view",
         2,
         2,
         2,
         0,
         3,
         {0},
         false,
         false,
         "Add Rack(s)",
         "Change Rack Mode",
         {"-Undo Add Rack(s)\tCtrl+Z", "-Redo Change Rack Mode\tShift+Ctrl+Z",
          "-Cut Selected Rack(s)\tCtrl+X", "Copy Selected Rack(s)\tCtrl+C", "-Paste\tCtrl+V",
          "-Duplicate Selected Rack(s)\tCtrl+D", "-Delete Selected Rack(s)\tCtrl+Back", "-Select All\tCtrl+A",
          "-Deselect All", "-Add Rack(s)...\tCtrl+R"}},
        {"a text field has the focus",
         2,
         2,
         1,
         0,
         3,
         {0},
         false,
         true,
         "Add Rack(s)",
         nullptr,
         {"Undo Add Rack(s)\tCtrl+Z", "-Redo\tShift+Ctrl+Z", "Cut\tCtrl+X", "Copy\tCtrl+C", "Paste\tCtrl+V",
          "Duplicate Selected Rack(s)\tCtrl+D", "Delete\tCtrl+Back", "Select All\tCtrl+A", "Deselect All",
          "Add Rack(s)...\tCtrl+R"}},
        {"no Edit target",
         0,
         3,
         3,
         0,
         3,
         {},
         false,
         false,
         "Add Rack(s)",
         nullptr,
         {"Undo Add Rack(s)\tCtrl+Z", "-Redo\tShift+Ctrl+Z", "-Cut\tCtrl+X", "-Copy\tCtrl+C",
          "-Paste\tCtrl+V", "-Duplicate\tCtrl+D", "-Delete\tCtrl+Back", "Select All\tCtrl+A", "-Deselect All",
          "Add Rack(s)...\tCtrl+R"}},
        {"the plug-in target and clipboard",
         1,
         1,
         1,
         0,
         3,
         {1},
         false,
         false,
         "Replace Plug-In",
         "Paste Plug-In",
         {"Undo Replace Plug-In\tCtrl+Z", "Redo Paste Plug-In\tShift+Ctrl+Z", "Cut Selected Plug-in\tCtrl+X",
          "Copy Selected Plug-in\tCtrl+C", "Paste Plug-in\tCtrl+V", "Duplicate Selected Plug-in\tCtrl+D",
          "Delete Selected Plug-in\tCtrl+Back", "Select All\tCtrl+A", "Deselect All",
          "Add Rack(s)...\tCtrl+R"}},
        {"the plug-in target and clipboard in overview",
         1,
         1,
         3,
         0,
         3,
         {1},
         false,
         false,
         "Replace Plug-In",
         "Paste Plug-In",
         {"-Undo Replace Plug-In\tCtrl+Z", "-Redo Paste Plug-In\tShift+Ctrl+Z", "-Cut\tCtrl+X",
          "-Copy\tCtrl+C", "-Paste\tCtrl+V", "-Duplicate\tCtrl+D", "-Delete\tCtrl+Back", "Select All\tCtrl+A",
          "Deselect All", "Add Rack(s)...\tCtrl+R"}},
        {"the plug-in target and clipboard in Show mode",
         1,
         1,
         1,
         1,
         3,
         {1},
         false,
         false,
         "Replace Plug-In",
         "Paste Plug-In",
         {"-Undo Replace Plug-In\tCtrl+Z", "-Redo Paste Plug-In\tShift+Ctrl+Z",
          "-Cut Selected Plug-in\tCtrl+X", "-Copy Selected Plug-in\tCtrl+C", "-Paste Plug-in\tCtrl+V",
          "-Duplicate Selected Plug-in\tCtrl+D", "-Delete Selected Plug-in\tCtrl+Back", "Select All\tCtrl+A",
          "Deselect All", "-Add Rack(s)...\tCtrl+R"}},
        {"a plug-in clipboard and no rack selected, in overview",
         0,
         1,
         3,
         0,
         3,
         {},
         false,
         false,
         "Rename Rack",
         "Add Rack(s)",
         {"Undo Rename Rack\tCtrl+Z", "Redo Add Rack(s)\tShift+Ctrl+Z", "-Cut\tCtrl+X", "-Copy\tCtrl+C",
          "-Paste\tCtrl+V", "-Duplicate\tCtrl+D", "-Delete\tCtrl+Back", "Select All\tCtrl+A", "-Deselect All",
          "Add Rack(s)...\tCtrl+R"}},
        {"snapshots selected in Show mode",
         3,
         3,
         1,
         1,
         3,
         {},
         true,
         false,
         "Rename Rack",
         "Change Rack Group",
         {"Undo Rename Rack\tCtrl+Z", "-Redo Change Rack Group\tShift+Ctrl+Z",
          "Cut Selected Snapshot(s)\tCtrl+X", "Copy Selected Snapshot(s)\tCtrl+C",
          "Paste Snapshot(s)\tCtrl+V", "Duplicate Selected Snapshot(s)\tCtrl+D",
          "Delete Selected Snapshot(s)\tCtrl+Back", "Select All\tCtrl+A", "-Deselect All",
          "-Add Rack(s)...\tCtrl+R"}},
        {"65 slots",
         2,
         2,
         1,
         0,
         64,
         {0},
         false,
         false,
         "Add Rack(s)",
         nullptr,
         {"Undo Add Rack(s)\tCtrl+Z", "-Redo\tShift+Ctrl+Z", "Cut Selected Rack(s)\tCtrl+X",
          "Copy Selected Rack(s)\tCtrl+C", "-Paste\tCtrl+V", "-Duplicate Selected Rack(s)\tCtrl+D",
          "Delete Selected Rack(s)\tCtrl+Back", "Select All\tCtrl+A", "Deselect All",
          "-Add Rack(s)...\tCtrl+R"}},
        {"a single empty slot",
         2,
         2,
         1,
         0,
         0,
         {},
         false,
         false,
         nullptr,
         nullptr,
         {nullptr, nullptr, "-Cut\tCtrl+X", "-Copy\tCtrl+C", "Paste Rack(s)\tCtrl+V", "-Duplicate\tCtrl+D",
          "-Delete\tCtrl+Back", "-Select All\tCtrl+A", "-Deselect All", "Add Rack(s)...\tCtrl+R"}},
        {"a single empty slot in overview",
         2,
         2,
         3,
         0,
         0,
         {},
         false,
         false,
         nullptr,
         nullptr,
         {nullptr, nullptr, "-Cut\tCtrl+X", "-Copy\tCtrl+C", "Paste Rack(s)\tCtrl+V", "-Duplicate\tCtrl+D",
          "-Delete\tCtrl+Back", "-Select All\tCtrl+A", "-Deselect All", "Add Rack(s)...\tCtrl+R"}},
    };
    auto* field = new wxTextCtrl(&Frame(), wxID_ANY, "typed");
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TQCSetOperationMode(Engine(), 0);
        // The clipboard first, while the racks it copies are there.
        switch (row.clip)
        {
        case ZCClipboardType_Plugin:
            // The engine copies the rack's selected plug-in.
            ASSERT_EQ(TQCSelectPluginInRack(Engine(), 0, 0), 0);
            ASSERT_TRUE(PumpUntil(
                [&] {
                    return Container().m_nSelectedItemForCopy == ZCClipboardType_Plugin &&
                           Frame().m_nCurrentRack == 0;
                }));
            ASSERT_EQ(TQCCopyPlugsToClipboard(Engine(), 0), 0);
            break;
        case ZCClipboardType_Racks:
            ASSERT_EQ(TQCCopyRacksToClipboard(Engine(), 1, std::vector<int>{0}.data()), 0);
            break;
        default:
            // A snapshot clipboard with no snapshot selected leaves Paste as an empty one does.
            ASSERT_EQ(row.snapshotsSelected
                          ? TQCCopySnapshotsToClipboard(Engine(), 1, std::vector<int>{0}.data())
                          : TQCCopySnapshotsToClipboard(Engine(), 0, nullptr),
                      0);
            break;
        }
        ASSERT_EQ(static_cast<int>(Clipboard()), row.clip);
        while (View().GetSlotCount() > row.racks + 1)
            ASSERT_EQ(View().RemoveRackSlot(View().GetSlotCount() - 2), 0);
        while (View().GetSlotCount() < row.racks + 1)
            ASSERT_EQ(Container().AddRack(1, nullptr), 0);
        ASSERT_TRUE(PumpUntil([&] { return View().GetSlotCount() == row.racks + 1; }));
        if (row.undo != nullptr)
            MakeUndoSteps(row.undo, row.redo);
        Select({});
        for (int slot : row.selected)
            View().SelectRack(slot, true);
        if (row.snapshotsSelected)
            pane.SelectSnapshots(0, 1);
        else
            pane.ClearSelection();
        Container().m_nSelectedItemForCopy = static_cast<ZCClipboardType>(row.target);
        Frame().m_nCurrentRack = row.target == ZCClipboardType_Plugin ? 0 : -1;
        App().m_nViewMode = row.view;
        TQCSetOperationMode(Engine(), row.mode);
        if (row.textFocus)
            field->SetFocus();
        else
            Frame().SetFocus();
        PumpUntil([&] { return (wxWindow::FindFocus() == field) == row.textFocus; });
        Open("Edit");
        for (size_t i = 0; i < row.items.size(); ++i)
            if (row.items[i] != nullptr)
            {
                EXPECT_EQ(State(ids[i]), row.items[i]) << ids[i];
            }
        EXPECT_EQ(Bar().IsChecked(1062), row.mode == 1);
        EXPECT_EQ(Bar().IsChecked(1063), row.mode == 0);
    }
    field->Destroy();
    Frame().m_nCurrentRack = -1;
    pane.ClearSelection();
    tq_app_test::ClearStoredSnapshots(Engine());

    // A group change may be undone in the rack view, not in Show mode; a name no list holds stays.
    AddUndoStep("Change Rack Group");
    App().m_nViewMode = 2;
    TQCSetOperationMode(Engine(), 0);
    Open("Edit");
    EXPECT_EQ(State(1032), "Undo Change Rack Group\tCtrl+Z");
    TQCSetOperationMode(Engine(), 1);
    Open("Edit");
    EXPECT_EQ(State(1032), "-Undo Change Rack Group\tCtrl+Z");
    AddUndoStep("Rename Rack");
    Open("Edit");
    EXPECT_EQ(State(1032), "Undo Rename Rack\tCtrl+Z");

    // Nothing changes while the progress dialog is up, through either event.
    TQCSetOperationMode(Engine(), 0);
    Frame().m_pProgressDlg = reinterpret_cast<wxProgressDialog*>(&Frame());
    Open("Edit");
    wxUpdateUIEvent update(1032);
    Frame().OnMenuUpdate(update);
    Frame().m_pProgressDlg = nullptr;
    EXPECT_TRUE(Bar().IsChecked(1062));
    // The update-UI entry stands in for the Edit menu's open event.
    Frame().OnMenuUpdate(update);
    EXPECT_TRUE(Bar().IsChecked(1063));

    // The other three stand in for the File, Audio and View menus; the update event itself is left
    // as it came.
    App().m_nViewMode = TRELLIQVIEW_MODE_NORMAL;
    Frame().m_strSessionPath = "/sessions/Show.tqdb";
    struct Stand
    {
        int id;
        std::function<void()> spoil;
        std::function<bool()> state;
    };
    const Stand stands[] = {
        {1014, [&] { Bar().Enable(1013, false); }, [&] { return Bar().IsEnabled(1013); }},
        {1031, [&] { Bar().Enable(1031, false); }, [&] { return Bar().IsEnabled(1031); }},
        {1059, [&] { Bar().Check(1059, false); }, [&] { return Bar().IsChecked(1059); }},
    };
    for (const Stand& stand : stands)
    {
        SCOPED_TRACE(stand.id);
        stand.spoil();
        ASSERT_FALSE(stand.state());
        wxUpdateUIEvent standIn(stand.id);
        Frame().OnMenuUpdate(standIn);
        EXPECT_TRUE(stand.state());
        EXPECT_FALSE(standIn.GetSetEnabled() || standIn.GetSetChecked() || standIn.GetSetText());
    }
    // Any other id does nothing, not even the Global Paste Mode check every menu sets.
    App().m_nPropagateMode = 8;
    Bar().Check(1046, false);
    Bar().Check(1063, false);
    for (const Stand& stand : stands)
        stand.spoil();
    for (int id : {1013, 1034, 1046, 1060, 1070})
    {
        wxUpdateUIEvent other(id);
        Frame().OnMenuUpdate(other);
    }
    for (const Stand& stand : stands)
        EXPECT_FALSE(stand.state()) << stand.id;
    EXPECT_FALSE(Bar().IsChecked(1046));
    EXPECT_FALSE(Bar().IsChecked(1063));
    App().m_nPropagateMode = 1;
    Frame().m_strSessionPath.clear();
}

// The six menus opened on the display as the user opens them, a click on each title: the toolkit
// sends each one's open event with that menu, and the frame's state of the menu comes with it (the
// item spoiled before the click is set again while the menu is up).
TEST_F(MenuState, EveryMenuOpenedOnTheDisplayArrivesWithItsMenu)
{
    AddRacks({1, 1});
    tq_app_test::ClearStoredSnapshots(Engine());
    ASSERT_EQ(TQCAddNewSnapshot(Engine(), 0, "Snap 1", "", false), 0);
    ZCSnapshotPane& pane = *Frame().m_pSnapshotPane;
    pane.UpdateSnapshotList();
    // The frame outlives the test's locals: the record is shared with its handler.
    auto openedMenus = std::make_shared<std::vector<wxMenu*>>();
    std::vector<wxMenu*>& opened = *openedMenus;
    Frame().Bind(wxEVT_MENU_OPEN,
                 [openedMenus](wxMenuEvent& event)
                 {
                     openedMenus->push_back(event.GetMenu());
                     event.Skip();
                 });
    struct Row
    {
        const char* title;
        std::function<void()> spoil; // the state asked for, and the item set otherwise
        std::function<bool()> state; // the item as the menu's state makes it
    };
    const Row rows[] = {
        {"File",
         [&]
         {
             Frame().m_strSessionPath = "/sessions/Show.tqdb";
             Bar().Enable(1013, false);
         },
         [&] { return Bar().IsEnabled(1013); }},
        {"Edit",
         [&]
         {
             Select({1});
             Bar().SetLabel(1034, "Cut\tCtrl+X");
         },
         [&] { return State(1034) == "Cut Selected Rack(s)\tCtrl+X"; }},
        {"View", [&] { Bar().Check(1059, false); }, [&] { return Bar().IsChecked(1059); }},
        {"Audio",
         [&]
         {
             Select({0, 1});
             Bar().Enable(1067, false);
         },
         [&] { return Bar().IsEnabled(1067); }},
        {"Snapshots",
         [&]
         {
             pane.SelectSnapshots(0, 0);
             Container().SetSelectedItemForCopy(ZCClipboardType_Snapshots);
             Bar().Enable(1072, false);
         },
         [&] { return Bar().IsEnabled(1072); }},
        // Help has no state of its own: only the Global Paste Mode check that every menu sets.
        {"Help",
         [&]
         {
             App().m_nPropagateMode = 8;
             Bar().Check(1046, false);
         },
         [&] { return Bar().IsChecked(1046); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.title);
        wxMenu* menu = Menu(row.title);
        ASSERT_TRUE(menu != nullptr && menu->m_owner != nullptr);
        row.spoil();
        ASSERT_FALSE(row.state());
        opened.clear();
        ASSERT_EQ(tq_test::XdotoolWords("mousemove " + ScreenPoint(menu->m_owner) + " click 1"), 0);
        EXPECT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(menu->m_menu) && !opened.empty(); }));
        EXPECT_EQ(opened, std::vector<wxMenu*>{menu});
        EXPECT_TRUE(row.state());
        ASSERT_EQ(tq_test::XdotoolWords("key Escape"), 0);
        ASSERT_TRUE(PumpUntil([&] { return !gtk_widget_get_mapped(menu->m_menu); }));
    }
    App().m_nPropagateMode = 1;
    Frame().m_strSessionPath.clear();
    ASSERT_EQ(tq_test::XdotoolWords("mousemove 1200 700"), 0);
}

// The Edit menu opened on the display for the first time with snapshots selected: its labels are
// set before the toolkit measures the menu, so each item shows its whole label and accelerator.
TEST_F(MenuState, TheEditMenuIsMeasuredWithItsNewLabels)
{
    tq_app_test::ClearStoredSnapshots(Engine());
    ASSERT_EQ(TQCAddNewSnapshot(Engine(), 0, "Snap 1", "", false), 0);
    ZCSnapshotPane& pane = *Frame().m_pSnapshotPane;
    pane.UpdateSnapshotList();
    pane.SelectSnapshots(0, 0);
    Container().SetSelectedItemForCopy(ZCClipboardType_Snapshots);
    wxMenu* edit = Menu("Edit");
    ASSERT_TRUE(ClickMenuTitle(edit));
    tq_app_test::Pump(50);
    EXPECT_EQ(State(1037), "Duplicate Selected Snapshot(s)\tCtrl+D");
    EXPECT_EQ(State(1038), "Delete Selected Snapshot(s)\tCtrl+Back");
    // The menu's window is as wide as its longest label with its accelerator asks for.
    int minimum = 0, natural = 0;
    gtk_widget_get_preferred_width(edit->m_menu, &minimum, &natural);
    GtkWidget* window = gtk_widget_get_toplevel(edit->m_menu);
    EXPECT_GE(gdk_window_get_width(gtk_widget_get_window(window)), minimum);
    GtkAllocation box;
    gtk_widget_get_allocation(edit->m_menu, &box);
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(gtk_widget_get_toplevel(edit->m_menu)), &x, &y);
    tq_gui_test::ScreenPixels(x, y, box.width, box.height)
        .SaveFile(::testing::TempDir() + "/edit_menu_first_open.png", wxBITMAP_TYPE_PNG);
    ASSERT_EQ(tq_test::XdotoolWords("key Escape"), 0);
    ASSERT_TRUE(PumpUntil([&] { return !gtk_widget_get_mapped(edit->m_menu); }));
    ASSERT_EQ(tq_test::XdotoolWords("mousemove 1200 700"), 0);
}

// The File, View and Snapshots menus' own items, and the Global Paste Mode check every menu sets.
TEST_F(MenuState, FileViewAndSnapshotsItemsAndTheGlobalPasteCheck)
{
    // Close Session: a session with a path, or an untitled one with changes.
    struct FileRow
    {
        const char* path;
        bool dirty;
        const char* script;
        bool enabled;
    };
    const FileRow files[] = {
        {"/sessions/Show.tqdb", false, "", true},
        {"", true, "", true},
        {"", false, "", false},
        {"", true, "TQCIsSessionDirty * return 1", false}, // unreadable: clean
    };
    for (const FileRow& row : files)
    {
        SCOPED_TRACE(std::string(row.path) + (row.dirty ? " changed" : " unchanged") + row.script);
        Frame().m_strSessionPath = row.path;
        ASSERT_EQ(TQCSetSessionDirty(Engine(), row.dirty), 0);
        ASSERT_EQ(TQInterposerSetScript(row.script), 0);
        Bar().Enable(1013, !row.enabled);
        Open("File");
        EXPECT_EQ(Bar().IsEnabled(1013), row.enabled);
        TQInterposerSetScript("");
    }
    Frame().m_strSessionPath.clear();

    // The view mode's check among the three view items.
    for (int view : {TRELLIQVIEW_MODE_NORMAL, TRELLIQVIEW_MODE_RACK, TRELLIQVIEW_MODE_OVERVIEW})
    {
        SCOPED_TRACE(view);
        App().m_nViewMode = view;
        Open("View");
        EXPECT_EQ(Bar().IsChecked(1059), view == TRELLIQVIEW_MODE_NORMAL);
        EXPECT_EQ(Bar().IsChecked(1060), view == TRELLIQVIEW_MODE_OVERVIEW);
        EXPECT_EQ(Bar().IsChecked(1061), view == TRELLIQVIEW_MODE_RACK);
    }
    App().m_nViewMode = TRELLIQVIEW_MODE_NORMAL;

    // The controller strip's item: relabelled and enabled while the strip can be had, by whether
    // it is shown; disabled with its label kept otherwise.
    struct StripRow
    {
        bool available, shown;
        const char* state;
    };
    for (const StripRow& row : {StripRow{true, false, "Show Controller Strip \tCtrl+Alt+C"},
                                StripRow{true, true, "Hide Controller Strip \tCtrl+Alt+C"},
                                StripRow{false, false, "-Hide Controller Strip \tCtrl+Alt+C"}})
    {
        SCOPED_TRACE(std::string(row.available ? "available" : "not available") +
                     (row.shown ? ", shown" : ""));
        Frame().m_bControllerStripAvailable = row.available;
        Frame().m_pControllerStrip->Show(row.shown);
        Open("View");
        EXPECT_EQ(State(1057), row.state);
    }
    Frame().m_bControllerStripAvailable = false;

    // Move Snapshot(s) to...: snapshots as the target, a selection that holds a stored one.
    AddRacks({1, 1});
    tq_app_test::ClearStoredSnapshots(Engine());
    ASSERT_EQ(TQCAddNewSnapshot(Engine(), 2, "Two", "", false), 0);
    ZCSnapshotPane& pane = *Frame().m_pSnapshotPane;
    pane.UpdateSnapshotList();
    struct MoveRow
    {
        int first, last;
        bool snapshotsTarget, enabled;
    };
    for (const MoveRow& row :
         {MoveRow{1, 3, true, true}, MoveRow{4, 6, true, false}, MoveRow{2, 2, false, false}})
    {
        SCOPED_TRACE(std::to_string(row.first) + "-" + std::to_string(row.last));
        pane.SelectSnapshots(row.first, row.last);
        Container().m_nSelectedItemForCopy =
            row.snapshotsTarget ? ZCClipboardType_Snapshots : ZCClipboardType_Racks;
        Bar().Enable(1072, !row.enabled);
        Open("Snapshots");
        EXPECT_EQ(Bar().IsEnabled(1072), row.enabled);
    }
    tq_app_test::ClearStoredSnapshots(Engine());

    // Global Paste Mode: checked for 8, unchecked for 1, any other value leaves it.
    struct PasteRow
    {
        int mode;
        bool before, after;
    };
    for (const PasteRow& row : {PasteRow{8, false, true}, PasteRow{1, true, false}, PasteRow{5, true, true},
                                PasteRow{5, false, false}})
        for (const char* title : {"Help", "Edit"})
        {
            SCOPED_TRACE(std::string(title) + " " + std::to_string(row.mode));
            App().m_nPropagateMode = row.mode;
            Bar().Check(1046, row.before);
            Open(title);
            EXPECT_EQ(Bar().IsChecked(1046), row.after);
        }
    App().m_nPropagateMode = 1;
}

TEST_F(MenuState, AudioItemsAndTheAutomixerItemAppendedOnce)
{
    AddRacks({1, 1});
    Select({0, 1});
    Strip(0)->SetMute(true, false);
    Open("Audio");
    EXPECT_EQ(State(1031), "A&uto Route All Racks");
    EXPECT_TRUE(Bar().IsEnabled(1068));
    EXPECT_FALSE(Bar().IsChecked(1068)); // the selected racks differ
    EXPECT_TRUE(Bar().IsChecked(1066));
    TQCSetOperationMode(Engine(), 1);
    Open("Audio");
    EXPECT_FALSE(Bar().IsEnabled(1031));
    EXPECT_FALSE(Bar().IsEnabled(1066));

    // The automixer item, the engine's state forced: appended once, only while the automixer is
    // absent and a session file is open; it stays, and names the automixer once it is there,
    // enabled with two slots or more.
    TQCSetOperationMode(Engine(), 0);
    // The Audio menu as the frame builds it while the automixer is absent: without the item and
    // the separator before it.
    wxMenu* audio = Menu("Audio");
    if (wxMenuItem* mixer = audio->FindItem(1070))
    {
        const int at = audio->GetMenuItems().IndexOf(mixer);
        audio->Destroy(mixer);
        if (at > 0 && audio->FindItemByPosition(size_t(at - 1))->IsSeparator())
            audio->Destroy(audio->FindItemByPosition(size_t(at - 1)));
    }
    const size_t builtItems = audio->GetMenuItemCount();
    struct MixerRow
    {
        const char* name;
        int state;
        const char* path;
        int racks;
        int items; // of id 1070 in the Audio menu
        const char* label;
    };
    const MixerRow mixers[] = {
        {"absent, no session file", 0, "", 2, 0, "missing"},
        {"absent, a session file", 0, "/tmp/Session.tqdb", 2, 1, "-Tamsel Automixer is Not Installed"},
        {"absent again", 0, "/tmp/Session.tqdb", 2, 1, "-Tamsel Automixer is Not Installed"},
        {"available", 3, "/tmp/Session.tqdb", 2, 1, "&Tamsel Automixer\tF9"},
        {"available, the file closed", 3, "", 2, 1, "&Tamsel Automixer\tF9"},
        {"available, one slot", 3, "", 0, 1, "-&Tamsel Automixer\tF9"},
    };
    for (const MixerRow& row : mixers)
    {
        SCOPED_TRACE(row.name);
        while (View().GetSlotCount() > row.racks + 1)
            ASSERT_EQ(View().RemoveRackSlot(0), 0);
        Frame().m_strSessionPath = row.path;
        Record({}, "TQCGetTamselPluginState * return " + std::to_string(row.state));
        Open("Audio");
        Open("Audio");
        EXPECT_GE(Calls("TQCGetTamselPluginState"), 2);
        int items = 0;
        for (wxMenuItem* item : Menu("Audio")->GetMenuItems())
            items += item->GetId() == 1070 ? 1 : 0;
        EXPECT_EQ(items, row.items);
        // With its separator.
        EXPECT_EQ(audio->GetMenuItemCount(), builtItems + 2 * size_t(row.items));
        EXPECT_EQ(State(1070), row.label);
        if (row.items > 0)
        {
            EXPECT_FALSE(Bar().IsChecked(1070)); // no automixer window
        }
        TQInterposerSetScript("");
    }
    Frame().m_strSessionPath.clear();
}

} // namespace

TQ_MAIN_WITH_APP_ENVIRONMENT(tq_app_test::TQWorkspaceTest::Environment())
