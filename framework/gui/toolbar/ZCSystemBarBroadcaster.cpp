// ZCSystemBarBroadcaster: each broadcast to every listener, in order.
#include "framework/gui/toolbar/ZCSystemBarBroadcaster.h"

#include "foundation/base/ZCFixedStringBase.h"
#include "framework/gui/host/ZCSystemBarListener.h"

#include <algorithm>

using zxZefraV9_7::ZCPoint2D;

// Passes each toolbar command to the listeners in m_Listeners through ForEach, which calls them
// one after another before the broadcast returns. ForEach walks a copy of the list, so a listener
// added during a broadcast is first told by the next one, and one removed meanwhile is still
// called. A listener therefore has to stay alive until a running broadcast ends, even if it has
// been removed.
ZCSystemBarBroadcaster::~ZCSystemBarBroadcaster() = default;

void ZCSystemBarBroadcaster::AddSystemBarListener(ZCSystemBarListener* listener)
{
    if (listener)
        m_Listeners.push_back(listener);
}

void ZCSystemBarBroadcaster::RemoveSystemBarListener(ZCSystemBarListener* listener)
{
    // Takes out every entry equal to the pointer, so a listener added twice is gone after one
    // call; a pointer that is not in the list changes nothing.
    m_Listeners.erase(std::remove(m_Listeners.begin(), m_Listeners.end(), listener), m_Listeners.end());
}

void ZCSystemBarBroadcaster::Broadcast_ExecuteAbout()
{
    ForEach([](ZCSystemBarListener& l) { l.System_ExecuteAbout(); });
}

void ZCSystemBarBroadcaster::Broadcast_ExecuteCopy()
{
    ForEach([](ZCSystemBarListener& l) { l.System_ExecuteCopy(); });
}

void ZCSystemBarBroadcaster::Broadcast_ExecuteHelp()
{
    ForEach([](ZCSystemBarListener& l) { l.System_ExecuteHelp(); });
}

void ZCSystemBarBroadcaster::Broadcast_ExecuteLoadPreset(const ZCPoint2D<short>& where)
{
    // The position can be captured by reference because ForEach finishes before this method
    // returns.
    ForEach([&where](ZCSystemBarListener& l) { l.System_ExecuteLoadPreset(where); });
}

void ZCSystemBarBroadcaster::Broadcast_ExecuteSavePreset(const ZCPoint2D<short>& where)
{
    ForEach([&where](ZCSystemBarListener& l) { l.System_ExecuteSavePreset(where); });
}

void ZCSystemBarBroadcaster::Broadcast_ExecuteNextPreset()
{
    // Next and previous share one listener operation; true means next, false means previous.
    ForEach([](ZCSystemBarListener& l) { l.System_ExecuteNextPrevPreset(true); });
}

void ZCSystemBarBroadcaster::Broadcast_ExecutePrevPreset()
{
    ForEach([](ZCSystemBarListener& l) { l.System_ExecuteNextPrevPreset(false); });
}

void ZCSystemBarBroadcaster::Broadcast_ExecutePluginSpecific(const zxZefraV9_7::ZCFixedStringBase& command)
{
    ForEach([&command](ZCSystemBarListener& l) { l.System_ExecutePluginSpecific(command); });
}

void ZCSystemBarBroadcaster::Broadcast_ExecuteUndo(uint16_t steps)
{
    ForEach([steps](ZCSystemBarListener& l) { l.System_ExecuteUndo(steps); });
}

void ZCSystemBarBroadcaster::Broadcast_ExecuteRedo(uint16_t steps)
{
    ForEach([steps](ZCSystemBarListener& l) { l.System_ExecuteRedo(steps); });
}

void ZCSystemBarBroadcaster::Broadcast_ExecuteSwitch()
{
    ForEach([](ZCSystemBarListener& l) { l.System_ExecuteSwitch(); });
}

void ZCSystemBarBroadcaster::Broadcast_ExecuteRenameSetup()
{
    ForEach([](ZCSystemBarListener& l) { l.System_ExecuteRenameSetup(); });
}

void ZCSystemBarBroadcaster::Broadcast_ExecuteReset()
{
    ForEach([](ZCSystemBarListener& l) { l.System_ExecuteReset(); });
}
