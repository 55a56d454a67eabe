// The main window's clock and input with the real engine: the idle pump (the interposer records every
// TQCDoIdle; the timer's restarts are counted, never timed), the progress and wait dialogs, keys typed
// with xdotool to the rack and the engine's keyboard remote control, the run-loop timers behind the
// plug-in views, and the MIDI LED.
#include "tests/app/TQAppBench.h"
#include "tests/support/TQXdotool.h"

#include "app/common/WaitMessageDlg.h"
#include "app/controls/CCustomScrollBar.h"
#include "app/base/TQGuiUtilities.h"
#include "app/shell/TrelliqFrm.h"
#include "app/windows/CLEDBitmapWin.h"
#include "app/windows/CStatusBar.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "engineapi/TQCApi.h"
#include "tests/app/interposer/TQInterposer.h"
#include "tests/app/support/TQTestFrame.h"
#include "tests/app/support/TQWorkspaceTest.h"
#include "tests/remote/TQRemoteTestSettings.h"
#include "tests/support/TQDialogSeam.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/stattext.h>

#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// The remote commands the engine handed to the GUI, then the application's own handling.
std::mutex gRemoteLock;
std::vector<unsigned> gRemoteCommands;

unsigned RecordingCallback(void* engine, void* context, int reason, void* data)
{
    if (reason < 0)
    {
        std::lock_guard<std::mutex> guard(gRemoteLock);
        gRemoteCommands.push_back(unsigned(reason));
    }
    return TrelliqCoreCallbackFunc(engine, context, reason, data);
}

int gMidiInput = -1;

size_t RemoteCommands()
{
    std::lock_guard<std::mutex> guard(gRemoteLock);
    return gRemoteCommands.size();
}

// Counts the toolkit's events of one type (and id, unless -1) before their handlers run.
class EventCounter : public wxEventFilter
{
public:
    EventCounter(wxEventType type, int id) : m_Type(type), m_Id(id) { wxEvtHandler::AddFilter(this); }
    ~EventCounter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == m_Type && (m_Id == -1 || event.GetId() == m_Id))
            ++m_Count;
        return Event_Skip;
    }
    int m_Count = 0;

private:
    wxEventType m_Type;
    int m_Id;
};

// Every call of a function in the record as (call number, started) in record order.
std::vector<std::pair<long, bool>> Sequence(const std::string& function)
{
    std::vector<std::pair<long, bool>> out;
    std::istringstream in(tq_interposer::RecordText());
    std::string word, name;
    long call = 0;
    while (in >> word)
    {
        if ((word == "start" || word == "end") && (in >> name >> call) && name == function)
            out.emplace_back(call, word == "start");
        std::getline(in, name);
    }
    return out;
}

// The calls never overlap: each one ends before the next one starts.
void ExpectOneAtATime(const std::string& function)
{
    const auto calls = Sequence(function);
    for (size_t i = 0; i < calls.size(); ++i)
    {
        EXPECT_EQ(calls[i].first, long(i / 2 + 1)) << "entry " << i;
        EXPECT_EQ(calls[i].second, i % 2 == 0) << "entry " << i;
    }
}

class Pump : public tq_app_test::TQFrameTest
{
protected:
    static void SetUpTestSuite()
    {
        tq_app_test::TQTestFrame::UseCallback(&RecordingCallback);
        // The loopback MIDI table before the engine starts, with one input.
        if (Environment()->App().m_pCore == nullptr)
        {
            TQTestMidiInstall();
            gMidiInput = TQTestMidiAddInput("Pump In");
        }
    }
    static void TearDownTestSuite()
    {
        TQFrameTest::TearDownTestSuite();
        tq_app_test::TQTestFrame::UseCallback(nullptr);
    }
    void SetUp() override
    {
        // The bench's own run-loop pass on every turn stays off: the frame's timer is under test.
        m_SavedTurn = tq_gui_test::PumpTurnHook();
        tq_gui_test::PumpTurnHook() = nullptr;
        TQFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(tq_app_test::PumpUntil([this] { return Frame().IsShownOnScreen(); }));
        App().Bind(wxEVT_CHAR, &TrelliqApp::OnChar, &App());
    }
    void TearDown() override
    {
        App().Unbind(wxEVT_CHAR, &TrelliqApp::OnChar, &App());
        TQInterposerSetHook(nullptr, nullptr);
        if (m_Frame && m_Frame->ok() && Frame().m_pProgressDlg != nullptr)
        {
            Frame().m_pProgressDlg->Destroy();
            Frame().m_pProgressDlg = nullptr;
        }
        tq_app_test::Pump(20);
        TQFrameTest::TearDown();
        tq_gui_test::PumpTurnHook() = m_SavedTurn;
    }
    const char* Script() const override
    {
        return "TQCDoIdle * delay 0\nTQCHandleRackKeyEvent * delay 0\nTQCRunTimers * delay 0\n";
    }

