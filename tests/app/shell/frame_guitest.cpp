// The main window on the test program's own display with the real engine: its geometry and windows
// read back from the screen, the menu bar against the table of menus as data (with and without the
// automixer), every accelerator pressed with xdotool, the recent-session store across frames
// (damaged and overfull stores too), and the frame's operations on the rack workspace.
#include "tests/app/TQAppBench.h"
#include "tests/support/TQXdotool.h"

#include "app/common/WaitMessageDlg.h"
#include "app/controls/CCustomButton.h"
#include "app/controls/CCustomScrollBar.h"
#include "app/base/TQGuiUtilities.h"
#include "app/shell/TrelliqFrm.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/windows/CStatusBar.h"
#include "app/windows/ZCTrelliqControllerStrip.h"
#include "app/windows/ZCTrelliqEscapeFullScreen.h"
#include "app/workspace/CRackPanel.h"
#include "app/workspace/CRackWrapperCntBar.h"
#include "app/workspace/ZCOverviewPanel.h"
#include "tests/app/support/TQWorkspaceTest.h"
#include "tests/support/TQDialogSeam.h"
#include "tests/support/TQTestFiles.h"

#include <wx/display.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{

using tq_app_test::TQTestFrame;
using tq_app_test::TQWorkspaceTest;

// The recent-session store as the configuration class names it in the XDG layout.
std::string RecentStore()
{
    return std::string(std::getenv("XDG_CONFIG_HOME")) + "/Zefra Preferences/Zefra Trelliq.conf";
}

class Frame : public TQWorkspaceTest
{
protected:
    TrelliqFrm& Frm() const { return m_Frame->Frame(); }
    // A fresh frame in place of the fixture's (the old one goes first, as it writes its store).
    void Remake()
    {
        m_Frame.reset();
        tq_app_test::Pump(20);
        m_Frame = std::make_unique<TQTestFrame>(App());
        ASSERT_TRUE(m_Frame->ok());
        ASSERT_TRUE(tq_app_test::PumpUntil([this] { return Frm().IsShownOnScreen(); }));
    }
    void AddRacks(int count)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(Container().AddRack(1, nullptr), 0) << i;
    }
    void Select(const std::vector<int>& slots)
    {
        View().SetAllRacksSelection(false, -1);
        for (int slot : slots)
            View().SelectRack(slot, true);
    }
};

