// The shell's helpers on real windows: truncation, moving within the display, menus by label, child
// layouts, custom events across threads, the modal-dialog question, the message box and the dragged
// outline.
#include "tests/app/TQAppBench.h"
#include "tests/app/support/TQPlainFrameTest.h"

#include "app/base/TQGuiUtilities.h"
#include "app/shell/TrelliqFrm.h"
#include "tests/support/TQDialogSeam.h"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <sys/stat.h>

#include <atomic>
#include <thread>

namespace
{

// Calls free helper functions on live windows, because text widths, window positions, menus and
// event queues have no meaning without them. Each test runs on its own fixture object, whose SetUp
// lets the event loop run before the body starts. Where a result depends on queued events, timers,
// painting or another process, the test runs the loop between the act and the check; otherwise it
// checks at once, to show that the work was done inside the call. Two tests go beyond the
// fixture's frame: the message box test puts a main frame of its own into gpFrame and takes it out
// again, and the launch test starts a small shell script and reads what it wrote.
class Utilities : public tq_app_test::TQPlainFrameTest
{
protected:
    Utilities() : TQPlainFrameTest("bench", wxPoint(100, 100), wxSize(400, 300)) {}
    void SetUp() override
    {
        TQPlainFrameTest::SetUp();
        // Lets the events of the new frame be handled first, so that a test does not measure or
        // move a window that is still being put on the screen.
        tq_app_test::Pump(50);
    }
};

TEST_F(Utilities, TruncationFitsTheWindow)
{
    auto* narrow = new wxPanel(m_pFrame, wxID_ANY, wxPoint(0, 0), wxSize(60, 20));
    EXPECT_EQ(GetTruncatedStringToFitInWindow(narrow, "Ab"), wxString("Ab"));
    const wxString longName = "A rack name much too long for sixty pixels";
    const wxString shortened = GetTruncatedStringToFitInWindow(narrow, longName);
    EXPECT_TRUE(shortened.EndsWith("...")) << shortened;
    EXPECT_LT(shortened.length(), longName.length());
    // The limit holds for the whole result, dots included, measured in the panel's own font.
    EXPECT_LE(narrow->GetTextExtent(shortened).GetWidth(), 60);
    // Without its last three characters, the dots, the result must be a plain beginning of the
    // name: "A rack n..." would give "A rack n". This shows that the cut is made at the end only.
    EXPECT_TRUE(longName.StartsWith(shortened.Left(shortened.length() - 3)));
    narrow->SetSize(1, 20);
    // The lower limit: at one pixel wide not even the dots fit, yet they are returned whole
    // instead of an empty string.
    EXPECT_EQ(GetTruncatedStringToFitInWindow(narrow, longName), wxString("..."));
}

TEST_F(Utilities, MovingKeepsTheRestrictedSidesOnTheDisplay)
{
    m_pFrame->SetSize(200, 100);
    tq_app_test::Pump(20);
    // Read back from the window rather than taken as 200 by 100, since a window manager may give
    // another size and the limits below are worked out from it.
    const wxSize size = m_pFrame->GetSize();
    const wxRect area = wxDisplay(0u).GetClientArea();
    // GetRight() and GetBottom() name the last pixel inside the area, hence the + 1. With columns
    // 0 to 1023 and a frame 200 wide, right is 1023 + 1 - 200 = 824, and the frame then covers 824
    // to 1023.
    const int right = area.GetRight() + 1 - size.x, bottom = area.GetBottom() + 1 - size.y;
    const struct
    {
        ZTRestrictedSidesForWindowMovement sides; // top, right, bottom, left
        // The bottom edge is held only when this and sides.bottom are both set; two rows with the
        // same target, bottom + 30, differ in nothing else.
        bool checkBottom;
        wxPoint target, expected;
    } rows[] = {
        {{false, false, false, false}, true, {-30, -50}, {-30, -50}},
        {{true, false, false, false}, true, {40, -50}, {40, area.y}},
        {{true, false, false, false}, true, {40, area.y}, {40, area.y}},
        {{true, false, false, false}, true, {40, area.y + 10}, {40, area.y + 10}},
        {{false, true, false, false}, true, {right + 100, 40}, {right, 40}},
        {{false, true, false, false}, true, {right, 40}, {right, 40}},
        {{false, true, false, false}, true, {right - 1, 40}, {right - 1, 40}},
        {{false, false, true, false}, true, {40, bottom + 30}, {40, bottom}},
        {{false, false, true, false}, false, {40, bottom + 30}, {40, bottom + 30}},
        {{false, false, false, true}, true, {-30, 40}, {area.x, 40}},
        {{false, false, false, true}, true, {area.x + 5, 40}, {area.x + 5, 40}},
        {{true, true, true, true}, true, {-30, bottom + 30}, {area.x, bottom}},
    };
    for (const auto& row : rows)
    {
        // Targets are absolute positions, so a row does not build on where the one before left the
        // frame. The last row breaks two limits at once and shows that x and y are corrected
        // independently.
        MoveWindowWithinDisplay(m_pFrame, row.target, row.sides, row.checkBottom);
        EXPECT_EQ(m_pFrame->GetPosition(), row.expected) << row.target.x << "," << row.target.y;
    }
    // There is nothing to compare here: the call passes by returning with no window given.
    MoveWindowWithinDisplay(nullptr, wxPoint(0, 0), ZTRestrictedSidesForWindowMovement(), true);
}

TEST_F(Utilities, MenusAreFoundByTheirExactLabel)
{
    auto* bar = new wxMenuBar;
    auto* file = new wxMenu;
    auto* edit = new wxMenu;
    bar->Append(file, "File");
    bar->Append(edit, "Edit");
    // The frame owns the bar from here on and the bar owns its menus, so the test deletes none of
    // them.
    m_pFrame->SetMenuBar(bar);
    EXPECT_EQ(TQGetMenuFromLabel(bar, "Edit"), edit);
    EXPECT_EQ(TQGetMenuFromLabel(bar, "File"), file);
    // Near misses in case, length and trailing blank, and the empty label, must find nothing.
    for (const char* other : {"edit", "EDIT", "Edi", "Edit ", ""})
        EXPECT_EQ(TQGetMenuFromLabel(bar, other), nullptr) << other;
    EXPECT_EQ(TQGetMenuFromLabel(nullptr, "Edit"), nullptr);
}

TEST_F(Utilities, ChildLayoutsComeBackUnlessTheChildrenChanged)
{
    auto* parent = new wxPanel(m_pFrame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
    // Positions and heights differ from child to child, so records restored to the wrong window
    // would show: child 2 sits at (110, 10) and is 40 by 32.
    wxWindow* children[3];
    for (int i = 0; i < 3; ++i)
        children[i] = new wxPanel(parent, wxID_ANY, wxPoint(10 + 50 * i, 10), wxSize(40, 30 + i));
    children[2]->Hide();
    MX_CHILD_WND_STATE saved;
    ASSERT_TRUE(TQWxSaveChildWinState(parent, saved));
    const MX_CHILD_WND_STATE copy = saved; // a copy holds copies of every entry
    for (wxWindow* child : children)
    {
        child->Move(200, 150);
        child->SetSize(5, 5);
    }
    // Child 0 was shown and child 2 hidden when the layout was saved. Swapping both makes the
    // restore prove that it can show as well as hide.
    children[0]->Hide();
    children[2]->Show();
    ASSERT_TRUE(TQWxRestoreChildWinState(parent, copy));
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(children[i]->GetPosition(), wxPoint(10 + 50 * i, 10)) << i;
        EXPECT_EQ(children[i]->GetSize(), wxSize(40, 30 + i)) << i;
        EXPECT_EQ(children[i]->IsShown(), i != 2) << i;
    }
    children[1]->Move(200, 150);
    // A fourth child means that the parent no longer matches the record, which was made with
    // three.
    new wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(5, 5));
    EXPECT_FALSE(TQWxRestoreChildWinState(parent, saved));
    // The refusal has to come before the first window is touched: child 1 stays where it was moved
    // and does not go back to (60, 10).
    EXPECT_EQ(children[1]->GetPosition(), wxPoint(200, 150));

