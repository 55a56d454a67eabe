// The floating tool windows (controller strip, hot plug-in window, full-screen escape button, automixer
// window) over the main window's stand-in with the real engine, and the small dialogs (session
// templates, about box), under the test's own display; modal dialogs are answered by the dialog seam.
#include "tests/app/TQAppBench.h"
#include "tests/support/TQXdotool.h"

#include "app/controls/CCustomButton.h"
#include "app/controls/CMultilineCustomButton.h"
#include "app/controls/ZCClickableStaticBitmap.h"
#include "app/dialogs/ZCAboutTrelliqDlg.h"
#include "app/dialogs/ZCSessionTemplateDlg.h"
#include "app/base/TQGuiUtilities.h"
#include "app/base/TQMakerContact.h"
#include "app/shell/TrelliqFrm.h"
#include "app/windows/HotPluginWindow.h"
#include "app/windows/ZCTamselRackWindow.h"
#include "app/windows/ZCTrelliqControllerStrip.h"
#include "app/windows/ZCTrelliqEscapeFullScreen.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "engineapi/TQCApi.h"
#include "tests/app/interposer/TQInterposer.h"
#include "tests/app/support/TQTestFrame.h"
#include "tests/app/support/TQWorkspaceTest.h"
#include "tests/support/TQDialogSeam.h"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// The text of one line of a multi-line button.
struct LineReader : CMultilineCustomButton
{
    static wxString Text(CMultilineCustomButton* button, int line)
    {
        const auto& lines = button->*(&LineReader::m_Lines);
        return line < int(lines.size()) ? lines[size_t(line)]->m_strText : wxString("<none>");
    }
};

// Adds the bundle with the test plug-ins, ownership of the windows under test and real pointer
// input to the frame fixture. The engine outlives the single test, so preferences stored by one
// test can still be there in the next; tests that depend on them store their own first.
class ToolWindows : public tq_app_test::TQFrameTest
{
protected:
    // The bundle is read only when an engine starts, so it has to be chosen before the first
    // test's frame is made.
    static void SetUpTestSuite() { tq_app_test::TQTestFrame::UseBundle(TQ_WINDOWS_TEST_BUNDLE); }
    // A failed ASSERT in the base SetUp returns from that function only. Without the check here,
    // Frame() would be reached through a frame that may not exist.
    void SetUp() override
    {
        TQFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(tq_app_test::PumpUntil([this] { return Frame().IsShownOnScreen(); }));
    }
    // The script is cleared first so that no scripted refusal disturbs the teardown. The owned
    // windows are children of the frame, so they go before it; destroying the frame first would
    // delete them and leave m_Owned with dangling pointers. The pump lets the queued deletions
    // happen.
    void TearDown() override
    {
        TQInterposerSetScript("");
        for (wxWindow* window : m_Owned)
            window->Destroy();
        m_Owned.clear();
        tq_app_test::Pump(20);
        TQFrameTest::TearDown();
    }

    TrelliqFrm& Frame() const { return m_Frame->Frame(); }
    CTrelliqContainer& Container() const { return m_Frame->Container(); }
    // Hands the window to TearDown, which destroys it. A test that destroys its window itself must
    // not register it here, or it would be destroyed twice.
    template <class T> T* Own(T* window)
    {
        m_Owned.push_back(window);
        return window;
    }
    // Uses EXPECT because ASSERT cannot return from a function with a result. The record is zeroed
    // first, so its fields are defined even when the engine refuses the read.
    ZCTQ_APPLICATION_PREFERENCES Prefs() const
    {
        ZCTQ_APPLICATION_PREFERENCES prefs;
        std::memset(&prefs, 0, sizeof prefs);
        EXPECT_EQ(TQCGetApplicationPrefs(Engine(), &prefs), 0);
        return prefs;
    }
    void StorePrefs(ZCTQ_APPLICATION_PREFERENCES prefs) const
    {
        ASSERT_EQ(TQCSetApplicationPrefs(Engine(), &prefs, true), 0);
    }
    static std::string Record() { return tq_interposer::RecordText(); }
    static int Calls(const std::string& function) { return tq_interposer::Calls(function); }
    // The chainer stand-in's test control on the instance of the rack made last.
    static std::string Chainer(const std::string& command)
    {
        return tq_app_test::ChainerCommand(TQ_PLUGINS_FOLDER, command);
    }
    // The automixer test bundle's test control.
    static std::string Automixer(const std::string& command)
    {
        // RTLD_NOLOAD yields a handle only if the bundle is already in the process, so a command
        // reaches the copy in use and never loads another. If the bundle or its entry point is
        // absent, the reply starts with "error" and fails the callers' check for "ok".
        typedef int (*Command)(const char*, char*, int);
        void* library =
            ::dlopen(TQ_AUTOMIXER_TEST_BUNDLE "/Contents/MacOS/TamselAutomixerTest", RTLD_NOW | RTLD_NOLOAD);
        auto run =
            library != nullptr ? reinterpret_cast<Command>(::dlsym(library, "TamselTest_Command")) : nullptr;
        char reply[1024] = {};
        if (run == nullptr)
            return "error no bundle";
        run(command.c_str(), reply, int(sizeof reply));
        return reply;
    }
    // A rack whose gain plug-in is selected, shown in rack view.
    void RackInRackView()
    {
        // The order matters: the rack must exist before a plug-in can be inserted into it, and the
        // plug-in before it can be selected. Both commands work on the rack made last.
        ASSERT_EQ(Container().AddRack(2, nullptr), 0);
        ASSERT_EQ(Chainer("insert 0 TGAN").substr(0, 2), "ok");
        ASSERT_EQ(Chainer("select 0").substr(0, 2), "ok");
        // The payload is a local object passed by address, and the handle is checked straight
        // after the send, so the event has to be handled before the call returns.
        CTrelliqView::CEVT_OBJ payload;
        payload.m_nActionCode = TQACTION_SHOW_RACK_VIEW;
        payload.m_nRackIndex = 0;
        TQWxSendCustomEvent(&Container(), wxEVT_TRELLIQ_ACTION, Container().GetId(), &payload);
        ASSERT_NE(Frame().GetRackHandleInRackViewMode(), nullptr);
    }
    static wxRect ClientArea(wxWindow* window)
    {
        // A window that lies on no display gives wxNOT_FOUND; the first display is used then, as
        // the index cannot be passed on. The client area leaves out panels and docks, while
        // Geometry below gives the whole display.
        const int index = wxDisplay::GetFromWindow(window);
        return wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    }
    static wxRect Geometry(wxWindow* window)
    {
        const int index = wxDisplay::GetFromWindow(window);
        return wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetGeometry();
    }
    // One xdotool command, then the toolkit takes the events it made (the handlers read the pointer).
    // Presses follow one another further apart than a double click.
    static void AfterDoubleClickTime() { tq_app_test::Pump(600); }
    static void XDo(const std::string& command)
    {
        ASSERT_EQ(tq_test::XdotoolWords(command), 0) << command;
        tq_app_test::Pump(60);
    }
    // A point of the screen (the pointer cannot leave it), as xdotool takes it.
    static std::string At(const wxPoint& p)
    {
        // A target outside the screen is moved to its nearest edge, so (-2950, 200) becomes "0
        // 200". Drags may therefore aim far beyond an edge, and their later steps just repeat the
        // edge position.
        const wxRect screen = wxDisplay(0u).GetGeometry();
        return std::to_string(std::clamp(p.x, 0, screen.GetRight())) + " " +
               std::to_string(std::clamp(p.y, 0, screen.GetBottom()));
    }
    // A real drag with the pointer: press at `from`, move in steps to `to`, release.
    static void Drag(const wxPoint& from, const wxPoint& to, int steps = 4)
    {
        // The wait keeps this press from joining an earlier click into a double click, which would
        // reach the window as a different event.
        AfterDoubleClickTime();
        XDo("mousemove " + At(from));
        XDo("mousedown 1");
        // Multiplying before dividing makes the last step land exactly on the target. A move by
        // (-120, -90) in 6 steps first goes to (-20, -15) and ends at the full distance.
        for (int i = 1; i <= steps; ++i)
            XDo("mousemove " + At(from + wxPoint((to.x - from.x) * i / steps, (to.y - from.y) * i / steps)));
        XDo("mouseup 1");
    }
    static void Click(const wxPoint& at)
    {
        AfterDoubleClickTime();
        XDo("mousemove " + At(at));
        XDo("click 1");
    }
    // Delivers the event straight to the window's handlers and leaves the real pointer where it
    // is. The position is relative to the window.
    static void SendMouse(wxWindow* window, wxEventType type, const wxPoint& at = wxPoint(5, 5))
    {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(at);
        window->GetEventHandler()->ProcessEvent(event);
    }

