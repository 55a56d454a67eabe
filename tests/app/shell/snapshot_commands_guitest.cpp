// The main frame's snapshot commands and its execution of remote commands, in the main window's
// stand-in with the real engine and its session store: snapshots stored, recalled, pasted and
// listed, every remote-command code with a typical, a null and an out-of-range block, and the remote
// shut-down. The dialog seam answers the boxes; the interposer records engine calls and fails some.
#include "tests/app/TQAppBench.h"

#include "app/controls/CCustomButton.h"
#include "app/controls/CCustomSpinCtrl.h"
#include "app/base/TQGuiUtilities.h"
#include "app/shell/TQMenuTexts.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/snapshots/CStoreAsSnapDlg.h"
#include "app/snapshots/ZCMoveSnapshotDlg.h"
#include "app/snapshots/ZCSnapshotGrid.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/windows/CStatusBar.h"
#include "engineapi/TQCApi.h"
#include "tests/app/support/TQWorkspaceTest.h"
#include "tests/remote/TQRemoteTestSettings.h"
#include "tests/support/TQDialogSeam.h"
#include "tests/support/TQTestFiles.h"
#include "tests/support/TQXdotool.h"

#include <sqlite3.h>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdio>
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
using tq_interposer::RecordText;

// Fixture for the snapshot tests. Each test starts with an empty store, no current snapshot, Setup
// mode (0; Show mode is 1) and the snapshot pane visible. Snapshot numbers in the code run from 0
// to 999, while texts for the user show the number plus one.
class SnapshotCommands : public tq_app_test::TQWorkspaceTest
{
protected:
    // The base class goes first because Engine() and m_Frame, which the lines below use, come from
    // it. The list is refreshed last so that the grid shows the emptied store.
    void SetUp() override
    {
        tq_app_test::TQWorkspaceTest::SetUp();
        ClearAll();
        Pane().Show();
        Frame().Layout();
        Pane().UpdateSnapshotList();
    }
    void TearDown() override
    {
        // The script is reset before ClearAll makes its engine calls, so a failure rule left by
        // the test cannot hit the cleanup.
        TQInterposerSetScript("");
        ClearAll();
        tq_app_test::TQWorkspaceTest::TearDown();
    }

    TrelliqFrm& Frame() const { return m_Frame->Frame(); }
    ZCSnapshotPane& Pane() const { return *Frame().m_pSnapshotPane; }
    CStatusBar& Bar() const { return *Frame().m_pStatusBar; }

    // Also called between the rows of table tests, so that one row's snapshots, current number or
    // Show mode do not leak into the next. The frame and the pane are not touched: a test that
    // depends on what the grid shows refreshes it itself.
    void ClearAll()
    {
        tq_app_test::ClearStoredSnapshots(Engine());
        TQCClearCurrentSnapshot(Engine());
        TQCSetOperationMode(Engine(), 0);
    }
    // Adding a snapshot also makes it the current one. A failed ASSERT in a helper such as this
    // ends only the helper, not the test that called it, so the number is printed to trace it.
    void Store(int number, const std::string& name)
    {
        ASSERT_EQ(TQCAddNewSnapshot(Engine(), number, name.c_str(), "", false), 0) << number;
    }
    // Stored snapshots at the numbers; the last one is current and clean.
    void StoreAll(std::initializer_list<int> numbers)
    {
        // The names carry the engine's number, not the visible one: snapshot 2 is named "Snap 2"
        // but is shown to the user as 0003/Snap 2. Expected texts below mix the two.
        for (int n : numbers)
            Store(n, "Snap " + std::to_string(n));
        Pane().UpdateSnapshotList();
    }
    // The recall has to come before the dirty mark, because TQCSetSnapshotDirty takes no number
    // and so applies to whichever snapshot is current.
    void MakeCurrent(int number, bool dirty)
    {
        ASSERT_EQ(TQCRecallSnapshot(Engine(), number), 0);
        if (dirty)
        {
            ASSERT_EQ(TQCSetSnapshotDirty(Engine(), true, false), 0);
        }
    }
    int Current() const
    {
        // -2 matches no number that a test expects, so a query that leaves the variable untouched
        // fails the comparison instead of passing by chance.
        int current = -2;
        TQCGetCurrentSnapshot(Engine(), &current, nullptr);
        return current;
    }
    bool Dirty() const
    {
        int current = -2;
        bool dirty = false;
        TQCGetCurrentSnapshot(Engine(), &current, &dirty);
        return dirty;
    }
    bool InUse(int number) const
    {
        bool inUse = false;
        TQCIsSnapshotInUse(Engine(), number, &inUse);
        return inUse;
    }
    std::string Name(int number) const
    {
        // The record is zeroed first, so a slot for which the engine writes nothing gives an empty
        // name rather than leftover memory.
        ZCTQ_SNAPSHOT_INFO info;
        std::memset(&info, 0, sizeof info);
        TQCGetSnapshotInfo(Engine(), number, &info);
        return info.name;
    }
    // Records the calls of these engine functions and lets them through.
    static void Record(std::initializer_list<const char*> functions, const std::string& more = "")
    {
        // Builds one rule a line, with the caller's special rules ahead of the general ones. The
        // middle field is the ordinal of the call, counted from 1, or * for each call:
        // "TQCStoreSnapshot 1 return 55" followed by "TQCStoreSnapshot * delay 0" fails the first
        // call and records the others. Setting a script also starts the counts afresh, so tests
        // call this right before the step they measure.
        std::string script = more;
        for (const char* f : functions)
            script += std::string("\n") + f + " * delay 0";
        ASSERT_EQ(TQInterposerSetScript(script.c_str()), 0) << script;
    }
    // Goes straight to the frame's callback and so bypasses the one-command-at-a-time check in
    // TrelliqCoreCallbackFunc. The codes have the top bit set, so they turn negative in the cast
    // to int.
    int Remote(uint32_t code, void* data)
    {
        return Frame().RemoteControlCallback(static_cast<int>(code), data);
    }
    // Some commands carry their number in the pointer value itself, with no storage behind it.
    // Widening through intptr_t keeps the sign, so -1 arrives as -1. Int(0) is the null pointer,
    // so for these commands number 0 and a null block are the same thing.
    static void* Int(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }
    // Both ends are included: SelectRows(0, 2) selects three rows. A single row goes through the
    // pane's own call for one row.
    void SelectRows(int first, int last)
    {
        if (first == last)
            Pane().SelectSnapshot(first);
        else
            Pane().SelectSnapshots(first, last);
    }
};

// The overwrite question needs both a caller that asks for confirmation and Setup mode; without
// either, the store happens at once. A No leaves the snapshot dirty, yet DoStoreSnapshot still
// returns 0, so the result does not tell a refusal from a store.
TEST_F(SnapshotCommands, StoreAsksForTheChangedSnapshotOnlyInSetupFromTheMenu)
{
    struct Row
    {
        const char* name;
        int mode;
        bool confirm;
        int answer; // of the overwrite question; -1 when none is expected
        bool stored;
    };
    for (const Row& row : {Row{"setup, No keeps it", 0, true, wxID_NO, false},
                           Row{"setup, Yes stores", 0, true, wxID_YES, true},
                           Row{"show stores without asking", 1, true, -1, true},
                           Row{"from the changed-snapshot question", 0, false, -1, true}})
    {
        SCOPED_TRACE(row.name);
        ClearAll();
        Store(11, "Chorus");
        // The snapshot has to be dirty, since a clean one is neither asked about nor stored. The
        // mode is set after it because ClearAll has just put it back to Setup.
        MakeCurrent(11, true);
        TQCSetOperationMode(Engine(), row.mode);
        // Set anew in each row, so the count further down belongs to this row's DoStoreSnapshot
        // alone.
        Record({"TQCStoreSnapshot"});
        TQDialogSeam seam;
        // An answer is queued only where a question is expected; the number of boxes seen is then
        // checked in both cases.
        if (row.answer != -1)
            seam.Answer("Zefra Trelliq", row.answer);
        EXPECT_EQ(Frame().DoStoreSnapshot(row.confirm), 0);
        ASSERT_EQ(seam.seen().size(), row.answer != -1 ? 1u : 0u);
        if (row.answer != -1)
        {
            // Engine number 11 appears as 0012: one is added and the result is padded to four
            // digits.
            EXPECT_EQ(seam.seen()[0].text, "Are you sure you want to overwrite snapshot 0012/Chorus?");
        }
        EXPECT_EQ(Calls("TQCStoreSnapshot"), row.stored ? 1 : 0);
        EXPECT_EQ(Dirty(), !row.stored);
        EXPECT_EQ(Current(), 11);
    }
}

TEST_F(SnapshotCommands, StoreWithoutCurrentSnapshotOpensStoreAsAndUnchangedDoesNothing)
{
    Store(3, "Intro");
    // Store has just made snapshot 3 current. With no current snapshot there is nothing to
    // overwrite, and that is what sends DoStoreSnapshot to the Store As dialog.
    ASSERT_EQ(TQCClearCurrentSnapshot(Engine()), 0);
    Pane().UpdateSnapshotList();
    {
        TQDialogSeam seam;
        seam.Answer("Store Snapshot As", wxID_OK,
                    [](wxDialog& d)
                    {
                        // A dynamic_cast to a reference throws if the dialog with this title is of
                        // another class, so a wrong dialog cannot be filled in silently.
                        auto& dialog = dynamic_cast<CStoreAsSnapDlg&>(d);
                        // The list index equals the engine number: entry 11 is the slot that
                        // Name(11) reads afterwards. The spaces around the name are there to show
                        // that it is stored trimmed.
                        dialog.GetSnapshotList()->SetSelection(11);
                        dialog.GetNameField()->ChangeValue("  Verse 2  ");
                    });
        EXPECT_EQ(Frame().DoStoreSnapshot(true), 0);
        // The first count shows that the queued answer was used, the second that no other dialog
        // came up.
        EXPECT_EQ(seam.pending(), 0u);
        EXPECT_EQ(seam.unexpected(), 0u);
    }
    EXPECT_EQ(Name(11), "Verse 2");
    EXPECT_EQ(Current(), 11);
    EXPECT_FALSE(Dirty());
    // The pane must follow the store by selecting the new row, and only that row.
    wxArrayInt selected;
    Pane().GetSelectedSnapshots(selected, true);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], 11);

    // Unchanged: nothing asked, nothing stored.
    Record({"TQCStoreSnapshot", "TQCAddNewSnapshot"});
    TQDialogSeam seam;
    // Snapshot 11 is current and clean from the step above. With confirmation asked for in Setup
    // mode, a changed snapshot would bring the overwrite question, so the silence here is due to
    // the clean state alone.
    EXPECT_EQ(Frame().DoStoreSnapshot(true), 0);
    EXPECT_TRUE(seam.seen().empty());
    EXPECT_EQ(Calls("TQCStoreSnapshot") + Calls("TQCAddNewSnapshot"), 0);
}

// Counterpart of KeysReachTheFrameRightAfterStoreAs: with the pane visible its grid takes the
// focus after Store As, with the pane hidden it must not.
TEST_F(SnapshotCommands, AStoreWithThePaneHiddenLeavesTheKeysWhereTheyWere)
{
    // The pane hidden, the keys on the frame (as a click in a rack's editor leaves them).
    Pane().Hide();
    Frame().Layout();
    Frame().SetFocus();
    // A focus change comes back through the display and is not immediate, so the test waits until
    // some window has the focus before it starts.
    ASSERT_TRUE(PumpUntil([] { return wxWindow::FindFocus() != nullptr; }));
    {
        TQDialogSeam seam;
        seam.Answer("Store Snapshot As", wxID_OK,
                    [](wxDialog& d)
                    {
                        auto& dialog = dynamic_cast<CStoreAsSnapDlg&>(d);
                        dialog.GetSnapshotList()->SetSelection(2);
                        dialog.GetNameField()->ChangeValue("Bridge");
                    });
        EXPECT_EQ(Frame().DoStoreSnapshot(true), 0);
        EXPECT_EQ(seam.pending(), 0u);
    }
    ASSERT_EQ(Current(), 2);
    // Gives a focus change that the store may have set off time to arrive; checked at once, the
    // test could pass too early.
    tq_app_test::Pump(50);
    // The hidden grid has not taken them: typed keys would vanish into it.
    wxWindow* focus = wxWindow::FindFocus();
    // A grid's cell area is a child window of the grid, so both the focused window and its parent
    // are compared. No focus at all is accepted too, and testing for null first keeps GetParent
    // from being called on it.
    EXPECT_TRUE(focus == nullptr || (focus != Pane().GetGrid() && focus->GetParent() != Pane().GetGrid()))
        << "the hidden pane's grid took the keys";
}

