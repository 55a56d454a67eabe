// The preferences dialog's "System Setup" page: the audio device, sample rate, buffer size, the device's
// control panel and the recovery switch, each change sent to the engine at once; and the five
// start-up and logging options, stored by the save sequence.
#include "app/dialogs/CPrefDlg.h"

#include "app/dialogs/CPrefDlgIds.h"
#include "app/texts/TQGuiTexts.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "engineapi/TQCApi.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{

// Builds the audio and start-up controls of one preferences page and keeps the audio ones in step
// with the engine. A change in an audio list reads the parameters in effect, replaces the one
// field chosen and sends the whole set, since the engine call takes all parameters together. The
// device is then read again and the rate and buffer lists are rebuilt from its answer, so they
// show what was accepted. The committed rows, recorded apart from the current selections, let the
// dialog detect changes and send the earlier settings back.
const char* const kTitle = "Zefra Trelliq";
const char* const kSetFailedLog = "TQCSetAudioParams() failed, Error setting audio device";
const char* const kSetFailedText = "An error occurred while setting the audio device";

// Keeps at most 511 bytes: strncpy adds no terminator when the source fills the given length, so
// the last byte is set by hand. A null name becomes an empty one.
void CopyName(char (&out)[512], const char* name)
{
    std::strncpy(out, name != nullptr ? name : "", sizeof out - 1);
    out[sizeof out - 1] = '\0';
}

// The result points into info, so it must be copied before the same struct is read again. An index
// that is negative, past deviceCount or past the 32 name slots gives an empty name.
const char* CurrentDeviceName(const ZCTQ_AUDIO_DEVICE_INFO& info)
{
    return info.currentDevice >= 0 && info.currentDevice < info.deviceCount && info.currentDevice < 32
               ? info.deviceNames[info.currentDevice]
               : "";
}

// Returns 0 when there are no values, and falls back to the first value when the index lies
// outside the reported count or the array's capacity. With values 44100 and 48000, index 1 gives
// 48000, while index 5 is reset to 0 and gives 44100.
int CurrentOf(const int32_t* values, int count, int index, int capacity)
{
    if (count <= 0)
        return 0;
    if (index < 0 || index >= count || index >= capacity)
        index = 0;
    return values[index];
}

// Reads the leading decimal digits, so "48000" gives 48000 and text without a number gives 0. The
// UTF-8 buffer is a temporary that lives until the end of the full expression, long enough for
// strtol.
int ParseInt(const wxString& text)
{
    return static_cast<int>(std::strtol(text.utf8_str(), nullptr, 10));
}

// The parameters in effect by the device info: current device, sample rate and buffer size (the first
// ones when it reports none), its monitor channels and recovery type.
ZCTQ_AUDIO_PARAMS ParamsInEffect(const ZCTQ_AUDIO_DEVICE_INFO& info)
{
    // Zeroed first so that any field or padding not assigned below reaches the engine as 0 rather
    // than as stack contents.
    ZCTQ_AUDIO_PARAMS params;
    std::memset(&params, 0, sizeof params);
    CopyName(params.DeviceName, CurrentDeviceName(info));
    params.SamplingRate = CurrentOf(info.samplingRates, info.samplingRateCount, info.currentSamplingRate, 32);
    params.BufferSize = CurrentOf(info.bufferSizes, info.bufferSizeCount, info.currentBufferSize, 256);
    params.LeftMonitor = info.leftMonitor;
    params.RightMonitor = info.rightMonitor;
    params.RecoveryType = info.recoveryType;
    return params;
}

// Holds the struct with its large arrays on the heap, and the unique_ptr frees it on each early
// return of the callers.
std::unique_ptr<ZCTQ_AUDIO_DEVICE_INFO> NewInfo()
{
    std::unique_ptr<ZCTQ_AUDIO_DEVICE_INFO> info(new ZCTQ_AUDIO_DEVICE_INFO);
    std::memset(info.get(), 0, sizeof *info);
    return info;
}

} // namespace

