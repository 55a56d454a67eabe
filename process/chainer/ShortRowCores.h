// Rows of the copy and gain routines: each row's set-up once, then one pass of vector groups; in
// the native build on processors with AVX-512 the whole table runs in one function of that build.
// Every width runs the same single-precision products, so the bits match the i386 builds'.
#pragma once

#include "process/chainer/RoutineWords.h"

#include <emmintrin.h>
#include <stdint.h>
#include <string.h>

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
    static const bool have = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") != 0;
    }();
    return have;
}
#endif

// Four samples a group, two groups a turn, for rows where the order of groups does not matter.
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

// Samples 0..n-1 in order as far as the result goes, four at a time (the i386 builds, and native
// processors without AVX-512).
inline void GainRow(float* y, const float* x, int32_t n, float gain)
{
    int32_t k = 0;
    if (GroupsMatchSampleOrder(y, x, n))
        k = GainGroups4(y, x, n, gain);
    for (; k < n; ++k)
        y[k] = x[k] * gain;
}

#if defined(TQ_SHORT_ROWS_AVX512)
// Every row {source, destination, gain} of a gain table, from word 1, in one function of the
// AVX-512 build: the processor is asked once per call and each row's groups are in line (a call
// per row cost as much as the row). Rows that start inside their source after its first sample
// keep their order: sample by sample, or group by group of four for the vector routine. With
// strided set, rows with a stride other than 1 run sample by sample at their strides.
__attribute__((target("avx512f"))) inline void GainTableAvx512(const ZPAPI_1::ZefraSoundBuf* buffers,
                                                               int32_t n, const char* coefficients,
                                                               bool strided, bool groupsOfFour)
{
    using namespace RoutineWords;
    const int32_t numRows = Int(coefficients, 0);
    for (int32_t row = 0; row < numRows; ++row)
    {
        const int32_t in = Int(coefficients, 1 + 3 * row);
        const int32_t out = Int(coefficients, 2 + 3 * row);
        const float* x = Data(buffers, in);
        float* y = Data(buffers, out);
        const float gain = Float(coefficients, 3 + 3 * row);
        if (strided)
        {
            const intptr_t s = Stride(buffers, in);
            const intptr_t os = Stride(buffers, out);
            if (s != 1 || os != 1)
            {
                for (int32_t k = 0; k < n; ++k)
                    y[k * os] = x[k * s] * gain;
                continue;
            }
        }
        if (GroupsMatchSampleOrder(y, x, n))
            GainGroups16(y, x, n, gain);
        else if (groupsOfFour)
            for (int32_t k = 0; k < n; k += 4) // each group stored before the next is read
                _mm_storeu_ps(y + k, _mm_mul_ps(_mm_loadu_ps(x + k), _mm_set1_ps(gain)));
        else
            for (int32_t k = 0; k < n; ++k)
                y[k] = x[k] * gain;
    }
    // The compiler leaves the vector registers' upper halves in use on the way out of a function of
    // another target: every SSE routine after this one (the plug-ins' own) would pay for it.
    _mm256_zeroupper();
}

// Rows up to this long are copied in line; memcpy is as good beyond.
constexpr int32_t kInlineCopySamples = 2048;

__attribute__((target("avx512f"))) inline void CopyGroups16(float* y, const float* x, int32_t n)
{
    int32_t k = 0;
    for (; k + 16 <= n; k += 16)
        _mm512_storeu_ps(y + k, _mm512_loadu_ps(x + k));
    if (k < n)
    {
        const __mmask16 tail = __mmask16((1u << (n - k)) - 1u);
        _mm512_mask_storeu_ps(y + k, tail, _mm512_maskz_loadu_ps(tail, x + k));
    }
}

// Every row {source, destination} of a contiguous copy table, from word 1, over n > 0 samples, as
// the gain table: rows apart from their source in line, the others by memmove.
__attribute__((target("avx512f"))) inline void CopyTableAvx512(const ZPAPI_1::ZefraSoundBuf* buffers,
                                                               int32_t n, const char* coefficients)
{
    using namespace RoutineWords;
    const int32_t numRows = Int(coefficients, 0);
    const uintptr_t bytes = uintptr_t(n) * sizeof(float);
    for (int32_t row = 0; row < numRows; ++row)
    {
        const float* x = Data(buffers, Int(coefficients, 1 + 2 * row));
        float* y = Data(buffers, Int(coefficients, 2 + 2 * row));
        const uintptr_t from = reinterpret_cast<uintptr_t>(x), to = reinterpret_cast<uintptr_t>(y);
        if (n <= kInlineCopySamples && to - from >= bytes && from - to >= bytes)
            CopyGroups16(y, x, n);
        else
            memmove(y, x, size_t(bytes));
    }
    _mm256_zeroupper();
}
#endif

} // namespace ShortRowCores
