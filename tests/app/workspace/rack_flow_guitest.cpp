// Racks in the workspace end to end: the user's double click on the empty slot, the add-rack dialog,
// the wait dialog as the display shows it while the main thread adds racks, the engine's drawing in
// each chainer area read back from the display, and the texts the workspace logs on engine failures.
// The real engine (chainer stand-in, the loopback device) stands behind the interposer.
#include "tests/app/TQAppBench.h"

#include "app/common/WaitMessageDlg.h"
#include "app/base/TQGuiUtilities.h"
#include "app/shell/TrelliqFrm.h"
#include "app/workspace/CAddRackDlg.h"
#include "app/workspace/CAddRackRowCtrl.h"
#include "app/controls/CCustomScrollBar.h"
#include "app/workspace/CRackChainerPanel.h"
#include "app/workspace/CRackPanel.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CRackWrapperCntBar.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "engineapi/TQCApi.h"
#include "tests/app/interposer/TQInterposer.h"
#include "tests/app/support/TQTestFrame.h"
#include "tests/app/support/TQWorkspaceTest.h"
#include "tests/support/TQDialogSeam.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{

using tq_app_test::Mouse;

// The workspace's event types are plain ids; Bind needs their typed form.
wxEventTypeTag<wxCommandEvent> Tag(wxEventType type)
{
    return wxEventTypeTag<wxCommandEvent>(type);
}

// What the chainer stand-in draws in a rack's area: eight slot boxes 72 x 80 on an 80-pixel pitch,
// from (4, 8), on its background; empty boxes grey, the selected one amber.
constexpr unsigned kBackground = 0x202020;
constexpr unsigned kEmptyBox = 0x505050;
constexpr unsigned kSelectedBox = 0xE0A020;

struct Probe
{
    int x, y;
    unsigned colour;
};

// The golden of an empty chain: inside, on and just outside the boxes' edges, in the gaps and to
// the right of the last box, where the area is wider than the chain.
const Probe kEmptyChain[] = {
    {40, 48, kEmptyBox},    {4, 8, kEmptyBox},      {75, 87, kEmptyBox},   {3, 48, kBackground},
    {76, 48, kBackground},  {83, 48, kBackground},  {84, 48, kEmptyBox},   {40, 7, kBackground},
    {40, 88, kBackground},  {200, 30, kEmptyBox},   {595, 48, kEmptyBox},  {635, 87, kEmptyBox},
    {636, 48, kBackground}, {700, 48, kBackground}, {924, 0, kBackground}, {924, 91, kBackground},
};

unsigned ColourAt(const wxImage& image, int x, int y)
{
    return unsigned(image.GetRed(x, y)) << 16 | unsigned(image.GetGreen(x, y)) << 8 | image.GetBlue(x, y);
}

// The probes that the chainer area on the display does not show, with what it shows; empty when
// all match. `selected` is the box drawn amber, -1 none.
std::string ChainMismatches(CRackWrapper* strip, int selected = -1)
{
    const wxImage shot = tq_app_test::Shot(strip->GetChainerPanel());
    std::string out;
    for (const Probe& p : kEmptyChain)
    {
        unsigned expected = p.colour;
        if (expected == kEmptyBox && selected >= 0 && p.x / 80 == selected)
            expected = kSelectedBox;
        const unsigned seen = p.x < shot.GetWidth() && p.y < shot.GetHeight() ? ColourAt(shot, p.x, p.y) : 1u;
        if (seen != expected)
            out += wxString::Format(" (%d, %d) %06X not %06X;", p.x, p.y, seen, expected).utf8_string();
    }
    return out;
}

// Pixels of an image rectangle whose channels all lie within `tolerance` of the colour.
int CountNear(const wxImage& image, const wxRect& rect, const wxColour& colour, int tolerance)
{
    int n = 0;
    for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
        for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x)
            n += std::abs(image.GetRed(x, y) - colour.Red()) <= tolerance &&
                 std::abs(image.GetGreen(x, y) - colour.Green()) <= tolerance &&
                 std::abs(image.GetBlue(x, y) - colour.Blue()) <= tolerance;
    return n;
}

