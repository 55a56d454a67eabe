// The command queue, the pending list and the idle pass that works them off.
#include "remote/rpc/ZCRPCBase.h"

#include <algorithm>

#include "foundation/threads/ZUThread.h"
#include "foundation/threads/sync/ZCStMutexLock.h"
#include "remote/rpc/ZCRemoteCommand.h"
#include "remote/rpc/ZCRemoteRequest.h"

using namespace zxZefraV9_7;

// Holds commands that arrive on the handler socket until the main thread can run them. Server
// threads append to m_Queue under m_QueueMutex; the idle pass takes commands from the front, runs
// them, and either deletes them or parks them in m_Pending until CommandProcessComplete reports
// their action done. The RCF set-up object is made before the server and released after it,
// because the server depends on it.
ZCRPCBase::ZCRPCBase(std::string serverSocketPath)
    : m_InitDeinit(new RCF::RcfInitDeinit()),
      m_Server(new RCF::RcfServer(RCF::UnixLocalEndpoint(serverSocketPath))),
      m_ServerSocketPath(m_Server->getPath())
{
}

ZCRPCBase::~ZCRPCBase()
{
    StopServer();
    DeleteCommands();
    m_Server.reset();
    m_InitDeinit.reset();
}

void ZCRPCBase::StopServer()
{
    if (m_Server)
        m_Server->stop();
}

void ZCRPCBase::DeleteCommands()
{
    std::deque<ZCRemoteCommand*> queued;
    {
        zxThread::ZCStMutexLock lock(m_QueueMutex);
        queued.swap(m_Queue);
    }
    // Deleted outside the lock, because deleting a command can send its final status.
    for (ZCRemoteCommand* command : queued)
        delete command;
    std::list<ZCRemoteCommand*> pending;
    pending.swap(m_Pending);
    for (ZCRemoteCommand* command : pending)
        delete command;
}

bool ZCRPCBase::QueueCommand(ZCRemoteCommand* command)
{
    zxThread::ZCStMutexLock lock(m_QueueMutex);
    if (m_Queue.size() >= kMaxQueuedCommands)
        return false;
    m_Queue.push_back(command);
    // Still under the lock, so the idle pass cannot take, run and delete the command before its
    // reports have started.
    command->StartReports();
    return true;
}

void ZCRPCBase::UpdateStatus(long long, int, int) {}

void ZCRPCBase::RetrieveAndProcessCommand()
{
    auto now = [this] { return m_IdleClock ? m_IdleClock() : zxThread::now(); };
    const uint32_t start = now();
    for (;;)
    {
        ZCRemoteCommand* command = nullptr;
        {
            zxThread::ZCStMutexLock lock(m_QueueMutex);
            if (m_Queue.empty())
                return;
            command = m_Queue.front();
            m_Queue.pop_front();
        }
        // Runs unlocked, so requests can arrive meanwhile. Until it returns, the command is in
        // neither list.
        command->Execute();
        if (command->Mode() == ZCRemoteAction::kModeFinishOnExecute)
            delete command;
        else
            m_Pending.push_back(command);
        // With two commands of 60000 microseconds each, the first leaves the pass running and the
        // second ends it at 120000.
        if (zxThread::ElapsedMicroseconds(start, now()) > kIdleBudgetMicroseconds)
            return;
    }
}

int ZCRPCBase::DoIdle()
{
    RetrieveAndProcessCommand();
    return 0;
}

bool ZCRPCBase::AccumulateCmdValue(long long requestId, const int& value)
{
    zxThread::ZCStMutexLock lock(m_QueueMutex);
    // A command the idle pass has already taken is no longer here and gets no value.
    for (ZCRemoteCommand* command : m_Queue)
        if (command->Accumulate(requestId, value))
            return true;
    return false;
}

void ZCRPCBase::CommandProcessComplete(ZCRemoteAction::RemoteActionType type, int value)
{
    auto found = std::find_if(m_Pending.begin(), m_Pending.end(),
                              [type](ZCRemoteCommand* command) { return command->ActionType() == type; });
    if (found == m_Pending.end())
        return;
    ZCRemoteCommand* command = *found;
    // Taken out first, so a nested completion cannot find this command again.
    m_Pending.erase(found);
    command->Complete(value);
    delete command;
}

bool ZCRPCBase::IsRemoteCommandQueueEmpty()
{
    zxThread::ZCStMutexLock lock(m_QueueMutex);
    return m_Queue.empty();
}

size_t ZCRPCBase::QueuedCommandCount()
{
    zxThread::ZCStMutexLock lock(m_QueueMutex);
    return m_Queue.size();
}

void ZCRPCBase::QueueRequest(ZCRemoteRequest* request)
{
    zxThread::ZCStMutexLock lock(m_RequestMutex);
    m_Requests.push_back(request);
}

void ZCRPCBase::RemoveRequest(ZCRemoteRequest* request)
{
    {
        zxThread::ZCStMutexLock lock(m_RequestMutex);
        m_Requests.remove(request);
    }
    delete request;
}
