// SIGPIPE blocked on the calling thread around libjack's calls.
#include "platform/coreaudio/JackPipeGuard.h"

#include <errno.h>
#include <pthread.h>
#include <time.h>

namespace tq_coreaudio
{

JackPipeGuard::JackPipeGuard()
{
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &mPrevious);
    mWasBlocked = sigismember(&mPrevious, SIGPIPE) == 1;
}

JackPipeGuard::~JackPipeGuard()
{
    if (mWasBlocked)
        return; // an outer guard (or the thread itself) keeps it blocked and takes what is pending
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    const struct timespec now = {0, 0};
    for (;;)
    {
        sigset_t pending;
        if (sigpending(&pending) != 0 || sigismember(&pending, SIGPIPE) != 1)
            break;
        if (sigtimedwait(&pipe, nullptr, &now) < 0 && errno != EINTR)
            break;
    }
    pthread_sigmask(SIG_SETMASK, &mPrevious, nullptr);
}

} // namespace tq_coreaudio