TEST_F(SnapshotCommands, StoreHereStoresIntoTheOneSelectedRowAndOpensItsRename)
{
    StoreAll({2});
    int renames = 0;
    // The request to rename reaches the pane as menu event 6027. This handler is bound last, so it
    // runs before handlers bound earlier, and since it does not skip the event, the event ends
    // here and is only counted.
    Pane().Bind(
        wxEVT_COMMAND_MENU_SELECTED, [&renames](wxCommandEvent&) { ++renames; }, 6027);
    // Exactly one selected row is needed. An occupied row is overwritten without a question: slot
    // 2 goes from "Snap 2" to "Untitled". With no row or two rows nothing is stored and no rename
    // is asked for.
    struct Row
    {
        const char* name;
        int first, last; // -1: nothing selected
        bool stored;
    };
    for (const Row& row : {Row{"none selected", -1, -1, false}, Row{"one empty row", 4, 4, true},
                           Row{"one occupied row", 2, 2, true}, Row{"two rows", 5, 6, false}})
    {
        SCOPED_TRACE(row.name);
        renames = 0;
        // Clears what the previous row of the table selected; otherwise the "none selected" case
        // would depend on the order of the rows.
        Pane().ReallyClearSelection();
        if (row.first >= 0)
            SelectRows(row.first, row.last);
        Record({"TQCAddNewSnapshot"});
        TQDialogSeam seam;
        wxCommandEvent event(wxEVT_COMMAND_MENU_SELECTED, TQMenu::ID_STORE_SNAPSHOT_AS);
        // The string on the event is what tells Store Here from plain Store As. The same menu id
        // without it opens the Store As dialog, as KeysReachTheFrameRightAfterStoreAs does.
        event.SetClientObject(new wxStringClientData("Store Here"));
        // ProcessEvent runs the handlers before it returns, so the calls and the rename count can
        // be checked right after it without pumping events.
        Frame().GetEventHandler()->ProcessEvent(event);
        EXPECT_TRUE(seam.seen().empty());
        EXPECT_EQ(Calls("TQCAddNewSnapshot"), row.stored ? 1 : 0);
        EXPECT_EQ(renames, row.stored ? 1 : 0);
        if (row.stored)
        {
            EXPECT_EQ(Name(row.first), "Untitled");
            EXPECT_EQ(Current(), row.first);
        }
    }
    EXPECT_FALSE(InUse(5));
    EXPECT_FALSE(InUse(6));
}

TEST_F(SnapshotCommands, StoreFailuresReachTheCallers)
{
    // A failed clear stops before the add: the old snapshot stays; a failed add is handed back.
    StoreAll({0, 1, 2});
    // StoreSnapshot empties an occupied slot before it adds the new snapshot. The clear is made to
    // fail, and the add is recorded as well so that its count of 0 can be shown. The value 55 is
    // used for no other result in these tests, so getting it back proves it came from the scripted
    // call.
    Record({"TQCClearSnapshot", "TQCAddNewSnapshot"}, "TQCClearSnapshot 1 return 55");
    EXPECT_EQ(Frame().StoreSnapshot(1, "New", false), 55);
    EXPECT_EQ(Calls("TQCAddNewSnapshot"), 0);
    EXPECT_EQ(Name(1), "Snap 1");

    ZCTQ_SNAPSHOTS_BATCH_INFO batch;
    std::memset(&batch, 0, sizeof batch);
    batch.count = 1;
    // Number 3 directly follows the stored 0, 1 and 2. An entry further along would be skipped
    // before it reached the engine, and the scripted failure would never be met.
    batch.snapshotNumbers[0] = 3;
    std::strcpy(batch.names[0], "Appended");
    Record({"TQCAddNewSnapshot"}, "TQCAddNewSnapshot 1 return 55");
    EXPECT_EQ(Remote(TQRC_STORE_SNAPSHOT_AS, &batch), 55);
    EXPECT_FALSE(InUse(3));

    ZCTQ_RC_INDEX_AND_NAME_PARAM insert{};
    insert.index = 1;
    std::strcpy(insert.name, "Inserted");
    Record({"TQCAddNewSnapshot"}, "TQCAddNewSnapshot 1 return 55");
    EXPECT_EQ(Remote(TQRC_INSERT_SNAPSHOT, &insert), 55);

    // The peer's store: the engine's refusal, not success.
    ClearAll();
    StoreAll({4});
    // The snapshot must be changed: a remote store of a clean one does not call TQCStoreSnapshot
    // at all, so there would be no refusal to hand back.
    MakeCurrent(4, true);
    Record({"TQCStoreSnapshot"}, "TQCStoreSnapshot 1 return 55");
    TQDialogSeam seam;
    seam.Answer("Zefra Trelliq", wxID_YES);
    EXPECT_EQ(Remote(TQRC_STORE_SNAPSHOT, nullptr), 55);
    EXPECT_EQ(Calls("TQCStoreSnapshot"), 1);
}

// The three answers differ in the engine calls they cause. "Don't Store" first recalls the current
// snapshot again, which drops its changes, and then recalls the target; "Store" writes it first;
// "Cancel" makes no call and still returns 0. Show mode goes straight to the target.
TEST_F(SnapshotCommands, ChangedSnapshotQuestionBeforeARecall)
{
    struct Row
    {
        const char* name;
        int mode;
        int answer;        // index of "&Don't Store", "&Cancel", "&Store"; -1 when no question comes
        int current;       // afterwards
        const char* calls; // recalls and stores, in order
    };
    for (const Row& row :
         {Row{"cancel", 0, 1, 2, ""}, Row{"don't store", 0, 0, 5, "recall 2,recall 5,"},
          Row{"store", 0, 2, 5, "store 2,recall 5,"}, Row{"show mode", 1, -1, 5, "recall 5,"}})
    {
        SCOPED_TRACE(row.name);
        ClearAll();
        StoreAll({2, 5});
        MakeCurrent(2, true);
        TQCSetOperationMode(Engine(), row.mode);
        Record({"TQCRecallSnapshot", "TQCStoreSnapshot"});
        TQDialogSeam seam;
        if (row.answer >= 0)
            seam.Answer("Zefra Trelliq", row.answer);
        EXPECT_EQ(Frame().DoRecallSnapshot(5, false), 0);
        ASSERT_EQ(seam.seen().size(), row.answer >= 0 ? 1u : 0u);
        if (row.answer >= 0)
        {
            EXPECT_EQ(seam.seen()[0].text, "Do you want to store 0003/Snap 2 snapshot before proceeding?");
        }
        std::string calls;
        const std::string record = RecordText();
        // Rebuilds the order of the engine calls from the record. A line that starts
        // TQCRecallSnapshot and ends in " 5" becomes "recall 5,", and a store of number 2 becomes
        // "store 2,".
        for (size_t at = record.find("start "); at != std::string::npos; at = record.find("start ", at + 1))
        {
            // On a last line without a newline, find gives npos; the length is then larger than
            // what is left, and substr stops at the end of the text.
            const size_t end = record.find('\n', at);
            std::string line = record.substr(at, end - at);
            // start <function> <n> <engine> <number>
            const std::string kind =
                line.find("TQCRecallSnapshot") != std::string::npos ? "recall " : "store ";
            // The snapshot number is the last argument, so whatever follows the last space is
            // taken, however the engine pointer before it is printed.
            calls += kind + line.substr(line.rfind(' ') + 1) + ",";
        }
        EXPECT_EQ(calls, row.calls);
        EXPECT_EQ(Current(), row.current);
    }
    // The mode cannot be read: no question, no recall.
    ClearAll();
    StoreAll({2});
    MakeCurrent(2, true);
    // Without the mode it cannot be known whether a question is due. The answer is then false,
    // which keeps the caller from recalling and losing the changes.
    ASSERT_EQ(TQInterposerSetScript("TQCGetOperationMode 1 return 1"), 0);
    TQDialogSeam seam;
    EXPECT_FALSE(Frame().OkayToDiscardDirtySnapshot(false));
    EXPECT_TRUE(seam.seen().empty());
}

TEST_F(SnapshotCommands, RecallChecksTheNumberAndStepsThroughStoredOnes)
{
    StoreAll({0, 5, 999});
    MakeCurrent(0, false);
    {
        TQDialogSeam seam;
        // Numbers outside 0 to 999 are refused with 37 and no box. Number 7 is in range but empty,
        // which gives 38 and a box that names it slot 8.
        for (int number : {-1, 1000, 5000})
            EXPECT_EQ(Frame().DoRecallSnapshot(number, false), 37) << number;
        EXPECT_TRUE(seam.seen().empty());
        seam.Answer("Zefra Trelliq", wxID_OK);
        EXPECT_EQ(Frame().DoRecallSnapshot(7, false), 38);
        ASSERT_EQ(seam.seen().size(), 1u);
        EXPECT_EQ(seam.seen()[0].text, "There is no snapshot stored in slot number 8.");
        EXPECT_EQ(Current(), 0);
    }
    struct Step
    {
        bool next;
        int current;         // afterwards
        const char* message; // the alert, or null
    };
    // The steps run in a chain, each starting where the one before ended: 0, 5, 999, then back to
    // 5 and 0. Stepping passes over empty slots and does not wrap round: at either end the current
    // snapshot stays and an alert comes.
    for (const Step& step :
         {Step{true, 5, nullptr}, Step{true, 999, nullptr}, Step{true, 999, "Next snapshot not found"},
          Step{false, 5, nullptr}, Step{false, 0, nullptr}, Step{false, 0, "Previous snapshot not found"}})
    {
        SCOPED_TRACE(std::string(step.next ? "next to " : "previous to ") + std::to_string(step.current));
        TQDialogSeam seam;
        // The answer is on offer in each step, though only the third and the sixth bring a box;
        // the number of boxes is asserted below.
        seam.Answer("Zefra Trelliq", wxID_OK, TQDialogSeam::Action(), 0);
        wxCommandEvent event(wxEVT_COMMAND_MENU_SELECTED,
                             step.next ? TQMenu::ID_RECALL_NEXT : TQMenu::ID_RECALL_PREVIOUS);
        Frame().GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(Current(), step.current);
        ASSERT_EQ(seam.seen().size(), step.message != nullptr ? 1u : 0u);
        if (step.message != nullptr)
        {
            EXPECT_EQ(seam.seen()[0].text, step.message);
        }
    }
    // In Show mode the alerts go to the status bar.
    TQCSetOperationMode(Engine(), 1);
    // Without a current snapshot there is no place to step from, which gives a message of its own.
    // The old alert is removed first so that the label read afterwards can only come from this
    // step.
    TQCClearCurrentSnapshot(Engine());
    Bar().RemoveAlert();
    Frame().DoRecallNext();
    EXPECT_EQ(Bar().GetAlertArea()->GetLabel(), "Current snapshot not found");
    TQCSetOperationMode(Engine(), 0);

    // A probe that fails is skipped: number 5 cannot be read, so Next from 0 goes to 999.
    MakeCurrent(0, false);
    // The rule counts calls, not snapshot numbers. Stepping on from 0 probes 1, 2, 3, 4 and 5, so
    // the fifth call is the one for number 5. TQCLogString is recorded so that the log line can be
    // looked for.
    ASSERT_EQ(TQInterposerSetScript("TQCIsSnapshotInUse 5 return 1\nTQCLogString * delay 0"), 0);
    Frame().DoRecallNext();
    EXPECT_EQ(Current(), 999);
    bool logged = false;
    // The whole logged text is compared here, including the number in front of the message.
    for (const std::string& text : tq_interposer::LoggedTexts())
        logged = logged || text == "3 Failed to get snapshot info.";
    EXPECT_TRUE(logged);
}

