/*
 * Runs the snapshot pane: nine buttons, the slot grid with its context menu, and a note field. The
 * engine owns the snapshots, and UpdateSnapshotList reads them again to rebuild names, bold row
 * and hot marks. Selecting a row leads to UpdateNotesArea, which shows the note and sets the
 * buttons. Most commands go on to the frame. An edited note waits in the field, with
 * m_nNoteSnapshot naming its owner, until StorePendingNote writes it. Rename and hot assignment
 * act on m_nRightClickedRow, so PrepareContextMenu must run before them.
 */
#include "app/snapshots/ZCSnapshotPane.h"

#include "app/controls/CCustomButton.h"
#include "app/controls/CKillFocusInformer.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQFrameFace.h"
#include "app/snapshots/TQSnapshotReads.h"
#include "app/snapshots/ZCSnapshotGrid.h"
#include "app/texts/TQGuiTexts.h"
#include "app/workspace/CTrelliqContainer.h"

#include <gtk/gtk.h>

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/xrc/xmlres.h>

#include <set>

namespace
{

const wxColour SNAPSHOT_LIST_BACK_COLOR(190, 190, 190);
const wxColour SNAPSHOT_NOTE_BACK_COLOR(190, 190, 190);

const char* const RES_IMG_SNAPPANETITLE = "SnapPaneTitle";
const char* const RES_IMG_SNAPBUTTONPANEBACKGROUND = "SnapButtonPaneBackground";
const char* const RES_IMG_SNAPNOTESTITLE = "SnapNotesTitle";
const char* const RES_IMG_PROPAGATEBUTTON_ON = "SnapPropagateOn";
const char* const RES_IMG_PROPAGATEBUTTON_OFF = "SnapPropagateOff";
const char* const RES_IMG_PROPAGATEBUTTON_BLINK = "SnapPropagateBlink";
const char* const RES_IMG_HOT[8] = {"Hot1", "Hot2", "Hot3", "Hot4", "Hot5", "Hot6", "Hot7", "Hot8"};
const char* const RES_IMG_SNAPBUTTON_ON_FORMAT = "Snap%sOn";
const char* const RES_IMG_SNAPBUTTON_OFF_FORMAT = "Snap%sOff";

const char* const kNotesHint = "Add any snapshot specific information here";
const char* const kMultiple = "Multiple Snapshots Selected";
const char* const kEmpty = "<Empty>";
const char* const kStoreHere = "Store Here";
const size_t kNoteLimit = 1023;

enum
{
    ID_BUTTONPANEL = 6001,
    ID_GRID = 6002,
    ID_NOTES = 6003,
    ID_STORE = 6004,
    ID_STOREAS = 6005,
    ID_RECALL = 6006,
    ID_DUPLICATE = 6007,
    ID_DELETE = 6008,
    ID_NEXT = 6009,
    ID_PREVIOUS = 6010,
    ID_PROPAGATE = 6011,
    ID_IMPORT = 6014,
    ID_MNU_STORE = 6018,
    ID_MNU_STOREAS = 6019,
    ID_MNU_RECALL = 6020,
    ID_MNU_DUPLICATE = 6021,
    ID_MNU_DELETE = 6022,
    ID_MNU_CUT = 6023,
    ID_MNU_COPY = 6024,
    ID_MNU_PASTE = 6025,
    ID_MNU_IMPORT = 6026,
    ID_MNU_RENAME = 6027,
    ID_MNU_MOVE = 6028,
    ID_MNU_HOTHEADING = 6029,
    // The hot ids must stay consecutive with None just before them: subtracting ID_MNU_HOT1 turns
    // 6032 to 6039 into slots 0 to 7 and 6031 into -1, which stands for no hot slot.
    ID_MNU_HOTNONE = 6031,
    ID_MNU_HOT1 = 6032,
    ID_MNU_HOT8 = 6039,
    ID_BLINKTIMER = 6041
};

// The frame's menu commands.
enum
{
    CMD_STORE = 1024,
    CMD_STOREAS = 1025,
    CMD_CUT = 1034,
    CMD_COPY = 1035,
    CMD_PASTE = 1036,
    CMD_DUPLICATE = 1037,
    CMD_DELETE = 1038,
    CMD_MOVE = 1072
};

// The nine buttons: id, image word, in creation order (row by row).
const struct
{
    // An entry's index is also its index in m_pButtons and its place in the three-by-three layout,
    // so moving an entry moves its button.
    int id;
    const char* word;
} kButtons[9] = {{ID_STORE, "Store"},         {ID_STOREAS, "StoreAs"}, {ID_IMPORT, "Import"},
                 {ID_DUPLICATE, "Duplicate"}, {ID_DELETE, "Delete"},   {ID_PROPAGATE, "Propagate"},
                 {ID_PREVIOUS, "Previous"},   {ID_NEXT, "Next"},       {ID_RECALL, "Recall"}};

using tq_snapshots::Engine;

// An unknown resource name gives an invalid bitmap, not an exception; the layout code tests IsOk()
// and falls back to fixed sizes.
wxBitmap Picture(const wxString& name)
{
    return wxXmlResource::Get()->LoadBitmap(name);
}

// A failed query is logged with the caller's text and counts as not in use, so callers treat an
// unreadable slot like an empty one.
bool InUse(int number, const char* failureText)
{
    bool used = false;
    if (TQCIsSnapshotInUse(Engine(), number, &used) != 0)
    {
        TQ_SHELL_LOG(Engine(), 3, failureText);
        return false;
    }
    return used;
}

const char* const kReadFailed = "TQCGetSnapshotInfo() failed,Error retrieving snapshot info";
const char* const kInUseFailed = "TQCIsSnapshotInUse() failed,Error retrieving snapshot in use";
const char* const kNoteInUseFailed = "TQCGetSnapshotInfo() failed,Error retrieving snapshot in use";

} // namespace

