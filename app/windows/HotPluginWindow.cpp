// The hot plug-in window.
#include "app/texts/TQGuiTexts.h"
#include "app/windows/HotPluginWindow.h"

#include "app/controls/CCustomButton.h"
#include "app/controls/CMultilineCustomButton.h"
#include "app/base/TQShellLog.h"
#include "app/base/TQFrameFace.h"
#include "app/windows/TQToolWindowPrefs.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/xrc/xmlres.h>

#include <cstring>

namespace
{

// The flip buttons are named for the orientation they lead to, the close positions for the one
// they are used in. The vertical window therefore shows flip at x = 76 and close at 96, the
// horizontal one flip at 611 and close at 631.
const wxPoint FLIP_HORZ_BUTTON_POS(76, 6);
const wxPoint FLIP_VERT_BUTTON_POS(611, 6);
const wxPoint CLOSE_HORZ_BUTTON_POS(631, 6);
const wxPoint CLOSE_VERT_BUTTON_POS(96, 6);
const wxPoint FIRST_PLUG_HORZ_BUTTON_POS(9, 49);
const wxPoint FIRST_PLUG_VERT_BUTTON_POS(34, 26);
const wxColour TEXT_COLOR(34, 34, 34);

wxBitmap Picture(const char* name)
{
    return wxXmlResource::Get()->LoadBitmap(name);
}

// A small picture button of the window's bar.
CCustomButton* BarButton(wxWindow* parent, int id, const wxPoint& pos, const char* idle, const char* pushed)
{
    const wxBitmap idlePicture = Picture(idle);
    auto* button =
        new CCustomButton(parent, id, wxEmptyString, pos,
                          idlePicture.IsOk() ? idlePicture.GetSize() : wxDefaultSize, wxBORDER_NONE, true);
    button->ToggleButton(true, false, wxNullBitmap, wxNullBitmap);
    button->SetImages(idlePicture, Picture(pushed));
    return button;
}

} // namespace

