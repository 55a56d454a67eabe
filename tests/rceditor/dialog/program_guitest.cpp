// The real TQRCEditor program under a display of the test's own: one window with the editor's title,
// its client area 754 x 576 (its picture is kept as a test artefact); a second editor ends without one.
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

#include "tests/rceditor/TQEditorProgram.h"
#include "tests/support/TQPrivateDisplay.h"
#include "tests/support/TQChildProcess.h"
#include "tests/support/TQTempFolder.h"

using namespace tq_editor_program;

namespace
{

// Runs the built editor as a child process on a private X display and judges it from outside, by
// its windows, exit code and captured output. Both tests make the display and a temporary home
// folder before they spawn the program, and end with SIGTERM and a wait, so the child is gone
// before its folder and display. SaveScreen copies the window's rectangle from the root window
// into a PNG, so it needs a window that is still shown and already painted.
bool SaveScreen(const Shown& w, const std::string& path)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    // The root window is the source, so x and y count from the screen's corner, and anything lying
    // over the window is in the picture too.
    XImage* pixels = XGetImage(display, DefaultRootWindow(display), w.x, w.y, unsigned(w.width),
                               unsigned(w.height), AllPlanes, ZPixmap);
    bool saved = false;
    if (pixels != nullptr)
    {
        wxImage image(w.width, w.height);
        for (int y = 0; y < w.height; ++y)
            for (int x = 0; x < w.width; ++x)
            {
                const unsigned long p = XGetPixel(pixels, x, y);
                // The pixel is taken as 0xRRGGBB: 0x336699 gives red 51, green 102 and blue 153.
                image.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            }
        XDestroyImage(pixels);
        wxInitializer toolkit; // the image handlers
        // wxImage owns the handler from here on and deletes it itself; without it SaveFile could
        // not write a PNG.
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
    // Three things end the wait: a first window 754 wide, the editor's own end, or 60 seconds. The
    // last list is kept, so the checks below report what was really there.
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

TEST(EditorProgram, ASecondEditorEndsWithoutAWindow)
{
    TQPrivateDisplay display;
    ASSERT_TRUE(display.ok());
    tq_test::TQTempFolder folder("tq_rceditor_second");
    const std::vector<std::string> environment = {"HOME=" + folder.path(),
                                                  "XDG_CONFIG_HOME=" + folder.path()};
    const pid_t first = tq_test::Spawn({TQ_RCEDITOR_PROGRAM}, environment, folder / "first.txt");
    ASSERT_GT(first, 0);
    // The first editor must have its window before the second is started, or either of the two
    // could be the one that gives up.
    ASSERT_EQ(1u, WaitForWindows(first, 1).size());
    const pid_t second = tq_test::Spawn({TQ_RCEDITOR_PROGRAM}, environment, folder / "second.txt");
    ASSERT_GT(second, 0);
    EXPECT_NE(0, tq_test::WaitForExit(second, 60));
    EXPECT_NE(std::string::npos,
              ReadText(folder / "second.txt").find("Another program instance is already running, aborting."));
    EXPECT_TRUE(ShownWindows(second).empty());
    // The refused start must leave the first editor's window as it was.
    EXPECT_EQ(1u, ShownWindows(first).size());
    ::kill(first, SIGTERM);
    tq_test::WaitForExit(first, 30);
}

} // namespace
