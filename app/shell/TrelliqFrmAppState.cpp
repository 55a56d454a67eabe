// The application's state kept in the engine's preferences record (the window's place and size, view
// mode, snapshot pane, operation and propagate modes, the last session) and brought back at the next
// start; audio connected and disconnected; the preferences and latency-group dialogs and what they
// change; the question before an edit that changes every snapshot.
#include "app/common/CCustomMsgBoxDlg.h"
#include "app/dialogs/CGroupPropDlg.h"
#include "app/dialogs/CPrefDlg.h"
#include "app/texts/TQGuiTexts.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/windows/CStatusBar.h"
#include "app/workspace/CIORail.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "engineapi/TQCApi.h"

#include <wx/artprov.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{

// Used for ordinary notices such as "Audio On", while stopped audio is shown in red.
const wxColour kLightGrey(220, 220, 220, 255);

// The preferences record, read whole (it is large: it lives on the heap); null when unreadable.
std::unique_ptr<ZCTQ_APPLICATION_PREFERENCES> ReadPrefs(void* engine)
{
    auto prefs = std::make_unique<ZCTQ_APPLICATION_PREFERENCES>();
    std::memset(prefs.get(), 0, sizeof *prefs);
    // The engine reports success as 0. On any other result the record is released here, so a
    // caller must test for null before it reads or writes back a field.
    if (TQCGetApplicationPrefs(engine, prefs.get()) != 0)
        return nullptr;
    return prefs;
}

// Does nothing until the frame and its status bar exist, so the audio and restore code can call it
// without checking for them.
void Alert(const wxColour& colour, const wxString& text)
{
    if (gpFrame != nullptr && gpFrame->m_pStatusBar != nullptr)
        gpFrame->m_pStatusBar->SetStatusBarAlert(text, true, colour);
}

// The failure paths of DoConnectAudio end here. The text is the one DisconnectAudio shows after a
// requested stop, but it is logged at level 3 instead of 1.
void AudioStopped(void* engine)
{
    Alert(*wxRED, "Audio Stopped");
    TQ_SHELL_LOG(engine, 3, "Audio Stopped");
}

// The entry at index, or entry 0 when the index is outside the count.
int Pick(int index, int count)
{
    // With a count of 3, index 2 stays 2, while 3 and -1 both become 0. A count of 0 also gives 0,
    // so the caller then reads entry 0 of a list that holds nothing.
    return index >= 0 && index < count ? index : 0;
}

// The device a first start connects: the first JACK server's device, else the loopback device; the
// engine's own choice (its first listed device) when neither is listed.
int FirstStartDevice(const ZCTQ_AUDIO_DEVICE_INFO& info, int fallback)
{
    // DoConnectAudio caps the device count at 32 in the same way, so an index found here lies
    // within the range it accepts. A count of 0 skips both loops and gives the fallback.
    const int count = std::min(info.deviceCount, 32);
    // The whole list is searched for JACK before loopback is considered: with "Loopback" at 0 and
    // a "JACK " name at 3, the result is 3. JACK is matched by its first five characters,
    // including the space, but loopback by its full name.
    for (int i = 0; i < count; ++i)
        if (std::strncmp(info.deviceNames[i], "JACK ", 5) == 0)
            return i;
    for (int i = 0; i < count; ++i)
        if (std::strcmp(info.deviceNames[i], "Loopback") == 0)
            return i;
    return fallback;
}

} // namespace