ZCSnapshotPane::ZCSnapshotPane(TQFrameFace* frame, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style)
    : wxPanel(frame, id, pos, size, style, "panel"), m_pFrame(frame), m_pTitle(nullptr),
      m_pButtonPanel(nullptr), m_pButtonBackground(nullptr), m_pButtons{}, m_pGrid(nullptr),
      m_pNotesTitle(nullptr), m_pNotes(nullptr), m_pContextMenu(nullptr), m_nRightClickedRow(-1),
      m_BlinkTimer(this, ID_BLINKTIMER), m_bBlinkPhase(false), m_bNotesMarkDirty(true), m_HotItalic{},
      m_nNoteSnapshot(-1), m_bNoteEdited(false)
{
    SetWindowVariant(wxWINDOW_VARIANT_SMALL);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    try
    {
        CreateGUIControls();
    }
    catch (...)
    {
        // The exception is passed on after logging, so that no caller receives a pane with part of
        // its controls missing.
        TQ_SHELL_LOG(Engine(), 3, "ZCSnapshotPane::CreateGUIControls failed.");
        throw;
    }
}

ZCSnapshotPane::~ZCSnapshotPane()
{
    m_BlinkTimer.Stop();
    m_HotImages.RemoveAll();
    // The menu is shown as a popup and belongs to no menu bar, so the pane has to delete it
    // itself.
    delete m_pContextMenu;
}

void ZCSnapshotPane::CreateGUIControls()
{
    const wxSize client = GetClientSize();
    const int width = client.GetWidth();
    const wxBitmap title = Picture(RES_IMG_SNAPPANETITLE);
    const wxBitmap buttonBackground = Picture(RES_IMG_SNAPBUTTONPANEBACKGROUND);
    const wxBitmap notesTitle = Picture(RES_IMG_SNAPNOTESTITLE);
    int y = 0;
    if (title.IsOk())
    {
        m_pTitle = new wxStaticBitmap(this, wxID_ANY, title, wxPoint(0, 0), title.GetSize());
        y = title.GetHeight();
    }
    // Without the background picture the panel still gets a size, since the height of the grid
    // below is worked out from it.
    const wxSize panelSize = buttonBackground.IsOk() ? buttonBackground.GetSize() : wxSize(234, 78);
    m_pButtonPanel = new wxPanel(this, ID_BUTTONPANEL, wxPoint(0, y), panelSize, wxBORDER_NONE);
    if (buttonBackground.IsOk())
        m_pButtonBackground = new wxStaticBitmap(m_pButtonPanel, wxID_ANY, buttonBackground, wxPoint(0, 0),
                                                 buttonBackground.GetSize());
    // The buttons lie over the background picture, as children of the button panel: a picture
    // control of the toolkit holds no child windows.
    wxPoint at(4, 10);
    // CreateSnapshotButton moves at.x on by the button's width plus 1, and each third button
    // starts a new row. With buttons of 74 by 19, x runs 4, 79, 154 and y runs 10, 30, 50.
    for (int i = 0; i < 9; ++i)
    {
        CreateSnapshotButton(kButtons[i].id, kButtons[i].word, at);
        if (i % 3 == 2)
        {
            at.x = 4;
            at.y += m_pButtons[i]->GetSize().GetHeight() + 1;
        }
    }
    m_PropagateOn = Picture(RES_IMG_PROPAGATEBUTTON_ON);
    m_PropagateOff = Picture(RES_IMG_PROPAGATEBUTTON_OFF);
    m_PropagateBlink = Picture(RES_IMG_PROPAGATEBUTTON_BLINK);
    GetButton(ID_PROPAGATE)->ToggleButton(true, false, wxNullBitmap, wxNullBitmap);
    y += panelSize.GetHeight();

    const wxBitmap hot1 = Picture(RES_IMG_HOT[0]);
    const wxSize hotSize = hot1.IsOk() ? hot1.GetSize() : wxSize(16, 16);
    // The first picture sets the size for the whole list. The pictures are added in slot order
    // because the renderer uses the hot slot directly as the image index.
    m_HotImages.Create(hotSize.GetWidth(), hotSize.GetHeight(), true, 8);
    for (const char* name : RES_IMG_HOT)
        m_HotImages.Add(Picture(name));

    const int titleHeight = title.IsOk() ? title.GetHeight() : 0;
    const int notesTitleHeight = notesTitle.IsOk() ? notesTitle.GetHeight() : 0;
    // The grid gets what the titles, the button panel and the 150 pixel note field leave over. A
    // client height of 700 with titles of 20 each and a panel of 78 gives 700 - 20 - 20 - 78 - 150
    // = 432; the floor of 16 is one row. The sizer stretches the grid later, as it alone has
    // proportion 1.
    const int gridHeight =
        std::max(client.GetHeight() - titleHeight - notesTitleHeight - panelSize.GetHeight() - 150, 16);
    m_pGrid = new ZCSnapshotGrid(this, ID_GRID, &m_HotImages, wxPoint(0, y),
                                 wxSize(std::max(width - 10, 60), gridHeight));
    m_pGrid->SetDefaultCellBackgroundColour(SNAPSHOT_LIST_BACK_COLOR);
    m_pGrid->SetDefaultCellFont(
        wxFont(wxFontInfo(tq_snapshots::ScaledPoints(11)).Family(wxFONTFAMILY_SWISS).FaceName("Arial")));

    if (notesTitle.IsOk())
        m_pNotesTitle =
            new wxStaticBitmap(this, wxID_ANY, notesTitle, wxDefaultPosition, notesTitle.GetSize());
    m_pNotes = new CKillFocusInformer(this, ID_NOTES, kNotesHint, wxDefaultPosition,
                                      wxSize(std::max(width - 10, 60), 150), wxTE_MULTILINE | wxBORDER_SIMPLE,
                                      wxDefaultValidator, "notes");
    m_pNotes->SetDefaultStyle(wxTextAttr(wxNullColour, SNAPSHOT_NOTE_BACK_COLOR));
    m_pNotes->SetBackgroundColour(SNAPSHOT_NOTE_BACK_COLOR);
    // No snapshot is chosen yet, so there is nothing a typed note could belong to.
    m_pNotes->Enable(false);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (m_pTitle != nullptr)
        sizer->Add(m_pTitle, 0, wxEXPAND);
    sizer->Add(m_pButtonPanel, 0, wxEXPAND);
    sizer->Add(m_pGrid, 1, wxEXPAND);
    if (m_pNotesTitle != nullptr)
        sizer->Add(m_pNotesTitle, 0, wxEXPAND);
    sizer->Add(m_pNotes, 0, wxEXPAND);
    SetSizer(sizer);

    // The list is filled before the menu exists. UpdateHotItemFont then just records each style in
    // m_HotItalic, and BuildContextMenu applies the recorded styles to the new items.
    UpdateSnapshotList();
    BuildContextMenu();
}

