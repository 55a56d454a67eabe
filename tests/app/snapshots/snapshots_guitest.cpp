// The snapshot grid, the snapshot pane, the store-as, import and move dialogs, the status bar and the
// frame's alerts, in the main window's stand-in with the real engine and its session store; engine
// failures come from the interposer, boxes are answered by the dialog seam.
#include "tests/app/TQAppBench.h"
#include "tests/app/support/TQWorkspaceTest.h"

#include "app/controls/CCustomButton.h"
#include "app/controls/CCustomGauge.h"
#include "app/controls/CCustomSpinCtrl.h"
#include "app/controls/CKillFocusInformer.h"
#include "app/base/TQGuiUtilities.h"
#include "app/shell/TrelliqFrm.h"
#include "app/snapshots/CImportSnapshotDlg.h"
#include "app/snapshots/CStoreAsSnapDlg.h"
#include "app/snapshots/ZCMoveSnapshotDlg.h"
#include "app/snapshots/ZCSnapshotGrid.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/windows/CLEDBitmapWin.h"
#include "app/windows/CStatusBar.h"
#include "app/workspace/CTrelliqContainer.h"
#include "engineapi/TQCApi.h"
#include "tests/app/interposer/TQInterposer.h"
#include "tests/app/support/TQTestFrame.h"
#include "tests/support/TQDialogSeam.h"

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/xrc/xmlres.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Drives the snapshot windows as a user would, by handing events to the real widgets, and then
// reads both the widgets and the engine. A typical test stores snapshots in the engine, has the
// pane read them with UpdateSnapshotList, sends a command and checks what changed. Rows, snapshot
// numbers and hot slots count from 0, while the texts shown count from 1, so snapshot 4 reads
// 0005. An interposer script stays in force until it is replaced, which is why tests reset it and
// TearDown does so before anything else. Commands sent on to the frame are caught by a handler
// bound in SetUp and kept in m_Commands in the order of their arrival.
tq_app_test::AppEnvironment*& env = tq_app_test::TQFrameTest::Environment();

// One menu command as it reached the frame. The text is copied out during the handler, since the
// event need not outlive it, and stays empty when the command carried none.
struct Seen
{
    int id = 0;
    std::string data;
};

class Snapshots : public tq_app_test::TQFrameTest
{
protected:
    void SetUp() override
    {
        TQFrameTest::SetUp();
        // A fatal failure in the base's SetUp only returns from that function. Without this test
        // the lines below would go on to use a frame that may not exist.
        if (HasFatalFailure())
            return;
        env->App().m_nPropagateMode = 1;
        ClearAll();
        // Handlers bound at run time are tried before the frame's event table, and this one does
        // not call Skip, so the commands are recorded and go no further: no dialog opens behind a
        // test.
        Frame().Bind(wxEVT_COMMAND_MENU_SELECTED,
                     [this](wxCommandEvent& e)
                     {
                         Seen seen;
                         seen.id = e.GetId();
                         // The cast gives null both for a command without a payload and for a
                         // payload of another type.
                         if (auto* data = dynamic_cast<wxStringClientData*>(e.GetClientObject()))
                             seen.data = data->GetData().ToStdString();
                         m_Commands.push_back(seen);
                     });
        Pane().Show();
        Frame().Layout();
        // Pixels are read from the display in some tests, so the frame must really be on the
        // screen before a body starts.
        ASSERT_TRUE(tq_app_test::PumpUntil([this] { return Frame().IsShownOnScreen(); }));
        // Comes after ClearAll, so that the pane starts from the emptied engine.
        Pane().UpdateSnapshotList();
    }
    void TearDown() override
    {
        // The script goes first: a call still made to fail could upset the clearing that follows.
        TQInterposerSetScript("");
        ClearAll();
        TQFrameTest::TearDown();
    }

    // This and the shortcuts below follow their pointers unchecked, so they may be used only once
    // SetUp has gone through.
    TrelliqFrm& Frame() const { return m_Frame->Frame(); }
    ZCSnapshotPane& Pane() const { return *Frame().m_pSnapshotPane; }
    ZCSnapshotGrid& Grid() const { return *Pane().GetGrid(); }
    CStatusBar& Bar() const { return *Frame().m_pStatusBar; }
    wxMenu& Menu() const { return *Pane().GetContextMenu(); }

    void ClearAll()
    {
        tq_app_test::ClearStoredSnapshots(Engine());
        // The current snapshot is kept apart from the stored ones; left set, it would still give
        // the next test a bold row.
        TQCClearCurrentSnapshot(Engine());
    }
    void Store(int number, const char* name, const char* note = "")
    {
        // In a helper, ASSERT leaves only the helper. The failure is recorded, but the calling
        // test runs on.
        ASSERT_EQ(TQCAddNewSnapshot(Engine(), number, name, note, false), 0) << number;
    }
    ZCTQ_SNAPSHOT_INFO Info(int number) const
    {
        ZCTQ_SNAPSHOT_INFO info;
        // Zeroed first, so that fields the engine does not fill in read as 0 or as empty text
        // instead of stray memory.
        std::memset(&info, 0, sizeof info);
        TQCGetSnapshotInfo(Engine(), number, &info);
        return info;
    }
    int HotHolder(int slot) const
    {
        // Starts at -2 because -1 is a real answer, a free slot; a call that wrote nothing can
        // thus be told apart.
        int number = -2;
        TQCGetSnapshotNumberForHotSnapshot(Engine(), slot, &number);
        return number;
    }
    static std::string Record()
    {
        std::string text(1 << 20, '\0');
        const int n = TQInterposerRecord(&text[0], static_cast<int>(text.size()));
        // A negative count, or one that reaches the buffer's size of 1048576, yields an empty
        // text; a count of 40 leaves the first 40 characters.
        text.resize(n >= 0 && size_t(n) < text.size() ? size_t(n) : 0);
        return text;
    }
    void MenuCommand(wxWindow* target, int id)
    {
        wxCommandEvent event(wxEVT_COMMAND_MENU_SELECTED, id);
        event.SetEventObject(target);
        // Runs the handler before returning, so its effects can be checked on the next line. The
        // menu itself is bypassed, and a disabled item does not stop the command.
        target->GetEventHandler()->ProcessEvent(event);
    }
    void ButtonEvent(wxEventType type, CCustomButton* button)
    {
        ASSERT_NE(button, nullptr);
        TQWxSendCustomEvent(button, type, button->GetId(), nullptr);
    }
    std::string GtkLabelMarkup(int id) const
    {
        wxMenuItem* item = Menu().FindItem(id);
        // The italic style is visible only in GTK's own label, which is the child of the menu
        // item's widget. gtk_label_get_label returns the text with its markup, so a held slot
        // reads as <i>...</i>.
        GtkWidget* label = item != nullptr ? gtk_bin_get_child(GTK_BIN(item->GetMenuItem())) : nullptr;
        return label != nullptr && GTK_IS_LABEL(label) ? gtk_label_get_label(GTK_LABEL(label)) : "";
    }

    std::vector<Seen> m_Commands;
};

