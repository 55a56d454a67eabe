// The life of a queued command: its status thread, its execution and its final report.
#include "remote/rpc/ZCRemoteCommand.h"

#include "foundation/threads/ZUThread.h"
#include "foundation/threads/sync/ZCStMutexLock.h"
#include "remote/rpc/ZCRPCRemoteControlInterface.h"

using namespace zxZefraV9_7;

namespace
{
const int kStatusIntervalMicroseconds = 100000;
}

ZCRemoteCommand::ZCRemoteCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                                 RemoteActionMode mode)
    : m_ActionType(type), m_Status(kQueued), m_Value(0), m_Mode(mode), m_RequestId(requestId), m_RPC(rpc)
{
    m_Thread =
        zxThread::StartThread(&ZCRemoteCommand::StaticThreadFunc, this, zxThread::ThreadPriority_Default);
}

ZCRemoteCommand::~ZCRemoteCommand()
{
    {
        zxThread::ZCStMutexLock lock(m_Mutex);
        if (m_Status != kDone)
        {
            m_Status = kDone;
            m_Value = kDroppedValue;
        }
    }
    if (m_Thread)
    {
        // The thread sends the final status on its way out.
        m_Doorbell.ring();
        zxThread::JoinThread(m_Thread, nullptr);
        zxThread::Close(m_Thread);
    }
}

bool ZCRemoteCommand::Accumulate(long long, const int)
{
    return false;
}

int ZCRemoteCommand::StaticThreadFunc(void* command)
{
    // Not a virtual call: the thread starts while the derived object is still being made.
    return static_cast<ZCRemoteCommand*>(command)->ZCRemoteCommand::ThreadFunc();
}

int ZCRemoteCommand::ThreadFunc()
{
    do
        m_Doorbell.wait_for_ring_internal<false>(kStatusIntervalMicroseconds);
    while (StatusUpdated());
    return 0;
}

bool ZCRemoteCommand::StatusUpdated()
{
    int status;
    int value;
    long long requestId;
    {
        zxThread::ZCStMutexLock lock(m_Mutex);
        status = m_Status;
        value = m_Value;
        requestId = m_RequestId;
    }
    switch (status)
    {
    case kDone:
        m_RPC->UpdateStatus(requestId, kDone, value);
        return false;
    case kRunning:
        m_RPC->UpdateStatus(requestId, kRunning, m_RPC->GetProgressStatus());
        return true;
    default:
        m_RPC->UpdateStatus(requestId, kQueued, value);
        return true;
    }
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
    const int result = m_RPC->ExecuteCommand(command);
    if (loadOrRecall)
    {
        m_RPC->PreventDirtyNotification(false);
        m_RPC->NotifySessionOrSnapshotDirty();
    }
    return result;
}

int ZCRemoteCommand::Finish(int result)
{
    if (m_Mode == kModeFinishOnExecute)
        Complete(result);
    return result;
}