wxBEGIN_EVENT_TABLE(HotPluginWindow,
                    wxFrame) EVT_CLOSE(HotPluginWindow::OnClose) EVT_PAINT(HotPluginWindow::OnPaint)
    EVT_ERASE_BACKGROUND(HotPluginWindow::OnEraseBackground) EVT_LEFT_DOWN(HotPluginWindow::OnLeftDown)
        EVT_LEFT_UP(HotPluginWindow::OnLeftUp) EVT_MOTION(HotPluginWindow::OnMouseMove)
            EVT_LEFT_DCLICK(HotPluginWindow::OnFocusMainFrame) EVT_RIGHT_UP(HotPluginWindow::OnFocusMainFrame)
                EVT_MOUSE_CAPTURE_LOST(HotPluginWindow::OnMouseCaptureLost) wxEND_EVENT_TABLE()

                    HotPluginWindow::HotPluginWindow(wxWindow* parent, wxWindowID id, const wxString& title,
                                                     const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style | TQ_TOOL_WINDOW_FLOAT),
      m_pMainFrame(dynamic_cast<TQFrameFace*>(parent))
{
    // This starts as the opposite of the orientation set at the end of the constructor. FlipWindow
    // returns early when nothing changes, so with the same value the first layout would be
    // skipped.
    m_Orientation = ORIENTATION_VERTICAL;
    m_HorzBackground = Picture("HotPlugWinBackgroundHorz");
    m_VertBackground = Picture("HotPlugWinBackgroundVert");
    m_PlugIdle = Picture("HotPlugWinPlugIdle");
    m_PlugPushed = Picture("HotPlugWinPlugPushed");
    m_pFlipHorz = BarButton(this, ID_FLIP_HORZ, FLIP_HORZ_BUTTON_POS, "HotPlugWinFlipHorzIdle",
                            "HotPlugWinFlipHorzPushed");
    m_pFlipVert = BarButton(this, ID_FLIP_VERT, FLIP_VERT_BUTTON_POS, "HotPlugWinFlipVertIdle",
                            "HotPlugWinFlipVertPushed");
    m_pClose = BarButton(this, ID_CLOSE, wxDefaultPosition, "HotPlugWinCloseIdle", "HotPlugWinClosePushed");

    const wxFont bold(tq_tool_window::ScaledPointSize(10), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                      wxFONTWEIGHT_BOLD, false, "Arial");
    const wxFont normal(tq_tool_window::ScaledPointSize(9), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                        wxFONTWEIGHT_NORMAL, false, "Arial");
    const wxSize plugSize = m_PlugIdle.IsOk() ? m_PlugIdle.GetSize() : wxDefaultSize;
    // Each hot plug-in gets two buttons, one for each orientation, with ids from two separate
    // ranges. They are created without a position; FlipWindow places one set and hides the other.
    for (int set = 0; set < 2; ++set)
        for (int i = 0; i < HOT_PLUGINS; ++i)
        {
            const int buttonId = (set == 0 ? ID_FIRST_HORZ_PLUG : ID_FIRST_VERT_PLUG) + i;
            auto* button = new CMultilineCustomButton(this, buttonId, wxEmptyString, wxDefaultPosition,
                                                      plugSize, wxBORDER_NONE);
            button->SetImages(m_PlugIdle, m_PlugPushed);
            button->AddLine(wxEmptyString, wxDefaultPosition, bold,
                            wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM, TEXT_COLOR);
            button->AddLine(wxEmptyString, wxDefaultPosition, normal, wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP,
                            TEXT_COLOR);
            button->SetSpaceBetweenLines(4);
            (set == 0 ? m_pHorzButtons : m_pVertButtons)[i] = button;
        }

    const auto clicked = wxEventTypeTag<wxCommandEvent>(wxEVT_CUSTOMBUTTON_CLICKED);
    Bind(clicked, &HotPluginWindow::OnCloseButtonClicked, this, ID_CLOSE);
    // One handler serves both flip buttons, since it turns to whichever orientation is not
    // current. The range form relies on ID_FLIP_HORZ not being above ID_FLIP_VERT.
    Bind(clicked, &HotPluginWindow::OnFlipButtonClicked, this, ID_FLIP_HORZ, ID_FLIP_VERT);
    // The end of each range is written as a number, nine ids in all, so it has to be changed by
    // hand together with HOT_PLUGINS.
    Bind(clicked, &HotPluginWindow::OnPlugClicked, this, ID_FIRST_HORZ_PLUG, ID_FIRST_HORZ_PLUG + 8);
    Bind(clicked, &HotPluginWindow::OnPlugClicked, this, ID_FIRST_VERT_PLUG, ID_FIRST_VERT_PLUG + 8);

    FlipWindow(ORIENTATION_HORIZONTAL);
    UpdateHotPluginWindow();
}

// Gives null for an index outside the set, so callers must check the result.
CMultilineCustomButton* HotPluginWindow::GetPlugButton(ORIENTATION orientation, int index) const
{
    if (index < 0 || index >= HOT_PLUGINS)
        return nullptr;
    return orientation == ORIENTATION_HORIZONTAL ? m_pHorzButtons[index] : m_pVertButtons[index];
}

// Reads the engine's list and rewrites the texts of both button sets. When the query fails, the
// error is logged and the earlier texts stay.
void HotPluginWindow::UpdateHotPluginWindow()
{
    ZCTQ_HOT_PLUGINS_INFO info;
    std::memset(&info, 0, sizeof info);
    if (TQCGetHotPluginsInfo(tq_tool_window::Engine(), &info) != 0)
    {
        TQ_SHELL_LOG(tq_tool_window::Engine(), 3, "Failed to get hot plug-ins information...");
        return;
    }
    for (int i = 0; i < HOT_PLUGINS; ++i)
    {
        ZCTQ_HOT_PLUGIN_INFO& entry = info.entries[i];
        // The cast lets one comparison reject both ends: -1 becomes a huge number and is above 63.
        // Such an entry is an empty slot, so its texts are cleared and its normal pictures set
        // again.
        if (static_cast<unsigned>(entry.rackIndex) > 63)
        {
            SetHotPluginInfo(i, wxEmptyString, wxEmptyString);
            m_pHorzButtons[i]->SetImages(m_PlugIdle, m_PlugPushed);
            m_pVertButtons[i]->SetImages(m_PlugIdle, m_PlugPushed);
            continue;
        }
        entry.pluginName[sizeof entry.pluginName - 1] = '\0';
        entry.rackName[sizeof entry.rackName - 1] = '\0';
        // Rack indexes count from 0 but are shown from 1: index 4 with the rack name Vocals gives
        // " 5. Vocals".
        SetHotPluginInfo(i, wxString::Format(" %s", TQFieldText(entry.pluginName)),
                         wxString::Format(" %d. ", entry.rackIndex + 1) + TQFieldText(entry.rackName));
    }
    Refresh(false);
}

