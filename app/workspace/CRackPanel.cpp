/*
 * Draws the empty-slot picture and text, and turns mouse input into work for others. Presses and
 * releases on a filled slot first take the focus and send a rack selection action, then go to the
 * strip as a copied event. Double clicks, motion and leaving go to the strip for empty slots too,
 * while the wheel goes to the container that scrolls the racks.
 */
#include "app/workspace/CRackPanel.h"

#include "app/base/TQGuiUtilities.h"
#include "app/shell/TrelliqApp.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/TQWorkspaceEvents.h"

#include <wx/dcclient.h>

#include <cmath>

namespace
{

const char* const kAddRackText = "Double Click To Add Rack";

} // namespace

// The strip is used without a null test throughout, so it must be valid and outlive the panel.
wxBEGIN_EVENT_TABLE(CRackPanel, wxPanel) EVT_PAINT(CRackPanel::OnPaint) EVT_LEFT_DOWN(CRackPanel::OnLeftDown)
    EVT_LEFT_DCLICK(CRackPanel::OnDClick) EVT_MOTION(CRackPanel::OnMouseMove)
        EVT_LEFT_UP(CRackPanel::OnLeftUp) EVT_RIGHT_DOWN(CRackPanel::OnRightDown)
            EVT_CONTEXT_MENU(CRackPanel::OnContextMenu) EVT_LEAVE_WINDOW(CRackPanel::OnLeaveWindow)
                EVT_MOUSEWHEEL(CRackPanel::OnMouseWheel) wxEND_EVENT_TABLE()

                    CRackPanel::CRackPanel(CRackWrapper* strip, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style)
    : wxPanel(strip, id, pos, size, style, "panel"), m_strText(kAddRackText), m_pStrip(strip)
{
    SetWindowVariant(wxWINDOW_VARIANT_SMALL);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetFont(StripFont());
    m_EmptySlotPicture = TQSharedResourceBitmap("EmptySlot");
}

wxFont CRackPanel::StripFont()
{
    const double scale = gpTheApp != nullptr ? gpTheApp->m_fFontScale : 1.0;
    // The size is rounded to whole points: a scale of 1.3 gives 15.6, hence 16.
    return wxFont(static_cast<int>(std::lround(12 * scale)), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                  wxFONTWEIGHT_BOLD, false, "Arial");
}

void CRackPanel::RefreshEmptySlotTxtBasedOnOpertationMode(bool tooManySlots)
{
    // The invitation appears only in configuration mode with room for more slots; otherwise a
    // single blank is drawn.
    m_strText = !tooManySlots && gpTheApp != nullptr && gpTheApp->IsConfigMode() ? kAddRackText : " ";
    if (gpTheApp != nullptr && gpTheApp->m_nViewMode == TRELLIQVIEW_MODE_OVERVIEW)
        m_pStrip->GetView()->Refresh(true);
    else
        Refresh(true);
}

void CRackPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // Cleared for filled slots as well, before the early return.
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (!m_pStrip->IsEmptySlot())
        return;
    if (m_EmptySlotPicture.IsOk())
        dc.DrawBitmap(m_EmptySlotPicture, 0, 0, false);
    dc.SetFont(GetFont());
    dc.SetTextForeground(wxColour(206, 206, 206));
    dc.DrawLabel(m_strText, wxRect(wxPoint(0, 0), GetClientSize()), wxALIGN_CENTER);
}

// Hands on a copy shifted into the strip's coordinates: with the panel at (0, 20), a click at (5,
// 7) arrives as (5, 27). The strip handles it before this call returns.
void CRackPanel::PassToStrip(wxMouseEvent& event)
{
    wxMouseEvent copy(event);
    copy.m_x += GetPosition().x;
    copy.m_y += GetPosition().y;
    copy.SetEventObject(m_pStrip);
    m_pStrip->GetEventHandler()->ProcessEvent(copy);
}

void CRackPanel::SendSelection(int mouseKind)
{
    CTrelliqView::CEVT_OBJ payload;
    payload.m_nActionCode = TQACTION_SELECT_RACK;
    payload.m_nRackIndex = m_pStrip->GetRackIndex();
    payload.m_nValue = mouseKind;
    TQWxSendCustomEvent(this, wxEVT_TRELLIQ_ACTION, GetId(), &payload);
}

void CRackPanel::OnLeftDown(wxMouseEvent& event)
{
    if (m_pStrip->IsEmptySlot())
        return;
    SetFocus();
    // Sent before the strip sees the press, so the selection request precedes whatever the strip
    // does with it.
    SendSelection(CTrelliqView::MOUSE_BUTTON_PRESSED);
    PassToStrip(event);
}

// There is no empty-slot test here, since a double click on an empty slot is what the text
// invites.
void CRackPanel::OnDClick(wxMouseEvent& event)
{
    PassToStrip(event);
}

void CRackPanel::OnMouseMove(wxMouseEvent& event)
{
    PassToStrip(event);
}

void CRackPanel::OnLeftUp(wxMouseEvent& event)
{
    if (m_pStrip->IsEmptySlot())
        return;
    SetFocus();
    SendSelection(CTrelliqView::MOUSE_BUTTON_RELEASED);
    PassToStrip(event);
}

void CRackPanel::OnRightDown(wxMouseEvent& event)
{
    // An empty slot has no rack to select, so the view's own menu opens instead.
    if (m_pStrip->IsEmptySlot())
    {
        m_pStrip->GetView()->ShowContextMenu();
        return;
    }
    SetFocus();
    SendSelection(CTrelliqView::MOUSE_BUTTON_PRESSED);
    PassToStrip(event);
}

// Swallows the event, which would otherwise travel up to the parent windows after OnRightDown has
// already dealt with the click.
void CRackPanel::OnContextMenu(wxContextMenuEvent&) {}

void CRackPanel::OnLeaveWindow(wxMouseEvent& event)
{
    PassToStrip(event);
}

void CRackPanel::OnMouseWheel(wxMouseEvent& event)
{
    // The wheel is ignored when the view's parent is not a container.
    if (auto* container = dynamic_cast<CTrelliqContainer*>(m_pStrip->GetView()->GetParent()))
        container->HandWheelToScrollBar(event);
}