// Child windows belong to their wxWidgets parents, so the raw pointers kept in members are not
// deleted by hand. The device and buffer lists start empty and the four sample rates are only
// initial rows; OnAudioDeviceChange replaces the rate and buffer rows with those the engine
// reports.
void CPrefDlg::CreateSystemPage(const wxFont& font)
{
    m_pSystemPage =
        new wxPanel(m_pNotebook, wxID_ANY, wxPoint(4, 24), wxSize(423, 530), wxTAB_TRAVERSAL | wxNO_BORDER);
    m_pSystemPage->SetFont(font);
    m_pNotebook->AddPage(m_pSystemPage, "System Setup", false);
    wxPanel* audio = new wxPanel(m_pSystemPage, wxID_ANY, wxDefaultPosition, wxSize(423, 530));
    audio->SetFont(font);

    WxStaticTextAudioSetup = CreateHeading(audio, "Audio Setup", wxPoint(15, 15), wxSize(395, 19), font);
    wxStaticText* deviceLabel = new wxStaticText(audio, wxID_ANY, "Audio Device", wxPoint(21, 49));
    deviceLabel->SetFont(font);
    WxComboAudioDevice = new wxComboBox(audio, TQPrefIds::kDevice, wxString(), wxPoint(116, 46),
                                        wxSize(288, 21), 0, nullptr, wxCB_READONLY);
    WxComboAudioDevice->SetFont(font);
    WxOpenCntPanelButton =
        new wxButton(audio, TQPrefIds::kControlPanel, "Control Panel", wxPoint(300, 80), wxSize(104, 25));
    WxOpenCntPanelButton->SetFont(font);
    new wxStaticLine(audio, wxID_ANY, wxPoint(2, 112), wxSize(420, -1), wxLI_HORIZONTAL, "staticLine");

    wxStaticText* rateLabel = new wxStaticText(audio, wxID_ANY, "Sample Rate", wxPoint(21, 126));
    rateLabel->SetFont(font);
    const wxString rates[] = {"44100", "48000", "88200", "96000"};
    WxComboSR = new wxComboBox(audio, TQPrefIds::kSampleRate, "44100", wxPoint(108, 124), wxSize(293, 21), 4,
                               rates, wxCB_READONLY);
    WxComboSR->SetFont(font);
    wxStaticText* sizeLabel = new wxStaticText(audio, wxID_ANY, "Buffer Size", wxPoint(21, 157));
    sizeLabel->SetFont(font);
    WxComboBufferSize = new wxComboBox(audio, TQPrefIds::kBufferSize, wxString(), wxPoint(108, 156),
                                       wxSize(293, 21), 0, nullptr, wxCB_READONLY);
    WxComboBufferSize->SetFont(font);
    new wxStaticLine(audio, wxID_ANY, wxPoint(2, 190), wxSize(420, -1), wxLI_HORIZONTAL, "staticLine");

    wxStaticText* recoveryLabel = new wxStaticText(audio, wxID_ANY, "Application recovery:", wxPoint(20, 210),
                                                   wxSize(90, 19), 0, "staticText");
    recoveryLabel->SetFont(
        wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Lucida Grande"));
    // wxRB_GROUP starts a new group, and this function adds no second button to it.
    m_pAutomaticRecoveryType =
        new wxRadioButton(audio, TQPrefIds::kRecovery, "On", wxPoint(160, 210), wxSize(90, 19), wxRB_GROUP);
    m_pAutomaticRecoveryType->SetFont(font);
    m_pAutomaticRecoveryType->SetValue(true);
    // The recovery row ends at 210 + 19 = 229, so the panel placed at 240 clears it.
    CreateSystemPanel(audio, font, 240);
}

// The y offset is relative to the parent, while the tops of the boxes are relative to the new
// panel. Boxes stand 24 pixels apart and are 21 high, which leaves 3 pixels between rows; the last
// one ends at 128 + 21 = 149, inside the panel's 204.
void CPrefDlg::CreateSystemPanel(wxWindow* parent, const wxFont& font, int y)
{
    wxPanel* panel = new wxPanel(parent, wxID_ANY, wxPoint(0, y), wxSize(422, 204), wxTAB_TRAVERSAL, "panel");
    panel->SetFont(font);
    WxStaticTextSystem = CreateHeading(panel, "System", wxPoint(15, 4), wxSize(395, 19), font);
    // Captures panel and font by reference, which holds because it is called only inside this
    // function. The letters marked with & differ from box to box, so each keyboard shortcut
    // reaches one box.
    auto box = [&](int id, const char* text, int top, int width)
    {
        wxCheckBox* check = new wxCheckBox(panel, id, text, wxPoint(21, top), wxSize(width, 21));
        check->SetFont(font);
        return check;
    };
    m_pShowConfChangeAlert = box(wxID_ANY, "Alert on a &change that affects all snapshots", 32, 350);
    m_pRecallFirstSnapShot = box(wxID_ANY, "&Recall first snapshot when session loads", 56, 300);
    m_pVerboseLog = box(TQPrefIds::kVerboseLog, "&Enable verbose log", 80, 189);
    m_pLoadLastSession = box(wxID_ANY, "&Load last session on application launch", 104, 350);
    m_pCheckBoxFullScreen = box(wxID_ANY, "Open in F&ull Screen mode", 128, 250);
}

// Returns the engine's result, 0 meaning success. A failure has already been logged and shown to
// the user here, so callers just stop and add no message of their own.
int CPrefDlg::ReadDeviceInfo(ZCTQ_AUDIO_DEVICE_INFO& info)
{
    std::memset(&info, 0, sizeof info);
    const int result = TQCGetAudioDeviceInfo(m_pCore, &info);
    if (result != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "TQCGetAudioDeviceInfo() failed, Error retrieving audio devices info");
        TQWxMsgBox("Failed to get Audio Device Info.", kTitle, wxOK | wxICON_ERROR, nullptr);
    }
    return result;
}

