// TrelliqFrm's dispatch of the engine's notifications and questions, the work it posts to the GUI
// thread, and the handlers of those posted events.
//
// The engine may call from any thread. On the GUI thread a reason does its work during the call,
// unless it posts it as an event on every thread (rack removal and plug-in selection, the latency
// question, control values, rack names and hot plug-ins). On any other thread the call is logged and
// answered from plain state, whatever would touch a window is handed to the GUI thread (CallAfter or
// a queued event), and the questions only the windows can answer are refused: the calling thread
// never waits for the GUI.
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/texts/TQGuiTexts.h"
#include "app/windows/CStatusBar.h"
#include "app/windows/HotPluginWindow.h"
#include "app/windows/ZCTamselRackWindow.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CRackWrapperCntBar.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "engineapi/TQCApi.h"

#include <wx/progdlg.h>
#include <wx/thread.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

namespace
{

void* Engine()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

// The integer a data word carries.
int IntOf(void* data)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

// The payload of a posted frame event, taken from the event so that it is deleted once.
std::unique_ptr<TrelliqFrm::CEVT_OBJ> TakePayload(wxCommandEvent& event)
{
    auto* payload = dynamic_cast<TrelliqFrm::CEVT_OBJ*>(event.GetClientObject());
    if (payload != nullptr)
        event.SetClientObject(nullptr);
    return std::unique_ptr<TrelliqFrm::CEVT_OBJ>(payload);
}

void PostToFrame(TrelliqFrm* frame, wxEventType type, int id, int slot)
{
    auto* payload = new TrelliqFrm::CEVT_OBJ;
    payload->value = slot;
    TQWxPostCustomEvent(frame, type, id, payload);
}

// The rack view, when the workspace has one.
// The strip of a rack at the slot; null for a slot without one and for the empty slot, which holds
// no rack (an index the engine or a removed rack left behind must not reach the empty slot).
CRackWrapper* RackStrip(const TrelliqFrm& frame, int slot)
{
    CTrelliqView* view = frame.RackView();
    CRackWrapper* strip = view != nullptr ? view->GetRackWrapper(slot) : nullptr;
    return strip != nullptr && !strip->IsEmptySlot() ? strip : nullptr;
}

// The strip of the rack a posted payload names; null without a payload.
CRackWrapper* PayloadRackStrip(const TrelliqFrm& frame, const TrelliqFrm::CEVT_OBJ* payload)
{
    return payload != nullptr ? RackStrip(frame, payload->value) : nullptr;
}

bool InRackView()
{
    return gpTheApp != nullptr && gpTheApp->m_nViewMode == TRELLIQVIEW_MODE_RACK;
}

// A record the engine passes is the engine's during the call only: work that runs later gets a copy.
template <class Record> std::shared_ptr<Record> CopyOf(void* data)
{
    if (data == nullptr)
        return nullptr;
    return std::make_shared<Record>(*static_cast<const Record*>(data));
}

// The rack states that undo and redo put back (and bypass and mute changed in a plug-in area), each
// applied to its rack's strip by its handler.
struct RackRecordReason
{
    unsigned long reason;
    int (TrelliqFrm::*handler)(ZCTQ_RACK_INFO*);
};
const RackRecordReason kRackRecordReasons[] = {
    {14, &TrelliqFrm::HandleControlRackActiveCallback},    {15, &TrelliqFrm::HandleControlRackByPassCallback},
    {16, &TrelliqFrm::HandleControlRackMuteCallback},      {31, &TrelliqFrm::HandleRackChannelsCallback},
    {32, &TrelliqFrm::HandleControlRackNameCallback},      {33, &TrelliqFrm::HandleControlRackIndexCallback},
    {34, &TrelliqFrm::HandleControlRackGroupCallback},     {35, &TrelliqFrm::HandleControlRackModeCallback},
    {36, &TrelliqFrm::HandleControlRackRecallSafeCallback}};

// Reason 19: the snapshot recalled without the changed-snapshot question, and the pane's list after.
void RecallSnapshot(TrelliqFrm& frame, int number, void*)
{
    frame.DoRecallSnapshot(number, true);
    if (frame.m_pSnapshotPane != nullptr)
        frame.m_pSnapshotPane->UpdateSnapshotList();
}

// Reason 22: one rack's slot removed at once.
void RemoveRackSlot(TrelliqFrm& frame, int slot, void*)
{
    if (frame.m_pRackContainer == nullptr || RackStrip(frame, slot) == nullptr)
        return;
    CTrelliqView::CEVT_OBJ payload;
    payload.m_nActionCode = TQACTION_REMOVE_RACK;
    payload.m_nRackIndex = slot;
    frame.m_pRackContainer->OnRemoveSingleRackRequest(payload);
}

void ShowProgressValue(TrelliqFrm& frame, int percent, void*)
{
    if (frame.m_pProgressDlg != nullptr && unsigned(percent) <= 100)
        frame.m_pProgressDlg->Update(percent == 100 ? 99 : percent, wxEmptyString);
}

void BlinkMIDILED(TrelliqFrm& frame, int, void*)
{
    if (frame.m_pStatusBar != nullptr)
        frame.m_pStatusBar->StartBlinkingMIDILED();
    frame.m_MIDILEDTimer.StartOnce(2000);
}

void IndicateDropout(TrelliqFrm& frame, int, void*)
{
    if (frame.m_pStatusBar != nullptr)
        frame.m_pStatusBar->IndicateDropout();
}

// Reason 83: a click in a rack's plug-in area selects the rack, as a click on its top bar does, while
// snapshots are the Edit target. The index of a removed rack may still be current: without its strip
// nothing is posted.
void ClickCurrentRacksTopBar(TrelliqFrm& frame, int, void*)
{
    CRackWrapper* strip = RackStrip(frame, frame.m_nCurrentRack);
    if (strip == nullptr || strip->GetTopBar() == nullptr ||
        frame.m_pRackContainer->m_nSelectedItemForCopy != ZCClipboardType_Snapshots)
        return;
    CRackWrapperCntBar* bar = strip->GetTopBar();
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(bar);
    click.SetId(bar->GetId());
    bar->GetEventHandler()->AddPendingEvent(click);
}

// Reason 85: the rebuild's progress dialog up (non-zero) or gone (zero).
void RebuildProgress(TrelliqFrm& frame, int on, void*)
{
    if (on != 0)
        frame.StartProgressBar("Rebuilding Session...", "Restoring Racks...");
    else if (frame.m_pProgressDlg != nullptr)
    {
        delete frame.m_pProgressDlg;
        frame.m_pProgressDlg = nullptr;
    }
}

void ToggleAutomixerWindowSize(TrelliqFrm& frame, int value, void*)
{
    if (value != -1 && frame.m_pTamselWindow != nullptr)
        frame.m_pTamselWindow->ToggleMinimizeMaximize();
}

void HideAutomixerWindow(TrelliqFrm& frame, int, void*)
{
    if (frame.m_pTamselWindow == nullptr || !frame.m_pTamselWindow->IsShown())
        return;
    wxCommandEvent blank(wxEVT_NULL, 0);
    frame.OnShowHideTamselRack(blank);
}

// The reasons whose whole work is on the windows (the data word, when a pointer, is not read) and
// whose answer is 0.
struct WindowWorkReason
{
    unsigned long reason;
    void (*work)(TrelliqFrm& frame, int number, void* data);
};
const WindowWorkReason kWindowWorkReasons[] = {
    {2, [](TrelliqFrm& f, int rate, void*) { f.HandleAudioDeviceSampleRateChangeCallback(rate); }},
    {87, [](TrelliqFrm& f, int rate, void*) { f.HandleAudioDeviceSampleRateChangeCallback(rate); }},
    {3, [](TrelliqFrm& f, int, void* data) { f.HandleAudioDeviceBufferSizeChangeCallback(data); }},
    {4, [](TrelliqFrm& f, int, void*) { f.HandleAudioDeviceResetCallback(); }},
    {8, [](TrelliqFrm& f, int, void*) { f.UpdateApplicationTitle(); }},
    {18, [](TrelliqFrm& f, int, void*) { f.HandleControlRackDeleteCallback(); }},
    {19, RecallSnapshot},
    {22, RemoveRackSlot},
    // The latency question's mode check asks the engine, which is the GUI thread's to do.
    {23, [](TrelliqFrm& f, int slot, void*) { f.HandleRackExceedsGroupLatencyCallback(slot); }},
    {25, [](TrelliqFrm& f, int, void*) { f.HandleAudioDeviceStateChangeCallback(); }},
    {43, BlinkMIDILED},
    {46, [](TrelliqFrm& f, int, void*) { f.HandleRemoteControlConfigurationChangeCallback(); }},
    {48, IndicateDropout},
    {82, [](TrelliqFrm& f, int rotation, void*) { f.HandleMouseWheelFromChainer(rotation); }},
    {83, ClickCurrentRacksTopBar},
    {84,
     [](TrelliqFrm&, int, void*)
     {
         if (gpTheApp != nullptr)
             gpTheApp->DisposeWaitMsgDlg();
     }},
    {85, RebuildProgress},
    {89, ToggleAutomixerWindowSize},
    {90, HideAutomixerWindow},
    {92, [](TrelliqFrm& f, int slot, void*) { f.HandleSideChainActiveChanged(slot); }},
    {93, [](TrelliqFrm& f, int on, void*) { f.HandleTamselOnOffGUIIndication(on); }}};

} // namespace

