// The mapping editor end to end: the engine runs on its mapping file in a temporary XDG tree and a
// test writer holds the attach pipe, as the host would; the real TQRCEditor starts on that file in
// attach mode. A click on "Next Snapshot" and a Control Change from the pipe learn the command, a
// click on Save writes the file, the engine notices and turns the same Control Change from its MIDI
// input into the command. The writer's going is told once; a second editor ends without a window;
// Exit ends the editor.
#include "tests/engine/core/TQEngineFixture.h"

#include <chrono>
#include <memory>
#include <thread>

#include "platform/portmidi/TQPortMidiLoopback.h"
#include "rceditor/attach/ZCTQPipe.h"
#include "rceditor/model/ZCCommandManager.h"
#include "rceditor/model/ZCTQRCFile.h"
#include "tests/support/TQPrivateDisplay.h"
#include "tests/rceditor/TQEditorProgram.h"
#include "tests/remote/TQRemoteTestSettings.h"

using namespace tq_engine_test;
using namespace tq_editor_program;

namespace
{

const int kMappingChanged = 46;
const int kRecallNextSnapshot = static_cast<int>(0x80000043u);

class EditorEndToEnd : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        TQPortMidiLoopback::Install();
        m_Input = TQPortMidiLoopback::AddInput("Desk");
    }
    void TearDown() override
    {
        for (pid_t editor : m_Editors)
            if (tq_test::StillRunning(editor))
            {
                ::kill(editor, SIGTERM);
                tq_test::WaitForExit(editor, 30);
            }
        TQPortMidiLoopback::Uninstall();
        EngineTest::TearDown();
    }
    bool IdleUntil(int reason)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (m_GUI.Count(reason) == 0)
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            EXPECT_EQ(TQCDoIdle(m_Engine, nullptr, false), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // The GUI's part: the remote-control settings applied again; 0, with both problem records empty.
    int Apply(const std::string& mapping)
    {
        ZCTQ_REMOTECONTROL_PREFERENCES rc = tq_test::RemoteSettings(mapping);
        tq_test::AddInputPort(rc, "Desk");
        std::memset(&m_Midi, 0x33, sizeof m_Midi);
        std::memset(&m_Keys, 0x33, sizeof m_Keys);
        m_Midi.count = m_Keys.count = 0;
        return TQCSetAndValidateRemoteControlParams(m_Engine, &rc, &m_Midi, &m_Keys);
    }
    pid_t StartEditor(const std::vector<std::string>& arguments, const std::string& output)
    {
        std::vector<std::string> argv = {TQ_RCEDITOR_PROGRAM};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const pid_t editor = tq_test::Spawn(argv, {"TQ_ATTACH_PIPE=" + m_PipePath}, output);
        if (editor > 0)
            m_Editors.push_back(editor);
        return editor;
    }

    int m_Input = -1;
    ZCTQ_RC_FAILED_PARAMS m_Midi, m_Keys;
    std::string m_PipePath;
    std::vector<pid_t> m_Editors;
};

TEST_F(EditorEndToEnd, LearntInTheEditorRecalledByTheEngine)
{
    ASSERT_EQ(Start(MakeApp()), 0);
    const std::string mapping = Config("Editor.tqrc");
    ZCCommandManager empty;
    ASSERT_EQ(ZCTQRCFile(mapping).Write(empty, false), 0);
    ASSERT_EQ(Apply(mapping), 0);
    m_GUI.calls.clear();

    TQPrivateDisplay display;
    ASSERT_TRUE(display.ok());
    m_PipePath = Config("Trelliq");
    std::unique_ptr<ZCTQPipe> writer(new ZCTQPipe(m_PipePath));
    ASSERT_TRUE(writer->Initialize(true));
    const std::string output = Config("editor.txt");
    const pid_t editor = StartEditor({"-f", mapping, "-e"}, output);
    ASSERT_GT(editor, 0);
    std::vector<Shown> shown = WaitForWindows(editor, 1);
    ASSERT_EQ(1u, shown.size());
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the first paint
    tq_test::Xdotool({"windowfocus", "--sync", shown[0].id});

    // "Next Snapshot", Control Change 85 from the host, Save.
    Click(shown[0], 138 + 20, 297 + 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const unsigned char record[4] = {0xB0, 85, 127, 0};
    ASSERT_TRUE(writer->Write(record, sizeof record));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    Click(shown[0], 353 + 154 + 20, 539 + 9);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end &&
           ReadText(mapping).find("Recall Next Snapshot") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string saved = ReadText(mapping);
    EXPECT_NE(std::string::npos, saved.find("<Name>Recall Next Snapshot</Name>")) << saved;
    EXPECT_NE(std::string::npos, saved.find("<Number>0x55</Number>")) << saved;

    // The engine notices; the settings again, with no problem; the same controller recalls.
    ASSERT_TRUE(IdleUntil(kMappingChanged));
    ASSERT_EQ(Apply(mapping), 0);
    EXPECT_EQ(0, m_Midi.count);
    EXPECT_EQ(0, m_Keys.count);
    TQPortMidiLoopback::WriteShort(m_Input, 0xB0, 85, 100);
    EXPECT_TRUE(IdleUntil(kRecallNextSnapshot));

    // A second editor meanwhile: no window, its message on standard error.
    const std::string secondOutput = Config("second.txt");
    const pid_t second = StartEditor({"-f", mapping}, secondOutput);
    ASSERT_GT(second, 0);
    EXPECT_NE(0, tq_test::WaitForExit(second, 60));
    EXPECT_NE(std::string::npos,
              ReadText(secondOutput).find("Another program instance is already running, aborting."));

    // The writer goes: one message box beside the window, once.
    writer.reset();
    shown = WaitForWindows(editor, 2);
    ASSERT_EQ(2u, shown.size());
    std::this_thread::sleep_for(std::chrono::seconds(4));
    EXPECT_EQ(2u, ShownWindows(editor).size()) << "exactly one box";
    for (const Shown& w : shown)
        if (w.width != 754)
        {
            EXPECT_EQ("Zefra Trelliq - Remote Controller Editor ", w.name);
            tq_test::Xdotool({"windowfocus", "--sync", w.id, "key", "Return"});
        }
    shown = WaitForWindows(editor, 1);
    ASSERT_EQ(1u, shown.size());
    // Exit: the document is saved, the editor ends at once.
    Click(shown[0], 353 + 308 + 20, 539 + 9);
    EXPECT_EQ(0, tq_test::WaitForExit(editor, 60));
    EXPECT_EQ(Stop(), 0);
}

} // namespace
