// 'ZSCP', 'ZSGT' and 'ZSLM': the stock compressor, gate and look-ahead limiter. Each links its
// channels: one detector on the louder channel drives one gain for all of them.
#include "peers/shell/dsp/ShellTestDSPChannels.h"
#include "peers/shell/stock/ShellStockDSP.h"

#include <cmath>
#include <cstring>

using namespace ShellStockDSP;

namespace
{

// Design functions clamp the controls and write them as floats into a small bank, which the
// process functions then read once per block and apply sample by sample. Both sides index the bank
// through the same enum, so a word that moves or changes its unit must change in design and
// process together. What has to outlast a block, such as an envelope, a gain or the limiter's
// rings, is kept in the state words. Each process function checks those before use and falls back
// to a start value when they are out of range.
constexpr double kLn10Over20 = 2.302585092994045684 / 20.0;

// A value that is not finite goes to the lower limit, and that includes plus infinity: a Ratio of
// infinity becomes 1, not 100.
float Held(float v, float lo, float hi)
{
    return std::isfinite(v) ? (v < lo ? lo : (v > hi ? hi : v)) : lo;
}

// Copies the bytes out because a char pointer promises no float alignment. The index counts words,
// so word 3 starts at byte 12.
float Word(const char* bank, int i)
{
    float f;
    std::memcpy(&f, bank + 4 * i, 4);
    return f;
}

// Here the pointer already steps in words, so the index is not multiplied by 4 as it is in Word.
void SetWord(uint32_t* bank, int i, float f)
{
    std::memcpy(bank + i, &f, 4);
}

// exp(dB * ln(10) / 20) equals 10^(dB / 20): -20 dB gives 0.1 and 0 dB gives 1.
float DbToLevel(double dB)
{
    return float(std::exp(dB * kLn10Over20));
}

// The louder main channel's magnitude at sample n.
inline float Detect(const ZPAPI_1::ZefraSoundBuf* inputs, int32_t channels, int32_t n)
{
    float peak = 0.0f;
    for (int32_t c = 0; c < channels; ++c)
    {
        // The index is widened before the multiplication so that sample times stride is worked out
        // at pointer width. A NaN sample fails the comparison below and so counts as silence for
        // the detector.
        const float a = std::fabs(inputs[c].fData[n * intptr_t(inputs[c].fStride)]);
        peak = a > peak ? a : peak;
    }
    return peak;
}

// Every channel's sample n times the gain; inputs are read before outputs are written.
inline void Apply(const ZPAPI_1::ZefraSoundBuf* inputs, ZPAPI_1::ZefraSoundBuf* outputs, int32_t channels,
                  int32_t n, float gain)
{
    for (int32_t c = 0; c < channels; ++c)
        outputs[c].fData[n * intptr_t(outputs[c].fStride)] =
            inputs[c].fData[n * intptr_t(inputs[c].fStride)] * gain;
}

} // namespace

// The result is the share of the remaining distance covered per sample. 10 ms at 48000 Hz is 480
// samples, so 1 - exp(-1/480), about 0.0021, and after 480 steps some 63 % of a jump is covered.
float ShellStockDSP::FollowerCoefficient(float ms, int32_t sampleRate)
{
    // Written as a negated test so that NaN is caught along with zero and negative times; 1 makes
    // the follower land on its target in one step.
    if (!(ms > 0.0f) || sampleRate <= 0)
        return 1.0f;
    return float(1.0 - std::exp(-1.0 / (double(ms) * 1e-3 * double(sampleRate))));
}

// Compressor bank words.
enum
{
    kCThreshold,
    kCSlope,
    kCKnee,
    kCAttack,
    kCRelease,
    kCMakeup
};

// Arguments are checked before the first write, so a return of -1 leaves the bank as it was.
SHELL_STOCK_DESIGN(ShellStockCompressorDesign)
{
    if (values == nullptr || numValues < kCompressorControls || bank == nullptr ||
        numWords < kCompressorCoefficientWords || sampleRate <= 0)
        return -1;
    SetWord(bank, kCThreshold, Held(values[0], -80.0f, 0.0f));
    // Ratio 4 gives 0.75: a level 12 dB over the threshold is cut by 9 dB and ends 3 dB over. The
    // lower limit of 1 gives slope 0 and keeps the division away from zero.
    SetWord(bank, kCSlope, 1.0f - 1.0f / Held(values[1], 1.0f, 100.0f));
    SetWord(bank, kCKnee, Held(values[2], 0.0f, 48.0f));
    SetWord(bank, kCAttack, FollowerCoefficient(Held(values[3], 0.0f, 1000.0f), sampleRate));
    SetWord(bank, kCRelease, FollowerCoefficient(Held(values[4], 0.0f, 5000.0f), sampleRate));
    SetWord(bank, kCMakeup, Held(values[5], -24.0f, 48.0f));
    return 0;
}

