// ZCAlgorithmBroadcaster: an algorithm's event fan-out: tells every registered listener, in
// registration order, of loaded and modified presets, setup changes and setup titles. It owns none
// of its listeners.
#pragma once

#include "framework/model/types/EPluginSetup.h"

#include <vector>

class CPresetInfo;
class ZCAlgorithmListener;
namespace zxZefraV9_7
{
class ZCFixedStringBase;
}

class ZCAlgorithmBroadcaster
{
public:
    typedef std::vector<ZCAlgorithmListener*> ZTListeners;

    ZCAlgorithmBroadcaster();
    virtual ~ZCAlgorithmBroadcaster();

    virtual void PresetLoaded(const CPresetInfo& preset);
    virtual void PresetModified(EPluginSetup setup);
    // Reaches the listeners' SetupTitleChangedWithString.
    virtual void SetupTitleChanged(EPluginSetup setup, const zxZefraV9_7::ZCFixedStringBase& title);
    virtual void ActiveSetupChanged(EPluginSetup setup);

    // Appends a listener (null is ignored; a listener may be registered more than once).
    void AddListener(ZCAlgorithmListener* listener);
    // Removes every entry of the listener; true when there was one. A listener that goes away
    // removes itself, so no broadcast reaches it afterwards.
    bool RemoveListener(ZCAlgorithmListener* listener);
    bool HasListener(const ZCAlgorithmListener* listener) const;
    const ZTListeners& GetListeners() const { return m_Listeners; }

private:
    // Tells every listener still listed, in order, over a snapshot of the list.
    template <class F> void Broadcast(F tell);

    ZTListeners m_Listeners;
};
