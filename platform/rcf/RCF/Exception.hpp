// RCF::Exception: every failure of a remote call, carrying the kit's error code and its text. The
// codes below 100 are those a peer sees in an error reply; 200 and up are this implementation's own.
#pragma once

#include <stdexcept>
#include <string>

namespace RCF
{

enum RcfErrorCode : int
{
    RcfError_Ok = 0,
    RcfError_ServerSideAppException = 6, // a handler threw a standard exception
    RcfError_NoServerStub = 25,          // no binding of that name
    RcfError_InvalidFunctionId = 37,
    RcfError_UnknownInterface = 38,
    RcfError_UnknownProtocol = 53,
    RcfError_NonStdException = 62,
    // Ours: framing, decoding and the local sockets.
    RcfError_MessageTooLong = 200, // a frame longer than the transport's maximum
    RcfError_Decoding = 201,       // a frame whose contents cannot be read
    RcfError_Connect = 202,        // no server at the path, or the path is not acceptable
    RcfError_PeerRejected = 203,   // the peer runs as another user
    RcfError_Timeout = 204,
    RcfError_ConnectionLost = 205,
    RcfError_ServerSetup = 206, // the server socket could not be made
    RcfError_ServerBusy = 207   // the server has more work waiting than it takes
};

class Exception : public std::runtime_error
{
public:
    Exception(int errorCode, const std::string& text);

    int getErrorId() const { return m_ErrorCode; }
    // The error's text, as the peer's error reply or the local failure words it.
    std::string getErrorString() const { return what(); }

private:
    int m_ErrorCode;
};

// "%1", "%2", ... of an error text replaced by the arguments.
std::string FormatError(const char* pattern, const std::string& a1 = std::string(),
                        const std::string& a2 = std::string(), const std::string& a3 = std::string());

} // namespace RCF
