// The rack workspace in the main window's stand-in with the real engine (chainer stand-in, the
// loopback device) under the test's own display; engine failures come from the interposer, boxes are
// answered by the dialog seam.
#include "tests/app/TQAppBench.h"
#include "tests/support/TQXdotool.h"

#include "app/controls/CCustomScrollBar.h"
#include "app/base/TQGuiUtilities.h"
#include "app/shell/TrelliqFrm.h"
#include "app/windows/ZCTamselRackWindow.h"
#include "app/workspace/CAddRackDlg.h"
#include "app/workspace/CAddRackRowCtrl.h"
#include "app/workspace/CIOElemBar.h"
#include "app/workspace/CIORail.h"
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

#include <Carbon/HIViewLayer.h>

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

namespace
{

// The workspace's event types are plain ids; Bind needs their typed form.
wxEventTypeTag<wxCommandEvent> Tag(wxEventType type)
{
    return wxEventTypeTag<wxCommandEvent>(type);
}

struct RackInfo
{
    int mode = 0;
    int input = -2;
    int output = -2;
    int sideChain = -2;
    bool sideChainMono = false;
    bool active = false;
    int group = -2;
    int index = -2;
};

class Workspace : public tq_app_test::TQWorkspaceTest
{
protected:
    using TQWorkspaceTest::Engine;
    RackInfo Engine(int index) const
    {
        RackInfo out;
        void* rack = nullptr;
        ZCTQ_RACK_INFO info;
        std::memset(&info, 0, sizeof info);
        if (TQCGetRackByIndex(Engine(), index, &rack) != 0 || TQCGetRackInfo(rack, &info) != 0)
            return out;
        out = RackInfo{info.mode,          info.inputChannel, info.outputChannel, info.sideChainChannel,
                       info.sideChainMono, info.active,       info.group,         info.rackIndex};
        return out;
    }
    void AddRacks(int count, int mode)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(Container().AddRack(mode, nullptr), 0) << i;
    }
    static std::string Record() { return tq_interposer::RecordText(); }
    static int Calls(const std::string& function) { return tq_interposer::Calls(function); }
    void SendAction(wxWindow* target, int code, int rack = 0)
    {
        CTrelliqView::CEVT_OBJ payload;
        payload.m_nActionCode = code;
        payload.m_nRackIndex = rack;
        TQWxSendCustomEvent(target, wxEVT_TRELLIQ_ACTION, target->GetId(), &payload);
    }
};

TEST_F(Workspace, StartsWithOneEmptySlotInsideTheRootControl)
{
    wxWindowList& children = m_Frame->Frame().GetChildren();
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(children.front()->GetName(), kRootControlName);
    ASSERT_EQ(View().GetSlotCount(), 1);
    EXPECT_TRUE(Strip(0)->IsEmptySlot());
    EXPECT_EQ(Strip(0)->GetRackPanel()->GetEmptySlotText(), "Double Click To Add Rack");
    EXPECT_EQ(EngineRackCount(), 0);
}

// Where each action code ends: the first window on the chain that does not pass it on.
TEST_F(Workspace, ActionsRouteToTheirOwners)
{
    AddRacks(2, 1);
    std::map<int, std::string> reached;
    auto mark = [&reached](const char* where)
    {
        return [&reached, where](wxCommandEvent& event)
        {
            if (auto* payload = dynamic_cast<CTrelliqView::CEVT_OBJ*>(event.GetClientObject()))
                reached[payload->m_nActionCode] = where;
            event.Skip();
        };
    };
    View().Bind(Tag(wxEVT_TRELLIQ_ACTION), mark("view"));
    Container().Bind(Tag(wxEVT_TRELLIQ_ACTION), mark("container"));
    m_Frame->Frame().Bind(Tag(wxEVT_TRELLIQ_ACTION), mark("frame"));
    // Codes that change the workspace are sent with payloads that do nothing there.
    for (int code = 1; code <= 28; ++code)
    {
        if (code == 8 || code == 9 || code == 28)
            continue;
        auto* payload = new CTrelliqView::CEVT_OBJ;
        payload->m_nActionCode = code;
        payload->m_nRackIndex = code == 4 || code == 19 ? 99 : 0;
        payload->m_nValue = code == 19 ? 99 : 0;
        payload->m_strText = "Untitled";
        if (code >= 10 && code <= 12)
            payload->m_nActionCode = code; // adds a rack: counted below
        TQWxSendCustomEvent(Strip(0), wxEVT_TRELLIQ_ACTION, Strip(0)->GetId(), payload);
        delete payload;
    }
    for (int code = 1; code <= 28; ++code)
    {
        if (code == 8 || code == 9 || code == 28)
            continue;
        const std::string expected = code >= 13 && code <= 18                                 ? ""
                                     : (code >= 1 && code <= 3) || (code >= 21 && code <= 27) ? "view"
                                     : code == 5 || code == 20                                ? "frame"
                                                                                              : "container";
        const std::string where = reached.count(code) ? reached[code] : "";
        // The last window the event reached is its owner (the strip's own are seen by nobody above).
        EXPECT_EQ(where, expected) << code;
    }
    // 10, 11 and 12 each added one, and 6 duplicated the first rack (its strip made by the frame).
    EXPECT_EQ(EngineRackCount(), 6);
    // No payload: nothing reaches the parents.
    reached.clear();
    int bare = 0;
    m_Frame->Frame().Bind(Tag(wxEVT_TRELLIQ_ACTION),
                          [&bare](wxCommandEvent& e)
                          {
                              ++bare;
                              e.Skip();
                          });
    TQWxSendCustomEvent(Strip(0), wxEVT_TRELLIQ_ACTION, Strip(0)->GetId(), nullptr);
    EXPECT_EQ(bare, 0);
    // Selection and scroll events carrying another id than the view's reach the frame.
    int others = 0;
    for (wxEventType type : {wxEVT_RACK_SELECTED, wxEVT_SCROLLBAR_SCROLL_UP, wxEVT_SCROLLBAR_SCROLL_DOWN})
        m_Frame->Frame().Bind(Tag(type), [&others](wxCommandEvent&) { ++others; });
    CTrelliqView::CEVT_OBJ select;
    select.m_nActionCode = 1;
    for (wxEventType type : {wxEVT_RACK_SELECTED, wxEVT_SCROLLBAR_SCROLL_UP, wxEVT_SCROLLBAR_SCROLL_DOWN})
    {
        TQWxSendCustomEvent(&View(), type, 1234, &select);
        TQWxSendCustomEvent(&View(), type, TQID_RACK_VIEW, &select);
    }
    EXPECT_EQ(others, 3);
}

