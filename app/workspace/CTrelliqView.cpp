/*
 * Keeps the rack strips in m_Slots, where a strip's place in the vector is its slot number, and
 * arranges them as a scrolled column, a single rack or a grid of tiles. The current mode lives in
 * the application object; the SwitchMode methods read it as the mode being left, so they must be
 * called before it changes. The column's layout is saved in m_SavedLayout on leaving normal mode
 * and put back on return. Rack actions arrive as events: selection, dragging and work on the
 * selected racks are handled here, the rest travel on to the container.
 */
#include "app/workspace/CTrelliqView.h"

#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/base/TQFrameFace.h"
#include "app/controls/CCustomScrollBar.h"
#include "app/workspace/CRackPanel.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "app/workspace/ZCOverviewPanel.h"
#include "engineapi/TQCApi.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <cmath>

namespace
{

// Height of a strip and distance between two neighbours in the column: with no scrolling, slot 3
// starts at 3 * 122 = 366.
const int kSlotPitch = 122;

void* Engine()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

// The workspace menu's items.
enum
{
    // The three add items must keep consecutive numbers, because the event table routes the whole
    // range from kMenuAddMono to kMenuAddStereo to OnAddRackMenu. An unrelated item numbered 4
    // would add a rack.
    kMenuPreferences = 1,
    kMenuAddMono = 3,
    kMenuAddMonoToStereo = 4,
    kMenuAddStereo = 5,
    kMenuPasteRacks = 6
};

} // namespace

CTrelliqView::CEVT_OBJ::~CEVT_OBJ() = default;

wxBEGIN_EVENT_TABLE(CTrelliqView, wxPanel) EVT_PAINT(CTrelliqView::OnPaint)
    EVT_ERASE_BACKGROUND(CTrelliqView::OnEraseBackground) EVT_MOTION(CTrelliqView::OnMouseMove)
        EVT_LEFT_DOWN(CTrelliqView::OnLeftDown) EVT_LEFT_UP(CTrelliqView::OnLeftUp)
            EVT_MOUSE_CAPTURE_LOST(CTrelliqView::OnMouseCaptureLost)
                EVT_LEAVE_WINDOW(CTrelliqView::OnLeaveWindow) EVT_COMMAND(wxID_ANY, wxEVT_TRELLIQ_ACTION,
                                                                          CTrelliqView::OnTrelliqAction)
                    EVT_SIZE(CTrelliqView::OnSize) EVT_CONTEXT_MENU(CTrelliqView::OnContextMenu)
                        EVT_MENU_RANGE(kMenuAddMono, kMenuAddStereo, CTrelliqView::OnAddRackMenu)
                            EVT_MENU(kMenuPreferences, CTrelliqView::OnPreferencesMenu)
                                EVT_MENU(kMenuPasteRacks, CTrelliqView::OnPasteRacksMenu)
                                    EVT_MOUSEWHEEL(CTrelliqView::OnMouseWheel)
                                        EVT_COMMAND(wxID_ANY, wxEVT_RACKS_SCROLLED,
                                                    CTrelliqView::OnRacksScrolled)
                                            EVT_LEFT_DCLICK(CTrelliqView::OnLeftDClick) wxEND_EVENT_TABLE()

                                                CTrelliqView::CTrelliqView(CTrelliqContainer* container,
                                                                           wxWindowID id, const wxPoint& pos,
                                                                           const wxSize& size, long style)
    : wxPanel(container, id, pos, size, style), m_bScrolledSinceAsked(false), m_bCanDrag(false),
      m_bBandSelecting(false), m_nBandX(0), m_nBandY(0), m_nBandWidth(0), m_nBandHeight(0),
      m_bDragging(false), m_nDragSource(-1), m_pDragImage(nullptr), m_nDropTarget(-1), m_nFirstDragged(-1),
      m_nLastDragged(-1), m_pDropIndicator(nullptr), m_nRackViewSlot(-1), m_bDragAllowed(true),
      m_pWorkspaceMenu(nullptr), m_pContainer(container), m_nAnchorSlot(-1), m_nLastSelectedSlot(-1),
      m_nOverviewEnterSlot(-1), m_pOverviewGrid(nullptr)
{
    SetWindowVariant(wxWINDOW_VARIANT_SMALL);
    // Leaves the background to OnPaint, which fills the whole client area, so nothing is erased
    // beforehand and the view does not flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxBLACK);
    // The selection band's dashes.
    SetForegroundColour(wxColour(200, 200, 200));
    CreateDropIndicator();
    CreateWorkspaceMenu();
    InitialiseOverviewModeSizer();
}

