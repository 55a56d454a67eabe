// ZCRGBAColor: a colour of four 8-bit components; opaque black unless told otherwise.
#pragma once

#include <cstdint>

namespace zxZefraV9_7
{

struct ZCRGBAColor
{
    ZCRGBAColor() : red(0), green(0), blue(0), alpha(255) {}
    ZCRGBAColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : red(r), green(g), blue(b), alpha(a) {}

    bool operator==(const ZCRGBAColor& o) const
    {
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
    }
    bool operator!=(const ZCRGBAColor& o) const { return !(*this == o); }

    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t alpha;
};

} // namespace zxZefraV9_7
