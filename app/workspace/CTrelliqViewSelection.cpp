// CTrelliqView's other half: selection by click and by band, dragging a run of racks to another place
// in the column, moving one rack, and the operations on every selected rack at once.
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/base/TQFrameFace.h"
#include "app/controls/CCustomScrollBar.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "app/workspace/ZCOverviewPanel.h"
#include "engineapi/TQCApi.h"

#include <wx/dragimag.h>
#include <wx/generic/dragimgg.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

// Height in pixels of one place in the column. Drop targets and strip positions are both computed
// from it, so strip 3 sits 366 pixels below strip 0.
const int kSlotPitch = 122;

// Null until the application object exists, so code that runs earlier passes a null engine on.
void* Engine()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

#define VIEW_LOG(text) TQ_SHELL_LOG(Engine(), 3, text)

// Reads the keyboard at the moment of the call, because the payloads handled here carry no key
// state.
bool ShiftHeld()
{
    return wxGetKeyState(WXK_SHIFT);
}

// The key that adds to a selection: Control here, where the other platform has Command.
bool CommandHeld()
{
    return wxGetKeyState(WXK_CONTROL);
}

// Also serves as the validity test for a state: a value outside the four gives null, and callers
// give up on it before they touch a strip.
const char* UndoName(CTrelliqView::_STATE_TYPE state)
{
    switch (state)
    {
    case CTrelliqView::STATE_ACTIVE:
        return "Activate/Deactivate Rack(s)";
    case CTrelliqView::STATE_BYPASS:
        return "Bypass Rack(s)";
    case CTrelliqView::STATE_MUTE:
        return "Mute Rack(s)";
    case CTrelliqView::STATE_RECALL_SAFE:
        return "Rack(s) Recall Safe";
    }
    return nullptr;
}

bool StateOf(const CRackWrapper& strip, CTrelliqView::_STATE_TYPE state)
{
    switch (state)
    {
    case CTrelliqView::STATE_ACTIVE:
        return strip.IsActive();
    case CTrelliqView::STATE_BYPASS:
        return strip.IsBypass();
    case CTrelliqView::STATE_MUTE:
        return strip.IsMute();
    case CTrelliqView::STATE_RECALL_SAFE:
        return strip.IsRecallSafe();
    }
    return false;
}

// Opens an undoable command only while the workspace holds two racks or more, as every multi-rack
// operation does; closes it at the end of the scope.
class UndoBracket
{
public:
    // The slot count includes the empty slot at the end, so 3 slots mean two racks. With one rack
    // (2 slots) no command is opened. The decision is kept in m_bOpen so that the destructor
    // closes exactly what was opened, even if the slot count changes in between.
    UndoBracket(int slotCount, const char* name) : m_bOpen(slotCount >= 3)
    {
        if (m_bOpen)
            TQCBeginUndoableCommand(Engine(), name);
    }
    ~UndoBracket()
    {
        if (m_bOpen)
            TQCEndUndoableCommand(Engine());
    }
    // A copy would end the same command a second time.
    UndoBracket(const UndoBracket&) = delete;
    UndoBracket& operator=(const UndoBracket&) = delete;

private:
    bool m_bOpen;
};

} // namespace

// Converts between the two coordinate systems used here: content y is client y minus this offset.
// With an offset of -244, client y 10 is content y 254.
int CTrelliqView::ScrollOffset() const
{
    return m_pContainer != nullptr && m_pContainer->m_pRackScrollBar != nullptr
               ? m_pContainer->m_pRackScrollBar->GetAccumulatedPixelOffset()
               : 0;
}

int CTrelliqView::GetNumRacksSelected() const
{
    return static_cast<int>(GetSelectedRackIndexes().size());
}

// The empty slot counts as not selected even when its strip carries the flag, which
// SetAllRacksSelection and RackHitTesting may set on it.
bool CTrelliqView::IsRackSelected(int slot) const
{
    const CRackWrapper* strip = GetRackWrapper(slot);
    return strip != nullptr && !strip->IsEmptySlot() && strip->IsSelected();
}

