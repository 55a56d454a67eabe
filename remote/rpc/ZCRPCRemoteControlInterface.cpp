// The RPC front end: start-up and release of the link, the handler methods and the senders.
#include "remote/rpc/ZCRPCRemoteControlInterface.h"

#include <RCF/Exception.hpp>

#include "foundation/base/ZCFixedString.h"
#include "foundation/threads/sync/ZCStMutexLock.h"
#include "remote/command/ZCGenericRemoteControlClient.h"
#include "remote/rpc/ZURPCRecordConversion.h"
#include "remote/rpc/commands/ZCAudioCommands.h"
#include "remote/rpc/commands/ZCRackCommands.h"
#include "remote/rpc/commands/ZCSessionCommands.h"
#include "remote/rpc/commands/ZCSnapshotCommands.h"

using namespace zxZefraV9_7;
// Links the engine with its peer in both directions. Inbound, handler calls on the server thread
// become command objects that Queue passes to ZCRPCBase, and DoIdle runs them later on the main
// thread; InitNotifier instead acts at once. Outbound, the senders wrap one notifier call in a
// lambda for CallNotifier, which sends it directly or through m_Reporter. Sending threads share
// the client under m_NotifierMutex, while a replacement waits under m_NewNotifierMutex; where both
// are held, m_NotifierMutex is taken first. Shutdown stops the server, finishes the commands,
// stops the reporter and then drops the clients.
typedef ZCRemoteAction A;

// The engine serves the first path and the peer serves the second, so both programs have to use
// the same two strings.
const char* const ZCRPCRemoteControlInterface::kServerSocketPath = "/tmp/com.zefra.LibToTrelilqPipe";
const char* const ZCRPCRemoteControlInterface::kNotifierSocketPath = "/tmp/com.zefra.TrelilqToLibPipe";

namespace
{
typedef ZCFixedString<1023> LogText;
const char* const kSourceFile = "ZCRPCRemoteControlInterface.cpp";
} // namespace

// Dirty notices start switched off and stay so until PreventDirtyNotification(false) is called.
// The server is already listening while the notifier client is being made, so a peer's request can
// be queued before construction has ended. An exception from either step leaves the constructor,
// and the caller gets no object.
ZCRPCRemoteControlInterface::ZCRPCRemoteControlInterface(ZCGenericRemoteControlClient* client)
    : ZCGenericRemoteControlInterface(client), ZCRPCBase(kServerSocketPath), m_PreventDirtyNotification(true),
      m_Reporter(*this)
{
    // The size limit and the log handler are set before the start, so they already hold for the
    // first message.
    Server().getServerTransport().setMaxMessageLength(kMaxMessageLength);
    Server().setLogHandler([this](int level, const std::string& text)
                           { Log(level, text.c_str(), __LINE__); });
    InitializeRPCServer();
    try
    {
        // The request id is not looked at, so 0 serves for a start that no peer asked for. Making
        // the client does not connect, so a peer that is not up yet causes no exception here.
        InitNotifier(0);
    }
    catch (...)
    {
        // No handler method may run on an object that is not finished.
        StopServer();
        // A constructor that throws is not followed by its own destructor, so the clean-up steps
        // are repeated here. Commands may already be waiting, since the server was started above.
        DeleteCommands();
        m_Reporter.Stop();
        throw;
    }
    // A failed send is logged and not thrown, so construction succeeds even when no peer is
    // listening.
    TrelliqRPCInitialized();
}

ZCRPCRemoteControlInterface::~ZCRPCRemoteControlInterface()
{
    StopServer();
    // A shutdown command still pending at this point is finished with 0, where DeleteCommands
    // would delete it without a result. One that was aborted has already been completed with 51
    // and taken off the list, so it is not reported again.
    CommandProcessComplete(A::kShutdownTrelliq, 0);
    // This cannot be left to the base destructor: by then virtual calls reach
    // ZCRPCBase::UpdateStatus, which does nothing, and the final statuses would be lost.
    DeleteCommands();
    // Every final status goes out while the notifier client is still there.
    m_Reporter.Stop();
    // Waits for a call in progress on another thread to end before its client is destroyed. The
    // two locks are taken in the same order as in TakeNewNotifier, so the two cannot deadlock.
    zxThread::ZCStMutexLock lock(m_NotifierMutex);
    m_Notifier.reset();
    zxThread::ZCStMutexLock newLock(m_NewNotifierMutex);
    m_NewNotifier.reset();
}

void ZCRPCRemoteControlInterface::InitializeRPCServer()
{
    // Bound before the start, so that the first call to arrive already finds its handler.
    Server().bind<I_ZCRPCHandler>(*this);
    try
    {
        Server().start();
    }
    catch (const RCF::Exception& e)
    {
        LogText text("The RPC server could not start: ");
        text << e.getErrorString();
        Log(3, text.c_str(), __LINE__);
        // Passed on after logging, so that the constructor fails and no interface is left that a
        // peer cannot reach.
        throw;
    }
}

// Both arguments are ignored and the result is 0, as this link takes no parameters from its
// caller.
int ZCRPCRemoteControlInterface::SetRemoteControlParams(const void*, void*)
{
    return 0;
}

