// The real TQRCEditor program under a display of the test's own: one window with the editor's title,
// its client area 754 x 576; its picture is kept as a test artefact.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <wx/image.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "rceditor/attach/ZCTQPipe.h"
#include "tests/foundation/gui/TQPrivateDisplay.h"
#include "tests/support/TQChildProcess.h"
#include "tests/support/TQTempFolder.h"

namespace
{

// Runs the built editor as a separate process on a private X display and judges it from outside,
// by its windows, output, exit code and saved file. Lines runs a shell command and splits its
// output; ShownWindows turns xdotool's answers into window records, and WaitForWindows repeats
// that until the wanted number appears. SaveScreen and Click work from the position in such a
// record, so it must be recent. The tests set up the display first, then a temporary folder, then
// the editor with that folder as its HOME.
std::vector<std::string> Lines(const std::string& command)
{
    std::vector<std::string> lines;
    if (FILE* out = popen(command.c_str(), "r"))
    {
        char line[512];
        while (fgets(line, sizeof line, out) != nullptr)
        {
            std::string text(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                text.pop_back();
            lines.push_back(text);
        }
        pclose(out);
    }
    return lines;
}

// The named windows of the process that are mapped, each with its size.
struct Shown
{
    // The id stays text because it is just pasted into further xdotool commands. x and y are the
    // window's place on the screen.
    std::string id, name;
    int width = 0, height = 0, x = 0, y = 0;
};

// The search, the names and the geometries come from separate xdotool runs. A window that goes
// away in between yields no name and is left out.
std::vector<Shown> ShownWindows(pid_t pid)
{
    std::vector<Shown> shown;
    for (const std::string& id :
         Lines("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null"))
    {
        Shown w;
        w.id = id;
        const std::vector<std::string> name = Lines("xdotool getwindowname " + id + " 2>/dev/null");
        w.name = name.empty() ? "" : name[0];
        for (const std::string& line : Lines("xdotool getwindowgeometry --shell " + id + " 2>/dev/null"))
        {
            // rfind with position 0 tests whether the line starts with the key: WIDTH=754 passes,
            // and substr(6) leaves 754. Lines with other keys are skipped.
            if (line.rfind("WIDTH=", 0) == 0)
                w.width = std::stoi(line.substr(6));
            else if (line.rfind("HEIGHT=", 0) == 0)
                w.height = std::stoi(line.substr(7));
            else if (line.rfind("X=", 0) == 0)
                w.x = std::stoi(line.substr(2));
            else if (line.rfind("Y=", 0) == 0)
                w.y = std::stoi(line.substr(2));
        }
        if (!w.name.empty())
            shown.push_back(w);
    }
    return shown;
}

bool SaveScreen(const Shown& w, const std::string& path)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    // Copies from the root window, so whatever lies over the rectangle is in the picture too. The
    // rectangle must lie within the screen, or the X server refuses the request.
    XImage* pixels = XGetImage(display, DefaultRootWindow(display), w.x, w.y, unsigned(w.width),
                               unsigned(w.height), AllPlanes, ZPixmap);
    bool saved = false;
    if (pixels != nullptr)
    {
        wxImage image(w.width, w.height);
        for (int y = 0; y < w.height; ++y)
            for (int x = 0; x < w.width; ++x)
            {
                // Takes the pixel as 0xRRGGBB, which the display must use: 0x336699 gives red
                // 0x33, green 0x66 and blue 0x99.
                const unsigned long p = XGetPixel(pixels, x, y);
                image.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            }
        XDestroyImage(pixels);
        // SaveFile needs a registered PNG handler, so the toolkit is started for the rest of this
        // block. AddHandler takes ownership of the handler.
        wxInitializer toolkit; // the image handlers
        wxImage::AddHandler(new wxPNGHandler);
        saved = image.SaveFile(path, wxBITMAP_TYPE_PNG);
    }
    XCloseDisplay(display);
    return saved;
}

TEST(EditorProgram, ShowsOneSkinnedWindow)
{
    TQPrivateDisplay display;
    ASSERT_TRUE(display.ok());
    tq_test::TQTempFolder folder("tq_rceditor_program");
    const pid_t editor =
        tq_test::Spawn({TQ_RCEDITOR_PROGRAM}, {"HOME=" + folder.path(), "XDG_CONFIG_HOME=" + folder.path()},
                       folder / "output.txt");
    ASSERT_GT(editor, 0);
    std::vector<Shown> shown;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Ends early when the editor dies or its first window is 754 wide; a window still at another
    // width is read again. After the time limit the last list goes to the checks below.
    while (std::chrono::steady_clock::now() < end && tq_test::StillRunning(editor))
    {
        shown = ShownWindows(editor);
        if (!shown.empty() && shown[0].width == 754)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Zefra Trelliq - Remote Controller Editor ", shown[0].name);
    EXPECT_EQ(754, shown[0].width);
    EXPECT_EQ(576, shown[0].height);
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the first paint
    std::filesystem::create_directories(TQ_RCEDITOR_ARTEFACTS);
    EXPECT_TRUE(SaveScreen(shown[0], std::string(TQ_RCEDITOR_ARTEFACTS) + "/TQRCEditor.png"));
    ::kill(editor, SIGTERM);
    tq_test::WaitForExit(editor, 30);
}

// Waits until the process shows exactly that many named windows (or ends); the last list seen.
std::vector<Shown> WaitForWindows(pid_t pid, size_t count, int seconds = 60)
{
    std::vector<Shown> shown;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end && tq_test::StillRunning(pid))
    {
        shown = ShownWindows(pid);
        // The count alone could be met by another window, or before the editor has its final
        // width. For a count of 2, widths 754 and 300 end the wait, 300 and 300 do not.
        size_t editorSized = 0;
        for (const Shown& w : shown)
            editorSized += w.width == 754 ? 1 : 0;
        if (shown.size() == count && editorSized >= 1)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return shown;
}

// A file that cannot be opened reads as empty text, so a caller can poll for content without
// checking first that the file is there.
std::string ReadText(const std::string& path)
{
    std::string text;
    if (FILE* in = fopen(path.c_str(), "r"))
    {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, in)) > 0)
            text.append(buffer, n);
        fclose(in);
    }
    return text;
}

