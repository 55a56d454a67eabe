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
#include "app/shell/TQReasonRow.h"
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
#include <type_traits>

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

// How a reason's handler takes the data word: an integer carried in it, or the pointer as the type the
// handler reads.
template <class Arg> Arg ArgOf(void* data)
{
    if constexpr (std::is_same_v<Arg, int>)
        return IntOf(data);
    else
        return static_cast<Arg>(data);
}

// The argument as work that runs later keeps it: integers and unread pointers as they are, a record
// copied, since it is the engine's during the call only.
template <class Arg> auto Kept(void* data)
{
    using Pointee = std::remove_pointer_t<Arg>;
    if constexpr (std::is_pointer_v<Arg> && !std::is_void_v<Pointee>)
        return CopyOf<std::remove_const_t<Pointee>>(data);
    else
        return ArgOf<Arg>(data);
}
template <class Value> Value Used(Value value)
{
    return value;
}
template <class Record> Record* Used(const std::shared_ptr<Record>& record)
{
    return record.get();
}

// A handler is a member of the frame or a function of this file taking the frame, with no argument
// or with the data word as its one argument.
template <class> struct ArgumentOf
{
    using type = void;
};
template <class Result, class Arg> struct ArgumentOf<Result (TrelliqFrm::*)(Arg)>
{
    using type = Arg;
};
template <class Result, class Arg> struct ArgumentOf<Result (*)(TrelliqFrm&, Arg)>
{
    using type = Arg;
};

// The handler's answer, 0 when it gives none.
template <auto Handler, class... Value> int Invoke(TrelliqFrm& frame, Value... value)
{
    if constexpr (std::is_void_v<std::invoke_result_t<decltype(Handler), TrelliqFrm&, Value...>>)
    {
        std::invoke(Handler, frame, value...);
        return 0;
    }
    else
        return std::invoke(Handler, frame, value...);
}

template <auto Handler> int Now(TrelliqFrm& frame, void* data)
{
    using Arg = typename ArgumentOf<decltype(Handler)>::type;
    if constexpr (std::is_void_v<Arg>)
        return Invoke<Handler>(frame);
    else
        return Invoke<Handler>(frame, ArgOf<Arg>(data));
}

template <auto Handler> void Later(TrelliqFrm& frame, void* data)
{
    using Arg = typename ArgumentOf<decltype(Handler)>::type;
    if constexpr (std::is_void_v<Arg>)
        frame.CallAfter([&frame] { Invoke<Handler>(frame); });
    else
    {
        auto kept = Kept<Arg>(data);
        frame.CallAfter([&frame, kept] { Invoke<Handler>(frame, Used(kept)); });
    }
}

// The ways a row runs its handler.
// Window work: done during the call on the GUI thread, handed to it from any other; answer 0.
template <auto Handler> int Windows(TrelliqFrm& frame, void* data, bool onMain)
{
    if (onMain)
        Now<Handler>(frame, data);
    else
        Later<Handler>(frame, data);
    return 0;
}
// The handler's answer on the GUI thread; from another thread its data is kept, applied later and
// the call answered 0.
template <auto Handler> int Applied(TrelliqFrm& frame, void* data, bool onMain)
{
    if (onMain)
        return Now<Handler>(frame, data);
    Later<Handler>(frame, data);
    return 0;
}
// Only the GUI thread can answer: from another thread nothing is done and the answer is Refusal.
template <auto Handler, int Refusal> int OnMain(TrelliqFrm& frame, void* data, bool onMain)
{
    return onMain ? Now<Handler>(frame, data) : Refusal;
}
// Done during the call on whichever thread: the handler touches no window (it posts, or reads state).
template <auto Handler> int AnyThread(TrelliqFrm& frame, void* data, bool)
{
    return Now<Handler>(frame, data);
}
// Rack and plug-in selection are ignored while a remote shut-down closes the frame.
template <int (*Dispatch)(TrelliqFrm&, void*, bool)>
int UnlessRemoteClose(TrelliqFrm& frame, void* data, bool onMain)
{
    return frame.m_bRemoteCloseInProgress ? 0 : Dispatch(frame, data, onMain);
}
// A reason the frame takes note of and does nothing for.
int Acknowledged(TrelliqFrm&, void*, bool)
{
    return 0;
}

// The work of the reasons that have no handler of the frame's own.
void RecallSnapshot(TrelliqFrm& frame, int number)
{
    frame.DoRecallSnapshot(number, true);
    if (frame.m_pSnapshotPane != nullptr)
        frame.m_pSnapshotPane->UpdateSnapshotList();
}