// Safe to call repeatedly: an earlier indicator is destroyed first, and the new one starts hidden
// until a drag shows it.
void CTrelliqView::CreateDropIndicator()
{
    // The toolkit paints overlapping children in the order they were made, whatever their stacking:
    // only the view's newest child lies over the rack strips, so a drag makes the indicator anew.
    if (m_pDropIndicator != nullptr)
        m_pDropIndicator->Destroy();
    m_pDropIndicator = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    m_pDropIndicator->SetBackgroundColour(wxColour(255, 255, 0));
    // The paint handler captures this copy, not the member, so it stays tied to the window it is
    // bound to even after m_pDropIndicator points to a newer one.
    wxWindow* indicator = m_pDropIndicator;
    // Painted by hand: a bare window shows no background colour of its own here.
    m_pDropIndicator->Bind(wxEVT_PAINT,
                           [indicator](wxPaintEvent&)
                           {
                               wxPaintDC dc(indicator);
                               dc.SetBackground(wxBrush(indicator->GetBackgroundColour()));
                               dc.Clear();
                           });
    m_pDropIndicator->Hide();
}

CTrelliqView::~CTrelliqView()
{
    // The qualified call picks wxWindow's own Destroy even if the strip's class declares another.
    for (CRackWrapper* strip : m_Slots)
        strip->wxWindow::Destroy();
    m_Slots.clear();
    ZCOverviewPanel::DeleteStaticBitmaps();
    // The menu is only popped up and belongs to no menu bar, so nobody else deletes it.
    delete m_pWorkspaceMenu;
    // A window deletes the sizer that is set on it. The grid is therefore deleted here only while
    // it is not installed, as outside the overview; otherwise it would be freed twice.
    if (GetSizer() != m_pOverviewGrid)
        delete m_pOverviewGrid;
}

// Without an application object the view behaves as in normal mode.
int CTrelliqView::CurrentViewMode() const
{
    return gpTheApp != nullptr ? gpTheApp->m_nViewMode : TRELLIQVIEW_MODE_NORMAL;
}

// Gives null for an index outside the vector, so callers can pass m_nRackViewSlot while it is -1
// or a slot that no longer exists.
CRackWrapper* CTrelliqView::GetRackWrapper(int slot) const
{
    return slot >= 0 && slot < GetSlotCount() ? m_Slots[slot] : nullptr;
}

// Appends a strip below the last one; yOffset is the column's current scroll offset. On failure
// the engine's code is returned, out is left untouched and m_Slots is unchanged. On success the
// result is 0, also when CreateRack gave 55.
int CTrelliqView::AddRackSlot(int rackMode, bool empty, int yOffset, CRackWrapper*& out)
{
    auto* strip = new CRackWrapper(this, wxID_ANY, wxPoint(0, yOffset + kSlotPitch * GetSlotCount()),
                                   wxSize(925, kSlotPitch), wxBORDER_NONE | wxCLIP_CHILDREN);
    if (!empty)
    {
        // Both 0 and 55 count as success here, in PopulateSlot and in RemoveRackSlot.
        const int result = strip->CreateRack(rackMode);
        if (result != 0 && result != 55)
        {
            strip->wxWindow::Destroy();
            return result;
        }
    }
    // The normal layout was saved before this strip existed, so the strip is added to it now for
    // the later return to normal mode.
    if (CurrentViewMode() == TRELLIQVIEW_MODE_OVERVIEW)
        TQWxAppendChildWinState(this, strip, m_SavedLayout);
    strip->SetBackgroundColour(*wxLIGHT_GREY);
    strip->EmptySlot(empty);
    // The strip must be in the vector before it is numbered, since its slot is taken as the new
    // count less one.
    m_Slots.push_back(strip);
    strip->Index(GetSlotCount() - 1, false);
    if (!empty)
        strip->Index(strip->GetRackIndex(), false);
    out = strip;
    return 0;
}

