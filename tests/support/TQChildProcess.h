// Running a piece of a test in a child process (to give up root, or to set a resource limit that
// must not reach the test program): the child's exit status, or -1 when it did not exit normally.
// Also whole programs: started with arguments and extra environment, their output into a file, and
// their end awaited.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tq_test
{

template <class Body> int InChild(Body body)
{
    pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// In the child: gives up root for the nobody user; false when running as root and that fails.
inline bool DropRoot()
{
    return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0);
}

// Starts the program with the arguments (argv[0] is the program's path), this process's environment
// with the NAME=VALUE entries added or replaced, standard output and error appended to the output
// file (when given). The child's process id, or -1.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                   const std::string& output = std::string())
{
    std::vector<std::string> env(environment);
    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry(*e);
        bool replaced = false;
        for (const std::string& mine : environment)
            replaced = replaced || mine.substr(0, mine.find('=') + 1) == entry.substr(0, entry.find('=') + 1);
        if (!replaced)
            env.push_back(entry);
    }
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!output.empty())
    {
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    pid_t child = -1;
    if (::posix_spawn(&child, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
        child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// The child's exit status once it ends; -1 when it was ended by a signal, and (killed first) when it
// outlives the safety limit, which only a hung program reaches.
inline int WaitForExit(pid_t child, int limitSeconds = 300)
{
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    for (;;)
    {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0)
            return -1;
        if (std::chrono::steady_clock::now() > end)
        {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// True while the child has not ended (it is not reaped here).
inline bool StillRunning(pid_t child)
{
    siginfo_t info;
    info.si_pid = 0;
    return ::waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

} // namespace tq_test
