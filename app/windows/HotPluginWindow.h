// HotPluginWindow: the floating window of the session's eight hot plug-ins, a row or a column of
// buttons with each plug-in's name and its rack's number and name; a click recalls the plug-in. It
// can be flipped and dragged and keeps its layout, place and open flag in the preferences.
#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>

class CCustomButton;
class CMultilineCustomButton;
class TQFrameFace;

class HotPluginWindow : public wxFrame
{
public:
    enum ORIENTATION
    {
        ORIENTATION_HORIZONTAL = 0,
        ORIENTATION_VERTICAL = 1
    };
    enum
    {
        ID_FLIP_HORZ = 0,
        ID_FLIP_VERT = 1,
        ID_CLOSE = 2,
        ID_FIRST_HORZ_PLUG = 1000,
        ID_FIRST_VERT_PLUG = 1050,
        HOT_PLUGINS = 8
    };

    HotPluginWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxBORDER_NONE | wxPOPUP_WINDOW);

    // The buttons' texts from the engine's hot plug-in records.
    void UpdateHotPluginWindow();
    void SetHotPluginInfo(int index, const wxString& first, const wxString& second);
    void FlipWindow(ORIENTATION orientation);
    int RestoreHotPluginPrefs();
    int SaveHotPluginPrefs();

    ORIENTATION GetOrientation() const { return m_Orientation; }
    CMultilineCustomButton* GetPlugButton(ORIENTATION orientation, int index) const;
    CCustomButton* GetFlipHorzButton() const { return m_pFlipHorz; }
    CCustomButton* GetFlipVertButton() const { return m_pFlipVert; }
    CCustomButton* GetCloseButton() const { return m_pClose; }

    void OnClose(wxCloseEvent& event);
    void OnCloseButtonClicked(wxCommandEvent& event);
    void OnFlipButtonClicked(wxCommandEvent& event);
    void OnPlugClicked(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnFocusMainFrame(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);

private:
    void FocusMainFrame();

    CMultilineCustomButton* m_pHorzButtons[HOT_PLUGINS] = {};
    CMultilineCustomButton* m_pVertButtons[HOT_PLUGINS] = {};
    CCustomButton* m_pFlipHorz = nullptr;
    CCustomButton* m_pFlipVert = nullptr;
    CCustomButton* m_pClose = nullptr;
    ORIENTATION m_Orientation = ORIENTATION_VERTICAL;
    wxBitmap m_HorzBackground;
    wxBitmap m_VertBackground;
    wxBitmap m_PlugIdle;
    wxBitmap m_PlugPushed;
    wxPoint m_DragOffset;
    TQFrameFace* m_pMainFrame;

    wxDECLARE_EVENT_TABLE();
};