// One rack's slot removed at once.
void RemoveRackSlot(TrelliqFrm& frame, int slot)
{
    if (frame.m_pRackContainer == nullptr || RackStrip(frame, slot) == nullptr)
        return;
    CTrelliqView::CEVT_OBJ payload;
    payload.m_nActionCode = TQACTION_REMOVE_RACK;
    payload.m_nRackIndex = slot;
    frame.m_pRackContainer->OnRemoveSingleRackRequest(payload);
}

// The snapshots selected in the pane, filled in during the call.
int FillSelectedSnapshots(TrelliqFrm& frame, bool* selected)
{
    if (selected == nullptr)
        return 3;
    try
    {
        frame.GetSelectedSnapshots(selected);
    }
    catch (...)
    {
        return 3;
    }
    return 0;
}

void BlinkMIDILED(TrelliqFrm& frame)
{
    if (frame.m_pStatusBar != nullptr)
        frame.m_pStatusBar->StartBlinkingMIDILED();
    frame.m_MIDILEDTimer.StartOnce(2000);
}

int IsRackViewShown(TrelliqFrm&)
{
    return InRackView() ? 1 : 0;
}

void IndicateDropout(TrelliqFrm& frame)
{
    if (frame.m_pStatusBar != nullptr)
        frame.m_pStatusBar->IndicateDropout();
}

void ShowRackUnlessNone(TrelliqFrm& frame, int slot)
{
    if (slot != -1)
        frame.ShowRack(slot);
}

void RepaintNow(TrelliqFrm& frame)
{
    frame.Update();
    if (frame.m_pProgressDlg != nullptr)
        frame.m_pProgressDlg->Update();
}

void WriteViewMode(TrelliqFrm&, int* mode)
{
    if (mode != nullptr)
        *mode = InRackView() ? 1 : 0;
}

int IsCurrentRack(TrelliqFrm& frame, int slot)
{
    return slot == frame.m_nCurrentRack ? 1 : 0;
}

void PostHotPluginsRefresh(TrelliqFrm& frame)
{
    TQWxPostCustomEvent(&frame, wxEVT_UPDATE_HOT_PLUGIN_WINDOW, -1, nullptr);
}

void PostRackNameRefresh(TrelliqFrm& frame, int slot)
{
    PostToFrame(&frame, wxEVT_UPDATE_RACK_NAME, frame.GetId(), slot);
    PostHotPluginsRefresh(frame);
}

void ShowProgressValue(TrelliqFrm& frame, int percent)
{
    if (frame.m_pProgressDlg != nullptr && unsigned(percent) <= 100)
        frame.m_pProgressDlg->Update(percent == 100 ? 99 : percent, wxEmptyString);
}

// The percentage is kept at once, so that a progress text that follows sees it.
int ProgressPercent(TrelliqFrm& frame, void* data, bool onMain)
{
    frame.m_nProgressPercent = IntOf(data);
    return Windows<ShowProgressValue>(frame, data, onMain);
}

// The text is copied at once: the engine's is valid during the call only.
int ProgressText(TrelliqFrm& frame, void* data, bool onMain)
{
    const wxString text = data != nullptr ? wxString::FromUTF8(static_cast<const char*>(data)) : wxString();
    auto pulse = [&frame, text]
    {
        if (frame.m_pProgressDlg != nullptr && unsigned(frame.m_nProgressPercent) <= 100)
            frame.m_pProgressDlg->Pulse(text);
    };
    if (onMain)
        pulse();
    else
        frame.CallAfter(pulse);
    return 0;
}

// A click in a rack's plug-in area selects the rack, as a click on its top bar does, while snapshots
// are the Edit target. The index of a removed rack may still be current: without its strip nothing is
// posted.
void ClickCurrentRacksTopBar(TrelliqFrm& frame)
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

void DisposeWaitMessage(TrelliqFrm&)
{
    if (gpTheApp != nullptr)
        gpTheApp->DisposeWaitMsgDlg();
}

// The rebuild's progress dialog up (non-zero) or gone (zero).
void RebuildProgress(TrelliqFrm& frame, int on)
{
    if (on != 0)
        frame.StartProgressBar("Rebuilding Session...", "Restoring Racks...");
    else if (frame.m_pProgressDlg != nullptr)
    {
        delete frame.m_pProgressDlg;
        frame.m_pProgressDlg = nullptr;
    }
}

