// The main window's Edit commands and the rack commands of its Audio menu: add racks, auto-route,
// undo and redo, cut, copy, paste, duplicate and delete of the Edit target (racks, the selected
// plug-in or snapshots), select and deselect all, and the selected racks' active, bypass and mute.
// In Show mode the commands that change racks or plug-ins, or go through the clipboard, are refused
// here, before any engine call: the engine itself refuses nothing by mode.
#include "app/common/CCustomMsgBoxDlg.h"
#include "app/controls/ZCCustomMenuBar.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/texts/TQGuiTexts.h"
#include "app/workspace/CIORail.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CRackWrapperCntBar.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "app/workspace/ZCOverviewPanel.h"
#include "engineapi/TQCApi.h"

#include <wx/menu.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

const int kSlotLimit = 65; // 64 racks and the empty slot after them
const int kPropagateOn = 8;
const int kUndoId = 1032;
const int kRedoId = 1033;

void* Engine()
{
    // The pointer is read anew at each call, so no copy of it is kept here. Without an application
    // object the result is null, and that null is what the engine calls below then receive.
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

int ViewMode()
{
    // Without an application object the view counts as normal, so Select All and the scrolling
    // after an undo take their normal-view branch.
    return gpTheApp != nullptr ? gpTheApp->m_nViewMode : TRELLIQVIEW_MODE_NORMAL;
}

// Show mode is the value 1 of the engine's operation mode. A query that fails gives false, the
// same answer as any other mode, so callers cannot tell the two apart.
bool InShowMode()
{
    int mode = 0;
    return TQCGetOperationMode(Engine(), &mode) == 0 && mode == 1;
}

// A command that Show mode does not allow: logged, nothing shown, nothing changed.
bool RefusedInShowMode(const char* command)
{
    // Outside Show mode this returns without logging. Callers put it after their checks for an
    // empty target, because calling it in Show mode already writes the log line.
    if (!InShowMode())
        return false;
    TQ_SHELL_LOG(Engine(), 2, wxString(command) + " is not allowed in Show mode.");
    return true;
}

// The text fields keep their own cut, copy, paste and delete.
bool TextFieldHasFocus()
{
    // With no focused window the cast yields null, so the command goes on to the racks, plug-in or
    // snapshots. Classes derived from wxTextCtrl count as text fields too.
    return wxDynamicCast(wxWindow::FindFocus(), wxTextCtrl) != nullptr;
}

// The captions whose undo or redo rebuilds rack slots.
const char* const gCommandListToFreezeContainer[] = {"Paste Rack(s)", "Cut Rack(s)", "Duplicate Rack(s)",
                                                     "Add Rack(s)", "Delete Rack(s)"};

// A substring test, because the captions passed in carry "Undo " or "Redo " in front and a tab
// with the shortcut behind. An exact comparison would never match.
bool ContainsAny(const wxString& caption, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (caption.Contains(name))
            return true;
    return false;
}

} // namespace

CTrelliqView* TrelliqFrm::RackView() const
{
    return m_pRackContainer != nullptr ? m_pRackContainer->m_pTrelliqView : nullptr;
}

// Collects the selected slots in ascending order, leaving out the empty slot even if it is marked
// as selected. Paste relies on the order: it takes the last element as the lowest selected rack on
// the list and inserts after it.
std::vector<int> TrelliqFrm::SelectedRackSlots() const
{
    std::vector<int> slots;
    CTrelliqView* view = RackView();
    if (view == nullptr)
        return slots;
    for (int slot = 0; slot < view->GetSlotCount(); ++slot)
    {
        CRackWrapper* strip = view->GetRackWrapper(slot);
        if (strip != nullptr && strip->IsSelected() && !strip->IsEmptySlot())
            slots.push_back(slot);
    }
    return slots;
}