// Reads the whole record, changes only the fields the window and the view state own, and writes it
// back, so that the other preferences survive. Until m_bInitialized is set it leaves the stored
// record alone. Failures are logged and not reported to the caller.
void TrelliqApp::SaveTrelliqState()
{
    if (gpFrame == nullptr || m_pCore == nullptr || !m_bInitialized)
        return;
    auto prefs = ReadPrefs(m_pCore);
    if (prefs == nullptr)
    {
        TQ_SHELL_LOG(m_pCore, 3, "TQCGetApplicationPrefs() failed, unable to get application preferences!");
        return;
    }
    TQCopyUtf8Cut(prefs->LastLoadedSessionFile, sizeof prefs->LastLoadedSessionFile,
                  gpFrame->m_strSessionPath);
    const bool maximised = gpFrame->IsMaximized();
    const bool fullScreen = gpFrame->IsFullScreen();
    // A minimised, maximised or full-screen frame has no ordinary position to remember, so the
    // record keeps the last one stored.
    if (!gpFrame->IsIconized() && !fullScreen && !maximised)
    {
        const wxPoint position = gpFrame->GetPosition();
        prefs->LastXPosition = position.x;
        prefs->LastYPosition = position.y;
    }
    if (!fullScreen && !maximised)
    {
        const wxSize size = gpFrame->GetSize();
        prefs->LastSizeWidth = size.GetWidth();
        prefs->LastSizeHeight = size.GetHeight();
    }
    prefs->LastSizeMaximized = maximised;
    prefs->LastAppViewMode = m_nViewMode;
    prefs->LastSnapshotPaneState = gpFrame->m_pSnapshotPane != nullptr && gpFrame->m_pSnapshotPane->IsShown();
    // Despite the field's name this is the propagate mode: 8 when on, 1 after it is switched off.
    // RestoreTrelliqState compares the field with 8.
    prefs->LastRacksViewMode = m_nPropagateMode;
    int width = 0, height = 0;
    // RestoreTrelliqState compares these two numbers with the display it finds before it uses the
    // stored position and size.
    wxDisplaySize(&width, &height);
    prefs->LastDisplayResolutionX = width;
    prefs->LastDisplayResolutionY = height;
    if (TQCSetApplicationPrefs(m_pCore, prefs.get(), true) != 0)
        TQ_SHELL_LOG(m_pCore, 3, "TQCSetApplicationPrefs() failed, Failed to set application preferences!");
}

// Hands the setup to the engine, which applies and checks it and fills one list of rejected
// entries for MIDI and one for the keyboard. The engine's result is returned unchanged, 0 meaning
// accepted. A box is shown only if at least one list has entries; a failure with both lists empty
// is just logged.
int TrelliqApp::ValidateRemoteControlSetup(ZCTQ_REMOTECONTROL_PREFERENCES& setup)
{
    auto midi = std::make_unique<ZCTQ_RC_FAILED_PARAMS>();
    auto keyboard = std::make_unique<ZCTQ_RC_FAILED_PARAMS>();
    std::memset(midi.get(), 0, sizeof *midi);
    std::memset(keyboard.get(), 0, sizeof *keyboard);
    const int result = TQCSetAndValidateRemoteControlParams(m_pCore, &setup, midi.get(), keyboard.get());
    if (result == 0)
        return 0;
    if (midi->count > 0 || keyboard->count > 0)
    {
        const wxString text = GetRemoteControlErrorStringEx(*midi, *keyboard);
        TQ_SHELL_LOG(m_pCore, 3, text);
        TQWxMsgBox(text, "Zefra Trelliq", wxOK | wxICON_ERROR, nullptr);
    }
    else
        TQ_SHELL_LOG(m_pCore, 3, "An unknown Error has occurred");
    return result;
}

