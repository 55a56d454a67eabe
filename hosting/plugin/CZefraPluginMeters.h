// CZefraPluginMeters: the meters part of a hosted plug-in, answered by its instance proxy.
#pragma once

#include "hosting/callback/CPluginInterface.h"

namespace zxZefraV9_7
{

class ZCPluginInstanceProxy;

class CZefraPluginMeters : public CPluginInterface::CMeters
{
public:
    explicit CZefraPluginMeters(ZCPluginInstanceProxy* proxy) : m_Proxy(proxy) {}

    int MetersGetInfo(int meter, ZefraMeterInfo& info) override;
    int MetersGetValue(int meter, double* value, int* clip) override;
    int MetersResetClip(int meter) override;
    // Nothing is read before the instance has finished initialising.
    int MetersReadFromDSP() override;
    // The plug-in's number of meters ('Metr').
    int MetersGetNumber(unsigned int& count) override;

private:
    ZCPluginInstanceProxy* m_Proxy;
};

} // namespace zxZefraV9_7