// Draws one cell of the grid through its renderer into a bitmap of the cell's size.
wxImage DrawCell(ZCSnapshotGrid& grid, int row, int col, bool selected)
{
    const wxRect cell(0, 0, grid.GetColSize(col), grid.GetRowSize(row));
    wxBitmap bitmap(cell.width, cell.height, 24);
    wxMemoryDC dc(bitmap);
    // The attribute comes with a reference counted for the caller, which the DecRef below gives
    // back.
    wxGridCellAttr* attr = grid.GetOrCreateCellAttr(row, col);
    grid.GetSnapshotRenderer()->Draw(grid, *attr, dc, cell, row, col, selected);
    attr->DecRef();
    // The bitmap has to leave the device context before it is converted.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The display's pixel once painting has caught up: the loop runs until the pixel shows the colour
// wanted, or for 3 s.
wxColour ShownPixel(wxWindow* window, int x, int y, const wxColour& wanted)
{
    window->Refresh();
    // The result of the wait is not used: after a timeout the colour really shown is returned, and
    // the caller's comparison then reports both colours.
    tq_app_test::PumpUntil([&] { return Pixel(tq_app_test::Shot(window), x, y) == wanted; }, 3000);
    return Pixel(tq_app_test::Shot(window), x, y);
}

} // namespace

// Colours in failure messages as their red, green and blue.
void PrintTo(const wxColour& colour, std::ostream* out)
{
    *out << colour.GetAsString(wxC2S_CSS_SYNTAX).ToStdString();
}