// How a line of text looks on the display: its ink (pixels away from the background) and the ink's
// horizontal extent.
struct Ink
{
    int pixels = 0;
    int background = 0;
    int left = -1;
    int right = -1;
};

Ink InkOf(const wxImage& image, const wxColour& background)
{
    Ink ink;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            const int d = std::max({std::abs(image.GetRed(x, y) - background.Red()),
                                    std::abs(image.GetGreen(x, y) - background.Green()),
                                    std::abs(image.GetBlue(x, y) - background.Blue())});
            if (d <= 4)
                ++ink.background;
            if (d < 64)
                continue;
            ++ink.pixels;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    return ink;
}

WaitMessageDlg* ShownWaitDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* wait = dynamic_cast<WaitMessageDlg*>(window))
            if (wait->IsShown())
                return wait;
    return nullptr;
}

void Click(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

// Runs a function at the start of the engine calls the script watches, on the caller's thread.
class CallHook
{
public:
    explicit CallHook(std::function<void(const std::string&, long)> hook) : m_Hook(std::move(hook))
    {
        TQInterposerSetHook(&CallHook::Run, this);
    }
    ~CallHook() { TQInterposerSetHook(nullptr, nullptr); }
    CallHook(const CallHook&) = delete;
    CallHook& operator=(const CallHook&) = delete;

private:
    static void Run(const char* function, long call, void* context)
    {
        static_cast<CallHook*>(context)->m_Hook(function, call);
    }
    std::function<void(const std::string&, long)> m_Hook;
};

class RackFlow : public tq_app_test::TQWorkspaceTest
{
protected:
    ZCTQ_RACK_INFO EngineRack(int index) const
    {
        ZCTQ_RACK_INFO info;
        std::memset(&info, 0, sizeof info);
        info.rackIndex = -2;
        void* rack = nullptr;
        if (TQCGetRackByIndex(Engine(), index, &rack) == 0)
            TQCGetRackInfo(rack, &info);
        return info;
    }
    static void DoubleClick(wxWindow* window, wxPoint at)
    {
        Mouse(window, at, "click --repeat 2 --delay 40 1");
    }
    // Every strip with a rack shows the stand-in's empty chain on the display.
    ::testing::AssertionResult ChainsDrawn(int racks)
    {
        std::string last;
        const bool drawn = tq_app_test::PumpUntil(
            [&]
            {
                last.clear();
                for (int i = 0; i < racks; ++i)
                {
                    const std::string m = ChainMismatches(Strip(i));
                    if (!m.empty())
                        last += "rack " + std::to_string(i) + ":" + m + "\n";
                }
                return last.empty();
            });
        if (drawn)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << last;
    }
};

// The add-rack dialog as the user fills it: a second row by its "+", two mono racks in the first,
// a stereo one in the second, then OK.
void TwoMonoOneStereo(wxDialog& dialog)
{
    auto& add = dynamic_cast<CAddRackDlg&>(dialog);
    Click(add.GetRowControl(0)->GetAddButton());
    add.GetRowControl(0)->SetNumberOfRacks(2);
    add.GetRowControl(1)->SetRackType(2);
    Click(dialog.FindWindow(1001));
}

TEST_F(RackFlow, ADoubleClickOnTheEmptySlotAddsRacksThatTheEngineDraws)
{
    ASSERT_EQ(
        TQInterposerSetScript("TQCCreateRack 100000 return 0\nTQCBeginUndoableCommand 100000 return 0\n"), 0);
    std::vector<std::string> waitTexts;
    CallHook hook(
        [&](const std::string& function, long)
        {
            if (function != "TQCCreateRack")
                return;
            WaitMessageDlg* wait = ShownWaitDialog();
            waitTexts.push_back(wait != nullptr ? wait->GetTitle().utf8_string() + ": " +
                                                      wait->GetMessageControl()->GetLabel().utf8_string()
                                                : "");
        });
    TQDialogSeam seam;
    seam.ShowThenEnd("Add Rack", wxID_OK, &TwoMonoOneStereo);
    tq_app_test::Pump(100);
    DoubleClick(Strip(0)->GetRackPanel(), wxPoint(460, 60));
    ASSERT_TRUE(
        tq_app_test::PumpUntil([&] { return EngineRackCount() == 3 && ShownWaitDialog() == nullptr; }))
        << EngineRackCount();
    ASSERT_EQ(seam.seen().size(), 1u);
    EXPECT_EQ(seam.seen()[0].answer, wxID_OK);
    EXPECT_EQ(waitTexts, std::vector<std::string>(3, "Please Wait...: Adding Racks..."));
    const int modes[] = {1, 1, 2};
    for (int i = 0; i < 3; ++i)
    {
        const ZCTQ_RACK_INFO info = EngineRack(i);
        EXPECT_EQ(info.mode, modes[i]) << i;
        EXPECT_TRUE(info.active) << i;
        EXPECT_EQ(info.rackIndex, i);
        EXPECT_EQ(Strip(i)->GetRackHandle() != nullptr, true) << i;
    }
    char undo[512] = {0}, redo[512] = {0};
    bool canUndo = false, canRedo = false;
    ASSERT_EQ(TQCGetUndoInfo(Engine(), undo, redo, &canUndo, &canRedo), 0);
    EXPECT_STREQ(undo, "Add Rack(s)");
    EXPECT_EQ(tq_interposer::Calls("TQCBeginUndoableCommand"), 1);

    // The engine draws every chainer area, and takes the mouse there.
    ASSERT_EQ(View().GetSlotCount(), 4);
    EXPECT_TRUE(ChainsDrawn(3));
    Mouse(Strip(1)->GetChainerPanel(), wxPoint(200, 48), "click 1");
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return ChainMismatches(Strip(1), 2).empty(); }))
        << ChainMismatches(Strip(1), 2);
    EXPECT_EQ(ChainMismatches(Strip(0)), "");

    // The fourth slot: the empty-slot picture with its text, and a second double click opens the
    // dialog again.
    CRackPanel* empty = Strip(3)->GetRackPanel();
    EXPECT_TRUE(Strip(3)->IsEmptySlot());
    EXPECT_EQ(empty->GetEmptySlotText(), "Double Click To Add Rack");
    const wxImage picture = wxXmlResource::Get()->LoadBitmap("EmptySlot").ConvertToImage();
    ASSERT_EQ(picture.GetSize(), wxSize(925, 120));
    const wxImage shot = tq_app_test::Shot(empty);
    ASSERT_EQ(shot.GetSize(), wxSize(925, 120));
    // Around the text the picture stands as it is; in the middle the text's light grey.
    int pictureMismatches = 0;
    for (int y = 0; y < 120; y += 7)
        for (int x = 0; x < 925; x += 11)
            if ((y < 40 || y > 80 || x < 300 || x > 625) && ColourAt(shot, x, y) != ColourAt(picture, x, y))
                ++pictureMismatches;
    EXPECT_EQ(pictureMismatches, 0);
    const wxRect middle(300, 40, 325, 40);
    const wxColour text(206, 206, 206);
    EXPECT_LT(CountNear(picture, middle, text, 40), 10);
    EXPECT_GT(CountNear(shot, middle, text, 40), 40);
    seam.clear();
    seam.Answer("Add Rack", wxID_CANCEL);
    DoubleClick(empty, wxPoint(100, 100));
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return !seam.seen().empty(); }));
    EXPECT_EQ(EngineRackCount(), 3);

    // Removing the second rack closes the gap; the engine's racks are numbered anew and its views
    // follow their strips.
    TQInterposerSetScript("");
    auto* remove = new CTrelliqView::CEVT_OBJ;
    remove->m_nActionCode = TQACTION_REMOVE_RACK;
    remove->m_nRackIndex = 1;
    TQWxPostCustomEvent(&View(), wxEVT_TRELLIQ_ACTION, View().GetId(), remove);
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return EngineRackCount() == 2; }));
    ASSERT_EQ(View().GetSlotCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Strip(i)->GetPosition(), wxPoint(0, 122 * i)) << i;
        EXPECT_EQ(Strip(i)->GetRackIndex(), i);
    }
    EXPECT_EQ(EngineRack(0).mode, 1);
    EXPECT_EQ(EngineRack(1).mode, 2);
    EXPECT_EQ(EngineRack(1).rackIndex, 1);
    EXPECT_TRUE(Strip(2)->IsEmptySlot());
    EXPECT_TRUE(ChainsDrawn(2));

    // Rack view: the stereo rack alone at the top, 30 pixels higher than its chain, still drawn.
    CTrelliqView::CEVT_OBJ show;
    show.m_nActionCode = TQACTION_SHOW_RACK_VIEW;
    show.m_nRackIndex = 1;
    TQWxSendCustomEvent(&Container(), wxEVT_TRELLIQ_ACTION, Container().GetId(), &show);
    EXPECT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_RACK);
    EXPECT_EQ(Strip(1)->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(Strip(1)->GetSize().GetHeight(), Strip(1)->GetChainerHeight() + 30);
    EXPECT_FALSE(Strip(0)->IsShown());
    EXPECT_FALSE(Strip(2)->IsShown());
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return ChainMismatches(Strip(1)).empty(); }))
        << ChainMismatches(Strip(1));

    // Overview: the strips in the grid of ten rows by seven columns, slot i in row i mod 10.
    Container().SwitchToOverView();
    EXPECT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_OVERVIEW);
    wxGridSizer* grid = View().GetOverviewGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(View().GetSizer(), grid);
    EXPECT_EQ(grid->GetRows(), 10);
    EXPECT_EQ(grid->GetCols(), 7);
    for (int i = 0; i < 2; ++i)
    {
        wxSizerItem* cell = grid->GetItem(size_t(7 * i));
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->GetSizer(), nullptr);
        EXPECT_NE(cell->GetSizer()->GetItem(Strip(i)), nullptr) << i;
        EXPECT_TRUE(Strip(i)->IsShown()) << i;
    }
    EXPECT_FALSE(Strip(2)->IsShown());
}

