// tools/layering on small trees: an include that runs up the library order fails the check (a
// platform stand-in including anything of ours, anything including the peers), the allowed ones and
// the platform stand-ins pass, and folder cycles are printed; a source that clang-format would change
// fails it too. And its table at the build's configure step: a library linking one the table does not
// allow fails it, naming the library and the link.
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

Outcome RunCommand(const std::string& command)
{
    Outcome outcome;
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

// The text with every run of white space made one blank.
std::string Words(const std::string& text)
{
    std::string words;
    for (const char c : text)
    {
        const bool blank = c == ' ' || c == '\n' || c == '\t';
        if (!blank)
            words += c;
        else if (!words.empty() && words.back() != ' ')
            words += ' ';
    }
    return words;
}

Outcome RunLayering(const std::string& root)
{
    return RunCommand(std::string("'") + TQ_PYTHON + "' '" + TQ_LAYERING + "' --root '" + root + "' 2>&1");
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
        {"hosting on engineshared, but engineshared not on hosting",
         {{"hosting/load/H.cpp", "#include \"engineshared/R.h\"\n"},
          {"engineshared/R.h", "#include \"hosting/load/H.h\"\n"},
          {"hosting/load/H.h", ""}},
         1,
         {"engineshared/R.h:1: hosting/load/H.h"}},
        {"tests include anything, the line is counted",
         {{"tests/session/t.cpp", "// one\n#include \"engine/E.h\"\n"}, {"engine/E.h", ""}},
         0,
         {"tests -> engine (1)"}},
        {"a platform stand-in reaching into the foundation",
         {{"platform/mach/M.h", "#include \"foundation/base/A.h\"\n"}, {"foundation/base/A.h", ""}},
         1,
         {"platform/mach/M.h:1: foundation/base/A.h"}},
        {"the peers on every library, nothing of ours on the peers",
         {{"peers/shell/S.cpp", "#include \"engine/core/E.h\"\n#include \"framework/gui/G.h\"\n"},
          {"engine/core/E.h", ""},
          {"framework/gui/G.h", ""},
          {"hosting/load/H.cpp", "#include \"peers/shell/S.h\"\n"},
          {"peers/shell/S.h", ""}},
         1,
         {"peers -> engine (1)", "peers -> framework (1)", "hosting/load/H.cpp:1: peers/shell/S.h"}},
        {"the application's floor below its shell: the shell on it, not it on the shell's frame",
         {{"app/shell/TrelliqFrm.h", "#include \"app/base/TQFrameFace.h\"\n"},
          {"app/base/TQFrameFace.h", "#include \"app/shell/TrelliqFrm.h\"\n"}},
         1,
         {"app -> app/base (1)", "app/base/TQFrameFace.h:1: app/shell/TrelliqFrm.h"}},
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

// The build's helpers check links against the table at configure time: tq_glob_library the links it
// is given, tq_check_library_links every library of ours with all it links, however it was made. A
// tree whose one library links as the case says is configured, and fails or passes.
TEST(Layering, TheConfigureStepFailsOnALinkTheTableDoesNotAllow)
{
    struct LinkCase
    {
        const char* what;
        const char* library;
        int exitCode;
        const char* printed;
    };
    const std::vector<LinkCase> cases = {
        {"the foundation linking the session store",
         "tq_glob_library(trelliq_foundation DEPS trelliq_session)", 1,
         "trelliq_foundation may not link trelliq_session: foundation does not use session"},
        {"a platform stand-in linking the foundation",
         "tq_glob_library(trelliq_platform_mach DEPS trelliq_foundation)", 1,
         "trelliq_platform_mach may not link trelliq_foundation: platform does not use foundation"},
        {"the engine's records linking hosting",
         "tq_glob_library(trelliq_engine_shared DEPS trelliq_hosting)", 1,
         "trelliq_engine_shared may not link trelliq_hosting"},
        {"a library no row names", "tq_glob_library(trelliq_unlisted)", 1,
         "trelliq_unlisted: no row of tools/layering's table names this library"},
        {"the session on the foundation, the platform and a package",
         "tq_glob_library(trelliq_session DEPS trelliq_foundation trelliq_platform_mach Threads::Threads)", 0,
         "Generating done"},
        {"the peers on the engine", "tq_glob_library(trelliq_peers_shell DEPS trelliq_engine zefra_gui)", 0,
         "Generating done"},
        {"a plain library linking what its row does not use",
         "add_library(trelliq_remote_midi INTERFACE)\n"
         "target_link_libraries(trelliq_remote_midi INTERFACE trelliq_foundation trelliq_engine_api)\n"
         "tq_check_library_links()",
         1, "trelliq_remote_midi may not link trelliq_engine_api: remote/midi does not use engineapi"},
        {"a link added after tq_glob_library",
         "tq_glob_library(trelliq_platform_mach)\n"
         "target_link_libraries(trelliq_platform_mach INTERFACE trelliq_foundation)\n"
         "tq_check_library_links()",
         1, "trelliq_platform_mach may not link trelliq_foundation: platform does not use foundation"},
        {"a plain library linking what its row uses",
         "add_library(trelliq_app_texts INTERFACE)\n"
         "target_link_libraries(trelliq_app_texts INTERFACE trelliq_app_common trelliq_engine_api "
         "Threads::Threads)\n"
         "tq_check_library_links()",
         0, "Generating done"},
    };
    for (const LinkCase& c : cases)
    {
        tq_test::TQTempFolder tree("tq_layering_links");
        ASSERT_TRUE(tree.ok());
        const std::string lists = std::string("cmake_minimum_required(VERSION 3.25)\n"
                                              "project(links LANGUAGES NONE)\n"
                                              "include(\"") +
                                  TQ_HELPERS + "\")\n" + c.library + "\n";
        ASSERT_TRUE(tq_test::WriteFile(tree / "CMakeLists.txt", lists));
        const Outcome outcome = RunCommand(std::string("'") + TQ_CMAKE + "' -G Ninja -S '" + tree.path() +
                                           "' -B '" + (tree / "build") + "' 2>&1");
        EXPECT_EQ(outcome.exitCode == 0 ? 0 : 1, c.exitCode) << c.what << "\n" << outcome.output;
        // CMake breaks its messages' lines where it likes: the words are compared.
        EXPECT_NE(Words(outcome.output).find(c.printed), std::string::npos)
            << c.what << ": no \"" << c.printed << "\" in\n"
            << outcome.output;
    }
}