// Places the button at pos and moves pos on to the next place in the row; the caller handles the
// change of row. The button is filed under the index its id has in kButtons, which GetButton
// relies on.
void ZCSnapshotPane::CreateSnapshotButton(int id, const wxString& word, wxPoint& pos)
{
    const wxBitmap on = Picture(wxString::Format(RES_IMG_SNAPBUTTON_ON_FORMAT, word));
    const wxBitmap off = Picture(wxString::Format(RES_IMG_SNAPBUTTON_OFF_FORMAT, word));
    auto* button = new CCustomButton(m_pButtonPanel, id, wxString(), pos,
                                     on.IsOk() ? on.GetSize() : wxSize(74, 19), wxBORDER_NONE, true);
    button->SetImages(off, on);
    for (int i = 0; i < 9; ++i)
        if (kButtons[i].id == id)
            m_pButtons[i] = button;
    pos.x += button->GetSize().GetWidth() + 1;
}

// Returns null for an id outside kButtons, and also for a button that has not been created yet.
CCustomButton* ZCSnapshotPane::GetButton(int id) const
{
    for (int i = 0; i < 9; ++i)
        if (kButtons[i].id == id)
            return m_pButtons[i];
    return nullptr;
}

// The order of the items counts: UpdateSnapshotList puts the None item back by its position, not
// by its id.
void ZCSnapshotPane::BuildContextMenu()
{
    m_pContextMenu = new wxMenu;
    m_pContextMenu->Append(ID_MNU_STORE, "Store");
    m_pContextMenu->Append(ID_MNU_STOREAS, "Store As...");
    m_pContextMenu->Append(ID_MNU_RECALL, "Recall");
    m_pContextMenu->Append(ID_MNU_CUT, "Cut");
    m_pContextMenu->Append(ID_MNU_COPY, "Copy");
    m_pContextMenu->Append(ID_MNU_PASTE, "Paste");
    m_pContextMenu->Append(ID_MNU_DUPLICATE, "Duplicate");
    m_pContextMenu->Append(ID_MNU_DELETE, "Delete");
    m_pContextMenu->Append(ID_MNU_IMPORT, "Import...");
    m_pContextMenu->Append(ID_MNU_RENAME, "Rename");
    m_pContextMenu->Append(ID_MNU_MOVE, "Move Snapshot(s) To...");
    m_pContextMenu->AppendSeparator();
    m_pContextMenu->Append(ID_MNU_HOTHEADING, "Set As Hot Snapshot:");
    m_pContextMenu->Append(ID_MNU_HOTNONE, "   None");
    for (int slot = 0; slot < 8; ++slot)
        m_pContextMenu->Append(ID_MNU_HOT1 + slot, wxString::Format("   Hot Snapshot %d", slot + 1));
    // The hot items' styles as the last rebuild left them.
    for (int slot = 0; slot < 8; ++slot)
        UpdateHotItemFont(slot, m_HotItalic[slot] ? 93 : 90);
}

void ZCSnapshotPane::SetItemEnabled(int id, bool enable)
{
    // wxMenu asserts when asked to enable an id it does not hold, so the item is looked up first.
    if (m_pContextMenu != nullptr && m_pContextMenu->FindItem(id) != nullptr)
        m_pContextMenu->Enable(id, enable);
}

// A weight of 93 makes the item italic, which marks a hot slot in use; other values make it plain.
// The markup is set straight on the GTK label inside the menu item, leaving the wx item's own text
// unchanged.
void ZCSnapshotPane::UpdateHotItemFont(int hotSlot, int weight)
{
    if (hotSlot < 0 || hotSlot > 7)
        return;
    const bool italic = weight == 93;
    // Recorded before the item is looked up, so the style is remembered even while there is no
    // menu or no usable label.
    m_HotItalic[hotSlot] = italic;
    wxMenuItem* item = m_pContextMenu != nullptr ? m_pContextMenu->FindItem(ID_MNU_HOT1 + hotSlot) : nullptr;
    if (item == nullptr || item->GetMenuItem() == nullptr)
        return;
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(item->GetMenuItem()));
    if (label == nullptr || !GTK_IS_LABEL(label))
        return;
    // This text replaces the visible label, so it has to match the one given to the item in
    // BuildContextMenu.
    const wxString text = wxString::Format("   Hot Snapshot %d", hotSlot + 1);
    if (italic)
        gtk_label_set_markup(GTK_LABEL(label), ("<i>" + text + "</i>").utf8_str());
    else
        gtk_label_set_markup(GTK_LABEL(label), text.utf8_str());
}

bool ZCSnapshotPane::IsHotItemItalic(int hotSlot) const
{
    return hotSlot >= 0 && hotSlot < 8 && m_HotItalic[hotSlot];
}

// Rebuilds the whole list from the engine with one read per slot. Callers use it after a change
// instead of patching single rows, so what is shown matches the stored state.
void ZCSnapshotPane::UpdateSnapshotList()
{
    if (m_pGrid == nullptr)
        return;
    m_pGrid->SetBoldItem(-1);
    if (m_pContextMenu != nullptr)
    {
        wxMenuItem* none = m_pContextMenu->Remove(ID_MNU_HOTNONE);
        // Position 13 comes from the menu's layout: eleven commands at 0 to 10, the separator at
        // 11 and the heading at 12. An item added above the heading shifts this number.
        if (none != nullptr)
            m_pContextMenu->Insert(13, none);
    }
    // All eight items go back to plain first; the loop below turns italic just those whose slot a
    // snapshot still holds.
    for (int slot = 0; slot < 8; ++slot)
        UpdateHotItemFont(slot, 90);
    const int current = tq_snapshots::CurrentSnapshot();
    // Batching holds back the repaints that up to a thousand cell changes and mark updates would
    // otherwise cause.
    m_pGrid->BeginBatch();
    for (int row = 0; row < ZCSnapshotGrid::kRows; ++row)
    {
        // The row's old mark goes first, so a snapshot that is no longer hot loses it. If slot 2
        // moved from row 10 to row 5, row 5 takes the slot in its turn, and row 10 then finds
        // nothing of its own left to clear.
        m_pGrid->SetHotSnapshotItem(row, -1);
        ZCTQ_SNAPSHOT_INFO info;
        // The result can be ignored: a failed read leaves the record cleared, so the row shows as
        // empty.
        tq_snapshots::ReadSnapshot(row, info, "TQCGetSnapshotInfo() failed, Error retrieving snapshot info");
        if (info.occupied)
        {
            info.name[sizeof info.name - 1] = '\0';
            if (row == current)
                m_pGrid->SetBoldItem(row);
            if (info.hotNumber >= 0 && info.hotNumber < 8)
            {
                m_pGrid->SetHotSnapshotItem(row, info.hotNumber);
                UpdateHotItemFont(info.hotNumber, 93);
            }
            m_pGrid->SetCellValue(row, 1, TQFieldText(info.name));
        }
        else
            m_pGrid->SetCellValue(row, 1, kEmpty);
    }
    m_pGrid->EndBatch();
    m_pGrid->ForceRefresh();
}

