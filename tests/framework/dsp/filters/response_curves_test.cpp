// Response curves on a logarithmic axis: the axis itself, single-section curves, and the
// incremental cascade update, which must always equal a recompute from scratch.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "framework/dsp/filters/ZUEqSectionDesigns.h"
#include "framework/dsp/filters/ZUFilterPrimitives.h"
#include "framework/dsp/filters/ZUResponseCurves.h"

namespace
{

// The axis phasors and the section designs must share this rate, or a design frequency would fall
// at the wrong angle.
constexpr int kRate = 48000;

// Maps a position in thousandths to hertz in equal ratios: 0 gives the minimum, 1000 the maximum,
// and 500 about 632 Hz for 20 to 20000. The context must point to two doubles.
double LogScale(double state, const void* context)
{
    const double* range = static_cast<const double*>(context); // {min, max}
    return range[0] * std::pow(range[1] / range[0], state * 0.001);
}

// Parallel arrays with one entry per point: the curve point and its z^-1 and z^-2. They are sized
// before the constructor body hands their storage to the initialiser.
struct Axis
{
    explicit Axis(int n, double level = 0.0) : points(n), z1(n), z2(n)
    {
        ZUInit_ZPlain_Axes(n, points.data(), LogScale, range, z1.data(), z2.data(), kRate, level);
    }
    double range[2] = {20.0, 20000.0};
    std::vector<ZCPoint2D<short>> points;
    std::vector<ZefrComplex> z1, z2;
};

// Where a design frequency lies on the axis, in thousandths.
int32_t PosOf(double hz)
{
    // Inverse of LogScale for the range in Axis, so 20 and the ratio 1000 must change together
    // with that range. 1000 Hz gives 566.
    return static_cast<int32_t>(std::lround(1000.0 * std::log(hz / 20.0) / std::log(1000.0)));
}

TEST(ResponseCurves, AxisIsLogarithmicWithUnitPhasors)
{
    Axis a(201, 3.6);
    EXPECT_EQ(a.points.front().h, 0);
    EXPECT_EQ(a.points.back().h, 1000);
    EXPECT_EQ(a.points[100].h, 500);
    for (size_t k = 0; k < a.points.size(); ++k)
    {
        EXPECT_EQ(a.points[k].v, 4);
        // With 201 points the spacing is 1000 / 200 = 5 thousandths.
        const double w = Translate_Frequency(LogScale(k * 5.0, a.range), kRate);
        EXPECT_NEAR(a.z1[k].re, std::cos(w), 1e-9);
        EXPECT_NEAR(a.z1[k].im, -std::sin(w), 1e-9);
        EXPECT_NEAR(a.z2[k].re, std::cos(2 * w), 1e-9);
        EXPECT_NEAR(a.z2[k].im, -std::sin(2 * w), 1e-9);
    }
    // One point: only position 0.
    Axis one(1);
    EXPECT_EQ(one.points[0].h, 0);
    EXPECT_NEAR(one.z1[0].re, std::cos(Translate_Frequency(20.0, kRate)), 1e-12);
}

TEST(ResponseCurves, SingleSectionCurve)
{
    Axis a(201);
    BIQUAD bell = {};
    VXBell(1000, 12, 1, &bell, kRate);
    // The centre index comes from curvePos and the centre angle from omega, so both must describe
    // the same frequency.
    bell.curvePos = PosOf(1000);
    ComputeSingleBiquadCurve(201, &bell, a.points.data(), a.z1.data(), a.z2.data(), 10.0);
    EXPECT_EQ(bell.curveValid, 1);
    // 200 * 0.566 + 0.5 truncates to 113. That point stands at 565 thousandths, about 991 Hz,
    // which is why the centre is evaluated at omega and not at the axis angle.
    const int c = static_cast<int>(200 * bell.curvePos * 0.001 + 0.5);
    // The centre is evaluated at the section's own angle: the design gain, truncated.
    const ZefrComplex o1 = {std::cos(-bell.omega), std::sin(-bell.omega)};
    const ZefrComplex o2 = {std::cos(-2 * bell.omega), std::sin(-2 * bell.omega)};
    EXPECT_EQ(a.points[c].v, static_cast<short>(std::trunc(10 * std::log10(BiquadSqMag(o1, o2, bell)))));
    // Truncation can turn 11.999 dB into 11, so an exact 12 is not required.
    EXPECT_GE(a.points[c].v, 11);
    for (int i = 0; i < 201; ++i)
    {
        const double db = 10 * std::log10(BiquadSqMag(a.z1[i], a.z2[i], bell));
        if (i != c)
        {
            EXPECT_EQ(a.points[i].v, static_cast<short>(std::trunc(db))) << i;
        }
        EXPECT_EQ(a.points[i].h, static_cast<short>(std::lround(i * 5.0))); // h untouched
    }
    // A valid section is not recomputed.
    a.points[0].v = 99;
    ComputeSingleBiquadCurve(201, &bell, a.points.data(), a.z1.data(), a.z2.data(), 10.0);
    EXPECT_EQ(a.points[0].v, 99);

    // A notch's zero at the centre meets the floor 1e-5 there (-50 dB).
    BIQUAD notch = {};
    ComputeMitraBandPS(false, 1000, 2, &notch, kRate);
    // Places the centre evaluation on the notch's zero; the nearest axis point is slightly off it
    // and would not reach the floor.
    notch.omega = Translate_Frequency(1000, kRate);
    notch.curvePos = PosOf(1000);
    ComputeSingleBiquadCurve(201, &notch, a.points.data(), a.z1.data(), a.z2.data(), 10.0);
    EXPECT_EQ(a.points[c].v, -50);
    // Off the centre the floor is 1e-10: a low-pass reaches below -50 dB but not below -100.
    BIQUAD lp = {};
    O2Butterworth(0, 300, &lp, kRate);
    lp.curvePos = PosOf(300);
    ComputeSingleBiquadCurve(201, &lp, a.points.data(), a.z1.data(), a.z2.data(), 10.0);
    short lowest = 0;
    for (const auto& p : a.points)
        lowest = std::min(lowest, p.v);
    EXPECT_GE(lowest, -100);
    EXPECT_LT(lowest, -50);
}

// Each section borrows a row of curves, so the caller must keep that vector alive and its rows
// unresized while the sections are in use. All rows exist before any pointer is taken.
std::vector<BIQUAD> MakeCascade(int count, std::vector<std::vector<int16_t>>& curves, int n)
{
    std::vector<BIQUAD> eq(count);
    curves.assign(count, std::vector<int16_t>(n, 0));
    for (int s = 0; s < count; ++s)
    {
        eq[s] = BIQUAD{};
        eq[s].curve = curves[s].data();
        eq[s].curveValid = 0;
    }
    return eq;
}

void Design(BIQUAD* s, int kind, double hz, double db, double q)
{
    // Held across the design call and put back, so the section keeps its own storage whatever the
    // design function writes to the struct.
    int16_t* curve = s->curve;
    switch (kind)
    {
    case 0:
        VXBell(hz, db, q, s, kRate);
        break;
    case 1:
        ShelvCf(1, hz, db, s, kRate);
        break;
    case 2:
        ShelvCf(0, hz, db, s, kRate);
        break;
    case 3:
        ComputeMitraBiquad(1, hz, q, db, s, kRate);
        break;
    default:
        ResShelv(kind == 4, hz, db, q, s, kRate);
        break;
    }
    s->curve = curve;
    // A shift left from an earlier design would scale the response by 4 per step.
    s->shift = 0;
    s->omega = Translate_Frequency(hz, kRate);
    s->curvePos = PosOf(hz);
    // Marks the section as changed. Without this the next curve update would keep the contribution
    // of the previous design.
    s->curveValid = 0;
}

// One cascade lives through 200 rounds of changes, and after each round a second one is built from
// the recorded settings and drawn from nothing. Totals are sums of whole-number contributions, so
// the two can be compared exactly, with no tolerance for drift.
TEST(ResponseCurves, IncrementalUpdateEqualsFullRecompute)
{
    const int n = 512;
    const int count = 10;
    // The fixed seed makes a failing round repeatable with the same standard library.
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> logHz(std::log(25.0), std::log(18000.0));
    std::uniform_real_distribution<double> gain(-15.0, 15.0);
    std::uniform_real_distribution<double> q(0.3, 6.0);
    std::uniform_int_distribution<int> kind(0, 5), which(0, count - 1), howMany(1, 4);

    Axis live(n);
    std::vector<std::vector<int16_t>> liveCurves;
    std::vector<BIQUAD> eq = MakeCascade(count, liveCurves, n);
    struct Setting
    {
        int kind;
        double hz, db, q;
    };
    // Records the latest setting of each section, since the fresh cascade has to be rebuilt from
    // the same numbers.
    std::vector<Setting> settings(count);
    for (int s = 0; s < count; ++s)
    {
        settings[s] = {kind(rng), std::exp(logHz(rng)), gain(rng), q(rng)};
        Design(&eq[s], settings[s].kind, settings[s].hz, settings[s].db, settings[s].q);
    }
    Compute_Eq_Curve(n, count, eq.data(), live.points.data(), live.z1.data(), live.z2.data(), 10.0);

    for (int round = 0; round < 200; ++round)
    {
        const int changes = howMany(rng);
        // A section may be picked twice in one round. Its stored curve still holds what was last
        // added to the totals, so that must be taken out once and only the latest design added.
        for (int c = 0; c < changes; ++c)
        {
            const int s = which(rng);
            settings[s] = {kind(rng), std::exp(logHz(rng)), gain(rng), q(rng)};
            // Rounds 0, 17, 34 and so on use 0 dB, where the old contribution must vanish and none
            // replace it.
            if (round % 17 == 0)
                settings[s].db = 0.0; // flat sections too
            Design(&eq[s], settings[s].kind, settings[s].hz, settings[s].db, settings[s].q);
        }
        Compute_Eq_Curve(n, count, eq.data(), live.points.data(), live.z1.data(), live.z2.data(), 10.0);

        Axis fresh(n);
        std::vector<std::vector<int16_t>> freshCurves;
        std::vector<BIQUAD> again = MakeCascade(count, freshCurves, n);
        for (int s = 0; s < count; ++s)
            Design(&again[s], settings[s].kind, settings[s].hz, settings[s].db, settings[s].q);
        Compute_Eq_Curve(n, count, again.data(), fresh.points.data(), fresh.z1.data(), fresh.z2.data(), 10.0);

        for (int j = 0; j < n; ++j)
        {
            ASSERT_EQ(live.points[j].v, fresh.points[j].v) << "round " << round << " point " << j;
            ASSERT_EQ(live.points[j].h, fresh.points[j].h);
        }
        // Comparing each section's stored curve catches errors that cancel out in the total but
        // would surface at a later subtraction.
        for (int s = 0; s < count; ++s)
            ASSERT_EQ(liveCurves[s], freshCurves[s]) << "section " << s;
    }

    // Without changes nothing moves.
    const std::vector<ZCPoint2D<short>> before = live.points;
    // Each section is valid by now, so adding a stored curve a second time would show up as
    // changed totals.
    Compute_Eq_Curve(n, count, eq.data(), live.points.data(), live.z1.data(), live.z2.data(), 10.0);
    for (int j = 0; j < n; ++j)
        EXPECT_EQ(live.points[j].v, before[j].v);
}

TEST(ResponseCurves, CascadeSumsContributionsAndForgetsOldOnes)
{
    const int n = 201;
    Axis a(n, 0.0);
    std::vector<std::vector<int16_t>> curves;
    std::vector<BIQUAD> eq = MakeCascade(2, curves, n);
    Design(&eq[0], 0, 200, 9, 1);
    Design(&eq[1], 0, 5000, -6, 2);
    Compute_Eq_Curve(n, 2, eq.data(), a.points.data(), a.z1.data(), a.z2.data(), 10.0);
    for (int j = 0; j < n; ++j)
        EXPECT_EQ(a.points[j].v, curves[0][j] + curves[1][j]) << j;
    // curvePos is 333 for 200 Hz, so the index is 67.
    const int c0 = static_cast<int>(200 * eq[0].curvePos * 0.001 + 0.5);
    EXPECT_EQ(curves[0][c0], 9);
    EXPECT_EQ(eq[0].curveValid, 1);

    // A section made flat contributes 0 everywhere and its old contribution is gone.
    Design(&eq[0], 0, 200, 0, 1);
    Compute_Eq_Curve(n, 2, eq.data(), a.points.data(), a.z1.data(), a.z2.data(), 10.0);
    for (int j = 0; j < n; ++j)
    {
        EXPECT_EQ(curves[0][j], 0) << j;
        // Section 1 was not redesigned: its stored curve stays and must now make up the whole
        // total.
        EXPECT_EQ(a.points[j].v, curves[1][j]) << j;
    }

    // Centre index clamps to the last point; tenths of a decibel with scale 100.
    Design(&eq[1], 0, 5000, -6, 2);
    // 200 * 1.2 + 0.5 gives index 240, past the last point at 200.
    eq[1].curvePos = 1200;
    // Only section 1 is redrawn at the new scale. Section 0 can stay as it is, because its stored
    // zeros mean the same in decibels and in tenths.
    Compute_Eq_Curve(n, 2, eq.data(), a.points.data(), a.z1.data(), a.z2.data(), 100.0);
    const double atOmega =
        100 *
        std::log10(BiquadSqMag(ZefrComplex{std::cos(-eq[1].omega), std::sin(-eq[1].omega)},
                               ZefrComplex{std::cos(-2 * eq[1].omega), std::sin(-2 * eq[1].omega)}, eq[1]));
    EXPECT_EQ(curves[1][200], static_cast<int16_t>(std::trunc(atOmega)));
    // -6 dB is -60 tenths; the margin of 1 allows for truncation towards zero, such as -59.99 to
    // -59.
    EXPECT_NEAR(curves[1][200], -60, 1);

    // Null points or no sections: nothing happens.
    Compute_Eq_Curve(n, 2, eq.data(), nullptr, a.z1.data(), a.z2.data(), 10.0);
    Compute_Eq_Curve(n, 0, eq.data(), a.points.data(), a.z1.data(), a.z2.data(), 10.0);
}

TEST(ResponseCurves, PhaseOfIdentityIsZeroAndShiftScalesMagnitude)
{
    Axis a(64);
    BIQUAD id = {};
    id.b0 = 1;
    for (int k = 0; k < 64; ++k)
        EXPECT_EQ(BiquadPhase(a.z1[k], a.z2[k], id), 0.0);
    BIQUAD s = {};
    VXBell(1000, 6, 1, &s, kRate);
    s.shift = 0;
    const double plain = BiquadSqMag(a.z1[30], a.z2[30], s);
    s.shift = 3;
    // A shift of 3 is a gain of 8, hence 64 in squared magnitude.
    EXPECT_DOUBLE_EQ(BiquadSqMag(a.z1[30], a.z2[30], s), plain * 64);
    s.shift = 31;
    // 2^62 does not fit in 32 bits, so the scaling has to hold beyond the range of a 32-bit
    // integer.
    EXPECT_DOUBLE_EQ(BiquadSqMag(a.z1[30], a.z2[30], s), plain * std::ldexp(1.0, 62));
}

} // namespace