int ZCRPCRemoteControlInterface::ValidateRemoteControlParams()
{
    return 0;
}

int ZCRPCRemoteControlInterface::DoIdle()
{
    // The commands' answers and notices go out from the reporting thread: nothing the peer does, or
    // leaves undone, may hold the engine's idle pass (and with it the GUI's window).
    m_IdleThread = std::this_thread::get_id();
    ZCRPCBase::DoIdle();
    // A default id equals that of no running thread, so from here on the main thread's own sends
    // go out directly again. If the old id stayed, sends made between two passes would still be
    // handed to the reporting thread.
    m_IdleThread = std::thread::id();
    return 0;
}

// The link runs over two fixed socket paths and offers no ports to choose from: the count is 0,
// the list is empty, and the two status methods do nothing and return 0.
int ZCRPCRemoteControlInterface::GetNumberOfPorts()
{
    return 0;
}

std::vector<std::string> ZCRPCRemoteControlInterface::GetPortsList()
{
    return std::vector<std::string>();
}

int ZCRPCRemoteControlInterface::SetPortStatus(const std::string&, bool)
{
    return 0;
}

int ZCRPCRemoteControlInterface::GetPortStatus(const std::string&, bool&)
{
    // The caller's bool keeps the value it had before the call.
    return 0;
}

// The line comes from the caller's __LINE__, so an entry points at the place that wrote it, while
// the file name is the same for all. Without a client the text is dropped.
void ZCRPCRemoteControlInterface::Log(int level, const char* text, int line)
{
    if (Client() != nullptr)
        Client()->LogString(level, text, kSourceFile, line);
}

// The value comes straight from the client on the calling thread and does not pass through the
// queue; 0 also stands for having no client.
int ZCRPCRemoteControlInterface::GetProgressStatus()
{
    return Client() != nullptr ? Client()->GetProgressStatus() : 0;
}

void ZCRPCRemoteControlInterface::PreventDirtyNotification(bool prevent)
{
    // Looked at when a notice is about to be sent. Notices held back while it is true are not
    // kept, so switching it to false sends nothing by itself.
    m_PreventDirtyNotification = prevent;
}

// Other codes are ignored. For a shutdown, the first pending shutdown command is finished with 51;
// if none is pending, nothing happens.
void ZCRPCRemoteControlInterface::RemoteCommandAborted(int code)
{
    if (static_cast<TQRemoteCommandCode>(code) == TQRC_SHUTDOWN)
        CommandProcessComplete(A::kShutdownTrelliq, 51);
}

// ---- Handler methods: queue a command, then say so in the log.

void ZCRPCRemoteControlInterface::Queue(ZCRemoteCommand* command)
{
    // Holds the command until the queue has accepted it, so that a refusal, which leaves by the
    // throw below, deletes it. Callers can therefore pass a new object and forget it.
    std::unique_ptr<ZCRemoteCommand> owned(command);
    if (QueueCommand(owned.get()))
    {
        owned.release();
        // Reports the refusals once, when there is room again. After five refused requests the
        // next accepted one logs 5 and sets the count back to 0, so a later full queue is
        // announced afresh.
        if (m_Refused > 0)
        {
            LogText text(
                "The remote command queue takes requests again; requests refused while it was full: ");
            text << static_cast<int>(m_Refused);
            Log(1, text.c_str(), __LINE__);
            m_Refused = 0;
        }
        return;
    }
    // Only the first refusal of a run is logged; the following ones are just counted, so a peer
    // that keeps calling cannot fill the log.
    if (m_Refused++ == 0)
    {
        LogText text("The remote command queue is full (");
        text << static_cast<int>(kMaxQueuedCommands) << " requests): requests are refused until it has room.";
        Log(3, text.c_str(), __LINE__);
    }
    // The exception also leaves the handler method that called Queue, so its "received" line is
    // not written. The peer gets the busy error as the outcome of its call and can try again.
    throw RCF::Exception(RCF::RcfError_ServerBusy, "The remote command queue is full: request refused.");
}

// The pieces are joined by the compiler, so the argument has to be a string literal.
#define TQ_RECEIVED(what) "Remote call " what " received."

void ZCRPCRemoteControlInterface::LoadSession(long long requestId, std::string sessionPath, bool remote)
{
    // Once queued, the command belongs to the main thread, which may have run and deleted it
    // before the next line. The log text is therefore built from the arguments and not from the
    // command; the handlers below keep to the same order.
    Queue(new LoadSessionCommand(this, requestId, A::kLoadSession, sessionPath, remote));
    LogText text("Remote call LoadSession received: ");
    text << sessionPath << (remote ? ", Remote" : ", Local");
    Log(1, text.c_str(), __LINE__);
}

void ZCRPCRemoteControlInterface::LoadSessionEx(long long requestId, std::string sessionPath,
                                                bool useFileIOSettings, bool secondFlag,
                                                std::string filePathToSave)
{
    // Queued under the same action type as LoadSession. CommandProcessComplete goes by type alone,
    // so among pending loads of both kinds it finishes the one that was executed first.
    Queue(new LoadSessionExCommand(this, requestId, A::kLoadSession, sessionPath, useFileIOSettings,
                                   secondFlag, filePathToSave));
    LogText text("Remote call LoadSessionEx received: ");
    text << sessionPath << "use file IO Settings:" << useFileIOSettings
         << "file path to Save:" << filePathToSave;
    Log(1, text.c_str(), __LINE__);
}