int TrelliqFrm::CoreCallback(unsigned long reason, void* data)
{
    const bool onMain = wxThread::IsMain();
    if (!onMain)
        TQ_SHELL_LOG(Engine(), 2,
                     wxString::Format("Callback from secondary thread. Reason: %ld", long(reason)));
    if (reason < 1 || reason > 93)
        return 3;
    const int number = IntOf(data);

    // Window work: done now on the GUI thread, handed to it from any other.
    auto windows = [this, onMain](std::function<void()> work)
    {
        if (onMain)
            work();
        else
            CallAfter(std::move(work));
    };
    for (const WindowWorkReason& entry : kWindowWorkReasons)
        if (entry.reason == reason)
        {
            windows([this, entry, number, data] { entry.work(*this, number, data); });
            return 0;
        }
    // A rack record from undo or redo: the handler's result on the GUI thread; from another thread the
    // record is copied, applied later and the call answered 0.
    auto rackRecord = [this, onMain, data](int (TrelliqFrm::*handler)(ZCTQ_RACK_INFO*))
    {
        if (onMain)
            return (this->*handler)(static_cast<ZCTQ_RACK_INFO*>(data));
        std::shared_ptr<ZCTQ_RACK_INFO> copy = CopyOf<ZCTQ_RACK_INFO>(data);
        CallAfter([this, handler, copy] { (this->*handler)(copy.get()); });
        return 0;
    };
    for (const RackRecordReason& entry : kRackRecordReasons)
        if (entry.reason == reason)
            return rackRecord(entry.handler);

    switch (reason)
    {
    case 1:
        // The engine finds the new rack by the strip's slot; no strip can be made off the GUI thread.
        if (!onMain)
            return -1;
        return HandleRackLoadedCallback(static_cast<ZCTQ_RACK_INFO*>(data));
    case 9:
        if (onMain)
            UpdateApplicationTitle();
        return 0;
    case 12:
        if (!m_bRemoteCloseInProgress)
            windows([this, number] { HandleRackSelectedCallback(number); });
        return 0;
    case 24:
        if (!m_bRemoteCloseInProgress)
            HandlePluginSelectedCallback(number);
        return 0;
    case 26:
        // A question for the user: without the GUI thread there is nobody to ask, so no go-ahead.
        if (!onMain)
            return 0;
        return HandleRackContentAboutToChangeCallback(number);
    case 30:
        // The flags are filled during the call, from the snapshot pane.
        if (!onMain || data == nullptr)
            return 3;
        try
        {
            GetSelectedSnapshots(static_cast<bool*>(data));
        }
        catch (...)
        {
            return 3;
        }
        return 0;
    case 37:
        // The snapshot goes back during the call or not at all; a refusal ends the engine's batch.
        if (!onMain)
            return 3;
        return HandleRestoreSnapshotCallback(data);
    case 38:
    {
        // A hot-snapshot record: the snapshot number and the hot slot it goes to.
        if (onMain)
            return HandleHotSnapshotCallback(static_cast<ZCTQ_SNAPSHOT_INFO*>(data));
        std::shared_ptr<ZCTQ_SNAPSHOT_INFO> copy = CopyOf<ZCTQ_SNAPSHOT_INFO>(data);
        CallAfter([this, copy] { HandleHotSnapshotCallback(copy.get()); });
        return 0;
    }
    case 39:
        if (onMain)
            return HandleAudioDeviceStoppedStreamingCallback(data);
        CallAfter([this, data] { HandleAudioDeviceStoppedStreamingCallback(data); });
        return 0;
    case 40:
    case 88:
        return 0;
    case 42:
        m_nProgressPercent = number;
        windows([this, number] { ShowProgressValue(*this, number, nullptr); });
        return 0;
    case 44:
        // Closing a plug-in GUI later would close the one the engine is about to open.
        if (!onMain)
            return 0;
        return HandleClosePreviousPluginGUIIfOpenCallback(number);
    case 45:
        HandleControlValueChangeCallback(static_cast<int*>(data));
        return 0;
    case 47:
        return InRackView() ? 1 : 0;
    case 58:
        if (number != -1)
            windows([this, number] { ShowRack(number); });
        return 0;
    case 59:
        return HandleIsViewScrolledChangeCallback();
    case 60:
        if (onMain)
        {
            Update();
            if (m_pProgressDlg != nullptr)
                m_pProgressDlg->Update();
        }
        return 0;
    case 61:
        if (data != nullptr)
            *static_cast<int*>(data) = InRackView() ? 1 : 0;
        return 0;
    case 67:
        return number == m_nCurrentRack ? 1 : 0;
    case 68:
        TQWxPostCustomEvent(this, wxEVT_UPDATE_HOT_PLUGIN_WINDOW, -1, nullptr);
        return 0;
    case 69:
        PostToFrame(this, wxEVT_UPDATE_RACK_NAME, GetId(), number);
        TQWxPostCustomEvent(this, wxEVT_UPDATE_HOT_PLUGIN_WINDOW, -1, nullptr);
        return 0;
    case 81:
    {
        const wxString text =
            data != nullptr ? wxString::FromUTF8(static_cast<const char*>(data)) : wxString();
        windows(
            [this, text]
            {
                if (m_pProgressDlg != nullptr && unsigned(m_nProgressPercent) <= 100)
                    m_pProgressDlg->Pulse(text);
            });
        return 0;
    }
    case 91:
        if (data != nullptr)
        {
            std::shared_ptr<ZCTQ_TAMSEL_WINDOW_STATE_INFO> state =
                CopyOf<ZCTQ_TAMSEL_WINDOW_STATE_INFO>(data);
            windows([this, state] { CheckAndRestoreTamselWindowState(state.get()); });
        }
        return 0;
    default:
        return 3;
    }
}

