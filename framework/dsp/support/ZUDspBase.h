// Vocabulary of the DSP math library: the export mark, the foundation's error codes and
// validatable base, and the point type of curves and splines.
#pragma once

#include <cstdint>

#include "ZTErr.h"
#include "ZUValidatable.h"

// The framework library is built with hidden visibility; these functions are its public API.
#define ZEFRA_DSP_API __attribute__((visibility("default")))

// The point type is the foundation's once it has one; this stand-in has the same two fields in
// the same order.
#if __has_include("ZCPoint2D.h")
#include "ZCPoint2D.h"
#else
template <typename T> struct ZCPoint2D
{
    T h; // horizontal (x)
    T v; // vertical (y)
};
#endif