// Blanks the display without touching the engine. The cells become truly empty, not the <Empty>
// text that UpdateSnapshotList writes for a free slot.
void ZCSnapshotPane::ClearSnapshotList()
{
    if (m_pGrid == nullptr)
        return;
    m_pGrid->SetBoldItem(-1);
    m_pGrid->ClearHotSnapshotItems();
    for (int slot = 0; slot < 8; ++slot)
        UpdateHotItemFont(slot, 90);
    m_pGrid->ClearGrid();
}

void ZCSnapshotPane::SelectSnapshot(int row)
{
    if (m_pGrid == nullptr || row < 0 || row >= ZCSnapshotGrid::kRows)
        return;
    // The grid must hold the new selection before UpdateNotesArea runs, because that method goes
    // by the grid's selection rather than by its argument. Passing false drops the earlier
    // selection.
    m_pGrid->SelectRow(row, false);
    SetSelectedItemForCopy(row);
    UpdateNotesArea(row);
}

// Selects whole rows, first and last included. A range outside the grid or in reverse order is
// ignored, not clamped. The kind of item to copy is judged by the first row alone.
void ZCSnapshotPane::SelectSnapshots(int first, int last)
{
    if (m_pGrid == nullptr || first < 0 || last >= ZCSnapshotGrid::kRows || first > last)
        return;
    m_pGrid->SelectBlock(first, 0, last, 1, false);
    SetSelectedItemForCopy(first);
    UpdateNotesArea(first);
}

void ZCSnapshotPane::ClearSelection()
{
    if (m_pGrid != nullptr)
        m_pGrid->ClearSelection();
}

void ZCSnapshotPane::ReallyClearSelection()
{
    ClearSelection();
}

void ZCSnapshotPane::MakeSnapshotVisible(int row)
{
    if (m_pGrid != nullptr && row >= 0 && row < ZCSnapshotGrid::kRows)
        m_pGrid->MakeCellVisible(row, 0);
}

void ZCSnapshotPane::SetFocusOnSnapshot()
{
    if (m_pGrid == nullptr)
        return;
    // The grid's keys move on from the selected row, not from wherever its cursor was left.
    wxArrayInt rows;
    m_pGrid->GetSelectedSnapshots(rows, true);
    if (!rows.empty() && m_pGrid->GetGridCursorRow() != rows[0])
    {
        // Moving the cursor sends a selection event, and OnSnapshotSelected answers it by
        // selecting that single row. A selection of several rows therefore has to be made again
        // afterwards.
        m_pGrid->SetGridCursor(rows[0], 1);
        if (rows.size() > 1)
            SelectSnapshots(rows[0], rows.back());
    }
    m_pGrid->SetFocus();
}

void ZCSnapshotPane::GetSelectedSnapshots(wxArrayInt& rows, bool sorted) const
{
    if (m_pGrid != nullptr)
        m_pGrid->GetSelectedSnapshots(rows, sorted);
}

int ZCSnapshotPane::GetSelectedSnapshotsCount() const
{
    wxArrayInt rows;
    GetSelectedSnapshots(rows, false);
    return static_cast<int>(rows.size());
}

bool ZCSnapshotPane::IsMultipleSelected() const
{
    return m_pGrid != nullptr && m_pGrid->IsMultipleSelected();
}

// True when the rows follow one another without a gap and at least one of them is in use. Rows 4,
// 5, 6 with just 5 in use pass; rows 4 and 6 fail, and so does an empty selection. Sorting first
// lets a comparison with the previous row find a gap.
bool ZCSnapshotPane::IsSnapshotSelectionContiguous() const
{
    wxArrayInt rows;
    GetSelectedSnapshots(rows, true);
    if (rows.empty())
        return false;
    bool occupied = false;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (i > 0 && rows[i] != rows[i - 1] + 1)
            return false;
        // Once one used slot is found the engine is not asked again, though the check for gaps
        // goes on.
        if (!occupied)
            occupied = InUse(rows[i], kInUseFailed);
    }
    return occupied;
}

// Tells the rack container whether the row offers snapshots to copy. An empty slot, or one whose
// query failed, is reported as the empty kind.
void ZCSnapshotPane::SetSelectedItemForCopy(int row)
{
    const bool used = InUse(row, kInUseFailed);
    if (m_pFrame != nullptr && m_pFrame->m_pRackContainer != nullptr)
        m_pFrame->m_pRackContainer->SetSelectedItemForCopy(used ? ZCClipboardType_Snapshots
                                                                : ZCClipboardType_Empty);
}

// Writes an edited note to m_nNoteSnapshot, the snapshot it was typed for, and not to the row
// selected now. Without an edit it does nothing, so callers can run it freely before replacing the
// text.
void ZCSnapshotPane::StorePendingNote()
{
    if (!m_bNoteEdited || m_pNotes == nullptr)
        return;
    // Cleared before the checks, so an edit whose snapshot is gone is dropped and a failed write
    // is not tried again.
    m_bNoteEdited = false;
    if (m_nNoteSnapshot < 0 || m_nNoteSnapshot >= ZCSnapshotGrid::kRows ||
        !InUse(m_nNoteSnapshot, kNoteInUseFailed))
        return;
    wxString text = m_pNotes->GetValue();
    if (text.length() > kNoteLimit)
        text.Truncate(kNoteLimit);
    if (TQCSetSnapshotNote(Engine(), m_nNoteSnapshot, text.utf8_str()) != 0)
        TQ_SHELL_LOG(Engine(), 3, "TQCSetSnapshotNote() failed,Error in Storing Snapshot note");
}

