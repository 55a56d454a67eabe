// The strided-buffer table routines: sample k of a buffer is at its data pointer + k * stride, with
// each record's own stride, so interleaved channels are processed in place.
#include "process/chainer/AccumulatingCores.h"
#include "process/chainer/ChainerExports.h"
#include "process/chainer/ShortRowCores.h"

#include <string.h>

using namespace ZPAPI_1;
using namespace RoutineWords;

// Rows {source, destination}, sample by sample.
TQ_CHAINER_ENTRY(ZefraSoundBufCopy)
{
    if (numSamples <= 0)
        return;
    const int32_t numRows = Int(coefficients, 0);
    const uintptr_t bytes = uintptr_t(numSamples) * sizeof(float);
    for (int32_t row = 0; row < numRows; ++row)
    {
        const ZefraSoundBuf& source = inputs[Int(coefficients, 1 + 2 * row)];
        const ZefraSoundBuf& destination = inputs[Int(coefficients, 2 + 2 * row)];
        const float* x = source.fData;
        float* y = destination.fData;
        const uintptr_t from = reinterpret_cast<uintptr_t>(x), to = reinterpret_cast<uintptr_t>(y);
        // Both strides 1 and the rows apart (either distance, taken unsigned, at least a row).
        const bool block = ((source.fStride ^ 1) | (destination.fStride ^ 1)) == 0;
        if (block && to - from >= bytes && from - to >= bytes)
            memcpy(y, x, size_t(bytes)); // apart, a block copy is the same as sample by sample
        else
            for (int32_t k = 0; k < numSamples; ++k)
                y[k * intptr_t(destination.fStride)] = x[k * intptr_t(source.fStride)];
    }
}

// Rows {source, destination, gain}.
TQ_CHAINER_ENTRY(ZefraSoundBufGain)
{
#if defined(TQ_SHORT_ROWS_AVX512)
    if (ShortRowCores::HaveAvx512())
    {
        ShortRowCores::GainTableAvx512(inputs, numSamples, coefficients, true, false);
        return;
    }
#endif
    const int32_t numRows = Int(coefficients, 0);
    for (int32_t row = 0; row < numRows; ++row)
    {
        const int32_t in = Int(coefficients, 1 + 3 * row);
        const int32_t out = Int(coefficients, 2 + 3 * row);
        const float gain = Float(coefficients, 3 + 3 * row);
        const float* x = Data(inputs, in);
        float* y = Data(inputs, out);
        const intptr_t s = Stride(inputs, in);
        const intptr_t os = Stride(inputs, out);
        if (s == 1 && os == 1)
            ShortRowCores::GainRow(y, x, numSamples, gain);
        else
            for (int32_t k = 0; k < numSamples; ++k)
                y[k * os] = x[k * s] * gain;
    }
}

// The summer's rows without their gain word: output = (single) sum of the inputs.
TQ_CHAINER_ENTRY(ZefraSoundBuffSummer)
{
    AccumulatingCores::Sum(inputs, numSamples, coefficients, true, false);
}

// Kept for tables that name it; it has nothing to do.
TQ_CHAINER_ENTRY(ZefraSoundBufMixer) {}

TQ_CHAINER_ENTRY(ZefraSoundBufMixerWithDelay)
{
    AccumulatingCores::MixWithDelay(inputs, numSamples, coefficients, states, externs, true);
}

TQ_CHAINER_ENTRY(ZefrawSoundBuffVUs)
{
    AccumulatingCores::Peaks(inputs, numSamples, coefficients, states, true);
}