namespace
{

TEST_F(Snapshots, GridKeepsOneRowPerHotSlotAndRefusesOutOfRange)
{
    ZCSnapshotGrid& grid = Grid();
    grid.ClearHotSnapshotItems();
    EXPECT_TRUE(grid.SetHotSnapshotItem(10, 2));
    // A slot has one holder: row 20 takes slot 2 and row 10 is left without a slot.
    EXPECT_TRUE(grid.SetHotSnapshotItem(20, 2));
    EXPECT_EQ(grid.GetHotSnapshotItem(2), 20);
    EXPECT_EQ(grid.GetSnapshotRenderer()->GetHotSlotOfRow(10), -1);
    // A row has one slot: moving row 20 to slot 5 frees slot 2.
    EXPECT_TRUE(grid.SetHotSnapshotItem(20, 5));
    EXPECT_EQ(grid.GetHotSnapshotItem(2), -1);
    EXPECT_EQ(grid.GetHotSnapshotItem(5), 20);

    const struct
    {
        int row;
        // Valid rows end at 999 and valid slots at 7, so 1000 and 8 are the first values past the
        // end. On the low side -2 is tried, because -1 as a slot means "none" and is accepted
        // below.
        int slot;
    } refused[] = {{1000, 0}, {-2, 0}, {3, 8}, {3, -2}};
    for (const auto& c : refused)
        EXPECT_FALSE(grid.SetHotSnapshotItem(c.row, c.slot)) << c.row << " " << c.slot;
    EXPECT_EQ(grid.GetHotSnapshotItem(5), 20);
    // Slot -1 takes the row out of whichever slot it holds.
    EXPECT_TRUE(grid.SetHotSnapshotItem(20, -1));
    EXPECT_EQ(grid.GetHotSnapshotItem(5), -1);

    EXPECT_TRUE(grid.SetBoldItem(4));
    EXPECT_FALSE(grid.SetBoldItem(1000));
    EXPECT_FALSE(grid.SetBoldItem(-2));
    // The two refused calls have left the earlier row in place.
    EXPECT_EQ(grid.GetBoldItem(), 4);
    EXPECT_FALSE(grid.SetSnapshotName(4, ""));
}

TEST_F(Snapshots, GridSelectionAndArrowKeys)
{
    ZCSnapshotGrid& grid = Grid();
    grid.SelectBlock(3, 0, 5, 1, false);
    // The last argument adds to the selection instead of replacing it, so rows 3 to 5 and row 9
    // are now selected, with a gap between them.
    grid.SelectBlock(9, 0, 9, 1, true);
    wxArrayInt rows;
    EXPECT_TRUE(grid.GetSelectedSnapshots(rows, true));
    EXPECT_EQ(std::vector<int>(rows.begin(), rows.end()), (std::vector<int>{3, 4, 5, 9}));
    EXPECT_TRUE(grid.IsMultipleSelected());

    // Left and Right move the cursor by rows here, not by columns: from row 7 they lead to 6 and
    // 8.
    const struct
    {
        int key;
        int from;
        int to;
    } keys[] = {{WXK_RIGHT, 7, 8}, {WXK_LEFT, 7, 6}};
    for (const auto& k : keys)
    {
        grid.SetGridCursor(k.from, 1);
        wxKeyEvent press(wxEVT_KEY_DOWN);
        press.m_keyCode = k.key;
        press.SetEventObject(&grid);
        // Sent straight to the grid's handler, so the test does not depend on which window has the
        // keyboard focus.
        grid.GetEventHandler()->ProcessEvent(press);
        EXPECT_EQ(grid.GetGridCursorRow(), k.to) << k.key;
    }
}

TEST_F(Snapshots, GridDrawsNumbersCurrentAndHotRows)
{
    ZCSnapshotGrid& grid = Grid();
    grid.SetBoldItem(1);
    grid.SetHotSnapshotItem(2, 0);
    grid.SetCellValue(1, 1, "Current");
    grid.SetCellValue(2, 1, "Hot");

    // The number column: a blank and four digits, drawn like the same text in the grid's font.
    for (int row : {0, 999})
    {
        // The first and the last row stand for the whole column: they read " 0001" and " 1000".
        const wxImage drawn = DrawCell(grid, row, 0, false);
        wxBitmap expected(drawn.GetWidth(), drawn.GetHeight(), 24);
        {
            // The inner block ends the device context before the bitmap is turned into an image.
            wxMemoryDC dc(expected);
            dc.SetBackground(wxBrush(grid.GetDefaultCellBackgroundColour()));
            dc.Clear();
            dc.SetFont(grid.GetDefaultCellFont());
            dc.SetTextForeground(grid.GetDefaultCellTextColour());
            dc.DrawText(wxString::Format(" %04d", row + 1), 0, 2);
        }
        const wxImage want = expected.ConvertToImage();
        int differing = 0;
        // Counts differing pixels and compares the sum once, so a wrong cell gives one failure
        // with a number instead of hundreds.
        for (int y = 0; y < want.GetHeight(); ++y)
            for (int x = 0; x < want.GetWidth(); ++x)
                differing += Pixel(want, x, y) != Pixel(drawn, x, y);
        EXPECT_EQ(differing, 0) << row;
    }

    // Row 1 of the cell lies above the text, which starts at 2, so the pixel shows the background
    // alone: one colour for the current snapshot, another for ordinary rows.
    EXPECT_EQ(Pixel(DrawCell(grid, 1, 0, false), 30, 1), wxColour(80, 159, 189));
    EXPECT_EQ(Pixel(DrawCell(grid, 0, 0, false), 30, 1), wxColour(190, 190, 190));
    // The bold name is wider in ink than the same name drawn plainly.
    grid.SetCellValue(3, 1, "Current");
    auto ink = [](const wxImage& image)
    {
        int dark = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                dark += image.GetRed(x, y) < 100;
        return dark;
    };
    EXPECT_GT(ink(DrawCell(grid, 1, 1, false)), ink(DrawCell(grid, 3, 1, false)));

    // A hot row's name cell is red with its mark at the right end, also while selected.
    const wxImage hot = DrawCell(grid, 2, 1, false);
    EXPECT_EQ(Pixel(hot, 40, 1), wxColour(255, 84, 72));
    const wxImage mark = Pane().GetHotImages().GetBitmap(0).ConvertToImage();
    for (bool selected : {false, true})
    {
        const wxImage cell = DrawCell(grid, 2, 1, selected);
        // The mark is flush with the right edge: in a cell 150 wide, a mark 16 wide would start at
        // 134, and the pixel compared would be at 142.
        const int left = cell.GetWidth() - mark.GetWidth();
        EXPECT_EQ(Pixel(cell, left + 8, 8), Pixel(mark, 8, 8)) << selected;
    }
    // While selected, the row gives up its red background but keeps the mark.
    EXPECT_NE(Pixel(DrawCell(grid, 2, 1, true), 40, 1), wxColour(255, 84, 72));
}

TEST_F(Snapshots, GridToolTipOnlyForANameWiderThanItsColumn)
{
    ZCSnapshotGrid& grid = Grid();
    grid.SetCellValue(0, 1, "Intro");
    grid.SetCellValue(1, 1, wxString('W', 60));
    wxWindow* cells = grid.GetGridWindow();
    // The row with the long name comes first, so the second step shows that an earlier tip is
    // taken away again and not merely that none was set.
    for (int row : {1, 0})
    {
        wxMouseEvent motion(wxEVT_MOTION);
        motion.m_x = 40;
        // Four pixels into the wanted row: with rows 20 high, row 1 is hit at 24.
        motion.m_y = grid.GetRowSize(0) * row + 4;
        motion.SetEventObject(cells);
        cells->GetEventHandler()->ProcessEvent(motion);
        EXPECT_EQ(cells->GetToolTipText(), row == 1 ? wxString('W', 60) : wxString()) << row;
    }
}

TEST_F(Snapshots, PaneRebuildShowsEngineState)
{
    for (int row : {0, 500, 999})
        EXPECT_EQ(Grid().GetCellValue(row, 1), "<Empty>") << row;
    EXPECT_EQ(Grid().GetBoldItem(), -1);
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_FALSE(Pane().IsHotItemItalic(slot));

    Store(2, "Intro");
    Store(4, "Verse");
    // The engine keeps 63 bytes of a name: here the last character is cut in two and is left out.
    Store(6, (std::string(62, 'E') + "\xC3\xA9").c_str());
    // Recalling makes snapshot 4 the current one, and that is what turns its row bold.
    ASSERT_EQ(TQCRecallSnapshot(Engine(), 4), 0);
    // The slot comes first, then the snapshot: slot 0 is given to snapshot 2.
    ASSERT_EQ(TQCSetHotSnapshot(Engine(), 0, 2), 0);
    Pane().UpdateSnapshotList();
    EXPECT_EQ(Grid().GetCellValue(2, 1), "Intro");
    EXPECT_EQ(Grid().GetCellValue(6, 1), wxString(std::string(62, 'E')));
    EXPECT_EQ(Grid().GetBoldItem(), 4);
    EXPECT_EQ(Grid().GetHotSnapshotItem(0), 2);
    EXPECT_TRUE(Pane().IsHotItemItalic(0));
    EXPECT_EQ(GtkLabelMarkup(6032), "<i>   Hot Snapshot 1</i>");
    EXPECT_EQ(GtkLabelMarkup(6033), "   Hot Snapshot 2");
    EXPECT_EQ(Menu().FindItemByPosition(13)->GetId(), 6031);

    // An unreadable record counts as empty and is logged; the rebuild goes on.
    TQInterposerSetScript("TQCGetSnapshotInfo 3 return 1\n");
    // The script fails the third read of a record. The rebuild reads from number 0 up, so this is
    // snapshot 2, "Intro", and the rows after it must still be filled.
    Pane().UpdateSnapshotList();
    EXPECT_EQ(Grid().GetCellValue(2, 1), "<Empty>");
    EXPECT_EQ(Grid().GetCellValue(4, 1), "Verse");
}

TEST_F(Snapshots, ContextMenuFollowsRowSelectionAndClipboard)
{
    Store(2, "Intro");
    Store(3, "Verse");
    ASSERT_EQ(TQCRecallSnapshot(Engine(), 2), 0);
    Pane().UpdateSnapshotList();

    const struct
    {
        const char* what;
        int first, last, extra; // the selection before the click (-1: none)
        int row;
        bool clipboard;
        // Null leaves the label unchecked, as in the cases with several rows selected.
        const char* storeAs;
        // In these cases copying follows the clicked row: it is off on empty row 4 at the end of
        // block 2 to 4, and on for occupied row 2 although empty row 5 is selected too. Moving
        // needs one unbroken run, so rows 2 and 5 together rule it out.
        bool store, recall, rename, copy, paste, hot, move, import;
    } cases[] = {
        {"current occupied", -1, -1, -1, 2, false, "Store As...", true, true, true, true, false, true, true,
         true},
        {"empty", -1, -1, -1, 7, false, "Store Here", false, false, false, false, false, false, false, true},
        {"inside a block", 2, 3, -1, 3, false, nullptr, false, false, false, true, false, false, true, false},
        {"block ending empty", 2, 4, -1, 4, false, nullptr, false, false, false, false, false, false, true,
         false},
        {"two apart", 2, 2, 5, 2, false, nullptr, false, false, false, true, false, false, false, false},
        {"other, clipboard", -1, -1, -1, 3, true, "Store As...", false, true, true, true, true, true, true,
         true},
    };
    // The order matters: copying fills the engine's clipboard and nothing here empties it, so the
    // one case that expects Paste to be enabled has to come last.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.clipboard)
        {
            int numbers[] = {2};
            ASSERT_EQ(TQCCopySnapshotsToClipboard(Engine(), 1, numbers), 0);
        }
        // Each case sets up its own selection; the one left by the case before would change which
        // items are enabled.
        Pane().ClearSelection();
        if (c.first >= 0)
            Pane().SelectSnapshots(c.first, c.last);
        // Adds a row away from the block, which makes the selection a broken one.
        if (c.extra >= 0)
            Grid().SelectBlock(c.extra, 0, c.extra, 1, true);
        ASSERT_TRUE(Pane().PrepareContextMenu(c.row));
        if (c.storeAs != nullptr)
        {
            EXPECT_EQ(Menu().GetLabel(6019), c.storeAs);
        }
        EXPECT_EQ(Menu().IsEnabled(6018), c.store);
        EXPECT_EQ(Menu().IsEnabled(6020), c.recall);
        EXPECT_EQ(Menu().IsEnabled(6027), c.rename);
        EXPECT_EQ(Menu().IsEnabled(6024), c.copy);
        EXPECT_EQ(Menu().IsEnabled(6023), c.copy);
        EXPECT_EQ(Menu().IsEnabled(6025), c.paste);
        EXPECT_EQ(Menu().IsEnabled(6034), c.hot);
        EXPECT_EQ(Menu().IsEnabled(6031), c.hot);
        EXPECT_EQ(Menu().IsEnabled(6028), c.move);
        EXPECT_EQ(Menu().IsEnabled(6026), c.import);
        EXPECT_EQ(Pane().GetRightClickedRow(), c.row);
    }
    EXPECT_FALSE(Pane().PrepareContextMenu(-1));
}