    MX_CHILD_WND_STATE other;
    EXPECT_FALSE(TQWxSaveChildWinState(nullptr, other));
    EXPECT_FALSE(TQWxSaveChildWinState(children[0], other));             // no children
    EXPECT_FALSE(TQWxAppendChildWinState(m_pFrame, children[0], saved)); // not the record's parent
    EXPECT_FALSE(TQWxAppendChildWinState(parent, nullptr, saved));
    EXPECT_FALSE(TQWxRestoreChildWinState(parent, other)); // an empty record
}

// Counts its deletions, so a payload deleted twice (or never) shows.
struct Payload : wxClientData
{
    explicit Payload(std::atomic<int>& deletions) : m_Deletions(deletions) {}
    ~Payload() override { ++m_Deletions; }
    // A reference, so the counter must outlive the payload. It is atomic because a payload can be
    // made on one thread and deleted on another.
    std::atomic<int>& m_Deletions;
};

TEST_F(Utilities, SentEventsRunNowPostedOnesOnTheMainThread)
{
    // A type taken at run time cannot clash with one already bound on the frame.
    const wxEventType type = wxNewEventType();
    std::atomic<int> deletions{0};
    int handled = 0;
    bool onMain = false;
    wxClientData* seen = nullptr;
    m_pFrame->Bind(wxEventTypeTag<wxCommandEvent>(type),
                   [&](wxCommandEvent& event)
                   {
                       ++handled;
                       onMain = wxThread::IsMain();
                       seen = event.GetClientObject();
                       EXPECT_EQ(event.GetEventObject(), m_pFrame);
                       EXPECT_EQ(event.GetId(), 7);
                   });
    // Lives on the stack, so neither the helper nor the handler may delete it; the count checked
    // at the end would show that they had.
    Payload kept(deletions);
    TQWxSendCustomEvent(m_pFrame, type, 7, &kept);
    // Checked without running the event loop, so the handler can only have run inside the call.
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(seen, &kept);
    EXPECT_EQ(deletions, 0); // still the caller's
}

