// The serving thread: one poll loop over the listening socket and every connection.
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
// A frame that has begun must arrive whole within this time, and a reply must go out within it.
const int64_t FrameTimeMs = 5000;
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
    std::vector<int> connections;
    std::thread thread;
    std::mutex stopMutex;
    size_t maxLength = DefaultMaxMessageLength;

    void Log(int level, const std::string& text)
    {
        if (log)
            log(level, text);
    }
    void Bind();
    void Serve();
    void Accept();
    // False when the connection is to be closed.
    bool ServeOne(int fd);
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
            ::close(fd);
            Log(3, "RPC server " + path + ": refused a connection from user " + std::to_string(uid) + ".");
            continue;
        }
        connections.push_back(fd);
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

bool RcfServer::Impl::ServeOne(int fd)
{
    std::string body;
    uint32_t announced = 0;
    switch (LocalSocket::ReadFrame(fd, body, maxLength, LocalSocket::NowMs() + FrameTimeMs, &announced))
    {
    case LocalSocket::Read_Ok:
        break;
    case LocalSocket::Read_TooLong:
        LocalSocket::SendAll(
            fd,
            Frame(EncodeReply(RcfError_MessageTooLong, "Message length " + std::to_string(announced) +
                                                           " exceeds the maximum of " +
                                                           std::to_string(maxLength) + ".")),
            LocalSocket::NowMs() + FrameTimeMs);
        return false;
    default:
        return false;
    }
    bool reply = true;
    const std::string answer = Dispatch(body, reply);
    return !reply || LocalSocket::SendAll(fd, Frame(answer), LocalSocket::NowMs() + FrameTimeMs);
}

void RcfServer::Impl::Serve()
{
    for (;;)
    {
        std::vector<pollfd> polled;
        polled.push_back({wake, POLLIN, 0});
        polled.push_back({listener, POLLIN, 0});
        for (int fd : connections)
            polled.push_back({fd, POLLIN, 0});
        if (::poll(polled.data(), polled.size(), -1) < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        if (polled[0].revents != 0)
            return;
        if (polled[1].revents & POLLIN)
            Accept();
        std::vector<int> kept;
        for (size_t k = 2; k < polled.size(); ++k)
        {
            const int fd = polled[k].fd;
            const bool keep = polled[k].revents == 0 || ((polled[k].revents & POLLIN) && ServeOne(fd));
            if (keep)
                kept.push_back(fd);
            else
                ::close(fd);
        }
        for (int fd : connections) // accepted during this round
            if (std::find_if(polled.begin(), polled.end(), [fd](const pollfd& p) { return p.fd == fd; }) ==
                polled.end())
                kept.push_back(fd);
        connections.swap(kept);
    }
}

void RcfServer::Impl::CloseAll()
{
    for (int fd : connections)
        ::close(fd);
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

void RcfServer::start()
{
    std::lock_guard<std::mutex> lock(m_Impl->stopMutex);
    if (m_Impl->thread.joinable())
        return;
    m_Impl->maxLength = m_Transport.getMaxMessageLength();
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