TEST_F(Snapshots, HotSnapshotAssignmentAsksBeforeTakingASlot)
{
    Store(4, "Chorus");
    Store(6, "Bridge");
    ASSERT_EQ(TQCSetHotSnapshot(Engine(), 2, 6), 0);
    Pane().UpdateSnapshotList();
    for (int mode : {0, 1})
    {
        SCOPED_TRACE(mode);
        TQCSetOperationMode(Engine(), mode);
        // The pass before ended by freeing slot 2, so each mode has to give it back to snapshot 6
        // before the question can arise.
        ASSERT_EQ(TQCSetHotSnapshot(Engine(), 2, 6), 0);
        ASSERT_TRUE(Pane().PrepareContextMenu(4));
        {
            TQDialogSeam seam;
            seam.Answer("Zefra Trelliq", wxID_NO);
            // The items for the hot slots start at 6032 for slot 0, so 6034 is slot 2, which the
            // question calls Hot Snapshot 3.
            MenuCommand(&Pane(), 6034);
            ASSERT_EQ(seam.seen().size(), 1u);
            EXPECT_EQ(seam.seen()[0].text,
                      "Are you sure you want to set Chorus as Hot Snapshot  3  and remove "
                      "previous assignment to Bridge ? ");
            // After No the slot still belongs to the snapshot that held it.
            EXPECT_EQ(HotHolder(2), 6);
        }
        {
            TQDialogSeam seam;
            seam.Answer("Zefra Trelliq", wxID_YES);
            // A delay of 0 does not change what the call does, but leaves it in the record that is
            // searched below.
            TQInterposerSetScript("TQCSetHotSnapshot * delay 0\n");
            MenuCommand(&Pane(), 6034);
            EXPECT_EQ(seam.seen().size(), 1u);
            // The call must carry slot 2 and snapshot 4 in this order.
            EXPECT_NE(Record().find("start TQCSetHotSnapshot 1 - 2 4"), std::string::npos) << Record();
            TQInterposerSetScript("");
            EXPECT_EQ(HotHolder(2), 4);
            EXPECT_EQ(Info(4).hotNumber, 2);
            EXPECT_EQ(Grid().GetHotSnapshotItem(2), 4);
            // On screen: the name cell of 0005 red.
            Pane().ClearSelection();
            // Scrolled to the top, because the position of the pixel below is worked out from row
            // 0.
            Grid().MakeCellVisible(0, 0);
            const wxColour hot(255, 84, 72);
            // The point lies 20 pixels into the name column and one pixel below the top edge of
            // row 4, which is four row heights down.
            EXPECT_EQ(ShownPixel(Grid().GetGridWindow(), Grid().GetColSize(0) + 20,
                                 Grid().GetRowSize(0) * 4 + 1, hot),
                      hot);
        }
        {
            // The clicked snapshot holds the slot already: the question still comes.
            TQDialogSeam seam;
            seam.Answer("Zefra Trelliq", wxID_YES);
            MenuCommand(&Pane(), 6034);
            ASSERT_EQ(seam.seen().size(), 1u);
            EXPECT_NE(seam.seen()[0].text.find("remove previous assignment to Chorus"), std::string::npos);
        }
        {
            // No answer is prepared, because giving up a slot must not bring up a question.
            TQDialogSeam seam;
            MenuCommand(&Pane(), 6031);
            EXPECT_TRUE(seam.seen().empty());
            EXPECT_EQ(Info(4).hotNumber, -1);
            EXPECT_EQ(Grid().GetHotSnapshotItem(2), -1);
        }
    }
}

TEST_F(Snapshots, NotesGoToTheSnapshotTheyWereWrittenFor)
{
    Store(4, "Chorus", "old four");
    Store(8, "Bridge", "old eight");
    ASSERT_EQ(TQCRecallSnapshot(Engine(), 4), 0);
    // Both start with values the engine must overwrite, so the check for false cannot pass on a
    // call that wrote nothing.
    bool changed = true;
    int current = -1;
    ASSERT_EQ(TQCGetCurrentSnapshot(Engine(), &current, &changed), 0);
    // The later check that the text marks the snapshot as changed is worth something only if it
    // was unchanged here.
    ASSERT_FALSE(changed);

    Pane().SelectSnapshot(4);
    CKillFocusInformer* notes = Pane().GetNotesArea();
    EXPECT_TRUE(notes->IsEnabled());
    EXPECT_EQ(notes->GetValue(), "old four");
    notes->SetValue("new four");
    // Typing alone already marks the current snapshot as changed; the note itself is stored only
    // when the focus leaves.
    ASSERT_EQ(TQCGetCurrentSnapshot(Engine(), &current, &changed), 0);
    EXPECT_TRUE(changed);

    // The selection moves before the focus leaves: the note still goes to 0005.
    Pane().SelectSnapshot(8);
    // Stands for the area losing the focus. Row 8 is selected by now, so the pane must have
    // remembered which snapshot the text belongs to instead of asking the grid.
    TQWxSendCustomEvent(&Pane(), wxEVT_CHILD_KILL_FOCUS, notes->GetId(), nullptr);
    EXPECT_STREQ(Info(4).note, "new four");
    EXPECT_STREQ(Info(8).note, "old eight");
    EXPECT_EQ(notes->GetValue(), "old eight");

    // Leaving the area with one occupied row stores the text, cut to what the engine keeps.
    notes->SetValue(wxString('n', 1100));
    TQWxSendCustomEvent(&Pane(), wxEVT_CHILD_KILL_FOCUS, notes->GetId(), nullptr);
    // Of the 1100 characters set, 1023 come back.
    EXPECT_EQ(std::strlen(Info(8).note), 1023u);

    // Several rows: nothing is stored; the area says so and is disabled.
    Pane().SelectSnapshots(4, 8);
    EXPECT_EQ(notes->GetValue(), "Multiple Snapshots Selected");
    EXPECT_FALSE(notes->IsEnabled());
    // Without a guard this would store the words "Multiple Snapshots Selected" as somebody's note.
    TQWxSendCustomEvent(&Pane(), wxEVT_CHILD_KILL_FOCUS, notes->GetId(), nullptr);
    EXPECT_STREQ(Info(4).note, "new four");

    // A shift selection from the grid itself says so too; a single row afterwards shows its note.
    Pane().SelectSnapshot(4);
    // Made on the grid and not through the pane, which therefore has to learn of it from the grid.
    Grid().SelectBlock(4, 0, 8, 1, false);
    EXPECT_EQ(notes->GetValue(), "Multiple Snapshots Selected");
    EXPECT_FALSE(notes->IsEnabled());
    Pane().SelectSnapshot(4);
    EXPECT_EQ(notes->GetValue(), "new four");
    EXPECT_TRUE(notes->IsEnabled());

    // An empty slot shows the hint, disabled.
    Pane().SelectSnapshot(5);
    EXPECT_EQ(notes->GetValue(), "Add any snapshot specific information here");
    EXPECT_FALSE(notes->IsEnabled());

    // A failing store is logged and changes nothing.
    Pane().SelectSnapshot(4);
    notes->SetValue("lost");
    TQInterposerSetScript("TQCSetSnapshotNote * return 1\n");
    TQWxSendCustomEvent(&Pane(), wxEVT_CHILD_KILL_FOCUS, notes->GetId(), nullptr);
    // The failure ends here, so that the check reads what the engine kept from before.
    TQInterposerSetScript("");
    EXPECT_STREQ(Info(4).note, "new four");
}

