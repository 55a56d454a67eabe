/*
 * Turns mouse input into thumb moves, and thumb moves into pixel scrolling of the attached
 * windows. Arrow presses, wheel turns, track clicks and drags shift the thumb in pixels and read
 * the unit position back from it, while SetPosition and the jump buttons go from units to a thumb
 * place. Both routes end in DoScroll, which needs the old position because it scrolls by the
 * difference. The page size is measured from the first attached window when the bar is resized, so
 * it depends on the windows and unit size set before that.
 */
#include "app/controls/CCustomScrollBar.h"

#include "app/controls/CCustomButton.h"
#include "app/base/TQGuiUtilities.h"
#include "app/shell/TrelliqApp.h"
#include "app/base/TQFrameFace.h"
#include "app/workspace/CTrelliqContainer.h"

#include <wx/dcclient.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>

// Created in this order when the program starts.
const wxEventType wxEVT_SCROLL_ARROWBUTTON_CLICKED = wxNewEventType();
const wxEventType wxEVT_SCROLL_ARROWBUTTON_MOUSEDOWN = wxNewEventType();
const wxEventType wxEVT_SCROLL_THUMB_MOVE = wxNewEventType();
const wxEventType wxEVT_SCROLL_POSITION_CHANGED = wxNewEventType();

namespace
{

// The track runs from below the page-up arrow to above the page-down arrow.
constexpr int kTrackTop = 34;
// Counted up from the bottom edge: 18 pixels of page-down arrow, 16 of line-down arrow and 18
// below them. The 34 above the track is the 16 and 18 of the two upper arrows.
constexpr int kBelowTrack = 52;
// Ties each arrow's repeat timer to its OnTimer entry in the event table.
constexpr int kTimerId = 5;

} // namespace

// Arrow buttons.

wxBEGIN_EVENT_TABLE(CCustomScrollBar::CArrowButtons,
                    wxControl) EVT_PAINT(CCustomScrollBar::CArrowButtons::OnPaint)
    EVT_ERASE_BACKGROUND(CCustomScrollBar::CArrowButtons::OnEraseBackground)
        EVT_ENTER_WINDOW(CCustomScrollBar::CArrowButtons::OnEnterWindow)
            EVT_LEFT_DOWN(CCustomScrollBar::CArrowButtons::OnLeftDown)
                EVT_LEFT_DCLICK(CCustomScrollBar::CArrowButtons::OnLeftDown)
                    EVT_LEFT_UP(CCustomScrollBar::CArrowButtons::OnLeftUp)
                        EVT_LEAVE_WINDOW(CCustomScrollBar::CArrowButtons::OnLeaveWindow)
                            EVT_TIMER(kTimerId, CCustomScrollBar::CArrowButtons::OnTimer) wxEND_EVENT_TABLE()

                                CCustomScrollBar::CArrowButtons::CArrowButtons(wxWindow* parent,
                                                                               wxWindowID id,
                                                                               const wxPoint& pos,
                                                                               const wxSize& size, long style)
    : wxControl(parent, id, pos, size, style, wxDefaultValidator, "control"), m_nKind(-1),
      m_bMouseInside(false), m_bPressed(false), m_RepeatTimer(this, kTimerId)
{
    // OnPaint does all the drawing, and the empty erase handler keeps the background from being
    // cleared first, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The order must follow the KIND_ values less one: KIND_PAGE_UP is 3, so its pictures sit at
    // index 2, "pageScrollUp".
    static const char* const names[4] = {"lineScrollUp", "lineScrollDn", "pageScrollUp", "pageScrollDn"};
    for (int i = 0; i < 4; ++i)
    {
        const wxString name = names[i];
        m_Normal[i] = wxXmlResource::Get()->LoadBitmap(name);
        m_Pressed[i] = wxXmlResource::Get()->LoadBitmap(name + "Pressed");
        m_Disabled[i] = wxXmlResource::Get()->LoadBitmap(name + "Disabled");
    }
}

// A single static value handed out by reference, so one assignment changes the period for all
// arrow buttons. A timer already running keeps the period it was started with.
int& CCustomScrollBar::CArrowButtons::RepeatMilliseconds()
{
    static int milliseconds = 300;
    return milliseconds;
}