// Works through one copy of the record in order: remote control, geometry, view, session,
// operation mode, then panes and panels. It returns false only if the frame, the engine or the
// record is not available; a later step that fails does not change the result. The recovery type
// matters only after a crash.
bool TrelliqApp::RestoreTrelliqState(int recoveryType)
{
    TrelliqFrm* frame = gpFrame;
    if (frame == nullptr || m_pCore == nullptr)
        return false;
    auto prefs = ReadPrefs(m_pCore);
    if (prefs == nullptr)
    {
        TQ_SHELL_LOG(m_pCore, 3, "Failed to query application preferences!");
        return false;
    }
    if (prefs->VerboseLog)
        Alert(*wxRED, "Verbose Output");
    // The result is not used: a rejected setup is reported to the user, and the rest of the state
    // is still restored.
    ValidateRemoteControlSetup(prefs->RemoteControl);

    // Geometry: the stored place and size only on the display they were stored on.
    if (prefs->LastSizeMaximized)
        frame->Maximize(true);
    else
    {
        int width = 0, height = 0;
        wxDisplaySize(&width, &height);
        // Only the resolution identifies the display. A frame stored at 1920 by 1080 and reopened
        // at 2560 by 1440 gets the default size, centred, while another display of 1920 by 1080
        // counts as the same one.
        if (width == prefs->LastDisplayResolutionX && height == prefs->LastDisplayResolutionY)
        {
            frame->Move(prefs->LastXPosition, prefs->LastYPosition);
            const wxSize minimum = frame->GetMinSize();
            // Both sides must exceed the minimum. A frame stored at exactly its minimum fails this
            // strict test, but the other branch gives it the same size, because CreateGUIControls
            // took the minimum from a 1024 by 641 client area.
            if (unsigned(prefs->LastSizeWidth) > unsigned(minimum.GetWidth()) &&
                unsigned(prefs->LastSizeHeight) > unsigned(minimum.GetHeight()))
                frame->SetSize(prefs->LastSizeWidth, prefs->LastSizeHeight);
            else
                frame->SetClientSize(1024, 641);
        }
        else
        {
            frame->SetClientSize(1024, 641);
            frame->Centre(wxBOTH);
        }
    }

    // Rack view is never restored: it shows the main view.
    if (prefs->LastAppViewMode != TRELLIQVIEW_MODE_NORMAL && prefs->LastAppViewMode != TRELLIQVIEW_MODE_RACK)
        frame->SwitchMode(prefs->LastAppViewMode, nullptr, false);

    // A crash brings back the unsaved state, never the last session file.
    if (m_bCrashed)
        frame->RecoverSessionFile(recoveryType, false);
    else if (prefs->LoadLastSession && prefs->LastLoadedSessionFile[0] != '\0')
    {
        // The field is used as a C string from here on, so its last byte is forced to zero in case
        // the stored path fills it. If the file cannot be loaded, a new session takes its place.
        prefs->LastLoadedSessionFile[sizeof prefs->LastLoadedSessionFile - 1] = '\0';
        if (!frame->LoadSessionFile(prefs->LastLoadedSessionFile, false))
            frame->NewSession(false, true);
    }

    // Runs after the session step, since it also updates the racks' on/off buttons and the empty
    // slot text. It reads and writes a record of its own; the steps below still go by the copy
    // read at the start.
    SetOperationMode(prefs->LastOperationMode);
    if (frame->m_pStatusBar != nullptr)
        frame->m_pStatusBar->UpdateShowConfigButtonBasedOnOperationMode();
    frame->ToggleSnapshotPane(prefs->LastSnapshotPaneState);
    // TogglePropagateMode flips the mode rather than setting it, so this turns propagation on only
    // if m_nPropagateMode is not already 8 at this point.
    if (prefs->LastRacksViewMode == 8)
    {
        TogglePropagateMode();
        if (frame->m_pSnapshotPane != nullptr)
            frame->m_pSnapshotPane->UpdatePropagateButtonState();
    }
    // Sent to the frame as a menu command, so the panel opens by the route of a menu choice and
    // not by a direct call.
    if (prefs->OpenHotPluginPanel)
        TQWxSendCustomEvent(frame, wxEVT_COMMAND_MENU_SELECTED, 1071, nullptr);
    // Only a mark is left here; the frame is not switched to full screen by this function.
    if (prefs->FullScreenMode)
        frame->m_bFullScreenPending = true;
    return true;
}

