// A display of the test's own: an Xvfb server started for one test program, so that warping the
// pointer or showing panels never disturbs other GUI tests running at the same time.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// Starts an Xvfb server in the constructor, learns through a pipe which display number it chose,
// and points DISPLAY there for the whole process; the destructor ends the server and reaps it.
// Build it before the toolkit opens its display, and keep it until that use is over.
extern char** environ;

class TQPrivateDisplay
{
public:
    TQPrivateDisplay()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        // A plain pipe() sets no close-on-exec flag, so the child inherits the write end under
        // this same number.
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",  "0",
                              "1280x1024x24", "-nolisten",  "tcp",      "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
        if (::posix_spawnp(&m_Pid, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ) != 0)
            m_Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        std::string number;
        char c;
        // Blocks until the server reports, say, "99" and a newline, which gives ":99". If it exits
        // first, no write end is left open, so the read ends and ok() stays false.
        while (m_Pid > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (!number.empty())
        {
            m_Display = ":" + number;
            ::setenv("DISPLAY", m_Display.c_str(), 1);
            ::unsetenv("WAYLAND_DISPLAY");
        }
    }
    ~TQPrivateDisplay()
    {
        // After a failed spawn this is -1, and kill(-1) would signal every process this user may
        // signal.
        if (m_Pid > 0)
        {
            ::kill(m_Pid, SIGTERM);
            int status = 0;
            ::waitpid(m_Pid, &status, 0);
        }
    }
    TQPrivateDisplay(const TQPrivateDisplay&) = delete;
    TQPrivateDisplay& operator=(const TQPrivateDisplay&) = delete;

    bool ok() const { return !m_Display.empty(); }
    const std::string& name() const { return m_Display; }

private:
    pid_t m_Pid = -1;
    std::string m_Display;
};
