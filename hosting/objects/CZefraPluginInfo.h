// CZefraPluginInfo: the description of one component the engine loads: its component description.
#pragma once

#include "hosting/callback/CPluginInterface.h"
#include "hosting/shared/components/ZefraComponentInfo.h"

namespace zxZefraV9_7
{

class CZefraPluginInfo : public CPluginInfoInterface
{
public:
    CZefraPluginInfo() = default;
    explicit CZefraPluginInfo(const ZefraComponentInfo& info) : m_Info(info) {}

    const ZefraComponentInfo& GetInfo() const { return m_Info; }
    ZefraComponentInfo& GetInfo() { return m_Info; }
    // A component of the networked kinds 'nsPI', 'vxNT', 'vxDS' and 'vxTI' runs on a DSP server.
    bool IsNetShellPlugin() const;

private:
    ZefraComponentInfo m_Info;
};

} // namespace zxZefraV9_7
