// The debug trace against real files on a redirected desktop: lazily printed nested openings, timed
// closings, per-thread files, branch folders and proxy clients.
#include "foundation/trace/DCBlockDebug.h"
#include "foundation/trace/DCFileBlock.h"
#include "foundation/trace/DCProxyServerBlock.h"
#include "foundation/trace/ZUDebugTrace.h"

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <regex>
#include <thread>

using namespace zxZefraV9_7;

namespace
{

// Runs the debug trace on a throwaway desktop and compares the files it leaves with regular
// expressions, since dates and durations vary. SetUp points XDG_DESKTOP_DIR into m_Folder, so the
// Console and Logs folders appear there, and TearDown puts the variable back. The file tests open
// a DCFileBlock as root in an inner scope and print through blocks nested in it. They match the
// text after that scope ends, because closing lines are written when blocks are destroyed.
class Trace : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so nothing is traced without
        // the folder.
        ASSERT_TRUE(m_Folder.ok());
        const char* old = std::getenv("XDG_DESKTOP_DIR");
        // Tells an unset variable from one set to an empty text, so that TearDown can unset it
        // again.
        m_Had = old != nullptr;
        // The text is copied because the pointer from getenv may go stale once setenv changes the
        // same variable.
        if (old)
            m_Old = old;
        m_Desktop = m_Folder / "Desktop";
        setenv("XDG_DESKTOP_DIR", m_Desktop.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_Had)
            setenv("XDG_DESKTOP_DIR", m_Old.c_str(), 1);
        else
            unsetenv("XDG_DESKTOP_DIR");
    }
    // The name is relative to the Console folder and may hold a branch folder, as in
    // "MainBranch/branched.bgc".
    std::string Console(const std::string& name) const
    {
        return tq_test::ReadFile(m_Desktop + "/Console/" + name);
    }

    tq_test::TQTempFolder m_Folder;
    std::string m_Desktop, m_Old;
    bool m_Had = false;
};

std::string Here()
{
    char resolved[PATH_MAX];
    return realpath(__FILE__, resolved) ? resolved : __FILE__;
}