    std::vector<wxWindow*> m_Owned;
};

// Stored positions against the placement rules: kept, or replaced by the default.
struct Placement
{
    const char* what;
    int x, y;        // stored; INT_MIN for "the display's height" below
    bool fromBottom; // y is taken as the display's height + y
    bool kept;
};

// As the rows show, a y at or below the display's bottom edge is refused, while an x far to the
// right is kept. Negative values are refused only when both are negative, which also covers the
// -1, -1 of a place never stored. The strip measures against the client area's height, the escape
// button against the whole display's.
const Placement kPlacements[] = {
    {"nothing stored", -1, -1, false, false},
    {"top at the display's bottom", 100, 0, true, false},
    {"top below the display", 100, 40, true, false},
    {"far to the right, top inside", 5000, 100, false, true},
    {"wholly left of and above the origin", -2000, -2000, false, false},
    {"left of the origin only", -2000, 100, false, true},
    {"above the origin only", 100, -2000, false, true},
};

TEST_F(ToolWindows, ControllerStripPlacement)
{
    for (const Placement& p : kPlacements)
    {
        SCOPED_TRACE(p.what);
        ZCTQ_APPLICATION_PREFERENCES prefs = Prefs();
        const int height = ClientArea(&Frame()).GetHeight();
        prefs.ControllerStripX = p.x;
        prefs.ControllerStripY = p.fromBottom ? height + p.y : p.y;
        prefs.ShowControllerStrip = true;
        StorePrefs(prefs);
        // The strip is made after the store because its constructor already takes the shown flag
        // from the preferences. The window itself stays hidden until ShowControllerStrip places
        // it.
        auto* strip = new ZCTrelliqControllerStrip(&Frame());
        EXPECT_TRUE(strip->IsStripShown());
        EXPECT_FALSE(strip->IsShown());
        strip->ShowControllerStrip();
        const wxSize size = strip->GetSize();
        const wxRect frame = Frame().GetRect();
        // The default centres the strip in the frame and puts its lower edge 3 pixels above the
        // frame's. Half pixels round up: a strip of 931 in a frame of 1000 leaves 69, so the
        // offset is 34.5 and becomes 35, where integer division would give 34.
        const wxPoint expected =
            p.kept ? wxPoint(prefs.ControllerStripX, prefs.ControllerStripY)
                   : wxPoint(frame.x + int(std::ceil((frame.width - size.GetWidth()) / 2.0)),
                             frame.y + frame.height - 3 - size.GetHeight());
        EXPECT_EQ(strip->GetPosition(), expected);
        EXPECT_EQ(strip->GetStoredPosition(), expected);
        // The default is kept in memory only.
        EXPECT_EQ(Prefs().ControllerStripY, prefs.ControllerStripY);
        EXPECT_TRUE(strip->IsShown());
        strip->Destroy();
        tq_app_test::Pump(20);
    }
}

