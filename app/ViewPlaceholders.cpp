// Stand-ins for the windows of the workspace and the tool windows whose own work is not built yet:
// each is a window of its base class and size that draws nothing, and its operations answer 0,
// false, -1 or null.
#include "app/workspace/CRackWrapperCntBar.h"
#include "app/workspace/CTrelliqView.h"

#include <wx/menu.h>

// Rack top bar.
CRackWrapperCntBar::CRackWrapperCntBar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
    CreateWorkspaceMenu();
}
CRackWrapperCntBar::~CRackWrapperCntBar()
{
    delete m_pWorkspaceMenu;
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

// Tool windows.
