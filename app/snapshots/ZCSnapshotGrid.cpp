/*
 * Shows the snapshot slots as a two-column grid and draws the number, the current row and the hot
 * marks through one shared default renderer. The grid's marking methods pass the row to the
 * renderer, which holds that state, and then force a repaint. Cell text holds just the names; the
 * numbers are painted from the row index. Editing stays off except between MakeEditable and the
 * hiding of the editor.
 */
#include "app/snapshots/ZCSnapshotGrid.h"

#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "engineapi/TQCApi.h"

#include <wx/dc.h>
#include <wx/imaglist.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <vector>

namespace
{

const wxColour HOT_COLOUR(255, 84, 72);
const wxColour BOLD_INDEX_COLOUR(80, 159, 189);

void* Engine()
{
    return gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr;
}

} // namespace

ZCSnapshotGrid::ZCSnapShotCellRenderer::ZCSnapShotCellRenderer(wxImageList* hotImages)
    : m_nBoldRow(-1), m_pHotImages(hotImages)
{
    ClearHotSnapshotItems();
}

// The copy takes the bold row and the hot rows as they are now and does not follow later changes.
// The image list is shared by pointer, so it must outlive both renderers.
wxGridCellRenderer* ZCSnapshotGrid::ZCSnapShotCellRenderer::Clone() const
{
    auto* copy = new ZCSnapShotCellRenderer(m_pHotImages);
    copy->m_nBoldRow = m_nBoldRow;
    std::copy(m_HotRows, m_HotRows + 8, copy->m_HotRows);
    return copy;
}

void ZCSnapshotGrid::ZCSnapShotCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc,
                                                  const wxRect& rect, int row, int col, bool isSelected)
{
    // The attribute can serve many cells, so its colour and font are saved here and put back after
    // the base class has drawn; otherwise the red or bold would spread to other cells.
    const wxColour background = attr.GetBackgroundColour();
    const wxFont font = attr.GetFont();
    int hotImage = -1;
    if (col == 1)
    {
        hotImage = GetHotSlotOfRow(row);
        if (hotImage >= 0)
            attr.SetBackgroundColour(HOT_COLOUR);
    }
    if (row == m_nBoldRow)
    {
        if (col == 0)
            attr.SetBackgroundColour(BOLD_INDEX_COLOUR);
        else
        {
            wxFont bold = font;
            bold.SetWeight(wxFONTWEIGHT_BOLD);
            attr.SetFont(bold);
        }
    }
    wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    attr.SetBackgroundColour(background);
    wxFont normal = font;
    normal.SetWeight(wxFONTWEIGHT_NORMAL);
    attr.SetFont(normal);

    if (col == 0)
    {
        dc.SetFont(normal);
        // Row 0 shows as 0001 and row 999 as 1000. The number is drawn after the base call because
        // that call fills the cell's background.
        dc.DrawText(wxString::Format(" %04d", row + 1), rect.x, rect.y + 2);
    }
    if (hotImage >= 0 && m_pHotImages != nullptr && hotImage < m_pHotImages->GetImageCount())
    {
        const wxBitmap mark = m_pHotImages->GetBitmap(hotImage);
        if (mark.IsOk())
            dc.DrawBitmap(mark, rect.GetRight() + 1 - mark.GetWidth(), rect.y, false);
    }
}

bool ZCSnapshotGrid::ZCSnapShotCellRenderer::SetBoldItem(int row)
{
    if (row < -1 || row >= kRows)
        return false;
    m_nBoldRow = row;
    return true;
}

// Keeps one slot per row and one row per slot. The row first gives up any slot it holds, then
// overwrites whatever row held the new one: with row 5 in slot 0, a call with (5, 2) empties slot
// 0 and puts 5 in slot 2. A hotSlot of -1 just removes the row's mark.
bool ZCSnapshotGrid::ZCSnapShotCellRenderer::SetHotSnapshotItem(int row, int hotSlot)
{
    if (row < -1 || row >= kRows || hotSlot < -1 || hotSlot > 7)
        return false;
    for (int& held : m_HotRows)
        if (held == row)
            held = -1;
    if (hotSlot >= 0)
        m_HotRows[hotSlot] = row;
    return true;
}

