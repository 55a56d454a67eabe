// The main frame's commands that change the snapshot list without storing the racks' state: rename
// (from the pane and in a remote batch), delete, duplicate (from the Edit menu and by remote
// command), move (from the Snapshots menu and by remote command) and import from another session.
#include "app/common/CCustomMsgBoxDlg.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/snapshots/CImportSnapshotDlg.h"
#include "app/snapshots/TQSnapshotReads.h"
#include "app/snapshots/ZCMoveSnapshotDlg.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/texts/TQGuiTexts.h"
#include "app/windows/CStatusBar.h"
#include "engineapi/TQCApi.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>

namespace
{

using tq_snapshots::Engine;

// Snapshot numbers run from 0 to 999 in the code, while the user sees them one higher: number 0 is
// shown as slot 1.
const int kSnapshotCount = 1000;
// The longest name passed to the engine. Both rename paths go through Shortened, so a name of 70
// characters arrives as its first 63.
const size_t kLongestName = 63;
const char* const kCaption = "Zefra Trelliq";
const char* const kInfoFailed = "Failed to get snapshot info.";
const char* const kCopyFailed = "TQCCopySnapshot() failed,Unable to Copy Snapshot";
const char* const kNoFreeSlot = "Cannot perform your request: there are no available snapshot slots.";

bool InRange(int number)
{
    return number >= 0 && number < kSnapshotCount;
}

wxString Shortened(const wxString& name)
{
    return name.length() > kLongestName ? name.Left(kLongestName) : name;
}

int StoredCount()
{
    // The engine's result code is not looked at. If the call leaves the variable alone the answer
    // is 0, which callers treat as an empty list and refuse to work on.
    int stored = 0;
    TQCGetNumOfOccupiedSnapshots(Engine(), &stored);
    return stored;
}

} // namespace

void TrelliqFrm::DoRenameSnapshot(int number, const wxString& name)
{
    // A number outside 0 to 999 is ignored without a message. For other numbers the pane and title
    // are refreshed even after a refused rename, so they show what the engine holds.
    if (!InRange(number))
        return;
    if (TQCSetSnapshotName(Engine(), number, Shortened(name).utf8_str(), false) != 0)
        TQ_SHELL_LOG(Engine(), 3, "TQCSetSnapshotName() failed,Error Storing Snapshot Name");
    if (m_pSnapshotPane != nullptr)
        m_pSnapshotPane->UpdateSnapshotList();
    UpdateApplicationTitle();
}

// Renames several snapshots for a remote command. Entries that cannot be renamed, because the
// number is too large, the query fails or the slot is empty, are skipped. A rename that the engine
// refuses ends the batch with its error code, and names stored before it stay changed.
int TrelliqFrm::DoRenameSnapshot(ZCTQ_SNAPSHOTS_BATCH_INFO* batch)
{
    if (m_pProgressDlg != nullptr)
        return 0;
    if (batch == nullptr)
        return 3;
    // The record holds 1,000 entries; a larger count from outside must not read past them.
    const int count = std::min(std::max(batch->count, 0), kSnapshotCount);
    for (int i = 0; i < count; ++i)
    {
        const int number = batch->snapshotNumbers[i];
        if (number >= kSnapshotCount)
            continue;
        bool inUse = false;
        if (TQCIsSnapshotInUse(Engine(), number, &inUse) != 0)
        {
            TQ_SHELL_LOG(Engine(), 3, kInfoFailed);
            continue;
        }
        // An empty slot is left alone, so a name is not attached to a number that has no snapshot.
        if (!inUse)
        {
            TQ_SHELL_LOG(Engine(), 3, "Snapshot index is Not occupied.");
            continue;
        }
        const wxString name = Shortened(TQFieldText(batch->names[i]));
        const int result = TQCSetSnapshotName(Engine(), number, name.utf8_str(), false);
        if (result != 0)
        {
            TQ_SHELL_LOG(Engine(), 3, "TQCSetSnapshotName() failed,Error setting Snapshot Name");
            TQ_SHELL_LOG(Engine(), 3, "Error setting Snapshot Name.");
            return result;
        }
    }
    if (m_pSnapshotPane != nullptr)
        m_pSnapshotPane->UpdateSnapshotList();
    UpdateApplicationTitle();
    return 0;
}