// Builds the menu caption from the engine's name for the step, for example "Undo Cut Rack(s)" plus
// a tab and "Ctrl+Z". UndoOrRedo also reads this caption to decide about Show mode, freezing and
// scrolling, so its wording steers behaviour as well as display.
wxString TrelliqFrm::BuildUndoRedoLabel(bool redo)
{
    char undoName[256] = {0};
    char redoName[256] = {0};
    bool canUndo = false;
    bool canRedo = false;
    if (TQCGetUndoInfo(Engine(), undoName, redoName, &canUndo, &canRedo) != 0)
    {
        // After a failed query both names are emptied, so the caption falls back to the bare verb
        // and its shortcut.
        undoName[0] = '\0';
        redoName[0] = '\0';
    }
    const wxString name = redo ? TQFieldText(redoName) : TQFieldText(undoName);
    return wxString(redo ? "Redo" : "Undo") + (name.empty() ? wxString() : " " + name) +
           (redo ? "\tShift+Ctrl+Z" : "\tCtrl+Z");
}

// Names the Edit target, or gives an empty string when there is none, which callers take as
// "nothing to do". The words are more than display text: Cut builds its undo name from them, Cut
// and Delete compare against them, and UndoOrRedo searches captions for names such as "Cut
// Rack(s)". Changing a word here means changing those places too.
wxString TrelliqFrm::GetTextForSelectedItem()
{
    switch (m_pRackContainer != nullptr ? m_pRackContainer->m_nSelectedItemForCopy : ZCClipboardType_Empty)
    {
    case ZCClipboardType_Plugin:
        return "Plug-in";
    case ZCClipboardType_Snapshots:
        return "Snapshot(s)";
    case ZCClipboardType_Racks:
        return "Rack(s)";
    default:
        return wxString();
    }
}

// Tells whether undoing or redoing the captioned step rebuilds rack slots, in which case
// UndoOrRedo holds back painting. A plug-in or snapshot step such as "Cut Plug-in" matches no
// entry and runs unfrozen.
bool TrelliqFrm::ShouldFreezeContainer(const wxString& caption)
{
    for (const char* name : gCommandListToFreezeContainer)
        if (caption.Contains(name))
            return true;
    return false;
}

// Returns true when the command may go ahead. The count is queried before the kind is looked at,
// so a failed query stops the command for snapshots as well.
bool TrelliqFrm::ConfirmOperationOnSelectedItems(int kind)
{
    int stored = 0;
    if (TQCGetNumOfOccupiedSnapshots(Engine(), &stored) != 0)
    {
        TQ_SHELL_LOG(Engine(), 3, "Failed to get number of occupied snapshots.");
        return false;
    }
    // With fewer than two stored snapshots there is no other snapshot to affect, and a command on
    // snapshots themselves needs no such warning. Both pass without a question.
    if (stored < 2 || kind == ZCClipboardType_Snapshots)
        return true;
    return gpTheApp->WarnUserOnConfigChange(
        "This operation will affect all your snapshots. \n\n Do you want to "
        "proceed?");
}

// Returns the engine's result, where 0 is success. It also returns 0 when there is no container,
// no target or no selected rack, so 0 does not prove that the clipboard now holds something. Cut
// relies on a nonzero value to stop before deleting.
int TrelliqFrm::CopySelectedItems()
{
    if (m_pRackContainer == nullptr)
        return 0;
    switch (m_pRackContainer->m_nSelectedItemForCopy)
    {
    case ZCClipboardType_Plugin:
        return TQCCopyPlugsToClipboard(Engine(), m_nCurrentRack);
    case ZCClipboardType_Snapshots:
    {
        wxArrayInt rows;
        if (m_pSnapshotPane != nullptr)
            m_pSnapshotPane->GetSelectedSnapshots(rows, true);
        std::vector<int> numbers;
        for (int number : rows)
        {
            // Selected rows can include unused snapshots, and only those in use are copied. A
            // failed query counts as not in use, so that row is dropped and the rest are still
            // copied.
            bool inUse = false;
            if (TQCIsSnapshotInUse(Engine(), number, &inUse) != 0)
            {
                TQ_SHELL_LOG(Engine(), 3, "TQCIsSnapshotInUse() failed, Error retrieving snapshot in use");
                inUse = false;
            }
            if (inUse)
                numbers.push_back(number);
        }
        return TQCCopySnapshotsToClipboard(Engine(), static_cast<int>(numbers.size()), numbers.data());
    }
    case ZCClipboardType_Racks:
    {
        std::vector<int> slots = SelectedRackSlots();
        if (slots.empty())
            return 0;
        return TQCCopyRacksToClipboard(Engine(), static_cast<int>(slots.size()), slots.data());
    }
    default:
        return 0;
    }
}

