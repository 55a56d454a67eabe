// The application's state with the real engine behind the main window: audio connected at a first
// start, the window's state saved and brought back, the view modes and tool windows switched from
// the menus, the preferences and latency-group dialogs applied, and the engine's rack, device and
// mapping notifications answered. Boxes and dialogs are answered by the dialog seam; engine calls are
// counted and refused by the interposer.
#include "app/common/CCustomMsgBoxDlg.h"
#include "app/controls/CCustomButton.h"
#include "app/controls/CCustomGauge.h"
#include "app/controls/ZCCustomMenuBar.h"
#include "app/dialogs/CGroupPropDlg.h"
#include "app/dialogs/CPrefDlg.h"
#include "app/texts/TQGuiTexts.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"
#include "app/snapshots/ZCSnapshotPane.h"
#include "app/windows/CStatusBar.h"
#include "app/windows/HotPluginWindow.h"
#include "app/windows/ZCTamselRackWindow.h"
#include "app/windows/ZCTrelliqControllerStrip.h"
#include "app/windows/ZCTrelliqEscapeFullScreen.h"
#include "app/workspace/CRackPanel.h"
#include "app/workspace/CRackWrapperCntBar.h"
#include "app/workspace/TQWorkspaceEvents.h"
#include "app/workspace/ZCOverviewPanel.h"
#include "tests/app/support/TQWorkspaceTest.h"
#include "tests/support/TQXdotool.h"
#include "tests/support/TQDialogSeam.h"

#ifdef TQ_STATE_JACK_TESTS
#include "tests/support/TQJackServer.h"
#include "tests/support/TQJackXrunClient.h"
#endif

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/utils.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using tq_app_test::Pump;
using tq_app_test::PumpUntil;

namespace
{

// Counts the focus events that reach the racks' top bars while it lives.
struct FocusCounter : public wxEventFilter
{
    FocusCounter() { wxEvtHandler::AddFilter(this); }
    ~FocusCounter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_SET_FOCUS &&
            dynamic_cast<CRackWrapperCntBar*>(event.GetEventObject()) != nullptr)
        {
            ++count;
            last = event.GetEventObject();
        }
        return Event_Skip;
    }
    int count = 0;
    wxObject* last = nullptr;
};

class StateTest : public tq_app_test::TQWorkspaceTest
{
protected:
    void SetUp() override
    {
        tq_app_test::TQWorkspaceTest::SetUp();
        m_Seam = std::make_unique<TQDialogSeam>();
        SetAlertPreference(true);
    }
    void TearDown() override
    {
        App().m_pPrefDlg = nullptr;
        App().m_bFirstStart = false;
        App().m_nPropagateMode = 1;
        TQCSetPropagateMode(Engine(), false);
        m_Seam.reset();
        tq_app_test::TQWorkspaceTest::TearDown();
        UseLoopback();
    }

    TrelliqFrm& Frame() const { return m_Frame->Frame(); }
    wxString Alert() const { return Frame().m_pStatusBar->GetAlertText(); }
    ZCTQ_APPLICATION_PREFERENCES Prefs() const
    {
        ZCTQ_APPLICATION_PREFERENCES prefs;
        std::memset(&prefs, 0, sizeof prefs);
        EXPECT_EQ(TQCGetApplicationPrefs(Engine(), &prefs), 0);
        return prefs;
    }
    void Store(const ZCTQ_APPLICATION_PREFERENCES& prefs) const
    {
        ZCTQ_APPLICATION_PREFERENCES copy = prefs;
        ASSERT_EQ(TQCSetApplicationPrefs(Engine(), &copy, true), 0);
    }
    void SetAlertPreference(bool on) const
    {
        ZCTQ_APPLICATION_PREFERENCES prefs = Prefs();
        prefs.ShowConfChangeAlert = on;
        Store(prefs);
    }
    bool Dirty() const
    {
        bool dirty = false;
        EXPECT_EQ(TQCIsSessionDirty(Engine(), &dirty), 0);
        return dirty;
    }
    std::string CurrentDevice() const
    {
        auto info = std::make_unique<ZCTQ_AUDIO_DEVICE_INFO>();
        std::memset(info.get(), 0, sizeof *info);
        if (TQCGetAudioDeviceInfo(Engine(), info.get()) != 0 || info->currentDevice < 0)
            return "<none>";
        return info->deviceNames[info->currentDevice];
    }
    bool Listed(const std::string& device) const
    {
        auto info = std::make_unique<ZCTQ_AUDIO_DEVICE_INFO>();
        std::memset(info.get(), 0, sizeof *info);
        bool found = false;
        if (TQCGetAudioDeviceInfo(Engine(), info.get()) == 0)
            for (int i = 0; i < info->deviceCount && i < 32; ++i)
                found = found || device == info->deviceNames[i];
        return found;
    }
    void UseDevice(const char* name) const
    {
        ZCTQ_AUDIO_PARAMS params;
        std::memset(&params, 0, sizeof params);
        std::strcpy(params.DeviceName, name);
        params.SamplingRate = 48000;
        params.BufferSize = 256;
        params.LeftMonitor = -1;
        params.RightMonitor = -1;
        TQCSetAudioParams(Engine(), &params);
    }
    void UseLoopback() const
    {
        if (Engine() != nullptr && CurrentDevice() != "Loopback")
        {
            UseDevice("Loopback");
            TQCConnectAudio(Engine());
        }
    }
    // A rack record as the engine hands one over.
    static ZCTQ_RACK_INFO Record(int slot, const char* name)
    {
        ZCTQ_RACK_INFO info;
        std::memset(&info, 0, sizeof info);
        std::strncpy(info.name, name, sizeof info.name - 1);
        info.rackIndex = slot;
        info.group = -1;
        info.mode = 2;
        info.inputChannel = -1;
        info.outputChannel = -1;
        info.monitor = -1;
        info.sideChainChannel = -1;
        info.active = true;
        return info;
    }
    // A menu command through the frame's command table, and a menu item's text.
    void Menu(int id) const
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(&Frame());
        Frame().GetEventHandler()->ProcessEvent(command);
    }
    wxString Label(int id) const
    {
        wxMenuItem* item = Frame().m_pMenuBar != nullptr ? Frame().m_pMenuBar->FindItem(id) : nullptr;
        return item != nullptr ? item->GetItemLabelText() : wxString("<no item>");
    }
    // Ticks the "do not show again" box of the alert before it is answered.
    static void TickDoNotShow(wxDialog& box)
    {
        wxCommandEvent click(wxEVT_CHECKBOX, CCustomMsgBoxDlg::kCheckBoxId);
        click.SetInt(1);
        box.GetEventHandler()->ProcessEvent(click);
    }

    // The frame's X window and its display connection.
    Window FrameWindow(Display** display) const
    {
        GdkWindow* window = gtk_widget_get_window(static_cast<GtkWidget*>(Frame().GetHandle()));
        *display = window != nullptr ? GDK_DISPLAY_XDISPLAY(gdk_window_get_display(window)) : nullptr;
        return window != nullptr ? GDK_WINDOW_XID(window) : 0;
    }
    // The frame's window as the display has it placed.
    wxRect OnTheDisplay() const
    {
        Display* display = nullptr;
        const Window window = FrameWindow(&display);
        XWindowAttributes attributes;
        Window child = 0;
        int x = 0, y = 0;
        if (window == 0 || XGetWindowAttributes(display, window, &attributes) == 0 ||
            !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
            return wxRect();
        return wxRect(x, y, attributes.width, attributes.height);
    }
    // The desktop maximises the frame or gives it back its size, as a window manager tells a window:
    // through its _NET_WM_STATE (this display runs no window manager).
    void DesktopMaximises(bool maximised) const
    {
        Display* display = nullptr;
        const Window window = FrameWindow(&display);
        ASSERT_NE(window, 0u);
        Atom states[2] = {XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                          XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<unsigned char*>(states), maximised ? 2 : 0);
        XFlush(display);
        ASSERT_TRUE(PumpUntil([&] { return Frame().IsMaximized() == maximised; }));
    }

    std::unique_ptr<TQDialogSeam> m_Seam;
};

#ifdef TQ_STATE_JACK_TESTS

