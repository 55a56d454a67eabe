// Driving the real TQRCEditor program from a test: its shown windows as xdotool finds them, waiting
// for a number of them, clicks at points of a window, and whole files read back.
#pragma once

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TQChildProcess.h"
#include "tests/support/TQXdotool.h"

namespace tq_editor_program
{

// The named windows of the process that are mapped, each with its size.
struct Shown
{
    std::string id, name;
    int width = 0, height = 0, x = 0, y = 0;
};

inline std::vector<Shown> ShownWindows(pid_t pid)
{
    std::vector<Shown> shown;
    for (const std::string& id :
         tq_test::XdotoolLines({"search", "--onlyvisible", "--pid", std::to_string(pid)}))
    {
        Shown w;
        w.id = id;
        const std::vector<std::string> name = tq_test::XdotoolLines({"getwindowname", id});
        w.name = name.empty() ? "" : name[0];
        for (const std::string& line : tq_test::XdotoolLines({"getwindowgeometry", "--shell", id}))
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

// Waits until the process shows exactly that many named windows, one of them the editor's (or ends);
// the last list seen.
inline std::vector<Shown> WaitForWindows(pid_t pid, size_t count, int seconds = 60)
{
    std::vector<Shown> shown;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end && tq_test::StillRunning(pid))
    {
        shown = ShownWindows(pid);
        size_t editorSized = 0;
        for (const Shown& w : shown)
            editorSized += w.width == 754 ? 1 : 0;
        if (shown.size() == count && editorSized >= 1)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return shown;
}

// The whole file; empty when it cannot be read.
inline std::string ReadText(const std::string& path)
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

// A click of the first button at that point of the window.
inline void Click(const Shown& window, int x, int y)
{
    tq_test::Xdotool(
        {"mousemove", "--sync", std::to_string(window.x + x), std::to_string(window.y + y), "click", "1"});
}

} // namespace tq_editor_program
