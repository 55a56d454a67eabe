// Spline and curve interpolation, mostly in single precision as the GUI's points are.
#include "framework/dsp/curves/ZUSplines.h"

#include <cmath>

// Evaluates smooth curves from control points that the caller owns; no state is kept between
// calls. The Catmull-Rom, natural spline and Bezier functions each compute one value or point
// directly. The B-spline functions build on each other: SplineKnots fills the knot array,
// SplineCurve steps a parameter along it, SplinePoint sums the control points for one parameter
// value, and SplineBlend supplies their weights by recursion. The same n and t must be used for
// the knots and for the evaluation.
float CatmullSpline(const float* p, double t)
{
    const float tf = static_cast<float>(t);
    const float t2 = tf * tf;
    const float t3 = t2 * tf;
    // The slope is (p[2] - p[0]) / 2 at t = 0 and (p[3] - p[1]) / 2 at t = 1, so neighbouring
    // segments join without a kink.
    return 0.5f * (2.0f * p[1] + (p[2] - p[0]) * tf + (2.0f * p[0] - 5.0f * p[1] + 4.0f * p[2] - p[3]) * t2 +
                   (-p[0] + 3.0f * p[1] - 3.0f * p[2] + p[3]) * t3);
}

ZCPoint2D<float> CatmullCirclePoint(const ZCPoint2D<float>* c, double angle)
{
    // Angles are not wrapped: angle, c[1].v and c[2].v must lie on the same turn, and the two
    // control angles must differ. The angles of c[0] and c[3] are not read.
    const double t = (angle - c[1].v) / (static_cast<double>(c[2].v) - c[1].v);
    const float k0 = 2.0f * c[1].h;
    const float k1 = c[2].h - c[0].h;
    const float k2 = 2.0f * c[0].h - 5.0f * c[1].h + 4.0f * c[2].h - c[3].h;
    const float k3 = -c[0].h + 3.0f * c[1].h - 3.0f * c[2].h + c[3].h;
    const double r = 0.5 * (k0 + k1 * t + k2 * t * t + k3 * t * t * t);
    ZCPoint2D<float> p;
    p.h = static_cast<float>(-r * std::sin(angle));
    p.v = static_cast<float>(r * std::cos(angle));
    return p;
}

void SplineKnots(int* u, int n, int t)
{
    // For n = 4 and t = 3 the knots are 0 0 0 1 2 3 3 3; the t-fold end knots make the curve start
    // and end on control points.
    for (int j = 0; j <= n + t; ++j)
    {
        if (j < t)
            u[j] = 0;
        else if (j <= n)
            u[j] = j - t + 1;
        else
            u[j] = n - t + 2;
    }
}

double SplineBlend(int k, int t, const int* u, double v)
{
    // The interval is half open, so at the last knot every weight is 0.
    if (t == 1)
        return (u[k] <= v && v < u[k + 1]) ? 1.0 : 0.0;
    // Repeated knots make a denominator zero; that term then counts as 0.
    const bool leftFlat = u[k + t - 1] == u[k];
    const bool rightFlat = u[k + t] == u[k + 1];
    if (leftFlat && rightFlat)
        return 0.0;
    const double b = rightFlat ? 0.0
                               : (u[k + t] - v) / static_cast<double>(u[k + t] - u[k + 1]) *
                                     SplineBlend(k + 1, t - 1, u, v);
    if (leftFlat)
        return b;
    const double a = (v - u[k]) / static_cast<double>(u[k + t - 1] - u[k]) * SplineBlend(k, t - 1, u, v);
    return rightFlat ? a : a + b;
}

void SplinePoint(const int* u, int n, int t, double v, const ZCPoint2D<float>* control,
                 ZCPoint2D<float>* result)
{
    ZCPoint2D<float> p;
    p.h = 0.0f;
    p.v = 0.0f;
    for (int k = 0; k <= n; ++k)
    {
        const float b = static_cast<float>(SplineBlend(k, t, u, v));
        p.h += b * control[k].h;
        p.v += b * control[k].v;
    }
    *result = p;
}

void SplineCurve(const ZCPoint2D<float>* control, int n, const int* u, int t, ZCPoint2D<float>* result, int r)
{
    if (r < 1)
        return;
    const double step = static_cast<double>(n - t + 2) / static_cast<double>(r - 1);
    double v = 0.0;
    for (int i = 0; i < r - 1; ++i)
    {
        SplinePoint(u, n, t, v, control, &result[i]);
        v += step;
    }
    // SplinePoint would give (0, 0) at the last knot, so the end point is copied. With r = 1 this
    // is the only point written.
    result[r - 1] = control[n];
}

float NonUniformXDistSpline_RUX(const ZCPoint2D<float>* p, float x)
{
    const float x0 = p[0].h, x1 = p[1].h, x2 = p[2].h, x3 = p[3].h;
    const float y0 = p[0].v, y1 = p[1].v, y2 = p[2].v, y3 = p[3].v;
    const float h0 = x1 - x0;
    const float h1 = x2 - x1;
    const float h2 = x3 - x2;
    const float s = (y2 - y1) / h1;
    const float c = (y1 - y2) / h1 + (y3 - y2) / h2;
    const float F = ((y0 - y1) / h0 + s) * 6.0f * h1 - 12.0f * (h0 + h1) * c;
    const float Q = h1 * h1 - 4.0f * (h0 + h1) * (h2 + h1);
    // m1 and m2 are the second derivatives at p[1] and p[2], with those at the outer points taken
    // as 0. For increasing h, Q is negative, so the division holds.
    const float m2 = F / Q;
    const float m1 = -2.0f * (h2 + h1) * F / (Q * h1) + 6.0f * c / h1;
    const float d = x - x1;
    const double d3 = static_cast<double>(d) * d * d;
    // This is the cubic between p[1] and p[2]; an x outside that span simply extends it.
    return y1 + (s - h1 * (2.0f * m1 + m2) / 6.0f) * d + (m1 / 2.0f) * d * d +
           static_cast<float>((m2 - m1) / (6.0f * h1) * d3);
}

ZCPoint2D<float> Bezier(const ZCPoint2D<float>* control, int n, double mu)
{
    ZCPoint2D<float> b;
    b.h = 0.0f;
    b.v = 0.0f;
    if (n < 0)
        return b;
    // The loop divides by 1 - mu, which would be 0 / 0 here.
    if (mu == 1.0)
        return control[n];
    double muk = 1.0;
    double munk = std::pow(1.0 - mu, n);
    for (int k = 0; k <= n; ++k)
    {
        int kn = k;
        int nkn = n - k;
        double blend = muk * munk;
        muk *= mu;
        munk /= (1.0 - mu);
        // Multiplies by n! / (k! (n - k)!), alternating factors and divisors to keep intermediate
        // values small; n = 3, k = 1 gives 3 / 2 * 2 * 1 = 3.
        for (int nn = n; nn >= 1; --nn)
        {
            blend *= nn;
            if (kn > 1)
            {
                blend /= kn;
                --kn;
            }
            if (nkn > 1)
            {
                blend /= nkn;
                --nkn;
            }
        }
        const float w = static_cast<float>(blend);
        b.h += control[k].h * w;
        b.v += control[k].v * w;
    }
    return b;
}