// A JACK server started before the process's first engine, as at a user's start with a server up.
class JackStateTest : public StateTest
{
protected:
    static void SetUpTestSuite()
    {
        if (tq_test::TQJackServer::Installed())
        {
            Server() = std::make_unique<tq_test::TQJackServer>("tq_app_state");
            if (!Server()->StartOnFreeName())
                Server().reset();
        }
    }
    static void TearDownTestSuite()
    {
        // The engine goes first: the server's end is then no device notice of these tests.
        StateTest::TearDownTestSuite();
        Server().reset();
    }
    static std::unique_ptr<tq_test::TQJackServer>& Server()
    {
        static std::unique_ptr<tq_test::TQJackServer> server;
        return server;
    }
};

TEST_F(JackStateTest, FirstStartPrefersAJackServer)
{
    ASSERT_TRUE(tq_test::TQJackServer::Installed()) << "jackd is not installed (tools/deps installs jackd2)";
    ASSERT_NE(Server(), nullptr) << "jackd -d dummy could not be started";
    ASSERT_TRUE(PumpUntil([this] { return Listed("JACK system"); }));
    UseDevice("None");
    App().m_bFirstStart = true;
    EXPECT_EQ(App().DoConnectAudio(), 0);
    EXPECT_EQ(CurrentDevice(), "JACK system");
    EXPECT_EQ(Alert(), "Audio On");
}

// Cycles of the server made late while the program streams on it: the CPU gauge shows the dropout.
TEST_F(JackStateTest, XrunsWhileStreamingLightTheDropoutIndication)
{
    ASSERT_NE(Server(), nullptr) << "jackd -d dummy could not be started";
    ASSERT_TRUE(PumpUntil([this] { return Listed("JACK system"); }));
    UseDevice("JACK system");
    ASSERT_EQ(App().DoConnectAudio(), 0);
    ASSERT_EQ(CurrentDevice(), "JACK system");
    CCustomGauge* gauge = Frame().m_pStatusBar->GetCPUGauge();
    // A dropout of this machine's own may be shown now: the test begins once it is over.
    ASSERT_TRUE(PumpUntil([&] { return !gauge->IsAlarmShown(); }));
    tq_test::TQJackXrunClient late;
    ASSERT_TRUE(late.Open());
    late.lateMicros = 3 * 256 * 1000000 / 48000;
    late.lateCycles = 6;
    EXPECT_TRUE(PumpUntil([&] { return gauge->IsAlarmShown(); }));
}

#else

TEST_F(StateTest, FirstStartConnectsTheLoopbackDeviceAndKeepsIt)
{
    // The engine's own first choice is its first listed device, "None".
    UseDevice("None");
    ASSERT_EQ(CurrentDevice(), "None");
    App().m_bFirstStart = true;
    EXPECT_EQ(App().DoConnectAudio(), 0);
    EXPECT_EQ(CurrentDevice(), "Loopback");
    EXPECT_EQ(Alert(), "Audio On");
    EXPECT_FALSE(App().m_bFirstStart);
    // A later connect keeps the device in use.
    UseDevice("None");
    EXPECT_EQ(App().DoConnectAudio(), 0);
    EXPECT_EQ(CurrentDevice(), "None");
}

TEST_F(StateTest, AudioFailuresAreShownAndReported)
{
    struct Case
    {
        const char* script;
        int result;
    };
    const Case cases[] = {{"TQCConnectAudio 1 return 1\n", 1},
                          {"TQCSetAudioParams 1 return 1\n", 1},
                          {"TQCGetAudioDeviceInfo 1 return 3\n", 3}};
    for (const Case& c : cases)
    {
        TQInterposerSetScript(c.script);
        EXPECT_EQ(App().DoConnectAudio(), c.result) << c.script;
        EXPECT_EQ(Alert(), "Audio Stopped") << c.script;
    }
    TQInterposerSetScript("");
    EXPECT_EQ(App().DoConnectAudio(), 0);
    EXPECT_EQ(Alert(), "Audio On");

    // Audio on and off from a remote command: refused off in Show mode, a failure shown, a success
    // marks the session changed.
    TQCSetSessionDirty(Engine(), false);
    TQCSetOperationMode(Engine(), 1);
    TQInterposerSetScript("TQCDisconnectAudio * delay 0\n");
    EXPECT_EQ(Frame().AudioStreamingOnOff(false), 0);
    EXPECT_EQ(tq_interposer::Calls("TQCDisconnectAudio"), 0);
    TQCSetOperationMode(Engine(), 0);
    m_Seam->Answer("Zefra Trelliq", wxID_OK);
    TQInterposerSetScript("TQCConnectAudio 1 return 1\n");
    EXPECT_EQ(Frame().AudioStreamingOnOff(true), 1);
    ASSERT_EQ(m_Seam->seen().size(), 1u);
    EXPECT_EQ(m_Seam->seen()[0].text, "Failed to connect audio");
    EXPECT_FALSE(Dirty());
    TQInterposerSetScript("");
    EXPECT_EQ(Frame().AudioStreamingOnOff(true), 0);
    EXPECT_TRUE(Dirty());
}