    TrelliqFrm& Frame() const { return m_Frame->Frame(); }
    CTrelliqContainer& Container() const { return m_Frame->Container(); }
    static int Calls(const std::string& function) { return tq_interposer::Calls(function); }
    // Pumps until the idle pump has run at least n more ticks that called the engine.
    bool IdleCalls(int n)
    {
        const int until = Calls("TQCDoIdle") + n;
        return tq_app_test::PumpUntil([&] { return Calls("TQCDoIdle") >= until; });
    }
    static void XDo(const std::string& command) { ASSERT_EQ(tq_test::XdotoolWords(command), 0) << command; }
    // The keyboard focus in the workspace, the pointer over the rack view.
    void FocusView()
    {
        CTrelliqView* view = Container().m_pTrelliqView;
        const wxPoint at = view->GetScreenPosition() + wxPoint(300, view->GetSize().GetHeight() - 20);
        XDo("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1");
        // A window of the workspace takes the keys; none of them handles characters itself.
        ASSERT_TRUE(tq_app_test::PumpUntil([] { return wxWindow::FindFocus() != nullptr; }));
    }
    // Keys typed while the idle pump is stopped, so they fall into one tick; true once the toolkit
    // delivered all of them.
    bool TypeInOneTick(const std::string& keys, int count)
    {
        Frame().m_IdleTimer.Stop();
        // The tick under way, if any, is over once the timer no longer runs.
        EXPECT_FALSE(Frame().m_bIdleTickRunning);
        Frame().m_bKeyHandledThisTick = false;
        EventCounter chars(wxEVT_CHAR, -1);
        XDo("key --delay 30 " + keys);
        const bool delivered = tq_app_test::PumpUntil([&] { return chars.m_Count >= count; });
        tq_app_test::Pump(50);
        return delivered;
    }
    // The mapping file that gives the keyboard remote control its keys.
    void MapKeys(const std::vector<int>& codes, const char* midiInput = nullptr)
    {
        std::string commands;
        for (int code : codes)
            commands += "<Command><Name>MessageBox Default Button Selection</Name><KEYBOARD><KeyCode>" +
                        std::to_string(code) + "</KeyCode></KEYBOARD></Command>\n";
        const std::string path = Environment()->Folder() / "keys.tqrc";
        tq_test::WriteFile(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TrelliqRemoteControl>"
                                 "<FileVersion>1.0.0.0</FileVersion><TrelliqVersion>1.2.0</TrelliqVersion>"
                                 "<Commands><NumberOfCommands>" +
                                     std::to_string(codes.size()) + "</NumberOfCommands>\n" + commands +
                                     "</Commands></TrelliqRemoteControl>\n");
        ZCTQ_REMOTECONTROL_PREFERENCES settings = tq_test::RemoteSettings(path);
        if (midiInput != nullptr)
            tq_test::AddInputPort(settings, midiInput);
        ZCTQ_RC_FAILED_PARAMS midi, keyboard;
        std::memset(&midi, 0, sizeof midi);
        std::memset(&keyboard, 0, sizeof keyboard);
        ASSERT_EQ(TQCSetAndValidateRemoteControlParams(Engine(), &settings, &midi, &keyboard), 0);
        ASSERT_EQ(keyboard.count, 0);
    }
    // One number of the chainer stand-in's dump of the rack made last: the value after "<key>=".
    static long Dumped(const std::string& key)
    {
        typedef int (*ListInstances)(char*, int);
        typedef int (*Dump)(int, char*, int);
        void* library = ::dlopen(TQ_PLUGINS_FOLDER "/PluginShell.bundle/Contents/MacOS/PluginShell",
                                 RTLD_NOW | RTLD_NOLOAD);
        if (library == nullptr)
            return -1;
        auto list = reinterpret_cast<ListInstances>(::dlsym(library, "PluginShellTest_ListInstances"));
        auto dump = reinterpret_cast<Dump>(::dlsym(library, "PluginShellTest_Dump"));
        char text[4096];
        const int count = list != nullptr ? list(text, int(sizeof text)) : 0;
        std::string reply(16384, '\0');
        if (dump == nullptr || count <= 0 || dump(count - 1, &reply[0], int(reply.size())) < 0)
            return -1;
        const size_t at = reply.find(" " + key + "=");
        return at == std::string::npos ? -1 : std::atol(reply.c_str() + at + key.size() + 2);
    }