TEST_F(ToolWindows, ControllerStripCells)
{
    auto* strip = Own(new ZCTrelliqControllerStrip(&Frame()));
    // The cells start after 43 pixels and stand in two rows of eight, each column 111 wide: 43 +
    // 888 = 931 in all. Cell 9 is the second of the lower row, hence x 154 and y 30.
    EXPECT_EQ(strip->GetSize(), wxSize(43 + 8 * 111, 60));
    EXPECT_EQ(strip->GetControlCell(9)->GetPosition(), wxPoint(43 + 111, 30));
    // Outside rack view nothing is asked and nothing changes.
    strip->GetControlCell(0)->SetLabel("kept");
    // Setting a script also restarts the counts, so the sum below covers just these two updates.
    // As counts cannot be negative, a sum of 0 means that neither function was called.
    TQInterposerSetScript("TQCGetActivePage 1000 after 0\nTQCGetControlValueAndUnit 1000 after 0\n");
    strip->UpdateControllerStripGUI();
    strip->UpdateControlsValue(0);
    EXPECT_EQ(strip->GetControlCell(0)->GetLabel(), "kept");
    EXPECT_EQ(Calls("TQCGetActivePage") + Calls("TQCGetControlValueAndUnit"), 0);

    RackInRackView();
    void* rack = Frame().GetRackHandleInRackViewMode();
    char first[8][33] = {};
    char second[8][33] = {};
    ASSERT_EQ(TQCGetControlsShortName(rack, first, second), 0);
    int page = -1;
    ASSERT_EQ(TQCGetActivePage(rack, &page), 0);
    strip->UpdateControllerStripGUI();
    EXPECT_EQ(strip->GetPageCell()->GetLabel(), wxString::Format("%d", page));
    // Cells 0 to 7 take the first array and 8 to 15 the second, so cell 12 shows second[4].
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(strip->GetControlCell(i)->GetLabel(), wxString::FromUTF8(i < 8 ? first[i] : second[i - 8]))
            << i;
        EXPECT_EQ(strip->GetControlCell(i)->GetTextColor(), wxColour(187, 121, 30)) << i;
    }
    // No active page reported: the page cell shows 0.
    TQInterposerSetScript("TQCGetActivePage 1 return 1\n");
    strip->UpdateControllerStripGUI();
    EXPECT_EQ(strip->GetPageCell()->GetLabel(), "0");
    TQInterposerSetScript("");

    // A changed value in red; the restore timer puts every name back.
    char value[32] = {};
    char unit[32] = {};
    ASSERT_EQ(TQCGetControlValueAndUnit(rack, 0, value, unit), 0);
    strip->UpdateControlsValue(0);
    EXPECT_EQ(strip->GetControlCell(0)->GetLabel(), wxString::Format("%s %s", value, unit));
    EXPECT_EQ(strip->GetControlCell(0)->GetTextColor(), *wxRED);
    EXPECT_TRUE(strip->GetTimer(ZCTrelliqControllerStrip::RESTORE_TIMER).IsRunning());
    // Indexes beyond the cells change nothing.
    for (long index : {16L, -1L, 100L})
        strip->UpdateControlsValue(index);
    EXPECT_EQ(strip->GetControlCell(0)->GetTextColor(), *wxRED);
    // The timer is stopped and then fired by hand: the test need not wait for it, and no real
    // expiry can come in between.
    strip->GetTimer(ZCTrelliqControllerStrip::RESTORE_TIMER).Stop();
    strip->GetTimer(ZCTrelliqControllerStrip::RESTORE_TIMER).Notify();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(strip->GetControlCell(i)->GetTextColor(), wxColour(187, 121, 30)) << i;
    EXPECT_EQ(strip->GetControlCell(0)->GetLabel(), wxString::FromUTF8(first[0]));

    // A failed value read keeps the cell; outside rack view the red value stays when the timer fires.
    TQInterposerSetScript("TQCGetControlValueAndUnit 1 return 1\n");
    // The cell had its name back from the restore before, so an unchanged label shows that nothing
    // is written when the read fails.
    strip->UpdateControlsValue(0);
    EXPECT_EQ(strip->GetControlCell(0)->GetLabel(), wxString::FromUTF8(first[0]));
    TQInterposerSetScript("");
    strip->UpdateControlsValue(0);
    // Changing the mode directly takes the rack handle away without telling the strip. The restore
    // then has no rack to ask for names and leaves the cell as it is.
    App().m_nViewMode = TRELLIQVIEW_MODE_NORMAL;
    EXPECT_EQ(Frame().GetRackHandleInRackViewMode(), nullptr);
    strip->GetTimer(ZCTrelliqControllerStrip::RESTORE_TIMER).Notify();
    EXPECT_EQ(strip->GetControlCell(0)->GetTextColor(), *wxRED);
}

TEST_F(ToolWindows, ControllerStripToolTip)
{
    auto* strip = Own(new ZCTrelliqControllerStrip(&Frame()));
    RackInRackView();
    strip->Move(100, 300);
    strip->Show();
    tq_app_test::Pump(50);
    ZCCustomToolTip* tip = strip->GetToolTip();
    // The page cell and an unhovered strip give none.
    strip->ShowToolTip();
    strip->SetHoveredCell(strip->GetPageCell());
    strip->ShowToolTip();
    EXPECT_FALSE(tip->IsShown());

    void* rack = Frame().GetRackHandleInRackViewMode();
    // One cell from each row: the tip stands 20 above an upper cell and 33 below the top of a
    // lower one. With the strip at (100, 300), cell 1 lies at (254, 300) and its tip at (254,
    // 280); cell 12 lies at (587, 330) and its tip at (587, 363).
    for (int cell : {1, 12})
    {
        SCOPED_TRACE(cell);
        char name[64] = {};
        ASSERT_EQ(TQCGetControlFullNameFromIndex(rack, cell, name), 0);
        strip->SetHoveredCell(strip->GetControlCell(cell));
        strip->ShowToolTip();
        const wxPoint at = strip->GetControlCell(cell)->GetPosition() + strip->GetPosition();
        EXPECT_EQ(tip->GetPosition(), wxPoint(at.x, at.y + (cell < 8 ? -20 : 33)));
        if (std::strlen(name) == 0)
            EXPECT_FALSE(tip->IsShown());
        else
        {
            EXPECT_TRUE(tip->IsShown());
            EXPECT_EQ(tip->GetText(), wxString::FromUTF8(name));
            // The width is 9 pixels for each byte of the name, so a name of 7 bytes gives a tip of
            // 63 by 20.
            EXPECT_EQ(tip->GetSize(), wxSize(9 * int(std::strlen(name)), 20));
        }
        strip->HideToolTip();
        EXPECT_FALSE(tip->IsShown());
    }
    // An empty name (the engine answers without writing one) gives none.
    TQInterposerSetScript("TQCGetControlFullNameFromIndex 1 return 0\n");
    // The scripted success leaves the caller's buffer untouched, so the tip stays hidden only if
    // the strip clears its name buffer before asking.
    strip->SetHoveredCell(strip->GetControlCell(4));
    strip->ShowToolTip();
    EXPECT_FALSE(tip->IsShown());
    TQInterposerSetScript("");
    // Leaving the strip hides it.
    tip->Show();
    SendMouse(strip, wxEVT_LEAVE_WINDOW);
    EXPECT_FALSE(tip->IsShown());
}

