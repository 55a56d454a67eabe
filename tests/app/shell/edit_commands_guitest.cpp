// The main window's Edit commands and the Audio menu's rack commands on the real frame and engine:
// the text-field rule, cut with its one undo step and its brackets, paste of racks, auto-routing,
// the undo captions that Show mode refuses, and every restricted command refused in Show mode
// before any engine call. The interposer records and fails engine calls; the dialog seam answers
// the questions.
#include "tests/app/TQAppBench.h"

#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "engine/api/TQCApi.h"
#include "tests/app/support/TQWorkspaceTest.h"
#include "tests/support/TQDialogSeam.h"

#include <wx/menu.h>
#include <wx/textctrl.h>

#include <cstring>
#include <functional>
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
            TQInterposerSetScript("");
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
    };
    AddRacks({2, 1, 1});
    Select({0});
    EXPECT_TRUE(Command(1035));
    ASSERT_EQ(Clipboard(), ZCClipboardType_Racks);
    for (const Row& row :
         {Row{"pasted", "", 1, 0}, Row{"the paste fails", "TQCPasteRacksFromClipboard 1 return 1", 0, 1}})
    {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(TQCSetSnapshotDirty(Engine(), true, false), 0);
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
            EXPECT_EQ(UndoName(), "Paste Rack(s)");
        // The racks' arrival leaves the current snapshot's changed flag as it was.
        EXPECT_EQ(Calls("TQCSetSnapshotDirty"), row.ends);
        EXPECT_NE(tq_interposer::RecordText().find("start TQCBeginUndoableCommand 1 - \"Paste Rack(s)\""),
                  std::string::npos);
        EXPECT_FALSE(Frame().IsFrozen());
        EXPECT_EQ(Frame().m_nNewRackLocation, -1);
        bool dirty = false;
        int current = -1;
        TQCGetCurrentSnapshot(Engine(), &current, &dirty);
        EXPECT_TRUE(dirty);
        TQInterposerSetScript("");
    }
    // The view is full at 64 racks and the empty slot: no paste.
    while (View().GetSlotCount() < 65)
        ASSERT_EQ(Container().AddRack(1, nullptr), 0);
    Record({"TQCPasteRacksFromClipboard"});
    EXPECT_TRUE(Command(1036));
    EXPECT_EQ(Calls("TQCPasteRacksFromClipboard"), 0);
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
            AddRacks({1, 1, 1});
            ASSERT_EQ(TQCCopySnapshotsToClipboard(Engine(), 0, nullptr), 0);
            row.prepare();
            TQCSetOperationMode(Engine(), mode);
            TQDialogSeam seam;
            seam.Answer("", wxID_CANCEL, TQDialogSeam::Action(), 0);
            Record({"TQCCopyRacksToClipboard", "TQCPasteRacksFromClipboard", "TQCDuplicateRacks",
                    "TQCPerformUndo"});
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
            }
            TQInterposerSetScript("");
        }
    // Auto-route asks nothing in Show mode.
    TQCSetOperationMode(Engine(), 1);
    TQDialogSeam seam;
    EXPECT_TRUE(Command(1031));
    EXPECT_TRUE(seam.seen().empty());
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
};

