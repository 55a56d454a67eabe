// ZCRPCRemoteControlInterface: the RPC front end of remote control. It serves I_ZCRPCHandler on the
// handler socket (every method but InitNotifier queues a command and returns at once), keeps a
// client of the peer's I_ZCRPCNotifier on the notifier socket, and runs the queued commands from the
// engine's idle pass. Both socket paths move into $TQ_RPC_SOCKET_FOLDER when that is set.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engineapi/TQCTypes.h"
#include "foundation/threads/sync/ThreadMutex.h"
#include "remote/command/ZCGenericRemoteControlInterface.h"
#include "remote/rpc/I_ZCRPCHandler.h"
#include "remote/rpc/I_ZCRPCNotifier.h"
#include "remote/rpc/ZCRPCBase.h"
#include "remote/rpc/ZCRPCStatusReporter.h"

class ZCRPCRemoteControlInterface : public ZCGenericRemoteControlInterface,
                                    public ZCRPCBase,
                                    public I_ZCRPCHandler
{
public:
    static const char* const kServerSocketPath;   // "/tmp/com.zefra.LibToTrelilqPipe"
    static const char* const kNotifierSocketPath; // "/tmp/com.zefra.TrelilqToLibPipe"
    static const size_t kMaxMessageLength = 102400;

    // Starts serving the handler socket, makes the notifier client and sends TrelliqRPCInitialized
    // (a failure there is logged and start-up goes on). Throws RCF::Exception when the server cannot
    // start (logged first, naming the path), or the int 2 (TQ_ERROR_CODES) when no notifier client
    // can be made.
    explicit ZCRPCRemoteControlInterface(ZCGenericRemoteControlClient* client);
    // Stops the server, completes a pending shut-down with 0, drops the other commands (each request
    // is reported done once), then lets go of the notifier client.
    ~ZCRPCRemoteControlInterface() override;

    // The link has no ports and no settings.
    int SetRemoteControlParams(const void* settings, void* problems) override;
    int ValidateRemoteControlParams() override;
    // Runs queued commands for one idle pass (main thread); 0.
    int DoIdle() override;
    int GetNumberOfPorts() override;
    std::vector<std::string> GetPortsList() override;
    int SetPortStatus(const std::string& name, bool active) override;
    int GetPortStatus(const std::string& name, bool& active) override;

    void InitializeRPCServer() override;

    // The handler methods (the kit's server thread).
#define TQ_ZCRPC_HANDLER_OVERRIDE(name, params, args) void name params override;
    TQ_ZCRPC_HANDLER_METHODS(TQ_ZCRPC_HANDLER_OVERRIDE)
#undef TQ_ZCRPC_HANDLER_OVERRIDE

    // The senders: one notifier call each, one at a time across threads; a failure is logged and
    // dropped. Once a call has timed out the peer's notifier counts as gone: later calls fail at once,
    // unlogged (the time-out is logged once), until the peer calls InitNotifier again.
    void UpdateStatus(long long requestId, int status, int value) override;
    void TrelliqRPCInitialized();
    // Asks the engine for both dirty flags and sends them, unless dirty reports are held back.
    void NotifySessionOrSnapshotDirty();
    void NotifySessionOrSnapshotDirty(bool sessionDirty, bool snapshotDirty);
    void NotifyRemoteOperation(int operation, int value);
    void NotifyProgress(int progress);
    void NotifyVXSStatus(bool status);
    void NotifyAudioStatus(bool status);
    void NotifySyncStatus(int status);
    void NotifyIOBoxStatus(bool status);
    void GiveRackName(long long requestId, const std::string& name);
    void GiveSnapshotName(long long requestId, const std::string& name);
    void GiveListOfSnapshots(long long requestId, ZCTQ_OCCUPIED_SNAPSHOTS& snapshots);
    void GiveRackType(long long requestId, int value);
    void GiveMirroringMode(long long requestId, int mode);
    void NotifyDAWStatus(bool status);
    void NotifyMirrorStatus(const std::string& mirror, int status);
    void GiveInventoryInfos(long long requestId, ZSVXInventoryInfo& inventory);
    void GiveCPUUsage(long long requestId, int usage);
    void GiveSampleRate(long long requestId, int rate);
    void GiveClockSourceTypes(long long requestId, const std::string& types);
    void GiveIOMPath(long long requestId, const std::string& path);

    void PreventDirtyNotification(bool prevent);
    // The engine's progress of the operation in hand (any thread).
    int GetProgressStatus();
    // The GUI refused a remote command: a refused shut-down (0x80000052) is done with 51.
    void RemoteCommandAborted(int code);
    // Writes a line through the engine's log (level 1 information, 3 error).
    void Log(int level, const char* text, int line);

    // The thread that reports the status of every queued command.
    ZCRPCStatusReporter& StatusReporter()
    {
        return m_Reporter;
    }
    // Queues a command made by a handler method; when the queue is full the command is deleted
    // unreported, the refusal logged (once until the queue takes requests again) and thrown to the peer
    // as the kit's RcfError_ServerBusy.
    void Queue(ZCRemoteCommand* command);
    // Whether the notifier counts as gone since a call timed out.
    bool IsNotifierGone();

private:
    // Sends the call, or hands it to the reporting thread when the idle pass's thread makes it.
    template <class Call> void CallNotifier(const char* failedText, Call call, bool kitErrorText = false);
    template <class Call> void SendToNotifier(const char* failedText, const Call& call, bool kitErrorText);
    // Under the notifier mutex: the client InitNotifier made last replaces the one in use.
    void TakeNewNotifier();

    std::unique_ptr<RcfClient<I_ZCRPCNotifier>> m_Notifier;
    zxZefraV9_7::zxThread::ThreadMutex m_NotifierMutex;
    bool m_PreventDirtyNotification;
    bool m_NotifierGone = false; // under the notifier mutex
    // InitNotifier leaves its client here rather than wait for a call in progress on the old one.
    zxZefraV9_7::zxThread::ThreadMutex m_NewNotifierMutex;
    std::unique_ptr<RcfClient<I_ZCRPCNotifier>> m_NewNotifier;
    bool m_HasNewNotifier = false;
    // The thread running the idle pass's commands while it does; none otherwise.
    std::atomic<std::thread::id> m_IdleThread{std::thread::id()};
    // Requests refused since the queue was last found full (the server thread).
    size_t m_Refused = 0;
    // Last: it is stopped before the notifier client goes.
    ZCRPCStatusReporter m_Reporter;
};
