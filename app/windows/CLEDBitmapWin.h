// CLEDBitmapWin: a small picture window that shows a lit or an unlit picture and blinks between them
// by itself, 200 ms a step, while it is told to.
#pragma once

#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/window.h>

class CLEDBitmapWin : public wxWindow
{
public:
    CLEDBitmapWin(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);

    void SetBitmaps(const wxBitmap& lit, const wxBitmap& unlit);
    // (Re)starts the 200 ms countdown to the next change.
    void StartBlinkingLED();
    // Stops blinking and shows the unlit picture.
    void StopBlinkingLED();

    bool IsLit() const { return m_bLit; }
    const wxTimer& GetBlinkTimer() const { return m_BlinkTimer; }

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnLEDBlinkingTimer(wxTimerEvent& event);

private:
    wxBitmap m_Lit;
    wxBitmap m_Unlit;
    bool m_bLit;
    wxTimer m_BlinkTimer;

    wxDECLARE_EVENT_TABLE();
};
