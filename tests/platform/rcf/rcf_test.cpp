// The remote call kit on real UNIX sockets in a private folder: calls and their error replies, raw
// and damaged frames, the socket's mode and what start-up does with what lies at the path.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <RCF/RCF.hpp>

#include "tests/support/TQTempFolder.h"

namespace
{

// Runs a real server on a socket in a temporary folder and checks what reaches its object and what
// goes back to the peer. This method list is expanded several times, into ids, dispatch table,
// virtual methods and client calls, so they stay in step. Typed clients cover ordinary calls,
// while raw connections send hand-made frames and read replies byte by byte. Both end at the
// fixture's Recorder, whose fields the tests read once a reply shows that the call has run. A
// server is configured and bound before it is started.
#define TEST_METHODS(M)                                                                                      \
    M(Echo, (long long id, std::string text), (id, text))                                                    \
    M(Sum, (long long id, std::vector<int> values, bool negate), (id, values, negate))                       \
    M(Throw, (long long id, int kind), (id, kind))

// The order of the method list fixes the numbers on the wire: Echo is 0, Sum 1 and Throw 2. The
// raw requests below use those numbers directly, and 3 as the first invalid one, so a new method
// belongs at the end and moves that limit.
class ITestInterface
{
public:
    typedef ITestInterface Self;
    enum MethodId : int
    {
        TEST_METHODS(RCF_TQ_METHOD_ID) RcfMethodCount
    };
    typedef void (*Thunk)(ITestInterface&, SF::IStream&);
    static const char* RcfInterfaceName() { return "ITestInterface"; }
    static const Thunk* RcfDispatchTable()
    {
        // Built from the same list as the ids, so an id serves as the index of its entry.
        static const Thunk table[] = {TEST_METHODS(RCF_TQ_DISPATCH_ENTRY)};
        return table;
    }
    virtual ~ITestInterface() {}
    TEST_METHODS(RCF_TQ_DECLARE_METHOD)
};

} // namespace

// Stands outside the unnamed namespace because a specialisation has to be declared in a namespace
// that encloses its template.
template <> class RcfClient<ITestInterface> : public RCF::ClientBase
{
public:
    typedef ITestInterface Interface;
    explicit RcfClient(const RCF::Endpoint& endpoint)
        : RCF::ClientBase(endpoint, Interface::RcfInterfaceName())
    {
    }
    TEST_METHODS(RCF_TQ_CLIENT_METHOD)
};