// Puts a rack into a strip that already exists. Returns 6 when there is no such slot; otherwise
// CreateRack's own result, so unlike AddRackSlot it can return 55. If creation fails, the strip
// keeps its empty mark and index.
int CTrelliqView::PopulateSlot(int rackMode, int slot)
{
    CRackWrapper* strip = GetRackWrapper(slot);
    if (strip == nullptr)
        return 6;
    const int result = strip->CreateRack(rackMode);
    if (result == 0 || result == 55)
    {
        strip->EmptySlot(false);
        strip->Index(slot, false);
    }
    return result;
}

// A slot that does not exist counts as already removed and gives 0. If DestroyRack fails, the
// strip stays in the vector and the column does not change.
int CTrelliqView::RemoveRackSlot(int slot)
{
    CRackWrapper* strip = GetRackWrapper(slot);
    if (strip == nullptr)
        return 0;
    const int result = strip->DestroyRack();
    if (result != 0 && result != 55)
    {
        TQ_SHELL_LOG(Engine(), 3, "DestroyRack failed");
        return result;
    }
    m_Slots.erase(m_Slots.begin() + slot);
    // After the erase the next strip already sits at this index. Removing slot 2 of 5 leaves 4
    // strips, and the former slots 3 and 4 become 2 and 3.
    for (int i = slot; i < GetSlotCount(); ++i)
    {
        CRackWrapper* next = m_Slots[i];
        const wxPoint at = next->GetPosition();
        // Moving relative to the present position keeps whatever scroll offset the column has.
        next->Move(at.x, at.y - kSlotPitch);
        next->Index(i, false);
    }
    if (m_nRackViewSlot >= GetSlotCount())
        m_nRackViewSlot = -1;
    return result;
}

void CTrelliqView::SwitchModeRack(int slot)
{
    const int mode = CurrentViewMode();
    if (mode == TRELLIQVIEW_MODE_RACK || GetRackWrapper(slot) == nullptr)
        return;
    // Coming from the overview nothing is saved: the strips then stand as tiles, and saving them
    // would overwrite the column's layout kept earlier.
    if (mode == TRELLIQVIEW_MODE_NORMAL)
        TQWxSaveChildWinState(this, m_SavedLayout);
    for (int i = 0; i < GetSlotCount(); ++i)
        if (i != slot)
        {
            m_Slots[i]->Hide();
            m_Slots[i]->Invalidate();
        }
    // AdjustToSize and ScrollWindow find the rack on show through this index.
    m_nRackViewSlot = slot;
    for (CRackWrapper* strip : m_Slots)
        strip->OnRackViewModeChange(TRELLIQVIEW_MODE_RACK);
    Layout();
}

// Tells the strips to change over but does not place them in the grid; SetOverviewSizer does that.
void CTrelliqView::SwitchModeOverview()
{
    const int mode = CurrentViewMode();
    if (mode == TRELLIQVIEW_MODE_OVERVIEW)
        return;
    if (mode == TRELLIQVIEW_MODE_NORMAL)
        TQWxSaveChildWinState(this, m_SavedLayout);
    for (CRackWrapper* strip : m_Slots)
        strip->OnRackViewModeChange(TRELLIQVIEW_MODE_OVERVIEW);
}