TEST_F(Frame, GeometryAndWindows)
{
    TrelliqFrm& frame = Frm();
    EXPECT_EQ(frame.GetClientSize(), wxSize(1024, 641));
    // The first size is the smallest: a smaller one is refused.
    const wxSize first = frame.GetSize();
    EXPECT_EQ(frame.GetMinSize(), first);
    frame.SetSize(wxSize(600, 400));
    tq_app_test::Pump(50);
    EXPECT_EQ(frame.GetSize(), first);
    // Centred on the display.
    const wxRect display = wxDisplay(0u).GetGeometry();
    ASSERT_EQ(display.GetSize(), wxSize(1280, 1024));
    const wxRect at = frame.GetScreenRect();
    EXPECT_NEAR(at.x, (1280 - at.width) / 2, 1);
    EXPECT_NEAR(at.y, (1024 - at.height) / 2, 1);

    // The engine's views sit in the root control, which fills the client area under the status bar.
    ASSERT_FALSE(frame.GetChildren().empty());
    EXPECT_EQ(frame.GetChildren().front(), m_Frame->RootControl());
    EXPECT_EQ(m_Frame->RootControl()->GetRect(), wxRect(0, 0, 1024, 641));
    EXPECT_EQ(frame.m_pStatusBar->GetRect(), wxRect(0, 0, 1024, 31));
    EXPECT_EQ(frame.m_pScrolledWindow->GetRect(), wxRect(0, 31, 1005, 610));
    EXPECT_EQ(frame.m_pVScrollBar->GetRect(), wxRect(1005, 31, 19, 610));
    EXPECT_EQ(frame.m_pRackViewScrollBar->GetSize(), frame.m_pVScrollBar->GetSize());
    EXPECT_EQ(frame.m_pScrolledWindow->GetId(), 1047);
    EXPECT_EQ(frame.m_pRackContainer->GetId(), 1048);
    EXPECT_EQ(frame.m_pStatusBar->GetId(), 1044);
    EXPECT_EQ(frame.m_pSnapshotPane->GetId(), 1045);
    EXPECT_EQ(frame.m_pVScrollBar->GetId(), 6003);
    EXPECT_EQ(frame.m_pRackViewScrollBar->GetId(), 6004);
    for (wxWindow* hidden : std::vector<wxWindow*>{frame.m_pRackViewScrollBar, frame.m_pSnapshotPane,
                                                   frame.m_pControllerStrip, frame.m_pEscapeFullScreen})
        EXPECT_FALSE(hidden->IsShown()) << hidden->GetName();
    EXPECT_TRUE(frame.m_IdleTimer.IsOneShot());
    EXPECT_TRUE(frame.m_CPUTimer.IsOneShot());
    EXPECT_FALSE(frame.m_MIDILEDTimer.IsRunning());

    // The colours behind them: the frame's and the workspace's, the status bar's own.
    const wxColour bar(150, 160, 150), workspace(68, 68, 68);
    EXPECT_EQ(frame.GetBackgroundColour(), workspace);
    EXPECT_EQ(frame.m_pScrolledWindow->GetBackgroundColour(), workspace);
    EXPECT_EQ(frame.m_pRackContainer->GetBackgroundColour(), workspace);
    EXPECT_EQ(frame.m_pStatusBar->GetBackgroundColour(), bar);
    // On screen, read back: the status bar's 31 rows across the top and the workspace below it are
    // what the frame shows there (nothing lies over them, nothing is shifted).
    ASSERT_TRUE(tq_app_test::PumpUntil(
        [&]
        {
            const wxImage all = tq_app_test::Shot(&frame);
            return all.GetSubImage(wxRect(0, 0, 1024, 31)).IsOk() &&
                   std::memcmp(all.GetSubImage(wxRect(0, 0, 1024, 31)).GetData(),
                               tq_app_test::Shot(frame.m_pStatusBar).GetData(), 1024 * 31 * 3) == 0 &&
                   std::memcmp(all.GetSubImage(wxRect(0, 31, 1005, 610)).GetData(),
                               tq_app_test::Shot(frame.m_pScrolledWindow).GetData(), 1005 * 610 * 3) == 0;
        },
        3000));

    // Shown, the snapshot pane takes the right 240 pixels and the workspace gives them up.
    frame.m_pSnapshotPane->Show();
    tq_app_test::Pump(50);
    EXPECT_EQ(frame.m_pSnapshotPane->GetRect(), wxRect(1024 - 240, 31, 240, 610));
    EXPECT_EQ(frame.m_pVScrollBar->GetRect(), wxRect(1024 - 240 - 19, 31, 19, 610));
    frame.m_pSnapshotPane->Hide();
    tq_app_test::Pump(50);
    EXPECT_EQ(frame.m_pVScrollBar->GetRect(), wxRect(1005, 31, 19, 610));
}

// One row of the menu table: a separator stands before the item where `sep` is set.
struct Item
{
    int id;
    const char* text; // caption and accelerator
    bool check;
    bool sep;
    bool enabled;
};

