// ZPAPI_1::ZTPoint2s: the flat plug-in-API point, two signed 16-bit values x then y.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ZPAPI_1
{

struct ZTPoint2s
{
    int16_t x;
    int16_t y;
};

static_assert(sizeof(ZTPoint2s) == 4, "ZTPoint2s is two 16-bit values");
static_assert(offsetof(ZTPoint2s, y) == 2, "ZTPoint2s layout");

} // namespace ZPAPI_1
