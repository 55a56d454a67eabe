// Keeps SIGPIPE from ending the process while a thread of ours is inside libjack. libjack sends its
// requests to the server with plain writes on a socket: one made after the server has gone and
// before libjack has noticed (an opening that registers ports while the server is being killed, a
// close or a disconnection racing the server's end) raises SIGPIPE in the writing thread, whose
// default action ends the program. With the signal blocked the write fails with EPIPE instead,
// which libjack reports as a failed call. Threads libjack starts inside a guard (its notification
// and process threads) keep the signal blocked for their whole life; the guard's own thread takes a
// SIGPIPE left pending before its mask is restored.
#pragma once

#include <signal.h>

namespace tq_coreaudio
{

class JackPipeGuard
{
public:
    JackPipeGuard();
    ~JackPipeGuard();
    JackPipeGuard(const JackPipeGuard&) = delete;
    JackPipeGuard& operator=(const JackPipeGuard&) = delete;

private:
    sigset_t mPrevious;
    bool mWasBlocked = false;
};

} // namespace tq_coreaudio