// The grid's selection decides: the argument counts just when no row is selected, and -1 then
// means no snapshot. With several rows it shows the fixed text and returns early, leaving Delete,
// Recall and Duplicate as they were.
void ZCSnapshotPane::UpdateNotesArea(int row)
{
    if (m_pNotes == nullptr)
        return;
    wxArrayInt rows;
    GetSelectedSnapshots(rows, false);
    if (rows.size() > 1)
    {
        DisableUserNote(kMultiple);
        return;
    }
    if (rows.size() == 1)
        row = rows[0];
    ZCTQ_SNAPSHOT_INFO info;
    std::memset(&info, 0, sizeof info);
    if (row != -1)
        tq_snapshots::ReadSnapshot(row, info, "TQCGetSnapshotInfo() failed,Error retrieving snapshot info");
    const bool occupied = info.occupied;
    if (occupied)
    {
        info.note[sizeof info.note - 1] = '\0';
        ShowSnapshotNote(TQFieldText(info.note));
        // Set after ShowSnapshotNote, which resets the owner to -1; in the other order, later
        // edits would have no snapshot to go to.
        m_nNoteSnapshot = row;
    }
    else
    {
        ShowSnapshotNote(kNotesHint);
        m_pNotes->Enable(false);
    }
    for (int id : {ID_DELETE, ID_RECALL, ID_DUPLICATE})
        if (GetButton(id) != nullptr)
            GetButton(id)->Enable(occupied);
}

void ZCSnapshotPane::ShowSnapshotNote(const wxString& text)
{
    if (m_pNotes == nullptr)
        return;
    // A note the user changed belongs to the snapshot it was written for, whatever shows next.
    StorePendingNote();
    m_nNoteSnapshot = -1;
    // SetValue sends a text event just as typing does. With the flag off, OnNotesChange ignores
    // it, so showing a note does not count as editing it.
    m_bNotesMarkDirty = false;
    m_pNotes->Enable(false);
    m_pNotes->Enable(true);
    if (m_pNotes->GetValue() != text)
        m_pNotes->SetValue(text);
    m_bNotesMarkDirty = true;
}

void ZCSnapshotPane::DisableUserNote(const wxString& text)
{
    // ShowSnapshotNote leaves the field enabled, so it can be disabled only after the call.
    ShowSnapshotNote(text);
    m_pNotes->Enable(false);
}

void ZCSnapshotPane::ClearSnapshotNote()
{
    if (m_pNotes == nullptr)
        return;
    // Any pending edit has to be saved while its text is still in the field and its owner is still
    // known.
    StorePendingNote();
    m_nNoteSnapshot = -1;
    m_bNotesMarkDirty = false;
    m_pNotes->Clear();
    m_bNotesMarkDirty = true;
}

void ZCSnapshotPane::GetCurrentUserNote(wxString& text) const
{
    text = m_pNotes != nullptr ? m_pNotes->GetValue() : wxString();
}

void ZCSnapshotPane::OnNotesChange(wxCommandEvent&)
{
    if (!m_bNotesMarkDirty || m_pNotes == nullptr)
        return;
    // The engine keeps 1,023 characters of a note.
    const wxString text = m_pNotes->GetValue();
    if (text.length() > kNoteLimit)
    {
        m_bNotesMarkDirty = false;
        // ChangeValue sends no text event. The cursor goes to the end because replacing the text
        // loses its place.
        m_pNotes->ChangeValue(text.Left(kNoteLimit));
        m_pNotes->SetInsertionPointEnd();
        m_bNotesMarkDirty = true;
    }
    m_bNoteEdited = true;
    // The engine hears of the change at once, while the text itself waits for StorePendingNote.
    TQCSetSnapshotDirty(Engine(), true, false);
}

// Saves the note when the user leaves the field with exactly one row selected. With none or
// several the edit stays pending, and the next call that shows or clears a note stores it.
void ZCSnapshotPane::OnNotesKillFocus(wxCommandEvent&)
{
    wxArrayInt rows;
    GetSelectedSnapshots(rows, false);
    if (rows.size() != 1 || rows[0] < 0 || rows[0] >= ZCSnapshotGrid::kRows)
        return;
    if (InUse(rows[0], kNoteInUseFailed))
        StorePendingNote();
    else if (m_pNotes != nullptr)
        m_pNotes->Enable(false);
}

void ZCSnapshotPane::OnClose(wxCloseEvent&)
{
    Hide();
}

void ZCSnapshotPane::SendFrameCommand(int id, wxClientData* data)
{
    TQWxSendCustomEvent(m_pFrame, wxEVT_COMMAND_MENU_SELECTED, id, data);
}

void ZCSnapshotPane::StoreClicked(wxCommandEvent&)
{
    SendFrameCommand(CMD_STORE);
}

void ZCSnapshotPane::StoreAsClicked(wxCommandEvent&)
{
    SendFrameCommand(CMD_STOREAS);
}

// One menu item serves two commands, and its label tells them apart: PrepareContextMenu names it
// Store Here on an empty slot. The frame then gets that text as client data.
void ZCSnapshotPane::MnuStoreAsClicked(wxCommandEvent&)
{
    wxMenuItem* item = m_pContextMenu != nullptr ? m_pContextMenu->FindItem(ID_MNU_STOREAS) : nullptr;
    if (item != nullptr && item->GetItemLabelText() == kStoreHere)
    {
        // This object ends with the block, so the frame has to read it during the send and must
        // not keep the pointer.
        wxStringClientData data(kStoreHere);
        SendFrameCommand(CMD_STOREAS, &data);
    }
    else
        SendFrameCommand(CMD_STOREAS);
}

// Serves both the button and the menu item. Exactly one selected row is recalled; none or several
// bring an alert instead.
void ZCSnapshotPane::RecallButtonClicked(wxCommandEvent&)
{
    wxArrayInt rows;
    GetSelectedSnapshots(rows, true);
    if (m_pFrame == nullptr)
        return;
    if (rows.size() >= 2)
        m_pFrame->ShowAlertBasedOnOperationMode(
            "Cannot recall multiple selected snapshots. Please select a single snapshot to recall.",
            "Recalling multiple snapshots is not allowed.");
    else if (rows.size() == 1)
        m_pFrame->DoRecallSnapshot(rows[0], false);
    else
        m_pFrame->ShowAlertBasedOnOperationMode("Please select a snapshot.", wxString());
}

