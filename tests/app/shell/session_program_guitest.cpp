// Whole-process runs of the real Trelliq program with sessions, each in a temporary XDG tree on the
// test program's own display (the interposer preloaded, recording the engine's session calls): a
// session path on the command line is opened once the program is up.
#include "tests/support/TQPrivateDisplay.h"
#include "tests/support/TQChildProcess.h"
#include "tests/support/TQCommandLines.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{

using tq_test::Eventually;
using tq_test::Lines;

TQPrivateDisplay* gDisplay = nullptr;

class SessionProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gDisplay != nullptr && gDisplay->ok());
        ASSERT_TRUE(m_Folder.ok());
        for (const char* folder : {"home", "rpc", "config/Zefra Preferences"})
            tq_test::MakeFolders(m_Folder / folder);
        // A preferences file, so that no first-start dialog comes up; the last session is not reloaded.
        tq_test::WriteFile(
            m_Folder / "config/Zefra Preferences/Trelliq.preferences",
            "<Preferences>\n    <VerboseLog>1</VerboseLog>\n    <LoadLastSession>0</LoadLastSession>\n"
            "</Preferences>\n");
        m_Script = m_Folder / "script";
        tq_test::WriteFile(m_Script, "TQCLoadSession 100000 return 0\nTQCCreateRack 100000 return 0\n");
    }
    void TearDown() override
    {
        if (m_Child > 0 && tq_test::StillRunning(m_Child))
            tq_test::KillChild(m_Child);
    }

    // Starts the program with the arguments; the record goes to <name>.record.
    pid_t Start(const std::string& name, const std::vector<std::string>& arguments = {})
    {
        std::vector<std::string> argv = {TQ_TRELLIQ_PROGRAM};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        m_Record = m_Folder / (name + ".record");
        m_Child =
            tq_test::Spawn(argv,
                           {"HOME=" + (m_Folder / "home"), "XDG_CONFIG_HOME=" + (m_Folder / "config"),
                            "XDG_DATA_HOME=" + (m_Folder / "data"), "XDG_CACHE_HOME=" + (m_Folder / "cache"),
                            "TQ_RPC_SOCKET_FOLDER=" + (m_Folder / "rpc"),
                            std::string("TQ_DICTIONARY_MODULE_FOLDER=") + TQ_DICTIONARY_MODULE_DIR,
                            std::string("LD_PRELOAD=") + TQ_INTERPOSER, "TQ_INTERPOSER_SCRIPT=" + m_Script,
                            "TQ_INTERPOSER_RECORD=" + m_Record, "DISPLAY=" + gDisplay->name()},
                           m_Folder / (name + ".out"));
        return m_Child;
    }
    std::string Record() const { return tq_test::ReadFile(m_Record); }
    // The title of the program's main window, once one names the session; empty when none came.
    std::string TitleStartingWith(const std::string& start) const
    {
        std::string title;
        Eventually(
            [&]
            {
                for (const std::string& id :
                     Lines("xdotool search --pid " + std::to_string(m_Child) + " 2>/dev/null"))
                    for (const std::string& name : Lines("xdotool getwindowname " + id + " 2>/dev/null"))
                        if (name.rfind(start, 0) == 0)
                            title = name;
                return !title.empty() || !tq_test::StillRunning(m_Child);
            });
        return title;
    }
    // The main window's id, once it is up; empty when none came.
    std::string MainWindow() const
    {
        std::string window;
        Eventually(
            [&]
            {
                for (const std::string& id :
                     Lines("xdotool search --pid " + std::to_string(m_Child) + " 2>/dev/null"))
                    for (const std::string& name : Lines("xdotool getwindowname " + id + " 2>/dev/null"))
                        if (name.rfind("Zefra Trelliq - ", 0) == 0)
                            window = id;
                return !window.empty() || !tq_test::StillRunning(m_Child);
            });
        return window;
    }
    // The keys typed into the window (it takes the focus first).
    static bool Keys(const std::string& window, const std::string& keys)
    {
        return std::system(
                   ("xdotool windowfocus --sync " + window + " key --clearmodifiers " + keys + " 2>/dev/null")
                       .c_str()) == 0;
    }
    // Ends the dialog that comes up with its title by its default button.
    bool AcceptDialog(const std::string& title) const
    {
        std::vector<std::string> dialogs;
        if (!Eventually(
                [&]
                {
                    dialogs = Lines("xdotool search --pid " + std::to_string(m_Child) + " --name '^" + title +
                                    "$' 2>/dev/null");
                    return !dialogs.empty();
                }))
            return false;
        return Keys(dialogs[0], "Return");
    }
    std::string Marker() const { return m_Folder / "data/Zefra/Trelliq.proc"; }
    std::string WorkingFile() const { return m_Folder / "data/Zefra/Untitled_native.tqdb"; }
    void Kill()
    {
        ::kill(m_Child, SIGKILL);
        tq_test::WaitForExit(m_Child);
        m_Child = -1;
    }

    tq_test::TQTempFolder m_Folder{"tq_session_program"};
    std::string m_Script;
    std::string m_Record;
    pid_t m_Child = -1;
};

TEST_F(SessionProgram, APathOnTheCommandLineOpensAfterStartUp)
{
    const std::filesystem::path fixtures =
        std::filesystem::path(tq_test::SourcePath(__FILE__)).parent_path() / "../../fixtures/session";
    const std::string xml = m_Folder / "Older Show.tqxs";
    ASSERT_TRUE(tq_test::CopyFile((fixtures / "full_session.tqxs").string(), xml, 0644));
    ASSERT_GT(Start("open", {xml}), 0);
    EXPECT_TRUE(Eventually([&] { return Record().find("end TQCLoadSession 1 0") != std::string::npos; }))
        << tq_test::ReadFile(m_Folder / "open.out");
    EXPECT_NE(Record().find("start TQCLoadSession 1 - \"" + xml + "\" false"), std::string::npos) << Record();
    // An older file is converted: the window names no file, only the snapshot it recalled.
    EXPECT_NE(TitleStartingWith("Zefra Trelliq - Untitled - 0003 Chorus"), "");
    Kill();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TQPrivateDisplay display;
    gDisplay = &display;
    return RUN_ALL_TESTS();
}
