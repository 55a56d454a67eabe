// The main frame's rack navigation and controller operations, in the main window's stand-in with
// the real engine and the plug-in shell stand-in's racks: the selection moved by direction in each
// view mode, the navigation and plug-in keys, one rack shown with its plug-in's GUI, controller
// values, gains, plug-in navigation, touch-and-turn and hot plug-ins. The interposer records the
// engine calls and answers some of them.
#include "tests/app/TQAppBench.h"

#include "app/controls/CCustomScrollBar.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "engineapi/TQCApi.h"
#include "tests/app/support/TQWorkspaceTest.h"
#include "tests/support/TQDialogSeam.h"

#include <wx/textctrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using tq_app_test::Pump;
using tq_app_test::PumpUntil;
using tq_interposer::Calls;
using tq_interposer::RecordText;

class RackNavigation : public tq_app_test::TQWorkspaceTest
{
protected:
    TrelliqFrm& Frame() const { return m_Frame->Frame(); }

    // The chainer stand-in's test control on the instance of the rack made last.
    static std::string Chainer(const std::string& command)
    {
        return tq_app_test::ChainerCommand(TQ_PLUGINS_FOLDER, command);
    }
    // The engine function's first recorded call had these arguments; null: it was not called.
    static void ExpectFirstCall(const std::string& function, const char* arguments)
    {
        if (arguments == nullptr)
        {
            EXPECT_EQ(Calls(function), 0) << function;
        }
        else
        {
            EXPECT_NE(RecordText().find("start " + function + " 1 - " + arguments), std::string::npos)
                << RecordText();
        }
    }
    // Racks in slots 0 to count - 1; those named get a gain plug-in in their slot 0 (and 1).
    void AddRacks(int count, std::vector<int> withPlugins = {}, int pluginsEach = 1)
    {
        for (int slot = 0; slot < count; ++slot)
        {
            ASSERT_EQ(Container().AddRack(1, nullptr), 0) << slot;
            if (std::find(withPlugins.begin(), withPlugins.end(), slot) == withPlugins.end())
                continue;
            for (int p = 0; p < pluginsEach; ++p)
                ASSERT_EQ(Chainer("insert " + std::to_string(p) + " TGAN").substr(0, 2), "ok") << slot;
            void* rack = Strip(slot)->GetRackHandle();
            ASSERT_TRUE(PumpUntil(
                [rack, pluginsEach]
                {
                    int count = 0;
                    return TQCGetNumberOfPluginsInRack(rack, &count) == 0 && count == pluginsEach;
                }))
                << "rack " << slot;
        }
        View().SetAllRacksSelection(false, -1);
        TQCDeselectAllPluginsInAllRacks(Engine(), -1);
    }
    void Select(std::initializer_list<int> slots)
    {
        View().SetAllRacksSelection(false, -1);
        for (int slot : slots)
            View().SelectRack(slot, true);
    }
    std::vector<int> Selected() const
    {
        std::vector<int> out;
        for (int slot : View().GetSelectedRackIndexes())
            out.push_back(slot);
        return out;
    }
    int SelectedPlugin(int slot) const
    {
        int plugin = -2;
        TQCGetSelectedPluginInRack(Engine(), slot, &plugin);
        return plugin;
    }
    static void Record(const std::string& script)
    {
        ASSERT_EQ(TQInterposerSetScript(script.c_str()), 0) << script;
    }
    void EnterRackView(int slot)
    {
        CTrelliqView::CEVT_OBJ payload;
        payload.m_nActionCode = TQACTION_SHOW_RACK_VIEW;
        payload.m_nRackIndex = slot;
        TQWxSendCustomEvent(&Container(), wxEVT_TRELLIQ_ACTION, Container().GetId(), &payload);
        ASSERT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_RACK);
    }
    void EnterMode(int mode)
    {
        if (App().m_nViewMode != TRELLIQVIEW_MODE_NORMAL)
            Container().SwitchToTrelliqView();
        if (mode == TRELLIQVIEW_MODE_OVERVIEW)
            Container().SwitchToOverView();
        ASSERT_EQ(App().m_nViewMode, mode);
    }
};

