// The main frame's snapshot commands: store, store as and store here, the remote store-as and
// insert, recall (directly, previous and next), the question before a changed snapshot is left,
// the engine's restore notification (paste, undo and redo of snapshots), and the snapshot pane's
// show/hide and global paste mode.
#include "app/common/CCustomMsgBoxDlg.h"
#include "app/controls/ZCCustomMenuBar.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/snapshots/CStoreAsSnapDlg.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/texts/TQGuiTexts.h"
#include "app/workspace/CTrelliqContainer.h"
#include "engineapi/TQCApi.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstring>

namespace
{

// Numbers run from 0 to 999 in the code and are shown one higher to the user. The value 1000
// itself also has a meaning: HandleRestoreSnapshotCallback takes a record with that index as one
// to paste.
const int kSnapshotCount = 1000;
const char* const kCaption = "Zefra Trelliq";

// Null while there is no application object, so callers hand the result on without testing
// gpTheApp for the engine call.
void* Core()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

// Turns away 1000 as well as the -1 that this code uses for "no snapshot", so a number that passes
// can index a table of kSnapshotCount entries.
bool InRange(int number)
{
    return number >= 0 && number < kSnapshotCount;
}

// The record zero-filled, then the engine's answer; false (logged) when the engine failed.
bool ReadInfo(int number, ZCTQ_SNAPSHOT_INFO& info, const char* failure)
{
    // Callers such as DoStoreSnapshot go on after a failed read. Zeroing first means that a call
    // which wrote nothing leaves an empty name and index 0, not leftover stack bytes, for their
    // question text.
    std::memset(&info, 0, sizeof info);
    if (TQCGetSnapshotInfo(Core(), number, &info) == 0)
        return true;
    TQ_SHELL_LOG(Core(), 3, failure);
    return false;
}

wxString InfoName(const ZCTQ_SNAPSHOT_INFO& info)
{
    return TQFieldText(info.name);
}

const char* const kInfoFailed = "TQCGetSnapshotInfo() failed, Error retrieving snapshot info";

} // namespace

void TrelliqFrm::MnuStoreSnapshotClick(wxCommandEvent&)
{
    // True asks for the overwrite question; OkayToDiscardDirtySnapshot passes false because its
    // own question has been answered by then.
    DoStoreSnapshot(true);
}

void TrelliqFrm::MnuStoreSnapshotAsClick(wxCommandEvent& event)
{
    // One handler serves two commands, told apart by the string attached to the event. The cast
    // gives null for no object or one of another class, and both cases go to the Store As dialog.
    auto* data = dynamic_cast<wxStringClientData*>(event.GetClientObject());
    if (data != nullptr && data->GetData() == "Store Here")
        DoStoreHereSnapshot();
    else
        DoStoreAsSnapshot(-1, "", false);
}

void TrelliqFrm::MnuOpenSnapshotWinClick(wxCommandEvent&)
{
    if (m_pSnapshotPane == nullptr || m_pRackContainer == nullptr)
        return;
    ToggleSnapshotPane(!m_pSnapshotPane->IsShown());
    Layout();
    Refresh(true, nullptr);
}

void TrelliqFrm::MnuRecallPrev(wxCommandEvent&)
{
    // The progress dialog pointer doubles as a busy flag: while it is set, a recall from the menu
    // is dropped, not queued.
    if (m_pProgressDlg == nullptr)
        DoRecallPrev();
}

void TrelliqFrm::MnuRecallNext(wxCommandEvent&)
{
    if (m_pProgressDlg == nullptr)
        DoRecallNext();
}

void TrelliqFrm::MnuPropagateMode(wxCommandEvent&)
{
    if (m_pProgressDlg != nullptr || m_pMenuBar == nullptr)
        return;
    wxMenuItem* item = m_pMenuBar->FindItem(1046);
    if (item == nullptr)
        return;
    // The menu item's check mark is the source of the mode. It is passed to the frame first, and
    // the pane's button is updated after that so that it can follow the new state.
    const bool on = item->IsChecked();
    item->Check(on);
    SetPropagateMode(on);
    if (m_pSnapshotPane != nullptr)
        m_pSnapshotPane->UpdatePropagateButtonState();
}

