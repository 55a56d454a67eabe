// ZCTrelliqEscapeFullScreen: the floating picture button that leaves full-screen mode when clicked;
// it can be dragged within its display and remembers its place in the preferences.
#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>

class TQFrameFace;

class ZCTrelliqEscapeFullScreen : public wxFrame
{
public:
    enum
    {
        BUTTON_NORMAL = 1,
        BUTTON_PRESSED = 2
    };

    ZCTrelliqEscapeFullScreen(TQFrameFace* mainFrame, const wxString& title = wxEmptyString,
                              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                              long style = wxBORDER_NONE | wxPOPUP_WINDOW);

    // Places the window (its stored place, or beside the frame at the display's bottom) and shows it.
    void ShowEscapeFullScreen();
    void GetEscapeFullScreenParameters();
    int SaveEscapeFullScreenParameters();

    wxPoint GetStoredPosition() const { return m_Position; }
    int GetButtonState() const { return m_nButtonState; }
    bool HasMoved() const { return m_bMoved; }

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);

private:
    void ToggleFullScreen();

    int m_nButtonState = BUTTON_NORMAL;
    wxPoint m_DragOffset;
    wxPoint m_Position;
    TQFrameFace* m_pMainFrame;
    wxBitmap m_NormalBitmap;
    wxBitmap m_PressedBitmap;
    bool m_bMoved = false;

    wxDECLARE_EVENT_TABLE();
};