    std::function<void()> m_SavedTurn;
};

// What the hook saw of the pump at the start of each engine pass.
struct TickSeen
{
    bool timerRunning;
    int interval;
    unsigned long starts;
};

void RecordTick(const char*, long, void* context)
{
    auto* seen = static_cast<std::vector<TickSeen>*>(context);
    seen->push_back(
        {gpFrame->m_IdleTimer.IsRunning(), gpFrame->m_IdleTimer.GetInterval(), gpFrame->m_nIdleTimerStarts});
}

TEST_F(Pump, EachPassFollowsTheLastAndAFreshTimerStart)
{
    for (int delay : {0, 100})
    {
        SCOPED_TRACE(delay);
        std::vector<TickSeen> seen;
        TQInterposerSetScript(("TQCDoIdle * delay " + std::to_string(delay) + "\n").c_str());
        TQInterposerSetHook(&RecordTick, &seen);
        ASSERT_TRUE(IdleCalls(6));
        TQInterposerSetHook(nullptr, nullptr);
        ExpectOneAtATime("TQCDoIdle");
        for (size_t i = 0; i < seen.size(); ++i)
        {
            // The pass came from the one-shot timer, armed for 42 ms once after the pass before.
            EXPECT_FALSE(seen[i].timerRunning) << i;
            EXPECT_EQ(seen[i].interval, 42) << i;
            if (i > 0)
            {
                EXPECT_EQ(seen[i].starts, seen[i - 1].starts + 1) << i;
            }
        }
    }
}

TEST_F(Pump, AMessageBoxHoldsThePumpAndTheKeys)
{
    MapKeys({'a', 'b', 'c'});
    FocusView();
    ASSERT_TRUE(IdleCalls(1));
    TQDialogSeam seam;
    int callsWhileOpen = -1;
    unsigned long startsWhileOpen = 0;
    size_t commandsWhileOpen = 0;
    seam.Answer("Zefra Trelliq", wxID_OK,
                [&](wxDialog&)
                {
                    // The tick under way ends the pump: its timer is not armed again.
                    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return !Frame().m_IdleTimer.IsRunning(); }));
                    const int calls = Calls("TQCDoIdle");
                    startsWhileOpen = Frame().m_nIdleTimerStarts;
                    const size_t commands = RemoteCommands();
                    EventCounter chars(wxEVT_CHAR, -1);
                    XDo("key --delay 30 a b");
                    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return chars.m_Count >= 2; }));
                    tq_app_test::Pump(200);
                    callsWhileOpen = Calls("TQCDoIdle") - calls;
                    commandsWhileOpen = RemoteCommands() - commands;
                    EXPECT_FALSE(Frame().m_IdleTimer.IsRunning());
                    EXPECT_EQ(Frame().m_nIdleTimerStarts, startsWhileOpen);
                });
    TQWxMsgBox("Held", "Zefra Trelliq", wxOK, &Frame());
    EXPECT_EQ(seam.pending(), 0u);
    EXPECT_EQ(callsWhileOpen, 0);
    // The first key after the last tick is taken; the second waits for a tick, which does not come.
    EXPECT_EQ(commandsWhileOpen, 1u);
    // Closing the box restarts the pump once.
    EXPECT_TRUE(Frame().m_IdleTimer.IsRunning());
    EXPECT_EQ(Frame().m_nIdleTimerStarts, startsWhileOpen + 1);
    ASSERT_TRUE(IdleCalls(1));
    const size_t commands = RemoteCommands();
    ASSERT_TRUE(TypeInOneTick("c", 1));
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return RemoteCommands() > commands; }));
}