void CTrelliqView::SwitchModeNormal()
{
    if (CurrentViewMode() == TRELLIQVIEW_MODE_NORMAL)
        return;
    // Strips removed since the layout was saved are gone from it: restore only the living ones.
    MX_CHILD_WND_STATE saved;
    saved.pParent = m_SavedLayout.pParent;
    // Saved pointers may belong to strips destroyed since, so they are only compared with the
    // living ones and not followed. The saved arrays run in parallel: index i describes the same
    // child in each.
    for (size_t i = 0; i < m_SavedLayout.children.size(); ++i)
        for (CRackWrapper* strip : m_Slots)
            if (strip == m_SavedLayout.children[i])
            {
                saved.children.push_back(strip);
                saved.positions.Add(m_SavedLayout.positions[i]);
                saved.sizes.Add(m_SavedLayout.sizes[i]);
                saved.shown.push_back(m_SavedLayout.shown[i]);
            }
    TQWxRestoreChildWinState(this, saved);
    for (CRackWrapper* strip : m_Slots)
        strip->OnRackViewModeChange(TRELLIQVIEW_MODE_NORMAL);
    // The column follows the slots, also where racks were removed in another mode.
    const int offset = m_pContainer->m_pRackScrollBar != nullptr
                           ? m_pContainer->m_pRackScrollBar->GetAccumulatedPixelOffset()
                           : 0;
    // This overrides the restored positions. With a scroll offset of -244, slot 3 goes to -244 +
    // 366 = 122. Show is needed because rack view hides the strips other than its own.
    for (int i = 0; i < GetSlotCount(); ++i)
    {
        m_Slots[i]->Move(0, offset + kSlotPitch * i);
        m_Slots[i]->Show();
    }
    m_nRackViewSlot = -1;
}

// Fills the cells before the grid is installed, and empties them before it is taken off. Strips of
// empty slots are left out. Switching off when no sizer is set does nothing.
void CTrelliqView::SetOverviewSizer(bool on)
{
    if (!on && GetSizer() == nullptr)
        return;
    for (int i = 0; i < GetSlotCount(); ++i)
        if (!m_Slots[i]->IsEmptySlot())
            UpdateOverviewSizerElement(i, on);
    if (on && m_pOverviewGrid != nullptr)
    {
        // The false here and below keeps the window from deleting the sizer it gives up, so the
        // same grid serves the next visit to the overview.
        SetSizer(m_pOverviewGrid, false);
        m_pOverviewGrid->Layout();
    }
    else if (!on)
        SetSizer(nullptr, false);
    Layout();
    Refresh();
}

void CTrelliqView::UpdateOverviewSizerElement(int slot, bool add)
{
    CRackWrapper* strip = GetRackWrapper(slot);
    if (strip == nullptr || m_pOverviewGrid == nullptr)
        return;
    // The grid numbers its items row by row, 7 to a row, while slots run down the columns, 10 to a
    // column. Slot 12 is column 1, row 2, hence item 1 + 7 * 2 = 15.
    wxSizerItem* cell = m_pOverviewGrid->GetItem(static_cast<size_t>(slot / 10 + 7 * (slot % 10)));
    if (cell == nullptr || cell->GetSizer() == nullptr)
        return;
    wxSizer* box = cell->GetSizer();
    if (add)
    {
        // A window may be in a sizer only once, so a repeated add for the same strip has to be
        // ignored.
        if (box->GetItem(strip) == nullptr)
            box->Add(strip, 0, wxALIGN_CENTER_VERTICAL, 0);
    }
    else
        box->Detach(strip);
}

// Builds 10 rows of 7 cells, each with a box of its own, so that strips can later be added and
// detached without shifting other slots. The grid is not set on the view yet.
void CTrelliqView::InitialiseOverviewModeSizer()
{
    m_pOverviewGrid = new wxGridSizer(10, 7, 5, 5);
    if (TQTheFrame() != nullptr)
        m_pOverviewGrid->SetMinSize(TQTheFrame()->GetClientSize());
    for (int i = 0; i < 70; ++i)
    {
        // The strip goes into the horizontal box, centred in its cell.
        auto* box = new wxBoxSizer(wxHORIZONTAL);
        box->Add(new wxBoxSizer(wxVERTICAL), 0, wxALIGN_CENTER_VERTICAL);
        m_pOverviewGrid->Add(box, 0, wxALIGN_CENTER);
    }
}

void CTrelliqView::AdjustToSize()
{
    switch (CurrentViewMode())
    {
    case TRELLIQVIEW_MODE_RACK:
        if (CRackWrapper* strip = GetRackWrapper(m_nRackViewSlot))
        {
            // The shown rack goes to the top left corner with its width kept; a chainer height of
            // 500 gives a strip of 530. Sizing comes first so that the strip adjusts its contents
            // to the new height.
            strip->SetSize(0, 0, strip->GetSize().GetWidth(), strip->GetChainerHeight() + 30);
            strip->AdjustToSize();
        }
        break;
    case TRELLIQVIEW_MODE_NORMAL:
        for (CRackWrapper* strip : m_Slots)
            strip->AdjustToSize();
        break;
    // In the overview the grid sizer places the tiles, so there is nothing to adjust.
    default:
        break;
    }
}