void TrelliqFrm::HandleCopyOperation(bool)
{
    CopySelectedItems();
}

// Deletes the Edit target and returns true only when a rack removal has been posted, which means
// the racks are still there on return. Plug-in and snapshot deletions are called directly and
// return false, as does an empty selection. Cut uses this value to decide who ends the undo step.
bool TrelliqFrm::DeleteSelectedItems(bool endUndoableCommand)
{
    if (m_pRackContainer == nullptr)
        return false;
    switch (m_pRackContainer->m_nSelectedItemForCopy)
    {
    case ZCClipboardType_Plugin:
    {
        CTrelliqView* view = RackView();
        CRackWrapper* strip = view != nullptr ? view->GetRackWrapper(m_nCurrentRack) : nullptr;
        if (strip != nullptr)
            strip->DeletePlugin();
        return false;
    }
    case ZCClipboardType_Snapshots:
    {
        wxArrayInt rows;
        if (m_pSnapshotPane != nullptr)
            m_pSnapshotPane->GetSelectedSnapshots(rows, true);
        if (!rows.empty())
            DoDeleteSnapshot(std::vector<int>(rows.begin(), rows.end()));
        return false;
    }
    case ZCClipboardType_Racks:
    {
        const std::vector<int> slots = SelectedRackSlots();
        if (slots.empty())
            return false;
        // The payload lives on the heap because a posted event is handled after this method has
        // returned, when a local object would be gone. MnuDuplicate can use a local one because it
        // sends its event and waits.
        auto* payload = new CTrelliqView::CEVT_OBJ;
        // Tells the handler whether it has to close an undo step: true from Cut, which opened one,
        // and false from Delete, which did not.
        payload->m_bEndUndo = endUndoableCommand;
        // One rack travels as an index and several as a list, each with its own action code. The
        // code and the filled field must match. Only the single case also makes the removed slot
        // the current rack.
        if (slots.size() == 1)
        {
            payload->m_nActionCode = TQACTION_REMOVE_RACK;
            payload->m_nRackIndex = slots[0];
            m_nCurrentRack = slots[0];
        }
        else
        {
            payload->m_nActionCode = TQACTION_REMOVE_RACKS;
            payload->m_IndexList = slots;
        }
        TQWxPostCustomEvent(RackView(), wxEVT_TRELLIQ_ACTION, GetId(), payload);
        return true;
    }
    default:
        return false;
    }
}

void TrelliqFrm::HandleDeleteOperation(bool endUndoableCommand)
{
    DeleteSelectedItems(endUndoableCommand);
}

void TrelliqFrm::MnuAddRackClick(wxCommandEvent&)
{
    if (RefusedInShowMode("Add Rack(s)") || m_pRackContainer == nullptr)
        return;
    TQWxSendCustomEvent(m_pRackContainer, wxEVT_SHOW_ADDRACK, GetId(), nullptr);
}

