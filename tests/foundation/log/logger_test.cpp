// The log file writer against real files: names, banners, the line format, appending, threads and a
// log held by another process.
#include "foundation/log/ZCLogger.h"

#include "foundation/files/paths/ZCStPath.h"

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

using namespace zxZefraV9_7;

namespace
{

// The tests drive a logger through opening, writing and closing, then read the finished file back
// and compare its text. Opening writes one banner, each accepted line is appended after it, and
// closing or destroying the logger writes the other banner. The file is therefore mostly read
// after the logger has been closed or has left its scope. The fixture redirects the desktop, the
// default location, into a temporary folder.
const std::string kOpening = "\n" + std::string(64, '*') + "  Logging Started " + std::string(64, '*') + "\n";
// The banners are not symmetrical: this one has 64 stars before the text and 65 after it, and the
// opening one has two spaces before its text. The tests compare them exactly.
const std::string kClosing = std::string(64, '*') + " Logging Stopped " + std::string(65, '*') + "\n";
const char* const kTimePattern = "[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}";

// Uses local time, because the dated file names do. localtime_r fills the caller's own structure
// and not a shared static one.
std::string Today()
{
    std::time_t now = std::time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y.%m.%d", &local);
    return text;
}

// Gives each test its own folder and a desktop inside it, so that a logger built without arguments
// never writes to the real desktop.
class LoggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Folder.ok());
        const char* old = std::getenv("XDG_DESKTOP_DIR");
        // Kept apart from the text so that a variable that was unset can be told from one that was
        // set to an empty text.
        m_HadDesktop = old != nullptr;
        if (old)
            m_OldDesktop = old;
        // The folder is only named here, not made, since one test expects the logger to create it.
        // The space in the name checks that paths are taken as they are.
        m_Desktop = m_Folder / "Desk top";
        setenv("XDG_DESKTOP_DIR", m_Desktop.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_HadDesktop)
            setenv("XDG_DESKTOP_DIR", m_OldDesktop.c_str(), 1);
        else
            unsetenv("XDG_DESKTOP_DIR");
    }

    FM::ZCStPath Folder() const { return FM::ZCStPath(m_Folder.path().c_str()); }
    // The path that a logger built without arguments is expected to use.
    std::string DesktopLog() const { return m_Desktop + "/DebugTrelliq_" + Today() + ".txt"; }

    tq_test::TQTempFolder m_Folder;
    std::string m_Desktop;
    std::string m_OldDesktop;
    bool m_HadDesktop = false;
};

TEST_F(LoggerTest, FileNamesFromPrefixNameAndLocation)
{
    struct Case
    {
        const char* location; // relative to the temporary folder; null for the desktop
        const char* fileName; // null for a dated name
        const char* prefix;
        std::string expected;
    };
    // An explicit file name overrides the prefix, so "Ignored_" leaves no trace. In the last row
    // the 31 characters include the leading slash: "/" plus the 30 characters of
    // "a_name_that_is_far_too_long_fo".
    const Case cases[] = {
        {nullptr, nullptr, "", m_Desktop + "/DebugTrelliq_" + Today() + ".txt"},
        {nullptr, nullptr, "Rack_", m_Desktop + "/Rack_" + Today() + ".txt"},
        {"logs", nullptr, "", m_Folder / ("logs/DebugTrelliq_" + Today() + ".txt")},
        {"logs", "/mylog", "Ignored_", m_Folder / "logs/mylog.txt"},
        // The name is held in 31 characters: one that fills them gets no ".txt".
        {"logs", "/a_name_that_is_far_too_long_for_the_log", "",
         m_Folder / "logs/a_name_that_is_far_too_long_fo"},
    };
    for (const Case& c : cases)
    {
        // An empty path stands for "not given" and selects the desktop or the dated name.
        FM::ZCStPath location = c.location ? FM::ZCStPath(Folder(), c.location) : FM::ZCStPath();
        FM::ZCStPath name = c.fileName ? FM::ZCStPath(c.fileName) : FM::ZCStPath();
        ZCLogger logger(location, name, c.prefix);
        FM::ZCStPath path;
        // The log has not been opened at this point, so the name is settled without a file being
        // there.
        EXPECT_EQ(eNoErr, logger.GetLogFile(path));
        EXPECT_EQ(c.expected, path.c_str()) << (c.fileName ? c.fileName : c.prefix);
    }
}