TEST_F(Utilities, PostedFromAThreadRunsOnTheMainThreadAndDeletesItsDataOnce)
{
    const wxEventType type = wxNewEventType();
    std::atomic<int> deletions{0};
    std::atomic<int> handled{0};
    std::atomic<bool> onMain{false};
    m_pFrame->Bind(wxEventTypeTag<wxCommandEvent>(type),
                   [&](wxCommandEvent& event)
                   {
                       onMain = wxThread::IsMain();
                       delete event.GetClientObject(); // the receiving handler owns the payload
                       // Cleared after the delete, so that nothing looking at the event later
                       // finds a dangling pointer.
                       event.SetClientObject(nullptr);
                       // Raised last: the main thread waits on this counter, and the other results
                       // must be in place by then.
                       ++handled;
                   });
    // The join makes sure that the event has been posted before the next line. The main thread has
    // not run its loop in between, so the count of 0 there does not depend on timing.
    std::thread([&] { TQWxPostCustomEvent(m_pFrame, type, 3, new Payload(deletions)); }).join();
    EXPECT_EQ(handled, 0); // queued, not run on the poster's thread
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return handled == 1; }));
    EXPECT_TRUE(onMain);
    // A further run of the loop gives a second delivery or a second deletion the chance to show
    // before the count is read.
    tq_app_test::Pump(30);
    EXPECT_EQ(deletions, 1);
}

TEST_F(Utilities, ModalDialogsAndNestedLoopsAreSeen)
{
    TQInstallModalDialogCounter();
    EXPECT_FALSE(IsModalDialogOpen());
    bool insideDialog = false;
    {
        wxDialog dialog(m_pFrame, wxID_ANY, "modal");
        wxTimer timer;
        timer.Bind(wxEVT_TIMER,
                   [&](wxTimerEvent&)
                   {
                       insideDialog = IsModalDialogOpen();
                       dialog.EndModal(wxID_OK);
                   });
        // ShowModal blocks, so only a timer running inside the dialog's own loop can ask the
        // question. The same callback ends the dialog; without it the test would hang.
        timer.StartOnce(50);
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    }
    EXPECT_TRUE(insideDialog);
    EXPECT_FALSE(IsModalDialogOpen());

    bool insideLoop = false;
    {
        wxGUIEventLoop nested;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER,
                   [&](wxTimerEvent&)
                   {
                       // No dialog is open here: a nested event loop alone is enough for the
                       // answer to be yes.
                       insideLoop = IsModalDialogOpen();
                       nested.Exit();
                   });
        timer.StartOnce(50);
        nested.Run();
    }
    EXPECT_TRUE(insideLoop);
    EXPECT_FALSE(IsModalDialogOpen());
}

