// The reference steps, written out per channel.
#include "tests/process/support/TQAutomixerReference.h"

#include <math.h>
#include <string.h>
#include <xmmintrin.h>

namespace
{

// Runs the automixer one sample at a time, in three passes over the channels. The first filters
// each channel and updates its envelope, the second derives three group levels from all the
// filtered values, and the third turns those into a gain per channel and applies it. What carries
// over between samples lives in the state words, read and written as float bits by the two small
// helpers, so a later call with the same vector continues where the last one stopped.
float F(const std::vector<uint32_t>& words, int word)
{
    float v;
    memcpy(&v, &words[size_t(word)], 4);
    return v;
}

void Put(std::vector<uint32_t>& words, int word, float v)
{
    memcpy(&words[size_t(word)], &v, 4);
}

// Gives b when the two compare equal or either is NaN, so the argument order matters.
float Max(float a, float b)
{
    return a > b ? a : b;
}
float Min(float a, float b)
{
    return a < b ? a : b;
}

// Float addition is not associative, so the grouping decides the last bits. The size must be a
// multiple of four or eight, according to the order, or the block reads run past the end.
float GroupSum(TQGroupSumOrder order, const std::vector<float>& p)
{
    const size_t n = p.size();
    float total = 0.0f;
    if (order == TQGroupSumOrder::kBlocksOfFour)
    {
        for (size_t b = 0; b < n; b += 4)
        {
            const float block = (p[b] + p[b + 1]) + (p[b + 2] + p[b + 3]);
            // The first block is taken as it is, since adding it to 0.0f would turn a negative
            // zero positive.
            total = b == 0 ? block : total + block;
        }
    }
    else
    {
        for (size_t b = 0; b < n; b += 8)
        {
            const float block =
                ((p[b] + p[b + 2]) + (p[b + 1] + p[b + 3])) + ((p[b + 4] + p[b + 6]) + (p[b + 5] + p[b + 7]));
            total = b == 0 ? block : total + block;
        }
    }
    return total;
}

} // namespace

void TQAutomixerReference(TQGroupSumOrder order, const TQAutomixerBlocks& blocks,
                          std::vector<uint32_t>& states, std::vector<std::vector<float>>& channels,
                          int numSamples)
{
    const std::vector<uint32_t>& cf = blocks.Coefficients();
    const int N = blocks.Channels();
    int32_t on;
    memcpy(&on, &cf[size_t(6 * N + 8)], 4);
    // Leaves before the control register is changed, so there is nothing to restore.
    if (on == 0)
        return;
    const unsigned int saved = _mm_getcsr();
    // Bit 15 (0x8000) is flush-to-zero and bit 6 (0x0040) is denormals-are-zero.
    _mm_setcsr(saved | 0x8040);

    const float a = F(cf, 6 * N), m = F(cf, 6 * N + 1), d = F(cf, 6 * N + 2);
    const float leak = F(cf, 6 * N + 3), attack = F(cf, 6 * N + 4), release = F(cf, 6 * N + 5);
    const float glide = F(cf, 6 * N + 6);
    std::vector<float> w(static_cast<size_t>(N)), product(static_cast<size_t>(N)),
        acc(static_cast<size_t>(N));
    for (int k = 0; k < numSamples; ++k)
    {
        for (int c = 0; c < N; ++c)
        {
            const float x = channels[size_t(c)][size_t(k)];
            // 1. input peak
            if (fabsf(x) > F(states, 5 * N + c))
                Put(states, 5 * N + c, fabsf(x));
            // 2. weighting filter
            const float memory = F(states, c);
            const float v = (x * F(cf, c)) - (d * memory);
            // Uses the old memory, which is why v is stored only afterwards.
            w[size_t(c)] = (a * v) + (m * memory);
            Put(states, c, v);
            // 3. channel envelope
            const float e = fabsf(w[size_t(c)]);
            const float envelope = F(states, N + c);
            const float k3 = envelope <= e ? attack : release;
            // The coefficient is the share of the old distance kept: envelope 1, e 0.5 and k3 0.5
            // give 0.75, while 0 jumps straight to e.
            Put(states, N + c, ((envelope - e) * k3) + e);
            acc[size_t(c)] = 0.0f;
        }
        // 4. group levels
        for (int g = 0; g < 3; ++g)
        {
            for (int c = 0; c < N; ++c)
                product[size_t(c)] = w[size_t(c)] * F(cf, N + g * N + c);
            const float s = GroupSum(order, product);
            // The leak is a floor for both levels, so a positive leak keeps silence from leading
            // to a division by zero below.
            const float L = Max(leak, fabsf(s));
            const float P = Max(leak, F(states, 7 * N + g));
            const float k4 = L > P ? attack : release;
            const float level = L + ((P - L) * k4);
            Put(states, 7 * N + g, level);
            const float r = 1.0f / level;
            for (int c = 0; c < N; ++c)
                acc[size_t(c)] = (F(cf, N + g * N + c) * r) + acc[size_t(c)];
        }
        // Needs a pass of its own, because acc is complete only after all three groups.
        for (int c = 0; c < N; ++c)
        {
            // 5. raw gain
            const float raw = acc[size_t(c)] * F(states, N + c);
            // 6. glides
            const float bypass = ((F(states, 3 * N + c) - F(cf, 4 * N + c)) * glide) + F(cf, 4 * N + c);
            const float mute = ((F(states, 4 * N + c) - F(cf, 5 * N + c)) * glide) + F(cf, 5 * N + c);
            Put(states, 3 * N + c, bypass);
            Put(states, 4 * N + c, mute);
            // 7. gain and output
            const float gain = Max(Min(raw, 1.0f), bypass) * mute;
            float& sample = channels[size_t(c)][size_t(k)];
            const float y = sample * gain;
            sample = y;
            Put(states, 2 * N + c, gain);
            // 8. output peak
            if (fabsf(y) > F(states, 6 * N + c))
                Put(states, 6 * N + c, fabsf(y));
        }
    }
    _mm_setcsr(saved);
}
