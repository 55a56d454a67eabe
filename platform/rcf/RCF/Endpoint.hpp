// RCF::UnixLocalEndpoint: a UNIX-domain socket path. When TQ_RPC_SOCKET_FOLDER names a folder, the
// path's folder is replaced by it when the endpoint is made (tests keep their sockets private).
#pragma once

#include <string>

namespace RCF
{

class UnixLocalEndpoint
{
public:
    explicit UnixLocalEndpoint(const std::string& path);
    const std::string& getPipeName() const { return m_Path; }

private:
    std::string m_Path;
};

typedef UnixLocalEndpoint Endpoint;

} // namespace RCF