// A double click recalls the row, but on an empty slot it does nothing and shows no alert.
void ZCSnapshotPane::SnapshotListItemActivated(wxGridEvent& event)
{
    const int row = event.GetRow();
    if (row >= 0 && row < ZCSnapshotGrid::kRows && InUse(row, kInUseFailed) && m_pFrame != nullptr)
        m_pFrame->DoRecallSnapshot(row, false);
}

void ZCSnapshotPane::NextClicked(wxCommandEvent&)
{
    if (m_pFrame != nullptr)
        m_pFrame->DoRecallNext();
}

void ZCSnapshotPane::PrevClicked(wxCommandEvent&)
{
    if (m_pFrame != nullptr)
        m_pFrame->DoRecallPrev();
}

void ZCSnapshotPane::DuplicateClicked(wxCommandEvent&)
{
    if (GetSelectedSnapshotsCount() > 0)
        SendFrameCommand(CMD_DUPLICATE);
}

void ZCSnapshotPane::DeleteClicked(wxCommandEvent&)
{
    if (GetSelectedSnapshotsCount() == 0)
        return;
    // The selected kind is set before the command goes out, so it is already in place when the
    // frame handles the delete.
    if (m_pFrame != nullptr && m_pFrame->m_pRackContainer != nullptr)
        m_pFrame->m_pRackContainer->SetSelectedItemForCopy(ZCClipboardType_Snapshots);
    SendFrameCommand(CMD_DELETE);
}

void ZCSnapshotPane::CutClicked(wxCommandEvent&)
{
    SendFrameCommand(CMD_CUT);
}

void ZCSnapshotPane::CopyClicked(wxCommandEvent&)
{
    SendFrameCommand(CMD_COPY);
}

void ZCSnapshotPane::PasteClicked(wxCommandEvent&)
{
    SendFrameCommand(CMD_PASTE);
}

void ZCSnapshotPane::ImportClicked(wxCommandEvent&)
{
    if (m_pFrame != nullptr)
        m_pFrame->ImportSnapshot();
}

void ZCSnapshotPane::MoveSnapshotTo(wxCommandEvent& event)
{
    if (m_pFrame == nullptr)
        return;
    // The menu event is reused under the frame's own command id and handled before ProcessEvent
    // returns.
    event.SetId(CMD_MOVE);
    m_pFrame->GetEventHandler()->ProcessEvent(event);
}

void ZCSnapshotPane::RenameMenuClicked(wxCommandEvent&)
{
    if (m_pFrame == nullptr || m_pGrid == nullptr)
        return;
    // The rename applies to the row the menu was opened on, which need not be where the grid's
    // cursor is.
    const int row = m_nRightClickedRow;
    if (row < 0 || row >= ZCSnapshotGrid::kRows || !InUse(row, kNoteInUseFailed))
    {
        m_pFrame->ShowAlertBasedOnOperationMode("Empty Snapshots are not editable.", wxString());
        return;
    }
    m_pGrid->EnableEditing(true);
    if (!m_pGrid->MakeEditable(row, 1))
        m_pFrame->ShowAlertBasedOnOperationMode("An error occurred: This text field is not editable.",
                                                wxString());
}

// Runs after the grid has accepted the edit, so the cell already holds the typed text. The
// engine's name changes only through DoRenameSnapshot.
void ZCSnapshotPane::SnapshotRenamed(wxGridEvent& event)
{
    if (m_pFrame == nullptr || m_pGrid == nullptr)
        return;
    const int row = event.GetRow();
    if (event.GetCol() == 0)
    {
        m_pFrame->ShowAlertBasedOnOperationMode("Index values are not editable.", wxString());
        // Reading the list again puts back the cell that the edit changed.
        UpdateSnapshotList();
        return;
    }
    bool used = false;
    if (TQCIsSnapshotInUse(Engine(), row, &used) != 0)
    {
        TQ_SHELL_LOG(Engine(), 3, kInUseFailed);
        return;
    }
    if (!used)
        m_pFrame->ShowAlertBasedOnOperationMode("Empty Snapshots are not editable.", wxString());
    else
    {
        wxString name = m_pGrid->GetCellValue(row, 1);
        name.Trim(true).Trim(false);
        if (name.empty())
        {
            m_pFrame->ShowAlertBasedOnOperationMode(
                "Please provide a valid name: An empty name is not allowed.", wxString());
            return;
        }
        m_pFrame->DoRenameSnapshot(row, name);
    }
    // The shown name is taken from the engine again, so a refused rename or an edited empty slot
    // gets its old text back.
    UpdateSnapshotList();
}

void ZCSnapshotPane::OnSnapshotSelected(wxGridEvent& event)
{
    SelectSnapshot(event.GetRow());
    // Selecting a cell ends the state in which names can be edited; MakeEditable switches it on
    // again after its own cursor move.
    if (m_pGrid != nullptr)
        m_pGrid->EnableEditing(false);
    event.Skip();
}

// Handles growing selections; events for deselected ranges are ignored. The event's rows are
// joined with the grid's selection in a set, so a row in both counts once: rows 3 and 4 selected
// plus a range of 4 to 6 gives four rows.
void ZCSnapshotPane::OnRangeSelected(wxGridRangeSelectEvent& event)
{
    if (!event.Selecting())
        return;
    wxArrayInt rows;
    GetSelectedSnapshots(rows, false);
    std::set<int> all(rows.begin(), rows.end());
    for (int row = event.GetTopRow(); row <= event.GetBottomRow(); ++row)
        all.insert(row);
    if (all.size() > 1)
        DisableUserNote(kMultiple);
    event.Skip();
}