bool CTrelliqView::IsRackSelectionContinuous() const
{
    const wxArrayInt selected = GetSelectedRackIndexes();
    if (selected.size() < 2)
        return true;
    // The indexes are ascending and distinct, so the span equals the count only when there is no
    // gap: 2, 3, 4 gives 4 - 2 + 1 = 3 and passes, while 2, 4 gives 3 against 2 and fails.
    return selected.back() - selected.front() + 1 == static_cast<int>(selected.size());
}

// Built in ascending slot order. Callers take front() and back() as the ends of the run, so the
// order must stay.
wxArrayInt CTrelliqView::GetSelectedRackIndexes() const
{
    wxArrayInt out;
    for (int i = 0; i < GetSlotCount(); ++i)
        if (IsRackSelected(i))
            out.Add(i);
    return out;
}

// A slot without a strip is ignored, which HandleRackSelection relies on when its range starts at
// -1. Deselecting leaves the last-selected slot as it was.
void CTrelliqView::SelectRack(int slot, bool select)
{
    CRackWrapper* strip = GetRackWrapper(slot);
    if (strip == nullptr)
        return;
    strip->SetSelection(select, false);
    if (select)
        SetLastSelectedRackIndex(slot);
}

// Passing -1 as exceptSlot spares no strip, since no slot has that index. The anchor and the
// last-selected slot are not touched.
void CTrelliqView::SetAllRacksSelection(bool select, int exceptSlot)
{
    for (int i = 0; i < GetSlotCount(); ++i)
        if (i != exceptSlot)
            m_Slots[i]->SetSelection(select, false);
}

void CTrelliqView::SetLastSelectedRackIndex(int slot)
{
    // Leaves out the empty slot at the end: with 4 slots, 0 to 2 are stored and 3 is ignored. A
    // value of -1 passes the test and clears the record, which GetEnterKeySlot reads as none.
    if (slot < GetSlotCount() - 1)
        m_nLastSelectedSlot = slot;
}

// The return value says whether the selected racks agree, and out carries the state they share.
// With an unknown state or no selection out is left alone; with a mixed selection it holds the
// first rack's state and means nothing, so test the result first.
bool CTrelliqView::AreAllSelectedRacksInSameState(_STATE_TYPE state, bool& out) const
{
    if (UndoName(state) == nullptr)
        return false;
    const wxArrayInt selected = GetSelectedRackIndexes();
    if (selected.empty())
        return false;
    out = StateOf(*m_Slots[selected[0]], state);
    for (size_t i = 1; i < selected.size(); ++i)
        if (StateOf(*m_Slots[selected[i]], state) != out)
            return false;
    return true;
}

void CTrelliqView::PerformOperationsOnSelectedRacks(_STATE_TYPE state)
{
    const char* name = UndoName(state);
    const wxArrayInt selected = GetSelectedRackIndexes();
    if (name == nullptr || GetSlotCount() == 0 || selected.empty())
        return;
    bool shared = false;
    // Switches the state off only when it is on for the whole selection; a mixed selection is
    // brought to on. Two racks muted on and off both become muted, and a second call then unmutes
    // both. The call must stand left of && because it fills in shared.
    const bool on = !(AreAllSelectedRacksInSameState(state, shared) && shared);
    UndoBracket bracket(GetSlotCount(), name);
    for (int slot : selected)
    {
        CRackWrapper* strip = m_Slots[slot];
        switch (state)
        {
        case STATE_ACTIVE:
            strip->SetActive(on, true);
            break;
        case STATE_BYPASS:
            strip->SetBypass(on, true);
            break;
        case STATE_MUTE:
            strip->SetMute(on, true);
            break;
        case STATE_RECALL_SAFE:
            strip->SetRecallSafe(on, true);
            break;
        }
    }
}

void CTrelliqView::PropagateSelectedRacks()
{
    const wxArrayInt selected = GetSelectedRackIndexes();
    if (GetSlotCount() == 0 || selected.empty() || TQTheFrame() == nullptr)
        return;
    // Cleared first: only the flags the pane sets reach the engine.
    std::vector<char> flags(1000, 0);
    // A vector<bool> packs its elements and could not be handed out as a bool array, so chars of
    // the same size are used and viewed as bools.
    static_assert(sizeof(bool) == sizeof(char), "the flags are bools");
    bool* snapshots = reinterpret_cast<bool*>(flags.data());
    TQTheFrame()->GetSelectedSnapshots(snapshots);
    // Leaves before the bracket opens, so that no empty undo step is made when no snapshot is
    // chosen.
    if (std::none_of(flags.begin(), flags.end(), [](char f) { return f != 0; }))
        return;
    UndoBracket bracket(GetSlotCount(), "Propagate Rack");
    // A nonzero result is logged and the loop goes on, so one failing rack does not hold back the
    // others.
    for (int slot : selected)
        if (TQCPropagateRack(m_Slots[slot]->GetRackHandle(), snapshots) != 0)
            VIEW_LOG("Failed to global paste rack");
}

