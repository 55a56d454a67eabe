// Several racks at once in the main window's stand-in, with the real engine (chainer stand-in, the
// loopback device): selection by click and band, dragging racks, the operations on every selected
// rack, the I/O rails and the overview tiles. Engine failures come from the interposer, which also
// records the calls a test names; keys are held on the test's own display with xdotool.
#include "tests/app/TQAppBench.h"
#include "tests/support/TQXdotool.h"

#include "app/controls/CCustomButton.h"
#include "app/controls/CCustomScrollBar.h"
#include "app/base/TQGuiUtilities.h"
#include "app/shell/TrelliqFrm.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/workspace/CIOElemBar.h"
#include "app/workspace/CIORail.h"
#include "app/workspace/CRackPanel.h"
#include "app/workspace/CRackWrapperCntBar.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "app/workspace/ZCOverviewPanel.h"
#include "engineapi/TQCApi.h"
#include "engineapi/TQTestApi.h"
#include "tests/app/interposer/TQInterposer.h"
#include "tests/app/support/TQTestFrame.h"
#include "tests/app/support/TQWorkspaceTest.h"
#include "tests/support/TQDialogSeam.h"

#include <wx/menu.h>
#include <gtk/gtk.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

tq_app_test::AppEnvironment*& env = tq_app_test::TQFrameTest::Environment();

wxEventTypeTag<wxCommandEvent> Tag(wxEventType type)
{
    return wxEventTypeTag<wxCommandEvent>(type);
}

// Holds modifier keys on the display for its life (xdotool names: "shift", "ctrl").
class HeldKeys
{
public:
    explicit HeldKeys(std::vector<std::string> keys) : m_Keys(std::move(keys))
    {
        for (const std::string& key : m_Keys)
            Run("keydown " + key);
        tq_app_test::PumpUntil([this] { return AllDown(true); });
    }
    ~HeldKeys()
    {
        for (const std::string& key : m_Keys)
            Run("keyup " + key);
        tq_app_test::PumpUntil([this] { return AllDown(false); });
    }

private:
    static void Run(const std::string& command) { EXPECT_EQ(tq_test::XdotoolWords(command), 0) << command; }
    bool AllDown(bool down) const
    {
        for (const std::string& key : m_Keys)
            if (wxGetKeyState(key == "shift" ? WXK_SHIFT : WXK_CONTROL) != down)
                return false;
        return true;
    }
    std::vector<std::string> m_Keys;
};

class Racks : public tq_app_test::TQFrameTest
{
protected:
    void SetUp() override
    {
        TQFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        SetAlertPreference(false);
        ASSERT_TRUE(tq_app_test::PumpUntil([this] { return m_Frame->Frame().IsShownOnScreen(); }));
    }
    void TearDown() override
    {
        TQInterposerSetScript("");
        TQCSetOperationMode(Engine(), 0);
        TQFrameTest::TearDown();
    }

    CTrelliqContainer& Container() const { return m_Frame->Container(); }
    CTrelliqView& View() const { return *Container().m_pTrelliqView; }
    CRackWrapper* Strip(int slot) const { return View().GetRackWrapper(slot); }
    void AddRacks(int count, int mode)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(Container().AddRack(mode, nullptr), 0) << i;
    }
    void SetAlertPreference(bool on)
    {
        auto prefs = std::make_unique<ZCTQ_APPLICATION_PREFERENCES>();
        std::memset(prefs.get(), 0, sizeof *prefs);
        ASSERT_EQ(TQCGetApplicationPrefs(Engine(), prefs.get()), 0);
        prefs->ShowConfChangeAlert = on;
        ASSERT_EQ(TQCSetApplicationPrefs(Engine(), prefs.get(), true), 0);
    }
    std::vector<int> Selected() const
    {
        const wxArrayInt slots = View().GetSelectedRackIndexes();
        return std::vector<int>(slots.begin(), slots.end());
    }
    void Select(const std::vector<int>& slots)
    {
        View().SetAllRacksSelection(false, -1);
        for (int slot : slots)
            View().SelectRack(slot, true);
    }
    static std::string Record()
    {
        std::string text(1 << 20, '\0');
        const int n = TQInterposerRecord(&text[0], static_cast<int>(text.size()));
        text.resize(n >= 0 && size_t(n) < text.size() ? size_t(n) : 0);
        return text;
    }
    static int Count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    // Records the calls of the named functions from now on (the engine still answers them).
    static void RecordCalls(const std::vector<std::string>& functions)
    {
        std::string script;
        for (const std::string& f : functions)
            script += f + " * delay 0\n";
        ASSERT_EQ(TQInterposerSetScript(script.c_str()), 0);
    }
    void Action(wxWindow* target, int code, int rack, int value = 0, bool canDrag = false)
    {
        CTrelliqView::CEVT_OBJ payload;
        payload.m_nActionCode = code;
        payload.m_nRackIndex = rack;
        payload.m_nValue = value;
        payload.m_bCanDrag = canDrag;
        TQWxSendCustomEvent(target, wxEVT_TRELLIQ_ACTION, target->GetId(), &payload);
    }
    void Mouse(wxWindow* target, wxEventType type, int x, int y, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.SetLeftDown(leftDown);
        event.SetEventObject(target);
        target->GetEventHandler()->ProcessEvent(event);
    }
    void* Rack(int slot) const { return Strip(slot)->GetRackHandle(); }
    int EngineIndex(void* rack) const
    {
        ZCTQ_RACK_INFO info;
        std::memset(&info, 0, sizeof info);
        return TQCGetRackInfo(rack, &info) == 0 ? info.rackIndex : -99;
    }
    int Latency(int slot) const
    {
        ZCTQ_RACK_INFO info;
        std::memset(&info, 0, sizeof info);
        return TQCGetRackInfo(Rack(slot), &info) == 0 ? info.latency : -1;
    }
    bool State(int slot, ZCTQ_RACK_STATE which) const
    {
        bool out = false;
        TQCGetRackState(Rack(slot), which, &out);
        return out;
    }
    // A drag of the selection from the strip in slot `from`, dropped over slot `to`.
    void Drag(int from, int to)
    {
        Action(&View(), TQACTION_SET_CAN_DRAG, from, 0, true);
        Action(&View(), TQACTION_START_DRAG, from);
        Mouse(&View(), wxEVT_MOTION, 300, to * 122 + 60, true);
        Mouse(&View(), wxEVT_LEFT_UP, 300, to * 122 + 60, false);
    }
};

TEST_F(Racks, ShiftWithoutAnEarlierClickSelectsFromTheFirstSlot)
{
    AddRacks(4, 1);
    View().SetAllRacksSelection(false, -1);
    HeldKeys shift({"shift"});
    Action(Strip(2)->GetRackPanel(), TQACTION_SELECT_RACK, 2, CTrelliqView::MOUSE_BUTTON_PRESSED);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
}

TEST_F(Racks, SelectionByClick)
{
    AddRacks(4, 1);
    const int press = CTrelliqView::MOUSE_BUTTON_PRESSED, release = CTrelliqView::MOUSE_BUTTON_RELEASED;
    struct Row
    {
        std::vector<int> before;
        int anchor; // a plain click there first
        std::vector<std::string> keys;
        int kind;
        int slot;
        std::vector<int> after;
        bool reported;  // the container heard of it
        int target = 0; // 0: the rack panel (its action); 1, 2: the input or output rail's element bar
    };
    const Row rows[] = {
        {{0, 1, 2}, 0, {}, press, 1, {0, 1, 2}, false},     // kept for a drag
        {{0, 1, 2}, 0, {}, release, 1, {1}, true},          // the release selects only it
        {{0, 1}, 0, {}, press, 3, {3}, true},               // a press elsewhere
        {{0, 1}, 0, {"ctrl"}, release, 3, {0, 1, 3}, true}, // Control release adds
        {{0, 1}, 0, {"ctrl"}, release, 1, {0}, true},       // and takes away
        {{0}, 0, {"ctrl"}, press, 2, {0}, true},            // Control press alone: nothing
        {{}, 1, {"shift"}, press, 3, {1, 2, 3}, true},      // a range from the anchor
        {{}, 3, {"shift"}, press, 0, {0, 1, 2, 3}, true},   // also upwards
        {{2}, 1, {"shift"}, release, 3, {2}, false},        // Shift acts on presses only
        {{0, 1, 2}, 0, {"shift"}, press, 1, {0, 1}, true},  // Shift on a selected rack acts
        // The rails' element bars: their presses and releases select like the rack panel's.
        {{0, 1, 2}, 0, {}, press, 1, {0, 1, 2}, false, 1},
        {{0, 1, 2}, 0, {}, release, 1, {1}, true, 2},
        {{0, 1}, 0, {}, press, 3, {3}, true, 1},
        {{0, 1}, 0, {"ctrl"}, release, 3, {0, 1, 3}, true, 2},
    };
    int heard = 0;
    int lastHeard = -1;
    Container().Bind(Tag(wxEVT_RACK_SELECTED),
                     [&](wxCommandEvent& e)
                     {
                         ++heard;
                         if (auto* p = dynamic_cast<CTrelliqView::CEVT_OBJ*>(e.GetClientObject()))
                             lastHeard = p->m_nRackIndex;
                         e.Skip();
                     });
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message()
                     << "slot " << row.slot << " kind " << row.kind << " keys " << row.keys.size()
                     << " anchor " << row.anchor << " target " << row.target);
        Action(Strip(row.anchor)->GetRackPanel(), TQACTION_SELECT_RACK, row.anchor, release);
        Select(row.before);
        Container().m_nSelectedItemForCopy = ZCClipboardType_Snapshots;
        m_Frame->Frame().m_nCurrentRack = -1;
        heard = 0;
        {
            HeldKeys keys(row.keys);
            if (row.target == 0)
                Action(Strip(row.slot)->GetRackPanel(), TQACTION_SELECT_RACK, row.slot, row.kind);
            else
            {
                CIORail* rail = row.target == 1 ? Container().m_pLeftRail : Container().m_pRightRail;
                Mouse(rail->GetElement(row.slot), row.kind == press ? wxEVT_LEFT_DOWN : wxEVT_LEFT_UP, 10, 40,
                      row.kind == press);
            }
        }
        EXPECT_EQ(Selected(), row.after);
        EXPECT_EQ(heard, row.reported ? 1 : 0);
        if (row.reported)
        {
            EXPECT_EQ(lastHeard, row.slot);
            EXPECT_EQ(m_Frame->Frame().m_nCurrentRack, row.slot);
            EXPECT_EQ(Container().m_nSelectedItemForCopy, ZCClipboardType_Racks);
        }
    }
}