const std::vector<std::pair<std::string, std::vector<Item>>>& MenuTable()
{
    static const std::vector<std::pair<std::string, std::vector<Item>>> table = {
        {"File",
         {{1010, "New Session\tCtrl+N", false, false, true},
          {1011, "Open Session...\tCtrl+O", false, false, true},
          {1012, "Open Recent Session", false, false, true},
          {1013, "Close Session\tCtrl+W", false, false, true},
          {1014, "Save Session\tCtrl+S", false, true, true},
          {1015, "Save Session As...", false, false, true},
          {1030, "Save Session As Template...", false, false, true},
          {1016, "Preferences...", false, true, true},
          {1017, "Quit", false, true, true}}},
        {"Edit",
         {{1027, "Add Rack(s)...\tCtrl+R", false, false, true},
          {1032, "Undo\tCtrl+Z", false, true, false},
          {1033, "Redo\tShift+Ctrl+Z", false, false, false},
          {1034, "Cut\tCtrl+X", false, true, false},
          {1035, "Copy\tCtrl+C", false, false, false},
          {1036, "Paste\tCtrl+V", false, false, false},
          {1037, "Duplicate\tCtrl+D", false, false, false},
          {1038, "Delete\tCtrl+Back", false, false, false},
          {1040, "Select All\tCtrl+A", false, true, true},
          {1041, "Deselect All", false, false, true},
          {1062, "Show Mode\tCtrl+Alt+S", true, true, true},
          {1063, "Setup Mode\tCtrl+Alt+T", true, false, true}}},
        {"View",
         {{1026, "Show Snapshot Pane\tF7", false, false, true},
          {1059, "Main view\tF4", true, true, true},
          {1060, "Overview\tF5", true, false, true},
          {1061, "Rack view\tF6", true, false, true},
          {1057, "Show Controller Strip \tCtrl+Alt+C", false, true, false},
          {1071, "Show Hot Plug-in Panel\tCtrl+T", false, false, true},
          {1069, "Full Screen View\tF8", true, true, true}}},
        {"Audio",
         {{1031, "A&uto Route All Racks", false, false, true},
          {1066, "Selected Racks Active", true, true, true},
          {1067, "Selected Racks Bypassed", true, false, true},
          {1068, "Selected Racks Muted", true, false, true},
          {1029, "Latency Group Properties...\tCtrl+G", false, true, true},
          {1070, "&Tamsel Automixer\tF9", true, true, true}}},
        {"Snapshots",
         {{1024, "Store Snapshot\tCtrl+Shift+S", false, false, true},
          {1025, "Store Snapshot As...", false, false, true},
          {1042, "Recall Previous Snapshot\tCtrl+Shift+<", false, true, true},
          {1043, "Recall Next Snapshot\tCtrl+Shift+>", false, false, true},
          {1046, "Global Paste Mode\tCtrl+Shift+G", true, true, true},
          {1072, "Move Snapshot(s) to...", false, true, true}}},
        {"Help",
         {{1021, "Open Trelliq Manual\tAlt+Ctrl+?", false, false, true},
          {1022, "Go to Zefra web site", false, false, true},
          {1023, "About", false, false, true}}},
    };
    return table;
}

void ExpectMenuBar(wxMenuBar* bar, bool withAutomixer)
{
    const auto& table = MenuTable();
    ASSERT_EQ(bar->GetMenuCount(), table.size());
    for (size_t m = 0; m < table.size(); ++m)
    {
        SCOPED_TRACE(table[m].first);
        EXPECT_EQ(bar->GetMenuLabelText(m), table[m].first);
        EXPECT_EQ(bar->FindMenu(table[m].first), int(m));
        std::vector<Item> rows = table[m].second;
        if (!withAutomixer && table[m].first == "Audio")
            rows.pop_back();
        const wxMenuItemList& items = bar->GetMenu(m)->GetMenuItems();
        auto it = items.begin();
        for (const Item& row : rows)
        {
            SCOPED_TRACE(row.id);
            if (row.sep)
            {
                ASSERT_NE(it, items.end());
                EXPECT_TRUE((*it)->IsSeparator());
                ++it;
            }
            ASSERT_NE(it, items.end());
            const wxMenuItem* item = *it++;
            EXPECT_EQ(item->GetId(), row.id);
            EXPECT_EQ(item->GetItemLabel(), row.text);
            EXPECT_EQ(item->IsCheckable(), row.check);
            EXPECT_EQ(item->IsEnabled(), row.enabled);
            EXPECT_TRUE(item->GetHelp().empty());
            EXPECT_EQ(item->IsSubMenu(), row.id == 1012);
        }
        EXPECT_EQ(it, items.end());
    }
}