TEST_F(Pump, TheProgressDialogKeepsTheTicksButCallsNoEngine)
{
    ASSERT_TRUE(IdleCalls(1));
    Frame().StartProgressBar("Loading", "Working");
    ASSERT_NE(Frame().m_pProgressDlg, nullptr);
    const int calls = Calls("TQCDoIdle");
    const unsigned long starts = Frame().m_nIdleTimerStarts;
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return Frame().m_nIdleTimerStarts >= starts + 3; }));
    EXPECT_EQ(Calls("TQCDoIdle"), calls);
    Frame().m_pProgressDlg->Destroy();
    Frame().m_pProgressDlg = nullptr;
    EXPECT_TRUE(IdleCalls(2));
}

// While the progress dialog is up the workspace neither scrolls by the wheel nor hears of scrolling.
TEST_F(Pump, WheelAndScrollWaitForTheProgressDialog)
{
    for (int rack = 0; rack < 8; ++rack)
        ASSERT_EQ(Container().AddRack(1, nullptr), 0);
    tq_app_test::Pump(100);
    ASSERT_TRUE(Container().IsThereAnythingToScroll());
    CTrelliqView* view = Container().m_pTrelliqView;
    auto wheelDown = [&]
    {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = -120;
        wheel.m_wheelDelta = 120;
        wheel.m_linesPerAction = 3;
        Frame().OnMouseWheel(wheel);
        tq_app_test::Pump(50);
        return Frame().m_pVScrollBar->GetPosition();
    };
    auto scrolled = [&]
    {
        view->m_bScrolledSinceAsked = false;
        wxScrollWinEvent scroll(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
        scroll.Skip(false);
        Frame().OnScroll(scroll);
        tq_app_test::Pump(50);
        return scroll.GetSkipped() && view->m_bScrolledSinceAsked;
    };
    Frame().StartProgressBar("Loading", "Working");
    const int position = Frame().m_pVScrollBar->GetPosition();
    EXPECT_EQ(wheelDown(), position);
    EXPECT_FALSE(scrolled());
    Frame().m_pProgressDlg->Destroy();
    Frame().m_pProgressDlg = nullptr;
    EXPECT_GT(wheelDown(), position);
    EXPECT_TRUE(scrolled());
}

// A box raised inside the engine's pass, and the loop going on after it closed, inside the same pass:
// the ticks that come meanwhile wait for the pass.
void BoxInsidePass(const char*, long call, void*)
{
    if (call != 1)
        return;
    TQDialogSeam seam;
    seam.Answer("Zefra Trelliq", wxID_OK);
    TQWxMsgBox("Inside", "Zefra Trelliq", wxOK, gpFrame);
    const unsigned long starts = gpFrame->m_nIdleTimerStarts;
    // Ticks come while the pass has not returned.
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return gpFrame->m_nIdleTimerStarts >= starts + 2; }));
    tq_app_test::Pump(200);
}

TEST_F(Pump, ATickInsideAPassOnlyRestartsTheTimer)
{
    TQInterposerSetScript("TQCDoIdle * delay 0\n");
    TQInterposerSetHook(&BoxInsidePass, nullptr);
    ASSERT_TRUE(IdleCalls(3));
    TQInterposerSetHook(nullptr, nullptr);
    ExpectOneAtATime("TQCDoIdle");
}

TEST_F(Pump, NoEngineNoPass)
{
    ASSERT_TRUE(IdleCalls(1));
    void* engine = App().m_pCore;
    App().m_pCore = nullptr;
    EXPECT_TRUE(tq_app_test::PumpUntil([&] { return !Frame().m_IdleTimer.IsRunning(); }));
    const int calls = Calls("TQCDoIdle");
    tq_app_test::Pump(150);
    EXPECT_EQ(Calls("TQCDoIdle"), calls);
    EXPECT_FALSE(Frame().m_IdleTimer.IsRunning());
    App().m_pCore = engine;
    Frame().PreventIdleProcessing(true);
    Frame().PreventIdleProcessing(false);
    EXPECT_TRUE(IdleCalls(1));
}

