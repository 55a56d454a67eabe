// Connecting, calling and reconnecting.
#include <RCF/ClientStub.hpp>

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <RCF/Exception.hpp>
#include <RCF/Wire.hpp>

#include "platform/rcf/LocalSocket.h"

namespace RCF
{

namespace
{
// 1 MiB, 1048576 bytes. ReadFrame compares a reply's length prefix with this before it sizes the
// buffer, so a wild prefix cannot cause a huge allocation.
const size_t MaxReplyLength = 1 << 20;
}

ClientStub::ClientStub(const Endpoint& endpoint, const std::string& interfaceName,
                       const std::string& bindingName)
    : m_Path(endpoint.getPipeName()), m_InterfaceName(interfaceName), m_BindingName(bindingName)
{
}

ClientStub::~ClientStub()
{
    disconnect();
}

void ClientStub::disconnect()
{
    if (m_Socket >= 0)
        ::close(m_Socket);
    // The reset to -1 makes a second disconnect harmless and tells Connect to open a new socket.
    m_Socket = -1;
}

void ClientStub::Connect()
{
    // A connection the server has dropped since the last call is noticed here, not by the call.
    if (m_Socket >= 0)
    {
        // Every two-way call reads its whole reply before returning, so an idle connection should
        // have nothing to report. Zero from this non-waiting poll means still open and quiet; a
        // hang-up or stray bytes lead to a fresh connection.
        pollfd p{m_Socket, POLLIN, 0};
        if (::poll(&p, 1, 0) == 0)
            return;
        disconnect();
    }
    const std::string problem = LocalSocket::CheckOwnSocket(m_Path);
    if (!problem.empty())
        throw Exception(RcfError_Connect, "Cannot connect: " + problem + ".");
    sockaddr_un address{};
    // The comparison is >= because one byte must remain for the terminating NUL, which copy does
    // not write and the zeroed address supplies.
    if (m_Path.size() >= sizeof(address.sun_path))
        throw Exception(RcfError_Connect, "Cannot connect: the path " + m_Path + " is too long.");
    address.sun_family = AF_UNIX;
    m_Path.copy(address.sun_path, m_Path.size());
    // Non-blocking, so that a full backlog or a slow connect returns here and the deadline can be
    // enforced.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        throw Exception(RcfError_Connect, "Cannot connect: no socket can be made.");
    const int64_t deadline = LocalSocket::NowMs() + m_ConnectTimeoutMs;
    int result = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    // A full backlog answers EAGAIN on UNIX sockets: try again until the connect time-out.
    while (result != 0 && (errno == EAGAIN || errno == EINTR) && LocalSocket::NowMs() < deadline)
    {
        ::usleep(2000);
        result = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    }
    if (result != 0 && errno == EINPROGRESS)
    {
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof(error);
        const int64_t left = deadline - LocalSocket::NowMs();
        // A failed connect also makes the descriptor ready, so readiness alone proves nothing;
        // SO_ERROR tells whether it succeeded.
        if (left > 0 && ::poll(&p, 1, static_cast<int>(left)) == 1 &&
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
            result = 0;
    }
    if (result != 0)
    {
        ::close(fd);
        throw Exception(RcfError_Connect, "Cannot connect to " + m_Path + ".");
    }
    // The earlier check covered the owner of the socket file; this one covers the process that
    // answers on it.
    uid_t uid = 0;
    if (!LocalSocket::PeerUid(fd, uid) || uid != ::geteuid())
    {
        ::close(fd);
        throw Exception(RcfError_PeerRejected, "Cannot connect: the server at " + m_Path + " runs as user " +
                                                   std::to_string(uid) + ".");
    }
    // Stored only after every check has passed, so a throw above leaves the stub disconnected and
    // the next call starts afresh.
    m_Socket = fd;
}

// One deadline covers both sending and waiting: with 10000 ms allowed, a send that takes 3000 ms
// leaves 7000 ms for the reply.
int64_t ClientStub::Send(int32_t methodId, const std::string& arguments, bool oneWay)
{
    Connect();
    // The call's time runs from the moment it is connected.
    const int64_t deadlineMs = LocalSocket::NowMs() + m_CallTimeoutMs;
    RequestHeader header;
    header.oneWay = oneWay;
    header.bindingName = m_BindingName;
    header.interfaceName = m_InterfaceName;
    header.methodId = methodId;
    if (!LocalSocket::SendAll(m_Socket, Frame(EncodeRequest(header, arguments)), deadlineMs))
    {
        // Part of the frame may already be out, and the server would take the next request's bytes
        // as the rest of it.
        disconnect();
        throw Exception(RcfError_ConnectionLost, "The connection to " + m_Path + " was lost while sending.");
    }
    return deadlineMs;
}

void ClientStub::call(int32_t methodId, const std::string& arguments)
{
    const int64_t deadline = Send(methodId, arguments, false);
    std::string body;
    switch (LocalSocket::ReadFrame(m_Socket, body, MaxReplyLength, deadline))
    {
    case LocalSocket::Read_Ok:
        break;
    case LocalSocket::Read_Timeout:
        // Replies carry no call number, so a late one left on this connection would be read as the
        // answer to the next call.
        disconnect();
        throw Exception(RcfError_Timeout,
                        "Remote call timed out after " + std::to_string(m_CallTimeoutMs) + " ms.");
    // Also reached for a reply above MaxReplyLength, whose unread body would leave the stream out
    // of step.
    default:
        disconnect();
        throw Exception(RcfError_ConnectionLost,
                        "The connection to " + m_Path + " was lost before the reply.");
    }
    int code = 0;
    std::string text;
    if (!DecodeReply(body, code, text))
    {
        disconnect();
        throw Exception(RcfError_Decoding, "Cannot decode the reply.");
    }
    // The error reply was read whole, so the connection stays open for the next call.
    if (code != 0)
        throw Exception(code, text);
}

void ClientStub::callOneWay(int32_t methodId, const std::string& arguments)
{
    // The returned deadline is dropped as nothing is read; returning means only that the bytes
    // were handed to the system.
    Send(methodId, arguments, true);
}

} // namespace RCF