// A payload that counts its own deletions.
int gDeleted = 0;
struct CountedPayload : CTrelliqView::CEVT_OBJ
{
    ~CountedPayload() override { ++gDeleted; }
};

TEST_F(Workspace, PostedRemovalsAndControlValuesDeleteTheirPayloadOnce)
{
    AddRacks(3, 1);
    gDeleted = 0;
    auto* one = new CountedPayload;
    one->m_nActionCode = TQACTION_REMOVE_RACK;
    one->m_nRackIndex = 2;
    TQWxPostCustomEvent(&View(), wxEVT_TRELLIQ_ACTION, View().GetId(), one);
    auto* several = new CountedPayload;
    several->m_nActionCode = TQACTION_REMOVE_RACKS;
    several->m_IndexList = {0, 1};
    TQWxPostCustomEvent(&View(), wxEVT_TRELLIQ_ACTION, View().GetId(), several);
    auto* value = new CountedPayload;
    value->m_nActionCode = TQACTION_CONTROL_VALUE;
    TQWxPostCustomEvent(&View(), wxEVT_TRELLIQ_ACTION, View().GetId(), value);
    ASSERT_TRUE(tq_app_test::PumpUntil([] { return gDeleted == 3; }));
    tq_app_test::Pump(100);
    EXPECT_EQ(gDeleted, 3);
    EXPECT_EQ(EngineRackCount(), 0);
    EXPECT_EQ(View().GetSlotCount(), 1);
    // The engine's session clearing calls the removal directly: the payload stays the caller's.
    AddRacks(1, 2);
    CountedPayload direct;
    direct.m_nActionCode = TQACTION_REMOVE_RACK;
    Container().OnRemoveSingleRackRequest(direct);
    EXPECT_EQ(gDeleted, 3);
    EXPECT_EQ(EngineRackCount(), 0);
}

TEST_F(Workspace, CreatingRacks)
{
    struct Row
    {
        const char* script;
        int result;
        bool strip;
        bool active;
        int slots;
    };
    const Row rows[] = {{"", 0, true, true, 2},
                        {"TQCCreateRack 1 after 55\n", 55, true, false, 2},
                        {"TQCCreateRack 1 return 1\n", 1, false, false, 1}};
    for (const Row& row : rows)
    {
        m_Frame.reset();
        m_Frame = std::make_unique<tq_app_test::TQTestFrame>(App());
        ASSERT_EQ(TQInterposerSetScript(row.script), 0);
        CRackWrapper* strip = nullptr;
        EXPECT_EQ(Container().AddRack(1, &strip), row.result) << row.script;
        EXPECT_EQ(strip != nullptr, row.strip) << row.script;
        EXPECT_EQ(View().GetSlotCount(), row.slots) << row.script;
        EXPECT_EQ(EngineRackCount(), row.strip ? 1 : 0) << row.script;
        if (row.strip)
        {
            EXPECT_EQ(Engine(0).active, row.active) << row.script;
            EXPECT_EQ(Strip(0)->GetRackHandle() != nullptr, true);
        }
    }
    // The engine's view stands over the chainer area, at its place in the frame's client area.
    m_Frame.reset();
    m_Frame = std::make_unique<tq_app_test::TQTestFrame>(App());
    AddRacks(1, 2);
    CRackChainerPanel* chainer = Strip(0)->GetChainerPanel();
    // The engine makes its view when the rack is first shown.
    wxWindow* engineView = nullptr;
    ASSERT_TRUE(tq_app_test::PumpUntil(
        [&]
        {
            for (wxWindow* child : m_Frame->RootControl()->GetChildren())
                if (child != m_Frame->Frame().m_pScrolledWindow && child->GetName() != "panel")
                    engineView = child;
            return engineView != nullptr;
        }));
    EXPECT_EQ(engineView->GetPosition(), TQGetWindowPosWRTFrame(chainer));
    EXPECT_EQ(chainer->GetClientSize(), wxSize(925, 92));
    // Propagate mode on: the engine hears it after the creation.
    ASSERT_EQ(TQInterposerSetScript("TQCSetPropagateMode 1000 return 0\nTQCCreateRack 1000 return 0\n"), 0);
    App().m_nPropagateMode = 8;
    AddRacks(1, 1);
    App().m_nPropagateMode = 1;
    EXPECT_EQ(Calls("TQCSetPropagateMode"), 1);
    // Without an engine nothing is asked of it.
    void* engine = App().m_pCore;
    App().m_pCore = nullptr;
    CRackWrapper* empty = Strip(View().GetSlotCount() - 1);
    EXPECT_EQ(empty->CreateRack(1), 1);
    App().m_pCore = engine;
    EXPECT_EQ(Calls("TQCCreateRack"), 1);
}