TEST_F(Racks, BandSelection)
{
    AddRacks(4, 1);
    tq_app_test::Pump(100);
    int down = 0, up = 0;
    Container().Bind(Tag(wxEVT_SCROLLBAR_SCROLL_DOWN), [&](wxCommandEvent&) { ++down; });
    Container().Bind(Tag(wxEVT_SCROLLBAR_SCROLL_UP), [&](wxCommandEvent&) { ++up; });
    struct Row
    {
        int x0, y0, x1, y1;
        std::vector<int> after;
    };
    const Row rows[] = {
        {300, 10, 300, 400, {}},      // straight down, no width
        {200, 100, 400, 300, {1, 2}}, // down over two strips' tops
        {400, 560, 200, 250, {2, 3}}, // from below the empty slot up and left
        {100, 600, 120, 590, {}},     // in the free area only
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.x0 << "," << row.y0 << " -> " << row.x1 << "," << row.y1);
        Select({0});
        Mouse(&View(), wxEVT_LEFT_DOWN, row.x0, row.y0, true);
        EXPECT_TRUE(Selected().empty());
        Mouse(&View(), wxEVT_MOTION, row.x1, row.y1, true);
        Mouse(&View(), wxEVT_LEFT_UP, row.x1, row.y1, false);
        EXPECT_EQ(Selected(), row.after);
        EXPECT_FALSE(View().HasCapture());
    }
    // Past the bottom and above the top edges the container is asked to scroll.
    Mouse(&View(), wxEVT_LEFT_DOWN, 300, 100, true);
    Mouse(&View(), wxEVT_MOTION, 300, View().GetClientSize().GetHeight() + 20, true);
    EXPECT_EQ(down, 1);
    EXPECT_EQ(up, 0);
    Mouse(&View(), wxEVT_MOTION, 300, -20, true);
    EXPECT_EQ(down, 1);
    EXPECT_EQ(up, 1);
    // The release repaints the rack scroll bar.
    wxWindow* bar = Container().m_pRackScrollBar;
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsShownOnScreen());
    tq_app_test::Pump(100);
    int paints = 0;
    bar->Bind(wxEVT_PAINT,
              [&](wxPaintEvent& e)
              {
                  ++paints;
                  e.Skip();
              });
    Mouse(&View(), wxEVT_LEFT_UP, 300, 100, false);
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return paints > 0; }));
}

TEST_F(Racks, BandSelectionInOverviewTakesTheCellsItCrosses)
{
    AddRacks(4, 1);
    Container().SwitchToOverView();
    tq_app_test::Pump(100);
    const wxRect first = Strip(0)->GetRect();
    const wxRect second = Strip(1)->GetRect();
    Mouse(&View(), wxEVT_LEFT_DOWN, first.x + 20, first.y + 5, true);
    Mouse(&View(), wxEVT_MOTION, second.x + 40, second.y + 5, true);
    Mouse(&View(), wxEVT_LEFT_UP, second.x + 40, second.y + 5, false);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1})) << first.x << "," << first.y << " " << second.x << ","
                                                    << second.y << " mode " << env->App().m_nViewMode;
    Container().SwitchToTrelliqView();
}

TEST_F(Racks, DragAndDrop)
{
    AddRacks(4, 1);
    struct Row
    {
        std::vector<int> selected;
        int from, to;
        std::vector<int> order; // the racks first in slots 0 to 3, where they end
        int moves;              // racks the engine hears moved
    };
    const Row rows[] = {
        {{1, 2}, 2, 4, {0, 3, 1, 2}, 2},                                  // onto the empty slot: to the end
        {{2, 3}, 2, 0, {2, 3, 0, 1}, 2},                                  // before its source
        {{1}, 1, 0, {1, 0, 2, 3}, 1},    {{1, 2}, 1, 3, {0, 1, 2, 3}, 0}, // right after the block
        {{1, 2}, 1, 2, {0, 1, 2, 3}, 0},                                  // inside it
        {{0, 2}, 0, 3, {0, 1, 2, 3}, 0},                                  // a gap: no drag
        {{}, 0, 3, {0, 1, 2, 3}, 0},                                      // nothing selected
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "from " << row.from << " to " << row.to);
        std::vector<CRackWrapper*> before;
        for (int i = 0; i < 4; ++i)
            before.push_back(Strip(i));
        Select(row.selected);
        m_Frame->Frame().m_nCurrentRack = row.from;
        RecordCalls({"TQCSetRackIndex", "TQCBeginUndoableCommand"});
        Drag(row.from, row.to);
        const std::string record = Record();
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(Strip(i), before[row.order[i]]) << i;
            EXPECT_EQ(Strip(i)->GetPosition().y, 122 * i) << i;
            EXPECT_EQ(EngineIndex(Rack(i)), i) << i;
        }
        EXPECT_EQ(Count(record, " true\n"), row.moves) << record;
        EXPECT_EQ(Count(record, "start TQCBeginUndoableCommand"), row.moves > 0 ? 1 : 0);
        EXPECT_FALSE(View().HasCapture());
        // The column back in order for the next row.
        TQInterposerSetScript("");
        for (int i = 0; i < 4; ++i)
            for (int j = i; j < 4; ++j)
                if (Strip(j) == before[i])
                    View().MoveRack(j, i);
    }
}

TEST_F(Racks, DragIsOneUndoStep)
{
    AddRacks(3, 1);
    void* second = Rack(1);
    void* third = Rack(2);
    Select({1, 2});
    m_Frame->Frame().m_nCurrentRack = 1;
    Drag(1, 0);
    EXPECT_EQ(EngineIndex(second), 0);
    EXPECT_EQ(EngineIndex(third), 1);
    char undo[512] = {0}, redo[512] = {0};
    bool canUndo = false, canRedo = false;
    ASSERT_EQ(TQCGetUndoInfo(Engine(), undo, redo, &canUndo, &canRedo), 0);
    EXPECT_STREQ(undo, "Move Rack(s)");
    // One step for both racks: the engine's order goes back, and redo moves them again.
    void* first = Strip(2)->GetRackHandle();
    EXPECT_EQ(TQCPerformUndo(Engine()), 0);
    EXPECT_EQ(EngineIndex(first), 0);
    EXPECT_EQ(EngineIndex(second), 1);
    EXPECT_EQ(EngineIndex(third), 2);
    EXPECT_EQ(Strip(0)->GetRackHandle(), first);
    EXPECT_EQ(TQCPerformRedo(Engine()), 0);
    EXPECT_EQ(EngineIndex(second), 0);
    EXPECT_EQ(EngineIndex(third), 1);
    EXPECT_EQ(EngineIndex(first), 2);
    EXPECT_EQ(Strip(0)->GetRackHandle(), second);
}

TEST_F(Racks, TheDropRuleAsksForTheSnapshotCountOnlyWhereItMatters)
{
    AddRacks(4, 1);
    struct Row
    {
        bool preference;
        int operationMode;
        int from, to;
        const char* script;
        bool asks;
        bool moved;
    };
    const Row rows[] = {
        {true, 0, 0, 2, "", true, true},
        {true, 0, 0, 1, "", false, false}, // right after the source: nothing to ask, nothing to move
        {false, 0, 0, 2, "", false, true},
        {true, 1, 0, 2, "", false, true}, // Show mode
        {true, 0, 0, 2, "TQCGetNumOfOccupiedSnapshots 1 return 1\n", true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.preference << " " << row.operationMode << " " << row.script);
        SetAlertPreference(row.preference);
        void* moving = Rack(row.from);
        Select({row.from});
        std::string script = std::string(row.script) + "TQCGetNumOfOccupiedSnapshots * delay 0\n";
        ASSERT_EQ(TQInterposerSetScript(script.c_str()), 0);
        ASSERT_EQ(TQCSetOperationMode(Engine(), row.operationMode), 0);
        // The view's drag is refused in Show mode only by the strip's own mouse handling.
        Drag(row.from, row.to);
        TQCSetOperationMode(Engine(), 0);
        EXPECT_EQ(Count(Record(), "start TQCGetNumOfOccupiedSnapshots"), row.asks ? 1 : 0);
        EXPECT_EQ(EngineIndex(moving) != row.from, row.moved);
        TQInterposerSetScript("");
        for (int i = 0; i < 4; ++i)
            if (Rack(i) == moving && i != row.from)
                View().MoveRack(i, row.from);
    }
}

TEST_F(Racks, MoveRack)
{
    AddRacks(4, 1);
    struct Row
    {
        int from, to;
        std::vector<int> order;
    };
    const Row rows[] = {
        {3, 1, {0, 3, 1, 2}}, {0, 2, {1, 2, 0, 3}},  {2, 2, {0, 1, 2, 3}},
        {1, 7, {0, 1, 2, 3}}, {-1, 0, {0, 1, 2, 3}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.from << " -> " << row.to);
        std::vector<void*> racks;
        for (int i = 0; i < 4; ++i)
            racks.push_back(Rack(i));
        View().MoveRack(row.from, row.to);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(Rack(i), racks[row.order[i]]) << i;
            EXPECT_EQ(Strip(i)->GetRackIndex(), i);
            EXPECT_EQ(Strip(i)->GetPosition().y, 122 * i);
            EXPECT_EQ(EngineIndex(Rack(i)), i);
        }
        for (int i = 0; i < 4; ++i)
            for (int j = i; j < 4; ++j)
                if (Rack(j) == racks[i])
                    View().MoveRack(j, i);
    }
}

TEST_F(Racks, StateOperationsActOnEverySelectedRack)
{
    AddRacks(3, 1);
    Select({0, 2});
    ASSERT_EQ(TQCSetRackMute(Rack(0), true, false), 0);
    RecordCalls({"TQCBeginUndoableCommand"});
    Action(Strip(0), TQACTION_TOGGLE_MUTE, 0);
    EXPECT_TRUE(State(0, ZCTQ_RACK_STATE_MUTED));
    EXPECT_TRUE(State(2, ZCTQ_RACK_STATE_MUTED));
    EXPECT_FALSE(State(1, ZCTQ_RACK_STATE_MUTED));
    EXPECT_EQ(Count(Record(), "start TQCBeginUndoableCommand"), 1) << Record();
    char undo[512] = {0}, redo[512] = {0};
    bool canUndo = false, canRedo = false;
    TQCGetUndoInfo(Engine(), undo, redo, &canUndo, &canRedo);
    EXPECT_STREQ(undo, "Mute Rack(s)");
    Action(Strip(0), TQACTION_TOGGLE_MUTE, 0);
    EXPECT_FALSE(State(0, ZCTQ_RACK_STATE_MUTED));
    EXPECT_FALSE(State(2, ZCTQ_RACK_STATE_MUTED));
    bool shared = true;
    EXPECT_TRUE(View().AreAllSelectedRacksInSameState(CTrelliqView::STATE_MUTE, shared));
    EXPECT_FALSE(shared);
    // Bypass, the rack's on/off and recall safe the same way.
    for (auto [code, state] : {std::pair{TQACTION_TOGGLE_BYPASS, ZCTQ_RACK_STATE_BYPASSED},
                               std::pair{TQACTION_TOGGLE_ACTIVE, ZCTQ_RACK_STATE_ACTIVE},
                               std::pair{TQACTION_TOGGLE_RECALL_SAFE, ZCTQ_RACK_STATE_RECALL_SAFE}})
    {
        const bool was = State(0, state);
        Action(Strip(0), code, 0);
        EXPECT_EQ(State(0, state), !was) << code;
        EXPECT_EQ(State(2, state), !was) << code;
    }
}