int TrelliqFrm::HandleControlRackDeleteCallback()
{
    if (RackStrip(*this, m_nCurrentRack) == nullptr)
        return 0;
    auto* payload = new CTrelliqView::CEVT_OBJ;
    payload->m_nActionCode = TQACTION_REMOVE_RACK;
    payload->m_nRackIndex = m_nCurrentRack;
    TQWxPostCustomEvent(m_pRackContainer, wxEVT_TRELLIQ_ACTION, m_pRackContainer->GetId(), payload);
    return 0;
}

int TrelliqFrm::HandleRackExceedsGroupLatencyCallback(int slot)
{
    if (gpTheApp != nullptr && gpTheApp->IsConfigMode() && !m_bGroupSettingsBeingApplied)
        PostToFrame(this, wxEVT_RACK_EXCEEDS_GROUPLATENCY, GetId(), slot);
    return 0;
}

int TrelliqFrm::HandlePluginSelectedCallback(int slot)
{
    PostToFrame(this, wxEVT_HANDLE_PLUGIN_SELECTED_CALLBACK, GetId(), slot);
    return 0;
}

int TrelliqFrm::HandleControlValueChangeCallback(int* controlIndex)
{
    CTrelliqView* view = RackView();
    if (view == nullptr || controlIndex == nullptr)
        return 0;
    auto* payload = new CTrelliqView::CEVT_OBJ;
    payload->m_nActionCode = TQACTION_CONTROL_VALUE;
    payload->m_nValue = *controlIndex;
    TQWxPostCustomEvent(view, wxEVT_TRELLIQ_ACTION, view->GetId(), payload);
    return 0;
}

