// Every section design measured through the squared-magnitude function: the level at its own
// frequency (and at a band edge where it has one), at 0 Hz and at Nyquist; all-passes at every
// frequency; and the higher-order bilinear transforms against each other.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numeric>
#include <functional>
#include <string>
#include <vector>

#include "framework/dsp/filters/ZUBilinearDesigns.h"
#include "framework/dsp/filters/ZUEqSectionDesigns.h"
#include "framework/dsp/filters/ZUFilterPrimitives.h"
#include "framework/dsp/filters/ZUResponseCurves.h"

namespace
{

constexpr int kRate = 48000;
constexpr double kSilent = -1e9; // "no output": expected below -100 dB
constexpr double kAny = 1e9;     // not checked

// Divides by a[0] because BIQUAD has no field for it and implies a leading denominator coefficient
// of 1. a[0] must therefore not be zero. The remaining fields stay zero.
BIQUAD FromArrays(const double* b, const double* a)
{
    BIQUAD s = {};
    s.b0 = b[0] / a[0];
    s.b1 = b[1] / a[0];
    s.b2 = b[2] / a[0];
    s.a1 = a[1] / a[0];
    s.a2 = a[2] / a[0];
    return s;
}

// Sections in series multiply, so their squared magnitudes are multiplied too. The result is
// already a power, hence 10 and not 20 times the logarithm. A true zero of the response gives
// minus infinity.
double CascadeDb(const std::vector<BIQUAD>& cascade, double w)
{
    const ZefrComplex z1 = {std::cos(-w), std::sin(-w)};
    const ZefrComplex z2 = {std::cos(-2 * w), std::sin(-2 * w)};
    double p = 1.0;
    for (const BIQUAD& s : cascade)
        p *= BiquadSqMag(z1, z2, s);
    return 10.0 * std::log10(p);
}

double DbAtHz(const std::vector<BIQUAD>& c, double hz)
{
    // Converts Hz to radians per sample: 24000 Hz becomes pi, and 1000 Hz about 0.131.
    return CascadeDb(c, 2 * M_PI * hz / kRate);
}

// One row of the table: a deferred design and the levels expected from it. The design is a
// callable so that it runs inside the test loop, and it returns a vector so that single sections
// and cascades are measured alike.
struct DesignCase
{
    std::string name;
    std::function<std::vector<BIQUAD>()> design;
    double freq, dbAtFreq;
    double edgeFreq, dbAtEdge; // a second probe (kAny: none)
    double dbAtDc, dbAtNyquist;
};

void ExpectLevel(double got, double want, const std::string& what)
{
    if (want == kAny)
        return;
    // A stop-band level may be minus infinity, which a tolerance check against a finite number
    // cannot accept, so silence is tested with an upper bound.
    if (want == kSilent)
        EXPECT_LT(got, -100.0) << what;
    else
        EXPECT_NEAR(got, want, 1e-3) << what;
}

// Adapts a designer that fills one section through a pointer to the cascade form the table needs.
std::vector<BIQUAD> One(const std::function<void(BIQUAD*)>& f)
{
    BIQUAD s = {};
    s.shift = 0;
    f(&s);
    return {s};
}

// For q = 1 the divisor is (sqrt(1/q^2 + 4) + 1/q) / 2 = 1.618034, which puts the edge near 618
// Hz. The bell has half its dB gain there.
const double kBw = 1000.0 / 1.618034; // VXBell's lower band edge for q = 1
// Half power in dB: 10 * log10(0.5).
const double kButter = -3.0103;

// Row order is name, design, frequency and level, edge and level, then the levels at 0 Hz and at
// Nyquist. The two kinds of "mapped" and plain designs are held to the same targets, so a change
// to either must keep these levels.
std::vector<DesignCase> Cases()
{
    std::vector<DesignCase> c;
    c.push_back({"Butterworth low-pass",
                 [] { return One([](BIQUAD* s) { O2Butterworth(0, 1000, s, kRate); }); }, 1000, kButter, kAny,
                 kAny, 0, kSilent});
    c.push_back({"Butterworth high-pass",
                 [] { return One([](BIQUAD* s) { O2Butterworth(1, 1000, s, kRate); }); }, 1000, kButter, kAny,
                 kAny, kSilent, 0});
    // Close to Nyquist the bilinear transform bends the frequency axis noticeably: without
    // pre-warping, a 10 kHz cutoff would land near 8850 Hz and this level would be missed.
    c.push_back({"Butterworth low-pass at 10 kHz",
                 [] { return One([](BIQUAD* s) { O2Butterworth(0, 10000, s, kRate); }); }, 10000, kButter,
                 kAny, kAny, 0, kSilent});
    c.push_back({"bell +12", [] { return One([](BIQUAD* s) { VXBell(1000, 12, 1, s, kRate); }); }, 1000, 12,
                 kBw, 6, 0, 0});
    c.push_back({"bell -12", [] { return One([](BIQUAD* s) { VXBell(1000, -12, 1, s, kRate); }); }, 1000, -12,
                 kBw, -6, 0, 0});
    // The edge formula with q = 4: (sqrt(0.0625 + 4) + 0.25) / 2 = 1.1328, so the probe sits near
    // 1766 Hz and expects 3 dB, half of the 6 dB peak.
    c.push_back({"bell +6 narrow", [] { return One([](BIQUAD* s) { VXBell(2000, 6, 4, s, kRate); }); }, 2000,
                 6, 2000 / ((std::sqrt(1 / 16.0 + 4) + 0.25) * 0.5), 3, 0, 0});
    c.push_back({"bell 0 dB", [] { return One([](BIQUAD* s) { VXBell(1000, 0, 1, s, kRate); }); }, 1000, 0,
                 kBw, 0, 0, 0});
    c.push_back({"Mitra bell",
                 [] { return One([](BIQUAD* s) { ComputeMitraBiquad(0, 1000, 2, 12, s, kRate); }); }, 1000,
                 12, kAny, kAny, 0, 0});
    c.push_back({"Mitra bell mapped",
                 [] { return One([](BIQUAD* s) { ComputeMitraBiquad(1, 1000, 2, 12, s, kRate); }); }, 1000,
                 12, kAny, kAny, 0, 0});
    c.push_back({"Mitra cut mapped",
                 [] { return One([](BIQUAD* s) { ComputeMitraBiquad(1, 3000, 1, -9, s, kRate); }); }, 3000,
                 -9, kAny, kAny, 0, 0});
    c.push_back({"band-pass",
                 [] { return One([](BIQUAD* s) { ComputeMitraBandPS(true, 1000, 2, s, kRate); }); }, 1000, 0,
                 kAny, kAny, kSilent, kSilent});
    // The same designer with its flag false: the centre becomes a null and both ends pass at 0 dB,
    // the reverse of the row above.
    c.push_back({"band-stop",
                 [] { return One([](BIQUAD* s) { ComputeMitraBandPS(false, 1000, 2, s, kRate); }); }, 1000,
                 kSilent, kAny, kAny, 0, 0});
    // The second argument selects the side, 0 for low and 1 for high. The level at the corner
    // frequency is left unchecked for this designer; only the two ends are.
    c.push_back({"shelf low", [] { return One([](BIQUAD* s) { Shelv(0, 0, 1000, 12, s, kRate); }); }, kAny,
                 kAny, kAny, kAny, 12, 0});
    c.push_back({"shelf high", [] { return One([](BIQUAD* s) { Shelv(0, 1, 1000, 12, s, kRate); }); }, kAny,
                 kAny, kAny, kAny, 0, 12});
    c.push_back({"shelf low mapped", [] { return One([](BIQUAD* s) { Shelv(1, 0, 1000, 12, s, kRate); }); },
                 kAny, kAny, kAny, kAny, 12, 0});
    c.push_back({"shelf high mapped cut",
                 [] { return One([](BIQUAD* s) { Shelv(1, 1, 1000, -8, s, kRate); }); }, kAny, kAny, kAny,
                 kAny, 0, -8});
    // Here the flag runs the other way from Shelv: 1 is the low shelf and 0 the high one. At the
    // given frequency the level is half the gain in dB, 6 of 12.
    c.push_back({"half-gain shelf low", [] { return One([](BIQUAD* s) { ShelvCf(1, 1000, 12, s, kRate); }); },
                 1000, 6, kAny, kAny, 12, 0});
    c.push_back({"half-gain shelf high",
                 [] { return One([](BIQUAD* s) { ShelvCf(0, 1000, 12, s, kRate); }); }, 1000, 6, kAny, kAny,
                 0, 12});
    // The half-gain point holds whatever the resonance: 6 dB with q 0.707 here, and -5 dB with q 2
    // in the next row.
    c.push_back({"resonant shelf low",
                 [] { return One([](BIQUAD* s) { ResShelv(1, 1000, 12, 0.707, s, kRate); }); }, 1000, 6, kAny,
                 kAny, 12, 0});
    c.push_back({"resonant shelf high",
                 [] { return One([](BIQUAD* s) { ResShelv(0, 1000, -10, 2, s, kRate); }); }, 1000, -5, kAny,
                 kAny, 0, -10});
    // An odd order needs two sections. Only their product has the -3.01 dB point, so they are
    // measured together and not one by one.
    c.push_back({"third-order low-pass",
                 []
                 {
                     std::vector<BIQUAD> v(2);
                     Ord3_CutFilter(0, 1000, 1, &v[0], &v[1], kRate);
                     return v;
                 },
                 1000, kButter, kAny, kAny, 0, kSilent});
    c.push_back({"third-order high-pass",
                 []
                 {
                     std::vector<BIQUAD> v(2);
                     Ord3_CutFilter(1, 1000, 1, &v[0], &v[1], kRate);
                     return v;
                 },
                 1000, kButter, kAny, kAny, kSilent, 0});
    // The gain argument is a linear factor, not dB: 4 is about 12.04 dB. The level at Nyquist is
    // slightly above 0 dB, about 0.028 dB, and is checked as such.
    c.push_back({"parametric with Nyquist gain, boost",
                 []
                 {
                     std::vector<BIQUAD> v(1);
                     double b[3], a[3];
                     GQF2biq_digital(4, 1, 1000, kRate, 0, b[0], b[1], b[2], a[0], a[1], a[2]);
                     v[0] = FromArrays(b, a);
                     return v;
                 },
                 1000, 20 * std::log10(4.0), kAny, kAny, 0, 20 * std::log10(1.00326)});
    c.push_back({"parametric with Nyquist gain, cut",
                 []
                 {
                     std::vector<BIQUAD> v(1);
                     double b[3], a[3];
                     GQF2biq_digital(0.25, 1, 1000, kRate, 0, b[0], b[1], b[2], a[0], a[1], a[2]);
                     v[0] = FromArrays(b, a);
                     return v;
                 },
                 1000, 20 * std::log10(0.25), kAny, kAny, 0, kAny});
    // Coefficients are in ascending powers of s, so this is 1 / (1 + s/w) with w = 2 pi 1000. The
    // last argument pre-warps at 1000 Hz, which keeps the half-power point exactly there.
    c.push_back({"first-order bilinear low-pass",
                 []
                 {
                     std::vector<BIQUAD> v(1);
                     const double num[3] = {1, 0, 0};
                     const double den[3] = {1, 1 / (2 * M_PI * 1000), 0};
                     double b[3], a[3];
                     Bilinear_First_Second_Order(num, den, kRate, b[0], b[1], b[2], a[0], a[1], a[2], 1000);
                     v[0] = FromArrays(b, a);
                     return v;
                 },
                 1000, kButter, kAny, kAny, 0, kSilent});
    c.push_back({"second-order bilinear Butterworth, pre-warped",
                 []
                 {
                     std::vector<BIQUAD> v(1);
                     const double w0 = 2 * M_PI * 5000;
                     const double num[3] = {1, 0, 0};
                     // The denominator is 1 + sqrt(2) s/w0 + (s/w0)^2. At s = j w0 the first and
                     // last terms cancel and leave j sqrt(2), hence half power at 5 kHz.
                     const double den[3] = {1, std::sqrt(2.0) / w0, 1 / (w0 * w0)};
                     double b[3], a[3];
                     biq_wrraped(num, den, kRate, b[0], b[1], b[2], a[0], a[1], a[2], 5000);
                     v[0] = FromArrays(b, a);
                     return v;
                 },
                 5000, kButter, kAny, kAny, 0, kSilent});
    // Numerator and denominator both turn into (1 + z^-1)^2, which cancels except at Nyquist.
    // There the response is 0/0, so that level is not checked. The -1 requests no pre-warping.
    c.push_back({"unity through biq_wrraped",
                 []
                 {
                     std::vector<BIQUAD> v(1);
                     const double one[3] = {1, 0, 0};
                     double b[3], a[3];
                     biq_wrraped(one, one, kRate, b[0], b[1], b[2], a[0], a[1], a[2], -1);
                     v[0] = FromArrays(b, a);
                     return v;
                 },
                 3000, 0, kAny, kAny, 0, kAny});
    return c;
}

TEST(DesignResponse, LevelsAtFrequencyDcAndNyquist)
{
    for (const DesignCase& c : Cases())
    {
        const std::vector<BIQUAD> cascade = c.design();
        // The marker must be tested before measuring, since it is also stored as a frequency and
        // 1e9 Hz would be evaluated as an ordinary one.
        if (c.freq != kAny)
            ExpectLevel(DbAtHz(cascade, c.freq), c.dbAtFreq, c.name + " at f");
        if (c.edgeFreq != kAny)
            ExpectLevel(DbAtHz(cascade, c.edgeFreq), c.dbAtEdge, c.name + " at edge");
        ExpectLevel(CascadeDb(cascade, 0.0), c.dbAtDc, c.name + " at 0 Hz");
        ExpectLevel(CascadeDb(cascade, M_PI), c.dbAtNyquist, c.name + " at Nyquist");
    }
}

TEST(DesignResponse, AllPassesHaveUnitMagnitudeEverywhere)
{
    // The sections are copied into the list because s is reused by the next design. The names only
    // identify a failing section.
    std::vector<std::pair<std::string, BIQUAD>> aps;
    BIQUAD s = {};
    Ord1_AP(1000, &s, kRate);
    aps.push_back({"first order", s});
    Ord2_AP(1000, 0.7, &s, kRate);
    aps.push_back({"second order", s});
    Ord2_AP(15000, 5, &s, kRate);
    aps.push_back({"second order high q", s});
    Ord2APPh(2000, 1000, 0.3, &s, kRate);
    aps.push_back({"second order two angles", s});
    // Walks from 0 to pi in steps of pi/97, so the probes do not depend on the design frequencies.
    for (const auto& ap : aps)
        for (double w = 0.0; w <= M_PI; w += M_PI / 97)
            EXPECT_NEAR(CascadeDb({ap.second}, w), 0.0, 1e-9) << ap.first << " at " << w;
}

double PhaseAt(const BIQUAD& s, double hz)
{
    const double w = 2 * M_PI * hz / kRate;
    const ZefrComplex z1 = {std::cos(-w), std::sin(-w)};
    const ZefrComplex z2 = {std::cos(-2 * w), std::sin(-2 * w)};
    return BiquadPhase(z1, z2, s);
}

TEST(DesignResponse, AllPassPhases)
{
    BIQUAD s = {};
    Ord1_AP(1000, &s, kRate);
    // std::remainder folds the phase into -pi to pi, so a result that differs by whole turns still
    // passes.
    EXPECT_NEAR(std::remainder(PhaseAt(s, 1000), 2 * M_PI), M_PI / 2, 1e-9);
    EXPECT_DOUBLE_EQ(s.omega, Translate_Frequency(1000, kRate));
    Ord2_AP(3000, 1, &s, kRate);
    // -pi and pi are the same angle, and rounding decides which one appears, so the absolute value
    // is compared.
    EXPECT_NEAR(std::fabs(std::remainder(PhaseAt(s, 3000), 2 * M_PI)), M_PI, 1e-9);
    // This design fixes the phase at two frequencies: half a turn at 2000 Hz and acos(0.3), about
    // 1.266 radians, at 1000 Hz.
    Ord2APPh(2000, 1000, 0.3, &s, kRate);
    EXPECT_NEAR(std::fabs(std::remainder(PhaseAt(s, 2000), 2 * M_PI)), M_PI, 1e-9);
    EXPECT_NEAR(std::remainder(PhaseAt(s, 1000), 2 * M_PI), std::acos(0.3), 1e-9);
}

TEST(DesignResponse, ZeroGainGivesTheIdentityAndClampedFrequencies)
{
    const std::function<void(BIQUAD*)> zeroGain[] = {
        [](BIQUAD* s) { VXBell(1000, 0, 1, s, kRate); },
        [](BIQUAD* s) { ComputeMitraBiquad(0, 1000, 1, 0, s, kRate); },
        [](BIQUAD* s) { ComputeMitraBiquad(1, 1000, 1, 0, s, kRate); },
        [](BIQUAD* s) { Shelv(1, 1, 1000, 0, s, kRate); },
        [](BIQUAD* s) { ShelvCf(1, 1000, 0, s, kRate); },
        [](BIQUAD* s) { ResShelv(0, 1000, 0, 1, s, kRate); },
    };
    for (const auto& f : zeroGain)
    {
        // The prefilled values separate what is written from what is left alone: the coefficients
        // must change from 3 to the identity, while shift, curveValid and curvePos must keep their
        // 7.
        BIQUAD s = {3, 3, 3, 3, 3, nullptr, 7, 7, 0, 7};
        f(&s);
        EXPECT_EQ(s.b0, 1.0);
        EXPECT_EQ(s.b1, 0.0);
        EXPECT_EQ(s.b2, 0.0);
        EXPECT_EQ(s.a1, 0.0);
        EXPECT_EQ(s.a2, 0.0);
        EXPECT_EQ(s.shift, 7);
        EXPECT_EQ(s.curveValid, 7);
        EXPECT_EQ(s.curvePos, 7);
    }
    BIQUAD s = {};
    // 30 kHz lies above Nyquist. The stored omega is held about 6e-8 below pi, and 24 kHz exactly
    // is held there as well. The second call has zero gain and so shows that omega is stored on
    // the identity path too.
    VXBell(30000, 6, 1, &s, kRate);
    EXPECT_EQ(s.omega, 3.14159259075794);
    ComputeMitraBiquad(0, 24000, 1, 0, &s, kRate);
    EXPECT_EQ(s.omega, 3.14159259075794);
}

TEST(BilinearDesigns, ConvolutionAndTransforms)
{
    const double ones[2] = {1, 1};
    double y[3] = {};
    // (1 + x)(1 + x) = 1 + 2x + x^2: lengths 2 and 2 give 2 + 2 - 1 = 3 results, which the output
    // must have room for.
    convol(ones, 2, ones, 2, y);
    EXPECT_EQ(y[0], 1);
    EXPECT_EQ(y[1], 2);
    EXPECT_EQ(y[2], 1);

    const double one[3] = {1, 0, 0};
    double b0, b1, b2, a0, a1, a2;
    // The common factor (1 + z^-1)^2 is returned as it is, not reduced to 1, so callers get 1, 2,
    // 1 on both sides.
    biq_wrraped(one, one, kRate, b0, b1, b2, a0, a1, a2, 1000);
    EXPECT_DOUBLE_EQ(b0, 1);
    EXPECT_DOUBLE_EQ(b1, 2);
    EXPECT_DOUBLE_EQ(b2, 1);
    EXPECT_DOUBLE_EQ(a0, 1);
    EXPECT_DOUBLE_EQ(a1, 2);
    EXPECT_DOUBLE_EQ(a2, 1);

    double A0, A1, A2, B0, B1, B2;
    // The denominator comes first in both inputs and outputs, the opposite of biq_wrraped. With
    // both s^2 coefficients zero, the z^-2 terms must be exactly zero.
    MultiOrderBilinearTrans(1, 0.001, 0, 1, 0, 0, &A0, &A1, &A2, &B0, &B1, &B2, kRate, 1);
    EXPECT_EQ(A0, 1);
    EXPECT_EQ(A2, 0);
    EXPECT_EQ(B2, 0);
    // s = 2 n T (1 - z^-1)/(1 + z^-1): with n T = fs it is the unwarped transform of biq_wrraped.
    const double num[3] = {1, 0.0002, 1e-8};
    const double den[3] = {1, 0.0003, 2e-8};
    // 12000 * 4 = 48000 gives the product the comparison needs. The results are compared without
    // dividing by a0.
    MultiOrderBilinearTrans(den[0], den[1], den[2], num[0], num[1], num[2], &A0, &A1, &A2, &B0, &B1, &B2,
                            kRate / 4.0, 4);
    biq_wrraped(num, den, kRate, b0, b1, b2, a0, a1, a2, -1);
    EXPECT_NEAR(A1, a1, 1e-12);
    EXPECT_NEAR(A2, a2, 1e-12);
    EXPECT_NEAR(B0, b0, 1e-12);
    EXPECT_NEAR(B1, b1, 1e-12);
    EXPECT_NEAR(B2, b2, 1e-12);
}

TEST(BilinearDesigns, HigherOrderMatchesSecondOrderAndCascades)
{
    const double num[3] = {1, 0.0002, 1e-8};
    const double den[3] = {1, 0.0003, 2e-8};
    // -1 means no pre-warping; the other two pre-warp at a low and a high frequency.
    for (double fc : {-1.0, 1000.0, 9000.0})
    {
        double dn[3], dd[3], b0, b1, b2, a0, a1, a2;
        // Zero means success. The outputs are compared only after that, and the denominator is
        // already normalised to a leading 1.
        ASSERT_EQ(bilin_hi_ord(num, den, kRate, 2, dn, dd, fc), 0);
        biq_wrraped(num, den, kRate, b0, b1, b2, a0, a1, a2, fc);
        EXPECT_NEAR(dn[0], b0, 1e-12);
        EXPECT_NEAR(dn[1], b1, 1e-12);
        EXPECT_NEAR(dn[2], b2, 1e-12);
        EXPECT_EQ(dd[0], 1.0);
        EXPECT_NEAR(dd[1], a1, 1e-12);
        EXPECT_NEAR(dd[2], a2, 1e-12);
    }
    // Ninth order: the transform of a product equals the product of the transforms
    // (1 + s/w)^9 over the numerator 1: a ninth-order low-pass with -27.09 dB at w.
    const double w = 2 * M_PI * 2000;
    double an[10] = {1}, ad[10];
    // Builds C(9, k) step by step: for k = 2, 1 * 9 / 1 = 9 and then 9 * 8 / 2 = 36, so ad[2] = 36
    // / w^2.
    for (int k = 0; k <= 9; ++k)
    {
        double binom = 1;
        for (int i = 0; i < k; ++i)
            binom = binom * (9 - i) / (i + 1);
        ad[k] = binom / std::pow(w, k);
    }
    double dn[10], dd[10];
    ASSERT_EQ(bilin_hi_ord(an, ad, kRate, 9, dn, dd, 2000), 0);
    const double wd = 2 * M_PI * 2000 / kRate;
    std::complex<double> n = 0, d = 0;
    // Evaluates both polynomials at the design frequency directly, since a ninth-order result does
    // not fit the section-based helpers above.
    for (int k = 0; k <= 9; ++k)
    {
        n += dn[k] * std::polar(1.0, -k * wd);
        d += dd[k] * std::polar(1.0, -k * wd);
    }
    EXPECT_NEAR(20 * std::log10(std::abs(n / d)), 9 * 10 * std::log10(0.5), 1e-6);
    // At 0 Hz each z^-k is 1, so the response is the ratio of the coefficient sums. The
    // denominator's large alternating terms cancel to about 2e-6, which magnifies rounding and
    // explains the wider tolerance than for a direct comparison.
    EXPECT_NEAR(std::abs(std::accumulate(dn, dn + 10, 0.0) / std::accumulate(dd, dd + 10, 0.0)), 1.0, 1e-7);
}

TEST(BilinearDesigns, RefusesOrdersOutsideItsStorage)
{
    double num[12], den[12];
    for (int i = 0; i < 12; ++i)
        num[i] = den[i] = 1.0 + i;
    // Together with the ninth-order test above and the first-order call below, these values mark
    // the accepted range as 1 to 9, with 0 and 10 just outside it.
    for (int order : {0, -1, 10, 100})
    {
        double dn[12], dd[12];
        // A refused call must leave both outputs untouched, so they are filled with a marker and
        // checked over their full length.
        for (int i = 0; i < 12; ++i)
            dn[i] = dd[i] = 42.0;
        EXPECT_NE(bilin_hi_ord(num, den, kRate, order, dn, dd, -1), 0) << order;
        for (int i = 0; i < 12; ++i)
        {
            EXPECT_EQ(dn[i], 42.0) << order;
            EXPECT_EQ(dd[i], 42.0) << order;
        }
    }
    double dn[12], dd[12];
    EXPECT_EQ(bilin_hi_ord(num, den, kRate, 1, dn, dd, -1), 0);
}

TEST(BilinearDesigns, LowpassToShelve)
{
    const double fs = 48000;
    for (double fc : {2000.0, 8000.0, 15000.0})
    {
        double b[3], a[3];
        lowpass_to_shelve(fs, fc, b[0], b[1], b[2], a[0], a[1], a[2]);
        EXPECT_EQ(a[0], 1.0);
        const double N = (fs / 2) * (fs / 2);
        // The magnitude of an analogue second-order Butterworth low-pass at fs/2, equal to 1 /
        // sqrt(1 + (24000/fc)^4). For fc = 8000 that is 1 / sqrt(82) = 0.110, or -19.1 dB. The
        // digital section must end at this level at Nyquist, where a plain bilinear low-pass would
        // fall to zero.
        const double g = std::sqrt(std::pow(fc, 4) / (std::pow(fc * fc - N, 2) + 2 * fc * fc * N));
        const BIQUAD s = FromArrays(b, a);
        EXPECT_NEAR(CascadeDb({s}, 0), 0.0, 1e-9) << fc;
        EXPECT_NEAR(CascadeDb({s}, M_PI), 20 * std::log10(g), 1e-6) << fc;
    }
}

} // namespace