void ZCRPCRemoteControlInterface::SaveSession(long long requestId, std::string sessionPath, bool flag,
                                              std::string text)
{
    // The flag and the text travel with the command only; the log line shows just the path.
    Queue(new SaveSessionCommand(this, requestId, A::kSaveSession, sessionPath, flag, text));
    LogText line("Remote call SaveSession received: ");
    line << sessionPath;
    Log(1, line.c_str(), __LINE__);
}

void ZCRPCRemoteControlInterface::CloseSession(long long requestId, bool saveFirst, std::string pathToSaveTo)
{
    Queue(new CloseSessionCommand(this, requestId, A::kCloseSession, saveFirst, pathToSaveTo));
    LogText text("Remote call CloseSession received: ");
    text << pathToSaveTo;
    Log(1, text.c_str(), __LINE__);
}

void ZCRPCRemoteControlInterface::NewSession(long long requestId)
{
    Queue(new NewSessionCommand(this, requestId, A::kNewSession));
    Log(1, TQ_RECEIVED("NewSession"), __LINE__);
}

void ZCRPCRemoteControlInterface::RecallSnapshot(long long requestId, int snapshot)
{
    Queue(new RecallSnapshotCommand(this, requestId, A::kRecallSnapshot, snapshot));
    Log(1, TQ_RECEIVED("RecallSnapshot"), __LINE__);
}

void ZCRPCRemoteControlInterface::ShutdownTrelliq(long long requestId)
{
    // Nothing is shut down during this call. Requests queued earlier run first, and this one takes
    // effect when an idle pass reaches it.
    Queue(new ShutdownTrelliqCommand(this, requestId, A::kShutdownTrelliq));
    Log(1, TQ_RECEIVED("ShutdownTrelliq"), __LINE__);
}

void ZCRPCRemoteControlInterface::SetOperationMode(long long requestId, int mode)
{
    Queue(new SetOperationModeCommand(this, requestId, A::kSetOperationMode, mode));
    Log(1, TQ_RECEIVED("SetOperationMode"), __LINE__);
}

void ZCRPCRemoteControlInterface::GetOperationMode(long long requestId)
{
    Queue(new GetOperationModeCommand(this, requestId, A::kGetOperationMode));
    Log(1, TQ_RECEIVED("GetOperationMode"), __LINE__);
}

void ZCRPCRemoteControlInterface::StoreSnapshot(long long requestId)
{
    Queue(new StoreSnapshotCommand(this, requestId, A::kStoreSnapshot));
    Log(1, TQ_RECEIVED("StoreSnapshot"), __LINE__);
}

void ZCRPCRemoteControlInterface::StoreSnapshotAs(long long requestId, SNAPSHOTS_BATCH_INFO* batch)
{
    // The wire batch is converted here, on the server thread, so that the command does not keep
    // the pointer it came by. The record lives on the heap and is freed when this method returns,
    // possibly before the command runs, so the command needs a copy of its own.
    std::unique_ptr<ZCTQ_SNAPSHOTS_BATCH_INFO> record(new ZCTQ_SNAPSHOTS_BATCH_INFO);
    ZURPCRecordConversion::FillSnapshotsBatch(batch, *record);
    Queue(new StoreSnapshotAsCommand(this, requestId, A::kStoreSnapshotAs, *record));
    Log(1, TQ_RECEIVED("StoreSnapshotAs"), __LINE__);
}

void ZCRPCRemoteControlInterface::InsertSnapshot(long long requestId, int index, std::string name)
{
    Queue(new InsertSnapshotCommand(this, requestId, A::kInsertSnapshot, index, name));
    Log(1, TQ_RECEIVED("InsertSnapshot"), __LINE__);
}

void ZCRPCRemoteControlInterface::DeleteSnapshot(long long requestId, int kept, std::vector<int> snapshots)
{
    Queue(new DeleteSnapshotCommand(this, requestId, A::kDeleteSnapshot, kept, snapshots));
    Log(1, TQ_RECEIVED("DeleteSnapshot"), __LINE__);
}

void ZCRPCRemoteControlInterface::MoveSnapshot(long long requestId, int from, int to)
{
    Queue(new MoveSnapshotCommand(this, requestId, A::kMoveSnapshot, from, to));
    Log(1, TQ_RECEIVED("MoveSnapshot"), __LINE__);
}

void ZCRPCRemoteControlInterface::DuplicateSnapshot(long long requestId, int snapshot)
{
    Queue(new DuplicateSnapshotCommand(this, requestId, A::kDuplicateSnapshot, snapshot));
    Log(1, TQ_RECEIVED("DuplicateSnapshot"), __LINE__);
}

