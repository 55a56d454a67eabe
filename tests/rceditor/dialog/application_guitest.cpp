// The editor's application object in-process: start-up on argument vectors, in a temporary
// XDG tree; attach mode fed by a test writer on a real FIFO; and the MIDI dump file.
#include "tests/rceditor/dialog/TQEditorAtWork.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/menu.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>

#include "rceditor/attach/ZCTQPipe.h"
#include "remote/midi/ZCTQAGMIDIInPort.h"
#include "remote/midi/ZCTQMIDIInPortManager.h"
#include "tests/support/TQTempFolder.h"

using namespace tq_editor_test;

// Assigned by main before the tests run. EditorAtWork::SetUp dereferences it, so it has to be set
// before a fixture test starts. GoogleTest owns the object once it is registered as a global
// environment, so nothing here deletes it.
tq_editor_test::EditorEnvironment* tq_editor_test::gEnvironment = nullptr;

namespace
{

const char* const kCaption = TQRCEditorDlg::kCaption;
const char* const kHostClosed = "Trelliq has been closed. Please restart the Trelliq Remote Control Editor.";
enum
{
    // The slot that shows the "Input Gain" command: the start-up test loads a key for that name
    // and reads it back from this slot.
    kInputGain = 23
};

// The downcast holds because the environment starts the toolkit with a TQRCEditorApp, so call this
// only from tests that run after it has started.
TQRCEditorApp& EditorApp()
{
    return static_cast<TQRCEditorApp&>(*wxTheApp);
}

std::vector<std::string> MenuLabels(TQRCEditorDlg* dialog)
{
    std::vector<std::string> labels;
    for (wxMenuItem* item : dialog->PortMenu()->GetMenuItems())
        labels.push_back(item->GetItemLabelText().utf8_string());
    return labels;
}

class Application : public EditorAtWork
{
protected:
    // The base comes first, so the "Keys" input exists by the time a test starts the application.
    // Both variables point into the temporary folder and must be set before Start, which brings up
    // the window that looks for the pipe.
    void SetUp() override
    {
        EditorAtWork::SetUp();
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        setenv("TQ_ATTACH_PIPE", pipePath.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("TQ_ATTACH_PIPE");
        EditorAtWork::TearDown();
    }
    // Runs the application's start-up on the arguments; its main dialog becomes the fixture's.
    bool Start(const std::vector<std::string>& arguments)
    {
        // The first word stands for the program name, as "p" does in the rows of ArgumentsRead.
        std::vector<std::string> all = {"TQRCEditor"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        // The pointers lead into the strings of "all", so they are taken only after the last
        // insertion; growing that vector later would leave them dangling.
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(&a[0]);
        TQRCEditorApp& app = EditorApp();
        app.argc = static_cast<int>(argv.size());
        app.argv.Init(app.argc, argv.data());
        const bool started = app.OnInit();
        // Stored in the fixture's own member, so TearDown still destroys the window when a failed
        // assertion ends a test before Stop.
        dialog = app.MainDialog();
        Pump(50);
        return started;
    }
    // wxWidgets deletes a top-level window at idle time, so the loop is pumped between Destroy and
    // OnExit. Clearing the pointer keeps TearDown from destroying the same window again.
    void Stop()
    {
        if (dialog != nullptr)
            dialog->Destroy();
        dialog = nullptr;
        Pump(20);
        EditorApp().OnExit();
    }
    // Waits for a record written by the writer to reach the window.
    void Write(ZCTQPipe& writer, std::vector<unsigned char> record)
    {
        // Read before the write, so a record that arrives quickly still counts as new.
        const uint64_t before = dialog->ReceivedMIDICount();
        // The pipe carries records of four bytes: {0xB0, 7, 100} goes out as B0 07 64 00.
        record.resize(4);
        ASSERT_TRUE(writer.Write(record.data(), record.size()));
        EXPECT_TRUE(PumpUntil([&] { return dialog->ReceivedMIDICount() > before; }, 20000));
    }

    // Must stay declared before pipePath, whose initialiser uses it; members are initialised in
    // declaration order.
    tq_test::TQTempFolder folder{"tq_rceditor_application"};
    std::string pipePath = folder / "Trelliq";
};

TEST(CommandLine, ArgumentsRead)
{
    struct Row
    {
        std::vector<wxString> arguments;
        bool attach;
        const char* path;
    };
    // The rows fit a parser in which a switch takes the next word with it, whatever that word is.
    // In "-e -f a" the -f is used up by -e and "a" stands alone, so the path is empty; in "-E x -f
    // a" the "x" is used up and -f gets its "a". Case does not matter, "-fx" counts as -f, the
    // last path wins, and a final -f without a word keeps the earlier path.
    const Row rows[] = {
        {{"p", "-f", "a"}, false, "a"},
        {{"p", "-F", "a"}, false, "a"},
        {{"p", "-e", "-f", "a"}, true, ""},
        {{"p", "-f", "a", "-f", "b"}, false, "b"},
        {{"p", "-fx", "a"}, false, "a"},
        {{"p", "-f"}, false, ""},
        {{"p", "-"}, false, ""},
        {{"p", "a", "-x", "b"}, false, ""},
        {{"p", "-E", "x", "-f", "a"}, true, "a"},
        {{"p", "-e"}, true, ""},
        {{"p", "-f", "a", "-f"}, false, "a"},
    };
    for (const Row& row : rows)
    {
        const TQRCEditorApp::ZSCommandLine line = TQRCEditorApp::ParseCommandLine(row.arguments);
        wxString all;
        for (const wxString& a : row.arguments)
            all += a + " ";
        EXPECT_EQ(row.attach, line.attach) << all;
        EXPECT_EQ(row.path, line.path.utf8_string()) << all;
    }
}

TEST_F(Application, StartUpOnArgumentVectors)
{
    const std::string file = folder / "start.tqrc";
    // Each setting differs from what an unopened file leaves behind: 14-bit CC is on, and key code
    // 103 is the character "g" expected on the button.
    ASSERT_TRUE(std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TrelliqRemoteControl>"
                                       "<FileVersion>1.0.0.0</FileVersion><Enable14BitCC>1</Enable14BitCC>"
                                       "<Commands><NumberOfCommands>1</NumberOfCommands><Command><Name>Input "
                                       "Gain</Name><KEYBOARD><KeyCode>103</KeyCode></KEYBOARD></Command>"
                                       "</Commands></TrelliqRemoteControl>\n");
    struct Row
    {
        std::vector<std::string> arguments;
        bool opens;
    };
    // The same cases as in ArgumentsRead, now through the whole start-up. The third row opens
    // nothing because -e uses up the -f.
    const Row rows[] = {{{"-f", file}, true},
                        {{"-F", file}, true},
                        {{"-e", "-f", file}, false},
                        {{"-f", "other", "-f", file}, true},
                        {{"-fx", file}, true},
                        {{"-f"}, false},
                        {{"-"}, false},
                        {{"-e"}, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.arguments[0] + " " + std::to_string(row.arguments.size()));
        seam.clear();
        ASSERT_TRUE(Start(row.arguments));
        ASSERT_NE(nullptr, dialog);
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_EQ(row.opens ? file : "", dialog->PathField()->GetValue().utf8_string());
        EXPECT_EQ(row.opens ? "g" : "", ButtonText(kInputGain));
        EXPECT_EQ(row.opens, dialog->Enable14BitToggle()->GetToggleState());
        // Opening a file from the command line must not count as an edit.
        EXPECT_FALSE(dialog->IsDirty());
        // No host pipe: no pipe-fed port.
        EXPECT_EQ((std::vector<std::string>{"All Ports", "Keys"}), MenuLabels(dialog));
        EXPECT_FALSE(dialog->PipeReaderStarted());
        EXPECT_EQ(0u, seam.seen().size())
            << (seam.seen().empty() ? "" : seam.seen()[0].caption + ": " + seam.seen()[0].text);
        // Every row needs a window of its own, as the next Start runs OnInit again on the same
        // application object.
        Stop();
    }
}

TEST_F(Application, AttachModeLearnsFromTheHostsPipe)
{
    ZCTQPipe writer(pipePath);
    // The writer has to be up before Start: without a host pipe the window gets no pipe-fed port,
    // as the start-up test shows.
    ASSERT_TRUE(writer.Initialize(true));
    ASSERT_TRUE(Start({"-e"}));
    EXPECT_EQ((std::vector<std::string>{"All Ports", "Keys", "Trelliq"}), MenuLabels(dialog));
    ZCTQAGMIDIInPort* port = dialog->PipeFedPort();
    ASSERT_NE(nullptr, port);
    EXPECT_TRUE(port->Active());
    EXPECT_TRUE(port->IsVirtualPort());

    Select(kInputGain);
    Write(writer, {0xB0, 7, 100});
    // 0xB0 is a control change on the first channel, shown as 0, and 7 is the controller. The
    // value 100 does not appear in the text.
    EXPECT_EQ("CC 0/7", ButtonText(kInputGain));

    // Another port chosen: the pipe's records are dropped.
    wxCommandEvent choose(wxEVT_MENU, TQRCEditorDlg::ID_FIRST_PORT_ITEM + 1);
    // The first port item is "All Ports", so the one after it is "Keys".
    dialog->GetEventHandler()->ProcessEvent(choose);
    EXPECT_FALSE(port->Active());
    const uint64_t before = dialog->ReceivedMIDICount();
    const unsigned char record[4] = {0xB0, 9, 1, 0};
    ASSERT_TRUE(writer.Write(record, 4));
    // There is no event to wait for when a record is dropped, so the loop runs for a fixed time
    // and the count is compared afterwards.
    Pump(300);
    EXPECT_EQ(before, dialog->ReceivedMIDICount());

    // The writer goes: one message; device MIDI still learnt.
    seam.Answer(kCaption, wxID_OK, TQDialogSeam::Action(), 0);
    writer.Uninitialize();
    EXPECT_TRUE(PumpUntil([&] { return seam.seen().size() >= 1; }, 20000));
    // Pumped on after the first box, so that a repeated message would be caught by the count of
    // one.
    Pump(200);
    ASSERT_EQ(1u, seam.seen().size()) << seam.seen().back().text;
    EXPECT_EQ(kHostClosed, seam.seen()[0].text);
    EXPECT_NE(0, seam.seen()[0].style & wxICON_ERROR);
    wxCommandEvent all(wxEVT_MENU, TQRCEditorDlg::ID_FIRST_PORT_ITEM);
    dialog->GetEventHandler()->ProcessEvent(all);
    Select(kInputGain);
    Send({{0xB0, 12, 1}});
    EXPECT_EQ("CC 0/12", ButtonText(kInputGain));
    EXPECT_EQ(1u, seam.seen().size());
    Stop(); // joins the ended reader
}

TEST_F(Application, ASilentWriterCountsAsGoneAndExitDoesNotWait)
{
    ASSERT_EQ(0, mkfifo(pipePath.c_str(), 0600));
    // A writer that holds the FIFO open and never writes, not even the keep-alive.
    const int silent = open(pipePath.c_str(), O_RDWR | O_NONBLOCK);
    // Opening for both reading and writing lets open succeed on Linux with no peer yet. It also
    // keeps a write end open, so the window's reader meets silence and not an end of file.
    ASSERT_LE(0, silent);
    seam.Answer(kCaption, wxID_OK, TQDialogSeam::Action(), 0);
    ASSERT_TRUE(Start({"-e"}));
    EXPECT_TRUE(dialog->PipeReaderStarted());
    // The descriptor is still open here, so the message can come only from the silence itself.
    EXPECT_TRUE(PumpUntil([&] { return seam.seen().size() >= 1; }, 30000));
    Pump(100);
    EXPECT_EQ(1u, seam.seen().size());
    Stop();

    // Exit while the reader waits on a live writer: the reader is woken and joined.
    ZCTQPipe writer(pipePath);
    ASSERT_TRUE(writer.Initialize(true));
    seam.clear();
    ASSERT_TRUE(Start({"-e"}));
    ASSERT_TRUE(dialog->PipeReaderStarted());
    Stop();
    // The editor's own exit must not be reported as the host having closed.
    EXPECT_EQ(0u, seam.seen().size()) << seam.seen().back().text;
    close(silent);
}

TEST_F(Application, ADeviceNamedLikeThePipesPortStaysADevice)
{
    // Added before Start, after "Keys", which makes it the second input.
    const int device = TQPortMidiLoopback::AddInput("Trelliq");
    ZCTQPipe writer(pipePath);
    ASSERT_TRUE(writer.Initialize(true));
    ASSERT_TRUE(Start({"-e"}));
    EXPECT_EQ((std::vector<std::string>{"All Ports", "Keys", "Trelliq", "Trelliq"}), MenuLabels(dialog));
    ZCTQAGMIDIInPort* port = dialog->PipeFedPort();
    ASSERT_NE(nullptr, port);
    EXPECT_TRUE(port->IsVirtualPort());
    const std::vector<ZCTQMIDIInPort*>& ports = dialog->PortManager()->InPorts();
    ASSERT_EQ(3u, ports.size());
    // Index 0 is "Keys" and index 1 the device. The names are equal, so only IsVirtualPort and the
    // identity of the object tell the two apart.
    EXPECT_FALSE(ports[1]->IsVirtualPort());
    EXPECT_NE(static_cast<ZCTQMIDIInPort*>(port), ports[1]);
    // Both feed the window.
    Select(kInputGain);
    Write(writer, {0xB0, 7, 100});
    EXPECT_EQ("CC 0/7", ButtonText(kInputGain));
    const uint64_t before = dialog->ReceivedMIDICount();
    TQPortMidiLoopback::WriteShort(device, 0xB0, 8, 1);
    EXPECT_TRUE(PumpUntil([&] { return dialog->ReceivedMIDICount() > before; }, 20000));
    // The command is still selected, so the later message replaces CC 0/7.
    EXPECT_EQ("CC 0/8", ButtonText(kInputGain));
    Stop();
}

TEST_F(Application, MIDIDumpGoesToTheDesktopFolder)
{
    // The user's desktop folder as the desktop's own settings name it.
    setenv("HOME", folder.path().c_str(), 1);
    std::filesystem::create_directories(folder / "Desktop");
    std::filesystem::create_directories(folder / "config");
    // The file lies in the folder that SetUp named as XDG_CONFIG_HOME, and its $HOME resolves to
    // the temporary folder set above. The folder is created first because ofstream does not make
    // directories.
    ASSERT_TRUE(std::ofstream(folder / "config/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
    Open();
    const std::string dump = folder / "Desktop/MIDIData_TQEditor.csv";
    zxZefraV9_7::zxMIDI::ZefraMidiEvent event;
    event.m_message[0] = 0xB1;
    event.m_message[1] = 0x07;
    event.m_message[2] = 0x64;
    // Events are held back until there are a hundred: after 99 no file exists, and the next call
    // writes them all.
    for (int i = 0; i < 99; ++i)
        dialog->DumpMIDIData(event, false);
    EXPECT_FALSE(std::filesystem::exists(dump));
    dialog->DumpMIDIData(event, false);
    // Opens the file afresh on each call, so later additions are seen.
    auto lines = [&]
    {
        std::vector<std::string> all;
        std::ifstream in(dump);
        for (std::string line; std::getline(in, line);)
            all.push_back(line);
        return all;
    };
    std::vector<std::string> written = lines();
    ASSERT_EQ(100u, written.size());
    // The four bytes in hexadecimal, then in decimal: B1 is 177, 07 is 7, 64 is 100. The column
    // before the first comma is left out of the comparison.
    const std::string tail = ", B1076400, 177,7,100,0";
    for (const std::string& line : written)
        ASSERT_EQ(tail, line.substr(line.find(',')));
    dialog->DumpMIDIData(event, false);
    // The true flag writes at once without waiting for a full hundred: the one held event and this
    // one are added to the 100 lines, giving 102.
    dialog->DumpMIDIData(event, true);
    EXPECT_EQ(102u, lines().size());
}

} // namespace

TQ_EDITOR_GUITEST_MAIN(tq_editor_test::gEnvironment)
