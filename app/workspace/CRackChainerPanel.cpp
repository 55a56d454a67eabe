#include "app/workspace/CRackChainerPanel.h"

#include "app/workspace/CRackPanel.h"
#include "app/workspace/CRackWrapper.h"
#include "engineapi/TQCApi.h"

#include <wx/dcclient.h>

wxBEGIN_EVENT_TABLE(CRackChainerPanel, wxPanel) EVT_PAINT(CRackChainerPanel::OnPaint)
    EVT_LEAVE_WINDOW(CRackChainerPanel::OnLeaveWindow) wxEND_EVENT_TABLE()

        CRackChainerPanel::CRackChainerPanel(CRackPanel* rackPanel, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style)
    : wxPanel(rackPanel, id, pos, size, style, "panel"), m_pRackPanel(rackPanel)
{
    // The engine's view covers the area; nothing of the panel is to be drawn.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void CRackChainerPanel::OnPaint(wxPaintEvent& event)
{
    // A paint handler must make a paint DC even when it draws nothing.
    wxPaintDC dc(this);
    auto* strip = static_cast<CRackWrapper*>(m_pRackPanel->GetParent());
    if (strip->MayDraw())
        TQCDrawRack(strip->GetRackHandle(), false);
    event.Skip();
}

void CRackChainerPanel::OnLeaveWindow(wxMouseEvent&) {}