TEST_F(StateTest, StateComesBackAtTheNextStart)
{
    int displayWidth = 0, displayHeight = 0;
    wxDisplaySize(&displayWidth, &displayHeight);
    const wxSize minimum = Frame().GetMinSize();
    enum Resolution
    {
        Same,
        Another,
        NoneStored
    };
    struct Case
    {
        const char* name;
        Resolution display;
        int width, height;
        bool stored; // the stored place and size, else centred 1024 x 641
    };
    const Case cases[] = {
        {"same display", Same, minimum.GetWidth() + 50, minimum.GetHeight() + 40, true},
        {"another display", Another, minimum.GetWidth() + 50, minimum.GetHeight() + 40, false},
        {"no display stored", NoneStored, minimum.GetWidth() + 50, minimum.GetHeight() + 40, false},
        {"not above the minimum", Same, minimum.GetWidth(), minimum.GetHeight() + 40, false},
    };
    for (const Case& c : cases)
    {
        const bool sameDisplay = c.display == Same;
        ZCTQ_APPLICATION_PREFERENCES prefs = Prefs();
        prefs.LastSizeMaximized = false;
        prefs.LastDisplayResolutionX = c.display == Same      ? displayWidth
                                       : c.display == Another ? displayWidth + 1
                                                              : 0;
        prefs.LastDisplayResolutionY = c.display == NoneStored ? 0 : displayHeight;
        prefs.LastXPosition = 7;
        prefs.LastYPosition = 9;
        prefs.LastSizeWidth = c.width;
        prefs.LastSizeHeight = c.height;
        prefs.LastAppViewMode = 1;
        prefs.LoadLastSession = false;
        // The display server answers a resize later: each step waits for its answer. The frame keeps
        // its place and size in the preferences as it moves, so they are stored once it stands.
        const wxSize start = minimum + wxSize(6, 9);
        Frame().SetSize(wxRect(wxPoint(300, 300), start));
        ASSERT_TRUE(PumpUntil([&] { return Frame().GetSize() == start; })) << c.name;
        Store(prefs);
        ASSERT_TRUE(App().RestoreTrelliqState(1)) << c.name;
        const wxSize expected = c.stored ? wxSize(c.width, c.height) : wxSize(1024, 641);
        PumpUntil([&] { return (c.stored ? Frame().GetSize() : Frame().GetClientSize()) == expected; });
        if (c.stored)
        {
            EXPECT_EQ(Frame().GetPosition(), wxPoint(7, 9)) << c.name;
            EXPECT_EQ(Frame().GetSize(), expected) << c.name;
        }
        else
            EXPECT_EQ(Frame().GetClientSize(), expected) << c.name;
        if (!sameDisplay)
        {
            const wxRect frame = Frame().GetRect();
            EXPECT_NEAR(frame.x + frame.width / 2, displayWidth / 2, 2) << c.name;
        }
    }

    // Maximised: the desktop is asked to maximise the frame (a request to the root window, which a
    // window manager answers), and the stored place and size are left to the next restore.
    {
        ZCTQ_APPLICATION_PREFERENCES prefs = Prefs();
        prefs.LastSizeMaximized = true;
        prefs.LastDisplayResolutionX = displayWidth;
        prefs.LastDisplayResolutionY = displayHeight;
        prefs.LastXPosition = 7;
        prefs.LastYPosition = 9;
        prefs.LastAppViewMode = 1;
        prefs.LoadLastSession = false;
        const wxRect start(wxPoint(300, 300), minimum + wxSize(6, 9));
        Frame().SetSize(start);
        ASSERT_TRUE(PumpUntil([&] { return Frame().GetRect() == start; }));
        Store(prefs);
        Display* frameDisplay = nullptr;
        const Window frameWindow = FrameWindow(&frameDisplay);
        ASSERT_NE(frameWindow, 0u);
        Display* desktop = XOpenDisplay(DisplayString(frameDisplay));
        ASSERT_NE(desktop, nullptr);
        XSelectInput(desktop, DefaultRootWindow(desktop), SubstructureNotifyMask);
        XSync(desktop, False);
        ASSERT_TRUE(App().RestoreTrelliqState(1));
        const Atom state = XInternAtom(desktop, "_NET_WM_STATE", False);
        const Atom vertical = XInternAtom(desktop, "_NET_WM_STATE_MAXIMIZED_VERT", False);
        bool asked = false;
        PumpUntil(
            [&]
            {
                while (!asked && XPending(desktop) > 0)
                {
                    XEvent event;
                    XNextEvent(desktop, &event);
                    asked = event.type == ClientMessage && event.xclient.window == frameWindow &&
                            event.xclient.message_type == state && event.xclient.data.l[0] == 1 &&
                            Atom(event.xclient.data.l[1]) == vertical;
                }
                return asked;
            });
        XCloseDisplay(desktop);
        EXPECT_TRUE(asked);
        Pump(5);
        EXPECT_EQ(Frame().GetRect(), start);
        DesktopMaximises(true);
        DesktopMaximises(false);
    }

    // View mode, snapshot pane, operation and propagate modes, written by the running frame.
    ZCTQ_APPLICATION_PREFERENCES prefs = Prefs();
    const struct
    {
        int stored, restored;
    } views[] = {{2, TRELLIQVIEW_MODE_NORMAL}, {3, TRELLIQVIEW_MODE_OVERVIEW}};
    for (const auto& view : views)
    {
        prefs.LastAppViewMode = view.stored;
        prefs.LastSnapshotPaneState = true;
        prefs.LastOperationMode = 1;
        prefs.LastRacksViewMode = 8;
        Store(prefs);
        App().m_nPropagateMode = 1;
        ASSERT_TRUE(App().RestoreTrelliqState(1));
        EXPECT_EQ(App().m_nViewMode, view.restored) << view.stored;
        EXPECT_TRUE(Frame().m_pSnapshotPane->IsShown());
        EXPECT_TRUE(App().IsShowMode());
        EXPECT_TRUE(Frame().m_pStatusBar->GetShowConfigButton()->GetToggleState());
        EXPECT_EQ(App().m_nPropagateMode, 8);
        EXPECT_EQ(Prefs().LastRacksViewMode, 8);
        Frame().SwitchMode(TRELLIQVIEW_MODE_NORMAL, nullptr, true);
        App().SetOperationMode(0);
    }
    EXPECT_EQ(Prefs().LastOperationMode, 0);

    // The hot plug-in panel through its menu command; full screen waits for the next tick; a failed
    // read restores nothing.
    prefs = Prefs();
    prefs.FullScreenMode = true;
    prefs.OpenHotPluginPanel = true;
    Store(prefs);
    ASSERT_TRUE(App().RestoreTrelliqState(1));
    ASSERT_NE(Frame().m_pHotPluginWindow, nullptr);
    EXPECT_TRUE(Frame().m_pHotPluginWindow->IsShown());
    EXPECT_TRUE(Frame().m_bFullScreenPending);
    EXPECT_FALSE(Frame().IsFullScreen());
    // The frame's next idle tick takes it to full screen: its window grows to the display's size (as
    // the display has it; without a window manager the toolkit places it itself), and comes back.
    const wxSize before = OnTheDisplay().GetSize();
    ASSERT_TRUE(PumpUntil([this] { return !Frame().m_bFullScreenPending && Frame().IsFullScreen(); }));
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            const wxRect window = OnTheDisplay();
            return window.width >= displayWidth && window.height >= displayHeight;
        }))
        << OnTheDisplay().width << " x " << OnTheDisplay().height;
    Menu(1069);
    EXPECT_FALSE(Frame().IsFullScreen());
    EXPECT_TRUE(PumpUntil([&] { return OnTheDisplay().GetSize() == before; }));
    TQInterposerSetScript("TQCGetApplicationPrefs 1 return 1\nTQCSetOperationMode * delay 0\n");
    EXPECT_FALSE(App().RestoreTrelliqState(1));
    EXPECT_EQ(tq_interposer::Calls("TQCSetOperationMode"), 0);
}

