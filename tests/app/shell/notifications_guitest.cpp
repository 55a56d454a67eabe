// The engine's notifications through the channel function into the main window, with the real
// engine and three racks: each reason's answer and what it does to the windows, the events it leaves
// in the frame's queue, reasons raised by the interposer on threads of their own, and damaged data.
#include "tests/app/TQAppBench.h"

#include "app/controls/CCustomButton.h"
#include "app/controls/CCustomGauge.h"
#include "app/base/TQGuiUtilities.h"
#include "app/shell/TrelliqFrm.h"
#include "app/windows/CLEDBitmapWin.h"
#include "app/windows/CStatusBar.h"
#include "app/windows/HotPluginWindow.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CRackWrapperCntBar.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "engineapi/TQCApi.h"
#include "tests/app/interposer/TQInterposer.h"
#include "tests/app/support/TQWorkspaceTest.h"
#include "tests/support/TQDialogSeam.h"

#include <wx/progdlg.h>
#include <wx/thread.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

// Bind works out the handler's event class from a typed tag. A bare wxEventType carries no class,
// so it is wrapped here. Nothing checks the pairing: pass only event types that are sent as
// wxCommandEvent.
wxEventTypeTag<wxCommandEvent> Tag(wxEventType type)
{
    return wxEventTypeTag<wxCommandEvent>(type);
}

// Stands first in the frame's chain of handlers and writes down every event the frame posted to
// itself ("<kind> <id> <slot>", the id "frame" for the frame's own), then lets the frame handle it.
class FrameEvents : public wxEvtHandler
{
public:
    // The four bindings are made before the handler is pushed, so it listens to all of them from
    // the moment it joins the chain.
    explicit FrameEvents(TrelliqFrm& frame) : m_Frame(frame)
    {
        Watch(wxEVT_RACK_EXCEEDS_GROUPLATENCY, "latency");
        Watch(wxEVT_HANDLE_PLUGIN_SELECTED_CALLBACK, "plug-in");
        Watch(wxEVT_UPDATE_HOT_PLUGIN_WINDOW, "hot");
        Watch(wxEVT_UPDATE_RACK_NAME, "name");
        // Pushing puts this object ahead of the frame's own handler. A window must not be
        // destroyed with a pushed handler still on it, so this object has to go before the frame
        // does.
        m_Frame.PushEventHandler(this);
    }
    // RemoveEventHandler takes out exactly this handler wherever it stands in the chain and does
    // not delete it. PopEventHandler would take whichever handler is on top.
    ~FrameEvents() override { m_Frame.RemoveEventHandler(this); }

    // Entries are joined with ", " in the order the frame's queue delivers them. Nothing here
    // empties the string; Reset and Run do that.
    std::string seen;

private:
    void Watch(wxEventType type, const std::string& kind)
    {
        // The kind is captured by value because the string passed in is a temporary that is gone
        // when the event arrives.
        Bind(Tag(type),
             [this, kind](wxCommandEvent& event)
             {
                 // The cast gives null both for an event without a client object and for one of
                 // another class, and both are written as "-". A payload of 2 under the frame's id
                 // reads "plug-in frame 2"; an event with id -1 and no payload reads "hot -1 -".
                 auto* payload = dynamic_cast<TrelliqFrm::CEVT_OBJ*>(event.GetClientObject());
                 seen += (seen.empty() ? "" : ", ") + kind + " " +
                         (event.GetId() == m_Frame.GetId() ? std::string("frame")
                                                           : std::to_string(event.GetId())) +
                         " " + (payload != nullptr ? std::to_string(payload->value) : std::string("-"));
                 // Without Skip the event would end here and the frame would never act on it, so
                 // the checks after the queue has run would fail.
                 event.Skip();
             });
    }

    TrelliqFrm& m_Frame;
};

// A progress dialog that writes down what the frame asks of it.
class RecordingProgress : public wxProgressDialog
{
public:
    // Style 0 asks for neither an application-modal dialog nor one that hides itself at its
    // maximum of 100. The record and the flag belong to the fixture and are held by reference, so
    // they can still be read after the dialog is deleted.
    RecordingProgress(std::string& calls, bool& gone)
        : wxProgressDialog("Working", "before", 100, nullptr, 0), m_Calls(calls), m_bGone(gone)
    {
        m_bGone = false;
    }
    // The flag tells a dialog that was really destroyed from one whose pointer was merely dropped.
    ~RecordingProgress() override { m_bGone = true; }

    // The call is noted first, then the depth is raised for as long as the base class works, so
    // repaints it makes on the way are not noted. Called with 50 and no message, this writes:
    // update 50 "".
    bool Update(int value, const wxString& message = wxEmptyString, bool* skip = nullptr) override
    {
        Note("update " + std::to_string(value) + " \"" + message.ToStdString() + "\"");
        const Inside inside(m_nDepth);
        return wxProgressDialog::Update(value, message, skip);
    }
    // Works like Update(int): noted once, with the nested repaints kept out of the record. An
    // empty message is written as a pair of quotes, so a pulse without text still shows up.
    bool Pulse(const wxString& message = wxEmptyString, bool* skip = nullptr) override
    {
        Note("pulse \"" + message.ToStdString() + "\"");
        const Inside inside(m_nDepth);
        return wxProgressDialog::Pulse(message, skip);
    }
    // The repaints the dialog makes of itself while it moves the bar are not the frame's.
    void Update() override
    {
        // Depth 0 means the call came from outside the dialog's own Update(int) or Pulse. The base
        // class is called in either case, so the dialog paints as usual.
        if (m_nDepth == 0)
            Note("repaint");
        wxProgressDialog::Update();
    }

private:
    // Calls are joined with ", ". A call made on a secondary thread gets a suffix that the
    // threading test searches for.
    void Note(const std::string& call)
    {
        m_Calls += (m_Calls.empty() ? "" : ", ") + call + (wxThread::IsMain() ? "" : " off the GUI thread");
    }

