// ZCTrelliqControllerStrip: the floating strip with the active control page and the sixteen control
// names of the plug-in selected in the rack shown in rack view; a changed control shows its value
// and unit in red for two seconds. It is dragged by any press on it and remembers its place.
#pragma once

#include "app/controls/CCustomButton.h"

#include <wx/frame.h>
#include <wx/timer.h>

class TQFrameFace;
class ZCTrelliqControllerStrip;
class wxGridBagSizer;

// One cell of the strip: a caption on black; its mouse events go to the strip.
class ZCControllerStripCell : public CCustomButton
{
public:
    ZCControllerStripCell(ZCTrelliqControllerStrip* strip, const wxSize& size);

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);

private:
    void PassToStrip(wxMouseEvent& event);
    void FocusMainFrame();

    ZCTrelliqControllerStrip* m_pStrip;

    wxDECLARE_EVENT_TABLE();
};

// The small window that shows a control's full name.
class ZCCustomToolTip : public wxFrame
{
public:
    explicit ZCCustomToolTip(ZCTrelliqControllerStrip* strip);

    void SetText(const wxString& text) { m_strText = text; }
    const wxString& GetText() const { return m_strText; }
    void OnPaint(wxPaintEvent& event);

private:
    ZCTrelliqControllerStrip* m_pStrip;
    wxString m_strText;

    wxDECLARE_EVENT_TABLE();
};

class ZCTrelliqControllerStrip : public wxFrame
{
public:
    enum
    {
        CONTROL_CELLS = 16,
        SHOW_TOOLTIP_TIMER = 0,
        HIDE_TOOLTIP_TIMER = 1,
        RESTORE_TIMER = 2
    };

    ZCTrelliqControllerStrip(TQFrameFace* mainFrame, const wxString& title = wxEmptyString,
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             long style = wxBORDER_NONE | wxPOPUP_WINDOW);

    // Places the strip (its stored place, or centred over the frame's bottom), fills and shows it.
    void ShowControllerStrip();
    void HideControllerStrip();
    // Every cell from the engine: the page number and the sixteen short names in the default colour.
    void UpdateControllerStripGUI();
    // Control `index`'s value and unit in red until the restore timer fires.
    void UpdateControlsValue(long index);
    int GetControllerStripStateAndPosition();
    int SaveControllerStripStateAndPosition();
    void ShowToolTip();
    void HideToolTip();

    void SetHoveredCell(ZCControllerStripCell* cell) { m_pHoveredCell = cell; }
    bool IsStripShown() const { return m_bShown; }
    void SetStripShown(bool shown) { m_bShown = shown; }
    wxPoint GetStoredPosition() const { return m_Position; }
    TQFrameFace* GetMainFrame() const { return m_pMainFrame; }

    ZCControllerStripCell* GetPageCell() const { return m_pPageCell; }
    ZCControllerStripCell* GetControlCell(int i) const { return m_pCells[i]; }
    ZCCustomToolTip* GetToolTip() const { return m_pToolTip; }
    wxTimer& GetTimer(int id)
    {
        return id == SHOW_TOOLTIP_TIMER   ? m_ShowTipTimer
               : id == HIDE_TOOLTIP_TIMER ? m_HideTipTimer
                                          : m_RestoreTimer;
    }

    void OnClose(wxCloseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnShowToolTipTimer(wxTimerEvent& event);
    void OnHideToolTipTimer(wxTimerEvent& event);
    void OnRestoreControllerStripTimer(wxTimerEvent& event);

private:
    TQFrameFace* m_pMainFrame;
    wxGridBagSizer* m_pGrid = nullptr;
    ZCControllerStripCell* m_pPageCell = nullptr;
    ZCControllerStripCell* m_pCells[CONTROL_CELLS] = {};
    ZCCustomToolTip* m_pToolTip = nullptr;
    wxPoint m_DragOffset;
    int m_nLastMouseX = 0;
    bool m_bShown = false;
    wxPoint m_Position;
    ZCControllerStripCell* m_pHoveredCell = nullptr;
    wxTimer m_ShowTipTimer;
    wxTimer m_HideTipTimer;
    wxTimer m_RestoreTimer;

    wxDECLARE_EVENT_TABLE();
};