TEST_F(Snapshots, RefusalsReachTheUserByOperationMode)
{
    Store(4, "Chorus");
    Pane().UpdateSnapshotList();
    const struct
    {
        const char* what;
        std::function<void()> act;
        const char* message;
        // The wording for the status bar in Show mode. Null means that the full message is used
        // there as well.
        const char* shortText;
    } cases[] = {
        {"recall two",
         [this]
         {
             Pane().SelectSnapshots(3, 4);
             MenuCommand(&Pane(), 6020);
         },
         "Cannot recall multiple selected snapshots. Please select a single snapshot to recall.",
         "Recalling multiple snapshots is not allowed."},
        {"recall none",
         [this]
         {
             Pane().ClearSelection();
             MenuCommand(&Pane(), 6020);
         },
         "Please select a snapshot.", nullptr},
        {"rename empty",
         [this]
         {
             Pane().PrepareContextMenu(7);
             MenuCommand(&Pane(), 6027);
         },
         "Empty Snapshots are not editable.", nullptr},
        {"rename number column",
         [this]
         {
             // A finished edit in column 0, the numbers; renaming belongs to column 1.
             wxGridEvent edit(Grid().GetId(), wxEVT_GRID_CELL_CHANGED, &Grid(), 4, 0);
             Pane().GetEventHandler()->ProcessEvent(edit);
         },
         "Index values are not editable.", nullptr},
        {"rename to blanks",
         [this]
         {
             // Three blanks are put straight into the cell. They count as an empty name, and the
             // stored name must survive.
             Grid().SetCellValue(4, 1, "   ");
             wxGridEvent edit(Grid().GetId(), wxEVT_GRID_CELL_CHANGED, &Grid(), 4, 1);
             Pane().GetEventHandler()->ProcessEvent(edit);
         },
         "Please provide a valid name: An empty name is not allowed.", nullptr},
    };
    // Mode 0, Setup, must open a box and leave the status bar empty; mode 1, Show, must do the
    // reverse, so that no box gets in the way of a running show.
    for (int mode : {0, 1})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + (mode == 0 ? " setup" : " show"));
            TQCSetOperationMode(Engine(), mode);
            // The text of the case before would otherwise still be there, and the check for an
            // empty label would fail.
            Bar().RemoveAlert();
            TQDialogSeam seam;
            seam.Answer("Zefra Trelliq", wxID_OK, TQDialogSeam::Action(), 0);
            c.act();
            if (mode == 0)
            {
                ASSERT_EQ(seam.seen().size(), 1u);
                EXPECT_EQ(seam.seen()[0].caption, "Zefra Trelliq");
                EXPECT_EQ(seam.seen()[0].text, c.message);
                EXPECT_EQ(Bar().GetAlertArea()->GetLabel(), "");
            }
            else
            {
                EXPECT_TRUE(seam.seen().empty());
                EXPECT_EQ(Bar().GetAlertArea()->GetLabel(), c.shortText != nullptr ? c.shortText : c.message);
            }
        }
    EXPECT_STREQ(Info(4).name, "Chorus");

    // The mode unreadable: nothing shown.
    TQInterposerSetScript("TQCGetOperationMode * return 1\n");
    TQDialogSeam seam;
    Bar().RemoveAlert();
    Frame().ShowAlertBasedOnOperationMode("Please select a snapshot.", "");
    EXPECT_TRUE(seam.seen().empty());
    EXPECT_EQ(Bar().GetAlertArea()->GetLabel(), "");
}

TEST_F(Snapshots, CommandsReachTheFrame)
{
    Store(4, "Chorus");
    Pane().UpdateSnapshotList();
    Pane().SelectSnapshot(4);
    ButtonEvent(wxEVT_CUSTOMBUTTON_CLICKED, Pane().GetButton(6004));
    ButtonEvent(wxEVT_CUSTOMBUTTON_CLICKED, Pane().GetButton(6005));
    ASSERT_TRUE(Pane().PrepareContextMenu(7));
    MenuCommand(&Pane(), 6019);
    // Reset first, so that the value read after the click can only have come from the Copy button.
    Frame().m_pRackContainer->SetSelectedItemForCopy(ZCClipboardType_Empty);
    Pane().SelectSnapshot(4);
    ButtonEvent(wxEVT_CUSTOMBUTTON_CLICKED, Pane().GetButton(6008));
    EXPECT_EQ(Frame().m_pRackContainer->m_nSelectedItemForCopy, ZCClipboardType_Snapshots);
    MenuCommand(&Pane(), 6028);
    MenuCommand(&Pane(), 6024);
    std::vector<int> ids;
    for (const Seen& s : m_Commands)
        ids.push_back(s.id);
    // Six actions, six commands in the same order: buttons 6004 and 6005 give 1024 and 1025, menu
    // item 6019 gives 1025 again, button 6008 gives 1038, and the items 6028 and 6024 give 1072
    // and 1035.
    EXPECT_EQ(ids, (std::vector<int>{1024, 1025, 1025, 1038, 1072, 1035}));
    ASSERT_GE(m_Commands.size(), 3u);
    EXPECT_EQ(m_Commands[1].data, "");
    // The same command reached from the menu brings the item's label along, here "Store Here"
    // because row 7 is empty. From the button it brings no text.
    EXPECT_EQ(m_Commands[2].data, "Store Here");

    // Rename opens the grid's editor on the right-clicked row.
    ASSERT_TRUE(Pane().PrepareContextMenu(4));
    // The selection moves away after the right click, so the rename must use the row remembered by
    // the menu and not the selected one.
    Pane().SelectSnapshot(1);
    MenuCommand(&Pane(), 6027);
    EXPECT_TRUE(Grid().IsCellEditControlShown());
    EXPECT_EQ(Grid().GetGridCursorRow(), 4);
    // The editor holds 63 characters.
    wxGridCellEditor* cellEditor = Grid().GetCellEditor(4, 1);
    auto* editor = dynamic_cast<wxTextCtrl*>(cellEditor->GetControl());
    // Gives back the reference that GetCellEditor counted for the caller. The grid keeps its own,
    // so the text field stays valid.
    cellEditor->DecRef();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(gtk_entry_get_max_length(GTK_ENTRY(editor->GetHandle())), 63);
    Grid().DisableCellEditControl();

    // Rows outside the grid change nothing.
    Pane().SelectSnapshot(4);
    // Both calls are one step outside the grid, at either end, and must leave row 4 as the only
    // selected row.
    Pane().SelectSnapshot(1000);
    Pane().SelectSnapshot(-1);
    EXPECT_EQ(Pane().GetSelectedSnapshotsCount(), 1);
    EXPECT_FALSE(Pane().PrepareContextMenu(1000));
    // Follows a refused PrepareContextMenu. Row 4, right-clicked earlier, must not be used in its
    // place, so slot 0 stays free.
    MenuCommand(&Pane(), 6032);
    EXPECT_EQ(HotHolder(0), -1);
}

TEST_F(Snapshots, PropagateButtonBlinksOnlyInSetupMode)
{
    CCustomButton* button = Pane().GetButton(6011);
    ASSERT_NE(button, nullptr);
    const struct
    {
        int mode;
        int propagate;
        bool enabled, on, timer;
    } cases[] = {{1, 8, false, false, false}, {0, 8, true, true, true}, {0, 1, true, false, false}};
    // In Show mode the button is disabled even at propagate mode 8. In Setup mode it is enabled
    // both times, but only 8 switches it on and starts the timer.
    for (const auto& c : cases)
    {
        // Packs both values into one number for the failure message: 18, 8 and 1 for the three
        // cases.
        SCOPED_TRACE(c.mode * 10 + c.propagate);
        TQCSetOperationMode(Engine(), c.mode);
        env->App().m_nPropagateMode = c.propagate;
        Pane().UpdatePropagateButtonState();
        EXPECT_EQ(button->IsEnabled(), c.enabled);
        EXPECT_EQ(button->GetToggleState(), c.on);
        EXPECT_EQ(Pane().GetBlinkTimer().IsRunning(), c.timer);
    }
    // Blinking: each tick alternates the blink picture and the off picture.
    TQCSetOperationMode(Engine(), 0);
    env->App().m_nPropagateMode = 8;
    Pane().UpdatePropagateButtonState();
    const wxImage blink = wxXmlResource::Get()->LoadBitmap("SnapPropagateBlink").ConvertToImage();
    const wxImage off = wxXmlResource::Get()->LoadBitmap("SnapPropagateOff").ConvertToImage();
    for (const wxImage* shown : {&blink, &off, &blink})
    {
        // The tick is made by hand. The getter hands out a const timer while the event wants a
        // plain one, hence the cast.
        wxTimerEvent tick(const_cast<wxTimer&>(Pane().GetBlinkTimer()));
        Pane().GetEventHandler()->ProcessEvent(tick);
        EXPECT_EQ(ShownPixel(button, 2, 2, Pixel(*shown, 2, 2)), Pixel(*shown, 2, 2));
    }
    // The value belongs to the application object and not to the pane, so it is put back; as the
    // last case above shows, this also stops the blinking.
    env->App().m_nPropagateMode = 1;
    Pane().UpdatePropagateButtonState();
}

