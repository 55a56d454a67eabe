// Four single-precision floats in one SSE register, with the element-wise operations the
// automixer needs. No operation fuses a multiply and an add.
#pragma once

#include <xmmintrin.h>

class alignas(16) CFVec4
{
public:
    static constexpr int kLanes = 4;

    CFVec4() {} // lanes left uninitialised
    explicit CFVec4(float v) : fV(_mm_set1_ps(v)) {}
    explicit CFVec4(__m128 v) : fV(v) {}

    static CFVec4 Load(const float* p) { return CFVec4(_mm_loadu_ps(p)); }
    void Store(float* p) const { _mm_storeu_ps(p, fV); }

    CFVec4& operator*=(const CFVec4& b)
    {
        fV = _mm_mul_ps(fV, b.fV);
        return *this;
    }

    __m128 fV;
};

inline CFVec4 operator*(const CFVec4& a, const CFVec4& b)
{
    return CFVec4(_mm_mul_ps(a.fV, b.fV));
}

inline CFVec4 operator-(const CFVec4& a, const CFVec4& b)
{
    return CFVec4(_mm_sub_ps(a.fV, b.fV));
}

// (a * b) + c, rounded after the product and again after the sum.
inline CFVec4 MADD(const CFVec4& a, const CFVec4& b, const CFVec4& c)
{
    return CFVec4(_mm_add_ps(_mm_mul_ps(a.fV, b.fV), c.fV));
}

// c where a > b, else d (a comparison with NaN selects d).
inline CFVec4 MoveGT(const CFVec4& a, const CFVec4& b, const CFVec4& c, const CFVec4& d)
{
    // d ^ ((c ^ d) & mask): c where the mask is set, d elsewhere, bit for bit.
    const __m128 mask = _mm_cmpgt_ps(a.fV, b.fV);
    return CFVec4(_mm_xor_ps(d.fV, _mm_and_ps(_mm_xor_ps(c.fV, d.fV), mask)));
}

// a > b ? a : b and a < b ? a : b, lane by lane: MoveGT(a, b, a, b) and MoveGT(b, a, a, b) in one
// instruction each (with NaN the second operand, as MoveGT gives).
inline CFVec4 Larger(const CFVec4& a, const CFVec4& b)
{
    return CFVec4(_mm_max_ps(a.fV, b.fV));
}

inline CFVec4 Smaller(const CFVec4& a, const CFVec4& b)
{
    return CFVec4(_mm_min_ps(a.fV, b.fV));
}

inline CFVec4 Abs(const CFVec4& a)
{
    return CFVec4(_mm_andnot_ps(_mm_set1_ps(-0.0f), a.fV));
}

// (x0 + x1) + (x2 + x3).
inline float Sum(const CFVec4& x)
{
    const __m128 pairs = _mm_add_ps(x.fV, _mm_shuffle_ps(x.fV, x.fV, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtss_f32(_mm_add_ss(pairs, _mm_movehl_ps(pairs, pairs)));
}
