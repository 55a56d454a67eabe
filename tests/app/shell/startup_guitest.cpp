// Whole-process runs of the real Trelliq program (the interposer preloaded before the engine,
// VerboseLog on), each in a temporary XDG tree on the test program's own display: the crash marker
// while it runs and after, a second copy started meanwhile (on a very first start too), the recovery after a
// crash or a failed engine start, an unwritable marker folder, the splash while the engine starts, and the
// main window that stays until it is closed; the first start (audio, then the preferences dialog) and the
// state the starts after it bring back.
#include "tests/app/support/TQProgramRunTest.h"
#include "tests/support/TQCommandLines.h"
#include "tests/support/TQScreenPixels.h"
#ifdef TQ_STARTUP_JACK_TESTS
#include "tests/support/TQJackServer.h"
#endif

#include <sys/stat.h>

#include <wx/image.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

// Last: its macros clash with names above.
#include <X11/Xlib.h>

namespace
{

using tq_test::Eventually;

const char* const kRecovered = "Trelliq has recovered after crash.";

class Startup : public tq_app_test::TQProgramRunTest
{
protected:
    Startup()
        : TQProgramRunTest("tq_startup", "<Preferences>\n    <VerboseLog>1</VerboseLog>\n</Preferences>\n")
    {
    }

    // Starts the program with the script (empty: none); the record goes to <name>.record.
    pid_t Start(const std::string& script, const std::string& name, std::vector<std::string> extra = {})
    {
        tq_test::WriteFile(m_Folder / (name + ".script"), script);
        return StartProgram(name, m_Folder / (name + ".script"), {}, extra);
    }
    // Runs the program until its main window is up, closes that window and waits for the end.
    int Run(const std::string& script = std::string(), const std::string& name = "run")
    {
        const pid_t child = Start(script, name);
        if (child <= 0)
            return -2;
        const std::string window = MainWindowOf(child);
        return window.empty() ? tq_test::WaitForExit(child) : CloseAndWait(child, window);
    }
    // Closes the main window and waits for the program's end, answering with its default button
    // any box or dialog the program shows on the way (a first start's preferences among them; "Yes"
    // where a box has it, so Show mode's quit question lets the program go). A recovered session has
    // unsaved changes: once "Yes" has opened the save panel, the panel is cancelled and the question
    // then answered "No". The exit status.
    //
    // A box is answered by its buttons' mnemonics, never by Return: the toolkit takes a box's last
    // answer, so "Yes" followed by Return (the quit question's default, "No") would veto the close.
    // Alt+O finds nothing on a box with "Yes" and "No", alt+Y nothing on one with OK alone.
    int CloseAndWait(pid_t child, const std::string& window) const
    {
        AskToClose(window);
        bool panelSeen = false;
        Eventually(
            [&]
            {
                for (const std::string& id : ShownWindowsOf(child))
                {
                    if (id == window)
                        continue;
                    const std::vector<std::string> name = WindowName(id);
                    const bool panel = name == std::vector<std::string>{"Save a session name:"};
                    panelSeen = panelSeen || panel;
                    const bool box = name == std::vector<std::string>{"Zefra Trelliq"};
                    const char* key = panel       ? "Escape"
                                      : !box      ? "Return"
                                      : panelSeen ? "alt+n"
                                                  : "alt+y alt+o";
                    Keys(id, key);
                }
                // A close asked while a modal dialog was up is dropped: ask again.
                const bool running = tq_test::StillRunning(child);
                if (running)
                    AskToClose(window);
                return !running;
            });
        return tq_test::WaitForExit(child);
    }
    // The program's main window (its client area is 1024 pixels wide) once it is shown; empty when
    // the program ended first.
    std::string MainWindowOf(pid_t child) const
    {
        std::string found;
        Eventually(
            [&]
            {
                for (const std::string& id : ShownWindowsOf(child))
                    for (const std::string& line : WindowGeometry(id))
                        if (line.find("Geometry: 1024x") != std::string::npos)
                            found = id;
                return !found.empty() || !tq_test::StillRunning(child);
            });
        return found;
    }
    // Asks the window to close, as a window manager's close button does.
    static void AskToClose(const std::string& window)
    {
        Display* display = XOpenDisplay(ProgramDisplay()->name().c_str());
        if (display == nullptr)
            return;
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = std::stoul(window);
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        // The window may be gone by now (the program closing): that error is no failure.
        XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
        XSync(display, False);
        XSetErrorHandler(previous);
        XCloseDisplay(display);
    }