// While the main thread adds racks it never runs its loop; the wait dialog's text must reach the
// display all the same. Another thread reads the display while the main thread stands inside the
// 32nd of 64 creations.
TEST_F(RackFlow, TheWaitDialogShowsItsTextWhileTheMainThreadAddsRacks)
{
    ASSERT_EQ(TQInterposerSetScript("TQCCreateRack 100000 return 0\n"), 0);
    wxRect label;
    wxColour background;
    wxImage during;
    std::string dialogAt;
    CallHook hook(
        [&](const std::string& function, long call)
        {
            if (function != "TQCCreateRack" || call != 32)
                return;
            WaitMessageDlg* wait = ShownWaitDialog();
            if (wait == nullptr)
                return;
            wxStaticText* text = wait->GetMessageControl();
            label = wxRect(text->ClientToScreen(wxPoint(0, 0)), text->GetClientSize());
            background = text->GetBackgroundColour();
            dialogAt = wxString::Format("%d %d", wait->GetScreenPosition().x, wait->GetScreenPosition().y)
                           .utf8_string();
            std::thread reader(
                [&] { during = tq_gui_test::ScreenPixels(label.x, label.y, label.width, label.height); });
            reader.join();
        });
    TQDialogSeam seam;
    seam.Answer("Add Rack", wxID_OK,
                [](wxDialog& dialog)
                {
                    // Two rows of 64, more than the workspace takes.
                    auto& add = dynamic_cast<CAddRackDlg&>(dialog);
                    add.AddNewRow(0);
                    add.RefreshRows();
                    add.GetRowControl(0)->SetNumberOfRacks(64);
                    add.GetRowControl(0)->SetRackType(2);
                    add.GetRowControl(1)->SetNumberOfRacks(64);
                    add.UpdateDataValuesFromControls();
                });
    seam.Answer("Zefra Trelliq", wxID_OK);
    TQWxSendCustomEvent(&Container(), wxEVT_SHOW_ADDRACK, 0, nullptr);
    ASSERT_EQ(seam.seen().size(), 2u);
    EXPECT_EQ(seam.seen()[1].text, "There are 64 empty Rack slots available. Only 64 racks will be added.");
    ASSERT_EQ(EngineRackCount(), 64);
    EXPECT_EQ(EngineRack(63).mode, 2);
    ASSERT_TRUE(during.IsOk()) << "no wait dialog during the creations";

    // The same text as the toolkit paints it with its loop running.
    WaitMessageDlg settled(&m_Frame->Frame(), -1, "", wxDefaultPosition, wxDefaultSize, wxCAPTION);
    settled.SetMessageInfo("wxART_INFORMATION", "Adding Racks...", "Please Wait...");
    settled.ShowAndForceRepaint(true);
    wxStaticText* text = settled.GetMessageControl();
    ASSERT_EQ(text->GetClientSize(), label.GetSize());
    wxImage reference;
    ASSERT_TRUE(tq_app_test::PumpUntil(
        [&]
        {
            reference = tq_app_test::Shot(text);
            return InkOf(reference, background).pixels > 0;
        }));
    tq_app_test::Pump(200);
    reference = tq_app_test::Shot(text);
    settled.Show(false);

    const Ink seen = InkOf(during, background);
    const Ink expected = InkOf(reference, background);
    const int area = label.width * label.height;
    EXPECT_GT(seen.background, area / 2) << "dialog at " << dialogAt;
    EXPECT_GT(seen.pixels, expected.pixels * 3 / 4);
    EXPECT_LT(seen.pixels, expected.pixels * 5 / 4 + 1);
    EXPECT_NEAR(seen.left, expected.left, 3);
    EXPECT_NEAR(seen.right, expected.right, 3);
}