void CCustomScrollBar::CArrowButtons::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // The kind is -1 until SetKind is called, and such a button draws nothing. The check also
    // keeps the index below within 0 to 3.
    if (m_nKind < KIND_LINE_UP || m_nKind > KIND_PAGE_DOWN || !m_Normal[m_nKind - 1].IsOk())
        return;
    const int i = m_nKind - 1;
    const bool barDisabled = GetParent() != nullptr && !GetParent()->IsEnabled();
    // A disabled bar wins over a pressed button. The state is read from the parent, so the bar has
    // to refresh its arrows when it is enabled or disabled.
    const wxBitmap& picture = barDisabled ? m_Disabled[i] : m_bPressed ? m_Pressed[i] : m_Normal[i];
    if (picture.IsOk())
        dc.DrawBitmap(picture, 0, 0, true);
}

void CCustomScrollBar::CArrowButtons::OnEraseBackground(wxEraseEvent&) {}

void CCustomScrollBar::CArrowButtons::OnEnterWindow(wxMouseEvent&)
{
    m_bMouseInside = true;
}

// Double clicks come here too, since the second of two quick presses arrives as a double click and
// would otherwise be lost.
void CCustomScrollBar::CArrowButtons::OnLeftDown(wxMouseEvent&)
{
    m_bPressed = true;
    Refresh();
    if (!m_bMouseInside)
        return;
    // The first step goes out at once and the timer adds the later ones. The event is posted to
    // the button itself and climbs to the bar as a command event, where the event table picks the
    // handler by window id.
    TQWxPostCustomEvent(this, wxEVT_SCROLL_ARROWBUTTON_MOUSEDOWN, GetId(), nullptr);
    m_RepeatTimer.Start(RepeatMilliseconds(), wxTIMER_CONTINUOUS);
}

void CCustomScrollBar::CArrowButtons::OnTimer(wxTimerEvent&)
{
    // Repeats go straight to the bar with the button's id, so they land in the same handler as the
    // first press.
    TQWxPostCustomEvent(GetParent(), wxEVT_SCROLL_ARROWBUTTON_MOUSEDOWN, GetId(), nullptr);
}

void CCustomScrollBar::CArrowButtons::OnLeftUp(wxMouseEvent&)
{
    m_RepeatTimer.Stop();
    m_bPressed = false;
    Refresh();
    // The clicked event is sent for a release with the pointer inside. Scrolling does not depend
    // on it, as the bar acts on the mouse-down events.
    if (m_bMouseInside)
        TQWxSendCustomEvent(this, wxEVT_SCROLL_ARROWBUTTON_CLICKED, GetId(), nullptr);
}

// Leaving ends the repeat as a release does, so a button held while the pointer wanders off stops
// scrolling.
void CCustomScrollBar::CArrowButtons::OnLeaveWindow(wxMouseEvent&)
{
    m_RepeatTimer.Stop();
    m_bPressed = false;
    m_bMouseInside = false;
    Refresh();
}

// Thumb.

wxBEGIN_EVENT_TABLE(CCustomScrollBar::CThumb, wxControl) EVT_PAINT(CCustomScrollBar::CThumb::OnPaint)
    EVT_ERASE_BACKGROUND(CCustomScrollBar::CThumb::OnEraseBackground)
        EVT_LEFT_DOWN(CCustomScrollBar::CThumb::OnMouse) EVT_LEFT_DCLICK(CCustomScrollBar::CThumb::OnMouse)
            EVT_LEFT_UP(CCustomScrollBar::CThumb::OnMouse) wxEND_EVENT_TABLE()

                CCustomScrollBar::CThumb::CThumb(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                 const wxSize& size, long style)
    : wxControl(parent, id, pos, size, style, wxDefaultValidator, "control")
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void CCustomScrollBar::CThumb::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetPen(wxPen(wxColour(68, 68, 68), 1));
    const wxSize client = GetClientSize();
    dc.DrawRectangle(0, 0, client.GetWidth(), client.GetHeight());
}

void CCustomScrollBar::CThumb::OnEraseBackground(wxEraseEvent&) {}