// A partly visible strip counts as a whole one: a view 800 high with strips of 122 gives 6.56, so
// 7. Without racks, or while the first strip has no height, the result is 0, which also avoids
// dividing by zero.
int CTrelliqView::GetNumberOfRacksInOnePage() const
{
    CRackWrapper* first = GetRackWrapper(0);
    if (first == nullptr || first->GetSize().GetHeight() <= 0)
        return 0;
    return static_cast<int>(std::ceil(static_cast<double>(GetSize().GetHeight()) /
                                      static_cast<double>(first->GetSize().GetHeight())));
}

void CTrelliqView::UpdateSideChainChannels()
{
    for (CRackWrapper* strip : m_Slots)
        strip->UpdateSideChainChannels();
}

// The strips are all told, not just the renamed one, and each decides what the new name means to
// it.
void CTrelliqView::UpdateSingleRackName(CRackWrapper* renamed, const wxString& name)
{
    for (CRackWrapper* strip : m_Slots)
        strip->UpdateSingleRackName(renamed, name);
}

void CTrelliqView::UpdateRecallSafeStatus()
{
    for (CRackWrapper* strip : m_Slots)
        strip->UpdateRecallSafeStatus();
}

void CTrelliqView::SetRackSideChainChannel(int channel, int slot, bool mono)
{
    if (CRackWrapper* strip = GetRackWrapper(slot))
        strip->SetRackSideChainChannel(channel, mono);
}

void CTrelliqView::SetRackChannel(int railType, int unused, int previous, int device, int channel, int mode,
                                  int kind, int slot)
{
    if (CRackWrapper* strip = GetRackWrapper(slot))
        strip->SetRackChannel(railType, unused, previous, device, channel, mode, kind);
}

void CTrelliqView::SetRackMode(int oldMode, int newMode, int slot, bool)
{
    if (CRackWrapper* strip = GetRackWrapper(slot))
        strip->SetRackMode(oldMode, newMode, slot);
}

// The submenu has to stay last: PrepareContextMenu stops its loop there, so a plain item added
// after it would not be enabled or disabled.
void CTrelliqView::CreateWorkspaceMenu()
{
    m_pWorkspaceMenu = new wxMenu;
    m_pWorkspaceMenu->Append(kMenuPreferences, "Preferences...");
    m_pWorkspaceMenu->Append(kMenuPasteRacks, "Paste Racks");
    auto* add = new wxMenu;
    add->Append(kMenuAddMono, "Mono");
    add->Append(kMenuAddMonoToStereo, "Mono-to-Stereo");
    add->Append(kMenuAddStereo, "Stereo");
    m_pWorkspaceMenu->Append(wxID_ANY, "Add Rack", add);
}

// Returns false when no menu should appear: in rack view, or when the engine does not report its
// operation mode.
bool CTrelliqView::PrepareContextMenu()
{
    const int viewMode = CurrentViewMode();
    if (viewMode == TRELLIQVIEW_MODE_RACK || m_pWorkspaceMenu == nullptr)
        return false;
    int operationMode = 0;
    if (TQCGetOperationMode(Engine(), &operationMode) != 0)
    {
        TQ_SHELL_LOG(Engine(), 3, "Failed to get current Operation Mode");
        return false;
    }
    // Empty slots count too. With 64 slots one more may be added, with 65 no more; OnLeftDClick
    // uses the same limit.
    const bool room = GetSlotCount() <= 64;
    const bool setup = operationMode == 0;
    for (wxMenuItem* item : m_pWorkspaceMenu->GetMenuItems())
    {
        if (item->IsSubMenu())
        {
            item->Enable(room && setup);
            break;
        }
        item->Enable(viewMode == TRELLIQVIEW_MODE_NORMAL);
    }
    // Must follow the loop, which has just set this item by view mode alone. Pasting depends on
    // the clipboard, the room and the operation mode instead, so it can be enabled in the overview
    // too.
    m_pWorkspaceMenu->Enable(
        kMenuPasteRacks, m_pContainer->GetSelectedItemForPaste() == ZCClipboardType_Racks && room && setup);
    return true;
}