TEST_F(Frame, MenuBarAsTheTableGivesIt)
{
    ASSERT_EQ(TQCGetTamselPluginState(Engine()), 3) << "the build's automixer bundle was not found";
    EXPECT_EQ(Frm().GetMenuBar(), reinterpret_cast<wxMenuBar*>(Frm().m_pMenuBar));
    ExpectMenuBar(Frm().GetMenuBar(), true);
    // Without the automixer plug-in the Audio menu ends with the group properties.
    ASSERT_EQ(TQInterposerSetScript("TQCGetTamselPluginState * return 0\n"), 0);
    Remake();
    ExpectMenuBar(Frm().GetMenuBar(), false);
}

// Each accelerator, pressed on the display with the pointer over the frame, reaches the frame as its
// menu command, once; the shifted punctuation keys ("<", ">", "?") too.
TEST_F(Frame, EveryAcceleratorReachesItsCommand)
{
    TrelliqFrm& frame = Frm();
    std::map<int, int> arrived;
    frame.Bind(wxEVT_MENU, [&](wxCommandEvent& event) { ++arrived[event.GetId()]; });
    // Items that start disabled take no keys: they are enabled for this, and kept enabled while the
    // menu state's own update handlers would follow the engine's state.
    for (int id : {1032, 1033, 1034, 1035, 1036, 1037, 1038, 1057})
        frame.GetMenuBar()->Enable(id, true);
    frame.Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); });
    const std::pair<const char*, int> keys[] = {
        {"ctrl+n", 1010},
        {"ctrl+o", 1011},
        {"ctrl+w", 1013},
        {"ctrl+s", 1014},
        {"ctrl+r", 1027},
        {"ctrl+z", 1032},
        {"shift+ctrl+z", 1033},
        {"ctrl+x", 1034},
        {"ctrl+c", 1035},
        {"ctrl+v", 1036},
        {"ctrl+d", 1037},
        {"ctrl+BackSpace", 1038},
        {"ctrl+a", 1040},
        {"ctrl+alt+s", 1062},
        {"ctrl+alt+t", 1063},
        {"F7", 1026},
        {"F4", 1059},
        {"F5", 1060},
        {"F6", 1061},
        {"ctrl+alt+c", 1057},
        {"ctrl+t", 1071},
        {"F8", 1069},
        {"ctrl+g", 1029},
        {"F9", 1070},
        {"ctrl+shift+s", 1024},
        {"ctrl+shift+less", 1042},
        {"ctrl+shift+greater", 1043},
        {"ctrl+shift+g", 1046},
        {"ctrl+alt+question", 1021},
    };
    const wxPoint over = frame.GetScreenPosition() + wxPoint(500, 300);
    ASSERT_EQ(tq_test::Xdotool({"mousemove", std::to_string(over.x), std::to_string(over.y)}), 0);
    tq_app_test::Pump(100);
    for (const auto& key : keys)
    {
        SCOPED_TRACE(key.first);
        arrived.clear();
        ASSERT_EQ(tq_test::Xdotool({"key", "--clearmodifiers", key.first}), 0);
        ASSERT_TRUE(tq_app_test::PumpUntil([&] { return !arrived.empty(); }, 3000));
        tq_app_test::Pump(50);
        EXPECT_EQ(arrived, (std::map<int, int>{{key.second, 1}}));
    }
}