TEST_F(Workspace, TheRackChannelAsTheEngineCallsIt)
{
    AddRacks(2, 1);
    tq_app_test::Pump(100);
    CRackWrapper* strip = Strip(0);
    void* rack = strip->GetRackHandle();
    int place[5] = {-7, -7, -7, -7, -7};
    EXPECT_EQ(CRackWrapper::RackCallback(Strip(1)->GetRackHandle(), strip, 4, reinterpret_cast<void*>(5)),
              0u);
    EXPECT_EQ(Engine(0).group, -1);
    for (int reason : {0, 2, 3, 8})
        EXPECT_EQ(CRackWrapper::RackCallback(rack, strip, reason, place), 0u) << reason;
    EXPECT_EQ(place[0], -7);
    EXPECT_EQ(CRackWrapper::RackCallback(rack, nullptr, 6, place), 3u);
    EXPECT_EQ(CRackWrapper::RackCallback(rack, strip, 4, reinterpret_cast<void*>(5)), 0u);
    EXPECT_EQ(Engine(0).group, 5);
    EXPECT_EQ(strip->GetGroupIndex(), 5);
    // Where the rack is: its chainer area relative to the client origin, and the status bar's height.
    EXPECT_EQ(CRackWrapper::RackCallback(rack, strip, 6, place), 1u);
    const wxPoint at = TQGetWindowPosWRTFrame(strip->GetChainerPanel());
    EXPECT_EQ(place[0], at.x);
    EXPECT_EQ(place[1], at.y);
    EXPECT_EQ(place[2], 925);
    EXPECT_EQ(place[3], 92);
    EXPECT_EQ(place[4], 31);
    EXPECT_EQ(CRackWrapper::RackCallback(rack, strip, 6, nullptr), 1u);
    App().m_nViewMode = TRELLIQVIEW_MODE_OVERVIEW;
    EXPECT_EQ(CRackWrapper::RackCallback(rack, strip, 6, place), 0u);
    App().m_nViewMode = TRELLIQVIEW_MODE_NORMAL;
    strip->Hide();
    EXPECT_EQ(CRackWrapper::RackCallback(rack, strip, 6, place), 0u);
    strip->Show();
    // A new height outside rack view shows that rack in rack view.
    int size[4] = {0, 0, 925, 150};
    EXPECT_EQ(CRackWrapper::RackCallback(rack, strip, 1, size), 0u);
    EXPECT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_RACK);
    EXPECT_EQ(View().GetRackViewSlot(), 0);
    EXPECT_EQ(App().m_nPrevViewMode, TRELLIQVIEW_MODE_NORMAL);
    EXPECT_EQ(strip->GetChainerPanel()->GetSize().GetHeight(), 150);
    EXPECT_EQ(strip->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(strip->GetSize().GetHeight(), 180);
    EXPECT_FALSE(Strip(1)->IsShown());
    // In rack view: 120 pixels allow the controller strip, 119 do not.
    for (int height : {120, 119, 120})
    {
        size[3] = height;
        EXPECT_EQ(CRackWrapper::RackCallback(rack, strip, 1, size), 0u);
        EXPECT_EQ(m_Frame->Frame().m_bControllerStripAvailable, height > 119) << height;
        EXPECT_EQ(strip->GetSize().GetHeight(), height + 30);
    }
}

