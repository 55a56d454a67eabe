// The summing, mixing and delay-mixing arithmetic shared by the contiguous (Matrix) routines and
// the strided (ZefraSoundBuf) routines. Blocks of any length run through a 512-sample accumulator
// chunk by chunk; every step is per sample, so chunking leaves the results unchanged.
#pragma once

#include "process/chainer/ChainerMemory.h"
#include "process/chainer/RoutineWords.h"
#include "process/chainer/ShortRowCores.h"

#include <emmintrin.h>
#include <math.h>

namespace AccumulatingCores
{

using ZPAPI_1::ExternStruct;
using ZPAPI_1::ZefraSoundBuf;
using namespace RoutineWords;

constexpr int32_t kChunk = ChainerMemory::kAccumulatorSamples;

inline int32_t StrideOf(const ZefraSoundBuf* buffers, int32_t index, bool strided)
{
    return strided ? Stride(buffers, index) : 1;
}

inline int32_t ChunkLength(int32_t numSamples, int32_t start)
{
    return numSamples - start < kChunk ? numSamples - start : kChunk;
}

// Rows {m, output, gain, input[m]}: output = (single) sum of the inputs in double, times the row's
// gain when applyGain is set.
inline void Sum(ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients, bool strided,
                bool applyGain)
{
    const int32_t numRows = Int(coefficients, 0);
    double acc[kChunk];
    for (int32_t start = 0; start < numSamples; start += kChunk)
    {
        const int32_t len = ChunkLength(numSamples, start);
        int32_t word = 1;
        for (int32_t row = 0; row < numRows; ++row)
        {
            const int32_t m = Int(coefficients, word);
            const int32_t out = Int(coefficients, word + 1);
            const float gain = Float(coefficients, word + 2);
            word += 3;
            for (int32_t k = 0; k < len; ++k)
                acc[k] = 0.0;
            for (int32_t i = 0; i < m; ++i, ++word)
            {
                const int32_t in = Int(coefficients, word);
                const int32_t s = StrideOf(buffers, in, strided);
                const float* x = Data(buffers, in) + intptr_t(start) * s;
                for (int32_t k = 0; k < len; ++k)
                    acc[k] += double(x[intptr_t(k) * s]);
            }
            const int32_t os = StrideOf(buffers, out, strided);
            float* y = Data(buffers, out) + intptr_t(start) * os;
            if (applyGain)
                for (int32_t k = 0; k < len; ++k)
                    y[intptr_t(k) * os] = float(acc[k]) * gain;
            else
                for (int32_t k = 0; k < len; ++k)
                    y[intptr_t(k) * os] = float(acc[k]);
        }
    }
}

// Word 0 rows, word 1 master gain; rows {m, output, m pairs {input, gain}}.
inline void Mix(ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients)
{
    const int32_t numRows = Int(coefficients, 0);
    const float master = Float(coefficients, 1);
    double acc[kChunk];
    for (int32_t start = 0; start < numSamples; start += kChunk)
    {
        const int32_t len = ChunkLength(numSamples, start);
        int32_t word = 2;
        for (int32_t row = 0; row < numRows; ++row)
        {
            const int32_t m = Int(coefficients, word);
            const int32_t out = Int(coefficients, word + 1);
            word += 2;
            for (int32_t k = 0; k < len; ++k)
                acc[k] = 0.0;
            for (int32_t i = 0; i < m; ++i, word += 2)
            {
                const float* x = Data(buffers, Int(coefficients, word)) + start;
                const float gain = Float(coefficients, word + 1);
                for (int32_t k = 0; k < len; ++k)
                    acc[k] += double(x[k] * gain);
            }
            float* y = Data(buffers, out) + start;
            for (int32_t k = 0; k < len; ++k)
                y[k] = float(acc[k]) * master;
        }
    }
}

// Mixing through delay lines in the buffer of extern element 0, with an output ramp; see the
// coefficient words below. The ramp value and the write position live in state words 0 and 1.
inline void MixWithDelay(ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients, char* states,
                         const ExternStruct* externs, bool strided)
{
    if (numSamples < 0)
        return;
    const int32_t numRows = Int(coefficients, 0);
    const float scale = Float(coefficients, 1);
    const uint32_t mask = uint32_t(Int(coefficients, 3));
    const float multiplier = Float(coefficients, 4);
    const float floorValue = Float(coefficients, 5);
    const float ceiling = Float(coefficients, 6);
    float r = Float(states, 0);
    const uint32_t firstWrite = uint32_t(Int(states, 1));
    float* lines = DelayLines(externs);

    double acc[kChunk];
    float rampGain[kChunk];
    for (int32_t start = 0; start < numSamples; start += kChunk)
    {
        const int32_t len = ChunkLength(numSamples, start);
        for (int32_t k = 0; k < len; ++k)
        {
            r = r * multiplier;
            if (r < floorValue)
                r = floorValue;
            else
                r = ceiling < r ? ceiling : r;
            rampGain[k] = (r - floorValue) * scale;
        }
        // Every tap of every row starts writing at the same position.
        const uint32_t chunkWrite = (firstWrite + uint32_t(start)) & mask;
        int32_t word = 7;
        for (int32_t row = 0; row < numRows; ++row)
        {
            const int32_t m = Int(coefficients, word);
            const int32_t out = Int(coefficients, word + 1);
            word += 2;
            for (int32_t k = 0; k < len; ++k)
                acc[k] = 0.0;
            for (int32_t tap = 0; tap < m; ++tap, word += 4)
            {
                const int32_t in = Int(coefficients, word);
                float* line = lines + Int(coefficients, word + 1);
                const uint32_t delay = uint32_t(Int(coefficients, word + 2));
                const double gain = double(Float(coefficients, word + 3));
                const int32_t s = StrideOf(buffers, in, strided);
                const float* x = Data(buffers, in) + intptr_t(start) * s;
                uint32_t w = chunkWrite;
                uint32_t p = (chunkWrite - delay) & mask;
                for (int32_t k = 0; k < len; ++k)
                {
                    line[w] = x[intptr_t(k) * s]; // written first: a delay of 0 reads this sample
                    acc[k] += double(line[p]) * gain;
                    w = (w + 1) & mask;
                    p = (p + 1) & mask;
                }
            }
            const int32_t os = StrideOf(buffers, out, strided);
            float* y = Data(buffers, out) + intptr_t(start) * os;
            for (int32_t k = 0; k < len; ++k)
                y[intptr_t(k) * os] = float(acc[k]) * rampGain[k];
        }
    }
    SetFloat(states, 0, r);
    SetInt(states, 1, int32_t((firstWrite + uint32_t(numSamples)) & mask));
}

#if defined(TQ_SHORT_ROWS_AVX512)
// The peak below in the native build on processors with AVX-512: sixteen lanes a load, four loads
// a turn, and the last samples under a mask that leaves the other lanes as they are (a lane left
// out keeps the peak, as the sample loop does when it has no sample). A rack meters every slot's
// outputs and its inputs and outputs each block, so this runs over a rack's audio ten times a block.
__attribute__((target("avx512f"))) inline float ContiguousPeakAvx512(const float* x, int32_t n, float peak)
{
    __m512 acc = _mm512_set1_ps(peak);
    __m512 acc1 = acc, acc2 = acc, acc3 = acc;
    int32_t k = 0;
    for (; k + 64 <= n; k += 64)
    {
        acc = _mm512_max_ps(_mm512_abs_ps(_mm512_loadu_ps(x + k)), acc);
        acc1 = _mm512_max_ps(_mm512_abs_ps(_mm512_loadu_ps(x + k + 16)), acc1);
        acc2 = _mm512_max_ps(_mm512_abs_ps(_mm512_loadu_ps(x + k + 32)), acc2);
        acc3 = _mm512_max_ps(_mm512_abs_ps(_mm512_loadu_ps(x + k + 48)), acc3);
    }
    for (; k + 16 <= n; k += 16)
        acc = _mm512_max_ps(_mm512_abs_ps(_mm512_loadu_ps(x + k)), acc);
    if (k < n)
    {
        const __mmask16 tail = __mmask16((1u << (n - k)) - 1u);
        acc = _mm512_mask_max_ps(acc, tail, _mm512_abs_ps(_mm512_maskz_loadu_ps(tail, x + k)), acc);
    }
    acc = _mm512_max_ps(_mm512_max_ps(acc1, acc), _mm512_max_ps(acc3, acc2));
    const float folded = _mm512_reduce_max_ps(acc);
    // SSE code runs after this (the plug-ins'): give the upper halves back, as the gain rows do.
    _mm256_zeroupper();
    return folded > peak ? folded : peak;
}
#endif

// The peak of n contiguous magnitudes from `peak` on, four lanes at a time. maxps keeps its second
// operand unless the first is greater, as the sample loop keeps the peak (a NaN sample or an equal
// one leaves it), so the result has the sample loop's bits. Each lane keeps the greatest of what it
// saw, whatever the order, so four accumulators side by side (each max waits only for its own)
// give the same lanes as one.
inline float ContiguousPeak(const float* x, int32_t n, float peak)
{
#if defined(TQ_SHORT_ROWS_AVX512)
    if (ShortRowCores::HaveAvx512())
        return ContiguousPeakAvx512(x, n, peak);
#endif
    const __m128 sign = _mm_set1_ps(-0.0f);
    __m128 acc = _mm_set1_ps(peak);
    __m128 acc1 = acc, acc2 = acc, acc3 = acc;
    int32_t k = 0;
    for (; k + 16 <= n; k += 16)
    {
        acc = _mm_max_ps(_mm_andnot_ps(sign, _mm_loadu_ps(x + k)), acc);
        acc1 = _mm_max_ps(_mm_andnot_ps(sign, _mm_loadu_ps(x + k + 4)), acc1);
        acc2 = _mm_max_ps(_mm_andnot_ps(sign, _mm_loadu_ps(x + k + 8)), acc2);
        acc3 = _mm_max_ps(_mm_andnot_ps(sign, _mm_loadu_ps(x + k + 12)), acc3);
    }
    for (; k + 4 <= n; k += 4)
        acc = _mm_max_ps(_mm_andnot_ps(sign, _mm_loadu_ps(x + k)), acc);
    // The lanes folded pairwise: a maximum is exact in any order, and this waits for four steps
    // instead of sixteen one after the other. Every lane starts at the peak, so the fold is at least it.
    acc = _mm_max_ps(_mm_max_ps(acc1, acc), _mm_max_ps(acc3, acc2));
    acc = _mm_max_ps(_mm_movehl_ps(acc, acc), acc);
    acc = _mm_max_ss(_mm_shuffle_ps(acc, acc, 1), acc);
    const float folded = _mm_cvtss_f32(acc);
    if (folded > peak)
        peak = folded;
    for (; k < n; ++k)
    {
        const float a = fabsf(x[k]);
        if (a > peak)
            peak = a;
    }
    return peak;
}

// Word 0 count, then count buffer indices; one float peak per listed buffer in the state block.
inline void Peaks(const ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients, char* states,
                  bool strided)
{
    const int32_t count = Int(coefficients, 0);
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t index = Int(coefficients, 1 + i);
        const int32_t s = StrideOf(buffers, index, strided);
        const float* x = Data(buffers, index);
        float peak = Float(states, i);
        if (s == 1)
        {
            SetFloat(states, i, ContiguousPeak(x, numSamples, peak));
            continue;
        }
        for (int32_t k = 0; k < numSamples; ++k)
        {
            const float a = fabsf(x[intptr_t(k) * s]);
            if (a > peak)
                peak = a;
        }
        SetFloat(states, i, peak);
    }
}

} // namespace AccumulatingCores