// Accepts groups -1 to 15 and ignores other values. The racks are first sorted by whether they fit
// the group's latency, then the fitting ones are assigned, and the rest are reported in one
// message.
void CTrelliqView::AssignGroupToSelectedRacks(int group)
{
    if (group < -1 || group > 15)
        return;
    const wxArrayInt selected = GetSelectedRackIndexes();
    std::vector<int> exceeding;
    for (int slot : selected)
    {
        bool over = false;
        if (TQCIsRackLatencyExceedsGroupLatency(Engine(), slot, group, &over) != 0)
        {
            VIEW_LOG("TQCIsRackLatencyExceedsGroupLatency() failed, failed to verify rack latency against "
                     "group latency.");
            continue;
        }
        if (over)
            exceeding.push_back(slot);
    }
    // Nothing to assign when every selected rack is over the group's latency: no empty undo step.
    if (exceeding.size() != selected.size())
    {
        UndoBracket bracket(GetSlotCount(), "Change Rack Group");
        for (int slot : selected)
            if (std::find(exceeding.begin(), exceeding.end(), slot) == exceeding.end())
                m_Slots[slot]->GroupIndex(group);
    }
    // Comes after the bracket's scope has ended, so the undoable command is already closed when
    // the message is shown.
    if (!exceeding.empty() && TQTheFrame() != nullptr)
        TQTheFrame()->DisplayMessageOfExceededLatency(exceeding, group);
}

void CTrelliqView::SwitchModeOfSelectedRacks(int mode)
{
    const wxArrayInt selected = GetSelectedRackIndexes();
    UndoBracket bracket(GetSlotCount(), "Change Rack Mode");
    for (int slot : selected)
    {
        CRackWrapper* strip = m_Slots[slot];
        // Strips without a rack behind them have no mode to change.
        if (strip->GetRackHandle() == nullptr)
            continue;
        ZCTQ_RACK_INFO info;
        std::memset(&info, 0, sizeof info);
        if (TQCGetRackInfo(strip->GetRackHandle(), &info) != 0)
        {
            VIEW_LOG("Failed to get Rack Info.");
            continue;
        }
        // SetRackMode needs the mode the rack is leaving as well as the new one, so it is read
        // from the engine just before; a rack whose info cannot be read is skipped.
        SetRackMode(info.mode, mode, slot, true);
    }
}

// Runs for both the press and the release of a click. A plain click selects one rack, Control
// toggles one on release, and Shift selects the range from the anchor. The container is told at
// the end, except on the early returns.
void CTrelliqView::HandleRackSelection(CEVT_OBJ& payload)
{
    const int slot = payload.m_nRackIndex;
    const int kind = payload.m_nValue;
    const bool shift = ShiftHeld();
    // Pressing on a rack that is already selected leaves the selection whole, so that
    // StartDragging can take the entire run. If it was only a click, the release reduces the
    // selection to this rack.
    if (kind == MOUSE_BUTTON_PRESSED && IsRackSelected(slot) && !shift)
        return;
    if (shift)
    {
        // The press has already selected the range, so the release has nothing to add.
        if (kind != MOUSE_BUTTON_PRESSED)
            return;
        // Without an earlier click the anchor is -1: the range starts there, and -1 selects nothing.
        const int anchor = m_nAnchorSlot;
        SetAllRacksSelection(false, -1);
        payload.m_IndexList.clear();
        // The range runs upwards whichever end was clicked: anchor 4 and a click on 2 select 2, 3
        // and 4. The anchor stays at 4, so a further Shift click measures from the same rack.
        for (int i = std::min(anchor, slot); i <= std::max(anchor, slot); ++i)
        {
            SelectRack(i, true);
            payload.m_IndexList.push_back(i);
        }
    }
    else
    {
        if (!CommandHeld())
        {
            SetAllRacksSelection(false, -1);
            SelectRack(slot, true);
        }
        else if (kind == MOUSE_BUTTON_RELEASED)
            SelectRack(slot, !IsRackSelected(slot));
        m_nAnchorSlot = slot;
    }
    TQWxSendCustomEvent(m_pContainer, wxEVT_RACK_SELECTED, GetId(), &payload);
}

