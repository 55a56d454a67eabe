// 'ZSEQ': the stock EQ, high-pass and low-pass from O2Butterworth, shelves from Shelv and four bells
// from VXBell, designed at the rack's rate and run as a cascade of the sections that are on.
#include "peers/shell/dsp/ShellTestDSPChannels.h"
#include "peers/shell/stock/ShellStockDSP.h"

#include "framework/dsp/filters/ZUEqSectionDesigns.h"

#include <cmath>
#include <cstring>

using namespace ShellStockDSP;

namespace
{

// Turns the controls into biquad coefficients behind a mask word, then filters each main channel
// through the sections whose bit is set. A section's number fixes its mask bit, its five floats in
// the bank and its pair of state floats, so design and process must agree on this order. The
// design stores coefficients for sections that are off as well, and the mask alone decides what
// runs. Processing first brings the input into the output buffer and then runs one section after
// another over the whole block there.
enum Section
{
    kHighPass = 0,
    kLowShelf = 1,
    kFirstBell = 2,
    kHighShelf = 6,
    kLowPass = 7,
};

// Where each band's controls start.
constexpr int kHighPassControls = 0; // Freq, On
constexpr int kLowShelfControls = 2; // Freq, Gain, On
// Bell b starts at 5 + 4 * b: the third (b = 2) has its Freq at 13 and its On at 16, and the last
// ends at 20, just before the high shelf.
constexpr int kBellControls = 5;     // per bell: Freq, Gain, Q, On
constexpr int kHighShelfControls = 21;
constexpr int kLowPassControls = 24;

double Held(double v, double lo, double hi)
{
    return std::isfinite(v) ? (v < lo ? lo : (v > hi ? hi : v)) : lo;
}

// Compares exactly, since only a section that passes its input unchanged may be left out without
// altering the sound.
bool IsIdentity(const BIQUAD& b)
{
    return b.b0 == 1.0 && b.b1 == 0.0 && b.b2 == 0.0 && b.a1 == 0.0 && b.a2 == 0.0 && b.shift == 0;
}

void Store(const BIQUAD& b, uint32_t* words)
{
    // A shift of 1 doubles the three numerator terms; a1 and a2 are stored without it.
    const double scale = std::ldexp(1.0, b.shift);
    const float c[5] = {float(b.b0 * scale), float(b.b1 * scale), float(b.b2 * scale), float(b.a1),
                        float(b.a2)};
    std::memcpy(words, c, sizeof c);
}

} // namespace

SHELL_STOCK_DESIGN(ShellStockEQDesign)
{
    if (values == nullptr || numValues < kEQControls || bank == nullptr || numWords < kEQCoefficientWords ||
        sampleRate <= 0)
        return -1;
    const double nyquist = 0.5 * sampleRate;
    // Keeps the frequency below half the rate: at 48000 Hz, 30000 is held to 23520. A value that
    // is not finite becomes 10.
    auto freq = [&](int i) { return Held(values[i], 10.0, 0.98 * nyquist); };
    auto gain = [&](int i) { return Held(values[i], -48.0, 48.0); };
    // NaN compares false, so such a switch counts as off.
    auto on = [&](int i) { return values[i] >= 0.5f; };

    BIQUAD sections[kEQSections];
    bool running[kEQSections];
    std::memset(sections, 0, sizeof sections);
    running[kHighPass] = on(kHighPassControls + 1);
    O2Butterworth(1, freq(kHighPassControls), &sections[kHighPass], sampleRate);
    running[kLowShelf] = on(kLowShelfControls + 2);
    Shelv(0, 0, freq(kLowShelfControls), gain(kLowShelfControls + 1), &sections[kLowShelf], sampleRate);
    for (int b = 0; b < 4; ++b)
    {
        const int c = kBellControls + 4 * b;
        running[kFirstBell + b] = on(c + 3);
        VXBell(freq(c), gain(c + 1), Held(values[c + 2], 0.05, 50.0), &sections[kFirstBell + b], sampleRate);
    }
    running[kHighShelf] = on(kHighShelfControls + 2);
    Shelv(0, 1, freq(kHighShelfControls), gain(kHighShelfControls + 1), &sections[kHighShelf], sampleRate);
    running[kLowPass] = on(kLowPassControls + 1);
    O2Butterworth(0, freq(kLowPassControls), &sections[kLowPass], sampleRate);

    uint32_t mask = 0;
    // Clears the whole bank by the caller's word count, including words past those used here, and
    // must come before the sections are stored.
    std::memset(bank, 0, size_t(numWords) * 4);
    for (int s = 0; s < kEQSections; ++s)
    {
        // Word 0 is the mask, so section 2 starts at word 11.
        Store(sections[s], bank + 1 + 5 * s);
        if (running[s] && !IsIdentity(sections[s]))
            mask |= 1u << s;
    }
    bank[0] = mask;
    return 0;
}

SHELL_STOCK_PROCESS(ShellStockEQProc)
{
    (void)externs;
    if (result != nullptr)
        *result = numSamples;
    if (coefficients == nullptr || states == nullptr || numSamples <= 0)
        return;
    const ShellTestDSP::Channels ch = ShellTestDSP::ChannelsOf(numInputs, numOutputs, shellInfo);
    uint32_t mask;
    std::memcpy(&mask, coefficients, 4);
    const float* c = reinterpret_cast<const float*>(coefficients + 4);
    float* z = reinterpret_cast<float*>(states);
    for (int32_t k = 0; k < ch.main; ++k)
    {
        const float* x = inputs[k].fData;
        float* y = outputs[k].fData;
        const intptr_t is = inputs[k].fStride, os = outputs[k].fStride;
        // Skipped when input and output are the same samples with the same stride, as the sections
        // work on the output buffer anyway.
        if (x != y || is != os)
            for (int32_t n = 0; n < numSamples; ++n)
                y[n * os] = x[n * is];
        for (int s = 0; s < kEQSections; ++s)
        {
            // Eight pairs per channel: section 3 of the second channel uses floats 22 and 23.
            float* zs = z + 2 * (kEQSections * k + s);
            if ((mask & (1u << s)) == 0)
            {
                zs[0] = zs[1] = 0.0f; // a section that comes back starts from rest
                continue;
            }
            const float* q = c + 5 * s;
            const float b0 = q[0], b1 = q[1], b2 = q[2], a1 = q[3], a2 = q[4];
            float z1 = zs[0], z2 = zs[1];
            for (int32_t n = 0; n < numSamples; ++n)
            {
                const float in = y[n * os];
                const float out = b0 * in + z1;
                // Takes the previous z2, so it has to run before z2 is replaced.
                z1 = b1 * in - a1 * out + z2;
                z2 = b2 * in - a2 * out;
                y[n * os] = out;
            }
            // Denormal and runaway guard: a state that is not finite starts again from rest.
            zs[0] = std::isfinite(z1) ? z1 : 0.0f;
            zs[1] = std::isfinite(z2) ? z2 : 0.0f;
        }
    }
}
