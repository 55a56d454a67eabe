// TQRCCustomButton: the editor's owner-drawn button. It draws a left, centre and right image (or a
// flat colour), an optional glyph and a label, and reports presses, releases, clicks, toggles and
// focus changes as custom command events.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/window.h>

class wxDC;

class TQRCCustomButton : public wxWindow
{
public:
    enum MouseState
    {
        eMouseUp = 1,
        eMousePressed = 2
    };
    enum GlyphAlignment
    {
        eGlyphLeftNoLabel = 1,
        eGlyphRightEdge = 2
    };

    TQRCCustomButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                     const wxSize& size, long style, bool customBackground);
    ~TQRCCustomButton() override;

    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override;

    // Centre normal, centre active, left normal, right normal, left active, right active. Side images
    // are taken when valid; both centres must be valid, else nothing more changes.
    void SetImages(const wxBitmap& centreNormal, const wxBitmap& centreActive, const wxBitmap& leftNormal,
                   const wxBitmap& rightNormal, const wxBitmap& leftActive, const wxBitmap& rightActive);
    // The pressed glyph is the normal one unless a valid one is given.
    void SetGlyph(const wxBitmap& normal, const wxBitmap& pressed = wxNullBitmap);
    void SetGlyphClicksOnly(bool only) { m_GlyphClicksOnly = only; }
    void SetGlyphAlignment(int alignment) { m_GlyphAlignment = alignment; }
    void SetToggleStyle(bool toggleStyle);
    void SetTextColor(const wxColour& colour);
    void SetToggleColor(const wxColour& colour);
    const wxColour& GetTextColor() const { return m_TextColour; }
    bool GetToggleState() const { return m_ToggleState; }
    // Stores the state, repaints and sends the toggle event, also when nothing changed.
    void SetToggleState(bool state);
    bool HasImages() const { return m_ImagesSet; }
    int GetMouseState() const { return m_MouseState; }
    const wxBitmap& CentreNormalImage() const { return m_CentreNormal; }
    const wxBitmap& CentreActiveImage() const { return m_CentreActive; }
    const wxBitmap& LeftNormalImage() const { return m_LeftNormal; }
    const wxBitmap& RightNormalImage() const { return m_RightNormal; }

    // Sends the event unless glyph clicks only keeps a position off the glyph from it.
    void SendEvents(wxEventType type);
    // Draws the button into a context of the client size (the paint handler's work).
    void Draw(wxDC& dc);

protected:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnChar(wxKeyEvent& event);

    wxColour m_TextColour;
    wxString m_Label;
    wxColour m_ToggleColour;
    wxBitmap m_GlyphNormal;
    wxBitmap m_GlyphPressed;
    int m_GlyphX;
    int m_GlyphY;
    wxBitmap m_CentreNormal;
    wxBitmap m_CentreActive;
    wxBitmap m_LeftNormal;
    wxBitmap m_RightNormal;
    wxBitmap m_LeftActive;
    wxBitmap m_RightActive;
    bool m_ImagesSet;
    int m_MouseState;
    bool m_ToggleState;
    bool m_Focused;
    bool m_MouseInside;
    bool m_ToggleStyle;
    int m_GlyphAlignment;
    bool m_GlyphClicksOnly;
    bool m_CustomBackground;

    wxDECLARE_EVENT_TABLE();
};