// x and y count from the window's top left corner: with the window at 10, 20, the point 158, 307
// is pressed at 168, 327. The position is the recorded one, so a window moved since then is
// missed.
void Click(const Shown& window, int x, int y)
{
    ::system(("xdotool mousemove --sync " + std::to_string(window.x + x) + " " +
              std::to_string(window.y + y) + " click 1 >/dev/null 2>&1")
                 .c_str());
}

TEST(EditorProgram, ASecondEditorEndsWithoutAWindow)
{
    TQPrivateDisplay display;
    ASSERT_TRUE(display.ok());
    tq_test::TQTempFolder folder("tq_rceditor_second");
    const std::vector<std::string> environment = {"HOME=" + folder.path(),
                                                  "XDG_CONFIG_HOME=" + folder.path()};
    const pid_t first = tq_test::Spawn({TQ_RCEDITOR_PROGRAM}, environment, folder / "first.txt");
    ASSERT_GT(first, 0);
    // The second editor starts after the first shows its window, so it is certain which one is
    // already running. Both use the same HOME.
    ASSERT_EQ(1u, WaitForWindows(first, 1).size());
    const pid_t second = tq_test::Spawn({TQ_RCEDITOR_PROGRAM}, environment, folder / "second.txt");
    ASSERT_GT(second, 0);
    EXPECT_NE(0, tq_test::WaitForExit(second, 60));
    EXPECT_NE(std::string::npos,
              ReadText(folder / "second.txt").find("Another program instance is already running, aborting."));
    EXPECT_TRUE(ShownWindows(second).empty());
    EXPECT_EQ(1u, ShownWindows(first).size());
    ::kill(first, SIGTERM);
    tq_test::WaitForExit(first, 30);
}

