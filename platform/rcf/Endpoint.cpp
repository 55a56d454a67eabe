// Socket paths, moved into TQ_RPC_SOCKET_FOLDER when it is set.
#include <RCF/Endpoint.hpp>

#include <cstdlib>

namespace RCF
{

UnixLocalEndpoint::UnixLocalEndpoint(const std::string& path) : m_Path(path)
{
    const char* folder = std::getenv("TQ_RPC_SOCKET_FOLDER");
    if (folder != nullptr && folder[0] != '\0')
    {
        const std::string::size_type slash = path.rfind('/');
        m_Path = std::string(folder) + "/" + (slash == std::string::npos ? path : path.substr(slash + 1));
    }
}

} // namespace RCF
