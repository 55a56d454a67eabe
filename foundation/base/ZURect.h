// ZURect<T>: a rectangle of four sides in the order top, left, bottom, right; edges are half-open
// (a rectangle covers left <= x < right, top <= y < bottom).
#pragma once

namespace zxZefraV9_7
{

template <typename T> struct ZURect
{
    ZURect() : top(0), left(0), bottom(0), right(0) {}
    ZURect(T t, T l, T b, T r) : top(t), left(l), bottom(b), right(r) {}

    T Width() const { return static_cast<T>(right - left); }
    T Height() const { return static_cast<T>(bottom - top); }

    bool operator==(const ZURect& o) const
    {
        return top == o.top && left == o.left && bottom == o.bottom && right == o.right;
    }
    bool operator!=(const ZURect& o) const { return !(*this == o); }

    // Rectangles that only touch do not overlap.
    bool IsIntersecting(const ZURect& o) const
    {
        return left < o.right && top < o.bottom && o.left < right && o.top < bottom;
    }

    // True and the overlap when the rectangles overlap, otherwise false and an all-zero result.
    bool GetIntersection(const ZURect& o, ZURect& result) const
    {
        if (!IsIntersecting(o))
        {
            result = ZURect();
            return false;
        }
        result.top = top > o.top ? top : o.top;
        result.left = left > o.left ? left : o.left;
        result.bottom = bottom < o.bottom ? bottom : o.bottom;
        result.right = right < o.right ? right : o.right;
        return true;
    }

    T top;
    T left;
    T bottom;
    T right;
};

} // namespace zxZefraV9_7