int TrelliqFrm::HandleIsViewScrolledChangeCallback()
{
    CTrelliqView* view = RackView();
    if (view == nullptr)
        return 0;
    const bool scrolled = view->m_bScrolledSinceAsked;
    view->m_bScrolledSinceAsked = false;
    return scrolled ? 1 : 0;
}

int TrelliqFrm::HandleSideChainActiveChanged(int)
{
    if (m_pRackContainer != nullptr)
        m_pRackContainer->UpdateSideChainButton();
    return 0;
}

int TrelliqFrm::HandleTamselOnOffGUIIndication(int on)
{
    if (m_pStatusBar == nullptr)
        return 0;
    m_pStatusBar->m_bTamselOn = on != 0;
    m_pStatusBar->ShowTamselIndicationInStatusBar();
    return 0;
}

void TrelliqFrm::HandlePostedMessageOfExceededLatency(wxCommandEvent& event)
{
    const std::unique_ptr<CEVT_OBJ> payload = TakePayload(event);
    CRackWrapper* strip = PayloadRackStrip(*this, payload.get());
    if (strip == nullptr)
        return;
    void* engine = Engine();
    ZCTQ_GROUP_INFO group;
    std::memset(&group, 0, sizeof group);
    if (TQCGetGroupInfo(engine, strip->GetGroupIndex(), &group) != 0)
    {
        TQ_SHELL_LOG(engine, 3, "TQCGetGroupInfo() failed");
        return;
    }
    const wxString message = wxString::Format(
        "Total latency of the plug-ins in Rack#: [%02d] belonging to Group: [%s] has exceeded Group latency. "
        "Please readjust latency for that group.\n\t\t\tClick 'Yes' to proceed to Group Properties dialog "
        "box "
        "or 'No' to continue.",
        payload->value + 1, TQFieldText(group.name));
    if (TQWxMsgBox(message, "Zefra Trelliq", wxYES_NO | wxICON_WARNING, this) == wxYES && gpTheApp != nullptr)
        gpTheApp->ShowGroupPropDlg();
}

