// The automixer window.
#include "app/windows/ZCTamselRackWindow.h"

#include "app/controls/CCustomButton.h"
#include "app/base/TQGuiUtilities.h"
#include "engineapi/TQCApi.h"
#include "app/base/TQFrameFace.h"
#include "app/windows/TQToolWindowPrefs.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/xrc/xmlres.h>

#include <stdexcept>

const wxEventType wxEVT_HIDE_WINDOW = wxNewEventType();

namespace
{

// The name by which the engine's view layer finds a window's root control.
const char* const kRootControlName = "TQRootControl";
const int BUTTON_Y = 5;
const int BUTTON_GAP = 6;

wxBitmap Picture(const char* name)
{
    return wxXmlResource::Get()->LoadBitmap(name);
}

} // namespace

// The table serves the frame's own events, among them the mouse events of a drag once the frame
// holds the capture. The constructor binds the same handlers on the root control, where a press
// first arrives.
wxBEGIN_EVENT_TABLE(ZCTamselRackWindow, wxFrame) EVT_PAINT(ZCTamselRackWindow::OnPaint)
    EVT_ERASE_BACKGROUND(ZCTamselRackWindow::OnEraseBackground) EVT_CLOSE(ZCTamselRackWindow::OnClose)
        EVT_LEFT_DOWN(ZCTamselRackWindow::OnLeftDown) EVT_LEFT_UP(ZCTamselRackWindow::OnLeftUp)
            EVT_MOTION(ZCTamselRackWindow::OnMouseMove) EVT_RIGHT_UP(ZCTamselRackWindow::OnRightUp)
                EVT_MOUSE_CAPTURE_LOST(ZCTamselRackWindow::OnMouseCaptureLost)
                    EVT_MENU(ZCTamselRackWindow::ID_RECALL_SAFE,
                             ZCTamselRackWindow::OnMnuRackRecallSafeTamselPlugin) wxEND_EVENT_TABLE()

                        ZCTamselRackWindow::ZCTamselRackWindow(wxWindow* parent, wxWindowID id,
                                                               const wxString& title, const wxPoint& pos,
                                                               const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style | TQ_TOOL_WINDOW_FLOAT),
      m_pMainFrame(dynamic_cast<TQFrameFace*>(parent))
{
    // The engine's views sit in the root control, the window's first child, which the bar lies in too.
    m_pRoot = new wxPanel(this, wxID_ANY, wxPoint(0, 0), GetClientSize(), wxTAB_TRAVERSAL, kRootControlName);
    m_pRoot->SetBackgroundStyle(wxBG_STYLE_ERASE);
    Bind(wxEVT_SIZE,
         [this](wxSizeEvent& e)
         {
             e.Skip();
             m_pRoot->SetSize(GetClientSize());
         });
    // The root control covers the frame: its background and mouse are the frame's.
    m_pRoot->Bind(wxEVT_ERASE_BACKGROUND, &ZCTamselRackWindow::OnEraseBackground, this);
    // A paint handler has to create a wxPaintDC even when it draws nothing: without it Windows
    // regards the area as still invalid and keeps sending paint messages.
    m_pRoot->Bind(wxEVT_PAINT,
                  [](wxPaintEvent& e) { wxPaintDC dc(static_cast<wxWindow*>(e.GetEventObject())); });
    // Mouse events don't travel up to a parent window, so without these bindings a press on the
    // bar would not reach the frame.
    m_pRoot->Bind(wxEVT_LEFT_DOWN, &ZCTamselRackWindow::OnLeftDown, this);
    m_pRoot->Bind(wxEVT_LEFT_UP, &ZCTamselRackWindow::OnLeftUp, this);
    m_pRoot->Bind(wxEVT_MOTION, &ZCTamselRackWindow::OnMouseMove, this);
    m_pRoot->Bind(wxEVT_RIGHT_UP, &ZCTamselRackWindow::OnRightUp, this);
    m_pRoot->Bind(wxEVT_MOUSE_CAPTURE_LOST, &ZCTamselRackWindow::OnMouseCaptureLost, this);

    // The buttons lie in the root control, so these bindings rely on command events travelling up
    // to the frame. Both state buttons share ID_STATE_BUTTON and one handler.
    const auto clicked = wxEventTypeTag<wxCommandEvent>(wxEVT_CUSTOMBUTTON_CLICKED);
    Bind(clicked, &ZCTamselRackWindow::OnToggleMinimizeMaximizeButtonClicked, this, ID_STATE_BUTTON);
    Bind(clicked, &ZCTamselRackWindow::OnCloseButtonClicked, this, ID_CLOSE_BUTTON);
    Bind(wxEventTypeTag<wxCommandEvent>(wxEVT_HIDE_WINDOW),
         &ZCTamselRackWindow::HandlePostedEventOfHideWindow, this);

    // The root control and the top bar must exist before the engine is called, since the automixer
    // is placed barHeight pixels down.
    CreateGUIControls();
    CreateWorkspaceMenu();
    const int barHeight = m_TopBar.IsOk() ? m_TopBar.GetHeight() : 25;
    m_PluginOrigin = wxPoint(0, barHeight);
    int width = 0;
    int height = 0;
    // A throw here leaves the constructor unfinished, so the destructor doesn't run and
    // TQCDeleteTamselPlugin isn't called.
    if (TQCCreateTamselPlugin(tq_tool_window::Engine(), static_cast<wxWindow*>(this), &m_pAutomixer, 0,
                              barHeight, &width, &height) != 0)
        throw std::runtime_error("the engine refused the automixer");
    // The engine reports its view's size without the bar: a view 600 high under a 25-pixel bar
    // makes the frame 625 high. m_FullSize keeps the result for the return from minimised.
    SetSize(width, height + barHeight);
    m_FullSize = GetSize();
    CentreOnParent(wxBOTH);
}