TEST_F(ToolWindows, ControllerStripDragStoresEveryStep)
{
    auto* strip = Own(new ZCTrelliqControllerStrip(&Frame()));
    strip->Move(200, 400);
    strip->Show();
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return strip->IsShownOnScreen(); }));
    tq_app_test::Pump(100);
    TQInterposerSetScript("TQCSetApplicationPrefs 1000 after 0\n");
    // The press lands on a cell: the cell hands it to the strip.
    const wxPoint from = strip->GetControlCell(3)->GetScreenPosition() + wxPoint(10, 10);
    // The strip must follow the pointer exactly: from (200, 400) by (-120, -90) it ends at (80,
    // 310).
    Drag(from, from + wxPoint(-120, -90), 6);
    const int stores = Calls("TQCSetApplicationPrefs");
    // The number of stores is left open, as the toolkit may merge several motions into one event.
    EXPECT_GE(stores, 1);
    EXPECT_EQ(strip->GetPosition(), wxPoint(80, 310));
    const ZCTQ_APPLICATION_PREFERENCES prefs = Prefs();
    EXPECT_EQ(wxPoint(prefs.ControllerStripX, prefs.ControllerStripY), strip->GetPosition());
    EXPECT_FALSE(strip->HasCapture());
    // A move without a press stores nothing.
    TQInterposerSetScript("TQCSetApplicationPrefs 1000 after 0\n");
    SendMouse(strip, wxEVT_MOTION);
    EXPECT_EQ(Calls("TQCSetApplicationPrefs"), 0);
    // A close request stores the flag and place and keeps the window.
    strip->SetStripShown(true);
    // Moving the window from code and a motion without a press must both store nothing. The count
    // of 1 further down covers them too, so the one store belongs to the close request.
    strip->Move(300, 450);
    SendMouse(strip, wxEVT_MOTION);
    strip->Close();
    tq_app_test::Pump(20);
    EXPECT_TRUE(strip->IsShown());
    EXPECT_EQ(Calls("TQCSetApplicationPrefs"), 1);
    EXPECT_TRUE(Prefs().ShowControllerStrip);
    // A refused store leaves the preferences as they were.
    const ZCTQ_APPLICATION_PREFERENCES before = Prefs();
    TQInterposerSetScript("TQCSetApplicationPrefs 1 return 1\n");
    strip->SetStripShown(false);
    // The engine's own result is passed on to the caller, here the scripted 1.
    EXPECT_EQ(strip->SaveControllerStripStateAndPosition(), 1);
    TQInterposerSetScript("");
    EXPECT_EQ(Prefs().ShowControllerStrip, before.ShowControllerStrip);
}

TEST_F(ToolWindows, HotPluginWindowButtons)
{
    ASSERT_EQ(Container().AddRack(2, nullptr), 0);
    void* rack = nullptr;
    ASSERT_EQ(TQCGetRackByIndex(Engine(), 0, &rack), 0);
    ASSERT_EQ(TQCSetRackName(rack, "Rack A"), 0);
    ASSERT_EQ(Chainer("insert 0 TGAN").substr(0, 2), "ok");
    ASSERT_EQ(Chainer("hot 0 1").substr(0, 2), "ok");
    ZCTQ_HOT_PLUGINS_INFO info;
    std::memset(&info, 0, sizeof info);
    ASSERT_EQ(TQCGetHotPluginsInfo(Engine(), &info), 0);
    // The label's number is this index plus one, so rack 0 shows as " 1. Rack A".
    ASSERT_EQ(info.entries[0].rackIndex, 0);

    auto* window = Own(new HotPluginWindow(&Frame()));
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->GetOrientation(), HotPluginWindow::ORIENTATION_HORIZONTAL);
    EXPECT_EQ(window->GetClientSize(), wxSize(657, 117));
    // Each layout has its own eight buttons, and both sets are filled although just one is shown.
    // A flip then needs no new texts. The plug-in's name is shown with a leading space.
    for (auto orientation : {HotPluginWindow::ORIENTATION_HORIZONTAL, HotPluginWindow::ORIENTATION_VERTICAL})
    {
        CMultilineCustomButton* held = window->GetPlugButton(orientation, 0);
        ASSERT_EQ(held->GetLineCount(), 2);
        EXPECT_EQ(LineReader::Text(held, 0), wxString(" ") + info.entries[0].pluginName);
        EXPECT_EQ(LineReader::Text(held, 1), " 1. Rack A");
        CMultilineCustomButton* free = window->GetPlugButton(orientation, 1);
        EXPECT_EQ(LineReader::Text(free, 0), "");
        EXPECT_EQ(LineReader::Text(free, 1), "");
    }
    // Rack indexes out of range, as the engine might report them: empty buttons.
    TQInterposerSetScript("TQCGetHotPluginsInfo 1 return 1\n");
    // The scripted failure makes the update leave the labels as the constructor filled them.
    window->UpdateHotPluginWindow();
    EXPECT_EQ(LineReader::Text(window->GetPlugButton(HotPluginWindow::ORIENTATION_HORIZONTAL, 0), 1),
              " 1. Rack A");
    TQInterposerSetScript("");

    // The two layouts.
    for (int i = 0; i < 8; ++i)
    {
        // Buttons follow each other every 80 pixels, so the last starts at 9 + 7 * 80 = 569,
        // inside the width of 657.
        EXPECT_EQ(window->GetPlugButton(HotPluginWindow::ORIENTATION_HORIZONTAL, i)->GetPosition(),
                  wxPoint(9 + 80 * i, 49));
        EXPECT_TRUE(window->GetPlugButton(HotPluginWindow::ORIENTATION_HORIZONTAL, i)->IsShown());
        EXPECT_FALSE(window->GetPlugButton(HotPluginWindow::ORIENTATION_VERTICAL, i)->IsShown());
    }
    EXPECT_EQ(window->GetCloseButton()->GetPosition(), wxPoint(631, 6));
    EXPECT_TRUE(window->GetFlipVertButton()->IsShown());
    EXPECT_FALSE(window->GetFlipHorzButton()->IsShown());
    // Flipping to the layout already in use must change nothing; the close button would show a
    // shift.
    window->FlipWindow(HotPluginWindow::ORIENTATION_HORIZONTAL);
    EXPECT_EQ(window->GetCloseButton()->GetPosition(), wxPoint(631, 6));
    TQWxSendCustomEvent(window->GetFlipVertButton(), wxEVT_CUSTOMBUTTON_CLICKED, 1, nullptr);
    EXPECT_EQ(window->GetOrientation(), HotPluginWindow::ORIENTATION_VERTICAL);
    EXPECT_EQ(window->GetClientSize(), wxSize(119, 511));
    for (int i = 0; i < 8; ++i)
    {
        // Here the step is 60 downwards, which puts the last button at 26 + 7 * 60 = 446 in a
        // height of 511.
        EXPECT_EQ(window->GetPlugButton(HotPluginWindow::ORIENTATION_VERTICAL, i)->GetPosition(),
                  wxPoint(34, 26 + 60 * i));
        EXPECT_FALSE(window->GetPlugButton(HotPluginWindow::ORIENTATION_HORIZONTAL, i)->IsShown());
    }
    EXPECT_EQ(window->GetCloseButton()->GetPosition(), wxPoint(96, 6));
    EXPECT_TRUE(window->GetFlipHorzButton()->IsShown());
    TQWxSendCustomEvent(window->GetFlipHorzButton(), wxEVT_CUSTOMBUTTON_CLICKED, 0, nullptr);
    EXPECT_EQ(window->GetOrientation(), HotPluginWindow::ORIENTATION_HORIZONTAL);
    EXPECT_EQ(window->GetClientSize(), wxSize(657, 117));
    EXPECT_EQ(window->GetCloseButton()->GetPosition(), wxPoint(631, 6));
}

