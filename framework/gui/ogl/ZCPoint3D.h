// ZCPoint3D<T>: a vertex of three coordinates for the OpenGL vertex arrays.
#pragma once

namespace zxZefraV9_7
{

template <typename T> struct ZCPoint3D
{
    constexpr ZCPoint3D() : h(0), v(0), z(0) {}
    constexpr ZCPoint3D(T inH, T inV, T inZ) : h(inH), v(inV), z(inZ) {}
    T h;
    T v;
    T z;
};

} // namespace zxZefraV9_7
