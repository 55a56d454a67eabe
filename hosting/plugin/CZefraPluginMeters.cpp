// CZefraPluginMeters: each meter operation is the proxy's of the same name.
#include "hosting/plugin/CZefraPluginMeters.h"

#include "hosting/instances/ZCPluginInstanceProxy.h"
#include "pluginapi/ZPPluginAPIConstants.h"

namespace zxZefraV9_7
{

int CZefraPluginMeters::MetersGetInfo(int meter, ZefraMeterInfo& info)
{
    // The interface counts meters with a signed int and the proxy with an unsigned one. A negative
    // index is not caught here: -1 arrives at the proxy as 4294967295.
    return m_Proxy->MetersGetInfo(static_cast<unsigned int>(meter), info);
}

int CZefraPluginMeters::MetersGetValue(int meter, double* value, int* clip)
{
    return m_Proxy->MetersGetValue(static_cast<unsigned int>(meter), value, clip);
}

int CZefraPluginMeters::MetersResetClip(int meter)
{
    return m_Proxy->MetersResetClip(static_cast<unsigned int>(meter));
}

int CZefraPluginMeters::MetersReadFromDSP()
{
    return m_Proxy->MetersReadFromDSP();
}

int CZefraPluginMeters::MetersGetNumber(unsigned int& count)
{
    // The proxy has a general information query for this instead of a call of the same name. The
    // number comes back in count, and the return value is only the error code.
    return m_Proxy->GetPluginInfo(kGetPluginInfoType_GetNumMeters, count, 0);
}

} // namespace zxZefraV9_7