void TrelliqFrm::MnuAutoRouteAllRacksClick(wxCommandEvent&)
{
    if (RefusedInShowMode("Auto Route All Racks") || RackView() == nullptr)
        return;
    wxArrayString buttons;
    buttons.Add("OK");
    buttons.Add("Cancel");
    // Starts as Cancel, the second button. Only 0, the index of OK, lets the routing go on.
    int answer = 1;
    try
    {
        answer = wxCustomMessageBox(
            this,
            "Are you sure you want to auto-route all Racks? - this operation will change "
            "all of your Racks I/O routings and cannot be undone.",
            "Zefra Trelliq", buttons, 0, 1, TQQuestionIcon(), false, nullptr, -1, true, true);
    }
    catch (unsigned code)
    {
        wxShowErrMsgOfCustomMessageBox(code);
        return;
    }
    if (answer != 0)
        return;
    CTrelliqView* view = RackView();
    ZCTQ_RACKS_ASSIGNMENTS assignments;
    std::memset(&assignments, 0, sizeof assignments);
    int channel = 0;
    // The view can have 65 slots, 64 racks and the empty one, so the cap keeps the slot number
    // used as an index into the entries at 63 or below.
    const int slots = std::min(view->GetSlotCount(), 64);
    for (int slot = 0; slot < slots; ++slot)
    {
        CRackWrapper* strip = view->GetRackWrapper(slot);
        if (strip == nullptr || strip->IsEmptySlot())
            continue;
        ++assignments.count;
        // Input and output of a rack start at the same channel, the first one not taken by the
        // racks before it. Entries are placed by slot number, and those of skipped slots keep the
        // zeros from the memset.
        assignments.entries[slot].inputChannel = channel;
        assignments.entries[slot].outputChannel = channel;
        const int mode = strip->GetRackMode();
        // Mode 1 takes one channel, modes 2 and 3 take two, and other modes take none. Racks with
        // modes 1, 2 and 1 therefore start at channels 0, 1 and 3, and the next one would start at
        // 4.
        channel += mode == 1 ? 1 : (mode == 2 || mode == 3 ? 2 : 0);
    }
    if (TQCAutoRouteAllRacks(Engine(), &assignments) != 0)
    {
        TQ_SHELL_LOG(Engine(), 3, "TQCAutoRouteAllRacks failed");
        return;
    }
    const wxString device = m_pRackContainer->GetDeviceName();
    // Reached only once the engine has accepted the routing. The rails, overview tiles and top
    // bars are then brought up to date, each checked for null on its own so that a missing part
    // does not stop the others.
    for (int slot = 0; slot < view->GetSlotCount(); ++slot)
    {
        CRackWrapper* strip = view->GetRackWrapper(slot);
        if (strip == nullptr || strip->IsEmptySlot())
            continue;
        if (m_pRackContainer->m_pLeftRail != nullptr)
            m_pRackContainer->m_pLeftRail->SetDeviceName(slot, device, false);
        if (m_pRackContainer->m_pRightRail != nullptr)
            m_pRackContainer->m_pRightRail->SetDeviceName(slot, device, false);
        if (strip->GetOverviewTile() != nullptr)
            strip->GetOverviewTile()->UpdateToolTip();
        if (strip->GetTopBar() != nullptr)
            strip->GetTopBar()->UpdateSideChain(-2, true);
    }
    if (gpTheApp->m_nPropagateMode == kPropagateOn)
        TQCSetPropagateMode(Engine(), true);
}