TEST_F(Pump, ProgressDialogWidthAndTexts)
{
    struct Row
    {
        const char* what;
        int length;
        bool widened;
    };
    const Row rows[] = {{"60 characters", 60, false}, {"61 characters", 61, true}, {"empty", 0, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const wxString message(wxUniChar('m'), size_t(row.length));
        Frame().StartProgressBar("Title", message);
        wxProgressDialog* dialog = Frame().m_pProgressDlg;
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_EQ(dialog->GetTitle(), "Title");
        EXPECT_EQ(dialog->GetMessage(), message);
        // The toolkit's own width for the same texts.
        wxProgressDialog plain("Title", message, 100, &Frame(), wxPD_AUTO_HIDE);
        if (row.widened)
            EXPECT_EQ(dialog->GetSize().GetWidth(), dialog->GetTextExtent(message).GetWidth() + 100);
        else
            EXPECT_EQ(dialog->GetSize().GetWidth(), plain.GetSize().GetWidth());
        EXPECT_EQ(dialog->GetSize().GetHeight(), plain.GetSize().GetHeight());
    }
    // A second one replaces the first; null texts are empty.
    wxProgressDialog* first = Frame().m_pProgressDlg;
    Frame().StartProgressBar(static_cast<const char*>(nullptr), static_cast<const char*>(nullptr));
    EXPECT_NE(Frame().m_pProgressDlg, first);
    EXPECT_EQ(Frame().m_pProgressDlg->GetTitle(), "");
    EXPECT_EQ(Frame().m_pProgressDlg->GetMessage(), "");
}

TEST_F(Pump, WaitDialogShowsTheEngineProgress)
{
    TrelliqApp& app = App();
    ASSERT_EQ(app.m_pSplash, nullptr);
    app.CreateWaitMsgDlg(&Frame(), "Please Wait...", "Applying settings");
    WaitMessageDlg* first = app.m_pWaitMsgDlg;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsShown());
    EXPECT_EQ(first->GetTitle(), "Please Wait...");
    EXPECT_EQ(first->GetMessageControl()->GetLabel(), "Applying settings");
    app.ShowProgress("Gain");
    EXPECT_EQ(first->GetMessageControl()->GetLabel(), "Loading Plug-in... Gain");
    // A second one replaces the first.
    app.CreateWaitMsgDlg(&Frame(), "Again", "Second");
    ASSERT_NE(app.m_pWaitMsgDlg, nullptr);
    EXPECT_EQ(app.m_pWaitMsgDlg->GetTitle(), "Again");
    app.DisposeWaitMsgDlg();
    EXPECT_EQ(app.m_pWaitMsgDlg, nullptr);
    app.DisposeWaitMsgDlg();
    // Without a wait dialog or splash a progress text changes nothing.
    app.ShowProgress("Gain");
    tq_app_test::Pump(50);
}

TEST_F(Pump, TwoKeysInOneTickTakeOnlyTheFirst)
{
    MapKeys({'a', 'b'});
    FocusView();
    const size_t commands = RemoteCommands();
    const int keys = Calls("TQCHandleRackKeyEvent");
    ASSERT_TRUE(TypeInOneTick("a b", 2));
    EXPECT_EQ(Calls("TQCHandleRackKeyEvent"), keys + 1);
    EXPECT_EQ(RemoteCommands(), commands + 1);
    // The next tick opens the latch again.
    Frame().RestartIdleTimer();
    ASSERT_TRUE(IdleCalls(1));
    ASSERT_TRUE(TypeInOneTick("b", 1));
    EXPECT_EQ(RemoteCommands(), commands + 2);
}