TEST_F(RackNavigation, NavigateRackByDirectionInMainViewAndOverview)
{
    AddRacks(12, {4});
    struct Row
    {
        const char* name;
        int mode;
        std::vector<int> selected;
        int anchor;
        int direction;
        std::vector<int> after;
    };
    const Row rows[] = {
        {"none: the first slot", 1, {}, -1, 2, {0}},
        {"none, ten forward: the first slot", 3, {}, -1, 4, {0}},
        {"next", 1, {1}, -1, 2, {2}},
        {"previous", 1, {1}, -1, 1, {0}},
        {"previous at the top", 1, {0}, -1, 1, {0}},
        {"next into the empty slot", 1, {11}, -1, 2, {11}},
        {"several: from the anchor", 1, {2, 6}, 6, 2, {7}},
        {"several: anchor previous", 3, {2, 6}, 2, 1, {1}},
        {"ten back in overview", 3, {11}, -1, 3, {1}},
        {"ten forward in overview", 3, {0}, -1, 4, {10}},
        {"ten forward past the racks", 3, {5}, -1, 4, {5}},
        {"ten back past the top", 1, {5}, -1, 3, {5}},
        {"page up leaves the selection", 1, {3}, -1, 5, {3}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EnterMode(row.mode);
        Select({});
        for (int slot : row.selected)
            View().SelectRack(slot, true);
        View().SetAnchorSlot(row.anchor);
        Frame().NavigateRack(static_cast<ZCTQ_RC_RACK_NAVIGATION_DIRECTION>(row.direction));
        EXPECT_EQ(Selected(), row.after);
    }
    EnterMode(TRELLIQVIEW_MODE_NORMAL);

    // Onto a rack with plug-ins in main view: its first plug-in is selected when the starting rack had
    // none selected; a rack without plug-ins makes racks the Edit target.
    Select({3});
    Record("TQCSelectPluginInRack * delay 0");
    Frame().NavigateRack(ZCTQ_RC_RACK_NAVIGATION_NEXT);
    ExpectFirstCall("TQCSelectPluginInRack", "4 0");
    Frame().NavigateRack(ZCTQ_RC_RACK_NAVIGATION_NEXT);
    EXPECT_EQ(Selected(), std::vector<int>{5});

    // The ends and pages move the rack scroll bar.
    ASSERT_TRUE(Container().IsThereAnythingToScroll());
    CCustomScrollBar& bar = *Frame().m_pVScrollBar;
    Frame().NavigateRack(ZCTQ_RC_RACK_NAVIGATION_LAST);
    EXPECT_GT(bar.GetPosition(), 0);
    Frame().NavigateRack(ZCTQ_RC_RACK_NAVIGATION_FIRST);
    EXPECT_EQ(bar.GetPosition(), 0);
    Frame().NavigateRack(ZCTQ_RC_RACK_NAVIGATION_PAGE_DOWN);
    EXPECT_GT(bar.GetPosition(), 0);
    Frame().NavigateRack(ZCTQ_RC_RACK_NAVIGATION_PAGE_UP);
    EXPECT_EQ(bar.GetPosition(), 0);

    // Scrolling a rack below the visible area into view, then redrawing it alone.
    ASSERT_FALSE(Strip(10)->IsRackVisible());
    Record("TQCDoIdle * delay 0");
    EXPECT_EQ(Frame().DoVerticalScrolling(ZCTQ_RC_RACK_NAVIGATION_NEXT, 10), 0);
    // No event ran in between: the one idle pass is the rack's own.
    EXPECT_EQ(Calls("TQCDoIdle"), 1);
    Pump(5);
    EXPECT_TRUE(Strip(10)->IsRackVisible());
}

TEST_F(RackNavigation, NavigationKeysByViewMode)
{
    AddRacks(2);
    struct Row
    {
        int key;
        bool main, rack, overview;
    };
    const Row rows[] = {
        {WXK_END, true, true, false},    {WXK_HOME, true, true, false},     {WXK_LEFT, false, true, true},
        {WXK_UP, true, true, true},      {WXK_RIGHT, false, true, true},    {WXK_DOWN, true, true, true},
        {WXK_PAGEUP, true, true, false}, {WXK_PAGEDOWN, true, true, false}, {WXK_TAB, false, false, false},
        {'A', false, false, false},
    };
    for (int mode : {TRELLIQVIEW_MODE_NORMAL, TRELLIQVIEW_MODE_RACK, TRELLIQVIEW_MODE_OVERVIEW})
    {
        // The keys' mapping alone: the view mode as the key handler reads it.
        App().m_nViewMode = mode;
        for (const Row& row : rows)
        {
            const bool mapped = mode == TRELLIQVIEW_MODE_NORMAL ? row.main
                                : mode == TRELLIQVIEW_MODE_RACK ? row.rack
                                                                : row.overview;
            Select({0});
            EXPECT_EQ(Frame().HandleNavigationKeyEvent(row.key), mapped)
                << "mode " << mode << " key " << row.key;
        }
    }
    App().m_nViewMode = TRELLIQVIEW_MODE_NORMAL;
    Select({0});
    EXPECT_TRUE(Frame().HandleNavigationKeyEvent(WXK_DOWN));
    EXPECT_EQ(Selected(), std::vector<int>{1});

    // Return and Delete are the text field's own while it has the focus.
    auto* field = new wxTextCtrl(&Container(), wxID_ANY, "");
    field->SetFocus();
    ASSERT_TRUE(PumpUntil([field] { return wxWindow::FindFocus() == field; }));
    for (int key : {13, 370, 308, 396, 127, int(WXK_DOWN)})
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        EXPECT_EQ(Frame().IsRackKeyEventToBeRestricted(event), key != WXK_DOWN) << key;
    }
    // Another window with the focus takes them as navigation.
    field->Destroy();
    auto* plain = new wxWindow(&Container(), wxID_ANY);
    plain->SetFocus();
    ASSERT_TRUE(PumpUntil([plain] { return wxWindow::FindFocus() == plain; }));
    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = 13;
    EXPECT_FALSE(Frame().IsRackKeyEventToBeRestricted(enter));
    plain->Destroy();
}

