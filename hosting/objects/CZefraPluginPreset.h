// CZefraPluginPreset: the preset part of a plug-in object: the 'XPst' state chunks of the plug-in and
// of a chainer's slots, and the active setup.
#pragma once

#include "hosting/callback/CPluginInterface.h"

namespace zxZefraV9_7
{

class ZCChainerInstanceProxy;

class CZefraPluginPreset : public CPluginInterface::CPreset
{
public:
    explicit CZefraPluginPreset(ZCChainerInstanceProxy* proxy) : m_Proxy(proxy) {}

    int SetPreset(const Utils::ZCStConstMemObj& preset) override;
    int GetPreset(Utils::ZCStMemObj& preset) override;
    int GetChildPreset(Utils::ZCStMemObj& preset, unsigned int slot) override;
    int SetChildPreset(const Utils::ZCStMemObj& preset, unsigned int slot) override;
    int SetActiveSetupType(unsigned int setup) override;
    int GetActiveSetupType(unsigned int& setup) override;

private:
    ZCChainerInstanceProxy* m_Proxy;
};

} // namespace zxZefraV9_7
