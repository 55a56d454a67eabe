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

#include "tests/foundation/gui/TQPrivateDisplay.h"
#include "tests/support/TQChildProcess.h"
#include "tests/support/TQTempFolder.h"

namespace
{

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
    std::string id, name;
    int width = 0, height = 0, x = 0, y = 0;
};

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
                image.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            }
        XDestroyImage(pixels);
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

} // namespace