// Runs one undo or redo step. The caption is read first, because the engine call changes which
// step is next, and everything decided before and after the call rests on that one text.
void TrelliqFrm::UndoOrRedo(bool redo)
{
    const wxString caption = BuildUndoRedoLabel(redo);
    // Only steps that IsRestrictedUndoRedoMenuItemInShowMode picks out by caption are refused, so
    // other steps can still be undone in Show mode. The log line leaves out the shortcut after the
    // tab.
    if (InShowMode() && IsRestrictedUndoRedoMenuItemInShowMode(caption))
    {
        TQ_SHELL_LOG(Engine(), 2, caption.BeforeFirst('\t') + " is not allowed in Show mode.");
        return;
    }
    CTrelliqView* view = RackView();
    m_bRedoInProgress = false;
    m_bUndoInProgress = false;
    // Reset before the engine call because it is read afterwards: a value other than -1 then gives
    // the slot to scroll to, and a value left from an earlier step would scroll to the wrong
    // place.
    m_nUndoRedoRackIndex = -1;
    // Racks reappear when a removal is undone or an addition is redone. "Cut Rack(s)" counts for
    // undo but not for redo, where it removes racks and nothing needs scrolling into view.
    const bool bringsRacksBack =
        redo ? ContainsAny(caption, {"Paste Rack(s)", "Duplicate Rack(s)", "Add Rack(s)"})
             : ContainsAny(caption, {"Cut Rack(s)", "Delete Rack(s)"});
    int slotsBefore = 0;
    int fallback = -1;
    if (bringsRacksBack)
    {
        DeselectAllRacks();
        (redo ? m_bRedoInProgress : m_bUndoInProgress) = true;
        slotsBefore = view != nullptr ? view->GetSlotCount() : 0;
        // The last slot is the empty one, which is where an appended rack lands. With 3 racks
        // there are 4 slots, so the fallback is slot 3.
        if (redo)
            fallback = slotsBefore - 1;
    }
    Refresh(true, nullptr);
    // Update paints at once what Refresh marked, so the cleared selection is on screen before
    // Freeze holds back further painting.
    Update();
    const bool freeze = ShouldFreezeContainer(caption);
    if (freeze)
    {
        Freeze();
        if (m_pSnapshotPane != nullptr)
            m_pSnapshotPane->Freeze();
    }
    const int result = redo ? TQCPerformRedo(Engine()) : TQCPerformUndo(Engine());
    // Each Freeze needs its Thaw, so there is no return between them and a failed engine call also
    // passes through here. A missed Thaw would leave the window without repainting.
    if (freeze)
    {
        if (m_pSnapshotPane != nullptr)
            m_pSnapshotPane->Thaw();
        Thaw();
    }
    if (result != 0)
        TQ_SHELL_LOG(Engine(), 3,
                     redo ? "Failed to perform Redo operation." : "Failed to perform Undo operation.");
    if (m_pSnapshotPane != nullptr)
        m_pSnapshotPane->UpdateSnapshotList();
    if (!bringsRacksBack || ViewMode() == TRELLIQVIEW_MODE_OVERVIEW || view == nullptr)
        return;
    // Undo has no fallback, since a restored rack can belong anywhere in the list. Without a
    // reported slot, it does not scroll.
    const int first = m_nUndoRedoRackIndex != -1 ? m_nUndoRedoRackIndex : (redo ? fallback : -1);
    // The growth in slots is the number of racks that came back: from 4 slots to 6 means two racks
    // to bring into view.
    if (first != -1)
        AdjustScrollingAfterRackAddition(first, view->GetSlotCount() - slotsBefore);
}

void TrelliqFrm::MnuUndo(wxCommandEvent&)
{
    UndoOrRedo(false);
}

void TrelliqFrm::MnuRedo(wxCommandEvent&)
{
    UndoOrRedo(true);
}

// Copies and then deletes the Edit target inside one undoable step. Focus, target, mode and the
// user's consent are all checked before the step is opened, so none of those early returns leaves
// one open.
void TrelliqFrm::MnuCut(wxCommandEvent& event)
{
    if (TextFieldHasFocus())
    {
        event.Skip();
        return;
    }
    const wxString kind = GetTextForSelectedItem();
    // The empty target is tested first, so Cut with nothing to act on does not log a refusal in
    // Show mode.
    if (kind.empty() || RefusedInShowMode("Cut"))
        return;
    // The snapshot warning appears only in config mode with alerts switched on, and not for a
    // plug-in. Here the container cannot be null, because a null one gives an empty kind above.
    if (kind != "Plug-in" && gpTheApp->IsConfigMode() && gpTheApp->IsShowAlertOnConfigChange() &&
        !ConfirmOperationOnSelectedItems(m_pRackContainer->m_nSelectedItemForCopy))
        return;
    const wxString undoName = "Cut " + kind;
    TQCBeginUndoableCommand(Engine(), undoName.utf8_str());
    // A failed copy leaves everything in place: a cut never deletes what it could not keep.
    if (CopySelectedItems() != 0)
    {
        TQ_SHELL_LOG(Engine(), 3, "Failed to copy the selection, nothing was cut.");
        TQCAbortUndoableCommand(Engine());
        return;
    }
    // The posted removal of racks ends the undo step itself; otherwise it ends here.
    const bool posted = DeleteSelectedItems(true);
    // Ending the step here while a rack removal is still waiting would leave that removal outside
    // it. If no rack was selected, nothing was posted and the step has to be closed here.
    if (kind != "Rack(s)" || !posted)
        TQCEndUndoableCommand(Engine());
}

