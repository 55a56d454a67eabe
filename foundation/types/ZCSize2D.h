// ZCSize2D<T>: a width and a height (view and window sizes, the XML size readers).
#pragma once

namespace zxZefraV9_7
{

template <typename T> struct ZCSize2D
{
    ZCSize2D() : width(0), height(0) {}
    ZCSize2D(T inWidth, T inHeight) : width(inWidth), height(inHeight) {}

    bool operator==(const ZCSize2D& o) const { return width == o.width && height == o.height; }
    bool operator!=(const ZCSize2D& o) const { return !(*this == o); }

    T width;
    T height;
};

} // namespace zxZefraV9_7
