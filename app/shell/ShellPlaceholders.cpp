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

int TrelliqFrm::CoreCallback(unsigned long, void*)
{
    NotBuiltYet("TrelliqFrm::CoreCallback");
    return 0;
}

int TrelliqFrm::RemoteControlCallback(int, void*)
{
    NotBuiltYet("TrelliqFrm::RemoteControlCallback");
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

int TrelliqFrm::HandleRestoreSnapshotCallback(void*)
{
    NotBuiltYet("TrelliqFrm::HandleRestoreSnapshotCallback");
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

void TrelliqFrm::OnTrelliqRemoteShutdown(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnTrelliqRemoteShutdown");
    event.Skip();
}

void TrelliqFrm::OnTrelliqBreakMirror(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnTrelliqBreakMirror");
    event.Skip();
}

int TrelliqFrm::VerifiedSnapshotIndexForConsole(int)
{
    NotBuiltYet("TrelliqFrm::VerifiedSnapshotIndexForConsole");
    return 0;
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

bool TrelliqFrm::HandleNavigationKeyEvent(int)
{
    NotBuiltYet("TrelliqFrm::HandleNavigationKeyEvent");
    return false;
}

bool TrelliqFrm::HandlePluginNavigation(int, CRackWrapper*)
{
    NotBuiltYet("TrelliqFrm::HandlePluginNavigation");
    return false;
}

bool TrelliqFrm::IsRackKeyEventToBeRestricted(wxKeyEvent& event)
{
    NotBuiltYet("TrelliqFrm::IsRackKeyEventToBeRestricted");
    event.Skip();
    return false;
}

void TrelliqFrm::OnMouseWheel(wxMouseEvent& event)
{
    NotBuiltYet("TrelliqFrm::OnMouseWheel");
    event.Skip();
}

void TrelliqFrm::HandleMouseWheelFromChainer(int)
{
    NotBuiltYet("TrelliqFrm::HandleMouseWheelFromChainer");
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

void TrelliqFrm::MnuExitClick(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuExitClick");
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

void TrelliqFrm::MnuOpenSnapshotWinClick(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuOpenSnapshotWinClick");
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

void TrelliqFrm::MnuStoreSnapshotClick(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuStoreSnapshotClick");
    event.Skip();
}

void TrelliqFrm::MnuStoreSnapshotAsClick(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuStoreSnapshotAsClick");
    event.Skip();
}

void TrelliqFrm::MnuRecallNext(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuRecallNext");
    event.Skip();
}

void TrelliqFrm::MnuRecallPrev(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuRecallPrev");
    event.Skip();
}

void TrelliqFrm::MnuPropagateMode(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuPropagateMode");
    event.Skip();
}

void TrelliqFrm::MnuMoveSnapshotTo(wxCommandEvent& event)
{
    NotBuiltYet("TrelliqFrm::MnuMoveSnapshotTo");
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

int TrelliqFrm::DoStoreSnapshot(bool)
{
    NotBuiltYet("TrelliqFrm::DoStoreSnapshot");
    return 0;
}

int TrelliqFrm::DoRecallSnapshot(int, bool)
{
    NotBuiltYet("TrelliqFrm::DoRecallSnapshot");
    return 0;
}

void TrelliqFrm::DoRecallNext()
{
    NotBuiltYet("TrelliqFrm::DoRecallNext");
}

void TrelliqFrm::DoRecallPrev()
{
    NotBuiltYet("TrelliqFrm::DoRecallPrev");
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

void TrelliqFrm::ImportSnapshot()
{
    NotBuiltYet("TrelliqFrm::ImportSnapshot");
}

void TrelliqFrm::GetSelectedSnapshots(bool*)
{
    NotBuiltYet("TrelliqFrm::GetSelectedSnapshots");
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

void TrelliqFrm::AdjustTamselMenuStateAndText(wxMenu*)
{
    NotBuiltYet("TrelliqFrm::AdjustTamselMenuStateAndText");
}

void TrelliqFrm::ShowRack(int)
{
    NotBuiltYet("TrelliqFrm::ShowRack");
}

int TrelliqFrm::RecallHotPlugin(int)
{
    NotBuiltYet("TrelliqFrm::RecallHotPlugin");
    return 0;
}

void TrelliqFrm::HandleControlChangeValue(int)
{
    NotBuiltYet("TrelliqFrm::HandleControlChangeValue");
}

int TrelliqFrm::DoVerticalScrolling(const ZCTQ_RC_RACK_NAVIGATION_DIRECTION&, int)
{
    NotBuiltYet("TrelliqFrm::DoVerticalScrolling");
    return 0;
}