    // Raises the depth for one scope and lowers it on the way out, after the base call in the
    // return statement has finished. A counter rather than a flag keeps the depth right if one
    // noted call leads to another.
    struct Inside
    {
        explicit Inside(int& depth) : m_Depth(depth) { ++m_Depth; }
        ~Inside() { --m_Depth; }
        int& m_Depth;
    };

    std::string& m_Calls;
    bool& m_bGone;
    int m_nDepth = 0;
};

// The fixture holds a real main window with one recorder on the frame and one on the rack view.
// Tests call Raise, look at what changed during the call, then Drain and look at what the queued
// events did.
class Notifications : public tq_app_test::TQWorkspaceTest
{
protected:
    void SetUp() override
    {
        TQWorkspaceTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before the frame is used.
        if (HasFatalFailure())
            return;
        TrelliqFrm& frame = Frame();
        // The racks take slots 0 to 2, and the empty slot follows at index 3. The rows depend on
        // these numbers.
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(Container().AddRack(1, nullptr), 0);
        // Only the calls of a test reach the frame: the engine's idle pass stays off.
        frame.m_bIdleProcessingPrevented = true;
        m_Events = std::make_unique<FrameEvents>(frame);
        // Actions are recorded as "<code> <value>;", for example "28 7;". Skip passes the event on
        // to the view's own handling.
        View().Bind(Tag(wxEVT_TRELLIQ_ACTION),
                    [this](wxCommandEvent& event)
                    {
                        if (auto* payload = dynamic_cast<CTrelliqView::CEVT_OBJ*>(event.GetClientObject()))
                            m_ViewActions += std::to_string(payload->m_nActionCode) + " " +
                                             std::to_string(payload->m_nValue) + ";";
                        event.Skip();
                    });
    }
    void TearDown() override
    {
        // SetUp may have failed before there was a frame, so the frame's state is put back only if
        // there is one.
        if (m_Frame != nullptr)
        {
            DropProgress();
            DropHotPluginPanel();
            Frame().m_MIDILEDTimer.Stop();
            Frame().m_bIdleProcessingPrevented = false;
        }
        // The recorder's destructor takes itself off the frame, so it must run before the base
        // TearDown closes the window.
        m_Events.reset();
        TQWorkspaceTest::TearDown();
    }

    TrelliqFrm& Frame() const { return m_Frame->Frame(); }
    // Calls the channel function directly on the calling thread, so the answer comes back before
    // any event the call posted has been handled.
    unsigned Raise(int reason, void* data) { return TrelliqCoreCallbackFunc(Engine(), &App(), reason, data); }
    // The frame's queue, worked off.
    static void Drain() { tq_app_test::Pump(30); }

    // Any earlier dialog is deleted first, since the frame's pointer is the only hold on it. The
    // record is emptied once the new dialog is up, so it starts with what the frame asks.
    void ShowProgress()
    {
        DropProgress();
        Frame().m_pProgressDlg = new RecordingProgress(m_ProgressCalls, m_bProgressGone);
        m_ProgressCalls.clear();
    }
    // Setting the pointer to null matters as much as the delete: the frame and the next
    // DropProgress both go by it. Deleting null is harmless, so this may follow a reason 85 that
    // already removed the dialog.
    void DropProgress()
    {
        delete Frame().m_pProgressDlg;
        Frame().m_pProgressDlg = nullptr;
    }
    // Destroy is the wx way to remove a window that may still have events waiting. The frame's
    // pointer is cleared at once, so the queue finds no panel to refresh.
    void DropHotPluginPanel()
    {
        if (Frame().m_pHotPluginWindow != nullptr)
            Frame().m_pHotPluginWindow->Destroy();
        Frame().m_pHotPluginWindow = nullptr;
    }
    // The state every row starts from: three racks, none selected or current, main view, Setup mode.
    void Reset()
    {
        // Works off what the previous row left in the queue before any state is set, or a late
        // event could change the new row's starting state.
        Drain();
        // Puts back racks that earlier rows removed. After a row that leaves two racks there are 3
        // slots, so one rack is added to reach 4. The assertion only returns from Reset, which is
        // why Run checks for a fatal failure afterwards.
        while (View().GetSlotCount() < 4)
            ASSERT_EQ(Container().AddRack(1, nullptr), 0);
        DropProgress();
        DropHotPluginPanel();
        // Replaces a script set by the row before, such as the one that counts hot plug-in reads,
        // so that it does not answer engine calls in this row.
        TQInterposerSetScript("");
        TrelliqFrm& frame = Frame();
        frame.m_nCurrentRack = -1;
        frame.m_nProgressPercent = 0;
        frame.m_MIDILEDTimer.Stop();
        frame.m_pStatusBar->StopBlinkingMIDILED();
        App().m_nViewMode = TRELLIQVIEW_MODE_NORMAL;
        View().SetAllRacksSelection(false, -1);
        View().m_bScrolledSinceAsked = false;
        Container().m_nSelectedItemForCopy = ZCClipboardType_Empty;
        TQCSetOperationMode(Engine(), 0);
        // Changing the selection and the mode can itself queue events. They are worked off before
        // the records are emptied, so they are not taken for the row's.
        Drain();
        m_Events->seen.clear();
        m_ViewActions.clear();
        m_ProgressCalls.clear();
    }
    bool Selected(int slot) const { return Strip(slot)->IsSelected(); }

