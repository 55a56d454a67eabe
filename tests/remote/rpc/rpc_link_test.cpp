// The link and its command queue: the idle pass's budget, merged controller changes, the shut-down
// and what release does with commands still waiting. The peer is a separate process.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/remote/rpc/TQRpcTestSupport.h"

namespace
{

using namespace tq_test;

// The base fixture has the link, its client and the peer running before a test body starts.
class RpcLink : public TQRpcLinkTest
{
};

TEST_F(RpcLink, StartUpSaysHelloFirst)
{
    // The notice has to reach another process first, so the test polls for it instead of reading
    // once.
    ASSERT_TRUE(WaitFor([&] { return !Notices().empty(); }));
    EXPECT_EQ(Notices()[0].methodId, I_ZCRPCNotifier::Id_TrelliqRPCInitialized);
    EXPECT_EQ(link->GetNumberOfPorts(), 0);
    EXPECT_TRUE(link->GetPortsList().empty());
    link->DoIdle(); // an empty queue: nothing runs
    EXPECT_TRUE(client.Commands().empty());
}

// The budget is checked between commands, and a running command is never cut short. At 40 ms each,
// the third still starts with 80 ms spent; at 60 ms each, the third has to wait because 120 ms are
// spent. A command of 500 ms still runs, so each pass makes progress.
TEST_F(RpcLink, AnIdlePassRunsCommandsUntilItsBudgetIsSpent)
{
    struct Case
    {
        int commandMs;
        int count;
        // Running totals for the case, not the number run in each pass: {2, 3} means two commands
        // in the first pass and one in the second.
        std::vector<size_t> afterEachPass;
    } cases[] = {{40, 3, {3}}, {60, 3, {2, 3}}, {500, 2, {1, 2}}};
    // The pass's clock moves by what each command says it took, whatever the machine's load.
    uint32_t clock = 0;
    link->SetIdleClock([&] { return clock; });
    for (const Case& c : cases)
    {
        client.onCommand = [&](const ZCTQ_REMOTECONTROL_COMMAND&)
        {
            // The idle clock counts in microseconds, so a command of 40 ms moves it by 40000.
            clock += uint32_t(c.commandMs) * 1000u;
            return 0;
        };
        // The client's list keeps growing over the cases, so each case counts from where the last
        // one ended.
        const size_t before = client.Commands().size();
        for (int k = 0; k < c.count; ++k)
            link->NewSession(k);
        for (size_t expected : c.afterEachPass)
        {
            link->DoIdle();
            EXPECT_EQ(client.Commands().size() - before, expected) << c.commandMs << " ms";
        }
        // An empty queue is also what the next case needs, or leftovers would be added to its
        // counts.
        EXPECT_TRUE(link->IsRemoteCommandQueueEmpty());
    }
}

// The values are relative steps, so merging adds them: 1 + 2 + 3 runs as a single change of 6.
// Only the last request waits for that run; the ones it replaced are finished with 0 as soon as
// they are merged.
TEST_F(RpcLink, ControllerChangesWhileQueuedMergeIntoOneCommand)
{
    std::vector<int32_t> changes;
    client.onCommand = [&](const ZCTQ_REMOTECONTROL_COMMAND& command)
    {
        // The data is read as an int32_t only for this code, since other commands carry something
        // else there.
        if (command.commandCode == TQRC_CHANGE_CONTROLLER_VALUE)
            changes.push_back(*reinterpret_cast<const int32_t*>(command.commandData));
        return 0;
    };
    link->ChangeControllerValue(1, 1);
    link->ChangeControllerValue(2, 2);
    link->ChangeControllerValue(3, 3);
    EXPECT_EQ(link->QueuedCommandCount(), 1u);
    // The superseded requests are done at once, before anything ran.
    std::vector<TQNotice> notices = Notices();
    EXPECT_EQ(FinalValues(notices, 1), std::vector<int>{0});
    EXPECT_EQ(FinalValues(notices, 2), std::vector<int>{0});
    link->DoIdle();
    EXPECT_EQ(changes, std::vector<int32_t>{6});
    // Request 3 owns the merged command, so its completion comes only after the idle pass.
    notices = WaitForDone(3);
    EXPECT_EQ(FinalValues(notices, 3), std::vector<int>{0});
    EXPECT_EQ(FinalValues(notices, 1).size(), 1u) << "reported done exactly once";
}

// Steps of +3 and -1 merge to 2. The result keeps the first step's place ahead of the rack name
// request, although that request was queued before the second step.
TEST_F(RpcLink, AMergedChangeRunsAtTheFirstOnesPlaceUnderTheLastRequestId)
{
    std::vector<std::pair<uint32_t, int32_t>> ran;
    client.onCommand = [&](const ZCTQ_REMOTECONTROL_COMMAND& command)
    {
        // Other commands are noted with 0 in place of a value, because their data is not a
        // controller step.
        ran.push_back({command.commandCode, command.commandCode == TQRC_CHANGE_CONTROLLER_VALUE
                                                ? *reinterpret_cast<const int32_t*>(command.commandData)
                                                : 0});
        return 0;
    };
    link->ChangeControllerValue(1, +3);
    link->GetRackName(2, 4);
    link->ChangeControllerValue(3, -1);
    EXPECT_EQ(link->QueuedCommandCount(), 2u);
    link->DoIdle();
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0], std::make_pair(TQRC_CHANGE_CONTROLLER_VALUE, 2));
    EXPECT_EQ(ran[1].first, TQRC_GET_RACK_NAME);
    const std::vector<TQNotice> notices = WaitForDone(3);
    EXPECT_EQ(FinalValues(notices, 1), std::vector<int>{0});
    EXPECT_EQ(FinalValues(notices, 3), std::vector<int>{0});
}

