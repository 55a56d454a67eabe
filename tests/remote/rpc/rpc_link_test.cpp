// The link and its command queue: the idle pass's budget, merged controller changes, the shut-down
// and what release does with commands still waiting. The peer is a separate process.
#include <gtest/gtest.h>

#include "tests/remote/rpc/TQRpcTestSupport.h"

namespace
{

using namespace tq_test;

class RpcLink : public TQRpcLinkTest
{
};

TEST_F(RpcLink, StartUpSaysHelloFirst)
{
    ASSERT_TRUE(WaitFor([&] { return !Notices().empty(); }));
    EXPECT_EQ(Notices()[0].methodId, I_ZCRPCNotifier::Id_TrelliqRPCInitialized);
    EXPECT_EQ(link->GetNumberOfPorts(), 0);
    EXPECT_TRUE(link->GetPortsList().empty());
    link->DoIdle(); // an empty queue: nothing runs
    EXPECT_TRUE(client.Commands().empty());
}

TEST_F(RpcLink, AnIdlePassRunsCommandsUntilItsBudgetIsSpent)
{
    struct Case
    {
        int commandMs;
        int count;
        std::vector<size_t> afterEachPass;
    } cases[] = {{40, 3, {3}}, {60, 3, {2, 3}}, {500, 2, {1, 2}}};
    for (const Case& c : cases)
    {
        client.commandMs = c.commandMs;
        const size_t before = client.Commands().size();
        for (int k = 0; k < c.count; ++k)
            link->NewSession(k);
        for (size_t expected : c.afterEachPass)
        {
            link->DoIdle();
            EXPECT_EQ(client.Commands().size() - before, expected) << c.commandMs << " ms";
        }
        EXPECT_TRUE(link->IsRemoteCommandQueueEmpty());
    }
}

TEST_F(RpcLink, ControllerChangesWhileQueuedMergeIntoOneCommand)
{
    std::vector<int32_t> changes;
    client.onCommand = [&](const ZCTQ_REMOTECONTROL_COMMAND& command)
    {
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
    notices = WaitForDone(3);
    EXPECT_EQ(FinalValues(notices, 3), std::vector<int>{0});
    EXPECT_EQ(FinalValues(notices, 1).size(), 1u) << "reported done exactly once";
}

TEST_F(RpcLink, AMergedChangeRunsAtTheFirstOnesPlaceUnderTheLastRequestId)
{
    std::vector<std::pair<uint32_t, int32_t>> ran;
    client.onCommand = [&](const ZCTQ_REMOTECONTROL_COMMAND& command)
    {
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

TEST_F(RpcLink, AChangeAfterTheQueuedOneWasTakenQueuesANewCommand)
{
    bool arrived = false;
    client.onCommand = [&](const ZCTQ_REMOTECONTROL_COMMAND& command)
    {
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

TEST_F(RpcLink, ARefusedShutDownIsDoneWith51AndOtherCodesChangeNothing)
{
    link->ShutdownTrelliq(10);
    link->DoIdle();
    EXPECT_EQ(client.Commands().at(0).code, TQRC_SHUTDOWN);
    EXPECT_EQ(link->PendingCommandCount(), 1u);
    link->RemoteCommandAborted(static_cast<int>(TQRC_LOAD_SESSION));
    EXPECT_EQ(link->PendingCommandCount(), 1u);
    link->RemoteCommandAborted(static_cast<int>(TQRC_SHUTDOWN));
    EXPECT_EQ(link->PendingCommandCount(), 0u);
    EXPECT_EQ(FinalValues(WaitForDone(10), 10), std::vector<int>{51});
    link->RemoteCommandAborted(static_cast<int>(TQRC_SHUTDOWN)); // nothing pending: nothing happens
}

TEST_F(RpcLink, TwoShutDownsCompleteInOrderAndTheLastAtReleaseWith0)
{
    link->ShutdownTrelliq(20);
    link->ShutdownTrelliq(21);
    link->DoIdle();
    EXPECT_EQ(link->PendingCommandCount(), 2u);
    link->RemoteCommandAborted(static_cast<int>(TQRC_SHUTDOWN));
    EXPECT_EQ(FinalValues(WaitForDone(20), 20), std::vector<int>{51});
    link.reset();
    const std::vector<TQNotice> notices = WaitForDone(21);
    EXPECT_EQ(FinalValues(notices, 21), std::vector<int>{0});
    EXPECT_EQ(FinalValues(notices, 20).size(), 1u);
}

TEST_F(RpcLink, ReleaseReportsEveryQueuedRequestDroppedExactlyOnce)
{
    link->GetRackName(30, 1);
    link->NewSession(31);
    link->ChangeControllerValue(32, 1);
    link.reset();
    std::vector<TQNotice> notices;
    for (long long id : {30, 31, 32})
        notices = WaitForDone(id);
    for (long long id : {30, 31, 32})
        EXPECT_EQ(FinalValues(notices, id), std::vector<int>{-2}) << id;
    EXPECT_TRUE(client.Commands().empty());
}

TEST_F(RpcLink, InitNotifierWithoutAListeningPeerSucceeds)
{
    peer->Stop();
    RcfClient<I_ZCRPCHandler> handler{RCF::UnixLocalEndpoint(sockets.HandlerPath())};
    EXPECT_NO_THROW(handler.InitNotifier(0));
}

} // namespace
