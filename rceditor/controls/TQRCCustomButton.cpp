// The owner-drawn button: drawing, mouse and keys.
#include "rceditor/controls/TQRCCustomButton.h"

#include <wx/dcclient.h>

#include "rceditor/controls/TQRCCustomEvents.h"

// Draws a button from pictures or a flat colour and turns raw mouse and focus input into custom
// command events. Setters store a value and mostly ask for a repaint; Draw then picks the look
// from the toggle state or the mouse state, depending on the toggle style. A press takes focus and
// capture, and the release decides whether it was a click. Events leave through SendEvents, whose
// glyph test relies on the position that Draw last stored.
wxBEGIN_EVENT_TABLE(TQRCCustomButton, wxWindow) EVT_PAINT(TQRCCustomButton::OnPaint)
    EVT_ERASE_BACKGROUND(TQRCCustomButton::OnEraseBackground) EVT_LEFT_DOWN(TQRCCustomButton::OnLeftDown)
        EVT_LEFT_DCLICK(TQRCCustomButton::OnLeftDown) EVT_LEFT_UP(TQRCCustomButton::OnLeftUp)
            EVT_ENTER_WINDOW(TQRCCustomButton::OnEnterWindow)
                EVT_LEAVE_WINDOW(TQRCCustomButton::OnLeaveWindow) EVT_SET_FOCUS(TQRCCustomButton::OnSetFocus)
                    EVT_KILL_FOCUS(TQRCCustomButton::OnKillFocus)
                        EVT_MOUSE_CAPTURE_LOST(TQRCCustomButton::OnMouseCaptureLost)
                            EVT_CHAR(TQRCCustomButton::OnChar) wxEND_EVENT_TABLE()

                                TQRCCustomButton::TQRCCustomButton(wxWindow* parent, wxWindowID id,
                                                                   const wxString& label, const wxPoint& pos,
                                                                   const wxSize& size, long style,
                                                                   bool customBackground)
    : m_TextColour(*wxBLACK), m_Label(label), m_ToggleColour(*wxLIGHT_GREY), m_GlyphX(0), m_GlyphY(0),
      m_ImagesSet(false), m_MouseState(eMouseUp), m_ToggleState(false), m_Focused(false),
      m_MouseInside(false), m_ToggleStyle(false), m_GlyphAlignment(0), m_GlyphClicksOnly(false),
      m_CustomBackground(customBackground)
{
    // The base is default-constructed and created in a second step, so the background style is in
    // place before the native window exists.
    if (customBackground)
        SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, pos, size, style, "panel");
    Refresh();
}

TQRCCustomButton::~TQRCCustomButton()
{
    // wxWidgets requires a window to give up the mouse capture before it is destroyed.
    if (HasCapture())
        ReleaseMouse();
}

void TQRCCustomButton::SetLabel(const wxString& label)
{
    m_Label = label;
    Refresh();
}

wxString TQRCCustomButton::GetLabel() const
{
    return m_Label;
}

void TQRCCustomButton::SetImages(const wxBitmap& centreNormal, const wxBitmap& centreActive,
                                 const wxBitmap& leftNormal, const wxBitmap& rightNormal,
                                 const wxBitmap& leftActive, const wxBitmap& rightActive)
{
    if (leftNormal.IsOk())
        m_LeftNormal = leftNormal;
    if (rightNormal.IsOk())
        m_RightNormal = rightNormal;
    if (leftActive.IsOk())
        m_LeftActive = leftActive;
    if (rightActive.IsOk())
        m_RightActive = rightActive;
    // Valid side pictures are already stored by now, but without both centres the button keeps its
    // former mode and no repaint is requested.
    if (!centreNormal.IsOk() || !centreActive.IsOk())
        return;
    m_CentreNormal = centreNormal;
    m_CentreActive = centreActive;
    m_ImagesSet = true;
    Refresh();
    Update();
}