    // The test display's whole screen into the test's temporary folder.
    static void Picture(const std::string& file)
    {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        tq_gui_test::ScreenPixels(0, 0, 1280, 1024)
            .SaveFile(::testing::TempDir() + "/" + file, wxBITMAP_TYPE_PNG);
    }

    bool Recorded(const std::string& name, const std::string& text) const
    {
        return Record(name).find(text) != std::string::npos;
    }
    // Every engine log of the tree, joined.
    std::string Log() const
    {
        std::string text;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(m_Folder.path(), ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->path().filename().string().rfind("DebugTrelliq_", 0) == 0)
                text += tq_test::ReadFile(it->path().string());
        return text;
    }
    void ForgetLogs() const
    {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(m_Folder.path(), ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->path().filename().string().rfind("DebugTrelliq_", 0) == 0)
                std::filesystem::remove(it->path(), ec);
    }
    // Waits for the box "Zefra Trelliq" of the child and ends it with its default button; false when
    // the child ended without one.
    bool AnswerTheFailureBox(pid_t child) const
    {
        std::vector<std::string> boxes;
        if (!Eventually(
                [&]
                {
                    boxes = tq_test::XdotoolLines({"search", "--name", "^Zefra Trelliq$"});
                    return !boxes.empty() || !tq_test::StillRunning(child);
                }) ||
            boxes.empty())
            return false;
        return Eventually(
            [&]
            {
                if (!Keys(boxes[0], "Return"))
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                return !tq_test::StillRunning(child);
            });
    }
};

#ifdef TQ_STARTUP_JACK_TESTS
TEST_F(Startup, AFirstStartWithAJackServerConnectsItsDeviceAndKeepsIt)
{
    ASSERT_TRUE(tq_test::TQJackServer::Installed()) << "jackd is not installed (tools/deps installs jackd2)";
    // The server runs before the program starts, as on a machine with an interface under JACK.
    tq_test::TQJackServer server("tq_app_state");
    ASSERT_TRUE(server.StartOnFreeName()) << "jackd -d dummy could not be started";
    const std::string prefsFile = m_Folder / "config/Zefra Preferences/Trelliq.preferences";
    std::filesystem::remove(prefsFile);
    const std::string script = "TQCSetAudioParams * delay 0\nTQCConnectAudio * delay 0\n";
    const std::vector<std::string> jack = {"JACK_DEFAULT_SERVER=" + server.Name(), "TQ_NO_JACK="};

    const pid_t first = Start(script, "first", jack);
    ASSERT_GT(first, 0);
    const std::string main = MainWindowOf(first);
    ASSERT_FALSE(main.empty()) << tq_test::ReadFile(m_Folder / "first.out");
    std::vector<std::string> dialog;
    ASSERT_TRUE(Eventually(
        [&]
        {
            dialog = tq_test::XdotoolLines({"search", "--all", "--onlyvisible", "--pid",
                                            std::to_string(first), "--name", "^Preferences$"});
            return !dialog.empty();
        }));
    EXPECT_TRUE(Recorded("first", "end TQCConnectAudio 1 0")) << Record("first");
    // The preferences dialog of the first start shows the device taken (the pause only lets the
    // windows draw for the picture).
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Picture("first_start_jack.png");
    server.Watch();
    EXPECT_EQ(CloseAndWait(first, main), 0);
    std::string prefs = tq_test::ReadFile(prefsFile);
    EXPECT_NE(prefs.find("<DeviceName>JACK system</DeviceName>"), std::string::npos) << prefs;

    // The next start keeps it.
    const pid_t second = Start(script, "second", jack);
    ASSERT_GT(second, 0);
    const std::string again = MainWindowOf(second);
    ASSERT_FALSE(again.empty()) << tq_test::WaitForExit(second) << tq_test::ReadFile(m_Folder / "second.out")
                                << Record("second");
    ASSERT_TRUE(Eventually([&] { return Recorded("second", "end TQCConnectAudio 1 "); })) << Record("second");
    EXPECT_TRUE(Recorded("second", "end TQCConnectAudio 1 0")) << Record("second");
    server.Watch();
    EXPECT_EQ(CloseAndWait(second, again), 0);
    prefs = tq_test::ReadFile(prefsFile);
    EXPECT_NE(prefs.find("<DeviceName>JACK system</DeviceName>"), std::string::npos) << prefs;
}
#else

TEST_F(Startup, TheMarkerLivesWhileTheProgramRunsAndASecondCopyEndsAtOnce)
{
    // The first copy waits inside TQCInit until the second has come and gone.
    const std::string go = m_Folder / "second-gone";
    const pid_t first = Start("TQCInit 1 until \"" + go + "\"\nTQCRelease 1000 delay 0\n", "first");
    ASSERT_GT(first, 0);
    ASSERT_TRUE(Eventually([&] { return Recorded("first", "start TQCInit 1"); }));
    struct stat info;
    ASSERT_EQ(::stat(Marker().c_str(), &info), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0644u & ~unsigned(mask)); // the program runs with this umask

    const pid_t second = Start("TQCInit * return 0\n", "second");
    ASSERT_GT(second, 0);
    EXPECT_EQ(tq_test::WaitForExit(second), 0);
    EXPECT_FALSE(Recorded("second", "TQCInit")); // it never reached the engine
    EXPECT_TRUE(WindowsOf(second).empty());
    EXPECT_TRUE(tq_test::StillRunning(first));
    EXPECT_TRUE(tq_test::FileExists(Marker())); // the first copy's marker is left alone

    // The first copy's main window stays until it is closed; closing it ends the program with the
    // engine released and the marker removed.
    tq_test::WriteFile(go, "");
    const std::string window = MainWindowOf(first);
    ASSERT_FALSE(window.empty()) << tq_test::ReadFile(m_Folder / "first.out");
    EXPECT_TRUE(tq_test::StillRunning(first));
    EXPECT_TRUE(tq_test::FileExists(Marker()));
    EXPECT_EQ(CloseAndWait(first, window), 0);
    EXPECT_FALSE(tq_test::FileExists(Marker()));
    EXPECT_TRUE(Recorded("first", "start TQCRelease 1")) << Record("first");
    EXPECT_EQ(Log().find(kRecovered), std::string::npos);
    EXPECT_NE(Log().find("Starting Trelliq"), std::string::npos);
    EXPECT_NE(Log().find("Closing Trelliq"), std::string::npos);
}

TEST_F(Startup, AMarkerLeftBeforeIsARecovery)
{
    tq_test::MakeFolders(m_Folder / "data/Zefra");
    tq_test::WriteFile(Marker(), "");
    EXPECT_EQ(Run(), 0);
    EXPECT_NE(Log().find(kRecovered), std::string::npos);
    EXPECT_FALSE(tq_test::FileExists(Marker()));
    ForgetLogs();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Log().find(kRecovered), std::string::npos);
}

