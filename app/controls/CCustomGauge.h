// CCustomGauge: an owner-drawn horizontal gauge that shows its value as a percentage over a bitmap
// (or as a coloured bar without one), colours the text by value ranges, and can show an alarm bitmap
// for a while.
#pragma once

#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/window.h>

class CCustomGauge : public wxWindow
{
public:
    // A value belongs to a range when lowest <= value <= highest.
    struct _RANGE_GAUGE_COLOR
    {
        int lowest;
        int highest;
        wxColour colour;
    };

    // Either bitmap may be null; the gauge keeps its own copies.
    CCustomGauge(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                 const wxBitmap* background, const wxBitmap* alarm);
    ~CCustomGauge() override;

    void SetValue(int value);
    void SetRange(int range);
    void SetColors(const wxColour& bar, const wxColour& text);
    // The array stays the caller's and must outlive the gauge's use of it.
    void SetColorRanges(const _RANGE_GAUGE_COLOR* ranges, int count);
    // Shows the alarm bitmap for that many milliseconds; a second call restarts the time.
    void ForceBackgroundForTime(int milliseconds);

    int GetValue() const { return m_nValue; }
    // The text the gauge draws ("85%", "ERR") and its colour.
    wxString GetDisplayText() const;
    wxColour GetDisplayTextColour() const;
    bool IsAlarmShown() const { return m_bAlarmForced; }
    const wxTimer& GetAlarmTimer() const { return m_AlarmTimer; }

    void OnPaint(wxPaintEvent& event);
    void OnForceRemoveTimer(wxTimerEvent& event);

private:
    float Fraction() const;

    int m_nValue;
    int m_nRange;
    wxColour m_BarColour;
    wxColour m_TextColour;
    const _RANGE_GAUGE_COLOR* m_pRanges;
    int m_nRangeCount;
    wxBitmap* m_pBackground;
    wxBitmap* m_pAlarm;
    wxTimer m_AlarmTimer;
    bool m_bAlarmForced;

    wxDECLARE_EVENT_TABLE();
};
