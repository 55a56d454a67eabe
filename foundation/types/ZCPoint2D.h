// ZCPoint2D<T>: a point of two coordinates, h (horizontal, x) then v (vertical, y); GUI positions,
// curve control points and the XML point readers use it.
#pragma once

namespace zxZefraV9_7
{

template <typename T> struct ZCPoint2D
{
    constexpr ZCPoint2D() : h(0), v(0) {}
    constexpr ZCPoint2D(T inH, T inV) : h(inH), v(inV) {}

    constexpr bool operator==(const ZCPoint2D& o) const { return h == o.h && v == o.v; }
    constexpr bool operator!=(const ZCPoint2D& o) const { return !(*this == o); }

    T h;
    T v;
};

} // namespace zxZefraV9_7

// The DSP math names the point type at global scope.
using zxZefraV9_7::ZCPoint2D;