// Stores the changes into the current snapshot. The result is 0 when nothing was changed, when the
// user says no and when the Store As dialog took over; otherwise it is the answer of
// TQCStoreSnapshot.
int TrelliqFrm::DoStoreSnapshot(bool confirm)
{
    // With -1 as the start value, a failed query that writes nothing is handled like "no current
    // snapshot" and leads to the Store As dialog.
    int current = -1;
    bool dirty = false;
    if (TQCGetCurrentSnapshot(Core(), &current, &dirty) != 0)
        TQ_SHELL_LOG(Core(), 3, "TQCGetCurrentSnapshot() failed, Error retrieving current snapshot");
    if (current == -1)
    {
        DoStoreAsSnapshot(-1, "", false);
        UpdateApplicationTitle();
        return 0;
    }
    if (!dirty)
        return 0;
    // The question belongs to config mode. In the other mode the store goes ahead at once, even
    // when the caller asked for confirmation.
    if (confirm && gpTheApp->IsConfigMode())
    {
        ZCTQ_SNAPSHOT_INFO info;
        ReadInfo(current, info, kInfoFailed);
        // The index counts from 0 and is padded to four digits, so index 4 reads 0005 in the
        // question.
        const wxString question = wxString::Format("Are you sure you want to overwrite snapshot %04d/%s?",
                                                   info.index + 1, InfoName(info));
        if (TQWxMsgBox(question, kCaption, wxYES_NO | wxYES_DEFAULT | wxICON_QUESTION, this) != wxYES)
        {
            UpdateApplicationTitle();
            return 0;
        }
    }
    StartProgressBar("Storing Snapshot...", "Please wait while snapshot is being stored.");
    // The engine's answer goes back to the caller: a remote store must not see a failure as success.
    const int result = TQCStoreSnapshot(Core(), current);
    if (result != 0)
        TQ_SHELL_LOG(Core(), 3, "TQCStoreSnapshot() failed, Error storing snapshot info");
    if (m_pSnapshotPane != nullptr)
        m_pSnapshotPane->UpdateSnapshotList();
    if (m_pProgressDlg != nullptr)
        delete m_pProgressDlg;
    // The pointer must be null again here: the recall and store-as methods return at once while it
    // is set, so a stale value would block them and leave a dangling pointer.
    m_pProgressDlg = nullptr;
    UpdateApplicationTitle();
    return result;
}

// The number -1 opens the dialog, and that path returns 0. Any other number comes from a caller
// that has already chosen: it is stored without a dialog and the result of StoreSnapshot is
// returned, or 0 for a number out of range.
int TrelliqFrm::DoStoreAsSnapshot(int number, const char* name, bool flag)
{
    if (m_pProgressDlg != nullptr)
        return 0;
    if (number == -1)
    {
        CStoreAsSnapDlg dialog(this, 1, "Store As", wxDefaultPosition, wxDefaultSize,
                               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER |
                                   wxDIALOG_NO_PARENT);
        int chosen = -1;
        // One selected row is a clear proposal for the dialog. With none or several, -1 is passed
        // on, and rows[0] is not read from a list that may be empty.
        if (m_pSnapshotPane != nullptr && m_pSnapshotPane->GetSelectedSnapshotsCount() == 1)
        {
            wxArrayInt rows;
            m_pSnapshotPane->GetSelectedSnapshots(rows, true);
            chosen = rows[0];
        }
        dialog.SetDefaultSnapshot(chosen);
        // Idle processing is held off while the modal dialog runs. The earlier value is put back
        // instead of plain false, so a caller that had already prevented it keeps its setting.
        const bool previous = m_bIdleProcessingPrevented;
        m_bIdleProcessingPrevented = true;
        const int answer = dialog.ShowModal();
        PreventIdleProcessing(previous);
        if (answer == wxID_OK)
        {
            wxString typed;
            int target = -1;
            dialog.GetSnapshotNameAndNumber(typed, target);
            if (m_pSnapshotPane != nullptr)
                m_pSnapshotPane->MakeSnapshotVisible(target);
            StoreSnapshot(target, typed, flag);
            UpdateGUIAfterStoreSnapshot(target);
        }
        return 0;
    }
    if (!InRange(number))
        return 0;
    // The row is brought into view before the store; UpdateGUIAfterStoreSnapshot then refreshes
    // the list and selects it.
    if (m_pSnapshotPane != nullptr)
        m_pSnapshotPane->MakeSnapshotVisible(number);
    const int result = StoreSnapshot(number, TQFieldText(name != nullptr ? name : "", TQC_NAME_SIZE), flag);
    UpdateGUIAfterStoreSnapshot(number);
    return result;
}