TEST_F(Snapshots, StoreAsListsEverySlotAndGuardsTheName)
{
    Store(2, "Intro");
    Store(3, "Verse");
    ASSERT_EQ(TQCRecallSnapshot(Engine(), 2), 0);
    CStoreAsSnapDlg dialog(&Frame(), 1, "Store As");
    wxListBox* list = dialog.GetSnapshotList();
    ASSERT_EQ(list->GetCount(), 1000u);
    // Numbers are shown counting from 1, and the star marks the current snapshot, here the one
    // recalled above.
    EXPECT_EQ(list->GetString(2), "0003  *  Intro");
    EXPECT_EQ(list->GetString(3), "0004     Verse");
    EXPECT_EQ(list->GetString(4), "0005    <Empty>");
    // The dialog sets a title of its own and does not keep the "Store As" it was given.
    EXPECT_EQ(dialog.GetTitle(), "Store Snapshot As");
    EXPECT_FALSE(dialog.GetStoreButton()->IsEnabled());

    dialog.SetDefaultSnapshot(3);
    // Choosing an occupied slot takes over its name, which is enough to enable the Store button.
    EXPECT_EQ(dialog.GetNameField()->GetValue(), "Verse");
    EXPECT_TRUE(dialog.GetStoreButton()->IsEnabled());
    dialog.GetNameField()->SetValue("  ");
    EXPECT_FALSE(dialog.GetStoreButton()->IsEnabled());
    dialog.SetDefaultSnapshot(4);
    // Choosing an empty slot leaves the typed name alone, so a user can enter the name first and
    // pick the slot afterwards.
    EXPECT_EQ(dialog.GetNameField()->GetValue(), "  ");
    EXPECT_FALSE(dialog.GetStoreButton()->IsEnabled());
    dialog.GetNameField()->SetValue("  Outro ");
    EXPECT_TRUE(dialog.GetStoreButton()->IsEnabled());
    wxString name;
    int slot = -2;
    dialog.GetSnapshotNameAndNumber(name, slot);
    // The blanks on both sides are cut off before the name is handed out.
    EXPECT_EQ(name, "Outro");
    EXPECT_EQ(slot, 4);

    // Over an occupied slot Setup mode asks; No keeps the dialog open, Show mode stores at once.
    dialog.SetDefaultSnapshot(2);
    for (int mode : {0, 1})
    {
        TQCSetOperationMode(Engine(), mode);
        TQDialogSeam seam;
        seam.Answer("Zefra Trelliq", wxID_NO);
        seam.ShowThenEnd("Store Snapshot As", wxID_NONE,
                         [](wxDialog& d)
                         {
                             wxCommandEvent click(wxEVT_BUTTON, 1013);
                             d.GetEventHandler()->ProcessEvent(click);
                             // After No in Setup mode the dialog is still open and has to be ended
                             // here, or ShowModal would not return. In Show mode the store has
                             // ended it already, and it must not be ended twice.
                             if (d.IsModal())
                                 d.EndModal(wxID_NONE);
                         });
        const int answer = dialog.ShowModal();
        SCOPED_TRACE(mode);
        if (mode == 0)
        {
            // The dialog itself is the first entry the seam saw and the question the second.
            ASSERT_GE(seam.seen().size(), 2u);
            EXPECT_EQ(
                seam.seen()[1].text,
                "Do you want to replace snapshot number 0003 ( Intro ) with the one you are storing ? ");
            EXPECT_EQ(answer, wxID_NONE);
        }
        else
            EXPECT_EQ(answer, wxID_OK);
    }
}

TEST_F(Snapshots, ImportFillsTheFreeSlotsAfterTheLastStored)
{
    // The other session: three snapshots, saved to its own file.
    Store(0, "Alpha", "first note");
    Store(1, "Beta");
    Store(2, "Gamma");
    const std::string other = env->Folder() / "other.tqdb";
    ASSERT_EQ(TQCSaveSession(Engine(), other.c_str(), false, ZCTQ_SESSION_FILE_FORMAT_DATABASE, true, true),
              0);
    // The three snapshots now live only in the saved file, so the next file is written from an
    // empty session.
    ClearAll();
    const std::string none = env->Folder() / "none.tqdb";
    ASSERT_EQ(TQCSaveSession(Engine(), none.c_str(), false, ZCTQ_SESSION_FILE_FORMAT_DATABASE, true, true),
              0);
    {
        void* empty = nullptr;
        // The handle filled in here stands for the other session's snapshots and is given back
        // with TQCReleaseSnapshotManagerForImport.
        ASSERT_EQ(TQCLoadSessionForImport(Engine(), &empty, none.c_str()), 0);
        CImportSnapshotDlg dialog(empty, &Frame(), 1, "Import Snapshot");
        EXPECT_EQ(dialog.GetNameList()->GetCount(), 0u);
        EXPECT_FALSE(dialog.GetImportButton()->IsEnabled());
        TQCReleaseSnapshotManagerForImport(Engine(), empty);
    }
    // Snapshot 997 becomes the last one stored, which leaves exactly two slots after it, 998 and
    // 999.
    Store(997, "Last");
    void* import = nullptr;
    ASSERT_EQ(TQCLoadSessionForImport(Engine(), &import, other.c_str()), 0);
    ASSERT_NE(import, nullptr);

    // Runs one import in a fresh dialog: choose the names, click Import, return the answer and the
    // boxes seen. Passing wxID_CANCEL as listAnswer tells the outcomes apart: wxID_CANCEL comes
    // back when the click left the dialog open, wxID_OK when the import closed it.
    auto run = [&](const std::string& script, int listAnswer, int questionAnswer, std::vector<int> chosen)
    {
        CImportSnapshotDlg dialog(import, &Frame(), 1, "Import Snapshot");
        EXPECT_EQ(dialog.GetNameList()->GetCount(), 3u);
        for (int i : chosen)
            dialog.GetNameList()->SetSelection(i);
        // SetSelection sends no event, so the one a user's click would cause is sent by hand; the
        // notes and the Import button follow it.
        wxCommandEvent select(wxEVT_LISTBOX, 1000);
        dialog.GetEventHandler()->ProcessEvent(select);
        // Set only now, after the dialog has read its list, so that the script meets the import
        // and not the opening.
        TQInterposerSetScript(script.c_str());
        TQDialogSeam seam;
        seam.Answer("Zefra Trelliq", questionAnswer);
        seam.ShowThenEnd("Import Snapshot", listAnswer,
                         [](wxDialog& d)
                         {
                             wxCommandEvent click(wxEVT_BUTTON, 1002);
                             d.GetEventHandler()->ProcessEvent(click);
                         });
        const int answer = dialog.ShowModal();
        TQInterposerSetScript("");
        // The pair holds a copy of the seam's list, because the seam ends with this call.
        return std::make_pair(answer, seam.seen());
    };

    {
        CImportSnapshotDlg dialog(import, &Frame(), 1, "Import Snapshot");
        dialog.GetNameList()->SetSelection(0);
        wxCommandEvent select(wxEVT_LISTBOX, 1000);
        dialog.GetEventHandler()->ProcessEvent(select);
        EXPECT_EQ(dialog.GetNotesField()->GetValue(), "first note");
        EXPECT_TRUE(dialog.GetImportButton()->IsEnabled());
        dialog.GetNameList()->SetSelection(2);
        dialog.GetEventHandler()->ProcessEvent(select);
        EXPECT_EQ(dialog.GetNotesField()->GetValue(), "Multiple Snapshots Selected");
    }
    // The store failing: logged, the dialog stays.
    auto failed = run("TQCGetLastSnapshotIndex * return 1\n", wxID_CANCEL, wxID_OK, {0});
    EXPECT_EQ(failed.first, wxID_CANCEL);
    EXPECT_FALSE(Info(998).occupied);

    // Three chosen, two fit: Cancel on the question imports nothing.
    auto cancelled = run("", wxID_CANCEL, wxID_CANCEL, {0, 1, 2});
    ASSERT_EQ(cancelled.second.size(), 2u);
    // Alpha and Beta would fit into 998 and 999. Gamma is left over, so only its name is in the
    // question.
    EXPECT_EQ(cancelled.second[1].text,
              "Gamma snapshot(s) could not be imported. There are no available empty "
              "snapshots slots in the currently open session.");
    EXPECT_FALSE(Info(998).occupied);

    // The first import failing leaves its slot empty; the second goes on into the next.
    auto partial = run("TQCImportSnapshot 1 return 1\n", wxID_CANCEL, wxID_OK, {0, 1, 2});
    // One snapshot that fails does not fail the whole import: the dialog still closes with OK.
    EXPECT_EQ(partial.first, wxID_OK);
    EXPECT_FALSE(Info(998).occupied);
    EXPECT_STREQ(Info(999).name, "Beta");
    EXPECT_STREQ(Info(997).name, "Last");

    // Slot 999 taken: no free slot is left after it, and the dialog stays open.
    auto full = run("", wxID_CANCEL, wxID_OK, {0});
    // Slot 998 is still empty, but only slots after the last stored snapshot count, and that is
    // now 999. The gap is not used.
    EXPECT_EQ(full.first, wxID_CANCEL);
    ASSERT_EQ(full.second.size(), 2u);
    EXPECT_EQ(full.second[1].text, "Cannot perform your request: there are no available snapshot slots.");

    // Released last, when the dialogs that used the handle are gone.
    TQCReleaseSnapshotManagerForImport(Engine(), import);
}

