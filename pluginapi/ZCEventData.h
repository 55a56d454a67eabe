// ZPAPI_1::ZCEventData: the flat form of one GUI event as it crosses to a plug-in. Its order differs
// from the view manager's event class: the view offset comes before the mouse delta.
#pragma once

#include "pluginapi/ZTPoint2s.h"
#include "pluginapi/ZTRects.h"

#include <cstddef>
#include <cstdint>

namespace ZPAPI_1
{

struct ZCEventData
{
    void* reserved0; // the two leading words belong to the caller; conversions leave them alone
    void* reserved1;
    ZTRects eventRect;
    int16_t spare0;
    int16_t spare1;
    ZTPoint2s mouseDownLocation;
    ZTPoint2s mouseLocation;
    ZTPoint2s previousMouseLocation;
    ZTPoint2s viewOffset;
    ZTPoint2s mouseDelta;
    int32_t mouseWheelAxis;
    int32_t mouseWheelDelta;
    bool mouseButtonPressed[3];
    bool keyModifiers[4];
    uint8_t keyChar;
    int32_t keyCode;
    int32_t mouseClickCount;
    bool sendMouseUpNow;
    void* menuRef;
};

static_assert(offsetof(ZCEventData, eventRect) == 16, "ZCEventData eventRect");
static_assert(offsetof(ZCEventData, spare0) == 24 && offsetof(ZCEventData, spare1) == 26, "spares");
static_assert(offsetof(ZCEventData, mouseDownLocation) == 28, "mouseDownLocation");
static_assert(offsetof(ZCEventData, mouseLocation) == 32, "mouseLocation");
static_assert(offsetof(ZCEventData, previousMouseLocation) == 36, "previousMouseLocation");
static_assert(offsetof(ZCEventData, viewOffset) == 40, "viewOffset");
static_assert(offsetof(ZCEventData, mouseDelta) == 44, "mouseDelta");
static_assert(offsetof(ZCEventData, mouseWheelAxis) == 48, "mouseWheelAxis");
static_assert(offsetof(ZCEventData, mouseWheelDelta) == 52, "mouseWheelDelta");
static_assert(offsetof(ZCEventData, mouseButtonPressed) == 56, "mouseButtonPressed");
static_assert(offsetof(ZCEventData, keyModifiers) == 59, "keyModifiers");
static_assert(offsetof(ZCEventData, keyChar) == 63, "keyChar");
static_assert(offsetof(ZCEventData, keyCode) == 64, "keyCode");
static_assert(offsetof(ZCEventData, mouseClickCount) == 68, "mouseClickCount");
static_assert(offsetof(ZCEventData, sendMouseUpNow) == 72, "sendMouseUpNow");
static_assert(offsetof(ZCEventData, menuRef) == 80, "menuRef");
static_assert(sizeof(ZCEventData) == 88, "ZCEventData size");

} // namespace ZPAPI_1