TEST_F(Racks, OneRackOpensNoUndoCommandOfTheViewsOwn)
{
    AddRacks(1, 1);
    Select({0});
    RecordCalls({"TQCBeginUndoableCommand"});
    Action(Strip(0), TQACTION_TOGGLE_MUTE, 0);
    Action(Strip(0), TQACTION_ASSIGN_GROUP, 0, 3);
    Action(Strip(0), TQACTION_SWITCH_RACK_MODE, 0, 2);
    EXPECT_EQ(Count(Record(), "start TQCBeginUndoableCommand"), 0) << Record();
    EXPECT_TRUE(State(0, ZCTQ_RACK_STATE_MUTED));
    ZCTQ_RACK_INFO info;
    std::memset(&info, 0, sizeof info);
    ASSERT_EQ(TQCGetRackInfo(Rack(0), &info), 0);
    EXPECT_EQ(info.group, 3);
    EXPECT_EQ(info.mode, 2);
}

// A propagate with no snapshot chosen in the pane does nothing: no engine call, no undo step. With
// snapshots chosen, every selected rack goes to them as one step "Propagate Rack".
TEST_F(Racks, PropagateGoesOnlyToChosenSnapshots)
{
    AddRacks(3, 1);
    ZCSnapshotPane* pane = m_Frame->Frame().m_pSnapshotPane;
    ASSERT_NE(pane, nullptr);
    struct Row
    {
        int first, last;
        int propagated;
        bool firstFails = false; // the engine refuses the first rack: logged, the second still goes
    };
    const Row rows[] = {{-1, -1, 0}, {4, 5, 2, true}, {4, 5, 2}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.first << " " << row.firstFails);
        pane->ClearSelection();
        if (row.first >= 0)
            pane->SelectSnapshots(row.first, row.last);
        // The racks are chosen after the snapshots, as a right click on a rack's bar chooses it.
        Select({0, 2});
        const std::string script = std::string(row.firstFails ? "TQCPropagateRack 1 return 1\n" : "") +
                                   "TQCPropagateRack * delay 0\nTQCBeginUndoableCommand * delay 0\n"
                                   "TQCLogString * delay 0\n";
        ASSERT_EQ(TQInterposerSetScript(script.c_str()), 0);
        Action(Strip(0), TQACTION_PROPAGATE_RACKS, 0);
        const std::string record = Record();
        EXPECT_EQ(Count(record, "start TQCPropagateRack"), row.propagated) << record;
        EXPECT_EQ(Count(record, "start TQCBeginUndoableCommand"), row.propagated > 0 ? 1 : 0) << record;
        const std::vector<std::string> logged = tq_interposer::LoggedTexts();
        EXPECT_EQ(std::count(logged.begin(), logged.end(), "3 Failed to global paste rack"),
                  row.firstFails ? 1 : 0)
            << record;
        if (row.firstFails)
        {
            // The rule answered the first call only; the second reached the engine, which took it.
            EXPECT_EQ(Count(record, "end TQCPropagateRack 1 1\n"), 1) << record;
            EXPECT_EQ(Count(record, "end TQCPropagateRack 2 0\n"), 1) << record;
        }
        TQInterposerSetScript("");
    }
    char undo[512] = {0}, redo[512] = {0};
    bool canUndo = false, canRedo = false;
    ASSERT_EQ(TQCGetUndoInfo(Engine(), undo, redo, &canUndo, &canRedo), 0);
    EXPECT_STREQ(undo, "Propagate Rack");
    pane->ClearSelection();
}

TEST_F(Racks, SwitchRackTypeSwitchesEverySelectedRack)
{
    AddRacks(3, 1);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(Rack(0), 0, 1, 0, 3), 0);
    Select({0, 1});
    RecordCalls({"TQCBeginUndoableCommand"});
    Action(Strip(0), TQACTION_SWITCH_RACK_MODE, 0, 2);
    EXPECT_EQ(Count(Record(), "start TQCBeginUndoableCommand"), 1) << Record();
    char undo[512] = {0}, redo[512] = {0};
    bool canUndo = false, canRedo = false;
    TQCGetUndoInfo(Engine(), undo, redo, &canUndo, &canRedo);
    EXPECT_STREQ(undo, "Change Rack Mode");
    for (int slot : {0, 1, 2})
    {
        ZCTQ_RACK_INFO info;
        std::memset(&info, 0, sizeof info);
        ASSERT_EQ(TQCGetRackInfo(Rack(slot), &info), 0);
        EXPECT_EQ(info.mode, slot < 2 ? 2 : 1) << slot;
        if (slot == 0)
        {
            // The channels move to the start of their pairs.
            EXPECT_EQ(info.inputChannel, 0);
            EXPECT_EQ(info.outputChannel, 2);
        }
    }
}

TEST_F(Racks, GroupAssignmentOverTheGroupsLatency)
{
    AddRacks(3, 1);
    // A fixed alignment below every rack's latency: every rack is over it.
    ASSERT_EQ(TQCSetGroupLatencyAlignment(Engine(), 2, 2, 0, -10), 0);
    bool over = false;
    ASSERT_EQ(TQCIsRackLatencyExceedsGroupLatency(Engine(), 0, 2, &over), 0);
    if (!over)
        GTEST_SKIP() << "the engine takes no alignment below the racks' latency";
    // Four 'TDLY' in the last rack: over a fixed 32 samples, where the other two are not.
    for (int slot = 0; slot < 4; ++slot)
        ASSERT_EQ(tq_app_test::ChainerCommand(TQ_PLUGINS_FOLDER, "insert " + std::to_string(slot) + " TDLY")
                      .rfind("error", 0),
                  std::string::npos);
    ASSERT_TRUE(tq_app_test::PumpUntil([this] { return Latency(2) == 256; })) << Latency(2);
    ASSERT_EQ(TQCSetGroupLatencyAlignment(Engine(), 4, 2, 0, 32), 0);
    for (int slot = 0; slot < 3; ++slot)
    {
        ASSERT_EQ(TQCIsRackLatencyExceedsGroupLatency(Engine(), slot, 4, &over), 0);
        ASSERT_EQ(over, slot == 2) << slot;
    }
    TQDialogSeam seam;
    seam.Answer("", wxID_OK, TQDialogSeam::Action(), 0);
    struct Row
    {
        std::vector<int> selected;
        int group;
        bool bracket;
        int assigned;
        int messages;
        const char* script = ""; // engine calls that fail
        const char* logged = ""; // and the line they leave
    };
    const Row rows[] = {
        {{0, 1}, 3, true, 2, 0},     // nobody over: assigned as one step
        {{0, 2}, 4, true, 1, 1},     // some over: the others assigned, the message
        {{0, 1}, 2, false, 0, 1},    // all selected over, not every rack selected: nothing to assign
        {{0, 1, 2}, 2, false, 0, 1}, // every rack of the workspace
        {{0, 1}, 16, false, 0, 0},   // no such group
        {{0, 1}, -2, false, 0, 0},
        // The first rack's check fails: logged, taken as not over, and the second is still checked.
        {{0, 1},
         2,
         true,
         1,
         1,
         "TQCIsRackLatencyExceedsGroupLatency 1 return 1\n",
         "TQCIsRackLatencyExceedsGroupLatency() failed, failed to verify rack latency against group "
         "latency."},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.group << " over " << row.selected.size() << " " << row.script);
        seam.clear();
        Select(row.selected);
        std::vector<int> groups;
        for (int slot = 0; slot < 3; ++slot)
        {
            ZCTQ_RACK_INFO info;
            std::memset(&info, 0, sizeof info);
            ASSERT_EQ(TQCGetRackInfo(Rack(slot), &info), 0);
            groups.push_back(info.group);
        }
        const std::string script = std::string(row.script) +
                                   "TQCBeginUndoableCommand * delay 0\nTQCSetRackGroup * delay 0\n"
                                   "TQCLogString * delay 0\nTQCIsRackLatencyExceedsGroupLatency * delay 0\n";
        ASSERT_EQ(TQInterposerSetScript(script.c_str()), 0);
        Action(Strip(0), TQACTION_ASSIGN_GROUP, 0, row.group);
        const std::string record = Record();
        const std::vector<std::string> logged = tq_interposer::LoggedTexts();
        TQInterposerSetScript("");
        EXPECT_EQ(Count(record, "start TQCBeginUndoableCommand"), row.bracket ? 1 : 0) << record;
        EXPECT_EQ(Count(record, "start TQCSetRackGroup"), row.assigned) << record;
        const bool checks = row.group >= -1 && row.group <= 15;
        EXPECT_EQ(Count(record, "start TQCIsRackLatencyExceedsGroupLatency"),
                  checks ? int(row.selected.size()) : 0);
        if (*row.logged != '\0')
        {
            EXPECT_NE(std::find(logged.begin(), logged.end(), std::string("3 ") + row.logged), logged.end())
                << record;
        }
        for (int slot = 0; slot < 3; ++slot)
        {
            ZCTQ_RACK_INFO info;
            std::memset(&info, 0, sizeof info);
            ASSERT_EQ(TQCGetRackInfo(Rack(slot), &info), 0);
            const bool chosen =
                std::find(row.selected.begin(), row.selected.end(), slot) != row.selected.end();
            if (row.assigned == 0 || !chosen)
            {
                EXPECT_EQ(info.group, groups[slot]) << slot;
            }
        }
        // The frame tells why: several racks asked, so the text speaks of racks.
        ASSERT_EQ(static_cast<int>(seam.seen().size()), row.messages);
        if (row.messages > 0)
        {
            EXPECT_EQ(seam.seen()[0].text.rfind("Cannot assign Racks to group \"", 0), 0u)
                << seam.seen()[0].text;
        }
    }
}

// A stereo rack whose pair starts on the last of 256 outputs: the engine takes a pair only below that
// channel, so the rack is put there as a mono rack and then switched to stereo, keeping its channel.
TEST_F(Racks, OutputHolderOfTheLastChannel)
{
    ASSERT_NE(
        TQTestAddDevices("name=Wide Out; inputs=2; outputs=256; rates=48000-48000; frames=64-128; size=64\n"),
        0u);
    TQTestFlushDeviceNotifications();
    tq_app_test::Pump(100);
    ASSERT_EQ(tq_app_test::UseAudioDevice(Engine(), "Wide Out"), 0);
    auto device = std::make_unique<ZCTQ_AUDIO_DEVICE_INFO>();
    std::memset(device.get(), 0, sizeof *device);
    ASSERT_EQ(TQCGetAudioDeviceInfo(Engine(), device.get()), 0);
    ASSERT_EQ(device->outputChannelCount, 256);
    AddRacks(1, 1);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(Rack(0), 0, -1, 0, 255), 0);
    ASSERT_EQ(TQCSetRackMode(Rack(0), 2), 0);
    ZCTQ_RACK_INFO stereo;
    std::memset(&stereo, 0, sizeof stereo);
    ASSERT_EQ(TQCGetRackInfo(Rack(0), &stereo), 0);
    ASSERT_EQ(stereo.mode, 2);
    ASSERT_EQ(stereo.outputChannel, 255);
    ZCTQ_RACK_INFO holder;
    std::memset(&holder, 0, sizeof holder);
    EXPECT_TRUE(env->App().IsOutputChannelUsed(256, holder));
    EXPECT_EQ(holder.rackIndex, 0);
    EXPECT_TRUE(env->App().IsOutputChannelUsed(255, holder));
    EXPECT_FALSE(env->App().IsOutputChannelUsed(254, holder));
    std::vector<int> status;
    env->App().GetOutputChannelsStatus(status);
    ASSERT_EQ(status.size(), 256u);
    EXPECT_EQ(status[255], -1);
    EXPECT_EQ(status[254], -1);
    EXPECT_EQ(std::count(status.begin(), status.end(), -1), 256);
    ASSERT_EQ(tq_app_test::UseAudioDevice(Engine(), "Loopback"), 0);
}

