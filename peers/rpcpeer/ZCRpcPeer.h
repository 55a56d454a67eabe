// ZCRpcPeer: the test peer of the RPC link. It serves a notifier socket on which it accepts every
// method id of the binding and interface "I_ZCRPCNotifier", recording each call's arrival time,
// method id and argument bytes; it can answer late or not at all. ZCRpcPeerConnection sends raw
// frames to a server and reads its replies.
#pragma once

#include <stdint.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <RCF/RcfServer.hpp>

struct ZSRpcPeerCall
{
    int64_t arrivalMicroseconds; // monotonic clock, comparable across processes
    int32_t methodId;
    std::string arguments; // the encoded arguments as they arrived
};

class ZCRpcPeer
{
public:
    // replyDelayMs: how long each call is held before its reply; mute: no replies at all.
    ZCRpcPeer(const std::string& path, int replyDelayMs = 0, bool mute = false);
    ~ZCRpcPeer();

    std::vector<ZSRpcPeerCall> Calls();
    size_t CallCount();

    static int64_t MonotonicMicroseconds();

private:
    class RecordingInvoker;
    std::mutex m_Mutex;
    std::vector<ZSRpcPeerCall> m_Calls;
    int m_ReplyDelayMs;
    bool m_Mute;
    std::unique_ptr<RCF::RcfServer> m_Server;
};

// Bytes as lower-case hex ("-" for none) and back: how the peer program's lines carry them.
std::string ZURpcPeerHex(const std::string& bytes);
std::string ZURpcPeerUnhex(const std::string& hex);

class ZCRpcPeerConnection
{
public:
    ZCRpcPeerConnection() {}
    ~ZCRpcPeerConnection();
    ZCRpcPeerConnection(const ZCRpcPeerConnection&) = delete;
    ZCRpcPeerConnection& operator=(const ZCRpcPeerConnection&) = delete;

    // Empty on success, else why not.
    std::string Open(const std::string& path);
    bool Write(const std::string& bytes);
    enum Outcome
    {
        kReply,
        kClosed,
        kTimeout
    };
    // The next reply frame's code and text.
    Outcome ReadReply(int timeoutMs, int& code, std::string& text);
    void Close();

private:
    int m_Fd = -1;
};
