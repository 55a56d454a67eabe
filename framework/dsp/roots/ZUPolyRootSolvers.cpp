// Quartic and cubic factorisation. Roots of complex values are taken in polar form on their
// principal branches; the roots are then paired into real quadratics and the gain follows from
// Vieta's relations.
#include "framework/dsp/roots/ZUPolyRootSolvers.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace
{

typedef std::complex<double> Cx;

double Magnitude(const Cx& z)
{
    return std::sqrt(z.real() * z.real() + z.imag() * z.imag());
}
double Angle(const Cx& z)
{
    return std::atan2(z.imag(), z.real());
}

Cx SqrtP(const Cx& z)
{
    return std::polar(std::sqrt(Magnitude(z)), Angle(z) * 0.5);
}
Cx CbrtP(const Cx& z)
{
    return std::polar(std::pow(Magnitude(z), 0.3333333333333333), Angle(z) / 3.0);
}

bool IsComplexRoot(const Cx& r)
{
    return std::fabs(r.imag()) / Magnitude(r) > 1e-8;
}
// Partners are conjugates (two real roots included): equal real parts and opposite imaginary
// parts to a relative 1e-5 of their size. Comparing real parts alone, relative to the real
// part, would pair 1 + i with 1 + 2i and never pair a purely imaginary pair.
bool Partners(const Cx& a, const Cx& b)
{
    const double tol = 1e-5 * std::max(Magnitude(a), Magnitude(b));
    return std::fabs(a.real() - b.real()) <= tol && std::fabs(a.imag() + b.imag()) <= tol;
}
// A root at the origin: its magnitude, not only its real part (i is not a zero root).
bool IsZeroRoot(const Cx& r)
{
    return Magnitude(r) < 1e-13;
}
bool IsNaNRoot(const Cx& r)
{
    return std::isnan(r.real()) || std::isnan(r.imag());
}

// The real parts of (z - u)(z - w): exact for a conjugate pair or two real roots.
void Factor(const Cx& u, const Cx& w, double* c0, double* c1, double* c2)
{
    *c0 = u.real() * w.real() - u.imag() * w.imag();
    *c1 = -(u.real() + w.real());
    *c2 = 1.0;
}

// Quartic with a triple or quadruple root (Delta0 = Delta1 = 0).
void QuarticDegenerate(double c0, double c1, double c2, double c3, double c4, double* q0, double* q1,
                       double* r0, double* r1)
{
    // The triple root is a root of the second derivative 12 c4 z^2 + 6 c3 z + 2 c2; the other
    // root of it lies half-way to the single root. Take the one that is a root of the quartic.
    const double rad = std::sqrt(3.0) * std::sqrt(std::max(0.0, 3.0 * c3 * c3 - 8.0 * c2 * c4));
    const double la = (-3.0 * c3 - rad) / (12.0 * c4);
    const double lb = (-3.0 * c3 + rad) / (12.0 * c4);
    auto value = [&](double z) { return std::fabs(c0 + z * (c1 + z * (c2 + z * (c3 + z * c4)))); };
    const double L = value(lb) < value(la) ? lb : la;
    const double M = (-3.0 * L * c4 - c3) / c4;
    const double s = std::pow(c0 / c4, 0.25);
    if (c1 == -4.0 * s * s * s * c4 && c2 == 6.0 * s * s * c4 && c3 == -4.0 * s * c4)
    {
        *q0 = *r0 = s * s;
        *q1 = *r1 = -2.0 * s;
        return;
    }
    *q0 = L * L;
    *q1 = -2.0 * L;
    *r0 = M * L;
    *r1 = -L - M;
}

} // namespace