TEST_F(Workspace, ChannelsAgainstTheEngine)
{
    AddRacks(1, 1);
    CRackWrapper* strip = Strip(0);
    enum
    {
        In = CRackWrapper::kInputRail,
        Out = CRackWrapper::kOutputRail,
        One = CRackWrapper::kSingleChannel,
        Two = CRackWrapper::kChannelPair
    };
    // A mono rack on output 5 given the input pair 2/3.
    strip->SetRackChannels(0, -1, 0, 5);
    ASSERT_EQ(Engine(0).output, 5);
    EXPECT_EQ(strip->SetRackChannel(In, 0, -1, 0, 2, 1, Two), 0);
    RackInfo info = Engine(0);
    EXPECT_EQ(info.mode, 2);
    EXPECT_EQ(info.input, 2);
    EXPECT_EQ(info.output, 4);
    // The stereo rack given the single output 7.
    EXPECT_EQ(strip->SetRackChannel(Out, 0, 4, 0, 7, 2, One), 0);
    info = Engine(0);
    EXPECT_EQ(info.mode, 1);
    EXPECT_EQ(info.output, 7);
    EXPECT_EQ(info.input, 2);
    // "None" on either rail clears that rail's channel and keeps the mode.
    EXPECT_EQ(strip->SetRackChannel(In, 0, 2, 0, -1, 1, 1), 0);
    info = Engine(0);
    EXPECT_EQ(info.mode, 1);
    EXPECT_EQ(info.input, -1);
    EXPECT_EQ(info.output, 7);
    EXPECT_EQ(strip->SetRackChannel(Out, 0, 7, 0, -1, 1, 1), 0);
    EXPECT_EQ(Engine(0).output, -1);
    EXPECT_EQ(Engine(0).mode, 1);
    // Mono with input 3, output 5 and side chain 7 made stereo: pairs from 2, 4 and 6, mono side chain.
    strip->SetRackChannels(0, 3, 0, 5);
    ASSERT_EQ(TQCSetRackSideChainChannels(strip->GetRackHandle(), 7, false), 0);
    EXPECT_EQ(strip->SetRackMode(1, 2, 0), 0);
    info = Engine(0);
    EXPECT_EQ(info.mode, 2);
    EXPECT_EQ(info.input, 2);
    EXPECT_EQ(info.output, 4);
    EXPECT_EQ(info.sideChain, 6);
    EXPECT_TRUE(info.sideChainMono);
    // Another rack holds output 11: the stereo rack cannot take 10/11; 255 is not looked at.
    AddRacks(1, 1);
    Strip(1)->SetRackChannels(0, -1, 0, 11);
    ASSERT_EQ(Engine(1).output, 11);
    ASSERT_EQ(TQInterposerSetScript("TQCSetRackAudioDeviceChannels 1000 return 0\n"), 0);
    strip->SetRackChannels(0, -1, 0, 10);
    EXPECT_EQ(Engine(0).output, -1);
    strip->SetRackChannels(0, -1, 0, 255);
    const std::string record = Record();
    EXPECT_NE(record.find("TQCSetRackAudioDeviceChannels 2 - 0 -1 0 255"), std::string::npos) << record;
}

TEST_F(Workspace, AddingAndRemovingRacks)
{
    AddRacks(5, 1);
    TQCSetRackName(Strip(3)->GetRackHandle(), "Fourth");
    const wxPoint fourth = Strip(3)->GetPosition();
    CRackWrapper* fifth = Strip(4);
    ASSERT_EQ(Container().RemoveRackSlot(2), 0);
    EXPECT_EQ(View().GetSlotCount(), 5);
    EXPECT_EQ(Strip(2)->GetPosition(), fourth - wxPoint(0, 122));
    EXPECT_EQ(Strip(3), fifth);
    EXPECT_EQ(fifth->GetRackIndex(), 3);
    void* rack = nullptr;
    ZCTQ_RACK_INFO info;
    ASSERT_EQ(TQCGetRackByIndex(Engine(), 2, &rack), 0);
    ASSERT_EQ(TQCGetRackInfo(rack, &info), 0);
    EXPECT_STREQ(info.name, "Fourth");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Engine(i).index, i);
    // A release the engine reports as failed: the slot stays, the handle is never used again, the
    // session reloads keeping its dirty flag.
    TQCSetSessionDirty(Engine(), true);
    TQDialogSeam seam;
    seam.Answer("Zefra Trelliq", wxID_OK);
    ASSERT_EQ(TQInterposerSetScript("TQCReleaseRack 1 after 1\nTQCSetSessionDirty 1000 return 0\n"
                                    "TQCDrawRack 1000 return 0\nTQCGetRackInfo 1000 return 0\n"),
              0);
    CRackWrapper* failing = Strip(0);
    CTrelliqView::CEVT_OBJ remove;
    remove.m_nActionCode = TQACTION_REMOVE_RACK;
    // The container's part alone: the frame's reload (the session tests') would replace the strips.
    TQFrameFace* frame = Container().m_pFrame;
    Container().m_pFrame = nullptr;
    Container().OnRemoveSingleRackRequest(remove);
    Container().m_pFrame = frame;
    EXPECT_EQ(Strip(0), failing);
    EXPECT_EQ(failing->GetRackHandle(), nullptr);
    ASSERT_EQ(seam.seen().size(), 1u);
    EXPECT_EQ(seam.seen()[0].text, "DB Operation failed, It has to reload the session");
    const std::string record = Record();
    EXPECT_NE(record.find("start TQCSetSessionDirty 1 - true"), std::string::npos) << record;
    // Every further call on the strip leaves the released handle alone.
    failing->RackHasBeenScrolled();
    EXPECT_EQ(failing->GetRackMode(), 0);
    EXPECT_EQ(Calls("TQCDrawRack") + Calls("TQCGetRackInfo"), 0);
    TQInterposerSetScript("");
    // The last rack gone: one empty slot, the automixer window deleted.
    while (View().GetSlotCount() > 1)
        Container().RemoveRackSlot(0);
    AddRacks(1, 2);
    m_Frame->Frame().m_pTamselWindow = new ZCTamselRackWindow(&m_Frame->Frame());
    Container().OnRemoveSingleRackRequest(remove);
    EXPECT_EQ(View().GetSlotCount(), 1);
    EXPECT_TRUE(Strip(0)->IsEmptySlot());
    EXPECT_EQ(m_Frame->Frame().m_pTamselWindow, nullptr);
}