// Turns the engine's current indexes into a device name, a sampling rate and a buffer size, sets
// them as parameters and then connects. A failed step shows "Audio Stopped" in red and returns the
// engine's code. Without an engine the result is 1 and nothing is shown.
int TrelliqApp::DoConnectAudio()
{
    if (m_pCore == nullptr)
        return 1;
    auto info = std::make_unique<ZCTQ_AUDIO_DEVICE_INFO>();
    std::memset(info.get(), 0, sizeof *info);
    int result = TQCGetAudioDeviceInfo(m_pCore, info.get());
    if (result != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "TQCGetAudioDeviceInfo() failed, unable to get audio device information");
        AudioStopped(m_pCore);
        return result;
    }
    ZCTQ_AUDIO_PARAMS params;
    std::memset(&params, 0, sizeof params);
    // The cap comes before the range check: with 50 devices reported and index 40 current, the
    // count becomes 32, the index falls outside it and entry 0 is taken.
    int device = Pick(info->currentDevice, std::min(info->deviceCount, 32));
    // A first start has no device of its own yet: it takes a real one, which the engine then keeps.
    if (m_bFirstStart)
    {
        // The engine's current device serves as the fallback. The flag is cleared before the
        // connection is tried, so a second attempt after a failure uses the engine's current
        // device and does not search again.
        device = FirstStartDevice(*info, device);
        m_bFirstStart = false;
    }
    // The copy takes as many bytes as the destination holds, which may leave out the name's
    // terminator, so the last byte is set to zero afterwards.
    std::memcpy(params.DeviceName, info->deviceNames[device], sizeof params.DeviceName);
    params.DeviceName[sizeof params.DeviceName - 1] = '\0';
    params.SamplingRate =
        info->samplingRates[Pick(info->currentSamplingRate, std::min(info->samplingRateCount, 32))];
    // The list of buffer sizes has its own cap of 256, unlike the 32 used for devices and sampling
    // rates.
    params.BufferSize =
        info->bufferSizes[Pick(info->currentBufferSize, std::min(info->bufferSizeCount, 256))];
    // These settings are not chosen here. They are carried over because params was zeroed, and the
    // engine would otherwise be handed zeros in place of its current values.
    params.LeftMonitor = info->leftMonitor;
    params.RightMonitor = info->rightMonitor;
    params.RecoveryType = info->recoveryType;
    result = TQCSetAudioParams(m_pCore, &params);
    if (result != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "Failed to connect audio");
        TQ_SHELL_LOG(m_pCore, 3, "TQCSetAudioParams() failed, unable to set audio device parameters");
        AudioStopped(m_pCore);
        return result;
    }
    TQ_SHELL_LOG(m_pCore, 1, "Connecting Audio");
    result = TQCConnectAudio(m_pCore);
    if (result != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "Failed to connect audio");
        AudioStopped(m_pCore);
        return result;
    }
    Alert(kLightGrey, "Audio On");
    TQ_SHELL_LOG(m_pCore, 1, "Audio On");
    return 0;
}

// On failure the status bar keeps its text, since the audio was not reported as stopped. The
// engine's result is returned in both cases.
int TrelliqApp::DisconnectAudio()
{
    const int result = TQCDisconnectAudio(m_pCore);
    if (result != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "Failed to disconnect audio");
        return result;
    }
    Alert(*wxRED, "Audio Stopped");
    TQ_SHELL_LOG(m_pCore, 1, "Audio Stopped");
    return result;
}

// The dialog can be reached only while ShowPrefDlg has it open; at other times the pointer is null
// and the result is false.
bool TrelliqApp::UpdateAudioStatus()
{
    if (m_pPrefDlg == nullptr)
        return false;
    m_pPrefDlg->UpdateAudioStatus();
    return true;
}