SHELL_STOCK_PROCESS(ShellStockCompressorProc)
{
    (void)externs;
    // Set ahead of the early return, so a block that is not processed still reports its sample
    // count.
    if (result != nullptr)
        *result = numSamples;
    if (coefficients == nullptr || states == nullptr || numSamples <= 0)
        return;
    const int32_t channels = ShellTestDSP::ChannelsOf(numInputs, numOutputs, shellInfo).main;
    const float threshold = Word(coefficients, kCThreshold), slope = Word(coefficients, kCSlope);
    const float knee = Word(coefficients, kCKnee), attack = Word(coefficients, kCAttack);
    const float release = Word(coefficients, kCRelease), makeup = Word(coefficients, kCMakeup);
    // Worked out once per block: samples on the flat part of the curve use it as it is and skip
    // the logarithm and exponential.
    const float makeupGain = makeup == 0.0f ? 1.0f : DbToLevel(makeup);
    const float quiet = DbToLevel(threshold - 0.5f * knee); // at or below it the curve is flat
    float envelope = Word(states, 0);
    // The first test catches NaN and negative values, the second infinity; either would otherwise
    // carry on from block to block.
    if (!(envelope >= 0.0f) || !std::isfinite(envelope))
        envelope = 0.0f;
    for (int32_t n = 0; n < numSamples; ++n)
    {
        const float level = Detect(inputs, channels, n);
        // A rising level uses the attack coefficient, a falling one the release.
        envelope += (level - envelope) * (level > envelope ? attack : release);
        float gain = makeupGain;
        if (envelope > quiet)
        {
            // The envelope is above quiet here, which is greater than zero, so the logarithm is
            // finite at the low end.
            const float over = 20.0f * std::log10(envelope) - threshold;
            float reduction = over > 0.0f ? slope * over : 0.0f;
            if (knee > 0.0f && 2.0f * over <= knee) // inside the knee (the test above left out below it)
            {
                const float t = over + 0.5f * knee;
                // A parabola that joins both straight parts. With slope 0.75 and knee 6, a level
                // at the threshold has t = 3 and is cut by 0.75 * 9 / 12 = 0.56 dB; 3 dB over, t =
                // 6 gives 2.25 dB, the same as slope * over.
                reduction = slope * t * t / (2.0f * knee);
            }
            gain = std::exp((makeup - reduction) * float(kLn10Over20));
        }
        Apply(inputs, outputs, channels, n, gain);
    }
    std::memcpy(states, &envelope, 4);
}

// Gate bank words.
enum
{
    kGThreshold,
    kGClosed,
    kGAttack,
    kGRelease,
    kGHold
};

// The controls come as Hold then Release, but the bank holds release before hold, so values[4] is
// stored ahead of values[3].
SHELL_STOCK_DESIGN(ShellStockGateDesign)
{
    if (values == nullptr || numValues < kGateControls || bank == nullptr ||
        numWords < kGateCoefficientWords || sampleRate <= 0)
        return -1;
    SetWord(bank, kGThreshold, DbToLevel(Held(values[0], -120.0f, 0.0f)));
    const float range = Held(values[1], 0.0f, 120.0f);
    // A range of 40 dB leaves a closed gain of 0.01; the full 120 dB is taken as complete silence
    // instead of a millionth.
    SetWord(bank, kGClosed, range >= 120.0f ? 0.0f : DbToLevel(-range));
    SetWord(bank, kGAttack, FollowerCoefficient(Held(values[2], 0.0f, 1000.0f), sampleRate));
    SetWord(bank, kGRelease, FollowerCoefficient(Held(values[4], 0.0f, 5000.0f), sampleRate));
    // Rounded to a whole number so that counting down by 1 ends exactly on 0: 50 ms at 48000 Hz is
    // 2400 samples.
    SetWord(bank, kGHold, std::round(Held(values[3], 0.0f, 5000.0f) * 1e-3f * float(sampleRate)));
    return 0;
}

SHELL_STOCK_PROCESS(ShellStockGateProc)
{
    (void)externs;
    if (result != nullptr)
        *result = numSamples;
    if (coefficients == nullptr || states == nullptr || numSamples <= 0)
        return;
    const int32_t channels = ShellTestDSP::ChannelsOf(numInputs, numOutputs, shellInfo).main;
    const float threshold = Word(coefficients, kGThreshold), closed = Word(coefficients, kGClosed);
    const float attack = Word(coefficients, kGAttack), release = Word(coefficients, kGRelease);
    const float holdSamples = Word(coefficients, kGHold);
    float gain = Word(states, 0), hold = Word(states, 1);
    if (!(gain >= 0.0f && gain <= 1.0f))
        gain = closed;
    // A count longer than the present hold time, as after Hold was turned down, is dropped to 0
    // and not shortened to the new length.
    if (!(hold >= 0.0f && hold <= holdSamples))
        hold = 0.0f;
    for (int32_t n = 0; n < numSamples; ++n)
    {
        float target = closed;
        // Each sample at or above the threshold reloads the count, and it runs down only below it.
        // With a hold of 2400, the 2400 samples after the last loud one still aim at an open gate.
        if (Detect(inputs, channels, n) >= threshold)
            hold = holdSamples, target = 1.0f;
        else if (hold > 0.0f)
            hold -= 1.0f, target = 1.0f;
        gain += (target - gain) * (target > gain ? attack : release);
        // Settled (a float follower stalls a few steps short): exactly open or exactly closed.
        if (std::fabs(target - gain) <= 1e-5f * target + 1e-12f)
            gain = target;
        Apply(inputs, outputs, channels, n, gain);
    }
    std::memcpy(states, &gain, 4);
    std::memcpy(states + 4, &hold, 4);
}