int TrelliqFrm::DoDeleteSnapshot(const std::vector<int>& numbers)
{
    // With nothing stored the engine is not asked to delete and the peer gets 48. This also
    // happens when the stored count cannot be read, since StoredCount then gives 0.
    if (StoredCount() == 0)
        return 48;
    // A sorted copy is used, because the caller's list is const and may be in any order.
    std::vector<int> sorted(numbers);
    std::sort(sorted.begin(), sorted.end());
    // The engine's answer goes back: a remote delete must not see a failure as success.
    int result = 0;
    // An empty list makes no engine call and returns 0.
    if (!sorted.empty())
        result = TQCClearMultipleSnapshots(Engine(), sorted.data(), static_cast<int>(sorted.size()));
    if (m_pSnapshotPane != nullptr)
    {
        // The selection is cleared before the list is rebuilt, since it may still point at
        // snapshots that no longer exist.
        m_pSnapshotPane->ClearSelection();
        m_pSnapshotPane->UpdateSnapshotList();
        for (int number : sorted)
            m_pSnapshotPane->UpdateNotesArea(number);
    }
    UpdateApplicationTitle();
    return result;
}

int TrelliqFrm::DoDuplicateSnapshot()
{
    wxArrayInt selected;
    if (m_pSnapshotPane != nullptr)
        m_pSnapshotPane->GetSelectedSnapshots(selected, true);
    // Nothing selected, or no pane at all, leads to the alert. The return value is 0 in either
    // case, so it does not tell whether anything was duplicated.
    if (selected.empty())
        ShowAlertBasedOnOperationMode("Please select a snapshot.", "");
    else
        DuplicateSnapshot(selected);
    return 0;
}

void TrelliqFrm::DuplicateSnapshot(const wxArrayInt& numbers)
{
    // The engine's first free number after the highest stored one: 1000 once number 999 is stored
    // (then nothing fits), -1 when it failed.
    int first = -1;
    if (TQCGetLastSnapshotIndex(Engine(), &first) != 0)
        TQ_SHELL_LOG(Engine(), 3, "TQCGetLastSnapshotIndex() failed, Unable to Get Last Non Empty Snapshot");
    if (first < 0)
    {
        ShowAlertBasedOnOperationMode(kNoFreeSlot, "");
        return;
    }
    // The engine takes a plain int pointer, so the selection is copied into a vector, whose
    // elements lie next to each other.
    std::vector<int> list(numbers.begin(), numbers.end());
    const int count = static_cast<int>(list.size());
    // With first at 997 and 5 snapshots selected, 1000 - 997 leaves room for 3, so the last two of
    // the selection are left over. With first at 1000 the result is 0.
    const int fitting = std::max(0, std::min(count, kSnapshotCount - first));
    bool copy = true;
    if (fitting < count)
    {
        wxString names;
        // Collects the names of those that do not fit, from position fitting onwards. Numbers that
        // cannot be read or are empty are left out of the message.
        for (int i = fitting; i < count; ++i)
        {
            ZCTQ_SNAPSHOT_INFO info;
            if (!tq_snapshots::ReadSnapshot(list[i], info, kInfoFailed) || !info.occupied)
                continue;
            const wxString name = TQFieldText(info.name);
            if (!name.empty() && !names.empty())
                names += " , ";
            names += name;
        }
        names += "  could not be duplicated.";
        // OK goes on with the part that fits; Cancel copies nothing at all.
        copy = TQWxMsgBox(names, kCaption, wxOK | wxCANCEL | wxICON_QUESTION, this) == wxOK;
    }
    // The copies go to the free numbers from first upwards. The test for fitting keeps the engine
    // from being called with a count of 0 when the user confirms although nothing fits.
    if (copy && fitting > 0 && TQCCopySnapshot(Engine(), list.data(), fitting, first) != 0)
        TQ_SHELL_LOG(Engine(), 3, kCopyFailed);
    if (m_pSnapshotPane != nullptr)
        m_pSnapshotPane->UpdateSnapshotList();
}

