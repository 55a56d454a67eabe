// Conversions and section primitives of the filter-design library.
#include "framework/dsp/filters/ZUFilterPrimitives.h"

#include <cmath>

namespace
{

// The z^-1 -> (l + z^-1)/(1 + l z^-1) substitution, normalised to a unit z^0 denominator.
void SubstituteAllpass(const BIQUAD& p, double l, BIQUAD* r)
{
    const double m = l * l;
    // Dividing by d, the new constant term of the denominator, restores the unit form; l = 0 gives
    // d = 1 and leaves p unchanged.
    const double d = 1.0 + p.a1 * l + p.a2 * m;
    const double b0 = (p.b0 + p.b1 * l + p.b2 * m) / d;
    const double b1 = (2.0 * p.b0 * l + p.b1 * (1.0 + m) + 2.0 * p.b2 * l) / d;
    const double b2 = (p.b0 * m + p.b1 * l + p.b2) / d;
    const double a1 = (2.0 * l + p.a1 * (1.0 + m) + 2.0 * p.a2 * l) / d;
    const double a2 = (m + p.a1 * l + p.a2) / d;
    r->b0 = b0;
    r->b1 = b1;
    r->b2 = b2;
    r->a1 = a1;
    r->a2 = a2;
}

// The first matching rule moves one real root; returns whether it changed.
bool AdjustRoot(double* r, double lo, double hi)
{
    // With lo 0.9 and hi 1, a root of 1.25 becomes 0.8 and 0.95 becomes 0.9; roots exactly on a
    // limit or within -lo..lo stay.
    const double v = *r;
    if (v > hi)
    {
        *r = 1.0 / v;
    }
    else if (v > lo && v < hi)
    {
        *r = lo;
    }
    else if (v < -hi)
    {
        *r = 1.0 / v;
    }
    else if (v > -hi && v < -lo)
    {
        *r = -lo;
    }
    else
    {
        return false;
    }
    return true;
}

} // namespace

double dbToGain(double dB)
{
    return std::pow(10.0, dB * 0.05);
}

double GainTodb(double gain)
{
    if (gain < 6.31e-8)
        return -144.0;
    return 20.0 * std::log10(gain);
}

double dbToGainWithOff(double dB, double offThresholdDb)
{
    return dB > offThresholdDb ? dbToGain(dB) : 0.0;
}

int32_t msToSamples(double ms, double sampleRate)
{
    return static_cast<int32_t>(std::round(ms * sampleRate * 0.001));
}

double msToDspCoef(double ms, double sampleRate)
{
    const double n = ms * sampleRate * 0.001;
    // 10 ms at 48000 is n = 480 and a pole near 0.9979; a time of zero or less gives a pole of 0.
    if (n > 0.0)
        return std::pow(0.36787944117, 1.0 / n);
    return 0.0;
}

double Translate_Frequency(double freq, int32_t sampleRate)
{
    const double ratio = freq / static_cast<double>(sampleRate);
    // The test is negated so that 0/0 from a zero rate, which compares false, takes the clamp as
    // well.
    if (!(ratio < 0.49999999))
        return kZefrNyquistAngle;
    return ratio * 6.283185307179586;
}

double O1_Allp_90deg(double w)
{
    const double c = std::cos(w);
    if (c == 0.0)
        return 0.0;
    const double s = std::sin(w);
    // The two candidates are reciprocals, since (s - 1)(-1 - s)/(c*c) = 1; when the sine is
    // negative the second one has the magnitude below 1. An angle of pi/4 gives -0.414.
    double k = (s - 1.0) / c;
    if (std::fabs(k) > 1.0)
        k = (-1.0 - s) / c;
    return k;
}

double Ord1_Ph(double w)
{
    const double c = std::cos(w);
    if (c == 0.0)
        return 0.0;
    return (std::sin(w) - 1.0) / c;
}

double Ord1Ph2(double targetAngle, double prototypeAngle)
{
    // Equal angles give 0, and a prototype angle of pi/2 gives the value of Ord1_Ph: for a target
    // of pi/4, -0.7071/1.7071 = -0.414.
    const double d = 1.0 - std::cos(targetAngle + prototypeAngle);
    if (d == 0.0)
        return 0.0;
    return (std::cos(prototypeAngle) - std::cos(targetAngle)) / d;
}

void BiquadBilinear(BIQUAD prototype, BIQUAD* result, double freq, int32_t sampleRate)
{
    const double w = Translate_Frequency(freq, sampleRate);
    // Only omega and the five coefficients are written. shift, curve and curveValid keep the
    // caller's values, so the caller must clear curveValid to get the curve recomputed.
    result->omega = w;
    SubstituteAllpass(prototype, O1_Allp_90deg(w), result);
}

