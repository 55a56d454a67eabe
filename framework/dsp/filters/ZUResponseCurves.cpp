// Response curves. Curve values are truncated scale*log10 of power ratios held in 16 bits;
// sums of them wrap like the 16-bit values they are.
#include "framework/dsp/filters/ZUResponseCurves.h"

#include <cmath>

#include "framework/dsp/filters/ZUFilterPrimitives.h"

namespace
{

int16_t CurveValue(double power, double floorValue, double scale)
{
    if (!(power > floorValue))
        power = floorValue; // not-a-number counts as the floor
    // Truncation towards zero turns small contributions into 0, which ends the walks in
    // Compute_Eq_Curve: with scale 100, a power of 1.02 gives 0.86 and so 0.
    double x = std::trunc(scale * std::log10(power));
    // The clamp keeps the cast to 32 bits defined; the narrowing to 16 bits then wraps, so 40000
    // becomes -25536.
    if (!(x > -2147483648.0))
        x = -2147483648.0;
    if (x > 2147483647.0)
        x = 2147483647.0;
    return static_cast<int16_t>(static_cast<int32_t>(x));
}

double SqMagAtOwnAngle(const BIQUAD& s)
{
    // The section's own design angle is used, not that of the nearest axis point, so a narrow peak
    // lying between two points is not missed.
    const ZefrComplex z1 = {std::cos(-s.omega), std::sin(-s.omega)};
    const ZefrComplex z2 = {std::cos(-2.0 * s.omega), std::sin(-2.0 * s.omega)};
    return BiquadSqMag(z1, z2, s);
}

int64_t CentreIndex(uint64_t n, int32_t curvePos)
{
    // Adding 0.5 rounds to the nearest point: n = 501 and curvePos 500 give 250.5, so 250. n must
    // be at least 1, as n - 1 is unsigned.
    const double pos = static_cast<double>(n - 1) * curvePos * 0.001 + 0.5;
    int64_t c = static_cast<int64_t>(pos);
    if (!(pos >= 0.0))
        c = 0;
    if (c < 0)
        c = 0;
    if (c > static_cast<int64_t>(n - 1))
        c = static_cast<int64_t>(n - 1);
    return c;
}

void AddTo(ZCPoint2D<short>& p, int v)
{
    // The sum wraps, and so does the later subtraction of the same value, so a contribution can be
    // removed exactly even after an overflow.
    p.v = static_cast<short>(p.v + v);
}

} // namespace

void ZUInit_ZPlain_Axes(uint64_t n, ZCPoint2D<short>* points, ZTAxisScaleFunc scale, const void* scaleContext,
                        ZefrComplex* z1, ZefrComplex* z2, uint32_t sampleRate, double level)
{
    if (n == 0 || scale == nullptr)
        return;
    // For n = 1 the step is infinite, but it is added only after the single point has been placed
    // at 0.
    const double step = 1000.0 / static_cast<double>(n - 1);
    const short y = static_cast<short>(std::lround(level));
    double s = 0.0;
    for (uint64_t k = 0; k < n; ++k)
    {
        const double freq = scale(s, scaleContext);
        const double w = Translate_Frequency(freq, static_cast<int32_t>(sampleRate));
        z2[k].re = std::cos(-2.0 * w);
        z2[k].im = std::sin(-2.0 * w);
        z1[k].re = std::cos(-w);
        z1[k].im = std::sin(-w);
        points[k].v = y;
        points[k].h = static_cast<short>(std::lround(s));
        s += step;
    }
}

double BiquadSqMag(const ZefrComplex& z1, const ZefrComplex& z2, const BIQUAD& s)
{
    // 2^shift from the low byte of shift, as an exact power of two.
    const double m = std::ldexp(1.0, s.shift & 0xFF);
    const double numRe = (s.b0 + s.b1 * z1.re + s.b2 * z2.re) * m;
    const double numIm = (s.b1 * z1.im + s.b2 * z2.im) * m;
    const double denRe = 1.0 + s.a1 * z1.re + s.a2 * z2.re;
    const double denIm = s.a1 * z1.im + s.a2 * z2.im;
    return (numRe * numRe + numIm * numIm) / (denRe * denRe + denIm * denIm);
}

