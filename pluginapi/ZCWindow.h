// ZPAPI_1::ZCWindow: the flat form in which a plug-in receives its view: the view handle and its
// bounds in the parent. The two leading words belong to the caller and conversions leave them alone.
#pragma once

#include "pluginapi/ZTRects.h"

#include <cstddef>

namespace ZPAPI_1
{

struct ZCWindow
{
    void* reserved0;
    void* reserved1;
    void* view; // the view manager's ZSPluginView handle
    void* unused0;
    ZTRects bounds;
    void* unused1;
    void* unused2;
};

static_assert(sizeof(ZCWindow) == 56, "ZCWindow size");
static_assert(offsetof(ZCWindow, view) == 16, "ZCWindow view");
static_assert(offsetof(ZCWindow, unused0) == 24, "ZCWindow spare pointer");
static_assert(offsetof(ZCWindow, bounds) == 32, "ZCWindow bounds");
static_assert(offsetof(ZCWindow, unused1) == 40 && offsetof(ZCWindow, unused2) == 48, "ZCWindow tail");

} // namespace ZPAPI_1
