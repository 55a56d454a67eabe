// 'ZSDL' and 'ZSGN': the stock delay (time in milliseconds at the rack's rate) and gain with phase
// invert.
#include "peers/shell/dsp/ShellTestDSPChannels.h"
#include "peers/shell/stock/ShellStockDSP.h"

#include <cmath>
#include <cstring>

using namespace ShellStockDSP;

// Delays or scales each main channel by a single bank word worked out beforehand from the
// controls. That word is an integer sample count for the delay and a float factor for the gain, so
// each process function must read the type its design wrote. The delay keeps a write position and
// one ring per channel in its states, which carries the signal over from block to block; the gain
// keeps nothing.
SHELL_STOCK_DESIGN(ShellStockDelayDesign)
{
    if (values == nullptr || numValues < kDelayControls || bank == nullptr ||
        numWords < kDelayCoefficientWords || sampleRate <= 0)
        return -1;
    const double ms =
        std::isfinite(values[0]) ? std::fmin(std::fmax(double(values[0]), 0.0), kMaxDelayMs) : 0.0;
    // 250 ms at 48000 Hz is 12000 samples.
    double samples = std::round(ms * 1e-3 * double(sampleRate));
    // With times up to 500 ms this takes effect only at rates above about 262 kHz.
    if (samples > kDelayLine - 1)
        samples = kDelayLine - 1;
    const int32_t length = int32_t(samples);
    std::memcpy(bank, &length, 4);
    return 0;
}

SHELL_STOCK_PROCESS(ShellStockDelayProc)
{
    (void)externs;
    if (result != nullptr)
        *result = numSamples;
    if (coefficients == nullptr || states == nullptr || numSamples <= 0)
        return;
    const int32_t channels = ShellTestDSP::ChannelsOf(numInputs, numOutputs, shellInfo).main;
    int32_t length;
    std::memcpy(&length, coefficients, 4);
    // A length outside the ring is taken as no delay.
    const uint32_t delay = length > 0 && length < kDelayLine ? uint32_t(length) : 0u;
    constexpr uint32_t mask = uint32_t(kDelayLine) - 1u;
    uint32_t start;
    std::memcpy(&start, states, 4);
    // Masking makes any stored position a valid index.
    start &= mask;
    float* lines = reinterpret_cast<float*>(states + 4);
    for (int32_t c = 0; c < channels; ++c)
    {
        const float* x = inputs[c].fData;
        float* y = outputs[c].fData;
        const intptr_t is = inputs[c].fStride, os = outputs[c].fStride;
        float* line = lines + intptr_t(c) * kDelayLine;
        // Each channel starts from the same position, which is why it is moved on only once, after
        // the loop.
        uint32_t w = start;
        for (int32_t n = 0; n < numSamples; ++n, w = (w + 1u) & mask)
        {
            line[w] = x[n * is]; // written first: a delay of 0 reads this sample
            // The unsigned difference wraps and the mask brings it back into the ring: position 5
            // with a delay of 12000 reads slot 119077.
            y[n * os] = line[(w - delay) & mask];
        }
    }
    const uint32_t next = (start + uint32_t(numSamples)) & mask;
    std::memcpy(states, &next, 4);
}

SHELL_STOCK_DESIGN(ShellStockGainDesign)
{
    if (values == nullptr || numValues < kGainControls || bank == nullptr ||
        numWords < kGainCoefficientWords || sampleRate <= 0)
        return -1;
    // A value that is not finite becomes 0 dB, so the signal keeps its level instead of dropping
    // to the lower limit.
    const double dB = std::isfinite(values[0]) ? std::fmin(std::fmax(double(values[0]), -120.0), 24.0) : 0.0;
    // 0 dB gives exactly 1, so samples pass unchanged; -20 dB gives 0.1.
    float factor = dB == 0.0 ? 1.0f : float(std::pow(10.0, dB / 20.0));
    if (values[1] >= 0.5f)
        factor = -factor;
    std::memcpy(bank, &factor, 4);
    return 0;
}

SHELL_STOCK_PROCESS(ShellStockGainProc)
{
    (void)externs;
    (void)states;
    if (result != nullptr)
        *result = numSamples;
    if (coefficients == nullptr || numSamples <= 0)
        return;
    const int32_t channels = ShellTestDSP::ChannelsOf(numInputs, numOutputs, shellInfo).main;
    float factor;
    // Read once, so the factor is constant within a block and a new one takes hold at the next,
    // without a ramp.
    std::memcpy(&factor, coefficients, 4);
    for (int32_t c = 0; c < channels; ++c)
    {
        const float* x = inputs[c].fData;
        float* y = outputs[c].fData;
        const intptr_t is = inputs[c].fStride, os = outputs[c].fStride;
        for (int32_t n = 0; n < numSamples; ++n)
            y[n * os] = x[n * is] * factor;
    }
}