void HotPluginWindow::SetHotPluginInfo(int index, const wxString& first, const wxString& second)
{
    if (index < 0 || index >= HOT_PLUGINS)
        return;
    // Both sets get the text, so a later flip shows current names without asking the engine again.
    for (CMultilineCustomButton* button : {m_pHorzButtons[index], m_pVertButtons[index]})
    {
        button->SetTextForLine(0, first);
        button->SetTextForLine(1, second);
    }
}

void HotPluginWindow::FlipWindow(ORIENTATION orientation)
{
    if (orientation == m_Orientation)
        return;
    const bool horizontal = orientation == ORIENTATION_HORIZONTAL;
    const wxBitmap& background = horizontal ? m_HorzBackground : m_VertBackground;
    // Without a background picture the window keeps its size, but the buttons are still
    // rearranged.
    if (background.IsOk())
        SetClientSize(background.GetSize());
    m_pFlipHorz->Show(!horizontal);
    m_pFlipVert->Show(horizontal);
    m_pClose->Move(horizontal ? CLOSE_HORZ_BUTTON_POS : CLOSE_VERT_BUTTON_POS);
    const wxSize plug = m_PlugIdle.IsOk() ? m_PlugIdle.GetSize() : m_pHorzButtons[0]->GetSize();
    wxPoint at = horizontal ? FIRST_PLUG_HORZ_BUTTON_POS : FIRST_PLUG_VERT_BUTTON_POS;
    // The shown buttons follow one another with a gap of one pixel. In the horizontal window a
    // plug 70 wide puts them at x = 9, 80 and 151; in the vertical one a plug 40 high puts them at
    // y = 26, 67 and 108.
    for (int i = 0; i < HOT_PLUGINS; ++i)
    {
        CMultilineCustomButton* shown = horizontal ? m_pHorzButtons[i] : m_pVertButtons[i];
        CMultilineCustomButton* hidden = horizontal ? m_pVertButtons[i] : m_pHorzButtons[i];
        shown->Move(at);
        shown->Show();
        hidden->Hide();
        if (horizontal)
            at.x += plug.GetWidth() + 1;
        else
            at.y += plug.GetHeight() + 1;
    }
    m_Orientation = orientation;
}

int HotPluginWindow::RestoreHotPluginPrefs()
{
    ZCTQ_APPLICATION_PREFERENCES prefs;
    const int result = tq_tool_window::ReadPrefs(prefs);
    if (result != 0)
        return result;
    // A stored 1 means vertical and any other number horizontal. SaveHotPluginPrefs writes the
    // enum value itself, so renumbering the enum would change the meaning of stored preferences.
    FlipWindow(prefs.HotPluginPanelOrientation == 1 ? ORIENTATION_VERTICAL : ORIENTATION_HORIZONTAL);
    const wxPoint current = GetPosition();
    // A stored -1 stands for no position, tested for each axis alone, and leaves the window where
    // it is on that axis.
    Move(prefs.HotPluginPanelX == -1 ? current.x : prefs.HotPluginPanelX,
         prefs.HotPluginPanelY == -1 ? current.y : prefs.HotPluginPanelY);
    return result;
}

int HotPluginWindow::SaveHotPluginPrefs()
{
    // The whole record is read first and then stored with just the panel's fields changed, so the
    // other preferences survive. If reading fails, nothing is written.
    ZCTQ_APPLICATION_PREFERENCES prefs;
    const int result = tq_tool_window::ReadPrefs(prefs);
    if (result != 0)
        return result;
    const wxPoint position = GetPosition();
    prefs.HotPluginPanelX = position.x;
    prefs.HotPluginPanelY = position.y;
    prefs.OpenHotPluginPanel = IsShown();
    prefs.HotPluginPanelOrientation = m_Orientation;
    return tq_tool_window::StorePrefs(prefs);
}

