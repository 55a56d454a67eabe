// The main frame's answers to the engine's rack, audio-device and mapping notifications: strips
// re-created and restored by undo and redo, hot snapshots, device changes, the selected rack, the
// question before a change that touches every snapshot, and a rewritten mapping file.
#include "app/dialogs/CPrefDlg.h"
#include "app/texts/TQGuiTexts.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/windows/CStatusBar.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CRackWrapperCntBar.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "engineapi/TQCApi.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{

void* Engine()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

int ViewMode()
{
    return gpTheApp != nullptr ? gpTheApp->m_nViewMode : TRELLIQVIEW_MODE_NORMAL;
}

// The strip a rack record names; null without a record, a container or a rack in that slot.
CRackWrapper* StripOfRecord(CTrelliqContainer* container, const ZCTQ_RACK_INFO* info)
{
    if (info == nullptr || container == nullptr || container->m_pTrelliqView == nullptr)
        return nullptr;
    // The empty slot has a strip too, so it is ruled out separately: a record naming it counts as
    // naming no rack.
    CRackWrapper* strip = container->m_pTrelliqView->GetRackWrapper(info->rackIndex);
    return strip != nullptr && !strip->IsEmptySlot() ? strip : nullptr;
}

// A rack state that undo or redo restored, applied to the record's strip: 0, or 3 without one.
int ApplyToStrip(CTrelliqContainer* container, const ZCTQ_RACK_INFO* info,
                 void (*apply)(CRackWrapper&, const ZCTQ_RACK_INFO&))
{
    // The change is passed as a plain function pointer, so only lambdas without captures fit. What
    // they need has to come from the strip or the record.
    CRackWrapper* strip = StripOfRecord(container, info);
    if (strip == nullptr)
        return 3;
    apply(*strip, *info);
    return 0;
}

wxString NameOf(const ZCTQ_RACK_INFO& info)
{
    return TQFieldText(info.name);
}

// Freezes the windows for the scope; null ones are skipped.
class FrozenWindows
{
public:
    // Freezes in the given order and the destructor thaws in reverse. wxWidgets counts freezes, so
    // each one needs its own thaw, and this object may be nested inside another freeze.
    FrozenWindows(wxWindow* first, wxWindow* second) : m_pFirst(first), m_pSecond(second)
    {
        if (m_pFirst != nullptr)
            m_pFirst->Freeze();
        if (m_pSecond != nullptr)
            m_pSecond->Freeze();
    }
    ~FrozenWindows()
    {
        if (m_pSecond != nullptr)
            m_pSecond->Thaw();
        if (m_pFirst != nullptr)
            m_pFirst->Thaw();
    }
    // A copy would thaw the windows a second time when it is destroyed.
    FrozenWindows(const FrozenWindows&) = delete;
    FrozenWindows& operator=(const FrozenWindows&) = delete;

private:
    // The windows are not owned and must outlive the scope, since the destructor calls them again.
    wxWindow* m_pFirst;
    wxWindow* m_pSecond;
};

void RedAlert(CStatusBar* bar, const wxString& text)
{
    if (bar != nullptr)
        bar->SetStatusBarAlert(text, true, *wxRED);
}

} // namespace

