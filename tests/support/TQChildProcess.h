// Running a piece of a test in a child process (to give up root, or to set a resource limit that
// must not reach the test program): the child's exit status, or -1 when it did not exit normally.
#pragma once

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

// In the child: gives up root for the nobody user; false when running as root and that fails.
inline bool DropRoot()
{
    return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0);
}

} // namespace tq_test