TEST_F(Pump, ModifiersThatKeepAKeyFromTheRemoteControl)
{
    // The remote control maps printable keys only; F1 reaches the engine and finds no command.
    MapKeys({'a', 'A'});
    FocusView();
    struct Row
    {
        const char* keys;
        bool reachesEngine;
        bool command;
    };
    const Row rows[] = {{"a", true, true},          {"shift+a", true, true},  {"F1", true, false},
                        {"shift+F1", false, false}, {"ctrl+a", false, false}, {"alt+a", false, false},
                        {"ctrl+F1", false, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.keys);
        const size_t commands = RemoteCommands();
        const int keys = Calls("TQCHandleRackKeyEvent");
        ASSERT_TRUE(TypeInOneTick(row.keys, 1));
        EXPECT_EQ(Calls("TQCHandleRackKeyEvent"), keys + (row.reachesEngine ? 1 : 0));
        EXPECT_EQ(RemoteCommands(), commands + (row.command ? 1 : 0));
    }
    // Meta, which the test display's keyboard lacks, as the toolkit would deliver it.
    const int keys = Calls("TQCHandleRackKeyEvent");
    Frame().m_bKeyHandledThisTick = false;
    wxKeyEvent meta(wxEVT_CHAR);
    meta.m_keyCode = 'a';
    meta.m_metaDown = true;
    Frame().OnChar(meta);
    EXPECT_EQ(Calls("TQCHandleRackKeyEvent"), keys);
    // Enter while a modal dialog runs its loop belongs to the dialog, and leaves the latch open.
    wxDialog dialog(&Frame(), wxID_ANY, "Modal");
    bool latched = true, skipped = false;
    wxTimer inside;
    inside.Bind(wxEVT_TIMER,
                [&](wxTimerEvent&)
                {
                    Frame().m_bKeyHandledThisTick = false;
                    wxKeyEvent enter(wxEVT_CHAR);
                    enter.m_keyCode = WXK_RETURN;
                    Frame().OnChar(enter);
                    latched = Frame().m_bKeyHandledThisTick;
                    skipped = enter.GetSkipped();
                    dialog.EndModal(wxID_OK);
                });
    inside.StartOnce(20);
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_FALSE(latched);
    EXPECT_TRUE(skipped);
    EXPECT_EQ(Calls("TQCHandleRackKeyEvent"), keys);
}

TEST_F(Pump, AKeyTheSelectedRackDoesNotUseGoesOnToTheRemoteControl)
{
    MapKeys({'a'});
    CRackWrapper* strip = nullptr;
    ASSERT_EQ(Container().AddRack(2, &strip), 0);
    ASSERT_NE(strip, nullptr);
    FocusView();
    Container().m_pTrelliqView->SelectRack(strip->GetRackIndex(), true);
    tq_app_test::Pump(50);
    const long before = Dumped("down");
    const size_t commands = RemoteCommands();
    ASSERT_TRUE(TypeInOneTick("a", 1));
    // The rack's chain saw the key first, then the engine's remote control took it.
    EXPECT_EQ(Dumped("down"), before + 1);
    EXPECT_EQ(Dumped("last"), 'a');
    EXPECT_EQ(RemoteCommands(), commands + 1);
    EXPECT_EQ(Calls("TQCHandleRackKeyEvent"), 2);
}

TEST_F(Pump, TouchAndTurnSteps)
{
    struct Row
    {
        int valueKind, controlType, delta;
        int result, after;
    };
    const Row rows[] = {
        {1, 1, 3, 0, 9}, {1, 1, -5, 0, -25}, {1, 1, 8, 0, 64}, {1, 1, 20, 0, 64}, {1, 1, -9, 0, -64},
        {1, 1, 0, 0, 0}, {2, 2, 7, 0, 7},    {1, 2, 7, 13, 7}, {2, 1, 7, 13, 7},  {2, 3, 7, 0, 7},
    };
    for (const Row& row : rows)
    {
        int delta = row.delta;
        EXPECT_EQ(Frame().CalculateDeltaToBeApplied(row.valueKind, row.controlType, delta), row.result)
            << row.valueKind << " " << row.controlType << " " << row.delta;
        EXPECT_EQ(delta, row.after) << row.valueKind << " " << row.controlType << " " << row.delta;
    }
    // A stepped control from a continuous source: one step through, the next ten skipped, then one.
    Frame().m_nWheelStepCountdown = 0;
    std::vector<int> results, deltas;
    for (int step = 0; step < 13; ++step)
    {
        int delta = step % 2 == 0 ? -7 : 5;
        results.push_back(Frame().CalculateDeltaToBeApplied(1, 3, delta));
        deltas.push_back(delta);
    }
    EXPECT_EQ(results, std::vector<int>({0, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 0, 56}));
    EXPECT_EQ(deltas.front(), -1);
    EXPECT_EQ(deltas[11], 1);
}