void ZCSnapshotGrid::ZCSnapShotCellRenderer::ClearHotSnapshotItems()
{
    std::fill(m_HotRows, m_HotRows + 8, -1);
}

int ZCSnapshotGrid::ZCSnapShotCellRenderer::GetHotSnapshotItem(int hotSlot) const
{
    return hotSlot >= 0 && hotSlot < 8 ? m_HotRows[hotSlot] : -1;
}

int ZCSnapshotGrid::ZCSnapShotCellRenderer::GetHotSlotOfRow(int row) const
{
    // Empty slots hold -1, so without this test row -1 would match the first empty slot.
    if (row < 0)
        return -1;
    for (int slot = 0; slot < 8; ++slot)
        if (m_HotRows[slot] == row)
            return slot;
    return -1;
}

ZCSnapshotGrid::ZCSnapshotGrid(wxWindow* parent, wxWindowID id, wxImageList* hotImages, const wxPoint& pos,
                               const wxSize& size)
    : wxGrid(parent, id, pos, size, wxVSCROLL | wxBORDER_SIMPLE, "grid"), m_pRenderer(nullptr)
{
    SetWindowVariant(wxWINDOW_VARIANT_SMALL);
    SetBackgroundStyle(wxBG_STYLE_CUSTOM);
    if (!CreateGrid(kRows, 2, wxGridSelectRows))
    {
        TQ_SHELL_LOG(Engine(), 3, "Snpashot Grid not Created ");
        // m_pRenderer is still null here, which is why the marking methods test it before use.
        return;
    }
    SetRowLabelSize(0);
    SetColLabelSize(0);
    EnableGridLines(false);
    SetCellHighlightPenWidth(0);
    SetCellHighlightROPenWidth(0);
    EnableDragRowSize(false);
    EnableDragColSize(false);
    EnableDragGridSize(false);
    EnableDragColMove(false);
    SetColMinimalAcceptableWidth(5);
    SetColMinimalWidth(0, 7);
    SetColMinimalWidth(1, 7);
    SetDefaultRowSize(16, true);
    SetColSize(0, 32);
    SetColSize(1, std::max(size.GetWidth() - 52, 7));
    // A width of 240 gives a name column of 188; narrow grids stop at 7.
    SetScrollLineY(16);
    ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);

    // The grid takes over the renderer's reference, so this pointer is borrowed and must not be
    // deleted.
    m_pRenderer = new ZCSnapShotCellRenderer(hotImages);
    SetDefaultRenderer(m_pRenderer);
    auto* editor = new wxGridCellTextEditor();
    editor->SetParameters("63");
    SetDefaultEditor(editor);
    // Names are edited in place only when a rename asks for it: a typed key, a double click or F2
    // on its own opens no editor, so the keys the grid does not move with go on to the main window.
    EnableEditing(false);
    Bind(wxEVT_GRID_EDITOR_HIDDEN, &ZCSnapshotGrid::OnEditorHidden, this);

    GetGridWindow()->Bind(wxEVT_MOTION, &ZCSnapshotGrid::OnMouseMove, this);
}

bool ZCSnapshotGrid::SetSnapshotName(int row, const wxString& name)
{
    if (name.empty() || row < 0 || row >= GetNumberRows())
        return false;
    SetCellValue(row, 1, name);
    return true;
}

bool ZCSnapshotGrid::SetBoldItem(int row)
{
    if (m_pRenderer == nullptr || !m_pRenderer->SetBoldItem(row))
        return false;
    ForceRefresh();
    return true;
}

int ZCSnapshotGrid::GetBoldItem() const
{
    return m_pRenderer != nullptr ? m_pRenderer->GetBoldItem() : -1;
}

bool ZCSnapshotGrid::SetHotSnapshotItem(int row, int hotSlot)
{
    if (m_pRenderer == nullptr || !m_pRenderer->SetHotSnapshotItem(row, hotSlot))
        return false;
    ForceRefresh();
    return true;
}