void TrelliqFrm::MnuCopy(wxCommandEvent& event)
{
    if (TextFieldHasFocus())
    {
        event.Skip();
        return;
    }
    if (GetTextForSelectedItem().empty() || RefusedInShowMode("Copy"))
        return;
    CopySelectedItems();
}

// Pastes by what the clipboard holds, not by the current Edit target: racks go in after the
// selection, plug-ins go to every selected rack, and snapshots go in with the last selected one
// noted for the call.
void TrelliqFrm::MnuPaste(wxCommandEvent& event)
{
    if (TextFieldHasFocus())
    {
        event.Skip();
        return;
    }
    ZCClipboardType content = ZCClipboardType_Empty;
    if (TQCGetClibroadContentType(Engine(), &content) != 0)
    {
        TQ_SHELL_LOG(Engine(), 3, "Failed to get Clipboard Content type.");
        return;
    }
    if (content == ZCClipboardType_Empty || RefusedInShowMode("Paste"))
        return;
    CTrelliqView* view = RackView();
    switch (content)
    {
    case ZCClipboardType_Racks:
    {
        // The view holds at most 64 racks and the empty slot.
        if (view == nullptr || view->GetSlotCount() >= kSlotLimit)
            return;
        int current = -1;
        // The changed flag is read before the paste and put back afterwards, so the paste itself
        // does not alter whether the current snapshot counts as changed. If it cannot be read, it
        // is taken as unchanged.
        bool dirty = false;
        if (TQCGetCurrentSnapshot(Engine(), &current, &dirty) != 0)
        {
            TQ_SHELL_LOG(Engine(), 3, "TQCGetCurrentSnapshot() failed, Unable to Retrieve Current Snapshot");
            dirty = false;
        }
        if (TQCBeginUndoableCommand(Engine(), "Paste Rack(s)") != 0)
        {
            TQ_SHELL_LOG(Engine(), 3, "Failed to Begin batch for Undoable command.");
            return;
        }
        const int slotsBefore = view->GetSlotCount();
        const std::vector<int> selected = SelectedRackSlots();
        // New racks go right after the last selected one: with slots 2 and 5 selected the location
        // is 6. With no selection it is -1, meaning no particular place. This must be worked out
        // before DeselectAllRacks clears the selection.
        const int location = selected.empty() ? -1 : selected.back() + 1;
        // Set only around the engine's paste call and returned to -1 on success and on failure, so
        // that a later rack addition does not pick up this place.
        m_nNewRackLocation = location;
        DeselectAllRacks();
        Refresh(true, nullptr);
        Update();
        Freeze();
        if (TQCPasteRacksFromClipboard(Engine()) != 0)
        {
            TQ_SHELL_LOG(Engine(), 3, "Failed to paste Racks from Clipboard.");
            m_nNewRackLocation = -1;
            // From here on, each way out must close the undo step and thaw the window. This one
            // aborts the step, so a failed paste does not become an entry to undo.
            TQCAbortUndoableCommand(Engine());
            Thaw();
            return;
        }
        m_nNewRackLocation = -1;
        if (TQCEndUndoableCommand(Engine()) != 0)
        {
            TQ_SHELL_LOG(Engine(), 3, "Failed to End batch for Undoable command.");
            TQCAbortUndoableCommand(Engine());
            Thaw();
            return;
        }
        Thaw();
        // Done after Thaw and with the slot count read anew, so the difference is the number of
        // racks actually added.
        AdjustScrollingAfterRackAddition(location, view->GetSlotCount() - slotsBefore);
        RestoreSnapshotChangedFlag(dirty);
        break;
    }
    case ZCClipboardType_Plugin:
    {
        int current = -1;
        bool dirty = false;
        if (TQCGetCurrentSnapshot(Engine(), &current, &dirty) != 0)
        {
            TQ_SHELL_LOG(Engine(), 3, "TQCGetCurrentSnapshot() failed, Unable to Retrieve Current Snapshot");
            dirty = false;
        }
        std::vector<int> selected = SelectedRackSlots();
        // A plug-in needs at least one selected rack to go into. Without one, nothing is pasted
        // and nothing is logged.
        if (selected.empty())
            return;
        if (TQCPastePlugsFromClipboard(Engine(), static_cast<int>(selected.size()), selected.data()) != 0)
        {
            TQ_SHELL_LOG(Engine(), 3, "Failed to paste Plug-in from Clipboard.");
            return;
        }
        RestoreSnapshotChangedFlag(dirty);
        break;
    }
    case ZCClipboardType_Snapshots:
    {
        if (m_pSnapshotPane == nullptr || m_pSnapshotPane->GetSelectedSnapshotsCount() == 0)
            return;
        wxArrayInt rows;
        m_pSnapshotPane->GetSelectedSnapshots(rows, true);
        // Holds the last selected snapshot for the duration of the paste call and is then set back
        // to -1, whatever the result. The count check above is there because back() needs a
        // non-empty list.
        m_nLastRestoredSnapshot = rows.back();
        const int result = TQCPasteSnapshotsFromClipboard(Engine());
        m_nLastRestoredSnapshot = -1;
        // After a successful paste the snapshots become the Edit target, so the next Cut, Copy or
        // Delete acts on them.
        if (result == 0 && m_pRackContainer != nullptr)
            m_pRackContainer->SetSelectedItemForCopy(ZCClipboardType_Snapshots);
        break;
    }
    default:
        break;
    }
}

