/*
 * Draws one of two pictures and swaps them from a one-shot timer that is started again on each
 * tick, so blinking goes on until the timer is stopped. Painting reads just the flag that the tick
 * flips.
 */
#include "app/windows/CLEDBitmapWin.h"

#include <wx/dcbuffer.h>

namespace
{

const int kBlinkTimerId = 0;
const int kBlinkMilliseconds = 200;

} // namespace

wxBEGIN_EVENT_TABLE(CLEDBitmapWin, wxWindow) EVT_PAINT(CLEDBitmapWin::OnPaint)
    EVT_ERASE_BACKGROUND(CLEDBitmapWin::OnEraseBackground)
        EVT_TIMER(kBlinkTimerId, CLEDBitmapWin::OnLEDBlinkingTimer) wxEND_EVENT_TABLE()

            CLEDBitmapWin::CLEDBitmapWin(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size, long style)
    : wxWindow(parent, id, pos, size, style, "panel"), m_bLit(false), m_BlinkTimer(this, kBlinkTimerId)
{
    // wxAutoBufferedPaintDC needs this style, so it must be set before the first paint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void CLEDBitmapWin::SetBitmaps(const wxBitmap& lit, const wxBitmap& unlit)
{
    m_Lit = lit;
    m_Unlit = unlit;
}

void CLEDBitmapWin::StartBlinkingLED()
{
    // A call during blinking pushes the next change back to 200 ms from now.
    m_BlinkTimer.StartOnce(kBlinkMilliseconds);
}

void CLEDBitmapWin::StopBlinkingLED()
{
    m_BlinkTimer.Stop();
    m_bLit = false;
    Refresh();
}

void CLEDBitmapWin::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    dc.Clear();
    // Without a lit picture the unlit one is drawn in both states.
    if (m_bLit && m_Lit.IsOk())
        dc.DrawBitmap(m_Lit, 0, 0, true);
    else if (m_Unlit.IsOk())
        dc.DrawBitmap(m_Unlit, 0, 0, true);
}

void CLEDBitmapWin::OnEraseBackground(wxEraseEvent&) {}

void CLEDBitmapWin::OnLEDBlinkingTimer(wxTimerEvent&)
{
    m_bLit = !m_bLit;
    Refresh();
    m_BlinkTimer.StartOnce(kBlinkMilliseconds);
}
