// The mouse-and-keys part of a plug-in object.
#include "hosting/objects/CZefraPluginMouseAndKeyController.h"

#include "hosting/instances/ZCChainerInstanceProxy.h"
#include "hosting/views/events/ZCEventData.h"

namespace zxZefraV9_7
{

int CZefraPluginMouseAndKeyController::MouseMove(PVM::ZCEventData& event, bool& handled)
{
    // Pointer events count as handled whatever code the proxy returns; only KeyDown leaves that
    // decision to the plug-in.
    handled = true;
    return m_Proxy->DoMouseMove(&event);
}

int CZefraPluginMouseAndKeyController::MouseDown(PVM::ZCEventData& event, bool& handled)
{
    handled = true;
    const int err = m_Proxy->DoMouseDown(&event);
    if (event.sendMouseUpNow)
    {
        // Cleared before the release is sent, so the same event object cannot cause a second one.
        // The caller then receives the code of the release, and the code of the press is dropped.
        event.sendMouseUpNow = false;
        return MouseUp(event, handled);
    }
    return err;
}

int CZefraPluginMouseAndKeyController::MouseUp(PVM::ZCEventData& event, bool& handled)
{
    handled = true;
    return m_Proxy->DoMouseUp(&event);
}

int CZefraPluginMouseAndKeyController::MouseWheel(PVM::ZCEventData& event, bool& handled)
{
    handled = true;
    return m_Proxy->DoMouseWheel(&event);
}

int CZefraPluginMouseAndKeyController::KeyDown(PVM::ZCEventData& event, bool& handled)
{
    return m_Proxy->DoKeyDown(&event, handled);
}

} // namespace zxZefraV9_7