void TQRCCustomButton::SetGlyph(const wxBitmap& normal, const wxBitmap& pressed)
{
    m_GlyphNormal = normal;
    // Falling back to the normal glyph keeps it from vanishing while the button is pressed.
    m_GlyphPressed = pressed.IsOk() ? pressed : normal;
    Refresh();
}

void TQRCCustomButton::SetToggleStyle(bool toggleStyle)
{
    m_ToggleStyle = toggleStyle;
    Refresh();
}

void TQRCCustomButton::SetTextColor(const wxColour& colour)
{
    m_TextColour = colour;
    Refresh();
}

void TQRCCustomButton::SetToggleColor(const wxColour& colour)
{
    m_ToggleColour = colour;
    Refresh();
}

void TQRCCustomButton::SetToggleState(bool state)
{
    m_ToggleState = state;
    Refresh();
    // Sent for changes made by code too, so a handler of this event that sets the state
    // unconditionally would cause another event each time.
    SendEvents(wxEVT_CUSTOMBUTTON_TOGGLECHANGED);
}

void TQRCCustomButton::Draw(wxDC& dc)
{
    const wxSize client = GetClientSize();
    const int W = client.x, H = client.y;
    // With the toggle style the look follows the stored state and ignores a press in progress;
    // otherwise the active pictures show only while the button is held.
    const bool active = m_ToggleStyle ? m_ToggleState : m_MouseState == eMousePressed;
    const wxBitmap& centre = active ? m_CentreActive : m_CentreNormal;
    const wxBitmap& left = active ? m_LeftActive : m_LeftNormal;
    const wxBitmap& right = active ? m_RightActive : m_RightNormal;
    // Pictures are drawn unscaled from left to right: with a left of 6 and a centre of 50, the
    // right one starts at x = 56.
    const int L = left.IsOk() ? left.GetWidth() : 0;
    const int C = centre.IsOk() ? centre.GetWidth() : 0;
    if (m_ImagesSet)
    {
        if (left.IsOk())
            dc.DrawBitmap(left, 0, 0, true);
        if (centre.IsOk())
            dc.DrawBitmap(centre, L, 0, true);
        if (right.IsOk())
            dc.DrawBitmap(right, L + C, 0, true);
    }
    else
    {
        wxColour fill;
        if (m_ToggleStyle)
            fill = m_ToggleState ? m_ToggleColour : GetBackgroundColour();
        else
            fill = m_MouseState == eMouseUp ? GetBackgroundColour() : m_ToggleColour;
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(fill));
        dc.DrawRectangle(0, 0, W, H);
    }
    int labelWidth = W, labelHeight = H;
    const wxBitmap& glyph = m_MouseState == eMouseUp ? m_GlyphNormal : m_GlyphPressed;
    // The height test also protects the division below. A client height of 40 and a glyph height
    // of 10 give y = 4 >> 1 = 2.
    if (glyph.IsOk() && glyph.GetHeight() > 0)
    {
        // The glyph's top is (H / glyph height) >> 1, as the skin was laid out for.
        const int y = (H / glyph.GetHeight()) >> 1;
        int x = 0;
        if (m_GlyphAlignment == eGlyphRightEdge)
        {
            // With W = 100 and a glyph 16 wide, the glyph starts at 84 and the label is given a
            // width of 84.
            x = W - glyph.GetWidth();
            labelWidth = W - glyph.GetWidth();
        }
        else if (m_GlyphAlignment == eGlyphLeftNoLabel)
            labelWidth = labelHeight = 0;
        dc.DrawBitmap(glyph, x, y, true);
        // Kept for SendEvents, which compares the pointer with the glyph as last drawn; until the
        // first drawing both are 0.
        m_GlyphX = x;
        m_GlyphY = y;
    }
    if (!m_Label.empty())
    {
        dc.SetTextForeground(m_TextColour);
        dc.SetFont(GetFont());
        // The text starts after the left picture; index -1 means that no character is underlined
        // as an accelerator.
        dc.DrawLabel(m_Label, wxRect(L, 0, labelWidth, labelHeight), wxALIGN_CENTER_VERTICAL | wxALIGN_LEFT,
                     -1);
    }
}