// Adds a strip, copies the record's settings to it and only then moves it to its final slot. It
// returns that slot, -1 when no strip could be made, or 0 without a record. The whole runs as one
// undoable command, so a return added in between would leave the command open.
int TrelliqFrm::HandleRackLoadedCallback(ZCTQ_RACK_INFO* info)
{
    // Update repaints the areas already marked as invalid at once, before the new rack starts to
    // change the window.
    if (ViewMode() == TRELLIQVIEW_MODE_NORMAL)
        Update();
    void* engine = Engine();
    TQCBeginUndoableCommand(engine, "Add Rack(s)");
    int result = 0;
    if (info != nullptr)
    {
        result = -1;
        CRackWrapper* strip = nullptr;
        if (m_pRackContainer != nullptr)
            m_pRackContainer->AddRack(info->mode, &strip);
        if (strip != nullptr)
        {
            // The slot in which the strip was created is kept as the source for the move below.
            const int created = strip->GetRackIndex();
            strip->RackName(NameOf(*info), false);
            strip->GroupIndex(info->group);
            strip->SetRackSideChainChannel(info->sideChainChannel, info->sideChainMono);
            strip->SetRackChannels(0, info->inputChannel, 0, info->outputChannel);
            strip->SetActive(info->active, true);
            strip->SetMute(info->mute, true);
            strip->SetBypass(info->bypass, true);
            // The record's monitor field is a number and the strip takes a yes or no: 0 and above
            // turn monitoring on, -1 turns it off.
            strip->SetMonitor(info->monitor >= 0);
            strip->SetRecallSafe(info->recallSafe, true);
            {
                // The freeze ends with this inner block, before the undoable command is closed.
                FrozenWindows frozen(m_pRackContainer, m_pSnapshotPane);
                CTrelliqView* view = m_pRackContainer->m_pTrelliqView;
                // The last rack slot is the one before the empty slot: a rack goes no further.
                const int last = view->GetSlotCount() - 2;
                // An index of -1 means the record names no slot, so the frame's own insert
                // position decides. If that is -1 as well, the rack stays where it was created.
                if (info->rackIndex == -1)
                {
                    if (m_nNewRackLocation != -1)
                    {
                        view->MoveRack(created, std::min(m_nNewRackLocation, last));
                        // Moving the position on puts racks loaded one after another into
                        // neighbouring slots: from 3 they go to 3, 4 and 5.
                        ++m_nNewRackLocation;
                    }
                }
                else
                {
                    // With 5 racks and the empty slot there are 6 slots and last is 4, so a record
                    // asking for slot 9 gets slot 4.
                    view->MoveRack(created, std::min(info->rackIndex, last));
                    if (m_bUndoInProgress)
                    {
                        // Notes which slot the undo touched and clears the flag, so that only the
                        // first rack restored by an undo is noted.
                        m_nUndoRedoRackIndex = info->rackIndex;
                        m_bUndoInProgress = false;
                    }
                }
                m_pRackContainer->UpdateIOChannelNames();
                // Read again because the move may have changed it; this is the slot reported to
                // the engine.
                result = strip->GetRackIndex();
            }
        }
    }
    TQCEndUndoableCommand(engine);
    return result;
}

// Like the other single-setting handlers, it runs its lambda before returning, so the record needs
// to live only for the call. The result is 0, or 3 when the record names no rack.
int TrelliqFrm::HandleControlRackActiveCallback(ZCTQ_RACK_INFO* info)
{
    return ApplyToStrip(m_pRackContainer, info,
                        [](CRackWrapper& s, const ZCTQ_RACK_INFO& r) { s.SetActive(r.active, true); });
}

int TrelliqFrm::HandleControlRackByPassCallback(ZCTQ_RACK_INFO* info)
{
    return ApplyToStrip(m_pRackContainer, info,
                        [](CRackWrapper& s, const ZCTQ_RACK_INFO& r) { s.SetBypass(r.bypass, true); });
}

int TrelliqFrm::HandleControlRackMuteCallback(ZCTQ_RACK_INFO* info)
{
    return ApplyToStrip(m_pRackContainer, info,
                        [](CRackWrapper& s, const ZCTQ_RACK_INFO& r) { s.SetMute(r.mute, true); });
}

int TrelliqFrm::HandleRackChannelsCallback(ZCTQ_RACK_INFO* info)
{
    return ApplyToStrip(m_pRackContainer, info,
                        [](CRackWrapper& s, const ZCTQ_RACK_INFO& r)
                        { s.SetRackChannels(0, r.inputChannel, 0, r.outputChannel); });
}

int TrelliqFrm::HandleControlRackNameCallback(ZCTQ_RACK_INFO* info)
{
    return ApplyToStrip(m_pRackContainer, info,
                        [](CRackWrapper& s, const ZCTQ_RACK_INFO& r) { s.RackName(NameOf(r), false); });
}

// Undo and redo of a move come through here. It finds the strip itself instead of using
// ApplyToStrip because it needs the view and the frame's state, which a lambda without captures
// cannot reach.
int TrelliqFrm::HandleControlRackIndexCallback(ZCTQ_RACK_INFO* info)
{
    CRackWrapper* strip = StripOfRecord(m_pRackContainer, info);
    if (strip == nullptr)
        return 3;
    // The record's monitor field carries the destination slot; a rack never goes past the empty slot.
    CTrelliqView* view = m_pRackContainer->m_pTrelliqView;
    // With 8 slots the last rack slot is 6, so a destination of 9 becomes 6.
    const int target = std::min(info->monitor, view->GetSlotCount() - 2);
    {
        FrozenWindows frozen(this, m_pSnapshotPane);
        view->MoveRack(strip->GetRackIndex(), target);
        m_pRackContainer->UpdateIOChannelNames();
        // The counterpart of the undo note in HandleRackLoadedCallback: both write the same
        // member, and each clears its own flag so that later moves do not overwrite the slot.
        if (m_bRedoInProgress)
        {
            m_nUndoRedoRackIndex = target;
            m_bRedoInProgress = false;
        }
    }
    return 0;
}