TEST_F(Racks, RailLabels)
{
    AddRacks(4, 1);
    auto device = std::make_unique<ZCTQ_AUDIO_DEVICE_INFO>();
    std::memset(device.get(), 0, sizeof *device);
    ASSERT_EQ(TQCGetAudioDeviceInfo(Engine(), device.get()), 0);
    ASSERT_GE(device->outputChannelCount, 2);
    ASSERT_EQ(TQCSetRackMode(Rack(0), 2), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(Rack(0), 0, 0, 0, 4), 0);
    ASSERT_EQ(TQCSetRackMode(Rack(1), 3), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(Rack(1), 0, 4, 0, 0), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(Rack(3), 0, 0, 0, device->outputChannelCount), 0);
    Container().UpdateIOChannelNames();
    CIORail& in = *Container().m_pLeftRail;
    CIORail& out = *Container().m_pRightRail;
    EXPECT_EQ(out.GetElement(0)->GetChannelLabel(), " 5/ 6");
    EXPECT_EQ(in.GetElement(1)->GetChannelLabel(), " 5");
    EXPECT_EQ(in.GetElement(2)->GetChannelLabel(), "None");
    EXPECT_EQ(out.GetElement(2)->GetChannelLabel(), "None");
    // A pair wider than the button takes two lines.
    CCustomButton* button = out.GetElement(0)->GetChannelButton();
    int width = 0, height = 0;
    button->GetTextExtent(" 5/ 6", &width, &height);
    EXPECT_EQ(button->GetLabel().Contains("/\n"), width > button->GetClientSize().GetWidth());
    // Beyond the device's outputs: red.
    EXPECT_EQ(out.GetElement(3)->GetChannelButton()->GetTextColor(), wxColour(255, 0, 0));
    EXPECT_EQ(out.GetElement(3)->GetChannelButton()->GetFont().GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(out.GetElement(2)->GetChannelButton()->GetTextColor(), wxColour(195, 195, 195));
    EXPECT_EQ(out.GetElement(2)->GetChannelButton()->GetFont().GetStyle(), wxFONTSTYLE_NORMAL);
    // Removal renumbers.
    ASSERT_EQ(Container().RemoveRackSlot(0), 0);
    for (int i = 0; i < out.GetElementCount(); ++i)
    {
        EXPECT_EQ(out.GetElement(i)->GetSerialText(), wxString::Format("%d", i + 1));
        EXPECT_EQ(out.GetElement(i)->GetSlotIndex(), i);
        EXPECT_EQ(out.GetElement(i)->GetPosition().y, 122 * i);
    }
}

TEST_F(Racks, ChannelMenu)
{
    // The loopback device's 2 inputs, and 4 and 3 (a last pair that names a channel the device lacks).
    ASSERT_NE(
        TQTestAddDevices("name=Four In; inputs=4; outputs=2; rates=48000-48000; frames=64-128; size=64\n"
                         "name=Three In; inputs=3; outputs=2; rates=48000-48000; frames=64-128; size=64\n"),
        0u);
    TQTestFlushDeviceNotifications();
    tq_app_test::Pump(100);
    AddRacks(1, 1);
    const std::pair<const char*, int> devices[] = {{"Four In", 4}, {"Three In", 3}, {"Loopback", 2}};
    for (const auto& [name, inputs] : devices)
    {
        SCOPED_TRACE(name);
        ASSERT_EQ(tq_app_test::UseAudioDevice(Engine(), name), 0);
        auto device = std::make_unique<ZCTQ_AUDIO_DEVICE_INFO>();
        std::memset(device.get(), 0, sizeof *device);
        ASSERT_EQ(TQCGetAudioDeviceInfo(Engine(), device.get()), 0);
        const int count = device->inputChannelCount;
        ASSERT_EQ(count, inputs);
        for (int operationMode : {0, 1})
        {
            SCOPED_TRACE(operationMode);
            ASSERT_EQ(TQCSetOperationMode(Engine(), operationMode), 0);
            wxMenu menu;
            ASSERT_TRUE(Container().m_pLeftRail->GetElement(0)->CreateIOElementsMenu(&menu));
            const wxMenuItemList& items = menu.GetMenuItems();
            ASSERT_EQ(static_cast<int>(items.size()), 3 + count + (count + 1) / 2);
            auto item = items.begin();
            EXPECT_EQ((*item)->GetItemLabelText(), "Switch Rack");
            wxMenu* modes = (*item)->GetSubMenu();
            ASSERT_NE(modes, nullptr);
            EXPECT_FALSE(modes->IsEnabled(1)); // the rack's own mode
            EXPECT_EQ(modes->IsEnabled(2), operationMode == 0);
            EXPECT_EQ(modes->IsEnabled(3), operationMode == 0);
            EXPECT_TRUE((*++item)->IsSeparator());
            EXPECT_EQ((*++item)->GetId(), CIOElemBar::kMenuNone);
            EXPECT_EQ((*item)->IsEnabled(), operationMode == 0);
            int id = 6999;
            for (int i = 0; i < count; ++i)
            {
                if (i % 2 == 0)
                {
                    ++item;
                    EXPECT_EQ((*item)->GetId(), id++);
                    EXPECT_EQ((*item)->GetItemLabel(), wxString::Format("%d/%d", i + 1, i + 2));
                    EXPECT_EQ((*item)->IsEnabled(), operationMode == 0);
                }
                ++item;
                EXPECT_EQ((*item)->GetId(), id++);
                EXPECT_EQ((*item)->GetItemLabel(), wxString::Format("      %2d", i + 1));
            }
        }
        ASSERT_EQ(TQCSetOperationMode(Engine(), 0), 0);
    }
    // A menu whose records the engine cannot give is not shown, and says why in the log.
    const std::pair<const char*, const char*> unreadable[] = {
        {"TQCGetAudioDeviceInfo * return 1\n", "Failed to get audio device information"},
        {"TQCGetOperationMode * return 1\n", "Failed to get current Operation Mode"},
    };
    for (const auto& [failing, line] : unreadable)
    {
        SCOPED_TRACE(failing);
        ASSERT_EQ(TQInterposerSetScript((std::string(failing) + "TQCLogString * delay 0\n").c_str()), 0);
        wxMenu refused;
        EXPECT_FALSE(Container().m_pLeftRail->GetElement(0)->CreateIOElementsMenu(&refused));
        const std::vector<std::string> logged = tq_interposer::LoggedTexts();
        EXPECT_NE(std::find(logged.begin(), logged.end(), std::string("3 ") + line), logged.end())
            << Record();
        TQInterposerSetScript("");
    }
    // The ids name their channel.
    struct Id
    {
        int id, kind, channel;
    };
    for (const Id& row : {Id{6999, 2, 0}, Id{7000, 1, 0}, Id{7001, 1, 1}, Id{7002, 2, 2}, Id{7004, 1, 3}})
    {
        int kind = 0, channel = 0;
        CIOElemBar::DecodeChannelMenuId(row.id, kind, channel);
        EXPECT_EQ(kind, row.kind) << row.id;
        EXPECT_EQ(channel, row.channel) << row.id;
    }
    // A press right after a menu closed opens nothing.
    CIOElemBar* element = Container().m_pLeftRail->GetElement(0);
    const wxLongLong closed = wxGetLocalTimeMillis();
    element->SetLastMenuTime(closed);
    wxCommandEvent press(wxEVT_CUSTOMBUTTON_MOUSEDOWN, 2);
    element->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(element->GetLastMenuTime(), closed);
    // "None" clears the rail's channel and keeps the mode.
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(Rack(0), 0, 1, 0, 1), 0);
    wxCommandEvent none(wxEVT_MENU, CIOElemBar::kMenuNone);
    Container().m_pRightRail->GetElement(0)->GetEventHandler()->ProcessEvent(none);
    ZCTQ_RACK_INFO info;
    std::memset(&info, 0, sizeof info);
    ASSERT_EQ(TQCGetRackInfo(Rack(0), &info), 0);
    EXPECT_EQ(info.outputChannel, -1);
    EXPECT_EQ(info.inputChannel, 1);
    EXPECT_EQ(info.mode, 1);
}

