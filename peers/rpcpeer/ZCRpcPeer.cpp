// The recording notifier server and the raw connections of the test peer.
#include "peers/rpcpeer/ZCRpcPeer.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <RCF/Wire.hpp>

#include "platform/rcf/LocalSocket.h"

// Serves two independent halves of an RPC link test. On the serving side, RecordingInvoker stores
// a call in the peer's m_Calls before any delay, so Calls and CallCount show it while its reply is
// still held, or when it gets none. m_Mutex guards that list against readers on other threads. On
// the client side, ZCRpcPeerConnection owns one socket descriptor; Open has to succeed before
// Write or ReadReply can do anything, and m_Fd at -1 means closed.
class ZCRpcPeer::RecordingInvoker : public RCF::Invoker
{
public:
    explicit RecordingInvoker(ZCRpcPeer& peer) : m_Peer(peer), m_Name("I_ZCRPCNotifier") {}
    const std::string& InterfaceName() const override { return m_Name; }
    bool HasMethod(int32_t methodId) const override { return methodId >= 0; }
    bool Invoke(int32_t methodId, SF::IStream& arguments) override
    {
        // The time is taken before waiting for the mutex, so neither that wait nor the reply delay
        // shifts it.
        ZSRpcPeerCall call{MonotonicMicroseconds(), methodId,
                           std::string(static_cast<const char*>(arguments.Next()), arguments.Remaining())};
        {
            std::lock_guard<std::mutex> lock(m_Peer.m_Mutex);
            m_Peer.m_Calls.push_back(call);
        }
        // The lock is already released here, so readers are not held up by the delay.
        if (m_Peer.m_ReplyDelayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_Peer.m_ReplyDelayMs));
        return !m_Peer.m_Mute;
    }

private:
    ZCRpcPeer& m_Peer;
    std::string m_Name;
};

ZCRpcPeer::ZCRpcPeer(const std::string& path, int replyDelayMs, bool mute)
    : m_ReplyDelayMs(replyDelayMs), m_Mute(mute), m_Server(new RCF::RcfServer(RCF::UnixLocalEndpoint(path)))
{
    m_Server->getServerTransport().setMaxMessageLength(1 << 20);
    m_Server->bindInvoker(std::unique_ptr<RCF::Invoker>(new RecordingInvoker(*this)), "I_ZCRPCNotifier");
    // Started last, once the 1 MiB message limit and the invoker are in place.
    m_Server->start();
}

ZCRpcPeer::~ZCRpcPeer()
{
    // The invoker refers to this peer, so serving ends before the members go.
    m_Server->stop();
}

std::vector<ZSRpcPeerCall> ZCRpcPeer::Calls()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Calls;
}

size_t ZCRpcPeer::CallCount()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Calls.size();
}

int64_t ZCRpcPeer::MonotonicMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

ZCRpcPeerConnection::~ZCRpcPeerConnection()
{
    Close();
}

std::string ZCRpcPeerConnection::Open(const std::string& path)
{
    Close();
    sockaddr_un address{};
    // A path that exactly fills sun_path is refused too, which leaves room for the closing zero.
    if (path.size() >= sizeof(address.sun_path))
        return "path too long";
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    m_Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_Fd < 0 || ::connect(m_Fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        Close();
        return "cannot connect to " + path;
    }
    return std::string();
}

bool ZCRpcPeerConnection::Write(const std::string& bytes)
{
    return m_Fd >= 0 && RCF::LocalSocket::SendAll(m_Fd, bytes, RCF::LocalSocket::NowMs() + 5000);
}

ZCRpcPeerConnection::Outcome ZCRpcPeerConnection::ReadReply(int timeoutMs, int& code, std::string& text)
{
    if (m_Fd < 0)
        return kClosed;
    std::string body;
    switch (RCF::LocalSocket::ReadFrame(m_Fd, body, 1 << 20, RCF::LocalSocket::NowMs() + timeoutMs))
    {
    case RCF::LocalSocket::Read_Ok:
        break;
    case RCF::LocalSocket::Read_Timeout:
        return kTimeout;
    // Anything but a whole frame or a timeout counts as closed.
    default:
        return kClosed;
    }
    if (!RCF::DecodeReply(body, code, text))
    {
        // Still kReply: a frame did arrive, and code -1 marks it as unreadable.
        code = -1;
        text = "undecodable reply";
    }
    return kReply;
}

void ZCRpcPeerConnection::Close()
{
    if (m_Fd >= 0)
        ::close(m_Fd);
    m_Fd = -1;
}

std::string ZURpcPeerHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // Unsigned, so that c >> 4 stays within 0 to 15: byte 0xAF gives "af".
    for (unsigned char c : bytes)
    {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out.empty() ? "-" : out;
}

std::string ZURpcPeerUnhex(const std::string& hex)
{
    std::string out;
    if (hex == "-")
        return out;
    for (size_t k = 0; k + 1 < hex.size(); k += 2)
        out += static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16));
    return out;
}
