// The engine as the notifier's client: an absent peer, a late one, a silent one and one that drops
// during a call; calls of several threads never interleave on the socket.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/remote/rpc/TQRpcTestSupport.h"

namespace
{

using namespace tq_test;

// Replaces the base SetUp, so neither peer nor link is running yet. Each test starts them itself,
// because the order and the peer's behaviour are what it examines.
class RpcNotifier : public TQRpcLinkTest
{
protected:
    void SetUp() override { ASSERT_TRUE(sockets.folder.ok()); }
};

// Uses the steady clock, so a change of the system time cannot bend a measurement; parts of a
// millisecond are cut off.
long long ElapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since)
        .count();
}

TEST_F(RpcNotifier, WithoutAPeerEveryCallFailsAtOnceAndIsLoggedUntilThePeerAsksToBeCalled)
{
    StartLink();
    // The link greets the peer as it starts, so this failure is logged before the test makes a
    // call of its own.
    EXPECT_EQ(client.CountLines(3, "Remote call TrelliqRPCInitialized failed!"), 1u);
    const auto start = std::chrono::steady_clock::now();
    link->UpdateStatus(1, 0, 0);
    link->GiveIOMPath(1, "/p");
    EXPECT_LT(ElapsedMs(start), 1000);
    EXPECT_EQ(client.CountLines(3, "Remote call UpdateStatus failed!"), 1u);
    EXPECT_EQ(client.CountLines(3, "Remote call GiveIOMPath failed!"), 1u);

    StartPeer();
    RcfClient<I_ZCRPCHandler> handler{RCF::UnixLocalEndpoint(sockets.HandlerPath())};
    // Tells the link that a notifier is there now; the call after it must get through.
    handler.InitNotifier(0);
    link->GiveRackType(7, 3);
    const std::vector<TQNotice> notices = Notices();
    // Exactly one notice: the calls that failed earlier are not kept and sent later.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].methodId, I_ZCRPCNotifier::Id_GiveRackType);
    EXPECT_EQ(notices[0].value, 3);
}

TEST_F(RpcNotifier, CallsOfSeveralThreadsGoOutOneAtATime)
{
    // The peer holds each reply for 10 ms, which spaces the calls out if each waits for the reply
    // to the one before.
    StartPeer(10);
    StartLink();
    client.commandMs = 150;
    for (int k = 1; k <= 3; ++k)
        link->NewSession(k);
    link->GetRackName(4, 0);
    // Commands this slow use up a pass quickly, so it takes several passes to empty the queue.
    while (!link->IsRemoteCommandQueueEmpty())
        link->DoIdle();
    WaitForDone(4);
    const std::vector<TQNotice> notices = Notices();
    ASSERT_GT(notices.size(), 8u);
    for (size_t k = 0; k < notices.size(); ++k)
    {
        // Bytes of two calls mixed on the socket would make a notice that cannot be decoded.
        EXPECT_TRUE(notices[k].decoded) << k;
        if (k > 0)
        {
            // The bound is 9000 microseconds, not 10000, to leave 1 ms for inexact timing.
            EXPECT_GE(notices[k].arrivalMicroseconds - notices[k - 1].arrivalMicroseconds, 9000) << k;
        }
    }
}

TEST_F(RpcNotifier, APeerThatDropsDuringACallFailsItAndTheNextCallReconnects)
{
    // With replies held for 400 ms, the kill after 100 ms falls while the call is still waiting
    // for its answer.
    StartPeer(400);
    StartLink();
    std::thread stopper(
        [&]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            peer->Kill();
        });
    link->GiveSampleRate(1, 48000);
    // The stopper uses the peer, so it must have ended before StartPeer sets up a new one.
    stopper.join();
    EXPECT_EQ(client.CountLines(3, "Remote call GiveSampleRate failed!"), 1u);
    StartPeer();
    link->GiveSampleRate(2, 96000);
    const std::vector<TQNotice> notices = Notices();
    // The new peer sees only the second call: the broken one is not repeated, and no InitNotifier
    // was needed to reconnect.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].value, 96000);
}