namespace
{

// Keeps the arguments of the latest call for the tests to compare. Only calls is atomic; the other
// fields are plain, so they are read after a reply. Throw does not raise the counter, so calls
// counts finished Echo and Sum calls alone.
class Recorder : public ITestInterface
{
public:
    void Echo(long long id, std::string text) override
    {
        lastId = id;
        lastText = text;
        ++calls;
    }
    void Sum(long long id, std::vector<int> values, bool negate) override
    {
        lastId = id;
        sum = 0;
        for (int v : values)
            sum += v;
        if (negate)
            sum = -sum;
        ++calls;
    }
    void Throw(long long, int kind) override
    {
        // The three ways out get three different replies: a std::exception is reported with its
        // text, a thrown int as an unknown exception with code 62, and an RCF::Exception keeps its
        // own code and text.
        if (kind == 0)
            throw std::runtime_error("boom");
        if (kind == 1)
            throw 2;
        throw RCF::Exception(77, "own error");
    }
    std::atomic<int> calls{0};
    long long lastId = 0;
    std::string lastText;
    long long sum = 0;
};

// A connection that sends whatever bytes a test makes.
class RawConnection
{
public:
    explicit RawConnection(const std::string& path)
    {
        m_Fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address was zeroed and the copy stops one byte short, so the path stays
        // zero-terminated.
        path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        m_Connected = ::connect(m_Fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        // Limits each receive to 3 seconds, so a server that never answers gives -2 and does not
        // hang the test.
        timeval limit{3, 0};
        ::setsockopt(m_Fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    }
    ~RawConnection() { ::close(m_Fd); }
    bool connected() const { return m_Connected; }
    void Send(const std::string& bytes)
    {
        // Without MSG_NOSIGNAL, writing to a connection the server has closed would kill the test
        // process with SIGPIPE.
        ASSERT_EQ(::send(m_Fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), (ssize_t)bytes.size());
    }
    // The next reply's code and text; -1 when the connection closed, -2 on a time-out.
    int Reply(std::string* text = nullptr)
    {
        std::string body;
        uint32_t length = 0;
        unsigned char prefix[4];
        // On failure ReadAll leaves its status in length. Converting it to int turns 0xFFFFFFFF
        // back into -1.
        if (!ReadAll(prefix, 4, &length))
            return length;
        // The length prefix is little-endian: the bytes 01 90 01 00 give 0x00019001, or 102401.
        length = prefix[0] | prefix[1] << 8 | prefix[2] << 16 | static_cast<uint32_t>(prefix[3]) << 24;
        body.resize(length);
        uint32_t status = 0;
        if (length > 0 && !ReadAll(&body[0], length, &status))
            return status;
        int code = 0;
        std::string message;
        EXPECT_TRUE(RCF::DecodeReply(body, code, message));
        if (text != nullptr)
            *text = message;
        return code;
    }

private:
    // A stream may deliver a frame in pieces, so this goes on until size bytes are in. An orderly
    // close and a reset both count as closed; other errors are reported as a time-out.
    bool ReadAll(void* out, size_t size, uint32_t* status)
    {
        size_t done = 0;
        while (done < size)
        {
            const ssize_t n = ::recv(m_Fd, static_cast<char*>(out) + done, size - done, 0);
            if (n <= 0)
            {
                *status =
                    n == 0 || errno == ECONNRESET ? static_cast<uint32_t>(-1) : static_cast<uint32_t>(-2);
                return false;
            }
            done += static_cast<size_t>(n);
        }
        return true;
    }
    int m_Fd = -1;
    bool m_Connected = false;
};

// A request from the test peer; the binding and the interface are ITestInterface unless given.
std::string Request(int32_t id, const std::string& args, uint8_t protocol = 1, bool oneWay = false,
                    const std::string& binding = "ITestInterface",
                    const std::string& interface = "ITestInterface")
{
    // RequestFrame takes the interface first and the binding last, while Request ends with the
    // binding and then the interface. All are strings, so a swap would still compile.
    return RCF::RequestFrame(interface, id, args, protocol, oneWay, binding);
}

class RcfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        Serve(RCF::DefaultFrameTimeoutMs);
    }
    // A new server on the path with the frame time-out given, its errors kept.
    void Serve(int frameTimeoutMs)
    {
        // The old server is stopped before a new one is made for the same path. Time-out, binding
        // and log handler are then set before start, so the first connection already meets them.
        if (server)
            server->stop();
        server.reset(new RCF::RcfServer(RCF::UnixLocalEndpoint(path)));
        server->getServerTransport().setFrameTimeoutMs(frameTimeoutMs);
        server->bind<ITestInterface>(recorder);
        // Keeps only messages of level 3. The lock is the one Errors takes, so the list can be
        // read while the server is running.
        server->setLogHandler(
            [this](int level, const std::string& text)
            {
                std::lock_guard<std::mutex> lock(errorsMutex);
                if (level == 3)
                    errors.push_back(text);
            });
        server->start();
    }
    // Returns a copy, so the caller can examine it without holding the lock.
    std::vector<std::string> Errors()
    {
        std::lock_guard<std::mutex> lock(errorsMutex);
        return errors;
    }