// Presses and releases are handed on as a copy, so the bar needs one set of mouse handlers. Moves
// need no forwarding, because the bar captures the mouse on the press and then receives them
// directly.
void CCustomScrollBar::CThumb::OnMouse(wxMouseEvent& event)
{
    // The bar sees the press where it lies on the bar.
    wxMouseEvent moved(event);
    // With the thumb's top at 54, a press 10 pixels down the thumb reaches the bar as y 64.
    moved.m_y += GetPosition().y;
    moved.SetEventObject(GetParent());
    GetParent()->GetEventHandler()->ProcessEvent(moved);
}

// The bar.

wxBEGIN_EVENT_TABLE(CCustomScrollBar, wxPanel) EVT_PAINT(CCustomScrollBar::OnPaint)
    EVT_ERASE_BACKGROUND(CCustomScrollBar::OnEraseBackground) EVT_LEFT_DOWN(CCustomScrollBar::OnLeftDown)
        EVT_LEFT_DCLICK(CCustomScrollBar::OnLeftDown) EVT_LEFT_UP(CCustomScrollBar::OnLeftUp) EVT_MOTION(
            CCustomScrollBar::OnMouseMove) EVT_MOUSEWHEEL(CCustomScrollBar::OnMouseWheel)
            EVT_MOUSE_CAPTURE_LOST(CCustomScrollBar::OnMouseCaptureLost) EVT_SIZE(CCustomScrollBar::OnSize)
                EVT_COMMAND(CCustomScrollBar::ID_LINE_UP, wxEVT_SCROLL_ARROWBUTTON_MOUSEDOWN,
                            CCustomScrollBar::OnArrowMouseDown)
                    EVT_COMMAND(CCustomScrollBar::ID_LINE_DOWN, wxEVT_SCROLL_ARROWBUTTON_MOUSEDOWN,
                                CCustomScrollBar::OnArrowMouseDown)
                        EVT_COMMAND(CCustomScrollBar::ID_PAGE_UP, wxEVT_SCROLL_ARROWBUTTON_MOUSEDOWN,
                                    CCustomScrollBar::OnArrowMouseDown)
                            EVT_COMMAND(CCustomScrollBar::ID_PAGE_DOWN, wxEVT_SCROLL_ARROWBUTTON_MOUSEDOWN,
                                        CCustomScrollBar::OnArrowMouseDown)
                                EVT_COMMAND(CCustomScrollBar::ID_THUMB, wxEVT_SCROLL_THUMB_MOVE,
                                            CCustomScrollBar::OnThumbMove)
                                    EVT_COMMAND_RANGE(CCustomScrollBar::ID_FIRST_JUMP_BUTTON,
                                                      CCustomScrollBar::ID_LAST_JUMP_BUTTON,
                                                      wxEVT_CUSTOMBUTTON_CLICKED,
                                                      CCustomScrollBar::OnJumpButtonClick) wxEND_EVENT_TABLE()

                                        CCustomScrollBar::CCustomScrollBar(wxWindow* parent, wxWindowID id,
                                                                           const wxPoint& pos,
                                                                           const wxSize& size, long style,
                                                                           int jumpButtons,
                                                                           int unitsPerJumpButton,
                                                                           const wxString& jumpBitmapGroup)
    : m_pLineUp(nullptr), m_pLineDown(nullptr), m_pPageUp(nullptr), m_pPageDown(nullptr), m_pThumb(nullptr),
      m_bDragging(false), m_nLastY(0), m_nJumpButtonCount(jumpButtons),
      m_nUnitsPerJumpButton(unitsPerJumpButton), m_strJumpBitmapGroup(jumpBitmapGroup), m_fUnitSize(1),
      m_nPosition(0), m_fTotalUnits(1), m_fUnitsPerPage(4), m_nTotalScrolled(0), m_bBlackedOut(false)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The members are set before this call because creating the window can already bring a size
    // event, and OnSize tests m_pThumb for null.
    Create(parent, id, pos, size, style, "panel");
    const wxSize client = GetClientSize();
    const int w = client.GetWidth() - 2, h = client.GetHeight();
    m_pLineUp = new CArrowButtons(this, ID_LINE_UP, wxPoint(1, 0), wxSize(w, 16), wxBORDER_NONE);
    m_pLineDown = new CArrowButtons(this, ID_LINE_DOWN, wxPoint(1, h - 34), wxSize(w, 16), wxBORDER_NONE);
    m_pPageUp = new CArrowButtons(this, ID_PAGE_UP, wxPoint(1, 16), wxSize(w, 18), wxBORDER_NONE);
    m_pPageDown =
        new CArrowButtons(this, ID_PAGE_DOWN, wxPoint(1, h - kBelowTrack), wxSize(w, 18), wxBORDER_NONE);
    m_pLineUp->SetKind(CArrowButtons::KIND_LINE_UP);
    m_pLineDown->SetKind(CArrowButtons::KIND_LINE_DOWN);
    m_pPageUp->SetKind(CArrowButtons::KIND_PAGE_UP);
    m_pPageDown->SetKind(CArrowButtons::KIND_PAGE_DOWN);
    // Created last, so a thumb that is not null tells OnSize that the arrows exist as well.
    m_pThumb = new CThumb(this, ID_THUMB, wxPoint(1, kTrackTop), wxSize(w, 20), wxBORDER_NONE);
    // In jump-button mode the arrows and thumb are hidden rather than left out, so the other
    // methods can use their pointers without a check.
    if (m_nJumpButtonCount > 0)
    {
        ShowScrollingElements(false);
        CreateJumpButtons();
    }
}