// Engine failures are logged at level 3 with the workspace's fixed texts; some are not logged.
TEST_F(RackFlow, EngineFailuresAreLoggedWithTheirTexts)
{
    ASSERT_EQ(Container().AddRack(1, nullptr), 0);
    CRackWrapper* strip = Strip(0);
    strip->GroupIndex(2);
    ASSERT_EQ(strip->GetGroupIndex(), 2);
    auto groupName = [&]
    {
        CTrelliqView::CEVT_OBJ edit;
        edit.m_nActionCode = 14;
        edit.m_strText = " Drums ";
        TQWxSendCustomEvent(strip, wxEVT_TRELLIQ_ACTION, strip->GetId(), &edit);
    };
    auto addRack = [&] { Container().AddRack(2, nullptr); };
    // The engine deletes the rack on every result but 3 (a handle it does not know): the strip
    // stays, keeping its handle only after 3.
    auto removeSecond = [&](int result, bool kept)
    {
        Container().AddRack(1, nullptr);
        EXPECT_EQ(Container().RemoveRackSlot(1), result);
        EXPECT_EQ(Strip(1)->GetRackHandle() != nullptr, kept);
    };
    struct Row
    {
        const char* rule;
        std::function<void()> operation;
        const char* text; // null: nothing logged
    };
    std::vector<Row> rows = {
        {"TQCCreateRack 1 return 1", addRack, "Failed to Create Rack"},
        {"TQCCreateRack 1 after 55", addRack, "Failed to update rack information into database"},
        {"TQCSetRackActive 1 return 1", addRack, "Failed to set rack active"},
        {"TQCSetRackActive 1 return 1", [&] { strip->SetActive(false, true); },
         "Failed to set Rack as Active."},
        {"TQCSetRackBypass 1 return 1", [&] { strip->SetBypass(true, true); },
         "Failed to set Rack as Bypass."},
        {"TQCSetRackMute 1 return 1", [&] { strip->SetMute(true, true); }, "Failed to set Rack as Mute."},
        {"TQCSetRackRecallSafe 1 return 1", [&] { strip->SetRecallSafe(true, false); },
         "TQCSetRackRecallSafe() failed!"},
        {"TQCSetRackGroup 1 return 1", [&] { strip->GroupIndex(3); }, "Failed to set Rack Group."},
        {"TQCSetRackName 1 return 1", [&] { strip->RackName("Kick", false); }, "Failed to set Rack Name."},
        {"TQCSetSideChainListen 1 return 1", [&] { strip->SetSideChainListen(true); },
         "Failed to set Side Chain Listen."},
        {"TQCOpenPlugUI 1 return 1", [&] { strip->OpenPluginUI(0); }, "Failed to open Plugin UI."},
        {"TQCClosePlugUI 1 return 1", [&] { strip->ClosePluginUI(); }, "Failed to close Plugin UI."},
        {"TQCDeletePlug 1 return 1", [&] { strip->DeletePlugin(); }, "Failed to delete Plugin UI."},
        {"TQCSetRefresh 1 return 1", [&] { strip->SetRefresh(); }, "Failed to SetRefresh."},
        {"TQCSetRackMode 1 return 1", [&] { strip->SwitchRackMode(2, 0, -1, 0, -1); },
         "Failed to set rack mode"},
        {"TQCGetRackInfo 1 return 1", [&] { strip->IsSideChainListen(); },
         "TQCGetRackInfo() failed, Unable to get rack information"},
        {"TQCGetRackInfo 1 return 1", [&] { strip->UpdateRecallSafeStatus(); },
         "TQCGetRackInfo() failed, unable to get rack info"},
        {"TQCGetAudioLevelsAndPluginsStatus 1 return 1", [&] { strip->UpdateRecallSafeStatus(); },
         "TQCGetAudioLevelsAndPluginsStatus() failed, Failed to updated audio levels"},
        {"TQCGetGroupInfo 1 return 1", [&] { strip->GroupIndex(2); },
         "TQCGetGroupInfo() failed, Failed to get group info"},
        // The engine deletes the rack on every result but 3 (a handle it does not know): the
        // strip stays, keeping its handle only after 3.
        {"TQCReleaseRack 1 after 1", [&] { removeSecond(1, false); }, "TQCReleaseRack failed"},
        {"TQCReleaseRack 1 return 3", [&] { removeSecond(3, true); }, "TQCReleaseRack failed"},
        {"TQCSetRackMonitor 1 return 1", [&] { strip->SetMonitor(true); }, nullptr},
        {"TQCSetRackSideChainChannels 1 return 1", [&] { strip->SetRackSideChainChannel(3, true); }, nullptr},
    };
    // The group name is taken from the top bar's group button, which only the full top bar has.
    if (strip->GetTopBar()->HasGroupButton())
        rows.push_back({"TQCSetGroupName 1 return 1", groupName, "TQCSetGroupName() failed"});
    for (const Row& row : rows)
    {
        ASSERT_EQ(TQInterposerSetScript((std::string(row.rule) + "\nTQCLogString 100000 return 0\n").c_str()),
                  0);
        row.operation();
        const std::vector<std::string> logged = tq_interposer::LoggedTexts();
        if (row.text == nullptr)
            EXPECT_TRUE(logged.empty()) << row.rule << ": " << (logged.empty() ? "" : logged[0]);
        else
            EXPECT_NE(std::find(logged.begin(), logged.end(), std::string("3 ") + row.text), logged.end())
                << row.rule << ": " << (logged.empty() ? "nothing logged" : logged[0]);
        // Racks the rows added go again, through the engine alone.
        TQInterposerSetScript("");
        while (View().GetSlotCount() > 2)
            Container().RemoveRackSlot(1);
    }
    // A text with quotes and a line break comes back as it was given.
    ASSERT_EQ(TQInterposerSetScript("TQCLogString 100000 return 0\n"), 0);
    TQCLogString(Engine(), 2, "a \"quoted\"\nline \\ end", "here.cpp", 7);
    EXPECT_EQ(tq_interposer::LoggedTexts(), std::vector<std::string>{"2 a \"quoted\"\nline \\ end"});
}