void CPrefDlg::SendFailedMessage()
{
    TQ_SHELL_LOG(m_pCore, 3, kSetFailedLog);
    TQWxMsgBox(kSetFailedText, kTitle, wxOK | wxICON_ERROR, nullptr);
}

// The index found in m_DeviceNames is used as the row of the device list, so both must keep the
// same order. The first match wins when names repeat, and -1 as a selection leaves the list with
// no row selected.
int CPrefDlg::FindDeviceRow(const wxString& engineName) const
{
    for (size_t i = 0; i < m_DeviceNames.size(); ++i)
        if (m_DeviceNames[i] == engineName)
            return static_cast<int>(i);
    return -1;
}

// Compares row numbers, not sizes, so the committed row has meaning only against the list contents
// it was taken from.
bool CPrefDlg::IsBufferSizeSelectionModified()
{
    return WxComboBufferSize->GetSelection() != m_nCommittedBufferSize;
}

bool CPrefDlg::IsPrefChanged()
{
    return WxComboAudioDevice->GetSelection() != m_nCommittedDevice ||
           WxComboSR->GetSelection() != m_nCommittedSampleRate || IsBufferSizeSelectionModified() ||
           m_nCommittedRecoveryType != 1;
}

// Takes the present selections as the new baseline for IsPrefChanged and RestoreCurrentSettings.
// The recovery type is set to 1 when the button is on and otherwise keeps its earlier value.
void CPrefDlg::UpdateCurrentPrefSettings()
{
    m_nCommittedDevice = WxComboAudioDevice->GetSelection();
    m_nCommittedSampleRate = WxComboSR->GetSelection();
    m_nCommittedBufferSize = WxComboBufferSize->GetSelection();
    if (m_pAutomaticRecoveryType->GetValue())
        m_nCommittedRecoveryType = 1;
}

void CPrefDlg::UpdateAudioStatus()
{
    OnAudioDeviceChange(false);
    m_pApplyButton->Enable(true);
}

// On success info holds the device state that params was derived from, so callers can still look
// up names and indexes in it. On failure params stays all zero and must not be sent.
int CPrefDlg::GetCurrentAudioParams(ZCTQ_AUDIO_PARAMS& params, ZCTQ_AUDIO_DEVICE_INFO& info)
{
    std::memset(&params, 0, sizeof params);
    const int result = ReadDeviceInfo(info);
    if (result != 0)
        return result;
    TQ_SHELL_LOG(m_pCore, 1, DeviceInfoToString(info, "Old Info:"));
    params = ParamsInEffect(info);
    return 0;
}