TEST_F(Frame, RecentSessionsAcrossFrames)
{
    // Nine entries at most, the newest first, with ids 5051 to 5059.
    for (int i = 1; i <= 12; ++i)
        Frm().m_FileHistory.AddFileToHistory(wxString::Format("/sessions/show %02d.tqdb", i));
    EXPECT_EQ(Frm().m_FileHistory.GetCount(), 9u);
    wxMenuItem* recent = Frm().GetMenuBar()->FindItem(1012);
    ASSERT_TRUE(recent != nullptr && recent->GetSubMenu() != nullptr);
    const wxMenuItemList& entries = recent->GetSubMenu()->GetMenuItems();
    ASSERT_EQ(entries.size(), 9u);
    int id = 5051, number = 12;
    for (const wxMenuItem* entry : entries)
    {
        EXPECT_EQ(entry->GetId(), id++);
        EXPECT_NE(entry->GetItemLabelText().find(wxString::Format("show %02d", number--)), wxString::npos)
            << entry->GetItemLabelText();
    }

    // The frame's end writes them; the next frame reads them.
    Remake();
    ASSERT_EQ(Frm().m_FileHistory.GetCount(), 9u);
    EXPECT_EQ(Frm().m_FileHistory.GetHistoryFile(0), "/sessions/show 12.tqdb");
    EXPECT_EQ(Frm().m_FileHistory.GetHistoryFile(8), "/sessions/show 04.tqdb");

    struct Store
    {
        const char* what;
        std::string content;
        size_t loaded;
        const char* first;
    };
    std::string twenty;
    for (int i = 1; i <= 20; ++i)
        twenty += "file" + std::to_string(i) + "=/s/" + std::to_string(i) + ".tqdb\n";
    const Store stores[] = {
        {"garbage", std::string("\xff\xfe\x00\x01[[[\n=\n\xc3(\x80 file1\n", 18), 0, nullptr},
        {"broken lines", "[unclosed\nfile1\n=x\n", 0, nullptr},
        {"twenty entries", twenty, 9, "/s/1.tqdb"},
        {"a gap", "file1=/s/a.tqdb\nfile3=/s/c.tqdb\n", 1, "/s/a.tqdb"},
    };
    for (const Store& store : stores)
    {
        SCOPED_TRACE(store.what);
        m_Frame.reset();
        tq_test::WriteFile(RecentStore(), store.content);
        Remake();
        EXPECT_EQ(Frm().m_FileHistory.GetCount(), store.loaded);
        if (store.first != nullptr)
        {
            EXPECT_EQ(Frm().m_FileHistory.GetHistoryFile(0), store.first);
        }
        // Written out again at the end, readable.
        m_Frame.reset();
        const std::string written = tq_test::ReadFile(RecentStore());
        EXPECT_NE(written.find("file1="), std::string::npos) << written;
        EXPECT_NE(written.find("file9="), std::string::npos) << written;
    }

    // A run that opened nothing still writes the store.
    std::remove(RecentStore().c_str());
    Remake();
    m_Frame.reset();
    EXPECT_TRUE(tq_test::FileExists(RecentStore()));
}

TEST_F(Frame, NewRackLocationAndMovingThere)
{
    AddRacks(7);
    std::vector<void*> racks;
    for (int i = 0; i < 7; ++i)
        racks.push_back(Strip(i)->GetRackHandle());
    // One past the last selected rack; none selected: -1.
    Select({1, 3});
    Frm().SetNewRackLocationEx();
    EXPECT_EQ(Frm().m_nNewRackLocation, 4);
    Select({});
    Frm().SetNewRackLocationEx();
    EXPECT_EQ(Frm().m_nNewRackLocation, -1);
    // -1: the rack stays where it is.
    Frm().MoveRackEx(6);
    EXPECT_EQ(Strip(6)->GetRackHandle(), racks[6]);
    // 5: the rack goes there and the next one after it.
    Frm().m_nNewRackLocation = 5;
    Frm().MoveRackEx(0);
    EXPECT_EQ(Frm().m_nNewRackLocation, 6);
    EXPECT_EQ(Strip(5)->GetRackHandle(), racks[0]);
    EXPECT_EQ(Strip(0)->GetRackHandle(), racks[1]);
    Frm().MoveRackEx(0);
    EXPECT_EQ(Strip(6)->GetRackHandle(), racks[1]);
    EXPECT_EQ(Frm().m_nNewRackLocation, 7);
}

TEST_F(Frame, DeselectingAllRacks)
{
    AddRacks(3);
    Select({0, 2});
    Container().SetSelectedItemForCopy(ZCClipboardType_Racks);
    // Not in rack view.
    App().m_nViewMode = TRELLIQVIEW_MODE_RACK;
    Frm().DeselectAllRacks();
    EXPECT_EQ(View().GetNumRacksSelected(), 2);
    App().m_nViewMode = TRELLIQVIEW_MODE_NORMAL;
    Frm().DeselectAllRacks();
    EXPECT_EQ(View().GetNumRacksSelected(), 0);
    EXPECT_EQ(Container().m_nSelectedItemForCopy, ZCClipboardType_Empty);
}

