// ZCAlgorithmBroadcaster: each broadcast walks a copy of the list, so a listener that removes
// itself (or another) while it is told does not disturb the walk.
#include "framework/model/listeners/ZCAlgorithmBroadcaster.h"

#include "framework/model/listeners/ZCAlgorithmListener.h"

#include <algorithm>

ZCAlgorithmBroadcaster::ZCAlgorithmBroadcaster() = default;

ZCAlgorithmBroadcaster::~ZCAlgorithmBroadcaster() = default;

void ZCAlgorithmBroadcaster::PresetLoaded(const CPresetInfo& preset)
{
    const ZTListeners listeners = m_Listeners;
    for (ZCAlgorithmListener* listener : listeners)
        if (HasListener(listener))
            listener->PresetLoaded(preset);
}

void ZCAlgorithmBroadcaster::PresetModified(EPluginSetup setup)
{
    const ZTListeners listeners = m_Listeners;
    for (ZCAlgorithmListener* listener : listeners)
        if (HasListener(listener))
            listener->PresetModified(setup);
}

void ZCAlgorithmBroadcaster::SetupTitleChanged(EPluginSetup setup,
                                               const zxZefraV9_7::ZCFixedStringBase& title)
{
    const ZTListeners listeners = m_Listeners;
    for (ZCAlgorithmListener* listener : listeners)
        if (HasListener(listener))
            listener->SetupTitleChangedWithString(setup, title);
}

void ZCAlgorithmBroadcaster::ActiveSetupChanged(EPluginSetup setup)
{
    const ZTListeners listeners = m_Listeners;
    for (ZCAlgorithmListener* listener : listeners)
        if (HasListener(listener))
            listener->ActiveSetupChanged(setup);
}

void ZCAlgorithmBroadcaster::AddListener(ZCAlgorithmListener* listener)
{
    if (listener != nullptr)
        m_Listeners.push_back(listener);
}

bool ZCAlgorithmBroadcaster::RemoveListener(ZCAlgorithmListener* listener)
{
    const size_t before = m_Listeners.size();
    m_Listeners.erase(std::remove(m_Listeners.begin(), m_Listeners.end(), listener), m_Listeners.end());
    return m_Listeners.size() != before;
}

bool ZCAlgorithmBroadcaster::HasListener(const ZCAlgorithmListener* listener) const
{
    return std::find(m_Listeners.begin(), m_Listeners.end(), listener) != m_Listeners.end();
}
