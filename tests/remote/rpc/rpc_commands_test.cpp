// Queued commands as the peer sees them: status reports while waiting and running, the answers of
// the Get requests, the dirty report of loads and recalls, what each command hands the GUI, and the
// handler methods' log lines.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/remote/rpc/TQRpcTestSupport.h"

namespace
{

using namespace tq_test;

// Queues commands by calling the link's handler methods directly and checks what reaches the
// engine client and what reaches the peer. The usual path is: set client.onCommand, call the link
// with a request id, run the queue through DoIdle, wait for a final status, then search the peer's
// notices by method and request id. Commands run inside DoIdle, so the test decides when they
// leave the queue, and onCommand can use the test's locals without a lock. The log test never
// calls DoIdle and looks at the client's lines alone.
class RpcCommands : public TQRpcLinkTest
{
};

// Idle passes until every queued command has run: one pass runs commands only for as long as its
// time budget lasts (at least one), so on a loaded machine it may leave some for the next.
void RunQueuedCommands(ZCRPCRemoteControlInterface& link)
{
    // An empty queue means the client has had every command; the notices may still be on their
    // way, which is why tests go on to WaitForDone.
    while (!link.IsRemoteCommandQueueEmpty())
        link.DoIdle();
}

// The index of the first notice of that method for the request, or -1.
int IndexOf(const std::vector<TQNotice>& notices, int methodId, long long requestId, int status = -1)
{
    // The first match wins and a status of -1 accepts any, so IndexOf(all, Id_UpdateStatus, 1, 2)
    // is the place of request 1's done report even when queued reports came before it.
    for (size_t k = 0; k < notices.size(); ++k)
        if (notices[k].methodId == methodId && notices[k].requestId == requestId &&
            (status < 0 || notices[k].status == status))
            return static_cast<int>(k);
    return -1;
}

TEST_F(RpcCommands, AWaitingCommandReportsQueuedThenRunningThenDoneOnce)
{
    // Long enough for at least one running report to fall inside the command.
    client.commandMs = 250;
    client.progress = 17;
    link->NewSession(40);
    // Nobody calls DoIdle here, so the command stays queued for 350 ms and can only report status
    // 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    link->DoIdle();
    const std::vector<TQNotice> reports = StatusReports(WaitForDone(40), 40);
    // Splits the reports into a run of 0s and then a run of 1s. With three queued and two running
    // ones, queued is 3, k goes from 3 to 5, and running ends at 2.
    size_t queued = 0;
    while (queued < reports.size() && reports[queued].status == 0)
        ++queued;
    EXPECT_GE(queued, 2u);
    EXPECT_LE(queued, 4u);
    size_t running = 0;
    for (size_t k = queued; k < reports.size() && reports[k].status == 1; ++k, ++running)
        EXPECT_EQ(reports[k].value, 17);
    EXPECT_GE(running, 1u);
    // Together with the two runs this leaves exactly one report after them, so a status out of
    // order or a second final one fails here. It also keeps back() off an empty list.
    ASSERT_EQ(reports.size(), queued + running + 1);
    EXPECT_EQ(reports.back().status, 2);
    EXPECT_EQ(reports.back().value, 0);
}

TEST_F(RpcCommands, GetRequestsAreAnsweredBeforeTheirFinalStatus)
{
    client.onCommand = [](const ZCTQ_REMOTECONTROL_COMMAND& command)
    {
        switch (command.commandCode)
        {
        case TQRC_GET_RACK_NAME:
            // Fills all 64 bytes and leaves no terminator, so a read that looks for one would run
            // on past the field.
            std::memset(reinterpret_cast<ZCTQ_RC_INDEX_AND_NAME_PARAM*>(command.commandData)->name, 'r', 64);
            return 0;
        case TQRC_GET_OPERATION_MODE:
            *reinterpret_cast<int32_t*>(command.commandData) = 1;
            return 0;
        case TQRC_GET_RACK_TYPE:
            return 41; // rack slot out of range: the type stays 0
        case TQRC_GET_IOM_PATH:
            std::memset(reinterpret_cast<ZCTQ_RC_DEVICE_PATH_PARAM*>(command.commandData)->path, 'p', 512);
            return 0;
        default:
            return 0;
        }
    };
    link->GetRackName(1, 3);
    link->GetOperationMode(2);
    link->GetRackType(3, 99);
    link->GetIOMPath(4, "dev");
    RunQueuedCommands(*link);
    const std::vector<TQNotice> notices = WaitForDone(4);
    // Both waits come before the list that is checked, so the final statuses of 3 and 4 are in it.
    WaitForDone(3);
    const std::vector<TQNotice> all = Notices();
    const int name = IndexOf(all, I_ZCRPCNotifier::Id_GiveRackName, 1);
    ASSERT_GE(name, 0);
    EXPECT_EQ(all[name].text, std::string(64, 'r')); // a name that fills its field, read within it
    EXPECT_LT(name, IndexOf(all, I_ZCRPCNotifier::Id_UpdateStatus, 1, 2));
    // The operation mode comes back through GiveRackType as well; the request id tells it from the
    // rack type of request 3.
    const int mode = IndexOf(all, I_ZCRPCNotifier::Id_GiveRackType, 2);
    ASSERT_GE(mode, 0);
    EXPECT_EQ(all[mode].value, 1);
    const int type = IndexOf(all, I_ZCRPCNotifier::Id_GiveRackType, 3);
    ASSERT_GE(type, 0);
    // The answer is sent even though the client returned 41 and wrote no type; the 41 shows up in
    // the final status instead.
    EXPECT_EQ(all[type].value, 0);
    EXPECT_LT(type, IndexOf(all, I_ZCRPCNotifier::Id_UpdateStatus, 3, 2));
    EXPECT_EQ(FinalValues(all, 3), std::vector<int>{41});
    const int path = IndexOf(all, I_ZCRPCNotifier::Id_GiveIOMPath, 4);
    ASSERT_GE(path, 0);
    EXPECT_EQ(all[path].text, std::string(512, 'p'));
    for (const TQNotice& n : all)
        EXPECT_TRUE(n.decoded) << n.methodId;
}

TEST_F(RpcCommands, ListAndInventoryAnswersCarryTheirRecords)
{
    client.onCommand = [](const ZCTQ_REMOTECONTROL_COMMAND& command)
    {
        if (command.commandCode == TQRC_GET_LIST_OF_SNAPSHOTS)
        {
            auto* occupied = reinterpret_cast<ZCTQ_OCCUPIED_SNAPSHOTS*>(command.commandData);
            // Only the second entry is filled, so a list that dropped or moved an entry would show
            // at index 1.
            occupied->count = 2;
            std::strcpy(occupied->names[1], "second");
            occupied->numbers[1] = 12;
        }
        if (command.commandCode == TQRC_GET_INVENTORY_INFOS)
        {
            auto* inventory = reinterpret_cast<ZSVXInventoryInfo*>(command.commandData);
            inventory->deviceCount = 1;
            inventory->devices[0].gender = 3;
            std::strcpy(inventory->devices[0].text2, "box");
        }
        return 0;
    };
    link->GetListOfSnapshots(5);
    link->GetInventoryInfos(6);
    RunQueuedCommands(*link);
    WaitForDone(6);
    const std::vector<TQNotice> all = Notices();
    const int list = IndexOf(all, I_ZCRPCNotifier::Id_GiveListOfSnapshots, 5);
    ASSERT_GE(list, 0);
    EXPECT_EQ(all[list].snapshots.count, 2);
    // at() throws on a list that is too short, which fails the test instead of reading past the
    // end.
    EXPECT_EQ(all[list].snapshots.names.at(1), "second");
    EXPECT_EQ(all[list].snapshots.numbers.at(1), 12);
    const int inventory = IndexOf(all, I_ZCRPCNotifier::Id_GiveInventoryInfos, 6);
    ASSERT_GE(inventory, 0);
    ASSERT_EQ(all[inventory].inventory.gender3Devices.size(), 1u);
    EXPECT_EQ(all[inventory].inventory.gender3Devices[0].text2, "box");
}

TEST_F(RpcCommands, LoadsAndRecallsSendOneDirtyReportAfterTheyRan)
{
    client.onCommand = [&](const ZCTQ_REMOTECONTROL_COMMAND& command)
    {
        // Asks for a report in the middle of each load and recall. Sent at once, these would add
        // three to the three that follow the commands, and the count below would be 6.
        if (command.commandCode != TQRC_NEW_SESSION)
            link->NotifySessionOrSnapshotDirty(); // held back while a load or recall runs
        return 0;
    };
    link->LoadSession(1, "/a.tqs", true);
    link->LoadSessionEx(2, "/b.tqs", true, false, "/c.tqs");
    link->RecallSnapshot(3, 11);
    // Queued last as a marker: its final status tells that the three before it are through.
    link->NewSession(4);
    RunQueuedCommands(*link);
    WaitForDone(4);
    std::vector<TQNotice> dirty;
    for (const TQNotice& n : Notices())
        if (n.methodId == I_ZCRPCNotifier::Id_NotifySessionOrSnapshotDirty)
            dirty.push_back(n);
    ASSERT_EQ(dirty.size(), 3u);
    EXPECT_TRUE(dirty[0].flag1);
    EXPECT_FALSE(dirty[0].flag2);
}

TEST_F(RpcCommands, EachCommandHandsTheGuiItsCodeAndArguments)
{
    struct Seen
    {
        uint32_t code;
        std::string text;
        int32_t value;
    };
    std::vector<Seen> seen;
    client.onCommand = [&](const ZCTQ_REMOTECONTROL_COMMAND& c)
    {
        // Copies what commandData leads to while the command runs. Its shape depends on the code,
        // so each cast below has to match what the link passes for that code. Codes without a case
        // keep empty text and 0.
        Seen s{c.commandCode, std::string(), 0};
        switch (c.commandCode)
        {
        case TQRC_SET_NETWORK_LATENCY:
        case TQRC_SET_DRIVER_LATENCY:
        case TQRC_DUPLICATE_SNAPSHOT:
            s.value = *reinterpret_cast<const int32_t*>(c.commandData);
            break;
        case TQRC_DELETE_SNAPSHOT:
            for (int32_t v : *reinterpret_cast<const std::vector<int32_t>*>(c.commandData))
                s.text += std::to_string(v) + ",";
            break;
        case TQRC_LOAD_SESSION:
            s.text = reinterpret_cast<const ZCTQ_RC_LOAD_SESSION_PARAM*>(c.commandData)->sessionPath;
            s.value = reinterpret_cast<const ZCTQ_RC_LOAD_SESSION_PARAM*>(c.commandData)->remote;
            break;
        case TQRC_SET_VOE_MASTER:
        case TQRC_RESET_AUDIO_STATISTICS:
            s.text = *reinterpret_cast<const std::string*>(c.commandData);
            break;
        // A plain char pointer here, unlike the std::string object of the case above.
        case TQRC_ADD_MIRROR:
            s.text = reinterpret_cast<const char*>(c.commandData);
            break;
        // The number is in commandData itself, not behind an address.
        case TQRC_RECALL_SNAPSHOT:
        case TQRC_SHOW_RACK:
            s.value = static_cast<int32_t>(c.commandData);
            break;
        case TQRC_STORE_SNAPSHOT_AS:
        {
            const auto* batch = reinterpret_cast<const ZCTQ_SNAPSHOTS_BATCH_INFO*>(c.commandData);
            s.value = batch->count;
            s.text = batch->count > 0 ? batch->names[0] : "";
            break;
        }
        case TQRC_SET_CLOCK_SOURCE:
            // Built with a length of 50, since a filled field need not end in a zero: of the 60
            // characters passed, 50 are kept.
            s.text = std::string(
                reinterpret_cast<const ZCTQ_RC_CLOCK_SOURCE_PARAM*>(c.commandData)->ioDeviceMAC, 50);
            s.value = reinterpret_cast<const ZCTQ_RC_CLOCK_SOURCE_PARAM*>(c.commandData)->clockSource;
            break;
        default:
            break;
        }
        seen.push_back(s);
        return 0;
    };
    link->SetNetworkLatency(1, 12);
    link->SetDriverLatency(2, 3);
    link->DeleteSnapshot(3, 77, {1, 2, 3});
    link->LoadSession(4, "/sessions/live show.tqs", true);
    link->SetVoEMaster(5, "master");
    link->ReSetAudioStatistics(6);
    link->AddMirror(7, "mirror");
    link->RecallSnapshot(8, 11);
    link->ShowRack(9, 31);
    link->DuplicateSnapshot(10, 5);
    // Three numbers but one name: the client has to see a count of 1.
    SNAPSHOTS_BATCH_INFO batch{{4, 5, 6}, {"one"}};
    link->StoreSnapshotAs(11, &batch);
    link->StoreSnapshotAs(12, nullptr);
    link->SetClockSource(13, std::string(60, 'm'), 2);
    RunQueuedCommands(*link);
    // The order of the calls is the order in seen, and the indexes below rely on all 13 being
    // there.
    ASSERT_EQ(seen.size(), 13u);
    // Written as a number, so a changed constant fails here too.
    EXPECT_EQ(seen[0].code, 0x80000095u);
    EXPECT_EQ(seen[0].value, 12);
    EXPECT_EQ(seen[1].code, 0x80000094u);
    EXPECT_EQ(seen[1].value, 3);
    EXPECT_EQ(seen[2].text, "1,2,3,");
    EXPECT_EQ(seen[3].text, "/sessions/live show.tqs");
    EXPECT_EQ(seen[3].value, 1);
    EXPECT_EQ(seen[4].code, TQRC_SET_VOE_MASTER);
    EXPECT_EQ(seen[4].text, "master");
    EXPECT_EQ(seen[5].code, TQRC_RESET_AUDIO_STATISTICS);
    EXPECT_EQ(seen[5].text, "");
    EXPECT_EQ(seen[6].text, "mirror");
    EXPECT_EQ(seen[7].value, 11);
    EXPECT_EQ(seen[8].value, 31);
    EXPECT_EQ(seen[9].value, 5);
    EXPECT_EQ(seen[10].value, 1); // fewer names than numbers
    EXPECT_EQ(seen[10].text, "one");
    EXPECT_EQ(seen[11].value, 0); // a null batch queues an empty one
    EXPECT_EQ(seen[12].text, std::string(50, 'm'));
    EXPECT_EQ(seen[12].value, 2);
}

TEST_F(RpcCommands, HandlerMethodsLogTheirArrival)
{
    client.ClearLines();
    struct Row
    {
        std::function<void()> call;
        const char* text; // nullptr: no line
    };
    const std::vector<Row> rows = {
        {[&] { link->LoadSession(1, "/s.tqs", true); }, "Remote call LoadSession received: /s.tqs, Remote"},
        {[&] { link->LoadSession(1, "/s.tqs", false); }, "Remote call LoadSession received: /s.tqs, Local"},
        {[&] { link->LoadSessionEx(1, "/s", true, false, "/t"); },
         "Remote call LoadSessionEx received: /suse file IO Settings:truefile path to Save:/t"},
        {[&] { link->LoadSessionEx(1, "/s", false, true, ""); },
         "Remote call LoadSessionEx received: /suse file IO Settings:falsefile path to Save:"},
        {[&] { link->SaveSession(1, "/p", true, "x"); }, "Remote call SaveSession received: /p"},
        {[&] { link->CloseSession(1, true, "/q"); }, "Remote call CloseSession received: /q"},
        {[&] { link->NewSession(1); }, "Remote call NewSession received."},
        {[&] { link->RecallSnapshot(1, 2); }, "Remote call RecallSnapshot received."},
        {[&] { link->ShutdownTrelliq(1); }, "Remote call ShutdownTrelliq received."},
        {[&] { link->HighlightSnapshot(1, 321); },
         "Remote call HighlightSnapshot received for snapshot: 321"},
        {[&] { link->StoreSnapshotAs(1, nullptr); }, "Remote call StoreSnapshotAs received."},
        {[&] { link->SetRackName(1, nullptr); }, "Remote call SetRackName received."},
        {[&] { link->ChangeControllerValue(1, 1); }, nullptr},
        {[&] { link->SwitchControllerValue(1, true); }, nullptr},
        {[&] { link->TurnAudioOnOff(1, true); }, "Remote call TurnAudioOnOff received: On"},
        {[&] { link->TurnAudioOnOff(1, false); }, "Remote call TurnAudioOnOff received: Off"},
        {[&] { link->GetCPUUsage(1); }, "Remote call Get CPU Usage received."},
        {[&] { link->SetVoEMaster(1, "dev"); }, "Remote call SetVoEMaster received: dev"},
        {[&] { link->GetSampleRate(1); }, "Remote call Get Sample Rate received."},
        {[&] { link->SetClockSource(1, "aa:bb", 3); },
         "Remote call SetClockSource received io mac: aa:bbclock source: 3"},
        {[&] { link->AssignInventoryItem(1, "cc", 2, 9); },
         "Remote call AssignInventoryItem received for device mac: ccgender : 2index : 9"},
        {[&] { link->GetClockSourceTypes(1, "dd"); },
         "Remote call GetClockSourceTypes received for io mac: dd"},
        {[&] { link->CloseIOModuleApp(1, "app"); }, "Remote call CloseIOModuleApp received: app"},
        {[&] { link->GetIOMPath(1, "dev"); }, "Remote call Get IOM Path"},
        {[&] { link->ReSetAudioStatistics(1); }, "Remote call ReSetAudioStatistics received: "},
        {[&] { link->LoadIOModuleSettings(1, "dev", "/x"); }, "Remote call LoadIOModuleSettings received: "},
        {[&] { link->SetNetworkLatency(1, 2); }, "Remote call SetNetworkLatency received."},
    };
    for (const Row& row : rows)
    {
        // Cleared for each row, so info holds just what this call logged.
        client.ClearLines();
        // The queue is never run in this test: the line has to come from the call itself, not from
        // the command.
        row.call();
        std::vector<std::string> info;
        for (const TQRpcEngineClient::Line& line : client.Lines())
            if (line.level == 1)
                info.push_back(line.text);
        // info.front() is evaluated only when the check fails, and then info has an entry.
        if (row.text == nullptr)
            EXPECT_TRUE(info.empty()) << info.front();
        else
            EXPECT_EQ(info, std::vector<std::string>{row.text});
    }
    // A long path is cut to the 1023 characters of the log text.
    client.ClearLines();
    // The prefix "Remote call SaveSession received: " has 34 characters, so the full text would
    // have 2034, and 989 of the p's remain.
    link->SaveSession(1, std::string(2000, 'p'), false, "");
    EXPECT_EQ(client.Lines().back().text.size(), 1023u);
}

} // namespace