TEST_F(Workspace, AtMostSixtyFourRacks)
{
    AddRacks(63, 2);
    ASSERT_EQ(View().GetSlotCount(), 64);
    SendAction(&View(), TQACTION_ADD_MONO_RACK, -1);
    EXPECT_EQ(EngineRackCount(), 64);
    EXPECT_EQ(View().GetSlotCount(), 65);
    CRackWrapper* strip = reinterpret_cast<CRackWrapper*>(1);
    EXPECT_EQ(Container().AddRack(1, &strip), 0);
    EXPECT_EQ(strip, nullptr);
    EXPECT_EQ(EngineRackCount(), 64);
    TQDialogSeam seam;
    TQWxSendCustomEvent(&Container(), wxEVT_SHOW_ADDRACK, 0, nullptr);
    App().m_nViewMode = TRELLIQVIEW_MODE_OVERVIEW;
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    View().GetEventHandler()->ProcessEvent(click);
    App().m_nViewMode = TRELLIQVIEW_MODE_NORMAL;
    EXPECT_TRUE(seam.seen().empty());
    Strip(64)->GetRackPanel()->RefreshEmptySlotTxtBasedOnOpertationMode(true);
    EXPECT_EQ(Strip(64)->GetRackPanel()->GetEmptySlotText(), " ");
    // The workspace menu offers neither adding nor pasting racks, even with racks copied.
    int slot = 0;
    ASSERT_EQ(TQCCopyRacksToClipboard(Engine(), 1, &slot), 0);
    ASSERT_TRUE(View().PrepareContextMenu());
    wxMenu* menu = View().GetWorkspaceMenu();
    EXPECT_TRUE(menu->IsEnabled(1));
    EXPECT_FALSE(menu->IsEnabled(6));
    EXPECT_FALSE(menu->FindItemByPosition(2)->IsEnabled());
    // Nor does a rack's own menu offer a duplicate or a paste; cutting, copying and deleting stay.
    View().SetAllRacksSelection(false, -1);
    View().SelectRack(0, true);
    CRackWrapperCntBar& bar = *Strip(0)->GetTopBar();
    bar.PrepareWorkspaceMenuItems(false);
    wxMenu& rackMenu = *bar.GetWorkspaceMenu();
    for (auto [id, enabled] : {std::pair{4, true}, std::pair{5, true}, std::pair{6, false},
                               std::pair{7, false}, std::pair{8, true}})
        EXPECT_EQ(rackMenu.IsEnabled(id), enabled) << id;
}

TEST_F(Workspace, OverviewGridAndViewModes)
{
    AddRacks(12, 1);
    Container().SwitchToOverView();
    EXPECT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_OVERVIEW);
    wxGridSizer* grid = View().GetOverviewGrid();
    ASSERT_EQ(View().GetSizer(), grid);
    // Slot i in cell i / 10 + 7 * (i mod 10): slot 10 in column 1, row 0.
    wxSizer* cell = grid->GetItem(size_t(1))->GetSizer();
    EXPECT_NE(cell->GetItem(Strip(10)), nullptr);
    EXPECT_NE(grid->GetItem(size_t(7 * 3))->GetSizer()->GetItem(Strip(3)), nullptr);
    EXPECT_EQ(size_t(64 / 10 + 7 * (64 % 10)), size_t(34)); // slot 64: column 6, row 4
    EXPECT_FALSE(Strip(12)->IsShown());                     // the empty slot
    // A rack added in overview belongs to the normal layout restored later.
    AddRacks(1, 2);
    EXPECT_NE(grid->GetItem(size_t(1 + 7 * 2))->GetSizer()->GetItem(Strip(12)), nullptr);
    // A removal in overview goes through normal view and back.
    CTrelliqView::CEVT_OBJ remove;
    remove.m_nActionCode = TQACTION_REMOVE_RACK;
    remove.m_nRackIndex = 0;
    Container().OnRemoveSingleRackRequest(remove);
    EXPECT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_OVERVIEW);
    EXPECT_EQ(EngineRackCount(), 12);
    Container().SwitchToTrelliqView();
    EXPECT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_NORMAL);
    EXPECT_EQ(View().GetSizer(), nullptr);
    for (int i = 0; i < View().GetSlotCount(); ++i)
    {
        EXPECT_TRUE(Strip(i)->IsShown()) << i;
        EXPECT_EQ(Strip(i)->GetSize(), wxSize(925, 122)) << i;
        EXPECT_EQ(Strip(i)->GetPosition(), wxPoint(0, 122 * i)) << i;
    }
    // Rack view: the strip at (0, 0), the chain + 30 high, the others hidden.
    SendAction(&Container(), TQACTION_SHOW_RACK_VIEW, 4);
    EXPECT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_RACK);
    EXPECT_EQ(Strip(4)->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(Strip(4)->GetSize().GetHeight(), Strip(4)->GetChainerHeight() + 30);
    EXPECT_FALSE(Strip(3)->IsShown());
    EXPECT_FALSE(Strip(5)->IsShown());
    EXPECT_FALSE(View().PrepareContextMenu());
}

