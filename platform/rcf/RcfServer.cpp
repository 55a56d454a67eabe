// The serving thread: one poll loop over the listening socket and every connection. Each
// connection's bytes are gathered as they come and only a complete frame is answered, so a peer that
// sends slowly, or stops in the middle of a frame, holds up nobody else.
#include <RCF/RcfServer.hpp>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>
#include <typeinfo>
#include <vector>

#include <RCF/Wire.hpp>

#include "platform/rcf/LocalSocket.h"

namespace RCF
{

Invoker::~Invoker() {}

namespace
{
// How much is read from one connection at a time, and how many of its frames are answered before the
// others have their turn, so that a busy peer cannot hold the others up.
const size_t ReadChunk = 64 * 1024;
const int FramesPerTurn = 16;

// One peer's connection: the bytes of its frames as they come, and a reply that has not gone out
// whole yet.
struct Connection
{
    int fd = -1;
    std::string in;
    int64_t frameStartMs = -1; // when the frame now arriving began; -1 between frames
    std::string out;
    size_t outDone = 0;
    int64_t outStartMs = -1;
    bool closeAfterReply = false;
    bool hungUp = false;
};
} // namespace

struct RcfServer::Impl
{
    std::string path;
    std::map<std::string, std::unique_ptr<Invoker>> bindings;
    LogHandler log;
    int listener = -1;
    int wake = -1;
    dev_t socketDevice = 0;
    ino_t socketInode = 0;
    std::vector<Connection> connections;
    std::thread thread;
    std::mutex stopMutex;
    size_t maxLength = DefaultMaxMessageLength;
    int64_t frameTimeMs = DefaultFrameTimeoutMs;

    void Log(int level, const std::string& text)
    {
        if (log)
            log(level, text);
    }
    void Bind();
    void Serve();
    void Accept();
    // Reads what the peer sent, answers every complete frame; false when the connection is to go.
    bool Receive(Connection& connection);
    // Answers the first frame of the buffer when it is whole, its reply (if any) left to go out; false
    // when there is none to answer.
    bool AnswerOne(Connection& connection);
    // Answers the complete frames in the buffer, a few at a turn, while the replies go out at once.
    void Answer(Connection& connection);
    // Sends what it can of the pending reply; false on a failure.
    bool Flush(Connection& connection);
    // Whether a frame is here whole and waits for its turn.
    bool WholeFrameWaiting(const Connection& connection) const;
    // False (logged) when a frame or a reply has taken longer than the time-out.
    bool InTime(const Connection& connection, int64_t nowMs);
    std::string Dispatch(const std::string& body, bool& reply);
    void CloseAll();
};

static Exception SetupError(const std::string& path, const std::string& why)
{
    return Exception(RcfError_ServerSetup, "Cannot serve on " + path + ": " + why + ".");
}

void RcfServer::Impl::Bind()
{
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof(address.sun_path))
        throw SetupError(path, "the path is empty or too long");

    // Only a stale socket of our own user is replaced; anything else at the path is left alone.
    struct stat info
    {
    };
    if (::lstat(path.c_str(), &info) == 0)
    {
        if (!S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid())
            throw SetupError(path,
                             "something else is in the way (" + LocalSocket::CheckOwnSocket(path) + ")");
        if (::unlink(path.c_str()) != 0)
            throw SetupError(path, "the old socket cannot be removed");
    }

    // Bound in a private 0700 folder beside the path, made 0600, and linked into place, so the socket
    // never has wider access and nothing at the path is replaced.
    const std::string::size_type slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    std::string privateFolder = folder + "/.rcf-XXXXXX";
    if (::mkdtemp(&privateFolder[0]) == nullptr)
        throw SetupError(path, "no private folder can be made beside it");
    const std::string privatePath = privateFolder + "/s";
    if (privatePath.size() >= sizeof(address.sun_path))
    {
        ::rmdir(privateFolder.c_str());
        throw SetupError(path, "the path is too long");
    }

    listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    address.sun_family = AF_UNIX;
    privatePath.copy(address.sun_path, privatePath.size());
    std::string why;
    if (listener < 0)
        why = "no socket can be made";
    else if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        why = "the socket cannot be bound";
    else if (::chmod(privatePath.c_str(), 0600) != 0)
        why = "the socket's mode cannot be set";
    else if (::link(privatePath.c_str(), path.c_str()) != 0)
        why = "the socket cannot be put in place";
    ::unlink(privatePath.c_str());
    ::rmdir(privateFolder.c_str());
    if (why.empty() && ::listen(listener, 16) != 0)
        why = "the socket cannot listen";
    if (why.empty() && ::lstat(path.c_str(), &info) != 0)
        why = "the socket vanished";
    if (!why.empty())
    {
        if (listener >= 0)
            ::close(listener);
        listener = -1;
        throw SetupError(path, why);
    }
    socketDevice = info.st_dev;
    socketInode = info.st_ino;
}

void RcfServer::Impl::Accept()
{
    for (;;)
    {
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        uid_t uid = 0;
        if (!LocalSocket::PeerUid(fd, uid) || uid != ::geteuid())
        {
            // Logged before the close, so whoever sees the connection end can find why.
            Log(3, "RPC server " + path + ": refused a connection from user " + std::to_string(uid) + ".");
            ::close(fd);
            continue;
        }
        Connection connection;
        connection.fd = fd;
        connections.push_back(std::move(connection));
    }
}

std::string RcfServer::Impl::Dispatch(const std::string& body, bool& reply)
{
    SF::IStream in(body);
    RequestHeader header;
    try
    {
        header = DecodeRequestHeader(in);
    }
    catch (const Exception& e)
    {
        reply = true; // the semantics may be what could not be read: answer rather than leave it hanging
        return EncodeReply(e.getErrorId(), e.getErrorString());
    }
    reply = !header.oneWay;
    if (header.methodId == PingMethodId)
        return EncodeReply(0, std::string());
    const std::string id = std::to_string(header.methodId);
    auto binding = bindings.find(header.bindingName);
    if (binding == bindings.end())
        return EncodeReply(
            RcfError_NoServerStub,
            FormatError("Server-side object not found. Service: %1. Interface: %2. Function id: %3.",
                        header.bindingName, header.interfaceName, id));
    Invoker& invoker = *binding->second;
    if (header.interfaceName != invoker.InterfaceName())
        return EncodeReply(RcfError_UnknownInterface,
                           FormatError("Unknown object interface. Interface: %1.", header.interfaceName));
    if (!invoker.HasMethod(header.methodId))
        return EncodeReply(RcfError_InvalidFunctionId,
                           FormatError("Invalid function id. Function id: %1", id));
    if (header.protocol != SerializationProtocol)
        return EncodeReply(
            RcfError_UnknownProtocol,
            FormatError("Unknown serialization protocol. Protocol: %1.", std::to_string(header.protocol)));
    try
    {
        if (!invoker.Invoke(header.methodId, in))
            reply = false;
        return EncodeReply(0, std::string());
    }
    catch (const Exception& e)
    {
        return EncodeReply(e.getErrorId(), e.getErrorString());
    }
    catch (const std::exception& e)
    {
        return EncodeReply(RcfError_ServerSideAppException, std::string(typeid(e).name()) + ": " + e.what());
    }
    catch (...)
    {
        return EncodeReply(RcfError_NonStdException, "Non std::exception-derived exception was thrown.");
    }
}