void ToggleAutomixerWindowSize(TrelliqFrm& frame, int value)
{
    if (value != -1 && frame.m_pTamselWindow != nullptr)
        frame.m_pTamselWindow->ToggleMinimizeMaximize();
}

void HideAutomixerWindow(TrelliqFrm& frame)
{
    if (frame.m_pTamselWindow == nullptr || !frame.m_pTamselWindow->IsShown())
        return;
    wxCommandEvent blank(wxEVT_NULL, 0);
    frame.OnShowHideTamselRack(blank);
}

void RestoreAutomixerWindow(TrelliqFrm& frame, ZCTQ_TAMSEL_WINDOW_STATE_INFO* state)
{
    if (state != nullptr)
        frame.CheckAndRestoreTamselWindowState(state);
}

// One row per reason of the engine channel, in the order of engineapi/TQCChannel.def.
using F = TrelliqFrm;
const TQReasonRow kFrameReasons[] = {
    // The engine finds the new rack by the strip's slot; no strip can be made off the GUI thread.
    {TQC_REASON_RackLoaded, OnMain<&F::HandleRackLoadedCallback, -1>, nullptr},
    {TQC_REASON_SampleRateChanged, Windows<&F::HandleAudioDeviceSampleRateChangeCallback>, nullptr},
    {TQC_REASON_BufferSizeChanged, Windows<&F::HandleAudioDeviceBufferSizeChangeCallback>, nullptr},
    {TQC_REASON_DeviceReset, Windows<&F::HandleAudioDeviceResetCallback>, nullptr},
    {TQC_REASON_SessionDirtyChanged, Windows<&F::UpdateApplicationTitle>, nullptr},
    {TQC_REASON_SnapshotDirtyChanged, OnMain<&F::UpdateApplicationTitle, 0>, nullptr},
    {TQC_REASON_RackSelected, UnlessRemoteClose<Windows<&F::HandleRackSelectedCallback>>, nullptr},
    {TQC_REASON_RackActiveRestored, Applied<&F::HandleControlRackActiveCallback>, nullptr},
    {TQC_REASON_RackBypassChanged, Applied<&F::HandleControlRackByPassCallback>, nullptr},
    {TQC_REASON_RackMuteChanged, Applied<&F::HandleControlRackMuteCallback>, nullptr},
    {TQC_REASON_RemoveCurrentRack, Windows<&F::HandleControlRackDeleteCallback>, nullptr},
    {TQC_REASON_RecallSnapshot, Windows<RecallSnapshot>, nullptr},
    {TQC_REASON_RemoveRack, Windows<RemoveRackSlot>, nullptr},
    // The latency question's mode check asks the engine, which is the GUI thread's to do.
    {TQC_REASON_RackExceedsGroupLatency, Windows<&F::HandleRackExceedsGroupLatencyCallback>, nullptr},
    {TQC_REASON_PluginSelectionChanged, UnlessRemoteClose<AnyThread<&F::HandlePluginSelectedCallback>>,
     nullptr},
    {TQC_REASON_DeviceStateChanged, Windows<&F::HandleAudioDeviceStateChangeCallback>, nullptr},
    // A question for the user: without the GUI thread there is nobody to ask, so no go-ahead.
    {TQC_REASON_AllowRackContentChange, OnMain<&F::HandleRackContentAboutToChangeCallback, 0>, nullptr},
    {TQC_REASON_DeviceNotice13, nullptr, "a device notice that no window shows"},
    {TQC_REASON_DeviceLogMessage, nullptr, "the engine logs the device's text itself"},
    {TQC_REASON_DeviceNotice16, nullptr, "a device notice that no window shows"},
    // The flags are filled during the call, from the snapshot pane.
    {TQC_REASON_SelectedSnapshots, OnMain<FillSelectedSnapshots, 3>, nullptr},
    {TQC_REASON_RackChannelsRestored, Applied<&F::HandleRackChannelsCallback>, nullptr},
    {TQC_REASON_RackNameRestored, Applied<&F::HandleControlRackNameCallback>, nullptr},
    {TQC_REASON_RackMoveRestored, Applied<&F::HandleControlRackIndexCallback>, nullptr},
    {TQC_REASON_RackGroupRestored, Applied<&F::HandleControlRackGroupCallback>, nullptr},
    {TQC_REASON_RackModeRestored, Applied<&F::HandleControlRackModeCallback>, nullptr},
    {TQC_REASON_RackRecallSafeRestored, Applied<&F::HandleControlRackRecallSafeCallback>, nullptr},
    // The snapshot goes back during the call or not at all; a refusal ends the engine's batch.
    {TQC_REASON_SnapshotRestored, OnMain<&F::HandleRestoreSnapshotCallback, 3>, nullptr},
    {TQC_REASON_HotSnapshotRestored, Applied<&F::HandleHotSnapshotCallback>, nullptr},
    {TQC_REASON_DeviceStoppedStreaming, Applied<&F::HandleAudioDeviceStoppedStreamingCallback>, nullptr},
    {TQC_REASON_PluginPropagated, Acknowledged, nullptr},
    {TQC_REASON_ProgressPercent, ProgressPercent, nullptr},
    {TQC_REASON_RemoteActionReceived, Windows<BlinkMIDILED>, nullptr},
    // Closing a plug-in GUI later would close the one the engine is about to open.
    {TQC_REASON_ClosePreviousPluginGUI, OnMain<&F::HandleClosePreviousPluginGUIIfOpenCallback, 0>, nullptr},
    {TQC_REASON_ControlValueChanged, AnyThread<&F::HandleControlValueChangeCallback>, nullptr},
    {TQC_REASON_MappingFileChanged, Windows<&F::HandleRemoteControlConfigurationChangeCallback>, nullptr},
    {TQC_REASON_MayOpenPluginGUI, AnyThread<IsRackViewShown>, nullptr},
    {TQC_REASON_Dropout, Windows<IndicateDropout>, nullptr},
    {TQC_REASON_ShowRack, Windows<ShowRackUnlessNone>, nullptr},
    {TQC_REASON_ViewScrolled, AnyThread<&F::HandleIsViewScrolledChangeCallback>, nullptr},
    {TQC_REASON_RepaintNow, OnMain<RepaintNow, 0>, nullptr},
    {TQC_REASON_ViewMode, AnyThread<WriteViewMode>, nullptr},
    {TQC_REASON_ImportSessionOpened, nullptr, "no window shows that a session is open for importing"},
    {TQC_REASON_IsCurrentRack, AnyThread<IsCurrentRack>, nullptr},
    {TQC_REASON_HotPluginsChanged, AnyThread<PostHotPluginsRefresh>, nullptr},
    {TQC_REASON_RackNameChanged, AnyThread<PostRackNameRefresh>, nullptr},
    {TQC_REASON_RemoteProgress, nullptr, "the windows keep no progress to give the remote side"},
    {TQC_REASON_SplashProgressText, nullptr, "the channel function shows it, also before the frame exists"},
    {TQC_REASON_ProgressText, ProgressText, nullptr},
    {TQC_REASON_ChainerMouseWheel, Windows<&F::HandleMouseWheelFromChainer>, nullptr},
    {TQC_REASON_ChainerClicked, Windows<ClickCurrentRacksTopBar>, nullptr},
    {TQC_REASON_CloseWaitMessage, Windows<DisposeWaitMessage>, nullptr},
    {TQC_REASON_RebuildProgress, Windows<RebuildProgress>, nullptr},
    {TQC_REASON_SampleRateNotice, Windows<&F::HandleAudioDeviceSampleRateChangeCallback>, nullptr},
    {TQC_REASON_DeviceNotice32, Acknowledged, nullptr},
    {TQC_REASON_ToggleAutomixerWindow, Windows<ToggleAutomixerWindowSize>, nullptr},
    {TQC_REASON_HideAutomixerWindow, Windows<HideAutomixerWindow>, nullptr},
    {TQC_REASON_AutomixerWindowState, Windows<RestoreAutomixerWindow>, nullptr},
    {TQC_REASON_SideChainStateChanged, Windows<&F::HandleSideChainActiveChanged>, nullptr},
    {TQC_REASON_AutomixerOnOff, Windows<&F::HandleTamselOnOffGUIIndication>, nullptr}};

} // namespace

const TQReasonRow* TQFindFrameReason(int reason)
{
    for (const TQReasonRow& row : kFrameReasons)
        if (row.reason == reason)
            return &row;
    return nullptr;
}

int TrelliqFrm::CoreCallback(unsigned long reason, void* data)
{
    const bool onMain = wxThread::IsMain();
    if (!onMain)
        TQ_SHELL_LOG(Engine(), 2,
                     wxString::Format("Callback from secondary thread. Reason: %ld", long(reason)));
    // Unknown and unhandled reasons are answered 3 and change nothing.
    const TQReasonRow* row = reason <= TQC_REASON_LAST ? TQFindFrameReason(int(reason)) : nullptr;
    if (row == nullptr || row->dispatch == nullptr)
        return 3;
    return row->dispatch(*this, data, onMain);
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
