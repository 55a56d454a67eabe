// The one-row gain of the gain routines, y[k] = x[k] * gain: the row's set-up once, then one pass
// of vector groups. Every width runs the same single-precision products, so the bits match.
#pragma once

#include <emmintrin.h>
#include <stdint.h>

#if defined(__x86_64__)
#include <immintrin.h>
#define TQ_SHORT_ROWS_AVX512 1
#endif

namespace ShortRowCores
{

// Groups read before they write give the sample-by-sample result unless the destination starts
// inside the source after its first sample; that case keeps the sample-by-sample loop.
inline bool GroupsMatchSampleOrder(const float* y, const float* x, int32_t n)
{
    const uintptr_t from = reinterpret_cast<uintptr_t>(x), to = reinterpret_cast<uintptr_t>(y);
    const uintptr_t bytes = uintptr_t(n > 0 ? n : 0) * sizeof(float);
    return to <= from || from + bytes <= to;
}

#if defined(TQ_SHORT_ROWS_AVX512)
// The native build on processors with AVX-512: sixteen samples a group and the last group under
// a mask, so a 64-sample row is four groups. memcpy moves as wide here.
__attribute__((target("avx512f"))) inline void GainGroups16(float* y, const float* x, int32_t n, float gain)
{
    const __m512 g = _mm512_set1_ps(gain);
    int32_t k = 0;
    for (; k + 16 <= n; k += 16)
        _mm512_storeu_ps(y + k, _mm512_mul_ps(_mm512_loadu_ps(x + k), g));
    if (k < n)
    {
        const __mmask16 tail = __mmask16((1u << (n - k)) - 1u);
        _mm512_mask_storeu_ps(y + k, tail, _mm512_mul_ps(_mm512_maskz_loadu_ps(tail, x + k), g));
    }
}

inline bool HaveAvx512()
{
    static const bool have = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") != 0;
    }();
    return have;
}
#endif

// Four samples a group, two groups a turn.
inline int32_t GainGroups4(float* y, const float* x, int32_t n, float gain)
{
    const __m128 g = _mm_set1_ps(gain);
    int32_t k = 0;
    for (; k + 8 <= n; k += 8)
    {
        const __m128 a = _mm_loadu_ps(x + k), b = _mm_loadu_ps(x + k + 4);
        _mm_storeu_ps(y + k, _mm_mul_ps(a, g));
        _mm_storeu_ps(y + k + 4, _mm_mul_ps(b, g));
    }
    for (; k + 4 <= n; k += 4)
        _mm_storeu_ps(y + k, _mm_mul_ps(_mm_loadu_ps(x + k), g));
    return k;
}

// Samples 0..n-1 in order as far as the result goes.
inline void GainRow(float* y, const float* x, int32_t n, float gain)
{
    int32_t k = 0;
    if (GroupsMatchSampleOrder(y, x, n))
    {
#if defined(TQ_SHORT_ROWS_AVX512)
        if (HaveAvx512())
        {
            GainGroups16(y, x, n, gain);
            return;
        }
#endif
        k = GainGroups4(y, x, n, gain);
    }
    for (; k < n; ++k)
        y[k] = x[k] * gain;
}

} // namespace ShortRowCores
