// CCustomScrollBar: the owner-drawn scroll bar that moves a list of windows by whole units.
#pragma once

#include <wx/panel.h>

#include <vector>

class CCustomScrollBar : public wxPanel
{
public:
    CCustomScrollBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                     int jumpButtons, int unitsPerJumpButton, const wxString& jumpBitmapGroup);

    void SetScrolledWindow(const std::vector<wxWindow*>& windows);
    void SetScrollbars(int unitSize, int totalUnits, int viewMode);
    void SetPosition(int units);
    // The position in units.
    int GetPosition() const;
    // How far the windows are scrolled, in pixels.
    int GetAccumulatedPixelOffset() const;
    void Scroll(bool up, int units);
    bool Enable(bool enable = true) override;
    // Gives up a mouse capture the bar holds.
    void OnHide();
    void OnSize(wxSizeEvent& event);
};
