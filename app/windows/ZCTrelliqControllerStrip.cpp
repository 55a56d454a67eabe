// The controller strip, its cells and its tool tip.
#include "app/texts/TQGuiTexts.h"
#include "app/windows/ZCTrelliqControllerStrip.h"

#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/base/TQFrameFace.h"
#include "app/windows/TQToolWindowPrefs.h"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/gbsizer.h>

#include <cmath>
#include <cstring>

namespace
{

const wxColour CONTROLLERSTRIP_BACKGROUNDCOLOUR = *wxBLACK;
const wxColour CONTROLLERSTRIP_DEFAULT_TEXTCOLOUR(187, 121, 30);
const wxColour TOOLTIP_BACKGROUNDCOLOUR(255, 255, 190);

void LogFailure(const char* text)
{
    TQ_SHELL_LOG(tq_tool_window::Engine(), 3, text);
}

} // namespace

// The cells.

wxBEGIN_EVENT_TABLE(ZCControllerStripCell, CCustomButton) EVT_PAINT(ZCControllerStripCell::OnPaint)
    EVT_LEFT_DOWN(ZCControllerStripCell::OnLeftDown) EVT_LEFT_UP(ZCControllerStripCell::OnLeftUp)
        EVT_MOTION(ZCControllerStripCell::OnMouseMove) EVT_LEFT_DCLICK(ZCControllerStripCell::OnDoubleClick)
            EVT_RIGHT_DOWN(ZCControllerStripCell::OnRightDown)
                EVT_RIGHT_DCLICK(ZCControllerStripCell::OnRightDown)
                    EVT_ENTER_WINDOW(ZCControllerStripCell::OnEnterWindow)
                        EVT_LEAVE_WINDOW(ZCControllerStripCell::OnLeaveWindow) wxEND_EVENT_TABLE()

                            ZCControllerStripCell::ZCControllerStripCell(ZCTrelliqControllerStrip* strip,
                                                                         const wxSize& size)
    : CCustomButton(strip, wxID_ANY, wxEmptyString, wxDefaultPosition, size, wxBORDER_NONE, true),
      m_pStrip(strip)
{
    ToggleButton(true, false, wxNullBitmap, wxNullBitmap);
    SetTextColor(CONTROLLERSTRIP_DEFAULT_TEXTCOLOUR);
    SetBackgroundColour(*wxBLACK);
}

// Takes the place of the base button's painting: background, border and caption are drawn from the
// cell's colours and label, so SetLabel and SetTextColor decide what shows. An empty caption
// leaves a bare framed cell.
void ZCControllerStripCell::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetPen(*wxLIGHT_GREY_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
    const wxString caption = GetLabel();
    if (caption.empty())
        return;
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetTextColor());
    dc.DrawLabel(caption, wxRect(size), wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
}

// Mouse events don't travel up to a parent by themselves. Handing them on lets the strip be
// dragged by its cells, which cover it.
void ZCControllerStripCell::PassToStrip(wxMouseEvent& event)
{
    m_pStrip->GetEventHandler()->ProcessEvent(event);
}

void ZCControllerStripCell::FocusMainFrame()
{
    if (m_pStrip->GetMainFrame() != nullptr)
        m_pStrip->GetMainFrame()->SetFocus();
}

void ZCControllerStripCell::OnLeftDown(wxMouseEvent& event)
{
    PassToStrip(event);
    FocusMainFrame();
}

void ZCControllerStripCell::OnLeftUp(wxMouseEvent& event)
{
    PassToStrip(event);
}

void ZCControllerStripCell::OnMouseMove(wxMouseEvent& event)
{
    PassToStrip(event);
}

// The second press of a double click arrives here instead of in OnLeftDown, so it starts no drag.
void ZCControllerStripCell::OnDoubleClick(wxMouseEvent&)
{
    FocusMainFrame();
}

void ZCControllerStripCell::OnRightDown(wxMouseEvent&)
{
    FocusMainFrame();
}

// ShowToolTip later reads this cell to find out which control the tip is for.
void ZCControllerStripCell::OnEnterWindow(wxMouseEvent&)
{
    m_pStrip->SetHoveredCell(this);
}

void ZCControllerStripCell::OnLeaveWindow(wxMouseEvent& event)
{
    PassToStrip(event);
}

// The tool tip.