TEST_F(Utilities, TheMessageBoxHoldsTheIdlePumpWhileOpen)
{
    TQDialogSeam seam;
    bool heldInside = false;
    // Runs while the box is open. The null test is needed because the first box comes up before
    // gpFrame is set.
    const auto look = [&](wxDialog&)
    { heldInside = gpFrame != nullptr && gpFrame->m_bIdleProcessingPrevented; };
    seam.Answer("Zefra Trelliq", wxID_YES, look, 0);
    // Without a main frame there is nothing to hold.
    EXPECT_EQ(TQWxMsgBox("Proceed?", "Zefra Trelliq", wxYES_NO | wxICON_WARNING, nullptr), wxYES);
    ASSERT_EQ(seam.seen().size(), 1u);
    EXPECT_EQ(seam.seen()[0].caption, "Zefra Trelliq");
    EXPECT_EQ(seam.seen()[0].text, "Proceed?");
    // Masked, so that further style bits do not matter.
    EXPECT_EQ(seam.seen()[0].style & (wxYES_NO | wxICON_WARNING), wxYES_NO | wxICON_WARNING);

    // With one: held inside, then back as it was; a released pump restarts its idle timer.
    auto* frame =
        new TrelliqFrm(nullptr, wxID_ANY, "", wxDefaultPosition, wxSize(100, 100), wxDEFAULT_FRAME_STYLE);
    gpFrame = frame;
    // Both earlier states are tried, because the box has to put back what it found: a pump already
    // held before must stay held afterwards.
    for (bool before : {false, true})
    {
        frame->m_bIdleProcessingPrevented = before;
        // Stopped by hand, so that a timer found running after the box can only have been
        // restarted by the release.
        frame->m_IdleTimer.Stop();
        heldInside = false;
        TQWxMsgBox("Again?", "Zefra Trelliq", wxYES_NO, nullptr);
        EXPECT_TRUE(heldInside) << before;
        EXPECT_EQ(frame->m_bIdleProcessingPrevented, before);
        // A pump that ran before is released again, and its idle timer restarts.
        EXPECT_EQ(frame->m_IdleTimer.IsRunning(), !before) << before;
    }
    frame->m_bIdleProcessingPrevented = true;
    // The return value is the state before the call: true for the first release, false for the
    // second, when nothing was held any more.
    EXPECT_TRUE(frame->PreventIdleProcessing(false));
    EXPECT_TRUE(frame->m_IdleTimer.IsRunning());
    EXPECT_FALSE(frame->PreventIdleProcessing(false));
    frame->m_IdleTimer.Stop();
    // Cleared before Destroy, so that the global never points at a frame that is going away.
    gpFrame = nullptr;
    frame->Destroy();
    EXPECT_EQ(seam.unexpected(), 0u);
}