// Stacks the buttons from top to bottom at equal height. The count must be above zero, as the
// height is divided by it, and at most 33, the number of ids from ID_FIRST_JUMP_BUTTON to
// ID_LAST_JUMP_BUTTON that the event table covers.
void CCustomScrollBar::CreateJumpButtons()
{
    const wxSize size = GetSize();
    // Whole-number division: 500 pixels for 3 buttons gives 166 each and leaves 2 at the bottom.
    const int height = size.GetHeight() / m_nJumpButtonCount;
    for (int i = 0; i < m_nJumpButtonCount; ++i)
    {
        auto* button =
            new CCustomButton(this, ID_FIRST_JUMP_BUTTON + i, wxEmptyString, wxPoint(0, i * height),
                              wxSize(size.GetWidth(), height), wxBORDER_NONE, true);
        // Units are counted from 1 in the picture names: with 10 units per button, the second
        // button (i = 1) covers 11 to 20 and loads a name with "_11_20_".
        const int first = i * m_nUnitsPerJumpButton + 1, last = (i + 1) * m_nUnitsPerJumpButton;
        const wxBitmap up = wxXmlResource::Get()->LoadBitmap(
            wxString::Format("TQJumpButtons_%s_%02d_%02d_Up", m_strJumpBitmapGroup, first, last));
        const wxBitmap down = wxXmlResource::Get()->LoadBitmap(
            wxString::Format("TQJumpButtons_%s_%02d_%02d_Down", m_strJumpBitmapGroup, first, last));
        button->SetImages(up, down);
        button->ToggleButton(true, false, up, down);
        m_JumpButtons.push_back(button);
    }
}

CCustomScrollBar::CArrowButtons* CCustomScrollBar::GetArrow(int kind) const
{
    switch (kind)
    {
    case CArrowButtons::KIND_LINE_UP:
        return m_pLineUp;
    case CArrowButtons::KIND_LINE_DOWN:
        return m_pLineDown;
    case CArrowButtons::KIND_PAGE_UP:
        return m_pPageUp;
    case CArrowButtons::KIND_PAGE_DOWN:
        return m_pPageDown;
    default:
        return nullptr;
    }
}

CCustomButton* CCustomScrollBar::GetJumpButton(int index) const
{
    return index >= 0 && index < GetJumpButtonCount() ? m_JumpButtons[size_t(index)] : nullptr;
}

// Replaces the list without scrolling anything or measuring the page. The units per page stay at
// their starting value of 4 until a size event arrives with a window attached.
void CCustomScrollBar::SetScrolledWindow(const std::vector<wxWindow*>& windows)
{
    m_ScrolledWindows = windows;
}

void CCustomScrollBar::SetScrollbars(int unitSize, int totalUnits, int)
{
    // A unit size of -1 switches scrolling off in DoScroll, though the thumb still moves.
    m_fUnitSize = static_cast<float>(unitSize);
    // No scale divides by a total of nothing.
    m_fTotalUnits = static_cast<float>(std::max(1, totalUnits));
    UpdateThumb();
    Refresh();
}