// A queued change can be merged into only until the idle pass takes it. The second change comes
// from inside the running command, so the link must accept requests while DoIdle is at work.
TEST_F(RpcLink, AChangeAfterTheQueuedOneWasTakenQueuesANewCommand)
{
    bool arrived = false;
    client.onCommand = [&](const ZCTQ_REMOTECONTROL_COMMAND& command)
    {
        // Without the flag each run would queue another change, and the pass would go on until its
        // budget ended.
        if (command.commandCode == TQRC_CHANGE_CONTROLLER_VALUE && !arrived)
        {
            arrived = true;
            link->ChangeControllerValue(2, 5); // arrives while the first one runs
        }
        return 0;
    };
    link->ChangeControllerValue(1, 1);
    link->DoIdle();
    EXPECT_EQ(client.Commands().size(), 2u) << "the new command ran in the same pass";
    const std::vector<TQNotice> notices = WaitForDone(2);
    EXPECT_EQ(FinalValues(notices, 1), std::vector<int>{0});
    EXPECT_EQ(FinalValues(notices, 2), std::vector<int>{0});
}

// Running a shut-down only hands it to the client. The request stays pending until it is aborted
// or the link is released, since its outcome is not known before then.
TEST_F(RpcLink, ARefusedShutDownIsDoneWith51AndOtherCodesChangeNothing)
{
    link->ShutdownTrelliq(10);
    link->DoIdle();
    EXPECT_EQ(client.Commands().at(0).code, TQRC_SHUTDOWN);
    EXPECT_EQ(link->PendingCommandCount(), 1u);
    // An abort that names another command must leave the pending shut-down as it is.
    link->RemoteCommandAborted(static_cast<int>(TQRC_LOAD_SESSION));
    EXPECT_EQ(link->PendingCommandCount(), 1u);
    link->RemoteCommandAborted(static_cast<int>(TQRC_SHUTDOWN));
    EXPECT_EQ(link->PendingCommandCount(), 0u);
    EXPECT_EQ(FinalValues(WaitForDone(10), 10), std::vector<int>{51});
    link->RemoteCommandAborted(static_cast<int>(TQRC_SHUTDOWN)); // nothing pending: nothing happens
}

// One abort finishes only the oldest pending shut-down, here request 20 with 51. Releasing the
// link finishes the other with 0, as the shut-down then really happened.
TEST_F(RpcLink, TwoShutDownsCompleteInOrderAndTheLastAtReleaseWith0)
{
    link->ShutdownTrelliq(20);
    link->ShutdownTrelliq(21);
    link->DoIdle();
    EXPECT_EQ(link->PendingCommandCount(), 2u);
    link->RemoteCommandAborted(static_cast<int>(TQRC_SHUTDOWN));
    EXPECT_EQ(FinalValues(WaitForDone(20), 20), std::vector<int>{51});
    link.reset();
    // The notices are held on the peer's side, so they can still be read after the link is gone.
    const std::vector<TQNotice> notices = WaitForDone(21);
    EXPECT_EQ(FinalValues(notices, 21), std::vector<int>{0});
    EXPECT_EQ(FinalValues(notices, 20).size(), 1u);
}