// Begins a drag only if dragging is enabled and neither a band nor another drag is under way. The
// selection must be one unbroken run, since MoveBlock moves everything from the first to the last
// dragged slot and a gap would carry unselected racks along.
void CTrelliqView::StartDragging(CEVT_OBJ&)
{
    if (!m_bCanDrag || m_bBandSelecting || m_bDragging)
        return;
    const wxArrayInt selected = GetSelectedRackIndexes();
    CRackWrapper* first = GetRackWrapper(0);
    if (selected.empty() || !IsRackSelectionContinuous() || first == nullptr || first->IsEmptySlot())
        return;
    wxString picture;
    if (selected.size() == 1)
    {
        m_nFirstDragged = m_nLastDragged = m_nDragSource = selected[0];
        picture = "dragSingleRack";
    }
    else
    {
        m_nFirstDragged = selected.front();
        m_nLastDragged = selected.back();
        // For a run, the source is the frame's current rack rather than the run's first one. Drop
        // only uses it for its own checks; the range that moves is first to last.
        m_nDragSource = TQTheFrame() != nullptr ? TQTheFrame()->m_nCurrentRack : selected.front();
        picture = "dragTrelliq";
    }
    m_bDragging = true;
    // Over the strips only when it is the view's newest child.
    CreateDropIndicator();
    const wxBitmap bitmap = wxXmlResource::Get()->LoadBitmap(picture);
    delete m_pDragImage;
    m_pDragImage = new wxGenericDragImage(bitmap, wxCursor(wxCURSOR_ARROW));
    m_bBandSelecting = false;
    // The drag image takes the mouse itself; a capture the view holds already is handed over to it.
    if (HasCapture())
        ReleaseMouse();
    // The picture hangs centred on the pointer. A bitmap that failed to load has no size to ask
    // for, so the hot spot falls back to the corner.
    const wxPoint hotSpot(bitmap.IsOk() ? bitmap.GetWidth() / 2 : 0,
                          bitmap.IsOk() ? bitmap.GetHeight() / 2 : 0);
    // BeginDrag displays nothing yet; the image is moved to the pointer before Show so that it
    // does not flash up elsewhere.
    m_pDragImage->BeginDrag(hotSpot, this, this);
    m_pDragImage->Move(ScreenToClient(wxGetMousePosition()));
    m_pDragImage->Show();
}