// The pixels between the page arrows: the client height less 34 above and 52 below, so a bar 486
// high has a track of 400.
int CCustomScrollBar::Track() const
{
    return GetClientSize().GetHeight() - 86;
}

// Track pixels that stand for one unit: a track of 400 with 20 units gives 20.
float CCustomScrollBar::UnitPixels() const
{
    return static_cast<float>(static_cast<double>(Track()) / m_fTotalUnits);
}

// The largest y the thumb's top may have, with its lower edge resting on the page-down arrow. It
// depends on the thumb's height, so the thumb must be resized before it is placed.
int CCustomScrollBar::HighestTop() const
{
    return GetClientSize().GetHeight() - kBelowTrack - m_pThumb->GetClientSize().GetHeight();
}

// The bottom limit is applied last and therefore wins if the two limits conflict, as in a bar too
// short for a track.
int CCustomScrollBar::ClampTop(int top) const
{
    if (top <= kTrackTop - 1)
        top = kTrackTop;
    if (top > HighestTop())
        top = HighestTop();
    return top;
}

int CCustomScrollBar::ViewMode() const
{
    return gpTheApp != nullptr ? gpTheApp->m_nViewMode : TRELLIQVIEW_MODE_NORMAL;
}

// Makes the thumb as long as the visible share of the units. With a track of 400, 20 units and 4
// per page, 16 units are hidden, so the height is 400 - 20 * 16 = 80.
void CCustomScrollBar::UpdateThumb()
{
    const float hidden = std::max(0.0f, m_fTotalUnits - m_fUnitsPerPage);
    const int height = static_cast<int>(std::ceil(Track() - UnitPixels() * hidden));
    const wxPoint at = m_pThumb->wxWindow::GetPosition();
    // At least 1 pixel, so a very short bar never asks for an empty or negative height.
    m_pThumb->SetSize(at.x, at.y, m_pThumb->GetSize().GetWidth(), std::max(1, height));
    // The same position again: the thumb is placed anew for the new scale, while DoScroll finds no
    // difference and leaves the windows alone.
    SetPosition(m_nPosition);
}

// Only the thumb is clamped; the position is kept as given, and the windows scroll by it in full.
// At 20 pixels per unit, position 16 puts the top at 34 + 320 = 354.
void CCustomScrollBar::SetPosition(int units)
{
    const int top = ClampTop(kTrackTop + static_cast<int>(static_cast<float>(units) * UnitPixels()));
    m_pThumb->Move(m_pThumb->wxWindow::GetPosition().x, top);
    const int old = m_nPosition;
    m_nPosition = units;
    DoScroll(old);
    UpdateJumpButtons();
}

void CCustomScrollBar::Scroll(bool up, int units)
{
    MoveThumb(units, up);
}

void CCustomScrollBar::MoveThumb(int units, bool up)
{
    // A thumb that fills the track means that all units are in view, so there is nothing to
    // scroll.
    if (m_pThumb->GetClientSize().GetHeight() >= Track())
        return;
    // The move is made in pixels and the position is then derived from where the clamped thumb
    // ended up, so a step past either end cannot push the position further than the thumb.
    const int step = static_cast<int>(static_cast<float>(units) * UnitPixels());
    const int top = m_pThumb->wxWindow::GetPosition().y;
    m_pThumb->Move(m_pThumb->wxWindow::GetPosition().x, ClampTop(up ? top - step : top + step));
    Refresh();
    Update();
    const int old = m_nPosition;
    UpdateScrollPos();
    DoScroll(old);
}

// Rounds up because the way from units to pixels rounds down. With 400 pixels for 30 units, unit 1
// lies at 13.33 and is drawn at 13; 13 / 13.33 is 0.975, which rounds up to 1 again.
void CCustomScrollBar::UpdateScrollPos()
{
    const int top = m_pThumb->wxWindow::GetPosition().y;
    m_nPosition = static_cast<int>(std::ceil((top - kTrackTop) / UnitPixels()));
}

