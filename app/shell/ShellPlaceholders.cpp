// Stand-ins for the shell's operations whose windows are not built yet: each logs that it is not
// built and lets its caller go on (a handler skips its event; a function answers 0, false, null, or
// true where it is asked whether to go on).
#include "app/shell/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"

#include <wx/event.h>

namespace
{

void NotBuiltYet(const char* operation)
{
    TQ_SHELL_LOG(gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr, 3,
                 wxString(operation) + " not built yet");
}

} // namespace

int TrelliqApp::DoConnectAudio()
{
    NotBuiltYet("TrelliqApp::DoConnectAudio");
    return 0;
}

int TrelliqApp::DisconnectAudio()
{
    NotBuiltYet("TrelliqApp::DisconnectAudio");
    return 0;
}

bool TrelliqApp::RestoreTrelliqState(int)
{
    NotBuiltYet("TrelliqApp::RestoreTrelliqState");
    return false;
}

void TrelliqApp::SaveTrelliqState()
{
    NotBuiltYet("TrelliqApp::SaveTrelliqState");
}

int TrelliqApp::ShowPrefDlg()
{
    NotBuiltYet("TrelliqApp::ShowPrefDlg");
    return 0;
}

int TrelliqApp::ShowGroupPropDlg()
{
    NotBuiltYet("TrelliqApp::ShowGroupPropDlg");
    return 0;
}

int TrelliqApp::ApplyGroupSettings(CGroupPropDlg*)
{
    NotBuiltYet("TrelliqApp::ApplyGroupSettings");
    return 0;
}

void TrelliqApp::SetOperationMode(int)
{
    NotBuiltYet("TrelliqApp::SetOperationMode");
}

void TrelliqApp::TogglePropagateMode()
{
    NotBuiltYet("TrelliqApp::TogglePropagateMode");
}

bool TrelliqApp::WarnUserOnConfigChange(const wxString&)
{
    NotBuiltYet("TrelliqApp::WarnUserOnConfigChange");
    return true;
}

bool TrelliqApp::UpdateAudioStatus()
{
    NotBuiltYet("TrelliqApp::UpdateAudioStatus");
    return false;
}

int TrelliqFrm::HandleRackLoadedCallback(ZCTQ_RACK_INFO*)
{
    NotBuiltYet("TrelliqFrm::HandleRackLoadedCallback");
    return 0;
}

int TrelliqFrm::HandleAudioDeviceSampleRateChangeCallback(int)
{
    NotBuiltYet("TrelliqFrm::HandleAudioDeviceSampleRateChangeCallback");
    return 0;
}

int TrelliqFrm::HandleAudioDeviceBufferSizeChangeCallback(void*)
{
    NotBuiltYet("TrelliqFrm::HandleAudioDeviceBufferSizeChangeCallback");
    return 0;
}

int TrelliqFrm::HandleAudioDeviceResetCallback()
{
    NotBuiltYet("TrelliqFrm::HandleAudioDeviceResetCallback");
    return 0;
}

int TrelliqFrm::HandleAudioDeviceStateChangeCallback()
{
    NotBuiltYet("TrelliqFrm::HandleAudioDeviceStateChangeCallback");
    return 0;
}

int TrelliqFrm::HandleAudioDeviceStoppedStreamingCallback(void*)
{
    NotBuiltYet("TrelliqFrm::HandleAudioDeviceStoppedStreamingCallback");
    return 0;
}

int TrelliqFrm::HandleRackSelectedCallback(int)
{
    NotBuiltYet("TrelliqFrm::HandleRackSelectedCallback");
    return 0;
}

int TrelliqFrm::HandleControlRackActiveCallback(ZCTQ_RACK_INFO*)
{
    NotBuiltYet("TrelliqFrm::HandleControlRackActiveCallback");
    return 0;
}

int TrelliqFrm::HandleControlRackByPassCallback(ZCTQ_RACK_INFO*)
{
    NotBuiltYet("TrelliqFrm::HandleControlRackByPassCallback");
    return 0;
}

int TrelliqFrm::HandleControlRackMuteCallback(ZCTQ_RACK_INFO*)
{
    NotBuiltYet("TrelliqFrm::HandleControlRackMuteCallback");
    return 0;
}

int TrelliqFrm::HandleRackChannelsCallback(ZCTQ_RACK_INFO*)
{
    NotBuiltYet("TrelliqFrm::HandleRackChannelsCallback");
    return 0;
}