// Called for each mouse move during a drag. It scrolls the column when the pointer is past an
// edge, works out the slot under the pointer, and stores it in m_nDropTarget for Drop.
void CTrelliqView::HighlightDropArea(const wxPoint& pointer)
{
    const wxSize client = GetClientSize();
    const bool overview = CurrentViewMode() == TRELLIQVIEW_MODE_OVERVIEW;
    if (!overview)
    {
        if (pointer.y > client.GetHeight())
            TQWxSendCustomEvent(this, wxEVT_SCROLLBAR_SCROLL_DOWN, GetId(), nullptr);
        else if (pointer.y < 0)
            TQWxSendCustomEvent(this, wxEVT_SCROLLBAR_SCROLL_UP, GetId(), nullptr);
    }
    int target = 0;
    int row = 0;
    int column = 0;
    if (overview)
    {
        // At least 1, so that a client area narrower than 7 pixels or lower than 10 cannot cause a
        // division by zero.
        const int cellWidth = std::max(1, client.GetWidth() / 7);
        const int cellHeight = std::max(1, client.GetHeight() / 10);
        column = pointer.x / cellWidth;
        row = pointer.y / cellHeight;
        // Overview slots are numbered down the columns, ten to each. In a 1400 by 800 client area
        // the cells are 200 by 80, so the pointer at (450, 250) is in column 2, row 3, which is
        // slot 23.
        target = 10 * column + row;
    }
    else
    {
        // The target counts from the top of the column, the row from the top of the visible area.
        // Scrolled by -244 with the pointer at y 130, the target is 374 / 122 = 3, while the row
        // is 1 and the line is drawn at y 121.
        target = (std::abs(ScrollOffset()) + pointer.y) / kSlotPitch;
        row = pointer.y / kSlotPitch;
    }
    if (target >= 0 && target < GetSlotCount())
    {
        wxRect indicator(0, row * kSlotPitch - 1, client.GetWidth(), 2);
        if (overview)
        {
            if (GetSlotCount() > 1)
            {
                const wxRect cell0 = OverviewCellRect(0);
                const wxRect cell8 = OverviewCellRect(8);
                const int gap = cell8.y - (cell0.y + cell0.height);
                indicator = wxRect(column * client.GetWidth() / 7, row * client.GetHeight() / 10 - gap / 2,
                                   m_Slots[0]->GetSize().GetWidth(), 2);
            }
            else
                indicator = wxRect(0, 0, 0, 0);
        }
        // The drag image is painted over the window, so it is taken away while the indicator moves
        // and repaints beneath it; otherwise it would leave traces or restore old pixels.
        if (m_pDragImage != nullptr)
            m_pDragImage->Hide();
        m_pDropIndicator->SetSize(indicator);
        m_pDropIndicator->Raise();
        m_pDropIndicator->Show();
        // Paints the indicator now, before the drag image is shown again on top.
        m_pDropIndicator->Update();
        if (m_pDragImage != nullptr)
        {
            m_pDragImage->Move(pointer);
            m_pDragImage->Show();
        }
    }
    // Stored even when it is outside the slots. The indicator then stays where it was, and Drop
    // refuses the target.
    m_nDropTarget = target;
}

// Slots run down the columns but the sizer's items run across the rows, so the index is converted:
// slot 12 is column 1, row 2, which is item 1 + 7 * 2 = 15. The 7 by 10 grid ends at slot 69;
// beyond it, or without a grid, the result is an empty rectangle.
wxRect CTrelliqView::OverviewCellRect(int slot) const
{
    if (m_pOverviewGrid == nullptr || slot < 0 || slot >= 70)
        return wxRect();
    wxSizerItem* cell = m_pOverviewGrid->GetItem(static_cast<size_t>(slot / 10 + 7 * (slot % 10)));
    return cell != nullptr ? cell->GetRect() : wxRect();
}

void CTrelliqView::RackHitTesting(int pointerY)
{
    const bool overview = CurrentViewMode() == TRELLIQVIEW_MODE_OVERVIEW;
    const int offset = ScrollOffset();
    if (!overview)
    {
        // The band's extent stops at the top edge, so its end never lies above it: the pointer tells.
        if (pointerY > GetClientSize().GetHeight())
            TQWxSendCustomEvent(this, wxEVT_SCROLLBAR_SCROLL_DOWN, GetId(), nullptr);
        else if (pointerY < 0)
            TQWxSendCustomEvent(this, wxEVT_SCROLLBAR_SCROLL_UP, GetId(), nullptr);
    }
    // The band keeps its starting corner and signed extents. They are turned into a proper
    // rectangle here: a start at y 300 with height -200 becomes y 100, height 200. The direction
    // is remembered for the probe below.
    wxRect band(m_nBandX, m_nBandY, m_nBandWidth, m_nBandHeight);
    bool backwards = false;
    if (band.width < 0)
    {
        band.x += band.width;
        band.width = -band.width;
        backwards = true;
    }
    if (band.height < 0)
    {
        band.y += band.height;
        band.height = -band.height;
        backwards = true;
    }
    for (int slot = 0; slot < GetSlotCount(); ++slot)
    {
        bool hit = false;
        if (overview)
        {
            // The last slot is the empty one and has no tile to select.
            if (slot < GetSlotCount() - 1)
            {
                // The cells are laid out in the client area; the band is kept in content coordinates.
                wxRect cell = OverviewCellRect(slot);
                cell.y -= offset;
                hit = cell.Intersects(band);
            }
        }
        else
        {
            wxRect strip = m_Slots[slot]->GetRect();
            strip.y -= offset;
            // One point per strip decides, at the band's own x so that only the height matters.
            // Dragging forwards tests just below the top edge, backwards just above the bottom
            // edge. With strip tops at 122 and 244, a band from 150 down to 300 misses the first
            // (123) and takes the second (245).
            const wxPoint probe(band.x, backwards ? strip.GetBottom() - 1 : strip.GetTop() + 1);
            hit = band.Contains(probe);
        }
        if (hit)
        {
            m_Slots[slot]->SetSelection(true, true);
            m_pContainer->SetSelectedItemForCopy(ZCClipboardType_Racks);
            // Runs in ascending order, so the lowest strip in the column that the band covers ends
            // up as the last-selected one, the empty slot aside.
            SetLastSelectedRackIndex(slot);
        }
        else
            m_Slots[slot]->SetSelection(false, true);
    }
}