void TrelliqFrm::HandlePostedMessageOfPluginSelection(wxCommandEvent& event)
{
    const std::unique_ptr<CEVT_OBJ> payload = TakePayload(event);
    CTrelliqView* view = RackView();
    if (payload == nullptr || view == nullptr)
        return;
    const int slot = payload->value;
    if (slot >= 0 && slot <= 63)
    {
        m_nCurrentRack = slot;
        m_pRackContainer->SetSelectedItemForCopy(ZCClipboardType_Plugin);
        view->SetAllRacksSelection(false, slot);
        if (CRackWrapper* strip = RackStrip(*this, slot))
            strip->SetSelection(true, true);
        m_pRackContainer->UpdateSideChainButton();
        return;
    }
    if (m_pRackContainer->m_nSelectedItemForCopy == ZCClipboardType_Plugin)
        m_pRackContainer->SetSelectedItemForCopy(view->GetNumRacksSelected() > 0 ? ZCClipboardType_Racks
                                                                                 : ZCClipboardType_Empty);
}

void TrelliqFrm::UpdateHotPluginWindow(wxCommandEvent&)
{
    if (Engine() != nullptr && m_pHotPluginWindow != nullptr && m_pHotPluginWindow->IsShown())
        m_pHotPluginWindow->UpdateHotPluginWindow();
}

void TrelliqFrm::UpdateRackName(wxCommandEvent& event)
{
    const std::unique_ptr<CEVT_OBJ> payload = TakePayload(event);
    CRackWrapper* strip = PayloadRackStrip(*this, payload.get());
    if (strip == nullptr)
        return;
    ZCTQ_RACK_INFO info;
    std::memset(&info, 0, sizeof info);
    if (TQCGetRackInfo(strip->GetRackHandle(), &info) == 0)
        strip->RackName(TQFieldText(info.name), false);
}