TEST_F(Snapshots, MoveDialogGivesTheZeroBasedTarget)
{
    for (int cancel : {0, 1})
    {
        ZCMoveSnapshotDlg dialog(&Frame(), 1, "Move Snapshot(s)");
        dialog.GetNumberField()->SetValue(12);
        TQDialogSeam seam;
        seam.ShowThenEnd("Move Snapshot(s)", wxID_NONE,
                         [cancel](wxDialog& d)
                         {
                             if (cancel)
                             {
                                 // Escape is sent as a character hook event, the form in which a
                                 // dialog sees a key before its controls do.
                                 wxKeyEvent escape(wxEVT_CHAR_HOOK);
                                 escape.m_keyCode = WXK_ESCAPE;
                                 escape.SetEventObject(&d);
                                 d.GetEventHandler()->ProcessEvent(escape);
                             }
                             else
                             {
                                 wxCommandEvent ok(wxEVT_BUTTON, 1001);
                                 d.GetEventHandler()->ProcessEvent(ok);
                             }
                         });
        const int answer = dialog.ShowModal();
        EXPECT_EQ(answer, cancel ? wxID_CANCEL : wxID_OK);
        // The field counts from 1 and the result from 0, so 12 becomes 11. A cancelled dialog
        // gives 0 and not the number typed, and callers must look at the answer before using the
        // target.
        EXPECT_EQ(dialog.GetTargetSnapshot(), cancel ? 0 : 11);
    }
}

TEST_F(Snapshots, StatusBarRowKeepsItsSlots)
{
    CCustomButton* show = Bar().GetShowConfigButton();
    const int left = show->GetPosition().x - 187;
    const wxWindow* controls[] = {show,
                                  Bar().GetSnapshotPaneButton(),
                                  Bar().GetSnapshotNameField(),
                                  Bar().GetPrevButton(),
                                  Bar().GetNextButton(),
                                  Bar().GetAlertArea()};
    // Distances from the left end of the row, in the order of the controls above. They must be the
    // same at each width, since the row moves as a whole.
    const int offsets[] = {187, 252, 342, 499, 524, 562};
    for (int wide : {1300, 1024, 800})
    {
        SCOPED_TRACE(wide);
        Bar().SetSize(wide, 31);
        // Laid out at once, so that the positions can be read without running the event loop.
        Bar().Layout();
        ASSERT_EQ(Bar().GetClientSize().GetWidth(), wide);
        const int start = Bar().GetShowConfigButton()->GetPosition().x - 187;
        // The row is 1013 wide and is centred when the bar is wider: 1300 gives 143 and 1024 gives
        // 5. At 800 it starts at 0 and runs out of view on the right instead of being squeezed.
        EXPECT_EQ(start, wide > 1013 ? (wide - 1013) / 2 : 0);
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(controls[i]->GetPosition().x - start, offsets[i]) << i;
        EXPECT_EQ(Bar().GetCPUGauge()->GetPosition().x - start, 931);
    }
    (void)left;
    EXPECT_EQ(Bar().GetTamselIndicator()->GetPosition(), wxPoint(238, 1));
    EXPECT_FALSE(Bar().GetTamselIndicator()->IsShown());
}

