// The life of a queued command: its reports, its execution and its final status.
#include "remote/rpc/ZCRemoteCommand.h"

#include "foundation/threads/sync/ZCStMutexLock.h"
#include "remote/rpc/ZCRPCRemoteControlInterface.h"

using namespace zxZefraV9_7;

// Keeps a request's status, value and id under a mutex, so that the reporting thread can read them
// while the command executes on another. StartReports registers the command, Run marks it running
// and passes it to the link, and Finish or Complete records the result. The destructor hands over
// the last status.
ZCRemoteCommand::ZCRemoteCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                                 RemoteActionMode mode)
    : m_ActionType(type), m_Status(kQueued), m_Value(0), m_Mode(mode), m_RequestId(requestId), m_RPC(rpc)
{
}

ZCRemoteCommand::~ZCRemoteCommand()
{
    long long requestId;
    int value;
    {
        zxThread::ZCStMutexLock lock(m_Mutex);
        // A completed command keeps its value; one dropped while queued or running becomes done
        // with kDroppedValue.
        if (m_Status != kDone)
        {
            m_Status = kDone;
            m_Value = kDroppedValue;
        }
        // Copied so that the lock is free before Remove: the reporter holds its own mutex while
        // ReadStatus takes this one, and the opposite order here could deadlock.
        requestId = m_RequestId;
        value = m_Value;
    }
    // The reporter sends the final status; nobody waits for the peer here.
    if (m_ReportTicket != 0)
        m_RPC->StatusReporter().Remove(m_ReportTicket, requestId, value);
}

bool ZCRemoteCommand::Accumulate(long long, const int)
{
    return false;
}

void ZCRemoteCommand::StartReports()
{
    if (m_ReportTicket == 0)
        m_ReportTicket = m_RPC->StatusReporter().Add(*this);
}

void ZCRemoteCommand::ReadStatus(int& status, int& value, long long& requestId)
{
    zxThread::ZCStMutexLock lock(m_Mutex);
    status = m_Status;
    value = m_Value;
    requestId = m_RequestId;
}

int ZCRemoteCommand::CurrentStatus()
{
    zxThread::ZCStMutexLock lock(m_Mutex);
    return m_Status;
}

int ZCRemoteCommand::CurrentValue()
{
    zxThread::ZCStMutexLock lock(m_Mutex);
    return m_Value;
}

long long ZCRemoteCommand::RequestId()
{
    zxThread::ZCStMutexLock lock(m_Mutex);
    return m_RequestId;
}

// Sends nothing itself: the reporter skips done commands, and the value goes out on destruction.
void ZCRemoteCommand::Complete(int value)
{
    zxThread::ZCStMutexLock lock(m_Mutex);
    m_Status = kDone;
    m_Value = value;
}

long long ZCRemoteCommand::ReplaceRequestId(long long requestId)
{
    zxThread::ZCStMutexLock lock(m_Mutex);
    const long long earlier = m_RequestId;
    // A report already read may still go out under the earlier id.
    m_RequestId = requestId;
    return earlier;
}

int ZCRemoteCommand::Run(TQRemoteCommandCode code, intptr_t data, bool loadOrRecall)
{
    {
        zxThread::ZCStMutexLock lock(m_Mutex);
        m_Status = kRunning;
    }
    ZCTQ_REMOTECONTROL_COMMAND command{};
    command.commandCode = code;
    command.commandData = data;
    if (loadOrRecall)
        m_RPC->PreventDirtyNotification(true);
    // Called without the lock, or ReadStatus would stall the reporter for the whole execution.
    const int result = m_RPC->ExecuteCommand(command);
    if (loadOrRecall)
    {
        // The hold must be lifted first, or the dirty flags would not be sent.
        m_RPC->PreventDirtyNotification(false);
        m_RPC->NotifySessionOrSnapshotDirty();
    }
    return result;
}

int ZCRemoteCommand::Finish(int result)
{
    // In kModePending the command stays running, whatever the result, until Complete is called.
    if (m_Mode == kModeFinishOnExecute)
        Complete(result);
    return result;
}
