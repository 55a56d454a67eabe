// xdotool started with posix_spawnp on an argument vector, waited for to its end.
#include "tests/support/TQXdotool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

extern char** environ;

namespace tq_test
{

namespace
{

// Starts xdotool with its standard output on `output` (or /dev/null for -1) and its errors
// nowhere: the child, or -1 when it could not start.
pid_t Start(const std::vector<std::string>& arguments, int output)
{
    std::vector<char*> argv;
    std::string program = "xdotool";
    argv.push_back(&program[0]);
    std::vector<std::string> copies(arguments);
    for (std::string& argument : copies)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (output < 0)
        ::posix_spawn_file_actions_adddup2(&actions, 2, 1);
    else
        ::posix_spawn_file_actions_adddup2(&actions, output, 1);
    pid_t child = 0;
    const int started = ::posix_spawnp(&child, "xdotool", &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    return started == 0 ? child : -1;
}

// Waits for the child: its exit status, -1 when it did not exit.
int Wait(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

int Xdotool(const std::vector<std::string>& arguments)
{
    // What it prints goes nowhere: the tests read its effects, not its words.
    const pid_t child = Start(arguments, -1);
    return child < 0 ? -1 : Wait(child);
}

int XdotoolWords(const std::string& words)
{
    std::istringstream in(words);
    std::vector<std::string> arguments;
    for (std::string word; in >> word;)
        arguments.push_back(word);
    return Xdotool(arguments);
}

std::vector<std::string> XdotoolLines(const std::vector<std::string>& arguments)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return {};
    // The child's copy of the write end is made by dup2, which clears close-on-exec on it alone.
    const pid_t child = Start(arguments, pipe[1]);
    ::close(pipe[1]);
    std::string text;
    char buffer[4096];
    for (;;)
    {
        const ssize_t got = ::read(pipe[0], buffer, sizeof buffer);
        if (got > 0)
            text.append(buffer, static_cast<size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close(pipe[0]);
    if (child < 0)
        return {};
    Wait(child);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace tq_test