TEST_F(Snapshots, StatusBarCPUAndAlerts)
{
    const struct
    {
        int percent;
        bool alert;
        wxColour colour;
    } cases[] = {{75, false, wxColour(0, 255, 0)},   {76, false, wxColour(255, 255, 0)},
                 {84, false, wxColour(255, 255, 0)}, {85, true, wxColour(255, 255, 0)},
                 {99, true, wxColour(255, 255, 0)},  {100, true, wxColour(255, 0, 0)}};
    // The cases sit on both sides of each limit: green up to 75, yellow from 76, the overload
    // alert from 85, red at 100.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.percent);
        // An alert stays until it is removed, so the one from 85 would otherwise still be there
        // for the next case.
        Bar().RemoveAlert();
        Bar().ShowCPUUsage(c.percent);
        EXPECT_EQ(Bar().GetCPUGauge()->GetValue(), c.percent);
        EXPECT_EQ(Bar().GetCPUGauge()->GetDisplayTextColour(), c.colour);
        EXPECT_EQ(Bar().GetAlertArea()->GetLabel(), c.alert ? "CPU Overload!" : "");
        if (c.alert)
        {
            EXPECT_EQ(Bar().GetAlertArea()->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
            EXPECT_EQ(Bar().GetAlertArea()->GetTextColor(), wxColour(255, 0, 0));
        }
    }
    TQInterposerSetScript("TQCGetCPUUsage * return 1\n");
    Bar().RemoveAlert();
    Bar().GetCPUUsage();
    // A failed reading is shown as such on the gauge and must not be taken for an overload.
    EXPECT_EQ(Bar().GetCPUGauge()->GetDisplayText(), "ERR");
    EXPECT_EQ(Bar().GetAlertArea()->GetLabel(), "");
    TQInterposerSetScript("");

    Bar().IndicateDropout();
    EXPECT_TRUE(Bar().GetCPUGauge()->IsAlarmShown());
    wxTimerEvent dropoutOver(const_cast<wxTimer&>(Bar().GetCPUGauge()->GetAlarmTimer()));
    // The alarm's end is brought about by a timer event made by hand, so the test need not wait
    // for it.
    Bar().GetCPUGauge()->GetEventHandler()->ProcessEvent(dropoutOver);
    EXPECT_FALSE(Bar().GetCPUGauge()->IsAlarmShown());

    // Bold stays until an alert with bold off; a timer expiry or a click removes the text.
    Bar().SetStatusBarAlert("first", true, wxColour(1, 2, 3));
    Bar().SetStatusBarAlert("second", false, wxColour(4, 5, 6));
    EXPECT_EQ(Bar().GetAlertArea()->GetLabel(), "second");
    // The second alert takes the place of the first and brings the font back to normal weight as
    // well.
    EXPECT_EQ(Bar().GetAlertArea()->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_TRUE(Bar().GetAlertTimer().IsRunning());
    EXPECT_TRUE(Bar().GetAlertTimer().IsOneShot());
    wxTimerEvent expiry(const_cast<wxTimer&>(Bar().GetAlertTimer()));
    Bar().GetEventHandler()->ProcessEvent(expiry);
    EXPECT_EQ(Bar().GetAlertArea()->GetLabel(), "");
    Bar().SetStatusBarAlert("third", false, wxColour(4, 5, 6));
    ButtonEvent(wxEVT_CUSTOMBUTTON_CLICKED, Bar().GetAlertArea());
    EXPECT_EQ(Bar().GetAlertArea()->GetLabel(), "");
}

TEST_F(Snapshots, StatusBarLEDBlinksStepByStep)
{
    CLEDBitmapWin* led = Bar().GetMIDILED();
    EXPECT_FALSE(led->IsLit());
    Bar().StartBlinkingMIDILED();
    EXPECT_TRUE(led->GetBlinkTimer().IsRunning());
    EXPECT_TRUE(led->GetBlinkTimer().IsOneShot());
    // Each tick turns the light over, starting with on. The last one leaves it lit, so the check
    // after the stop shows that stopping also switches it off.
    for (bool lit : {true, false, true})
    {
        wxTimerEvent tick(const_cast<wxTimer&>(led->GetBlinkTimer()));
        led->GetEventHandler()->ProcessEvent(tick);
        EXPECT_EQ(led->IsLit(), lit);
        // The timer fires once per start, so each tick has to start it again or the blinking would
        // end after one step.
        EXPECT_TRUE(led->GetBlinkTimer().IsRunning());
    }
    Bar().StopBlinkingMIDILED();
    EXPECT_FALSE(led->IsLit());
    EXPECT_FALSE(led->GetBlinkTimer().IsRunning());
}

TEST_F(Snapshots, StatusBarNameListAndModeButton)
{
    // A name is cut at the end, without an ellipsis, to 132 pixels.
    CCustomButton* field = Bar().GetSnapshotNameField();
    const wxFont font = field->GetFont();
    auto width = [&](const wxString& text)
    {
        int w = 0, h = 0;
        field->GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
        return w;
    };
    wxString exact;
    // Builds the longest text that still fits by measuring, because the number of letters in 132
    // pixels depends on the font installed.
    while (width(exact + "i") <= 132)
        exact += "i";
    Bar().SetSnapshotName(exact);
    EXPECT_EQ(field->GetLabel(), exact);
    Bar().SetSnapshotName(exact + "WWW");
    // What is left must be an unbroken beginning of the name given; nothing is dropped from the
    // middle.
    EXPECT_TRUE((exact + "WWW").StartsWith(field->GetLabel()));
    EXPECT_LE(width(field->GetLabel()), 132);
    EXPECT_FALSE(field->GetLabel().Contains("..."));

    wxMenu none;
    // With nothing stored the menu stays empty, and the count returned says so.
    EXPECT_EQ(Bar().FillSnapshotMenu(none), 0);
    Store(0, "Opening");
    Store(2, "Intro");
    wxMenu menu;
    ASSERT_EQ(Bar().FillSnapshotMenu(menu), 2);
    // The items are numbered from 13 by their place in the menu and not by their slot: slot 0 gets
    // 13, and slot 2, the second one stored, gets 14.
    EXPECT_TRUE(menu.FindItem(13)->GetItemLabelText().StartsWith("0001 Opening"));
    EXPECT_EQ(menu.FindItem(14)->GetItemLabelText().Trim(), "0003 Intro");

    // The mode button follows the engine; a refused switch puts it back.
    TQCSetOperationMode(Engine(), 1);
    Bar().UpdateShowConfigButtonBasedOnOperationMode();
    EXPECT_TRUE(Bar().GetShowConfigButton()->GetToggleState());
    TQCSetOperationMode(Engine(), 0);
    Bar().UpdateShowConfigButtonBasedOnOperationMode();
    EXPECT_FALSE(Bar().GetShowConfigButton()->GetToggleState());
    // One click changes nothing; a double click asks for Show mode, which the application (not
    // built yet) leaves in Setup: the button shows Setup again.
    CCustomButton* button = Bar().GetShowConfigButton();
    auto mouse = [button](wxEventType type)
    {
        wxMouseEvent event(type);
        event.SetEventObject(button);
        event.m_x = 5;
        event.m_y = 5;
        // Set for the press and the double click only, as a real mouse reports the button as down
        // in just these two.
        event.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK;
        button->GetEventHandler()->ProcessEvent(event);
    };
    int toggles = 0;
    Bar().Bind(wxEventTypeTag<wxCommandEvent>(wxEVT_CUSTOMBUTTON_TOGGLECHANGED),
               [&toggles](wxCommandEvent& e) { ++toggles, e.Skip(); });
    mouse(wxEVT_ENTER_WINDOW);
    mouse(wxEVT_LEFT_DOWN);
    mouse(wxEVT_LEFT_UP);
    EXPECT_EQ(toggles, 0);
    EXPECT_FALSE(button->GetToggleState());
    mouse(wxEVT_LEFT_DCLICK);
    // A real double click ends with a release too, and the toggle must be counted once for both
    // events.
    mouse(wxEVT_LEFT_UP);
    EXPECT_EQ(toggles, 1);
    // The double click switched to Show mode; the button follows the engine.
    EXPECT_TRUE(button->GetToggleState());
    // The engine is asked as well, since the button's look alone would not show that the mode was
    // really switched.
    int mode = -1;
    TQCGetOperationMode(Engine(), &mode);
    EXPECT_EQ(mode, 1);

    // In Show mode the button shows the "ShowOn" picture.
    TQCSetOperationMode(Engine(), 1);
    Bar().UpdateShowConfigButtonBasedOnOperationMode();
    const wxImage showOn = wxXmlResource::Get()->LoadBitmap("ShowOn").ConvertToImage();
    EXPECT_EQ(ShownPixel(button, 2, 2, Pixel(showOn, 2, 2)), Pixel(showOn, 2, 2));
    TQCSetOperationMode(Engine(), 0);
}

} // namespace

TQ_MAIN_WITH_APP_ENVIRONMENT(env)
