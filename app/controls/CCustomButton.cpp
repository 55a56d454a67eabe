/*
 * Turns raw mouse input into a button's looks and its command events. The mouse handlers move the
 * button between normal and pressed, keep track of whether the pointer is inside, and pass their
 * notifications through SendEvents, which can hold back those off the glyph. Painting reads the
 * same state to pick picture, glyph and caption, and records where the glyph went, which
 * SendEvents later compares with the pointer. A press captures the mouse, so its release arrives
 * here even when the pointer has left the button.
 */
#include "app/controls/CCustomButton.h"

#include "app/base/TQGuiUtilities.h"

#include <wx/dcbuffer.h>
#include <wx/utils.h>

// Created in this order when the program starts.
const wxEventType wxEVT_CUSTOMBUTTON_CLICKED = wxNewEventType();
const wxEventType wxEVT_CUSTOMBUTTON_TOGGLECHANGED = wxNewEventType();
const wxEventType wxEVT_CUSTOMBUTTON_MOUSEDOWN = wxNewEventType();
const wxEventType wxEVT_CUSTOMBUTTON_MOUSEUP = wxNewEventType();
const wxEventType wxEVT_CUSTOMBUTTON_MOUSE_RIGHT_UP = wxNewEventType();

wxBEGIN_EVENT_TABLE(CCustomButton, wxWindow) EVT_PAINT(CCustomButton::OnPaint)
    EVT_LEFT_DOWN(CCustomButton::OnLeftDown) EVT_LEFT_DCLICK(CCustomButton::OnDoubleClick)
        EVT_LEFT_UP(CCustomButton::OnLeftUp) EVT_ENTER_WINDOW(CCustomButton::OnEnterWindow)
            EVT_LEAVE_WINDOW(CCustomButton::OnLeaveWindow) EVT_SET_FOCUS(CCustomButton::OnSetFocus)
                EVT_KILL_FOCUS(CCustomButton::OnKillFocus)
                    EVT_MOUSE_CAPTURE_LOST(CCustomButton::OnMouseCaptureLost)
                        EVT_CONTEXT_MENU(CCustomButton::OnContextMenu) EVT_RIGHT_UP(CCustomButton::OnRightUp)
                            wxEND_EVENT_TABLE()

                                CCustomButton::CCustomButton(wxWindow* parent, wxWindowID id,
                                                             const wxString& label, const wxPoint& pos,
                                                             const wxSize& size, long style, bool buffered)
    : m_nGlyphSide(GLYPH_LEFT), m_nState(STATE_NORMAL), m_TextColour(*wxBLACK),
      m_nTextAlignment(wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL), m_TextMargin(0, 0),
      m_bToggleState(false), m_bImagesSet(false), m_bMouseInside(false), m_bToggleMode(false),
      m_FaceColour(*wxLIGHT_GREY), m_bGlyphClicksOnly(false), m_nGlyphX(0), m_nGlyphY(0),
      m_bBuffered(buffered), m_bToggleOnDoubleClick(false)
{
    // This style stops the system from erasing the background, and wxAutoBufferedPaintDC in
    // OnPaint requires it.
    if (buffered)
        SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The base was default-constructed, so the native window exists only from here on.
    Create(parent, id, pos, size, style, "panel");
    m_strLabel = label;
    Refresh();
}

CCustomButton::~CCustomButton()
{
    // wxWidgets remembers which windows hold the capture, so a destroyed button must not remain
    // among them.
    if (HasCapture())
        ReleaseMouse();
}

void CCustomButton::SetImages(const wxBitmap& normal, const wxBitmap& pressed)
{
    if (!normal.IsOk() || !pressed.IsOk())
        return;
    m_NormalBitmap = normal;
    m_PressedBitmap = pressed;
    m_bImagesSet = true;
    RepaintNow();
}

void CCustomButton::ToggleButton(bool toggleMode, bool toggleOnDoubleClick, const wxBitmap& pressedOff,
                                 const wxBitmap& pressedOn)
{
    m_bToggleMode = toggleMode;
    m_bToggleOnDoubleClick = toggleOnDoubleClick;
    // The fallbacks are copied now. If SetImages replaces the pictures later, these two keep the
    // old ones until ToggleButton is called again.
    m_PressedOffBitmap = pressedOff.IsOk() ? pressedOff : m_NormalBitmap;
    m_PressedOnBitmap = pressedOn.IsOk() ? pressedOn : m_PressedBitmap;
    Refresh();
}