TEST_F(Frame, ScrollingToAddedRacks)
{
    AddRacks(12);
    tq_app_test::Pump(50);
    const int page = View().GetNumberOfRacksInOnePage();
    ASSERT_GT(page, 1);
    ASSERT_LT(page, 10);
    CCustomScrollBar& bar = *Frm().m_pVScrollBar;
    struct Case
    {
        int first, count, top;
    };
    const Case cases[] = {
        {8, 1, 8 + 1 + 1 - page}, // fewer than a page: they end the page with the slot after them
        {0, 1, 0},                // never above the first slot
        {2, page, 2},             // a page or more: they start it
        {3, page + 2, 3},
        {-1, 2, 12 - 2 + 2 + 1 - page}, // no first slot: the last racks, before the empty one
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.first << " + " << c.count);
        bar.SetPosition(1);
        Frm().AdjustScrollingAfterRackAddition(c.first, c.count);
        EXPECT_EQ(bar.GetPosition(), std::max(0, c.top));
    }
    // Nothing scrolls in overview.
    App().m_nViewMode = TRELLIQVIEW_MODE_OVERVIEW;
    bar.SetPosition(1);
    Frm().AdjustScrollingAfterRackAddition(8, 1);
    EXPECT_EQ(bar.GetPosition(), 1);
    App().m_nViewMode = TRELLIQVIEW_MODE_NORMAL;
}

TEST_F(Frame, EmptySlotTextAtTheRackLimit)
{
    AddRacks(63);
    CRackPanel* empty = Strip(View().GetSlotCount() - 1)->GetRackPanel();
    Frm().RefreshEmptySlotTxtBasedOnOpModeAndMaxRacks();
    EXPECT_EQ(empty->GetEmptySlotText(), "Double Click To Add Rack");
    // Show mode: a blank.
    ASSERT_EQ(TQCSetOperationMode(Engine(), 1), 0);
    Frm().RefreshEmptySlotTxtBasedOnOpModeAndMaxRacks();
    EXPECT_EQ(empty->GetEmptySlotText(), " ");
    ASSERT_EQ(TQCSetOperationMode(Engine(), 0), 0);
    // The 64th rack: a blank in Setup mode too.
    AddRacks(1);
    ASSERT_EQ(View().GetSlotCount(), 65);
    empty = Strip(64)->GetRackPanel();
    Frm().RefreshEmptySlotTxtBasedOnOpModeAndMaxRacks();
    EXPECT_EQ(empty->GetEmptySlotText(), " ");
}

TEST_F(Frame, OnOffButtonsFollowTheOperationMode)
{
    AddRacks(2);
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        Frm().EnableDisableONOFFButtonsForEachRack(mode);
        for (int slot : {0, 1})
        {
            ZCOverviewPanel* tile = Strip(slot)->GetOverviewTile();
            ASSERT_TRUE(tile != nullptr && tile->GetOnOffButton() != nullptr);
            EXPECT_EQ(tile->GetOnOffButton()->IsEnabled(), mode != 1);
            if (wxWindow* button = Strip(slot)->GetTopBar()->FindWindow(16))
            {
                EXPECT_EQ(button->IsEnabled(), mode != 1);
            }
        }
    }
}

