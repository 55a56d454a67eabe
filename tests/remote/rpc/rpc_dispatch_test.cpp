// The handler interface's server dispatch, called by the test peer (a separate process) over a real
// socket: each id reaches its method with its arguments, and every kind of bad request gets its error
// reply while the connection and the server go on.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include <RCF/RCF.hpp>

#include "remote/rpc/I_ZCRPCHandler.h"
#include "tests/remote/rpc/TQRpcPeerProcess.h"
#include "tests/support/TQTempFolder.h"

namespace
{

using tq_test::TQRpcPeerProcess;

// Records every call as its method id and its arguments encoded again.
class RecordingHandler : public I_ZCRPCHandler
{
public:
// Expands to one override whose parameter list and argument list arrive already in parentheses, so
// args placed after EncodeArgs forms the whole call. Encoding the received arguments again lets a
// test compare them byte for byte with what it sent, without a separate check for each signature.
#define TQ_RECORD_CALL(name, params, args)                                                                   \
    void name params override                                                                                \
    {                                                                                                        \
        Record(Id_##name, RCF::EncodeArgs args);                                                             \
    }
    TQ_ZCRPC_HANDLER_METHODS(TQ_RECORD_CALL)
#undef TQ_RECORD_CALL

    std::map<int, std::string> Calls()
    {
        // Calls are recorded on the server's side while the test reads, so both go through the
        // mutex. The map is returned by value, which lets the caller look through it after the
        // lock is gone.
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return count;
    }
    // A plain int, so a test sets it before the first request is sent and leaves it alone
    // afterwards.
    int delayMs = 0;
    std::atomic<int> inside{0};
    std::atomic<int> mostInside{0};

private:
    // Keeps only the latest arguments for an id, while count grows with each call. Two calls of id
    // 10 therefore leave one map entry but add 2 to the count.
    void Record(int id, const std::string& arguments)
    {
        // Raised before the delay and lowered after the result is stored, so the sleep lies inside
        // the counted span and gives a second call time to enter.
        const int now = ++inside;
        if (now > mostInside)
            mostInside = now;
        if (delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        {
            // Locked only after the sleep, so the delay never keeps a reader of Calls or Count
            // waiting.
            std::lock_guard<std::mutex> lock(mutex);
            calls[id] = arguments;
            ++count;
        }
        --inside;
    }
    std::mutex mutex;
    std::map<int, std::string> calls;
    size_t count = 0;
};

// A request from the test peer; the binding and the interface are I_ZCRPCHandler unless given.
std::string Request(int32_t id, const std::string& args, uint8_t protocol = 1, bool oneWay = false,
                    const std::string& binding = "I_ZCRPCHandler",
                    const std::string& interface = "I_ZCRPCHandler")
{
    // The order differs from this function's own parameters: the interface goes first and the
    // binding last. Both are strings, so swapping them would still compile but would test the
    // wrong error.
    return RCF::RequestFrame(interface, id, args, protocol, oneWay, binding);
}

// The member order matters. The path needs the folder and the server needs the path, and since
// members are destroyed in reverse, the peer goes first, then the server, and only then the
// handler that the server calls.
class RpcDispatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        // The size test builds its bodies around this number: 102400 bytes must pass and 102401
        // must be refused.
        server.getServerTransport().setMaxMessageLength(102400);
        server.bind<I_ZCRPCHandler>(handler);
        // The server has to be started before the peer opens its connection, because the socket at
        // the path must be there to connect to.
        server.start();
        ASSERT_TRUE(peer.ok());
        // Connection 1 is the one the tests send on; a test that loses it opens another number.
        ASSERT_TRUE(peer.Open(1, path));
    }

