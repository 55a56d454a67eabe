// The reporting thread: final statuses and handed-over calls first, then whichever live command is due.
#include "remote/rpc/ZCRPCStatusReporter.h"

#include "remote/rpc/ZCRPCRemoteControlInterface.h"
#include "remote/rpc/ZCRemoteCommand.h"

// Runs one loop that sends to the peer whatever other threads hand it, so they only touch queues
// under the mutex and wake the loop. A command sits in both the live map and the due list under
// one ticket; removal erases only the map entry, and the loop discards the leftover due entry when
// its time comes. The mutex is released around each call to the link.
ZCRPCStatusReporter::ZCRPCStatusReporter(ZCRPCRemoteControlInterface& link) : m_Link(link)
{
    m_Thread = std::thread([this] { Run(); });
}

ZCRPCStatusReporter::~ZCRPCStatusReporter()
{
    Stop();
}

uint64_t ZCRPCStatusReporter::Add(ZCRemoteCommand& command)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Tickets start at 1, so 0 can mean "not registered", which Remove ignores.
    if (m_Stopping)
        return 0;
    const uint64_t ticket = m_NextTicket++;
    m_Live.emplace(ticket, &command);
    const bool wasIdle = m_Due.empty();
    // Due no earlier than any command already waiting, so the list stays in order of time.
    m_Due.push_back({Clock::now() + std::chrono::milliseconds(kIntervalMilliseconds), ticket});
    // With entries already waiting, the thread wakes for an earlier one anyway.
    if (wasIdle)
        m_Wake.notify_one();
    return ticket;
}

void ZCRPCStatusReporter::Remove(uint64_t ticket, long long requestId, int value)
{
    if (ticket == 0)
        return;
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Getting the lock also means Run is not reading the command, so its owner may go on
    // destroying it.
    if (m_Live.erase(ticket) == 0 || m_Stopping)
        return;
    m_Sends.push_back([this, requestId, value]
                      { m_Link.UpdateStatus(requestId, ZCRemoteCommand::kDone, value); });
    m_Wake.notify_one();
}

void ZCRPCStatusReporter::Post(std::function<void()> call)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Stopping)
        return;
    m_Sends.push_back(std::move(call));
    m_Wake.notify_one();
}

void ZCRPCStatusReporter::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopping = true;
        m_Wake.notify_one();
    }
    if (m_Thread.joinable())
        m_Thread.join();
}

size_t ZCRPCStatusReporter::LiveCount()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Live.size();
}

size_t ZCRPCStatusReporter::WaitingFinalCount()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Sends.size();
}

void ZCRPCStatusReporter::Run()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        if (!m_Sends.empty())
        {
            // Moved out and called unlocked: a slow peer would otherwise block Add, Remove and
            // Post.
            const std::function<void()> send = std::move(m_Sends.front());
            m_Sends.pop_front();
            lock.unlock();
            send();
            lock.lock();
            continue;
        }
        // Reached only with no sends left; since none are accepted after stopping, the queue is
        // sure to drain.
        if (m_Stopping)
            return;
        const Clock::time_point now = Clock::now();
        if (!m_Due.empty() && m_Due.front().at <= now)
        {
            const uint64_t ticket = m_Due.front().ticket;
            m_Due.pop_front();
            auto live = m_Live.find(ticket);
            if (live == m_Live.end())
                continue;
            // The command cannot go while the lock is held: its Remove waits for it.
            int status = 0;
            int value = 0;
            long long requestId = 0;
            live->second->ReadStatus(status, value, requestId);
            // Counted from now, not from the missed time: an entry due at 100 ms but reached at
            // 350 is next due at 450, with no burst to catch up.
            m_Due.push_back({now + std::chrono::milliseconds(kIntervalMilliseconds), ticket});
            // A finished command's one final status goes out when it is dropped.
            if (status == ZCRemoteCommand::kDone)
                continue;
            // From here only the copies are used, as the command may be deleted meanwhile. Its
            // final status then queues behind this report.
            lock.unlock();
            if (status == ZCRemoteCommand::kRunning)
                value = m_Link.GetProgressStatus();
            m_Link.UpdateStatus(requestId, status, value);
            lock.lock();
            continue;
        }
        if (m_Due.empty())
            m_Wake.wait(lock);
        else
            m_Wake.wait_until(lock, m_Due.front().at);
    }
}