TEST_F(StateTest, TheRestoreBringsBackTheLastSessionUnlessTheRunCrashed)
{
    // A session file to come back to: one rack, saved as a database.
    const std::string last = Environment()->Folder() / "Last Show.tqdb";
    ASSERT_EQ(Container().AddRack(1, nullptr), 0);
    ASSERT_EQ(TQCSaveSession(Engine(), last.c_str(), true, ZCTQ_SESSION_FILE_FORMAT_DATABASE, false, false),
              0);
    struct Case
    {
        const char* name;
        bool crashed;
        std::string stored; // LastLoadedSessionFile
        bool recovery;      // the engine asked to reload its working file
        std::string path;   // the session path afterwards ("?": the file the recovery names)
        bool created;       // a new untitled session made
    };
    const std::string missing = Environment()->Folder() / "Gone.tqdb";
    const Case cases[] = {
        {"the last session", false, last, false, last, false},
        {"a crash: the working file, never the last session", true, last, true, "?", false},
        {"a missing last session: a new untitled one", false, missing, false, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Frame().DoForceCloseSession(false, false, true);
        ZCTQ_APPLICATION_PREFERENCES prefs = Prefs();
        prefs.LoadLastSession = true;
        std::snprintf(prefs.LastLoadedSessionFile, sizeof prefs.LastLoadedSessionFile, "%s",
                      c.stored.c_str());
        prefs.LastAppViewMode = 1;
        Store(prefs);
        App().m_bCrashed = c.crashed;
        TQDialogSeam seam;
        seam.Answer("", wxID_OK, TQDialogSeam::Action(), 0);
        TQInterposerSetScript("TQCLoadSession * delay 0\nTQCCreateNewSession * delay 0\n");
        ASSERT_TRUE(App().RestoreTrelliqState(1));
        App().m_bCrashed = false;
        const std::string record = tq_interposer::RecordText();
        EXPECT_EQ(record.find("start TQCLoadSession 1 - \"" + last + "\" false") != std::string::npos,
                  !c.crashed && c.stored == last)
            << record;
        EXPECT_EQ(record.find("\" true") != std::string::npos, c.recovery) << record;
        EXPECT_EQ(tq_interposer::Calls("TQCCreateNewSession") > 0, c.created) << record;
        if (c.path != "?")
        {
            EXPECT_EQ(Frame().m_strSessionPath.utf8_string(), c.path);
        }
        if (c.crashed)
        {
            EXPECT_TRUE(Dirty());
        }
    }
    TQInterposerSetScript("");
    ZCTQ_APPLICATION_PREFERENCES prefs = Prefs();
    prefs.LoadLastSession = false;
    prefs.LastLoadedSessionFile[0] = '\0';
    Store(prefs);
    Frame().DoForceCloseSession(false, false, true);
    TQCCreateNewSession(Engine(), false, true);
}

TEST_F(StateTest, SavingTheStateKeepsWhatItMustNotChange)
{
    Frame().m_strSessionPath = "/tmp/a session.tqdb";
    Frame().SetSize(20, 30, 1100, 700);
    Pump(5);
    App().SaveTrelliqState();
    ZCTQ_APPLICATION_PREFERENCES prefs = Prefs();
    EXPECT_STREQ(prefs.LastLoadedSessionFile, "/tmp/a session.tqdb");
    EXPECT_EQ(prefs.LastSizeWidth, Frame().GetSize().GetWidth());
    EXPECT_EQ(prefs.LastXPosition, Frame().GetPosition().x);
    EXPECT_EQ(prefs.LastAppViewMode, 1);

    // Full screen keeps the stored place and size.
    // Without a window manager the toolkit sizes the window itself and the frame hears of each size
    // later, each time saving the state: the test waits for the full-screen size and again for the
    // old one, or a late full-screen size would be saved as the window's own once it has left.
    const int width = prefs.LastSizeWidth, x = prefs.LastXPosition;
    Frame().ShowFullScreen(true, wxFULLSCREEN_ALL);
    ASSERT_TRUE(PumpUntil([&] { return Frame().GetSize().GetWidth() != width; }));
    Pump(5);
    App().SaveTrelliqState();
    EXPECT_EQ(Prefs().LastSizeWidth, width);
    EXPECT_EQ(Prefs().LastXPosition, x);
    Frame().ShowFullScreen(false);
    ASSERT_TRUE(PumpUntil([&] { return !Frame().IsFullScreen() && Frame().GetSize().GetWidth() == width; }));

    // Maximised keeps them too, and says it is maximised.
    DesktopMaximises(true);
    App().SaveTrelliqState();
    EXPECT_TRUE(Prefs().LastSizeMaximized);
    EXPECT_EQ(Prefs().LastSizeWidth, width);
    EXPECT_EQ(Prefs().LastXPosition, x);
    DesktopMaximises(false);

    // A refused write is logged; the stored record stays whole.
    App().SaveTrelliqState();
    const ZCTQ_APPLICATION_PREFERENCES before = Prefs();
    Frame().m_strSessionPath = "/tmp/another session.tqdb";
    TQInterposerSetScript("TQCSetApplicationPrefs 1 return 1\nTQCLogString * delay 0\n");
    App().SaveTrelliqState();
    const std::vector<std::string> logged = tq_interposer::LoggedTexts();
    EXPECT_NE(std::find(logged.begin(), logged.end(),
                        "3 TQCSetApplicationPrefs() failed, Failed to set application preferences!"),
              logged.end());
    TQInterposerSetScript("");
    const ZCTQ_APPLICATION_PREFERENCES after = Prefs();
    EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0);
    EXPECT_STREQ(after.LastLoadedSessionFile, "/tmp/a session.tqdb");
    Frame().m_strSessionPath = "/tmp/a session.tqdb";

    // Two toggles of the propagate mode: on, off, and the state saved each time.
    TQInterposerSetScript("TQCSetApplicationPrefs * delay 0\nTQCSetPropagateMode * delay 0\n");
    App().TogglePropagateMode();
    EXPECT_EQ(App().m_nPropagateMode, 8);
    EXPECT_EQ(Prefs().LastRacksViewMode, 8);
    App().TogglePropagateMode();
    EXPECT_EQ(App().m_nPropagateMode, 1);
    EXPECT_EQ(tq_interposer::Calls("TQCSetApplicationPrefs"), 2);
    const std::string record = tq_interposer::RecordText();
    EXPECT_NE(record.find("start TQCSetPropagateMode 1 - true"), std::string::npos) << record;
    EXPECT_NE(record.find("start TQCSetPropagateMode 2 - false"), std::string::npos) << record;

    // Nothing before start-up ended, nothing written after a failed read.
    TQInterposerSetScript("TQCSetApplicationPrefs * delay 0\n");
    App().m_bInitialized = false;
    App().SaveTrelliqState();
    App().m_bInitialized = true;
    EXPECT_EQ(tq_interposer::Calls("TQCSetApplicationPrefs"), 0);
    TQInterposerSetScript("TQCGetApplicationPrefs 1 return 1\nTQCSetApplicationPrefs * delay 0\n");
    App().SaveTrelliqState();
    EXPECT_EQ(tq_interposer::Calls("TQCSetApplicationPrefs"), 0);
}

TEST_F(StateTest, ViewModesAndToolWindowsSwitchFromTheMenus)
{
    TQInterposerSetScript("TQCSetApplicationPrefs * delay 0\n");
    Menu(1060);
    EXPECT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_OVERVIEW);
    EXPECT_EQ(Prefs().LastAppViewMode, 3);
    // Picked again: no switch, no save.
    TQInterposerSetScript("TQCSetApplicationPrefs * delay 0\n");
    Menu(1060);
    EXPECT_EQ(tq_interposer::Calls("TQCSetApplicationPrefs"), 0);
    Menu(1059);
    EXPECT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_NORMAL);
    EXPECT_EQ(Prefs().LastAppViewMode, 1);
    TQInterposerSetScript("TQCSetApplicationPrefs * delay 0\n");
    Menu(1059);
    EXPECT_EQ(tq_interposer::Calls("TQCSetApplicationPrefs"), 0);
    EXPECT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_NORMAL);
    // Rack view with only the empty slot, or a rack-view switch without a payload: nothing at all.
    TQInterposerSetScript("TQCSetApplicationPrefs * delay 0\n");
    Menu(1061);
    Frame().SwitchMode(TRELLIQVIEW_MODE_RACK, nullptr, false);
    EXPECT_EQ(tq_interposer::Calls("TQCSetApplicationPrefs"), 0);
    EXPECT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_NORMAL);

    // Show and Setup: the engine, the stored mode, the status bar's button and the empty slot's text.
    ASSERT_TRUE(Strip(0)->IsEmptySlot());
    Menu(1062);
    EXPECT_TRUE(App().IsShowMode());
    EXPECT_EQ(Prefs().LastOperationMode, 1);
    EXPECT_TRUE(Frame().m_pStatusBar->GetShowConfigButton()->GetToggleState());
    EXPECT_EQ(Strip(0)->GetRackPanel()->GetEmptySlotText(), " ");
    Menu(1063);
    EXPECT_TRUE(App().IsConfigMode());
    EXPECT_FALSE(Frame().m_pStatusBar->GetShowConfigButton()->GetToggleState());
    EXPECT_EQ(Strip(0)->GetRackPanel()->GetEmptySlotText(), "Double Click To Add Rack");

    // The snapshot pane with the status bar's button; a second hide still saves.
    Frame().ToggleSnapshotPane(true);
    EXPECT_TRUE(Frame().m_pSnapshotPane->IsShown());
    EXPECT_TRUE(Frame().m_pStatusBar->GetSnapshotPaneButton()->GetToggleState());
    EXPECT_TRUE(Prefs().LastSnapshotPaneState);
    EXPECT_EQ(Label(1026), "Hide Snapshot Pane");
    Frame().ToggleSnapshotPane(false);
    EXPECT_FALSE(Frame().m_pSnapshotPane->IsShown());
    EXPECT_FALSE(Frame().m_pStatusBar->GetSnapshotPaneButton()->GetToggleState());
    EXPECT_EQ(Label(1026), "Show Snapshot Pane");
    TQInterposerSetScript("TQCSetApplicationPrefs * delay 0\n");
    Frame().ToggleSnapshotPane(false);
    EXPECT_EQ(tq_interposer::Calls("TQCSetApplicationPrefs"), 1);
    EXPECT_FALSE(Prefs().LastSnapshotPaneState);
    // Its menu command shows and hides it in turn.
    Menu(1026);
    EXPECT_TRUE(Frame().m_pSnapshotPane->IsShown());
    EXPECT_TRUE(Frame().m_pStatusBar->GetSnapshotPaneButton()->GetToggleState());
    EXPECT_TRUE(Prefs().LastSnapshotPaneState);
    EXPECT_EQ(Label(1026), "Hide Snapshot Pane");
    Menu(1026);
    EXPECT_FALSE(Frame().m_pSnapshotPane->IsShown());
    EXPECT_FALSE(Prefs().LastSnapshotPaneState);
    EXPECT_EQ(Label(1026), "Show Snapshot Pane");

    // Full screen in and out with the leave-full-screen window.
    ASSERT_NE(Frame().m_pEscapeFullScreen, nullptr);
    Frame().m_pMenuBar->Check(1069, true); // as the click checked it
    Menu(1069);
    EXPECT_TRUE(Frame().IsFullScreen());
    EXPECT_TRUE(Frame().m_pMenuBar->IsChecked(1069));
    EXPECT_TRUE(Frame().m_pEscapeFullScreen->IsShown());
    Menu(1069);
    EXPECT_FALSE(Frame().IsFullScreen());
    EXPECT_FALSE(Frame().m_pEscapeFullScreen->IsShown());
    EXPECT_FALSE(Frame().m_pMenuBar->IsChecked(1069));

    // The controller strip keeps the user's wish while no page is available.
    ASSERT_NE(Frame().m_pControllerStrip, nullptr);
    ZCTrelliqControllerStrip& strip = *Frame().m_pControllerStrip;
    Frame().m_bControllerStripAvailable = false;
    Menu(1057);
    EXPECT_TRUE(strip.IsShown());
    EXPECT_TRUE(strip.IsStripShown());
    EXPECT_EQ(Label(1057), "Hide Controller Strip");
    Frame().ToggleControllerStrip(true);
    EXPECT_FALSE(strip.IsShown());
    EXPECT_TRUE(strip.IsStripShown());
    EXPECT_TRUE(Prefs().ShowControllerStrip);
    Frame().m_bControllerStripAvailable = true;
    Frame().ToggleControllerStrip(true);
    EXPECT_TRUE(strip.IsShown());
    Menu(1057);
    EXPECT_FALSE(strip.IsShown());
    EXPECT_FALSE(Prefs().ShowControllerStrip);

    // The hot plug-in panel, made on first use.
    Menu(1071);
    ASSERT_NE(Frame().m_pHotPluginWindow, nullptr);
    EXPECT_TRUE(Frame().m_pHotPluginWindow->IsShown());
    EXPECT_EQ(Label(1071), "Hide Hot Plug-in Panel");
    Menu(1071);
    EXPECT_FALSE(Frame().m_pHotPluginWindow->IsShown());
    EXPECT_EQ(Label(1071), "Show Hot Plug-in Panel");

    // No automixer window while the automixer plug-in is absent: only its empty state is stored.
    TQInterposerSetScript("TQCUpdateTamselWindowStateInfoToDB * delay 0\n");
    Menu(1070);
    EXPECT_EQ(Frame().m_pTamselWindow, nullptr);
    EXPECT_EQ(tq_interposer::Calls("TQCUpdateTamselWindowStateInfoToDB"), 1);

    // Show and Setup reach the racks' on/off buttons.
    ASSERT_EQ(Container().AddRack(2, nullptr), 0);
    CCustomButton* onOff = Strip(0)->GetOverviewTile()->GetOnOffButton();
    ASSERT_NE(onOff, nullptr);
    Menu(1062);
    EXPECT_FALSE(onOff->IsEnabled());
    Menu(1063);
    EXPECT_TRUE(onOff->IsEnabled());
}