void ZCRPCRemoteControlInterface::HighlightSnapshot(long long requestId, int snapshot)
{
    Queue(new HighlightSnapshotCommand(this, requestId, A::kHighlightSnapshot, snapshot));
    ZCFixedString<127> text("Remote call HighlightSnapshot received for snapshot: ");
    text << snapshot;
    Log(1, text.c_str(), __LINE__);
}

void ZCRPCRemoteControlInterface::SetRackName(long long requestId, RACKS_BATCH_INFO* batch)
{
    // Same conversion as for snapshot batches, but into a local record, which is gone when the
    // method returns; here too the command cannot rely on a reference to it.
    ZCTQ_RACKS_BATCH_INFO record;
    ZURPCRecordConversion::FillRacksBatch(batch, record);
    Queue(new SetRackNameCommand(this, requestId, A::kSetRackName, record));
    Log(1, TQ_RECEIVED("SetRackName"), __LINE__);
}

void ZCRPCRemoteControlInterface::GetRackName(long long requestId, int rack)
{
    // The call returns without the name. The answer goes out later through GiveRackName, and the
    // request id lets the peer match the two.
    Queue(new GetRackNameCommand(this, requestId, A::kGetRackName, rack));
    Log(1, TQ_RECEIVED("GetRackName"), __LINE__);
}

void ZCRPCRemoteControlInterface::ShowRack(long long requestId, int rack)
{
    Queue(new ShowRackCommand(this, requestId, A::kShowRack, rack));
    Log(1, TQ_RECEIVED("ShowRack"), __LINE__);
}

void ZCRPCRemoteControlInterface::SetSnapshotName(long long requestId, SNAPSHOTS_BATCH_INFO* batch)
{
    std::unique_ptr<ZCTQ_SNAPSHOTS_BATCH_INFO> record(new ZCTQ_SNAPSHOTS_BATCH_INFO);
    ZURPCRecordConversion::FillSnapshotsBatch(batch, *record);
    Queue(new SetSnapshotNameCommand(this, requestId, A::kSetSnapshotName, *record));
    Log(1, TQ_RECEIVED("SetSnapshotName"), __LINE__);
}

void ZCRPCRemoteControlInterface::GetSnapshotName(long long requestId, int snapshot)
{
    Queue(new GetSnapshotNameCommand(this, requestId, A::kGetSnapshotName, snapshot));
    Log(1, TQ_RECEIVED("GetSnapshotName"), __LINE__);
}

void ZCRPCRemoteControlInterface::GetListOfSnapshots(long long requestId)
{
    Queue(new GetListOfSnapshotsCommand(this, requestId, A::kGetListOfSnapshots));
    Log(1, TQ_RECEIVED("GetListOfSnapshots"), __LINE__);
}

void ZCRPCRemoteControlInterface::ChangeControllerValue(long long requestId, int change)
{
    // A change is first offered to the commands still waiting, so a fast run of changes need not
    // take one queue place each. If a waiting command takes it, nothing is added, and the call
    // succeeds even when the queue is full. If that command has just been taken by the idle pass,
    // the offer fails and a new command is queued. No log line is written, as these calls can come
    // in quick succession.
    if (!AccumulateCmdValue(requestId, change))
        Queue(new ChangeControllerValueCommand(this, requestId, A::kChangeControllerValue, change));
}

void ZCRPCRemoteControlInterface::SwitchControllerValue(long long requestId, bool value)
{
    // A switch value is not merged with earlier ones: each call takes its own place in the queue,
    // and all of them run in order.
    Queue(new SwitchControllerValueCommand(this, requestId, A::kSwitchControllerValue, value));
}

void ZCRPCRemoteControlInterface::TurnAudioOnOff(long long requestId, bool on)
{
    Queue(new TurnAudioOnOffCommand(this, requestId, A::kTurnAudioOnOff, on));
    LogText text("Remote call TurnAudioOnOff received: ");
    text << (on ? "On" : "Off");
    Log(1, text.c_str(), __LINE__);
}

void ZCRPCRemoteControlInterface::SetRackType(long long requestId, int rack, int type)
{
    Queue(new SetRackTypeCommand(this, requestId, A::kSetRackType, rack, type));
    Log(1, TQ_RECEIVED("SetRackType"), __LINE__);
}

void ZCRPCRemoteControlInterface::GetRackType(long long requestId, int rack)
{
    Queue(new GetRackTypeCommand(this, requestId, A::kGetRackType, rack));
    Log(1, TQ_RECEIVED("GetRackType"), __LINE__);
}

void ZCRPCRemoteControlInterface::SetMirroringMode(long long requestId, int mode)
{
    Queue(new SetMirroringModeCommand(this, requestId, A::kSetMirroringMode, mode));
    Log(1, TQ_RECEIVED("SetMirroringMode"), __LINE__);
}

void ZCRPCRemoteControlInterface::GetMirroringMode(long long requestId)
{
    Queue(new GetMirroringModeCommand(this, requestId, A::kGetMirroringMode));
    Log(1, TQ_RECEIVED("GetMirroringMode"), __LINE__);
}

void ZCRPCRemoteControlInterface::AddMirror(long long requestId, std::string mirror)
{
    Queue(new AddMirrorCommand(this, requestId, A::kAddMirror, mirror));
    Log(1, TQ_RECEIVED("AddMirror"), __LINE__);
}