bool RcfServer::Impl::Flush(Connection& connection)
{
    while (connection.outDone < connection.out.size())
    {
        const ssize_t n = ::send(connection.fd, connection.out.data() + connection.outDone,
                                 connection.out.size() - connection.outDone, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
        {
            connection.outDone += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            if (connection.outStartMs < 0)
                connection.outStartMs = LocalSocket::NowMs();
            return true;
        }
        return false;
    }
    connection.out.clear();
    connection.outDone = 0;
    connection.outStartMs = -1;
    return true;
}

bool RcfServer::Impl::AnswerOne(Connection& connection)
{
    if (!connection.out.empty() || connection.closeAfterReply || connection.in.size() < 4)
        return false;
    const unsigned char* prefix = reinterpret_cast<const unsigned char*>(connection.in.data());
    const uint32_t length = static_cast<uint32_t>(prefix[0]) | static_cast<uint32_t>(prefix[1]) << 8 |
                            static_cast<uint32_t>(prefix[2]) << 16 | static_cast<uint32_t>(prefix[3]) << 24;
    if (length > maxLength)
    {
        // Answered without reading the body, and the connection ends once the answer is out.
        connection.out = Frame(EncodeReply(RcfError_MessageTooLong,
                                           "Message length " + std::to_string(length) +
                                               " exceeds the maximum of " + std::to_string(maxLength) + "."));
        connection.closeAfterReply = true;
        connection.in.clear();
        connection.frameStartMs = -1;
        return true;
    }
    if (connection.in.size() - 4 < length)
        return false;
    bool reply = true;
    const std::string answer = Dispatch(connection.in.substr(4, length), reply);
    connection.in.erase(0, 4 + static_cast<size_t>(length));
    if (reply)
        connection.out = Frame(answer);
    // The next frame's time runs from the moment its first byte is here.
    connection.frameStartMs = connection.in.empty() ? -1 : LocalSocket::NowMs();
    return true;
}

void RcfServer::Impl::Answer(Connection& connection)
{
    for (int k = 0; k < FramesPerTurn && AnswerOne(connection); ++k)
        if (!connection.out.empty() && !Flush(connection))
        {
            connection.hungUp = true;
            return;
        }
}

bool RcfServer::Impl::Receive(Connection& connection)
{
    const size_t before = connection.in.size();
    connection.in.resize(before + ReadChunk);
    const ssize_t n = ::recv(connection.fd, &connection.in[before], ReadChunk, MSG_DONTWAIT);
    const int error = errno;
    connection.in.resize(before + (n > 0 ? static_cast<size_t>(n) : 0));
    if (n == 0 || (n < 0 && error != EINTR && error != EAGAIN && error != EWOULDBLOCK))
        connection.hungUp = true; // what came whole before the hang-up is still answered
    if (connection.frameStartMs < 0 && !connection.in.empty())
        connection.frameStartMs = LocalSocket::NowMs();
    Answer(connection);
    return !connection.hungUp || !connection.out.empty() || WholeFrameWaiting(connection);
}

bool RcfServer::Impl::WholeFrameWaiting(const Connection& connection) const
{
    if (!connection.out.empty() || connection.closeAfterReply || connection.in.size() < 4)
        return false;
    // A prefix above the maximum is answered at once, without its body.
    const unsigned char* prefix = reinterpret_cast<const unsigned char*>(connection.in.data());
    const uint32_t length = static_cast<uint32_t>(prefix[0]) | static_cast<uint32_t>(prefix[1]) << 8 |
                            static_cast<uint32_t>(prefix[2]) << 16 | static_cast<uint32_t>(prefix[3]) << 24;
    return length > maxLength || connection.in.size() - 4 >= length;
}

bool RcfServer::Impl::InTime(const Connection& connection, int64_t nowMs)
{
    if (connection.outStartMs >= 0 && nowMs - connection.outStartMs > frameTimeMs)
    {
        Log(3, "RPC server " + path + ": dropped a connection that took no reply for " +
                   std::to_string(frameTimeMs) + " ms.");
        return false;
    }
    if (connection.out.empty() && connection.frameStartMs >= 0 &&
        nowMs - connection.frameStartMs > frameTimeMs)
    {
        Log(3, "RPC server " + path + ": dropped a connection whose frame stayed incomplete for " +
                   std::to_string(frameTimeMs) + " ms (" + std::to_string(connection.in.size()) +
                   " bytes of it came).");
        return false;
    }
    return true;
}

void RcfServer::Impl::Serve()
{
    std::vector<pollfd> polled;
    for (;;)
    {
        // Each connection is waited on for what it needs: its reply to go out, or more of its frame.
        polled.clear();
        polled.push_back({wake, POLLIN, 0});
        polled.push_back({listener, POLLIN, 0});
        int64_t nextDeadline = -1;
        bool waiting = false;
        for (const Connection& connection : connections)
        {
            waiting = waiting || WholeFrameWaiting(connection);
            polled.push_back(
                {connection.fd, static_cast<short>(connection.out.empty() ? POLLIN : POLLOUT), 0});
            const int64_t since = connection.out.empty() ? connection.frameStartMs : connection.outStartMs;
            if (since >= 0 && (nextDeadline < 0 || since + frameTimeMs < nextDeadline))
                nextDeadline = since + frameTimeMs;
        }
        int timeoutMs = -1;
        if (waiting)
            timeoutMs = 0;
        else if (nextDeadline >= 0)
            timeoutMs = static_cast<int>(std::max<int64_t>(0, nextDeadline - LocalSocket::NowMs()) + 1);
        if (::poll(polled.data(), polled.size(), timeoutMs) < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        if (polled[0].revents != 0)
            return;
        const int64_t nowMs = LocalSocket::NowMs();
        std::vector<Connection> kept;
        kept.reserve(connections.size());
        for (size_t k = 0; k < connections.size(); ++k)
        {
            Connection& connection = connections[k];
            const short events = polled[k + 2].revents;
            bool keep = true;
            if (!connection.out.empty())
            {
                if (events & (POLLOUT | POLLERR | POLLHUP))
                {
                    keep = Flush(connection);
                    if (keep && connection.out.empty())
                    {
                        if (connection.closeAfterReply || connection.hungUp)
                            keep = false;
                        else if (!connection.in.empty())
                        {
                            // A frame that waited behind the reply gets its full time from now.
                            connection.frameStartMs = LocalSocket::NowMs();
                            Answer(connection);
                        }
                    }
                }
            }
            else if (events != 0)
                keep = Receive(connection);
            else if (WholeFrameWaiting(connection))
                Answer(connection);
            // A peer that hung up still has the frames it sent whole answered.
            if (keep && connection.out.empty() &&
                (connection.closeAfterReply || (connection.hungUp && !WholeFrameWaiting(connection))))
                keep = false;
            keep = keep && InTime(connection, nowMs);
            if (keep)
                kept.push_back(std::move(connection));
            else
                ::close(connection.fd);
        }
        connections.swap(kept);
        if (polled[1].revents & POLLIN)
            Accept();
    }
}

void RcfServer::Impl::CloseAll()
{
    for (const Connection& connection : connections)
        ::close(connection.fd);
    connections.clear();
    if (listener >= 0)
    {
        // Removed only while it is still the socket we made.
        struct stat info
        {
        };
        if (::lstat(path.c_str(), &info) == 0 && info.st_dev == socketDevice && info.st_ino == socketInode)
            ::unlink(path.c_str());
        ::close(listener);
        listener = -1;
    }
    if (wake >= 0)
        ::close(wake);
    wake = -1;
}

RcfServer::RcfServer(const Endpoint& endpoint) : m_Impl(new Impl)
{
    m_Impl->path = endpoint.getPipeName();
}

RcfServer::~RcfServer()
{
    stop();
}

void RcfServer::bindInvoker(std::unique_ptr<Invoker> invoker, const std::string& name)
{
    m_Impl->bindings[name] = std::move(invoker);
}

void RcfServer::setLogHandler(LogHandler handler)
{
    m_Impl->log = std::move(handler);
}

const std::string& RcfServer::getPath() const
{
    return m_Impl->path;
}

std::string RcfServer::serveRequest(const std::string& body, bool& reply)
{
    return m_Impl->Dispatch(body, reply);
}

std::vector<std::string> RcfServer::serveStream(const std::vector<std::string>& pieces, bool& closed)
{
    m_Impl->maxLength = m_Transport.getMaxMessageLength();
    Connection connection;
    std::vector<std::string> replies;
    closed = false;
    for (const std::string& piece : pieces)
    {
        connection.in += piece;
        while (m_Impl->AnswerOne(connection))
        {
            if (!connection.out.empty())
                replies.push_back(connection.out);
            connection.out.clear();
            if (connection.closeAfterReply)
            {
                closed = true;
                return replies;
            }
        }
    }
    return replies;
}

void RcfServer::start()
{
    std::lock_guard<std::mutex> lock(m_Impl->stopMutex);
    if (m_Impl->thread.joinable())
        return;
    m_Impl->maxLength = m_Transport.getMaxMessageLength();
    m_Impl->frameTimeMs = m_Transport.getFrameTimeoutMs();
    m_Impl->Bind();
    m_Impl->wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_Impl->wake < 0)
    {
        m_Impl->CloseAll();
        throw SetupError(m_Impl->path, "no wake-up descriptor can be made");
    }
    try
    {
        m_Impl->thread = std::thread([this] { m_Impl->Serve(); });
    }
    catch (const std::exception&)
    {
        m_Impl->CloseAll();
        throw SetupError(m_Impl->path, "the serving thread cannot start");
    }
}

void RcfServer::stop()
{
    std::lock_guard<std::mutex> lock(m_Impl->stopMutex);
    if (m_Impl->thread.joinable())
    {
        const uint64_t one = 1;
        if (::write(m_Impl->wake, &one, sizeof(one)) < 0)
        {
        }
        m_Impl->thread.join();
    }
    m_Impl->CloseAll();
}

} // namespace RCF