TEST_F(Startup, AFailedEngineStartShowsTheBoxAndCountsAsACrashNextTime)
{
    const pid_t child = Start("TQCInit 1 return 1\n", "failing");
    ASSERT_GT(child, 0);
    ASSERT_TRUE(AnswerTheFailureBox(child)) << tq_test::ReadFile(m_Folder / "failing.out");
    EXPECT_EQ(tq_test::WaitForExit(child), 0);
    EXPECT_TRUE(tq_test::FileExists(Marker()));
    EXPECT_EQ(Run(), 0);
    EXPECT_NE(Log().find(kRecovered), std::string::npos);
}

TEST_F(Startup, AKilledProgramIsRecoveredNextTime)
{
    const pid_t child = Start("TQCInit 1 delay 30000\n", "killed");
    ASSERT_GT(child, 0);
    ASSERT_TRUE(Eventually([&] { return Recorded("killed", "start TQCInit 1"); }));
    ::kill(child, SIGKILL);
    EXPECT_EQ(tq_test::WaitForExit(child), -1);
    EXPECT_TRUE(tq_test::FileExists(Marker()));
    EXPECT_EQ(Run(), 0);
    EXPECT_NE(Log().find(kRecovered), std::string::npos);
}

TEST_F(Startup, AnUnwritableMarkerFolderLeavesNoMarker)
{
    // A file where the marker's folder would be: not even root can make it. The engine keeps its
    // working session in the same folder, so this start ends at the failure box.
    tq_test::MakeFolders(m_Folder / "data");
    tq_test::WriteFile(m_Folder / "data/Zefra", "");
    const pid_t child = Start("", "unwritable");
    ASSERT_GT(child, 0);
    EXPECT_TRUE(AnswerTheFailureBox(child));
    EXPECT_EQ(tq_test::WaitForExit(child), 0);
    std::filesystem::remove(m_Folder / "data/Zefra");
    EXPECT_FALSE(tq_test::FileExists(Marker()));
    // No marker was left, so the next start is no recovery.
    EXPECT_EQ(Run(), 0);
    EXPECT_NE(Log().find("Starting Trelliq"), std::string::npos);
    EXPECT_EQ(Log().find(kRecovered), std::string::npos);
}