int TrelliqFrm::HandleControlRackNameCallback(ZCTQ_RACK_INFO*)
{
    NotBuiltYet("TrelliqFrm::HandleControlRackNameCallback");
    return 0;
}

int TrelliqFrm::HandleControlRackIndexCallback(ZCTQ_RACK_INFO*)
{
    NotBuiltYet("TrelliqFrm::HandleControlRackIndexCallback");
    return 0;
}

int TrelliqFrm::HandleControlRackGroupCallback(ZCTQ_RACK_INFO*)
{
    NotBuiltYet("TrelliqFrm::HandleControlRackGroupCallback");
    return 0;
}

int TrelliqFrm::HandleControlRackModeCallback(ZCTQ_RACK_INFO*)
{
    NotBuiltYet("TrelliqFrm::HandleControlRackModeCallback");
    return 0;
}

int TrelliqFrm::HandleControlRackRecallSafeCallback(ZCTQ_RACK_INFO*)
{
    NotBuiltYet("TrelliqFrm::HandleControlRackRecallSafeCallback");
    return 0;
}

int TrelliqFrm::HandleHotSnapshotCallback(ZCTQ_RACK_INFO*)
{
    NotBuiltYet("TrelliqFrm::HandleHotSnapshotCallback");
    return 0;
}

int TrelliqFrm::HandleClosePreviousPluginGUIIfOpenCallback(int)
{
    NotBuiltYet("TrelliqFrm::HandleClosePreviousPluginGUIIfOpenCallback");
    return 0;
}

int TrelliqFrm::HandleRackContentAboutToChangeCallback(int)
{
    NotBuiltYet("TrelliqFrm::HandleRackContentAboutToChangeCallback");
    return 1;
}

int TrelliqFrm::HandleRemoteControlConfigurationChangeCallback()
{
    NotBuiltYet("TrelliqFrm::HandleRemoteControlConfigurationChangeCallback");
    return 0;
}

void TrelliqFrm::OnMenuOpen(wxMenuEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnMenuOpen");
    event.Skip();
}

void TrelliqFrm::OnMenuUpdate(wxUpdateUIEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnMenuUpdate");
    event.Skip();
}

void TrelliqFrm::MnuPreferencesClick(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuPreferencesClick");
    event.Skip();
}

void TrelliqFrm::MnuAddRackClick(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuAddRackClick");
    event.Skip();
}

void TrelliqFrm::MnuUndo(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuUndo");
    event.Skip();
}

void TrelliqFrm::MnuRedo(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuRedo");
    event.Skip();
}

void TrelliqFrm::MnuCut(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuCut");
    event.Skip();
}

void TrelliqFrm::MnuCopy(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuCopy");
    event.Skip();
}

void TrelliqFrm::MnuPaste(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuPaste");
    event.Skip();
}

void TrelliqFrm::MnuDuplicate(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuDuplicate");
    event.Skip();
}

void TrelliqFrm::MnuDelete(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuDelete");
    event.Skip();
}

void TrelliqFrm::MnuSelectAll(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuSelectAll");
    event.Skip();
}

void TrelliqFrm::MnuDeselectAll(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuDeselectAll");
    event.Skip();
}

void TrelliqFrm::MnuShowMode(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuShowMode");
    event.Skip();
}

void TrelliqFrm::MnuConfigMode(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuConfigMode");
    event.Skip();
}

void TrelliqFrm::MnuNormalMode(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuNormalMode");
    event.Skip();
}

void TrelliqFrm::MnuOverviewMode(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuOverviewMode");
    event.Skip();
}

void TrelliqFrm::MnuRackviewMode(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuRackviewMode");
    event.Skip();
}

void TrelliqFrm::OnMenuControllerStripClicked(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnMenuControllerStripClicked");
    event.Skip();
}

void TrelliqFrm::OnHotPluginPanel(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnHotPluginPanel");
    event.Skip();
}

void TrelliqFrm::OnFullScreen(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnFullScreen");
    event.Skip();
}

void TrelliqFrm::MnuAutoRouteAllRacksClick(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuAutoRouteAllRacksClick");
    event.Skip();
}

void TrelliqFrm::MnuActivateRacks(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuActivateRacks");
    event.Skip();
}

void TrelliqFrm::MnuBypassRacks(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuBypassRacks");
    event.Skip();
}

void TrelliqFrm::MnuMuteRacks(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuMuteRacks");
    event.Skip();
}