wxBEGIN_EVENT_TABLE(ZCCustomToolTip, wxFrame) EVT_PAINT(ZCCustomToolTip::OnPaint) wxEND_EVENT_TABLE()

    ZCCustomToolTip::ZCCustomToolTip(ZCTrelliqControllerStrip* strip)
    : wxFrame(strip, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
              wxBORDER_NONE | TQ_TOOL_WINDOW_FLOAT),
      m_pStrip(strip)
{
}

void ZCCustomToolTip::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.SetBrush(wxBrush(TOOLTIP_BACKGROUNDCOLOUR, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
    // Made anew at each paint, so a changed font scale takes effect at the next one.
    dc.SetFont(wxFont(tq_tool_window::ScaledPointSize(10), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                      wxFONTWEIGHT_NORMAL, false, "Arial"));
    dc.SetTextForeground(*wxBLACK);
    dc.DrawLabel(m_strText, wxRect(size), wxALIGN_CENTER);
}

// The strip.

wxBEGIN_EVENT_TABLE(ZCTrelliqControllerStrip, wxFrame) EVT_CLOSE(ZCTrelliqControllerStrip::OnClose)
    EVT_LEFT_DOWN(ZCTrelliqControllerStrip::OnLeftDown) EVT_LEFT_UP(ZCTrelliqControllerStrip::OnLeftUp)
        EVT_MOTION(ZCTrelliqControllerStrip::OnMouseMove)
            EVT_LEAVE_WINDOW(ZCTrelliqControllerStrip::OnLeaveWindow)
                EVT_MOUSE_CAPTURE_LOST(ZCTrelliqControllerStrip::OnMouseCaptureLost) wxEND_EVENT_TABLE()

                    ZCTrelliqControllerStrip::ZCTrelliqControllerStrip(TQFrameFace* mainFrame,
                                                                       const wxString& title,
                                                                       const wxPoint& pos, const wxSize& size,
                                                                       long style)
    : wxFrame(mainFrame, wxID_ANY, title, pos, size, style | TQ_TOOL_WINDOW_FLOAT), m_pMainFrame(mainFrame),
      m_Position(0, 0), m_ShowTipTimer(this, SHOW_TOOLTIP_TIMER), m_HideTipTimer(this, HIDE_TOOLTIP_TIMER),
      m_RestoreTimer(this, RESTORE_TIMER)
{
    SetBackgroundColour(CONTROLLERSTRIP_BACKGROUNDCOLOUR);
    SetFont(wxFont(16, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString));
    m_pGrid = new wxGridBagSizer(0, 0);
    m_pPageCell = new ZCControllerStripCell(this, wxSize(43, 60));
    for (auto& cell : m_pCells)
        cell = new ZCControllerStripCell(this, wxSize(111, 30));
    m_pGrid->Add(m_pPageCell, wxGBPosition(0, 0), wxGBSpan(2, 1), 0, 0);
    // Column 0 belongs to the page cell, so the controls start at column 1, eight to a row: index
    // 3 lies at row 0, column 4, and index 10 at row 1, column 3.
    for (int i = 0; i < CONTROL_CELLS; ++i)
        m_pGrid->Add(m_pCells[i], wxGBPosition(i / 8, i % 8 + 1), wxGBSpan(1, 1), 0, 0);
    m_pToolTip = new ZCCustomToolTip(this);
    SetSizer(m_pGrid);
    m_pGrid->Fit(this);
    // The three timers send the same event type to the strip and are told apart by their ids.
    Bind(wxEVT_TIMER, &ZCTrelliqControllerStrip::OnShowToolTipTimer, this, SHOW_TOOLTIP_TIMER);
    Bind(wxEVT_TIMER, &ZCTrelliqControllerStrip::OnHideToolTipTimer, this, HIDE_TOOLTIP_TIMER);
    Bind(wxEVT_TIMER, &ZCTrelliqControllerStrip::OnRestoreControllerStripTimer, this, RESTORE_TIMER);
    GetControllerStripStateAndPosition();
}

// A failed read leaves both members as they were and returns the engine's code.
int ZCTrelliqControllerStrip::GetControllerStripStateAndPosition()
{
    ZCTQ_APPLICATION_PREFERENCES prefs;
    const int result = tq_tool_window::ReadPrefs(prefs);
    if (result == 0)
    {
        m_bShown = prefs.ShowControllerStrip;
        m_Position = wxPoint(prefs.ControllerStripX, prefs.ControllerStripY);
    }
    return result;
}

int ZCTrelliqControllerStrip::SaveControllerStripStateAndPosition()
{
    ZCTQ_APPLICATION_PREFERENCES prefs;
    // StorePrefs writes the whole record, so it is read first and just the three strip fields are
    // changed. After a failed read nothing is stored, as the cleared record would overwrite the
    // other preferences.
    const int result = tq_tool_window::ReadPrefs(prefs);
    if (result != 0)
        return result;
    prefs.ShowControllerStrip = m_bShown;
    prefs.ControllerStripX = m_Position.x;
    prefs.ControllerStripY = m_Position.y;
    return tq_tool_window::StorePrefs(prefs);
}

void ZCTrelliqControllerStrip::ShowControllerStrip()
{
    const int index = wxDisplay::GetFromWindow(this);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    const wxSize own = GetSize();
    int x = m_Position.x;
    int y = m_Position.y;
    const bool none = x == -1 && y == -1;
    const bool aboveAndLeft = x + own.GetWidth() < 0 && y + own.GetHeight() < 0;
    // The default place is used for (-1, -1), for a strip that ends left of x = 0 and above y = 0,
    // and for a y at or past the height of the display's client area.
    if (none || aboveAndLeft || y >= area.GetHeight())
    {
        const wxRect frame = m_pMainFrame != nullptr ? m_pMainFrame->GetRect() : wxRect();
        // Centred on the main frame, with its bottom 3 pixels above the frame's: a 901 x 60 strip
        // and a 1200 x 800 frame at (100, 50) give x = 100 + 150 = 250 and y = 50 + 800 - 3 - 60 =
        // 787.
        x = frame.x + static_cast<int>(std::ceil((frame.width - own.GetWidth()) * 0.5));
        y = frame.y + frame.height - 3 - own.GetHeight();
        m_Position = wxPoint(x, y);
    }
    Move(x, y);
    UpdateControllerStripGUI();
    Show();
}

void ZCTrelliqControllerStrip::HideControllerStrip()
{
    // A pending restore would otherwise refresh the cells of a hidden strip.
    if (m_RestoreTimer.IsRunning())
        m_RestoreTimer.Stop();
    Hide();
}

// Also undoes UpdateControlsValue, since the control cells get their names and the default colour
// back. Without a rack the cells keep what they show.
void ZCTrelliqControllerStrip::UpdateControllerStripGUI()
{
    void* rack = m_pMainFrame != nullptr ? m_pMainFrame->GetRackHandleInRackViewMode() : nullptr;
    if (rack == nullptr)
        return;
    int page = 0;
    if (TQCGetActivePage(rack, &page) != 0)
        LogFailure("Failed to get active pctl page number");
    char first[8][33];
    char second[8][33];
    for (int i = 0; i < 8; ++i)
        first[i][0] = second[i][0] = '\0';
    if (TQCGetControlsShortName(rack, first, second) != 0)
    {
        // A failed call may have filled part of the arrays, so they are emptied again and the
        // control cells go blank.
        LogFailure("Failed to get automated control short names");
        for (int i = 0; i < 8; ++i)
            first[i][0] = second[i][0] = '\0';
    }
    m_pPageCell->SetTextColor(CONTROLLERSTRIP_DEFAULT_TEXTCOLOUR);
    m_pPageCell->SetLabel(wxString::Format("%d", page));
    for (int i = 0; i < CONTROL_CELLS; ++i)
    {
        // The names come in two groups of eight: index 3 is first[3] and index 10 is second[2].
        // The last byte is set to zero so that a full field still ends.
        char(&name)[33] = i < 8 ? first[i] : second[i - 8];
        name[32] = '\0';
        m_pCells[i]->SetTextColor(CONTROLLERSTRIP_DEFAULT_TEXTCOLOUR);
        m_pCells[i]->SetLabel(TQFieldText(name));
    }
}

void ZCTrelliqControllerStrip::UpdateControlsValue(long index)
{
    if (index < 0 || index >= CONTROL_CELLS)
        return;
    void* rack = m_pMainFrame != nullptr ? m_pMainFrame->GetRackHandleInRackViewMode() : nullptr;
    if (rack == nullptr)
        return;
    char value[32] = {};
    char unit[32] = {};
    if (TQCGetControlValueAndUnit(rack, static_cast<int>(index), value, unit) != 0)
    {
        LogFailure("Failed to get automated control value and unit");
        return;
    }
    value[31] = unit[31] = '\0';
    m_pCells[index]->SetLabel(wxString::Format("%s %s", TQFieldText(value), TQFieldText(unit)));
    m_pCells[index]->SetTextColor(*wxRED);
    // Starting a running timer restarts it, and the cells share this one: values changed at 0 s
    // and 1.5 s both show until 3.5 s, when the names return.
    m_RestoreTimer.StartOnce(2000);
}

void ZCTrelliqControllerStrip::ShowToolTip()
{
    if (m_pHoveredCell == nullptr || m_pHoveredCell == m_pPageCell)
        return;
    int control = -1;
    for (int i = 0; i < CONTROL_CELLS; ++i)
        if (m_pCells[i] == m_pHoveredCell)
            control = i;
    if (control < 0)
        return;
    const wxPoint cell = m_pHoveredCell->GetPosition();
    const wxPoint strip = GetPosition();
    // Tips for the first eight controls go above the cell, the others below: with the strip at y =
    // 700, a cell at y = 0 gives 680, where the 20-pixel tip ends at the cell's top; one at y = 30
    // gives 763, 3 pixels under the 30-pixel cell.
    const int y = cell.y + strip.y + (control < 8 ? -20 : 33);
    m_pToolTip->Move(m_nLastMouseX + cell.x + strip.x, y);
    void* rack = m_pMainFrame != nullptr ? m_pMainFrame->GetRackHandleInRackViewMode() : nullptr;
    if (rack == nullptr)
        return;
    char name[64] = {};
    if (TQCGetControlFullNameFromIndex(rack, control, name) != 0)
    {
        LogFailure("Failed to get automated control full names");
        return;
    }
    name[63] = '\0';
    const wxString text = TQFieldText(name);
    if (text.empty())
        return;
    m_pToolTip->SetText(text);
    // The width is estimated at 9 pixels a character, so 12 characters give 108; the text itself
    // isn't measured.
    m_pToolTip->SetSize(9 * static_cast<int>(text.length()), 20);
    m_pToolTip->Show();
    m_pToolTip->Refresh();
}

// Stopping the show timer keeps a tip that is still waiting from appearing after the pointer has
// left.
void ZCTrelliqControllerStrip::HideToolTip()
{
    if (m_ShowTipTimer.IsRunning())
    {
        m_ShowTipTimer.Stop();
        m_HideTipTimer.Stop();
    }
    m_pToolTip->Hide();
}

void ZCTrelliqControllerStrip::OnClose(wxCloseEvent&)
{
    // Without Skip() wx's default close handling, which would destroy the frame, doesn't run.
    SaveControllerStripStateAndPosition();
}

void ZCTrelliqControllerStrip::OnLeftDown(wxMouseEvent&)
{
    if (!HasCapture())
        CaptureMouse();
    m_DragOffset = wxGetMousePosition() - GetPosition();
}

void ZCTrelliqControllerStrip::OnLeftUp(wxMouseEvent&)
{
    // The release after a double click comes without a capture, since OnDoubleClick takes none.
    if (HasCapture())
        ReleaseMouse();
}

void ZCTrelliqControllerStrip::OnMouseMove(wxMouseEvent& event)
{
    if (!HasCapture())
        return;
    if (event.Dragging() && event.LeftIsDown())
        Move(wxGetMousePosition() - m_DragOffset);
    m_nLastMouseX = event.GetX();
    // Both timers restart together, so a tip comes 1 second after the last such move and goes 5
    // seconds after it, about 4 seconds on screen.
    m_ShowTipTimer.StartOnce(1000);
    m_HideTipTimer.StartOnce(5000);
    m_Position = GetPosition();
    SaveControllerStripStateAndPosition();
}

void ZCTrelliqControllerStrip::OnLeaveWindow(wxMouseEvent&)
{
    HideToolTip();
}

// wx asserts when a capturing window has no handler for a lost capture; OnMouseMove tests
// HasCapture() itself, so nothing is reset.
void ZCTrelliqControllerStrip::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {}

void ZCTrelliqControllerStrip::OnShowToolTipTimer(wxTimerEvent&)
{
    const wxMouseState mouse = wxGetMouseState();
    // No tip appears while a button is held, as in a drag; the timer runs once, so the next try
    // needs another move.
    if (!mouse.LeftIsDown() && !mouse.MiddleIsDown() && !mouse.RightIsDown())
        ShowToolTip();
}

void ZCTrelliqControllerStrip::OnHideToolTipTimer(wxTimerEvent&)
{
    HideToolTip();
}

void ZCTrelliqControllerStrip::OnRestoreControllerStripTimer(wxTimerEvent&)
{
    UpdateControllerStripGUI();
}