TEST(EditorProgram, AttachModeLearnsSavesAndTellsWhenTheHostHasGone)
{
    TQPrivateDisplay display;
    ASSERT_TRUE(display.ok());
    tq_test::TQTempFolder folder("tq_rceditor_attach");
    const std::string mapping = folder / "Mapping.tqrc";
    {
        // The file starts with no commands, so a command found in it later was put there by the
        // editor.
        std::FILE* out = fopen(mapping.c_str(), "w");
        ASSERT_NE(nullptr, out);
        fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TrelliqRemoteControl><FileVersion>1.0.0.0"
              "</FileVersion><Enable14BitCC>0</Enable14BitCC><Commands><NumberOfCommands>0</NumberOfCommands>"
              "</Commands></TrelliqRemoteControl>\n",
              out);
        fclose(out);
    }
    const std::string pipePath = folder / "Trelliq";
    // Held by pointer so that reset() can end the host's side at a chosen moment. The pipe is set
    // up before the editor starts, which gets the same path in TQ_ATTACH_PIPE.
    std::unique_ptr<ZCTQPipe> writer(new ZCTQPipe(pipePath));
    ASSERT_TRUE(writer->Initialize(true));
    const pid_t editor = tq_test::Spawn(
        {TQ_RCEDITOR_PROGRAM, "-f", mapping, "-e"},
        {"HOME=" + folder.path(), "XDG_CONFIG_HOME=" + folder.path(), "TQ_ATTACH_PIPE=" + pipePath},
        folder / "output.txt");
    ASSERT_GT(editor, 0);
    std::vector<Shown> shown = WaitForWindows(editor, 1);
    ASSERT_EQ(1u, shown.size());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::system(("xdotool windowfocus --sync " + shown[0].id + " >/dev/null 2>&1").c_str());
    // "Next Snapshot", then Control Change 85 from the host.
    Click(shown[0], 138 + 20, 297 + 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // 0xB0 is Control Change on the first channel, 85 the controller and 127 its value. 85 is
    // 0x55, the number looked for in the saved file.
    const unsigned char record[4] = {0xB0, 85, 127, 0};
    ASSERT_TRUE(writer->Write(record, 4));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    // Save (the document is titled: no panel).
    Click(shown[0], 353 + 154 + 20, 539 + 9);
    // The editor saves in its own process, so the click can return before the file is written. The
    // loop ends when the name appears or after 30 seconds, and the checks below decide.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end &&
           ReadText(mapping).find("Recall Next Snapshot") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string saved = ReadText(mapping);
    EXPECT_NE(std::string::npos, saved.find("<Name>Recall Next Snapshot</Name>"));
    EXPECT_NE(std::string::npos, saved.find("<Number>0x55</Number>"));

    // The host goes: one message box besides the window.
    writer.reset();
    shown = WaitForWindows(editor, 2);
    ASSERT_EQ(2u, shown.size());
    // WaitForWindows stops at the first sight of two windows. These four seconds give a repeated
    // message time to open another box, which the next count would show.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    EXPECT_EQ(2u, ShownWindows(editor).size()) << "exactly one box";
    for (const Shown& w : shown)
        if (w.width != 754)
            ::system(("xdotool windowfocus --sync " + w.id + " key Return >/dev/null 2>&1").c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    shown = WaitForWindows(editor, 1);
    ASSERT_EQ(1u, shown.size());
    // Exit ends the editor at once.
    Click(shown[0], 353 + 308 + 20, 539 + 9);
    // The editor ends by itself here, without SIGTERM, and must report success.
    EXPECT_EQ(0, tq_test::WaitForExit(editor, 60));
}

} // namespace