void BiquadBilinearPreWarp(BIQUAD prototype, BIQUAD* result, double freq, int32_t sampleRate,
                           double protoFraction)
{
    const double w = Translate_Frequency(freq, sampleRate);
    const double v = !(protoFraction < 0.49999999) ? kZefrNyquistAngle : protoFraction * 6.283185307179586;
    result->omega = w;
    const double d = 1.0 - std::cos(w + v);
    const double l = d == 0.0 ? 0.0 : (std::cos(v) - std::cos(w)) / d;
    SubstituteAllpass(prototype, l, result);
}

void DoubleOrd1(BIQUAD first, BIQUAD second, BIQUAD* result)
{
    result->b0 = first.b0 * second.b0;
    result->b1 = first.b0 * second.b1 + first.b1 * second.b0;
    result->b2 = first.b1 * second.b1;
    result->a1 = first.a1 + second.a1;
    result->a2 = first.a1 * second.a1;
}

void Get_S_Domain_Filter_With_DC_Cutoff_And_Infinty_Gains(double w0, double q, double gainDC,
                                                          double gainCutoff, double gainInf, double* num,
                                                          double* den)
{
    // At s = j*w0 the outer terms of den cancel and leave j/q. Those of num cancel only when
    // gainInf equals gainDC, and then the gain there is gainCutoff. With gainDC 1 and the other
    // gains 0, its magnitude is q.
    num[0] = gainInf / (w0 * w0);
    num[1] = gainCutoff / (q * w0);
    num[2] = gainDC;
    den[0] = 1.0 / (w0 * w0);
    den[1] = 1.0 / (q * w0);
    den[2] = 1.0;
}

void FixBiquadStability(double* a1, double* a2, double lowerLimit, double upperLimit)
{
    const double disc = *a1 * *a1 - 4.0 * *a2;
    if (disc < 0.0)
        return; // a complex pair is left alone, whatever its radius
    const double root = std::sqrt(disc);
    double r1 = (-*a1 - root) * 0.5;
    double r2 = (-*a1 + root) * 0.5;
    if (AdjustRoot(&r1, lowerLimit, upperLimit))
    {
        *a1 = -(r1 + r2);
        *a2 = r1 * r2;
    }
    // r1 already holds its moved value, so this sum and product carry both moves. If neither root
    // moves, a1 and a2 are not rewritten.
    if (AdjustRoot(&r2, lowerLimit, upperLimit))
    {
        *a1 = -(r1 + r2);
        *a2 = r1 * r2;
    }
}

int16_t Normalise_EqSec(BIQUAD* section)
{
    double m = std::fabs(section->b0);
    if (std::fabs(section->b1) > m)
        m = std::fabs(section->b1);
    if (std::fabs(section->b2) > m)
        m = std::fabs(section->b2);
    double factor = 1.0;
    int16_t count = 0;
    while (factor * m > 2.0)
    {
        factor *= 0.5;
        ++count;
    }
    section->b0 *= factor;
    section->b1 *= factor;
    section->b2 *= factor;
    // The count replaces the old shift instead of adding to it, so a second call on a normalised
    // section would record 0 and lose the first count.
    section->shift = count;
    return count;
}

int TotalShifts(int count, int maximum, const BIQUAD* sections)
{
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += sections[i].shift;
    return sum > maximum ? maximum : sum;
}

void gainToGainStage(float* gain, int32_t* count)
{
    float g = *gain;
    int32_t n = 0;
    // An infinite gain would halve forever; it stops where it is.
    while (std::fabs(g) >= 1.0f && g != -1.0f && std::isfinite(g))
    {
        g *= 0.5f;
        ++n;
    }
    // At least one halving is reported: 0.5 becomes 0.25 with a count of 1, while 3 becomes 0.75
    // with a count of 2.
    if (n == 0)
    {
        g *= 0.5f;
        n = 1;
    }
    *gain = g;
    *count = n;
}

void dbToGainStage(double* dBInGainOut, int16_t* count)
{
    double g = dbToGain(*dBInGainOut);
    int16_t n = 0;
    // Exactly 1 ends this loop, unlike the one in gainToGainStage. 12 dB is 3.98, then 1.99 and
    // 0.995, so n is 2.
    while (g > 1.0 && std::isfinite(g))
    {
        g *= 0.5;
        ++n;
    }
    if (n == 0)
    {
        g *= 0.5;
        n = 1;
    }
    *dBInGainOut = g;
    *count = n;
}