void ZCRPCRemoteControlInterface::RemoveMirror(long long requestId, std::string mirror)
{
    Queue(new RemoveMirrorCommand(this, requestId, A::kRemoveMirror, mirror));
    Log(1, TQ_RECEIVED("RemoveMirror"), __LINE__);
}

// The request id is ignored and nothing is queued, so a peer can renew the link while the queue is
// full or the main thread is busy.
void ZCRPCRemoteControlInterface::InitNotifier(long long)
{
    // The new client takes over at the next notifier call, so that this call (on the server thread)
    // never waits for a call in progress on the old one.
    std::unique_ptr<RcfClient<I_ZCRPCNotifier>> fresh;
    bool made = true;
    try
    {
        // Made before the lock is taken, so that sending threads wait only for the short exchange
        // below. Success says nothing about the peer, since no connection is opened yet.
        fresh.reset(new RcfClient<I_ZCRPCNotifier>(RCF::UnixLocalEndpoint(kNotifierSocketPath)));
    }
    catch (...)
    {
        made = false;
    }
    {
        zxThread::ZCStMutexLock lock(m_NewNotifierMutex);
        // On failure this stores null on purpose, so the old client is given up as well. If two
        // calls come before the next send, the later client replaces the earlier one, which is
        // never used.
        m_NewNotifier = std::move(fresh);
        // A flag of its own is needed because a null m_NewNotifier can mean either that nothing is
        // waiting or that making the client failed.
        m_HasNewNotifier = true;
    }
    if (!made)
    {
        Log(3, "Could not instantiate notifier client using RCF.!", __LINE__);
        // Thrown only after the exchange is complete and the lock released, so the next send
        // already sees the failed state.
        throw 2; // TQ_ERROR_CODES 2: the peer gets the kit's non-standard-exception error
    }
}

// The caller must hold m_NotifierMutex, because m_Notifier is replaced here and its old client
// destroyed. A waiting client also clears m_NotifierGone, which is how a new InitNotifier ends the
// state left by a time-out; without one, nothing changes.
void ZCRPCRemoteControlInterface::TakeNewNotifier()
{
    zxThread::ZCStMutexLock lock(m_NewNotifierMutex);
    if (!m_HasNewNotifier)
        return;
    m_Notifier = std::move(m_NewNotifier);
    m_HasNewNotifier = false;
    m_NotifierGone = false;
}

bool ZCRPCRemoteControlInterface::IsNotifierGone()
{
    // This lock is held for the whole of a notifier call, so the question can wait until a call in
    // progress has returned or timed out.
    zxThread::ZCStMutexLock lock(m_NotifierMutex);
    // Done before the flag is read, so a peer that has just called InitNotifier no longer counts
    // as gone, even if nothing has been sent since.
    TakeNewNotifier();
    return m_NotifierGone;
}

void ZCRPCRemoteControlInterface::GetInventoryInfos(long long requestId)
{
    Queue(new GetInventoryInfosCommand(this, requestId, A::kGetInventoryInfos));
    Log(1, TQ_RECEIVED("GetInventoryInfos"), __LINE__);
}

void ZCRPCRemoteControlInterface::GetCPUUsage(long long requestId)
{
    Queue(new GetCPUUsageCommand(this, requestId, A::kGetRackName));
    Log(1, "Remote call Get CPU Usage received.", __LINE__);
}

void ZCRPCRemoteControlInterface::SetVoEMaster(long long requestId, const std::string& device)
{
    // SetStrCommand serves several requests that carry one string; the action type tells them
    // apart.
    Queue(new SetStrCommand(this, requestId, A::kSetVoEMaster, device));
    LogText text("Remote call SetVoEMaster received: ");
    text << device;
    Log(1, text.c_str(), __LINE__);
}

void ZCRPCRemoteControlInterface::LaunchIOModuleApp(long long requestId, const std::string& value)
{
    Queue(new SetStrCommand(this, requestId, A::kLaunchIOModuleApp, value));
    LogText text("Remote call LaunchIOModuleApp received: ");
    text << value;
    Log(1, text.c_str(), __LINE__);
}

void ZCRPCRemoteControlInterface::GetSampleRate(long long requestId)
{
    Queue(new GetSampleRateCommand(this, requestId, A::kGetSampleRate));
    Log(1, "Remote call Get Sample Rate received.", __LINE__);
}

void ZCRPCRemoteControlInterface::SetSampleRate(long long requestId, int rate)
{
    Queue(new SetSampleRateCommand(this, requestId, A::kSetSampleRate, rate));
    Log(1, TQ_RECEIVED("SetSampleRate"), __LINE__);
}

void ZCRPCRemoteControlInterface::SetClockSource(long long requestId, const std::string& ioDeviceMAC,
                                                 int clockSource)
{
    Queue(new SetClockSourceCommand(this, requestId, A::kSetClockSource, ioDeviceMAC, clockSource));
    LogText text("Remote call SetClockSource received io mac: ");
    text << ioDeviceMAC << "clock source: " << clockSource;
    Log(1, text.c_str(), __LINE__);
}

