// The real Trelliq program's first start and the starts after it, in one temporary XDG tree on the
// test program's own display (the interposer preloaded before the engine records the audio and
// operation-mode calls): the first start connects audio and then shows the preferences dialog over
// the main window; the device it took is kept, and later starts bring back the stored state (view
// and operation mode changed from the keys) instead of the dialog.
#include "tests/foundation/gui/TQPrivateDisplay.h"
#include "tests/support/TQChildProcess.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Last: its macros clash with names above.
#include <X11/Xlib.h>

namespace
{

TQPrivateDisplay* gDisplay = nullptr;

// The lines a command prints.
std::vector<std::string> Lines(const std::string& command)
{
    std::vector<std::string> lines;
    if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r"))
    {
        char line[512];
        while (std::fgets(line, sizeof line, pipe) != nullptr)
        {
            std::string text(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                text.pop_back();
            lines.push_back(text);
        }
        ::pclose(pipe);
    }
    return lines;
}

// Waits until the condition holds; false at the safety limit.
bool Eventually(const std::function<bool()>& done, int limitSeconds = 120)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// Asks the window to close, as a window manager's close button does.
void AskToClose(const std::string& window)
{
    Display* display = XOpenDisplay(gDisplay->name().c_str());
    if (display == nullptr)
        return;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::stoul(window);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
}

class FirstStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gDisplay != nullptr && gDisplay->ok());
        ASSERT_TRUE(m_Folder.ok());
        for (const char* folder : {"home", "rpc", "config/Zefra Preferences"})
            tq_test::MakeFolders(m_Folder / folder);
    }

    // Starts the program; the audio calls are recorded into <name>.record.
    pid_t Start(const std::string& name)
    {
        tq_test::WriteFile(
            m_Folder / (name + ".script"),
            "TQCSetAudioParams * delay 0\nTQCConnectAudio * delay 0\nTQCSetOperationMode * delay 0\n");
        return tq_test::Spawn(
            {TQ_TRELLIQ_PROGRAM},
            {"HOME=" + (m_Folder / "home"), "XDG_CONFIG_HOME=" + (m_Folder / "config"),
             "XDG_DATA_HOME=" + (m_Folder / "data"), "XDG_CACHE_HOME=" + (m_Folder / "cache"),
             "TQ_RPC_SOCKET_FOLDER=" + (m_Folder / "rpc"),
             std::string("TQ_DICTIONARY_MODULE_FOLDER=") + TQ_DICTIONARY_MODULE_DIR,
             std::string("LD_PRELOAD=") + TQ_INTERPOSER,
             "TQ_INTERPOSER_SCRIPT=" + (m_Folder / (name + ".script")),
             "TQ_INTERPOSER_RECORD=" + (m_Folder / (name + ".record")), "DISPLAY=" + gDisplay->name()},
            m_Folder / (name + ".out"));
    }
    // The child's shown windows (of that title when one is given).
    static std::vector<std::string> Shown(pid_t child, const std::string& title = std::string())
    {
        return Lines("xdotool search --all --onlyvisible --pid " + std::to_string(child) +
                     (title.empty() ? std::string() : " --name '" + title + "'"));
    }
    // The child's main window (its client area is 1024 pixels wide), or with a title that window;
    // empty when the child ended first.
    static std::string WindowOf(pid_t child, const std::string& title = std::string())
    {
        std::string found;
        Eventually(
            [&]
            {
                for (const std::string& id : Shown(child, title))
                    for (const std::string& line : Lines("xdotool getwindowgeometry " + id))
                        if (!title.empty() || line.find("Geometry: 1024x") != std::string::npos)
                            found = id;
                return !found.empty() || !tq_test::StillRunning(child);
            });
        return found;
    }
    void TearDown() override
    {
        for (pid_t child : m_Children)
            if (tq_test::StillRunning(child))
            {
                ::kill(child, SIGKILL);
                tq_test::WaitForExit(child);
            }
    }
    std::string Record(const std::string& name) const
    {
        return tq_test::ReadFile(m_Folder / (name + ".record"));
    }
    // Presses the keys in the window.
    static void Press(const std::string& window, const std::string& keys)
    {
        EXPECT_EQ(
            std::system(("xdotool windowfocus --sync " + window + " key --clearmodifiers " + keys).c_str()),
            0);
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
    std::string Prefs() const
    {
        return tq_test::ReadFile(m_Folder / "config/Zefra Preferences/Trelliq.preferences");
    }

    tq_test::TQTempFolder m_Folder{"tq_first_start"};
    std::vector<pid_t> m_Children;
};

