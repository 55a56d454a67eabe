// The replay main over a probe harness: which inputs it runs and in what order, and that an input
// the harness aborts on, an unreadable argument or an empty corpus fails the program.
#include "tests/support/TQChildProcess.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace
{

struct Outcome
{
    bool exited = false;
    int code = 0;    // the exit status, or the signal that ended it
    std::string ran; // the inputs the harness took, one a line
    std::string output;
};

Outcome Replay(const tq_test::TQTempFolder& folder, const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv{TQ_FUZZ_REPLAY_PROBE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const std::string log = folder / "ran.txt";
    const std::string output = folder / "output.txt";
    ::unlink(log.c_str());
    ::unlink(output.c_str());
    Outcome outcome;
    const pid_t child = tq_test::Spawn(argv, {"TQ_REPLAY_PROBE_LOG=" + log}, output);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return outcome;
    outcome.exited = WIFEXITED(status);
    outcome.code = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    outcome.ran = tq_test::ReadFile(log);
    outcome.output = tq_test::ReadFile(output);
    return outcome;
}

struct Case
{
    const char* what;
    std::vector<std::string> files;     // name=contents, written into corpus/
    std::vector<std::string> arguments; // "corpus" is the folder, other names lie inside it
    bool exited;
    int code;
    const char* ran;
    const char* named; // a text the program's output holds
};

TEST(FuzzReplayMain, RunsEveryInputInOrderAndFailsOnAFaultOrNothingToRun)
{
    const std::vector<Case> cases{
        {"a folder, in name order",
         {"b=two", "a=one", "c="},
         {"corpus"},
         true,
         0,
         "one\ntwo\n\n",
         "3 inputs"},
        {"files and a folder",
         {"a=one", "b=two"},
         {"corpus/b", "corpus"},
         true,
         0,
         "two\none\ntwo\n",
         "3 inputs"},
        {"an input that aborts",
         {"a=one", "b=abort here", "c=three"},
         {"corpus"},
         false,
         SIGABRT,
         "one\nabort here\n",
         "corpus/b"},
        {"an empty corpus", {}, {"corpus"}, true, 1, "", "no inputs"},
        {"no arguments", {}, {}, true, 1, "", "no inputs"},
        {"a missing folder", {"a=one"}, {"corpus", "corpus/missing"}, true, 1, "", "corpus/missing"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        tq_test::TQTempFolder folder("tq_replay");
        ASSERT_TRUE(folder.ok());
        ASSERT_TRUE(tq_test::MakeFolders(folder / "corpus"));
        for (const std::string& file : c.files)
        {
            const size_t equals = file.find('=');
            ASSERT_TRUE(
                tq_test::WriteFile(folder / ("corpus/" + file.substr(0, equals)), file.substr(equals + 1)));
        }
        std::vector<std::string> arguments;
        for (const std::string& argument : c.arguments)
            arguments.push_back(folder / argument);
        const Outcome outcome = Replay(folder, arguments);
        EXPECT_EQ(outcome.exited, c.exited) << outcome.output;
        EXPECT_EQ(outcome.code, c.code) << outcome.output;
        EXPECT_EQ(outcome.ran, c.ran);
        EXPECT_NE(outcome.output.find(c.named), std::string::npos) << outcome.output;
    }
}

} // namespace
