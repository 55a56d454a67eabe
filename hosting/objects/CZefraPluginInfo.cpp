// The description of a component to load.
#include "hosting/objects/CZefraPluginInfo.h"

#include "pluginapi/ZPPluginAPIConstants.h"

namespace zxZefraV9_7
{

bool CZefraPluginInfo::IsNetShellPlugin() const
{
    const ZCFourCC type = m_Info.m_ComponentType;
    return type == kNetShellCompType4CC || type == kNativeVXCompType4CC || type == kTDMVXCompType4CC ||
           type == kTIVXCompType4CC;
}

} // namespace zxZefraV9_7