    std::unique_ptr<FrameEvents> m_Events;
    std::string m_ViewActions;
    std::string m_ProgressCalls;
    // True while no recording dialog exists: its constructor sets this to false and its destructor
    // to true.
    bool m_bProgressGone = true;
    // The int that pointer rows hand to the channel function. It is a member, so the Now and Then
    // steps can read what the call wrote into it.
    int m_nInt = 0;
};

} // namespace

// Declared outside the unnamed namespace because the class is defined outside it. A declaration
// inside would name a different class, and the steps could not take the real one.
class NotificationRows;

namespace
{

// One call of the channel function and what it must leave behind.
struct Row
{
    // A step gets the running fixture. An empty one is skipped by Run, except that a missing
    // Events text is still checked.
    typedef std::function<void(NotificationRows&)> Step;

    // The number is as wide as a pointer because it usually travels in the data word itself. The
    // setters below return the row, so a table entry is written as one chain.
    Row(const char* name, int reason, intptr_t number, unsigned result)
        : name(name), reason(reason), number(number), result(result)
    {
    }
    // The data word is the text, or a pointer to an int that holds the number.
    Row& Text(const char* value) { return text = value, *this; }
    Row& PointsToInt() { return intPointer = true, *this; }
    Row& Setup(Step step) { return setup = std::move(step), *this; }
    // What the frame posted to itself, in order.
    Row& Events(const std::string& seen) { return events = seen, *this; }
    // Checks right after the call, and after the frame's queue ran.
    Row& Now(Step step) { return now = std::move(step), *this; }
    Row& Then(Step step) { return then = std::move(step), *this; }

    const char* name;
    int reason;
    intptr_t number;
    unsigned result;
    // Null means the row has no text, and Run then uses the pointer or the number instead.
    const char* text = nullptr;
    bool intPointer = false;
    Step setup;
    // Left empty, this is still an expectation: none of the four watched kinds of event may have
    // been posted.
    std::string events;
    Step now;
    Step then;
};

} // namespace

// The fixture's protected members are the rows' to read.
class NotificationRows : public Notifications
{
public:
    // Takes each row through the same order: reset, setup, drain, clear the records, raise, Now,
    // drain, compare events, Then. A row that is answered wrongly does not stop the ones after it.
    void Run(const std::vector<Row>& rows)
    {
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.name);
            Reset();
            if (HasFatalFailure())
                return;
            if (row.setup)
                row.setup(*this);
            // What the setup made the engine post is not the row's.
            Drain();
            m_Events->seen.clear();
            m_ViewActions.clear();
            // Loaded from the row so that a written answer can be told from the start value: the
            // rows for reason 61 begin at -5 and expect 1 or 0.
            m_nInt = int(row.number);
            // A text goes before the int pointer, and the int pointer before the bare number. A
            // number is carried in the pointer's own bits, so slot 2 becomes address 2 and must
            // not be read through; 0 becomes a null pointer.
            void* data = row.text != nullptr ? const_cast<char*>(row.text)
                         : row.intPointer    ? static_cast<void*>(&m_nInt)
                                             : reinterpret_cast<void*>(row.number);
            EXPECT_EQ(Raise(row.reason, data), row.result);
            // Runs before the queue does, so it can tell work done during the call from work put
            // off. Reason 18 still has three racks here and two after the drain.
            if (row.now)
                row.now(*this);
            Drain();
            EXPECT_EQ(m_Events->seen, row.events);
            if (row.then)
                row.then(*this);
        }
    }

    using Notifications::App;
    using Notifications::Container;
    using Notifications::Engine;
    using Notifications::EngineRackCount;
    using Notifications::Frame;
    using Notifications::m_bProgressGone;
    using Notifications::m_nInt;
    using Notifications::m_ProgressCalls;
    using Notifications::m_ViewActions;
    using Notifications::Raise;
    using Notifications::Selected;
    using Notifications::ShowProgress;
    using Notifications::Strip;
    using Notifications::View;
};