// Mouse events on a rack panel: the selection actions it sends, the actions the strip adds, and
// whether the event reaches the strip, in the strip's coordinates.
TEST_F(RackFlow, MousePressesOnARackPanel)
{
    ASSERT_EQ(Container().AddRack(1, nullptr), 0);
    std::string actions;
    View().Bind(Tag(wxEVT_TRELLIQ_ACTION),
                [&](wxCommandEvent& event)
                {
                    if (auto* payload = dynamic_cast<CTrelliqView::CEVT_OBJ*>(event.GetClientObject()))
                    {
                        actions += " " + std::to_string(payload->m_nActionCode);
                        if (payload->m_nActionCode == TQACTION_SELECT_RACK)
                            actions += ":" + std::to_string(payload->m_nValue);
                        if (payload->m_nActionCode == TQACTION_SET_CAN_DRAG)
                            actions += payload->m_bCanDrag ? ":drag" : ":stop";
                    }
                    event.Skip();
                });
    std::vector<wxPoint> reached;
    for (int slot : {0, 1})
        for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_MOTION})
            Strip(slot)->Bind(type,
                              [&](wxMouseEvent& event)
                              {
                                  reached.push_back(event.GetPosition());
                                  event.Skip();
                              });
    struct Row
    {
        int slot;
        int operationMode;
        wxEventType type;
        int times;
        const char* actions;
        size_t reached;
    };
    const Row rows[] = {
        {0, 0, wxEVT_LEFT_DOWN, 1, " 1:1 3:drag", 1},
        {0, 0, wxEVT_LEFT_UP, 1, " 1:2 3:stop", 1},
        {0, 0, wxEVT_RIGHT_DOWN, 1, " 1:1", 1},
        // Every third motion with the left button down starts a drag.
        {0, 0, wxEVT_MOTION, 9, " 2 2 2", 9},
        {0, 1, wxEVT_LEFT_DOWN, 1, " 1:1", 1},
        {0, 1, wxEVT_LEFT_UP, 1, " 1:2", 1},
        {0, 1, wxEVT_MOTION, 9, "", 9},
        // The empty slot: presses neither select nor reach the strip; motion does, and counts.
        {1, 0, wxEVT_LEFT_DOWN, 1, "", 0},
        {1, 0, wxEVT_LEFT_UP, 1, "", 0},
        {1, 0, wxEVT_MOTION, 3, " 2", 3},
    };
    for (const Row& row : rows)
    {
        TQCSetOperationMode(Engine(), row.operationMode);
        actions.clear();
        reached.clear();
        CRackPanel* panel = Strip(row.slot)->GetRackPanel();
        for (int i = 0; i < row.times; ++i)
        {
            wxMouseEvent event(row.type);
            event.m_x = 10;
            event.m_y = 20;
            event.m_leftDown = row.type == wxEVT_MOTION;
            event.SetEventObject(panel);
            panel->GetEventHandler()->ProcessEvent(event);
        }
        const std::string where = std::to_string(row.slot) + " " + std::to_string(row.operationMode) + " " +
                                  std::to_string(row.type);
        EXPECT_EQ(actions, row.actions) << where;
        ASSERT_EQ(reached.size(), row.reached) << where;
        for (const wxPoint& at : reached)
            EXPECT_EQ(at, panel->GetPosition() + wxPoint(10, 20)) << where;
    }
    TQCSetOperationMode(Engine(), 0);
    // A right press on the empty slot opens the workspace menu, which the test closes once shown.
    wxMenu* opened = nullptr;
    View().Bind(wxEVT_MENU_OPEN,
                [&](wxMenuEvent& event)
                {
                    if (opened == nullptr)
                        opened = event.GetMenu();
                    if (event.GetMenu() == View().GetWorkspaceMenu())
                        gtk_menu_popdown(GTK_MENU(View().GetWorkspaceMenu()->m_menu));
                });
    actions.clear();
    reached.clear();
    CRackPanel* empty = Strip(1)->GetRackPanel();
    Mouse(empty, wxPoint(100, 60), "mousedown 3 mouseup 3");
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return opened != nullptr; }));
    EXPECT_EQ(opened, View().GetWorkspaceMenu());
    EXPECT_EQ(actions, "");
    EXPECT_TRUE(reached.empty());
}