// With refreshOnly false the selected device is sent first, together with the rate and buffer size
// now in effect; with true only the lists are rebuilt. Either way the second read supplies the
// rows, so rates and sizes belong to the device the engine really uses.
void CPrefDlg::OnAudioDeviceChange(bool refreshOnly)
{
    const int row = WxComboAudioDevice->GetSelection();
    if (row == wxNOT_FOUND)
        return;
    ZCTQ_AUDIO_PARAMS params;
    std::unique_ptr<ZCTQ_AUDIO_DEVICE_INFO> info = NewInfo();
    if (GetCurrentAudioParams(params, *info) != 0)
        return;
    // Saved now because the second read below overwrites the same info struct.
    const int previousDevice = info->currentDevice;
    // A row outside the reported devices leaves the name of the current device in params.
    if (row < info->deviceCount && row < 32)
        CopyName(params.DeviceName, info->deviceNames[row]);

    if (!refreshOnly)
    {
        // Differs from params only in the device name, which is taken from info while it still
        // describes the state before the change.
        ZCTQ_AUDIO_PARAMS fallback = params;
        CopyName(fallback.DeviceName, CurrentDeviceName(*info));
        TQ_SHELL_LOG(m_pCore, 1, DeviceParamsToString(params, "Set Info:"));
        if (TQCSetAudioParams(m_pCore, &params) != 0)
        {
            TQCSetAudioParams(m_pCore, &fallback);
            TQ_SHELL_LOG(m_pCore, 3, kSetFailedLog);
            // Starts at 0 so that a query that fails without writing it still leads to the message
            // box; only mode 1 keeps the failure to the log.
            int mode = 0;
            if (TQCGetOperationMode(m_pCore, &mode) != 0)
                TQ_SHELL_LOG(m_pCore, 3, "Failed to get Operation Mode.");
            if (mode != 1)
                TQWxMsgBox(kSetFailedText, kTitle, wxOK | wxICON_ERROR, nullptr);
            // The row of the device kept, found by its engine name (a "None" row has no name of its own).
            WxComboAudioDevice->SetSelection(FindDeviceRow(TQFieldText(fallback.DeviceName)));
            // The rate and buffer lists are left as they were, since they were not filled for the
            // refused device.
            return;
        }
    }

    if (ReadDeviceInfo(*info) != 0)
        return;
    TQ_SHELL_LOG(m_pCore, 1, DeviceInfoToString(*info, "New Info:"));
    // Compares the engine's device index before and after, not the row clicked, so choosing the
    // same device again leaves the flag alone.
    if (info->currentDevice != previousDevice && gpTheApp != nullptr)
        gpTheApp->m_bCrashed = false;

    WxComboSR->Clear();
    // Stops at the array's 32 entries even if the reported count is larger; the buffer loop does
    // the same at 256.
    for (int i = 0; i < info->samplingRateCount && i < 32; ++i)
        WxComboSR->Append(wxString::Format("%d", info->samplingRates[i]));
    WxComboBufferSize->Clear();
    for (int i = 0; i < info->bufferSizeCount && i < 256; ++i)
        WxComboBufferSize->Append(wxString::Format("%d", info->bufferSizes[i]));
    const int rate = CurrentOf(info->samplingRates, info->samplingRateCount, info->currentSamplingRate, 32);
    const int size = CurrentOf(info->bufferSizes, info->bufferSizeCount, info->currentBufferSize, 256);
    // The value is searched as text because the rows are text. With rows "44100" and "48000" and
    // 48000 in effect, row 1 is selected; a value not listed selects row 0, and an empty list is
    // left without a selection.
    const int rateRow = WxComboSR->FindString(wxString::Format("%d", rate), true);
    if (WxComboSR->GetCount() > 0)
        WxComboSR->SetSelection(rateRow != wxNOT_FOUND ? rateRow : 0);
    const int sizeRow = WxComboBufferSize->FindString(wxString::Format("%d", size), true);
    if (WxComboBufferSize->GetCount() > 0)
        WxComboBufferSize->SetSelection(sizeRow != wxNOT_FOUND ? sizeRow : 0);
    // Only switches the button on; other recovery types leave it as it stands.
    if (info->recoveryType == 1)
        m_pAutomaticRecoveryType->SetValue(true);
}