TEST_F(SnapshotCommands, KeysReachTheFrameRightAfterStoreAs)
{
    // The keyboard remote control steps through the stored snapshots with n and p.
    const std::string mapping = Environment()->Folder() / "recall_keys.tqrc";
    // Key codes 110 and 112 are the characters n and p. The file is written into the environment's
    // folder and read back through the engine, so the keys take the same way as a user's mapping.
    tq_test::WriteFile(mapping,
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TrelliqRemoteControl>"
                       "<FileVersion>1.0.0.0</FileVersion><TrelliqVersion>1.2.0</TrelliqVersion>"
                       "<Commands><NumberOfCommands>2</NumberOfCommands>\n"
                       "<Command><Name>Recall Next Snapshot</Name><KEYBOARD><KeyCode>110</KeyCode>"
                       "</KEYBOARD></Command>\n"
                       "<Command><Name>Recall Previous Snapshot</Name><KEYBOARD><KeyCode>112</KeyCode>"
                       "</KEYBOARD></Command>\n</Commands></TrelliqRemoteControl>\n");
    ZCTQ_REMOTECONTROL_PREFERENCES settings = tq_test::RemoteSettings(mapping);
    ZCTQ_RC_FAILED_PARAMS midi, keyboard;
    std::memset(&midi, 0, sizeof midi);
    std::memset(&keyboard, 0, sizeof keyboard);
    ASSERT_EQ(TQCSetAndValidateRemoteControlParams(Engine(), &settings, &midi, &keyboard), 0);
    // Counts the keyboard entries that failed validation. It has to be 0, or the keys sent below
    // would have no command behind them.
    ASSERT_EQ(keyboard.count, 0);
    // Key events that no window handles go on to the application object, where this handler turns
    // them into remote commands. It is unbound at the end of the test because the application
    // object would otherwise keep it.
    App().Bind(wxEVT_CHAR, &TrelliqApp::OnChar, &App());
    StoreAll({0, 2, 7});
    MakeCurrent(0, false);
    // The pointer over the workspace: the display gives the frame the keys.
    const wxPoint over = Frame().GetScreenPosition() + wxPoint(300, 300);
    // Moves the real pointer of the test display. A non-zero result means the tool failed, and
    // then nothing that follows would mean anything.
    ASSERT_EQ(tq_test::Xdotool({"mousemove", std::to_string(over.x), std::to_string(over.y)}), 0);

    // Store As from the pane's button, its dialog shown and answered with slot 4.
    {
        TQDialogSeam seam;
        seam.ShowThenEnd("Store Snapshot As", wxID_OK,
                         [](wxDialog& d)
                         {
                             auto& dialog = dynamic_cast<CStoreAsSnapDlg&>(d);
                             // Slot 4 lies between the stored 2 and 7, so n must lead from 4 to 7
                             // and p from 7 back to 4.
                             dialog.GetSnapshotList()->SetSelection(4);
                             dialog.GetNameField()->ChangeValue("Bridge");
                         });
        wxCommandEvent event(wxEVT_COMMAND_MENU_SELECTED, TQMenu::ID_STORE_SNAPSHOT_AS);
        Frame().GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(seam.pending(), 0u);
    }
    ASSERT_EQ(Current(), 4);
    ASSERT_EQ(Name(4), "Bridge");
    tq_app_test::Pump(50);
    // The pane's grid has the focus now.
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_NE(focus, nullptr);
    // The focus may be on the grid itself or on one of its child windows, and both count. This is
    // the state the key presses below start from: the grid has the focus, and n and p must still
    // get past it.
    EXPECT_TRUE(focus == Pane().GetGrid() || focus->GetParent() == Pane().GetGrid());
    tq_app_test::Shot(&Frame()).SaveFile(::testing::TempDir() + "/store_as_then_keys.png", wxBITMAP_TYPE_PNG);

    // The recall key at once: the next stored snapshot.
    TQDialogSeam seam;
    seam.Answer("", wxID_OK, TQDialogSeam::Action(), 0);
    // The key press travels through the display server, so its effect is waited for and not
    // checked at once. The clearmodifiers option releases held modifier keys, which would
    // otherwise turn n into a different key.
    ASSERT_EQ(tq_test::Xdotool({"key", "--clearmodifiers", "n"}), 0);
    EXPECT_TRUE(PumpUntil([&] { return Current() == 7; })) << Current();
    ASSERT_EQ(tq_test::Xdotool({"key", "--clearmodifiers", "p"}), 0);
    EXPECT_TRUE(PumpUntil([&] { return Current() == 4; })) << Current();
    // The grid keeps the keys it moves with.
    wxArrayInt rows;
    Pane().GetSelectedSnapshots(rows, true);
    ASSERT_EQ(rows.size(), 1u);
    // Remembers where the selection is now, so that the Down key can be checked as a move by one
    // row whatever row the recalls have left selected.
    const int row = rows[0];
    ASSERT_EQ(tq_test::Xdotool({"key", "--clearmodifiers", "Down"}), 0);
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            // The array is emptied before each try, so the condition looks at the latest selection
            // only and not at rows gathered on earlier tries.
            rows.clear();
            Pane().GetSelectedSnapshots(rows, true);
            return rows.size() == 1 && rows[0] == row + 1;
        }))
        << row << " " << (rows.empty() ? -1 : rows[0]) << " " << Pane().GetGrid()->GetGridCursorRow();
    // Down moves only the selection in the grid; the recalled snapshot stays the same.
    EXPECT_EQ(Current(), 4);
    // The frame's accelerators: Show mode, and the pane hidden.
    ASSERT_EQ(tq_test::Xdotool({"key", "--clearmodifiers", "ctrl+alt+s"}), 0);
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            // A failed query does not end the wait: both the result 0 and mode 1 are needed.
            int mode = -1;
            return TQCGetOperationMode(Engine(), &mode) == 0 && mode == 1;
        }));
    ASSERT_EQ(tq_test::Xdotool({"key", "--clearmodifiers", "F7"}), 0);
    EXPECT_TRUE(PumpUntil([&] { return !Pane().IsShown(); }));
    // None of the keys may have brought up a dialog, from n to F7.
    EXPECT_TRUE(seam.seen().empty());
    App().Unbind(wxEVT_CHAR, &TrelliqApp::OnChar, &App());
}