int TrelliqFrm::HandleControlRackGroupCallback(ZCTQ_RACK_INFO* info)
{
    return ApplyToStrip(m_pRackContainer, info,
                        [](CRackWrapper& s, const ZCTQ_RACK_INFO& r) { s.GroupIndex(r.group); });
}

int TrelliqFrm::HandleControlRackModeCallback(ZCTQ_RACK_INFO* info)
{
    // The mode change needs both ends, so the strip's present mode is read just before the
    // record's mode is applied.
    return ApplyToStrip(m_pRackContainer, info,
                        [](CRackWrapper& s, const ZCTQ_RACK_INFO& r)
                        { s.SetRackMode(s.GetRackMode(), r.mode, 0); });
}

int TrelliqFrm::HandleControlRackRecallSafeCallback(ZCTQ_RACK_INFO* info)
{
    return ApplyToStrip(m_pRackContainer, info,
                        [](CRackWrapper& s, const ZCTQ_RACK_INFO& r)
                        { s.SetRecallSafe(r.recallSafe, true); });
}

// Only a missing record gives 3. An engine refusal is logged and still gives 0, and the snapshot
// list is refreshed only after a successful change.
int TrelliqFrm::HandleHotSnapshotCallback(ZCTQ_SNAPSHOT_INFO* record)
{
    if (record == nullptr)
        return 3;
    void* engine = Engine();
    // The slot comes first; -1 takes the snapshot off every slot.
    if (TQCSetHotSnapshot(engine, record->hotNumber, record->index) != 0)
        TQ_SHELL_LOG(engine, 3, "Failed to set Hot Snapshot.");
    else if (m_pSnapshotPane != nullptr)
        m_pSnapshotPane->UpdateSnapshotList();
    return 0;
}

// The rate has two special values: -1 for a change to a rate that is not known, and 0 for a lost
// clock source. Any other value is the new rate in Hz.
int TrelliqFrm::HandleAudioDeviceSampleRateChangeCallback(int rate)
{
    // When UpdateAudioStatus returns true the change is settled there, with no alert and no change
    // to the session.
    if (gpTheApp == nullptr || gpTheApp->UpdateAudioStatus())
        return 0;
    // The log gets the longer text and the status bar the short one. For a lost clock only the
    // short text is filled, and it is used for both.
    wxString logText;
    wxString alertText;
    if (rate == -1)
    {
        logText = "Your audio device's sample rate has changed.\nTrelliq will reload your Session.";
        alertText = "Your audio device's sample rate has changed.";
    }
    else if (rate == 0)
        alertText = "Clock source is disconnected!";
    else
    {
        logText = wxString::Format(
            "Your audio device's sample rate has changed to %d Hz.\nTrelliq will reload your Session.", rate);
        alertText = wxString::Format("Sample Rate has changed to %d Hz.", rate);
    }
    RedAlert(m_pStatusBar, alertText);
    void* engine = Engine();
    // Only a changed rate marks the session as modified; a disconnected clock leaves the session
    // as it was.
    if (rate != 0)
    {
        TQ_SHELL_LOG(engine, 1, logText);
        TQCSetSessionDirty(engine, true);
    }
    else
        TQ_SHELL_LOG(engine, 1, alertText);
    return 0;
}

namespace
{

// A device whose buffer size changed or that was reset is reconnected once the engine's idle pass
// that reported it has returned: the engine is not reconnected from inside its own device pass.
void ReconnectAudioAfterThePass()
{
    if (gpTheApp == nullptr)
        return;
    // CallAfter queues the work for the event loop. The application and engine are tested again
    // inside because either may be gone by the time it runs.
    gpTheApp->CallAfter(
        []
        {
            if (gpTheApp == nullptr || gpTheApp->m_pCore == nullptr)
                return;
            TQ_SHELL_LOG(gpTheApp->m_pCore, 1, "Calling DisconnectAudio");
            // The old connection is dropped before the new one is made, and the status is
            // refreshed last so that it shows the outcome.
            gpTheApp->DisconnectAudio();
            TQ_SHELL_LOG(gpTheApp->m_pCore, 1, "Calling ConnectAudio");
            gpTheApp->DoConnectAudio();
            gpTheApp->UpdateAudioStatus();
        });
}

} // namespace