void TQRCCustomButton::OnPaint(wxPaintEvent&)
{
    // A paint handler must create a wxPaintDC, which marks the damaged area as repainted.
    wxPaintDC dc(this);
    Draw(dc);
}

// Handling the event without Skip keeps the default erase from running, which would flicker before
// each paint.
void TQRCCustomButton::OnEraseBackground(wxEraseEvent&) {}

// Double clicks come here as well: the second press of a fast pair must set the pressed state, or
// its release would not count as a click.
void TQRCCustomButton::OnLeftDown(wxMouseEvent& event)
{
    m_MouseInside = GetClientRect().Contains(event.GetPosition());
    SetFocus();
    // The capture brings the release here even when the pointer has left the button. Capturing
    // twice is an error in wxWidgets, hence the test.
    if (!HasCapture())
        CaptureMouse();
    m_MouseState = eMousePressed;
    Refresh();
    SendEvents(wxEVT_CUSTOMBUTTON_MOUSEDOWN);
}

void TQRCCustomButton::OnLeftUp(wxMouseEvent& event)
{
    const int wasState = m_MouseState;
    if (HasCapture())
        ReleaseMouse();
    // Under a capture the toolkit may not report the pointer leaving: the release's own position
    // decides.
    m_MouseInside = GetClientRect().Contains(event.GetPosition());
    // A click needs both a press that began here and a release inside; dragging off the button
    // before letting go cancels it.
    const bool clicked = m_MouseInside && wasState == eMousePressed;
    if (clicked)
    {
        m_ToggleState = !m_ToggleState;
        SendEvents(wxEVT_CUSTOMBUTTON_TOGGLECHANGED);
    }
    m_MouseState = eMouseUp;
    Refresh();
    // Sent after the flip and the return to eMouseUp, so a click handler reads the new toggle
    // state. The order is toggle change, click, mouse up.
    if (clicked)
        SendEvents(wxEVT_CUSTOMBUTTON_CLICKED);
    SendEvents(wxEVT_CUSTOMBUTTON_MOUSEUP);
}

void TQRCCustomButton::OnEnterWindow(wxMouseEvent&)
{
    m_MouseInside = true;
}

void TQRCCustomButton::OnLeaveWindow(wxMouseEvent&)
{
    m_MouseInside = false;
}

void TQRCCustomButton::OnSetFocus(wxFocusEvent&)
{
    SendEvents(wxEVT_CUSTOMBUTTON_SETFOCUS);
    m_Focused = true;
    Refresh();
}

void TQRCCustomButton::OnKillFocus(wxFocusEvent&)
{
    m_Focused = false;
    SendEvents(wxEVT_CUSTOMBUTTON_KILLFOCUS);
    Refresh();
}

// wxWidgets expects a window that captures the mouse to handle this event and asserts if it does
// not.
void TQRCCustomButton::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {}

void TQRCCustomButton::OnChar(wxKeyEvent& event)
{
    // Escape ends here; other keys go on to the default processing.
    if (event.GetKeyCode() != WXK_ESCAPE)
        event.Skip();
}

void TQRCCustomButton::SendEvents(wxEventType type)
{
    // The filter works only while the pointer is inside, so focus changes made from the keyboard
    // with the pointer elsewhere still get through. It applies to every event type sent here, not
    // just clicks.
    if (m_GlyphClicksOnly && m_GlyphNormal.IsOk() && m_MouseInside)
    {
        const wxPoint at = ScreenToClient(wxGetMousePosition());
        if (m_GlyphAlignment == eGlyphRightEdge && at.x < m_GlyphX)
            return;
        // Only x is compared. A glyph 16 wide at x = 0 accepts 0 to 16 inclusive, and 17 is
        // dropped.
        if (m_GlyphAlignment == eGlyphLeftNoLabel &&
            (at.x < m_GlyphX || at.x > m_GlyphX + m_GlyphNormal.GetWidth()))
            return;
    }
    SendCustomCommandEvent(this, type, GetId(), nullptr);
}
