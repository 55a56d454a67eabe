// The fixture of the whole-process runs of the real Trelliq program: each test has a temporary XDG
// tree (home, RPC socket and preferences folders, a preferences file) and starts the program on the
// test program's own display with the interposer preloaded, reading its script and writing its
// record in the tree; xdotool finds the program's windows and types into them.
#pragma once

#include "tests/support/TQChildProcess.h"
#include "tests/support/TQCommandLines.h"
#include "tests/support/TQPrivateDisplay.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"
#include "tests/support/TQXdotool.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <sstream>
#include <string>
#include <vector>

namespace tq_app_test
{

class TQProgramRunTest : public ::testing::Test
{
public:
    // The test program's display; its main sets it before the tests run.
    static TQPrivateDisplay*& ProgramDisplay()
    {
        static TQPrivateDisplay* display = nullptr;
        return display;
    }

protected:
    // The tree in a temporary folder of that name, its preferences file with that text.
    TQProgramRunTest(const std::string& folder, const std::string& preferences)
        : m_Folder(folder), m_Preferences(preferences)
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(ProgramDisplay() != nullptr && ProgramDisplay()->ok());
        ASSERT_TRUE(m_Folder.ok());
        for (const char* folder : {"home", "rpc", "config/Zefra Preferences"})
            tq_test::MakeFolders(m_Folder / folder);
        tq_test::WriteFile(m_Folder / "config/Zefra Preferences/Trelliq.preferences", m_Preferences);
    }

    // Starts the program with the arguments, the interposer on the script file; the record goes to
    // <name>.record and the output to <name>.out. The extra NAME=VALUE entries come first, so they
    // win over the tree's. The child, or -1.
    pid_t StartProgram(const std::string& name, const std::string& script,
                       const std::vector<std::string>& arguments = {},
                       const std::vector<std::string>& extra = {}) const
    {
        std::vector<std::string> argv = {TQ_TRELLIQ_PROGRAM};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<std::string> env(extra);
        env.insert(env.end(),
                   {"HOME=" + (m_Folder / "home"), "XDG_CONFIG_HOME=" + (m_Folder / "config"),
                    "XDG_DATA_HOME=" + (m_Folder / "data"), "XDG_CACHE_HOME=" + (m_Folder / "cache"),
                    "TQ_RPC_SOCKET_FOLDER=" + (m_Folder / "rpc"), "TQ_LOCAL_DATA_DIR=" + (m_Folder / "local"),
                    "LV2_PATH=" + (m_Folder / "lv2"),
                    std::string("TQ_DICTIONARY_MODULE_FOLDER=") + TQ_DICTIONARY_MODULE_DIR,
                    std::string("LD_PRELOAD=") + TQ_INTERPOSER, "TQ_INTERPOSER_SCRIPT=" + script,
                    "TQ_INTERPOSER_RECORD=" + (m_Folder / (name + ".record")),
                    "DISPLAY=" + ProgramDisplay()->name()});
        return tq_test::Spawn(argv, env, m_Folder / (name + ".out"));
    }
    std::string Record(const std::string& name) const
    {
        return tq_test::ReadFile(m_Folder / (name + ".record"));
    }

    // One program at a time on the script in the tree's "script" file (written by WriteScript): the
    // child, the record of its last start, and the kill that ends it or the tear-down that does.
    void WriteScript(const std::string& text)
    {
        m_Script = m_Folder / "script";
        tq_test::WriteFile(m_Script, text);
    }
    pid_t Start(const std::string& name, const std::vector<std::string>& arguments = {})
    {
        m_Record = name;
        m_Child = StartProgram(name, m_Script, arguments);
        return m_Child;
    }
    std::string Record() const { return Record(m_Record); }
    void Kill()
    {
        ::kill(m_Child, SIGKILL);
        tq_test::WaitForExit(m_Child);
        m_Child = -1;
    }
    void TearDown() override
    {
        if (m_Child > 0 && tq_test::StillRunning(m_Child))
            tq_test::KillChild(m_Child);
    }
    // The crash marker of the running program.
    std::string Marker() const { return m_Folder / "data/Zefra/Trelliq.proc"; }

    // The running program's main window once it is shown (an unmapped window takes no focus) with a
    // title that starts so and holds the part; empty when none came before the program ended.
    std::string MainWindow(const std::string& title = "Zefra Trelliq - ", const std::string& part = "") const
    {
        std::string window;
        tq_test::Eventually(
            [&]
            {
                for (const std::string& id : ShownWindowsOf(m_Child))
                    for (const std::string& name : WindowName(id))
                        if (name.rfind(title, 0) == 0 && name.find(part) != std::string::npos)
                            window = id;
                return !window.empty() || !tq_test::StillRunning(m_Child);
            });
        return window;
    }
    // The ids of the process's windows on the display, shown or not.
    static std::vector<std::string> WindowsOf(pid_t pid)
    {
        return tq_test::XdotoolLines({"search", "--pid", std::to_string(pid)});
    }
    // The ids of the process's shown windows.
    static std::vector<std::string> ShownWindowsOf(pid_t pid)
    {
        return tq_test::XdotoolLines({"search", "--onlyvisible", "--pid", std::to_string(pid)});
    }
    // The window's name as a list of one line; empty when the window is gone.
    static std::vector<std::string> WindowName(const std::string& id)
    {
        return tq_test::XdotoolLines({"getwindowname", id});
    }
    // The lines of the window's geometry ("Geometry: 1024x768" among them).
    static std::vector<std::string> WindowGeometry(const std::string& id)
    {
        return tq_test::XdotoolLines({"getwindowgeometry", id});
    }
    // The keys ("ctrl+r", "alt+y alt+o") typed into the window once it has taken the focus; true when
    // xdotool succeeded.
    static bool Keys(const std::string& window, const std::string& keys)
    {
        std::vector<std::string> arguments = {"windowfocus", "--sync", window, "key", "--clearmodifiers"};
        std::istringstream in(keys);
        for (std::string key; in >> key;)
            arguments.push_back(key);
        return tq_test::Xdotool(arguments) == 0;
    }

    tq_test::TQTempFolder m_Folder;
    std::string m_Script;
    std::string m_Record;
    pid_t m_Child = -1;

private:
    std::string m_Preferences;
};

} // namespace tq_app_test
