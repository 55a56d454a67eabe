// Equaliser section designs. Most combine an all-pass tuned to the frequency with a plain
// gain, (1 + K)/2 + (1 - K)/2 * A(z), so the response is exact at the frequency and flat far away.
#include "framework/dsp/filters/ZUEqSectionDesigns.h"

#include <algorithm>
#include <cmath>

#include "framework/dsp/filters/ZUFilterPrimitives.h"

namespace
{

// Fills caller-owned BIQUAD records with normalised coefficients, where a1 and a2 belong to a
// denominator 1 + a1 z^-1 + a2 z^-2. Frequencies first become angles through Translate_Frequency;
// an all-pass is then placed at that angle and mixed with the direct signal to form bells,
// shelves, band filters and cuts. VXBell works in two stages, letting Ord2APPh write the all-pass
// into the result and then deriving the numerator from it. A gain of exactly 0 dB gives the
// identity section, and Ord3_CutFilter spreads one filter over two sections.
constexpr double kAtanHalf = 0.46364760900080615; // arctan(1/2)

// Only the five coefficients are written; omega and shift keep what they held, so a design that
// supplies omega sets it itself.
void SetCoefs(BIQUAD* r, double b0, double b1, double b2, double a1, double a2)
{
    r->b0 = b0;
    r->b1 = b1;
    r->b2 = b2;
    r->a1 = a1;
    r->a2 = a2;
}

void SetIdentity(BIQUAD* r)
{
    SetCoefs(r, 1.0, 0.0, 0.0, 0.0, 0.0);
}

// The map H -> (g H + r)/(r H + g) that turns a design made for a gain of 10 into gain G.
double MappedG(double G)
{
    // With r = 1 - g the map leaves a gain of 1 alone and takes 10 to G: G = 2 gives g = 19/27,
    // and 7.333 / 3.667 = 2. Putting 1/G for G swaps g and r, so a mapped cut is the exact inverse
    // of the mapped boost.
    return (10.0 * G - 1.0) / ((10.0 - 1.0) * (G + 1.0));
}

} // namespace

void O2Butterworth(int highPass, double freq, BIQUAD* result, int32_t sampleRate)
{
    // The prototype is a Butterworth section with its -3 dB point at a quarter of the sample rate,
    // which is why a1 is 0; the high-pass differs by the sign of b1. BiquadBilinear receives the
    // wanted frequency.
    BIQUAD proto = {};
    if (highPass)
    {
        proto.b0 = 0.292893218813453;
        proto.b1 = -0.585786437626906;
        proto.b2 = 0.292893218813453;
    }
    else
    {
        proto.b0 = 0.292893218813452;
        proto.b1 = 0.585786437626904;
        proto.b2 = 0.292893218813452;
    }
    proto.a1 = 0.0;
    proto.a2 = 0.17157287525381;
    proto.shift = 0;
    BiquadBilinear(proto, result, freq, sampleRate);
}

void Ord1_AP(double freq, BIQUAD* result, int32_t sampleRate)
{
    const double w = Translate_Frequency(freq, sampleRate);
    result->omega = w;
    const double p = Ord1_Ph(w);
    SetCoefs(result, p, 1.0, 0.0, p, 0.0);
}

void Ord2_AP(double freq, double q, BIQUAD* result, int32_t sampleRate)
{
    const double w = Translate_Frequency(freq, sampleRate);
    // q = 1 gives t = 0.5 and c = 1/3; a larger q moves c towards 1 and narrows the phase turn.
    const double t = std::tan(kAtanHalf / q);
    const double c = (1.0 - t) / (1.0 + t);
    const double e = O1_Allp_90deg(w);
    // These are the coefficients of (c + z^-2)/(1 + c z^-2) after z^-1 is replaced by (e +
    // z^-1)/(1 + e z^-1), divided by c e^2 + 1. With e = 0 the prototype itself remains.
    const double d = 1.0 / (c * e * e + 1.0);
    const double g = (e * e + c) * d;
    const double k = 2.0 * d * e * (c + 1.0);
    SetCoefs(result, g, k, 1.0, k, g);
}