// Gets note, selection and menu items ready for a right click and returns false when there is no
// menu to show. The row is recorded even then, so rename and hot assignment see the invalid value
// and refuse it.
bool ZCSnapshotPane::PrepareContextMenu(int row)
{
    m_nRightClickedRow = row;
    if (row < 0 || row >= ZCSnapshotGrid::kRows || m_pGrid == nullptr || m_pContextMenu == nullptr)
        return false;
    ZCTQ_SNAPSHOT_INFO info;
    tq_snapshots::ReadSnapshot(row, info, kReadFailed);
    if (info.occupied)
    {
        info.note[sizeof info.note - 1] = '\0';
        ShowSnapshotNote(TQFieldText(info.note));
        m_nNoteSnapshot = row;
    }
    else
    {
        ClearSnapshotNote();
        m_pNotes->Enable(false);
    }
    // A click inside the selection keeps the other selected rows, so the menu can act on them all;
    // a click outside replaces the selection with this row.
    if (m_pGrid->IsInSelection(row, 0) || m_pGrid->IsInSelection(row, 1))
        m_pGrid->SelectRow(row, true);
    else
        m_pGrid->SelectRow(row, false);
    if (m_pFrame != nullptr && m_pFrame->m_pRackContainer != nullptr)
        m_pFrame->m_pRackContainer->SetSelectedItemForCopy(ZCClipboardType_Snapshots);

    const int hotIds[] = {ID_MNU_HOTHEADING, ID_MNU_HOTNONE};
    if (IsMultipleSelected())
    {
        // The general rules come first because they would enable Recall, Rename and the hot items
        // again; the loops below then switch off what makes sense for a single snapshot.
        EnableMenuItemsForUsedSnapshot(info);
        for (int id : {ID_MNU_STORE, ID_MNU_STOREAS, ID_MNU_RECALL, ID_MNU_RENAME, ID_MNU_IMPORT})
            SetItemEnabled(id, false);
        for (int id : hotIds)
            SetItemEnabled(id, false);
        for (int id = ID_MNU_HOT1; id <= ID_MNU_HOT8; ++id)
            SetItemEnabled(id, false);
    }
    else
    {
        const int current = tq_snapshots::CurrentSnapshot();
        // Plain Store is offered only on the current snapshot; other slots are reached through
        // Store As or Store Here.
        SetItemEnabled(ID_MNU_STORE, row == current);
        m_pContextMenu->SetLabel(ID_MNU_STOREAS, info.occupied ? "Store As..." : kStoreHere);
        for (int id :
             {ID_MNU_STOREAS, ID_MNU_RECALL, ID_MNU_DUPLICATE, ID_MNU_DELETE, ID_MNU_RENAME, ID_MNU_IMPORT})
            SetItemEnabled(id, true);
        for (int id : hotIds)
            SetItemEnabled(id, true);
        for (int id = ID_MNU_HOT1; id <= ID_MNU_HOT8; ++id)
            SetItemEnabled(id, true);
        // Comes last to narrow what was just enabled: on an empty slot it turns off Recall,
        // Duplicate, Delete, Rename and the hot items. Store Here and Import are not on its list
        // and stay available.
        EnableMenuItemsForUsedSnapshot(info);
    }
    return true;
}

void ZCSnapshotPane::SnapshotListItemRightClicked(wxGridEvent& event)
{
    if (PrepareContextMenu(event.GetRow()))
        PopupMenu(m_pContextMenu);
}

void ZCSnapshotPane::EnableMenuItemsForUsedSnapshot(const ZCTQ_SNAPSHOT_INFO& info)
{
    const bool occupied = info.occupied;
    for (int id :
         {ID_MNU_RECALL, ID_MNU_DUPLICATE, ID_MNU_DELETE, ID_MNU_RENAME, ID_MNU_HOTHEADING, ID_MNU_HOTNONE})
        SetItemEnabled(id, occupied);
    for (int id = ID_MNU_HOT1; id <= ID_MNU_HOT8; ++id)
        SetItemEnabled(id, occupied);
    const bool editKindSnapshots =
        m_pFrame != nullptr && m_pFrame->m_pRackContainer != nullptr &&
        m_pFrame->m_pRackContainer->m_nSelectedItemForCopy == ZCClipboardType_Snapshots;
    if (!occupied)
    {
        SetItemEnabled(ID_MNU_COPY, false);
        SetItemEnabled(ID_MNU_CUT, false);
    }
    else if (editKindSnapshots)
    {
        SetItemEnabled(ID_MNU_COPY, true);
        SetItemEnabled(ID_MNU_CUT, true);
    }
    ZCClipboardType content = ZCClipboardType_Empty;
    // A failed query counts as an empty clipboard, which leaves Paste disabled.
    if (TQCGetClibroadContentType(Engine(), &content) != 0)
        content = ZCClipboardType_Empty;
    SetItemEnabled(ID_MNU_PASTE, content == ZCClipboardType_Snapshots);
    SetItemEnabled(ID_MNU_MOVE, IsSnapshotSelectionContiguous());
}

// Handles None and the eight hot items for the row that was right-clicked, then rebuilds the list
// so that marks and menu styles follow the engine.
void ZCSnapshotPane::SetSnapshotAsHot(wxCommandEvent& event)
{
    const int id = event.GetId();
    const int hotSlot = id - ID_MNU_HOT1;
    const int row = m_nRightClickedRow;
    if (id >= ID_MNU_HOT1 && id <= ID_MNU_HOT8)
    {
        ZCTQ_SNAPSHOT_INFO clicked;
        tq_snapshots::ReadSnapshot(row, clicked, kReadFailed);
        clicked.name[sizeof clicked.name - 1] = '\0';
        // Looks through the slots for one that already holds this hot number and asks before
        // taking it over. Any answer but Yes ends the method with nothing changed.
        for (int n = 0; n < ZCSnapshotGrid::kRows; ++n)
        {
            ZCTQ_SNAPSHOT_INFO other;
            if (!tq_snapshots::ReadSnapshot(n, other, kReadFailed) || !other.occupied ||
                other.hotNumber != hotSlot)
                continue;
            other.name[sizeof other.name - 1] = '\0';
            const wxString question = "Are you sure you want to set " + TQFieldText(clicked.name) +
                                      " as Hot Snapshot " + wxString::Format(" %d ", hotSlot + 1) +
                                      " and remove previous assignment to " + TQFieldText(other.name) + " ? ";
            if (TQWxMsgBox(question, "Zefra Trelliq", wxYES_NO | wxICON_QUESTION, this) != wxYES)
                return;
        }
    }
    // The event table's range runs to 6040, one past the last hot item, so the id is checked again
    // here along with the row.
    if (id < ID_MNU_HOTNONE || id > ID_MNU_HOT8 || row < 0 || row >= ZCSnapshotGrid::kRows)
        return;
    // For the None item hotSlot is -1 here, since 6031 - 6032 = -1.
    if (TQCSetHotSnapshot(Engine(), hotSlot, row) != 0)
        TQ_SHELL_LOG(Engine(), 3, "TQCSetHotSnapshot() failed,Error storing hot snapshot info");
    UpdateSnapshotList();
}