void TrelliqFrm::OnShowHideTamselRack(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnShowHideTamselRack");
    event.Skip();
}

void TrelliqFrm::OnMenuGroupPropertiesClicked(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnMenuGroupPropertiesClicked");
    event.Skip();
}

void TrelliqFrm::MnuMoveSnapshotTo(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuMoveSnapshotTo");
    event.Skip();
}

void TrelliqFrm::DoRenameSnapshot(int, const wxString&)
{
    NotBuiltYet("TrelliqFrm::DoRenameSnapshot");
}

int TrelliqFrm::DoDeleteSnapshot(const std::vector<int>&)
{
    NotBuiltYet("TrelliqFrm::DoDeleteSnapshot");
    return 0;
}

int TrelliqFrm::DoDuplicateSnapshot(int)
{
    NotBuiltYet("TrelliqFrm::DoDuplicateSnapshot");
    return 0;
}

int TrelliqFrm::DoRenameSnapshot(ZCTQ_SNAPSHOTS_BATCH_INFO*)
{
    NotBuiltYet("TrelliqFrm::DoRenameSnapshot");
    return 0;
}

int TrelliqFrm::DoSnapshotMove(int, int)
{
    NotBuiltYet("TrelliqFrm::DoSnapshotMove");
    return 0;
}

void TrelliqFrm::ImportSnapshot()
{
    NotBuiltYet("TrelliqFrm::ImportSnapshot");
}

bool TrelliqFrm::ConfirmOperationOnSelectedItems(int)
{
    NotBuiltYet("TrelliqFrm::ConfirmOperationOnSelectedItems");
    return true;
}

wxString TrelliqFrm::GetTextForSelectedItem()
{
    NotBuiltYet("TrelliqFrm::GetTextForSelectedItem");
    return wxString();
}

void TrelliqFrm::HandleCopyOperation(bool)
{
    NotBuiltYet("TrelliqFrm::HandleCopyOperation");
}

void TrelliqFrm::HandleDeleteOperation(bool)
{
    NotBuiltYet("TrelliqFrm::HandleDeleteOperation");
}

bool TrelliqFrm::IsRestrictedUndoRedoMenuItemInRackMode(const wxString&)
{
    NotBuiltYet("TrelliqFrm::IsRestrictedUndoRedoMenuItemInRackMode");
    return false;
}

bool TrelliqFrm::IsRestrictedUndoRedoMenuItemInShowMode(const wxString&)
{
    NotBuiltYet("TrelliqFrm::IsRestrictedUndoRedoMenuItemInShowMode");
    return false;
}

bool TrelliqFrm::ShouldFreezeContainer(const wxString&)
{
    NotBuiltYet("TrelliqFrm::ShouldFreezeContainer");
    return false;
}

void TrelliqFrm::SwitchMode(int, wxClientData*, bool)
{
    NotBuiltYet("TrelliqFrm::SwitchMode");
}

void TrelliqFrm::ToggleSnapshotPane(bool)
{
    NotBuiltYet("TrelliqFrm::ToggleSnapshotPane");
}

void TrelliqFrm::ToggleControllerStrip(bool)
{
    NotBuiltYet("TrelliqFrm::ToggleControllerStrip");
}

void TrelliqFrm::ShowHotPluginPanel(bool)
{
    NotBuiltYet("TrelliqFrm::ShowHotPluginPanel");
}

void TrelliqFrm::CheckAndRestoreTamselWindowState(ZCTQ_TAMSEL_WINDOW_STATE_INFO*)
{
    NotBuiltYet("TrelliqFrm::CheckAndRestoreTamselWindowState");
}

bool TrelliqFrm::CreateTamselPlugin()
{
    NotBuiltYet("TrelliqFrm::CreateTamselPlugin");
    return false;
}

bool TrelliqFrm::IsTamselAboutBoxOpen()
{
    NotBuiltYet("TrelliqFrm::IsTamselAboutBoxOpen");
    return false;
}

void TrelliqFrm::AdjustTamselMenuStateAndText(wxMenu*)
{
    NotBuiltYet("TrelliqFrm::AdjustTamselMenuStateAndText");
}

void TrelliqFrm::SetOperationMode(int)
{
    NotBuiltYet("TrelliqFrm::SetOperationMode");
}

void TrelliqFrm::AudioStreamingOnOff(bool)
{
    NotBuiltYet("TrelliqFrm::AudioStreamingOnOff");
}
