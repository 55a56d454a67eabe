// ZCRPCStatusReporter: the one thread that reports every queued command's status to the peer, each
// about every 100 ms (0 while it waits, 1 with the engine's progress while it runs), sends each
// command's final status once when the command goes, and makes the notifier calls handed to it, so
// that whoever drops a command or answers a request never waits for the peer. One thread for all
// commands keeps the link's thread count fixed however many requests wait, and keeps each request's
// reports and answers in order.
#pragma once

#include <stdint.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

class ZCRemoteCommand;
class ZCRPCRemoteControlInterface;

class ZCRPCStatusReporter
{
public:
    // How often each live command's status goes to the peer.
    static constexpr int kIntervalMilliseconds = 100;

    // The reports go out through the link's UpdateStatus; the thread starts at once.
    explicit ZCRPCStatusReporter(ZCRPCRemoteControlInterface& link);
    // Stop().
    ~ZCRPCStatusReporter();
    ZCRPCStatusReporter(const ZCRPCStatusReporter&) = delete;
    ZCRPCStatusReporter& operator=(const ZCRPCStatusReporter&) = delete;

    // Any thread: the command is reported from now on, its first report an interval from now. The
    // ticket to give Remove.
    uint64_t Add(ZCRemoteCommand& command);
    // Any thread, returns at once: the command is no longer reported, and its final status (2 with
    // the value) goes out after everything reported of it, or handed over, before.
    void Remove(uint64_t ticket, long long requestId, int value);
    // Any thread, returns at once: the thread makes the call after every final status and call handed
    // over before it.
    void Post(std::function<void()> call);
    // Sends every final status and call still waiting, then ends the thread; later ones are dropped.
    void Stop();

    // The commands reported, and the final statuses and calls not yet sent (for tests and benchmarks).
    size_t LiveCount();
    size_t WaitingFinalCount();

private:
    typedef std::chrono::steady_clock Clock;
    struct Due
    {
        Clock::time_point at;
        uint64_t ticket;
    };

    void Run();

    ZCRPCRemoteControlInterface& m_Link;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::map<uint64_t, ZCRemoteCommand*> m_Live;
    // In order of their times: every command is due an interval after it was added or last reported.
    std::deque<Due> m_Due;
    std::deque<std::function<void()>> m_Sends; // final statuses and handed-over calls, in order
    uint64_t m_NextTicket = 1;
    bool m_Stopping = false;
    std::thread m_Thread;
};