TEST_F(Racks, OutputReassignment)
{
    AddRacks(4, 1);
    // Rack 1 stereo on outputs 3/4, rack 2 mono on output 5, rack 3 mono on output 6; rack 4 chooses.
    ASSERT_EQ(TQCSetRackMode(Rack(0), 2), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(Rack(0), 0, 0, 0, 2), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(Rack(1), 0, 1, 0, 4), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(Rack(2), 0, 2, 0, 5), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(Rack(3), 0, 3, 0, 7), 0);
    for (int i = 0; i < 4; ++i)
        TQCSetRackName(Rack(i), wxString::Format("R%d", i + 1).utf8_str());
    auto output = [this](int slot)
    {
        ZCTQ_RACK_INFO info;
        std::memset(&info, 0, sizeof info);
        TQCGetRackInfo(Rack(slot), &info);
        return std::pair<int, int>(info.inputChannel, info.outputChannel);
    };
    struct Row
    {
        int id; // the chosen entry on rack 4's output
        int answer;
        const char* question;                   // empty: none asked
        std::vector<std::pair<int, int>> after; // input, output of racks 1 to 4
    };
    const Row rows[] = {
        {6999 + 3,
         wxID_NO,
         "This output is used by Rack 1 \"R1\". Do you want to assign it to this Rack instead?",
         {{0, 2}, {1, 4}, {2, 5}, {3, 7}}},
        {6999 + 6,
         wxID_NO,
         "This output is used by Rack 2 \"R2\" and Rack 3 \"R3\". Do you want to assign it to this Rack "
         "instead?",
         {{0, 2}, {1, 4}, {2, 5}, {3, 7}}},
        {7001 + 9, wxID_NO, "", {{0, 2}, {1, 4}, {2, 5}, {3, 7}}}, // its own output
        {6999 + 3,
         wxID_YES,
         "This output is used by Rack 1 \"R1\". Do you want to assign it to this Rack instead?",
         {{0, -1}, {1, 4}, {2, 5}, {3, 2}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.id);
        TQDialogSeam seam;
        seam.Answer("Rack Output Re-assignment", row.answer);
        wxCommandEvent choice(wxEVT_MENU, row.id);
        Container().m_pRightRail->GetElement(3)->GetEventHandler()->ProcessEvent(choice);
        if (*row.question == '\0')
            EXPECT_TRUE(seam.seen().empty());
        else
        {
            ASSERT_EQ(seam.seen().size(), 1u);
            EXPECT_EQ(seam.seen()[0].text, row.question);
            EXPECT_NE(seam.seen()[0].style & wxNO_DEFAULT, 0);
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(output(i), row.after[i]) << "rack " << i + 1;
    }
}

TEST_F(Racks, RailsInRackViewAndBack)
{
    AddRacks(3, 1);
    tq_app_test::Pump(50);
    CIORail& out = *Container().m_pRightRail;
    std::vector<wxPoint> before;
    for (int i = 0; i < out.GetElementCount(); ++i)
        before.push_back(out.GetElement(i)->GetPosition());
    Container().SwitchToOverView();
    Action(&Container(), TQACTION_SHOW_RACK_VIEW, 1);
    ASSERT_EQ(env->App().m_nViewMode, TRELLIQVIEW_MODE_RACK);
    for (int i = 0; i < out.GetElementCount(); ++i)
        EXPECT_EQ(out.GetElement(i)->IsShown(), i == 1) << i;
    EXPECT_EQ(out.GetElement(1)->GetPosition().y, 0);
    EXPECT_TRUE(out.GetReturnButton()->IsShown());
    EXPECT_EQ(out.GetReturnButton()->GetPosition(), wxPoint(6, 128));
    EXPECT_EQ(out.GetSideChainButton()->GetPosition(), wxPoint(6, 186));
    Container().SwitchToTrelliqView();
    for (int i = 0; i < out.GetElementCount(); ++i)
    {
        EXPECT_EQ(out.GetElement(i)->GetPosition(), before[i]) << i;
        EXPECT_EQ(out.GetElement(i)->IsShown(), i < 3) << i;
    }
    EXPECT_FALSE(out.GetReturnButton()->IsShown());
}

// The selected slot's element bars carry the yellow frame on their outer side in normal view only:
// rack view shows the slot's elements unframed, overview no rails at all.
TEST_F(Racks, SelectedSlotIsFramedOnTheOuterSide)
{
    AddRacks(2, 1);
    Select({1});
    struct Row
    {
        const char* what;
        int mode;
        bool framed;
    };
    const Row rows[] = {
        {"normal", TRELLIQVIEW_MODE_NORMAL, true},
        {"rack view", TRELLIQVIEW_MODE_RACK, false},
        {"overview", TRELLIQVIEW_MODE_OVERVIEW, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        Container().SwitchToTrelliqView();
        if (row.mode != TRELLIQVIEW_MODE_NORMAL)
            Container().SwitchToOverView();
        if (row.mode == TRELLIQVIEW_MODE_RACK)
            Action(&Container(), TQACTION_SHOW_RACK_VIEW, 1);
        ASSERT_EQ(env->App().m_nViewMode, row.mode);
        ASSERT_EQ(Selected(), (std::vector<int>{1}));
        tq_app_test::Pump(200);
        for (CIORail* rail : {Container().m_pLeftRail, Container().m_pRightRail})
        {
            CIOElemBar* element = rail->GetElement(1);
            if (row.mode == TRELLIQVIEW_MODE_OVERVIEW)
            {
                EXPECT_FALSE(element->IsShownOnScreen());
                continue;
            }
            ASSERT_TRUE(element->IsShownOnScreen());
            element->Refresh();
            tq_app_test::Pump(100);
            const wxImage shot = tq_app_test::Shot(element);
            ASSERT_TRUE(shot.IsOk());
            const int w = shot.GetWidth(), h = shot.GetHeight();
            const int outer = rail == Container().m_pLeftRail ? 0 : w - 1;
            const int inner = rail == Container().m_pLeftRail ? w - 1 : 0;
            auto yellow = [&shot](int x, int y)
            { return shot.GetRed(x, y) == 255 && shot.GetGreen(x, y) == 240 && shot.GetBlue(x, y) == 0; };
            EXPECT_EQ(yellow(w / 2, 0), row.framed);
            EXPECT_EQ(yellow(w / 2, h - 1), row.framed);
            EXPECT_EQ(yellow(outer, h / 2), row.framed);
            EXPECT_FALSE(yellow(inner, h / 2));
            if (row.mode == TRELLIQVIEW_MODE_NORMAL)
            {
                const wxImage other = tq_app_test::Shot(rail->GetElement(0));
                EXPECT_FALSE(other.GetRed(w / 2, 0) == 255 && other.GetGreen(w / 2, 0) == 240);
            }
        }
    }
    Container().SwitchToTrelliqView();
}

ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES Levels(double io, double plug, int clip, bool populated = true)
{
    ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES levels;
    std::memset(&levels, 0, sizeof levels);
    levels.inputLevel1 = levels.outputLevel2 = io;
    levels.inputLevel2 = levels.outputLevel1 = -100.0;
    for (auto& slot : levels.slots)
    {
        slot.populated = populated;
        slot.level = plug;
        slot.meterFlag = clip;
    }
    return levels;
}

TEST_F(Racks, TheWorkspaceIsGreyBelowTheRacksAndAroundTheTiles)
{
    AddRacks(2, 1);
    // The workspace's colour at every point, once the engine's drawing has settled.
    const auto grey = [this](const char* picture, const std::vector<wxPoint>& points)
    {
        wxImage shot;
        const bool all = tq_app_test::PumpUntil(
            [&]
            {
                shot = tq_app_test::Shot(&View());
                for (const wxPoint& at : points)
                    if (shot.GetRed(at.x, at.y) != 68 || shot.GetGreen(at.x, at.y) != 68 ||
                        shot.GetBlue(at.x, at.y) != 68)
                        return false;
                return true;
            });
        shot.SaveFile(std::string(::testing::TempDir()) + "/" + picture, wxBITMAP_TYPE_PNG);
        return all;
    };
    const wxSize size = View().GetClientSize();
    // Main view: the empty slot is the last strip; below it the view shows the workspace.
    CRackWrapper* last = Strip(View().GetSlotCount() - 1);
    const int below = last->GetPosition().y + last->GetSize().GetHeight() + 10;
    ASSERT_LT(below, size.GetHeight());
    EXPECT_TRUE(grey("workspace_below_racks.png",
                     {wxPoint(size.GetWidth() / 2, below), wxPoint(5, size.GetHeight() - 5)}));

    // Overview: below the tiles and at the far corner.
    Container().SwitchToOverView();
    ZCOverviewPanel& first = *Strip(0)->GetOverviewTile();
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return first.IsShownOnScreen(); }));
    ZCOverviewPanel& second = *Strip(1)->GetOverviewTile();
    const wxRect tile(second.GetScreenPosition() - View().GetScreenPosition(), second.GetSize());
    EXPECT_TRUE(grey("workspace_around_tiles.png",
                     {wxPoint(tile.GetLeft() + tile.GetWidth() / 2, tile.GetBottom() + 3),
                      wxPoint(tile.GetRight() + 3, tile.GetTop() + tile.GetHeight() / 2),
                      wxPoint(size.GetWidth() - 3, size.GetHeight() - 3)}));
    Container().SwitchToTrelliqView();
}

TEST_F(Racks, TileLEDs)
{
    AddRacks(1, 1);
    Container().SwitchToOverView();
    tq_app_test::Pump(100);
    ZCOverviewPanel& tile = *Strip(0)->GetOverviewTile();
    ASSERT_TRUE(tile.IsShownOnScreen());
    struct Row
    {
        double io, plug;
        int clip;
        bool populated;
        int ioState, plugState;
    };
    const Row rows[] = {
        {-60, -60, 0, true, 2, 2}, {-30, -30, 0, true, 2, 2}, {-29.9, -29.9, 0, true, 1, 1},
        {-10, 0, 0, true, 1, 1},   {-10, 0, 1, true, 1, 3},   {-10, -10, 0, false, 1, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.io);
        tile.ApplyLevels(Levels(row.io, row.plug, row.clip, row.populated));
        EXPECT_EQ(tile.GetLED(0).state, row.ioState);
        EXPECT_EQ(tile.GetLED(1).state, row.ioState);
        for (int j = 2; j < 10; ++j)
            EXPECT_EQ(tile.GetLED(j).state, row.plugState) << j;
        tile.GetLEDTimer(9).Stop();
    }
    // The same state again paints nothing.
    tile.ApplyLevels(Levels(-10, -10, 0));
    const int paints = tile.GetPaintCount();
    tile.ApplyLevels(Levels(-12, -11, 0));
    EXPECT_EQ(tile.GetPaintCount(), paints);
    // 0 dB clips and holds through silent polls until the LED's timer ends the hold.
    tile.ApplyLevels(Levels(0, -10, 0));
    EXPECT_EQ(tile.GetLED(0).state, 3);
    EXPECT_TRUE(tile.GetLED(0).hold);
    EXPECT_TRUE(tile.GetLEDTimer(0).IsRunning());
    tile.ApplyLevels(Levels(-60, -10, 0));
    tile.ApplyLevels(Levels(-60, -10, 0));
    EXPECT_TRUE(tile.GetLED(0).hold);
    tile.GetLEDTimer(0).Stop();
    wxTimerEvent fired(tile.GetLEDTimer(0));
    const int before = tile.GetPaintCount();
    tile.GetEventHandler()->ProcessEvent(fired);
    EXPECT_FALSE(tile.GetLED(0).hold);
    EXPECT_EQ(tile.GetLED(0).state, 1); // as before the clip
    EXPECT_GT(tile.GetPaintCount(), before);
    // A timer of no LED ends nothing, and the tile still repaints.
    tile.ApplyLevels(Levels(0, -10, 0));
    tile.GetLEDTimer(0).Stop();
    wxTimerEvent unknown(tile.GetLEDTimer(0));
    unknown.SetId(12);
    tile.GetEventHandler()->ProcessEvent(unknown);
    EXPECT_TRUE(tile.GetLED(0).hold);
    Container().SwitchToTrelliqView();
}

// The share of the LED's pixels in a shot of its tile that are those of the picture.
double Shows(const wxImage& tile, const ZCOverviewPanel::TQOverviewLED& led, int state)
{
    const wxImage picture = led.bitmaps[state]->ConvertToImage();
    int same = 0;
    for (int y = 0; y < led.height; ++y)
        for (int x = 0; x < led.width; ++x)
            same += tile.GetRed(led.x + x, led.y + y) == picture.GetRed(x, y) &&
                    tile.GetGreen(led.x + x, led.y + y) == picture.GetGreen(x, y) &&
                    tile.GetBlue(led.x + x, led.y + y) == picture.GetBlue(x, y);
    return double(same) / double(led.width * led.height);
}