// Requests that were queued but never run end with -2, which sets them apart from the 0 of a
// finished one and the 51 of a refused shut-down.
TEST_F(RpcLink, ReleaseReportsEveryQueuedRequestDroppedExactlyOnce)
{
    link->GetRackName(30, 1);
    link->NewSession(31);
    link->ChangeControllerValue(32, 1);
    link.reset();
    std::vector<TQNotice> notices;
    // Each wait returns the notices so far, so the list from the last one also covers the ids
    // waited for earlier.
    for (long long id : {30, 31, 32})
        notices = WaitForDone(id);
    for (long long id : {30, 31, 32})
        EXPECT_EQ(FinalValues(notices, id), std::vector<int>{-2}) << id;
    EXPECT_TRUE(client.Commands().empty());
}

// Linux keeps one directory per thread of the process under this path, so counting directories
// counts threads.
size_t ThreadCount()
{
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        n += entry.is_directory() ? 1 : 0;
    return n;
}

// Fills the queue with ids 1 to the limit, has two more refused, then makes room and releases the
// link. Two refusals are needed to show that the full queue is logged once and that the later line
// counts both.
TEST_F(RpcLink, AFullQueueRefusesWithAnErrorOfOursOnceLoggedAndWaitingCostsNoThreads)
{
    // Taken once the link is running, so its own threads are in the number already.
    const size_t threadsBefore = ThreadCount();
    const long long limit = static_cast<long long>(ZCRPCBase::kMaxQueuedCommands);
    for (long long id = 1; id <= limit; ++id)
        link->NewSession(id);
    EXPECT_LE(ThreadCount(), threadsBefore) << "no thread per waiting request";
    for (long long id : {limit + 1, limit + 2})
    {
        try
        {
            link->GetRackName(id, 0);
            // Reached only if the call did not throw, meaning that a full queue took the request.
            ADD_FAILURE() << "request " << id << " was taken";
        }
        catch (const RCF::Exception& e)
        {
            EXPECT_EQ(e.getErrorId(), RCF::RcfError_ServerBusy);
        }
    }
    const std::string full = "The remote command queue is full (1000 requests): requests are refused until "
                             "it has room.";
    EXPECT_EQ(client.CountLines(3, full), 1u);
    EXPECT_EQ(link->QueuedCommandCount(), ZCRPCBase::kMaxQueuedCommands);
    link->DoIdle();
    // The first request accepted after a refusal brings the line with the number refused.
    link->NewSession(limit + 3); // room again
    EXPECT_EQ(client.CountLines(1, "The remote command queue takes requests again; requests refused while it "
                                   "was full: 2"),
              1u);
    link.reset();
    // Every request taken has its final status once; the refused ones have no report at all.
    std::vector<TQNotice> notices;
    // The limit plus one final reports are due: the requests that filled the queue and the one
    // taken afterwards. The long wait allows for over a thousand notices crossing to the peer.
    WaitFor(
        [&]
        {
            notices = Notices();
            size_t finals = 0;
            for (const TQNotice& n : notices)
                finals += n.methodId == I_ZCRPCNotifier::Id_UpdateStatus && n.status == 2 ? 1 : 0;
            return finals >= ZCRPCBase::kMaxQueuedCommands + 1;
        },
        20000);
    std::map<long long, int> finals;
    for (const TQNotice& n : notices)
        if (n.methodId == I_ZCRPCNotifier::Id_UpdateStatus && n.status == 2)
            ++finals[n.requestId];
    // Looking up an id that is not in the map yields 0, so the two refused ids compare as having
    // no final report.
    for (long long id = 1; id <= limit + 3; ++id)
        EXPECT_EQ(finals[id], id == limit + 1 || id == limit + 2 ? 0 : 1) << id;
    // Not even an earlier status may exist for a refused request, as the caller has already got
    // the exception.
    EXPECT_TRUE(StatusReports(notices, limit + 1).empty());
}

TEST_F(RpcLink, InitNotifierWithoutAListeningPeerSucceeds)
{
    peer->Stop();
    // This connects to the link's own handler socket, which still listens although the peer's
    // notifier has stopped.
    RcfClient<I_ZCRPCHandler> handler{RCF::UnixLocalEndpoint(sockets.HandlerPath())};
    EXPECT_NO_THROW(handler.InitNotifier(0));
}

} // namespace