namespace
{

using N = NotificationRows;

// Counts the left-button presses that reach the bar of a rack.
Row::Step CountClicksOn(int slot, int* clicks)
{
    // The handler does not skip, so the press stops here and the bar does not act on it. Bindings
    // pile up when two rows watch the same bar, but the newest runs first and ends the event, so
    // one press still counts once.
    return [slot, clicks](N& t)
    {
        *clicks = 0;
        t.Strip(slot)->GetTopBar()->Bind(wxEVT_LEFT_DOWN, [clicks](wxMouseEvent&) { ++*clicks; });
    };
}

Row::Step ClickSetup(int current, ZCClipboardType target, int* clicks)
{
    // The current rack may be deliberately out of range, so the watched bar is limited to the last
    // slot. With 40 current and 4 slots, the bar of slot 3 is watched while the frame still holds
    // 40.
    return [current, target, clicks](N& t)
    {
        t.Frame().m_nCurrentRack = current;
        t.Container().m_nSelectedItemForCopy = target;
        CountClicksOn(std::min(current, t.View().GetSlotCount() - 1), clicks)(t);
    };
}

// Checks that the view and the engine agree. For two racks there must be 3 slots, 2 racks in the
// engine, and an empty slot at index 2.
void SlotsLeft(N& t, int racks)
{
    EXPECT_EQ(t.View().GetSlotCount(), racks + 1);
    EXPECT_EQ(t.EngineRackCount(), racks);
    EXPECT_TRUE(t.Strip(racks)->IsEmptySlot());
}

// Writes the frame's index directly, without selecting anything, so a row can also leave an index
// there that no longer names a rack.
Row::Step Current(int slot)
{
    return [slot](N& t) { t.Frame().m_nCurrentRack = slot; };
}

Row::Step ViewMode(int mode)
{
    return [mode](N& t) { t.App().m_nViewMode = mode; };
}

// This one checks the Edit target; EditTarget below sets it.
Row::Step EditTargetIs(ZCClipboardType kind)
{
    return [kind](N& t) { EXPECT_EQ(t.Container().m_nSelectedItemForCopy, kind); };
}

Row::Step EditTarget(ZCClipboardType kind)
{
    return [kind](N& t) { t.Container().m_nSelectedItemForCopy = kind; };
}

// A progress dialog up, the last value reported as given.
Row::Step Progress(int percent)
{
    // The last value decides what reason 81 does: after 0 or 100 it pulses, after -1 it does not.
    // It is set along with the dialog so that a row can start from any of these.
    return [percent](N& t)
    {
        t.ShowProgress();
        t.Frame().m_nProgressPercent = percent;
    };
}

Row::Step ProgressCalls(const std::string& calls)
{
    return [calls](N& t) { EXPECT_EQ(t.m_ProgressCalls, calls); };
}

// The hot plug-in panel up, shown or hidden.
Row::Step HotPluginPanel(bool shown)
{
    // The panel is made as a child of the frame and stored where the frame looks for it. Reset and
    // TearDown remove it.
    return [shown](N& t)
    {
        t.Frame().m_pHotPluginWindow = new HotPluginWindow(&t.Frame());
        t.Frame().m_pHotPluginWindow->Show(shown);
    };
}

// From now on the engine's hot plug-in reads are counted.
void CountHotPluginReads(N&)
{
    // Run as a Now step, after the raise and before the drain, so reads made while the panel was
    // being set up are left out. The large number keeps the rule in force for more calls than a
    // row makes.
    ASSERT_EQ(TQInterposerSetScript("TQCGetHotPluginsInfo 100000 return 0\n"), 0);
}

Row::Step HotPluginReads(int expected)
{
    return [expected](N&) { EXPECT_EQ(tq_interposer::Calls("TQCGetHotPluginsInfo"), expected); };
}

// Three racks and no action sent to the view. Events posted to the frame are not looked at here,
// because Run compares those itself.
void Unchanged(N& t)
{
    SlotsLeft(t, 3);
    EXPECT_EQ(t.m_ViewActions, "");
}

} // namespace