TEST_F(Frame, GroupLatencyRefusalTexts)
{
    AddRacks(3);
    ZCTQ_GROUP_INFO group = {};
    ASSERT_EQ(TQCGetGroupInfo(Engine(), 2, &group), 0);
    const std::string name(group.name, strnlen(group.name, sizeof group.name));
    const std::string one =
        "Cannot assign Rack to group \"" + name + "\". Rack latency is higher than the group's latency.";
    const std::string several =
        "Cannot assign Racks to group \"" + name +
        "\". One or more of the selected Racks' latency is higher than the group's latency.";
    struct Case
    {
        std::vector<int> racks, selected;
        const char* text; // null: no box
    };
    const std::string none;
    const Case cases[] = {
        {{0}, {0}, one.c_str()},
        {{0, 1}, {0, 1}, several.c_str()},
        {{0}, {0, 2}, several.c_str()}, // one rack refused, several asked
        {{}, {0}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.racks.size());
        Select(c.selected);
        TQDialogSeam seam;
        seam.Answer("Zefra Trelliq", wxID_OK);
        Frm().DisplayMessageOfExceededLatency(c.racks, 2);
        if (c.text == nullptr)
        {
            EXPECT_TRUE(seam.seen().empty());
            continue;
        }
        ASSERT_EQ(seam.seen().size(), 1u);
        EXPECT_EQ(seam.seen()[0].text, c.text);
        EXPECT_EQ(seam.seen()[0].style & (wxOK | wxICON_ERROR), wxOK | wxICON_ERROR);
    }
    // The group unreadable: logged, nothing shown.
    ASSERT_EQ(TQInterposerSetScript("TQCGetGroupInfo * return 1\nTQCLogString 100000 return 0\n"), 0);
    TQDialogSeam seam;
    Frm().DisplayMessageOfExceededLatency({0}, 2);
    EXPECT_TRUE(seam.seen().empty());
    const std::vector<std::string> logged = tq_interposer::LoggedTexts();
    EXPECT_NE(std::find(logged.begin(), logged.end(), "3 TQCGetGroupInfo() failed"), logged.end());
}

// Every strip takes its group's label and colour again; asked to keep the colour, a strip in a group
// keeps the one it has.
TEST_F(Frame, GroupLabelsAndColoursOfEveryRack)
{
    AddRacks(2);
    Strip(0)->GroupIndex(1);
    ASSERT_EQ(Strip(0)->GetGroupIndex(), 1);
    ZCTQ_GROUP_INFO group = {};
    ASSERT_EQ(TQCGetGroupInfo(Engine(), 1, &group), 0);
    const wxColour groupColour = TQWxIntToColor(group.colour);
    ASSERT_NE(groupColour, *wxRED);
    for (bool keep : {true, false})
    {
        SCOPED_TRACE(keep);
        for (int slot : {0, 1, 2})
            Strip(slot)->SetBackgroundColour(*wxRED);
        Frm().UpdateAllRackGroups(keep);
        EXPECT_EQ(Strip(0)->GetBackgroundColour(), keep ? *wxRED : groupColour);
        EXPECT_EQ(Strip(1)->GetBackgroundColour(), *wxLIGHT_GREY);
        EXPECT_EQ(Strip(2)->GetBackgroundColour(), *wxLIGHT_GREY); // the empty slot
    }
}

// Releasing the engine: a wait note is up while the engine lets go, then the handle is gone; a second
// release does nothing.
TEST_F(Frame, EngineReleasedBehindAWaitNote)
{
    ASSERT_EQ(TQInterposerSetScript("TQCRelease 1000 delay 0\n"), 0);
    struct Note
    {
        std::string title, message;
    } note;
    TQInterposerSetHook(
        [](const char* function, long, void* context)
        {
            if (std::string(function) != "TQCRelease")
                return;
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* wait = dynamic_cast<WaitMessageDlg*>(window))
                    if (wait->IsShown())
                    {
                        static_cast<Note*>(context)->title = wait->GetTitle().utf8_str().data();
                        static_cast<Note*>(context)->message =
                            wait->GetMessageControl()->GetLabel().utf8_str().data();
                    }
        },
        &note);
    App().CloseCore();
    TQInterposerSetHook(nullptr, nullptr);
    EXPECT_EQ(App().m_pCore, nullptr);
    EXPECT_EQ(tq_interposer::Calls("TQCRelease"), 1);
    EXPECT_EQ(note.title, "Please Wait...");
    EXPECT_EQ(note.message, "Closing Trelliq Connections...");
    for (wxWindow* window : wxTopLevelWindows)
        EXPECT_EQ(dynamic_cast<WaitMessageDlg*>(window), nullptr);
    App().CloseCore();
    EXPECT_EQ(tq_interposer::Calls("TQCRelease"), 1);
}

} // namespace

TQ_MAIN_WITH_APP_ENVIRONMENT(tq_app_test::TQWorkspaceTest::Environment())
