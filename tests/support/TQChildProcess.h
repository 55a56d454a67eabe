// Running a piece of a test in a child process (to give up root, or to set a resource limit that
// must not reach the test program): the child's exit status, or -1 when it did not exit normally; and
// a child started to be killed at a moment of the test's choosing.
#pragma once

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Starts body in a child process that ends when body returns (or on its own): the child's id, -1
// when no child could be made. Pair it with KillChild.
template <class Body> pid_t StartChild(Body body)
{
    pid_t child = ::fork();
    if (child == 0)
    {
        body();
        ::_exit(0);
    }
    return child;
}

// Ends the child with SIGKILL (one that has ended already is only reaped).
inline void KillChild(pid_t child)
{
    if (child <= 0)
        return;
    ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
}

// In the child: gives up root for the nobody user; false when running as root and that fails.
inline bool DropRoot()
{
    return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0);
}

} // namespace tq_test
