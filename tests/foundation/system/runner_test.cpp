// The command runner against real programs: both outputs collected, the output limit, literal
// arguments, program paths with blanks, time limits that kill what the program started.
#include "foundation/system/runner/ZCRunCommandLine.h"

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>

using namespace zxZefraV9_7;
using Utils::ZCRunCommandLine;

namespace
{

std::string Output(const ZCRunCommandLine& runner)
{
    std::string out;
    runner.GetOutput(out);
    return out;
}

// The runner starts programs directly, without a shell in between, so the script needs both its
// interpreter line and the execute permission.
void WriteScript(const std::string& path, const std::string& body)
{
    tq_test::WriteFile(path, "#!/bin/sh\n" + body + "\n");
    ::chmod(path.c_str(), 0755);
}

// Waits (a few seconds at most) for a file to be written, then reads the number in it.
long ReadPid(const std::string& path)
{
    for (int i = 0; i < 500; ++i)
    {
        // The file is opened afresh on each round because the shell creates it before writing to
        // it; an empty file makes the read fail and leads to another try. A result of 0 means that
        // no number came within about 5 seconds.
        std::ifstream in(path);
        long pid = 0;
        if (in >> pid && pid > 0)
            return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

bool ProcessGone(long pid)
{
    for (int i = 0; i < 500; ++i)
    {
        // Signal 0 sends nothing and only asks whether the process exists. ESRCH alone counts as
        // gone, since another error such as EPERM means it is still there. A killed process exists
        // until its parent collects it, hence the polling.
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(CommandRunner, CollectsStandardAndErrorOutputAndTheExitStatus)
{
    ZCRunCommandLine runner;
    // This is the value before any program has run.
    EXPECT_EQ(-1, runner.GetReturnValue());
    // The number is the time limit in milliseconds, and the final flag asks to wait for the end
    // and collect the output.
    EXPECT_EQ(eNoErr, runner.RunWithOptions("/bin/sh",
                                            std::vector<std::string>{"-c", "echo out; echo err >&2; exit 3"},
                                            5000, true));
    EXPECT_EQ("out\nerr\n", Output(runner));
    EXPECT_EQ(3, runner.GetReturnValue());
    // A second command adds to the output; the return value is the last one's.
    EXPECT_EQ(eNoErr, runner.RunAndWaitForOutput("/bin/echo again", 5000));
    EXPECT_EQ("out\nerr\nagain\n", Output(runner));
    EXPECT_EQ(0, runner.GetReturnValue());
}

TEST(CommandRunner, OutputIsCutAt100000CharactersAndTheProgramStillEnds)
{
    ZCRunCommandLine runner;
    // A time limit of 0 means none, so this test would hang if the runner stopped reading at its
    // output limit: the program would block on a full pipe. The surplus has to be read and thrown
    // away.
    EXPECT_EQ(eNoErr, runner.RunWithOptions(
                          "/bin/sh",
                          std::vector<std::string>{"-c", "head -c 250000 /dev/zero | tr '\\0' x; echo end"},
                          0, true));
    std::string out = Output(runner);
    EXPECT_EQ(100000u, out.size());
    // The program writes 250000 letters before "end", so the kept part holds nothing but the
    // letter.
    EXPECT_EQ(std::string(100000, 'x'), out);
    EXPECT_EQ(0, runner.GetReturnValue());
}

TEST(CommandRunner, ArgumentsAreNeverInterpretedByAShell)
{
    tq_test::TQTempFolder folder;
    // A shell that interpreted any of the arguments would run touch and create this file, which is
    // checked once after both runs.
    const std::string marker = folder / "ran";
    ZCRunCommandLine runner;
    // As a vector: each argument exactly as given, blanks and quotes included.
    std::vector<std::string> arguments = {"$(touch " + marker + ")", "say \"hi\"", "`touch " + marker + "`;",
                                          "*"};
    EXPECT_EQ(eNoErr, runner.RunWithOptions("/bin/echo", arguments, 5000, true));
    // echo joins its arguments with one blank. The star comes back as itself, where a shell would
    // have put file names in its place.
    EXPECT_EQ("$(touch " + marker + ") say \"hi\" `touch " + marker + "`; *\n", Output(runner));
    // As text: split at blanks, each word literal.
    ZCRunCommandLine text;
    // The words are one blank apart, so echo gives back the very same text after the split, with
    // the double quotes still part of the first word.
    std::string words = "\"quoted\" $(touch " + marker + ") ; && |";
    EXPECT_EQ(eNoErr, text.RunWithOptions("/bin/echo", words.c_str(), 5000, true));
    EXPECT_EQ(words + "\n", Output(text));
    EXPECT_FALSE(tq_test::FileExists(marker));
}

TEST(CommandRunner, ProgramPathsWithBlanks)
{
    tq_test::TQTempFolder folder;
    ::mkdir((folder / "my tools").c_str(), 0755);
    const std::string script = folder / "my tools/say it.sh";
    WriteScript(script, "echo \"[$1][$2]\"");
    ZCRunCommandLine runner;
    // The path is a parameter of its own and is not split at its blank, while the argument text
    // becomes two words.
    EXPECT_EQ(eNoErr, runner.RunWithOptions(script.c_str(), "one two", 5000, true));
    EXPECT_EQ("[one][two]\n", Output(runner));
    EXPECT_EQ("\"" + script + "\" one two", std::string(runner.GetCommand().c_str()));
    // A command line with the program between double quotes, as AdjustPathToAvoidSpaceProblems makes it.
    ZCFixedString<1023> line;
    ZCRunCommandLine::AdjustPathToAvoidSpaceProblems(script.c_str(), line);
    // The path is already between quotes here, so the appended word stays outside them and becomes
    // the first argument. With no second one, the script prints empty brackets.
    line << " three";
    ZCRunCommandLine again;
    EXPECT_EQ(eNoErr, again.RunAndWaitForOutput(line.c_str(), 5000));
    EXPECT_EQ("[three][]\n", Output(again));
}

TEST(CommandRunner, SplittingCommandLines)
{
    struct Case
    {
        const char* line;
        std::vector<std::string> words;
    };
    // Double quotes group words only around the program at the start of the line. Later ones are
    // ordinary characters, so "a b" after echo becomes two words that each keep a quote. A missing
    // closing quote lets the program's name run to the end of the line.
    const Case cases[] = {
        {"ls -l", {"ls", "-l"}},
        {"  \"/a b/c\"  x\ty  ", {"/a b/c", "x", "y"}},
        {"\"/unterminated quote", {"/unterminated quote"}},
        {"echo \"a b\"", {"echo", "\"a", "b\""}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.words, ZCRunCommandLine::SplitCommandLine(c.line)) << c.line;
    EXPECT_TRUE(ZCRunCommandLine::SplitCommandLine(nullptr).empty());
}

TEST(CommandRunner, TimeLimitKillsTheProgramAndWhatItStarted)
{
    tq_test::TQTempFolder folder;
    const std::string script = folder / "hang.sh";
    const std::string own = folder / "own.pid", started = folder / "child.pid";
    // The script records its own process number, starts a background sleep and records that one
    // too, and only then prints "waiting". Both files are therefore written by the time that word
    // is read.
    WriteScript(script,
                "echo $$ > '" + own + "'\nsleep 60 &\necho $! > '" + started + "'\necho waiting\nwait");
    ZCRunCommandLine runner;
    auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(eTimeOut, runner.RunAndWaitForOutput(std::vector<std::string>{script}, 300));
    // Not waited for until the program ends by itself.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(30));
    EXPECT_EQ("waiting\n", Output(runner)); // what was read before the limit stays
    // Death by a signal is reported the way shells do it, as 128 plus the signal number, here 128
    // + 9 = 137.
    EXPECT_EQ(128 + SIGKILL, runner.GetReturnValue());
    long ownPid = ReadPid(own), childPid = ReadPid(started);
    ASSERT_GT(ownPid, 0);
    ASSERT_GT(childPid, 0);
    EXPECT_TRUE(ProcessGone(ownPid));
    // Killing the shell alone would leave its background sleep running for the rest of its 60
    // seconds.
    EXPECT_TRUE(ProcessGone(childPid));
}

TEST(CommandRunner, SilentProgramIsStoppedAtTheTimeLimit)
{
    ZCRunCommandLine runner;
    auto begin = std::chrono::steady_clock::now();
    // The program is given by bare name, so it is looked up on the search path. It prints nothing,
    // so the limit has to work even while no output arrives.
    EXPECT_EQ(eTimeOut, runner.RunWithOptions("sleep", "60", 200, true));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(30));
    EXPECT_EQ("", Output(runner));
}

TEST(CommandRunner, NoTimeLimitWaitsForTheEnd)
{
    ZCRunCommandLine runner;
    EXPECT_EQ(eNoErr, runner.RunWithOptions("/bin/sh", std::vector<std::string>{"-c", "sleep 0.4; echo done"},
                                            0, true));
    EXPECT_EQ("done\n", Output(runner));
    // A program that closes its outputs and goes on is waited for as well.
    ZCRunCommandLine closing;
    // The end of the output can't be taken for the end of the program: both streams close at once,
    // but the exit status of 4 exists only 0.3 seconds later.
    EXPECT_EQ(eNoErr,
              closing.RunWithOptions(
                  "/bin/sh", std::vector<std::string>{"-c", "exec >&- 2>&-; sleep 0.3; exit 4"}, 0, true));
    EXPECT_EQ(4, closing.GetReturnValue());
}

TEST(CommandRunner, MissingProgramCannotStart)
{
    ZCRunCommandLine runner;
    EXPECT_EQ(ZCRunCommandLine::kStartFailed, runner.RunWithOptions("/no/such/program", "x", 1000, true));
    // An empty line splits into no words, so there is no program to start.
    EXPECT_EQ(ZCRunCommandLine::kStartFailed, runner.RunAndWaitForOutput("", 1000));
    // Neither attempt got a program running, so the value is still the initial one.
    EXPECT_EQ(-1, runner.GetReturnValue());
}

TEST(CommandRunner, RunAndForgetReturnsAtOnceAndRunsTheCommand)
{
    tq_test::TQTempFolder folder;
    const std::string script = folder / "later.sh", done = folder / "done";
    // The pause makes returning at once visible: the file can't be there yet when the launch comes
    // back.
    WriteScript(script, "sleep 0.2\necho 1 > \"$1\"");
    EXPECT_EQ(eNoErr, ZCRunCommandLine::RunAndForget(std::vector<std::string>{script, done}));
    EXPECT_FALSE(tq_test::FileExists(done));
    // ReadPid serves here as a wait for the number 1 that the script writes.
    EXPECT_GT(ReadPid(done), 0);
    // The command-line form, through RunWithOptions without waiting.
    const std::string second = folder / "second";
    ZCRunCommandLine runner;
    EXPECT_EQ(eNoErr, runner.RunWithOptions(script.c_str(), second.c_str(), 0, false));
    EXPECT_GT(ReadPid(second), 0);
    // A command that is not waited for adds nothing to the collected output.
    EXPECT_EQ("", Output(runner));
}

} // namespace
