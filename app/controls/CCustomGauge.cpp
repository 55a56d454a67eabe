/*
 * Draws a value as a percentage over a bitmap or a coloured bar. The setters store their input and
 * queue a repaint, and OnPaint works everything out anew from the stored fields. A value of -1
 * stands for an error and is treated apart in fraction, text and colour. The alarm picture is a
 * flag set by ForceBackgroundForTime and cleared by a one-shot timer, so its removal needs a
 * running event loop.
 */
#include "app/controls/CCustomGauge.h"

#include <wx/dcclient.h>

// The timer gets its id at run time, so the table accepts any id.
wxBEGIN_EVENT_TABLE(CCustomGauge, wxWindow) EVT_PAINT(CCustomGauge::OnPaint)
    EVT_TIMER(wxID_ANY, CCustomGauge::OnForceRemoveTimer) wxEND_EVENT_TABLE()

        CCustomGauge::CCustomGauge(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style, const wxBitmap* background, const wxBitmap* alarm)
    : wxWindow(parent, id, pos, size, style, "panel"), m_nValue(0), m_nRange(100), m_BarColour(150, 0, 0),
      m_TextColour(*wxWHITE), m_pRanges(nullptr), m_nRangeCount(0),
      m_pBackground(background != nullptr && background->IsOk() ? new wxBitmap(*background) : nullptr),
      m_pAlarm(alarm != nullptr && alarm->IsOk() ? new wxBitmap(*alarm) : nullptr),
      m_AlarmTimer(this, wxWindow::NewControlId()), m_bAlarmForced(false)
{
    // OnPaint then has the background to itself, with no separate erase before it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

CCustomGauge::~CCustomGauge()
{
    m_AlarmTimer.Stop();
    delete m_pBackground;
    delete m_pAlarm;
}

void CCustomGauge::SetValue(int value)
{
    if (value == m_nValue)
        return;
    m_nValue = value;
    // The first matching range wins where ranges overlap; a value outside all of them keeps the
    // previous text colour.
    for (int i = 0; m_pRanges != nullptr && i < m_nRangeCount; ++i)
        if (m_pRanges[i].lowest <= value && value <= m_pRanges[i].highest)
        {
            m_TextColour = m_pRanges[i].colour;
            break;
        }
    Refresh(false);
}

void CCustomGauge::SetRange(int range)
{
    if (range == m_nRange)
        return;
    m_nRange = range;
    Refresh(false);
}

void CCustomGauge::SetColors(const wxColour& bar, const wxColour& text)
{
    if (bar == m_BarColour && text == m_TextColour)
        return;
    m_BarColour = bar;
    // Holds until SetValue finds a range for a new value and takes that range's colour.
    m_TextColour = text;
    Refresh(false);
}

void CCustomGauge::SetColorRanges(const _RANGE_GAUGE_COLOR* ranges, int count)
{
    m_pRanges = ranges;
    m_nRangeCount = count;
    // The first range's colour serves until SetValue brings a different value, so a non-null array
    // needs at least one entry.
    if (ranges != nullptr)
        m_TextColour = ranges[0].colour;
    Refresh(false);
}

void CCustomGauge::ForceBackgroundForTime(int milliseconds)
{
    m_bAlarmForced = true;
    Refresh(false);
    // Starting a running timer restarts it, so a second call extends the alarm instead of ending
    // it early.
    m_AlarmTimer.Start(milliseconds, wxTIMER_ONE_SHOT);
}

float CCustomGauge::Fraction() const
{
    if (m_nValue == -1)
        return 0.0f;
    // Divided as doubles, since integers would give 0 below the full range: 30 of 40 gives 0.75.
    // The range must not be 0.
    return static_cast<float>(static_cast<double>(m_nValue) / static_cast<double>(m_nRange));
}

wxString CCustomGauge::GetDisplayText() const
{
    if (m_nValue == -1)
        return "ERR";
    // Rounded to whole percent: 2 of 3 shows "67%".
    return wxString::Format("%.0f", static_cast<double>(Fraction()) * 100.0) + "%";
}

wxColour CCustomGauge::GetDisplayTextColour() const
{
    return m_nValue == -1 ? *wxRED : m_TextColour;
}

void CCustomGauge::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    const wxBitmap* bitmap = m_bAlarmForced ? m_pAlarm : m_pBackground;
    if (bitmap != nullptr)
        dc.DrawBitmap(*bitmap, 0, 0, true);
    else
    {
        // Cut down to whole pixels: 0.75 of a 150 wide gauge is 112.5 and gives a bar of 112.
        const int bar = static_cast<int>(Fraction() * client.GetWidth());
        if (bar != 0)
        {
            dc.SetBrush(wxBrush(m_BarColour));
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.DrawRectangle(0, 0, bar, client.GetHeight());
        }
    }
    const wxString text = GetDisplayText();
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetDisplayTextColour());
    // Lets the bitmap or bar show through behind the text.
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, (client.GetWidth() - extent.GetWidth()) / 2,
                (client.GetHeight() - extent.GetHeight()) / 2);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

void CCustomGauge::OnForceRemoveTimer(wxTimerEvent&)
{
    // The flag is cleared before the repaint is queued, so the next paint uses the ordinary
    // background again.
    m_bAlarmForced = false;
    Refresh(false);
}