void TrelliqFrm::DoStoreHereSnapshot()
{
    // Exactly one selected row is required, as it names the slot to be written and rows[0] is read
    // below without a further check.
    if (m_pSnapshotPane == nullptr || m_pSnapshotPane->GetSelectedSnapshotsCount() != 1)
        return;
    wxArrayInt rows;
    m_pSnapshotPane->GetSelectedSnapshots(rows, true);
    const int number = rows[0];
    StoreSnapshot(number, "Untitled", false);
    UpdateGUIAfterStoreSnapshot(number);
    // The pane's rename, so that the user types the new snapshot's name at once.
    TQWxSendCustomEvent(m_pSnapshotPane, wxEVT_COMMAND_MENU_SELECTED, 6027, nullptr);
}

// Replaces a slot in three steps: read the old note, clear the slot, add the snapshot under the
// new name with that note. Storing "Verse" over a slot named "Intro" therefore changes the name
// and content but keeps the note.
int TrelliqFrm::StoreSnapshot(int number, const wxString& name, bool flag)
{
    if (!InRange(number))
        return 0;
    ZCTQ_SNAPSHOT_INFO info;
    // An empty slot or a failed read that writes nothing leaves the zeros, and the new snapshot
    // then gets an empty note.
    std::memset(&info, 0, sizeof info);
    TQCGetSnapshotInfo(Core(), number, &info);
    // The note is copied before the clear removes its slot. The length is bounded by the field,
    // since a note that fills it completely may have no terminator; the string supplies one for
    // the engine call.
    const std::string note(info.note, strnlen(info.note, sizeof info.note));
    // A failed clear leaves the old snapshot in place: adding over it would fail or mix the two.
    int result = TQCClearSnapshot(Core(), number);
    if (result != 0)
    {
        TQ_SHELL_LOG(Core(), 3, "TQCClearSnapshot() failed, Error clearing  snapshot");
        return result;
    }
    // The flag passes through unchanged: DoInsertSnapshot sends true, while the menu commands and
    // the batch store send false.
    result = TQCAddNewSnapshot(Core(), number, name.utf8_str(), note.c_str(), flag);
    if (result != 0)
        TQ_SHELL_LOG(Core(), 3, "TQCSetSnapshotName() failed, Error storing snapshot name");
    return result;
}

void TrelliqFrm::UpdateGUIAfterStoreSnapshot(int number)
{
    if (m_pSnapshotPane != nullptr)
    {
        // The list is refreshed before the selection, so that the number is selected in a list
        // that already contains the new snapshot.
        m_pSnapshotPane->UpdateSnapshotList();
        m_pSnapshotPane->SelectSnapshot(number);
    }
    UpdateApplicationTitle();
    // The grid takes the keys only where the user sees it: a hidden pane's grid would swallow them.
    if (m_pSnapshotPane != nullptr && m_pSnapshotPane->IsShown() &&
        m_pSnapshotPane->GetSelectedSnapshotsCount() > 0)
        m_pSnapshotPane->SetFocusOnSnapshot();
}

// Stores a batch of names and numbers without asking. One bad entry does not stop the rest: the
// result is the last non-zero store code, so stores answering 0, 5, 0 give 5.
int TrelliqFrm::DoStoreAsSnapshot(ZCTQ_SNAPSHOTS_BATCH_INFO* batch)
{
    if (m_pProgressDlg != nullptr)
        return 0;
    if (batch == nullptr)
        return 3;
    // The record holds at most 1,000 entries, whatever its count says.
    const int count = std::max(0, std::min(int(batch->count), kSnapshotCount));
    int result = 0;
    for (int i = 0; i < count; ++i)
    {
        const int number = batch->snapshotNumbers[i];
        int occupied = 0;
        // An entry that is out of range or turned down by the check is passed over without
        // changing the result. The range test comes first, so the check is not called with a wild
        // number.
        if (!InRange(number) || VerifiedSnapshotIndexForConsole(number, occupied) != 0)
            continue;
        if (m_pSnapshotPane != nullptr)
            m_pSnapshotPane->MakeSnapshotVisible(number);
        const int stored = StoreSnapshot(number, TQFieldText(batch->names[i]), false);
        if (stored != 0)
            result = stored;
    }
    // One refresh after the loop is enough for the whole batch.
    if (m_pSnapshotPane != nullptr)
        m_pSnapshotPane->UpdateSnapshotList();
    UpdateApplicationTitle();
    return result;
}