// Ends a drag: takes the image down, moves the block if the target allows it, and resets the drag
// state whether or not anything moved.
void CTrelliqView::Drop()
{
    if (m_pDragImage != nullptr)
    {
        // The image goes first, because it holds the mouse and MayDropOn may open a question.
        m_pDragImage->Hide();
        m_pDragImage->EndDrag();
        delete m_pDragImage;
        m_pDragImage = nullptr;
    }
    const int source = m_nDragSource;
    const int first = m_nFirstDragged;
    const int last = m_nLastDragged;
    const int target = m_nDropTarget;
    const int count = GetSlotCount();
    auto inside = [count](int slot) { return slot >= 0 && slot < count; };
    // MayDropOn stands last so that the user is asked only about a drop that is otherwise
    // possible.
    if (target != source && inside(first) && inside(last) && inside(target) && MayDropOn(source, target))
    {
        const bool overview = CurrentViewMode() == TRELLIQVIEW_MODE_OVERVIEW;
        if (TQTheFrame() != nullptr)
            TQTheFrame()->Freeze();
        // MoveBlock computes positions for the column layout, so overview is left for the move and
        // entered again afterwards. The frame is frozen meanwhile to hide both switches, and needs
        // its matching Thaw.
        if (overview && TQTheFrame() != nullptr)
            TQTheFrame()->SwitchMode(TRELLIQVIEW_MODE_NORMAL, nullptr, false);
        MoveBlock(first, last, target);
        if (overview && TQTheFrame() != nullptr)
            TQTheFrame()->SwitchMode(TRELLIQVIEW_MODE_OVERVIEW, nullptr, false);
        m_pContainer->UpdateIOChannelNames();
        if (TQTheFrame() != nullptr)
            TQTheFrame()->Thaw();
    }
    m_pDropIndicator->Hide();
    m_bDragging = false;
    m_nDragSource = -1;
}

// Asks only in config mode, with the alert turned on and more than one snapshot occupied. A target
// just below the source passes without a question, as a single rack dropped there stays in place.
// If the snapshots cannot be counted, the drop is refused.
bool CTrelliqView::MayDropOn(int source, int target) const
{
    if (gpTheApp == nullptr || target == source + 1 || !gpTheApp->IsConfigMode() ||
        !gpTheApp->IsShowAlertOnConfigChange())
        return true;
    int occupied = 0;
    if (TQCGetNumOfOccupiedSnapshots(Engine(), &occupied) != 0)
    {
        VIEW_LOG("Failed to get number of occupied snapshots.");
        return false;
    }
    if (occupied <= 1)
        return true;
    return gpTheApp->WarnUserOnConfigChange(
        "This operation will affect all your snapshots. \n\n Do you want to "
        "proceed?");
}

