// CPrefDlg: the modal preferences dialog. Three pages above OK, Cancel and Apply: "System Setup" (the
// audio device, its sample rate and buffer size, sent to the engine at once, and the start-up and
// logging options), "Control Setup" (MIDI ports, MIDI snapshot recall, pickup mode and the mapping
// file) and "Plug-In Manager" (the plug-in process-API entries the engine uses). The preferences record
// is written only by OK and Apply; Cancel with the owner's RestoreCurrentSettings puts the audio
// settings back to the last commit.
#pragma once

#include "engineapi/TQCTypes.h"

#include <wx/dialog.h>

#include <vector>

class wxBookCtrlEvent;
class wxButton;
class wxCheckBox;
class wxCheckListBoxEx;
class wxComboBox;
class wxFont;
class wxNotebook;
class wxPanel;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CPrefDlg : public wxDialog
{
public:
    CPrefDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
             const wxSize& size, long style);
    ~CPrefDlg() override;

    // Whether the audio selection differs from the last commit.
    bool IsPrefChanged();
    bool IsBufferSizeSelectionModified();
    // Commits the lists' selected rows and the recovery switch.
    void UpdateCurrentPrefSettings();
    // Puts the lists and the engine back to the last commit; nothing before the first commit.
    void RestoreCurrentSettings();
    // The main frame's audio notifications while the dialog is open.
    void UpdateAudioStatus();
    // The device info, and the parameters in effect built from it; the engine's result.
    int GetCurrentAudioParams(ZCTQ_AUDIO_PARAMS& params, ZCTQ_AUDIO_DEVICE_INFO& info);
    // The save sequence of OK and Apply; false when a check or the engine refused it.
    bool SavePrefChanges();
    void ShowModeWarning();
    void DisableDialogPanes();
    // True when the snapshot ranges use distinct control numbers ("None" any number of times).
    bool AreCtrlMsgsMutuallyExclusive();
    // The plug-in list's row of an entry.
    static void FormatZPAPIDescription(const ZCTQ_ZPAPI_INFO& entry, wxString& text);
    void SetZPAPIsIfChanged();
    // After a refused remote-control setup: the focus to the control of the first problem it names.
    void FocusFailedControl(const ZCTQ_RC_FAILED_PARAMS& midi);

    // The controls, for the owner and the tests.
    wxNotebook* m_pNotebook;
    wxButton* WxOkButton;
    wxButton* WxCancelButton;
    wxButton* m_pApplyButton;
    wxStaticText* ShowModeText;
    wxPanel* m_pSystemPage;
    wxPanel* m_pControlPage;
    wxPanel* m_pPluginPage;
    wxStaticText* WxStaticTextAudioSetup;
    wxStaticText* WxStaticTextSystem;
    wxComboBox* WxComboAudioDevice;
    wxButton* WxOpenCntPanelButton;
    wxComboBox* WxComboSR;
    wxComboBox* WxComboBufferSize;
    wxRadioButton* m_pAutomaticRecoveryType;
    wxCheckBox* m_pShowConfChangeAlert;
    wxCheckBox* m_pRecallFirstSnapShot;
    wxCheckBox* m_pVerboseLog;
    wxCheckBox* m_pLoadLastSession;
    wxCheckBox* m_pCheckBoxFullScreen;
    wxStaticText* WxStaticTextMIDIPorts;
    wxStaticText* WxStaticTextMIDISnapshotRecall;
    wxStaticText* WxStaticTextMIDIKeyboardSetupFile;
    wxCheckListBoxEx* m_pCheckListBoxMIDIPorts;
    wxCheckListBoxEx* m_pCheckListBoxMIDIOutPorts;
    wxComboBox* m_pComboMIDIChannel;
    wxCheckBox* m_pUseCCForSnapRecall;
    wxPanel* m_pRangePanel;
    wxComboBox* m_pRangeCombos[7];
    wxStaticText* m_pRangeLabels[7];
    wxComboBox* m_pComboMIDIPickup;
    wxTextCtrl* m_pEditPathForRemoteConfigFile;
    wxButton* m_pButtonBrowse;
    wxButton* m_pButtonOpenRCEdtior;
    wxCheckListBoxEx* m_pCheckListZPAPI;

private:
    void CreateGUIControls();
    void CreateGUIControlsRuntime();
    void CreateSystemPage(const wxFont& font);
    void CreateSystemPanel(wxWindow* parent, const wxFont& font, int y);
    void CreateControlPage(const wxFont& font);
    void CreatePluginManagerPage(const wxFont& font);
    wxStaticText* CreateHeading(wxWindow* parent, const wxString& text, const wxPoint& position,
                                const wxSize& size, const wxFont& font);

    // Reads the device info; on failure logs, shows the message and returns the engine's result.
    int ReadDeviceInfo(ZCTQ_AUDIO_DEVICE_INFO& info);
    void SendFailedMessage();
    // The device row whose engine name is this one; -1 when none.
    int FindDeviceRow(const wxString& engineName) const;
    void OnAudioDeviceChange(bool refreshOnly);
    void OnSamplingRateChange();
    void OnBufferSizeChange();
    void SaveAudioParamsChanges(wxCommandEvent& event);
    // Sends the parameters; when the engine refuses them, sends the fallback and says so; else reads
    // the device info again into info and logs it.
    void SendAudioParams(const ZCTQ_AUDIO_PARAMS& params, const ZCTQ_AUDIO_PARAMS& fallback,
                         ZCTQ_AUDIO_DEVICE_INFO& info);
    void FillControlPage(const ZCTQ_APPLICATION_PREFERENCES& prefs);
    void FillPortList(wxCheckListBoxEx* list, const char (*available)[64], int availableCount,
                      const char (*stored)[64], int storedCount);
    void CopyControlPage(ZCTQ_REMOTECONTROL_PREFERENCES& rc);
    bool FillPluginList();
    void EnableRangesFromChannel();

    void OnShown(wxShowEvent& event);
    void OnInitDialog(wxInitDialogEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnOkButtonClicked(wxCommandEvent& event);
    void OnCancelButtonClicked(wxCommandEvent& event);
    void OnApplyButtonClicked(wxCommandEvent& event);
    void OnPreferencesPageChanged(wxBookCtrlEvent& event);
    void OnComboAudioDeviceSelected(wxCommandEvent& event);
    void OnComboSamplingRateSelected(wxCommandEvent& event);
    void OnComboBufferSizeSelected(wxCommandEvent& event);
    void OnControlPanelButtonClicked(wxCommandEvent& event);
    void OnRecoveryTypeRadioButton(wxCommandEvent& event);
    void OnVerboseLogChecked(wxCommandEvent& event);
    void OnCheckListBoxSelected(wxCommandEvent& event);
    void OnComboBoxMidiChannelSelected(wxCommandEvent& event);
    void OnPreferenceChange(wxCommandEvent& event);
    void OnPickUpModeSelected(wxCommandEvent& event);
    void OnBrowseButtonClick(wxCommandEvent& event);
    void OnRemoteControlEditiorButtonClick(wxCommandEvent& event);

    void* m_pCore;
    // The engine's own name of every device row (the list shows some of them as "None").
    std::vector<wxString> m_DeviceNames;
    int m_nCommittedDevice;
    int m_nCommittedSampleRate;
    int m_nCommittedBufferSize;
    int m_nCommittedRecoveryType;

    wxDECLARE_EVENT_TABLE();
};
