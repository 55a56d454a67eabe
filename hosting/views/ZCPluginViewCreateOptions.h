// ZCPluginViewCreateOptions: how a new plug-in view is placed in its parent and whom it calls back.
#pragma once

#include "foundation/types/TBitVector.h"
#include "foundation/types/ZCPoint2D.h"
#include "pluginapi/ZPAPI_1_Enums.h"

#include <cstdint>

namespace zxZefraV9_7
{
namespace PVM
{

class ZCEventData;

enum : unsigned int
{
    kPluginViewCentreX = 0x001,
    kPluginViewCentreY = 0x002,
    kPluginViewProportional = 0x004,
    kPluginViewShowOnCreate = 0x008, // default on; views show only through ShowPluginView
    kPluginViewConstraints = 0x0F0,  // any of these: maxSize and minSize are given (Carbon)
    kPluginViewPrivateLockFocus = 0x100
};

typedef bool (*ZTPluginViewEventCallback)(void* view, ZPAPI_1_Enums::ZEEventTypes type, ZCEventData* event,
                                          void* ownerData);
typedef void (*ZTPluginViewDrawCallback)(void* ownerData);
typedef void (*ZTPluginViewLockCallback)(void* ownerData, bool locked);

// The event callback that handles nothing (a view made without one).
bool DoNothingEventCallback(void* view, ZPAPI_1_Enums::ZEEventTypes type, ZCEventData* event,
                            void* ownerData);

struct ZCPluginViewCreateOptions
{
    TBitVector<unsigned int> flags{kPluginViewProportional | kPluginViewShowOnCreate};
    void* parent = nullptr; // the host's window or view (a wxWindow* of the program)
    ZCPoint2D<short> origin;
    ZCPoint2D<short> size; // width in h, height in v
    ZCPoint2D<short> maxSize;
    ZCPoint2D<short> minSize;
    ZTPluginViewEventCallback eventCallback = nullptr;
    ZTPluginViewDrawCallback drawCallback = nullptr;
    ZTPluginViewLockCallback lockCallback = nullptr;
    void* ownerData = nullptr;
    int32_t unused = 0;
};

} // namespace PVM
} // namespace zxZefraV9_7