// Makes room at the number when needed, then stores there through DoStoreAsSnapshot. It answers 37
// for a number out of range and 46 when the shift has no room; a failed check or shift returns its
// own code, and nothing is stored.
int TrelliqFrm::DoInsertSnapshot(int number, const char* name)
{
    if (!InRange(number))
        return 37;
    int occupied = 0;
    int result = VerifiedSnapshotIndexForConsole(number, occupied);
    if (result != 0)
        return result;
    if (occupied > 0 && number != occupied)
    {
        // The shift moves every snapshot from the number on by one: with the last number taken (a
        // list with gaps) that one would leave the list, so the insert is refused as for a full list.
        bool lastInUse = false;
        // A failed query counts as taken: without knowing that number 999 is free, the shift is
        // not risked.
        if (TQCIsSnapshotInUse(Core(), kSnapshotCount - 1, &lastInUse) != 0 || lastInUse)
            return 46;
        // Inserting at 10 moves 10 to 11, 11 to 12 and so on up to 998 to 999, which leaves 10
        // free for the store below.
        result = TQCShiftDownSnapshots(Core(), number, 1);
        if (result != 0)
            return result;
    }
    return DoStoreAsSnapshot(number, name, true);
}

// True means that the caller may leave the current snapshot. The answer is more than a question:
// depending on the button, the snapshot has been recalled or stored by the time this returns.
bool TrelliqFrm::OkayToDiscardDirtySnapshot(bool)
{
    int current = -1;
    bool dirty = false;
    if (TQCGetCurrentSnapshot(Core(), &current, &dirty) != 0)
        TQ_SHELL_LOG(Core(), 3, "TQCGetCurrentSnapshot() failed, Unable to Get Current Snapshot");
    if (current < 0 || !dirty)
        return true;
    int mode = -1;
    if (TQCGetOperationMode(Core(), &mode) != 0)
    {
        TQ_SHELL_LOG(Core(), 3, "Failed to get current Operation Mode");
        return false;
    }
    // Mode 1, the one the Show command sets, goes on without a question, and the unsaved changes
    // are given up.
    if (mode == 1)
        return true;
    // Mode 0 is the one in which the question is asked; a mode other than 0 and 1 counts as a
    // refusal.
    if (mode != 0)
        return false;
    ZCTQ_SNAPSHOT_INFO info;
    ReadInfo(current, info, kInfoFailed);
    const wxString question = wxString::Format("Do you want to store %04d/%s snapshot before proceeding?",
                                               info.index + 1, InfoName(info));
    wxArrayString buttons;
    buttons.Add("&Don't Store");
    buttons.Add("&Cancel");
    buttons.Add("&Store");
    int answer = -1;
    const bool previous = m_bIdleProcessingPrevented;
    m_bIdleProcessingPrevented = true;
    // The message box can throw an unsigned code. Both ways out must put the idle setting back, or
    // idle processing would stay in the state set for the dialog.
    try
    {
        answer = wxCustomMessageBox(this, question, kCaption, buttons, 2, 1, TQQuestionIcon(), false, nullptr,
                                    -1, true, true);
    }
    catch (unsigned code)
    {
        PreventIdleProcessing(previous);
        wxShowErrMsgOfCustomMessageBox(code);
        return false;
    }
    PreventIdleProcessing(previous);
    // The answer is the position in the button list: 0 is Don't Store, 2 is Store. Cancel, which
    // is 1, and the initial -1 both end in the default and keep the caller from going on.
    switch (answer)
    {
    case 0:
        // Recalling the current snapshot replaces the changes with its stored state. The question
        // must be skipped here, because the snapshot is still dirty and DoRecallSnapshot would
        // call this method again.
        DoRecallSnapshot(current, true);
        return true;
    case 2:
        DoStoreSnapshot(false);
        return true;
    default:
        return false;
    }
}

