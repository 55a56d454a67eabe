// Stand-ins for the windows of the workspace and the tool windows whose own work is not built yet:
// each is a window of its base class and size that draws nothing, and its operations answer 0,
// false, -1 or null. The rack view's selection half lives here too until it is built.
#include "app/dialogs/CStatusBar.h"
#include "app/dialogs/ZCSnapshotPane.h"
#include "app/workspace/CIOElemBar.h"
#include "app/workspace/CIORail.h"
#include "app/workspace/CRackWrapperCntBar.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/ZCOverviewPanel.h"

// Rack top bar.
CRackWrapperCntBar::CRackWrapperCntBar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
}
void CRackWrapperCntBar::RackOnOffGUI(bool) {}
void CRackWrapperCntBar::RackBypassGUI(bool) {}
void CRackWrapperCntBar::RackMuteGUI(bool) {}
void CRackWrapperCntBar::SetListenToSideChain(bool) {}
void CRackWrapperCntBar::SetGroupInfo(int, const wxString&) {}
void CRackWrapperCntBar::UpdateSideChain(int, bool) {}
void CRackWrapperCntBar::UpdateSideChainChannelDisplay(int, bool) {}
void CRackWrapperCntBar::OnRackViewModeChange(int) {}
int CRackWrapperCntBar::ShowRack(int)
{
    return 0;
}
void CRackWrapperCntBar::OpenRackMenu(bool) {}
void CRackWrapperCntBar::UpdateSingleRackName(CRackWrapper*, const wxString&) {}
CInPlaceTextEdit* CRackWrapperCntBar::GetGroupNameEditor() const
{
    return nullptr;
}
CInPlaceTextEdit* CRackWrapperCntBar::GetRackNameEditor() const
{
    return nullptr;
}
bool CRackWrapperCntBar::HasGroupButton() const
{
    return false;
}
wxString CRackWrapperCntBar::GetGroupButtonLabel() const
{
    return wxString();
}
void CRackWrapperCntBar::SetNameField(const wxString&, bool) {}
void CRackWrapperCntBar::SetRackViewNameButtonLabel(const wxString&) {}

// I/O rails.
CIORail::CIORail(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
}
void CIORail::SetRailSide(int) {}
void CIORail::AddIORailElement(int, bool, int) {}
void CIORail::RemoveIORailElement(int) {}
void CIORail::SetElementEmpty(int, bool) {}
int CIORail::GetElementCount() const
{
    return 0;
}
void CIORail::SetDeviceName(int, const wxString&, bool) {}
void CIORail::ReorderIndexNumbers() {}
void CIORail::SwitchMode(int, int) {}
void CIORail::ShowTrelliqModeReturnButton(bool) {}
void CIORail::ShowSCEnableButton(bool, bool) {}

CIOElemBar::CIOElemBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
}

// Overview tile.
ZCOverviewPanel::ZCOverviewPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos)
    : wxPanel(parent, id, pos, wxSize(136, 54))
{
}
void ZCOverviewPanel::UpdateOnOffState(bool) {}
void ZCOverviewPanel::UpdateBypassState(bool) {}
void ZCOverviewPanel::UpdateMuteState(bool) {}
void ZCOverviewPanel::SetRackRecallSafeStatus(bool) {}
void ZCOverviewPanel::SetPluginRecallSafeStatus(int, bool) {}
void ZCOverviewPanel::SetGroupInfo(int) {}
void ZCOverviewPanel::UpdateRackName(const wxString&) {}
void ZCOverviewPanel::UpdateID(int) {}
void ZCOverviewPanel::UpdateAudioLevelAndPluginsStatus() {}
void ZCOverviewPanel::UpdateToolTip() {}
void ZCOverviewPanel::OpenRackPlugin(bool) {}
CInPlaceTextEdit* ZCOverviewPanel::GetRackNameEditor() const
{
    return nullptr;
}
void ZCOverviewPanel::DeleteStaticBitmaps() {}

// Tool windows.
ZCSnapshotPane::ZCSnapshotPane(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {}
void ZCSnapshotPane::ClearSelection() {}

CStatusBar::CStatusBar(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {}

// The rack view's selection, drag and drop and multi-rack operations.
int CTrelliqView::GetNumRacksSelected() const
{
    return 0;
}
bool CTrelliqView::IsRackSelected(int) const
{
    return false;
}
bool CTrelliqView::IsRackSelectionContinuous() const
{
    return false;
}
wxArrayInt CTrelliqView::GetSelectedRackIndexes() const
{
    return wxArrayInt();
}
void CTrelliqView::SelectRack(int, bool) {}
void CTrelliqView::SetAllRacksSelection(bool, int) {}
void CTrelliqView::SetLastSelectedRackIndex(int) {}
bool CTrelliqView::AreAllSelectedRacksInSameState(_STATE_TYPE, bool&) const
{
    return false;
}
void CTrelliqView::PerformOperationsOnSelectedRacks(_STATE_TYPE) {}
void CTrelliqView::MoveRack(int, int) {}
void CTrelliqView::HandleEnterKeyEventInOverviewMode() {}
void CTrelliqView::HandleRackSelection(CEVT_OBJ&) {}
void CTrelliqView::StartDragging(CEVT_OBJ&) {}
void CTrelliqView::PropagateSelectedRacks() {}
void CTrelliqView::AssignGroupToSelectedRacks(int) {}
void CTrelliqView::SwitchModeOfSelectedRacks(int) {}
void CTrelliqView::OnMouseMove(wxMouseEvent& event)
{
    event.Skip();
}
void CTrelliqView::OnLeftDown(wxMouseEvent& event)
{
    event.Skip();
}
void CTrelliqView::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
}
void CTrelliqView::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {}
void CTrelliqView::OnLeaveWindow(wxMouseEvent& event)
{
    event.Skip();
}
