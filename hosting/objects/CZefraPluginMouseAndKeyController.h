// CZefraPluginMouseAndKeyController: the mouse-and-keys part of a plug-in object: pointer and key
// events handed to the plug-in through the instance proxy.
#pragma once

#include "hosting/callback/CPluginInterface.h"

namespace zxZefraV9_7
{

class ZCChainerInstanceProxy;

class CZefraPluginMouseAndKeyController : public CPluginInterface::CMouseAndKeyController
{
public:
    explicit CZefraPluginMouseAndKeyController(ZCChainerInstanceProxy* proxy) : m_Proxy(proxy) {}

    int MouseMove(PVM::ZCEventData& event, bool& handled) override;
    // A press whose release the plug-in consumed in a loop of its own (sendMouseUpNow left set) is
    // followed by that release at once.
    int MouseDown(PVM::ZCEventData& event, bool& handled) override;
    int MouseUp(PVM::ZCEventData& event, bool& handled) override;
    int MouseWheel(PVM::ZCEventData& event, bool& handled) override;
    // The plug-in sets handled.
    int KeyDown(PVM::ZCEventData& event, bool& handled) override;
    // Key releases are not passed on.
    int KeyUp(PVM::ZCEventData&, bool&) override { return 0; }

private:
    ZCChainerInstanceProxy* m_Proxy;
};

} // namespace zxZefraV9_7
