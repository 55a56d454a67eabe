// ZCRemoteCommand: one queued request of the RPC peer. It keeps the request id and its arguments,
// has its status reported to the peer by the link's status reporter about every 100 ms once it is
// queued (0 queued, 1 running with the engine's progress, once 2 with the result), and runs on the
// main thread when the link's idle pass reaches it. A command destroyed before it finished reports 2
// with -2.
#pragma once

#include <stdint.h>

#include "engineapi/TQCTypes.h"
#include "foundation/threads/sync/ThreadMutex.h"
#include "remote/rpc/ZCRemoteAction.h"

class ZCRPCRemoteControlInterface;

class ZCRemoteCommand : public ZCRemoteAction
{
public:
    enum Status : int
    {
        kQueued = 0,
        kRunning = 1,
        kDone = 2
    };
    // The value of a command destroyed before it finished.
    static const int kDroppedValue = -2;

    // Nothing is reported of the command before StartReports.
    ZCRemoteCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                    RemoteActionMode mode = kModeFinishOnExecute);
    ~ZCRemoteCommand() override;
    ZCRemoteCommand(const ZCRemoteCommand&) = delete;
    ZCRemoteCommand& operator=(const ZCRemoteCommand&) = delete;

    // Main thread: hands the request to the GUI, sends a query's answer; the GUI's result.
    virtual int Execute() = 0;
    // Offered a later request's value while queued (the link's server thread); true when taken.
    virtual bool Accumulate(long long requestId, const int value);
    // The link queued the command: its status goes to the peer from now on, and its final status
    // when it is destroyed.
    void StartReports();
    // Status, value and request id, read together.
    void ReadStatus(int& status, int& value, long long& requestId);

    RemoteActionType ActionType() const { return m_ActionType; }
    RemoteActionMode Mode() const { return m_Mode; }
    int CurrentStatus();
    int CurrentValue();
    long long RequestId();
    // Done with that value (the link completing a pending command).
    void Complete(int value);

protected:
    ZCRPCRemoteControlInterface& Link() const { return *m_RPC; }
    // Status 1, then the command to the GUI through the link (loads and recalls hold back the dirty
    // report while they run and send one after); the GUI's result.
    int Run(TQRemoteCommandCode code, intptr_t data, bool loadOrRecall = false);
    // In mode 1 the command is done with the result; returns the result.
    int Finish(int result);
    // Takes over a later request (merging); the earlier one is returned.
    long long ReplaceRequestId(long long requestId);

private:
    RemoteActionType m_ActionType;
    int m_Status;
    int m_Value;
    RemoteActionMode m_Mode;
    long long m_RequestId;
    ZCRPCRemoteControlInterface* m_RPC;
    zxZefraV9_7::zxThread::ThreadMutex m_Mutex;
    uint64_t m_ReportTicket = 0; // 0 while the status reporter does not know the command
};