void HotPluginWindow::FocusMainFrame()
{
    if (m_pMainFrame != nullptr)
        m_pMainFrame->SetFocus();
}

// The event is not skipped and the window is not destroyed here, so a close request stores the
// preferences and leaves the window in existence.
void HotPluginWindow::OnClose(wxCloseEvent&)
{
    SaveHotPluginPrefs();
}

void HotPluginWindow::OnCloseButtonClicked(wxCommandEvent&)
{
    // The frame is asked to hide the panel before saving because SaveHotPluginPrefs stores
    // IsShown() as the open flag.
    if (m_pMainFrame != nullptr)
        m_pMainFrame->ShowHotPluginPanel(false);
    SaveHotPluginPrefs();
}

void HotPluginWindow::OnFlipButtonClicked(wxCommandEvent&)
{
    FlipWindow(m_Orientation == ORIENTATION_HORIZONTAL ? ORIENTATION_VERTICAL : ORIENTATION_HORIZONTAL);
    // The background differs between the orientations, so the window is repainted at once after
    // the flip.
    Refresh();
    Update();
}

void HotPluginWindow::OnPlugClicked(wxCommandEvent& event)
{
    const int index =
        event.GetId() - (m_Orientation == ORIENTATION_HORIZONTAL ? ID_FIRST_HORZ_PLUG : ID_FIRST_VERT_PLUG);
    // Only the buttons of the shown set stand for hot plug-ins now.
    if (index < 0 || index >= HOT_PLUGINS)
        return;
    // Without a main frame the result counts as 0. Any other result moves the focus to the main
    // frame, after this window has been raised.
    const int result = m_pMainFrame != nullptr ? m_pMainFrame->RecallHotPlugin(index) : 0;
    Raise();
    if (result != 0)
        FocusMainFrame();
}

void HotPluginWindow::OnPaint(wxPaintEvent&)
{
    // The paint DC must be created even though nothing is drawn with it: this marks the area as
    // painted, and without it the system would keep asking for a repaint. The picture itself comes
    // from OnEraseBackground.
    wxPaintDC dc(this);
}

void HotPluginWindow::OnEraseBackground(wxEraseEvent& event)
{
    wxDC* dc = event.GetDC();
    if (dc == nullptr)
        return;
    if (m_Orientation == ORIENTATION_HORIZONTAL && m_HorzBackground.IsOk())
        dc->DrawBitmap(m_HorzBackground, 0, 0, false);
    else if (m_VertBackground.IsOk())
        dc->DrawBitmap(m_VertBackground, 0, 0, false);
}

void HotPluginWindow::OnLeftDown(wxMouseEvent&)
{
    if (!HasCapture())
        CaptureMouse();
    // The window has no caption to drag here, so the grip point is kept in screen coordinates.
    // With the mouse at (500, 300) and the window at (420, 280) the offset is (80, 20); moving the
    // mouse to (510, 300) puts the window at (430, 280).
    m_DragOffset = wxGetMousePosition() - GetPosition();
}

void HotPluginWindow::OnLeftUp(wxMouseEvent&)
{
    // Only a press that began on this window holds the capture, so other releases do not store a
    // position. The focus goes back to the main frame in either case.
    if (HasCapture())
    {
        ReleaseMouse();
        SaveHotPluginPrefs();
    }
    FocusMainFrame();
}

void HotPluginWindow::OnMouseMove(wxMouseEvent& event)
{
    if (HasCapture() && event.Dragging() && event.LeftIsDown())
        Move(wxGetMousePosition() - m_DragOffset);
}

void HotPluginWindow::OnFocusMainFrame(wxMouseEvent&)
{
    FocusMainFrame();
}

// wxWidgets expects a window that captures the mouse to handle this event. Nothing needs
// resetting, because the capture itself is the drag state: once it is lost, OnMouseMove stops
// moving the window.
void HotPluginWindow::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {}