// Must run after m_nPosition holds the new value. Without attached windows it returns before the
// pixel total changes and before an event is sent.
void CCustomScrollBar::DoScroll(int oldPosition)
{
    if (m_ScrolledWindows.empty() || m_fUnitSize == -1)
        return;
    // Moving down gives a negative delta, which shifts the contents up: from 2 to 5 at 60 pixels
    // per unit is -180.
    const int delta = static_cast<int>(static_cast<float>(oldPosition - m_nPosition) * m_fUnitSize);
    // A scroll by no pixels would only have every rack drawn again.
    if (delta == 0)
        return;
    m_nTotalScrolled += delta;
    wxWindow* container = TQTheFrame() != nullptr ? TQTheFrame()->m_pRackContainer : nullptr;
    // Kept in a local so that Thaw matches Freeze even if the view mode changes while the event is
    // handled.
    const bool freeze = container != nullptr && ViewMode() == TRELLIQVIEW_MODE_NORMAL;
    if (freeze)
        container->Freeze();
    for (wxWindow* window : m_ScrolledWindows)
    {
        window->ScrollWindow(0, delta);
        window->Refresh();
    }
    // Sent before the thaw, so what a handler changes inside the container appears together with
    // the scrolled windows.
    TQWxSendCustomEvent(GetParent(), wxEVT_SCROLL_POSITION_CHANGED, GetId(), nullptr);
    if (freeze)
        container->Thaw();
    if (container != nullptr)
        container->Update();
}

void CCustomScrollBar::UpdateJumpButtons()
{
    if (m_nUnitsPerJumpButton == 0)
        return;
    // With 10 units per button, position 25 falls in group 2 and lights the third button.
    const int group = m_nPosition / m_nUnitsPerJumpButton;
    for (int i = 0; i < GetJumpButtonCount(); ++i)
        m_JumpButtons[size_t(i)]->SetToggleState(i == group);
}

bool CCustomScrollBar::Enable(bool enable)
{
    m_pThumb->Show(enable && m_nJumpButtonCount == 0);
    const bool changed = wxPanel::Enable(enable);
    // Their disabled pictures depend on the bar's state, so they must be drawn again after it has
    // changed.
    for (CArrowButtons* arrow : {m_pLineUp, m_pLineDown, m_pPageUp, m_pPageDown})
        arrow->Refresh();
    return changed;
}

void CCustomScrollBar::OnHide()
{
    if (!HasCapture())
        return;
    m_bDragging = false;
    ReleaseMouse();
}

void CCustomScrollBar::ShowScrollingElements(bool show)
{
    m_pThumb->Show(show);
    for (CArrowButtons* arrow : {m_pLineUp, m_pLineDown, m_pPageUp, m_pPageDown})
        arrow->Show(show);
}

void CCustomScrollBar::BlackoutScrollBarAndHideJumpButtons()
{
    m_bBlackedOut = true;
    for (CCustomButton* button : m_JumpButtons)
        button->Hide();
    ShowScrollingElements(false);
}

void CCustomScrollBar::RestoreScrollBarColorAndShowJumpButtons()
{
    m_bBlackedOut = false;
    for (CCustomButton* button : m_JumpButtons)
        button->Show();
    // In jump-button mode the arrows and thumb stay hidden, as the constructor left them.
    if (m_nJumpButtonCount == 0)
        ShowScrollingElements(true);
}

void CCustomScrollBar::OnSize(wxSizeEvent&)
{
    if (m_pThumb == nullptr)
        return;
    // The lower arrows are placed from the bottom edge and must follow it; the upper ones keep
    // their places.
    const int h = GetClientSize().GetHeight();
    m_pLineDown->Move(1, h - 34);
    m_pPageDown->Move(1, h - kBelowTrack);
    // Zero is excluded because the page size is a division by the unit size. A window 240 high
    // with units of 60 gives 4 units per page.
    if (!m_ScrolledWindows.empty() && m_fUnitSize != 0)
        m_fUnitsPerPage =
            static_cast<float>(m_ScrolledWindows.front()->GetClientSize().GetHeight()) / m_fUnitSize;
    UpdateThumb();
    if (m_pThumb->wxWindow::GetPosition().y > HighestTop())
        MoveThumb(1, false);
    Refresh();
}

void CCustomScrollBar::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBrush(m_bBlackedOut ? *wxBLACK_BRUSH : wxBrush(wxColour(197, 197, 197)));
    dc.SetPen(wxPen(*wxBLACK, 1));
    const wxSize client = GetClientSize();
    dc.DrawRectangle(0, 0, client.GetWidth(), client.GetHeight());
}

