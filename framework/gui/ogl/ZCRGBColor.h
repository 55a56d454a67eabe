// ZCRGBColor: a colour of three 8-bit components for the OpenGL colour arrays.
#pragma once

#include <cstdint>

namespace zxZefraV9_7
{

struct ZCRGBColor
{
    ZCRGBColor() : red(0), green(0), blue(0) {}
    ZCRGBColor(uint8_t r, uint8_t g, uint8_t b) : red(r), green(g), blue(b) {}
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

} // namespace zxZefraV9_7
