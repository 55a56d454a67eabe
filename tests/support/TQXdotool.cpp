// xdotool started with posix_spawnp on an argument vector, waited for to its end.
#include "tests/support/TQXdotool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <sstream>

extern char** environ;

namespace tq_test
{

int Xdotool(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    std::string program = "xdotool";
    argv.push_back(&program[0]);
    std::vector<std::string> copies(arguments);
    for (std::string& argument : copies)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    // What it prints goes nowhere: the tests read its effects, not its words.
    posix_spawn_file_actions_t quiet;
    ::posix_spawn_file_actions_init(&quiet);
    ::posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_adddup2(&quiet, 1, 2);
    pid_t child = 0;
    const int started = ::posix_spawnp(&child, "xdotool", &quiet, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&quiet);
    if (started != 0)
        return -1;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int XdotoolWords(const std::string& words)
{
    std::istringstream in(words);
    std::vector<std::string> arguments;
    for (std::string word; in >> word;)
        arguments.push_back(word);
    return Xdotool(arguments);
}

} // namespace tq_test