void FourthOrdPolyDecomp(double c0, double c1, double c2, double c3, double c4, double* q0, double* q1,
                         double* q2, double* r0, double* r1, double* r2, double* g)
{
    const double a = c4, b = c3, c = c2, d = c1, e = c0;
    const double d0 = c * c - 3.0 * b * d + 12.0 * a * e;
    const double d1 =
        2.0 * c * c * c - 9.0 * b * c * d + 27.0 * b * b * e + 27.0 * a * d * d - 72.0 * a * c * e;
    const Cx inner = Cx(d1) + SqrtP(Cx(d1 * d1 - 4.0 * d0 * d0 * d0));
    *q2 = 1.0;
    *r2 = 1.0;
    // Only Delta0 = Delta1 = 0 makes the sum vanish; a sum that is merely imaginary (Delta1 = 0
    // with Delta0 > 0, as for z^4 + 1) still has a usable cube root.
    if (Magnitude(inner) <= 1e-65)
    {
        QuarticDegenerate(c0, c1, c2, c3, c4, q0, q1, r0, r1);
        *g = c4;
        return;
    }
    const double p = (8.0 * a * c - 3.0 * b * b) / (8.0 * a * a);
    const double q = (b * b * b - 4.0 * a * b * c + 8.0 * a * a * d) / (8.0 * a * a * a);
    const Cx Q0 = CbrtP(inner * 0.5);
    // Every cube root of the same value gives the same four roots unless S vanishes (as it does
    // for z^4 - 1 with the principal root, where q/S becomes 0/0 or cancellation noise); the
    // largest S is the safe one.
    const Cx unity[3] = {Cx(1.0, 0.0), Cx(-0.5, 0.8660254037844386), Cx(-0.5, -0.8660254037844386)};
    Cx S;
    for (int k = 0; k < 3; ++k)
    {
        const Cx Q = Q0 * unity[k];
        const Cx Sk = 0.5 * SqrtP(-2.0 * p / 3.0 + (Q + d0 / Q) / (3.0 * a));
        if (k == 0 || Magnitude(Sk) > Magnitude(S))
            S = Sk;
    }
    const Cx base = -b / (4.0 * a);
    const Cx ta = 0.5 * SqrtP(-4.0 * S * S - 2.0 * p + q / S);
    const Cx tb = 0.5 * SqrtP(-4.0 * S * S - 2.0 * p - q / S);
    const Cx r[4] = {base - S + ta, base - S - ta, base + S + tb, base + S - tb};
    const Cx &x1 = r[0], &x2 = r[1], &x3 = r[2], &x4 = r[3];

    if (IsComplexRoot(x1))
    {
        if (Partners(x1, x3))
        {
            Factor(x1, x3, q0, q1, q2);
            Factor(x4, x2, r0, r1, r2);
        }
        else if (Partners(x1, x4))
        {
            Factor(x1, x4, q0, q1, q2);
            Factor(x3, x2, r0, r1, r2);
        }
        else
        {
            Factor(x1, x2, q0, q1, q2);
            Factor(x3, x4, r0, r1, r2);
        }
    }
    else if (IsComplexRoot(x3))
    {
        if (Partners(x3, x4))
        {
            Factor(x3, x4, q0, q1, q2);
            Factor(x1, x2, r0, r1, r2);
        }
        else
        {
            Factor(x3, x2, q0, q1, q2);
            Factor(x1, x4, r0, r1, r2);
        }
    }
    else
    {
        Factor(x4, x2, q0, q1, q2);
        Factor(x1, x3, r0, r1, r2);
    }

    // Gain: the lowest coefficient that does not vanish over the matching product of roots. The
    // product is taken in complex arithmetic, since the real parts of a conjugate pair do not
    // multiply to the pair's product.
    int zeros = 0;
    Cx rest = 1.0;
    for (const Cx& x : {x1, x3, x4, x2})
    {
        if (IsZeroRoot(x))
            ++zeros;
        else
            rest *= x;
    }
    switch (zeros)
    {
    case 0:
        *g = c0 / rest.real();
        break;
    case 1:
        *g = -c1 / rest.real();
        break;
    case 2:
        *g = c2 / rest.real();
        break;
    case 3:
        *g = -c3 / rest.real();
        break;
    default:
        *g = c4;
        break;
    }
}

void ThirdOrdPolyDecomp(double c0, double c1, double c2, double c3, double* q0, double* q1, double* q2,
                        double* r0, double* r1, double* r2, double* g)
{
    const double a = c3, b = c2, c = c1, d = c0;
    const double d0 = b * b - 3.0 * a * c;
    const double d1 = 2.0 * b * b * b - 9.0 * a * b * c + 27.0 * a * a * d;
    *q2 = 1.0;
    *r1 = 1.0;
    *r2 = 0.0;

    const Cx disc = SqrtP(Cx(d1 * d1 - 4.0 * d0 * d0 * d0));
    Cx C = CbrtP((Cx(d1) + disc) * 0.5);
    if (Magnitude(C) == 0.0)
        C = CbrtP((Cx(d1) - disc) * 0.5);

    if (Magnitude(C) == 0.0)
    {
        // Delta0 = Delta1 = 0: a triple root, where Cardano's formula would divide 0 by 0.
        const double L = -b / (3.0 * a);
        *q0 = L * L;
        *q1 = -2.0 * L;
        *r0 = -L;
        *g = c3;
    }
    else
    {
        const Cx unity[3] = {Cx(1.0, 0.0), Cx(-0.5, 1.7320508075688772 * 0.5),
                             Cx(-0.5, -1.7320508075688772 * 0.5)};
        Cx x[3];
        for (int k = 0; k < 3; ++k)
        {
            const Cx uc = unity[k] * C;
            x[k] = -(Cx(b) + uc + d0 / uc) / (3.0 * a);
        }
        if (IsNaNRoot(x[0]) || IsNaNRoot(x[1]) || IsNaNRoot(x[2]))
        {
            *q0 = 0.0;
            *q1 = 0.0;
            *r0 = 0.0;
            *g = c3;
        }
        else
        {
            if (Partners(x[0], x[1]))
            {
                *q0 = std::norm(x[0]);
                *q1 = -2.0 * x[0].real();
                *r0 = -x[2].real();
            }
            else if (Partners(x[0], x[2]))
            {
                *q0 = std::norm(x[0]);
                *q1 = -2.0 * x[0].real();
                *r0 = -x[1].real();
            }
            else if (Partners(x[1], x[2]))
            {
                *q0 = std::norm(x[1]);
                *q1 = -2.0 * x[1].real();
                *r0 = -x[0].real();
            }
            else
            {
                double s[3] = {x[0].real(), x[1].real(), x[2].real()};
                std::sort(s, s + 3);
                *q0 = s[0] * s[1];
                *q1 = -(s[0] + s[1]);
                *r0 = -s[2];
            }
            int zeros = 0;
            Cx rest = 1.0;
            for (const Cx& xr : x)
            {
                if (IsZeroRoot(xr))
                    ++zeros;
                else
                    rest *= xr;
            }
            switch (zeros)
            {
            case 0:
                *g = -c0 / rest.real();
                break;
            case 1:
                *g = c1 / rest.real();
                break;
            case 2:
                *g = -c2 / rest.real();
                break;
            default:
                *g = c3;
                break;
            }
        }
    }

    // Inputs with a double or triple root at 0 are factored directly.
    if (c0 == 0.0 && c1 == 0.0)
    {
        *q0 = 0.0;
        *q1 = -0.0;
        *q2 = 1.0;
        *r0 = c2 == 0.0 ? -0.0 : c2 / c3;
        *r1 = 1.0;
        *r2 = 0.0;
        *g = c3;
    }
}