// The automixer is deleted before the wxFrame base destructor destroys the child windows, so the
// root control still exists during the engine's call.
ZCTamselRackWindow::~ZCTamselRackWindow()
{
    m_pMenu.reset();
    TQCDeleteTamselPlugin(tq_tool_window::Engine());
    m_pAutomixer = nullptr;
}

void ZCTamselRackWindow::CreateGUIControls()
{
    m_TopBar = Picture("TamselWindowTopBar");
    m_MinimizeIdle = Picture("TamselWindowMinimizeBtnIdle");
    m_MinimizePushed = Picture("TamselWindowMinimizeBtnPushed");
    m_MaximizeIdle = Picture("TamselWindowMaximizeBtnIdle");
    m_MaximizePushed = Picture("TamselWindowMaximizeBtnPushed");
    m_CloseIdle = Picture("TamselWindowCloseBtnIdle");
    m_ClosePushed = Picture("TamselWindowCloseBtnPushed");
    // Laid out from the right edge: with a bar 1000 wide and images 16 wide, close starts at 1000
    // - 16 - 6 = 978 and the state button at 978 - 16 - 6 = 956.
    m_nCloseButtonX = m_TopBar.GetWidth() - m_CloseIdle.GetWidth() - BUTTON_GAP;
    m_nStateButtonX = m_nCloseButtonX - m_MinimizeIdle.GetWidth() - BUTTON_GAP;
    auto button = [this](int id, int x, const wxBitmap& idle, const wxBitmap& pushed)
    {
        auto* b = new CCustomButton(m_pRoot, id, wxEmptyString, wxPoint(x, BUTTON_Y),
                                    idle.IsOk() ? idle.GetSize() : wxDefaultSize, wxBORDER_NONE, true);
        b->ToggleButton(true, false, wxNullBitmap, wxNullBitmap);
        b->SetImages(idle, pushed);
        return b;
    };
    m_pClose = button(ID_CLOSE_BUTTON, m_nCloseButtonX, m_CloseIdle, m_ClosePushed);
    m_pMinimize = button(ID_STATE_BUTTON, m_nStateButtonX, m_MinimizeIdle, m_MinimizePushed);
    m_pMaximize = button(ID_STATE_BUTTON, m_nStateButtonX, m_MaximizeIdle, m_MaximizePushed);
    // Both state buttons lie at the same place, so one has to be hidden; the window starts full
    // and offers minimise.
    m_pMaximize->Hide();
    Refresh();
}

void ZCTamselRackWindow::CreateWorkspaceMenu()
{
    m_pMenu = std::make_unique<wxMenu>();
    m_pMenu->AppendCheckItem(ID_RECALL_SAFE, "Recall-safe Tamsel Automixer", wxEmptyString);
}

void ZCTamselRackWindow::PrepareWorkspaceMenuItems()
{
    if (m_pMenu)
        m_pMenu->Check(ID_RECALL_SAFE, TQCIsTamselPluginRecallSafe(tq_tool_window::Engine()) == 1);
}

void ZCTamselRackWindow::StoreState()
{
    if (m_pMainFrame != nullptr)
        m_pMainFrame->UpdateTamselWindowStateToDB();
}

void ZCTamselRackWindow::ToggleMinimizeMaximize()
{
    const wxPoint position = GetPosition();
    const bool minimise = m_WindowState == TAMSEL_WINDOW_FULL;
    // Set before the repaint, because OnEraseBackground picks the state picture from it.
    m_WindowState = minimise ? TAMSEL_WINDOW_MINIMIZED : TAMSEL_WINDOW_FULL;
    SetSize(wxRect(position, minimise ? wxSize(MINIMIZED_WIDTH, MINIMIZED_HEIGHT) : m_FullSize));
    Refresh();
    // The engine gets 0 for full, 1 for minimised and, from HandlePostedEventOfHideWindow, 2 for
    // hidden.
    TQCTamselWindowSizeChanged(m_pAutomixer, minimise ? 1 : 0);
    m_pMinimize->Show(!minimise);
    m_pMaximize->Show(minimise);
    StoreState();
}

