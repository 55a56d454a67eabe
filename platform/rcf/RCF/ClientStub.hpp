// RCF::ClientStub and RcfClient<I>: the client side of an interface. Nothing connects before the
// first call; a call is synchronous and two-way, connecting within 2000 ms and waiting at most
// 10000 ms for the reply. Before it connects the path must be a socket owned by our own user and not
// a symbolic link, and the server's user must be ours; otherwise the call fails as for an absent
// server. Any failure is thrown as RCF::Exception, and the next call connects afresh. Not safe for
// concurrent use: callers serialise their calls.
#pragma once

#include <stdint.h>

#include <string>

#include <RCF/Endpoint.hpp>
#include <RCF/Invoker.hpp>

namespace RCF
{

class ClientStub
{
public:
    ClientStub(const Endpoint& endpoint, const std::string& interfaceName, const std::string& bindingName);
    ~ClientStub();
    ClientStub(const ClientStub&) = delete;
    ClientStub& operator=(const ClientStub&) = delete;

    void setConnectTimeoutMs(unsigned milliseconds) { m_ConnectTimeoutMs = milliseconds; }
    void setRemoteCallTimeoutMs(unsigned milliseconds) { m_CallTimeoutMs = milliseconds; }
    unsigned getRemoteCallTimeoutMs() const { return m_CallTimeoutMs; }
    const std::string& getPath() const { return m_Path; }
    bool isConnected() const { return m_Socket >= 0; }
    void disconnect();

    // One two-way call with the encoded arguments; returns after the server's success reply.
    void call(int32_t methodId, const std::string& arguments);
    // Sends a one-way call; no reply is awaited.
    void callOneWay(int32_t methodId, const std::string& arguments);

private:
    void Connect();
    // Connects if need be and sends the request; the reply's deadline.
    int64_t Send(int32_t methodId, const std::string& arguments, bool oneWay);

    std::string m_Path;
    std::string m_InterfaceName;
    std::string m_BindingName;
    unsigned m_ConnectTimeoutMs = 2000;
    unsigned m_CallTimeoutMs = 10000;
    int m_Socket = -1;
};

// The base of every RcfClient<I>: owns the stub.
class ClientBase
{
public:
    ClientBase(const Endpoint& endpoint, const std::string& interfaceName)
        : m_Stub(endpoint, interfaceName, interfaceName)
    {
    }
    ClientStub& getClientStub() { return m_Stub; }

protected:
    void Call(int32_t methodId, const std::string& arguments) { m_Stub.call(methodId, arguments); }

private:
    ClientStub m_Stub;
};

} // namespace RCF

// The client class of interface I; each interface declaration specialises it.
template <class I> class RcfClient;