TEST_F(RackNavigation, TabAndArrowsOnARackWithAndWithoutASelectedPlugin)
{
    AddRacks(3, {1}, 2);
    // The rack has no selected plug-in: the interposer answers the engine's query itself, which
    // leaves the preset -1.
    struct Row
    {
        const char* name;
        int code; // the engine's key code
        std::vector<int> selected;
        bool result;
        std::vector<int> after;
        const char* selects; // the plug-in selected in the engine, or null
    };
    const Row rows[] = {
        {"tab without", 3, {1}, false, {1}, nullptr},
        {"left without: the first enabled plug-in", 9, {1}, true, {1}, "1 0"},
        {"right without: the first enabled plug-in", 10, {1}, true, {1}, "1 0"},
        {"two racks selected", 10, {0, 1}, false, {0, 1}, nullptr},
        {"another key", 5, {1}, false, {1}, nullptr},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Select({});
        for (int slot : row.selected)
            View().SelectRack(slot, true);
        Record("TQCClearSelectedControls * delay 0\nTQCSelectPluginInRack * delay 0\n"
               "TQCGetSelectedPluginInRack * return 0");
        EXPECT_EQ(Frame().HandlePluginNavigation(row.code, Strip(1)), row.result);
        EXPECT_EQ(Selected(), row.after);
        ExpectFirstCall("TQCSelectPluginInRack", row.selects);
        const bool arrows = (row.code == 9 || row.code == 10) && row.selected.size() == 1;
        EXPECT_EQ(Calls("TQCClearSelectedControls"), arrows ? 1 : 0);
    }
    App().m_nViewMode = TRELLIQVIEW_MODE_OVERVIEW;
    Select({1});
    EXPECT_FALSE(Frame().HandlePluginNavigation(10, Strip(1)));
    App().m_nViewMode = TRELLIQVIEW_MODE_NORMAL;
}