void ZCRPCRemoteControlInterface::AssignInventoryItem(long long requestId, const std::string& deviceMAC,
                                                      int gender, int index)
{
    Queue(new AssignInventoryItemCommand(this, requestId, A::kAssignInventoryItem, deviceMAC, gender, index));
    LogText text("Remote call AssignInventoryItem received for device mac: ");
    text << deviceMAC << "gender : " << gender << "index : " << index;
    Log(1, text.c_str(), __LINE__);
}

void ZCRPCRemoteControlInterface::GetClockSourceTypes(long long requestId, const std::string& ioDeviceMAC)
{
    Queue(new GetClockSourceTypesCommand(this, requestId, A::kGetClockSourceTypes, ioDeviceMAC));
    LogText text("Remote call GetClockSourceTypes received for io mac: ");
    text << ioDeviceMAC;
    Log(1, text.c_str(), __LINE__);
}

void ZCRPCRemoteControlInterface::CloseIOModuleApp(long long requestId, const std::string& value)
{
    Queue(new SetStrCommand(this, requestId, A::kCloseIOModuleApp, value));
    LogText text("Remote call CloseIOModuleApp received: ");
    text << value;
    Log(1, text.c_str(), __LINE__);
}

void ZCRPCRemoteControlInterface::GetIOMPath(long long requestId, const std::string& device)
{
    Queue(new GetIOMPathCommand(this, requestId, A::kGetIOMPath, device));
    Log(1, "Remote call Get IOM Path", __LINE__);
}

void ZCRPCRemoteControlInterface::ReSetAudioStatistics(long long requestId)
{
    // This request has no text, but it shares SetStrCommand and so passes an empty string.
    Queue(new SetStrCommand(this, requestId, A::kReSetAudioStatistics, std::string()));
    Log(1, "Remote call ReSetAudioStatistics received: ", __LINE__);
}

void ZCRPCRemoteControlInterface::LoadIOModuleSettings(long long requestId, const std::string& device,
                                                       const std::string& settingsPath)
{
    Queue(new LoadIOModuleSettingsCommand(this, requestId, A::kLoadIOModuleSettings, device, settingsPath));
    Log(1, "Remote call LoadIOModuleSettings received: ", __LINE__);
}

void ZCRPCRemoteControlInterface::SetDriverChannelCount(long long requestId, const std::string& device,
                                                        int channelCount)
{
    Queue(new SetDriverChannelCountCommand(this, requestId, A::kSetDriverChannelCount, device, channelCount));
    Log(1, TQ_RECEIVED("SetDriverChannelCount"), __LINE__);
}

void ZCRPCRemoteControlInterface::SetDriverLatency(long long requestId, int latency)
{
    // The two latency requests share one command class. The action type identifies the request
    // among the pending commands, and the TQRC code tells the command which latency it is to set.
    Queue(new SetVXLatencyCommand(this, requestId, A::kSetDriverLatency, TQRC_SET_DRIVER_LATENCY, latency));
    Log(1, TQ_RECEIVED("SetDriverLatency"), __LINE__);
}

void ZCRPCRemoteControlInterface::SetNetworkLatency(long long requestId, int latency)
{
    Queue(new SetVXLatencyCommand(this, requestId, A::kSetNetworkLatency, TQRC_SET_NETWORK_LATENCY, latency));
    Log(1, TQ_RECEIVED("SetNetworkLatency"), __LINE__);
}

#undef TQ_RECEIVED

// ---- Senders: one notifier call at a time; a failure is logged and the report is lost. A call made
// while the idle pass runs the commands is handed to the reporting thread, with copies of its
// arguments.

template <class Call>
void ZCRPCRemoteControlInterface::CallNotifier(const char* failedText, Call call, bool kitErrorText)
{
    // True only on the main thread during DoIdle. Other threads, and the main thread between
    // passes, send directly and wait for the peer's reply or the time-out.
    if (std::this_thread::get_id() == m_IdleThread.load())
    {
        // The lambda holds the call with its arguments by value, as it runs after the sender has
        // returned. Of failedText only the pointer is copied, so it has to be a string literal or
        // something else that lasts as long. It also uses this object, which is why the destructor
        // stops the reporter before the clients go.
        m_Reporter.Post([this, failedText, call, kitErrorText]
                        { SendToNotifier(failedText, call, kitErrorText); });
        return;
    }
    SendToNotifier(failedText, call, kitErrorText);
}

