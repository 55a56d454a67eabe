// ZPAPI_1::ZTRects: the flat plug-in-API rectangle, four signed 16-bit values top, left, bottom, right.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ZPAPI_1
{

struct ZTRects
{
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

static_assert(sizeof(ZTRects) == 8, "ZTRects is four 16-bit values");
static_assert(offsetof(ZTRects, left) == 2 && offsetof(ZTRects, bottom) == 4 && offsetof(ZTRects, right) == 6,
              "ZTRects layout");

} // namespace ZPAPI_1