TEST_F(Startup, OnAVeryFirstStartASecondCopyFindsTheSameLockAndEndsAtOnce)
{
    // No preferences folder yet, nor its parent: the first copy makes it and takes its lock there;
    // it waits, its engine started, at its first audio query until the second copy is gone.
    std::filesystem::remove_all(m_Folder / "config");
    const std::string go = m_Folder / "second-gone";
    const pid_t first = Start("TQCGetAudioDeviceInfo 1 until \"" + go + "\"\n", "first");
    ASSERT_GT(first, 0);
    ASSERT_TRUE(Eventually([&] { return Recorded("first", "start TQCGetAudioDeviceInfo 1"); }))
        << tq_test::ReadFile(m_Folder / "first.out");
    EXPECT_TRUE(tq_test::FileExists(m_Folder / "config/Zefra Preferences/Zefra Trelliq"));
    for (const auto& entry : std::filesystem::directory_iterator(m_Folder / "home"))
        EXPECT_EQ(entry.path().filename().string().find("Zefra Trelliq"), std::string::npos) << entry.path();

    // The second copy ends at once with status 0: no box, no window, no engine.
    const pid_t second = Start("TQCInit * return 1\n", "second");
    ASSERT_GT(second, 0);
    const bool ended = Eventually([&] { return !tq_test::StillRunning(second); });
    EXPECT_TRUE(ended) << tq_test::ReadFile(m_Folder / "second.out");
    if (!ended)
        ::kill(second, SIGKILL);
    EXPECT_EQ(tq_test::WaitForExit(second), ended ? 0 : -1);
    EXPECT_FALSE(Recorded("second", "TQCInit")) << Record("second");
    EXPECT_TRUE(tq_test::StillRunning(first));
    tq_test::WriteFile(go, "");
    ::kill(first, SIGKILL);
    tq_test::WaitForExit(first);
}

TEST_F(Startup, TheSplashShowsWhileTheEngineStarts)
{
    const pid_t child = Start("TQCInit 1 raise 80 \"Shell Gain\"\nTQCInit 1 delay 30000\n", "splash");
    ASSERT_GT(child, 0);
    ASSERT_TRUE(Eventually([&] { return Recorded("splash", "start TQCInit 1"); }));
    bool found = false;
    ASSERT_TRUE(Eventually(
        [&]
        {
            for (const std::string& id : WindowsOf(child))
                for (const std::string& line : WindowGeometry(id))
                    found = found || line.find("Geometry: 600x320") != std::string::npos ||
                            line.find("Geometry: 602x322") != std::string::npos;
            return found || !tq_test::StillRunning(child);
        }));
    EXPECT_TRUE(found);
    // What the splash says is read back in-process (splash_guitest); here: the version the bundle names.
    ::kill(child, SIGKILL);
    tq_test::WaitForExit(child);
}