TEST_F(LoggerTest, BannersAndLineFormatOnTheDesktop)
{
    {
        ZCLogger logger;
        ASSERT_EQ(eNoErr, logger.OpenLogFile()); // the missing desktop folder is made
        // A folder in front of the source file's name is dropped, so "/src/engine/TQCore.cpp" is
        // logged as "TQCore.cpp".
        EXPECT_EQ(eNoErr, logger.LogString(1, "Initializing core library", "/src/engine/TQCore.cpp", 167));
        EXPECT_EQ(eNoErr, logger.LogString(2, "Low memory", "Plain.cpp", 2));
        EXPECT_EQ(eNoErr, logger.LogString(3, "Failed", nullptr, -4));
        // Levels 1 to 3 have names; level 7 has none and leaves its field empty, but the line is
        // still written. Null texts likewise become empty fields, so the number of commas stays
        // the same.
        EXPECT_EQ(eNoErr, logger.LogString(7, "No level", "/x/y.cpp", 9));
        EXPECT_EQ(eNoErr, logger.LogString(1, nullptr, "/x/y.cpp", 10));
        EXPECT_EQ(eNoErr, logger.CloseLogFile());
    }
    std::string text = tq_test::ReadFile(DesktopLog());
    ASSERT_EQ(0u, text.find(kOpening));
    // Guards the subtractions below: with unsigned sizes, a file shorter than the two banners
    // would wrap around to a huge length.
    ASSERT_GE(text.size(), kOpening.size() + kClosing.size());
    EXPECT_EQ(kClosing, text.substr(text.size() - kClosing.size()));
    std::string body = text.substr(kOpening.size(), text.size() - kOpening.size() - kClosing.size());
    const std::string t = kTimePattern;
    std::regex expected(t + ", INFO, Initializing core library, TQCore.cpp, 167\n" + //
                        t + ", WARNING, Low memory, Plain.cpp, 2\n" +                //
                        t + ", ERROR, Failed, , -4\n" +                              //
                        t + ", , No level, y.cpp, 9\n" +                             //
                        t + ", INFO, , y.cpp, 10\n");
    // regex_match must cover the whole body, so an extra line or a second closing banner from the
    // destructor would also fail here.
    EXPECT_TRUE(std::regex_match(body, expected)) << body;
    EXPECT_EQ(0644u, tq_test::FileMode(DesktopLog()));
}

TEST_F(LoggerTest, OverlongLineIsCutAt1023CharactersWithoutItsLineFeed)
{
    {
        ZCLogger logger(Folder(), FM::ZCStPath("/long"));
        ASSERT_EQ(eNoErr, logger.OpenLogFile());
        // The call succeeds although the line is cut. There is no CloseLogFile, so the closing
        // banner comes from the destructor at the end of this scope.
        EXPECT_EQ(eNoErr, logger.LogString(1, std::string(2000, 'x').c_str(), "f.cpp", 1));
    }
    std::string text = tq_test::ReadFile(m_Folder / "long.txt");
    ASSERT_EQ(0u, text.find(kOpening));
    std::string line = text.substr(kOpening.size(), text.size() - kOpening.size() - kClosing.size());
    // The time takes 19 characters and ", INFO, " takes 8, which leaves 1023 - 27 = 996 of the
    // 2000 x's. The file name, the line number and the line feed are all lost.
    EXPECT_EQ(1023u, line.size());
    EXPECT_EQ(std::string::npos, line.find('\n'));
    EXPECT_TRUE(std::regex_match(line, std::regex(std::string(kTimePattern) + ", INFO, x+")));
    // The closing banner runs on from the cut line.
    EXPECT_EQ(kClosing, text.substr(kOpening.size() + 1023));
}

TEST_F(LoggerTest, TwoOpeningsOnOneDayAppend)
{
    ZCLogger logger(Folder());
    for (const char* message : {"first run", "second run"})
    {
        ASSERT_EQ(eNoErr, logger.OpenLogFile());
        // The pattern below allows just one opening banner per run, so this repeated call must not
        // write another.
        EXPECT_EQ(eNoErr, logger.OpenLogFile()); // already open: still fine
        EXPECT_EQ(eNoErr, logger.LogString(1, message, "a.cpp", 1));
        EXPECT_EQ(eNoErr, logger.CloseLogFile());
    }
    std::string text = tq_test::ReadFile(m_Folder / ("DebugTrelliq_" + Today() + ".txt"));
    const std::string t = kTimePattern;
    // The stars are escaped because a bare star means repetition in a regular expression.
    std::string pattern = "\n\\*{64}  Logging Started \\*{64}\n" + t +
                          ", INFO, first run, a.cpp, 1\n\\*{64} Logging Stopped \\*{65}\n" +
                          "\n\\*{64}  Logging Started \\*{64}\n" + t +
                          ", INFO, second run, a.cpp, 1\n\\*{64} Logging Stopped \\*{65}\n";
    EXPECT_TRUE(std::regex_match(text, std::regex(pattern))) << text;
}

TEST_F(LoggerTest, WritingWithoutAnOpenLogFails)
{
    ZCLogger logger(Folder());
    // Both refused lines return -1 and leave nothing in the file: at the end it holds the two
    // banners and no more. Closing an unopened log adds no banner either.
    EXPECT_EQ(-1, logger.LogString(1, "too early", "a.cpp", 1));
    EXPECT_EQ(eNoErr, logger.CloseLogFile()); // nothing open: fine
    ASSERT_EQ(eNoErr, logger.OpenLogFile());
    EXPECT_EQ(eNoErr, logger.CloseLogFile());
    EXPECT_EQ(-1, logger.LogString(1, "too late", "a.cpp", 1));
    std::string text = tq_test::ReadFile(m_Folder / ("DebugTrelliq_" + Today() + ".txt"));
    EXPECT_EQ(kOpening + kClosing, text);
}