// A selected rack shows as a yellow line above and below it, the rack panel covering the rest; a
// rack not selected, an empty slot and a selected rack in rack view show black there.
TEST_F(RackFlow, TheSelectionIsALineAboveAndBelowTheRack)
{
    // Each new rack comes selected.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(Container().AddRack(1, nullptr), 0);
    Strip(1)->SetSelection(false, true);
    ASSERT_TRUE(Strip(0)->IsSelected());
    ASSERT_FALSE(Strip(1)->IsSelected());
    auto lines = [](CRackWrapper* strip)
    {
        const wxImage shot = tq_app_test::Shot(strip);
        const int bottom = shot.GetHeight() - 1;
        return wxString::Format("%06X %06X", ColourAt(shot, 400, 0), ColourAt(shot, 400, bottom))
            .utf8_string();
    };
    struct Row
    {
        int slot;
        const char* lines;
    };
    for (const Row& row : {Row{0, "FFF000 FFF000"}, Row{1, "000000 000000"}, Row{2, "000000 000000"}})
    {
        std::string seen;
        EXPECT_TRUE(tq_app_test::PumpUntil(
            [&]
            {
                seen = lines(Strip(row.slot));
                return seen == row.lines;
            }))
            << row.slot << ": " << seen;
    }
    // Rack view keeps the selection but draws no line.
    CTrelliqView::CEVT_OBJ show;
    show.m_nActionCode = TQACTION_SHOW_RACK_VIEW;
    show.m_nRackIndex = 0;
    TQWxSendCustomEvent(&Container(), wxEVT_TRELLIQ_ACTION, Container().GetId(), &show);
    ASSERT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_RACK);
    ASSERT_TRUE(Strip(0)->IsSelected());
    std::string seen;
    EXPECT_TRUE(tq_app_test::PumpUntil(
        [&]
        {
            seen = lines(Strip(0));
            return seen == "000000 000000";
        }))
        << seen;
    // Deselecting there leaves the flag as it is.
    Strip(0)->SetSelection(false, true);
    EXPECT_TRUE(Strip(0)->IsSelected());
}