// A sine fed into the loopback device lights every rack's input and output LEDs; a full-scale one
// on rack 3's input shows the clip picture through silent polls until its hold ends. The device runs
// only when stepped and the engine's idle passes are held off, so every poll reads exactly the
// buffers the test ran.
TEST_F(Racks, LoopbackSineLightsTheTiles)
{
    // The loopback device at 256 frames, whatever an earlier test left it at.
    ASSERT_EQ(tq_app_test::UseAudioDevice(Engine(), "Loopback", 256), 0);
    AddRacks(3, 1);
    for (int slot = 0; slot < 3; ++slot)
        ASSERT_EQ(TQCSetRackAudioDeviceChannels(Rack(slot), 0, slot == 2 ? 1 : 0, 0, slot == 2 ? 1 : 0), 0);
    const unsigned device = TQTestLoopbackDevice();
    ASSERT_NE(device, 0u);
    ASSERT_EQ(TQTestSetStepped(device, true), 0);
    m_Frame->Frame().m_bIdleProcessingPrevented = true;
    Container().SwitchToOverView();
    tq_app_test::Pump(100);
    // Runs `buffers` buffers of a 1 kHz sine at the two amplitudes on inputs 1 and 2, then one
    // polling pass: two visible-area queries per rack, of which exactly one polls.
    auto run = [&](float left, float right, unsigned buffers)
    {
        const size_t frames = size_t(buffers) * 256;
        std::vector<float> input(frames * 2);
        for (size_t k = 0; k < frames; ++k)
        {
            const float s = float(std::sin(2.0 * 3.14159265358979323846 * 1000.0 * double(k) / 48000.0));
            input[2 * k] = left * s;
            input[2 * k + 1] = right * s;
        }
        ASSERT_EQ(TQTestFeedInput(device, input.data(), input.size()), 0);
        ASSERT_EQ(TQTestStep(device, buffers, 256), 0);
        std::vector<float> output(frames * 2);
        TQTestTakeOutput(device, output.data(), output.size());
        for (int slot = 0; slot < 3; ++slot)
            for (int query = 0; query < 2; ++query)
                CRackWrapper::RackCallback(Rack(slot), Strip(slot), 6, nullptr);
    };
    auto states = [this](int led)
    {
        std::vector<int> out;
        for (int slot = 0; slot < 3; ++slot)
            out.push_back(Strip(slot)->GetOverviewTile()->GetLED(led).state);
        return out;
    };
    run(0.5f, 0.5f, 4);
    EXPECT_EQ(states(0), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(states(1), (std::vector<int>{1, 1, 1}));
    run(0.0f, 0.0f, 2);
    EXPECT_EQ(states(0), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(states(1), (std::vector<int>{2, 2, 2}));
    // Full scale on rack 3's input: clip, held through silent polls.
    run(0.5f, 1.0f, 4);
    EXPECT_EQ(states(0), (std::vector<int>{1, 1, 3}));
    EXPECT_EQ(states(1), (std::vector<int>{1, 1, 3}));
    tq_app_test::Pump(100);
    const wxImage lit = tq_app_test::Shot(&View());
    ASSERT_TRUE(lit.IsOk());
    lit.SaveFile(std::string(::testing::TempDir()) + "/overview_leds.png", wxBITMAP_TYPE_PNG);
    for (int slot = 0; slot < 3; ++slot)
    {
        ZCOverviewPanel& tile = *Strip(slot)->GetOverviewTile();
        const wxImage shot = tq_app_test::Shot(&tile);
        for (int led : {0, 1})
            EXPECT_GT(Shows(shot, tile.GetLED(led), slot == 2 ? 3 : 1), 0.9) << slot << " " << led;
    }
    ZCOverviewPanel& third = *Strip(2)->GetOverviewTile();
    EXPECT_TRUE(third.GetLED(0).hold);
    run(0.0f, 0.0f, 2);
    run(0.0f, 0.0f, 2);
    EXPECT_TRUE(third.GetLED(0).hold);
    tq_app_test::Pump(100);
    const wxImage held = tq_app_test::Shot(&third);
    held.SaveFile(std::string(::testing::TempDir()) + "/overview_clip_held.png", wxBITMAP_TYPE_PNG);
    EXPECT_GT(Shows(held, third.GetLED(0), 3), 0.9);
    // The hold ends when the LED's timer fires: back to the state before the clip, repainted.
    third.GetLEDTimer(0).Stop();
    wxTimerEvent fired(third.GetLEDTimer(0));
    third.GetEventHandler()->ProcessEvent(fired);
    EXPECT_FALSE(third.GetLED(0).hold);
    EXPECT_EQ(third.GetLED(0).state, 2);
    tq_app_test::Pump(100);
    const wxImage after = tq_app_test::Shot(&third);
    EXPECT_GT(Shows(after, third.GetLED(0), 2), 0.9);
    EXPECT_LT(Shows(after, third.GetLED(0), 3), 0.9);
    for (int led = 0; led < 10; ++led)
        third.GetLEDTimer(led).Stop();
    Container().SwitchToTrelliqView();
    m_Frame->Frame().m_bIdleProcessingPrevented = false;
    EXPECT_EQ(TQTestSetStepped(device, false), 0);
}

TEST_F(Racks, TileTooltipsGroupsAndButtons)
{
    AddRacks(1, 1);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(Rack(0), 0, 0, 0, 1), 0);
    ZCOverviewPanel& tile = *Strip(0)->GetOverviewTile();
    struct Row
    {
        int mode;
        int input, output;
        const char* tip;
    };
    const Row rows[] = {
        {1, 0, 1, "Untitled,\ninput 1,\noutput 2"},
        {2, 0, 2, "Untitled,\ninput  1, 2,\noutput 3, 4"},
        {3, 0, 2, "Untitled,\ninput 1,\noutput 3, 4"},
    };
    for (const Row& row : rows)
    {
        ASSERT_EQ(TQCSetRackMode(Rack(0), row.mode), 0);
        ASSERT_EQ(TQCSetRackAudioDeviceChannels(Rack(0), 0, row.input, 0, row.output), 0);
        tile.UpdateToolTip();
        EXPECT_EQ(tile.GetToolTipText(), row.tip) << row.mode;
        EXPECT_EQ(tile.GetMuteButton()->GetToolTipText(), row.tip) << row.mode;
    }
    for (auto [group, background] :
         {std::pair{-1, 16}, std::pair{16, 16}, std::pair{0, 0}, std::pair{15, 15}})
    {
        tile.SetGroupInfo(group);
        EXPECT_EQ(tile.GetNameBackground(), background) << group;
    }
    // A toggle the engine refuses leaves the button showing the rack's state; an accepted one
    // shows the new state.
    struct Toggle
    {
        const char* script; // the refusal, or none
        int id;
        CCustomButton* button;
        ZCTQ_RACK_STATE state;
    };
    const Toggle toggles[] = {
        {"TQCSetRackBypass * return 1\n", 15, tile.GetBypassButton(), ZCTQ_RACK_STATE_BYPASSED},
        {"TQCSetRackActive * return 1\n", 14, tile.GetOnOffButton(), ZCTQ_RACK_STATE_ACTIVE},
        {"TQCSetRackMute * return 1\n", 16, tile.GetMuteButton(), ZCTQ_RACK_STATE_MUTED},
        {"", 16, tile.GetMuteButton(), ZCTQ_RACK_STATE_MUTED},
        {"", 14, tile.GetOnOffButton(), ZCTQ_RACK_STATE_ACTIVE},
    };
    for (const Toggle& toggle : toggles)
    {
        SCOPED_TRACE(testing::Message() << toggle.id << " " << toggle.script);
        const bool was = State(0, toggle.state);
        ASSERT_EQ(toggle.button->GetToggleState(), was);
        ASSERT_EQ(TQInterposerSetScript(toggle.script), 0);
        toggle.button->SetToggleState(!was); // as the click flipped it
        wxCommandEvent click(wxEVT_CUSTOMBUTTON_CLICKED, toggle.id);
        tile.GetEventHandler()->ProcessEvent(click);
        TQInterposerSetScript("");
        const bool refused = *toggle.script != '\0';
        EXPECT_EQ(State(0, toggle.state), refused ? was : !was);
        EXPECT_EQ(toggle.button->GetToggleState(), State(0, toggle.state));
    }
}

TEST_F(Racks, TileMouseAndPolling)
{
    AddRacks(2, 1);
    Container().SwitchToOverView();
    tq_app_test::Pump(100);
    // Presses select like presses on the rack panel; a release on an empty slot's tile stops there.
    int downs = 0, ups = 0;
    Strip(2)->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) { ++downs; });
    Strip(2)->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent&) { ++ups; });
    Mouse(Strip(2)->GetOverviewTile(), wxEVT_LEFT_DOWN, 5, 5, true);
    Mouse(Strip(2)->GetOverviewTile(), wxEVT_LEFT_UP, 5, 5, false);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    Select({0});
    Mouse(Strip(1)->GetOverviewTile(), wxEVT_LEFT_UP, 5, 50, false);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    // Double clicks: inside the plug-in strip but on no LED nothing; outside it the first enabled.
    RecordCalls({"TQCOpenPlugUI", "TQCGetFirstEnabledPluginIndex", "TQCGetAudioLevelsAndPluginsStatus"});
    Mouse(Strip(0)->GetOverviewTile(), wxEVT_LEFT_DCLICK, 32, 43, false);
    EXPECT_EQ(Count(Record(), "start TQCGetFirstEnabledPluginIndex"), 0);
    EXPECT_EQ(Count(Record(), "start TQCOpenPlugUI"), 0);
    Mouse(Strip(0)->GetOverviewTile(), wxEVT_LEFT_DCLICK, 60, 10, false);
    EXPECT_EQ(Count(Record(), "start TQCGetFirstEnabledPluginIndex"), 1);
    // That double click showed the rack in rack view; the tiles again for the polling.
    EXPECT_EQ(env->App().m_nViewMode, TRELLIQVIEW_MODE_RACK);
    Container().SwitchToOverView();
    // The visible-area queries poll every second time (the engine's own idle passes held off).
    m_Frame->Frame().m_bIdleProcessingPrevented = true;
    RecordCalls({"TQCGetAudioLevelsAndPluginsStatus"});
    for (int i = 0; i < 6; ++i)
        CRackWrapper::RackCallback(Rack(1), Strip(1), 6, nullptr);
    EXPECT_EQ(Count(Record(), "start TQCGetAudioLevelsAndPluginsStatus"), 3);
    m_Frame->Frame().m_bIdleProcessingPrevented = false;
    // A double click on LED 3 of a rack whose slot 3 is disabled opens the enabled slot 1 below it (the
    // others of its chain disabled too).
    for (const char* line : {"insert 0 TDLY", "insert 1 TDLY", "insert 2 TDLY", "insert 3 TDLY", "enable 0",
                             "enable 2", "enable 3"})
        ASSERT_EQ(tq_app_test::ChainerCommand(TQ_PLUGINS_FOLDER, line).rfind("error", 0), std::string::npos)
            << line;
    auto enabled = [this](int slot)
    {
        bool on = false;
        return TQCIsPluginEnabled(Rack(1), slot, &on) == 0 && on;
    };
    ASSERT_TRUE(
        tq_app_test::PumpUntil([&] { return !enabled(0) && enabled(1) && !enabled(2) && !enabled(3); }));
    ASSERT_EQ(TQInterposerSetScript("TQCOpenPlugUI * return 0\n"), 0);
    ZCOverviewPanel& tile = *Strip(1)->GetOverviewTile();
    const wxRect led = tile.GetLED(2 + 3).Rect();
    Mouse(&tile, wxEVT_LEFT_DCLICK, led.x + led.width / 2, led.y + led.height / 2, false);
    const std::string record = Record();
    const size_t open = record.find("start TQCOpenPlugUI");
    ASSERT_NE(open, std::string::npos) << record;
    const std::string line = record.substr(open, record.find('\n', open) - open);
    EXPECT_EQ(line.substr(line.rfind(' ')), " 1") << line;
    EXPECT_EQ(Count(record, "start TQCOpenPlugUI"), 1);
    // Outside the LED area the first enabled slot opens: slot 1 again.
    Container().SwitchToOverView();
    ASSERT_EQ(TQInterposerSetScript("TQCOpenPlugUI * return 0\n"), 0);
    Mouse(&tile, wxEVT_LEFT_DCLICK, 60, 10, false);
    const std::string outside = Record();
    ASSERT_EQ(Count(outside, "start TQCOpenPlugUI"), 1) << outside;
    const size_t at = outside.find("start TQCOpenPlugUI");
    const std::string call = outside.substr(at, outside.find('\n', at) - at);
    EXPECT_EQ(call.substr(call.rfind(' ')), " 1") << call;
    TQInterposerSetScript("");
    Container().SwitchToTrelliqView();
}