TEST_F(LoggerTest, FailedOpeningIsKeptAndRefusesLines)
{
    // A plain file stands where the log folder should be, so opening cannot succeed. The test asks
    // only for a negative code and for the same code on the second try.
    tq_test::WriteFile(m_Folder / "plain", "a file, not a folder");
    ZCLogger logger(FM::ZCStPath(Folder(), "plain"));
    ZTErr err = logger.OpenLogFile();
    EXPECT_LT(err, 0);
    EXPECT_EQ(err, logger.OpenLogFile()); // the failed file is kept with its error
    EXPECT_EQ(-1, logger.LogString(1, "lost", "a.cpp", 1));
    // Closing after a failed opening is not an error.
    EXPECT_EQ(eNoErr, logger.CloseLogFile());
}

TEST_F(LoggerTest, ManyThreadsWriteWholeLines)
{
    const int kThreads = 8, kLines = 1000;
    {
        ZCLogger logger(Folder(), FM::ZCStPath("/threads"));
        ASSERT_EQ(eNoErr, logger.OpenLogFile());
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back(
                [&logger, t]
                {
                    for (int i = 0; i < kLines; ++i)
                    {
                        // The message repeats the thread and line numbers so that each line can be
                        // identified later. The 0 to 49 dashes vary the length, which makes pieces
                        // of mixed lines easier to notice.
                        std::string message = "thread " + std::to_string(t) + " line " + std::to_string(i) +
                                              " " + std::string(static_cast<size_t>(i % 50), '-');
                        logger.LogString(1 + i % 3, message.c_str(), "/src/worker.cpp", i);
                    }
                });
        // The threads use the logger by reference, so they must end before the scope destroys it
        // and closes the file.
        for (std::thread& thread : threads)
            thread.join();
    }
    std::string text = tq_test::ReadFile(m_Folder / "threads.txt");
    ASSERT_EQ(0u, text.find(kOpening));
    std::istringstream body(text.substr(kOpening.size()));
    // The thread number is matched as a single digit, so kThreads must not exceed 10.
    std::regex line(std::string(kTimePattern) +
                    ", (INFO|WARNING|ERROR), thread ([0-9]) line ([0-9]+) -*, worker.cpp, ([0-9]+)");
    std::set<std::pair<int, int>> seen;
    std::string current;
    int count = 0;
    // The count is tested first, so getline is not called after the last message and the closing
    // banner is left for the read below.
    while (count < kThreads * kLines && std::getline(body, current))
    {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(current, m, line)) << current;
        // The number in the message and the line number argument were the same, so a difference
        // would mean that two lines were mixed.
        EXPECT_EQ(m[3].str(), m[4].str());
        seen.insert({std::stoi(m[2].str()), std::stoi(m[3].str())});
        ++count;
    }
    EXPECT_EQ(kThreads * kLines, count);
    // 8 threads with 1000 lines give 8000 distinct pairs; together with the count this shows that
    // no line was lost or written twice.
    EXPECT_EQ(static_cast<size_t>(kThreads * kLines), seen.size());
    std::getline(body, current);
    EXPECT_EQ(kClosing, current + "\n");
}

TEST_F(LoggerTest, LogHeldByAnotherProcessReportsBusyInsteadOfHanging)
{
    ZCLogger logger(Folder(), FM::ZCStPath("/shared"));
    ASSERT_EQ(eNoErr, logger.OpenLogFile());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        ZCLogger other(Folder(), FM::ZCStPath("/shared"));
        ZTErr err = other.OpenLogFile();
        int line = other.LogString(1, "must not appear", "b.cpp", 1);
        // _exit skips destructors, so the child's copy of the parent's open logger does not write
        // a closing banner into the shared file. The exit code is how the result reaches the
        // parent, which cannot see checks made in the child.
        _exit(err == eFMBusyErr && line == -1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    // A second logger of this process is refused the same way, and the holder goes on writing.
    ZCLogger second(Folder(), FM::ZCStPath("/shared"));
    // A lock owned by the process as a whole, as fcntl record locks are, would let this second
    // logger in, so this check also pins down the kind of exclusion.
    EXPECT_EQ(eFMBusyErr, second.OpenLogFile());
    EXPECT_EQ(eNoErr, logger.LogString(1, "still here", "a.cpp", 1));
    EXPECT_EQ(eNoErr, logger.CloseLogFile());
    std::string text = tq_test::ReadFile(m_Folder / "shared.txt");
    EXPECT_NE(std::string::npos, text.find("still here"));
    EXPECT_EQ(std::string::npos, text.find("must not appear"));
    EXPECT_EQ(0u, text.find(kOpening));
}

} // namespace
