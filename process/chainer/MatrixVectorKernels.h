// Bodies of the four-sample vector routines, compiled once per processor build: the including
// source names the namespace (TQ_VECTOR_NAMESPACE) and any target options. Every build computes
// the same results, since they all run the same single- and double-precision steps.
// Buffers hold at least ceil(n / 4) * 4 floats, and that many samples are written.
#include "process/chainer/ChainerMemory.h"
#include "process/chainer/RoutineWords.h"
#include "process/chainer/ShortRowCores.h"

#include <emmintrin.h>

namespace TQ_VECTOR_NAMESPACE
{

using ZPAPI_1::ZefraSoundBuf;
using namespace RoutineWords;

static inline int32_t PaddedLength(int32_t numSamples)
{
    return numSamples > 0 ? (numSamples + 3) & ~3 : 0;
}

// Rows {source, destination, gain}.
static inline void GainV(ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients)
{
    const int32_t len = PaddedLength(numSamples);
#if defined(TQ_SHORT_ROWS_AVX512)
    // Rows that do not start inside their source give the same samples in wider groups.
    if (ShortRowCores::HaveAvx512())
    {
        ShortRowCores::GainTableAvx512(buffers, len, coefficients, false, true);
        return;
    }
#endif
    const int32_t numRows = Int(coefficients, 0);
    for (int32_t row = 0; row < numRows; ++row)
    {
        const float* x = Data(buffers, Int(coefficients, 1 + 3 * row));
        float* y = Data(buffers, Int(coefficients, 2 + 3 * row));
        const __m128 g = _mm_set1_ps(Float(coefficients, 3 + 3 * row));
        int32_t k = 0;
        for (; k + 8 <= len; k += 8) // two groups per turn, still each stored before the next is read
        {
            _mm_storeu_ps(y + k, _mm_mul_ps(_mm_loadu_ps(x + k), g));
            _mm_storeu_ps(y + k + 4, _mm_mul_ps(_mm_loadu_ps(x + k + 4), g));
        }
        for (; k < len; k += 4)
            _mm_storeu_ps(y + k, _mm_mul_ps(_mm_loadu_ps(x + k), g));
    }
}

// Rows {in1, in2, out1, out2, g0, g1, g2, g3}: out1 = in1 g0 + in2 g1, out2 = in1 g3 + in2 g2.
static inline void PanV(ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients)
{
    const int32_t len = PaddedLength(numSamples);
    const int32_t numRows = Int(coefficients, 0);
    for (int32_t row = 0; row < numRows; ++row)
    {
        const int32_t w = 1 + 8 * row;
        const float* in1 = Data(buffers, Int(coefficients, w));
        const float* in2 = Data(buffers, Int(coefficients, w + 1));
        float* out1 = Data(buffers, Int(coefficients, w + 2));
        float* out2 = Data(buffers, Int(coefficients, w + 3));
        const __m128 g0 = _mm_set1_ps(Float(coefficients, w + 4));
        const __m128 g1 = _mm_set1_ps(Float(coefficients, w + 5));
        const __m128 g2 = _mm_set1_ps(Float(coefficients, w + 6));
        const __m128 g3 = _mm_set1_ps(Float(coefficients, w + 7));
        for (int32_t k = 0; k < len; k += 4)
        {
            const __m128 a = _mm_loadu_ps(in1 + k);
            const __m128 b = _mm_loadu_ps(in2 + k);
            _mm_storeu_ps(out1 + k, _mm_add_ps(_mm_mul_ps(a, g0), _mm_mul_ps(b, g1)));
            _mm_storeu_ps(out2 + k, _mm_add_ps(_mm_mul_ps(a, g3), _mm_mul_ps(b, g2)));
        }
    }
}

static inline void AccumulateDouble(double* acc, __m128 v)
{
    _mm_store_pd(acc, _mm_add_pd(_mm_load_pd(acc), _mm_cvtps_pd(v)));
    _mm_store_pd(acc + 2, _mm_add_pd(_mm_load_pd(acc + 2), _mm_cvtps_pd(_mm_movehl_ps(v, v))));
}

static inline __m128 RoundToSingle(const double* acc)
{
    return _mm_movelh_ps(_mm_cvtpd_ps(_mm_load_pd(acc)), _mm_cvtpd_ps(_mm_load_pd(acc + 2)));
}

// Rows {m, output, gain, input[m]}: output = (single) double sum of the inputs, times the row's gain.
static inline void SummerV(ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients)
{
    const int32_t total = PaddedLength(numSamples);
    const int32_t numRows = Int(coefficients, 0);
    alignas(16) double acc[ChainerMemory::kAccumulatorSamples];
    for (int32_t start = 0; start < total; start += ChainerMemory::kAccumulatorSamples)
    {
        const int32_t len = total - start < ChainerMemory::kAccumulatorSamples
                                ? total - start
                                : ChainerMemory::kAccumulatorSamples;
        int32_t word = 1;
        for (int32_t row = 0; row < numRows; ++row)
        {
            const int32_t m = Int(coefficients, word);
            float* y = Data(buffers, Int(coefficients, word + 1)) + start;
            const __m128 gain = _mm_set1_ps(Float(coefficients, word + 2));
            word += 3;
            for (int32_t k = 0; k < len; k += 2)
                _mm_store_pd(acc + k, _mm_setzero_pd());
            for (int32_t i = 0; i < m; ++i, ++word)
            {
                const float* x = Data(buffers, Int(coefficients, word)) + start;
                for (int32_t k = 0; k < len; k += 4)
                    AccumulateDouble(acc + k, _mm_loadu_ps(x + k));
            }
            for (int32_t k = 0; k < len; k += 4)
                _mm_storeu_ps(y + k, _mm_mul_ps(RoundToSingle(acc + k), gain));
        }
    }
}

// Word 1 master gain; rows {m, output, m pairs {input, gain}}; products in single precision.
static inline void MixerV(ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients)
{
    const int32_t total = PaddedLength(numSamples);
    const int32_t numRows = Int(coefficients, 0);
    const __m128 master = _mm_set1_ps(Float(coefficients, 1));
    alignas(16) double acc[ChainerMemory::kAccumulatorSamples];
    for (int32_t start = 0; start < total; start += ChainerMemory::kAccumulatorSamples)
    {
        const int32_t len = total - start < ChainerMemory::kAccumulatorSamples
                                ? total - start
                                : ChainerMemory::kAccumulatorSamples;
        int32_t word = 2;
        for (int32_t row = 0; row < numRows; ++row)
        {
            const int32_t m = Int(coefficients, word);
            float* y = Data(buffers, Int(coefficients, word + 1)) + start;
            word += 2;
            for (int32_t k = 0; k < len; k += 2)
                _mm_store_pd(acc + k, _mm_setzero_pd());
            for (int32_t i = 0; i < m; ++i, word += 2)
            {
                const float* x = Data(buffers, Int(coefficients, word)) + start;
                const __m128 gain = _mm_set1_ps(Float(coefficients, word + 1));
                for (int32_t k = 0; k < len; k += 4)
                    AccumulateDouble(acc + k, _mm_mul_ps(_mm_loadu_ps(x + k), gain));
            }
            for (int32_t k = 0; k < len; k += 4)
                _mm_storeu_ps(y + k, _mm_mul_ps(RoundToSingle(acc + k), master));
        }
    }
}

// Smoothed gain with one step per group of four samples; see MatrixSmoothGain.
static inline void SmoothGainV(ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients,
                               char* states)
{
    const int32_t len = PaddedLength(numSamples);
    const double a = double(Float(coefficients, 0));
    const int32_t numRows = Int(coefficients, 1);
    for (int32_t row = 0; row < numRows; ++row)
    {
        const float* x = Data(buffers, Int(coefficients, 2 + 3 * row));
        float* y = Data(buffers, Int(coefficients, 3 + 3 * row));
        const double target = double(Float(coefficients, 4 + 3 * row));
        float g = Float(states, 2 * row);
        float residual = Float(states, 2 * row + 1);
        for (int32_t k = 0; k < len; k += 4)
        {
            const double s = double(residual) + ((double(g) - target) * a + target);
            g = float(s);
            _mm_storeu_ps(y + k, _mm_mul_ps(_mm_loadu_ps(x + k), _mm_set1_ps(g)));
            residual = float(s - double(g));
        }
        SetFloat(states, 2 * row, g);
        SetFloat(states, 2 * row + 1, residual);
    }
}

// Word 0 mix g, word 4 rows {a, b, output} from word 5: output = a g + b (1 - g).
static inline void MuxWithSmoothedGainV(ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients)
{
    const int32_t len = PaddedLength(numSamples);
    const float gain = Float(coefficients, 0);
    const __m128 g = _mm_set1_ps(gain);
    const __m128 oneMinusG = _mm_set1_ps(1.0f - gain);
    const int32_t numRows = Int(coefficients, 4);
    for (int32_t row = 0; row < numRows; ++row)
    {
        const float* a = Data(buffers, Int(coefficients, 5 + 3 * row));
        const float* b = Data(buffers, Int(coefficients, 6 + 3 * row));
        float* y = Data(buffers, Int(coefficients, 7 + 3 * row));
        for (int32_t k = 0; k < len; k += 4)
            _mm_storeu_ps(y + k, _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(a + k), g),
                                            _mm_mul_ps(_mm_loadu_ps(b + k), oneMinusG)));
    }
}

// Peaks over the padded block; a NaN sample never replaces a peak, as in the scalar meter.
static inline void VUsV(const ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients,
                        char* states)
{
    const int32_t len = PaddedLength(numSamples);
    const int32_t count = Int(coefficients, 0);
    const __m128 magnitudeMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    for (int32_t i = 0; i < count; ++i)
    {
        const float* x = Data(buffers, Int(coefficients, 1 + i));
        __m128 m = _mm_setzero_ps();
        for (int32_t k = 0; k < len; k += 4)
            m = _mm_max_ps(_mm_and_ps(_mm_loadu_ps(x + k), magnitudeMask), m);
        alignas(16) float lanes[4];
        _mm_store_ps(lanes, m);
        float peak = Float(states, i);
        for (float lane : lanes)
            if (lane > peak)
                peak = lane;
        SetFloat(states, i, peak);
    }
}

} // namespace TQ_VECTOR_NAMESPACE