// Returns the dialog's answer, or the engine's error code if the operation mode cannot be read and
// no dialog is opened. Answer 5100 writes changed preferences back, and 5101 undoes the changes
// made while the dialog was open.
int TrelliqApp::ShowPrefDlg()
{
    int mode = 0;
    const int result = TQCGetOperationMode(m_pCore, &mode);
    if (result != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "Failed to get current Operation Mode");
        return result;
    }
    // In mode 0 the rack view is left before the dialog opens. Refresh only marks the frame for
    // painting; Update paints it at once, so the previous view is already drawn when the modal
    // dialog appears.
    if (mode == 0 && m_nViewMode == TRELLIQVIEW_MODE_RACK && gpFrame != nullptr)
    {
        gpFrame->SwitchMode(m_nPrevViewMode, nullptr, false);
        gpFrame->Refresh();
        gpFrame->Update();
    }
    int answer = 0;
    bool changed = false;
    {
        CPrefDlg dialog(GetTopWindow(), 1, "Preferences", wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_DIALOG_STYLE | wxDIALOG_NO_PARENT);
        // This points to a local object, so it must be null again before the block ends. In
        // between, UpdateAudioStatus can reach the open dialog.
        m_pPrefDlg = &dialog;
        answer = dialog.ShowModal();
        changed = dialog.IsPrefChanged();
        // The old settings are held by the dialog, so they have to be restored before the block
        // destroys it.
        if (answer == 5101 && changed)
        {
            wxBusyCursor busy;
            dialog.RestoreCurrentSettings();
        }
        m_pPrefDlg = nullptr;
    }
    bool goOn = true;
    if (answer == 5100 && changed)
    {
        // Written back as read: the engine stores its file and, in Setup, the racks' latencies.
        auto prefs = ReadPrefs(m_pCore);
        if (prefs == nullptr)
        {
            TQ_SHELL_LOG(m_pCore, 3, "Failed to get application preferences");
            goOn = false;
        }
        else if (TQCSetApplicationPrefs(m_pCore, prefs.get(), false) != 0)
        {
            TQ_SHELL_LOG(m_pCore, 3, "Failed to set application preferences");
            goOn = false;
        }
        else if (gpFrame != nullptr && gpFrame->m_pRackContainer != nullptr)
            gpFrame->m_pRackContainer->UpdateIOChannelNames();
    }
    // Also runs after a cancelled or unchanged dialog, because goOn starts as true. It is skipped
    // only when reading the record or writing it back has failed.
    if (goOn)
    {
        auto prefs = ReadPrefs(m_pCore);
        if (prefs == nullptr)
            TQ_SHELL_LOG(m_pCore, 3, "Failed to get application preferences");
        else
            Alert(kLightGrey, prefs->VerboseLog ? "Verbose Output" : "");
    }
    return answer;
}

// The settings are applied while the dialog still exists, because ApplyGroupSettings reads them
// from it. An exception from building, showing or applying is caught and logged here. The return
// value is 5101 on every path, so it does not tell whether anything was applied.
int TrelliqApp::ShowGroupPropDlg()
{
    try
    {
        CGroupPropDlg dialog(gpFrame, 1, "Group Properties", wxDefaultPosition, wxDefaultSize, 0);
        if (dialog.ShowModal() == 5100)
            ApplyGroupSettings(&dialog);
    }
    catch (...)
    {
        TQ_SHELL_LOG(m_pCore, 3, "Failed to show Group Property dialog box.");
    }
    return 5101;
}

// Sends the speed of sound first, then each row's name and alignment, and returns the first
// failing result or 0. A rejected speed returns at once, before any group is touched. A rejected
// row ends the loop, but the rows before it stay applied and the racks' groups are still updated.
int TrelliqApp::ApplyGroupSettings(CGroupPropDlg* dialog)
{
    int result = 0;
    if (m_pCore != nullptr && dialog != nullptr)
    {
        // While it is set the engine's exceeded-latency question stays silent; it is cleared on every
        // path below, or the question would stay silent for the rest of the run.
        if (gpFrame != nullptr)
            gpFrame->m_bGroupSettingsBeingApplied = true;
        // The destructor runs when the enclosing block ends, by return, exception or normal flow.
        // On the normal path the flag is therefore already down when UpdateAllRackGroups is
        // called.
        struct ClearFlag
        {
            ~ClearFlag()
            {
                if (gpFrame != nullptr)
                    gpFrame->m_bGroupSettingsBeingApplied = false;
            }
        } clearFlag;
        result = TQCSetSpeedOfSound(m_pCore, dialog->m_fSpeedOfSound);
        if (result != 0)
        {
            TQ_SHELL_LOG(m_pCore, 3, "TQCSetSpeedOfSound() failed, Failed to set Speed of Sound");
            TQWxMsgBox("Failed to set Speed Of Sound.", "Zefra Trelliq", wxOK | wxICON_ERROR, nullptr);
            return result;
        }
        // Makes 17 passes: row -1 has an alignment but no name, and rows 0 to 15 have both.
        for (int row = -1; row <= 15; ++row)
        {
            if (row >= 0)
            {
                result = TQCSetGroupName(m_pCore, row, dialog->GetGroupName(row).utf8_str());
                if (result != 0)
                {
                    TQ_SHELL_LOG(m_pCore, 3, "TQCSetGroupName() failed, Failed to set Group name");
                    TQWxMsgBox("Failed to set group name", "Zefra Trelliq", wxOK | wxICON_ERROR, nullptr);
                    break;
                }
            }
            // The last group's alignment may raise the question again.
            if (row == 15 && gpFrame != nullptr)
                gpFrame->m_bGroupSettingsBeingApplied = false;
            // The engine takes the value as whole tenths. Rounding matters because a decimal may
            // be held slightly low: 2.3 stored as 2.2999999523 gives 22.999999523, which rounds to
            // 23 but would be cut to 22.
            const int tenths = int(std::lround(double(dialog->GetGroupAlignValue(row)) * 10.0));
            result = TQCSetGroupLatencyAlignment(m_pCore, row, dialog->GetGroupAlignType(row),
                                                 dialog->GetGroupAlignValueUnit(row), tenths);
            if (result != 0)
            {
                TQ_SHELL_LOG(m_pCore, 3,
                             "TQCSetGroupLatencyAlignment() failed, Failed to set group alignment");
                TQWxMsgBox("Failed to set group alignment.", "Zefra Trelliq", wxOK | wxICON_ERROR, nullptr);
                break;
            }
        }
    }
    if (gpFrame != nullptr)
        gpFrame->UpdateAllRackGroups(false);
    return result;
}