// Writes back the flag that Paste read before it began. The title is refreshed only if the engine
// took the value, so it does not show a state that was not set.
void TrelliqFrm::RestoreSnapshotChangedFlag(bool dirty)
{
    if (TQCSetSnapshotDirty(Engine(), dirty, false) != 0)
        TQ_SHELL_LOG(Engine(), 3,
                     "TQCSetSnapshotDirty() failed, Unable to clear dirty flag of current snapshot");
    else
        UpdateApplicationTitle();
}

void TrelliqFrm::MnuDuplicate(wxCommandEvent&)
{
    if (m_pRackContainer == nullptr)
        return;
    const ZCClipboardType target = m_pRackContainer->m_nSelectedItemForCopy;
    // Only plug-ins and racks are refused in Show mode. Duplicating snapshots changes neither and
    // does not go through the clipboard, so it stays available.
    if ((target == ZCClipboardType_Plugin || target == ZCClipboardType_Racks) &&
        RefusedInShowMode("Duplicate"))
        return;
    switch (target)
    {
    case ZCClipboardType_Plugin:
    {
        int rack = -1;
        if (TQCGetRackIndexOfSelectedPlugin(Engine(), &rack) != 0)
            TQ_SHELL_LOG(Engine(), 3, "Failed to get index of selected plug-in.");
        // The index stays at -1 when the query fails or no plug-in is selected, and the engine is
        // then not asked to duplicate.
        if (rack != -1 && TQCDuplicatePlugs(Engine(), rack) != 0)
            TQ_SHELL_LOG(Engine(), 3, "Failed to duplicate plug-in.");
        break;
    }
    case ZCClipboardType_Snapshots:
        DoDuplicateSnapshot();
        break;
    case ZCClipboardType_Racks:
    {
        // Racks are not duplicated in the single-rack view, and the command ends there without a
        // message.
        if (ViewMode() == TRELLIQVIEW_MODE_RACK)
            return;
        // The view holds at most 64 racks and the empty slot.
        if (RackView() == nullptr || RackView()->GetSlotCount() >= kSlotLimit)
            return;
        const std::vector<int> slots = SelectedRackSlots();
        if (slots.empty())
            return;
        // A local payload is enough because the event is sent and handled before the call returns.
        // Posting it instead would leave the handler with a dead object.
        CTrelliqView::CEVT_OBJ payload;
        if (slots.size() == 1)
        {
            payload.m_nActionCode = TQACTION_DUPLICATE_RACK;
            payload.m_nRackIndex = slots[0];
        }
        else
        {
            payload.m_nActionCode = TQACTION_DUPLICATE_RACKS;
            payload.m_IndexList = slots;
        }
        TQWxSendCustomEvent(RackView(), wxEVT_TRELLIQ_ACTION, GetId(), &payload);
        break;
    }
    default:
        break;
    }
}