void ZCTamselRackWindow::SetWindowState(enTamselWindowStates state)
{
    m_WindowState = state;
    if (state == TAMSEL_WINDOW_MINIMIZED)
    {
        m_pMinimize->Hide();
        m_pMaximize->Show();
    }
}

void ZCTamselRackWindow::OnChar(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE)
        TQWxPostCustomEvent(this, wxEVT_HIDE_WINDOW, -1, nullptr);
    else
        event.Skip();
}

void ZCTamselRackWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
}

void ZCTamselRackWindow::OnEraseBackground(wxEraseEvent& event)
{
    wxDC* dc = event.GetDC();
    if (dc == nullptr)
        return;
    if (m_TopBar.IsOk())
        dc->DrawBitmap(m_TopBar, 0, 0, false);
    if (m_CloseIdle.IsOk())
        dc->DrawBitmap(m_CloseIdle, m_nCloseButtonX, BUTTON_Y, false);
    const wxBitmap& state = m_WindowState == TAMSEL_WINDOW_MINIMIZED ? m_MaximizeIdle : m_MinimizeIdle;
    if (state.IsOk())
        dc->DrawBitmap(state, m_nStateButtonX, BUTTON_Y, false);
}

void ZCTamselRackWindow::OnClose(wxCloseEvent& event)
{
    if (!event.CanVeto())
        return;
    // The veto keeps the frame and its automixer alive, so the window can be shown again; the
    // posted event just hides it.
    event.Veto();
    TQWxPostCustomEvent(this, wxEVT_HIDE_WINDOW, -1, nullptr);
}

void ZCTamselRackWindow::OnToggleMinimizeMaximizeButtonClicked(wxCommandEvent&)
{
    ToggleMinimizeMaximize();
}

void ZCTamselRackWindow::OnCloseButtonClicked(wxCommandEvent&)
{
    TQWxPostCustomEvent(this, wxEVT_HIDE_WINDOW, -1, nullptr);
}

void ZCTamselRackWindow::OnLeftDown(wxMouseEvent&)
{
    if (!HasCapture())
        CaptureMouse();
    // The pointer's distance from the window's corner, held through the drag: pointer (520, 310)
    // over a window at (500, 300) gives (20, 10), so a pointer at (620, 330) asks for the window
    // at (600, 320).
    m_DragOffset = wxGetMousePosition() - GetPosition();
}

void ZCTamselRackWindow::OnLeftUp(wxMouseEvent&)
{
    // Releasing without the capture is an error in wx, and the button can come up after the
    // capture was lost.
    if (HasCapture())
        ReleaseMouse();
}

void ZCTamselRackWindow::OnMouseMove(wxMouseEvent& event)
{
    if (!HasCapture() || !event.Dragging() || !event.LeftIsDown())
        return;
    ZTRestrictedSidesForWindowMovement sides;
    sides.top = true;
    MoveWindowWithinDisplay(this, wxGetMousePosition() - m_DragOffset, sides, false);
    // Limits how often a drag stores the state: the count falls from 10 to 0 over ten moves, and
    // the eleventh stores and resets it.
    if (m_nStoreCountdown == 0)
    {
        m_nStoreCountdown = 10;
        StoreState();
    }
    else
        --m_nStoreCountdown;
}

void ZCTamselRackWindow::OnRightUp(wxMouseEvent&)
{
    if (!m_pMenu)
        return;
    PrepareWorkspaceMenuItems();
    PopupMenu(m_pMenu.get(), ScreenToClient(wxGetMousePosition()));
}

// wx asserts if a window that captures the mouse has no handler for losing it. Nothing needs
// undoing, as OnMouseMove tests HasCapture() itself.
void ZCTamselRackWindow::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {}

void ZCTamselRackWindow::OnMnuRackRecallSafeTamselPlugin(wxCommandEvent& event)
{
    // wx toggles a check item before sending its event, so IsChecked() is already the new setting.
    TQCSetRecallSafeTamselPlugin(tq_tool_window::Engine(), event.IsChecked());
}

// m_WindowState isn't changed, so a hidden window remembers whether it was minimised.
void ZCTamselRackWindow::HandlePostedEventOfHideWindow(wxCommandEvent&)
{
    Hide();
    TQCTamselWindowSizeChanged(m_pAutomixer, SIZE_STATE_HIDDEN);
    StoreState();
}
