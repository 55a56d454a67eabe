// Quartic and cubic factorisation: the polynomial rebuilt from the gain and the two factors must
// equal the input, for distinct, complex, repeated and zero roots and the degenerate branches.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "framework/dsp/roots/ZUPolyRootSolvers.h"

namespace
{

// Ascending coefficients of a product of polynomials.
std::vector<double> Mul(const std::vector<double>& a, const std::vector<double>& b)
{
    // The product of lengths m and n has m + n - 1 coefficients, so neither input may be empty.
    // Ascending order makes the index the power: {-1, 1} times {-2, 1} gives {2, -3, 1}, which is
    // z^2 - 3z + 2.
    std::vector<double> r(a.size() + b.size() - 1, 0.0);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            r[i + j] += a[i] * b[j];
    return r;
}

std::vector<double> FromFactors(double gain, const std::vector<std::vector<double>>& factors)
{
    // The gain is the starting polynomial of degree 0, so it multiplies each coefficient once, and
    // an empty list of factors returns just the gain.
    std::vector<double> p = {gain};
    for (const auto& f : factors)
        p = Mul(p, f);
    return p;
}

void ExpectSame(const std::vector<double>& want, const std::vector<double>& got, const std::string& what,
                double rel = 1e-9)
{
    // The tolerance is relative to the largest coefficient, not to each one. For z^4 + 1 the three
    // zero coefficients would otherwise have to be rebuilt exactly.
    double scale = 0;
    for (double c : want)
        scale = std::max(scale, std::fabs(c));
    // Asserts, because the loop below indexes got by the length of want.
    ASSERT_EQ(want.size(), got.size()) << what;
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], rel * scale) << what << ", coefficient " << i;
}

struct QuarticCase
{
    std::string name;
    std::vector<double> poly; // ascending, five coefficients
};

// Quadratic factors with complex roots are written out: {2, -2, 1} has roots 1 +- i, {5, -2, 1}
// has 1 +- 2i and {13, 4, 1} has -2 +- 3i. The last coefficient is non-zero in each case, as it is
// the gain the solver has to return.
std::vector<QuarticCase> Quartics()
{
    return {
        {"four real roots", FromFactors(1, {{-1, 1}, {-2, 1}, {-3, 1}, {-4, 1}})},
        {"conjugate pair and two reals", FromFactors(1, {{2, -2, 1}, {-3, 1}, {-5, 1}})},
        {"two conjugate pairs", FromFactors(2.5, {{2, -2, 1}, {13, 4, 1}})},
        {"two pairs with equal real parts", FromFactors(1, {{2, -2, 1}, {5, -2, 1}})},
        {"quadruple root", {16, -32, 24, -8, 1}},
        {"quadruple negative root", FromFactors(3, {{2, 1}, {2, 1}, {2, 1}, {2, 1}})},
        {"triple root below the single one", FromFactors(1, {{-1, 1}, {-1, 1}, {-1, 1}, {-3, 1}})},
        {"triple root above the single one", FromFactors(-2, {{-3, 1}, {-3, 1}, {-3, 1}, {-1, 1}})},
        {"z^4 + 1", {1, 0, 0, 0, 1}},
        {"z^4 - 1", {-1, 0, 0, 0, 1}},
        {"biquadratic", FromFactors(1, {{-1, 0, 1}, {-4, 0, 1}})},
        {"one zero root", FromFactors(1.5, {{0, 1}, {-1, 1}, {-2, 1}, {3, 1}})},
        {"two zero roots", FromFactors(1, {{0, 0, 1}, {2, -2, 1}})},
        {"three zero roots", FromFactors(4, {{0, 0, 0, 1}, {-2, 1}})},
        {"double pair", FromFactors(1, {{-1, 1}, {-1, 1}, {-5, 1}, {-5, 1}})},
        {"filter denominator", FromFactors(1, {{0.81, -1.6, 1}, {0.36, -0.9, 1}})},
    };
}

TEST(PolyRootSolvers, QuarticRebuildsTheInput)
{
    for (const QuarticCase& c : Quartics())
    {
        const auto& p = c.poly;
        double q0, q1, q2, r0, r1, r2, g;
        FourthOrdPolyDecomp(p[0], p[1], p[2], p[3], p[4], &q0, &q1, &q2, &r0, &r1, &r2, &g);
        // Both factors are exactly monic, and the leading coefficient is handed back separately as
        // the gain. Without that rule the split between gain and factors would be ambiguous.
        EXPECT_EQ(q2, 1.0) << c.name;
        EXPECT_EQ(r2, 1.0) << c.name;
        EXPECT_NEAR(g, p[4], 1e-9 * std::fabs(p[4])) << c.name;
        // The rebuilt product is compared, not the roots, so it does not matter which roots share
        // a factor. The tolerance is wider than the default because repeated roots are very
        // sensitive: a relative error e in the coefficients can move a quadruple root by about the
        // fourth root of e.
        ExpectSame(p, FromFactors(g, {{q0, q1, q2}, {r0, r1, r2}}), c.name, 1e-7);
    }
}