template <class Call>
void ZCRPCRemoteControlInterface::SendToNotifier(const char* failedText, const Call& call, bool kitErrorText)
{
    // What happened is noted in these locals under the lock and logged after it, so that writing
    // to the log never holds up another sender.
    std::string failure;
    bool timedOut = false;
    unsigned timeOutMs = 0;
    {
        // Held during the call itself, which keeps calls from different threads from overlapping
        // on the one client. A slow peer therefore delays every other direct sender too.
        zxThread::ZCStMutexLock lock(m_NotifierMutex);
        // Comes before both tests below, as it can change the client as well as the gone flag.
        TakeNewNotifier();
        // Without a client (its creation failed) no call is attempted.
        if (!m_Notifier)
            failure = failedText;
        else if (m_NotifierGone)
            return;
        else
        {
            try
            {
                // Runs on the sending thread and returns when the peer has answered; errors arrive
                // as exceptions and go no further than this method.
                call(*m_Notifier);
            }
            catch (const RCF::Exception& e)
            {
                // The fixed text names the call that failed, while RCF's own text gives the cause;
                // the sender chooses which of the two is logged.
                failure = kitErrorText ? e.getErrorString() : std::string(failedText);
                // A peer that takes calls and never answers would cost every later call the time-out.
                if (e.getErrorId() == RCF::RcfError_Timeout)
                {
                    // From now on calls return at the test above without an attempt or a log line.
                    // Other errors, such as a peer that is not listening, leave the flag alone, so
                    // the next call tries again.
                    m_NotifierGone = true;
                    timedOut = true;
                    // Read while the lock still protects the client; afterwards another thread
                    // could replace it.
                    timeOutMs = m_Notifier->getClientStub().getRemoteCallTimeoutMs();
                }
            }
            catch (...)
            {
                failure = failedText;
            }
        }
    }
    if (!failure.empty())
        Log(3, failure.c_str(), __LINE__);
    // A time-out therefore gives two entries: the failed call first, then the notice that later
    // calls are no longer attempted.
    if (timedOut)
    {
        LogText text("The peer's notifier took a call and did not answer within ");
        text << static_cast<int>(timeOutMs)
             << " ms: notifier calls fail at once until the peer calls InitNotifier again.";
        Log(3, text.c_str(), __LINE__);
    }
}

// Replaces the empty version in ZCRPCBase, and so gives commands held by the base class their way
// to the peer.
void ZCRPCRemoteControlInterface::UpdateStatus(long long requestId, int status, int value)
{
    CallNotifier("Remote call UpdateStatus failed!",
                 [=](RcfClient<I_ZCRPCNotifier>& n) { n.UpdateStatus(requestId, status, value); });
}

void ZCRPCRemoteControlInterface::TrelliqRPCInitialized()
{
    CallNotifier("Remote call TrelliqRPCInitialized failed!",
                 [=](RcfClient<I_ZCRPCNotifier>& n) { n.TrelliqRPCInitialized(); });
}

void ZCRPCRemoteControlInterface::NotifySessionOrSnapshotDirty()
{
    if (Client() == nullptr)
        return;
    // Both states are read now, on the calling thread, so a notice that waits for the reporting
    // thread carries the values of this moment. The client is asked even while notices are held
    // back, as that test is made in the overload below.
    const bool sessionDirty = Client()->IsSessionDirty();
    const bool snapshotDirty = Client()->IsSnapshotDirty();
    NotifySessionOrSnapshotDirty(sessionDirty, snapshotDirty);
}

void ZCRPCRemoteControlInterface::NotifySessionOrSnapshotDirty(bool sessionDirty, bool snapshotDirty)
{
    // Tested here so that it covers both overloads. A notice already handed to the reporting
    // thread is not recalled when the flag is set later.
    if (m_PreventDirtyNotification)
        return;
    CallNotifier("Remote call NotifySessionOrSnapshotDirty failed!", [=](RcfClient<I_ZCRPCNotifier>& n)
                 { n.NotifySessionOrSnapshotDirty(sessionDirty, snapshotDirty); });
}

void ZCRPCRemoteControlInterface::NotifyRemoteOperation(int operation, int value)
{
    CallNotifier("Remote call NotifyRemoteOperation failed!",
                 [=](RcfClient<I_ZCRPCNotifier>& n) { n.NotifyRemoteOperation(operation, value); });
}

void ZCRPCRemoteControlInterface::NotifyProgress(int progress)
{
    CallNotifier("Remote call NotifyProgress failed!",
                 [=](RcfClient<I_ZCRPCNotifier>& n) { n.NotifyProgress(progress); });
}

void ZCRPCRemoteControlInterface::NotifyVXSStatus(bool status)
{
    // Logged before the send is tried, so the entry shows that the engine reported the state, not
    // that the peer received it.
    LogText text("NotifyVXSStatus: ");
    text << status;
    Log(1, text.c_str(), __LINE__);
    CallNotifier("Remote call NotifyVXSStatus failed!",
                 [=](RcfClient<I_ZCRPCNotifier>& n) { n.NotifyVXSStatus(status); });
}

void ZCRPCRemoteControlInterface::NotifyAudioStatus(bool status)
{
    LogText text("NotifyAudioStatus: ");
    text << status;
    Log(1, text.c_str(), __LINE__);
    CallNotifier("Remote call NotifyAudioStatus failed!",
                 [=](RcfClient<I_ZCRPCNotifier>& n) { n.NotifyAudioStatus(status); });
}

void ZCRPCRemoteControlInterface::NotifySyncStatus(int status)
{
    CallNotifier("Remote call NotifySyncStatus failed!",
                 [=](RcfClient<I_ZCRPCNotifier>& n) { n.NotifySyncStatus(status); });
}

