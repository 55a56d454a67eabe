// CZefraPluginMidi: the MIDI part of a plug-in object; MIDI reaches hosted plug-ins through their
// process function, so every operation here does nothing.
#pragma once

#include "hosting/callback/CPluginInterface.h"

namespace zxZefraV9_7
{

class ZCChainerInstanceProxy;

class CZefraPluginMidi : public CPluginInterface::CMidi
{
public:
    explicit CZefraPluginMidi(ZCChainerInstanceProxy* proxy) : m_Proxy(proxy) {}

    int ProcessMidi(ZPAPI_1::ZefraMidiEvent&) override { return 0; }
    int ReceiveMessage(char*, unsigned int) override { return 0; }
    int SetTempo() override { return 0; }

private:
    [[maybe_unused]] ZCChainerInstanceProxy* m_Proxy;
};

} // namespace zxZefraV9_7
