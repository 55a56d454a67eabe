// RCF::RcfServer: serves the bound interfaces on a UNIX-domain socket with one thread, which gathers
// every connection's bytes as they come and answers each complete frame, one call at a time; a frame
// that stays incomplete, or a reply the peer does not take, past the frame time-out drops its
// connection (logged). The socket is made with mode 0600 (bound in a private folder
// and linked into place), a stale socket of our own user at the path is replaced, anything else there
// stops start(); a connection from another user is closed before anything is read from it. A frame
// above the transport's maximum is answered with an error and its connection closed; a frame that
// cannot be read gets an error reply, and the server goes on serving.
#pragma once

#include <stddef.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <RCF/Endpoint.hpp>
#include <RCF/Invoker.hpp>

namespace RCF
{

// A frame that has begun must arrive whole within this time, and a reply must go out within it;
// otherwise the connection is dropped (and logged).
const int DefaultFrameTimeoutMs = 5000;

class ServerTransport
{
public:
    void setMaxMessageLength(size_t length) { m_MaxMessageLength = length; }
    size_t getMaxMessageLength() const { return m_MaxMessageLength; }
    void setFrameTimeoutMs(int milliseconds) { m_FrameTimeoutMs = milliseconds; }
    int getFrameTimeoutMs() const { return m_FrameTimeoutMs; }

private:
    size_t m_MaxMessageLength = 102400;
    int m_FrameTimeoutMs = DefaultFrameTimeoutMs;
};

// Level 1 information, 3 error; the text says what happened.
typedef std::function<void(int level, const std::string& text)> LogHandler;

class RcfServer
{
public:
    explicit RcfServer(const Endpoint& endpoint);
    // Stops the server first.
    ~RcfServer();
    RcfServer(const RcfServer&) = delete;
    RcfServer& operator=(const RcfServer&) = delete;

    ServerTransport& getServerTransport() { return m_Transport; }

    // Binds the object as interface I under the name, or under the interface's name when it is empty.
    // The object is not owned and must outlive the server's serving.
    template <class I> void bind(I& implementation, const std::string& name = std::string())
    {
        bindInvoker(std::unique_ptr<Invoker>(new InterfaceInvoker<I>(implementation)),
                    name.empty() ? std::string(I::RcfInterfaceName()) : name);
    }
    void bindInvoker(std::unique_ptr<Invoker> invoker, const std::string& name);

    void setLogHandler(LogHandler handler);

    // Makes the socket and starts the serving thread; throws RCF::Exception (RcfError_ServerSetup)
    // naming the path when it cannot.
    void start();
    // Waits for the call in progress, ends the thread, closes every connection and removes the
    // socket. No bound object is called after it returns.
    void stop();

    const std::string& getPath() const;

    // Answers one request body as the serving thread does, without a socket (for the fuzzing of the
    // decoder); reply says whether an answer would be sent. Not while the server serves.
    std::string serveRequest(const std::string& body, bool& reply);
    // The reply frames a connection would get for its bytes arriving in those pieces, gathered and
    // answered as the serving thread does, without a socket (for the fuzzing of the framing); closed
    // says the connection would be dropped after the last of them. Not while the server serves.
    std::vector<std::string> serveStream(const std::vector<std::string>& pieces, bool& closed);

private:
    struct Impl;
    ServerTransport m_Transport;
    std::unique_ptr<Impl> m_Impl;
};

// The kit's initialisation guard; nothing needs setting up on this platform.
class RcfInitDeinit
{
public:
    RcfInitDeinit() {}
};

} // namespace RCF