void CCustomScrollBar::OnEraseBackground(wxEraseEvent&) {}

// A press on the thumb starts a drag, and one above or below it moves a single unit towards the
// pointer.
void CCustomScrollBar::OnLeftDown(wxMouseEvent& event)
{
    if (m_nJumpButtonCount > 0)
    {
        event.Skip();
        return;
    }
    const wxRect thumb = m_pThumb->GetRect();
    m_bDragging = thumb.Contains(event.GetPosition());
    m_nLastY = event.GetY();
    if (!m_bDragging)
    {
        if (event.GetY() < thumb.GetTop())
            MoveThumb(1, true);
        else if (event.GetY() > thumb.GetBottom())
            MoveThumb(1, false);
    }
    // The capture keeps moves and the release coming when the pointer leaves the narrow bar. The
    // check avoids capturing twice, as a double click also lands here.
    if (!HasCapture())
        CaptureMouse();
}

void CCustomScrollBar::OnLeftUp(wxMouseEvent& event)
{
    if (m_nJumpButtonCount > 0)
    {
        event.Skip();
        return;
    }
    if (HasCapture())
        ReleaseMouse();
    m_bDragging = false;
}

// The thumb follows the pointer by pixels while the windows move by whole units. At 20 pixels per
// unit, dragging the top from 54 to 60 gives 26 / 20, rounded up to 2, so the windows scroll one
// unit at once and then rest until the top passes 74.
void CCustomScrollBar::OnMouseMove(wxMouseEvent& event)
{
    if (m_nJumpButtonCount > 0)
    {
        event.Skip();
        return;
    }
    if (!HasCapture() || !m_bDragging)
        return;
    if (m_pThumb->GetClientSize().GetHeight() >= Track())
        return;
    const int y = event.GetY();
    const int top = m_pThumb->wxWindow::GetPosition().y;
    // At either end, pushing further only records the pointer's place, so the thumb answers as
    // soon as the direction turns.
    if ((top <= kTrackTop && y < m_nLastY) || (top >= HighestTop() && y >= m_nLastY))
    {
        m_nLastY = y;
        return;
    }
    m_pThumb->Move(m_pThumb->wxWindow::GetPosition().x, ClampTop(top + (y - m_nLastY)));
    Refresh();
    Update();
    m_nLastY = y;
    const int old = m_nPosition;
    UpdateScrollPos();
    DoScroll(old);
    TQWxSendCustomEvent(this, wxEVT_SCROLL_THUMB_MOVE, GetId(), nullptr);
}

void CCustomScrollBar::OnMouseWheel(wxMouseEvent& event)
{
    if (m_nJumpButtonCount > 0)
    {
        event.Skip();
        return;
    }
    // In the rack view the wheel event is consumed without scrolling.
    if (ViewMode() == TRELLIQVIEW_MODE_RACK)
        return;
    // One unit per event, however large the rotation.
    MoveThumb(1, event.GetWheelRotation() >= 0);
}

// wxWidgets expects a window that captures the mouse to handle this event. The drag ends without
// further work, as OnMouseMove does nothing without the capture.
void CCustomScrollBar::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {}

void CCustomScrollBar::OnArrowMouseDown(wxCommandEvent& event)
{
    if (m_ScrolledWindows.empty())
        return;
    switch (event.GetId())
    {
    case ID_LINE_UP:
        MoveThumb(1, true);
        break;
    case ID_LINE_DOWN:
        MoveThumb(1, false);
        break;
    case ID_PAGE_UP:
        // The fraction is dropped: 4.5 units per page moves by 4, so the unit that was cut off at
        // the edge stays in view.
        MoveThumb(static_cast<int>(m_fUnitsPerPage), true);
        break;
    case ID_PAGE_DOWN:
        MoveThumb(static_cast<int>(m_fUnitsPerPage), false);
        break;
    default:
        break;
    }
}

void CCustomScrollBar::OnThumbMove(wxCommandEvent&) {}

void CCustomScrollBar::OnJumpButtonClick(wxCommandEvent& event)
{
    // Shows the first unit of the button's group: id 6006 with 10 units per button gives position
    // 20.
    SetPosition((event.GetId() - ID_FIRST_JUMP_BUTTON) * m_nUnitsPerJumpButton);
}