TEST_F(Workspace, WorkspaceMenuEnabling)
{
    AddRacks(1, 1);
    struct Row
    {
        int viewMode;
        int operationMode;
        bool copied;
        bool preferences;
        bool paste;
        bool add;
    };
    const Row rows[] = {{1, 0, false, true, false, true},
                        {1, 0, true, true, true, true},
                        {1, 1, true, true, false, false},
                        {3, 0, true, false, true, true},
                        {3, 1, false, false, false, false}};
    int slot = 0;
    ASSERT_EQ(TQCCopyRacksToClipboard(Engine(), 1, &slot), 0);
    for (const Row& row : rows)
    {
        App().m_nViewMode = row.viewMode;
        TQCSetOperationMode(Engine(), row.operationMode);
        ASSERT_EQ(TQInterposerSetScript(row.copied ? "" : "TQCGetClibroadContentType * return 1\n"), 0);
        ASSERT_TRUE(View().PrepareContextMenu());
        wxMenu* menu = View().GetWorkspaceMenu();
        EXPECT_EQ(menu->IsEnabled(1), row.preferences) << row.viewMode << row.operationMode;
        EXPECT_EQ(menu->IsEnabled(6), row.paste) << row.viewMode << row.operationMode << row.copied;
        EXPECT_EQ(menu->FindItemByPosition(2)->IsEnabled(), row.add) << row.viewMode << row.operationMode;
    }
    TQCSetOperationMode(Engine(), 0);
    App().m_nViewMode = TRELLIQVIEW_MODE_NORMAL;
}

// The add-rack dialog answered by the seam with rows set as the user would set them.
TQDialogSeam::Action Rows(std::vector<std::pair<int, int>> rows)
{
    return [rows](wxDialog& dialog)
    {
        auto& add = dynamic_cast<CAddRackDlg&>(dialog);
        for (size_t i = 1; i < rows.size(); ++i)
            add.AddNewRow(-1);
        add.RefreshRows();
        for (size_t i = 0; i < rows.size(); ++i)
        {
            add.GetRowControl(int(i))->SetNumberOfRacks(rows[i].first);
            add.GetRowControl(int(i))->SetRackType(rows[i].second);
        }
        add.UpdateDataValuesFromControls();
    };
}

TEST_F(Workspace, AddRackDialogThroughTheContainer)
{
    int snapshot = -1;
    ASSERT_EQ(TQCAddNewSnapshot(Engine(), 0, "Clean", "", false), 0);
    ASSERT_EQ(TQCRecallSnapshot(Engine(), 0), 0);
    TQCSetSnapshotDirty(Engine(), false, false);
    ASSERT_EQ(TQInterposerSetScript(
                  "TQCBeginBatchDBOperation 1000 return 0\nTQCBeginUndoableCommand 1000 return 0\n"),
              0);
    {
        TQDialogSeam seam;
        seam.Answer("Add Rack", wxID_OK, Rows({{3, 1}, {2, 2}}));
        TQWxSendCustomEvent(Strip(0), wxEVT_SHOW_ADDRACK, Strip(0)->GetId(), nullptr);
        EXPECT_EQ(seam.pending(), 0u);
        EXPECT_EQ(seam.unexpected(), 0u);
    }
    ASSERT_EQ(EngineRackCount(), 5);
    const int modes[] = {1, 1, 1, 2, 2};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(Engine(i).mode, modes[i]) << i;
        EXPECT_TRUE(Engine(i).active) << i;
    }
    EXPECT_EQ(Calls("TQCBeginBatchDBOperation"), 1);
    EXPECT_EQ(Calls("TQCBeginUndoableCommand"), 1);
    char undo[512] = {0}, redo[512] = {0};
    bool canUndo = false, canRedo = false;
    ASSERT_EQ(TQCGetUndoInfo(Engine(), undo, redo, &canUndo, &canRedo), 0);
    EXPECT_TRUE(canUndo);
    EXPECT_STREQ(undo, "Add Rack(s)");
    bool dirty = true;
    ASSERT_EQ(TQCGetCurrentSnapshot(Engine(), &snapshot, &dirty), 0);
    EXPECT_EQ(snapshot, 0);
    EXPECT_FALSE(dirty);
    // Show mode: no dialog.
    TQCSetOperationMode(Engine(), 1);
    {
        TQDialogSeam seam;
        TQWxSendCustomEvent(&Container(), wxEVT_SHOW_ADDRACK, 0, nullptr);
        EXPECT_TRUE(seam.seen().empty());
    }
    TQCSetOperationMode(Engine(), 0);
    // A failure on the third creation: adding stops, the reload message comes.
    ASSERT_EQ(TQInterposerSetScript("TQCCreateRack 3 after 55\n"), 0);
    {
        TQDialogSeam seam;
        seam.Answer("Add Rack", wxID_OK, Rows({{4, 1}}));
        seam.Answer("Zefra Trelliq", wxID_OK);
        TQWxSendCustomEvent(&Container(), wxEVT_SHOW_ADDRACK, 0, nullptr);
        ASSERT_EQ(seam.seen().size(), 2u);
        EXPECT_EQ(seam.seen()[1].text, "DB Operation failed, It has to reload the session");
    }
    EXPECT_EQ(View().GetSlotCount(), 9); // two added, the third kept as its engine left it
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* top = dynamic_cast<wxTopLevelWindow*>(window);
        EXPECT_FALSE(top != nullptr && top->GetTitle() == "Please Wait..." && top->IsShown());
    }
}