TEST_F(RackNavigation, ShowRackOpensThePluginGUIOfTheRack)
{
    AddRacks(2, {1}, 2);
    // The engine opens a plug-in GUI only in the rack the GUI calls current (its question 67): here
    // the open is answered for it. Without a selected plug-in the rack is opened with its first
    // enabled plug-in; a selected enabled one is opened alone.
    struct Row
    {
        const char* name;
        const char* chainer; // run on rack 1's chainer first, or null
        int slot;
        int result;
        const char* open; // the plug-in GUI opened, or null
        bool rackView;    // the rack opened as on a double click
    };
    const Row rows[] = {
        {"no selected plug-in: the first enabled one", nullptr, 1, 0, "0", true},
        {"a rack without plug-ins", nullptr, 0, 0, nullptr, true},
        {"the empty slot", nullptr, 2, 0, nullptr, false},
        {"no strip", nullptr, 9, 36, nullptr, false},
        {"a selected enabled plug-in: that one", "select 1", 1, 0, "1", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EnterMode(TRELLIQVIEW_MODE_NORMAL);
        if (row.chainer != nullptr)
        {
            const std::string reply = Chainer(row.chainer);
            ASSERT_EQ(reply.substr(0, 2), "ok") << reply;
            ASSERT_TRUE(PumpUntil([this] { return SelectedPlugin(1) == 1; }));
        }
        Record("TQCOpenPlugUI * return 0");
        EXPECT_EQ(Frame().ShowRack(row.slot), row.result);
        EXPECT_EQ(Frame().m_nCurrentRack, row.slot);
        ExpectFirstCall("TQCOpenPlugUI", row.open);
        EXPECT_EQ(App().m_nViewMode == TRELLIQVIEW_MODE_RACK, row.rackView);
    }
    // In rack view: another rack goes to its control bar; a slot without a strip is refused.
    EnterMode(TRELLIQVIEW_MODE_NORMAL);
    EnterRackView(0);
    EXPECT_EQ(Frame().ShowRack(1), 0);
    EXPECT_EQ(Frame().ShowRack(20), 36);
    EXPECT_EQ(Frame().m_nCurrentRack, 20);
    // A failed open of the first enabled plug-in is refused as no GUI.
    EnterMode(TRELLIQVIEW_MODE_NORMAL);
    Record("TQCOpenPlugUI * return 13\nTQCGetSelectedPluginInRack * return 0\nTQCLogString * delay 0");
    EXPECT_EQ(Frame().ShowRack(1), 36);
    bool logged = false;
    for (const std::string& text : tq_interposer::LoggedTexts())
        logged = logged || text == "3 TQCOpenPlugUI() failed";
    EXPECT_TRUE(logged);
}

TEST_F(RackNavigation, ControllerValuesAndPagesActOnTheRackInRackView)
{
    AddRacks(1, {0});
    ASSERT_EQ(TQCSelectPluginInRack(Engine(), 0, 0), 0);
    ZCTQ_RC_PLUGIN_CONTROL_PARAM control{3, 64};
    // Outside rack view nothing is addressed.
    Record("TQCSetControllerValue * delay 0\nTQCHandlePageNavigation * delay 0");
    EXPECT_EQ(Frame().SetControllerValueByMidi(&control, ZCTQ_RC_CONTROL_TYPE_DISCRETE), 0);
    EXPECT_EQ(Frame().HandlePageNavigation(ZCTQ_RC_PAGE_NAVIGATION_NEXT), 0);
    EXPECT_EQ(Calls("TQCSetControllerValue") + Calls("TQCHandlePageNavigation"), 0);

    EnterRackView(0);
    Record("TQCSetControllerValue * return 0\nTQCHandlePageNavigation * delay 0");
    EXPECT_EQ(Frame().SetControllerValueByMidi(&control, ZCTQ_RC_CONTROL_TYPE_DISCRETE), 0);
    ExpectFirstCall("TQCSetControllerValue", "11 64 true");
    control = {3, 10};
    EXPECT_EQ(Frame().SetControllerValueByMidi(&control, ZCTQ_RC_CONTROL_TYPE_CONTINUOUS), 0);
    EXPECT_NE(RecordText().find("start TQCSetControllerValue 2 - 3 10 true"), std::string::npos)
        << RecordText();
    Frame().HandlePageNavigation(ZCTQ_RC_PAGE_NAVIGATION_PREVIOUS);
    EXPECT_EQ(Calls("TQCHandlePageNavigation"), 1);

    // No value, and the control reads back as none: nothing is stepped.
    control = {7, -1};
    Record("TQCGetControllerValue 1 return 0\nTQCSetControlValueByKeyboard * delay 0");
    EXPECT_EQ(Frame().SetControllerValueByMidi(&control, ZCTQ_RC_CONTROL_TYPE_CONTINUOUS), 0);
    EXPECT_EQ(Calls("TQCSetControlValueByKeyboard"), 0);
}

TEST_F(RackNavigation, GainsPluginNavigationAndTouchAndTurn)
{
    AddRacks(3, {0, 1}, 2);
    struct GainRow
    {
        std::vector<int> selected;
        int type;
        int calls;
    };
    for (const GainRow& row : {GainRow{{}, 1, 0}, GainRow{{1}, 1, 1}, GainRow{{0, 1}, 2, 0},
                               GainRow{{1}, 3, 0}, GainRow{{2}, 2, 1}})
    {
        Select({});
        for (int slot : row.selected)
            View().SelectRack(slot, true);
        Record("TQCMoveGainSlider * delay 0");
        Frame().MoveGainSlider(static_cast<ZCTQ_GAIN_TYPE>(row.type), 100);
        EXPECT_EQ(Calls("TQCMoveGainSlider"), row.calls)
            << row.selected.size() << " selected, type " << row.type;
    }
    Record("TQCMoveGainSlider * delay 0");
    Frame().MoveGainSlider(64u, ZCTQ_GAIN_TYPE_INPUT, 100);
    Frame().MoveGainSlider(3u, ZCTQ_GAIN_TYPE_INPUT, 100);
    EXPECT_EQ(Calls("TQCMoveGainSlider"), 0);
    Frame().MoveGainSlider(1u, ZCTQ_GAIN_TYPE_OUTPUT, 100);
    ExpectFirstCall("TQCMoveGainSlider", "2 100");

    // Plug-in navigation: the first plug-in of the one selected rack when it has none selected; the
    // first slot's rack when none is selected; nothing for a rack without plug-ins.
    struct NavRow
    {
        std::vector<int> selected;
        const char* selects;
    };
    for (const NavRow& row : {NavRow{{1}, "1 0"}, NavRow{{}, "0 0"}, NavRow{{2}, nullptr}})
    {
        Select({});
        for (int slot : row.selected)
            View().SelectRack(slot, true);
        Record("TQCSelectPluginInRack * delay 0\nTQCGetSelectedPluginInRack * return 0\n"
               "TQCNavigatePluginInRack * delay 0");
        Frame().RemoteControlPlugNavigation(ZCTQ_RC_PLUG_NAVIGATION_NEXT);
        ExpectFirstCall("TQCSelectPluginInRack", row.selects);
        EXPECT_EQ(Calls("TQCNavigatePluginInRack"), 0);
    }

    // Touch and turn: the first selected rack's selected control takes the step the frame's step
    // rule lets through.
    Select({1});
    ASSERT_EQ(TQCSelectPluginInRack(Engine(), 1, 0), 0);
    int controlType = 0;
    TQCGetTypeOfSelectedPluginControl(Strip(1)->GetRackHandle(), &controlType);
    int delta = -3;
    const int rule = Frame().CalculateDeltaToBeApplied(1, controlType, delta);
    Frame().m_nWheelStepCountdown = 0;
    Record("TQCGetTypeOfSelectedPluginControl * delay 0\nTQCUpdateSelectedPluginParameter * return 0");
    EXPECT_EQ(Frame().UpdatePluginController(-3, 1), rule == 56 ? 0 : rule);
    EXPECT_EQ(Calls("TQCGetTypeOfSelectedPluginControl"), 1);
    const std::string step = std::to_string(delta);
    ExpectFirstCall("TQCUpdateSelectedPluginParameter", rule == 0 ? step.c_str() : nullptr);
    Select({});
    Record("TQCUpdateSelectedPluginParameter * delay 0");
    EXPECT_EQ(Frame().UpdatePluginController(1, 2), 0);
    EXPECT_EQ(Calls("TQCUpdateSelectedPluginParameter"), 0);
}

// The plug-in selections the frame asks of the engine come back from the chainer as the user's own
// do: the engine holds them, the frame makes the plug-in its Edit target, and the next step moves
// from there; a selection the frame clears makes the racks (or nothing) the Edit target again.
TEST_F(RackNavigation, SelectionsTheFrameMakesAreTheEngines)
{
    AddRacks(4, {1, 2}, 2);
    auto holder = [this]
    {
        int rack = -1;
        EXPECT_EQ(TQCGetRackIndexOfSelectedPlugin(Engine(), &rack), 0);
        return rack;
    };
    auto target = [this] { return Container().m_nSelectedItemForCopy; };

    // Plug-in navigation: the one selected rack's first plug-in; then each direction steps the
    // chainer's selection (the remote's "next" is the chainer's selector 17, its step towards the
    // first slot, as for the Left key), so from the first slot one way moves and the other comes back.
    Select({1});
    Container().SetSelectedItemForCopy(ZCClipboardType_Racks);
    Frame().RemoteControlPlugNavigation(ZCTQ_RC_PLUG_NAVIGATION_NEXT);
    EXPECT_EQ(SelectedPlugin(1), 0);
    EXPECT_EQ(holder(), 1);
    ASSERT_TRUE(PumpUntil([&] { return target() == ZCClipboardType_Plugin; }));
    EXPECT_EQ(Frame().m_nCurrentRack, 1);
    EXPECT_EQ(Selected(), std::vector<int>{1});
    for (auto step : {std::make_pair(ZCTQ_RC_PLUG_NAVIGATION_NEXT, 0),
                      std::make_pair(ZCTQ_RC_PLUG_NAVIGATION_PREVIOUS, 1),
                      std::make_pair(ZCTQ_RC_PLUG_NAVIGATION_NEXT, 0)})
    {
        Frame().RemoteControlPlugNavigation(step.first);
        EXPECT_EQ(SelectedPlugin(1), step.second);
    }
    // Its GUI is the one the open command finds.
    Record("TQCOpenPlugUI * return 0\nTQCIsPluginDisplayed * return 0");
    Frame().OpenOrCloseSelectedPluginGUI(false);
    ExpectFirstCall("TQCOpenPlugUI", "0");

    // A second rack selected beside it, then every plug-in deselected: the racks are the target.
    View().SelectRack(2, true);
    Pump(5);
    ASSERT_EQ(TQCDeselectAllPluginsInAllRacks(Engine(), -1), 0);
    EXPECT_EQ(holder(), -1);
    ASSERT_TRUE(PumpUntil([&] { return target() == ZCClipboardType_Racks; }));

    // The arrow key on a rack with plug-ins and none selected selects its first; a second press
    // finds it selected.
    Select({2});
    EXPECT_TRUE(Frame().HandlePluginNavigation(10, Strip(2)));
    EXPECT_EQ(SelectedPlugin(2), 0);
    ASSERT_TRUE(PumpUntil([&] { return target() == ZCClipboardType_Plugin && Frame().m_nCurrentRack == 2; }));
    EXPECT_FALSE(Frame().HandlePluginNavigation(10, Strip(2)));
    EXPECT_EQ(SelectedPlugin(2), 0);
    // The rack deselected in the view: its plug-in with it, and no Edit target is left.
    View().SetAllRacksSelection(false, -1);
    EXPECT_EQ(SelectedPlugin(2), -1);
    ASSERT_TRUE(PumpUntil([&] { return target() == ZCClipboardType_Empty; }));

    // Rack navigation onto a rack with plug-ins from one without a selected plug-in selects its
    // first; from there onward the selection stays behind with the racks.
    Select({0});
    Container().SetSelectedItemForCopy(ZCClipboardType_Racks);
    Frame().NavigateRack(ZCTQ_RC_RACK_NAVIGATION_NEXT);
    EXPECT_EQ(SelectedPlugin(1), 0);
    ASSERT_TRUE(PumpUntil([&] { return target() == ZCClipboardType_Plugin && Frame().m_nCurrentRack == 1; }));
    Frame().NavigateRack(ZCTQ_RC_RACK_NAVIGATION_NEXT);
    EXPECT_EQ(Selected(), std::vector<int>{2});
    EXPECT_EQ(holder(), -1);
    ASSERT_TRUE(PumpUntil([&] { return target() == ZCClipboardType_Racks; }));
}

TEST_F(RackNavigation, HotPluginsAndRackViewNavigation)
{
    // Rack 2 holds a plug-in, hot plug-in 1.
    AddRacks(3, {2});
    ASSERT_EQ(Chainer("hot 0 1").substr(0, 2), "ok");
    int holder = -1;
    ASSERT_EQ(TQCGetRackIndexOfHotPlugin(Engine(), 0, &holder), 0);
    ASSERT_EQ(holder, 2);

    Record("TQCRecallHotPlugin 1 delay 0\nTQCRecallHotPlugin 2 return 0");
    EXPECT_EQ(Frame().RecallHotPlugin(0), 0);
    const std::string calls = RecordText();
    EXPECT_NE(calls.find("start TQCRecallHotPlugin 1 - 0 false"), std::string::npos) << calls;
    EXPECT_NE(calls.find("start TQCRecallHotPlugin 2 - 0 true"), std::string::npos) << calls;
    // A refused recall is the result at once.
    Record("TQCRecallHotPlugin 1 return 13\nTQCGetRackIndexOfHotPlugin * delay 0");
    EXPECT_EQ(Frame().RecallHotPlugin(0), 13);
    EXPECT_EQ(Calls("TQCGetRackIndexOfHotPlugin"), 0);
    EXPECT_EQ(Calls("TQCRecallHotPlugin"), 1);
    // In rack view the hot plug-in's rack is shown there.
    EnterRackView(0);
    Record("TQCRecallHotPlugin * return 0\nTQCGetRackIndexOfHotPlugin 1 delay 0");
    EXPECT_EQ(Frame().RecallHotPlugin(0), 0);
    EXPECT_EQ(Frame().m_nCurrentRack, 2);

    // Only previous and next act in rack view.
    Record("TQCOpenPlugUI * return 0\nTQCClosePlugUI * delay 0\nTQCGetRackIndexOfSelectedPlugin * delay 0");
    for (int direction : {3, 4, 5, 6, 7, 8})
        Frame().NavigateRack(static_cast<ZCTQ_RC_RACK_NAVIGATION_DIRECTION>(direction));
    EXPECT_EQ(Calls("TQCGetRackIndexOfSelectedPlugin") + Calls("TQCOpenPlugUI") + Calls("TQCClosePlugUI"), 0);

    // Hot snapshots: an index outside 0 to 7 asks nothing.
    Record("TQCGetSnapshotNumberForHotSnapshot * delay 0");
    for (int index : {8, -1})
        Frame().RecallHotSnapshotNumber(index);
    EXPECT_EQ(Calls("TQCGetSnapshotNumberForHotSnapshot"), 0);
}

} // namespace

TQ_MAIN_WITH_APP_ENVIRONMENT(tq_app_test::TQWorkspaceTest::Environment())