TEST(PolyRootSolvers, QuarticFactorsHoldThePairs)
{
    // (z^2 - 2z + 2)(z - 3)(z - 5): the conjugate pair stays together.
    const auto p = FromFactors(1, {{2, -2, 1}, {-3, 1}, {-5, 1}});
    double q0, q1, q2, r0, r1, r2, g;
    FourthOrdPolyDecomp(p[0], p[1], p[2], p[3], p[4], &q0, &q1, &q2, &r0, &r1, &r2, &g);
    // The order of the two factors is not taken for granted here. Sorting by constant term puts
    // {2, -2} before {15, -8}, the latter being (z - 3)(z - 5).
    std::array<std::array<double, 2>, 2> f = {{{q0, q1}, {r0, r1}}};
    std::sort(f.begin(), f.end());
    EXPECT_NEAR(f[0][0], 2, 1e-9);
    EXPECT_NEAR(f[0][1], -2, 1e-9);
    EXPECT_NEAR(f[1][0], 15, 1e-9);
    EXPECT_NEAR(f[1][1], -8, 1e-9);
    EXPECT_NEAR(g, 1, 1e-9);

    // (z - 2)^4 takes the degenerate branch: both factors (z - 2)^2.
    FourthOrdPolyDecomp(16, -32, 24, -8, 1, &q0, &q1, &q2, &r0, &r1, &r2, &g);
    // Exact comparison: these coefficients are small integers, and so are the expected factors.
    EXPECT_EQ(q0, 4);
    EXPECT_EQ(q1, -4);
    EXPECT_EQ(r0, 4);
    EXPECT_EQ(r1, -4);
    EXPECT_EQ(g, 1);

    // (z - 1)^3 (z - 3): factors (z - 1)^2 and (z - 1)(z - 3).
    FourthOrdPolyDecomp(3, -10, 12, -6, 1, &q0, &q1, &q2, &r0, &r1, &r2, &g);
    // No sorting this time: the test fixes that q takes the double root and r the remaining pair,
    // 1 and 3, with (z - 1)(z - 3) = z^2 - 4z + 3.
    EXPECT_NEAR(q0, 1, 1e-12);
    EXPECT_NEAR(q1, -2, 1e-12);
    EXPECT_NEAR(r0, 3, 1e-12);
    EXPECT_NEAR(r1, -4, 1e-12);
}

struct CubicCase
{
    std::string name;
    std::vector<double> poly; // ascending, four coefficients
};

TEST(PolyRootSolvers, CubicRebuildsTheInput)
{
    // The first case is 2(z^3 - 1), and the cases with zero roots have vanishing low coefficients,
    // so they reach the branches where the degree effectively drops.
    const std::vector<CubicCase> cases = {
        {"real and complex pair", {-2, 0, 0, 2}},
        {"three real roots", FromFactors(1, {{-1, 1}, {-2, 1}, {-3, 1}})},
        {"three real roots, negative gain", FromFactors(-0.5, {{4, 1}, {-0.5, 1}, {-7, 1}})},
        {"double root", FromFactors(1, {{-1, 1}, {-1, 1}, {-3, 1}})},
        {"one zero root", FromFactors(2, {{0, 1}, {-1, 1}, {-2, 1}})},
        {"zero root and pair", FromFactors(1, {{0, 1}, {5, 2, 1}})},
        {"double zero root", {0, 0, 3, 1.5}},
        {"triple zero root", {0, 0, 0, 7}},
        {"triple root away from zero", FromFactors(2, {{-2, 1}, {-2, 1}, {-2, 1}})},
        {"filter denominator", FromFactors(1, {{-0.7, 1}, {0.64, -1.2, 1}})},
    };
    for (const CubicCase& c : cases)
    {
        const auto& p = c.poly;
        double q0, q1, q2, r0, r1, r2, g;
        ThirdOrdPolyDecomp(p[0], p[1], p[2], p[3], &q0, &q1, &q2, &r0, &r1, &r2, &g);
        EXPECT_EQ(q2, 1.0) << c.name;
        // The linear factor comes back in the same three slots as a quadratic, r0 + r1 z + r2 z^2,
        // with r1 = 1 and r2 = 0, so callers can treat both factors alike.
        EXPECT_EQ(r1, 1.0) << c.name;
        EXPECT_EQ(r2, 0.0) << c.name;
        EXPECT_NEAR(g, p[3], 1e-9 * std::fabs(p[3])) << c.name;
        // r2 is left out of the product: a third entry, even 0, would give five coefficients and
        // fail the size check.
        ExpectSame(p, FromFactors(g, {{q0, q1, q2}, {r0, r1}}), c.name, 1e-7);
    }
}