TEST_F(StateTest, SampleRateAndDeviceNotices)
{
    struct Case
    {
        int rate;
        const char* alert;
        bool dirty;
    };
    const Case cases[] = {{48000, "Sample Rate has changed to 48000 Hz.", true},
                          {-1, "Your audio device's sample rate has changed.", true},
                          {0, "Clock source is disconnected!", false}};
    for (const Case& c : cases)
    {
        TQCSetSessionDirty(Engine(), false);
        EXPECT_EQ(Frame().HandleAudioDeviceSampleRateChangeCallback(c.rate), 0);
        EXPECT_EQ(Alert(), c.alert) << c.rate;
        EXPECT_EQ(Dirty(), c.dirty) << c.rate;
    }

    // With the preferences dialog open only its audio page follows.
    auto* dialog =
        new CPrefDlg(&Frame(), 1, "Preferences", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    App().m_pPrefDlg = dialog;
    Frame().m_pStatusBar->SetStatusBarAlert("", true, *wxRED);
    TQCSetSessionDirty(Engine(), false);
    EXPECT_EQ(Frame().HandleAudioDeviceSampleRateChangeCallback(44100), 0);
    EXPECT_EQ(Alert(), "");
    EXPECT_FALSE(Dirty());
    EXPECT_EQ(Frame().HandleAudioDeviceStoppedStreamingCallback(nullptr), 0);
    EXPECT_TRUE(m_Seam->seen().empty());
    App().m_pPrefDlg = nullptr;
    dialog->Destroy();

    // Lost sync: the box, then 3.
    m_Seam->Answer("Zefra Trelliq", wxID_OK);
    EXPECT_EQ(Frame().HandleAudioDeviceStoppedStreamingCallback(nullptr), 3);
    ASSERT_EQ(m_Seam->seen().size(), 1u);
    EXPECT_EQ(m_Seam->seen()[0].text, "Trelliq has lost sync with your audio device.\nAudio will turn off.");
    EXPECT_EQ(Alert(), "Trelliq has lost sync with your audio device.");
    EXPECT_FALSE(Frame().m_bIdleProcessingPrevented);

    // A changed buffer size or a reset reconnects once the engine's pass has returned.
    for (int reason : {3, 4})
    {
        TQInterposerSetScript("TQCConnectAudio * delay 0\nTQCDisconnectAudio * delay 0\n");
        EXPECT_EQ(reason == 3 ? Frame().HandleAudioDeviceBufferSizeChangeCallback(nullptr)
                              : Frame().HandleAudioDeviceResetCallback(),
                  0);
        EXPECT_EQ(tq_interposer::Calls("TQCDisconnectAudio"), 0) << reason;
        EXPECT_EQ(tq_interposer::Calls("TQCConnectAudio"), 0) << reason;
        ASSERT_TRUE(PumpUntil([] { return tq_interposer::Calls("TQCConnectAudio") == 1; })) << reason;
        EXPECT_EQ(tq_interposer::Calls("TQCDisconnectAudio"), 1) << reason;
        EXPECT_EQ(Alert(), "Audio On") << reason;
    }
}

TEST_F(StateTest, RacksComeBackWithTheirStoredSettings)
{
    TQInterposerSetScript("TQCBeginUndoableCommand * delay 0\nTQCEndUndoableCommand * delay 0\n");
    const char* names[] = {"Kick", "Snare", "Vox", "Keys"};
    for (int i = 0; i < 4; ++i)
    {
        ZCTQ_RACK_INFO info = Record(i, names[i]);
        info.group = i;
        info.mode = i == 0 ? 1 : 2;
        info.inputChannel = 0;
        info.outputChannel = 0;
        info.active = i != 1;
        info.mute = i == 2;
        info.bypass = i == 3;
        info.recallSafe = i == 0;
        EXPECT_EQ(Frame().HandleRackLoadedCallback(&info), i);
    }
    EXPECT_EQ(Frame().HandleRackLoadedCallback(nullptr), 0);
    EXPECT_EQ(tq_interposer::Calls("TQCBeginUndoableCommand"), 5);
    EXPECT_EQ(tq_interposer::Calls("TQCEndUndoableCommand"), 5);
    ASSERT_EQ(EngineRackCount(), 4);
    for (int i = 0; i < 4; ++i)
    {
        CRackWrapper* strip = Strip(i);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->GetRackNameText(), names[i]);
        EXPECT_EQ(strip->GetGroupIndex(), i);
        EXPECT_EQ(strip->GetRackMode(), i == 0 ? 1 : 2);
        EXPECT_EQ(strip->IsActive(), i != 1) << i;
        EXPECT_EQ(strip->IsMute(), i == 2) << i;
        EXPECT_EQ(strip->IsBypass(), i == 3) << i;
        EXPECT_EQ(strip->IsRecallSafe(), i == 0) << i;
        int input = -2, output = -2;
        strip->GetRackChannels(&input, &output);
        EXPECT_EQ(input, 0) << i;
    }
    // The main window with the four racks, kept beside the test's output.
    Pump(50);
    const wxImage window = tq_app_test::Shot(&Frame());
    EXPECT_TRUE(window.SaveFile("main_window_four_racks.png", wxBITMAP_TYPE_PNG));

    // Racks without a slot of their own follow the new-rack place, one after the other.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Container().AddRack(2, nullptr), 0);
    Frame().m_nNewRackLocation = 5;
    ZCTQ_RACK_INFO loose = Record(-1, "Loose");
    EXPECT_EQ(Frame().HandleRackLoadedCallback(&loose), 5);
    EXPECT_EQ(Frame().HandleRackLoadedCallback(&loose), 6);
    EXPECT_EQ(Frame().m_nNewRackLocation, 7);
    EXPECT_EQ(Strip(5)->GetRackNameText(), "Loose");
    EXPECT_EQ(Strip(6)->GetRackNameText(), "Loose");
    // Without one it stays where it was made.
    Frame().m_nNewRackLocation = -1;
    EXPECT_EQ(Frame().HandleRackLoadedCallback(&loose), 9);
    // An undone deletion goes back to its slot and tells the frame where.
    Frame().m_bUndoInProgress = true;
    ZCTQ_RACK_INFO back = Record(1, "Back");
    EXPECT_EQ(Frame().HandleRackLoadedCallback(&back), 1);
    EXPECT_EQ(Frame().m_nUndoRedoRackIndex, 1);
    EXPECT_FALSE(Frame().m_bUndoInProgress);
    EXPECT_EQ(Strip(1)->GetRackNameText(), "Back");
}