void Ord2APPh(double f0, double f1, double c, BIQUAD* result, int32_t sampleRate)
{
    const double w0 = Translate_Frequency(f0, sampleRate);
    result->omega = w0;
    const double c0 = std::cos(w0);
    const double b = -c0;
    const double v = -Translate_Frequency(f1, sampleRate);
    const double x = std::cos(v);
    const double y = std::sin(v);
    const double s = std::sqrt(1.0 - c * c);
    const double x2 = x * x - y * y;
    const double y2 = 2.0 * x * y;
    const double p = c * b * x - s * c0 * y;
    const double e = c * b * y + s * c0 * x;
    const double rr = x * b + 1.0 - p - (x2 * c + y2 * s);
    const double tt = y * b - e - (y2 * c - x2 * s);
    // Solves for the all-pass that is -1 at f0 and c - j sqrt(1 - c^2) at f1, so c must lie in -1
    // to 1. The a1 below is what fixes the value at f0.
    const double a2 = ((p + c - x * b - x2) * rr + (e - s - y * b - y2) * tt) / (rr * rr + tt * tt);
    const double a1 = (1.0 + a2) * b;
    SetCoefs(result, a2, a1, 1.0, a1, a2);
}

void VXBell(double freq, double gainDb, double q, BIQUAD* result, int32_t sampleRate)
{
    if (gainDb == 0.0)
    {
        SetIdentity(result);
        return;
    }
    const double G = dbToGain(gainDb);
    const double F = 1.0 - G;
    // For q = 1 and 1000 Hz the lower edge is about 618 Hz; the matching upper edge is 1618 Hz, so
    // the width is freq / q.
    const double lowerEdge = freq / ((std::sqrt(1.0 / (q * q) + 4.0) + 1.0 / q) * 0.5);
    // The third argument reduces to (G - 1)/(G + 1), which makes the gain sqrt(G) at the edge,
    // half the decibels of the peak. At 0 dB it would be 0 / 0, hence the early return.
    Ord2APPh(freq, lowerEdge, F * F / (G * G - 1.0), result, sampleRate);
    const double a1 = result->a1;
    const double a2 = result->a2;
    // Forms (1 + G)/2 + (1 - G)/2 * A from the all-pass coefficients; A = -1 at freq gives G
    // there.
    result->b0 = (F * a2 + (1.0 + G)) * 0.5;
    result->b1 = ((1.0 + G) * a1 + F * a1) * 0.5;
    result->b2 = ((1.0 + G) * a2 + F) * 0.5;
}

void ComputeMitraBiquad(int mapped, double freq, double q, double gainDb, BIQUAD* result, int32_t sampleRate)
{
    const double w = Translate_Frequency(freq, sampleRate);
    result->omega = w;
    // The cap keeps the argument below pi / 2, where the tangent changes sign, so that k stays
    // above -1 for wide bands.
    const double t = std::tan(std::min(w / q * 0.5, 1.5));
    if (gainDb == 0.0)
    {
        SetIdentity(result);
        return;
    }
    const double k = (1.0 - t) / (1.0 + t);
    const double beta = -std::cos(w) * (1.0 + k);
    const double G = dbToGain(gainDb);
    const double K = mapped ? 10.0 : G;
    const double l = (1.0 - K) * 0.5;
    const double m = (1.0 + K) * 0.5;
    // l + m is 1, which is why the middle numerator coefficient is simply beta.
    const double n0 = l * k + m;
    const double n2 = m * k + l;
    if (!mapped)
    {
        SetCoefs(result, n0, beta, n2, beta, k);
        return;
    }
    const double g = MappedG(G);
    const double r = 1.0 - g;
    // The map applied to the gain-10 section; tn is the new leading denominator term, and dividing
    // by it restores a0 = 1.
    const double tn = n0 * r + g;
    SetCoefs(result, (n0 * g + r) / tn, beta / tn, (k * r + n2 * g) / tn, beta / tn, (k * g + n2 * r) / tn);
}

void ComputeMitraBandPS(bool pass, double freq, double q, BIQUAD* result, int32_t sampleRate)
{
    const double w = Translate_Frequency(freq, sampleRate);
    const double t = std::tan(std::min(w / q * 0.5, 1.5676547341413052));
    const double k = (1.0 - t) / (1.0 + t);
    // The result is (1 + d A)/2: with A = -1 at freq, pass gives 1 there and stop gives 0, and at
    // 0 Hz, where A = 1, the reverse.
    const double d = pass ? -1.0 : 1.0;
    const double beta = -std::cos(w) * (1.0 + k);
    SetCoefs(result, (d * k + 1.0) * 0.5, (1.0 + d) * beta * 0.5, (d + k) * 0.5, beta, k);
}