    tq_test::TQTempFolder folder{"tq_rcf"};
    // Initialised from folder, so it has to be declared after it.
    std::string path = folder / "server.sock";
    Recorder recorder;
    std::unique_ptr<RCF::RcfServer> server;
    std::mutex errorsMutex;
    std::vector<std::string> errors;
};

TEST_F(RcfTest, TypedCallsReachTheObjectWithTheirArguments)
{
    RcfClient<ITestInterface> client{RCF::UnixLocalEndpoint(path)};
    EXPECT_FALSE(client.getClientStub().isConnected()); // nothing before the first call
    client.Echo(-7, "with spaces and \xC3\xBC");
    EXPECT_EQ(recorder.lastId, -7);
    EXPECT_EQ(recorder.lastText, "with spaces and \xC3\xBC");
    // An id of 2 to the power 40 does not fit in 32 bits, so a shortened id would show. 1 + 2 + 3
    // negated gives -6.
    client.Sum(1LL << 40, {1, 2, 3}, true);
    EXPECT_EQ(recorder.lastId, 1LL << 40);
    EXPECT_EQ(recorder.sum, -6);
    // An empty list is a valid argument. The sum goes from -6 to 0, which shows that the call ran.
    client.Sum(2, {}, false);
    EXPECT_EQ(recorder.sum, 0);
}

TEST_F(RcfTest, ErrorRepliesCarryTheirCodesAndTexts)
{
    RawConnection raw(path);
    ASSERT_TRUE(raw.connected());
    std::string text;
    const std::string echo = RCF::EncodeArgs(1LL, std::string("x"));
    // All these frames go over one connection, so each error reply also has to leave the stream in
    // order for the next case. Of the two negative ids, -5 is refused as unknown while -1 is
    // answered as a ping.
    struct Case
    {
        std::string frame;
        int code;
        const char* text;
    } cases[] = {
        {Request(3, echo), 37, "Invalid function id. Function id: 3"},
        {Request(-5, echo), 37, "Invalid function id. Function id: -5"},
        {Request(0, echo, 2), 53, "Unknown serialization protocol. Protocol: 2."},
        {Request(0, echo, 1, false, "Other"), 25,
         "Server-side object not found. Service: Other. Interface: ITestInterface. Function id: 0."},
        {Request(0, echo, 1, false, "ITestInterface", "IOther"), 38,
         "Unknown object interface. Interface: IOther."},
        {Request(2, RCF::EncodeArgs(1LL, 1)), 62, "Non std::exception-derived exception was thrown."},
        {Request(2, RCF::EncodeArgs(1LL, 2)), 77, "own error"},
        {Request(-1, ""), 0, ""}, // the ping
    };
    for (const Case& c : cases)
    {
        raw.Send(c.frame);
        EXPECT_EQ(raw.Reply(&text), c.code) << c.text;
        EXPECT_EQ(text, c.text);
    }
    // Kept out of the table because its text is only searched for the exception's message, not
    // compared whole.
    raw.Send(Request(2, RCF::EncodeArgs(1LL, 0)));
    EXPECT_EQ(raw.Reply(&text), RCF::RcfError_ServerSideAppException);
    EXPECT_NE(text.find("boom"), std::string::npos);
    // The connection still serves.
    raw.Send(Request(0, echo));
    EXPECT_EQ(raw.Reply(), 0);
    // Only the last Echo counts: the refused requests never reached the object, and Throw leaves
    // the counter alone.
    EXPECT_EQ(recorder.calls.load(), 1);
}

TEST_F(RcfTest, DamagedFramesGetAnErrorOrACloseAndTheServerGoesOn)
{
    // Drops the four-byte length prefix, leaving a valid request head. Frame then gives the
    // damaged body a correct length, so that only the content is wrong.
    const std::string echoHead = Request(0, "").substr(4);
    struct Case
    {
        const char* what;
        std::string bytes;
        // True where the announced length itself is refused: the error reply is then followed by a
        // close.
        bool closes;
    } cases[] = {
        {"garbage header", RCF::Frame("\x01\x00\xff\xff\xff\xff"), false},
        {"string length beyond the frame",
         RCF::Frame(echoHead + RCF::EncodeArgs(1LL) + std::string("\xff\xff\xff\x7f", 4)), false},
        {"vector count beyond the frame",
         Request(1, RCF::EncodeArgs(1LL) + std::string("\xff\xff\xff\xff", 4)), false},
        {"bool byte of 2", Request(1, RCF::EncodeArgs(1LL, std::vector<int>{}) + std::string("\x02", 1)),
         false},
        {"missing argument", Request(1, RCF::EncodeArgs(1LL)), false},
        {"a byte after the last argument", Request(0, RCF::EncodeArgs(1LL, std::string("x")) + "!"), false},
        {"a whole argument too many", Request(0, RCF::EncodeArgs(1LL, std::string("x"), 7)), false},
        {"semantics byte of 5", RCF::Frame(std::string("\x01\x05", 2)), false},
        {"empty body", RCF::Frame(""), false},
        {"length above the maximum", std::string("\x01\x90\x01\x00", 4), true},
        {"length 0xFFFFFFFF", std::string("\xff\xff\xff\xff", 4), true},
    };
    for (const Case& c : cases)
    {
        // A fresh connection for each case, so a close or leftover bytes cannot affect the next
        // one.
        RawConnection raw(path);
        raw.Send(c.bytes);
        const int code = raw.Reply();
        // Greater than 0 means a real error reply: 0 would be success, -1 a bare close and -2 a
        // time-out.
        EXPECT_GT(code, 0) << c.what;
        if (c.closes)
        {
            EXPECT_EQ(code, RCF::RcfError_MessageTooLong) << c.what;
            EXPECT_EQ(raw.Reply(), -1) << c.what << ": the connection is closed";
        }
    }
    // A peer that drops mid-frame.
    {
        RawConnection raw(path);
        // Nine bytes are the length prefix and five bytes of the body. The connection closes at
        // the end of this block.
        raw.Send(Request(0, RCF::EncodeArgs(1LL, std::string("abc"))).substr(0, 9));
    }
    RcfClient<ITestInterface> client{RCF::UnixLocalEndpoint(path)};
    client.Echo(5, "after");
    EXPECT_EQ(recorder.lastText, "after");
    // One call in all, so none of the damaged requests was carried out, not even those with good
    // arguments followed by extra bytes.
    EXPECT_EQ(recorder.calls.load(), 1);
}

TEST_F(RcfTest, AFrameOfTheMaximumIsServedAndOneByteMoreIsRefusedUnread)
{
    server->stop();
    server.reset(new RCF::RcfServer(RCF::UnixLocalEndpoint(path)));
    // The limit has to be set before start, which is why this test builds its own server and does
    // not use Serve.
    server->getServerTransport().setMaxMessageLength(1000);
    server->bind<ITestInterface>(recorder);
    server->start();
    const std::string head = Request(0, "").substr(4) + RCF::EncodeArgs(1LL);
    // The 4 taken off is the encoded string's own length field, which makes the body exactly 1000
    // bytes.
    const std::string fits = head + RCF::EncodeArgs(std::string(1000 - head.size() - 4, 'a'));
    ASSERT_EQ(fits.size(), 1000u);
    RawConnection raw(path);
    raw.Send(RCF::Frame(fits));
    EXPECT_EQ(raw.Reply(), 0);
    RawConnection second(path);
    // Only the prefix announcing 1001 bytes is sent. A reply to that alone shows that the server
    // decides before any of the body arrives.
    second.Send(RCF::Frame(fits + "a").substr(0, 4)); // the body never follows
    EXPECT_EQ(second.Reply(), RCF::RcfError_MessageTooLong);
    EXPECT_EQ(recorder.calls.load(), 1);
}

TEST_F(RcfTest, PeersThatStopOrCrawlMidFrameHoldUpNobodyAndTheirFramesStillCount)
{
    // A time-out no call here can reach: a server that waited on a held frame would time the call out.
    Serve(60000);
    const std::string echo = Request(0, RCF::EncodeArgs(9LL, std::string("crawled")));
    RawConnection holder1(path), holder2(path), crawler(path);
    // Ten bytes are the length prefix and six bytes of the body. Both holders stay open and
    // incomplete for the rest of the test.
    holder1.Send(echo.substr(0, 10));
    holder2.Send(echo.substr(0, 10));
    std::thread crawl(
        [&]
        {
            // The whole frame, one byte at a time.
            for (size_t k = 0; k < echo.size(); ++k)
            {
                crawler.Send(echo.substr(k, 1));
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    RcfClient<ITestInterface> client{RCF::UnixLocalEndpoint(path)};
    client.getClientStub().setRemoteCallTimeoutMs(5000);
    for (int k = 0; k < 50; ++k)
        ASSERT_NO_THROW(client.Sum(k, {k, 1}, false)) << k;
    // The last round is k = 49, and 49 + 1 gives 50.
    EXPECT_EQ(recorder.sum, 50);
    // The thread is joined before the reply is read, so all of the frame has been sent and only
    // one thread uses the connection.
    crawl.join();
    EXPECT_EQ(crawler.Reply(), 0) << "a frame sent a byte at a time is answered once it is whole";
    EXPECT_EQ(recorder.lastText, "crawled");
    // Frames that came whole in one write, several at once, are each answered in order.
    RawConnection batch(path);
    // The calls leave 2 and then -3 in sum, so the -3 at the end shows that they ran in the order
    // sent.
    batch.Send(Request(1, RCF::EncodeArgs(1LL, std::vector<int>{2}, false)) +
               Request(1, RCF::EncodeArgs(2LL, std::vector<int>{3}, true)) + Request(-1, ""));
    EXPECT_EQ(batch.Reply(), 0);
    EXPECT_EQ(batch.Reply(), 0);
    EXPECT_EQ(batch.Reply(), 0);
    EXPECT_EQ(recorder.sum, -3);
}

TEST_F(RcfTest, AFrameThatStaysIncompletePastTheTimeOutDropsItsConnectionLogged)
{
    Serve(200);
    const std::string echo = Request(0, RCF::EncodeArgs(1LL, std::string("never whole")));
    RawConnection held(path);
    held.Send(echo.substr(0, 10));
    // The close has to arrive within the 3 second receive limit, otherwise this would be -2.
    EXPECT_EQ(held.Reply(), -1) << "closed, no reply";
    // A connection that only sent whole frames stays however long it waits between them.
    RawConnection quiet(path);
    quiet.Send(Request(-1, ""));
    EXPECT_EQ(quiet.Reply(), 0);
    // Twice the frame time-out. A limit that also ran between whole frames would have closed this
    // connection.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    quiet.Send(Request(-1, ""));
    EXPECT_EQ(quiet.Reply(), 0);
    const std::vector<std::string> logged = Errors();
    // Exactly one error, for the held connection; the quiet one adds none. The 10 bytes in its
    // text are those sent above.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("incomplete"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("10 bytes"), std::string::npos) << logged[0];
    EXPECT_EQ(recorder.calls.load(), 0);
}

TEST_F(RcfTest, AOneWayCallGetsNoReply)
{
    RawConnection raw(path);
    raw.Send(Request(0, RCF::EncodeArgs(3LL, std::string("one way")), 1, true));
    raw.Send(Request(-1, ""));
    EXPECT_EQ(raw.Reply(), 0); // the ping's reply is the first that comes
    EXPECT_EQ(recorder.lastText, "one way");
}

TEST_F(RcfTest, TheSocketIsPrivateAndAStaleOneOfOursIsReplaced)
{
    struct stat info
    {
    };
    // lstat looks at the path itself, so a link there would not be followed to some other file's
    // mode.
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"server.sock"}); // no private folder left
    // A second server on the same path replaces the socket (ours), and the first one's stop leaves it.
    RCF::RcfServer second{RCF::UnixLocalEndpoint(path)};
    second.bind<ITestInterface>(recorder);
    second.start();
    // The first server stops after the second has taken the path. If it removed whatever bears
    // that name, the client below would find no socket.
    server->stop();
    RcfClient<ITestInterface> client{RCF::UnixLocalEndpoint(path)};
    client.Echo(1, "second");
    EXPECT_EQ(recorder.lastText, "second");
}

TEST_F(RcfTest, SomethingElseAtThePathIsLeftAloneAndStartFails)
{
    const std::string file = folder / "file";
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the server looks at it.
    std::ofstream(file) << "keep me";
    RCF::RcfServer blocked{RCF::UnixLocalEndpoint(file)};
    try
    {
        blocked.start();
        FAIL() << "start succeeded";
    }
    catch (const RCF::Exception& e)
    {
        EXPECT_EQ(e.getErrorId(), RCF::RcfError_ServerSetup);
        EXPECT_NE(e.getErrorString().find(file), std::string::npos);
    }
    // Read back after the failed start to show that the file was neither replaced nor emptied.
    std::ifstream in(file);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "keep me");
}

TEST_F(RcfTest, TheClientRefusesALinkOrAMissingSocketAtOnceAndReconnectsAfterAFailure)
{
    const std::string link = folder / "link.sock";
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    // The link leads to a server that is running, so this refusal is due to the link and not to a
    // missing peer.
    RcfClient<ITestInterface> viaLink{RCF::UnixLocalEndpoint(link)};
    EXPECT_THROW(viaLink.Echo(1, "x"), RCF::Exception);
    RcfClient<ITestInterface> missing{RCF::UnixLocalEndpoint(folder / "missing.sock")};
    EXPECT_THROW(missing.Echo(1, "x"), RCF::Exception);
    EXPECT_EQ(recorder.calls.load(), 0);

    RcfClient<ITestInterface> client{RCF::UnixLocalEndpoint(path)};
    client.Echo(1, "first");
    server->stop(); // the connection goes
    // The call that meets the lost connection fails and is not repeated later. The same client
    // object then connects anew at its next call, once a server is back on the path.
    EXPECT_THROW(client.Echo(2, "lost"), RCF::Exception);
    server.reset(new RCF::RcfServer(RCF::UnixLocalEndpoint(path)));
    server->bind<ITestInterface>(recorder);
    server->start();
    client.Echo(3, "again");
    EXPECT_EQ(recorder.lastText, "again");
}

TEST(RcfEndpoint, TheFolderMovesToTheEnvironmentsOne)
{
    ::setenv("TQ_RPC_SOCKET_FOLDER", "/some/folder", 1);
    // Only the folder changes; the last part of the path is kept.
    EXPECT_EQ(RCF::UnixLocalEndpoint("/tmp/com.zefra.LibToTrelilqPipe").getPipeName(),
              "/some/folder/com.zefra.LibToTrelilqPipe");
    ::unsetenv("TQ_RPC_SOCKET_FOLDER");
    // With the variable gone the given path is used as it is, so the setting is not remembered
    // from the earlier endpoint.
    EXPECT_EQ(RCF::UnixLocalEndpoint("/tmp/x").getPipeName(), "/tmp/x");
}

} // namespace