    tq_test::TQTempFolder folder{"tq_rpc_dispatch"};
    std::string path = folder / "handler.sock";
    RecordingHandler handler;
    RCF::RcfServer server{RCF::UnixLocalEndpoint(path)};
    TQRpcPeerProcess peer;
};

// The position of a row is its method id, and its first argument is nearly always the same number,
// so a call sent to the wrong method shows up as a wrong argument. A row inserted in the middle
// would shift the ids of all rows after it.
TEST_F(RpcDispatch, EveryIdReachesItsMethodWithItsArguments)
{
    using RCF::EncodeArgs;
    // Holds two characters of two bytes each in UTF-8, so a text conversion or a length counted in
    // characters on the way would change the encoded bytes.
    const std::string utf8 = "Salle des f\xC3\xAAtes / n\xC2\xB0 2";
    SNAPSHOTS_BATCH_INFO two;
    two.numbers = {5, 9};
    two.names = {"A", "with space"};
    RACKS_BATCH_INFO racks;
    racks.numbers = {0};
    racks.names = {utf8};
    // The pointer has a type, so EncodeArgs can encode it as a batch that is null; a bare nullptr
    // would not say which record is meant.
    SNAPSHOTS_BATCH_INFO* none = nullptr;
    // (arguments sent, arguments the method must see); the same unless a record was left out.
    std::vector<std::pair<std::string, std::string>> rows;
    // Adds a row whose expected arguments equal the sent ones.
    auto same = [&](const std::string& args) { rows.push_back({args, args}); };
    // The LL suffix makes the request id a long long; a plain 0 would be an int and could be
    // encoded with another width.
    same(EncodeArgs(0LL, std::string("/path/with space/s.tqs"), true));
    same(EncodeArgs(-1LL, utf8, false, true, std::string("")));
    same(EncodeArgs(2LL, std::string("p"), true, std::string("t")));
    same(EncodeArgs(3LL, true, utf8));
    same(EncodeArgs(4LL));
    same(EncodeArgs(5LL, 11));
    same(EncodeArgs(6LL));
    same(EncodeArgs(7LL, 1));
    same(EncodeArgs(8LL));
    same(EncodeArgs(9LL));
    same(EncodeArgs(10LL, &two));
    same(EncodeArgs(11LL, 3, utf8));
    // An empty vector covers a list whose length is zero.
    same(EncodeArgs(12LL, 4, std::vector<int>{}));
    same(EncodeArgs(13LL, 1, 2));
    same(EncodeArgs(14LL, 3));
    same(EncodeArgs(15LL, 999));
    same(EncodeArgs(16LL, &racks));
    same(EncodeArgs(17LL, 31));
    same(EncodeArgs(18LL, 0));
    rows.push_back({EncodeArgs(19LL), EncodeArgs(19LL, none)}); // the record left out arrives null
    same(EncodeArgs(20LL, 0));
    same(EncodeArgs(21LL));
    same(EncodeArgs(22LL, -3));
    same(EncodeArgs(23LL, true));
    same(EncodeArgs(24LL, false));
    same(EncodeArgs(25LL, 2, 3));
    same(EncodeArgs(26LL, 2));
    same(EncodeArgs(27LL, 1));
    same(EncodeArgs(28LL));
    same(EncodeArgs(29LL, std::string("mirror one")));
    same(EncodeArgs(30LL, std::string("")));
    same(EncodeArgs(31LL));
    same(EncodeArgs(32LL));
    same(EncodeArgs(33LL));
    same(EncodeArgs(34LL, std::string("00:1d:c1:00:00:01")));
    same(EncodeArgs(35LL, utf8));
    same(EncodeArgs(36LL));
    same(EncodeArgs(37LL, 96000));
    same(EncodeArgs(38LL, std::string("mac"), 2));
    same(EncodeArgs(39LL, std::string("mac"), 1, 7));
    same(EncodeArgs(40LL, std::string("mac")));
    same(EncodeArgs(41LL, std::string("app")));
    same(EncodeArgs(42LL, std::string("dev")));
    same(EncodeArgs(43LL));
    same(EncodeArgs(44LL, std::string("dev"), std::string("/settings path")));
    same(EncodeArgs(45LL, std::string("dev"), 64));
    same(EncodeArgs(46LL, 5));
    same(EncodeArgs(47LL, 6));
    // Checked before the loop, which indexes rows with ids 0 to 47 and would read past the end if
    // a row were missing.
    ASSERT_EQ(rows.size(), 48u);
    for (int id = 0; id < 48; ++id)
    {
        const TQRpcPeerProcess::Reply reply = peer.Send(1, Request(id, rows[id].first));
        EXPECT_EQ(reply.kind, "reply") << id;
        EXPECT_EQ(reply.code, 0) << id << ": " << reply.text;
    }
    // A null batch sent as such.
    peer.Send(1, Request(10, EncodeArgs(100LL, none)));
    // Read after the second call of id 10. That call replaced the earlier entry, so 49 calls still
    // leave 48 keys.
    const std::map<int, std::string> calls = handler.Calls();
    ASSERT_EQ(calls.size(), 48u);
    for (int id = 0; id < 48; ++id)
    {
        // The entry for id 10 now holds the null batch instead of its row's arguments and is
        // compared separately below.
        if (id != 10)
        {
            // Compared as hex so that a mismatch prints readable bytes.
            EXPECT_EQ(TQRpcPeerProcess::Hex(calls.at(id)), TQRpcPeerProcess::Hex(rows[id].second)) << id;
        }
    }
    EXPECT_EQ(calls.at(10), EncodeArgs(100LL, none));
}

// Each bad frame is followed by a good call on the same connection, which proves that the error
// reply neither closed it nor left unread bytes in it. Id 48 is the nearest bad id, as the methods
// end at 47.
TEST_F(RpcDispatch, BadRequestsGetTheirErrorRepliesAndTheConnectionGoesOn)
{
    const std::string args = RCF::EncodeArgs(1LL);
    struct Case
    {
        std::string frame;
        int code;
        std::string text;
    } cases[] = {
        {Request(48, args), 37, "Invalid function id. Function id: 48"},
        {Request(200, args), 37, "Invalid function id. Function id: 200"},
        {Request(201, args), 37, "Invalid function id. Function id: 201"},
        {Request(-5, args), 37, "Invalid function id. Function id: -5"},
        {Request(4, args, 2), 53, "Unknown serialization protocol. Protocol: 2."},
        {Request(4, args, 1, false, "I_Other"), 25,
         "Server-side object not found. Service: I_Other. Interface: I_ZCRPCHandler. Function id: 4."},
        {Request(4, args, 1, false, "I_ZCRPCHandler", "I_Other"), 38,
         "Unknown object interface. Interface: I_Other."},
    };
    for (const Case& c : cases)
    {
        const TQRpcPeerProcess::Reply reply = peer.Send(1, c.frame);
        EXPECT_EQ(reply.code, c.code) << c.text;
        EXPECT_EQ(reply.text, c.text);
        // Id -1 with no arguments is answered with code 0 without reaching the handler, as the
        // count of 0 below shows. It can thus test the connection without disturbing that count.
        EXPECT_EQ(peer.Send(1, Request(-1, "")).code, 0) << "the next call on the connection works";
    }
    EXPECT_EQ(handler.Count(), 0u);
    // A valid call raises the count from 0 to 1, so the zero above was not due to a handler that
    // is never reached.
    EXPECT_EQ(peer.Send(1, Request(4, args)).code, 0);
    EXPECT_EQ(handler.Count(), 1u);
}

TEST_F(RpcDispatch, ARequestAboveTheMaximumIsRefusedBeforeDispatch)
{
    // Drops the four bytes in front of the message body, because RCF::Frame puts them on again
    // once the body has been extended.
    const std::string head = Request(29, RCF::EncodeArgs(1LL)).substr(4);
    // An encoded string takes four bytes more than its text. With a head of 100 bytes the text
    // would be 102297 long, and 100 + 4 + 102297 gives 102401.
    const std::string body = head + RCF::EncodeArgs(std::string(102401 - head.size() - 4, 'm'));
    ASSERT_EQ(body.size(), 102401u);
    const TQRpcPeerProcess::Reply refused = peer.Send(1, RCF::Frame(body));
    EXPECT_EQ(refused.code, RCF::RcfError_MessageTooLong);
    // Unlike the bad requests above, an oversized one costs the peer its connection, so the next
    // request needs a new one.
    EXPECT_EQ(peer.Wait(1, 500).kind, "closed");
    // One byte less is served.
    ASSERT_TRUE(peer.Open(2, path));
    const std::string fits = head + RCF::EncodeArgs(std::string(102400 - head.size() - 4, 'm'));
    EXPECT_EQ(peer.Send(2, RCF::Frame(fits)).code, 0);
    // One call in total: the request that fits was served and the refused one never reached the
    // handler.
    EXPECT_EQ(handler.Count(), 1u);
}

TEST_F(RpcDispatch, AOneWayCallGetsNoReply)
{
    // Push is used because Send would wait for a reply that must not come.
    ASSERT_TRUE(peer.Push(1, Request(4, RCF::EncodeArgs(77LL), 1, true)));
    // The wait proves the silence and also gives the server time to run the call before its
    // arguments are read.
    EXPECT_EQ(peer.Wait(1, 300).kind, "timeout");
    EXPECT_EQ(handler.Calls().at(4), RCF::EncodeArgs(77LL));
}

// Each peer is its own process with its own connection, so only the server can put the calls in
// line. Ten calls of 20 ms each leave ample time for an overlap if it served them side by side.
TEST_F(RpcDispatch, TwoPeersCallingAtOnceAreServedOneCallAfterTheOther)
{
    handler.delayMs = 20;
    TQRpcPeerProcess second;
    ASSERT_TRUE(second.ok() && second.Open(1, path));
    // The bases 100 and 200 keep the request ids of the two peers apart: 100 to 104 and 200 to
    // 204.
    auto calls = [this](TQRpcPeerProcess& p, long long base)
    {
        for (long long k = 0; k < 5; ++k)
            EXPECT_EQ(p.Send(1, Request(22, RCF::EncodeArgs(base + k, 1))).code, 0);
    };
    std::thread one([&] { calls(peer, 100); });
    std::thread two([&] { calls(second, 200); });
    one.join();
    two.join();
    EXPECT_EQ(handler.Count(), 10u);
    EXPECT_EQ(handler.mostInside.load(), 1);
}

} // namespace
