// ZCTamselRackWindow: the automixer's own floating frame. The engine opens the automixer's GUI in it
// below a 25-pixel bar with a minimise/maximise and a close button; the frame minimises to a bar,
// hides on Escape or a close, offers the recall-safe item on a right click, can be dragged, and
// reports each change to the engine and the session.
#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>

#include <memory>

class CCustomButton;
class TQFrameFace;
class wxMenu;
class wxPanel;

// Posting it to the automixer window hides the window.
extern const wxEventType wxEVT_HIDE_WINDOW;

class ZCTamselRackWindow : public wxFrame
{
public:
    enum enTamselWindowStates
    {
        TAMSEL_WINDOW_FULL = 0,
        TAMSEL_WINDOW_MINIMIZED = 1
    };
    enum
    {
        ID_STATE_BUTTON = 0,
        ID_CLOSE_BUTTON = 1,
        ID_RECALL_SAFE = 2,
        SIZE_STATE_HIDDEN = 2,
        MINIMIZED_WIDTH = 1000,
        MINIMIZED_HEIGHT = 201
    };
    static constexpr const char* TITLE = "Tamsel Automixer";

    // Creates the engine's automixer in the frame; throws std::runtime_error when the engine refuses.
    explicit ZCTamselRackWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = TITLE,
                                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                long style = wxBORDER_NONE | wxPOPUP_WINDOW);
    ~ZCTamselRackWindow() override;

    void ToggleMinimizeMaximize();
    void SetWindowState(enTamselWindowStates state);
    enTamselWindowStates GetWindowState() const { return m_WindowState; }
    void PrepareWorkspaceMenuItems();
    // Escape hides the window (once the posted event runs); every other key goes on.
    void OnChar(wxKeyEvent& event);

    void* GetAutomixer() const { return m_pAutomixer; }
    wxSize GetFullSize() const { return m_FullSize; }
    wxMenu* GetWorkspaceMenu() const { return m_pMenu.get(); }
    wxPanel* GetRootControl() const { return m_pRoot; }
    CCustomButton* GetMinimizeButton() const { return m_pMinimize; }
    CCustomButton* GetMaximizeButton() const { return m_pMaximize; }
    CCustomButton* GetCloseButton() const { return m_pClose; }

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnToggleMinimizeMaximizeButtonClicked(wxCommandEvent& event);
    void OnCloseButtonClicked(wxCommandEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnMnuRackRecallSafeTamselPlugin(wxCommandEvent& event);
    void HandlePostedEventOfHideWindow(wxCommandEvent& event);

private:
    void CreateGUIControls();
    void CreateWorkspaceMenu();
    void StoreState();

    wxPoint m_DragOffset;
    enTamselWindowStates m_WindowState = TAMSEL_WINDOW_FULL;
    wxBitmap m_TopBar;
    wxBitmap m_MinimizeIdle;
    wxBitmap m_MinimizePushed;
    wxBitmap m_MaximizeIdle;
    wxBitmap m_MaximizePushed;
    wxBitmap m_CloseIdle;
    wxBitmap m_ClosePushed;
    wxPanel* m_pRoot = nullptr;
    CCustomButton* m_pMinimize = nullptr;
    CCustomButton* m_pMaximize = nullptr;
    CCustomButton* m_pClose = nullptr;
    wxSize m_FullSize;
    int m_nCloseButtonX = -1;
    int m_nStateButtonX = -1;
    wxPoint m_PluginOrigin;
    void* m_pAutomixer = nullptr;
    std::unique_ptr<wxMenu> m_pMenu;
    int m_nStoreCountdown = 10;
    TQFrameFace* m_pMainFrame;

    wxDECLARE_EVENT_TABLE();
};