TEST_F(Pump, RunLoopTimersGoOnIdleAndInsideAModalLoop)
{
    EXPECT_EQ(ZCRunLoopTimer::NextDelay(-1), 10);
    EXPECT_EQ(ZCRunLoopTimer::NextDelay(0), 1);
    EXPECT_EQ(ZCRunLoopTimer::NextDelay(4), 4);
    EXPECT_EQ(ZCRunLoopTimer::NextDelay(10), 10);
    EXPECT_EQ(ZCRunLoopTimer::NextDelay(500), 10);

    ASSERT_EQ(Container().AddRack(2, nullptr), 0);
    tq_app_test::Pump(50);
    const long draws = Dumped("draws");
    ASSERT_GE(draws, 0);
    // With the window idle.
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return Dumped("draws") >= draws + 3; }));
    // Inside a modal dialog's own loop, which ends once the view drew three more times.
    wxDialog dialog(&Frame(), wxID_ANY, "Modal");
    long drawsInside = -1;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   if (drawsInside < 0)
                       drawsInside = Dumped("draws");
                   else if (Dumped("draws") >= drawsInside + 3)
                       dialog.EndModal(wxID_OK);
               });
    watch.Start(20);
    const int passes = Calls("TQCRunTimers");
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    watch.Stop();
    EXPECT_GT(Calls("TQCRunTimers"), passes);
    ExpectOneAtATime("TQCRunTimers");
    EXPECT_LE(Frame().m_RunLoopTimer.m_nLongestDelay, 10);
    EXPECT_GE(Frame().m_RunLoopTimer.m_nLongestDelay, 1);
}

// The frame's refresh asks the engine to redraw the racks it shows: every rack in main view, the
// shown one in rack view, none in the overview (its tiles draw themselves).
TEST_F(Pump, ARefreshRedrawsTheRacksOfTheView)
{
    for (int rack = 0; rack < 3; ++rack)
        ASSERT_EQ(Container().AddRack(1, nullptr), 0);
    tq_app_test::Pump(50);
    auto redraws = [&]
    {
        TQInterposerSetScript("TQCSetRefresh * delay 0\n");
        Frame().Refresh(true, nullptr);
        const int calls = Calls("TQCSetRefresh");
        TQInterposerSetScript("");
        return calls;
    };
    EXPECT_EQ(redraws(), 3);
    CTrelliqView::CEVT_OBJ payload;
    payload.m_nActionCode = TQACTION_SHOW_RACK_VIEW;
    payload.m_nRackIndex = 1;
    TQWxSendCustomEvent(&Container(), wxEVT_TRELLIQ_ACTION, Container().GetId(), &payload);
    ASSERT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_RACK);
    EXPECT_EQ(redraws(), 1);
    Container().SwitchToTrelliqView();
    Container().SwitchToOverView();
    ASSERT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_OVERVIEW);
    EXPECT_EQ(redraws(), 0);
}

TEST_F(Pump, TheCpuMeterIsPolledOnEveryTickOfItsTimer)
{
    TQInterposerSetScript("TQCGetCPUUsage * delay 0\n");
    EventCounter cpuTimer(wxEVT_TIMER, 1049);
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return cpuTimer.m_Count >= 2; }));
    EXPECT_EQ(Calls("TQCGetCPUUsage"), cpuTimer.m_Count);
    EXPECT_TRUE(Frame().m_CPUTimer.IsRunning());
    EXPECT_EQ(Frame().m_CPUTimer.GetInterval(), 1500);
}

TEST_F(Pump, MidiLedGoesOutWhenItsTimerFiresAfterTheLastEvent)
{
    MapKeys({}, "Pump In");
    CStatusBar& bar = *Frame().m_pStatusBar;
    const wxTimer& blink = bar.GetMIDILED()->GetBlinkTimer();
    EventCounter ledTimer(wxEVT_TIMER, 1052);
    const unsigned char note[3] = {0x90, 60, 100};
    ASSERT_EQ(TQTestMidiPut(gMidiInput, note, sizeof note), 0);
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return Frame().m_MIDILEDTimer.IsRunning(); }));
    EXPECT_TRUE(blink.IsRunning());
    EXPECT_EQ(Frame().m_MIDILEDTimer.GetInterval(), 2000);
    // Once the timer fires the LED is off.
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return ledTimer.m_Count > 0; }));
    EXPECT_EQ(ledTimer.m_Count, 1);
    EXPECT_FALSE(blink.IsRunning());
    EXPECT_FALSE(bar.GetMIDILED()->IsLit());
    EXPECT_FALSE(Frame().m_MIDILEDTimer.IsRunning());
}

} // namespace

TQ_MAIN_WITH_APP_ENVIRONMENT(tq_app_test::TQFrameTest::Environment())