// Duplicates one snapshot into the number right after it, for a remote command. The checks run
// from cheap to specific and each has its own code: 37 for a number out of range, 48 for an empty
// list, 46 for a full one, 47 for a number beyond the stored count and 38 for an empty source.
int TrelliqFrm::DoDuplicateSnapshot(int number)
{
    if (!InRange(number))
        return 37;
    const int stored = StoredCount();
    if (stored == 0)
        return 48;
    if (stored >= kSnapshotCount)
        return 46;
    if (number >= stored)
        return 47;
    // The source is checked before the list is shifted, so an empty number leaves no hole. An
    // unanswered query is logged and leaves the list as it is; the peer is told the engine's answer,
    // so a duplicate that never happened is not reported as done.
    bool inUse = false;
    const int queried = TQCIsSnapshotInUse(Engine(), number, &inUse);
    if (queried != 0)
    {
        TQ_SHELL_LOG(Engine(), 3, kInfoFailed);
        return queried;
    }
    if (!inUse)
        return 38;
    if (number != stored - 1)
    {
        // With gaps in the list the shift would push number 999 out of the list.
        bool lastInUse = false;
        if (TQCIsSnapshotInUse(Engine(), kSnapshotCount - 1, &lastInUse) != 0 || lastInUse)
            return 46;
        // With 10 snapshots stored and number 4 to be duplicated, the snapshots from number 5 on
        // move down by one, and the copy then goes into the freed number 5. If the shift fails,
        // nothing is copied.
        const int shifted = TQCShiftDownSnapshots(Engine(), number + 1, 1);
        if (shifted != 0)
            return shifted;
    }
    const int result = TQCCopySnapshot(Engine(), &number, 1, number + 1);
    if (result != 0)
    {
        TQ_SHELL_LOG(Engine(), 3, kCopyFailed);
        return result;
    }
    // The copy is scrolled into view and then treated by the window like a newly stored snapshot.
    if (m_pSnapshotPane != nullptr)
        m_pSnapshotPane->MakeSnapshotVisible(number + 1);
    UpdateGUIAfterStoreSnapshot(number + 1);
    return 0;
}

void TrelliqFrm::MnuMoveSnapshotTo(wxCommandEvent&)
{
    wxArrayInt selected;
    if (m_pSnapshotPane != nullptr)
        m_pSnapshotPane->GetSelectedSnapshots(selected, true);
    // The inner block destroys the dialog before the engine is called or another message box
    // appears.
    int target = 0;
    {
        ZCMoveSnapshotDlg dialog(this, 1, "Move Snapshot(s)", wxDefaultPosition, wxDefaultSize,
                                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX);
        if (dialog.ShowModal() != wxID_OK)
            return;
        target = dialog.GetTargetSnapshot();
    }
    std::vector<int> list(selected.begin(), selected.end());
    const int count = static_cast<int>(list.size());
    // Nothing selected, or a target equal to the first selected number, counts as nothing to do.
    if (count == 0 || target == list[0])
        return;
    // The whole block has to fit below 1000. Three snapshots may go to 997, since 997 + 3 is 1000,
    // but not to 998.
    if (target + count > kSnapshotCount)
    {
        int mode = -1;
        TQCGetOperationMode(Engine(), &mode);
        // Only mode 0 gets a message box that must be answered. Other modes, and a mode that could
        // not be read, use the status bar, which does not block the user.
        if (mode == 0)
            TQWxMsgBox("Failed to move selected Snapshot(s)", kCaption, wxOK | wxICON_ERROR, this);
        else if (m_pStatusBar != nullptr)
            m_pStatusBar->SetStatusBarAlert("Failed to move selected Snapshot(s)", false,
                                            wxColour(220, 220, 220));
        return;
    }
    // A target number that is itself being moved frees itself: it is no collision.
    wxString collisions;
    for (int i = 0; i < count; ++i)
    {
        const int number = target + i;
        // The binary search needs the list in ascending order. When 5, 6 and 7 move to 6, the
        // targets are 6, 7 and 8, and only 8 has to be checked, because 6 and 7 are themselves
        // being moved.
        if (std::binary_search(list.begin(), list.end(), number))
            continue;
        ZCTQ_SNAPSHOT_INFO info;
        tq_snapshots::ReadSnapshot(number, info, kInfoFailed);
        if (info.occupied)
            collisions += wxString::Format("Slot <%d> is occupied by Snapshot <%s>\n", number + 1,
                                           TQFieldText(info.name));
    }
    bool insert = false;
    if (!collisions.empty())
    {
        wxArrayString buttons;
        buttons.Add("&Cancel");
        buttons.Add("&Replace");
        buttons.Add("&Insert");
        int answer = 0;
        // The custom message box reports its own failure by throwing an unsigned code. The move is
        // then abandoned, because without an answer it is not known what to do with the occupied
        // slots.
        try
        {
            answer = wxCustomMessageBox(this, collisions, kCaption, buttons, 1, 0, TQQuestionIcon(), false,
                                        nullptr, -1, true, true);
        }
        catch (unsigned code)
        {
            wxShowErrMsgOfCustomMessageBox(code);
            return;
        }
        // The answer is the position of the button: 0 cancels, 1 replaces and 2 inserts. Anything
        // but 1 or 2 leaves the list unchanged.
        if (answer != 1 && answer != 2)
            return;
        insert = answer == 2;
    }
    // Insert is true only if the user chose it for occupied slots. If there were no collisions it
    // stays false.
    if (TQCMoveSnapshots(Engine(), list.data(), target, count, insert) != 0)
        return;
    if (m_pSnapshotPane != nullptr)
    {
        // The moved snapshots now stand together: 3 of them moved to 10 occupy 10 to 12, and this
        // range is selected so that the user finds them again.
        m_pSnapshotPane->SelectSnapshots(target, target + count - 1);
        m_pSnapshotPane->UpdateSnapshotList();
    }
    UpdateApplicationTitle();
}

