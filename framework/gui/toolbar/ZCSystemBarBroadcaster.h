// ZCSystemBarBroadcaster: the sending side of the toolbar command channel: each broadcast calls one
// operation of every listener (the GUI host) in the order they were added.
#pragma once

#include "foundation/types/ZCPoint2D.h"

#include <cstdint>
#include <vector>

class ZCSystemBarListener;
namespace zxZefraV9_7
{
class ZCFixedStringBase;
}

class ZCSystemBarBroadcaster
{
public:
    ZCSystemBarBroadcaster() = default;
    ZCSystemBarBroadcaster(const ZCSystemBarBroadcaster&) = default;
    ZCSystemBarBroadcaster& operator=(const ZCSystemBarBroadcaster&) = default;
    // Frees only the list; the listeners are not owned.
    virtual ~ZCSystemBarBroadcaster();

    virtual void Broadcast_ExecuteAbout();
    virtual void Broadcast_ExecuteCopy();
    virtual void Broadcast_ExecuteHelp();
    virtual void Broadcast_ExecuteLoadPreset(const zxZefraV9_7::ZCPoint2D<short>& where);
    virtual void Broadcast_ExecuteSavePreset(const zxZefraV9_7::ZCPoint2D<short>& where);
    virtual void Broadcast_ExecuteNextPreset();
    virtual void Broadcast_ExecutePrevPreset();
    virtual void Broadcast_ExecutePluginSpecific(const zxZefraV9_7::ZCFixedStringBase& command);
    virtual void Broadcast_ExecuteUndo(uint16_t steps);
    virtual void Broadcast_ExecuteRedo(uint16_t steps);
    virtual void Broadcast_ExecuteSwitch();
    virtual void Broadcast_ExecuteRenameSetup();
    virtual void Broadcast_ExecuteReset();

    // Null is not added.
    void AddSystemBarListener(ZCSystemBarListener* listener);
    void RemoveSystemBarListener(ZCSystemBarListener* listener);
    const std::vector<ZCSystemBarListener*>& GetSystemBarListeners() const { return m_Listeners; }

private:
    template <typename Fn> void ForEach(Fn fn) const
    {
        // A copy: a listener may change the list while it is told.
        const std::vector<ZCSystemBarListener*> listeners = m_Listeners;
        for (ZCSystemBarListener* listener : listeners)
            fn(*listener);
    }

    std::vector<ZCSystemBarListener*> m_Listeners;
};