TEST_F(ToolWindows, HotPluginWindowPreferences)
{
    auto* window = Own(new HotPluginWindow(&Frame()));
    window->Move(150, 160);
    struct Case
    {
        int orientation, x, y;
        HotPluginWindow::ORIENTATION expected;
        wxPoint at;
    };
    // The rows build on one another, because a stored -1 keeps the window's present coordinate.
    // After (300, 310), the row with x -1 gives (300, 320), and the next with y -1 gives (330,
    // 320). An orientation of 2 falls back to horizontal. The last row shows that the place is not
    // limited to the display.
    for (const Case& c : {Case{1, 300, 310, HotPluginWindow::ORIENTATION_VERTICAL, wxPoint(300, 310)},
                          Case{2, -1, 320, HotPluginWindow::ORIENTATION_HORIZONTAL, wxPoint(300, 320)},
                          Case{1, 330, -1, HotPluginWindow::ORIENTATION_VERTICAL, wxPoint(330, 320)},
                          Case{0, 9000, 9000, HotPluginWindow::ORIENTATION_HORIZONTAL, wxPoint(9000, 9000)}})
    {
        SCOPED_TRACE(c.orientation);
        ZCTQ_APPLICATION_PREFERENCES prefs = Prefs();
        prefs.HotPluginPanelOrientation = c.orientation;
        prefs.HotPluginPanelX = c.x;
        prefs.HotPluginPanelY = c.y;
        StorePrefs(prefs);
        EXPECT_EQ(window->RestoreHotPluginPrefs(), 0);
        EXPECT_EQ(window->GetOrientation(), c.expected);
        EXPECT_EQ(window->GetPosition(), c.at);
    }
    // An unreadable record changes nothing.
    TQInterposerSetScript("TQCGetApplicationPrefs 1 return 1\n");
    EXPECT_EQ(window->RestoreHotPluginPrefs(), 1);
    EXPECT_EQ(window->GetPosition(), wxPoint(9000, 9000));
    TQInterposerSetScript("");

    // A press and release on the background without a move stores place, layout and open flag.
    window->FlipWindow(HotPluginWindow::ORIENTATION_VERTICAL);
    window->Move(400, 200);
    window->Show();
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return window->IsShownOnScreen(); }));
    tq_app_test::Pump(100);
    // In the vertical layout the plug buttons start at x 34, so x 5 hits bare background near the
    // lower end. The press must not land on a button, which would take it as its own click.
    Click(window->GetScreenPosition() + wxPoint(5, 515 - 10));
    ZCTQ_APPLICATION_PREFERENCES prefs = Prefs();
    EXPECT_EQ(wxPoint(prefs.HotPluginPanelX, prefs.HotPluginPanelY), wxPoint(400, 200));
    EXPECT_EQ(prefs.HotPluginPanelOrientation, 1);
    EXPECT_TRUE(prefs.OpenHotPluginPanel);
    // A drag moves it, unbounded by the display. The release gave the main frame the focus, which
    // raised it over the panel: the panel comes up again first.
    window->Raise();
    tq_app_test::Pump(50);
    // The pointer travels by (-400, -200), which takes the window from (400, 200) to the origin.
    // Both points are computed before the drag starts, so the moving window does not affect the
    // target.
    Drag(window->GetScreenPosition() + wxPoint(5, 500), window->GetScreenPosition() + wxPoint(-395, 300));
    EXPECT_EQ(window->GetPosition(), wxPoint(0, 0));
    prefs = Prefs();
    EXPECT_EQ(wxPoint(prefs.HotPluginPanelX, prefs.HotPluginPanelY), wxPoint(0, 0));
    // A close request stores and keeps the window.
    window->Move(10, 20);
    window->Close();
    tq_app_test::Pump(20);
    EXPECT_TRUE(window->IsShown());
    prefs = Prefs();
    EXPECT_EQ(wxPoint(prefs.HotPluginPanelX, prefs.HotPluginPanelY), wxPoint(10, 20));
    // A plug button's click raises the window and asks the frame for the recall.
    TQWxSendCustomEvent(window->GetPlugButton(HotPluginWindow::ORIENTATION_VERTICAL, 3),
                        wxEVT_CUSTOMBUTTON_CLICKED, HotPluginWindow::ID_FIRST_VERT_PLUG + 3, nullptr);
    EXPECT_TRUE(window->IsShown());
}

TEST_F(ToolWindows, EscapeButtonPlacement)
{
    for (const Placement& p : kPlacements)
    {
        SCOPED_TRACE(p.what);
        ZCTQ_APPLICATION_PREFERENCES prefs = Prefs();
        const int height = Geometry(&Frame()).GetHeight();
        prefs.EscapeFullScreenX = p.x;
        prefs.EscapeFullScreenY = p.fromBottom ? height + p.y : p.y;
        StorePrefs(prefs);
        auto* button = new ZCTrelliqEscapeFullScreen(&Frame());
        EXPECT_FALSE(button->IsShown());
        button->ShowEscapeFullScreen();
        // The default stands 10 to the right of the frame's left edge and 50 above the display's
        // bottom. With a height of 40, the button keeps 10 pixels of space below it.
        const wxPoint expected = p.kept ? wxPoint(prefs.EscapeFullScreenX, prefs.EscapeFullScreenY)
                                        : wxPoint(Frame().GetPosition().x + 10, height - 50);
        EXPECT_EQ(button->GetPosition(), expected);
        EXPECT_EQ(button->GetClientSize(), wxSize(110, 40));
        EXPECT_TRUE(button->IsShown());
        EXPECT_EQ(Prefs().EscapeFullScreenY, prefs.EscapeFullScreenY);
        button->Destroy();
        tq_app_test::Pump(20);
    }
}