TEST_F(Workspace, TooManyRacksAskedAreCutToTheFreeSlots)
{
    AddRacks(60, 1);
    TQDialogSeam seam;
    seam.Answer("Add Rack", wxID_OK, Rows({{5, 1}, {5, 2}}));
    seam.Answer("Zefra Trelliq", wxID_OK);
    TQWxSendCustomEvent(&Container(), wxEVT_SHOW_ADDRACK, 0, nullptr);
    ASSERT_EQ(seam.seen().size(), 2u);
    EXPECT_EQ(seam.seen()[1].text, "There are 4 empty Rack slots available. Only 4 racks will be added.");
    EXPECT_EQ(EngineRackCount(), 64);
    for (int i = 60; i < 64; ++i)
        EXPECT_EQ(Engine(i).mode, 1) << i;
}

TEST_F(Workspace, EmptySlotAndChainerArea)
{
    AddRacks(1, 1);
    CRackPanel* panel = Strip(1)->GetRackPanel();
    TQCSetOperationMode(Engine(), 1);
    panel->RefreshEmptySlotTxtBasedOnOpertationMode(false);
    EXPECT_EQ(panel->GetEmptySlotText(), " ");
    TQCSetOperationMode(Engine(), 0);
    panel->RefreshEmptySlotTxtBasedOnOpertationMode(false);
    EXPECT_EQ(panel->GetEmptySlotText(), "Double Click To Add Rack");
    // A left press on the empty slot reaches no strip; a double click asks for the dialog.
    int stripPresses = 0, asked = 0;
    Strip(1)->Bind(wxEVT_LEFT_DOWN,
                   [&](wxMouseEvent& e)
                   {
                       ++stripPresses;
                       e.Skip();
                   });
    Container().Bind(Tag(wxEVT_SHOW_ADDRACK), [&](wxCommandEvent&) { ++asked; });
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    panel->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(stripPresses, 0);
    wxMouseEvent twice(wxEVT_LEFT_DCLICK);
    panel->GetEventHandler()->ProcessEvent(twice);
    EXPECT_EQ(asked, 1);
    // One engine draw per chainer paint, none while idle is held or a dialog is up.
    CRackChainerPanel* chainer = Strip(0)->GetChainerPanel();
    int paints = 0;
    chainer->Bind(wxEVT_PAINT,
                  [&](wxPaintEvent& e)
                  {
                      ++paints;
                      e.Skip();
                  });
    auto paintOnce = [&]
    {
        paints = 0;
        ASSERT_EQ(TQInterposerSetScript("TQCDrawRack 1000 return 0\n"), 0);
        chainer->Refresh();
        ASSERT_TRUE(tq_app_test::PumpUntil([&] { return paints > 0; }));
        tq_app_test::Pump(50);
    };
    paintOnce();
    EXPECT_EQ(Calls("TQCDrawRack"), paints);
    m_Frame->Frame().m_bIdleProcessingPrevented = true;
    paintOnce();
    m_Frame->Frame().m_bIdleProcessingPrevented = false;
    EXPECT_EQ(Calls("TQCDrawRack"), 0);
    // Painted from a timer inside a modal dialog's loop.
    wxDialog modal(&m_Frame->Frame(), wxID_ANY, "Modal");
    int drawsInside = -1, paintsInside = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   if (paints == 0)
                   {
                       timer.StartOnce(50);
                       return;
                   }
                   paintsInside = paints;
                   drawsInside = Calls("TQCDrawRack");
                   modal.EndModal(wxID_CANCEL);
               });
    wxTheApp->CallAfter(
        [&]
        {
            paints = 0;
            TQInterposerSetScript("TQCDrawRack 1000 return 0\n");
            chainer->Refresh();
            timer.StartOnce(50);
        });
    modal.ShowModal();
    EXPECT_GT(paintsInside, 0);
    EXPECT_EQ(drawsInside, 0);
}

// Mouse input beside the engine's views reaches the GUI's own windows.
TEST_F(Workspace, ClicksBesideEngineViewsReachTheWindows)
{
    AddRacks(3, 1);
    // The engine makes its views when the racks are first shown: one beside the frame's own three.
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return m_Frame->RootControl()->GetChildren().size() >= 6; }));
    int topBar = 0, empty = 0;
    Strip(1)->GetTopBar()->Bind(wxEVT_LEFT_DOWN,
                                [&](wxMouseEvent& e)
                                {
                                    ++topBar;
                                    e.Skip();
                                });
    Strip(3)->GetRackPanel()->Bind(wxEVT_LEFT_DCLICK,
                                   [&](wxMouseEvent& e)
                                   {
                                       ++empty;
                                       e.Skip();
                                   });
    Container().Bind(Tag(wxEVT_SHOW_ADDRACK), [](wxCommandEvent&) {});
    // A point of the top bar between its controls, and of the empty slot.
    auto clickAt = [](wxWindow* window, const std::string& what)
    {
        const wxPoint at = window->GetScreenPosition() + wxPoint(560, 10);
        const std::string command =
            "mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + what;
        ASSERT_EQ(tq_test::XdotoolWords(command), 0) << command;
    };
    clickAt(Strip(1)->GetTopBar(), "click 1");
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return topBar > 0; }));
    clickAt(Strip(3)->GetRackPanel(), "click --repeat 2 --delay 40 1");
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return empty > 0; }));
    EXPECT_EQ(topBar, 1);
}