void CTrelliqView::ShowContextMenu()
{
    if (PrepareContextMenu())
        PopupMenu(m_pWorkspaceMenu);
}

void CTrelliqView::ScrollWindow(int dx, int dy, const wxRect* rect)
{
    // The base class moves the strips themselves, so the visibility test below sees their new
    // positions.
    wxPanel::ScrollWindow(dx, dy, rect);
    if (CurrentViewMode() == TRELLIQVIEW_MODE_RACK)
    {
        CRackWrapper* strip = GetRackWrapper(m_nRackViewSlot);
        if (strip != nullptr && !strip->IsEmptySlot() && strip->IsSelected())
            strip->Invalidate();
        return;
    }
    // Both rectangles are in screen coordinates and can be compared directly. Strips that have
    // left the view completely are invalidated.
    const wxRect view = GetScreenRect();
    for (CRackWrapper* strip : m_Slots)
        if (!strip->IsEmptySlot())
        {
            strip->ScrollWindow(dx, dy, rect);
            strip->SetRefresh();
            if (!strip->GetScreenRect().Intersects(view))
                strip->Invalidate();
        }
}

void CTrelliqView::OnPaint(wxPaintEvent&)
{
    // The workspace's own colour, which the container gives the view, below the last rack and around
    // the overview tiles.
    wxPaintDC dc(this);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
    if (CurrentViewMode() != TRELLIQVIEW_MODE_OVERVIEW || GetSlotCount() == 0 || m_pOverviewGrid == nullptr)
        return;
    const int last = GetSlotCount() - 1;
    CRackWrapper* strip = m_Slots[last];
    if (strip->GetOverviewTile() == nullptr || strip->GetRackPanel() == nullptr)
        return;
    // Same slot-to-cell formula as in UpdateOverviewSizerElement; the two must change together or
    // the text lands in another slot's cell.
    wxSizerItem* cell = m_pOverviewGrid->GetItem(static_cast<size_t>(last / 10 + 7 * (last % 10)));
    if (cell == nullptr)
        return;
    wxFont font = strip->GetRackPanel()->GetFont();
    const double scale = gpTheApp != nullptr ? gpTheApp->m_fFontScale : 1.0;
    // Rounded to the nearest whole point: a scale of 1.25 gives 12.5, which becomes 13.
    font.SetPointSize(static_cast<int>(std::lround(10 * scale)));
    dc.SetFont(font);
    dc.SetTextForeground(wxColour(206, 206, 206));
    dc.DrawLabel(strip->GetRackPanel()->GetEmptySlotText(),
                 wxRect(cell->GetPosition(), strip->GetOverviewTile()->GetSize()), wxALIGN_CENTER);
}

// Deliberately does not skip the event, which would bring back the default erasing before OnPaint.
void CTrelliqView::OnEraseBackground(wxEraseEvent&) {}