// Presses Escape on the display until the pop-up menu that is running closes.
class MenuCloser : public wxTimer
{
public:
    MenuCloser() { Start(200); }
    ~MenuCloser() override { Stop(); }
    void Notify() override
    {
        ++m_nTries;
        EXPECT_EQ(tq_test::Xdotool({"key", "Escape"}), 0);
    }
    int m_nTries = 0;
};

TEST_F(Racks, WorkspaceMenuPreparing)
{
    AddRacks(3, 1);
    auto latencyLines = [](wxMenu& menu)
    {
        int n = 0;
        for (wxMenuItem* item : menu.GetMenuItems())
            if (item->GetItemLabelText().StartsWith("Latency: "))
                ++n;
        return n;
    };
    // Four 'TDLY' in the last rack made: its one latency line reads their delay, after two openings.
    for (int slot = 0; slot < 4; ++slot)
        ASSERT_EQ(tq_app_test::ChainerCommand(TQ_PLUGINS_FOLDER, "insert " + std::to_string(slot) + " TDLY")
                      .rfind("error", 0),
                  std::string::npos);
    ASSERT_TRUE(tq_app_test::PumpUntil([this] { return Latency(2) == 256; })) << Latency(2);
    Select({2});
    CRackWrapperCntBar& delayed = *Strip(2)->GetTopBar();
    wxMenu& delayedMenu = *delayed.GetWorkspaceMenu();
    delayed.PrepareWorkspaceMenuItems(false);
    delayed.PrepareWorkspaceMenuItems(false);
    wxMenuItem* line = delayedMenu.GetMenuItems().GetLast()->GetData();
    EXPECT_EQ(line->GetItemLabelText(), "Latency: 256 Samples");
    EXPECT_FALSE(line->IsEnabled());
    EXPECT_EQ(latencyLines(delayedMenu), 1);

    CRackWrapperCntBar& bar = *Strip(0)->GetTopBar();
    wxMenu& menu = *bar.GetWorkspaceMenu();
    // One rack: its own check marks and the latency as the last, disabled line, once.
    Select({0});
    ASSERT_EQ(TQCSetRackMute(Rack(0), true, false), 0);
    bar.PrepareWorkspaceMenuItems(false);
    bar.PrepareWorkspaceMenuItems(false);
    ZCTQ_RACK_INFO info;
    std::memset(&info, 0, sizeof info);
    ASSERT_EQ(TQCGetRackInfo(Rack(0), &info), 0);
    EXPECT_TRUE(menu.IsChecked(10));
    EXPECT_EQ(latencyLines(menu), 1);
    wxMenuItem* last = menu.GetMenuItems().GetLast()->GetData();
    EXPECT_EQ(last->GetItemLabelText(), wxString::Format("Latency: %d Samples", info.latency));
    EXPECT_FALSE(last->IsEnabled());
    // Two racks: checked only where both share the state.
    Select({0, 1});
    bar.PrepareWorkspaceMenuItems(false);
    EXPECT_FALSE(menu.IsChecked(10));
    EXPECT_EQ(latencyLines(menu), 0);
    ASSERT_EQ(TQCSetRackMute(Rack(1), true, false), 0);
    bar.PrepareWorkspaceMenuItems(false);
    EXPECT_TRUE(menu.IsChecked(10));

    struct Row
    {
        const char* what;
        int operationMode, viewMode, propagate;
        bool racksOnClipboard, restrictType;
        // Cut, Copy, Paste, Duplicate, Delete, Global Paste, Mute, Group, Switch Rack Type
        std::vector<bool> enabled;
        std::vector<int> selected = {0, 1}; // one rack: its latency line ends the menu
    };
    const Row rows[] = {
        {"normal", 0, 1, 1, false, false, {true, true, false, true, true, false, true, true, true}},
        {"racks on the clipboard",
         0,
         1,
         1,
         true,
         false,
         {true, true, true, true, true, false, true, true, true}},
        {"rack view", 0, 2, 1, true, false, {false, true, false, false, false, false, true, true, true}},
        // The racks stay on the clipboard from here on.
        {"global paste on", 0, 1, 8, false, false, {true, true, true, true, true, true, true, true, true}},
        {"the strip's request",
         0,
         1,
         1,
         false,
         true,
         {true, true, true, true, true, false, true, true, false}},
        {"Show mode", 1, 1, 8, true, false, {false, false, false, false, false, false, false, false, false}},
        {"Show mode, one rack",
         1,
         1,
         8,
         true,
         false,
         {false, false, false, false, false, false, false, false, false},
         {0}},
    };
    const int ids[] = {4, 5, 6, 7, 8, 12, 10, 14, 15};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        if (row.racksOnClipboard)
        {
            int slot = 0;
            ASSERT_EQ(TQCCopyRacksToClipboard(Engine(), 1, &slot), 0);
        }
        ASSERT_EQ(TQCSetOperationMode(Engine(), row.operationMode), 0);
        Select(row.selected);
        env->App().m_nViewMode = row.viewMode;
        env->App().m_nPropagateMode = row.propagate;
        bar.PrepareWorkspaceMenuItems(row.restrictType);
        env->App().m_nViewMode = 1;
        env->App().m_nPropagateMode = 1;
        TQCSetOperationMode(Engine(), 0);
        for (size_t i = 0; i < row.enabled.size(); ++i)
            EXPECT_EQ(menu.IsEnabled(ids[i]), row.enabled[i]) << ids[i];
        EXPECT_TRUE(menu.IsChecked(10)); // check marks in every mode
        EXPECT_EQ(latencyLines(menu), row.selected.size() == 1 ? 1 : 0);
        if (row.selected.size() == 1)
        {
            wxMenuItem* latency = menu.GetMenuItems().GetLast()->GetData();
            EXPECT_EQ(latency->GetItemLabelText(), wxString::Format("Latency: %d Samples", Latency(0)));
            EXPECT_FALSE(latency->IsEnabled());
        }
    }
    Select({0, 1});
    // The type entry of the rack's own mode is disabled.
    ASSERT_EQ(TQCSetRackMode(Rack(0), 2), 0);
    bar.PrepareWorkspaceMenuItems(false);
    EXPECT_TRUE(menu.IsEnabled(1));
    EXPECT_FALSE(menu.IsEnabled(2));
    EXPECT_TRUE(menu.IsEnabled(3));
    // Group entries carry the engine's names.
    ASSERT_EQ(TQCSetGroupName(Engine(), 4, "Drums"), 0);
    bar.PrepareWorkspaceMenuItems(false);
    EXPECT_EQ(menu.GetLabelText(7015 + 4), "Drums");
}

TEST_F(Racks, WorkspaceMenuChoices)
{
    AddRacks(3, 1);
    CRackWrapperCntBar& bar = *Strip(0)->GetTopBar();
    wxMenu& menu = *bar.GetWorkspaceMenu();
    Select({0, 2});
    menu.SendEvent(10);
    EXPECT_TRUE(State(0, ZCTQ_RACK_STATE_MUTED));
    EXPECT_TRUE(State(2, ZCTQ_RACK_STATE_MUTED));
    EXPECT_FALSE(State(1, ZCTQ_RACK_STATE_MUTED));
    bar.PrepareWorkspaceMenuItems(false);
    EXPECT_TRUE(menu.IsChecked(10));
    menu.SendEvent(13);
    EXPECT_TRUE(State(2, ZCTQ_RACK_STATE_RECALL_SAFE));
    menu.SendEvent(7015 + 5);
    menu.SendEvent(2);
    for (int slot : {0, 2})
    {
        ZCTQ_RACK_INFO info;
        std::memset(&info, 0, sizeof info);
        ASSERT_EQ(TQCGetRackInfo(Rack(slot), &info), 0);
        EXPECT_EQ(info.group, 5) << slot;
        EXPECT_EQ(info.mode, 2) << slot;
    }
    menu.SendEvent(24);
    ZCTQ_RACK_INFO info;
    std::memset(&info, 0, sizeof info);
    ASSERT_EQ(TQCGetRackInfo(Rack(2), &info), 0);
    EXPECT_EQ(info.group, -1);
    // The Edit entries are the frame's commands.
    std::vector<int> commands;
    m_Frame->Frame().Bind(
        wxEVT_MENU, [&](wxCommandEvent& e) { commands.push_back(e.GetId()); }, 1034, 1038);
    for (int id = 4; id <= 8; ++id)
        menu.SendEvent(id);
    EXPECT_EQ(commands, (std::vector<int>{1034, 1035, 1036, 1037, 1038}));
}

TEST_F(Racks, RightClickOnTheTopBar)
{
    AddRacks(2, 1);
    Select({0});
    Container().m_nSelectedItemForCopy = ZCClipboardType_Snapshots;
    // An empty slot's bar opens nothing (a menu would stay open: no closer runs here).
    wxContextMenuEvent onEmpty(wxEVT_CONTEXT_MENU, Strip(2)->GetTopBar()->GetId());
    Strip(2)->GetTopBar()->GetEventHandler()->ProcessEvent(onEmpty);
    // An unselected rack is selected before the menu opens.
    MenuCloser closer;
    wxContextMenuEvent click(wxEVT_CONTEXT_MENU, Strip(1)->GetTopBar()->GetId(), wxGetMousePosition());
    Strip(1)->GetTopBar()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    EXPECT_EQ(Container().m_nSelectedItemForCopy, ZCClipboardType_Racks);
    EXPECT_EQ(m_Frame->Frame().m_nCurrentRack, 1);
}