// In the replacement, "$&" stands for the matched character, so "a.cpp" becomes "a\.cpp" and the
// dot matches nothing but a dot.
std::string Quote(const std::string& text)
{
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

// The day is padded with a space, so both "Mon Jan  5 09:07:03 2024" and a two-digit day match.
const std::string kDate = "[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9:]{8} [0-9]{4}";
// Matches a closing line such as "}", a tab and "// 0.042 ms". It has no leading tabs; the
// expected texts add them by depth.
const std::string kTime = "\\}\t// [0-9]+\\.[0-9]{3} ms\n";

TEST_F(Trace, NestedOpeningsArePrintedOutermostFirstAndSilentBlocksLeaveNothing)
{
    int outerLine = 0, middleLine = 0, innerLine = 0;
    {
        DCFileBlock root("session", nullptr);
        EXPECT_EQ(&root, DCFileBlock::GetGlobalFileBlock());
        {
            DCBlockDebug silent("Silent", __FILE__, __LINE__);
        }
        // Holds the number of the next line, where the block is built. Putting a line between the
        // two breaks the expected text.
        outerLine = __LINE__ + 1;
        DCBlockDebug outer("Outer", __FILE__, __LINE__);
        {
            middleLine = __LINE__ + 1;
            DCBlockDebug middle("Middle", __FILE__, __LINE__);
            innerLine = __LINE__ + 1;
            DCBlockDebug inner("Inner", __FILE__, __LINE__);
            // Three blocks enclose Inner: root, Outer and Middle. Silent has already been
            // destroyed.
            EXPECT_EQ(3, inner.GetDepth());
            inner.GetOutputStream() << "deep message\n";
            // After printing, the message is gone from the stream and four tabs remain, one more
            // than the depth, so the next text starts indented.
            EXPECT_STREQ("\t\t\t\t", inner.Print(0).c_str()); // cut back to the indentation
            inner.GetOutputStream() << "to target five\n";
            inner.Print(5); // counts as the console target
        }
        outer.GetOutputStream() << "back out\n";
        outer.Print(DCBlockDebug::kConsoleTarget);
    }
    const std::string at = " @ file://" + Quote(Here());
    // Inner printed first, yet its enclosing blocks open before it. Closings run the other way,
    // with three tabs, then two, then one. Braces are escaped because a bare one is a repeat count
    // in a regular expression.
    std::string expected = "DEBUG STARTED UP; session; " + kDate + "\n\n" +                     //
                           "\tOuter #" + std::to_string(outerLine) + at + "\n\t\\{\n" +         //
                           "\t\tMiddle #" + std::to_string(middleLine) + at + "\n\t\t\\{\n" +   //
                           "\t\t\tInner #" + std::to_string(innerLine) + at + "\n\t\t\t\\{\n" + //
                           "\t\t\t\tdeep message\n\t\t\t\tto target five\n" +                   //
                           "\t\t\t" + kTime + "\t\t" + kTime + "\t\tback out\n\t" + kTime +     //
                           "\nDEBUG CONTEXT CLOSED; session; " + kDate + "\n\n";
    std::string text = Console("session.bgc");
    EXPECT_TRUE(std::regex_match(text, std::regex(expected))) << text;
    EXPECT_EQ(std::string::npos, text.find("Silent"));
    EXPECT_FALSE(tq_test::FileExists(m_Desktop + "/Logs/session.bgc")); // nothing went to the log target
    EXPECT_EQ(nullptr, DCFileBlock::GetGlobalFileBlock());
}

TEST_F(Trace, EachThreadWritesItsOwnFiles)
{
    unsigned long workerId = 0;
    {
        DCFileBlock* root = DCFileBlock::CreateDCFileBlock("threads");
        {
            DCBlockDebug mine("MainWork", nullptr, 0);
            mine.GetOutputStream() << "from main\n";
            mine.Print(DCBlockDebug::kLogTarget);
        }
        std::thread worker(
            [&workerId]
            {
                // The kernel's thread id is part of the worker's file name, so it has to be taken
                // on the worker itself.
                workerId = static_cast<unsigned long>(syscall(SYS_gettid));
                DCBlockDebug work("WorkerWork", nullptr,
                                  0); // no chain on this thread: prints through the root
                EXPECT_EQ(0, work.GetDepth());
                work.GetOutputStream() << "from worker\n";
                work.Print(DCBlockDebug::kLogTarget);
            });
        // The worker prints through the root and sets workerId, so it must end before the root is
        // deleted and the id is read.
        worker.join();
        delete root;
    }
    const std::string logs = m_Desktop + "/Logs/";
    std::string main = tq_test::ReadFile(logs + "threads.bgc");
    std::string other = tq_test::ReadFile(logs + "threads_" + std::to_string(workerId) + ".bgc");
    EXPECT_TRUE(std::regex_match(main, std::regex("DEBUG STARTED UP; threads; " + kDate +
                                                  "\n\n\tMainWork\n\t\\{\n\t\tfrom main\n\t" + kTime +
                                                  "\nDEBUG CONTEXT CLOSED; threads; " + kDate + "\n\n")))
        << main;
    // The worker's file was not closed by the root (it belongs to the other thread), so it has no
    // closing text, but it has its own opening.
    EXPECT_TRUE(std::regex_match(other, std::regex("DEBUG STARTED UP; threads; " + kDate +
                                                   "\n\nWorkerWork\n\\{\n\tfrom worker\n" + kTime)))
        << other;
    EXPECT_EQ(std::string::npos, main.find("worker"));
}

TEST_F(Trace, BranchFoldersAndNames)
{
    struct Case
    {
        const char* path;
        const char* branch;
    };
    // The branch is the folder before the last "XPlatform", in upper or lower case. The long name
    // is cut to 31 characters.
    const Case cases[] = {
        {"/home/dev/MainBranch/XPlatform/Managers/a.cpp", "MainBranch"},
        {"/src/Feature-2/xplatform/b.cpp", "Feature-2"},
        {"/a/XPlatform/c.cpp", ""}, // the marker starts before the fifth character
        {"/no/marker/here.cpp", ""},
        {"/x/A_branch_name_much_longer_than_thirty_one/XPLATFORM", "A_branch_name_much_longer_than_"},
        {"/one/XPlatform/two/Xplatform/d.cpp", "two"},
        {nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.branch, GetBranchNameFromAPathToSomeFile(c.path).c_str())
            << (c.path ? c.path : "null");

    {
        DCFileBlock root("branched", "/home/dev/MainBranch/XPlatform/Managers/a.cpp");
        EXPECT_STREQ("MainBranch", root.GetBranchName().c_str());
        DCBlockDebug block("Work", nullptr, 0);
        block.PrintLongString("a long text\n", DCBlockDebug::kConsoleTarget);
        // The branch folder goes between the target's folder and the file name.
        EXPECT_EQ(m_Desktop + "/Console/MainBranch/branched.bgc", root.GetFilePath(0).c_str());
    }
    EXPECT_NE(std::string::npos, Console("MainBranch/branched.bgc").find("a long text\n"));

    ZCFixedString<255> made;
    EXPECT_TRUE(GetAndCreatePathToFolderOnDesktop(made, "/Extra", "Sub"));
    EXPECT_EQ(m_Desktop + "/Extra/Sub", made.c_str());
}

TEST_F(Trace, ProxyClientsPrintThroughTheServerBlock)
{
    // The server publishes its record here, and a client prints by calling m_Function with the
    // record's m_Context.
    DCProxyServerBlock::SProxyRecord* slot = nullptr;
    {
        DCFileBlock root("proxy", nullptr);
        {
            DCProxyServerBlock disabled(&slot, false);
            EXPECT_EQ(nullptr, slot);
        }
        // Declared after root, so it is destroyed first and its closing line comes before the
        // root's closing text.
        DCProxyServerBlock server(&slot, true);
        ASSERT_NE(nullptr, slot);
        slot->m_Function(slot->m_Context, "Client block", "", 0); // empty: nothing
        slot->m_Function(nullptr, "Client block", "lost", 0);     // no context: nothing
        // The text has no line break of its own; the expected file shows one added after it.
        slot->m_Function(slot->m_Context, "Client block", "hello from the client", 0);
        slot->m_Function(slot->m_Context, "Ignored description", "second line", 0);
    }
    // The server's destructor clears the slot, so a client can't call into a destroyed block.
    EXPECT_EQ(nullptr, slot);
    std::string text = Console("proxy.bgc");
    EXPECT_TRUE(std::regex_match(
        text, std::regex("DEBUG STARTED UP; proxy; " + kDate +
                         "\n\nClient block\n\t\\{\n\t\thello from the client\n\t\tsecond line\n\t" + kTime +
                         "\nDEBUG CONTEXT CLOSED; proxy; " + kDate + "\n\n")))
        << text;
}

TEST_F(Trace, WithoutARootNothingIsWritten)
{
    {
        DCBlockDebug lonely("Lonely", nullptr, 0);
        lonely.GetOutputStream() << "nowhere\n";
        lonely.Print(0);
        lonely.PrintFileNameToStdOut();
    }
    // Printing without a root doesn't even create the folder.
    EXPECT_FALSE(tq_test::FileExists(m_Desktop + "/Console"));
    // Only the first file block is the root.
    DCFileBlock first("first", nullptr);
    {
        DCFileBlock second("second", nullptr);
        EXPECT_EQ(&first, DCFileBlock::GetGlobalFileBlock());
    }
    // Destroying the second block leaves the first registered as the root.
    EXPECT_EQ(&first, DCFileBlock::GetGlobalFileBlock());
}

} // namespace