TEST_F(NotificationRows, EachReasonAnswersAndActsAsItsRowSays)
{
    // Shared by the rows for reason 83; each of their setups puts it back to 0.
    int clicks = 0;
    const auto clicked = [&clicks](int expected)
    { return [&clicks, expected](N&) { EXPECT_EQ(clicks, expected); }; };
    // The answer is 3 for a reason that is not handled, 0 for work done, and 0 or 1 where the
    // reason asks a question, as 47, 59 and 67 do. Now steps mark what must happen during the
    // call; Then steps mark what may wait for the queue.
    Run({
        Row("0 is no reason", 0, 0, 3),
        Row("5 is not handled", 5, 1, 3),
        Row("27 is not handled", 27, 0, 3),
        Row("41 is not handled", 41, 0, 3),
        Row("62 is not handled", 62, 0, 3),
        Row("71 is not handled", 71, 0, 3),
        Row("94 is no reason", 94, 0, 3),
        Row("40 does nothing", 40, 0, 0).Then(Unchanged),
        Row("88 does nothing", 88, 0, 0).Then(Unchanged),
        Row("18 removes the current rack, later", 18, 0, 0)
            .Setup(Current(1))
            .Now([](N& t) { SlotsLeft(t, 3); })
            .Then([](N& t) { SlotsLeft(t, 2); }),
        Row("18 without a current rack removes nothing", 18, 0, 0).Then(Unchanged),
        Row("22 removes the slot during the call", 22, 0, 0).Now([](N& t) { SlotsLeft(t, 2); }),
        Row("24 with a slot makes its plug-in the Edit target", 24, 2, 0)
            .Setup(
                [](N& t)
                {
                    // Another rack and another Edit target are chosen first, so the row proves
                    // that both are replaced and not merely set.
                    t.View().SelectRack(0, true);
                    t.Container().m_nSelectedItemForCopy = ZCClipboardType_Snapshots;
                })
            .Events("plug-in frame 2")
            .Then(
                [](N& t)
                {
                    EXPECT_EQ(t.Frame().m_nCurrentRack, 2);
                    EXPECT_EQ(t.Container().m_nSelectedItemForCopy, ZCClipboardType_Plugin);
                    EXPECT_FALSE(t.Selected(0));
                    EXPECT_TRUE(t.Selected(2));
                }),
        Row("24 with -1 and two racks selected makes the racks the Edit target", 24, -1, 0)
            .Setup(
                [](N& t)
                {
                    // With -1 the selection decides the Edit target. Two selected racks give Racks
                    // here, and no selection gives Empty in the next row. Both start from Plugin,
                    // so a change is visible in each.
                    t.View().SelectRack(0, true);
                    t.View().SelectRack(1, true);
                    t.Container().m_nSelectedItemForCopy = ZCClipboardType_Plugin;
                })
            .Events("plug-in frame -1")
            .Then(EditTargetIs(ZCClipboardType_Racks)),
        Row("24 with -1 and no rack selected leaves no Edit target", 24, -1, 0)
            .Setup(EditTarget(ZCClipboardType_Plugin))
            .Events("plug-in frame -1")
            .Then(EditTargetIs(ZCClipboardType_Empty)),
        Row("24 while a remote shutdown closes the frame is ignored", 24, 1, 0)
            .Setup([](N& t) { t.Frame().m_bRemoteCloseInProgress = true; })
            .Then(
                [](N& t)
                {
                    EXPECT_EQ(t.Frame().m_nCurrentRack, -1);
                    // Reset does not touch this flag, so the row puts it back itself. Left on, it
                    // would make later rows with reason 24 be ignored too.
                    t.Frame().m_bRemoteCloseInProgress = false;
                }),
        Row("42 with 50 moves the bar", 42, 50, 0).Setup(Progress(0)).Then(ProgressCalls("update 50 \"\"")),
        Row("42 with 100 shows 99", 42, 100, 0).Setup(Progress(0)).Then(ProgressCalls("update 99 \"\"")),
        Row("42 with 101 is kept, not shown", 42, 101, 0)
            .Setup(Progress(0))
            .Then(
                [](N& t)
                {
                    // Storing the value and showing it are separate: 101 is outside what the bar
                    // is given, yet it is remembered.
                    EXPECT_EQ(t.m_ProgressCalls, "");
                    EXPECT_EQ(t.Frame().m_nProgressPercent, 101);
                }),
        Row("42 with -1 is kept, not shown", 42, -1, 0)
            .Setup(Progress(0))
            .Then(
                [](N& t)
                {
                    EXPECT_EQ(t.m_ProgressCalls, "");
                    EXPECT_EQ(t.Frame().m_nProgressPercent, -1);
                }),
        Row("43 blinks the MIDI LED and starts its 2 s timer", 43, 0, 0)
            .Then(
                [](N& t)
                {
                    // The LED's own blink timer and the frame's one-shot timer are two different
                    // timers, and both must be running after the drain. Reset stops both for the
                    // next row.
                    EXPECT_TRUE(t.Frame().m_pStatusBar->GetMIDILED()->GetBlinkTimer().IsRunning());
                    const wxTimer& timer = t.Frame().m_MIDILEDTimer;
                    EXPECT_TRUE(timer.IsRunning());
                    EXPECT_TRUE(timer.IsOneShot());
                    EXPECT_EQ(timer.GetInterval(), 2000);
                }),
        Row("45 sends action 28 with the control to the rack view", 45, 7, 0)
            .PointsToInt()
            .Then([](N& t) { EXPECT_EQ(t.m_ViewActions, "28 7;"); }),
        Row("47 in rack view", 47, 0, 1).Setup(ViewMode(TRELLIQVIEW_MODE_RACK)),
        Row("47 in main view", 47, 0, 0),
        Row("47 in overview", 47, 0, 0).Setup(ViewMode(TRELLIQVIEW_MODE_OVERVIEW)),
        Row("48 shows the dropout on the CPU gauge", 48, 0, 0)
            .Then([](N& t) { EXPECT_TRUE(t.Frame().m_pStatusBar->GetCPUGauge()->IsAlarmShown()); }),
        Row("59 after a scroll answers 1 and clears the flag", 59, 0, 1)
            .Setup([](N& t) { t.View().m_bScrolledSinceAsked = true; })
            .Now([](N& t) { EXPECT_FALSE(t.View().m_bScrolledSinceAsked); }),
        Row("59 without a scroll", 59, 0, 0),
        Row("60 repaints the progress dialog at once", 60, 0, 0)
            .Setup(Progress(0))
            .Now(ProgressCalls("repaint")),
        Row("61 in rack view writes 1", 61, -5, 0)
            .PointsToInt()
            .Setup(ViewMode(TRELLIQVIEW_MODE_RACK))
            .Now([](N& t) { EXPECT_EQ(t.m_nInt, 1); }),
        Row("61 in main view writes 0", 61, -5, 0).PointsToInt().Now([](N& t) { EXPECT_EQ(t.m_nInt, 0); }),
        Row("67 for the current rack", 67, 2, 1).Setup(Current(2)),
        Row("67 for another rack", 67, 1, 0).Setup(Current(2)),
        Row("67 with no current rack", 67, 0, 0),
        Row("68 posts the hot plug-in refresh", 68, 0, 0).Events("hot -1 -"),
        Row("68 refreshes the hot plug-in panel when it is shown", 68, 0, 0)
            .Setup(HotPluginPanel(true))
            .Now(CountHotPluginReads)
            .Events("hot -1 -")
            .Then(HotPluginReads(1)),
        Row("68 leaves a hidden hot plug-in panel alone", 68, 0, 0)
            .Setup(HotPluginPanel(false))
            .Now(CountHotPluginReads)
            .Events("hot -1 -")
            .Then(HotPluginReads(0)),
        Row("69 posts the name refresh, then the hot plug-in refresh", 69, 1, 0)
            .Setup([](N& t) { ASSERT_EQ(TQCSetRackName(t.Strip(1)->GetRackHandle(), "Lead Vocal"), 0); })
            .Events("name frame 1, hot -1 -")
            .Then([](N& t) { EXPECT_EQ(t.Strip(1)->GetRackNameText(), "Lead Vocal"); }),
        // The engine keeps 63 bytes of a name, which here splits its last character in two.
        Row("69 with a name cut inside its last character shows the whole ones", 69, 1, 0)
            .Setup(
                [](N& t) {
                    // 62 letters and a two-byte character make 64 bytes. Keeping 63 leaves the
                    // first byte of the pair alone at the end, which is not valid UTF-8, so the
                    // strip must show the 62 letters.
                    ASSERT_EQ(TQCSetRackName(t.Strip(1)->GetRackHandle(),
                                             (std::string(62, 'A') + "\xC3\xA9").c_str()),
                              0);
                })
            .Events("name frame 1, hot -1 -")
            .Then([](N& t) { EXPECT_EQ(t.Strip(1)->GetRackNameText(), wxString(std::string(62, 'A'))); }),
        Row("81 pulses the text", 81, 0, 0)
            .Text("Loading Shell Gain")
            .Setup(Progress(0))
            .Then(ProgressCalls("pulse \"Loading Shell Gain\"")),
        Row("81 without a text pulses empty", 81, 0, 0)
            .Setup(Progress(100))
            .Then(ProgressCalls("pulse \"\"")),
        Row("81 after a value that was not shown does not pulse", 81, 0, 0)
            .Text("Loading")
            .Setup(Progress(-1))
            .Then(ProgressCalls("")),
        Row("83 clicks the current rack's top bar while snapshots are the Edit target", 83, 0, 0)
            .Setup(ClickSetup(1, ZCClipboardType_Snapshots, &clicks))
            .Then(clicked(1)),
        Row("83 with racks as the Edit target clicks nothing", 83, 0, 0)
            .Setup(ClickSetup(1, ZCClipboardType_Racks, &clicks))
            .Then(clicked(0)),
        Row("84 closes the wait message", 84, 0, 0),
        Row("85 with 0 destroys the progress dialog", 85, 0, 0)
            .Setup(Progress(0))
            .Now(
                [](N& t)
                {
                    // Both are checked during the call: the frame has let go of the pointer and
                    // the dialog's destructor has run.
                    EXPECT_EQ(t.Frame().m_pProgressDlg, nullptr);
                    EXPECT_TRUE(t.m_bProgressGone);
                }),
        Row("85 with 1 starts the rebuild's progress", 85, 1, 0)
            .Then(
                [](N& t)
                {
                    // The frame's progress dialog, where it makes one, is the rebuild's.
                    if (wxProgressDialog* dialog = t.Frame().m_pProgressDlg)
                    {
                        EXPECT_EQ(dialog->GetTitle(), "Rebuilding Session...");
                        EXPECT_EQ(dialog->GetMessage(), "Restoring Racks...");
                    }
                    // A null data word is the number 0, which ends the progress again. This leaves
                    // no rebuild dialog standing for the next row.
                    EXPECT_EQ(t.Raise(85, nullptr), 0u);
                    EXPECT_EQ(t.Frame().m_pProgressDlg, nullptr);
                }),
        Row("92 refreshes the side-chain button", 92, 1, 0),
        Row("93 with 1 shows the automixer mark", 93, 1, 0)
            .Then(
                [](N& t)
                {
                    EXPECT_TRUE(t.Frame().m_pStatusBar->m_bTamselOn);
                    EXPECT_TRUE(t.Frame().m_pStatusBar->GetTamselIndicator()->IsShown());
                }),
        Row("93 with 0 hides it", 93, 0, 0)
            .Setup([](N& t) { t.Raise(93, reinterpret_cast<void*>(1)); })
            .Then(
                [](N& t)
                {
                    // The setup raises 93 with 1 first, so there is a mark to hide; without it the
                    // row would pass on a mark that had never been shown.
                    EXPECT_FALSE(t.Frame().m_pStatusBar->m_bTamselOn);
                    EXPECT_FALSE(t.Frame().m_pStatusBar->GetTamselIndicator()->IsShown());
                }),
    });
}