void Shelv(int mapped, int highShelf, double freq, double gainDb, BIQUAD* result, int32_t sampleRate)
{
    const double w = Translate_Frequency(freq, sampleRate);
    result->omega = w;
    if (gainDb == 0.0)
    {
        SetIdentity(result);
        return;
    }
    const double p = O1_Allp_90deg(w);
    const double G = dbToGain(gainDb);
    const double K = mapped ? 10.0 : G;
    // The first-order all-pass is 1 at 0 Hz and -1 at Nyquist, so m + l A gives K and 1 for the
    // low shelf; negating l swaps the ends.
    double l = (K - 1.0) * 0.5;
    if (highShelf)
        l = -l;
    const double m = (K + 1.0) * 0.5;
    const double n0 = l * p + m;
    const double n1 = m * p + l;
    if (!mapped)
    {
        SetCoefs(result, n0, n1, 0.0, p, 0.0);
        return;
    }
    const double g = MappedG(G);
    const double r = 1.0 - g;
    const double t = n0 * r + g;
    SetCoefs(result, (n0 * g + r) / t, (p * r + n1 * g) / t, 0.0, (n1 * r + p * g) / t, 0.0);
}

void ShelvCf(int lowShelf, double freq, double gainDb, BIQUAD* result, int32_t sampleRate)
{
    if (gainDb == 0.0)
    {
        SetIdentity(result);
        return;
    }
    const double G = dbToGain(gainDb);
    double e = (G - 1.0) / (G + 1.0);
    const double s = -std::sqrt(1.0 - e * e);
    double h = (1.0 - G) * 0.5;
    if (lowShelf)
    {
        e = -e;
        h = -h;
    }
    const double w = Translate_Frequency(freq, sampleRate);
    result->omega = w;
    // Places the all-pass value e + j s at freq, which makes the gain there sqrt(G): a 12 dB shelf
    // passes freq at 6 dB.
    const double p = (e - std::cos(w)) / (1.0 - e * std::cos(w) - s * std::sin(w));
    const double m = (G + 1.0) * 0.5;
    SetCoefs(result, p * h + m, m * p + h, 0.0, p, 0.0);
}

void ResShelv(int lowShelf, double freq, double gainDb, double q, BIQUAD* result, int32_t sampleRate)
{
    if (gainDb == 0.0)
    {
        SetIdentity(result);
        return;
    }
    double E;
    double A;
    if (lowShelf)
    {
        // The section's gain is E at 0 Hz and E A^2 at Nyquist. Here that is G and G / G = 1; in
        // the other branch it is 1 and G. At freq it is E A, the square root of G, in both cases.
        E = std::pow(10.0, gainDb * 0.05);
        A = std::pow(10.0, gainDb * -0.5 * 0.05);
    }
    else
    {
        A = std::pow(10.0, gainDb * 0.5 * 0.05);
        E = 1.0;
    }
    const double w = Translate_Frequency(freq, sampleRate);
    result->omega = w;
    const double T = std::tan(w * 0.5);
    const double R = std::sqrt(A);
    const double N = 1.0 / (T * T + T / (R * q) + 1.0 / A);
    result->a1 = 2.0 * N * (T * T - 1.0 / A);
    result->a2 = N * (T * T - T / (R * q) + 1.0 / A);
    result->b0 = E * N * (T * T + T * R / q + A);
    result->b1 = 2.0 * E * N * (T * T - A);
    result->b2 = E * N * (T * T - T * R / q + A);
}

void Ord3_CutFilter(int highPass, double freq, double q, BIQUAD* first, BIQUAD* second, int32_t sampleRate)
{
    const double t = std::tan(kAtanHalf / q);
    const double c = (1.0 - t) / (1.0 + t);
    const double p = Ord1_Ph(Translate_Frequency(freq, sampleRate));
    // The two sections in cascade give (A2 + e A1)/2, with all-passes of second and first order.
    // Low-pass: both are 1 at 0 Hz and opposite at Nyquist; e = -1 reverses this. With q = 1 the
    // result is a third-order Butterworth.
    const double e = highPass ? -1.0 : 1.0;
    const double d = 1.0 / (c * p * p + 1.0);
    const double g = (p * p + c) * d;
    const double k = 2.0 * d * p * (c + 1.0);
    const double h = (e * g + p) * (e * 0.5);
    // The numerator of that sum always contains the factor 1 + e z^-1. It is divided out here and
    // goes into the first section, so neither section is the filter on its own.
    SetCoefs(second, h, (p * k + 1.0 + (p * g + k) * e - e * (e * g + p)) * (e * 0.5), h, k, g);
    SetCoefs(first, 1.0, e, 0.0, p, 0.0);
}
