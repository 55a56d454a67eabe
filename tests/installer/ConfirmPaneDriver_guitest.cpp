// The installer driver running ConfirmPane on a display of the test's own, as a user meets it: the
// windows it brings up are found and answered with xdotool, and the driver's report and status read.
#include "tests/support/TQPrivateDisplay.h"
#include "tests/installer/TQConfirmPane.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

// Runs the installer driver as a separate process on a private display and checks its exit status,
// its report on standard output and its error text. Child starts a program and collects those
// three; the fixture uses it for the driver itself and, by way of Xdotool, for the tool that finds
// and answers windows. AnswerWindow polls for a title, then repeats Act until the driver has
// ended, and the tests read the results after that. The display is owned by main and reached
// through g_Display, so it has to be set before the tests run; without a working one the fixture
// skips.
extern char** environ;

namespace
{

// Points at a local of main, which outlives the test run; nothing here deletes it.
TQPrivateDisplay* g_Display = nullptr;

// A program started with its output and errors going to files; ended and reaped when it goes.
class Child
{
public:
    // args[0] must be a full path, since posix_spawn does not search PATH, and the folder must
    // exist already, since O_CREAT makes the files but not their directory. With withDisplay false
    // the child gets this process's environment minus the two display variables.
    Child(const std::vector<std::string>& args, const std::string& folder, bool withDisplay = true)
        : m_Out(folder + "/out"), m_Err(folder + "/err")
    {
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e)
            if (withDisplay ||
                (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0))
                env.push_back(*e);
        // Taken in a second pass, once env has stopped growing: a push_back that reallocates would
        // leave earlier pointers dangling.
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(&e[0]);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, m_Out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, m_Err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // After a failed start the pid stays -1: Ended() then answers true, Wait() returns -1 and
        // the destructor has nothing to kill.
        if (posix_spawn(&m_Pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            m_Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child()
    {
        // A reaped pid may already belong to another process, so the kill is sent just while the
        // child is still unreaped.
        if (m_Pid > 0 && !m_Done)
        {
            ::kill(m_Pid, SIGKILL);
            Wait();
        }
    }
    bool started() const { return m_Pid > 0; }
    // True once the program has ended (without waiting for it).
    bool Ended()
    {
        // A program that never started counts as ended, so loops that poll this cannot spin
        // forever.
        if (m_Done || m_Pid <= 0)
            return true;
        int status = 0;
        // With WNOHANG waitpid gives 0 while the child still runs; status is meaningful just when
        // the pid itself comes back.
        if (::waitpid(m_Pid, &status, WNOHANG) == m_Pid)
            Finish(status);
        return m_Done;
    }
    // Blocks until the program ends. Calling it again, or after Ended() has reaped the child,
    // returns the stored status without another waitpid.
    int Wait()
    {
        int status = 0;
        if (!m_Done && m_Pid > 0 && ::waitpid(m_Pid, &status, 0) == m_Pid)
            Finish(status);
        return m_Status;
    }
    std::string out() const { return tq_test::ReadFile(m_Out); }
    std::string err() const { return tq_test::ReadFile(m_Err); }

private:
    void Finish(int status)
    {
        m_Done = true;
        // An exit with 2 is kept as 2; death by a signal becomes -1, which no exit status (0 to
        // 255) can be mistaken for.
        m_Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string m_Out, m_Err;
    pid_t m_Pid = -1;
    bool m_Done = false;
    int m_Status = -1;
};

// Runs xdotool to its end; what it printed.
std::string Xdotool(const std::vector<std::string>& args, const std::string& folder)
{
    std::vector<std::string> all = {"/usr/bin/xdotool"};
    all.insert(all.end(), args.begin(), args.end());
    // A subfolder of its own keeps the tool's out and err from overwriting those of the driver,
    // which is running at the same time with its files one level up.
    Child tool(all, folder + "/xdotool");
    tool.Wait();
    return tool.out();
}

// The first visible window with exactly this title; empty when there is none.
std::string WindowTitled(const std::string& title, const std::string& folder)
{
    // xdotool takes the name as a regular expression that may match anywhere in a title; the
    // anchors stop a longer title that merely contains this one from matching.
    std::istringstream ids(Xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"}, folder));
    std::string id;
    // The ids come one to a line, so this reads the first; with no output the extraction fails and
    // id stays empty.
    ids >> id;
    return id;
}

enum class Answer
{
    ClickCancel,
    ClickConfirm,
    Escape,
    Return,
    // For runs where the driver has to end without any window being answered.
    Nothing
};

class ConfirmPaneDriver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (g_Display == nullptr || !g_Display->ok())
            GTEST_SKIP() << "no display";
        ASSERT_TRUE(m_Folder.ok());
        // Has to exist before the first Xdotool call, whose output files are opened inside it.
        tq_test::MakeFolders(m_Folder / "xdotool");
        CFURLRef url = CFURLCreateFromFileSystemRepresentation(
            nullptr, reinterpret_cast<const UInt8*>(tq_confirm_pane::kBundle),
            static_cast<CFIndex>(std::strlen(tq_confirm_pane::kBundle)), TRUE);
        CFBundleRef bundle = CFBundleCreate(nullptr, url);
        CFRelease(url);
        // The expected titles and message come from the bundle's own table, so a change of wording
        // there does not break these tests.
        m_WindowTitle = tq_confirm_pane::TableText(bundle, "confirmationDialogTitle");
        m_AlertTitle = tq_confirm_pane::TableText(bundle, "installerErrorTitle");
        m_Internal = tq_confirm_pane::TableText(bundle, "internalErrorMessage");
        CFRelease(bundle);
        // An empty title would make the search pattern "^$", which fits untitled windows instead
        // of the one wanted.
        ASSERT_FALSE(m_WindowTitle.empty());
    }

    std::vector<std::string> Driver(const std::string& bundle, const char* version, const char* selector,
                                    const char* flags)
    {
        return {TQ_VISE, bundle, version, selector, flags};
    }

    // Waits for the window of the title while the driver runs, then answers it until the driver ends
    // (an answer given before the window could take it is given again). False when the driver ended
    // first.
    bool AnswerWindow(Child& driver, const std::string& title, Answer answer)
    {
        std::string id;
        // Ended() is part of the condition so that a driver which quits without showing the window
        // ends the wait instead of hanging the test.
        while (id.empty() && !driver.Ended())
        {
            id = WindowTitled(title, m_Folder.path());
            if (id.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (id.empty())
            return false;
        // Looked up once, while the alert is still unanswered. When the awaited title is the
        // confirmation window's own, the first test makes this false.
        m_OtherWindowSeen = title != m_WindowTitle && !WindowTitled(m_WindowTitle, m_Folder.path()).empty();
        while (!driver.Ended())
        {
            Act(id, answer);
            // Gives the driver up to 10 x 20 ms = 200 ms to react before the same answer is sent
            // again, and leaves early once it ends.
            for (int i = 0; i < 10 && !driver.Ended(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    void Act(const std::string& id, Answer answer)
    {
        const std::string& f = m_Folder.path();
        if (answer == Answer::ClickCancel || answer == Answer::ClickConfirm)
        {
            // The buttons sit in the bottom right corner, Cancel to the left of Confirm: 110 x 36
            // each, 8 apart, 12 from the edges.
            std::istringstream shell(Xdotool({"getwindowgeometry", "--shell", id}, f));
            int width = 0, height = 0;
            for (std::string line; std::getline(shell, line);)
            {
                // The offsets 6 and 7 are the lengths of "WIDTH=" and "HEIGHT=", so "WIDTH=400"
                // yields 400.
                if (line.rfind("WIDTH=", 0) == 0)
                    width = std::atoi(line.c_str() + 6);
                if (line.rfind("HEIGHT=", 0) == 0)
                    height = std::atoi(line.c_str() + 7);
            }
            // Aims at button centres, 55 and 18 being half of 110 and 36. In a 400 x 200 window
            // Confirm is hit at x = 400 - 12 - 55 = 333, Cancel at 400 - 12 - 110 - 8 - 55 = 215,
            // both at y = 200 - 12 - 18 = 170.
            const int x = answer == Answer::ClickConfirm ? width - 12 - 55 : width - 12 - 110 - 8 - 55;
            Xdotool({"mousemove", "--window", id, std::to_string(x), std::to_string(height - 12 - 18),
                     "click", "1"},
                    f);
        }
        else
        {
            // No window manager here: the keyboard goes to the window under the pointer.
            Xdotool({"mousemove", "--window", id, "5", "5"}, f);
            Xdotool({"key", answer == Answer::Escape ? "Escape" : "Return"}, f);
        }
    }

    tq_test::TQTempFolder m_Folder{"tq_confirmdriver"};
    std::string m_WindowTitle, m_AlertTitle, m_Internal;
    bool m_OtherWindowSeen = false;
};

TEST_F(ConfirmPaneDriver, AUserAnswersTheWindowOrTheAlert)
{
    struct Case
    {
        const char* version;
        const char* selector;
        Answer answer;
        bool alert; // the compatibility alert instead of the window
        const char* report;
        int status;
    };
    // The status follows the lowest bit of the report: 0x11 goes with 1, 0x10 with 0. Versions 999
    // and 1001 lie directly on either side of the accepted 1000, and selector 6 passes the flags
    // through with no window to answer.
    const Case cases[] = {
        {"1000", "0", Answer::ClickCancel, false, "0x11\n", 1},
        {"1000", "0", Answer::Escape, false, "0x11\n", 1},
        {"1000", "0", Answer::ClickConfirm, false, "0x10\n", 0},
        {"1000", "0", Answer::Return, false, "0x10\n", 0},
        {"999", "0", Answer::Return, true, "0x11\n", 1},
        {"1001", "0", Answer::Return, true, "0x11\n", 1},
        {"1000", "6", Answer::Nothing, false, "0x10\n", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.version) + " " + c.selector + " answer " + std::to_string(int(c.answer)));
        Child driver(Driver(tq_confirm_pane::kBundle, c.version, c.selector, "0x10"), m_Folder.path());
        ASSERT_TRUE(driver.started());
        // Cleared for each row because AnswerWindow returns before setting it when the driver ends
        // first.
        m_OtherWindowSeen = false;
        if (c.answer != Answer::Nothing)
        {
            EXPECT_TRUE(AnswerWindow(driver, c.alert ? m_AlertTitle : m_WindowTitle, c.answer));
        }
        // Comes before out() is read: the report is complete once the process has ended.
        EXPECT_EQ(c.status, driver.Wait());
        EXPECT_EQ(c.report, driver.out());
        EXPECT_FALSE(m_OtherWindowSeen) << "the confirmation window came up beside the alert";
    }
}

TEST_F(ConfirmPaneDriver, ABundleWithoutTheFactoryGivesNoPlugIn)
{
    const std::string copy = m_Folder / "ConfirmPane.bundle";
    std::filesystem::copy(tq_confirm_pane::kBundle, copy, std::filesystem::copy_options::recursive);
    const std::string plist = copy + "/Contents/Info.plist";
    std::string text = tq_test::ReadFile(plist);
    const size_t from = text.find("<key>CFPlugInFactories</key>");
    const size_t to = text.find("<key>CFPlugInTypes</key>");
    // Both keys must be present and in this order; otherwise to - from would wrap around, being
    // unsigned, and the erase would cut the wrong text.
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to);
    // Removes the factories key together with its value, up to the next key, so the file stays a
    // well-formed property list that names no factory.
    tq_test::WriteFile(plist, text.erase(from, to - from));

    Child driver(Driver(copy, "1000", "0", "0x10"), m_Folder.path());
    // Status 2 with an empty report tells a plug-in that could not be had from an installation
    // stopped by the user, which gives 1 and prints flags.
    EXPECT_EQ(2, driver.Wait());
    EXPECT_EQ("", driver.out());
    EXPECT_NE(std::string::npos, driver.err().find("no external-code plug-in"));

    Child nothing(Driver(m_Folder / "NoSuch.bundle", "1000", "0", "0x10"), m_Folder.path());
    EXPECT_EQ(2, nothing.Wait());
}

TEST_F(ConfirmPaneDriver, WithoutADisplayTheInstallationStops)
{
    // The last argument strips the display variables, so the alert's title and text are expected
    // on standard error while the abort is still reported as 0x11.
    Child driver(Driver(tq_confirm_pane::kBundle, "1000", "0", "0x10"), m_Folder.path(), false);
    EXPECT_EQ(1, driver.Wait());
    EXPECT_EQ("0x11\n", driver.out());
    EXPECT_NE(std::string::npos, driver.err().find(m_AlertTitle + ": " + m_Internal)) << driver.err();
}

TEST_F(ConfirmPaneDriver, RefusesArgumentsItCannotRead)
{
    // In turn: no arguments, one too few, a version that is not a number, a selector of 70000,
    // beyond the 65535 that 16 bits hold, and flags of 2^32, one more than 32 bits hold.
    const std::vector<std::vector<std::string>> bad = {
        {TQ_VISE},
        {TQ_VISE, tq_confirm_pane::kBundle, "1000", "0"},
        {TQ_VISE, tq_confirm_pane::kBundle, "ten", "0", "0"},
        {TQ_VISE, tq_confirm_pane::kBundle, "1000", "70000", "0"},
        {TQ_VISE, tq_confirm_pane::kBundle, "1000", "0", "0x100000000"},
    };
    for (const auto& args : bad)
    {
        Child driver(args, m_Folder.path());
        EXPECT_EQ(64, driver.Wait());
        EXPECT_EQ("", driver.out());
    }
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Built before the tests and destroyed after RUN_ALL_TESTS has returned, so g_Display is valid
    // for as long as a test can use it.
    TQPrivateDisplay display;
    g_Display = &display;
    return RUN_ALL_TESTS();
}
