// What the RPC link tests share: an engine client that records commands and log lines and whose
// commands take a set time, the notifier calls a peer received read back through the interface's
// own dispatch, and a link on sockets in a private folder.
#pragma once

#include <stdint.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <RCF/Exception.hpp>

#include "remote/command/ZCGenericRemoteControlClient.h"
#include "remote/rpc/I_ZCRPCNotifier.h"
#include "remote/rpc/ZCRPCRemoteControlInterface.h"
#include "tests/remote/TQWaitFor.h"
#include "tests/remote/rpc/TQRpcPeerProcess.h"
#include "tests/support/TQTempFolder.h"

namespace tq_test
{

// Lets a test watch the link from both of its ends. On the engine side a client records each
// command and log line and can answer through onCommand; on the far side the peer process records
// the raw notifier calls, and TQNoticeReader feeds them through the notifier's own dispatch table
// to turn each into one TQNotice. TQRpcLinkTest joins the two: the socket folder is set in the
// environment first, then the peer starts, then the link, which calls the notifier during its
// start. Tests then poll the notices with WaitForDone.
class TQRpcEngineClient : public ZCGenericRemoteControlClient
{
public:
    struct Line
    {
        int level;
        std::string text;
    };
    struct Command
    {
        uint32_t code;
        // Either a plain number or an address, depending on the code. For an address just the
        // value is kept, so what it points to has to be read inside onCommand.
        intptr_t data;
        int64_t startMicroseconds;
    };

    int RemoteControlActionReceived() override { return 0; }
    int ExecuteRemoteControlCommand(const ZCTQ_REMOTECONTROL_COMMAND& command) override
    {
        {
            // Held for the push only: onCommand may then call Lines or Commands without deadlock,
            // and other threads can log while the command sleeps.
            std::lock_guard<std::mutex> lock(m_Mutex);
            commands.push_back(
                {command.commandCode, command.commandData, ZCRpcPeer::MonotonicMicroseconds()});
        }
        int result = 0;
        if (onCommand)
            result = onCommand(command);
        if (commandMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(commandMs));
        return result;
    }
    int GetProgressStatus() override { return progress; }
    int LogString(int level, const char* text, const char*, int) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        lines.push_back({level, text});
        return 0;
    }
    bool IsSessionDirty() override { return sessionDirty; }
    bool IsSnapshotDirty() override { return snapshotDirty; }

    std::vector<Line> Lines()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return lines;
    }
    size_t CountLines(int level, const std::string& text)
    {
        size_t n = 0;
        // Works on the copy from Lines; taking m_Mutex here around that call would deadlock, since
        // it isn't recursive.
        for (const Line& line : Lines())
            n += line.level == level && line.text == text ? 1 : 0;
        return n;
    }
    std::vector<Command> Commands()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return commands;
    }
    void ClearLines()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        lines.clear();
    }

    // Runs inside each command (on the main thread) before the command's duration; its result is the GUI's.
    std::function<int(const ZCTQ_REMOTECONTROL_COMMAND&)> onCommand;
    int commandMs = 0;
    int progress = 42;
    // The two flags differ by default, so a report that swapped them would show.
    bool sessionDirty = true;
    bool snapshotDirty = false;

private:
    // Guards lines and commands only; the public settings are plain fields, to be set before the
    // command that needs them runs.
    std::mutex m_Mutex;
    std::vector<Line> lines;
    std::vector<Command> commands;
};

// One notifier call as the peer received it.
struct TQNotice
{
    int64_t arrivalMicroseconds = 0;
    int methodId = -1;
    long long requestId = 0;
    int status = 0;
    int value = 0;
    bool flag1 = false;
    bool flag2 = false;
    std::string text;
    SNAPSHOTS_INFO snapshots;
    TQ_INVENTORY_INFO inventory;
    // True only when the dispatch threw nothing and used up all the argument bytes; leftover bytes
    // leave it false.
    bool decoded = false;
};

// Reads the peer's recorded calls with the notifier interface's dispatch.
class TQNoticeReader : public I_ZCRPCNotifier
{
public:
    static std::vector<TQNotice> Read(const std::vector<ZSRpcPeerCall>& calls)
    {
        std::vector<TQNotice> notices;
        for (const ZSRpcPeerCall& call : calls)
        {
            // A new reader for each call, so no field carries over from the call before.
            TQNoticeReader reader;
            reader.m_Notice.arrivalMicroseconds = call.arrivalMicroseconds;
            reader.m_Notice.methodId = call.methodId;
            // The id was read from the peer and indexes the table, so its range is checked first.
            // A call outside the range, or one that throws an RCF::Exception, still yields a
            // notice, with decoded false, so the result keeps one entry per call.
            if (call.methodId >= 0 && call.methodId < RcfMethodCount)
            {
                try
                {
                    SF::IStream in(call.arguments);
                    RcfDispatchTable()[call.methodId](reader, in);
                    reader.m_Notice.decoded = in.AtEnd();
                }
                catch (const RCF::Exception&)
                {
                }
            }
            notices.push_back(reader.m_Notice);
        }
        return notices;
    }