// Returns 37 for a number out of range and 38 for a slot that is empty or cannot be checked. A 0
// does not prove that a recall took place: it is also the answer while busy and when the user
// cancels.
int TrelliqFrm::DoRecallSnapshot(int number, bool skipQuestion)
{
    if (m_pProgressDlg != nullptr)
        return 0;
    if (!InRange(number))
        return 37;
    // The question comes before the slot is examined, so a changed snapshot may be stored or reset
    // even if the wanted slot then turns out to be empty.
    if (!skipQuestion && !OkayToDiscardDirtySnapshot(false))
    {
        UpdateApplicationTitle();
        return 0;
    }
    bool inUse = false;
    const int probe = TQCIsSnapshotInUse(Core(), number, &inUse);
    if (probe != 0)
        TQ_SHELL_LOG(Core(), 3, "TQCIsSnapshotInUse() failed, Unable to Get Snapshot in use");
    if (probe != 0 || !inUse)
    {
        ShowAlertBasedOnOperationMode(
            wxString::Format("There is no snapshot stored in slot number %d.", number + 1), wxString());
        return 38;
    }
    {
        // The block limits the busy cursor to the recall and the list update; it is gone before
        // the title is written.
        wxBusyCursor busy;
        if (TQCRecallSnapshot(Core(), number) != 0)
            TQ_SHELL_LOG(Core(), 3, "TQCRecallSnapshot() failed, Error retrieving snapshot");
        if (m_pSnapshotPane != nullptr)
            m_pSnapshotPane->UpdateSnapshotList();
    }
    UpdateApplicationTitle();
    return 0;
}

namespace
{

// The first stored number from `from` towards `to` (both included), -1 when none; a number the
// engine cannot tell about is skipped.
int FirstStored(int from, int to)
{
    // The direction follows from the two ends, and the loop stops one step past the last number.
    // FirstStored(5, 0) tries 5, 4, 3, 2, 1, 0 and ends at -1; with equal ends the one number is
    // tried once.
    const int step = from <= to ? 1 : -1;
    for (int n = from; n != to + step; n += step)
    {
        bool inUse = false;
        if (TQCIsSnapshotInUse(Core(), n, &inUse) != 0)
        {
            TQ_SHELL_LOG(Core(), 3, "Failed to get snapshot info.");
            continue;
        }
        if (inUse)
            return n;
    }
    return -1;
}

// Recall Previous or Next: the nearest stored number below or above the current snapshot.
void RecallNeighbour(TrelliqFrm& frame, bool next)
{
    if (frame.m_pProgressDlg != nullptr)
        return;
    int current = -1;
    if (TQCGetCurrentSnapshot(Core(), &current, nullptr) != 0)
        TQ_SHELL_LOG(Core(), 3, "TQCGetCurrentSnapshot() failed, Unable to Retrieve Current Snapshot");
    if (current < 0)
    {
        frame.ShowAlertBasedOnOperationMode("Current snapshot not found", wxString());
        return;
    }
    int found = -1;
    // The limits matter because FirstStored picks its direction from its arguments. From 999, the
    // call would be (1000, 999): it would run downwards, ask for the invalid 1000 and then find
    // the current snapshot itself. At 0 the same would happen with -1.
    if (next && current < kSnapshotCount - 1)
        found = FirstStored(current + 1, kSnapshotCount - 1);
    else if (!next && current > 0)
        found = FirstStored(current - 1, 0);
    if (found < 0)
        frame.ShowAlertBasedOnOperationMode(next ? "Next snapshot not found" : "Previous snapshot not found",
                                            wxString());
    else
        frame.DoRecallSnapshot(found, false);
}

} // namespace

void TrelliqFrm::DoRecallPrev()
{
    RecallNeighbour(*this, false);
}

void TrelliqFrm::DoRecallNext()
{
    RecallNeighbour(*this, true);
}

// The number is both input and output. On a no it moves to the following slot, which is also
// remembered as the next target; on a yes it stays as it is.
bool TrelliqFrm::OkayToOverWriteSnapshot(const char* name, int* number)
{
    if (!gpTheApp->IsConfigMode())
        return true;
    wxString question = "You have chosen to store the snapshot to an occupied slot. Would you like to "
                        "overwrite existing snapshot number ";
    question += wxString::Format(" %d", *number + 1);
    question += " ( ";
    question += TQFieldText(name != nullptr ? name : "", TQC_NAME_SIZE);
    question += " ) ";
    question += " ? ";
    if (TQWxMsgBox(question, kCaption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, nullptr) == wxNO)
    {
        *number += 1;
        // Declining slot 5 makes 6 the target. The caller gives up on this record with 13, and a
        // later callback starts from 6.
        m_nLastRestoredSnapshot = *number;
        return false;
    }
    return true;
}

