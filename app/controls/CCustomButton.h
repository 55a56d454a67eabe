// CCustomButton: a window that paints itself from bitmaps (or as a flat face), with an optional glyph
// at one edge, a caption in its own colour and alignment, toggle looks, and five command events of its
// own instead of the toolkit's button event.
#pragma once

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/window.h>

class wxDC;

// Sent with the button's id and the button as event object; they climb to the button's parents.
extern const wxEventType wxEVT_CUSTOMBUTTON_CLICKED;
extern const wxEventType wxEVT_CUSTOMBUTTON_TOGGLECHANGED;
extern const wxEventType wxEVT_CUSTOMBUTTON_MOUSEDOWN;
extern const wxEventType wxEVT_CUSTOMBUTTON_MOUSEUP;
extern const wxEventType wxEVT_CUSTOMBUTTON_MOUSE_RIGHT_UP;

class CCustomButton : public wxWindow
{
public:
    enum
    {
        STATE_NORMAL = 1,
        STATE_PRESSED = 2
    };
    enum
    {
        GLYPH_LEFT = 1,
        GLYPH_RIGHT = 2
    };

    // With buffered true the system never erases the button and painting is double-buffered.
    CCustomButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                  const wxSize& size, long style, bool buffered);
    ~CCustomButton() override;

    // Both bitmaps valid: they become the normal and pressed pictures; otherwise nothing changes.
    void SetImages(const wxBitmap& normal, const wxBitmap& pressed);
    // Toggle looks; an invalid pressed-while-off falls back to the normal picture, an invalid
    // pressed-while-on to the pressed one. The toggle state is not changed.
    void ToggleButton(bool toggleMode, bool toggleOnDoubleClick, const wxBitmap& pressedOff,
                      const wxBitmap& pressedOn);
    // An invalid glyph-pressed falls back to the glyph.
    void SetGlyph(const wxBitmap& glyph, const wxBitmap& glyphPressed);
    // Only presses on the glyph send events.
    void SetGlyphClicksOnly(bool only);
    void SetTextColor(const wxColour& colour);
    wxColour GetTextColor() const;
    void SetTextAlignmentAndMargin(int alignment, const wxPoint& margin);
    void SetToggleState(bool on);
    bool GetToggleState() const;
    // The flat face's colour where it is pressed or toggled on without pictures.
    void SetFaceColour(const wxColour& colour);
    // The caption, not the window's name.
    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override;

    int GetState() const { return m_nState; }
    // Where the glyph was last drawn.
    wxPoint GetGlyphPosition() const { return wxPoint(m_nGlyphX, m_nGlyphY); }

    // 1 left, 2 right; owners set it before giving a glyph and repaint themselves.
    int m_nGlyphSide;

protected:
    // Draws the caption; the multi-line button draws its lines.
    virtual void DrawText(wxDC& dc);
    // The picture for the current toggle mode, toggle state and state.
    const wxBitmap& ChosenBitmap() const;
    void SendEvents(wxEventType type);
    void RepaintNow();
    void Paint(wxDC& dc);

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnRightUp(wxMouseEvent& event);

    int m_nState;
    wxColour m_TextColour;
    int m_nTextAlignment;
    wxPoint m_TextMargin;
    bool m_bToggleState;
    wxBitmap m_NormalBitmap;
    wxBitmap m_PressedBitmap;
    wxBitmap m_PressedOnBitmap;
    wxBitmap m_PressedOffBitmap;
    bool m_bImagesSet;
    bool m_bMouseInside;
    wxString m_strLabel;
    bool m_bToggleMode;
    wxColour m_FaceColour;
    wxBitmap m_GlyphBitmap;
    wxBitmap m_GlyphPressedBitmap;
    bool m_bGlyphClicksOnly;
    int m_nGlyphX;
    int m_nGlyphY;
    bool m_bBuffered;
    bool m_bToggleOnDoubleClick;

private:
    wxDECLARE_EVENT_TABLE();
};
