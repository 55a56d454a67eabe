// tools/layering on small trees: an include that runs up the library order fails the check, the
// allowed ones and the platform stand-ins pass, and folder cycles are printed; a source that
// clang-format would change fails it too.
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

struct Outcome
{
    int exitCode = -1;
    std::string output;
};

Outcome RunLayering(const std::string& root)
{
    Outcome outcome;
    const std::string command =
        std::string("'") + TQ_PYTHON + "' '" + TQ_LAYERING + "' --root '" + root + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return outcome;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        outcome.output.append(buffer, n);
    const int status = ::pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

struct File
{
    const char* path;
    const char* text;
};

struct Case
{
    const char* what;
    std::vector<File> files;
    int exitCode;
    std::vector<std::string> printed;
};

// Each case's tree made in a temporary folder and checked: its exit code and the lines it prints.
void RunCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
    {
        tq_test::TQTempFolder tree("tq_layering");
        ASSERT_TRUE(tree.ok());
        for (const File& f : c.files)
            ASSERT_TRUE(tq_test::WriteFile(tree / f.path, f.text)) << c.what;
        const Outcome outcome = RunLayering(tree.path());
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.what << "\n" << outcome.output;
        for (const std::string& line : c.printed)
            EXPECT_NE(outcome.output.find(line), std::string::npos)
                << c.what << ": no \"" << line << "\" in\n"
                << outcome.output;
    }
}

} // namespace

TEST(Layering, UpwardIncludesFailAndEverythingElsePasses)
{
    const std::vector<Case> cases = {
        {"foundation reaching into session",
         {{"foundation/base/A.h", "#include \"session/store/S.h\"\n"}, {"session/store/S.h", ""}},
         1,
         {"foundation/base/A.h:1: session/store/S.h"}},
        {"session on foundation, everything on the platform stand-ins",
         {{"session/store/S.cpp", "#include \"foundation/base/A.h\"\n#include \"platform/mach/M.h\"\n"},
          {"foundation/base/A.h", "#include \"platform/mach/M.h\"\n"},
          {"platform/mach/M.h", ""}},
         0,
         {"session -> foundation (1)", "layering: no include runs up the library order"}},
        {"hosting on engine/shared, but engine/shared not on hosting",
         {{"hosting/load/H.cpp", "#include \"engine/shared/R.h\"\n"},
          {"engine/shared/R.h", "#include \"hosting/load/H.h\"\n"},
          {"hosting/load/H.h", ""}},
         1,
         {"engine/shared/R.h:1: hosting/load/H.h"}},
        {"tests include anything, the line is counted",
         {{"tests/session/t.cpp", "// one\n#include \"engine/E.h\"\n"}, {"engine/E.h", ""}},
         0,
         {"tests -> engine (1)"}},
        {"a cycle inside a library is printed, not failed",
         {{"foundation/files/F.h", "#include \"foundation/memory/M.h\"\n"},
          {"foundation/memory/M.h", "#include \"foundation/files/F.h\"\n"}},
         0,
         {"foundation/files <-> foundation/memory"}},
        {"an include beside the including file is resolved there",
         {{"framework/dsp/D.h", "#include \"Local.h\"\n"},
          {"framework/dsp/Local.h", "#include \"session/S.h\"\n"},
          {"session/S.h", ""}},
         1,
         {"framework/dsp/Local.h:1: session/S.h"}},
    };
    RunCases(cases);
}

// The formatting check, on the tree's own style file: a source clang-format would change fails and
// is named with its mend, whatever its folder; sources as it writes them pass.
TEST(Layering, ASourceTheFormatterWouldChangeFailsWithItsMend)
{
    const char* style = "BasedOnStyle: LLVM\nIndentWidth: 4\n";
    RunCases({
        {"a misformatted source",
         {{".clang-format", style},
          {"foundation/base/A.cpp", "int  f( ){return 1;}\n"},
          {"foundation/base/B.h", "int g();\n"}},
         1,
         {"foundation/base/A.cpp: clang-format -i foundation/base/A.cpp"}},
        {"a misformatted test header",
         {{".clang-format", style}, {"tests/support/T.h", "struct T {int a;};\n"}},
         1,
         {"tests/support/T.h: clang-format -i tests/support/T.h"}},
        {"formatted sources",
         {{".clang-format", style},
          {"foundation/base/A.cpp", "int f() { return 1; }\n"},
          {"tests/support/T.h", "struct T {\n    int a;\n};\n"}},
         0,
         {"format: every source is as clang-format writes it"}},
    });
}
