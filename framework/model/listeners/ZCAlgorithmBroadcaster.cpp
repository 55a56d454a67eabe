// ZCAlgorithmBroadcaster: each broadcast walks a copy of the list, so a listener that removes
// itself (or another) while it is told does not disturb the walk.
#include "framework/model/listeners/ZCAlgorithmBroadcaster.h"

#include "framework/model/listeners/ZCAlgorithmListener.h"

#include <algorithm>

// Fans preset and setup events out to a list of plain listener pointers. Each public event wraps
// one listener call in a lambda and hands it to Broadcast, which does the walking. Listeners may
// add or remove entries from inside a call, because the walk runs over a snapshot.
ZCAlgorithmBroadcaster::ZCAlgorithmBroadcaster() = default;

ZCAlgorithmBroadcaster::~ZCAlgorithmBroadcaster() = default;

template <class F> void ZCAlgorithmBroadcaster::Broadcast(F tell)
{
    // A snapshot on the stack for the usual few listeners: a broadcast allocates nothing.
    constexpr size_t kOnStack = 16;
    ZCAlgorithmListener* onStack[kOnStack];
    ZTListeners onHeap;
    ZCAlgorithmListener** snapshot = onStack;
    const size_t count = m_Listeners.size();
    // Up to 16 entries fit the stack array; with 17 the whole list is copied to the heap vector
    // instead.
    if (count > kOnStack)
    {
        onHeap = m_Listeners;
        snapshot = onHeap.data();
    }
    else
        std::copy(m_Listeners.begin(), m_Listeners.end(), onStack);
    // A listener removed earlier in this walk fails the HasListener test and is skipped; its
    // pointer is only compared there, never followed. One added during the walk is not in the
    // snapshot and waits for the next broadcast. One listed twice is told twice.
    for (size_t i = 0; i < count; ++i)
        if (HasListener(snapshot[i]))
            tell(snapshot[i]);
}

void ZCAlgorithmBroadcaster::PresetLoaded(const CPresetInfo& preset)
{
    Broadcast([&](ZCAlgorithmListener* listener) { listener->PresetLoaded(preset); });
}

void ZCAlgorithmBroadcaster::PresetModified(EPluginSetup setup)
{
    Broadcast([&](ZCAlgorithmListener* listener) { listener->PresetModified(setup); });
}

void ZCAlgorithmBroadcaster::SetupTitleChanged(EPluginSetup setup,
                                               const zxZefraV9_7::ZCFixedStringBase& title)
{
    Broadcast([&](ZCAlgorithmListener* listener) { listener->SetupTitleChangedWithString(setup, title); });
}

void ZCAlgorithmBroadcaster::ActiveSetupChanged(EPluginSetup setup)
{
    Broadcast([&](ZCAlgorithmListener* listener) { listener->ActiveSetupChanged(setup); });
}

void ZCAlgorithmBroadcaster::AddListener(ZCAlgorithmListener* listener)
{
    if (listener != nullptr)
        m_Listeners.push_back(listener);
}

bool ZCAlgorithmBroadcaster::RemoveListener(ZCAlgorithmListener* listener)
{
    const size_t before = m_Listeners.size();
    // Takes out duplicates too, so one call is enough however often the listener was added.
    m_Listeners.erase(std::remove(m_Listeners.begin(), m_Listeners.end(), listener), m_Listeners.end());
    return m_Listeners.size() != before;
}

bool ZCAlgorithmBroadcaster::HasListener(const ZCAlgorithmListener* listener) const
{
    return std::find(m_Listeners.begin(), m_Listeners.end(), listener) != m_Listeners.end();
}