// Serves both paste and undo or redo. A record with index 1000 has no slot of its own and takes
// the remembered target; one with another index goes back to that index. A null record gives 3, a
// refused target 13.
int TrelliqFrm::HandleRestoreSnapshotCallback(void* snapshotData)
{
    auto* record = static_cast<ZCTQ_SNAPSHOT_INFO*>(snapshotData);
    if (record == nullptr)
        return 3;
    int current = -1;
    if (TQCGetCurrentSnapshot(Core(), &current, nullptr) != 0)
        TQ_SHELL_LOG(Core(), 3, "TQCGetCurrentSnapshot() failed, Unable to Retrieve Current Snapshot");
    int target = m_nLastRestoredSnapshot;
    // The target can reach 1000, because each paste moves it on by one and a paste into 999 leaves
    // it there.
    if (target >= kSnapshotCount)
    {
        ShowAlertBasedOnOperationMode("Cannot perform your request: there are no available snapshot slots at "
                                      "the selected location in the list. Please select another location "
                                      "and retry.",
                                      "Error: reached end of snapshot list.");
        return 13;
    }
    if (InRange(target))
    {
        ZCTQ_SNAPSHOT_INFO info;
        ReadInfo(target, info, "TQCGetSnapshotInfo() failed, Error retrieving snapshot info.");
        if (target == current)
        {
            // The target moves on although nothing was pasted, so that a further attempt does not
            // meet the current snapshot again.
            m_nLastRestoredSnapshot = target + 1;
            ShowAlertBasedOnOperationMode("Pasting over the currently recalled snapshot is not allowed.",
                                          wxString());
            return 13;
        }
        if (info.occupied)
        {
            if (!OkayToOverWriteSnapshot(info.name, &target))
                return 13;
            // The engine takes a list of numbers with its length; the address of the target serves
            // as a list of one.
            TQCClearMultipleSnapshots(Core(), &target, 1);
        }
    }
    bool paste = false;
    if (record->index == kSnapshotCount && InRange(target))
    {
        record->index = target;
        // Moving the target on lets several pasted records fill neighbouring slots: with target 7,
        // three of them go to 7, 8 and 9 if those are free.
        m_nLastRestoredSnapshot = target + 1;
        paste = true;
    }
    if (TQCRestoreSnapshot(Core(), record->index, record->content, paste) != 0)
        TQ_SHELL_LOG(Core(), 3, "TQCRestoreSnapshot() failed,Error restoring snapshot info");
    // The current number is read again because the restore may have changed it, and the comparison
    // below needs the value after the restore.
    const int result = TQCGetCurrentSnapshot(Core(), &current, nullptr);
    if (result != 0)
        TQ_SHELL_LOG(Core(), 3, "TQCGetCurrentSnapshot() failed, Unable to Retrieve Current Snapshot");
    // A restore into the current slot changes what is stored there, so it is recalled to bring it
    // into use. If the current number is -1, the range check in DoRecallSnapshot ends the call.
    if (record->index == current || record->index == -1)
        DoRecallSnapshot(current, false);
    if (m_pSnapshotPane != nullptr)
    {
        m_pSnapshotPane->UpdateSnapshotList();
        m_pSnapshotPane->UpdateNotesArea(record->index);
    }
    UpdateApplicationTitle();
    return result;
}

// The caller's array must have room for 1000 flags, one for each snapshot number. They are cleared
// before the pane is looked at, so without a pane the answer is "none selected", not old values.
void TrelliqFrm::GetSelectedSnapshots(bool* selected)
{
    if (selected == nullptr)
        return;
    std::fill(selected, selected + kSnapshotCount, false);
    if (m_pSnapshotPane == nullptr)
        return;
    wxArrayInt rows;
    m_pSnapshotPane->GetSelectedSnapshots(rows, true);
    for (int row : rows)
        if (InRange(row))
            selected[row] = true;
}