TEST_F(MenuState, EditItemsFollowTargetClipboardViewModeAndFocus)
{
    AddRacks({1, 1});
    AddUndoStep("Add Rack(s)");
    struct Row
    {
        const char* name;
        int target, view, mode;
        std::vector<int> selected;
        bool rackClipboard, textFocus;
        const char* cut;
        const char* duplicate;
        const char* paste;
        const char* undo;
        const char* selectAll;
        const char* deselectAll;
        const char* addRacks;
    };
    const Row rows[] = {
        {"racks selected",
         2,
         1,
         0,
         {0},
         false,
         false,
         "Cut Selected Rack(s)\tCtrl+X",
         "Duplicate Selected Rack(s)\tCtrl+D",
         "-Paste\tCtrl+V",
         "Undo Add Rack(s)\tCtrl+Z",
         "Select All\tCtrl+A",
         "Deselect All",
         "Add Rack(s)...\tCtrl+R"},
        {"racks selected in Show mode",
         2,
         1,
         1,
         {0},
         true,
         false,
         "-Cut Selected Rack(s)\tCtrl+X",
         "-Duplicate Selected Rack(s)\tCtrl+D",
         "-Paste Rack(s)\tCtrl+V",
         "-Undo Add Rack(s)\tCtrl+Z",
         "Select All\tCtrl+A",
         "Deselect All",
         "-Add Rack(s)...\tCtrl+R"},
        {"no rack selected",
         2,
         1,
         0,
         {},
         true,
         false,
         "-Cut\tCtrl+X",
         "-Duplicate\tCtrl+D",
         "Paste Rack(s)\tCtrl+V",
         "Undo Add Rack(s)\tCtrl+Z",
         "Select All\tCtrl+A",
         "-Deselect All",
         "Add Rack(s)...\tCtrl+R"},
        {"rack view",
         2,
         2,
         0,
         {0},
         true,
         false,
         "-Cut Selected Rack(s)\tCtrl+X",
         "-Duplicate Selected Rack(s)\tCtrl+D",
         "-Paste\tCtrl+V",
         "-Undo Add Rack(s)\tCtrl+Z",
         "-Select All\tCtrl+A",
         "-Deselect All",
         "-Add Rack(s)...\tCtrl+R"},
        {"a text field has the focus",
         2,
         1,
         0,
         {0},
         true,
         true,
         "Cut\tCtrl+X",
         "Duplicate Selected Rack(s)\tCtrl+D",
         "Paste\tCtrl+V",
         "Undo Add Rack(s)\tCtrl+Z",
         "Select All\tCtrl+A",
         "Deselect All",
         "Add Rack(s)...\tCtrl+R"},
        {"no Edit target",
         0,
         3,
         0,
         {},
         false,
         false,
         "-Cut\tCtrl+X",
         "-Duplicate\tCtrl+D",
         "-Paste\tCtrl+V",
         "Undo Add Rack(s)\tCtrl+Z",
         "Select All\tCtrl+A",
         "-Deselect All",
         "Add Rack(s)...\tCtrl+R"},
    };
    auto* field = new wxTextCtrl(&Frame(), wxID_ANY, "typed");
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Select({});
        for (int slot : row.selected)
            View().SelectRack(slot, true);
        Container().m_nSelectedItemForCopy = static_cast<ZCClipboardType>(row.target);
        // A snapshot clipboard with no snapshot selected leaves Paste as an empty one does.
        ASSERT_EQ(row.rackClipboard ? TQCCopyRacksToClipboard(Engine(), 1, std::vector<int>{0}.data())
                                    : TQCCopySnapshotsToClipboard(Engine(), 0, nullptr),
                  0);
        App().m_nViewMode = row.view;
        TQCSetOperationMode(Engine(), row.mode);
        if (row.textFocus)
            field->SetFocus();
        else
            Frame().SetFocus();
        PumpUntil([&] { return (wxWindow::FindFocus() == field) == row.textFocus; });
        Open("Edit");
        EXPECT_EQ(State(1034), row.cut);
        EXPECT_EQ(State(1037), row.duplicate);
        EXPECT_EQ(State(1036), row.paste);
        EXPECT_EQ(State(1032), row.undo);
        EXPECT_EQ(State(1040), row.selectAll);
        EXPECT_EQ(State(1041), row.deselectAll);
        EXPECT_EQ(State(1027), row.addRacks);
        EXPECT_EQ(Bar().IsChecked(1062), row.mode == 1);
        EXPECT_EQ(Bar().IsChecked(1063), row.mode == 0);
    }
    field->Destroy();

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

    if (TQCGetTamselPluginState(Engine()) == 0)
    {
        Frame().m_strSessionPath = "/tmp/Session.tqdb";
        Open("Audio");
        Open("Audio");
        int items = 0;
        for (wxMenuItem* item : Menu("Audio")->GetMenuItems())
            items += item->GetId() == 1070 ? 1 : 0;
        EXPECT_EQ(items, 1);
        EXPECT_EQ(State(1070), "-Tamsel Automixer is Not Installed");
        Frame().m_strSessionPath.clear();
    }
}

} // namespace

TQ_MAIN_WITH_APP_ENVIRONMENT(tq_app_test::TQWorkspaceTest::Environment())