// Filter-like polynomials: random real roots and conjugate pairs inside and around the unit
// circle, in every mix the factorisation has to pair.
TEST(PolyRootSolvers, RandomFactorisationsRebuild)
{
    // The seed is fixed, so the case number in a failure message leads back to the same
    // polynomial. The lambdas below draw from this one generator, and adding or moving a draw
    // changes the cases after it.
    std::mt19937 rng(7321);
    std::uniform_real_distribution<double> radius(0.05, 1.5), angle(0.05, 3.1), real(-2.0, 2.0);
    std::uniform_real_distribution<double> gain(0.2, 4.0);
    auto pair = [&]()
    {
        // A root r e^(+-ia) gives z^2 - 2r cos(a) z + r^2. The angle stays clear of 0 and pi, so
        // the pair is truly complex and does not collapse into a double real root.
        const double r = radius(rng), a = angle(rng);
        return std::vector<double>{r * r, -2 * r * std::cos(a), 1};
    };
    auto lin = [&]() { return std::vector<double>{-real(rng), 1}; };
    for (int i = 0; i < 300; ++i)
    {
        // The sign follows i % 2 and the root mix i % 3, so each of the three mixes meets both
        // signs, 50 times each.
        const double g = (i % 2 ? -1 : 1) * gain(rng);
        std::vector<std::vector<double>> f;
        switch (i % 3)
        {
        case 0:
            f = {pair(), pair()};
            break;
        case 1:
            f = {pair(), lin(), lin()};
            break;
        default:
            f = {lin(), lin(), lin(), lin()};
            break;
        }
        const auto p = FromFactors(g, f);
        double q0, q1, q2, r0, r1, r2, gq;
        FourthOrdPolyDecomp(p[0], p[1], p[2], p[3], p[4], &q0, &q1, &q2, &r0, &r1, &r2, &gq);
        // Looser than in the fixed cases, since random roots can fall close together and lose
        // accuracy in the factorisation.
        ExpectSame(p, FromFactors(gq, {{q0, q1, q2}, {r0, r1, r2}}), "quartic " + std::to_string(i), 1e-6);

        // Odd i gives a pair and a real root, even i three real roots. The gain's sign follows the
        // same parity, so the pairs come with negative gains and the three real roots with
        // positive ones.
        const auto c = FromFactors(g, i % 2 ? std::vector<std::vector<double>>{pair(), lin()}
                                            : std::vector<std::vector<double>>{lin(), lin(), lin()});
        ThirdOrdPolyDecomp(c[0], c[1], c[2], c[3], &q0, &q1, &q2, &r0, &r1, &r2, &gq);
        ExpectSame(c, FromFactors(gq, {{q0, q1, q2}, {r0, r1}}), "cubic " + std::to_string(i), 1e-6);
    }
}

TEST(PolyRootSolvers, CubicFactorShapes)
{
    double q0, q1, q2, r0, r1, r2, g;
    // 2 (z - 1)(z^2 + z + 1): quadratic z^2 + z + 1, linear z - 1.
    ThirdOrdPolyDecomp(-2, 0, 0, 2, &q0, &q1, &q2, &r0, &r1, &r2, &g);
    // 2z^3 - 2 has the real root 1 and the complex cube roots of unity; the latter can only go
    // together into the quadratic z^2 + z + 1.
    EXPECT_NEAR(q0, 1, 1e-12);
    EXPECT_NEAR(q1, 1, 1e-12);
    EXPECT_NEAR(r0, -1, 1e-12);
    EXPECT_NEAR(g, 2, 1e-12);
    // Roots 1, 2, 3: the quadratic from the two smallest.
    ThirdOrdPolyDecomp(-6, 11, -6, 1, &q0, &q1, &q2, &r0, &r1, &r2, &g);
    // (z - 1)(z - 2) = z^2 - 3z + 2 leaves z - 3 as the linear factor. Another grouping would
    // rebuild the input just as well, so only this test fixes the choice.
    EXPECT_NEAR(q0, 2, 1e-9);
    EXPECT_NEAR(q1, -3, 1e-9);
    EXPECT_NEAR(r0, -3, 1e-9);
    // c3 z^3 + c2 z^2: z^2 times (z + c2/c3).
    ThirdOrdPolyDecomp(0, 0, 3, 1.5, &q0, &q1, &q2, &r0, &r1, &r2, &g);
    EXPECT_EQ(q0, 0);
    EXPECT_EQ(q1, 0);
    // 0 and -0 compare equal, so the check above cannot see the sign. This one pins the negative
    // zero, which a change in the order of arithmetic could turn into a positive one.
    EXPECT_TRUE(std::signbit(q1));
    // c2 / c3 = 3 / 1.5 = 2, so the remaining root is -2.
    EXPECT_EQ(r0, 2);
    EXPECT_EQ(g, 1.5);
    ThirdOrdPolyDecomp(0, 0, 0, 7, &q0, &q1, &q2, &r0, &r1, &r2, &g);
    EXPECT_EQ(r0, 0);
    // The triple zero root also leaves a negative zero, this time in the linear factor, and again
    // only signbit can tell.
    EXPECT_TRUE(std::signbit(r0));
    EXPECT_EQ(g, 7);
}

} // namespace
