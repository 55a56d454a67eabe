// CCustomScrollBar: the owner-drawn vertical scroll bar of the rack workspace. It counts in whole
// units (a rack slot on the main bar), scrolls its attached windows itself by pixel deltas, and shows
// either four repeating arrow buttons and a draggable thumb, or a column of jump buttons.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <vector>

class CCustomButton;

// Command events with a window id and no client data.
extern const wxEventType wxEVT_SCROLL_ARROWBUTTON_CLICKED;
extern const wxEventType wxEVT_SCROLL_ARROWBUTTON_MOUSEDOWN;
extern const wxEventType wxEVT_SCROLL_THUMB_MOVE;
extern const wxEventType wxEVT_SCROLL_POSITION_CHANGED;

class CCustomScrollBar : public wxPanel
{
public:
    enum
    {
        ID_LINE_UP = 5999,
        ID_LINE_DOWN = 6000,
        ID_PAGE_UP = 6001,
        ID_PAGE_DOWN = 6002,
        ID_THUMB = 6003,
        ID_FIRST_JUMP_BUTTON = 6004,
        ID_LAST_JUMP_BUTTON = 6036
    };

    // An arrow button: repeats its press every 300 ms while held with the pointer inside.
    class CArrowButtons : public wxControl
    {
    public:
        enum
        {
            KIND_LINE_UP = 1,
            KIND_LINE_DOWN = 2,
            KIND_PAGE_UP = 3,
            KIND_PAGE_DOWN = 4
        };
        CArrowButtons(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
        void SetKind(int kind) { m_nKind = kind; }
        int GetKind() const { return m_nKind; }
        bool IsPressed() const { return m_bPressed; }
        wxTimer& GetRepeatTimer() { return m_RepeatTimer; }
        // The repeat period; 300 ms unless a test sets its own clock.
        static int& RepeatMilliseconds();

    protected:
        void OnPaint(wxPaintEvent& event);
        void OnEraseBackground(wxEraseEvent& event);
        void OnEnterWindow(wxMouseEvent& event);
        void OnLeftDown(wxMouseEvent& event);
        void OnLeftUp(wxMouseEvent& event);
        void OnLeaveWindow(wxMouseEvent& event);
        void OnTimer(wxTimerEvent& event);

        int m_nKind;
        bool m_bMouseInside;
        bool m_bPressed;
        // Normal, pressed and disabled pictures of the four kinds.
        wxBitmap m_Normal[4];
        wxBitmap m_Pressed[4];
        wxBitmap m_Disabled[4];
        wxTimer m_RepeatTimer;

    private:
        wxDECLARE_EVENT_TABLE();
    };

    // The thumb: hands its presses to the bar in bar coordinates.
    class CThumb : public wxControl
    {
    public:
        CThumb(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    protected:
        void OnPaint(wxPaintEvent& event);
        void OnEraseBackground(wxEraseEvent& event);
        void OnMouse(wxMouseEvent& event);

    private:
        wxDECLARE_EVENT_TABLE();
    };

    CCustomScrollBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                     int jumpButtons, int unitsPerJumpButton, const wxString& jumpBitmapGroup);

    // The windows the bar scrolls (not owned).
    void SetScrolledWindow(const std::vector<wxWindow*>& windows);
    // Pixels per unit and the total in units (at least 1); the view mode is not used.
    void SetScrollbars(int unitSize, int totalUnits, int viewMode);
    // Places the thumb for that position (any value) and scrolls the windows there.
    void SetPosition(int units);
    // The position in units.
    int GetPosition() const { return m_nPosition; }
    // How far the windows are scrolled, in pixels (the sum of all deltas).
    int GetAccumulatedPixelOffset() const { return m_nTotalScrolled; }
    void Scroll(bool up, int units);
    // The thumb shows only while enabled (and not in jump-button mode); arrows draw disabled.
    bool Enable(bool enable = true) override;
    // Gives up a mouse capture the bar holds and ends a drag.
    void OnHide();
    void ShowScrollingElements(bool show);
    void BlackoutScrollBarAndHideJumpButtons();
    void RestoreScrollBarColorAndShowJumpButtons();
    void OnSize(wxSizeEvent& event);

    CThumb* GetThumb() const { return m_pThumb; }
    CArrowButtons* GetArrow(int kind) const;
    CCustomButton* GetJumpButton(int index) const;
    int GetJumpButtonCount() const { return static_cast<int>(m_JumpButtons.size()); }
    float GetUnitsPerPage() const { return m_fUnitsPerPage; }
    bool IsBlackedOut() const { return m_bBlackedOut; }

protected:
    void CreateJumpButtons();
    void UpdateThumb();
    void MoveThumb(int units, bool up);
    void UpdateScrollPos();
    void DoScroll(int oldPosition);
    void UpdateJumpButtons();
    int Track() const;
    float UnitPixels() const;
    int HighestTop() const;
    int ClampTop(int top) const;
    int ViewMode() const;

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnArrowMouseDown(wxCommandEvent& event);
    void OnThumbMove(wxCommandEvent& event);
    void OnJumpButtonClick(wxCommandEvent& event);

    CArrowButtons* m_pLineUp;
    CArrowButtons* m_pLineDown;
    CArrowButtons* m_pPageUp;
    CArrowButtons* m_pPageDown;
    CThumb* m_pThumb;
    bool m_bDragging;
    int m_nLastY;
    int m_nJumpButtonCount;
    int m_nUnitsPerJumpButton;
    wxString m_strJumpBitmapGroup;
    std::vector<CCustomButton*> m_JumpButtons;
    float m_fUnitSize;
    int m_nPosition;
    float m_fTotalUnits;
    float m_fUnitsPerPage;
    int m_nTotalScrolled;
    std::vector<wxWindow*> m_ScrolledWindows;
    bool m_bBlackedOut;

private:
    wxDECLARE_EVENT_TABLE();
};
