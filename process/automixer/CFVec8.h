// Eight single-precision floats: one 256-bit AVX value in builds for processors with AVX, two
// 128-bit SSE halves (lanes 0-3, then 4-7) otherwise. The same element-wise operations as CFVec4.
#pragma once

#include "process/automixer/CFVec4.h"

#ifdef __AVX__
#include <immintrin.h>

class alignas(32) CFVec8
{
public:
    static constexpr int kLanes = 8;

    CFVec8() {}
    explicit CFVec8(float v) : fV(_mm256_set1_ps(v)) {}
    explicit CFVec8(__m256 v) : fV(v) {}

    static CFVec8 Load(const float* p) { return CFVec8(_mm256_loadu_ps(p)); }
    void Store(float* p) const { _mm256_storeu_ps(p, fV); }

    CFVec8& operator*=(const CFVec8& b)
    {
        fV = _mm256_mul_ps(fV, b.fV);
        return *this;
    }

    __m256 fV;
};

inline CFVec8 operator*(const CFVec8& a, const CFVec8& b)
{
    return CFVec8(_mm256_mul_ps(a.fV, b.fV));
}

inline CFVec8 operator-(const CFVec8& a, const CFVec8& b)
{
    return CFVec8(_mm256_sub_ps(a.fV, b.fV));
}

inline CFVec8 MADD(const CFVec8& a, const CFVec8& b, const CFVec8& c)
{
    return CFVec8(_mm256_add_ps(_mm256_mul_ps(a.fV, b.fV), c.fV));
}

inline CFVec8 MoveGT(const CFVec8& a, const CFVec8& b, const CFVec8& c, const CFVec8& d)
{
    return CFVec8(_mm256_blendv_ps(d.fV, c.fV, _mm256_cmp_ps(a.fV, b.fV, _CMP_GT_OQ)));
}

inline CFVec8 Larger(const CFVec8& a, const CFVec8& b)
{
    return CFVec8(_mm256_max_ps(a.fV, b.fV));
}

inline CFVec8 Smaller(const CFVec8& a, const CFVec8& b)
{
    return CFVec8(_mm256_min_ps(a.fV, b.fV));
}

inline CFVec8 Abs(const CFVec8& a)
{
    return CFVec8(_mm256_andnot_ps(_mm256_set1_ps(-0.0f), a.fV));
}

// ((x0 + x2) + (x1 + x3)) + ((x4 + x6) + (x5 + x7)).
inline float Sum(const CFVec8& x)
{
    const __m128 lo = _mm256_castps256_ps128(x.fV);
    const __m128 hi = _mm256_extractf128_ps(x.fV, 1);
    const __m128 lo2 = _mm_add_ps(lo, _mm_movehl_ps(lo, lo)); // x0 + x2, x1 + x3
    const __m128 hi2 = _mm_add_ps(hi, _mm_movehl_ps(hi, hi)); // x4 + x6, x5 + x7
    const __m128 lo1 = _mm_add_ss(lo2, _mm_shuffle_ps(lo2, lo2, _MM_SHUFFLE(1, 1, 1, 1)));
    const __m128 hi1 = _mm_add_ss(hi2, _mm_shuffle_ps(hi2, hi2, _MM_SHUFFLE(1, 1, 1, 1)));
    return _mm_cvtss_f32(_mm_add_ss(lo1, hi1));
}

// The vector the automixer steps through its channels with, and the sums of three such vectors
// (one per group) in lanes 0-2: each block as ((c0 + c2) + (c1 + c3)) + ((c4 + c6) + (c5 + c7)),
// the three groups transposed into lanes so that one addition serves all three.
typedef CFVec8 CLaneBlock;

inline CFVec4 BlockSums3(const CFVec8& p0, const CFVec8& p1, const CFVec8& p2)
{
    __m128 a = _mm256_castps256_ps128(p0.fV), b = _mm256_castps256_ps128(p1.fV);
    __m128 c = _mm256_castps256_ps128(p2.fV), z = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(a, b, c, z); // a, b, c, z now hold lanes 0, 1, 2, 3 of the three groups
    const __m128 low = _mm_add_ps(_mm_add_ps(a, c), _mm_add_ps(b, z));
    a = _mm256_extractf128_ps(p0.fV, 1);
    b = _mm256_extractf128_ps(p1.fV, 1);
    c = _mm256_extractf128_ps(p2.fV, 1);
    z = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(a, b, c, z);
    const __m128 high = _mm_add_ps(_mm_add_ps(a, c), _mm_add_ps(b, z));
    return CFVec4(_mm_add_ps(low, high));
}

#else

class alignas(16) CFVec8
{
public:
    static constexpr int kLanes = 8;

    CFVec8() {}
    explicit CFVec8(float v) : fLow(v), fHigh(v) {}
    CFVec8(const CFVec4& low, const CFVec4& high) : fLow(low), fHigh(high) {}

    static CFVec8 Load(const float* p) { return CFVec8(CFVec4::Load(p), CFVec4::Load(p + 4)); }
    void Store(float* p) const
    {
        fLow.Store(p);
        fHigh.Store(p + 4);
    }

    CFVec8& operator*=(const CFVec8& b)
    {
        fLow *= b.fLow;
        fHigh *= b.fHigh;
        return *this;
    }

    CFVec4 fLow;  // lanes 0-3
    CFVec4 fHigh; // lanes 4-7
};

inline CFVec8 operator*(const CFVec8& a, const CFVec8& b)
{
    return CFVec8(a.fLow * b.fLow, a.fHigh * b.fHigh);
}

inline CFVec8 operator-(const CFVec8& a, const CFVec8& b)
{
    return CFVec8(a.fLow - b.fLow, a.fHigh - b.fHigh);
}

inline CFVec8 MADD(const CFVec8& a, const CFVec8& b, const CFVec8& c)
{
    return CFVec8(MADD(a.fLow, b.fLow, c.fLow), MADD(a.fHigh, b.fHigh, c.fHigh));
}

inline CFVec8 MoveGT(const CFVec8& a, const CFVec8& b, const CFVec8& c, const CFVec8& d)
{
    return CFVec8(MoveGT(a.fLow, b.fLow, c.fLow, d.fLow), MoveGT(a.fHigh, b.fHigh, c.fHigh, d.fHigh));
}

inline CFVec8 Larger(const CFVec8& a, const CFVec8& b)
{
    return CFVec8(Larger(a.fLow, b.fLow), Larger(a.fHigh, b.fHigh));
}

inline CFVec8 Smaller(const CFVec8& a, const CFVec8& b)
{
    return CFVec8(Smaller(a.fLow, b.fLow), Smaller(a.fHigh, b.fHigh));
}

inline CFVec8 Abs(const CFVec8& a)
{
    return CFVec8(Abs(a.fLow), Abs(a.fHigh));
}

// (a0 + a1, a2 + a3, b0 + b1, b2 + b3)
inline __m128 PairSums(__m128 a, __m128 b)
{
    return _mm_add_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)),
                      _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
}

// The vector the automixer steps through its channels with, and the sums of three such vectors
// (one per group) in lanes 0-2: each block of four as (c0 + c1) + (c2 + c3), as Sum gives.
typedef CFVec4 CLaneBlock;

inline CFVec4 BlockSums3(const CFVec4& p0, const CFVec4& p1, const CFVec4& p2)
{
    return CFVec4(PairSums(PairSums(p0.fV, p1.fV), PairSums(p2.fV, _mm_setzero_ps())));
}

#endif