TEST_F(StateTest, UndoAndRedoRestoreRackStates)
{
    // Rack view left with only the empty slot (its last rack deleted): no plug-in GUI to close.
    App().m_nViewMode = TRELLIQVIEW_MODE_RACK;
    EXPECT_EQ(Frame().HandleClosePreviousPluginGUIIfOpenCallback(0), 1);
    App().m_nViewMode = TRELLIQVIEW_MODE_NORMAL;

    ASSERT_EQ(Container().AddRack(2, nullptr), 0);
    ASSERT_EQ(Container().AddRack(2, nullptr), 0);
    CRackWrapper* first = Strip(0);
    typedef int (TrelliqFrm::*Handler)(ZCTQ_RACK_INFO*);
    struct Case
    {
        const char* name;
        Handler handler;
        void (*change)(ZCTQ_RACK_INFO&);
        bool (*applied)(CRackWrapper&);
    };
    const Case cases[] = {
        {"active", &TrelliqFrm::HandleControlRackActiveCallback, [](ZCTQ_RACK_INFO& r) { r.active = false; },
         [](CRackWrapper& s) { return !s.IsActive(); }},
        {"bypass", &TrelliqFrm::HandleControlRackByPassCallback, [](ZCTQ_RACK_INFO& r) { r.bypass = true; },
         [](CRackWrapper& s) { return s.IsBypass(); }},
        {"mute", &TrelliqFrm::HandleControlRackMuteCallback, [](ZCTQ_RACK_INFO& r) { r.mute = true; },
         [](CRackWrapper& s) { return s.IsMute(); }},
        {"channels", &TrelliqFrm::HandleRackChannelsCallback,
         [](ZCTQ_RACK_INFO& r)
         {
             r.inputChannel = 0;
             r.outputChannel = 0;
         },
         [](CRackWrapper& s)
         {
             int input = -2, output = -2;
             s.GetRackChannels(&input, &output);
             return input == 0 && output == 0;
         }},
        {"name", &TrelliqFrm::HandleControlRackNameCallback,
         [](ZCTQ_RACK_INFO& r) { std::strcpy(r.name, "Renamed"); },
         [](CRackWrapper& s) { return s.GetRackNameText() == "Renamed"; }},
        {"group", &TrelliqFrm::HandleControlRackGroupCallback, [](ZCTQ_RACK_INFO& r) { r.group = 3; },
         [](CRackWrapper& s) { return s.GetGroupIndex() == 3; }},
        {"mode", &TrelliqFrm::HandleControlRackModeCallback, [](ZCTQ_RACK_INFO& r) { r.mode = 1; },
         [](CRackWrapper& s) { return s.GetRackMode() == 1; }},
        {"recall safe", &TrelliqFrm::HandleControlRackRecallSafeCallback,
         [](ZCTQ_RACK_INFO& r) { r.recallSafe = true; }, [](CRackWrapper& s) { return s.IsRecallSafe(); }},
    };
    for (const Case& c : cases)
    {
        ZCTQ_RACK_INFO info = Record(0, "");
        ASSERT_EQ(TQCGetRackInfo(first->GetRackHandle(), &info), 0);
        info.rackIndex = 0;
        c.change(info);
        EXPECT_EQ((Frame().*c.handler)(&info), 0) << c.name;
        EXPECT_TRUE(c.applied(*first)) << c.name;
        // No record, the empty slot, or no slot at all: nothing to apply to.
        EXPECT_EQ((Frame().*c.handler)(nullptr), 3) << c.name;
        info.rackIndex = 2;
        EXPECT_EQ((Frame().*c.handler)(&info), 3) << c.name;
        info.rackIndex = 40;
        EXPECT_EQ((Frame().*c.handler)(&info), 3) << c.name;
    }

    // A redone move: the strip to the record's destination slot.
    Frame().m_bRedoInProgress = true;
    ZCTQ_RACK_INFO move = Record(0, "");
    move.monitor = 1;
    EXPECT_EQ(Frame().HandleControlRackIndexCallback(&move), 0);
    EXPECT_EQ(Strip(1), first);
    EXPECT_EQ(Frame().m_nUndoRedoRackIndex, 1);
    EXPECT_FALSE(Frame().m_bRedoInProgress);
    // A destination past the last rack: the last rack's slot, the empty slot stays last.
    move.rackIndex = 1;
    move.monitor = 0;
    EXPECT_EQ(Frame().HandleControlRackIndexCallback(&move), 0);
    EXPECT_EQ(Strip(0), first);
    move.rackIndex = 0;
    move.monitor = 9;
    EXPECT_EQ(Frame().HandleControlRackIndexCallback(&move), 0);
    EXPECT_EQ(Strip(1), first);
    EXPECT_TRUE(Strip(2)->IsEmptySlot());

    // Hot snapshots from undo and redo: the slot first, -1 takes the snapshot off every slot.
    ASSERT_EQ(TQCAddNewSnapshot(Engine(), 4, "Four", "", false), 0);
    ZCTQ_SNAPSHOT_INFO hot;
    std::memset(&hot, 0, sizeof hot);
    hot.index = 4;
    hot.hotNumber = 2;
    EXPECT_EQ(Frame().HandleHotSnapshotCallback(&hot), 0);
    int number = -5;
    EXPECT_EQ(TQCGetSnapshotNumberForHotSnapshot(Engine(), 2, &number), 0);
    EXPECT_EQ(number, 4);
    hot.hotNumber = -1;
    EXPECT_EQ(Frame().HandleHotSnapshotCallback(&hot), 0);
    EXPECT_EQ(TQCGetSnapshotNumberForHotSnapshot(Engine(), 2, &number), 0);
    EXPECT_EQ(number, -1);
    EXPECT_EQ(Frame().HandleHotSnapshotCallback(nullptr), 3);
    TQCClearSnapshot(Engine(), 4);

    // Closing the plug-in GUI before another opens: only in rack view, where a plug-in of another
    // rack leaves for the main view.
    EXPECT_EQ(Frame().HandleClosePreviousPluginGUIIfOpenCallback(0), 0);
    CTrelliqView::CEVT_OBJ other;
    other.m_nActionCode = TQACTION_SELECT_RACK;
    TQInterposerSetScript("TQCSetApplicationPrefs * delay 0\n");
    Frame().SwitchMode(TRELLIQVIEW_MODE_RACK, &other, false);
    EXPECT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_NORMAL);
    EXPECT_EQ(tq_interposer::Calls("TQCSetApplicationPrefs"), 1);
    TQInterposerSetScript("");
    // (The selection is made before: rack view keeps it as it was.)
    View().SetAllRacksSelection(false, -1);
    View().SelectRack(1, true);
    CTrelliqView::CEVT_OBJ show;
    show.m_nActionCode = TQACTION_SHOW_OTHER_RACK;
    show.m_nValue = 1;
    Frame().SwitchMode(TRELLIQVIEW_MODE_RACK, &show, false);
    ASSERT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_RACK);
    EXPECT_EQ(Frame().m_nCurrentRack, 1);
    EXPECT_EQ(Prefs().LastAppViewMode, TRELLIQVIEW_MODE_RACK);
    EXPECT_EQ(Frame().HandleClosePreviousPluginGUIIfOpenCallback(1), 0);
    EXPECT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_RACK);
    EXPECT_EQ(Frame().HandleClosePreviousPluginGUIIfOpenCallback(0), 0);
    EXPECT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_NORMAL);

    // A selection reported for a slot without a strip changes the current rack and posts nothing; a
    // rack's selection gives its top bar the focus.
    FocusCounter focus;
    EXPECT_EQ(Frame().HandleRackSelectedCallback(20), 0);
    EXPECT_EQ(Frame().m_nCurrentRack, 20);
    Pump(5);
    EXPECT_EQ(focus.count, 0);
    EXPECT_EQ(Frame().HandleRackSelectedCallback(0), 0);
    ASSERT_TRUE(PumpUntil([&] { return focus.count > 0; }));
    EXPECT_EQ(focus.last, Strip(0)->GetTopBar());
    EXPECT_TRUE(View().IsRackSelected(0));
    EXPECT_FALSE(View().IsRackSelected(1));
    EXPECT_EQ(View().GetAnchorSlot(), 0);
    // Control adds to the selection and takes it away again; Shift selects from the anchor.
    const auto withKey = [this](const char* key, int slot)
    {
        ASSERT_EQ(tq_test::Xdotool({"keydown", key}), 0);
        ASSERT_TRUE(PumpUntil([] { return wxGetKeyState(WXK_SHIFT) || wxGetKeyState(WXK_CONTROL); }));
        EXPECT_EQ(Frame().HandleRackSelectedCallback(slot), 0);
        ASSERT_EQ(tq_test::Xdotool({"keyup", key}), 0);
        ASSERT_TRUE(PumpUntil([] { return !wxGetKeyState(WXK_SHIFT) && !wxGetKeyState(WXK_CONTROL); }));
    };
    withKey("ctrl", 1);
    EXPECT_TRUE(View().IsRackSelected(0));
    EXPECT_TRUE(View().IsRackSelected(1));
    withKey("ctrl", 1);
    EXPECT_FALSE(View().IsRackSelected(1));
    EXPECT_EQ(View().GetAnchorSlot(), 1);
    View().SetAnchorSlot(0);
    withKey("shift", 1);
    EXPECT_TRUE(View().IsRackSelected(0));
    EXPECT_TRUE(View().IsRackSelected(1));
    EXPECT_EQ(View().GetAnchorSlot(), 0);
}

