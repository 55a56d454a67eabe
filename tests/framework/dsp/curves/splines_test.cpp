// Curve interpolation: Catmull-Rom on values and on a closed polar curve, open uniform
// B-splines, Bezier curves and the four-point natural cubic spline.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/dsp/curves/ZUSplines.h"

namespace
{

ZCPoint2D<float> P(float h, float v)
{
    ZCPoint2D<float> p;
    p.h = h;
    p.v = v;
    return p;
}

TEST(Splines, CatmullRom)
{
    const float ramp[4] = {0, 1, 2, 3};
    const float flat[4] = {5, 5, 5, 5};
    for (double t = 0; t <= 1.0; t += 0.125)
    {
        EXPECT_NEAR(CatmullSpline(ramp, t), t + 1, 1e-6) << t;
        EXPECT_NEAR(CatmullSpline(flat, t), 5, 1e-6) << t;
    }
    const float bump[4] = {0, 1, 4, -2};
    EXPECT_FLOAT_EQ(CatmullSpline(bump, 0), 1);
    EXPECT_FLOAT_EQ(CatmullSpline(bump, 1), 4);

    // A circle of radius 10: angle 0 on the positive v axis, pi/2 towards negative h.
    const ZCPoint2D<float> ring[4] = {P(10, -0.5f), P(10, 0), P(10, 2), P(10, 3)};
    ZCPoint2D<float> at0 = CatmullCirclePoint(ring, 0.0);
    EXPECT_NEAR(at0.h, 0, 1e-6);
    EXPECT_NEAR(at0.v, 10, 1e-6);
    ZCPoint2D<float> at90 = CatmullCirclePoint(ring, M_PI / 2);
    EXPECT_NEAR(at90.h, -10, 1e-5);
    EXPECT_NEAR(at90.v, 0, 1e-5);
    for (double a = 0; a <= 2.0; a += 0.1)
    {
        const ZCPoint2D<float> p = CatmullCirclePoint(ring, a);
        EXPECT_NEAR(std::hypot(p.h, p.v), 10, 1e-4) << a;
    }
    // Radii between the control points follow the Catmull-Rom curve of the radii.
    const ZCPoint2D<float> varying[4] = {P(4, 0), P(6, 1), P(8, 2), P(10, 3)};
    const ZCPoint2D<float> mid = CatmullCirclePoint(varying, 1.5);
    EXPECT_NEAR(std::hypot(mid.h, mid.v), 7, 1e-5);
}

TEST(Splines, BSplineKnotsBlendsAndCurves)
{
    int u[8];
    SplineKnots(u, 4, 3);
    const int expected[8] = {0, 0, 0, 1, 2, 3, 3, 3};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(u[i], expected[i]) << i;

    // The basis functions sum to 1 over the parameter range and vanish at its end.
    for (double v = 0; v < 3.0; v += 0.25)
    {
        double sum = 0;
        for (int k = 0; k <= 4; ++k)
        {
            const double b = SplineBlend(k, 3, u, v);
            EXPECT_GE(b, 0.0);
            sum += b;
        }
        EXPECT_NEAR(sum, 1.0, 1e-12) << v;
    }
    for (int k = 0; k <= 4; ++k)
        EXPECT_EQ(SplineBlend(k, 3, u, 3.0), 0.0);

    const ZCPoint2D<float> control[5] = {P(0, 0), P(1, 2), P(2, -1), P(3, 4), P(4, 0)};
    ZCPoint2D<float> two[2];
    SplineCurve(control, 4, u, 3, two, 2);
    EXPECT_EQ(two[0].h, control[0].h);
    EXPECT_EQ(two[0].v, control[0].v);
    EXPECT_EQ(two[1].h, control[4].h);
    EXPECT_EQ(two[1].v, control[4].v);

    std::vector<ZCPoint2D<float>> curve(31);
    SplineCurve(control, 4, u, 3, curve.data(), 31);
    for (size_t i = 1; i < curve.size(); ++i)
        EXPECT_GT(curve[i].h, curve[i - 1].h); // h is linear in control
    ZCPoint2D<float> p;
    SplinePoint(u, 4, 3, 1.5, control, &p);
    EXPECT_NEAR(p.h, 2.0, 1e-6); // symmetric knots: the middle of the range at the middle control

    // Straight control points give a straight curve.
    const ZCPoint2D<float> line[5] = {P(0, 1), P(1, 3), P(2, 5), P(3, 7), P(4, 9)};
    SplineCurve(line, 4, u, 3, curve.data(), 31);
    for (const auto& q : curve)
        EXPECT_NEAR(q.v, 2 * q.h + 1, 1e-5);

    // No result points: nothing is written.
    ZCPoint2D<float> untouched = P(42, 42);
    SplineCurve(control, 4, u, 3, &untouched, 0);
    EXPECT_EQ(untouched.h, 42);
}

TEST(Splines, NaturalCubicThroughFourPoints)
{
    const ZCPoint2D<float> pts[4] = {P(0, 1), P(1.5f, 3), P(2, -1), P(4, 2)};
    EXPECT_NEAR(NonUniformXDistSpline_RUX(pts, 1.5f), 3, 1e-5);
    EXPECT_NEAR(NonUniformXDistSpline_RUX(pts, 2.0f), -1, 1e-5);
    const ZCPoint2D<float> line[4] = {P(-1, -1), P(0.5f, 2), P(3, 7), P(3.5f, 8)};
    for (float x = 0.5f; x <= 3.0f; x += 0.25f)
        EXPECT_NEAR(NonUniformXDistSpline_RUX(line, x), 2 * x + 1, 1e-4);
    // The interpolant of points on a parabola is smooth and close to it between x1 and x2.
    const ZCPoint2D<float> par[4] = {P(0, 0), P(1, 1), P(2, 4), P(3, 9)};
    EXPECT_NEAR(NonUniformXDistSpline_RUX(par, 1.5f), 2.25f, 0.1);
}

TEST(Splines, Bezier)
{
    const ZCPoint2D<float> c[4] = {P(0, 0), P(1, 3), P(3, 3), P(4, 0)};
    ZCPoint2D<float> b = Bezier(c, 0, 0.7);
    EXPECT_EQ(b.h, 0);
    EXPECT_EQ(b.v, 0);
    b = Bezier(c, 3, 0.0);
    EXPECT_FLOAT_EQ(b.h, 0);
    EXPECT_FLOAT_EQ(b.v, 0);
    b = Bezier(c, 3, 1.0);
    EXPECT_EQ(b.h, 4);
    EXPECT_EQ(b.v, 0);
    b = Bezier(c, -1, 0.5);
    EXPECT_EQ(b.h, 0);
    EXPECT_EQ(b.v, 0);
    // Cubic Bernstein form at 0.5: (P0 + 3 P1 + 3 P2 + P3) / 8.
    b = Bezier(c, 3, 0.5);
    EXPECT_NEAR(b.h, 2.0, 1e-6);
    EXPECT_NEAR(b.v, 18.0 / 8, 1e-6);
    const ZCPoint2D<float> two[2] = {P(1, 1), P(3, 5)};
    b = Bezier(two, 1, 0.25);
    EXPECT_NEAR(b.h, 1.5, 1e-6);
    EXPECT_NEAR(b.v, 2.0, 1e-6);
    // Degree 6: the weights are the binomial ones and sum to 1.
    const ZCPoint2D<float> ones[7] = {P(1, 0), P(1, 0), P(1, 0), P(1, 0), P(1, 0), P(1, 0), P(1, 0)};
    for (double mu = 0.05; mu < 1.0; mu += 0.1)
        EXPECT_NEAR(Bezier(ones, 6, mu).h, 1.0, 1e-6);
}

} // namespace
