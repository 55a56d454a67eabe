// The reference conversion: the one-channel interpolation and the push/pull loop of the
// converter's first version, on a ring of its own.
#include "tests/framework/dsp/support/TQReferenceSRC.h"

#include <cmath>
#include <vector>

namespace TQReferenceSRC
{

using zxZefraV9_7::ZCOnTheFlySRC;

namespace
{

// Converts one buffer of a single channel by windowed-sinc interpolation, taking one input value
// at a time and giving the outputs that fall due. Convert owns the Ring and pushes input into it;
// Interpolate sums the taps from readPos on, then moves readPos, fill and phase and reports the
// frames it used up. Convert pays that count back with pushes before it asks for another output.
constexpr int kSlots = ZCOnTheFlySRC::kFrameSlots;
// The mask replaces a modulo, which holds only while kRingValues is a power of two.
constexpr int kMask = ZCOnTheFlySRC::kRingValues - 1;
constexpr int kLeadFrames = 16;

struct Ring
{
    std::vector<float> x = std::vector<float>(ZCOnTheFlySRC::kRingValues, 0.0f);
    int readPos = 0;
    int fill = 0;
    double phase = 0.0;
};

float Interpolate(const ZCOnTheFlySRC& s, Ring& r, int& consumed)
{
    const int h = s.GetHalfLength();
    const int ts = s.GetTableStep();
    // phase is at least 0 and below 1, so j does not pass ts and T[ka - j] stays at index 0 or
    // above from m = 1 on.
    const int j = static_cast<int>(r.phase * static_cast<double>(ts));
    const double* T = s.GetSincTable();
    const double* W = s.GetTapWindow();
    const float* x = r.x.data();
    const int rp = r.readPos;
    double acc = W[h] * T[j] * x[(rp + kSlots * h) & kMask];
    double l0 = 0.0, l1 = 0.0, r0 = 0.0, r1 = 0.0;
    int m = 1;
    for (; m + 1 <= h; m += 2)
    {
        const double wa = W[h - m];
        const double wb = W[h - m - 1];
        const int ka = m * ts;
        const int kb = ka + ts;
        l0 += wa * T[ka + j] * x[(rp + kSlots * (h - m)) & kMask];
        r0 += wa * T[ka - j] * x[(rp + kSlots * (h + m)) & kMask];
        l1 += wb * T[kb + j] * x[(rp + kSlots * (h - m - 1)) & kMask];
        r1 += wb * T[kb - j] * x[(rp + kSlots * (h + m + 1)) & kMask];
    }
    for (; m <= h; ++m)
    {
        const double wa = W[h - m];
        const int ka = m * ts;
        l0 += wa * T[ka + j] * x[(rp + kSlots * (h - m)) & kMask];
        r0 += wa * T[ka - j] * x[(rp + kSlots * (h + m)) & kMask];
    }
    acc += (l0 + l1) + (r0 + r1);
    const float out = static_cast<float>(s.GetGain() * acc);
    r.phase += s.GetStep();
    const double whole = std::floor(r.phase);
    const int n = static_cast<int>(whole);
    r.readPos = (r.readPos + kSlots * n) & kMask;
    r.fill -= n;
    r.phase -= whole;
    consumed = n;
    return out;
}

} // namespace

int Convert(const ZCOnTheFlySRC& settings, const float* input, float* output, int length)
{
    if (!settings.IsReady() || settings.GetChannels() != 1)
        return 0;
    Ring r;
    r.fill = settings.GetTaps() + kLeadFrames;
    const int maxOut = settings.RateConvertLength(length);
    int pending = 0;
    int produced = 0;
    // The zeros after the input carry its last values through the filter.
    const int total = length + 2 * settings.GetMargin();
    for (int i = 0; i < total; ++i)
    {
        r.x[(r.readPos + kSlots * r.fill + kSlots) & kMask] = i < length ? input[i] : 0.0f;
        ++r.fill;
        // A step of 0.5 gives two outputs before pending becomes 1; a step of 2 sets it to 2, so
        // the next input gives none.
        while (produced < maxOut && pending == 0)
        {
            output[produced] = Interpolate(settings, r, pending);
            ++produced;
        }
        --pending;
    }
    return produced;
}

} // namespace TQReferenceSRC