void TrelliqFrm::MnuDelete(wxCommandEvent& event)
{
    if (TextFieldHasFocus())
    {
        event.Skip();
        return;
    }
    const wxString kind = GetTextForSelectedItem();
    if (kind.empty())
        return;
    // Snapshots may be deleted in Show mode, whereas cutting them is refused because Cut goes
    // through the clipboard.
    if (kind != "Snapshot(s)" && RefusedInShowMode("Delete"))
        return;
    if (kind != "Plug-in" && gpTheApp->IsConfigMode() && gpTheApp->IsShowAlertOnConfigChange() &&
        !ConfirmOperationOnSelectedItems(m_pRackContainer->m_nSelectedItemForCopy))
        return;
    // False because no undo step was opened here, so the handler of the posted removal must not
    // end one.
    HandleDeleteOperation(false);
}

void TrelliqFrm::MnuSelectAll(wxCommandEvent&)
{
    CTrelliqView* view = RackView();
    const int mode = ViewMode();
    if (view == nullptr || (mode != TRELLIQVIEW_MODE_NORMAL && mode != TRELLIQVIEW_MODE_OVERVIEW))
        return;
    // Fewer than two slots means there is only the empty one, and 64 selected racks means the view
    // is already fully selected.
    if (view->GetSlotCount() < 2 || view->GetNumRacksSelected() >= 64)
        return;
    view->SetAllRacksSelection(true, -1);
    // Makes racks the Edit target, so that the next Cut, Copy, Duplicate or Delete acts on this
    // selection and not on an earlier plug-in or snapshot target.
    m_pRackContainer->SetSelectedItemForCopy(ZCClipboardType_Racks);
}

void TrelliqFrm::MnuDeselectAll(wxCommandEvent&)
{
    DeselectAllRacks();
}

// Shared path of the three rack state commands. While a progress dialog exists the command is
// dropped before the mode check, so nothing is logged. The state must be a value of the view's
// _STATE_TYPE, since the cast does not check it.
void TrelliqFrm::OperateOnSelectedRacks(int state, const char* command)
{
    if (m_pProgressDlg != nullptr || RefusedInShowMode(command) || RackView() == nullptr)
        return;
    RackView()->PerformOperationsOnSelectedRacks(static_cast<CTrelliqView::_STATE_TYPE>(state));
}

void TrelliqFrm::MnuActivateRacks(wxCommandEvent&)
{
    OperateOnSelectedRacks(CTrelliqView::STATE_ACTIVE, "Selected Racks Active");
}

void TrelliqFrm::MnuBypassRacks(wxCommandEvent&)
{
    OperateOnSelectedRacks(CTrelliqView::STATE_BYPASS, "Selected Racks Bypassed");
}

void TrelliqFrm::MnuMuteRacks(wxCommandEvent&)
{
    OperateOnSelectedRacks(CTrelliqView::STATE_MUTE, "Selected Racks Muted");
}