    void UpdateStatus(long long requestId, int status, int value) override { Set(requestId, status, value); }
    // Calls without arguments leave their fields at the defaults; methodId alone tells them apart.
    void TrelliqRPCInitialized() override {}
    void Reserved2() override {}
    void NotifySessionOrSnapshotDirty(bool session, bool snapshot) override
    {
        m_Notice.flag1 = session;
        m_Notice.flag2 = snapshot;
    }
    // The operation lands in status, as TQNotice has no field of its own for it.
    void NotifyRemoteOperation(int operation, int value) override { Set(0, operation, value); }
    void NotifyProgress(int progress) override { Set(0, 0, progress); }
    void NotifyVXSStatus(bool status) override { m_Notice.flag1 = status; }
    void NotifyAudioStatus(bool status) override { m_Notice.flag1 = status; }
    void NotifySyncStatus(int status) override { Set(0, status, 0); }
    void NotifyIOBoxStatus(bool status) override { m_Notice.flag1 = status; }
    void GiveRackName(long long requestId, std::string name) override { SetText(requestId, name); }
    void GiveSnapshotName(long long requestId, std::string name) override { SetText(requestId, name); }
    void GiveListOfSnapshots(long long requestId, SNAPSHOTS_INFO snapshots) override
    {
        m_Notice.requestId = requestId;
        m_Notice.snapshots = snapshots;
    }
    void GiveRackType(long long requestId, int value) override { Set(requestId, 0, value); }
    void GiveMirroringMode(long long requestId, int mode) override { Set(requestId, 0, mode); }
    void NotifyDAWStatus(bool status) override { m_Notice.flag1 = status; }
    void NotifyMirrorStatus(std::string mirror, int status) override
    {
        SetText(0, mirror);
        m_Notice.status = status;
    }
    void Reserved17() override {}
    void GiveInventoryInfos(long long requestId, TQ_INVENTORY_INFO inventory) override
    {
        m_Notice.requestId = requestId;
        m_Notice.inventory = inventory;
    }
    void GiveCPUUsage(long long requestId, int usage) override { Set(requestId, 0, usage); }
    void GiveSampleRate(long long requestId, int rate) override { Set(requestId, 0, rate); }
    void GiveClockSourceTypes(long long requestId, std::string types) override { SetText(requestId, types); }
    void GiveIOMPath(long long requestId, std::string path) override { SetText(requestId, path); }

private:
    void Set(long long requestId, int status, int value)
    {
        m_Notice.requestId = requestId;
        m_Notice.status = status;
        m_Notice.value = value;
    }
    void SetText(long long requestId, const std::string& text)
    {
        m_Notice.requestId = requestId;
        m_Notice.text = text;
    }
    TQNotice m_Notice;
};

// The status reports (method 0) of one request, in arrival order.
inline std::vector<TQNotice> StatusReports(const std::vector<TQNotice>& notices, long long requestId)
{
    std::vector<TQNotice> reports;
    for (const TQNotice& n : notices)
        if (n.methodId == I_ZCRPCNotifier::Id_UpdateStatus && n.requestId == requestId)
            reports.push_back(n);
    return reports;
}

// A private socket folder for the link (TQ_RPC_SOCKET_FOLDER), the engine client and the paths.
class TQRpcSockets
{
public:
    // folder is a member and so exists before this body runs; an earlier value of the variable is
    // overwritten.
    TQRpcSockets() { ::setenv("TQ_RPC_SOCKET_FOLDER", folder.path().c_str(), 1); }
    ~TQRpcSockets() { ::unsetenv("TQ_RPC_SOCKET_FOLDER"); }
    // Has to match, letter for letter, the name the link uses in this folder, since tests look for
    // its socket here.
    std::string HandlerPath() const { return folder / "com.zefra.LibToTrelilqPipe"; }
    std::string NotifierPath() const { return folder / "com.zefra.TrelilqToLibPipe"; }

    TQTempFolder folder{"tq_rpc"};
};

} // namespace tq_test

#include <gtest/gtest.h>

namespace tq_test
{

// A link on private sockets with its engine client and a peer process serving the notifier socket.
class TQRpcLinkTest : public ::testing::Test
{
protected:
    void StartPeer(int replyDelayMs = 0, bool mute = false)
    {
        // The new peer starts before reset ends the old one, so two may run for a moment unless
        // the test stopped the old one first.
        peer.reset(new TQRpcPeerProcess(sockets.NotifierPath(), replyDelayMs, mute));
        ASSERT_TRUE(peer->ok());
    }
    void StartLink() { link.reset(new ZCRPCRemoteControlInterface(&client)); }
    void SetUp() override
    {
        ASSERT_TRUE(sockets.folder.ok());
        // The peer has to listen before the link exists, because the link's start already calls
        // TrelliqRPCInitialized and logs a failure if the call can't be made.
        StartPeer();
        StartLink();
    }
    // The link goes while the peer, the client and the folder still exist.
    void TearDown() override { link.reset(); }

    std::vector<TQNotice> Notices() { return TQNoticeReader::Read(peer->Calls()); }
    // Waits until the request's final status arrived; the notices then.
    std::vector<TQNotice> WaitForDone(long long requestId, int limitMs = 5000)
    {
        std::vector<TQNotice> notices;
        WaitFor(
            [&]
            {
                // Each pass fetches the peer's whole list anew. On a timeout the last list is
                // returned all the same, so the caller's own checks have to notice the missing
                // status.
                notices = Notices();
                for (const TQNotice& n : StatusReports(notices, requestId))
                    if (n.status == 2)
                        return true;
                return false;
            },
            limitMs);
        return notices;
    }
    // The final statuses (2) of the request: value of each.
    std::vector<int> FinalValues(const std::vector<TQNotice>& notices, long long requestId)
    {
        // A list rather than one value: empty means no final status came, two entries mean it was
        // sent twice.
        std::vector<int> values;
        for (const TQNotice& n : StatusReports(notices, requestId))
            if (n.status == 2)
                values.push_back(n.value);
        return values;
    }

    TQRpcSockets sockets;
    TQRpcEngineClient client;
    std::unique_ptr<TQRpcPeerProcess> peer;
    std::unique_ptr<ZCRPCRemoteControlInterface> link;
};

} // namespace tq_test
