// The full-screen escape button.
#include "app/windows/ZCTrelliqEscapeFullScreen.h"

#include "app/base/TQGuiUtilities.h"
#include "engineapi/TQCApi.h"
#include "app/base/TQFrameFace.h"
#include "app/windows/TQToolWindowPrefs.h"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/xrc/xmlres.h>

// The three mouse handlers work as one sequence: the press arms the click, motion can turn it into
// a drag, and the release decides between the two. A new mouse handler has to keep m_bMoved and
// the mouse capture consistent across all of them.
wxBEGIN_EVENT_TABLE(ZCTrelliqEscapeFullScreen, wxFrame) EVT_PAINT(ZCTrelliqEscapeFullScreen::OnPaint)
    EVT_ERASE_BACKGROUND(ZCTrelliqEscapeFullScreen::OnEraseBackground)
        EVT_LEFT_DOWN(ZCTrelliqEscapeFullScreen::OnLeftDown) EVT_LEFT_UP(ZCTrelliqEscapeFullScreen::OnLeftUp)
            EVT_MOTION(ZCTrelliqEscapeFullScreen::OnMouseMove)
                EVT_LEFT_DCLICK(ZCTrelliqEscapeFullScreen::OnLeftDoubleClick)
                    EVT_CLOSE(ZCTrelliqEscapeFullScreen::OnClose) EVT_MOVE(ZCTrelliqEscapeFullScreen::OnMove)
                        EVT_MOUSE_CAPTURE_LOST(ZCTrelliqEscapeFullScreen::OnMouseCaptureLost)
                            wxEND_EVENT_TABLE()

                                ZCTrelliqEscapeFullScreen::ZCTrelliqEscapeFullScreen(TQFrameFace* mainFrame,
                                                                                     const wxString& title,
                                                                                     const wxPoint& pos,
                                                                                     const wxSize& size,
                                                                                     long style)
    : wxFrame(mainFrame, wxID_ANY, title, pos, size, style | TQ_TOOL_WINDOW_FLOAT), m_Position(0, 0),
      m_pMainFrame(mainFrame)
{
    // With this style and the empty OnEraseBackground the toolkit fills no background, so whatever
    // OnPaint draws is all that appears.
    SetBackgroundStyle(wxBG_STYLE_CUSTOM);
    GetEscapeFullScreenParameters();
}

// A failed read leaves m_Position untouched, which during construction means (0, 0).
void ZCTrelliqEscapeFullScreen::GetEscapeFullScreenParameters()
{
    ZCTQ_APPLICATION_PREFERENCES prefs;
    if (tq_tool_window::ReadPrefs(prefs) == 0)
        m_Position = wxPoint(prefs.EscapeFullScreenX, prefs.EscapeFullScreenY);
}

int ZCTrelliqEscapeFullScreen::SaveEscapeFullScreenParameters()
{
    // The whole record is read before two fields are replaced, so the other preferences go back as
    // they were. If the read fails, its code is returned and nothing is stored.
    ZCTQ_APPLICATION_PREFERENCES prefs;
    int result = tq_tool_window::ReadPrefs(prefs);
    if (result != 0)
        return result;
    prefs.EscapeFullScreenX = m_Position.x;
    prefs.EscapeFullScreenY = m_Position.y;
    return tq_tool_window::StorePrefs(prefs);
}

void ZCTrelliqEscapeFullScreen::ShowEscapeFullScreen()
{
    const int index = wxDisplay::GetFromWindow(this);
    const wxRect display = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetGeometry();
    const wxSize own = GetSize();
    m_NormalBitmap = wxXmlResource::Get()->LoadBitmap("EscapeFullScreen");
    m_PressedBitmap = wxXmlResource::Get()->LoadBitmap("EscapeFullScreenPressed");
    int x = m_Position.x;
    int y = m_Position.y;
    // A stored (-1, -1) means no place yet. A window counts as lost above and left only when both
    // its far edges are negative, so a negative x alone, as on a display left of the primary one,
    // keeps its place.
    const bool none = x == -1 && y == -1;
    const bool aboveAndLeft = x + own.GetWidth() < 0 && y + own.GetHeight() < 0;
    if (none || aboveAndLeft || y >= display.GetHeight())
    {
        const int frameX = m_pMainFrame != nullptr ? m_pMainFrame->GetPosition().x : 0;
        x = frameX + 10;
        // With a display 1080 high, a picture 40 high and the frame at x 100, the button lands at
        // (110, 1030).
        y = display.GetHeight() - 10 - (m_NormalBitmap.IsOk() ? m_NormalBitmap.GetHeight() : 0);
        m_Position = wxPoint(x, y);
    }
    Move(x, y);
    if (m_NormalBitmap.IsOk())
        SetClientSize(m_NormalBitmap.GetSize());
    Show();
}