// With the pointer on the display: a band from the free area below the empty slot up over racks 2
// and 3 selects them; its dashes lie where the pointer went and are gone after the release.
TEST_F(Racks, BandDraggedWithThePointer)
{
    AddRacks(3, 1);
    tq_app_test::Pump(300);
    CTrelliqView& view = View();
    ASSERT_GT(view.GetClientSize().GetHeight(), 560);
    const wxPoint origin = view.GetScreenPosition();
    auto xdotool = [](const std::string& args) { ASSERT_EQ(tq_test::XdotoolWords(args), 0) << args; };
    auto at = [&origin](int x, int y)
    { return std::to_string(origin.x + x) + " " + std::to_string(origin.y + y); };
    xdotool("mousemove " + at(300, 560) + " mousedown 1");
    tq_app_test::Pump(100);
    for (int y : {500, 400, 300, 200, 125})
    {
        xdotool("mousemove " + at(400, y));
        tq_app_test::Pump(60);
    }
    ASSERT_TRUE(tq_app_test::PumpUntil([this] { return Selected() == std::vector<int>{1, 2}; }));
    // The band's left edge: dashes in the free area, where the view paints black.
    tq_app_test::Pump(100);
    wxImage during = tq_app_test::Shot(&view);
    ASSERT_TRUE(during.IsOk());
    int dashes = 0;
    for (int y = 500; y < 556; ++y)
        if (during.GetRed(300, y) == 200 && during.GetGreen(300, y) == 200)
            ++dashes;
    EXPECT_GT(dashes, 10);
    during.SaveFile(std::string(::testing::TempDir()) + "/band.png", wxBITMAP_TYPE_PNG);
    xdotool("mouseup 1");
    tq_app_test::Pump(200);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
    view.Refresh();
    tq_app_test::Pump(200);
    const wxImage after = tq_app_test::Shot(&view);
    int left = 0;
    for (int y = 500; y < 556; ++y)
        if (after.GetRed(300, y) == 200 && after.GetGreen(300, y) == 200)
            ++left;
    EXPECT_EQ(left, 0);
    // Yellow lines above and below each selected rack.
    auto yellow = [&after](int x, int y)
    { return after.GetRed(x, y) == 255 && after.GetGreen(x, y) == 240 && after.GetBlue(x, y) == 0; };
    for (int slot : {1, 2})
    {
        EXPECT_TRUE(yellow(400, 122 * slot)) << slot;
        EXPECT_TRUE(yellow(400, 122 * slot + 121)) << slot;
    }
    EXPECT_FALSE(yellow(400, 0));
}

// Real pointer input on the display: xdotool moves the pointer and presses its buttons; pop-up
// menus are worked with the keys while they are up.
class Pointer : public Racks
{
protected:
    void TearDown() override
    {
        Xdo("mousemove 1200 700");
        Racks::TearDown();
    }
    static void Xdo(const std::string& args) { ASSERT_EQ(tq_test::XdotoolWords(args), 0) << args; }
    static std::string At(wxWindow* window, int x, int y)
    {
        const wxPoint at = window->GetScreenPosition() + wxPoint(x, y);
        return std::to_string(at.x) + " " + std::to_string(at.y);
    }
    // Sends the keys once the menu that the press opens is up; true when a menu came up.
    // The keys go in once the menu holds GTK's grab; `release` (a held button let go) follows once
    // the keys have closed it.
    static bool KeysInMenu(const std::string& press, const std::string& keys, const std::string& release = "")
    {
        bool sent = false;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER,
                   [&](wxTimerEvent&)
                   {
                       if (sent || gtk_grab_get_current() == nullptr)
                           return;
                       sent = true;
                       tq_test::XdotoolWords("key --delay 40 " + keys);
                   });
        timer.Start(100);
        Xdo(press);
        tq_app_test::PumpUntil([&] { return sent && gtk_grab_get_current() == nullptr; });
        timer.Stop();
        if (!release.empty())
            Xdo(release);
        tq_app_test::Pump(300);
        return sent;
    }
};

// Racks 2 and 3 dragged by rack 2's top bar above rack 1: first in the engine's order, as one undo
// step.
TEST_F(Pointer, RacksDraggedByTheirTopBar)
{
    AddRacks(3, 1);
    tq_app_test::Pump(200);
    void* first = Rack(0);
    void* second = Rack(1);
    void* third = Rack(2);
    Select({1, 2});
    // The rack the user clicked last: the one the selection is dragged by.
    m_Frame->Frame().m_nCurrentRack = 1;
    Xdo("mousemove " + At(Strip(1)->GetTopBar(), 560, 14) + " mousedown 1");
    tq_app_test::Pump(100);
    for (int y : {100, 80, 60, 40, 20, 0, -20, -40, -62})
    {
        Xdo("mousemove " + At(Strip(1)->GetTopBar(), 560, y));
        tq_app_test::Pump(60);
    }
    Xdo("mouseup 1");
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return EngineIndex(second) == 0; }));
    EXPECT_EQ(EngineIndex(third), 1);
    EXPECT_EQ(EngineIndex(first), 2);
    EXPECT_EQ(Strip(0)->GetRackHandle(), second);
    EXPECT_FALSE(View().HasCapture());
    char undo[512] = {0}, redo[512] = {0};
    bool canUndo = false, canRedo = false;
    ASSERT_EQ(TQCGetUndoInfo(Engine(), undo, redo, &canUndo, &canRedo), 0);
    EXPECT_STREQ(undo, "Move Rack(s)");
    // One step for both racks: undo puts them back in the engine and in the column.
    EXPECT_EQ(TQCPerformUndo(Engine()), 0);
    EXPECT_EQ(EngineIndex(first), 0);
    EXPECT_EQ(EngineIndex(second), 1);
    EXPECT_EQ(EngineIndex(third), 2);
    EXPECT_EQ(Strip(0)->GetRackHandle(), first);
}

// The top bar's right-click menu: "Mute" mutes both selected racks, and the check mark shows when
// the menu opens again.
TEST_F(Pointer, WorkspaceMenuMutesTheSelectedRacks)
{
    AddRacks(3, 1);
    tq_app_test::Pump(200);
    Select({0, 2});
    const std::string press = "mousemove " + At(Strip(2)->GetTopBar(), 560, 14) + " click 3";
    // Active(On), Bypassed, Mute. The button is held while the keys choose: a release later than
    // GTK's timeout after the press (a stalled machine) would close the menu.
    ASSERT_TRUE(KeysInMenu("mousemove " + At(Strip(2)->GetTopBar(), 560, 14) + " mousedown 3",
                           "Down Down Down Return", "mouseup 3"));
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return State(0, ZCTQ_RACK_STATE_MUTED); }));
    EXPECT_TRUE(State(2, ZCTQ_RACK_STATE_MUTED));
    EXPECT_FALSE(State(1, ZCTQ_RACK_STATE_MUTED));
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
    tq_app_test::Pump(500);
    bool checked = false;
    wxTimer look;
    look.Bind(wxEVT_TIMER,
              [&](wxTimerEvent&)
              {
                  checked = Strip(2)->GetTopBar()->GetWorkspaceMenu()->IsChecked(10);
                  tq_test::Xdotool({"key", "Escape"});
              });
    look.StartOnce(300);
    Xdo(press);
    tq_app_test::Pump(800);
    EXPECT_TRUE(checked);
}

// The output rail's channel menu on a device with four outputs puts the rack on outputs 3/4.
TEST_F(Pointer, OutputRailMenuChoosesAPair)
{
    ASSERT_NE(
        TQTestAddDevices("name=Four Out; inputs=4; outputs=4; rates=48000-48000; frames=64-128; size=64\n"),
        0u);
    TQTestFlushDeviceNotifications();
    tq_app_test::Pump(100);
    auto use = [this](const char* name) { return tq_app_test::UseAudioDevice(Engine(), name); };
    ASSERT_EQ(use("Four Out"), 0);
    auto device = std::make_unique<ZCTQ_AUDIO_DEVICE_INFO>();
    std::memset(device.get(), 0, sizeof *device);
    ASSERT_EQ(TQCGetAudioDeviceInfo(Engine(), device.get()), 0);
    ASSERT_EQ(device->outputChannelCount, 4);
    AddRacks(2, 1);
    tq_app_test::Pump(200);
    CCustomButton* channel = Container().m_pRightRail->GetElement(0)->GetChannelButton();
    ASSERT_NE(channel, nullptr);
    // Switch Rack, None, 1/2, 1, 2, 3/4.
    EXPECT_TRUE(
        KeysInMenu("mousemove " + At(channel, 8, 8) + " click 1", "Down Down Down Down Down Down Return"));
    ZCTQ_RACK_INFO info;
    EXPECT_TRUE(tq_app_test::PumpUntil(
        [&]
        {
            std::memset(&info, 0, sizeof info);
            return TQCGetRackInfo(Rack(0), &info) == 0 && info.outputChannel == 2;
        }));
    EXPECT_EQ(info.mode, 3);
    EXPECT_EQ(use("Loopback"), 0);
}

TEST_F(Racks, DropIndicatorWhileDragging)
{
    AddRacks(3, 1);
    tq_app_test::Pump(200);
    Select({0});
    Action(&View(), TQACTION_SET_CAN_DRAG, 0, 0, true);
    Action(&View(), TQACTION_START_DRAG, 0);
    Mouse(&View(), wxEVT_MOTION, 300, 2 * 122 + 60, true);
    wxWindow* indicator = View().GetDropIndicator();
    EXPECT_TRUE(indicator->IsShown());
    EXPECT_EQ(indicator->GetRect(), wxRect(0, 2 * 122 - 1, View().GetClientSize().GetWidth(), 2));
    EXPECT_EQ(indicator->GetBackgroundColour(), wxColour(255, 255, 0));
    // On the display: two yellow rows across the view at row x 122 - 1, away from the drag image.
    tq_app_test::Pump(200);
    const wxImage shot = tq_app_test::Shot(&View());
    ASSERT_TRUE(shot.IsOk());
    shot.SaveFile(std::string(::testing::TempDir()) + "/drop_indicator.png", wxBITMAP_TYPE_PNG);
    auto yellow = [&shot](int x, int y)
    { return shot.GetRed(x, y) == 255 && shot.GetGreen(x, y) == 255 && shot.GetBlue(x, y) == 0; };
    for (int x : {20, 120, shot.GetWidth() - 20})
    {
        EXPECT_FALSE(yellow(x, 2 * 122 - 2)) << x;
        EXPECT_TRUE(yellow(x, 2 * 122 - 1)) << x;
        EXPECT_TRUE(yellow(x, 2 * 122)) << x;
        EXPECT_FALSE(yellow(x, 2 * 122 + 1)) << x;
    }
    Mouse(&View(), wxEVT_LEFT_UP, 300, 2 * 122 + 60, false);
    EXPECT_FALSE(indicator->IsShown());
    tq_app_test::Pump(200);
    const wxImage after = tq_app_test::Shot(&View());
    EXPECT_FALSE(after.GetRed(20, 2 * 122 - 1) == 255 && after.GetGreen(20, 2 * 122 - 1) == 255 &&
                 after.GetBlue(20, 2 * 122 - 1) == 0);
}

} // namespace

TQ_MAIN_WITH_APP_ENVIRONMENT(env)