// Before the main window exists every reason but the progress text is answered 0 and does nothing.
TEST_F(NotificationRows, BeforeTheFrameExistsEveryReasonIsAnswered0)
{
    Reset();
    TrelliqFrm* frame = gpFrame;
    // The frame itself stays alive; only the global pointer is taken away.
    gpFrame = nullptr;
    // 0, 5 and 94 are answered 3 when there is a frame, so an answer of 0 shows that the missing
    // frame decides before the reason does. The check is not a fatal one, because returning here
    // would leave the global pointer null for TearDown.
    for (int reason : {0, 5, 9, 43, 47, 59, 61, 67, 69, 85, 93, 94, -0x7FFFFFA9})
        EXPECT_EQ(Raise(reason, nullptr), 0u) << reason;
    // Put back before the drain, so that anything the calls had posted would be handled and
    // recorded as usual.
    gpFrame = frame;
    Drain();
    EXPECT_EQ(m_Events->seen, "");
    EXPECT_FALSE(Frame().m_MIDILEDTimer.IsRunning());
    EXPECT_FALSE(Frame().m_pStatusBar->m_bTamselOn);
}

TEST_F(NotificationRows, DamagedDataIsAnsweredAndChangesNothing)
{
    int clicks = 0;
    // Known reasons with unusable data still get an ordinary answer of 0, apart from 30, which
    // answers 3 without its flags. The events are posted even for a bad slot, and it is their
    // handling that must find no rack.
    Run({
        Row("a reason far out of range", 1000, 0, 3),
        Row("the largest reason", 0x7FFFFFFF, 0, 3),
        Row("24 with slot 64 is no slot", 24, 64, 0)
            .Setup(EditTarget(ZCClipboardType_Plugin))
            .Events("plug-in frame 64")
            .Then(
                [](N& t)
                {
                    // The Edit target starts as Plugin, so Empty shows that slot 64 was treated as
                    // no selection and not simply skipped.
                    EXPECT_EQ(t.Frame().m_nCurrentRack, -1);
                    EXPECT_EQ(t.Container().m_nSelectedItemForCopy, ZCClipboardType_Empty);
                }),
        Row("69 with -1 names no rack", 69, -1, 0)
            .Events("name frame -1, hot -1 -")
            .Then(
                [](N& t)
                {
                    for (int slot = 0; slot < 3; ++slot)
                        EXPECT_EQ(t.Strip(slot)->GetRackNameText(), "Untitled");
                }),
        // The empty slot is no rack: removing it would leave the workspace without one.
        Row("22 with the empty slot's index", 22, 3, 0).Then(Unchanged),
        Row("22 with slot 64", 22, 64, 0).Then(Unchanged),
        Row("22 with -1", 22, -1, 0).Then(Unchanged),
        Row("18 with a removed rack's index left current", 18, 0, 0).Setup(Current(3)).Then(Unchanged),
        Row("83 with a removed rack's index left current", 83, 0, 0)
            .Setup(ClickSetup(3, ZCClipboardType_Snapshots, &clicks))
            .Then([&clicks](N&) { EXPECT_EQ(clicks, 0); }),
        Row("83 with an index past every slot", 83, 0, 0)
            .Setup(ClickSetup(40, ZCClipboardType_Snapshots, &clicks)),
        Row("45 without the control's index", 45, 0, 0).Then(Unchanged),
        Row("61 without a place for the answer", 61, 0, 0),
        Row("30 without the flags", 30, 0, 3),
        Row("91 without a record", 91, 0, 0),
        Row("58 with no rack", 58, -1, 0).Then(Unchanged),
        Row("89 with no value", 89, -1, 0),
    });
}