void ZCRPCRemoteControlInterface::NotifyIOBoxStatus(bool status)
{
    LogText text("NotifyIOBoxStatus: ");
    text << status;
    Log(1, text.c_str(), __LINE__);
    CallNotifier("Remote call NotifyIOBoxStatus failed!",
                 [=](RcfClient<I_ZCRPCNotifier>& n) { n.NotifyIOBoxStatus(status); });
}

void ZCRPCRemoteControlInterface::GiveRackName(long long requestId, const std::string& name)
{
    // The lambda carries a string of its own, so the caller's may change or disappear before the
    // reporting thread sends it.
    const std::string copy = name;
    CallNotifier("Remote call GiveRackName failed!",
                 [=](RcfClient<I_ZCRPCNotifier>& n) { n.GiveRackName(requestId, copy); });
}

void ZCRPCRemoteControlInterface::GiveSnapshotName(long long requestId, const std::string& name)
{
    const std::string copy = name;
    CallNotifier("Remote call GiveSnapshotName failed!",
                 [=](RcfClient<I_ZCRPCNotifier>& n) { n.GiveSnapshotName(requestId, copy); });
}

void ZCRPCRemoteControlInterface::GiveListOfSnapshots(long long requestId, ZCTQ_OCCUPIED_SNAPSHOTS& snapshots)
{
    // Converted to the wire record before anything is posted. The lambda then holds that record
    // and no reference to the caller's snapshots, which can be used again as soon as this method
    // returns.
    const SNAPSHOTS_INFO info = ZURPCRecordConversion::SnapshotsInfoFrom(snapshots);
    CallNotifier("Remote call GiveListOfSnapshots failed!",
                 [=](RcfClient<I_ZCRPCNotifier>& n) { n.GiveListOfSnapshots(requestId, info); });
}

void ZCRPCRemoteControlInterface::GiveRackType(long long requestId, int value)
{
    CallNotifier("Remote call GiveRackType failed!",
                 [=](RcfClient<I_ZCRPCNotifier>& n) { n.GiveRackType(requestId, value); });
}

void ZCRPCRemoteControlInterface::GiveMirroringMode(long long requestId, int mode)
{
    CallNotifier("Remote call GiveMirroringMode failed!",
                 [=](RcfClient<I_ZCRPCNotifier>& n) { n.GiveMirroringMode(requestId, mode); });
}

void ZCRPCRemoteControlInterface::NotifyDAWStatus(bool status)
{
    CallNotifier("Remote call NotifyDAWStatus failed!",
                 [=](RcfClient<I_ZCRPCNotifier>& n) { n.NotifyDAWStatus(status); });
}

void ZCRPCRemoteControlInterface::NotifyMirrorStatus(const std::string& mirror, int status)
{
    // Copied for the same reason as the names above. There is no request id, because this is a
    // notice of the engine's own and answers no call.
    const std::string copy = mirror;
    CallNotifier("Remote call NotifyMirrorStatus failed!",
                 [=](RcfClient<I_ZCRPCNotifier>& n) { n.NotifyMirrorStatus(copy, status); });
}

void ZCRPCRemoteControlInterface::GiveInventoryInfos(long long requestId, ZSVXInventoryInfo& inventory)
{
    // The engine's inventory is read only here, on the calling thread; the reporting thread works
    // on the converted record.
    const TQ_INVENTORY_INFO info = ZURPCRecordConversion::InventoryFrom(inventory);
    // The final argument, true, puts RCF's own error text in the log when the call fails. With no
    // client, or with an exception of another type, the fixed text is still used.
    CallNotifier(
        "Remote call GiveInventoryInfos failed!",
        [=](RcfClient<I_ZCRPCNotifier>& n) { n.GiveInventoryInfos(requestId, info); }, true);
}

void ZCRPCRemoteControlInterface::GiveCPUUsage(long long requestId, int usage)
{
    CallNotifier("Remote call GiveCPUUsage failed!",
                 [=](RcfClient<I_ZCRPCNotifier>& n) { n.GiveCPUUsage(requestId, usage); });
}

void ZCRPCRemoteControlInterface::GiveSampleRate(long long requestId, int rate)
{
    // Numbers need no separate copy: the lambda stores the request id and the rate by value.
    CallNotifier("Remote call GiveSampleRate failed!",
                 [=](RcfClient<I_ZCRPCNotifier>& n) { n.GiveSampleRate(requestId, rate); });
}

void ZCRPCRemoteControlInterface::GiveClockSourceTypes(long long requestId, const std::string& types)
{
    const std::string copy = types;
    CallNotifier("Remote call GiveClockSourceTypes failed!",
                 [=](RcfClient<I_ZCRPCNotifier>& n) { n.GiveClockSourceTypes(requestId, copy); });
}

// Nothing comes back to the caller: if the path cannot be delivered, the log is the only place
// where it shows.
void ZCRPCRemoteControlInterface::GiveIOMPath(long long requestId, const std::string& path)
{
    const std::string copy = path;
    CallNotifier("Remote call GiveIOMPath failed!",
                 [=](RcfClient<I_ZCRPCNotifier>& n) { n.GiveIOMPath(requestId, copy); });
}