void ZCTrelliqEscapeFullScreen::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxBitmap& picture = m_nButtonState == BUTTON_PRESSED ? m_PressedBitmap : m_NormalBitmap;
    if (picture.IsOk())
        dc.DrawBitmap(picture, 0, 0, true);
}

void ZCTrelliqEscapeFullScreen::OnEraseBackground(wxEraseEvent&) {}

void ZCTrelliqEscapeFullScreen::OnLeftDown(wxMouseEvent&)
{
    // Cleared on each press because OnMove also sets it for moves made by code, such as the one in
    // ShowEscapeFullScreen; a stale true would swallow the click.
    m_bMoved = false;
    m_nButtonState = BUTTON_PRESSED;
    Refresh();
    Update();
    if (!HasCapture())
        CaptureMouse();
    // Both points are in screen coordinates: a press at (500, 400) on a window at (480, 380) keeps
    // (20, 20), and a mouse at (530, 410) then asks for (510, 390).
    m_DragOffset = wxGetMousePosition() - GetPosition();
    if (m_pMainFrame != nullptr)
        m_pMainFrame->SetFocus();
}

void ZCTrelliqEscapeFullScreen::OnLeftUp(wxMouseEvent&)
{
    m_nButtonState = BUTTON_NORMAL;
    Refresh();
    Update();
    // The capture goes back before the frame changes mode, and only if held, since the toolkit
    // asserts on releasing a capture the window does not have.
    if (HasCapture())
        ReleaseMouse();
    if (!m_bMoved)
        ToggleFullScreen();
}

void ZCTrelliqEscapeFullScreen::OnMouseMove(wxMouseEvent& event)
{
    if (event.Dragging() && event.LeftIsDown())
    {
        ZTRestrictedSidesForWindowMovement sides;
        sides.top = sides.right = sides.bottom = sides.left = true;
        const wxPoint before = GetPosition();
        MoveWindowWithinDisplay(this, wxGetMousePosition() - m_DragOffset, sides, true);
        // The toolkit may report the move only later; a drag that moved the window is a move now.
        if (GetPosition() != before)
            m_bMoved = true;
    }
    // Only the member changes here; the preferences are written when the window is closed.
    m_Position = GetPosition();
}

void ZCTrelliqEscapeFullScreen::OnLeftDoubleClick(wxMouseEvent&)
{
    ToggleFullScreen();
}

// The event is neither skipped nor answered with Destroy, so Close() stores the place and the
// window itself lives on.
void ZCTrelliqEscapeFullScreen::OnClose(wxCloseEvent&)
{
    SaveEscapeFullScreenParameters();
}

void ZCTrelliqEscapeFullScreen::OnMove(wxMoveEvent& event)
{
    m_bMoved = true;
    event.Skip();
}

// The capture is already gone here, so nothing is released; the button only returns to its normal
// picture. The toolkit expects a window that captures the mouse to handle this event.
void ZCTrelliqEscapeFullScreen::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    m_nButtonState = BUTTON_NORMAL;
    Refresh();
}

void ZCTrelliqEscapeFullScreen::ToggleFullScreen()
{
    if (m_pMainFrame == nullptr)
        return;
    // The frame's handler is called directly with a made-up menu event, so it has run by the time
    // this returns.
    wxCommandEvent event(wxEVT_MENU, 1069);
    m_pMainFrame->OnFullScreen(event);
}