void CCustomButton::SetGlyph(const wxBitmap& glyph, const wxBitmap& glyphPressed)
{
    m_GlyphBitmap = glyph;
    m_GlyphPressedBitmap = glyphPressed.IsOk() ? glyphPressed : glyph;
    Refresh();
}

void CCustomButton::SetGlyphClicksOnly(bool only)
{
    m_bGlyphClicksOnly = only;
}

void CCustomButton::SetTextColor(const wxColour& colour)
{
    m_TextColour = colour;
    Refresh();
}

wxColour CCustomButton::GetTextColor() const
{
    return m_TextColour;
}

void CCustomButton::SetTextAlignmentAndMargin(int alignment, const wxPoint& margin)
{
    m_nTextAlignment = alignment;
    m_TextMargin = margin;
    Refresh();
}

void CCustomButton::SetToggleState(bool on)
{
    m_bToggleState = on;
    Refresh();
}

bool CCustomButton::GetToggleState() const
{
    return m_bToggleState;
}

void CCustomButton::SetFaceColour(const wxColour& colour)
{
    m_FaceColour = colour;
    Refresh();
}

void CCustomButton::SetLabel(const wxString& label)
{
    m_strLabel = label;
    Refresh();
}

wxString CCustomButton::GetLabel() const
{
    return m_strLabel;
}

void CCustomButton::RepaintNow()
{
    Refresh();
    // A frozen window paints nothing until it thaws; asking at once would only wait on the display.
    if (!IsFrozen())
        Update();
}

void CCustomButton::SendEvents(wxEventType type)
{
    if (m_bGlyphClicksOnly && m_GlyphBitmap.IsOk() && m_bMouseInside)
    {
        // Uses the pointer's present position, not the one in the mouse event, and the glyph
        // position of the last paint. With a 16 wide glyph at the right of a 100 wide button,
        // m_nGlyphX is 84: x 83 is held back, x 84 passes.
        const int x = ScreenToClient(wxGetMousePosition()).x;
        if (m_nGlyphSide == GLYPH_RIGHT && x < m_nGlyphX)
            return;
        if (m_nGlyphSide == GLYPH_LEFT && (x < m_nGlyphX || x > m_nGlyphX + m_GlyphBitmap.GetWidth()))
            return;
    }
    TQWxSendCustomEvent(this, type, GetId(), nullptr);
}

void CCustomButton::OnLeftDown(wxMouseEvent&)
{
    SetFocus();
    // Capturing twice is an error in wxWidgets, hence the check.
    if (!HasCapture())
        CaptureMouse();
    m_nState = STATE_PRESSED;
    // Painted before the event goes out, so the pressed look is visible while a handler runs.
    RepaintNow();
    SendEvents(wxEVT_CUSTOMBUTTON_MOUSEDOWN);
    // A handler that opened a menu or a dialog took the pointer away.
    if (!HasCapture())
    {
        m_nState = STATE_NORMAL;
        RepaintNow();
    }
}

void CCustomButton::OnLeftUp(wxMouseEvent&)
{
    // Kept because m_nState is back to normal before the test for the click below.
    const int before = m_nState;
    if (HasCapture())
        ReleaseMouse();
    // A full click inside flips the state, unless toggling is left to double clicks. The handlers
    // see TOGGLECHANGED first, then CLICKED, then MOUSEUP, all after the capture is released.
    if (m_bMouseInside && before == STATE_PRESSED && !m_bToggleOnDoubleClick)
    {
        m_bToggleState = !m_bToggleState;
        SendEvents(wxEVT_CUSTOMBUTTON_TOGGLECHANGED);
    }
    m_nState = STATE_NORMAL;
    RepaintNow();
    if (m_bMouseInside && before == STATE_PRESSED)
        SendEvents(wxEVT_CUSTOMBUTTON_CLICKED);
    SendEvents(wxEVT_CUSTOMBUTTON_MOUSEUP);
}

void CCustomButton::OnDoubleClick(wxMouseEvent& event)
{
    if (!m_bToggleOnDoubleClick)
    {
        // The second press of a quick pair arrives as a double click instead of a left down;
        // treated as a press, it lets fast clicking count each time.
        OnLeftDown(event);
        return;
    }
    // With the state normal, the release that follows sends MOUSEUP but no second CLICKED.
    m_nState = STATE_NORMAL;
    m_bToggleState = !m_bToggleState;
    SendEvents(wxEVT_CUSTOMBUTTON_TOGGLECHANGED);
    Refresh();
}