void CPrefDlg::OnComboAudioDeviceSelected(wxCommandEvent&)
{
    OnAudioDeviceChange(false);
    m_pApplyButton->Enable(true);
}

// Changes only the rate and keeps the other parameters as read from the engine, so the untouched
// copy can serve as the fallback if the new rate is refused.
void CPrefDlg::OnSamplingRateChange()
{
    const int row = WxComboSR->GetSelection();
    if (row == wxNOT_FOUND)
        return;
    ZCTQ_AUDIO_PARAMS params;
    std::unique_ptr<ZCTQ_AUDIO_DEVICE_INFO> info = NewInfo();
    if (GetCurrentAudioParams(params, *info) != 0)
        return;
    const ZCTQ_AUDIO_PARAMS fallback = params;
    params.SamplingRate = ParseInt(WxComboSR->GetString(row));
    SendAudioParams(params, fallback, *info);
}

// The follow-up call sends the selected device with the parameters then in effect and rebuilds the
// lists, so a refused rate gives way in the list to the one the engine kept.
void CPrefDlg::OnComboSamplingRateSelected(wxCommandEvent&)
{
    OnSamplingRateChange();
    OnAudioDeviceChange(false);
    m_pApplyButton->Enable(true);
}

void CPrefDlg::OnBufferSizeChange()
{
    const int row = WxComboBufferSize->GetSelection();
    if (row == wxNOT_FOUND)
        return;
    std::unique_ptr<ZCTQ_AUDIO_DEVICE_INFO> info = NewInfo();
    if (ReadDeviceInfo(*info) != 0)
        return;
    // Built from a fresh read so that the size is the only field that differs from the engine's
    // state.
    ZCTQ_AUDIO_PARAMS params = ParamsInEffect(*info);
    params.BufferSize = ParseInt(WxComboBufferSize->GetString(row));
    if (TQCSetAudioParams(m_pCore, &params) != 0)
    {
        SendFailedMessage();
        return;
    }
    if (ReadDeviceInfo(*info) == 0)
        m_pApplyButton->Enable(true);
}

void CPrefDlg::OnComboBufferSizeSelected(wxCommandEvent&)
{
    OnBufferSizeChange();
    OnAudioDeviceChange(false);
    m_pApplyButton->Enable(true);
}

// The recovery type becomes 1 only when the event comes from the radio button and it is on. Other
// events send the parameters in effect back unchanged.
void CPrefDlg::SaveAudioParamsChanges(wxCommandEvent& event)
{
    ZCTQ_AUDIO_PARAMS params;
    std::unique_ptr<ZCTQ_AUDIO_DEVICE_INFO> info = NewInfo();
    if (GetCurrentAudioParams(params, *info) != 0)
        return;
    const ZCTQ_AUDIO_PARAMS fallback = params;
    if (event.GetEventObject() == m_pAutomaticRecoveryType && m_pAutomaticRecoveryType->GetValue())
        params.RecoveryType = 1;
    SendAudioParams(params, fallback, *info);
}

// Sends params and, if they are refused, puts fallback back before showing the message. On success
// info is overwritten with the new state, so nothing derived earlier from it by pointer should be
// used afterwards.
void CPrefDlg::SendAudioParams(const ZCTQ_AUDIO_PARAMS& params, const ZCTQ_AUDIO_PARAMS& fallback,
                               ZCTQ_AUDIO_DEVICE_INFO& info)
{
    TQ_SHELL_LOG(m_pCore, 1, DeviceParamsToString(params, "Set Info: "));
    // The engine call takes a non-const pointer, so it gets a local copy and the caller's struct
    // cannot be altered.
    ZCTQ_AUDIO_PARAMS sent = params;
    if (TQCSetAudioParams(m_pCore, &sent) != 0)
    {
        ZCTQ_AUDIO_PARAMS back = fallback;
        TQCSetAudioParams(m_pCore, &back);
        SendFailedMessage();
        return;
    }
    if (ReadDeviceInfo(info) == 0)
        TQ_SHELL_LOG(m_pCore, 1, DeviceInfoToString(info, "New Info: "));
}