TEST_F(Startup, WithoutTheDictionaryModuleNoPlugInLoads)
{
    const std::vector<std::string> nowhere = {"TQ_DICTIONARY_MODULE_FOLDER=" + (m_Folder / "no-such-folder")};
    const pid_t child = Start("", "nomodule", nowhere);
    ASSERT_GT(child, 0);
    const std::string window = MainWindowOf(child);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(CloseAndWait(child, window), 0);
    // Standard error says why; the engine's start does not depend on it, so the program runs.
    const std::string out = tq_test::ReadFile(m_Folder / "nomodule.out");
    EXPECT_NE(out.find("no-such-folder"), std::string::npos) << out;
    EXPECT_NE(out.find("no plug-in loads"), std::string::npos) << out;
    EXPECT_FALSE(tq_test::FileExists(Marker()));
}

TEST_F(Startup, TheFirstStartConnectsAudioBeforeThePreferencesDialogAndLaterStartsRestoreTheState)
{
    const std::string prefsFile = m_Folder / "config/Zefra Preferences/Trelliq.preferences";
    std::filesystem::remove(prefsFile);
    const std::string script = "TQCSetAudioParams * delay 0\nTQCConnectAudio * delay 0\n"
                               "TQCSetOperationMode * delay 0\nTQCLoadSession * delay 0\n";
    // The child's shown windows of that title.
    const auto titled = [](pid_t child, const std::string& title)
    {
        return tq_test::XdotoolLines(
            {"search", "--all", "--onlyvisible", "--pid", std::to_string(child), "--name", title});
    };
    const auto press = [](const std::string& window, const std::string& keys)
    { return Keys(window, keys) ? 0 : 1; };

    const pid_t first = Start(script, "first");
    ASSERT_GT(first, 0);
    const std::string main = MainWindowOf(first);
    ASSERT_FALSE(main.empty()) << tq_test::ReadFile(m_Folder / "first.out");
    std::vector<std::string> dialog;
    ASSERT_TRUE(Eventually([&] { return !(dialog = titled(first, "^Preferences$")).empty(); }));
    EXPECT_NE(dialog[0], main);
    // Audio was connected before the dialog came: the device's parameters set, then the connect,
    // both answered 0.
    const std::string record = Record("first");
    EXPECT_NE(record.find("end TQCSetAudioParams 1 0"), std::string::npos) << record;
    EXPECT_NE(record.find("end TQCConnectAudio 1 0"), std::string::npos) << record;
    EXPECT_LT(record.find("TQCSetAudioParams 1"), record.find("TQCConnectAudio 1")) << record;
    // Nothing was restored: no stored operation mode set, no last session loaded.
    EXPECT_EQ(record.find("TQCSetOperationMode"), std::string::npos) << record;
    EXPECT_EQ(record.find("TQCLoadSession"), std::string::npos) << record;
    // Escape cancels the dialog (pressed again while the window is still shown).
    ASSERT_TRUE(Eventually(
        [&]
        {
            if (press(dialog[0], "Escape") != 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return titled(first, "^Preferences$").empty();
        }));
    AskToClose(main);
    EXPECT_EQ(tq_test::WaitForExit(first), 0);
    // The device the first start took (no JACK server here: the loopback device) is stored.
    std::string prefs = tq_test::ReadFile(prefsFile);
    EXPECT_NE(prefs.find("Loopback"), std::string::npos) << prefs;

    // The next start (its log on) reads its preferences: audio connects again, "Audio On", and the
    // stored state comes back (its operation mode set) in place of the dialog.
    const std::string quiet = "<VerboseLog>0</VerboseLog>";
    ASSERT_NE(prefs.find(quiet), std::string::npos) << prefs;
    tq_test::WriteFile(prefsFile,
                       prefs.replace(prefs.find(quiet), quiet.size(), "<VerboseLog>1</VerboseLog>"));
    const pid_t second = Start(script, "second");
    ASSERT_GT(second, 0);
    const std::string again = MainWindowOf(second);
    ASSERT_FALSE(again.empty()) << tq_test::ReadFile(m_Folder / "second.out");
    ASSERT_TRUE(Eventually([&] { return Recorded("second", "end TQCSetOperationMode 1"); }))
        << Record("second");
    EXPECT_TRUE(Recorded("second", "end TQCConnectAudio 1 0")) << Record("second");
    EXPECT_TRUE(titled(second, "^Preferences$").empty());
    // Overview (F5) and then Show mode (Control+Alt+S) are kept for the start after.
    EXPECT_EQ(press(again, "F5"), 0);
    EXPECT_EQ(press(again, "ctrl+alt+s"), 0);
    ASSERT_TRUE(Eventually([&] { return Recorded("second", "start TQCSetOperationMode 2 - 1"); }))
        << Record("second");
    EXPECT_EQ(CloseAndWait(second, again), 0);
    EXPECT_NE(Log().find("Connecting Audio"), std::string::npos) << Log();
    EXPECT_NE(Log().find("Audio On"), std::string::npos) << Log();
    prefs = tq_test::ReadFile(prefsFile);
    EXPECT_NE(prefs.find("<LastAppViewMode>3</LastAppViewMode>"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("<LastOperationMode>1</LastOperationMode>"), std::string::npos) << prefs;

    const pid_t third = Start(script, "third");
    ASSERT_GT(third, 0);
    const std::string shown = MainWindowOf(third);
    ASSERT_FALSE(shown.empty()) << tq_test::ReadFile(m_Folder / "third.out");
    ASSERT_TRUE(Eventually([&] { return Recorded("third", "end TQCSetOperationMode 1"); }))
        << Record("third");
    EXPECT_TRUE(Recorded("third", "start TQCSetOperationMode 1 - 1")) << Record("third");
    EXPECT_EQ(CloseAndWait(third, shown), 0);
    prefs = tq_test::ReadFile(prefsFile);
    EXPECT_NE(prefs.find("<LastAppViewMode>3</LastAppViewMode>"), std::string::npos) << prefs;
}

TEST_F(Startup, TheStoredDeviceConnectsWhenListedAndNoneWhenItIsNot)
{
    // The stand-in lists the devices of the file TQ_VIRTUAL_AUDIO_DEVICES names; a damaged file adds
    // none. The device in use is what the preferences hold after the program ended. A connect that
    // fails stops nothing but the audio.
    struct Case
    {
        const char* devices;
        const char* script;
        const char* connected;
        const char* logged;
    };
    const Case cases[] = {
        {"name=Stage Box; inputs=2; outputs=2\n", "TQCConnectAudio * delay 0\n", "Stage Box", "Audio On"},
        {"name=Stage Box; inputs=999; outputs=2\n", "TQCConnectAudio * delay 0\n", "None", "Audio On"},
        {"name=Stage Box; inputs=2; outputs=2\n", "TQCConnectAudio 1 return 1\n", "Stage Box",
         "Failed to connect audio"},
    };
    const std::string prefsFile = m_Folder / "config/Zefra Preferences/Trelliq.preferences";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.devices) + c.script);
        tq_test::WriteFile(m_Folder / "devices.txt", c.devices);
        tq_test::WriteFile(prefsFile, "<Preferences>\n    <DeviceName>Stage Box</DeviceName>\n"
                                      "    <VerboseLog>1</VerboseLog>\n</Preferences>\n");
        ForgetLogs();
        const pid_t child =
            Start(c.script, "devices", {"TQ_VIRTUAL_AUDIO_DEVICES=" + (m_Folder / "devices.txt")});
        ASSERT_GT(child, 0);
        const std::string window = MainWindowOf(child);
        ASSERT_FALSE(window.empty()) << tq_test::ReadFile(m_Folder / "devices.out");
        ASSERT_TRUE(Eventually([&] { return Recorded("devices", "end TQCConnectAudio 1 "); }))
            << Record("devices");
        EXPECT_EQ(CloseAndWait(child, window), 0);
        EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
        const std::string prefs = tq_test::ReadFile(prefsFile);
        EXPECT_NE(prefs.find(std::string("<DeviceName>") + c.connected + "</DeviceName>"), std::string::npos)
            << prefs;
    }
}

#endif

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TQPrivateDisplay display;
    tq_app_test::TQProgramRunTest::ProgramDisplay() = &display;
    return RUN_ALL_TESTS();
}