// The target is a line above a slot, in the numbering before the move. A target from first to last
// + 1 therefore changes nothing. The strips' windows, their order in m_Slots and their indexes are
// all updated, in that sequence.
void CTrelliqView::MoveBlock(int first, int last, int target)
{
    const int n = last - first + 1;
    if (target < first)
    {
        // The strips between the target and the block move down; the block takes their place.
        const int top = m_Slots[target]->GetPosition().y;
        for (int i = target; i < first; ++i)
        {
            const wxPoint at = m_Slots[i]->GetPosition();
            m_Slots[i]->Move(at.x, at.y + n * kSlotPitch);
        }
        for (int i = 0; i < n; ++i)
            m_Slots[first + i]->Move(m_Slots[first + i]->GetPosition().x, top + i * kSlotPitch);
        // Moving 3 to 4 onto target 1 shifts strips 1 and 2 down by 244 pixels and turns the order
        // 0 1 2 3 4 into 0 3 4 1 2.
        std::rotate(m_Slots.begin() + target, m_Slots.begin() + first, m_Slots.begin() + last + 1);
        TQCBeginUndoableCommand(Engine(), "Move Rack(s)");
        // Slots after last keep their index and are left out. Counting upwards renumbers the moved
        // block before the strips it displaced; the flag marks the block.
        for (int slot = 0; slot <= last; ++slot)
            m_Slots[slot]->Index(slot, slot >= target && slot < target + n);
        TQCEndUndoableCommand(Engine());
    }
    else if (target > last + 1)
    {
        // The strips between the block and the target move up; the block ends above the target.
        const int bottom = m_Slots[target - 1]->GetPosition().y;
        for (int i = last + 1; i < target; ++i)
        {
            const wxPoint at = m_Slots[i]->GetPosition();
            m_Slots[i]->Move(at.x, at.y - n * kSlotPitch);
        }
        for (int i = 0; i < n; ++i)
            m_Slots[last - i]->Move(m_Slots[last - i]->GetPosition().x, bottom - i * kSlotPitch);
        // Moving 1 to 2 onto target 5 turns 0 1 2 3 4 5 into 0 3 4 1 2 5: the block ends at slot
        // 4, one above the target.
        std::rotate(m_Slots.begin() + first, m_Slots.begin() + last + 1, m_Slots.begin() + target);
        TQCBeginUndoableCommand(Engine(), "Move Rack(s)");
        // Counts downwards here, so that the moved block is again renumbered before the strips it
        // displaced.
        for (int slot = target; slot >= 0; --slot)
            m_Slots[slot]->Index(slot, slot >= target - n && slot < target);
        TQCEndUndoableCommand(Engine());
    }
    // Next to the block or inside it nothing lies between: nothing moves.
}

// Here the target is the slot the rack ends up in, unlike the line MoveBlock takes. Moving 1 to 3
// puts the rack at slot 3 and shifts 2 and 3 up to 1 and 2. No undoable command is opened here.
void CTrelliqView::MoveRack(int source, int target)
{
    const int count = GetSlotCount();
    if (source < 0 || source >= count || target < 0 || target >= count || source == target)
        return;
    const bool overview = CurrentViewMode() == TRELLIQVIEW_MODE_OVERVIEW;
    if (overview)
        m_pContainer->SwitchToTrelliqView();
    // Each new position is computed from the first strip's top, so it must be read before any
    // strip moves; source or target may be slot 0.
    const int y0 = m_Slots[0]->GetPosition().y;
    CRackWrapper* moving = m_Slots[source];
    moving->Move(m_Slots[target]->GetPosition().x, y0 + kSlotPitch * target);
    moving->Show();
    moving->Index(target, true);
    moving->Refresh();
    if (source > target)
        for (int j = target; j < source; ++j)
        {
            CRackWrapper* strip = m_Slots[j];
            strip->Move(m_Slots[j + 1]->GetPosition().x, y0 + kSlotPitch * (j + 1));
            strip->Show();
            strip->Index(j + 1, false);
            strip->Refresh();
        }
    else
        for (int j = source + 1; j <= target; ++j)
        {
            CRackWrapper* strip = m_Slots[j];
            strip->Move(m_Slots[j - 1]->GetPosition().x, y0 + kSlotPitch * (j - 1));
            strip->Show();
            strip->Index(j - 1, false);
            strip->Refresh();
        }
    // The order changes only now, since the loops above look strips up by their old slots.
    // Inserting at target after the erase is right in both directions because target is the final
    // place.
    m_Slots.erase(m_Slots.begin() + source);
    m_Slots.insert(m_Slots.begin() + target, moving);
    if (overview)
        m_pContainer->SwitchToOverView();
}

int CTrelliqView::GetEnterKeySlot() const
{
    const wxArrayInt selected = GetSelectedRackIndexes();
    if (selected.size() == 1)
        return selected[0];
    // Reached with no selection or with several racks selected: with 2 and 5 selected and 4 stored
    // here, Enter opens 4.
    if (m_nOverviewEnterSlot != -1)
        return m_nOverviewEnterSlot;
    return m_nLastSelectedSlot != -1 ? m_nLastSelectedSlot : 0;
}