// Limiter bank words and state layout.
enum
{
    kLCeiling,
    kLRelease
};

namespace
{

// Laid straight over the state words: 16 bytes of single words, the double at byte 16, the rings
// from byte 24, together 1064 bytes or 266 words.
struct LimiterState
{
    int32_t position;
    int32_t primed;
    float released; // the gain the release lets up
    float spare;
    double sum; // of the window's minima
    float lines[4 * kLimiterWindow];
};
static_assert(sizeof(LimiterState) == 4 * kLimiterStateWords, "limiter state words");

} // namespace

// The clamp keeps the ceiling between 0.001 and 1, so it is above zero when the process function
// divides it by a level.
SHELL_STOCK_DESIGN(ShellStockLimiterDesign)
{
    if (values == nullptr || numValues < kLimiterControls || bank == nullptr ||
        numWords < kLimiterCoefficientWords || sampleRate <= 0)
        return -1;
    SetWord(bank, kLCeiling, DbToLevel(Held(values[0], -60.0f, 0.0f)));
    SetWord(bank, kLRelease, FollowerCoefficient(Held(values[1], 0.0f, 5000.0f), sampleRate));
    return 0;
}

// The gain for the sample kLimiterLookAhead back is the mean over the window of the minima over the
// window of the released gains: each of those minima covers that sample, so the mean is never above
// the gain that keeps it under the ceiling, and it moves smoothly.
SHELL_STOCK_PROCESS(ShellStockLimiterProc)
{
    (void)externs;
    if (result != nullptr)
        *result = numSamples;
    if (coefficients == nullptr || states == nullptr || numSamples <= 0)
        return;
    const int32_t channels = ShellTestDSP::ChannelsOf(numInputs, numOutputs, shellInfo).main;
    const float ceiling = Word(coefficients, kLCeiling), release = Word(coefficients, kLRelease);
    // Used in place, so the state block must be aligned for the double in it.
    LimiterState& st = *reinterpret_cast<LimiterState*>(states);
    float* signal = st.lines;                      // per channel
    float* gains = st.lines + 2 * kLimiterWindow;  // the released gains
    float* minima = st.lines + 3 * kLimiterWindow; // their window minima
    // Zeroed or unusable states end up here. The position is checked because it indexes the rings
    // directly.
    if (st.primed != 1 || st.position < 0 || st.position >= kLimiterWindow || !std::isfinite(st.sum))
    {
        std::memset(st.lines, 0, sizeof st.lines);
        for (int i = 0; i < kLimiterWindow; ++i)
            gains[i] = minima[i] = 1.0f;
        // The sum must equal the total of the minima ring, here 65 ones, so the mean starts at
        // exactly 1.
        st.position = 0, st.primed = 1, st.released = 1.0f, st.sum = kLimiterWindow;
    }
    int32_t w = st.position;
    float released = st.released;
    double sum = st.sum;
    for (int32_t n = 0; n < numSamples; ++n)
    {
        const float level = Detect(inputs, channels, n);
        const float needed = level > ceiling ? ceiling / level : 1.0f;
        released += (1.0f - released) * release;
        // The gain drops to what is needed at once and only its recovery is gradual; the averaging
        // below turns the drop into a ramp. A level of 2 against a ceiling of 0.5 needs 0.25.
        released = needed < released ? needed : released;
        gains[w] = released;
        float least = 1.0f;
        for (int i = 0; i < kLimiterWindow; ++i)
            least = gains[i] < least ? gains[i] : least;
        // Swaps the minimum that leaves the window for the new one, so it must come before the
        // slot is overwritten.
        sum += double(least) - double(minima[w]);
        minima[w] = least;
        // If one peak needs 0.25 and the rest 1, the first mean is 64.25 / 65, about 0.988, and 64
        // samples later, as the peak comes out, all 65 minima are at most 0.25.
        const float gain = float(sum / kLimiterWindow);
        // The slot after w was written 64 samples ago, which makes it the delayed sample to play
        // and the next one to overwrite.
        const int32_t oldest = w + 1 == kLimiterWindow ? 0 : w + 1;
        for (int32_t c = 0; c < channels; ++c)
        {
            // The state has room for two signal lines, so the channel count must not exceed 2.
            float* line = signal + c * kLimiterWindow;
            line[w] = inputs[c].fData[n * intptr_t(inputs[c].fStride)];
            float y = line[oldest] * gain;
            y = y > ceiling ? ceiling : (y < -ceiling ? -ceiling : y); // the mean's last rounding
            outputs[c].fData[n * intptr_t(outputs[c].fStride)] = y;
        }
        w = oldest;
    }
    st.position = w;
    st.released = released;
    st.sum = sum;
}