int TrelliqFrm::DoSnapshotMove(int from, int to)
{
    const int stored = StoredCount();
    // Both numbers must lie within the stored count, so with 10 snapshots stored 9 is the highest
    // accepted value. The source is checked first and gives 49, the destination gives 50. A remote
    // move always inserts and asks no question.
    if (!InRange(from) || from > stored - 1)
        return 49;
    if (!InRange(to) || to > stored - 1)
        return 50;
    const int result = TQCMoveSnapshots(Engine(), &from, to, 1, true);
    if (result != 0)
        return result;
    if (m_pSnapshotPane != nullptr)
        m_pSnapshotPane->UpdateSnapshotList();
    return 0;
}

// Opens a second session beside the current one, lets the user pick snapshots from it in a dialog
// and releases it again. Room in the current list is checked first, so the user does not choose a
// file for nothing.
void TrelliqFrm::ImportSnapshot()
{
    int first = -1;
    if (TQCGetLastSnapshotIndex(Engine(), &first) != 0)
    {
        TQ_SHELL_LOG(Engine(), 3, "Failed to get last snapshot index.");
        return;
    }
    // The engine answers 1000 once number 999 is stored: no number is left to import into.
    if (!InRange(first))
    {
        ShowAlertBasedOnOperationMode(kNoFreeSlot, "");
        return;
    }
    wxString path;
    {
        wxFileDialog dialog(wxTheApp->GetTopWindow(), "Choose a Trelliq Session file to open", "", "",
                            wxString::Format("%s (*.%s)|*.%s", "Trelliq Session Database", "tqdb", "tqdb"),
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (dialog.ShowModal() != wxID_OK)
            return;
        path = dialog.GetPath();
    }
    // The paths are compared as plain text. An untitled session has an empty path and so matches
    // no chosen file.
    if (path == m_strSessionPath)
    {
        ShowAlertBasedOnOperationMode(
            "Snapshot can not be imported from the currently open session. Choose Duplicate Snapshot.",
            "Cannot import Snapshot from the currently open Session. Please use Duplicate Snapshot.");
        return;
    }
    wxBeginBusyCursor();
    void* import = nullptr;
    TQCLoadSessionForImport(Engine(), &import, path.utf8_str());
    // Success is judged by the handle, which was set to null before the call. Without a handle
    // there is nothing to release, but the busy cursor still has to be ended on this way out.
    if (import == nullptr)
    {
        wxEndBusyCursor();
        return;
    }
    switch (TQCCanImportSnapshotFromSession(Engine(), import))
    {
    // The braces end the dialog's life before the imported session is released below, because the
    // dialog was given that handle and must not outlive it.
    case 0:
    {
        CImportSnapshotDlg dialog(import, this, 1, "Import Snapshot", wxDefaultPosition, wxDefaultSize,
                                  wxDEFAULT_DIALOG_STYLE);
        if (dialog.ShowModal() == wxID_OK && m_pSnapshotPane != nullptr)
            m_pSnapshotPane->UpdateSnapshotList();
        break;
    }
    case 35:
        ShowAlertBasedOnOperationMode("The session you have chosen to import snapshots from contains an "
                                      "incompatible configuration to the currently open session.",
                                      "Cannot import Snapshot from the selected Session file. Configuration "
                                      "mismatch.");
        break;
    case 34:
        ShowAlertBasedOnOperationMode("The session you have chosen to import snapshots from, contains no "
                                      "snapshots.",
                                      "Selected Session does not contain any Snapshots to import.");
        break;
    default:
        ShowAlertBasedOnOperationMode("Snapshot import has failed.", "");
        break;
    }
    // All branches of the switch leave with break and not with return, so the handle is released
    // and the busy cursor ended once for each of them. A new case must do the same.
    TQCReleaseSnapshotManagerForImport(Engine(), import);
    wxEndBusyCursor();
}