void CTrelliqView::HandleEnterKeyEventInOverviewMode()
{
    // With fewer than two slots there is at most the empty one, and nothing to open.
    if (GetSlotCount() < 2)
        return;
    if (CRackWrapper* strip = GetRackWrapper(GetEnterKeySlot()))
        strip->GetOverviewTile()->OpenRackPlugin(false);
}

// Starts a band selection on the view's background. In rack view only the focus is taken, as a
// single rack leaves nothing to band.
void CTrelliqView::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    if (CurrentViewMode() == TRELLIQVIEW_MODE_RACK)
        return;
    if (!HasCapture())
        CaptureMouse();
    if (m_bBandSelecting || m_bDragging)
        return;
    m_bBandSelecting = true;
    m_nBandX = event.GetX();
    // Kept in content coordinates so that the start stays with the racks when the column scrolls:
    // client y 50 at offset -244 is stored as 294.
    m_nBandY = event.GetY() - ScrollOffset();
    m_nBandWidth = 0;
    m_nBandHeight = 0;
    if (!CommandHeld())
        SetAllRacksSelection(false, -1);
}

void CTrelliqView::OnMouseMove(wxMouseEvent& event)
{
    if (!event.LeftIsDown())
    {
        // Without the button down no drag can be starting, so StartDragging is barred until the
        // flag is set again.
        m_bCanDrag = false;
        return;
    }
    if (m_bDragging)
    {
        HighlightDropArea(event.GetPosition());
        return;
    }
    if (!m_bBandSelecting)
        return;
    const int offset = ScrollOffset();
    m_nBandWidth = event.GetX() - m_nBandX;
    // The pointer is brought into content coordinates too: a start of 294, offset -244 and client
    // y 150 give 150 - 294 + 244 = 100. The extent stops at the top edge, while RackHitTesting
    // gets the raw y to know when to scroll up.
    m_nBandHeight = std::max(event.GetY(), 0) - m_nBandY - offset;
    RackHitTesting(event.GetY());
    Refresh();
    // Repaints at once, so that the old band is gone and no pending paint comes after the new one
    // is drawn.
    Update();
    // The band over the view, in its client area; drawn forwards whichever way it was dragged.
    float x = static_cast<float>(m_nBandX);
    float y = static_cast<float>(m_nBandY + offset);
    float w = static_cast<float>(m_nBandWidth);
    float h = static_cast<float>(m_nBandHeight);
    if (w < 0)
    {
        x += w;
        w = -w;
    }
    if (h < 0)
    {
        y += h;
        h = -h;
    }
    TQMacDrawSelectionRect(this, x, y, w, h);
}

// Finishes whichever action is under way: a drag is dropped, a band is cleared away. The band's
// selection needs no work here, as RackHitTesting kept it current during the moves.
void CTrelliqView::OnLeftUp(wxMouseEvent&)
{
    m_bCanDrag = false;
    if (m_bDragging)
    {
        // Runs before the capture check, because ending the drag image also ends the capture it
        // took in BeginDrag.
        Drop();
        if (HasCapture())
            ReleaseMouse();
        return;
    }
    if (!m_bBandSelecting)
    {
        if (HasCapture())
            ReleaseMouse();
        return;
    }
    if (HasCapture())
        ReleaseMouse();
    m_bBandSelecting = false;
    m_nBandX = m_nBandY = m_nBandWidth = m_nBandHeight = 0;
    TQMacClearSelectionRect(this);
    Refresh();
    m_pContainer->Refresh();
    if (m_pContainer->m_pRackScrollBar != nullptr)
        m_pContainer->m_pRackScrollBar->Refresh();
    TQFrameFace* frame = TQTheFrame();
    if (frame != nullptr && frame->m_pSnapshotPane != nullptr && frame->m_pSnapshotPane->IsShown())
        frame->m_pSnapshotPane->Refresh();
}

// wxWidgets requires a window that captures the mouse to handle this event, and asserts if it does
// not.
void CTrelliqView::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    m_bCanDrag = false;
}

void CTrelliqView::OnLeaveWindow(wxMouseEvent&)
{
    m_bCanDrag = false;
}