void ZCSnapshotGrid::ClearHotSnapshotItems()
{
    if (m_pRenderer != nullptr)
        m_pRenderer->ClearHotSnapshotItems();
    ForceRefresh();
}

int ZCSnapshotGrid::GetHotSnapshotItem(int hotSlot) const
{
    return m_pRenderer != nullptr ? m_pRenderer->GetHotSnapshotItem(hotSlot) : -1;
}

// Appends to rows without clearing it, so the caller passes an empty array. Unsorted rows follow
// the order of the selection blocks. The result is true even when nothing is selected.
bool ZCSnapshotGrid::GetSelectedSnapshots(wxArrayInt& rows, bool sorted) const
{
    // A row selected again while in the selection is a block of its own: each row counts once.
    std::vector<int> found;
    for (const wxGridBlockCoords& block : GetSelectedBlocks())
        for (int row = block.GetTopRow(); row <= block.GetBottomRow(); ++row)
            if (std::find(found.begin(), found.end(), row) == found.end())
                found.push_back(row);
    if (sorted)
        std::sort(found.begin(), found.end());
    for (int row : found)
        rows.Add(row);
    return true;
}

bool ZCSnapshotGrid::IsMultipleSelected() const
{
    wxArrayInt rows;
    GetSelectedSnapshots(rows, false);
    return rows.size() > 1;
}

bool ZCSnapshotGrid::MakeEditable(int row, int column)
{
    // The cursor moves first because that sends a cell selection event, and the pane's handler for
    // it turns editing off. Editing is then switched on before CanEnableCellControl, which fails
    // on a grid that is not editable.
    SetGridCursor(row, column);
    EnableEditing(true);
    ClearSelection();
    if (!CanEnableCellControl())
        return false;
    EnableCellEditControl(true);
    if (!IsCellEditControlEnabled())
        return false;
    ShowCellEditControl();
    return true;
}

void ZCSnapshotGrid::OnKeyDown(wxKeyEvent& event)
{
    // Left and Right move the current row like Up and Down.
    if (event.m_keyCode == WXK_LEFT)
        event.m_keyCode = WXK_UP;
    else if (event.m_keyCode == WXK_RIGHT)
        event.m_keyCode = WXK_DOWN;
    event.Skip();
}

void ZCSnapshotGrid::OnEditorHidden(wxGridEvent& event)
{
    // The rename is over: editing goes off again once the grid has taken the edited value.
    event.Skip();
    CallAfter(
        [this]
        {
            // Another editor may have opened before this deferred call runs; editing then has to
            // stay on.
            if (!IsCellEditControlEnabled())
                EnableEditing(false);
        });
}

void ZCSnapshotGrid::OnMouseMove(wxMouseEvent& event)
{
    int x = 0;
    int y = 0;
    // The event's position is relative to the visible part, while YToRow expects one in the whole
    // scrolled grid.
    CalcUnscrolledPosition(event.GetX(), event.GetY(), &x, &y);
    const int row = YToRow(y);
    if (row == wxNOT_FOUND)
        return;
    wxWindow* cells = GetGridWindow();
    wxFont font = cells->GetFont();
    int current = -1;
    // The current snapshot's name is drawn bold and so is wider; measuring it in normal weight
    // could miss a cut-off name.
    if (Engine() != nullptr && TQCGetCurrentSnapshot(Engine(), &current, nullptr) == 0 && current == row)
        font.SetWeight(wxFONTWEIGHT_BOLD);
    const wxString text = GetCellValue(row, 1);
    int width = 0;
    int height = 0;
    cells->GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
    if (GetColSize(1) < width)
        cells->SetToolTip(text);
    else
        cells->SetToolTip(wxString());
}

wxBEGIN_EVENT_TABLE(ZCSnapshotGrid, wxGrid) EVT_KEY_DOWN(ZCSnapshotGrid::OnKeyDown) wxEND_EVENT_TABLE()