TEST_F(SnapshotCommands, RestoreNotificationPlacesPastedSnapshotsAndRecallsTheCurrentOne)
{
    // A record number of 1000 asks for a paste at the frame's paste position; another number is an
    // undo that restores to that number. A paste moves the position on by one even when it is
    // refused (3 becomes 4 with result 13), so the next snapshot of a run still gets its own slot.
    // At 1000, the end of the list, it stays put, and an undo leaves it alone.
    struct Row
    {
        const char* name;
        int mode;
        int position;     // the paste position before
        int recordNumber; // 1000: a paste
        int answer;       // of the overwrite question; -1 none
        int result;
        int positionAfter;
        // The flag at the end is true for a paste and false for an undo.
        const char* restore; // the engine's restore call's arguments, or null when none is made
        const char* alert;   // the message box's text (Setup) or the status bar's text (Show), or null
        bool cleared;        // the occupied target emptied first
    };
    const Row rows[] = {
        {"onto the current snapshot", 0, 3, 1000, -1, 13, 4, nullptr,
         "Pasting over the currently recalled snapshot is not allowed.", false},
        {"occupied, setup, No", 0, 4, 1000, wxID_NO, 13, 5, nullptr, nullptr, false},
        {"occupied, setup, Yes", 0, 4, 1000, wxID_YES, 0, 5, "4 - true", nullptr, true},
        {"occupied, show", 1, 4, 1000, -1, 0, 5, "4 - true", nullptr, true},
        {"empty", 0, 6, 1000, -1, 0, 7, "6 - true", nullptr, false},
        {"end of the list, setup", 0, 1000, 1000, -1, 13, 1000, nullptr,
         "Cannot perform your request: there are no available snapshot slots at the selected location in the "
         "list. Please select another location and retry.",
         false},
        {"end of the list, show", 1, 1000, 1000, -1, 13, 1000, nullptr,
         "Error: reached end of snapshot list.", false},
        {"undo naming the current snapshot", 0, -1, 3, -1, 0, -1, "3 - false", nullptr, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ClearAll();
        StoreAll({3, 4});
        MakeCurrent(3, false);
        TQCSetOperationMode(Engine(), row.mode);
        Bar().RemoveAlert();
        // Sets the paste position directly, in place of the command that would normally begin a
        // paste. The undo row uses -1 and expects to find it unchanged.
        Frame().m_nLastRestoredSnapshot = row.position;
        Record({"TQCRestoreSnapshot", "TQCRecallSnapshot", "TQCClearMultipleSnapshots"});
        TQDialogSeam seam;
        // An answer stands ready in each row, also where no box should come; the rows with a
        // question or an alert check the boxes seen.
        seam.Answer("Zefra Trelliq", row.answer != -1 ? row.answer : wxID_OK, TQDialogSeam::Action(), 0);
        ZCTQ_SNAPSHOT_INFO record;
        std::memset(&record, 0, sizeof record);
        record.index = row.recordNumber;
        EXPECT_EQ(Frame().HandleRestoreSnapshotCallback(&record), row.result);
        EXPECT_EQ(Frame().m_nLastRestoredSnapshot, row.positionAfter);
        const std::string calls = RecordText();
        if (row.restore == nullptr)
        {
            EXPECT_EQ(Calls("TQCRestoreSnapshot"), 0);
        }
        else
        {
            // Only the beginning of the recorded line is compared. The 1 says it is the first such
            // call of this row.
            EXPECT_NE(calls.find(std::string("start TQCRestoreSnapshot 1 - ") + row.restore),
                      std::string::npos)
                << calls;
        }
        // An occupied target is emptied before the restore, and only after a Yes in Setup mode or
        // without asking in Show mode. After a No neither call is made.
        EXPECT_EQ(Calls("TQCClearMultipleSnapshots"), row.cleared ? 1 : 0);
        // Only a restore that names the current snapshot brings the racks to it.
        EXPECT_EQ(Calls("TQCRecallSnapshot"), row.recordNumber == 3 ? 1 : 0);
        if (row.answer != -1)
        {
            ASSERT_FALSE(seam.seen().empty());
            // Slot 4 is shown as number 5, while its name keeps the engine's number.
            EXPECT_EQ(seam.seen()[0].text,
                      "You have chosen to store the snapshot to an occupied slot. Would you "
                      "like to overwrite existing snapshot number  5 ( Snap 4 )  ? ");
        }
        // The same kind of refusal uses a box in Setup mode and the status bar in Show mode. The
        // texts differ as well, as the two end-of-list rows show.
        if (row.alert != nullptr && row.mode == 0)
        {
            ASSERT_EQ(seam.seen().size(), 1u);
            EXPECT_EQ(seam.seen()[0].text, row.alert);
        }
        if (row.alert != nullptr && row.mode == 1)
        {
            EXPECT_EQ(Bar().GetAlertArea()->GetLabel(), row.alert);
        }
    }
}

TEST_F(SnapshotCommands, SelectedSnapshotsForTheEngineIncludeEmptyRows)
{
    StoreAll({2, 4});
    Pane().SelectSnapshots(2, 5);
    // Filled with 1 so that the frame must also write false for rows that are not selected. A
    // vector of char is used because a vector of bool is packed and has no array of bool to hand
    // out. The frame fills one entry for each of the 1000 slots.
    std::vector<char> flags(1000, 1);
    Frame().GetSelectedSnapshots(reinterpret_cast<bool*>(flags.data()));
    for (int n = 0; n < 1000; ++n)
        EXPECT_EQ(flags[size_t(n)] != 0, n >= 2 && n <= 5) << n;
}

TEST_F(SnapshotCommands, ConsolePositionCheck)
{
    // A position may be anything from 0 up to the number of stored snapshots, where an equal value
    // means appending: with 10 stored, 10 is accepted and 11 gives 47. An empty list accepts only
    // 0 and has its own result, 45.
    struct Row
    {
        int stored;
        int position;
        int result;
    };
    for (const Row& row : {Row{0, 0, 0}, Row{0, 1, 45}, Row{10, 10, 0}, Row{10, 11, 47}, Row{10, 0, 0}})
    {
        ClearAll();
        for (int n = 0; n < row.stored; ++n)
            Store(n, "S");
        // Starts at -1 to show that the count is filled in on refusals as well as on success.
        int count = -1;
        EXPECT_EQ(Frame().VerifiedSnapshotIndexForConsole(row.position, count), row.result)
            << row.stored << " stored, position " << row.position;
        EXPECT_EQ(count, row.stored);
    }
}

TEST_F(SnapshotCommands, RemoteInsertShiftsTheListAndRefusesWhatWouldLeaveIt)
{
    for (int n = 0; n < 10; ++n)
        Store(n, "S" + std::to_string(n));
    ZCTQ_RC_INDEX_AND_NAME_PARAM insert{};
    insert.index = 3;
    // A name that fills its field without a NUL: read to the field's end, kept to 63 characters.
    std::memset(insert.name, 'n', sizeof insert.name);
    // Inserting at 3 moves numbers 3 to 9 up by one, so the old S3 is found at 4 and S9 at 10.
    // Numbers below the position stay where they are.
    EXPECT_EQ(Remote(TQRC_INSERT_SNAPSHOT, &insert), 0);
    EXPECT_EQ(Name(3), std::string(63, 'n'));
    for (int n = 4; n <= 10; ++n)
        EXPECT_EQ(Name(n), "S" + std::to_string(n - 1)) << n;
    EXPECT_EQ(Name(2), "S2");

    struct Row
    {
        int position;
        int result;
    };
    // Eleven snapshots are stored by now, so 11 is the highest position allowed and 12 gives 47.
    // Numbers outside 0 to 999 are refused with 37, before any comparison with the count.
    for (const Row& row : {Row{12, 47}, Row{-1, 37}, Row{1000, 37}})
    {
        insert.index = row.position;
        EXPECT_EQ(Remote(TQRC_INSERT_SNAPSHOT, &insert), row.result) << row.position;
    }
    EXPECT_EQ(Remote(TQRC_INSERT_SNAPSHOT, nullptr), 0);
    // At the end: appended, nothing shifted.
    insert.index = 11;
    std::strcpy(insert.name, "Last");
    EXPECT_EQ(Remote(TQRC_INSERT_SNAPSHOT, &insert), 0);
    EXPECT_EQ(Name(11), "Last");
    EXPECT_EQ(Name(10), "S9");
    // Number 999 taken while the list has gaps: the shift would push it out, so refused.
    Store(999, "Far");
    insert.index = 2;
    // The insert must fail as a whole: number 2 and number 999 are both read back to show that
    // nothing was moved before the refusal.
    EXPECT_EQ(Remote(TQRC_INSERT_SNAPSHOT, &insert), 46);
    EXPECT_EQ(Name(2), "S2");
    EXPECT_EQ(Name(999), "Far");
}

TEST_F(SnapshotCommands, RemoteStoreAsSkipsRejectedEntriesAndClampsTheCount)
{
    Store(0, "Zero");
    ZCTQ_SNAPSHOTS_BATCH_INFO batch;
    std::memset(&batch, 0, sizeof batch);
    // Far more than the 1000 entries the record holds, so the frame has to limit the count itself.
    batch.count = 5000;
    // Each entry is checked against the list as the entries before it have left it. With 0 stored,
    // 1 can be appended and makes the count 2; 7 lies beyond that, 1000 and -1 are out of range,
    // and 2 is then the next free number. Rejected entries do not change the result, which stays
    // 0.
    const int numbers[] = {1, 7, 1000, -1, 2};
    const char* names[] = {"One", "Seven", "Beyond", "Minus", "Two"};
    for (int i = 0; i < 5; ++i)
    {
        batch.snapshotNumbers[i] = numbers[i];
        std::strcpy(batch.names[i], names[i]);
    }
    // The record's other entries carry no number: a count past them reads no further than the record.
    for (int i = 5; i < 1000; ++i)
        batch.snapshotNumbers[i] = -1;
    EXPECT_EQ(Remote(TQRC_STORE_SNAPSHOT_AS, &batch), 0);
    EXPECT_EQ(Name(1), "One");
    EXPECT_EQ(Name(2), "Two");
    EXPECT_FALSE(InUse(7));
    EXPECT_EQ(Name(0), "Zero");
    EXPECT_EQ(Remote(TQRC_STORE_SNAPSHOT_AS, nullptr), 0);
    // A negative count is treated like an empty batch.
    batch.count = -3;
    EXPECT_EQ(Remote(TQRC_STORE_SNAPSHOT_AS, &batch), 0);
}

// Every code of the command table, with racks in slots 0 to 2 and snapshots at 0, 5 and 999.
TEST_F(SnapshotCommands, RemoteCommandTable)
{
    // Racks fill the slots from 0, so slot 3 is the first empty one for the rows below.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Container().AddRack(1, nullptr), 0);
    ASSERT_EQ(EngineRackCount(), 3);
    StoreAll({0, 5, 999});
    MakeCurrent(0, false);
    // Starts with no rack selected, so the first row's selection is exactly what the later rows
    // inherit.
    View().SetAllRacksSelection(false, -1);

    // The data blocks live in the test and are shared by the rows, whose lambdas capture them by
    // reference. A row that does not reset a block finds in it what an earlier row or command
    // left.
    ZCTQ_RC_INDEX_AND_NAME_PARAM name{};
    ZCTQ_RC_RACK_TYPE_PARAM type{};
    ZCTQ_RC_PLUGIN_CONTROL_PARAM control{};
    auto names = std::make_unique<ZCTQ_RACKS_BATCH_INFO>();
    auto list = std::make_unique<ZCTQ_OCCUPIED_SNAPSHOTS>();
    std::vector<int32_t> none;
    int32_t mode = -1;
    ZCTQ_RC_SAVE_SESSION_PARAM save{};
    ZCTQ_RC_CLOSE_SESSION_PARAM close{};
    ZCTQ_RC_LOAD_SESSION_EX_PARAM loadEx{};
    // A path that does not exist, so both load commands fail with 40 and the running session stays
    // as it is for the remaining rows.
    std::strcpy(loadEx.sessionPath, "/nonexistent/Missing.tqdb");
    ZCTQ_RC_LOAD_SESSION_PARAM load{};
    std::strcpy(load.sessionPath, "/nonexistent/Missing.tqdb");
    RACK_STATE state;
    bool active[3] = {};

    // The rows depend on their order: selections, rack names and the current snapshot carry over
    // from one to the next. Moving, adding or dropping a row can change what a later one expects.
    struct Row
    {
        const char* name;
        uint32_t code;
        // A function and not a pointer, because the block and the state it needs must be prepared
        // just before the command runs and not when the table is built.
        std::function<void*()> data;
        int result;
        std::function<void()> check;
    };
    auto nothing = [] {};
    const Row rows[] = {
        {"rack on/off toggles each selected rack", TQRC_RACK_ON_OFF,
         [&]
         {
             // Gives rack 2 the opposite state of rack 0. If the command set both to one common
             // state they would end up equal; since each is toggled by its own state, they still
             // differ afterwards.
             Strip(2)->SetActive(!Strip(0)->IsActive(), false);
             for (int slot = 0; slot < 3; ++slot)
                 active[slot] = Strip(slot)->IsActive();
             View().SelectRack(0, true);
             View().SelectRack(2, true);
             return nullptr;
         },
         0,
         [&]
         {
             EXPECT_NE(Strip(0)->IsActive(), active[0]);
             EXPECT_EQ(Strip(1)->IsActive(), active[1]);
             EXPECT_NE(Strip(2)->IsActive(), active[2]);
             EXPECT_NE(Strip(0)->IsActive(), Strip(2)->IsActive());
         }},
        {"bypass", TQRC_BYPASS_ON_OFF, [] { return nullptr; }, 0,
         [&]
         {
             // Racks 0 and 2 are still selected from the first row and rack 1 is not. The mute row
             // below relies on the same selection.
             EXPECT_TRUE(Strip(0)->IsBypass());
             EXPECT_FALSE(Strip(1)->IsBypass());
         }},
        {"mute", TQRC_RACK_MUTE_ON_OFF, [] { return nullptr; }, 0, [&] { EXPECT_TRUE(Strip(2)->IsMute()); }},
        {"mute rack 1 by number", TQRC_MUTE_ON_OFF_RACK,
         [&]
         {
             // The block names the rack itself, so rack 1 is muted although it is not selected.
             // For commands without a value the second number is left at 0.
             control = {1, 0};
             return &control;
         },
         0, [&] { EXPECT_TRUE(Strip(1)->IsMute()); }},
        {"mute of the empty slot", TQRC_MUTE_ON_OFF_RACK,
         [&]
         {
             control = {3, 0};
             return &control;
         },
         0, nothing},
        {"mute without a block", TQRC_MUTE_ON_OFF_RACK, [] { return nullptr; }, 0, nothing},
        {"input gain with two selected does nothing", TQRC_INPUT_GAIN, [] { return Int(64); }, 0,
         [] { EXPECT_EQ(Calls("TQCMoveGainSlider"), 0); }},
        {"output gain of rack 2 by number", TQRC_OUTPUT_GAIN_RACK,
         [&]
         {
             control = {2, 90};
             return &control;
         },
         0, [] { EXPECT_NE(RecordText().find("start TQCMoveGainSlider 1 - 2 90"), std::string::npos); }},
        {"input gain of rack 64", TQRC_INPUT_GAIN_RACK,
         [&]
         {
             // Rack 64 does not exist: the command still answers 0, but no slider call may reach
             // the engine.
             control = {64, 90};
             return &control;
         },
         0, [] { EXPECT_EQ(Calls("TQCMoveGainSlider"), 0); }},
        {"next rack", TQRC_NEXT_RACK,
         [&]
         {
             // Narrows the selection to rack 0, so the next rack is 1 and the row after this one
             // comes back to 0. In the checks wxArrayInt(1, 1) is one element with the value 1.
             View().SetAllRacksSelection(false, -1);
             View().SelectRack(0, true);
             return nullptr;
         },
         0, [&] { EXPECT_EQ(View().GetSelectedRackIndexes(), wxArrayInt(1, 1)); }},
        {"previous rack", TQRC_PREVIOUS_RACK, [] { return nullptr; }, 0,
         [&] { EXPECT_EQ(View().GetSelectedRackIndexes(), wxArrayInt(1, 0)); }},
        {"recall next", TQRC_RECALL_NEXT_SNAPSHOT, [] { return nullptr; }, 0,
         [&] { EXPECT_EQ(Current(), 5); }},
        {"recall previous", TQRC_RECALL_PREVIOUS_SNAPSHOT, [] { return nullptr; }, 0,
         [&] { EXPECT_EQ(Current(), 0); }},
        {"program change", TQRC_RECALL_SNAPSHOT_NUMBER, [] { return Int(999); }, 0,
         [&] { EXPECT_EQ(Current(), 999); }},
        {"hot snapshot 1", TQRC_RECALL_HOT_SNAPSHOT,
         [&]
         {
             // Hot snapshot 1 is tied to snapshot 5 first. The row after this asks for hot
             // snapshot 8 and must not cause a recall.
             TQCSetHotSnapshot(Engine(), 1, 5);
             return Int(1);
         },
         0, [&] { EXPECT_EQ(Current(), 5); }},
        {"hot snapshot 8", TQRC_RECALL_HOT_SNAPSHOT, [] { return Int(8); }, 0,
         [] { EXPECT_EQ(Calls("TQCRecallSnapshot"), 0); }},
        {"store of a clean snapshot", TQRC_STORE_SNAPSHOT, [] { return nullptr; }, 0,
         [] { EXPECT_EQ(Calls("TQCStoreSnapshot"), 0); }},
        {"store of a changed snapshot in show", TQRC_STORE_SNAPSHOT,
         [&]
         {
             // In Show mode the store asks no question. The dirty mark has to be set here, because
             // the loop clears it just before calling this function.
             TQCSetOperationMode(Engine(), 1);
             TQCSetSnapshotDirty(Engine(), true, false);
             return nullptr;
         },
         0,
         [&]
         {
             EXPECT_EQ(Calls("TQCStoreSnapshot"), 1);
             EXPECT_FALSE(Dirty());
             // Put back here because the rows that follow count on Setup mode; the operation mode
             // query, for one, expects 0.
             TQCSetOperationMode(Engine(), 0);
         }},
        {"next plug-in without plug-ins", TQRC_NEXT_PLUGIN, [] { return nullptr; }, 0,
         [] { EXPECT_EQ(Calls("TQCNavigatePluginInRack"), 0); }},
        {"previous plug-in", TQRC_PREVIOUS_PLUGIN, [] { return nullptr; }, 0, nothing},
        {"open/close GUI without a selected plug-in", TQRC_OPEN_CLOSE_PLUGIN_GUI, [] { return Int(0); }, 0,
         [] { EXPECT_EQ(Calls("TQCIsPluginDisplayed"), 0); }},
        {"continuous control outside rack view", TQRC_CONTINUOUS_CONTROL,
         [&]
         {
             control = {1, 64};
             return &control;
         },
         0, [] { EXPECT_EQ(Calls("TQCSetControllerValue"), 0); }},
        {"discrete control without a block", TQRC_DISCRETE_CONTROL, [] { return nullptr; }, 0, nothing},
        {"next page outside rack view", TQRC_NEXT_PAGE, [] { return nullptr; }, 0,
         [] { EXPECT_EQ(Calls("TQCHandlePageNavigation"), 0); }},
        {"previous page", TQRC_PREVIOUS_PAGE, [] { return nullptr; }, 0, nothing},
        {"message box default button", TQRC_MESSAGEBOX_DEFAULT_BUTTON, [] { return nullptr; }, 0, nothing},
        {"tab key", TQRC_TAB_KEY_NAVIGATION, [] { return nullptr; }, 0, nothing},
        {"load session without a block", TQRC_LOAD_SESSION, [] { return nullptr; }, 0, nothing},
        {"load session that fails", TQRC_LOAD_SESSION, [&] { return &load; }, 40, nothing},
        {"save an untitled session without a path", TQRC_SAVE_SESSION, [&] { return &save; }, 43,
         [] { EXPECT_EQ(Calls("TQCSaveSession"), 0); }},
        {"close with saving, untitled, no path", TQRC_CLOSE_SESSION,
         [&]
         {
             // Saving first needs a path, and an untitled session has none. The close is refused
             // with 43, and the flag for a running remote command must be down again after the
             // refusal.
             close.saveFirst = true;
             return &close;
         },
         43, [&] { EXPECT_FALSE(Frame().m_bRemoteCommandActive); }},
        {"recall 11, empty", TQRC_RECALL_SNAPSHOT, [] { return Int(11); }, 38, nothing},
        {"recall 999 skips the question", TQRC_RECALL_SNAPSHOT,
         [&]
         {
             // Leaves a changed snapshot current in Setup mode, where a recall from the menu would
             // ask first. The remote recall must reach 999 regardless.
             MakeCurrent(0, true);
             return Int(999);
         },
         0, [&] { EXPECT_EQ(Current(), 999); }},
        {"recall 1000", TQRC_RECALL_SNAPSHOT, [] { return Int(1000); }, 37, nothing},
        {"operation mode 2", TQRC_SET_OPERATION_MODE, [] { return Int(2); }, 26, nothing},
        {"operation mode -1", TQRC_SET_OPERATION_MODE, [] { return Int(-1); }, 26, nothing},
        {"rack names, count 40", TQRC_SET_RACK_NAME,
         [&]
         {
             std::memset(names.get(), 0, sizeof *names);
             // The record has 32 entries, so a count of 40 must be cut to 32.
             names->count = 40;
             for (int i = 0; i < 32; ++i)
             {
                 // Only the first and the last entry name existing racks; the others point at slot
                 // 50 and are skipped. Rack 2 gets its name from entry 31, which shows that the
                 // batch is read right to its end and not stopped by the bad entries.
                 names->rackNumbers[i] = i == 0 ? 0 : i == 31 ? 2 : 50;
                 std::snprintf(names->names[i], sizeof names->names[i], "Rack %d", i);
             }
             return names.get();
         },
         0,
         [&]
         {
             EXPECT_EQ(Strip(0)->GetRackNameText(), "Rack 0");
             EXPECT_EQ(Strip(2)->GetRackNameText(), "Rack 31");
             // Entry 1 is named "Rack 1" but points at slot 50, so rack 1 keeps the name it had.
             EXPECT_NE(Strip(1)->GetRackNameText(), "Rack 1");
         }},
        {"rack names without a block", TQRC_SET_RACK_NAME, [] { return nullptr; }, 0, nothing},
        {"rack name of slot 2", TQRC_GET_RACK_NAME,
         [&]
         {
             name = {};
             // Reads back what the batch two rows above wrote: entry 31 named this rack.
             name.index = 2;
             return &name;
         },
         0, [&] { EXPECT_STREQ(name.name, "Rack 31"); }},
        {"rack name of slot 32", TQRC_GET_RACK_NAME,
         [&]
         {
             // Slots run from 0 to 31, so 32 is out of range and gives 41. Slot 7 in the next row
             // is in range but holds no rack, which gives 1.
             name.index = 32;
             return &name;
         },
         41, nothing},
        {"rack name of slot 7, no strip", TQRC_GET_RACK_NAME,
         [&]
         {
             name.index = 7;
             return &name;
         },
         1, nothing},
        {"snapshot names without a block", TQRC_SET_SNAPSHOT_NAME, [] { return nullptr; }, 0, nothing},
        {"snapshot name of 999, above the count", TQRC_GET_SNAPSHOT_NAME,
         [&]
         {
             name = {};
             // Only three snapshots are stored, but the number is looked up by slot and not
             // compared with that count.
             name.index = 999;
             return &name;
         },
         0, [&] { EXPECT_STREQ(name.name, "Snap 999"); }},
        {"snapshot name of empty 7", TQRC_GET_SNAPSHOT_NAME,
         [&]
         {
             // Cleared because the block still holds the name from the row before, and the check
             // wants to see it empty after the refusal.
             name = {};
             name.index = 7;
             return &name;
         },
         38, [&] { EXPECT_STREQ(name.name, ""); }},
        {"snapshot name of -1", TQRC_GET_SNAPSHOT_NAME,
         [&]
         {
             name.index = -1;
             return &name;
         },
         37, nothing},
        {"snapshot name of 1000", TQRC_GET_SNAPSHOT_NAME,
         [&]
         {
             name.index = 1000;
             return &name;
         },
         37, nothing},
        {"snapshot name, read fails", TQRC_GET_SNAPSHOT_NAME,
         [&]
         {
             // Replaces the script the loop has just set, so this row has no call counts to check.
             // The failure is reported as 39, unlike the 38 for an empty slot.
             TQInterposerSetScript("TQCGetSnapshotInfo 1 return 1");
             name.index = 5;
             return &name;
         },
         39, nothing},
        {"list of snapshots", TQRC_GET_LIST_OF_SNAPSHOTS, [&] { return list.get(); }, 0,
         [&]
         {
             ASSERT_EQ(list->count, 3);
             EXPECT_EQ(list->numbers[0], 0);
             EXPECT_EQ(list->numbers[1], 5);
             EXPECT_EQ(list->numbers[2], 999);
             EXPECT_STREQ(list->names[2], "Snap 999");
         }},
        {"list, one read fails", TQRC_GET_LIST_OF_SNAPSHOTS,
         [&]
         {
             // The information is read for each number from 0 on, empty or not, so the sixth call
             // is the one for number 5. The command returns 39 but still completes the list with 0
             // and 999.
             TQInterposerSetScript("TQCGetSnapshotInfo 6 return 1");
             return list.get();
         },
         39,
         [&]
         {
             ASSERT_EQ(list->count, 2);
             EXPECT_EQ(list->numbers[0], 0);
             EXPECT_EQ(list->numbers[1], 999);
         }},
        {"list without a block", TQRC_GET_LIST_OF_SNAPSHOTS, [] { return nullptr; }, 0, nothing},
        {"controller change without a selected rack", TQRC_CHANGE_CONTROLLER_VALUE,
         [&]
         {
             View().SetAllRacksSelection(false, -1);
             control.index = 3;
             // This command reads a single index, so the address of that one field serves as its
             // block.
             return &control.index;
         },
         0, [] { EXPECT_EQ(Calls("TQCUpdateSelectedPluginParameter"), 0); }},
        {"controller change without a block", TQRC_CHANGE_CONTROLLER_VALUE, [] { return nullptr; }, 0,
         nothing},
        {"controller switch", TQRC_SWITCH_CONTROLLER_VALUE, [] { return nullptr; }, 0, nothing},
        {"rack type without a block", TQRC_SET_RACK_TYPE, [] { return nullptr; }, 0, nothing},
        {"rack type mode 0", TQRC_SET_RACK_TYPE,
         [&]
         {
             // Modes 0 and 4 are refused with 44, and the rack keeps its mode 1.
             type = {0, 0};
             return &type;
         },
         44, [&] { EXPECT_EQ(Strip(0)->GetRackMode(), 1); }},
        {"rack type mode 4", TQRC_SET_RACK_TYPE,
         [&]
         {
             type = {0, 4};
             return &type;
         },
         44, nothing},
        {"rack type slot -1", TQRC_SET_RACK_TYPE,
         [&]
         {
             type = {-1, 2};
             return &type;
         },
         41, nothing},
        {"rack type stereo on slot 1", TQRC_SET_RACK_TYPE,
         [&]
         {
             type = {1, 2};
             return &type;
         },
         0, [&] { EXPECT_EQ(Strip(1)->GetRackMode(), 2); }},
        {"rack type query of slot 1", TQRC_GET_RACK_TYPE,
         [&]
         {
             // The 0 is only a placeholder that the query overwrites with the mode set in the row
             // above.
             type = {1, 0};
             return &type;
         },
         0, [&] { EXPECT_EQ(type.rackType, 2); }},
        {"rack type query of slot 32", TQRC_GET_RACK_TYPE,
         [&]
         {
             // For a slot out of range the field must stay untouched, which the 0 put here makes
             // visible.
             type = {32, 0};
             return &type;
         },
         41, [&] { EXPECT_EQ(type.rackType, 0); }},
        {"rack type query without a block", TQRC_GET_RACK_TYPE, [] { return nullptr; }, 0, nothing},
        {"delete with an empty list", TQRC_DELETE_SNAPSHOT, [&] { return &none; }, 0, nothing},
        {"delete without a list", TQRC_DELETE_SNAPSHOT, [] { return nullptr; }, 3, nothing},
        {"move without a block", TQRC_MOVE_SNAPSHOT, [] { return nullptr; }, 0, nothing},
        {"duplicate without a block", TQRC_DUPLICATE_SNAPSHOT, [] { return nullptr; }, 0, nothing},
        {"highlight 5", TQRC_HIGHLIGHT_SNAPSHOT, [] { return Int(5); }, 0,
         [&]
         {
             wxArrayInt rows;
             Pane().GetSelectedSnapshots(rows, true);
             EXPECT_EQ(rows, wxArrayInt(1, 5));
         }},
        {"highlight -1 clears", TQRC_HIGHLIGHT_SNAPSHOT, [] { return Int(-1); }, 0,
         [&] { EXPECT_EQ(Pane().GetSelectedSnapshotsCount(), 0); }},
        {"highlight -2", TQRC_HIGHLIGHT_SNAPSHOT, [] { return Int(-2); }, 37, nothing},
        {"highlight 1000", TQRC_HIGHLIGHT_SNAPSHOT, [] { return Int(1000); }, 37, nothing},
        {"show rack 32", TQRC_SHOW_RACK, [] { return Int(32); }, 41, nothing},
        {"show rack -1", TQRC_SHOW_RACK, [] { return Int(-1); }, 41, nothing},
        {"show rack 9, no strip", TQRC_SHOW_RACK, [] { return Int(9); }, 36, nothing},
        {"operation mode query", TQRC_GET_OPERATION_MODE, [&] { return &mode; }, 0,
         [&] { EXPECT_EQ(mode, 0); }},
        {"operation mode query without a block", TQRC_GET_OPERATION_MODE, [] { return nullptr; }, 0, nothing},
        {"rack state: bypass slot 1", 0x8000006Cu,
         [&]
         {
             // Only the rack index, the kind and the flag are needed for a bypass. The next row
             // reuses the block with slot 12, which has no rack, and expects it to be passed over
             // with result 0.
             state.rackIndex = 1;
             state.kind = RACK_STATE::kBypass;
             state.flag = true;
             return &state;
         },
         0, [&] { EXPECT_TRUE(Strip(1)->IsBypass()); }},
        {"rack state of slot 12", 0x8000006Cu,
         [&]
         {
             state.rackIndex = 12;
             return &state;
         },
         0, nothing},
        {"rack state without a block", 0x8000006Cu, [] { return nullptr; }, 0, nothing},
        {"verbose log", 0x8000006Du, [] { return Int(1); }, 0,
         [&]
         {
             auto prefs = std::make_unique<ZCTQ_APPLICATION_PREFERENCES>();
             // The setting is read back from the engine, so the check covers the whole way and not
             // just the frame.
             TQCGetApplicationPrefs(Engine(), prefs.get());
             EXPECT_TRUE(prefs->VerboseLog);
         }},
        {"no sender", 0x8000006Bu, [] { return Int(3); }, 0, nothing},
        {"no sender either", 0x8000008Cu, [] { return nullptr; }, 0, nothing},
        {"mirroring request", TQRC_SET_MIRRORING_MODE, [] { return Int(1); }, 0, nothing},
        {"unknown code", 0x80000070u, [] { return Int(1); }, 0, nothing},
        {"load session ex that fails", TQRC_LOAD_SESSION_EX, [&] { return &loadEx; }, 40,
         [&]
         {
             // A failed load must leave no trace of the command. The data pointer above all has to
             // be dropped, since the block belongs to the caller and may be gone after the call
             // returns.
             EXPECT_FALSE(Frame().m_bRemoteCommandActive);
             EXPECT_EQ(Frame().m_pRemoteCommandData, nullptr);
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Each row counts from zero. The script is in place before the row's data function runs,
        // so an engine call made there is recorded too: a row must not prepare its data with a
        // function that its check counts.
        Record({"TQCMoveGainSlider", "TQCRecallSnapshot", "TQCStoreSnapshot", "TQCNavigatePluginInRack",
                "TQCIsPluginDisplayed", "TQCSetControllerValue", "TQCHandlePageNavigation", "TQCSaveSession",
                "TQCUpdateSelectedPluginParameter"});
        TQDialogSeam seam;
        seam.Answer("", wxID_OK, TQDialogSeam::Action(), 0);
        // Rack changes of the rows before leave the current snapshot changed; a row wants it so itself.
        TQCSetSnapshotDirty(Engine(), false, false);
        void* data = row.data();
        // The data function has to run first, since it may select racks or change the mode that
        // the command works on.
        EXPECT_EQ(Remote(row.code, data), row.result);
        row.check();
        // Only after the check, which still reads the recorded calls. It also removes a failure
        // rule set by the row.
        TQInterposerSetScript("");
    }
    // No boxes in Show mode: the refusals of recall go to the status bar.
    TQCSetOperationMode(Engine(), 1);
    TQDialogSeam seam;
    EXPECT_EQ(Remote(TQRC_RECALL_SNAPSHOT, Int(12)), 38);
    EXPECT_TRUE(seam.seen().empty());
}

TEST_F(SnapshotCommands, HighlightWithoutStoredSnapshotsAndACommandDuringAnother)
{
    // With nothing stored, even -1, which otherwise clears the selection, is refused with 48.
    EXPECT_EQ(Remote(TQRC_HIGHLIGHT_SNAPSHOT, Int(-1)), 48);
    EXPECT_EQ(Remote(TQRC_HIGHLIGHT_SNAPSHOT, Int(0)), 48);
    StoreAll({0, 5});
    MakeCurrent(0, false);
    // The engine's notification function runs one command at a time: one during another runs nothing.
    App().m_bRemoteCommandRunning = true;
    EXPECT_EQ(TrelliqCoreCallbackFunc(Engine(), &App(), static_cast<int>(TQRC_RECALL_SNAPSHOT), Int(7)), 0u);
    EXPECT_EQ(TrelliqCoreCallbackFunc(Engine(), &App(), static_cast<int>(TQRC_RECALL_SNAPSHOT), Int(5)), 0u);
    EXPECT_EQ(Current(), 0);
    App().m_bRemoteCommandRunning = false;
    TQDialogSeam seam;
    // Recalling the empty slot 7 in Setup mode brings a box, which this answers.
    seam.Answer("Zefra Trelliq", wxID_OK);
    EXPECT_EQ(TrelliqCoreCallbackFunc(Engine(), &App(), static_cast<int>(TQRC_RECALL_SNAPSHOT), Int(7)), 38u);
    EXPECT_EQ(TrelliqCoreCallbackFunc(Engine(), &App(), static_cast<int>(TQRC_RECALL_SNAPSHOT), Int(5)), 0u);
    EXPECT_EQ(Current(), 5);
}

// Covers the three ends of a remote shut-down: a vetoed close, a close that goes through, and no
// close because a modal dialog is open. The first and the last report the command as aborted to
// the engine.
TEST_F(SnapshotCommands, RemoteShutdown)
{
    std::vector<std::string> events;
    bool veto = true;
    bool closeFlagSeen = false;
    // The event type is wrapped in a tag so that Bind knows the class of the event the handler
    // takes.
    Frame().Bind(wxEventTypeTag<wxCommandEvent>(wxEVT_TRELLIQ_BREAK_MIRROR),
                 [&](wxCommandEvent& e)
                 {
                     events.push_back("break mirror");
                     // The handler notes the event and then calls the frame's own method, because
                     // an event that is not skipped goes no further.
                     Frame().OnTrelliqBreakMirror(e);
                 });
    Frame().Bind(wxEventTypeTag<wxCommandEvent>(wxEVT_TRELLIQ_REMOTE_SHUTDOWN),
                 [&](wxCommandEvent& e)
                 {
                     events.push_back("shutdown");
                     Frame().OnTrelliqRemoteShutdown(e);
                 });
    // The frame's close handling stands in here: it vetoes, or lets the close through without
    // destroying the test's frame.
    Frame().Bind(wxEVT_CLOSE_WINDOW,
                 [&](wxCloseEvent& e)
                 {
                     events.push_back("close");
                     // Looks at the flag while the close is being handled. It must be up at that
                     // moment and down again afterwards, also when the close was vetoed.
                     closeFlagSeen = Frame().m_bRemoteCloseInProgress;
                     if (veto)
                         e.Veto();
                 });

    Record({"TQCRemoteCommandAborted"});
    EXPECT_EQ(Remote(TQRC_SHUTDOWN, Int(0)), 0);
    // The command only posts its events and returns, so the caller gets its answer before anything
    // closes. The events arrive once the loop is pumped.
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(PumpUntil([&] { return events.size() >= 3; }));
    // The mirror has to be broken off before the shut-down begins, and the close comes out of the
    // shut-down handler.
    EXPECT_EQ(events, (std::vector<std::string>{"break mirror", "shutdown", "close"}));
    EXPECT_TRUE(closeFlagSeen);
    EXPECT_FALSE(Frame().m_bRemoteCloseInProgress);
    // The argument is recorded as a signed number: -2147483566 is -2147483648 + 82, which is
    // 0x80000052 without the sign.
    EXPECT_NE(RecordText().find("start TQCRemoteCommandAborted 1 - -2147483566"), std::string::npos)
        << RecordText();

    // A close that goes through: no abort.
    veto = false;
    events.clear();
    Record({"TQCRemoteCommandAborted"});
    wxCommandEvent shutdown(wxEVT_TRELLIQ_REMOTE_SHUTDOWN, Frame().GetId());
    // Called directly and not through the remote command, so no mirror event comes first and the
    // close is the only one noted.
    Frame().OnTrelliqRemoteShutdown(shutdown);
    EXPECT_EQ(events, std::vector<std::string>{"close"});
    EXPECT_EQ(Calls("TQCRemoteCommandAborted"), 0);

    // A modal dialog up: aborted without a close.
    events.clear();
    Record({"TQCRemoteCommandAborted"});
    {
        TQDialogSeam seam;
        // The action runs while the dialog is up in its modal loop, which is the state the
        // shut-down handler has to notice.
        seam.ShowThenEnd("Preferences", wxID_CANCEL,
                         [&](wxDialog&)
                         {
                             wxCommandEvent e(wxEVT_TRELLIQ_REMOTE_SHUTDOWN, Frame().GetId());
                             Frame().OnTrelliqRemoteShutdown(e);
                         });
        wxDialog dialog(&Frame(), wxID_ANY, "Preferences");
        dialog.ShowModal();
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Calls("TQCRemoteCommandAborted"), 1);
}

// Snapshot list editing: rename, delete, duplicate, move and import.
class SnapshotListCommands : public SnapshotCommands
{
protected:
    // Looks for a part of the line, so the number in front of a logged message does not matter.
    // Nothing is found unless the script in force records TQCLogString.
    static bool LoggedText(const std::string& text)
    {
        for (const std::string& line : tq_interposer::LoggedTexts())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    // The stored numbers with their names, "n=name" each.
    std::string List() const
    {
        // Puts the whole store into one string, for example "5=Snap 5 8=New here", so a single
        // comparison also catches snapshots that turn up, vanish or move where they should not.
        std::string out;
        // Asks the engine about each of the 1000 slots, and these calls are subject to the script
        // in force. Take the list before setting a script that fails or counts these queries, or
        // after dropping it.
        for (int n = 0; n < 1000; ++n)
            if (InUse(n))
                out += (out.empty() ? "" : " ") + std::to_string(n) + "=" + Name(n);
        return out;
    }
    // Runs the Move command with the move dialog answered OK on the visible number.
    void MoveTo(int visible, TQDialogSeam& seam)
    {
        // The dialog is not ended by the seam: the action presses its own OK button, id 1001, so
        // the dialog's handling of the number runs as well.
        seam.ShowThenEnd("Move Snapshot(s)", wxID_NONE,
                         [visible](wxDialog& d)
                         {
                             // The field takes the visible number, one more than the engine's: 6
                             // means slot 5.
                             dynamic_cast<ZCMoveSnapshotDlg&>(d).GetNumberField()->SetValue(visible);
                             wxCommandEvent ok(wxEVT_BUTTON, 1001);
                             d.GetEventHandler()->ProcessEvent(ok);
                         });
        wxCommandEvent event(wxEVT_MENU, 1072);
        Frame().MnuMoveSnapshotTo(event);
    }
};

TEST_F(SnapshotListCommands, RenameCutsLongNamesAndAnEmptyNumberStoresASnapshot)
{
    StoreAll({5});
    // The name field holds 64 characters including the closing NUL, so 70 are cut to 63.
    Frame().DoRenameSnapshot(5, wxString(70, 'n'));
    EXPECT_EQ(Name(5), std::string(63, 'n'));
    Frame().DoRenameSnapshot(8, "New here");
    EXPECT_TRUE(InUse(8));
    EXPECT_EQ(Name(8), "New here");
    // Numbers outside 0 to 999 are ignored; the list compared below must show neither of them.
    Frame().DoRenameSnapshot(1000, "Outside");
    Frame().DoRenameSnapshot(-1, "Outside");
    EXPECT_EQ(List(), std::string("5=") + std::string(63, 'n') + " 8=New here");
}

// Show mode refuses none of the snapshot-list commands a remote peer gives: renaming, duplicating,
// moving and deleting change the list in Show mode exactly as in Setup mode.
TEST_F(SnapshotListCommands, RemoteListCommandsRunAlikeInShowMode)
{
    // One history of the list for each mode, with the starting state first and then the list after
    // each command. In the end the two histories must be equal.
    std::vector<std::string> lists[2];
    for (int mode : {0, 1})
    {
        SCOPED_TRACE(mode == 1 ? "Show mode" : "Setup mode");
        ClearAll();
        StoreAll({0, 1, 2});
        ASSERT_EQ(TQCSetOperationMode(Engine(), mode), 0);
        std::vector<std::string>& seen = lists[mode];
        seen.push_back(List());
        auto batch = std::make_unique<ZCTQ_SNAPSHOTS_BATCH_INFO>();
        std::memset(batch.get(), 0, sizeof *batch);
        batch->count = 1;
        batch->snapshotNumbers[0] = 1;
        std::strcpy(batch->names[0], "Renamed");
        EXPECT_EQ(Remote(TQRC_SET_SNAPSHOT_NAME, batch.get()), 0);
        seen.push_back(List());
        int32_t number = 0;
        EXPECT_EQ(Remote(TQRC_DUPLICATE_SNAPSHOT, &number), 0);
        seen.push_back(List());
        ZCTQ_RC_MOVE_SNAPSHOT_PARAM move{};
        // Number 3 is a valid source only because the duplicate before it has made the list four
        // long.
        move.from = 3;
        move.to = 0;
        EXPECT_EQ(Remote(TQRC_MOVE_SNAPSHOT, &move), 0);
        seen.push_back(List());
        // The numbers are given unsorted on purpose, as a peer may send them.
        std::vector<int32_t> gone{2, 0};
        EXPECT_EQ(Remote(TQRC_DELETE_SNAPSHOT, &gone), 0);
        seen.push_back(List());
        // Each command must have changed the list. Otherwise commands that do nothing in either
        // mode would give equal histories and pass the comparison.
        for (size_t step = 1; step < seen.size(); ++step)
            EXPECT_NE(seen[step], seen[step - 1]) << "step " << step << ": " << seen[step];
    }
    EXPECT_EQ(lists[1], lists[0]);
    TQCSetOperationMode(Engine(), 0);
}

TEST_F(SnapshotListCommands, RemoteBatchRenameSkipsWhatItCannotRename)
{
    StoreAll({3, 4});
    auto batch = std::make_unique<ZCTQ_SNAPSHOTS_BATCH_INFO>();
    std::memset(batch.get(), 0, sizeof *batch);
    batch->count = 4;
    // 1200 is out of range and 7 is empty; both are skipped and the result stays 0. A single
    // rename of an empty number stores a new snapshot, but the batch does not.
    const int numbers[] = {3, 1200, 7, 4};
    for (int i = 0; i < 4; ++i)
    {
        batch->snapshotNumbers[i] = numbers[i];
        std::snprintf(batch->names[i], sizeof batch->names[i], "Renamed %d", numbers[i]);
    }
    // A name filling its whole field, without a NUL: 64 characters, stored as 63.
    std::memset(batch->names[3], 'x', sizeof batch->names[3]);
    Record({"TQCLogString", "TQCSetSnapshotName"});
    EXPECT_EQ(Frame().DoRenameSnapshot(batch.get()), 0);
    EXPECT_EQ(List(), "3=Renamed 3 4=" + std::string(63, 'x'));
    EXPECT_TRUE(LoggedText("Snapshot index is Not occupied."));
    // One call each for 3 and 4; the skipped entries never reach the engine.
    EXPECT_EQ(Calls("TQCSetSnapshotName"), 2);

    // A count beyond the record's entries reads no further than them; a failed rename stops the batch.
    batch->count = 5000;
    // The first rename fails, its 9 is handed back, and 4 is not tried any more.
    Record({"TQCSetSnapshotName"}, "TQCSetSnapshotName 1 return 9");
    EXPECT_EQ(Frame().DoRenameSnapshot(batch.get()), 9);
    EXPECT_EQ(Calls("TQCSetSnapshotName"), 1);
    EXPECT_EQ(Frame().DoRenameSnapshot(nullptr), 3);
}

TEST_F(SnapshotListCommands, DeleteHandsTheEngineASortedListAndReturnsItsAnswer)
{
    // An empty store is reported with 48 before the numbers are looked at.
    EXPECT_EQ(Frame().DoDeleteSnapshot({1, 2}), 48);
    StoreAll({1, 2, 5, 9});
    Record({"TQCClearMultipleSnapshots"}, "TQCClearMultipleSnapshots 1 return 5");
    EXPECT_EQ(Frame().DoDeleteSnapshot({9, 2, 5}), 5);
    EXPECT_EQ(List(), "1=Snap 1 2=Snap 2 5=Snap 5 9=Snap 9");
    // The list went in as 9, 2, 5 and must reach the engine sorted and followed by its length.
    // When the engine refuses, its 5 is returned and nothing is removed.
    EXPECT_NE(RecordText().find("start TQCClearMultipleSnapshots 1 - [2 5 9] 3\n"), std::string::npos)
        << RecordText();
    Record({"TQCClearMultipleSnapshots"});
    EXPECT_EQ(Frame().DoDeleteSnapshot({9, 2, 5}), 0);
    EXPECT_NE(RecordText().find("start TQCClearMultipleSnapshots 1 - [2 5 9] 3\n"), std::string::npos)
        << RecordText();
    EXPECT_EQ(List(), "1=Snap 1");
    EXPECT_EQ(Frame().DoDeleteSnapshot({}), 0);
    // Still the one call from the deletion above: an empty list ends with 0 before the engine is
    // called.
    EXPECT_EQ(Calls("TQCClearMultipleSnapshots"), 1);
}

// The copies go behind the highest stored number and not next to their sources. With 997 stored,
// only 998 and 999 are left for three copies: OK makes the two that fit, Cancel makes none.
TEST_F(SnapshotListCommands, DuplicateFromTheMenuCopiesWhatFitsAfterTheLastStored)
{
    struct Row
    {
        const char* name;
        int last;   // the highest stored number
        int answer; // of the does-not-fit question; -1 when none is expected
        const char* question;
        const char* copies; // what lies above the last stored number afterwards
    };
    const Row rows[] = {
        {"all fit", 996, -1, "", "997=Snap 0 Copy 998=Snap 1 Copy 999=Snap 2 Copy"},
        {"the third does not fit, OK", 997, wxID_OK, "Snap 2  could not be duplicated.",
         "998=Snap 0 Copy 999=Snap 1 Copy"},
        {"the third does not fit, Cancel", 997, wxID_CANCEL, "Snap 2  could not be duplicated.", ""},
        {"number 999 stored: none fits", 999, wxID_OK, "Snap 0 , Snap 1 , Snap 2  could not be duplicated.",
         ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ClearAll();
        StoreAll({0, 1, 2, row.last});
        SelectRows(0, 2);
        TQDialogSeam seam;
        // Where all copies fit, no answer is queued, and the count of boxes shows that none was
        // asked for.
        if (row.answer != -1)
            seam.Answer("Zefra Trelliq", row.answer);
        EXPECT_EQ(Frame().DoDuplicateSnapshot(), 0);
        ASSERT_EQ(seam.seen().size(), row.answer != -1 ? 1u : 0u);
        if (row.answer != -1)
        {
            EXPECT_EQ(seam.seen()[0].text, row.question);
        }
        std::string above;
        // Only numbers above the last stored one can hold copies; with 999 stored the loop does
        // not run and the text stays empty.
        for (int n = row.last + 1; n < 1000; ++n)
            if (InUse(n))
                above += (above.empty() ? "" : " ") + std::to_string(n) + "=" + Name(n);
        EXPECT_EQ(above, row.copies);
    }
    Pane().ClearSelection();
    TQDialogSeam seam;
    seam.Answer("Zefra Trelliq", wxID_OK);
    EXPECT_EQ(Frame().DoDuplicateSnapshot(), 0);
    ASSERT_EQ(seam.seen().size(), 1u);
    EXPECT_EQ(seam.seen()[0].text, "Please select a snapshot.");
}

// Unlike the menu command, the remote one puts the copy right behind its source and moves the rest
// up by one. Since the shift cannot simply be undone, everything that can refuse the command has
// to be checked before it.
TEST_F(SnapshotListCommands, RemoteDuplicateChecksBeforeItShifts)
{
    struct Row
    {
        const char* name;
        std::vector<int> stored;
        int number;
        int result;
        const char* after; // the list afterwards; empty: as before
        const char* script = "";
    };
    // A full store, where even a valid source has no room left behind it: the same 46 as for a
    // taken number 999.
    std::vector<int> all(1000);
    for (int n = 0; n < 1000; ++n)
        all[size_t(n)] = n;
    // The source must lie below the number of stored snapshots, so 10 of ten is refused with 47,
    // although an insert may use that position. In the row with the empty source, four are stored
    // and 2 passes that test, and only then is the slot found empty, which gives 38.
    const Row rows[] = {
        {"number 2 of ten",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         2,
         0,
         "0=Snap 0 1=Snap 1 2=Snap 2 3=Snap 2 Copy 4=Snap 3 5=Snap 4 6=Snap 5 7=Snap 6 8=Snap 7 9=Snap 8 "
         "10=Snap 9"},
        {"the last stored needs no shift", {0, 1, 2}, 2, 0, "0=Snap 0 1=Snap 1 2=Snap 2 3=Snap 2 Copy"},
        {"number 10 of ten", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, 47, ""},
        {"none stored", {}, 0, 48, ""},
        {"number 1000", {0}, 1000, 37, ""},
        {"number -1", {0}, -1, 37, ""},
        {"an empty source shifts nothing", {0, 1, 3, 4}, 2, 38, ""},
        {"number 999 stored", {0, 1, 2, 999}, 1, 46, ""},
        {"the source's query fails: logged, its answer returned, nothing shifted",
         {0, 1, 2, 3},
         1,
         5,
         "",
         "TQCIsSnapshotInUse 1 return 5"},
        {"all 1,000 stored", all, 500, 46, ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ClearAll();
        for (int n : row.stored)
            Store(n, "Snap " + std::to_string(n));
        // Taken before the script is set, so that the thousand queries do not use up the rule for
        // the first TQCIsSnapshotInUse call.
        const std::string before = List();
        int32_t number = row.number;
        Record({"TQCIsSnapshotInUse", "TQCShiftDownSnapshots", "TQCCopySnapshot", "TQCLogString"},
               row.script);
        EXPECT_EQ(Remote(TQRC_DUPLICATE_SNAPSHOT, &number), row.result);
        // A refused command may have made neither the shift nor the copy.
        if (*row.after == '\0')
        {
            EXPECT_EQ(Calls("TQCShiftDownSnapshots") + Calls("TQCCopySnapshot"), 0);
        }
        EXPECT_EQ(LoggedText("Failed to get snapshot info."), *row.script != '\0');
        // The recorded log and counts are read above this line; from here on List runs its queries
        // without the row's script.
        TQInterposerSetScript("");
        EXPECT_EQ(List(), *row.after != '\0' ? std::string(row.after) : before);
    }
}

TEST_F(SnapshotListCommands, RemoteMoveChecksSourceThenTarget)
{
    StoreAll({0, 1, 2, 3, 4});
    const std::string before = List();
    struct Row
    {
        int from, to, result;
    };
    // With five snapshots stored, source and target must both lie in 0 to 4. The source is looked
    // at first: 5 to 9 is wrong on both counts and gives 49, not 50.
    for (const Row& row : {Row{5, 1, 49}, Row{1, 5, 50}, Row{5, 9, 49}, Row{-1, 1, 49}, Row{1, 1000, 50}})
    {
        SCOPED_TRACE(std::to_string(row.from) + " to " + std::to_string(row.to));
        ZCTQ_RC_MOVE_SNAPSHOT_PARAM move{};
        move.from = row.from;
        move.to = row.to;
        EXPECT_EQ(Remote(TQRC_MOVE_SNAPSHOT, &move), row.result);
        EXPECT_EQ(List(), before);
    }
    // Number 0 is left empty, since the gap at the source is not closed. Numbers 3 and 4 move up
    // to 4 and 5, while 1 and 2 keep their places.
    EXPECT_EQ(Frame().DoSnapshotMove(0, 3), 0);
    // The source makes room at the target: the engine inserts it there.
    EXPECT_EQ(List(), "1=Snap 1 2=Snap 2 3=Snap 0 4=Snap 3 5=Snap 4");
}

// Targets that belong to the selection itself are free to use, because those snapshots move away.
// Selecting 2 to 4 and moving to visible 4 aims at 3, 4 and 5; of these only 5 can hold a snapshot
// outside the selection, so the question names slot 6 alone.
TEST_F(SnapshotListCommands, MoveAsksOnlyAboutNumbersOutsideTheSelection)
{
    struct Row
    {
        const char* name;
        std::vector<int> stored;
        int first, last; // the selection
        int visible;     // the number chosen in the move dialog
        // The collision rows give the index of the button: 0 Cancel, 1 Replace, 2 Insert. Replace
        // drops the snapshots in the way, while Insert pushes them up behind the moved ones: 5 and
        // 6 become 7 and 8.
        int answer;      // of the collision question; -1 when none is expected
        const char* question;
        const char* after; // empty: as before
    };
    const Row rows[] = {
        {"onto two occupied, Replace",
         {0, 1, 5, 6},
         0,
         1,
         6,
         1,
         "Slot <6> is occupied by Snapshot <Snap 5>\nSlot <7> is occupied by Snapshot <Snap 6>\n",
         "5=Snap 0 6=Snap 1"},
        {"onto two occupied, Insert",
         {0, 1, 5, 6},
         0,
         1,
         6,
         2,
         "Slot <6> is occupied by Snapshot <Snap 5>\nSlot <7> is occupied by Snapshot <Snap 6>\n",
         "5=Snap 0 6=Snap 1 7=Snap 5 8=Snap 6"},
        {"onto two occupied, Cancel",
         {0, 1, 5, 6},
         0,
         1,
         6,
         0,
         "Slot <6> is occupied by Snapshot <Snap 5>\nSlot <7> is occupied by Snapshot <Snap 6>\n",
         ""},
        {"overlapping its own numbers", {2, 3, 4}, 2, 4, 4, -1, "", "3=Snap 2 4=Snap 3 5=Snap 4"},
        {"overlapping, one other in the way",
         {2, 3, 4, 5},
         2,
         4,
         4,
         1,
         "Slot <6> is occupied by Snapshot <Snap 5>\n",
         "3=Snap 2 4=Snap 3 5=Snap 4"},
        {"to the first selected", {2, 3}, 2, 3, 3, -1, "", ""},
        {"past number 999 in Setup", {0, 1}, 0, 1, 1000, wxID_OK, "Failed to move selected Snapshot(s)", ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ClearAll();
        for (int n : row.stored)
            Store(n, "Snap " + std::to_string(n));
        Pane().UpdateSnapshotList();
        SelectRows(row.first, row.last);
        const std::string before = List();
        TQDialogSeam seam;
        if (row.answer != -1)
            seam.Answer("Zefra Trelliq", row.answer);
        MoveTo(row.visible, seam);
        EXPECT_EQ(seam.pending(), 0u);
        // The move dialog is the first box seen, so a question or a refusal is the second.
        ASSERT_EQ(seam.seen().size(), row.answer != -1 ? 2u : 1u);
        if (row.answer != -1)
        {
            EXPECT_EQ(seam.seen()[1].text, row.question);
        }
        EXPECT_EQ(List(), *row.after != '\0' ? std::string(row.after) : before);
    }
    // In Show mode the refusal goes to the status bar.
    ClearAll();
    StoreAll({0, 1});
    SelectRows(0, 1);
    TQCSetOperationMode(Engine(), 1);
    TQDialogSeam seam;
    // Visible 1000 is slot 999, so the second of the two selected snapshots would land outside the
    // list. The move is refused as a whole and both stay.
    MoveTo(1000, seam);
    EXPECT_EQ(seam.seen().size(), 1u);
    EXPECT_EQ(Bar().GetAlertText(), "Failed to move selected Snapshot(s)");
    EXPECT_EQ(List(), "0=Snap 0 1=Snap 1");
}

TEST_F(SnapshotListCommands, ImportChecksTheFileBeforeItsDialog)
{
    const tq_test::TQTempFolder& folder = Environment()->Folder();
    StoreAll({0, 1});
    const std::string good = folder / "import-good.tqdb";
    // The session files are made by saving the engine in different states: this one with two
    // snapshots, the next one after the store has been emptied.
    ASSERT_EQ(TQCSaveSession(Engine(), good.c_str(), false, ZCTQ_SESSION_FILE_FORMAT_DATABASE, true, true),
              0);
    ClearAll();
    const std::string empty = folder / "import-empty.tqdb";
    ASSERT_EQ(TQCSaveSession(Engine(), empty.c_str(), false, ZCTQ_SESSION_FILE_FORMAT_DATABASE, true, true),
              0);
    const std::string text = folder / "import-text.tqdb";
    {
        std::FILE* f = std::fopen(text.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("not a session\n", f);
        std::fclose(f);
    }
    // A session of a format this program does not know yet: the good one, relabelled.
    const std::string newer = folder / "import-newer.tqdb";
    ASSERT_TRUE(tq_test::CopyFile(good, newer, 0644));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(newer.c_str(), &db), SQLITE_OK);
        // Only the format version is changed, so the refusal of this file cannot come from its
        // contents. The database is closed before the file is offered for import.
        EXPECT_EQ(sqlite3_exec(db, "UPDATE info SET format_version_major = 2", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string open = folder / "open.tqdb";
    // This file holds no snapshots either. That its row gets the message about the open session
    // shows that the path is compared before the contents are looked at.
    ASSERT_EQ(TQCSaveSession(Engine(), open.c_str(), false, ZCTQ_SESSION_FILE_FORMAT_DATABASE, true, true),
              0);
    // Set directly because the save above goes to the engine and does not tell the frame which
    // file is open.
    Frame().m_strSessionPath = wxString::FromUTF8(open.c_str());

    struct Row
    {
        const char* name;
        std::string path; // chosen in the file dialog; empty: no file dialog expected
        const char* script;
        std::vector<int> stored;
        const char* alert; // the box after the file dialog; empty: none
        bool importDialog;
    };
    // The checks are met in turn: room in the list before the file dialog is even shown, then the
    // path, the file and its version, the snapshots in it, and the engine's opinion on its
    // configuration. Result 35 has a text of its own; another refusal gets the general one.
    const Row rows[] = {
        {"the open session",
         folder / "open.tqdb",
         "",
         {},
         "Snapshot can not be imported from the currently open session. Choose Duplicate Snapshot.",
         false},
        {"no session database", text, "", {}, "", false},
        {"another format version", newer, "", {}, "", false},
        {"no snapshots",
         empty,
         "",
         {},
         "The session you have chosen to import snapshots from, contains no snapshots.",
         false},
        {"other configuration",
         good,
         "TQCCanImportSnapshotFromSession 1 return 35",
         {},
         "The session you have chosen to import snapshots from contains an incompatible configuration to the "
         "currently open session.",
         false},
        {"another refusal",
         good,
         "TQCCanImportSnapshotFromSession 1 return 7",
         {},
         "Snapshot import has failed.",
         false},
        {"a good file", good, "", {}, "", true},
        {"number 999 stored",
         "",
         "",
         {999},
         "Cannot perform your request: there are no available snapshot slots.",
         false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ClearAll();
        for (int n : row.stored)
            Store(n, "Snap " + std::to_string(n));
        Record({"TQCReleaseSnapshotManagerForImport", "TQCLoadSessionForImport"}, row.script);
        TQDialogSeam seam;
        if (!row.path.empty())
        {
            // Copied so that the lambda owns its path and does not refer to the row.
            const std::string path = row.path;
            seam.Answer("wxFileDialog", wxID_OK,
                        [path](wxDialog& d)
                        {
                            auto& files = static_cast<wxFileDialog&>(d);
                            EXPECT_EQ(files.GetMessage(), "Choose a Trelliq Session file to open");
                            EXPECT_EQ(files.GetWildcard(), "Trelliq Session Database (*.tqdb)|*.tqdb");
                            files.SetPath(wxString::FromUTF8(path));
                            // The file dialog may take the new path only after some events have
                            // run, so the action waits until it reads back before the dialog is
                            // ended.
                            PumpUntil([&] { return files.GetPath() == wxString::FromUTF8(path); });
                        });
        }
        if (*row.alert != '\0')
            seam.Answer("Zefra Trelliq", wxID_OK);
        // Cancelled, as the test ends where the import dialog opens. The import handle has to be
        // released on this way out too.
        if (row.importDialog)
            seam.Answer("Import Snapshot", wxID_CANCEL);
        Frame().ImportSnapshot();
        EXPECT_EQ(seam.pending(), 0u);
        EXPECT_EQ(seam.unexpected(), 0u);
        // Adds up the dialogs the row should bring: the file dialog, an alert and the import
        // dialog. The text file and the newer format end after the file dialog with no box of
        // their own.
        const size_t boxes =
            (row.path.empty() ? 0 : 1) + (*row.alert != '\0' ? 1 : 0) + (row.importDialog ? 1 : 0);
        ASSERT_EQ(seam.seen().size(), boxes);
        if (*row.alert != '\0')
        {
            EXPECT_EQ(seam.seen().back().text, row.alert);
        }
        // The import handle, once made, is always released.
        EXPECT_EQ(Calls("TQCReleaseSnapshotManagerForImport"),
                  row.path.empty() || row.path == open || row.path == text || row.path == newer ? 0 : 1);
        // The busy cursor must be off again on each way out, including the early refusals.
        EXPECT_FALSE(wxIsBusy());
    }
}

} // namespace

TQ_MAIN_WITH_APP_ENVIRONMENT(tq_app_test::TQWorkspaceTest::Environment())