void CPrefDlg::OnRecoveryTypeRadioButton(wxCommandEvent& event)
{
    SaveAudioParamsChanges(event);
    // A refresh is enough here, because SaveAudioParamsChanges has already sent the parameters.
    OnAudioDeviceChange(true);
    m_pApplyButton->Enable(true);
}

// Puts the committed rows back into the lists and sends their values to the engine. A negative
// committed row means there was no selection to return to, so nothing is touched. The monitor
// channels are not part of the committed state and come from the device as it is now.
void CPrefDlg::RestoreCurrentSettings()
{
    if (m_nCommittedDevice < 0 || m_nCommittedSampleRate < 0 || m_nCommittedBufferSize < 0)
        return;
    WxComboAudioDevice->SetSelection(m_nCommittedDevice);
    WxComboSR->SetSelection(m_nCommittedSampleRate);
    WxComboBufferSize->SetSelection(m_nCommittedBufferSize);
    std::unique_ptr<ZCTQ_AUDIO_DEVICE_INFO> info = NewInfo();
    if (ReadDeviceInfo(*info) != 0)
        return;
    ZCTQ_AUDIO_PARAMS params;
    std::memset(&params, 0, sizeof params);
    // The engine's own name of the committed row: a row shown as "None" names a real device.
    if (m_nCommittedDevice < static_cast<int>(m_DeviceNames.size()))
        CopyName(params.DeviceName, m_DeviceNames[m_nCommittedDevice].utf8_str());
    // OnAudioDeviceChange fills the rate list in samplingRates order, so the row also indexes that
    // array; a row past the count or the 32 entries sends 0.
    params.SamplingRate = m_nCommittedSampleRate < info->samplingRateCount && m_nCommittedSampleRate < 32
                              ? info->samplingRates[m_nCommittedSampleRate]
                              : 0;
    params.BufferSize = ParseInt(WxComboBufferSize->GetString(m_nCommittedBufferSize));
    params.LeftMonitor = info->leftMonitor;
    params.RightMonitor = info->rightMonitor;
    params.RecoveryType = m_nCommittedRecoveryType;
    if (TQCSetAudioParams(m_pCore, &params) != 0)
    {
        SendFailedMessage();
        return;
    }
    if (gpTheApp != nullptr)
        gpTheApp->DoConnectAudio();
    // This last read only checks that the device answers after reconnecting; its contents are not
    // used.
    std::memset(info.get(), 0, sizeof *info);
    if (TQCGetAudioDeviceInfo(m_pCore, info.get()) != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "TQCGetAudioDeviceInfo() failed, Error retrieving audio devices info");
        TQWxMsgBox("Error retrieving audio devices info", "Message", wxOK | wxCENTRE, nullptr);
    }
}

// Audio is disconnected before the device's panel opens and connected again on both the failure
// and the success path. A new return added in between must reconnect too.
void CPrefDlg::OnControlPanelButtonClicked(wxCommandEvent&)
{
    if (gpTheApp != nullptr)
        gpTheApp->DisconnectAudio();
    if (TQCShowAudioDeviceConfigPanel(m_pCore, this) != 0)
    {
        TQ_SHELL_LOG(m_pCore, 3, "TQCShowAudioDeviceConfigPanel() failed");
        TQWxMsgBox("An error occurred while displaying the control panel for the selected device", kTitle,
                   wxOK | wxICON_ERROR, nullptr);
        if (gpTheApp != nullptr)
            gpTheApp->DoConnectAudio();
        return;
    }
    if (gpTheApp != nullptr)
        gpTheApp->DoConnectAudio();
    m_pApplyButton->Enable(true);
}

// The notice appears only when the box is ticked, but Apply is enabled in both directions, since
// clearing the box is also a change to store.
void CPrefDlg::OnVerboseLogChecked(wxCommandEvent&)
{
    if (m_pVerboseLog->GetValue())
        TQWxMsgBox("Trelliq will create verbose log file on your Desktop.", kTitle, wxOK | wxICON_INFORMATION,
                   nullptr);
    m_pApplyButton->Enable(true);
}