TEST_F(ToolWindows, EscapeButtonDragsStayInsideTheDisplay)
{
    ZCTQ_APPLICATION_PREFERENCES prefs = Prefs();
    // Storing -1 for both selects the default place, whatever an earlier test left in the
    // preferences.
    prefs.EscapeFullScreenX = prefs.EscapeFullScreenY = -1;
    StorePrefs(prefs);
    auto* button = Own(new ZCTrelliqEscapeFullScreen(&Frame()));
    button->ShowEscapeFullScreen();
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return button->IsShownOnScreen(); }));
    tq_app_test::Pump(100);
    const wxRect area = ClientArea(button);
    struct Edge
    {
        const char* name;
        wxPoint towards;
        wxPoint expected;
    };
    // The button is 110 by 40, so 55 and 20 are its halves.
    const wxPoint centre(area.x + area.width / 2 - 55, area.y + area.height / 2 - 20);
    // GetRight and GetBottom name the last pixel inside, hence the + 1 before the button's size is
    // taken off: an area from 0 to 1279 gives a limit of 1280 - 110 = 1170.
    for (const Edge& e : {Edge{"top", wxPoint(0, -3000), wxPoint(centre.x, area.y)},
                          Edge{"right", wxPoint(3000, 0), wxPoint(area.GetRight() + 1 - 110, centre.y)},
                          Edge{"bottom", wxPoint(0, 3000), wxPoint(centre.x, area.GetBottom() + 1 - 40)},
                          Edge{"left", wxPoint(-3000, 0), wxPoint(area.x, centre.y)}})
    {
        SCOPED_TRACE(e.name);
        button->Move(centre);
        // No window manager keeps it above the frame that its press gave the focus to.
        button->Raise();
        tq_app_test::Pump(50);
        // Gripped at (50, 20), the button would still stick out when the pointer stops at the
        // screen's edge: by 20 at the top and by 60 at the right. The expected places therefore
        // test the button's own limit, not the pointer's.
        const wxPoint grip = button->GetScreenPosition() + wxPoint(50, 20);
        Drag(grip, grip + e.towards, 8);
        EXPECT_EQ(button->GetPosition(), e.expected);
        EXPECT_EQ(button->GetStoredPosition(), e.expected);
        EXPECT_TRUE(button->HasMoved());
        EXPECT_EQ(button->GetButtonState(), ZCTrelliqEscapeFullScreen::BUTTON_NORMAL);
    }
    // A press clears the moved flag; a release without movement leaves it clear (the frame's
    // full-screen toggle is asked).
    button->Raise();
    Click(button->GetScreenPosition() + wxPoint(50, 20));
    EXPECT_FALSE(button->HasMoved());
    EXPECT_FALSE(button->HasCapture());
    // A close request stores the place and keeps the window.
    button->Close();
    tq_app_test::Pump(20);
    EXPECT_TRUE(button->IsShown());
    prefs = Prefs();
    EXPECT_EQ(wxPoint(prefs.EscapeFullScreenX, prefs.EscapeFullScreenY), button->GetStoredPosition());
}

TEST_F(ToolWindows, AutomixerWindow)
{
    ASSERT_EQ(Container().AddRack(2, nullptr), 0);
    // The script is set before the window is made, so calls from its construction would be counted
    // as well. The counts run on through both size changes below.
    TQInterposerSetScript(
        "TQCTamselWindowSizeChanged 1000 after 0\nTQCUpdateTamselWindowStateInfoToDB 1000 after 0\n"
        "TQCDeleteTamselPlugin 1000 after 0\n");
    auto* window = new ZCTamselRackWindow(&Frame());
    // The frame finds the window through this pointer when it prepares the stored state. It has to
    // be cleared again before the window is gone.
    Frame().m_pTamselWindow = window;
    ASSERT_NE(window->GetAutomixer(), nullptr);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->GetChildren().GetFirst()->GetData(), window->GetRootControl());
    // The test bundle's view is 800 x 240, below the 25-pixel bar; centred on the frame.
    EXPECT_EQ(window->GetSize(), wxSize(800, 265));
    EXPECT_EQ(window->GetFullSize(), wxSize(800, 265));
    const wxRect frame = Frame().GetRect();
    // Halving the free space can round either way, so one pixel of difference is allowed.
    EXPECT_NEAR(window->GetPosition().x, frame.x + (frame.width - 800) / 2, 1);
    EXPECT_NEAR(window->GetPosition().y, frame.y + (frame.height - 265) / 2, 1);
    // These places belong to a bar 1000 wide, the width the window takes when minimised, and not
    // to the 800 of the full size.
    EXPECT_EQ(window->GetCloseButton()->GetPosition(), wxPoint(968, 5));
    EXPECT_EQ(window->GetMinimizeButton()->GetPosition(), wxPoint(936, 5));
    EXPECT_FALSE(window->GetMaximizeButton()->IsShown());
    window->Show();
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return window->IsShownOnScreen(); }));
    tq_app_test::Pump(100);

    // Minimise and maximise keep the place; each reports its size state and stores the state.
    const wxPoint at = window->GetPosition();
    // Minimising makes the window wider, not narrower: 1000 by 201 instead of 800 by 265. The
    // upper left corner stays where it was.
    window->ToggleMinimizeMaximize();
    EXPECT_EQ(window->GetSize(), wxSize(1000, 201));
    EXPECT_EQ(window->GetPosition(), at);
    EXPECT_EQ(window->GetWindowState(), ZCTamselRackWindow::TAMSEL_WINDOW_MINIMIZED);
    EXPECT_TRUE(window->GetMaximizeButton()->IsShown());
    EXPECT_FALSE(window->GetMinimizeButton()->IsShown());
    ZCTQ_TAMSEL_WINDOW_STATE_INFO state;
    // The record is passed in unset, so the frame has to fill every field that is read below.
    Frame().PrepareTamselWindowStateInfo(state);
    EXPECT_STREQ(state.name, "Tamsel Automixer");
    EXPECT_TRUE(state.enabled);
    EXPECT_TRUE(state.OpenOrClose);
    EXPECT_TRUE(state.Minimized);
    EXPECT_EQ(wxPoint(state.LeftPosition, state.TopPosition), window->GetScreenPosition());
    window->ToggleMinimizeMaximize();
    EXPECT_EQ(window->GetSize(), wxSize(800, 265));
    EXPECT_EQ(window->GetPosition(), at);
    const std::string record = Record();
    // In the record, the number after the name counts the calls, and the last one is the size
    // state: 1 for minimised, 0 for full and, further down, 2 for hidden.
    EXPECT_NE(record.find("start TQCTamselWindowSizeChanged 1 - 1"), std::string::npos) << record;
    EXPECT_NE(record.find("start TQCTamselWindowSizeChanged 2 - 0"), std::string::npos) << record;
    // One store for each toggle. As the count began before construction, this also shows that
    // making and showing the window stored nothing.
    EXPECT_EQ(Calls("TQCUpdateTamselWindowStateInfoToDB"), 2);

    // Escape hides once the posted event runs; other keys go on.
    wxKeyEvent other(wxEVT_CHAR);
    other.m_keyCode = 'a';
    // The skip flag is cleared first, so finding it set afterwards proves that the handler passed
    // the key on.
    other.Skip(false);
    window->OnChar(other);
    EXPECT_TRUE(other.GetSkipped());
    wxKeyEvent escape(wxEVT_CHAR);
    escape.m_keyCode = WXK_ESCAPE;
    window->OnChar(escape);
    // The window is still shown right after the key, because the hide waits in the event queue. It
    // takes effect only when the queue runs in the next line.
    EXPECT_TRUE(window->IsShown());
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return !window->IsShown(); }));
    EXPECT_NE(Record().find("start TQCTamselWindowSizeChanged 3 - 2"), std::string::npos) << Record();
    Frame().PrepareTamselWindowStateInfo(state);
    EXPECT_FALSE(state.OpenOrClose);

    // A close that can be vetoed is vetoed and hides; one that cannot changes nothing.
    window->Show();
    wxCloseEvent forced(wxEVT_CLOSE_WINDOW);
    forced.SetCanVeto(false);
    window->GetEventHandler()->ProcessEvent(forced);
    // The pump gives a posted hide the chance to run, so the window being shown afterwards means
    // that none was posted.
    tq_app_test::Pump(50);
    EXPECT_TRUE(window->IsShown());
    wxCloseEvent asked(wxEVT_CLOSE_WINDOW);
    asked.SetCanVeto(true);
    window->GetEventHandler()->ProcessEvent(asked);
    EXPECT_TRUE(asked.GetVeto());
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return !window->IsShown(); }));

    // The recall-safe item shows the engine's flag each time the menu opens (the automixer reports
    // its flag through its notification); choosing it sets the engine's.
    for (const char* safe : {"1", "0", "1"})
    {
        ASSERT_EQ(Automixer(std::string("notify 5 ") + safe).substr(0, 2), "ok");
        ASSERT_EQ(TQCIsTamselPluginRecallSafe(Engine()), std::atoi(safe));
        window->PrepareWorkspaceMenuItems();
        EXPECT_EQ(window->GetWorkspaceMenu()->IsChecked(ZCTamselRackWindow::ID_RECALL_SAFE), *safe == '1');
    }
    EXPECT_EQ(window->GetWorkspaceMenu()->GetLabelText(ZCTamselRackWindow::ID_RECALL_SAFE),
              "Recall-safe Tamsel Automixer");
    TQInterposerSetScript("TQCSetRecallSafeTamselPlugin 1000 after 0\n");
    for (int checked : {0, 1})
    {
        // The new check mark travels in the event's integer, as the toolkit sends it for a
        // checkable item, and the handler passes it on to the engine as a boolean.
        wxCommandEvent item(wxEVT_MENU, ZCTamselRackWindow::ID_RECALL_SAFE);
        item.SetInt(checked);
        window->GetEventHandler()->ProcessEvent(item);
    }
    EXPECT_NE(Record().find("start TQCSetRecallSafeTamselPlugin 1 - false"), std::string::npos) << Record();
    EXPECT_NE(Record().find("start TQCSetRecallSafeTamselPlugin 2 - true"), std::string::npos) << Record();

    // Destruction closes the engine's automixer.
    TQInterposerSetScript("TQCDeleteTamselPlugin 1000 after 0\n");
    // Destroy only queues the deletion, and the pump below carries it out. Clearing the frame's
    // pointer in between keeps events handled by that pump from reaching a window that is going
    // away.
    window->Destroy();
    Frame().m_pTamselWindow = nullptr;
    tq_app_test::Pump(50);
    EXPECT_EQ(Calls("TQCDeleteTamselPlugin"), 1);
}