TEST_F(Utilities, TheSelectionOutlineIsDashedAndLeavesTheFill)
{
    wxWindow* panel = m_pFrame;
    panel->SetBackgroundColour(*wxWHITE);
    panel->Refresh();
    tq_app_test::Pump(100);
    const auto white = [](const wxImage& image, int x, int y)
    { return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255; };
    // The later checks ask whether a pixel is no longer white, which means something only if the
    // fill was white to begin with.
    ASSERT_TRUE(white(tq_app_test::Shot(panel), 20, 20));
    // Corner, width and height: 41 columns from 10 reach column 50 and 21 rows from 10 reach row
    // 30, the far edges looked at below.
    TQMacDrawSelectionRect(panel, 10.f, 10.f, 41.f, 21.f);
    tq_app_test::Pump(100);
    const wxImage drawn = tq_app_test::Shot(panel);
    // Along each edge: 2 on, 2 off from the corner.
    for (int i = 0; i < 40; ++i)
    {
        // For i = 0 to 5 this gives on, on, off, off, on, on.
        const bool on = (i % 4) < 2;
        EXPECT_EQ(!white(drawn, 10 + i, 10), on) << "top " << i;
        EXPECT_EQ(!white(drawn, 10 + i, 30), on) << "bottom " << i;
        // The upright edges are only 21 pixels long, so they stop earlier than the level ones.
        if (i < 20)
        {
            EXPECT_EQ(!white(drawn, 10, 10 + i), on) << "left " << i;
            EXPECT_EQ(!white(drawn, 50, 10 + i), on) << "right " << i;
        }
    }
    EXPECT_TRUE(white(drawn, 30, 20)); // the inside untouched
    TQMacClearSelectionRect(panel);
    tq_app_test::Pump(100);
    const wxImage cleared = tq_app_test::Shot(panel);
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(white(cleared, 10 + i, 10)) << i;
    TQMacDrawSelectionRect(nullptr, 0, 0, 10, 10);
}

TEST_F(Utilities, LaunchingAnApplicationPassesItsArgumentsAsTheyAre)
{
    const tq_test::TQTempFolder folder("tq_launch");
    // The bundle's name and the second argument both contain blanks, so a launch that split its
    // command line at blanks would fail here.
    const std::string bundle = folder / "Mapping Editor.app", out = folder / "arguments.txt";
    tq_test::WriteFile(bundle + "/Contents/Info.plist",
                       "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n"
                       "    <key>CFBundleExecutable</key>\n    <string>editor</string>\n</dict>\n</plist>\n");
    // The script writes one argument per line in brackets, into a .part file that it renames at
    // the end. The awaited file therefore appears only when it is complete.
    tq_test::WriteFile(bundle + "/Contents/MacOS/editor",
                       "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"" + out + ".part\"\nmv \"" +
                           out + ".part\" \"" + out + "\"\n");
    ::chmod((bundle + "/Contents/MacOS/editor").c_str(), 0755);
    const CFStringRef args[] = {CFSTR("-f"), CFSTR("/path with blanks/My Setup.tqrc")};
    EXPECT_EQ(App().LaunchApplication(bundle.c_str(), args, 2), 0);
    // The program runs in a process of its own, so its output arrives some time after the launch
    // has returned.
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return tq_test::FileExists(out); }));
    EXPECT_EQ(tq_test::ReadFile(out), "[-f]\n[/path with blanks/My Setup.tqrc]\n");

    // No bundle there, or one naming no program: nothing starts.
    EXPECT_NE(App().LaunchApplication((folder / "Missing.app").c_str(), args, 2), 0);
    tq_test::WriteFile(folder / "Empty.app/Contents/Info.plist", "<plist><dict/></plist>\n");
    EXPECT_NE(App().LaunchApplication((folder / "Empty.app").c_str(), args, 2), 0);
    EXPECT_NE(App().LaunchApplication(nullptr, args, 2), 0);
}

TEST_F(Utilities, TheBundlePathsAreTheTestProgramsOwn)
{
    EXPECT_TRUE(App().GetApplicationPath().EndsWith("/app_utilities_guitest.app"))
        << App().GetApplicationPath();
    EXPECT_TRUE(
        App().GetExecutablePath().EndsWith("/app_utilities_guitest.app/Contents/MacOS/app_utilities_guitest"))
        << App().GetExecutablePath();
    EXPECT_TRUE(GetManualPathPlatformMac().EndsWith("/Documents/Trelliq.pdf"));
    char version[512] = {0};
    EXPECT_EQ(TQCGetApplicationVersion(App().GetApplicationPath().utf8_str(), version), 0);
    EXPECT_STREQ(version, "0.1.0.0 native"); // the splash's "Version: 0.1.0.0 native"
    // The manual is looked for outside the application's bundle.
    EXPECT_FALSE(GetManualPathPlatformMac().Contains(".app/"));
}

} // namespace

TQ_MAIN_WITH_APP_ENVIRONMENT(tq_app_test::ProgramEnvironment())