// The 0 means only that the notice was taken; the reconnection has not happened yet at that point.
int TrelliqFrm::HandleAudioDeviceBufferSizeChangeCallback(void*)
{
    ReconnectAudioAfterThePass();
    return 0;
}

int TrelliqFrm::HandleAudioDeviceResetCallback()
{
    ReconnectAudioAfterThePass();
    return 0;
}

int TrelliqFrm::HandleAudioDeviceStateChangeCallback()
{
    TQ_SHELL_LOG(Engine(), 1, "Audio device status is changed.");
    if (gpTheApp != nullptr)
        gpTheApp->UpdateAudioStatus();
    return 0;
}

// With the preferences dialog open, only the audio status is refreshed and the result is 0.
// Otherwise the user is told by status bar and message box, and the result is 3.
int TrelliqFrm::HandleAudioDeviceStoppedStreamingCallback(void*)
{
    if (gpTheApp != nullptr && gpTheApp->m_pPrefDlg != nullptr)
    {
        gpTheApp->UpdateAudioStatus();
        return 0;
    }
    const wxString text = "Trelliq has lost sync with your audio device.\nAudio will turn off.";
    RedAlert(m_pStatusBar, "Trelliq has lost sync with your audio device.");
    TQ_SHELL_LOG(Engine(), 1, text);
    // The message box runs its own event loop, so idle processing is held off while it is open.
    // The earlier state is put back afterwards, which keeps a hold that was already in force.
    const bool held = m_bIdleProcessingPrevented;
    m_bIdleProcessingPrevented = true;
    TQWxMsgBox(text, "Zefra Trelliq", wxOK | wxICON_ERROR, nullptr);
    PreventIdleProcessing(held);
    return 3;
}

// Follows a selection reported by the engine through the frame: it scrolls the rack into sight,
// applies the click rules with Shift and Control, makes racks the item to copy and gives the top
// bar the focus.
int TrelliqFrm::HandleRackSelectedCallback(int slot)
{
    // The old slot is needed for the scroll direction and would be lost with the next assignment.
    // From 5 to 2 the scroll goes up, from 5 to 8 down.
    const int previous = m_nCurrentRack;
    m_nCurrentRack = slot;
    CTrelliqView* view = m_pRackContainer != nullptr ? m_pRackContainer->m_pTrelliqView : nullptr;
    CRackWrapper* strip = view != nullptr ? view->GetRackWrapper(slot) : nullptr;
    if (strip != nullptr && !strip->IsRackVisible())
    {
        // The scroll direction's values: 1 up, 2 down.
        const auto direction = static_cast<ZCTQ_RC_RACK_NAVIGATION_DIRECTION>(slot < previous ? 1 : 2);
        DoVerticalScrolling(direction, slot);
    }
    if (view != nullptr && strip != nullptr)
    {
        if (wxGetKeyState(WXK_SHIFT))
        {
            // Shift selects everything between the anchor and the clicked slot, in either
            // direction. The anchor stays put, so with anchor 2 a click on 5 selects 2 to 5, and a
            // following one on 0 selects 0 to 2.
            view->SetAllRacksSelection(false, slot);
            const int anchor = view->GetAnchorSlot();
            for (int i = std::min(anchor, slot); i <= std::max(anchor, slot); ++i)
                view->SelectRack(i, true);
        }
        else
        {
            // Control adds to the selection here, where the other platform has Command.
            if (wxGetKeyState(WXK_CONTROL))
                view->SelectRack(slot, !view->IsRackSelected(slot));
            else if (view->IsRackSelected(slot))
            {
                // A right click keeps a selection of several racks for its menu.
                if (!wxGetMouseState().RightIsDown())
                    view->SetAllRacksSelection(false, slot);
            }
            else
            {
                // A plain click on an unselected rack, with either button, makes it the only one
                // selected.
                view->SetAllRacksSelection(false, -1);
                view->SelectRack(slot, true);
            }
            // Clicks without Shift set the anchor, including a Control click that has just
            // deselected the rack.
            view->SetAnchorSlot(slot);
        }
    }
    if (m_pRackContainer != nullptr)
        m_pRackContainer->SetSelectedItemForCopy(ZCClipboardType_Racks);
    if (ViewMode() == TRELLIQVIEW_MODE_NORMAL)
        TQCDeselectAllPluginsInAllRacks(Engine(), -1);
    // The focus goes to the reported rack's top bar; a slot without a strip gets nothing.
    if (strip != nullptr && strip->GetTopBar() != nullptr)
    {
        // The event is posted instead of being handled here. AddPendingEvent queues a copy, so the
        // local object may go out of scope, and the focus change comes after this callback has
        // returned.
        wxFocusEvent focus(wxEVT_SET_FOCUS, strip->GetTopBar()->GetId());
        focus.SetEventObject(strip->GetTopBar());
        strip->GetTopBar()->GetEventHandler()->AddPendingEvent(focus);
    }
    return 0;
}