TEST_F(ToolWindows, AutomixerWindowBarAndDrag)
{
    ASSERT_EQ(Container().AddRack(2, nullptr), 0);
    auto* window = Own(new ZCTamselRackWindow(&Frame()));
    window->Move(200, 300);
    window->Show();
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return window->IsShownOnScreen(); }));
    tq_app_test::Pump(200);
    // The bar's buttons stand at the bar's right end, inside the window once it is minimised to the
    // bar's width; clicks on them reach them with the automixer's view shown.
    window->ToggleMinimizeMaximize();
    // The size is asserted before the click, because at the full width of 800 the button would lie
    // outside the window and the click would miss it.
    ASSERT_EQ(window->GetSize(), wxSize(1000, 201));
    tq_app_test::Pump(100);
    Click(window->GetMaximizeButton()->GetScreenPosition() + wxPoint(10, 8));
    EXPECT_EQ(window->GetWindowState(), ZCTamselRackWindow::TAMSEL_WINDOW_FULL);
    EXPECT_EQ(window->GetSize(), window->GetFullSize());
    // Minimised once more so that the close button, too, lies inside the window. The toggle after
    // the next Show brings back the full size for the drag.
    window->ToggleMinimizeMaximize();
    tq_app_test::Pump(100);
    window->Raise();
    Click(window->GetCloseButton()->GetScreenPosition() + wxPoint(10, 8));
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return !window->IsShown(); }));
    window->Show();
    window->ToggleMinimizeMaximize();
    window->Raise();
    tq_app_test::Pump(100);

    // Ten drag steps store nothing, the eleventh stores.
    TQInterposerSetScript("TQCUpdateTamselWindowStateInfoToDB 1000 after 0\n");
    // The point lies in the 25-pixel bar and left of its buttons, so the press starts a drag. With
    // the window at (200, 300) it is (500, 312) on the screen.
    const wxPoint grip = window->GetScreenPosition() + wxPoint(300, 12);
    AfterDoubleClickTime();
    XDo("mousemove " + At(grip));
    XDo("mousedown 1");
    // Steps are counted, not pixels: ten moves of 3 pixels store nothing, and the move to 40 is
    // the eleventh. Each command is followed by a pump, so every step arrives before the next is
    // made.
    for (int i = 1; i <= 10; ++i)
        XDo("mousemove " + At(grip + wxPoint(3 * i, 0)));
    EXPECT_EQ(Calls("TQCUpdateTamselWindowStateInfoToDB"), 0);
    XDo("mousemove " + At(grip + wxPoint(40, 0)));
    EXPECT_EQ(Calls("TQCUpdateTamselWindowStateInfoToDB"), 1);
    // Upwards the drag stops at the client area's top.
    XDo("mousemove " + At(wxPoint(grip.x + 40, 0)));
    XDo("mouseup 1");
    EXPECT_EQ(window->GetPosition().y, ClientArea(window).y);
    EXPECT_EQ(window->GetPosition().x, 240);
}

TEST_F(ToolWindows, RefusedAutomixerLeavesNoWindow)
{
    // The count of top-level windows is compared before and after. A constructor that throws must
    // not leave a half-made window in the toolkit's list, where it would be reached later on.
    const size_t before = wxTopLevelWindows.GetCount();
    TQInterposerSetScript("TQCCreateTamselPlugin 1 return 1\n");
    EXPECT_THROW(new ZCTamselRackWindow(&Frame()), std::runtime_error);
    tq_app_test::Pump(50);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), before);
    // Without the window the stored state says it does not exist.
    ZCTQ_TAMSEL_WINDOW_STATE_INFO state;
    Frame().PrepareTamselWindowStateInfo(state);
    EXPECT_FALSE(state.enabled);
    EXPECT_STREQ(state.name, "Tamsel Automixer");
    // The refused store is tried once and not repeated.
    TQInterposerSetScript("TQCUpdateTamselWindowStateInfoToDB 1 return 1\n");
    Frame().UpdateTamselWindowStateToDB();
    EXPECT_EQ(Calls("TQCUpdateTamselWindowStateInfoToDB"), 1);
}

