// Conversions, all-pass coefficients and section operations: the exact constants, pole fixing
// and numerator normalisation on sections just inside and outside the unit circle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/dsp/filters/ZUFilterPrimitives.h"
#include "framework/dsp/filters/ZUResponseCurves.h"

namespace
{

// Builds a section whose denominator is 1 + a1 z^-1 + a2 z^-2. The other fields, shift and omega
// among them, stay zero, so a test that needs one sets it afterwards.
BIQUAD Section(double b0, double b1, double b2, double a1, double a2)
{
    BIQUAD s = {};
    s.b0 = b0;
    s.b1 = b1;
    s.b2 = b2;
    s.a1 = a1;
    s.a2 = a2;
    return s;
}

// Takes z^-1 and z^-2 on the unit circle at w radians per sample. The section's shift counts too:
// each step multiplies the squared magnitude by 4.
double SqMagAt(const BIQUAD& s, double w)
{
    const ZefrComplex z1 = {std::cos(-w), std::sin(-w)};
    const ZefrComplex z2 = {std::cos(-2 * w), std::sin(-2 * w)};
    return BiquadSqMag(z1, z2, s);
}

TEST(FilterPrimitives, ConversionConstants)
{
    // One millisecond at 48 kHz is 48 samples, so the coefficient is the 48th root of a shortened
    // e^-1. The full-precision constant would move it by about 8e-14, enough to fail the next
    // check.
    EXPECT_NEAR(msToDspCoef(1, 48000), 0.97938218133116, 1e-14);
    EXPECT_DOUBLE_EQ(msToDspCoef(1, 48000), std::pow(0.36787944117, 1.0 / 48.0));
    // Zero or negative time must give 0, not a division by zero or a coefficient above 1.
    EXPECT_EQ(msToDspCoef(0, 48000), 0.0);
    EXPECT_EQ(msToDspCoef(-5, 48000), 0.0);

    EXPECT_EQ(GainTodb(0), -144.0);
    EXPECT_EQ(GainTodb(-1), -144.0);
    // 20 log10(6.31e-8) is about -143.9994, so a gain just above the floor must still be computed,
    // not snapped to -144.
    EXPECT_NEAR(GainTodb(6.31e-8), -143.9994, 1e-4);
    EXPECT_NE(GainTodb(6.31e-8), -144.0);
    EXPECT_DOUBLE_EQ(GainTodb(10.0), 20.0);

    EXPECT_DOUBLE_EQ(dbToGain(-6), std::pow(10.0, -0.3));
    // At the off level the gain is exactly 0; 0.1 dB above it the ordinary conversion applies
    // again.
    EXPECT_EQ(dbToGainWithOff(-60, -60), 0.0);
    EXPECT_DOUBLE_EQ(dbToGainWithOff(-59.9, -60), std::pow(10.0, -59.9 / 20));

    EXPECT_EQ(msToSamples(0.5, 3), 0);
    EXPECT_EQ(msToSamples(10, 44100), 441);
    EXPECT_EQ(msToSamples(-10, 44100), -441);

    // Angles stop about 6.3e-8 short of pi. NaN must land on the same limit, which a test of the
    // form "if above the limit, use the limit" would miss, because that comparison is false for
    // NaN.
    EXPECT_EQ(Translate_Frequency(24000, 48000), 3.14159259075794);
    EXPECT_EQ(Translate_Frequency(30000, 48000), 3.14159259075794);
    EXPECT_EQ(Translate_Frequency(std::numeric_limits<double>::quiet_NaN(), 48000), 3.14159259075794);
    EXPECT_LT(Translate_Frequency(-1000, 48000), 0.0);
    EXPECT_DOUBLE_EQ(Translate_Frequency(12000, 48000), M_PI / 2);
}

TEST(FilterPrimitives, AllpassCoefficients)
{
    EXPECT_NEAR(O1_Allp_90deg(M_PI / 2), 0.0, 1e-12);
    // A -90 degree all-pass has -90 degrees of phase at its angle, and |k| stays within 1.
    for (double w : {0.1, 0.7, 1.3, 2.0, 2.9})
    {
        const double k = O1_Allp_90deg(w);
        EXPECT_LE(std::fabs(k), 1.0);
        // (k + z^-1) / (1 + k z^-1) has magnitude 1 at any angle, so k moves only the phase. With
        // k = 0 it is a plain one-sample delay, which lags 90 degrees at pi/2.
        const BIQUAD ap = Section(k, 1, 0, k, 0);
        const ZefrComplex z1 = {std::cos(-w), std::sin(-w)};
        const ZefrComplex z2 = {std::cos(-2 * w), std::sin(-2 * w)};
        // BiquadPhase counts lag as positive, so -90 degrees reads as +pi/2; remainder drops whole
        // turns first.
        EXPECT_NEAR(std::remainder(BiquadPhase(z1, z2, ap), 2 * M_PI), M_PI / 2, 1e-9) << w;
    }
    EXPECT_DOUBLE_EQ(Ord1_Ph(2.0), (std::sin(2.0) - 1) / std::cos(2.0));
    // The formula checked next is 0/0 when both angles are 0, so this input needs its own result.
    EXPECT_EQ(Ord1Ph2(0.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(Ord1Ph2(1.0, 0.5), (std::cos(0.5) - std::cos(1.0)) / (1 - std::cos(1.5)));
}

TEST(FilterPrimitives, BilinearTransformsMoveThePrototype)
{
    BIQUAD proto = Section(0.3, -0.2, 0.1, 0.4, 0.2);
    BIQUAD out = Section(9, 9, 9, 9, 9);
    // Planted values: the transform must write the coefficients and omega but leave shift and
    // curvePos alone.
    out.shift = 7;
    out.curvePos = 123;
    BiquadBilinear(proto, &out, 12000, 48000); // a quarter of the rate: l = 0
    EXPECT_NEAR(out.b0, proto.b0, 1e-15);
    EXPECT_NEAR(out.b1, proto.b1, 1e-15);
    EXPECT_NEAR(out.b2, proto.b2, 1e-15);
    EXPECT_NEAR(out.a1, proto.a1, 1e-15);
    EXPECT_NEAR(out.a2, proto.a2, 1e-15);
    EXPECT_DOUBLE_EQ(out.omega, M_PI / 2);
    EXPECT_EQ(out.shift, 7);
    EXPECT_EQ(out.curvePos, 123);
    // SqMagAt includes the shift, and 7 would scale its result by 4^7 = 16384.
    out.shift = 0;

    // The prototype's response at pi/2 appears at the target angle.
    BiquadBilinear(proto, &out, 3000, 48000);
    EXPECT_NEAR(SqMagAt(out, out.omega), SqMagAt(proto, M_PI / 2), 1e-12);
    // The pre-warped form moves any prototype angle.
    BiquadBilinearPreWarp(proto, &out, 5000, 48000, 0.1);
    // The last argument is in cycles per sample: the prototype's response at 0.628 rad must turn
    // up at 5000 Hz, about 0.654 rad, while DC stays at DC.
    EXPECT_NEAR(SqMagAt(out, 2 * M_PI * 5000 / 48000), SqMagAt(proto, 2 * M_PI * 0.1), 1e-12);
    EXPECT_NEAR(SqMagAt(out, 0), SqMagAt(proto, 0), 1e-12);
}

TEST(FilterPrimitives, ProductsAndAnalogSections)
{
    BIQUAD r = {};
    // Multiplies (2 + 3 z^-1)(5 + 7 z^-1) and (1 + 0.5 z^-1)(1 - 0.25 z^-1). The 99s sit in
    // second-order terms that must be ignored.
    DoubleOrd1(Section(2, 3, 99, 0.5, 99), Section(5, 7, 99, -0.25, 99), &r);
    EXPECT_EQ(r.b0, 10);
    EXPECT_EQ(r.b1, 2 * 7 + 3 * 5);
    EXPECT_EQ(r.b2, 21);
    EXPECT_EQ(r.a1, 0.25);
    EXPECT_EQ(r.a2, -0.125);

    double num[3], den[3];
    Get_S_Domain_Filter_With_DC_Cutoff_And_Infinty_Gains(2.0, 0.5, 1.0, 0.7, 0.1, num, den);
    // Index 0 is the s^2 term. The denominator is s^2/4 + s + 1, from 1/w^2 and 1/(w * 0.5) with w
    // = 2, so the term-by-term ratios are the gains 0.1, 0.7 and 1.0.
    EXPECT_DOUBLE_EQ(num[0], 0.1 / 4);
    EXPECT_DOUBLE_EQ(num[1], 0.7 / 1.0);
    EXPECT_DOUBLE_EQ(num[2], 1.0);
    EXPECT_DOUBLE_EQ(den[0], 0.25);
    EXPECT_DOUBLE_EQ(den[1], 1.0);
    EXPECT_DOUBLE_EQ(den[2], 1.0);
}

struct StabilityCase
{
    const char* what;
    double r1, r2;     // real poles in
    // A pole r with magnitude above hi becomes 1/r, and one strictly between lo and hi is pulled
    // to lo. Only one rule applies to a pole: 1.001 becomes 0.999 and is not pulled on to 0.99.
    double lo, hi;     // limits
    double out1, out2; // poles expected
};

TEST(FilterPrimitives, FixBiquadStabilityMovesRealPoles)
{
    const StabilityCase cases[] = {
        {"pole outside reflected", 0.5, 2.0, 0.99, 1.0, 0.5, 0.5},
        {"negative pole outside reflected", -0.5, -2.0, 0.99, 1.0, -0.5, -0.5},
        {"pole just outside reflected", 0.2, 1.001, 0.99, 1.0, 0.2, 1 / 1.001},
        {"pole just inside pulled to the limit", 0.2, 0.995, 0.99, 1.0, 0.2, 0.99},
        {"negative pole just inside pulled", -0.995, 0.3, 0.99, 1.0, -0.99, 0.3},
        {"poles well inside untouched", 0.5, 0.9, 0.99, 1.0, 0.5, 0.9},
        {"pole on the unit circle untouched", 0.5, 1.0, 0.99, 1.0, 0.5, 1.0},
        {"pole on the lower limit untouched", 0.99, 0.1, 0.99, 1.0, 0.99, 0.1},
        {"both poles outside", 1.25, 4.0, 0.99, 1.0, 0.8, 0.25},
    };
    for (const auto& c : cases)
    {
        // The poles are the roots of z^2 + a1 z + a2. For 0.5 and 2.0 that is a1 = -2.5, a2 = 1,
        // which must become -1 and 0.25.
        double a1 = -(c.r1 + c.r2);
        double a2 = c.r1 * c.r2;
        FixBiquadStability(&a1, &a2, c.lo, c.hi);
        EXPECT_NEAR(a1, -(c.out1 + c.out2), 1e-12) << c.what;
        EXPECT_NEAR(a2, c.out1 * c.out2, 1e-12) << c.what;
    }
    // A complex pair is left alone, even outside the unit circle.
    double a1 = 0.0, a2 = 1.2;
    FixBiquadStability(&a1, &a2, 0.99, 1.0);
    EXPECT_EQ(a1, 0.0);
    EXPECT_EQ(a2, 1.2);
    // The discriminant 1 - 1.2 is negative, so this pair is complex as well, this time inside the
    // circle.
    a1 = -1.0;
    a2 = 0.3;
    FixBiquadStability(&a1, &a2, 0.99, 1.0);
    EXPECT_EQ(a1, -1.0);
    EXPECT_EQ(a2, 0.3);
}

TEST(FilterPrimitives, NormaliseKeepsTheResponseAndBoundsTheNumerator)
{
    struct Case
    {
        double b0, b1, b2;
        // Halvings needed to bring the largest numerator magnitude down to 2 or less. Exactly 2
        // needs none; -4.5 needs two (-2.25, -1.125); 1000 needs nine, as 1000/256 is still 3.9.
        int shift;
    } cases[] = {{3, 0, 0, 1},    {2, 0, 0, 0},       {1.99, -2, 0.5, 0}, {0, 2.0001, 0, 1},
                 {0, 0, -4.5, 2}, {0.1, 0.2, 0.1, 0}, {-1000, 10, 3, 9}};
    for (const auto& c : cases)
    {
        BIQUAD s = Section(c.b0, c.b1, c.b2, -1.2, 0.5);
        // A stale shift must be replaced, not added to. The reference section keeps shift 0, so
        // the responses agree only if the new shift makes up for the halving.
        s.shift = 5;
        const BIQUAD before = Section(c.b0, c.b1, c.b2, -1.2, 0.5);
        EXPECT_EQ(Normalise_EqSec(&s), c.shift) << c.b0 << " " << c.b1 << " " << c.b2;
        EXPECT_EQ(s.shift, c.shift);
        EXPECT_LE(std::max({std::fabs(s.b0), std::fabs(s.b1), std::fabs(s.b2)}), 2.0);
        EXPECT_EQ(s.a1, -1.2);
        EXPECT_EQ(s.a2, 0.5);
        for (double w : {0.0, 0.3, 1.5, M_PI})
            EXPECT_NEAR(SqMagAt(s, w), SqMagAt(before, w), 1e-9 * SqMagAt(before, w)) << w;
    }
    BIQUAD s3 = Section(3, 0, 0, 0, 0);
    Normalise_EqSec(&s3);
    EXPECT_EQ(s3.b0, 1.5);

    BIQUAD cascade[3] = {};
    cascade[0].shift = 1;
    cascade[1].shift = 2;
    cascade[2].shift = 3;
    // The shifts add up to 6 and are capped at the second argument; a count of zero or less gives
    // 0.
    EXPECT_EQ(TotalShifts(3, 4, cascade), 4);
    EXPECT_EQ(TotalShifts(2, 10, cascade), 3);
    EXPECT_EQ(TotalShifts(0, 10, cascade), 0);
    EXPECT_EQ(TotalShifts(-2, 10, cascade), 0);
}

TEST(FilterPrimitives, GainStages)
{
    struct FloatCase
    {
        float in, out;
        int count;
    } fcases[] = {{1.0f, 0.5f, 1},    {2.0f, 0.5f, 2},  {-1.0f, -0.5f, 1},
                  {0.25f, 0.125f, 1}, {3.0f, 0.75f, 2}, {-2.0f, -1.0f, 1}};
    for (const auto& c : fcases)
    {
        float g = c.in;
        int32_t n = -1;
        // The gain is halved at least once, then until it is below 1, so 2.0 goes to 1.0 and on to
        // 0.5. The comparison is signed: -2.0 stops at -1.0 after one step.
        gainToGainStage(&g, &n);
        EXPECT_EQ(g, c.out) << c.in;
        EXPECT_EQ(n, c.count) << c.in;
    }
    struct DbCase
    {
        double dB, out;
        int count;
    } dcases[] = {{20.0, 0.625, 4}, {0.0, 0.5, 1}, {40.0, 0.78125, 7}, {-6.0, 0.5 * std::pow(10.0, -0.3), 1}};
    // 20 dB is a gain of 10, halved four times to 0.625; 40 dB is 100, and 100/128 = 0.78125.
    for (const auto& c : dcases)
    {
        double v = c.dB;
        int16_t n = -1;
        dbToGainStage(&v, &n);
        EXPECT_NEAR(v, c.out, 1e-12) << c.dB;
        EXPECT_EQ(n, c.count) << c.dB;
    }
    // An infinite gain must not halve forever.
    float inf = std::numeric_limits<float>::infinity();
    int32_t n = 0;
    gainToGainStage(&inf, &n);
    // 10^(1e6 / 20) overflows a double, so this path meets infinity too.
    double huge = 1e6;
    int16_t m = 0;
    dbToGainStage(&huge, &m);
    // No result is checked here: returning from both calls is the test.
    SUCCEED();
}

} // namespace