// After the workspace scrolled, each rack is drawn again at its new place; not while idle work is
// held off.
TEST_F(RackFlow, AScrollHasTheEngineDrawEveryRack)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Container().AddRack(1, nullptr), 0);
    for (bool held : {false, true})
    {
        m_Frame->Frame().m_bIdleProcessingPrevented = held;
        ASSERT_EQ(TQInterposerSetScript("TQCDrawRack 100000 return 0\n"), 0);
        TQWxSendCustomEvent(&View(), wxEVT_RACKS_SCROLLED, m_Frame->Frame().GetId(), nullptr);
        EXPECT_EQ(tq_interposer::Calls("TQCDrawRack"), held ? 0 : 3) << held;
    }
    m_Frame->Frame().m_bIdleProcessingPrevented = false;
}

// A wheel over a rack goes to the scroll bar of the view mode, and nowhere in overview.
TEST_F(RackFlow, TheWheelOverARackGoesToTheScrollBarOfTheMode)
{
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(Container().AddRack(1, nullptr), 0);
    int rackBar = 0, rackViewBar = 0;
    Container().m_pRackScrollBar->Bind(wxEVT_MOUSEWHEEL, [&](wxMouseEvent&) { ++rackBar; });
    Container().m_pRackViewScrollBar->Bind(wxEVT_MOUSEWHEEL, [&](wxMouseEvent&) { ++rackViewBar; });
    auto wheel = [&](int slot)
    {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.m_wheelRotation = -120;
        event.m_wheelDelta = 120;
        Strip(slot)->GetRackPanel()->GetEventHandler()->ProcessEvent(event);
    };
    ASSERT_EQ(TQInterposerSetScript("TQCLogString 100000 return 0\n"), 0);
    ASSERT_TRUE(Container().IsThereAnythingToScroll());
    wheel(2);
    EXPECT_EQ(rackBar, 1);
    Container().SwitchToOverView();
    wheel(2);
    EXPECT_EQ(rackBar, 1);
    Container().SwitchToTrelliqView();
    // Without its scroll bar the container says so and drops the wheel.
    CCustomScrollBar* bar = Container().m_pRackScrollBar;
    Container().m_pRackScrollBar = nullptr;
    wheel(2);
    Container().m_pRackScrollBar = bar;
    EXPECT_EQ(rackBar, 1);
    EXPECT_EQ(tq_interposer::LoggedTexts(),
              std::vector<std::string>{"3 Could not get scrollbar handle from CTrelliqContainer"});
    // Rack view of a rack whose chain grew taller than the workspace.
    int size[4] = {0, 0, 925, 900};
    ASSERT_EQ(CRackWrapper::RackCallback(Strip(1)->GetRackHandle(), Strip(1), 1, size), 0u);
    ASSERT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_RACK);
    ASSERT_TRUE(Container().IsThereAnythingToScroll());
    wheel(1);
    EXPECT_EQ(rackViewBar, 1);
    EXPECT_EQ(rackBar, 1);
}

} // namespace

TQ_MAIN_WITH_APP_ENVIRONMENT(tq_app_test::TQWorkspaceTest::Environment())