void ZCSnapshotPane::SetPropagateImages(const wxBitmap& normal, const wxBitmap& pressed)
{
    CCustomButton* button = GetButton(ID_PROPAGATE);
    if (button != nullptr)
    {
        button->SetImages(normal, pressed);
        button->ToggleButton(true, false, wxNullBitmap, wxNullBitmap);
    }
}

// Brings the button in line with two values: operation mode 1 disables it and mode 0 enables it,
// while a failed read or another mode leaves that as it was. Unless the mode is 1, a propagate
// mode of 8 switches it on and starts the blinking.
void ZCSnapshotPane::UpdatePropagateButtonState()
{
    CCustomButton* button = GetButton(ID_PROPAGATE);
    if (button == nullptr)
        return;
    int mode = -1;
    const bool read = TQCGetOperationMode(Engine(), &mode) == 0;
    if (read && mode == 1)
        button->Enable(false);
    else
    {
        if (read && mode == 0)
            button->Enable(true);
        if (gpTheApp != nullptr && gpTheApp->m_nPropagateMode == 8)
        {
            m_BlinkTimer.Start(500);
            button->SetToggleState(true);
            return;
        }
    }
    // The remaining cases share this reset. The phase returns to false so that the next blinking
    // begins with the blink picture.
    button->SetToggleState(false);
    m_BlinkTimer.Stop();
    SetPropagateImages(m_PropagateOff, m_PropagateOn);
    m_bBlinkPhase = false;
}

// Each tick swaps the picture, so at 500 ms a full blink takes one second.
void ZCSnapshotPane::OnTimer(wxTimerEvent&)
{
    if (m_bBlinkPhase)
    {
        m_bBlinkPhase = false;
        SetPropagateImages(m_PropagateOff, m_PropagateOff);
    }
    else
    {
        m_bBlinkPhase = true;
        SetPropagateImages(m_PropagateOff, m_PropagateBlink);
    }
}

void ZCSnapshotPane::OnPropogateOnOffToggle(wxCommandEvent&)
{
    CCustomButton* button = GetButton(ID_PROPAGATE);
    const bool on = button != nullptr && button->GetToggleState();
    if (on)
        ClearSelection();
    if (m_pFrame != nullptr)
        m_pFrame->SetPropagateMode(on);
    // The button is set from the application's mode, not from the click, so it goes back to off if
    // the frame did not switch propagation on.
    UpdatePropagateButtonState();
}

// The event table, one entry a line (the formatter would chain them).
// clang-format off
wxBEGIN_EVENT_TABLE(ZCSnapshotPane, wxPanel)
    EVT_CLOSE(ZCSnapshotPane::OnClose)
    EVT_MENU(ID_MNU_STORE, ZCSnapshotPane::StoreClicked)
    EVT_COMMAND(ID_STORE, wxEVT_CUSTOMBUTTON_CLICKED, ZCSnapshotPane::StoreClicked)
    EVT_MENU(ID_MNU_STOREAS, ZCSnapshotPane::MnuStoreAsClicked)
    EVT_COMMAND(ID_STOREAS, wxEVT_CUSTOMBUTTON_CLICKED, ZCSnapshotPane::StoreAsClicked)
    EVT_MENU(ID_MNU_RECALL, ZCSnapshotPane::RecallButtonClicked)
    EVT_COMMAND(ID_RECALL, wxEVT_CUSTOMBUTTON_CLICKED, ZCSnapshotPane::RecallButtonClicked)
    EVT_MENU(ID_MNU_DUPLICATE, ZCSnapshotPane::DuplicateClicked)
    EVT_COMMAND(ID_DUPLICATE, wxEVT_CUSTOMBUTTON_CLICKED, ZCSnapshotPane::DuplicateClicked)
    EVT_MENU(ID_MNU_DELETE, ZCSnapshotPane::DeleteClicked)
    EVT_COMMAND(ID_DELETE, wxEVT_CUSTOMBUTTON_CLICKED, ZCSnapshotPane::DeleteClicked)
    EVT_COMMAND(ID_NEXT, wxEVT_CUSTOMBUTTON_CLICKED, ZCSnapshotPane::NextClicked)
    EVT_COMMAND(ID_PREVIOUS, wxEVT_CUSTOMBUTTON_CLICKED, ZCSnapshotPane::PrevClicked)
    EVT_MENU(ID_MNU_RENAME, ZCSnapshotPane::RenameMenuClicked)
    EVT_GRID_CELL_RIGHT_CLICK(ZCSnapshotPane::SnapshotListItemRightClicked)
    EVT_GRID_CELL_LEFT_DCLICK(ZCSnapshotPane::SnapshotListItemActivated)
    EVT_GRID_CELL_CHANGED(ZCSnapshotPane::SnapshotRenamed)
    EVT_GRID_SELECT_CELL(ZCSnapshotPane::OnSnapshotSelected)
    EVT_GRID_RANGE_SELECT(ZCSnapshotPane::OnRangeSelected)
    EVT_MENU_RANGE(ID_MNU_HOTNONE, 6040, ZCSnapshotPane::SetSnapshotAsHot)
    EVT_COMMAND(ID_PROPAGATE, wxEVT_CUSTOMBUTTON_TOGGLECHANGED, ZCSnapshotPane::OnPropogateOnOffToggle)
    EVT_TIMER(ID_BLINKTIMER, ZCSnapshotPane::OnTimer)
    EVT_TEXT(ID_NOTES, ZCSnapshotPane::OnNotesChange)
    EVT_COMMAND(ID_NOTES, wxEVT_CHILD_KILL_FOCUS, ZCSnapshotPane::OnNotesKillFocus)
    EVT_MENU(ID_MNU_CUT, ZCSnapshotPane::CutClicked)
    EVT_MENU(ID_MNU_COPY, ZCSnapshotPane::CopyClicked)
    EVT_MENU(ID_MNU_PASTE, ZCSnapshotPane::PasteClicked)
    EVT_MENU(ID_MNU_IMPORT, ZCSnapshotPane::ImportClicked)
    EVT_COMMAND(ID_IMPORT, wxEVT_CUSTOMBUTTON_CLICKED, ZCSnapshotPane::ImportClicked)
    EVT_MENU(ID_MNU_MOVE, ZCSnapshotPane::MoveSnapshotTo)
wxEND_EVENT_TABLE()
