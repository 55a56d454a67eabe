/*
 * Supplies the parts of the view manager that need no platform code, so the Carbon and Cocoa
 * managers inherit them unless they override them. A view travels through the old ZCWindow record
 * as its bare view pointer: one copy stores the pointer and the view's bounds, the other reads the
 * pointer back. The event hooks succeed without doing anything.
 */
#include "hosting/views/ZCPluginViewManagerMacBase.h"

#include "hosting/views/ZCPluginViewCreateOptions.h"
#include "pluginapi/ZCWindow.h"

namespace zxZefraV9_7
{
namespace PVM
{

// Reports every event as not handled and reads none of its arguments.
bool DoNothingEventCallback(void*, ZPAPI_1_Enums::ZEEventTypes, ZCEventData*, void*)
{
    return false;
}

ZTErr ZCPluginViewManagerMacBase::CopyToAPI_1_ZCWindow(ZSPluginView* view, ZPAPI_1::ZCWindow& out)
{
    out.view = view;
    out.unused0 = nullptr;
    out.unused1 = nullptr;
    out.unused2 = nullptr;
    ZURect<int> bounds;
    // Goes to the derived manager, as bounds are the platform's matter; its error is returned
    // after the rectangle has been filled in.
    const ZTErr err = GetViewBounds(view, bounds);
    out.bounds = ZPAPI_1::ZTRects{static_cast<int16_t>(bounds.top), static_cast<int16_t>(bounds.left),
                                  static_cast<int16_t>(bounds.bottom), static_cast<int16_t>(bounds.right)};
    return err;
}

ZTErr ZCPluginViewManagerMacBase::CopyFromZCWindow_API_1(const ZPAPI_1::ZCWindow& window, ZSPluginView*& out)
{
    out = static_cast<ZSPluginView*>(window.view);
    return 0;
}

// Both slots are left untouched here, and the same holds for StopEvents.
ZTErr ZCPluginViewManagerMacBase::StartEvents(ZSPluginView* const&, void**, void**)
{
    return 0;
}

ZTErr ZCPluginViewManagerMacBase::StopEvents(ZSPluginView* const&, void**, void**)
{
    return 0;
}

} // namespace PVM
} // namespace zxZefraV9_7