// Reason 23 asks, in Setup mode only, whether to open the group properties; the box names the rack
// and its group.
TEST_F(NotificationRows, AGroupLatencyExceededIsAskedAboutInSetupModeOnly)
{
    // One situation for reason 23. The events and the asked flag are separate because an event can
    // be posted and still lead to no box.
    struct Case
    {
        const char* name;
        Row::Step setup;
        const char* events;
        bool asked;
        int answer = wxID_NO; // "Yes" goes on to the group dialog
    };
    // Show mode and running group settings stop the reason before anything is posted. An
    // unreadable group stops it later, when the posted event is handled, so that case has an event
    // but no box.
    const std::vector<Case> cases = {
        {"Setup mode", nullptr, "latency frame 2", true},
        {"Setup mode, Yes", nullptr, "latency frame 2", true, wxID_YES},
        {"Show mode", [](N& t) { TQCSetOperationMode(t.Engine(), 1); }, "", false},
        {"while group settings are applied", [](N& t) { t.Frame().m_bGroupSettingsBeingApplied = true; }, "",
         false},
        {"the group unreadable",
         [](N&) {
             // The first read of the group fails with 1. Calls to the log are answered by the
             // script, and their texts are looked up after the drain.
             ASSERT_EQ(TQInterposerSetScript("TQCGetGroupInfo 1 return 1\nTQCLogString 100000 return 0\n"),
                       0);
         },
         "latency frame 2", false},
    };
    // The group is set in the engine and also in the strip, so both agree before the first case.
    ASSERT_EQ(TQCSetRackGroup(Strip(2)->GetRackHandle(), 3), 0);
    Strip(2)->GroupIndex(3);
    ZCTQ_GROUP_INFO group;
    std::memset(&group, 0, sizeof group);
    // Read before any script is set, so this call reaches the engine. The name it gives is used to
    // build the expected text.
    ASSERT_EQ(TQCGetGroupInfo(Engine(), 3, &group), 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        // A new seam for every case starts with no boxes seen and takes its prepared answers with
        // it at the end.
        TQDialogSeam seam;
        seam.Answer("Zefra Trelliq", c.answer);
        const bool opensGroups = c.answer == wxID_YES;
        // Answering Yes opens a second dialog, which needs an answer as well; Cancel closes it
        // again.
        if (opensGroups)
            seam.Answer("Group Properties", wxID_CANCEL);
        if (c.setup)
            c.setup(*this);
        EXPECT_EQ(Raise(23, reinterpret_cast<void*>(2)), 0u);
        // The call only posts the event. The box, and the group dialog after Yes, come up while
        // the queue is worked off.
        Drain();
        EXPECT_EQ(m_Events->seen, c.events);
        // Fatal, because the lines below index into the list. Yes gives 2 boxes, No gives 1, and a
        // case that is not asked gives 0.
        ASSERT_EQ(seam.seen().size(), c.asked ? (opensGroups ? 2u : 1u) : 0u);
        EXPECT_EQ(seam.unexpected(), 0u);
        if (opensGroups)
        {
            EXPECT_EQ(seam.seen()[1].caption, "Group Properties");
        }
        if (c.asked)
        {
            // The rack is named counting from one with two digits, so slot 2 reads [03].
            EXPECT_EQ(seam.seen()[0].text,
                      "Total latency of the plug-ins in Rack#: [03] belonging to Group: [" +
                          std::string(group.name) +
                          "] has exceeded Group latency. Please readjust latency for that "
                          "group.\n\t\t\tClick 'Yes' to proceed to Group Properties dialog "
                          "box or 'No' to continue.");
            // Only these flags are required; others may be set beside them.
            EXPECT_EQ(seam.seen()[0].style & (wxYES_NO | wxICON_WARNING), wxYES_NO | wxICON_WARNING);
        }
        if (std::string(c.name) == "the group unreadable")
        {
            const auto logged = tq_interposer::LoggedTexts();
            EXPECT_NE(std::find(logged.begin(), logged.end(), "3 TQCGetGroupInfo() failed"), logged.end());
        }
        // Reset does not clear this flag, and left on it would keep the next case from posting.
        // The engine's mode needs no such line, since Reset sets it back to Setup.
        Frame().m_bGroupSettingsBeingApplied = false;
        TQInterposerSetScript("");
    }
}

