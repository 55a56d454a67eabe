// Who may use the link: the handler socket is private, a peer of another user is cut off before any
// call is read, a notifier socket that is not ours (another owner, a symbolic link, a server of another
// user) gets no call, and something else at the handler path stays and stops the start-up. The tests
// with other users need root (CI runs as root) and are skipped otherwise.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>

#include <RCF/Wire.hpp>

#include "tests/remote/rpc/TQRpcTestSupport.h"
#include "tests/support/TQChildProcess.h"

namespace
{

using namespace tq_test;

class RpcAccess : public TQRpcLinkTest
{
protected:
    void SetUp() override { ASSERT_TRUE(sockets.folder.ok()); }
    static bool Root() { return ::geteuid() == 0; }
};

sockaddr_un AddressOf(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    return address;
}

TEST_F(RpcAccess, TheHandlerSocketIsPrivate)
{
    StartLink();
    struct stat info
    {
    };
    ASSERT_EQ(::lstat(sockets.HandlerPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_uid, ::geteuid());
}

TEST_F(RpcAccess, APeerOfAnotherUserIsCutOffBeforeAnyCallIsRead)
{
    if (!Root())
        GTEST_SKIP() << "needs root to run a peer as another user";
    StartPeer();
    StartLink();
    // Only the credential check stands in the way.
    ::chmod(sockets.folder.path().c_str(), 0755);
    ::chmod(sockets.HandlerPath().c_str(), 0666);
    const std::string frame = RCF::RequestFrame(I_ZCRPCHandler::RcfInterfaceName(),
                                                I_ZCRPCHandler::Id_NewSession, RCF::EncodeArgs(5LL));
    const std::string path = sockets.HandlerPath();
    const int outcome = InChild(
        [&]
        {
            if (!DropRoot())
                return 10;
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address = AddressOf(path);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
                return 11;
            ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
            timeval limit{3, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
            char byte;
            const ssize_t n = ::recv(fd, &byte, 1, 0);
            return n == 0 || (n < 0 && errno == ECONNRESET) ? 0 : 12; // closed, no reply
        });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(link->QueuedCommandCount(), 0u);
    const bool named = tq_test::WaitFor(
        [&]
        {
            for (const TQRpcEngineClient::Line& line : client.Lines())
                if (line.level == 3 && line.text.find("user 65534") != std::string::npos)
                    return true;
            return false;
        });
    EXPECT_TRUE(named);
    // Our own user is still served.
    RcfClient<I_ZCRPCHandler> handler{RCF::UnixLocalEndpoint(sockets.HandlerPath())};
    handler.NewSession(6);
    EXPECT_EQ(link->QueuedCommandCount(), 1u);
}

TEST_F(RpcAccess, ANotifierSocketOfAnotherOwnerOrBehindALinkGetsNoCall)
{
    if (!Root())
        GTEST_SKIP() << "needs root to give the socket away";
    StartPeer();
    ASSERT_EQ(::chown(sockets.NotifierPath().c_str(), 65534, 65534), 0);
    StartLink();
    EXPECT_EQ(client.CountLines(3, "Remote call TrelliqRPCInitialized failed!"), 1u);
    EXPECT_TRUE(peer->Calls().empty());
    link.reset();
    peer->Stop();

    // A symbolic link at the path, to a socket that is ours.
    const std::string real = sockets.folder / "real.sock";
    peer.reset(new TQRpcPeerProcess(real));
    ASSERT_TRUE(peer->ok());
    ASSERT_EQ(::symlink(real.c_str(), sockets.NotifierPath().c_str()), 0);
    client.ClearLines();
    StartLink();
    link->GiveRackType(1, 2);
    EXPECT_EQ(client.CountLines(3, "Remote call TrelliqRPCInitialized failed!"), 1u);
    EXPECT_EQ(client.CountLines(3, "Remote call GiveRackType failed!"), 1u);
    EXPECT_TRUE(peer->Calls().empty());
}

TEST_F(RpcAccess, ANotifierServerOfAnotherUserGetsNoCall)
{
    if (!Root())
        GTEST_SKIP() << "needs root to run a server as another user";
    ::chmod(sockets.folder.path().c_str(), 0777);
    const std::string path = sockets.NotifierPath();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0)
    {
        if (!DropRoot())
            ::_exit(10);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = AddressOf(path);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 4) != 0)
            ::_exit(11);
        ::write(ready[1], "r", 1);
        const int connection = ::accept(fd, nullptr, nullptr);
        char byte;
        timeval limit{3, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
        ::_exit(::recv(connection, &byte, 1, 0) > 0 ? 12 : 0); // nothing may be sent to it
    }
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    // The socket file is made to look ours: only the server's credentials give it away.
    ASSERT_EQ(::chown(path.c_str(), ::geteuid(), ::getegid()), 0);
    StartLink();
    EXPECT_EQ(client.CountLines(3, "Remote call TrelliqRPCInitialized failed!"), 1u);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(RpcAccess, SomethingElseAtTheHandlerPathStaysAndTheStartUpFails)
{
    std::ofstream(sockets.HandlerPath()) << "not a socket";
    EXPECT_THROW(StartLink(), RCF::Exception);
    std::ifstream in(sockets.HandlerPath());
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "not a socket");
    bool named = false;
    for (const TQRpcEngineClient::Line& line : client.Lines())
        named = named || (line.level == 3 && line.text.find(sockets.HandlerPath()) != std::string::npos);
    EXPECT_TRUE(named);
}

} // namespace
