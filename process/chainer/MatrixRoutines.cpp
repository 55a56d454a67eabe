// The contiguous-buffer table routines: copy, gain, summing, mixing, delay mixing, peak meters,
// smoothed gain and smoothed delay change. Sample k of a buffer is at its data pointer + k.
#include "process/chainer/AccumulatingCores.h"
#include "process/chainer/ChainerExports.h"
#include "process/chainer/ShortRowCores.h"

#include <math.h>
#include <string.h>

using namespace ZPAPI_1;
using namespace RoutineWords;

// Rows {source, destination}.
TQ_CHAINER_ENTRY(MatrixCopy)
{
    if (numSamples <= 0)
        return;
#if defined(TQ_SHORT_ROWS_AVX512)
    if (ShortRowCores::HaveAvx512())
    {
        ShortRowCores::CopyTableAvx512(inputs, numSamples, coefficients);
        return;
    }
#endif
    const int32_t numRows = Int(coefficients, 0);
    for (int32_t row = 0; row < numRows; ++row)
        memmove(Data(inputs, Int(coefficients, 2 + 2 * row)), Data(inputs, Int(coefficients, 1 + 2 * row)),
                size_t(numSamples) * sizeof(float));
}

// Rows {source, destination, gain}.
TQ_CHAINER_ENTRY(MatrixGain)
{
#if defined(TQ_SHORT_ROWS_AVX512)
    if (ShortRowCores::HaveAvx512())
    {
        ShortRowCores::GainTableAvx512(inputs, numSamples, coefficients, false, false);
        return;
    }
#endif
    const int32_t numRows = Int(coefficients, 0);
    for (int32_t row = 0; row < numRows; ++row)
        ShortRowCores::GainRow(Data(inputs, Int(coefficients, 2 + 3 * row)),
                               Data(inputs, Int(coefficients, 1 + 3 * row)), numSamples,
                               Float(coefficients, 3 + 3 * row));
}

TQ_CHAINER_ENTRY(MatrixSummer)
{
    AccumulatingCores::Sum(inputs, numSamples, coefficients, false, true);
}

TQ_CHAINER_ENTRY(MatrixMixer)
{
    AccumulatingCores::Mix(inputs, numSamples, coefficients);
}

TQ_CHAINER_ENTRY(MatrixMixerWithDelay)
{
    AccumulatingCores::MixWithDelay(inputs, numSamples, coefficients, states, externs, false);
}

TQ_CHAINER_ENTRY(MatrixVUs)
{
    AccumulatingCores::Peaks(inputs, numSamples, coefficients, states, false);
}

// Word 0 the smoothing coefficient a, word 1 rows {source, destination, target gain}; the state
// holds {current gain, rounding residual} per row. The residual carries the rounding error of the
// single-precision gain into the next step, so that errors do not pile up over the glide.
TQ_CHAINER_ENTRY(MatrixSmoothGain)
{
    const double a = double(Float(coefficients, 0));
    const int32_t numRows = Int(coefficients, 1);
    for (int32_t row = 0; row < numRows; ++row)
    {
        const float* x = Data(inputs, Int(coefficients, 2 + 3 * row));
        float* y = Data(inputs, Int(coefficients, 3 + 3 * row));
        const double target = double(Float(coefficients, 4 + 3 * row));
        float g = Float(states, 2 * row);
        float residual = Float(states, 2 * row + 1);
        for (int32_t k = 0; k < numSamples; ++k)
        {
            const double s = double(residual) + ((double(g) - target) * a + target);
            g = float(s);
            y[k] = x[k] * g;
            residual = float(s - double(g));
        }
        SetFloat(states, 2 * row, g);
        SetFloat(states, 2 * row + 1, residual);
    }
}

// A delay change that crossfades from the previous delay to the new one along a ramp; a new
// target waits until the running crossfade has reached the ceiling.
TQ_CHAINER_ENTRY(MatrixSmoothDelay)
{
    if (numSamples < 0)
        return;
    const int32_t numRows = Int(coefficients, 0);
    const uint32_t mask = uint32_t(Int(coefficients, 1));
    const int32_t target = Int(coefficients, 2);
    const float multiplier = Float(coefficients, 3);
    const float floorValue = Float(coefficients, 4);
    const float ceiling = Float(coefficients, 5);
    float x = Float(states, 0);
    uint32_t w = uint32_t(Int(states, 1));
    int32_t current = Int(states, 2);
    int32_t previous = Int(states, 3);
    if (current != target && x >= ceiling)
    {
        previous = current;
        current = target;
        x = 0.0f;
        SetInt(states, 2, current);
        SetInt(states, 3, previous);
    }
    uint32_t pc = (w - uint32_t(current)) & mask;
    uint32_t pp = (w - uint32_t(previous)) & mask;
    float* lines = DelayLines(externs);
    for (int32_t k = 0; k < numSamples; ++k)
    {
        x = x * multiplier;
        if (x < floorValue)
            x = floorValue;
        else
            x = ceiling < x ? ceiling : x;
        const float f = x - floorValue;
        for (int32_t row = 0; row < numRows; ++row)
        {
            const float* source = Data(inputs, Int(coefficients, 6 + 3 * row));
            float* destination = Data(inputs, Int(coefficients, 7 + 3 * row));
            float* line = lines + Int(coefficients, 8 + 3 * row);
            line[w] = source[k];
            const float y = line[pc] * f;
            destination[k] = float(double(line[pp]) * (1.0 - double(f)) + double(y));
        }
        w = (w + 1) & mask;
        pc = (pc + 1) & mask;
        pp = (pp + 1) & mask;
    }
    SetInt(states, 1, int32_t(w));
    SetFloat(states, 0, x);
}