void CCustomButton::OnEnterWindow(wxMouseEvent& event)
{
    m_bMouseInside = true;
    // Coming back with the button still held restores the pressed state, so a release inside
    // counts as a click again.
    if (event.LeftIsDown())
    {
        m_nState = STATE_PRESSED;
        RepaintNow();
    }
}

void CCustomButton::OnLeaveWindow(wxMouseEvent&)
{
    if (!HasCapture())
        return;
    // Dragging out during a press cancels it: a release out there sends MOUSEUP only, and the
    // toggle state stays.
    m_bMouseInside = false;
    m_nState = STATE_NORMAL;
    RepaintNow();
}

void CCustomButton::OnSetFocus(wxFocusEvent&)
{
    Refresh();
}

void CCustomButton::OnKillFocus(wxFocusEvent&)
{
    Refresh();
}

// Has to exist even though it does nothing: wxWidgets asserts when a window that captured the
// mouse does not handle the loss.
void CCustomButton::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {}

// Handling the event without skipping it keeps it from climbing to the parents.
void CCustomButton::OnContextMenu(wxContextMenuEvent&) {}

void CCustomButton::OnRightUp(wxMouseEvent&)
{
    SendEvents(wxEVT_CUSTOMBUTTON_MOUSE_RIGHT_UP);
}

// In toggle mode, a button that is on rests on the pressed picture and one that is off on the
// normal picture; the two extra pictures appear only while the mouse holds it down. Without toggle
// mode the toggle state has no effect here.
const wxBitmap& CCustomButton::ChosenBitmap() const
{
    const bool pressed = m_nState == STATE_PRESSED;
    if (!m_bToggleMode)
        return pressed ? m_PressedBitmap : m_NormalBitmap;
    if (m_bToggleState)
        return pressed && m_PressedOnBitmap.IsOk() ? m_PressedOnBitmap : m_PressedBitmap;
    return pressed && m_PressedOffBitmap.IsOk() ? m_PressedOffBitmap : m_NormalBitmap;
}

void CCustomButton::OnPaint(wxPaintEvent&)
{
    // The auto-buffered context is the plain one where the system double-buffers already (GTK 3).
    if (m_bBuffered)
    {
        wxAutoBufferedPaintDC dc(this);
        Paint(dc);
    }
    else
    {
        wxPaintDC dc(this);
        Paint(dc);
    }
}

void CCustomButton::Paint(wxDC& dc)
{
    const wxSize client = GetClientSize();
    if (m_bImagesSet)
        dc.DrawBitmap(ChosenBitmap(), 0, 0, true);
    else
    {
        // In toggle mode the flat face follows the toggle state alone, so holding the button down
        // does not change it.
        const bool face = m_bToggleMode ? m_bToggleState : m_nState == STATE_PRESSED;
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(face ? m_FaceColour : GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
        dc.DrawRectangle(0, 0, client.GetWidth(), client.GetHeight());
    }
    const wxBitmap& glyph = m_nState == STATE_PRESSED ? m_GlyphPressedBitmap : m_GlyphBitmap;
    if (glyph.IsOk())
    {
        // Stored, not just computed, because SendEvents tests the pointer against it.
        m_nGlyphX = m_nGlyphSide == GLYPH_RIGHT ? client.GetWidth() - glyph.GetWidth() : 0;
        // The button's height in glyph heights, halved: 0 for a glyph more than half as tall.
        m_nGlyphY = (client.GetHeight() / glyph.GetHeight()) / 2;
        dc.DrawBitmap(glyph, m_nGlyphX, m_nGlyphY, true);
    }
    // Drawn last, so the caption lies over picture and glyph.
    DrawText(dc);
}

void CCustomButton::DrawText(wxDC& dc)
{
    if (m_strLabel.empty())
        return;
    const wxSize client = GetClientSize();
    dc.SetTextForeground(m_TextColour);
    dc.SetFont(GetFont());
    // The margin moves the rectangle without shrinking it, so it shifts centred text too: in a 100
    // wide button a margin of 10 puts the centre at 60 instead of 50.
    dc.DrawLabel(m_strLabel, wxNullBitmap,
                 wxRect(m_TextMargin.x, m_TextMargin.y, client.GetWidth(), client.GetHeight()),
                 m_nTextAlignment, -1);
}
