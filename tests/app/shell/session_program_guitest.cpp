// Whole-process runs of the real Trelliq program with sessions, each in a temporary XDG tree on the
// test program's own display (the interposer preloaded, recording the engine's session calls): a
// session path on the command line is opened once the program is up.
#include "tests/app/support/TQProgramRunTest.h"
#include "tests/support/TQCommandLines.h"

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

class SessionProgram : public tq_app_test::TQProgramRunTest
{
protected:
    // A preferences file, so that no first-start dialog comes up; the last session is not reloaded.
    SessionProgram()
        : TQProgramRunTest(
              "tq_session_program",
              "<Preferences>\n    <VerboseLog>1</VerboseLog>\n    <LoadLastSession>0</LoadLastSession>\n"
              "</Preferences>\n")
    {
    }
    void SetUp() override
    {
        TQProgramRunTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteScript("TQCLoadSession 100000 return 0\nTQCCreateRack 100000 return 0\n");
    }

    // The title of the program's main window, once one names the session; empty when none came.
    std::string TitleStartingWith(const std::string& start) const
    {
        std::string title;
        Eventually(
            [&]
            {
                for (const std::string& id : WindowsOf(m_Child))
                    for (const std::string& name : WindowName(id))
                        if (name.rfind(start, 0) == 0)
                            title = name;
                return !title.empty() || !tq_test::StillRunning(m_Child);
            });
        return title;
    }
    // Ends the dialog that comes up with its title by its default button (pressed again while the
    // dialog cannot take the focus yet).
    bool AcceptDialog(const std::string& title) const
    {
        std::vector<std::string> dialogs;
        if (!Eventually(
                [&]
                {
                    dialogs = tq_test::XdotoolLines({"search", "--onlyvisible", "--pid",
                                                     std::to_string(m_Child), "--name", "^" + title + "$"});
                    return !dialogs.empty();
                }))
            return false;
        return Eventually([&] { return Keys(dialogs[0], "Return"); });
    }
    std::string WorkingFile() const { return m_Folder / "data/Zefra/Untitled_native.tqdb"; }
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

TEST_F(SessionProgram, AnEditBeforeAKillComesBackAtTheNextStart)
{
    // The engine's idle passes are recorded too: the edit has reached the working file once a few
    // passes have run after it (a rack's deferred preset is written on the fourth).
    tq_test::WriteFile(m_Script, "TQCCreateRack 100000 return 0\nTQCSetRackName 100000 return 0\n"
                                 "TQCDoIdle 100000000 return 0\n");
    const auto count = [](const std::string& text, const std::string& part)
    {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    };
    ASSERT_GT(Start("edit"), 0);
    const std::string window = MainWindow();
    ASSERT_FALSE(window.empty()) << tq_test::ReadFile(m_Folder / "edit.out");
    ASSERT_EQ(TitleStartingWith("Zefra Trelliq - Untitled"), "Zefra Trelliq - Untitled");
    // Two racks added with the dialog's defaults, one after the other.
    for (int rack = 1; rack <= 2; ++rack)
    {
        ASSERT_TRUE(Keys(window, "ctrl+r"));
        ASSERT_TRUE(AcceptDialog("Add Rack")) << Record();
        ASSERT_TRUE(
            Eventually([&] { return count(Record(), "end TQCCreateRack " + std::to_string(rack) + " 0"); }))
            << Record();
    }
    ASSERT_EQ(TitleStartingWith("Zefra Trelliq - Untitled*"), "Zefra Trelliq - Untitled*") << Record();
    ASSERT_TRUE(Eventually(
        [&]
        {
            const std::string record = Record();
            return count(record.substr(record.find("end TQCCreateRack 2 0")), "end TQCDoIdle") >= 6;
        }))
        << Record();
    Kill();
    ASSERT_TRUE(tq_test::FileExists(Marker()));

    // The next start finds the marker and reloads the working file: both racks come back, their
    // strips re-created with their stored names, and the session counts as changed.
    ASSERT_GT(Start("recovered"), 0);
    EXPECT_EQ(TitleStartingWith("Zefra Trelliq - Untitled*"), "Zefra Trelliq - Untitled*")
        << tq_test::ReadFile(m_Folder / "recovered.out");
    ASSERT_TRUE(Eventually([&] { return count(Record(), "end TQCSetRackName") == 2; })) << Record();
    EXPECT_EQ(count(Record(), "start TQCCreateRack"), 2) << Record();
    EXPECT_EQ(count(Record(), "start TQCSetRackName 2 - \"Untitled\""), 1) << Record();
    Kill();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TQPrivateDisplay display;
    tq_app_test::TQProgramRunTest::ProgramDisplay() = &display;
    return RUN_ALL_TESTS();
}