// The engine goes first: if it refuses the mode, neither the record nor the windows change. Once
// it has accepted, a failure to store the mode is only logged, and the windows are still updated
// to match the engine.
void TrelliqApp::SetOperationMode(int mode)
{
    if (TQCSetOperationMode(m_pCore, mode) != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "Failed to set operation mode.");
        return;
    }
    auto prefs = ReadPrefs(m_pCore);
    if (prefs == nullptr)
        TQ_SHELL_LOG(m_pCore, 3, "TQCGetApplicationPrefs() failed, unable to get application preferences!");
    else
    {
        prefs->LastOperationMode = mode;
        if (TQCSetApplicationPrefs(m_pCore, prefs.get(), true) != 0)
            TQ_SHELL_LOG(m_pCore, 3,
                         "TQCSetApplicationPrefs() failed, Failed to set application preferences!");
    }
    if (gpFrame != nullptr)
    {
        gpFrame->EnableDisableONOFFButtonsForEachRack(mode);
        gpFrame->RefreshEmptySlotTxtBasedOnOpModeAndMaxRacks();
        if (gpFrame->m_pSnapshotPane != nullptr)
            gpFrame->m_pSnapshotPane->UpdatePropagateButtonState();
    }
}

// Switches between 8 (on) and 1 (off); any value other than 8 goes to 8. The recall-safe display
// and the two rails are then redrawn, and the new value is stored through SaveTrelliqState.
void TrelliqApp::TogglePropagateMode()
{
    m_nPropagateMode = m_nPropagateMode == 8 ? 1 : 8;
    if (TQCSetPropagateMode(m_pCore, m_nPropagateMode == 8) != 0)
        TQ_SHELL_LOG(m_pCore, 3, "Failed to set Propagate mode.");
    if (gpFrame != nullptr && gpFrame->m_pRackContainer != nullptr)
    {
        CTrelliqContainer* container = gpFrame->m_pRackContainer;
        if (container->m_pTrelliqView != nullptr)
            container->m_pTrelliqView->UpdateRecallSafeStatus();
        for (CIORail* rail : {container->m_pLeftRail, container->m_pRightRail})
            if (rail != nullptr)
                rail->Refresh(false);
    }
    SaveTrelliqState();
}

void TrelliqApp::SetShowAlertOnConfigChange(const bool& show)
{
    auto prefs = ReadPrefs(m_pCore);
    if (prefs == nullptr)
    {
        TQ_SHELL_LOG(m_pCore, 3, "TQCGetApplicationPrefs() failed, unable to get application preferences!");
        return;
    }
    // An unchanged setting is not written, which spares the engine a needless store of the whole
    // record.
    if (prefs->ShowConfChangeAlert == show)
        return;
    prefs->ShowConfChangeAlert = show;
    if (TQCSetApplicationPrefs(m_pCore, prefs.get(), false) != 0)
        TQ_SHELL_LOG(m_pCore, 3, "TQCSetApplicationPrefs() failed, Failed to set application preferences!");
}