void CTrelliqView::OnTrelliqAction(wxCommandEvent& event)
{
    auto* payload = dynamic_cast<CEVT_OBJ*>(event.GetClientObject());
    // An event without a payload of the expected type ends here and does not reach the container.
    if (payload == nullptr)
        return;
    switch (payload->m_nActionCode)
    {
    case TQACTION_SELECT_RACK:
        HandleRackSelection(*payload);
        break;
    case TQACTION_START_DRAG:
        // Dragging is not allowed in rack view; the request ends here all the same.
        if (m_bDragAllowed)
            StartDragging(*payload);
        break;
    case TQACTION_SET_CAN_DRAG:
        m_bCanDrag = payload->m_bCanDrag;
        // The container gets the same payload as a selection, so the code is swapped for the call
        // and restored afterwards for whoever sent it.
        payload->m_nActionCode = TQACTION_SELECT_RACK;
        TQWxSendCustomEvent(GetParent(), wxEVT_RACK_SELECTED, GetId(), payload);
        payload->m_nActionCode = TQACTION_SET_CAN_DRAG;
        break;
    case TQACTION_TOGGLE_ACTIVE:
        PerformOperationsOnSelectedRacks(STATE_ACTIVE);
        break;
    case TQACTION_TOGGLE_BYPASS:
        PerformOperationsOnSelectedRacks(STATE_BYPASS);
        break;
    case TQACTION_TOGGLE_MUTE:
        PerformOperationsOnSelectedRacks(STATE_MUTE);
        break;
    case TQACTION_PROPAGATE_RACKS:
        PropagateSelectedRacks();
        break;
    case TQACTION_TOGGLE_RECALL_SAFE:
        PerformOperationsOnSelectedRacks(STATE_RECALL_SAFE);
        break;
    case TQACTION_ASSIGN_GROUP:
        AssignGroupToSelectedRacks(payload->m_nValue);
        break;
    case TQACTION_SWITCH_RACK_MODE:
        SwitchModeOfSelectedRacks(payload->m_nValue);
        break;
    default:
        // Skipping lets the event climb to the container; the add actions sent by OnAddRackMenu
        // take this way.
        event.Skip();
        break;
    }
}

void CTrelliqView::OnSize(wxSizeEvent&)
{
    // Freeze holds back repainting until the strips, scroll bars and layout agree; each Freeze
    // needs its Thaw, so do not return in between.
    Freeze();
    AdjustToSize();
    m_pContainer->UpdateScrollBarVisibility(CurrentViewMode());
    Layout();
    Thaw();
}

void CTrelliqView::OnContextMenu(wxContextMenuEvent&)
{
    ShowContextMenu();
}

void CTrelliqView::OnAddRackMenu(wxCommandEvent& event)
{
    CEVT_OBJ payload;
    payload.m_nRackIndex = -1;
    payload.m_nActionCode = event.GetId() == kMenuAddMono           ? TQACTION_ADD_MONO_RACK
                            : event.GetId() == kMenuAddMonoToStereo ? TQACTION_ADD_MONO_TO_STEREO_RACK
                                                                    : TQACTION_ADD_STEREO_RACK;
    // The event is processed before the send returns, so the rack is added between begin and end
    // and forms one undo step. It also lets the payload live on the stack.
    TQCBeginUndoableCommand(Engine(), "Add Rack(s)");
    TQWxSendCustomEvent(this, wxEVT_TRELLIQ_ACTION, GetId(), &payload);
    TQCEndUndoableCommand(Engine());
}

void CTrelliqView::OnPreferencesMenu(wxCommandEvent&)
{
    if (gpTheApp != nullptr)
        gpTheApp->ShowPrefDlg();
}

void CTrelliqView::OnPasteRacksMenu(wxCommandEvent&)
{
    if (TQTheFrame() == nullptr)
        return;
    // The paste is passed to the frame as if chosen from its own menu, so the frame's handler does
    // the work.
    wxCommandEvent paste(wxEVT_MENU, 1036);
    paste.SetEventObject(TQTheFrame());
    TQTheFrame()->GetEventHandler()->ProcessEvent(paste);
}

void CTrelliqView::OnMouseWheel(wxMouseEvent& event)
{
    m_pContainer->HandWheelToScrollBar(event);
}

void CTrelliqView::OnRacksScrolled(wxCommandEvent&)
{
    m_bScrolledSinceAsked = true;
    for (CRackWrapper* strip : m_Slots)
        if (!strip->IsEmptySlot())
            strip->RackHasBeenScrolled();
}

void CTrelliqView::OnLeftDClick(wxMouseEvent&)
{
    switch (CurrentViewMode())
    {
    case TRELLIQVIEW_MODE_OVERVIEW:
        if (GetSlotCount() <= 64)
            TQWxSendCustomEvent(m_pContainer, wxEVT_SHOW_ADDRACK, GetId(), nullptr);
        break;
    case TRELLIQVIEW_MODE_RACK:
        // The application object is not null here: without it CurrentViewMode reports normal mode
        // and this case is not reached.
        if (TQTheFrame() != nullptr)
            TQTheFrame()->SwitchMode(gpTheApp->m_nPrevViewMode, nullptr, false);
        break;
    default:
        break;
    }
}