// Reasons raised by the engine's side on threads of their own: each call is logged and answered at
// once, nothing of the windows changes on that thread, and the window work follows on the GUI thread.
TEST_F(NotificationRows, ReasonsFromAnotherThreadLeaveTheirWindowWorkToTheGUIThread)
{
    Reset();
    ShowProgress();
    // A known title makes it visible if reason 9 changes it.
    Frame().SetTitle("Before");
    int paintsOffTheGUIThread = 0;
    Frame().m_pStatusBar->Bind(wxEVT_PAINT,
                               [&paintsOffTheGUIThread](wxPaintEvent& event)
                               {
                                   paintsOffTheGUIThread += wxThread::IsMain() ? 0 : 1;
                                   event.Skip();
                               });
    // One call to TQCGetRackCount sets off all eight raises, each on a thread of its own. The log
    // calls are answered by the script so that their texts can be looked up.
    ASSERT_EQ(TQInterposerSetScript("TQCGetRackCount 1 raise 9 0 thread\n"
                                    "TQCGetRackCount 1 raise 42 50 thread\n"
                                    "TQCGetRackCount 1 raise 43 0 thread\n"
                                    "TQCGetRackCount 1 raise 48 0 thread\n"
                                    "TQCGetRackCount 1 raise 69 1 thread\n"
                                    "TQCGetRackCount 1 raise 93 1 thread\n"
                                    "TQCGetRackCount 1 raise 60 0 thread\n"
                                    "TQCGetRackCount 1 raise 47 0 thread\n"
                                    "TQCLogString 100000 return 0\n"),
              0);
    // In main view 47 is answered 0, like the other reasons here. Rack view makes its answer 1, so
    // it shows that the mode was really read on the other thread.
    App().m_nViewMode = TRELLIQVIEW_MODE_RACK;
    int count = 0;
    // Sets off the raises; their answers are read from the record straight afterwards. The queue
    // is not worked off until the drain further down, so the checks in between see the windows
    // before any posted work.
    TQCGetRackCount(Engine(), &count);
    const std::string record = tq_interposer::RecordText();
    // Each entry is the reason followed by its answer.
    for (const char* answer : {"raised 9 0", "raised 42 0", "raised 43 0", "raised 48 0", "raised 69 0",
                               "raised 93 0", "raised 60 0", "raised 47 1"})
        EXPECT_NE(record.find(answer), std::string::npos) << answer << "\n" << record;
    const auto logged = tq_interposer::LoggedTexts();
    for (int reason : {9, 42, 43, 48, 69, 93, 60, 47})
        EXPECT_NE(std::find(logged.begin(), logged.end(),
                            "2 Callback from secondary thread. Reason: " + std::to_string(reason)),
                  logged.end())
            << reason;

    // Answered from plain state; the windows are as they were.
    EXPECT_EQ(Frame().m_nProgressPercent, 50);
    // The value is already stored, but the dialog has not been asked to show it yet.
    EXPECT_EQ(m_ProgressCalls, "");
    EXPECT_FALSE(Frame().m_pStatusBar->GetMIDILED()->GetBlinkTimer().IsRunning());
    EXPECT_FALSE(Frame().m_MIDILEDTimer.IsRunning());
    EXPECT_FALSE(Frame().m_pStatusBar->GetCPUGauge()->IsAlarmShown());
    EXPECT_FALSE(Frame().m_pStatusBar->m_bTamselOn);

    // From here on the queued window work runs on the GUI thread, and the same items are checked
    // again with the opposite outcome.
    Drain();
    EXPECT_EQ(m_ProgressCalls.find("off the GUI thread"), std::string::npos) << m_ProgressCalls;
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // record begins with the update to 50.
    EXPECT_EQ(m_ProgressCalls.rfind("update 50 \"\"", 0), 0u) << m_ProgressCalls;
    // 60 repaints nothing from there.
    EXPECT_EQ(m_ProgressCalls.find("repaint"), std::string::npos) << m_ProgressCalls;
    EXPECT_TRUE(Frame().m_pStatusBar->GetMIDILED()->GetBlinkTimer().IsRunning());
    EXPECT_TRUE(Frame().m_MIDILEDTimer.IsRunning());
    EXPECT_TRUE(Frame().m_pStatusBar->GetCPUGauge()->IsAlarmShown());
    EXPECT_TRUE(Frame().m_pStatusBar->m_bTamselOn);
    EXPECT_TRUE(Frame().m_pStatusBar->GetTamselIndicator()->IsShown());
    // Reason 69 leaves the same two events in the same order as when it is raised on the GUI
    // thread. The other reasons add none of the watched kinds.
    EXPECT_EQ(m_Events->seen, "name frame 1, hot -1 -");
    EXPECT_EQ(paintsOffTheGUIThread, 0);
    // 9 does not retitle from there.
    EXPECT_EQ(Frame().GetTitle(), "Before");
}

// Supplies the program's main together with the workspace tests' environment, which the fixtures
// above build on.
TQ_MAIN_WITH_APP_ENVIRONMENT(tq_app_test::TQWorkspaceTest::Environment())