TEST_F(StateTest, ChangesToEverySnapshotAreConfirmed)
{
    const char* question = "This operation will affect all your snapshots. \n\n Do you want to proceed?";
    // One stored snapshot: no question.
    ASSERT_EQ(TQCAddNewSnapshot(Engine(), 0, "One", "", false), 0);
    EXPECT_EQ(Frame().HandleRackContentAboutToChangeCallback(1), 1);
    ASSERT_EQ(TQCAddNewSnapshot(Engine(), 1, "Two", "", false), 0);
    // Show mode, the preference off, or no data word: no question either.
    TQCSetOperationMode(Engine(), 1);
    EXPECT_EQ(Frame().HandleRackContentAboutToChangeCallback(1), 1);
    TQCSetOperationMode(Engine(), 0);
    SetAlertPreference(false);
    EXPECT_EQ(Frame().HandleRackContentAboutToChangeCallback(1), 1);
    SetAlertPreference(true);
    EXPECT_EQ(Frame().HandleRackContentAboutToChangeCallback(0), 1);
    EXPECT_TRUE(m_Seam->seen().empty());

    // Two stored: the alert; "&No" refuses.
    m_Seam->Answer("Alert", 1);
    EXPECT_EQ(Frame().HandleRackContentAboutToChangeCallback(1), 0);
    ASSERT_EQ(m_Seam->seen().size(), 1u);
    EXPECT_EQ(m_Seam->seen()[0].text, question);
    EXPECT_TRUE(Prefs().ShowConfChangeAlert);
    // An unreadable count is asked about too.
    TQInterposerSetScript("TQCGetNumOfOccupiedSnapshots 1 return 1\n");
    m_Seam->Answer("Alert", 1);
    EXPECT_EQ(Frame().HandleRackContentAboutToChangeCallback(1), 0);
    EXPECT_EQ(m_Seam->seen().size(), 2u);
    TQInterposerSetScript("");
    // The check box turns the question off for good, with "&Yes" and with "&No".
    const int answers[] = {0, 1};
    for (int answer : answers)
    {
        SetAlertPreference(true);
        m_Seam->clear();
        m_Seam->Answer("Alert", answer, TickDoNotShow);
        EXPECT_EQ(App().WarnUserOnConfigChange("Go on?"), answer == 0) << answer;
        EXPECT_FALSE(Prefs().ShowConfChangeAlert) << answer;
        EXPECT_EQ(Frame().HandleRackContentAboutToChangeCallback(1), 1) << answer;
        EXPECT_EQ(m_Seam->seen().size(), 1u) << answer;
    }
    EXPECT_FALSE(Frame().m_bIdleProcessingPrevented);
    TQCClearSnapshot(Engine(), 0);
    TQCClearSnapshot(Engine(), 1);
}

TEST_F(StateTest, RewrittenMappingFile)
{
    // Show mode: the status bar only; the engine's set-up is not touched.
    TQCSetOperationMode(Engine(), 1);
    TQInterposerSetScript("TQCSetAndValidateRemoteControlParams * delay 0\n");
    EXPECT_EQ(Frame().HandleRemoteControlConfigurationChangeCallback(), 0);
    EXPECT_EQ(Alert(), "Changes were detected in the MIDI/Keyboard Setup.");
    EXPECT_EQ(tq_interposer::Calls("TQCSetAndValidateRemoteControlParams"), 0);
    // Setup: validated again; a refusal without a listed problem is only logged.
    TQCSetOperationMode(Engine(), 0);
    TQInterposerSetScript("TQCSetAndValidateRemoteControlParams 1 return 1\nTQCLogString * delay 0\n");
    EXPECT_EQ(Frame().HandleRemoteControlConfigurationChangeCallback(), 0);
    EXPECT_EQ(tq_interposer::Calls("TQCSetAndValidateRemoteControlParams"), 1);
    const std::vector<std::string> logged = tq_interposer::LoggedTexts();
    EXPECT_NE(std::find(logged.begin(), logged.end(), "3 An unknown Error has occurred"), logged.end());
    EXPECT_TRUE(m_Seam->seen().empty());
    // A set-up the engine refuses with its problems listed: the problem box with their text.
    TQInterposerSetScript("");
    ZCTQ_APPLICATION_PREFERENCES prefs = Prefs();
    const ZCTQ_APPLICATION_PREFERENCES kept = prefs;
    prefs.RemoteControl.MidiChannelForSnapshotRecall = 16;
    Store(prefs);
    ZCTQ_RC_FAILED_PARAMS midiProblems = {}, keyboardProblems = {};
    midiProblems.count = 1;
    midiProblems.entries[0].code = 18;
    m_Seam->Answer("Zefra Trelliq", wxID_OK);
    EXPECT_EQ(Frame().HandleRemoteControlConfigurationChangeCallback(), 0);
    ASSERT_EQ(m_Seam->seen().size(), 1u);
    EXPECT_EQ(m_Seam->seen()[0].text,
              GetRemoteControlErrorStringEx(midiProblems, keyboardProblems).ToStdString());
    EXPECT_EQ(m_Seam->seen()[0].style & wxICON_ERROR, wxICON_ERROR);
    Store(kept);
    ZCTQ_APPLICATION_PREFERENCES restored = kept;
    ZCTQ_RC_FAILED_PARAMS midi = {}, keyboard = {};
    TQCSetAndValidateRemoteControlParams(Engine(), &restored.RemoteControl, &midi, &keyboard);
}