// The rack scroll bar moves the column by whole slots, and the engine draws every chain at its place.
TEST_F(Workspace, LineDownMovesEveryStripOneSlotUp)
{
    AddRacks(10, 1);
    tq_app_test::Pump(100);
    CCustomScrollBar* bar = m_Frame->Frame().m_pVScrollBar;
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetPosition(), 0);
    std::vector<int> before;
    for (int i = 0; i < View().GetSlotCount(); ++i)
        before.push_back(Strip(i)->GetPosition().y);
    // Recorded, not answered: the engine draws.
    ASSERT_EQ(TQInterposerSetScript("TQCDrawRack * delay 0\n"), 0);
    TQWxSendCustomEvent(bar, wxEVT_SCROLL_ARROWBUTTON_MOUSEDOWN, CCustomScrollBar::ID_LINE_DOWN, nullptr);
    EXPECT_EQ(bar->GetPosition(), 1);
    // Every rack is drawn at its new place; the container's immediate repaint draws the shown ones
    // once more from their paint.
    EXPECT_GE(Calls("TQCDrawRack"), 10);
    for (int i = 0; i < View().GetSlotCount(); ++i)
        EXPECT_EQ(Strip(i)->GetPosition().y, before[size_t(i)] - 122) << i;
    // And back.
    TQWxSendCustomEvent(bar, wxEVT_SCROLL_ARROWBUTTON_MOUSEDOWN, CCustomScrollBar::ID_LINE_UP, nullptr);
    EXPECT_EQ(bar->GetPosition(), 0);
    EXPECT_EQ(Strip(3)->GetPosition().y, before[3]);
}

// The same with the pointer: a click on the line-down arrow (its repeat held off) moves the column
// one slot, and the engine draws every chain.
TEST_F(Workspace, LineDownArrowClickedWithThePointer)
{
    AddRacks(10, 1);
    tq_app_test::Pump(200);
    CCustomScrollBar* bar = m_Frame->Frame().m_pVScrollBar;
    ASSERT_NE(bar, nullptr);
    wxWindow* arrow = bar->FindWindow(CCustomScrollBar::ID_LINE_DOWN);
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->IsShownOnScreen());
    std::vector<int> before;
    for (int i = 0; i < View().GetSlotCount(); ++i)
        before.push_back(Strip(i)->GetPosition().y);
    const int repeat = CCustomScrollBar::CArrowButtons::RepeatMilliseconds();
    CCustomScrollBar::CArrowButtons::RepeatMilliseconds() = 3600 * 1000;
    ASSERT_EQ(TQInterposerSetScript("TQCDrawRack * delay 0\n"), 0);
    const wxPoint at = arrow->GetScreenPosition() + wxPoint(arrow->GetSize().GetWidth() / 2, 8);
    ASSERT_EQ(tq_test::Xdotool({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"}), 0);
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return bar->GetPosition() == 1; }));
    tq_app_test::Pump(200);
    CCustomScrollBar::CArrowButtons::RepeatMilliseconds() = repeat;
    EXPECT_EQ(bar->GetPosition(), 1);
    EXPECT_GE(Calls("TQCDrawRack"), 10);
    for (int i = 0; i < View().GetSlotCount(); ++i)
        EXPECT_EQ(Strip(i)->GetPosition().y, before[size_t(i)] - 122) << i;
    ASSERT_EQ(tq_test::Xdotool({"mousemove", "1200", "700"}), 0);
}

// Racks removed in nested batches (a session closed while another opens): the rails are numbered
// once, when the outermost batch ends, after their slots.
TEST_F(Workspace, NestedBatchesRenumberTheRailsWhenTheOutermostEnds)
{
    AddRacks(4, 1);
    CIORail& rail = *Container().m_pLeftRail;
    Container().DeferWorkspaceUpdates(true);
    Container().DeferWorkspaceUpdates(true);
    ASSERT_EQ(Container().RemoveRackSlot(0), 0);
    ASSERT_EQ(rail.GetElementCount(), View().GetSlotCount());
    rail.GetElement(0)->SetSerialNo(9);
    Container().ReorderIndexNumbers();
    Container().DeferWorkspaceUpdates(false);
    EXPECT_EQ(rail.GetElement(0)->GetSerialText(), "9");
    Container().DeferWorkspaceUpdates(false);
    for (int i = 0; i < rail.GetElementCount(); ++i)
        EXPECT_EQ(rail.GetElement(i)->GetSerialText(), wxString::Format("%d", i + 1)) << i;
    // An end without a batch leaves the next numbering immediate.
    Container().DeferWorkspaceUpdates(false);
    rail.GetElement(0)->SetSerialNo(9);
    Container().ReorderIndexNumbers();
    EXPECT_EQ(rail.GetElement(0)->GetSerialText(), "1");
}

} // namespace

TQ_MAIN_WITH_APP_ENVIRONMENT(tq_app_test::TQWorkspaceTest::Environment())