// Returns true if the edit may go on. That is the immediate answer outside config mode or with the
// alert turned off; otherwise the user is asked, and the answer is the index of the caption, 0 for
// Yes and 1 for No.
bool TrelliqApp::WarnUserOnConfigChange(const wxString& message)
{
    if (!IsConfigMode() || !IsShowAlertOnConfigChange())
        return true;
    wxArrayString captions;
    captions.Add("&Yes");
    captions.Add("&No");
    const wxIcon icon = wxArtProvider::GetIcon(wxART_QUESTION, wxART_MESSAGE_BOX);
    bool doNotShow = false;
    // The earlier state is kept so that a caller already holding back idle processing still has it
    // held when the box closes.
    const bool held = gpFrame != nullptr && gpFrame->m_bIdleProcessingPrevented;
    if (gpFrame != nullptr)
        gpFrame->m_bIdleProcessingPrevented = true;
    // The frame is repainted once, 50 ms after the box opens.
    m_FramePaintingTimer.SetOwner(this, 6099);
    // Bound only while the box is open and unbound below with the same arguments, so that repeated
    // questions do not pile up handlers.
    Bind(wxEVT_TIMER, &TrelliqApp::OnFramePaintingTimer, this, 6099);
    m_FramePaintingTimer.StartOnce(50);
    // Starts as No, so a box that throws instead of opening refuses the edit.
    int answer = 1;
    try
    {
        answer = wxCustomMessageBox(nullptr, message, "Alert", captions, 0, 1, icon, true, &doNotShow, -1,
                                    true, true);
    }
    catch (unsigned refusal)
    {
        wxShowErrMsgOfCustomMessageBox(refusal);
    }
    // The box may be closed within the 50 ms, and the shot must not fire after its handler is
    // gone.
    if (m_FramePaintingTimer.IsRunning())
        m_FramePaintingTimer.Stop();
    Unbind(wxEVT_TIMER, &TrelliqApp::OnFramePaintingTimer, this, 6099);
    if (gpFrame != nullptr)
        gpFrame->PreventIdleProcessing(held);
    // The tick counts whichever button was pressed, so answering No with it set also turns the
    // alert off.
    if (doNotShow)
        SetShowAlertOnConfigChange(false);
    return answer != 1;
}

// Returns 0 both when the switch succeeds and when a request to stop is ignored in mode 1, so 0
// does not prove that audio has stopped. If the mode cannot be read, the request goes ahead.
int TrelliqFrm::AudioStreamingOnOff(bool on)
{
    if (gpTheApp == nullptr)
        return 1;
    void* engine = gpTheApp->m_pCore;
    int mode = 0;
    // Audio is not switched off from here in Show mode.
    if (TQCGetOperationMode(engine, &mode) == 0 && mode == 1 && !on)
        return 0;
    const int result = on ? gpTheApp->DoConnectAudio() : gpTheApp->DisconnectAudio();
    if (result != 0)
    {
        TQ_SHELL_LOG(engine, 3,
                     wxString::Format(on ? "%s - Failed to connect audio" : "%s - Unable to disconnect audio",
                                      "AudioStreamingOnOff"));
        // No short text is given, so the status bar shows the full message where one is needed.
        ShowAlertBasedOnOperationMode(on ? "Failed to connect audio" : "Failed to disconnect audio",
                                      wxString());
        return result;
    }
    // Starting from true means that a failed query leaves the session's mark alone; the session is
    // marked as changed only when the engine says it is clean.
    bool dirty = true;
    if (TQCIsSessionDirty(engine, &dirty) == 0 && !dirty)
        TQCSetSessionDirty(engine, true);
    return 0;
}

// The command is ignored while the frame has a progress dialog, so the two are not open together.
// The group properties command below keeps the same rule.
void TrelliqFrm::MnuPreferencesClick(wxCommandEvent&)
{
    if (m_pProgressDlg == nullptr && gpTheApp != nullptr)
        gpTheApp->ShowPrefDlg();
}

void TrelliqFrm::OnMenuGroupPropertiesClicked(wxCommandEvent&)
{
    if (m_pProgressDlg == nullptr && gpTheApp != nullptr)
        gpTheApp->ShowGroupPropDlg();
}