// A time-out is treated more strictly than a lost connection. The link stops calling the notifier
// altogether, so a hung peer costs one wait of 10 seconds and not one for each call.
TEST_F(RpcNotifier, APeerThatNeverRepliesCostsOneTimeOutUntilItAsksToBeCalledAgain)
{
    StartPeer(0, true);
    const auto start = std::chrono::steady_clock::now();
    StartLink(); // TrelliqRPCInitialized waits for the time-out
    const long long ms = ElapsedMs(start);
    // The range surrounds the time-out of 10000 ms; a second wait in a row would go far beyond
    // 12000.
    EXPECT_GE(ms, 9500);
    EXPECT_LE(ms, 12000);
    EXPECT_EQ(client.CountLines(3, "Remote call TrelliqRPCInitialized failed!"), 1u);
    const std::string gone = "The peer's notifier took a call and did not answer within 10000 ms: notifier "
                             "calls fail at once until the peer calls InitNotifier again.";
    EXPECT_EQ(client.CountLines(3, gone), 1u);
    EXPECT_TRUE(link->IsNotifierGone());

    // Later calls fail at once, unlogged; commands still run.
    const auto later = std::chrono::steady_clock::now();
    link->GiveSampleRate(1, 48000);
    link->GetRackName(2, 0);
    // The command must still reach the client even though its answer cannot be delivered.
    link->DoIdle();
    EXPECT_LT(ElapsedMs(later), 1000);
    EXPECT_EQ(client.Commands().size(), 1u);
    EXPECT_EQ(client.CountLines(3, "Remote call GiveSampleRate failed!"), 0u);
    EXPECT_EQ(client.CountLines(3, gone), 1u);

    // The peer asks to be called again: it is.
    StartPeer();
    RcfClient<I_ZCRPCHandler> handler{RCF::UnixLocalEndpoint(sockets.HandlerPath())};
    handler.InitNotifier(0);
    // InitNotifier alone clears the state, before any notifier call has succeeded.
    EXPECT_FALSE(link->IsNotifierGone());
    link->GiveSampleRate(3, 96000);
    const std::vector<TQNotice> notices = Notices();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().methodId, I_ZCRPCNotifier::Id_GiveSampleRate);
    EXPECT_EQ(notices.back().value, 96000);
}

TEST_F(RpcNotifier, InitNotifierDoesNotWaitForACallInProgress)
{
    StartPeer(3000);
    StartLink(); // its TrelliqRPCInitialized is answered late
    std::thread slow([&] { link->GiveSampleRate(1, 48000); });
    // Gives the other thread time to get into its call; about 2900 ms of the peer's delay are then
    // left, more than the 2000 ms allowed below.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    RcfClient<I_ZCRPCHandler> handler{RCF::UnixLocalEndpoint(sockets.HandlerPath())};
    // Far below the slow call's reply: a server thread waiting for the notifier would time this out.
    handler.getClientStub().setRemoteCallTimeoutMs(2000);
    EXPECT_NO_THROW(handler.InitNotifier(0));
    slow.join();
    // The slow call must still end well, so InitNotifier may not break the connection it is using.
    EXPECT_EQ(client.CountLines(3, "Remote call GiveSampleRate failed!"), 0u);
}

// No peer is started, so the call fails. Its log line carries the error's own text, recognised by
// the socket path in it, in place of the usual line with the method name.
TEST_F(RpcNotifier, TheInventoryAnswerLogsTheKitsOwnErrorText)
{
    StartLink();
    ZSVXInventoryInfo inventory{};
    link->GiveInventoryInfos(3, inventory);
    bool kitText = false;
    for (const TQRpcEngineClient::Line& line : client.Lines())
        kitText = kitText || (line.level == 3 && line.text.find(sockets.NotifierPath()) != std::string::npos);
    EXPECT_TRUE(kitText);
    EXPECT_EQ(client.CountLines(3, "Remote call GiveInventoryInfos failed!"), 0u);
}

} // namespace