// Concerns rack view only; in the other views it returns 0 at once. A missing view or strip gives
// 3, and a view with nothing but the empty slot gives 1.
int TrelliqFrm::HandleClosePreviousPluginGUIIfOpenCallback(int slot)
{
    if (ViewMode() != TRELLIQVIEW_MODE_RACK)
        return 0;
    CTrelliqView* view = m_pRackContainer != nullptr ? m_pRackContainer->m_pTrelliqView : nullptr;
    if (view == nullptr)
        return 3;
    if (view->GetSlotCount() <= 1)
        return 1;
    if (view->GetNumRacksSelected() != 1)
        return 0;
    const wxArrayInt selected = view->GetSelectedRackIndexes();
    CRackWrapper* strip = selected.empty() ? nullptr : view->GetRackWrapper(selected[0]);
    if (strip == nullptr)
        return 3;
    strip->ClosePluginUI();
    // If the request comes from another rack than the one whose GUI was closed, the frame also
    // leaves rack view for normal view.
    if (slot != strip->GetRackIndex())
        SwitchMode(TRELLIQVIEW_MODE_NORMAL, nullptr, false);
    return 0;
}

// Returns 1 to let the change go ahead and 0 to refuse it. The user is asked only in config mode
// with the alert switched on.
int TrelliqFrm::HandleRackContentAboutToChangeCallback(int action)
{
    if (gpTheApp == nullptr || !gpTheApp->IsConfigMode() || !gpTheApp->IsShowAlertOnConfigChange())
        return 1;
    void* engine = Engine();
    int stored = 0;
    // An unreadable count is asked about as a full store: only the answer "No" may refuse the change.
    const bool counted = TQCGetNumOfOccupiedSnapshots(engine, &stored) == 0;
    if (!counted)
        TQ_SHELL_LOG(engine, 3, "Failed to get number of occupied snapshots.");
    // With one stored snapshot or none there are no others to affect, so no question is asked;
    // from 2 on it is. Action 0 passes without a question even if the count could not be read.
    if (action == 0 || (counted && stored <= 1))
        return 1;
    return gpTheApp->WarnUserOnConfigChange(
               "This operation will affect all your snapshots. \n\n Do you want to proceed?")
               ? 1
               : 0;
}

// Outside config mode the user only gets a notice in the status bar. In config mode the
// preferences are read afresh from the engine and their remote control part is checked.
int TrelliqFrm::HandleRemoteControlConfigurationChangeCallback()
{
    if (gpTheApp == nullptr)
        return 0;
    if (!gpTheApp->IsConfigMode())
    {
        if (m_pStatusBar != nullptr)
            m_pStatusBar->SetStatusBarAlert("Changes were detected in the MIDI/Keyboard Setup.", false,
                                            wxColour(220, 220, 220));
        return 0;
    }
    auto prefs = std::make_unique<ZCTQ_APPLICATION_PREFERENCES>();
    // The structure is cleared first, so a field the engine does not fill reads as zero. This
    // works only as long as it stays a plain structure without constructors or owning members.
    std::memset(prefs.get(), 0, sizeof *prefs);
    if (TQCGetApplicationPrefs(Engine(), prefs.get()) != 0)
        return 0;
    gpTheApp->ValidateRemoteControlSetup(prefs->RemoteControl);
    return 0;
}
