// ZCRPCBase: the server of the handler socket and the queue of remote commands that the engine's
// idle pass works off on the main thread, within about 100 ms per pass.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include <RCF/RcfServer.hpp>

#include "foundation/threads/sync/ThreadMutex.h"
#include "remote/rpc/ZCRemoteAction.h"

class ZCRemoteCommand;
class ZCRemoteRequest;

class ZCRPCBase
{
public:
    // A pass ends once more than this many microseconds have gone by (checked after each command).
    static const int kIdleBudgetMicroseconds = 99999;
    // The most requests that wait at once; beyond it a request is refused.
    static constexpr size_t kMaxQueuedCommands = 1000;

    // Makes the server for the socket path; nothing listens before InitializeRPCServer.
    explicit ZCRPCBase(std::string serverSocketPath);
    // Stops the server, then deletes every command still queued or pending.
    virtual ~ZCRPCBase();
    ZCRPCBase(const ZCRPCBase&) = delete;
    ZCRPCBase& operator=(const ZCRPCBase&) = delete;

    virtual void InitializeRPCServer() = 0;
    // Any thread. Takes ownership and starts the command's status reports, or false when the queue
    // already holds kMaxQueuedCommands (the command stays the caller's, nothing was reported of it).
    virtual bool QueueCommand(ZCRemoteCommand* command);
    // Reports a request's status to the peer; nothing here.
    virtual void UpdateStatus(long long requestId, int status, int value);
    // Main thread: runs queued commands in arrival order until the budget is spent (at least one).
    virtual void RetrieveAndProcessCommand();
    virtual int DoIdle();
    // The clock the pass's budget is measured on, in microseconds as zxThread::now counts them (that
    // one when empty): a test gives one that moves as its commands say they took.
    void SetIdleClock(std::function<uint32_t()> clock) { m_IdleClock = std::move(clock); }

    // Offers a value to the queued commands, front to back; true when one took it.
    bool AccumulateCmdValue(long long requestId, const int& value);
    // Main thread: the first pending command of that type is done with the value and deleted.
    void CommandProcessComplete(ZCRemoteAction::RemoteActionType type, int value);
    bool IsRemoteCommandQueueEmpty();
    size_t QueuedCommandCount();
    size_t PendingCommandCount() const { return m_Pending.size(); }

    // The handler socket's path (moved by TQ_RPC_SOCKET_FOLDER when set).
    const std::string& ServerSocketPath() const { return m_ServerSocketPath; }

    void QueueRequest(ZCRemoteRequest* request);
    // Removes every entry of the request and deletes it.
    void RemoveRequest(ZCRemoteRequest* request);

protected:
    RCF::RcfServer& Server() { return *m_Server; }
    // Stops serving: no handler method runs after it returns.
    void StopServer();
    // Deletes every queued command, then every pending one (each reports its final status once).
    void DeleteCommands();

private:
    zxZefraV9_7::zxThread::ThreadMutex m_QueueMutex;
    std::deque<ZCRemoteCommand*> m_Queue;
    std::function<uint32_t()> m_IdleClock;
    std::list<ZCRemoteCommand*> m_Pending; // main thread only
    std::list<ZCRemoteRequest*> m_Requests;
    zxZefraV9_7::zxThread::ThreadMutex m_RequestMutex;
    std::unique_ptr<RCF::RcfInitDeinit> m_InitDeinit;
    std::unique_ptr<RCF::RcfServer> m_Server;
    std::string m_ServerSocketPath;
};
