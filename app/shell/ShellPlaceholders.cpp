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

bool TrelliqApp::StartMainWindow(bool, int)
{
    NotBuiltYet("TrelliqApp::StartMainWindow");
    DestroySplashScreen();
    // No main window to close: the main loop ends as soon as it runs, through the normal exit.
    CallAfter([this] { ExitMainLoop(); });
    return true;
}

void ZCScrolledWindow::OnScroll(wxScrollWinEvent& event)
{
    NotBuiltYet("ZCScrolledWindow::OnScroll");
    event.Skip();
}

void TrelliqFrm::Refresh(bool eraseBackground, const wxRect* rect)
{
    wxFrame::Refresh(eraseBackground, rect);
}

void TrelliqApp::OnChar(wxKeyEvent& event)
{
    NotBuiltYet("TrelliqApp::OnChar");
    event.Skip();
}

void TrelliqApp::CreateWaitMsgDlg(wxWindow*, const wxString&, const wxString&)
{
    NotBuiltYet("TrelliqApp::CreateWaitMsgDlg");
}

void TrelliqApp::DisposeWaitMsgDlg()
{
    NotBuiltYet("TrelliqApp::DisposeWaitMsgDlg");
}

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

int TrelliqFrm::CoreCallback(unsigned long, void*)
{
    NotBuiltYet("TrelliqFrm::CoreCallback");
    return 0;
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

int TrelliqFrm::HandleControlRackDeleteCallback()
{
    NotBuiltYet("TrelliqFrm::HandleControlRackDeleteCallback");
    return 0;
}

int TrelliqFrm::HandleRackExceedsGroupLatencyCallback(int)
{
    NotBuiltYet("TrelliqFrm::HandleRackExceedsGroupLatencyCallback");
    return 0;
}

int TrelliqFrm::HandlePluginSelectedCallback(int)
{
    NotBuiltYet("TrelliqFrm::HandlePluginSelectedCallback");
    return 0;
}

int TrelliqFrm::HandleControlValueChangeCallback(int*)
{
    NotBuiltYet("TrelliqFrm::HandleControlValueChangeCallback");
    return 0;
}

int TrelliqFrm::HandleIsViewScrolledChangeCallback()
{
    NotBuiltYet("TrelliqFrm::HandleIsViewScrolledChangeCallback");
    return 0;
}

int TrelliqFrm::HandleSideChainActiveChanged(int)
{
    NotBuiltYet("TrelliqFrm::HandleSideChainActiveChanged");
    return 0;
}

int TrelliqFrm::HandleTamselOnOffGUIIndication(int)
{
    NotBuiltYet("TrelliqFrm::HandleTamselOnOffGUIIndication");
    return 0;
}

void TrelliqFrm::HandlePostedMessageOfExceededLatency(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::HandlePostedMessageOfExceededLatency");
    event.Skip();
}

void TrelliqFrm::HandlePostedMessageOfPluginSelection(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::HandlePostedMessageOfPluginSelection");
    event.Skip();
}

void TrelliqFrm::UpdateHotPluginWindow(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::UpdateHotPluginWindow");
    event.Skip();
}

void TrelliqFrm::UpdateRackName(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::UpdateRackName");
    event.Skip();
}

void TrelliqFrm::OnDoIdleTimer(wxTimerEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnDoIdleTimer");
    event.Skip();
}

void TrelliqFrm::OnCPUUsageTimer(wxTimerEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnCPUUsageTimer");
    event.Skip();
}

void TrelliqFrm::OnMIDILEDTimer(wxTimerEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnMIDILEDTimer");
    event.Skip();
}

void TrelliqFrm::StartProgressBar(const wxString&, const wxString&)
{
    NotBuiltYet("TrelliqFrm::StartProgressBar");
}

void TrelliqFrm::OnChar(wxKeyEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnChar");
    event.Skip();
}

void TrelliqFrm::OnMouseWheel(wxMouseEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnMouseWheel");
    event.Skip();
}

void TrelliqFrm::OnScroll(wxScrollWinEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnScroll");
    event.Skip();
}

int TrelliqFrm::CalculateDeltaToBeApplied(int, int, int&)
{
    NotBuiltYet("TrelliqFrm::CalculateDeltaToBeApplied");
    return 0;
}

void TrelliqFrm::OnClose(wxCloseEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnClose");
    event.Skip();
}

void TrelliqFrm::OnPaint(wxPaintEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnPaint");
    event.Skip();
}

void TrelliqFrm::OnEraseBackground(wxEraseEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnEraseBackground");
    event.Skip();
}

void TrelliqFrm::OnSize(wxSizeEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnSize");
    event.Skip();
}

void TrelliqFrm::OnMove(wxMoveEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnMove");
    event.Skip();
}

void TrelliqFrm::OnFrameMaximized(wxMaximizeEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnFrameMaximized");
    event.Skip();
}

void TrelliqFrm::MnuNewSessionClick(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuNewSessionClick");
    event.Skip();
}

void TrelliqFrm::MnuOpenSessionClick(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuOpenSessionClick");
    event.Skip();
}

void TrelliqFrm::MnuOpenRecentSessionClick(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuOpenRecentSessionClick");
    event.Skip();
}

void TrelliqFrm::MnuCloseSessionClick(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuCloseSessionClick");
    event.Skip();
}

void TrelliqFrm::MnuSaveSessionClick(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuSaveSessionClick");
    event.Skip();
}

void TrelliqFrm::MnuSaveSessionAsClick(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuSaveSessionAsClick");
    event.Skip();
}

void TrelliqFrm::MnuSaveSessionAsTemplateClick(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuSaveSessionAsTemplateClick");
    event.Skip();
}

void TrelliqFrm::MnuPreferencesClick(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuPreferencesClick");
    event.Skip();
}

void TrelliqFrm::MnuExitClick(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuExitClick");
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

void TrelliqFrm::MnuAboutTrelliq(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuAboutTrelliq");
    event.Skip();
}

void TrelliqFrm::MnuOpenTrelliqManual(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuOpenTrelliqManual");
    event.Skip();
}

void TrelliqFrm::MnuGoToZefraWebsiteClick(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuGoToZefraWebsiteClick");
    event.Skip();
}

bool TrelliqFrm::NewSession(bool, bool)
{
    NotBuiltYet("TrelliqFrm::NewSession");
    return false;
}

bool TrelliqFrm::DoOpenSession(wxString, bool, bool, bool, bool, bool, bool)
{
    NotBuiltYet("TrelliqFrm::DoOpenSession");
    return false;
}

bool TrelliqFrm::LoadSessionFile(const char*, bool)
{
    NotBuiltYet("TrelliqFrm::LoadSessionFile");
    return false;
}

bool TrelliqFrm::SaveSession(const char*, bool, bool, bool, ZCTQ_SESSION_FILE_FORMAT)
{
    NotBuiltYet("TrelliqFrm::SaveSession");
    return false;
}

bool TrelliqFrm::DoForceCloseSession(bool, bool, bool)
{
    NotBuiltYet("TrelliqFrm::DoForceCloseSession");
    return false;
}

bool TrelliqFrm::RecoverSessionFile(int, bool)
{
    NotBuiltYet("TrelliqFrm::RecoverSessionFile");
    return false;
}

void TrelliqFrm::UpdateApplicationTitle()
{
    NotBuiltYet("TrelliqFrm::UpdateApplicationTitle");
}

void TrelliqFrm::ShowSessionTemplateDlg()
{
    NotBuiltYet("TrelliqFrm::ShowSessionTemplateDlg");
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

void TrelliqFrm::SetOperationMode(int)
{
    NotBuiltYet("TrelliqFrm::SetOperationMode");
}

void TrelliqFrm::AudioStreamingOnOff(bool)
{
    NotBuiltYet("TrelliqFrm::AudioStreamingOnOff");
}