// The dialogs.

int RowAfter(ZCSessionTemplateDlg& dialog, TQDialogSeam::Action act)
{
    TQDialogSeam seam;
    seam.ShowThenEnd("New Session", 4242, act);
    const int result = dialog.ShowModal();
    return result == wxID_OK       ? dialog.GetChosenRow()
           : result == wxID_CANCEL ? -100 + dialog.GetChosenRow()
                                   : -1000;
}

TEST_F(ToolWindows, SessionTemplateChooser)
{
    {
        ZCSessionTemplateDlg dialog(&Frame());
        EXPECT_EQ(dialog.GetTitle(), "New Session");
        // A plain name without folder or extension is taken as it is, and the first row is
        // selected from the start. Ok without a selection by the user therefore gives row 0.
        dialog.AdjustAndFillSessionTemplateNames(wxArrayString(1, "Blank"));
        ASSERT_EQ(dialog.GetList()->GetCount(), 1u);
        EXPECT_EQ(dialog.GetList()->GetSelection(), 0);
        EXPECT_EQ(RowAfter(dialog,
                           [](wxDialog& d)
                           {
                               wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                               d.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
                           }),
                  0);
    }
    {
        ZCSessionTemplateDlg dialog(&Frame());
        wxArrayString paths;
        // The three entries cover the three cases: a plain name, a path that loses its folder and
        // its extension, and a name too wide for the list.
        paths.Add("Blank");
        paths.Add("/somewhere/deep/Show Night.tqdb");
        paths.Add("/t/" + wxString('W', 60) + ".tqdb");
        dialog.AdjustAndFillSessionTemplateNames(paths);
        wxListBox* list = dialog.GetList();
        EXPECT_EQ(list->GetString(1), "Show Night");
        const wxString shortened = list->GetString(2);
        ASSERT_TRUE(shortened.EndsWith("..."));
        const wxString kept = shortened.Left(shortened.length() - 3);
        EXPECT_TRUE(wxString('W', 60).StartsWith(kept));
        wxClientDC dc(list);
        dc.SetFont(list->GetFont());
        // The text may take the list's inner width less the dots and 25 pixels. With a list 300
        // wide and dots of 12, that leaves 263. The two checks below pin the longest fit: what was
        // kept fits, and one more letter would not.
        const int room = list->GetClientSize().GetWidth() - dc.GetTextExtent("...").GetWidth() - 25;
        EXPECT_LE(dc.GetTextExtent(kept).GetWidth(), room);
        EXPECT_GT(dc.GetTextExtent(kept + "W").GetWidth(), room);
        // A double click takes its row like Ok.
        EXPECT_EQ(RowAfter(dialog,
                           [](wxDialog& d)
                           {
                               auto* l = static_cast<ZCSessionTemplateDlg&>(d).GetList();
                               // Selecting from code sends no event, so the double click is sent
                               // by hand with its row in the event's integer.
                               l->SetSelection(1);
                               wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, l->GetId());
                               dclick.SetInt(1);
                               l->GetEventHandler()->ProcessEvent(dclick);
                           }),
                  1);
    }
    {
        // Escape cancels: the chosen row stays -1.
        ZCSessionTemplateDlg dialog(&Frame());
        dialog.AdjustAndFillSessionTemplateNames(wxArrayString(1, "Blank"));
        EXPECT_EQ(RowAfter(dialog,
                           [](wxDialog& d)
                           {
                               // The key goes in as a char hook, the event a dialog gets before
                               // its controls see the key. The expected -101 is -100 plus the
                               // unset row -1.
                               wxKeyEvent key(wxEVT_CHAR_HOOK);
                               key.m_keyCode = WXK_ESCAPE;
                               key.SetEventObject(&d);
                               d.GetEventHandler()->ProcessEvent(key);
                           }),
                  -101);
    }
}

TEST_F(ToolWindows, AboutBox)
{
    // Set before the dialog is made, as the version label is already expected right after
    // construction.
    App().m_strVersion = "9.7.3 (b42)";
    // The three presses are left on the logo, left on the dialog's background and right on the
    // logo. Each needs a new dialog, since each one ends it.
    for (int press : {0, 1, 2})
    {
        SCOPED_TRACE(press);
        ZCAboutTrelliqDlg dialog(&Frame());
        EXPECT_EQ(dialog.GetTitle(), "About Trelliq");
        EXPECT_EQ(dialog.m_pTrelliq->GetLabel(), "Trelliq 'Native'");
        EXPECT_EQ(dialog.m_pVersion->GetLabel(), "Version: 9.7.3 (b42)");
        EXPECT_EQ(dialog.m_pURL->GetLabel(), TQ_MAKER_WEB_ADDRESS);
        EXPECT_EQ(dialog.m_pUSPhone->GetLabel(), wxString("U.S. ") + TQ_MAKER_US_PHONE);
        EXPECT_EQ(dialog.m_pWorldWidePhone->GetLabel(), wxString("Worldwide ") + TQ_MAKER_WORLDWIDE_PHONE);
        EXPECT_EQ(dialog.GetBackgroundColour(), wxColour(204, 204, 204));
        EXPECT_EQ(dialog.m_pLogo->GetBitmap().GetSize(), wxSize(290, 290));
        TQDialogSeam seam;
        seam.ShowThenEnd("About Trelliq", 4242,
                         [press](wxDialog& d)
                         {
                             auto& about = static_cast<ZCAboutTrelliqDlg&>(d);
                             // The cast gives both branches of the choice the same pointer type; a
                             // press of 1 goes to the dialog itself.
                             wxWindow* target = press == 1 ? static_cast<wxWindow*>(&d) : about.m_pLogo;
                             wxMouseEvent event(press == 2 ? wxEVT_RIGHT_DOWN : wxEVT_LEFT_DOWN);
                             event.SetEventObject(target);
                             target->GetEventHandler()->ProcessEvent(event);
                         });
        // A result of -1, and not the 4242 given to the seam, shows that the press itself closed
        // the dialog.
        EXPECT_EQ(dialog.ShowModal(), -1);
    }
}

} // namespace

// Sets the environment through the same reference that the fixtures read in SetUp, so it has to be
// in place before the first test runs.
TQ_MAIN_WITH_APP_ENVIRONMENT(tq_app_test::TQFrameTest::Environment())