TEST_F(StateTest, GroupSettingsAreApplied)
{
    auto* dialog = new CGroupPropDlg(&Frame(), 1, "Group Properties", wxDefaultPosition, wxDefaultSize, 0);
    for (int group = 0; group < 16; ++group)
        dialog->SetGroupName(group, wxString::Format("G%d", group));
    dialog->m_fSpeedOfSound = 340.0f;
    // Values in tenths, rounded half away from zero.
    dialog->m_pRows[0]->m_fValue = 2.45f;
    dialog->m_pRows[1]->m_fValue = -2.45f;
    TQInterposerSetScript("TQCSetGroupLatencyAlignment * return 0\n");
    EXPECT_EQ(App().ApplyGroupSettings(dialog), 0);
    EXPECT_FALSE(Frame().m_bGroupSettingsBeingApplied);
    const std::string record = tq_interposer::RecordText();
    EXPECT_EQ(tq_interposer::Calls("TQCSetGroupLatencyAlignment"), 17);
    EXPECT_NE(record.find("start TQCSetGroupLatencyAlignment 2 - 0 "), std::string::npos);
    const auto value = [&record](int call)
    {
        const std::string start = "start TQCSetGroupLatencyAlignment " + std::to_string(call) + " ";
        const size_t at = record.find(start);
        const size_t end = record.find('\n', at);
        const std::string line = record.substr(at, end - at);
        return line.substr(line.rfind(' ') + 1);
    };
    EXPECT_EQ(value(2), "25");
    EXPECT_EQ(value(3), "-25");
    ZCTQ_GROUP_INFO group;
    ASSERT_EQ(TQCGetGroupInfo(Engine(), 3, &group), 0);
    EXPECT_STREQ(group.name, "G3");

    // A refused speed of sound or name: the message, and the flag cleared all the same.
    struct Case
    {
        const char* script;
        const char* message;
        int nameCalls;
    };
    const Case cases[] = {
        {"TQCSetSpeedOfSound 1 return 1\nTQCSetGroupName * delay 0\n", "Failed to set Speed Of Sound.", 0},
        {"TQCSetGroupName 5 return 1\n", "Failed to set group name", 5},
    };
    for (const Case& c : cases)
    {
        dialog->SetGroupName(3, "Changed");
        m_Seam->clear();
        m_Seam->Answer("Zefra Trelliq", wxID_OK);
        TQInterposerSetScript(c.script);
        EXPECT_EQ(App().ApplyGroupSettings(dialog), 1) << c.script;
        EXPECT_FALSE(Frame().m_bGroupSettingsBeingApplied) << c.script;
        ASSERT_EQ(m_Seam->seen().size(), 1u) << c.script;
        EXPECT_EQ(m_Seam->seen()[0].text, c.message);
        EXPECT_EQ(tq_interposer::Calls("TQCSetGroupName"), c.nameCalls) << c.script;
        TQInterposerSetScript("");
        ASSERT_EQ(TQCGetGroupInfo(Engine(), 3, &group), 0);
        // A refused speed of sound leaves every name as it was.
        EXPECT_STREQ(group.name, c.nameCalls > 0 ? "Changed" : "G3") << c.script;
    }
    dialog->Destroy();

    // The dialog from the menu: OK applies, the answer is always Cancel's.
    m_Seam->clear();
    m_Seam->Answer("Group Properties", 5100);
    TQInterposerSetScript("TQCSetSpeedOfSound * delay 0\n");
    EXPECT_EQ(App().ShowGroupPropDlg(), 5101);
    EXPECT_EQ(tq_interposer::Calls("TQCSetSpeedOfSound"), 1);
}

TEST_F(StateTest, PreferencesDialogFromTheMenu)
{
    bool heldTheDialog = false;
    m_Seam->Answer("Preferences", 5101,
                   [&](wxDialog& dialog) { heldTheDialog = App().m_pPrefDlg == &dialog; });
    Frame().m_pStatusBar->SetStatusBarAlert("Audio On", true, *wxRED);
    Menu(1016);
    ASSERT_EQ(m_Seam->seen().size(), 1u);
    EXPECT_TRUE(heldTheDialog);
    EXPECT_EQ(App().m_pPrefDlg, nullptr);
    EXPECT_EQ(Alert(), "");
    EXPECT_EQ(App().ShowPrefDlg(), wxID_CANCEL); // no rule: the seam's cancel

    // Opened from rack view in Setup, it shows the view rack view was entered from first.
    ASSERT_EQ(Container().AddRack(2, nullptr), 0);
    CTrelliqView::CEVT_OBJ show;
    show.m_nActionCode = TQACTION_SHOW_OTHER_RACK;
    show.m_nValue = 0;
    Frame().SwitchMode(TRELLIQVIEW_MODE_RACK, &show, true);
    ASSERT_EQ(App().m_nViewMode, TRELLIQVIEW_MODE_RACK);
    int viewWhileShown = 0;
    m_Seam->Answer("Preferences", 5101, [&](wxDialog&) { viewWhileShown = App().m_nViewMode; });
    EXPECT_EQ(App().ShowPrefDlg(), 5101);
    EXPECT_EQ(viewWhileShown, TRELLIQVIEW_MODE_NORMAL);
}

// The engine on a bundle whose scan finds the automixer test bundle first.
class AutomixerStateTest : public StateTest
{
protected:
    static void SetUpTestSuite() { tq_app_test::TQTestFrame::UseBundle(TQ_STATE_TEST_BUNDLE); }
    static void TearDownTestSuite()
    {
        StateTest::TearDownTestSuite();
        tq_app_test::TQTestFrame::UseBundle(nullptr);
    }
    static std::string SizeCode(int call, int code)
    {
        return "start TQCTamselWindowSizeChanged " + std::to_string(call) + " - " + std::to_string(code);
    }
};

TEST_F(AutomixerStateTest, TheAutomixerWindowFromTheMenuAndTheSession)
{
    ASSERT_EQ(TQCGetTamselPluginState(Engine()), 3);
    // No rack: no window.
    Menu(1070);
    EXPECT_EQ(Frame().m_pTamselWindow, nullptr);

    ASSERT_EQ(Container().AddRack(2, nullptr), 0);
    TQInterposerSetScript(
        "TQCTamselWindowSizeChanged * delay 0\nTQCUpdateTamselWindowStateInfoToDB * delay 0\n");
    Menu(1070);
    ASSERT_NE(Frame().m_pTamselWindow, nullptr);
    EXPECT_TRUE(Frame().m_pTamselWindow->IsShown());
    Menu(1070);
    EXPECT_FALSE(Frame().m_pTamselWindow->IsShown());
    std::string record = tq_interposer::RecordText();
    EXPECT_NE(record.find(SizeCode(1, 0)), std::string::npos) << record;
    EXPECT_NE(record.find(SizeCode(2, 2)), std::string::npos) << record;
    EXPECT_EQ(tq_interposer::Calls("TQCUpdateTamselWindowStateInfoToDB"), 2);
    Frame().m_pTamselWindow->Destroy();
    Frame().m_pTamselWindow = nullptr;
    Pump(20);

    // The state the session kept: minimised at its place, hidden, then shown.
    ZCTQ_TAMSEL_WINDOW_STATE_INFO stored;
    std::memset(&stored, 0, sizeof stored);
    stored.enabled = true;
    stored.Minimized = true;
    stored.LeftPosition = 40;
    stored.TopPosition = 50;
    TQInterposerSetScript("TQCTamselWindowSizeChanged * delay 0\n");
    Frame().CheckAndRestoreTamselWindowState(&stored);
    ZCTamselRackWindow* window = Frame().m_pTamselWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->GetWindowState(), ZCTamselRackWindow::TAMSEL_WINDOW_MINIMIZED);
    EXPECT_EQ(window->GetSize(), wxSize(1000, 201));
    EXPECT_EQ(window->GetPosition(), wxPoint(40, 50));
    stored.OpenOrClose = true;
    Frame().CheckAndRestoreTamselWindowState(&stored);
    EXPECT_TRUE(window->IsShown());
    record = tq_interposer::RecordText();
    for (int call : {1, 2, 3})
        EXPECT_NE(record.find(SizeCode(call, 1)), std::string::npos) << record;
    window->Destroy();
    Frame().m_pTamselWindow = nullptr;
    Pump(20);
}

#endif

} // namespace

TQ_MAIN_WITH_APP_ENVIRONMENT(tq_app_test::TQWorkspaceTest::Environment())