TEST_F(FirstStart, AudioConnectsBeforeThePreferencesDialogAndLaterStartsRestoreTheState)
{
    ASSERT_FALSE(tq_test::FileExists(m_Folder / "config/Zefra Preferences/Trelliq.preferences"));
    const pid_t first = Start("first");
    ASSERT_GT(first, 0);
    const std::string main = WindowOf(first);
    ASSERT_FALSE(main.empty()) << tq_test::ReadFile(m_Folder / "first.out");
    const std::string dialog = WindowOf(first, "^Preferences$");
    ASSERT_FALSE(dialog.empty()) << tq_test::ReadFile(m_Folder / "first.out");
    EXPECT_NE(dialog, main);
    // Audio was connected before the dialog came: the device's parameters set, then the connect,
    // both answered 0.
    const std::string record = Record("first");
    EXPECT_NE(record.find("end TQCSetAudioParams 1 0"), std::string::npos) << record;
    EXPECT_NE(record.find("end TQCConnectAudio 1 0"), std::string::npos) << record;
    EXPECT_LT(record.find("TQCSetAudioParams 1"), record.find("TQCConnectAudio 1")) << record;

    // Escape cancels the dialog (pressed again while the window is still shown).
    ASSERT_TRUE(Eventually(
        [&]
        {
            if (std::system(
                    ("xdotool windowfocus --sync " + dialog + " key --clearmodifiers Escape 2>/dev/null")
                        .c_str()) != 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return Shown(first, "^Preferences$").empty();
        }));
    AskToClose(main);
    EXPECT_EQ(tq_test::WaitForExit(first), 0);
    // The device the first start took (no JACK server here: the loopback device) is stored.
    EXPECT_NE(Prefs().find("Loopback"), std::string::npos) << Prefs();

    // The next start (its log on) reads its preferences: audio connects again, "Audio On", and the
    // stored state comes back (its operation mode set) in place of the dialog.
    std::string prefs = Prefs();
    const std::string quiet = "<VerboseLog>0</VerboseLog>";
    ASSERT_NE(prefs.find(quiet), std::string::npos) << prefs;
    prefs.replace(prefs.find(quiet), quiet.size(), "<VerboseLog>1</VerboseLog>");
    tq_test::WriteFile(m_Folder / "config/Zefra Preferences/Trelliq.preferences", prefs);
    const pid_t second = Start("second");
    ASSERT_GT(second, 0);
    const std::string again = WindowOf(second);
    ASSERT_FALSE(again.empty()) << tq_test::ReadFile(m_Folder / "second.out");
    ASSERT_TRUE(
        Eventually([&] { return Record("second").find("end TQCSetOperationMode 1") != std::string::npos; }))
        << Record("second");
    EXPECT_NE(Record("second").find("end TQCConnectAudio 1 0"), std::string::npos) << Record("second");
    EXPECT_TRUE(Shown(second, "^Preferences$").empty());
    // Overview (F5) and then Show mode (Control+Alt+S) are kept for the start after.
    Press(again, "F5");
    Press(again, "ctrl+alt+s");
    ASSERT_TRUE(Eventually(
        [&] { return Record("second").find("start TQCSetOperationMode 2 - 1") != std::string::npos; }))
        << Record("second");
    AskToClose(again);
    EXPECT_EQ(tq_test::WaitForExit(second), 0);
    const std::string log = Log();
    EXPECT_NE(log.find("Connecting Audio"), std::string::npos) << log;
    EXPECT_NE(log.find("Audio On"), std::string::npos) << log;

    EXPECT_NE(Prefs().find("<LastAppViewMode>3</LastAppViewMode>"), std::string::npos) << Prefs();
    EXPECT_NE(Prefs().find("<LastOperationMode>1</LastOperationMode>"), std::string::npos) << Prefs();

    const pid_t third = Start("third");
    ASSERT_GT(third, 0);
    const std::string shown = WindowOf(third);
    ASSERT_FALSE(shown.empty()) << tq_test::ReadFile(m_Folder / "third.out");
    ASSERT_TRUE(
        Eventually([&] { return Record("third").find("end TQCSetOperationMode 1") != std::string::npos; }))
        << Record("third");
    EXPECT_NE(Record("third").find("start TQCSetOperationMode 1 - 1"), std::string::npos) << Record("third");
    AskToClose(shown);
    EXPECT_EQ(tq_test::WaitForExit(third), 0);
    EXPECT_NE(Prefs().find("<LastAppViewMode>3</LastAppViewMode>"), std::string::npos) << Prefs();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TQPrivateDisplay display;
    gDisplay = &display;
    return RUN_ALL_TESTS();
}