double BiquadPhase(const ZefrComplex& z1, const ZefrComplex& z2, const BIQUAD& s)
{
    // shift is left out because a positive factor does not change an angle.
    const double numRe = s.b0 + s.b1 * z1.re + s.b2 * z2.re;
    const double numIm = s.b1 * z1.im + s.b2 * z2.im;
    const double denRe = 1.0 + s.a1 * z1.re + s.a2 * z2.re;
    const double denIm = s.a1 * z1.im + s.a2 * z2.im;
    // The sign is opposite to that of the transfer function's phase: a pure one-sample delay gives
    // +w.
    return std::atan2(denIm, denRe) - std::atan2(numIm, numRe);
}

void ComputeSingleBiquadCurve(int32_t n, BIQUAD* section, ZCPoint2D<short>* points, const ZefrComplex* z1,
                              const ZefrComplex* z2, double scale)
{
    if (points == nullptr || section->curveValid != 0 || n <= 0)
        return;
    const int64_t c = CentreIndex(static_cast<uint64_t>(n), section->curvePos);
    points[c].v = CurveValue(SqMagAtOwnAngle(*section), 1e-5, scale);
    for (int64_t i = c - 1; i >= 0; --i)
        points[i].v = CurveValue(BiquadSqMag(z1[i], z2[i], *section), 1e-10, scale);
    for (int64_t i = c + 1; i < n; ++i)
        points[i].v = CurveValue(BiquadSqMag(z1[i], z2[i], *section), 1e-10, scale);
    // Compute_Eq_Curve tests the same flag, so a section marked here is skipped there until the
    // flag is cleared.
    section->curveValid = 1;
}

void Compute_Eq_Curve(uint64_t n, uint64_t count, BIQUAD* sections, ZCPoint2D<short>* points,
                      const ZefrComplex* z1, const ZefrComplex* z2, double scale)
{
    if (points == nullptr || count == 0 || n == 0)
        return;
    const int64_t last = static_cast<int64_t>(n - 1);
    for (uint64_t s = 0; s < count; ++s)
    {
        BIQUAD& sec = sections[s];
        if (sec.curveValid != 0)
            continue;
        int16_t* curve = sec.curve;
        // This takes out the section's previous share, so curve must hold n values, all zero
        // before the first update. A sum of 20 with an old share of 5 and a new one of 3 goes to
        // 15, then 18.
        for (int64_t j = 0; j <= last; ++j)
            AddTo(points[j], -curve[j]);

        const int64_t c = CentreIndex(n, sec.curvePos);
        const int16_t v = CurveValue(SqMagAtOwnAngle(sec), 1e-5, scale);
        curve[c] = v;
        AddTo(points[c], v);

        // Walk outwards from the centre until the contribution rounds to 0; beyond, it counts as 0.
        int64_t lowest = c;
        // A centre value of 0 skips both walks, so the section then contributes nothing at any
        // point.
        if (v != 0)
        {
            for (int64_t j = c - 1; j >= 0; --j)
            {
                const int16_t vj = CurveValue(BiquadSqMag(z1[j], z2[j], sec), 1e-5, scale);
                curve[j] = vj;
                AddTo(points[j], vj);
                lowest = j;
                if (vj == 0)
                    break;
            }
        }
        // Old values beyond the stop must be cleared, since the next update subtracts the whole
        // array. The points need no change here, as the old share is already out.
        for (int64_t j = 0; j < lowest; ++j)
            curve[j] = 0;

        int64_t highest = c;
        if (curve[c] != 0)
        {
            for (int64_t j = c + 1; j <= last; ++j)
            {
                const int16_t vj = CurveValue(BiquadSqMag(z1[j], z2[j], sec), 1e-5, scale);
                curve[j] = vj;
                AddTo(points[j], vj);
                highest = j;
                if (vj == 0)
                    break;
            }
        }
        for (int64_t j = highest + 1; j <= last; ++j)
            curve[j] = 0;

        // By now every entry of curve matches what was added to the points, which the next
        // subtraction relies on.
        sec.curveValid = 1;
    }
}
