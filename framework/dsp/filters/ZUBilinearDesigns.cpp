// Bilinear-transform designs on plain coefficient arrays.
#include "framework/dsp/filters/ZUBilinearDesigns.h"

#include <cmath>

namespace
{

// Computes digital filter coefficients by replacing s with K (1 - z^-1)/(1 + z^-1) and dividing by
// the leading denominator term. PrewarpK supplies K to the second-order and the high-order
// transform, while the first-order one works with an equivalent factor.
// Bilinear_First_Second_Order chooses between first and second order, and lowpass_to_shelve builds
// an analog shelf and passes it to biq_wrraped. The parametric section is instead solved directly
// from its gains at 0 Hz, the peak and Nyquist. No function keeps state, and results go to the
// caller's variables.
constexpr double kPi14 = 3.14159265358979;    // the parametric design's pi
constexpr double kTwoPi14 = 6.28318530717958; // the pre-warping designs' 2*pi

double PrewarpK(double fs, double fc)
{
    if (fc == -1.0)
        return 2.0 * fs;
    const double w = kTwoPi14 * fc;
    // This K makes the digital response at fc equal the analog one there. For fs = 48000 and fc =
    // 12000 the tangent is 1, so K is about 75398 instead of the plain 96000. Towards fc = 0 it
    // approaches 2 fs, but fc must not be 0 itself, as that is 0 / 0.
    return w / std::tan(w / fs * 0.5);
}

} // namespace

void GQF2biq_digital(double G, double q, double f0, double fs, double /*unused*/, double& b0, double& b1,
                     double& b2, double& a0, double& a1, double& a2)
{
    const double N = (fs * 0.5) * (fs * 0.5);
    // q scales the bandwidth here, so a larger q gives a wider peak.
    const double df = q * f0 / std::sqrt(G);
    const double nf = N - f0 * f0;
    // G1 is the gain the analog peak has at fs / 2; the digital section is made to reach the same
    // value there.
    const double G1 = std::sqrt((nf * nf + G * G * df * df * N) / (nf * nf + df * df * N));
    // The squared gain at the band edges is the geometric mean of the squared peak and Nyquist
    // gains.
    const double GB2 = G * G1;
    const double G2 = G * G;
    const double F00 = std::fabs(GB2 - 1.0);
    const double F11 = std::fabs(GB2 - G1 * G1);
    const double F01 = std::fabs(GB2 - G1);
    const double G00 = std::fabs(G2 - 1.0);
    const double G11 = std::fabs(G2 - G1 * G1);
    const double G01 = std::fabs(G2 - G1);
    const double F = std::fabs(G2 - GB2);
    const double tw = std::tan(f0 * kPi14 * 2.0 / fs * 0.5);
    // G must differ from 1, since G11 / G00 would then be 0 / 0.
    const double W2 = std::sqrt(G11 / G00) * tw * tw;
    const double dw = 2.0 * kPi14 * (df / std::sqrt((GB2 - 1.0) / (G2 - GB2))) / fs;
    const double DW = (1.0 + std::sqrt(F00 / F11) * W2) * std::tan(dw * 0.5);
    const double C = F11 * DW * DW - 2.0 * W2 * (F01 - std::sqrt(F00 * F11));
    const double D = 2.0 * W2 * (G01 - std::sqrt(G00 * G11));
    const double A = std::sqrt((C + D) / F);
    const double B = std::sqrt((G2 * C + GB2 * D) / F);
    const double S = 1.0 + W2 + A;
    // At z = 1 the numerator and denominator both sum to 4 W2 / S, giving gain 1 at 0 Hz; at z =
    // -1 they give 4 G1 / S over 4 / S, hence G1 at Nyquist. Changing the sign of one term breaks
    // both.
    b0 = (G1 + W2 + B) / S;
    b1 = -2.0 * (G1 - W2) / S;
    b2 = (G1 - B + W2) / S;
    a0 = 1.0;
    a1 = -2.0 * (1.0 - W2) / S;
    a2 = (1.0 + W2 - A) / S;
}

void convol(const double* x, int nx, const double* h, int nh, double* y)
{
    if (nx <= 0 || nh <= 0)
        return;
    // y must not overlap x or h, because both are read again after earlier results have been
    // stored. {1, 1} with {1, -1} gives {1, 0, -1}.
    for (int i = 0; i < nx + nh - 1; ++i)
    {
        double sum = 0.0;
        for (int k = 0; k < nx; ++k)
        {
            const int j = i - k;
            if (j >= 0 && j < nh)
                sum += x[k] * h[j];
        }
        y[i] = sum;
    }
}

void MultiOrderBilinearTrans(double a0, double a1, double a2, double b0, double b1, double b2, double* A0,
                             double* A1, double* A2, double* B0, double* B1, double* B2, double T, int n)
{
    const double h = n * T;
    const double k = 2.0 * h;
    // With no s^2 terms the second-order formulas would add a factor 1 + z^-1 to numerator and
    // denominator, a pole and a zero at z = -1 that only cancel on paper. This branch gives the
    // true first-order section.
    if (std::fabs(a2) < 1e-17 && std::fabs(b2) < 1e-17)
    {
        const double P = a0 + k * a1;
        *A1 = (a0 - k * a1) / P;
        *B0 = (b0 + k * b1) / P;
        *B1 = (b0 - k * b1) / P;
        *A0 = 1.0;
        *A2 = 0.0;
        *B2 = 0.0;
        return;
    }
    const double k2 = 4.0 * h * h;
    const double P = a0 + k * a1 + k2 * a2;
    *A1 = (2.0 * a0 - 2.0 * k2 * a2) / P;
    *A2 = (a0 - k * a1 + k2 * a2) / P;
    *B0 = (b0 + k * b1 + k2 * b2) / P;
    *B1 = (2.0 * b0 - 2.0 * k2 * b2) / P;
    *B2 = (b0 - k * b1 + k2 * b2) / P;
    *A0 = 1.0;
}

void Bilinear_First_Order(const double* num, const double* den, double* dnum, double* dden, double fs,
                          double fc)
{
    const double pi = 3.141592653589793;
    // kp equals 2 / K for the K of PrewarpK, so the ratios below agree with the other transforms.
    // tan(x) / x is even, so fc = -1 acts as pre-warping at 1 Hz, which at audio rates is nearly
    // the plain transform.
    const double kp = std::tan(pi * fc / fs) / (pi * fc);
    const double n0 = kp * num[0] + 2.0 * num[1];
    const double n1 = kp * num[0] - 2.0 * num[1];
    const double d0 = kp * den[0] + 2.0 * den[1];
    const double d1 = kp * den[0] - 2.0 * den[1];
    dnum[0] = n0 / d0;
    dnum[1] = n1 / d0;
    dnum[2] = 0.0;
    dden[0] = d0 / d0;
    dden[1] = d1 / d0;
    dden[2] = 0.0;
}

void biq_wrraped(const double* num, const double* den, double fs, double& b0, double& b1, double& b2,
                 double& a0, double& a1, double& a2, double fc)
{
    const double K = PrewarpK(fs, fc);
    const double K2 = K * K;
    // Numerator and denominator are both multiplied by (1 + z^-1)^2, which leaves plain
    // polynomials in z^-1.
    const double n0 = num[0] + K * num[1] + K2 * num[2];
    const double n1 = 2.0 * num[0] - 2.0 * K2 * num[2];
    const double n2 = num[0] - K * num[1] + K2 * num[2];
    const double d0 = den[0] + K * den[1] + K2 * den[2];
    const double d1 = 2.0 * den[0] - 2.0 * K2 * den[2];
    const double d2 = den[0] - K * den[1] + K2 * den[2];
    b0 = n0 / d0;
    b1 = n1 / d0;
    b2 = n2 / d0;
    a0 = d0 / d0;
    a1 = d1 / d0;
    a2 = d2 / d0;
}

void Bilinear_First_Second_Order(const double* num, const double* den, double fs, double& b0, double& b1,
                                 double& b2, double& a0, double& a1, double& a2, double fc)
{
    // The limit is absolute, so the scaling of the arrays matters: an s^2 coefficient of 1 / w^2
    // at 20 kHz is about 6.3e-11, well above it.
    if (std::fabs(num[2]) < 1e-17 && std::fabs(den[2]) < 1e-17)
    {
        double dn[3];
        double dd[3];
        Bilinear_First_Order(num, den, dn, dd, fs, fc);
        b0 = dn[0];
        b1 = dn[1];
        b2 = dn[2];
        a0 = dd[0];
        a1 = dd[1];
        a2 = dd[2];
        return;
    }
    biq_wrraped(num, den, fs, b0, b1, b2, a0, a1, a2, fc);
}

zxZefraV9_7::ZTErr bilin_hi_ord(const double* num, const double* den, double fs, int order, double* dnum,
                                double* dden, double fc)
{
    using namespace zxZefraV9_7;
    // The working rows hold 10 coefficients each: (1 + z^-1)^j and (1 - z^-1)^j for j <= 9.
    if (order < 1 || order > kBilinMaxOrder)
        return eFMWrongParameters;
    constexpr int kRow = kBilinMaxOrder + 1;
    const int n = order;
    const double K = PrewarpK(fs, fc);

    double plus[kRow][kRow] = {};
    double minus[kRow][kRow] = {};
    plus[0][0] = 1.0;
    // Builds Pascal's triangle: row 2 is 1 2 1, and its counterpart in minus is 1 -2 1.
    for (int j = 1; j <= n; ++j)
    {
        plus[j][0] = 1.0;
        for (int i = 1; i <= j; ++i)
            plus[j][i] = plus[j - 1][i - 1] + (i < j ? plus[j - 1][i] : 0.0);
    }
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= j; ++i)
            minus[j][i] = (i % 2 == 0) ? plus[j][i] : -plus[j][i];

    double outNum[kRow] = {};
    double outDen[kRow] = {};
    // Needs no initial values, as each convol call fills the n + 1 entries read afterwards.
    double term[kRow];
    double kPow = 1.0;
    for (int k = 0; k <= n; ++k)
    {
        // P_k = K^k (1 - z^-1)^k (1 + z^-1)^(n - k), n + 1 coefficients.
        convol(minus[k], k + 1, plus[n - k], n - k + 1, term);
        for (int i = 0; i <= n; ++i)
        {
            outNum[i] += num[k] * kPow * term[i];
            outDen[i] += den[k] * kPow * term[i];
        }
        kPow *= K;
    }
    // Outputs are written only after the sums are complete, so dnum and dden may be the input
    // arrays themselves.
    const double d0 = outDen[0];
    for (int i = 0; i <= n; ++i)
    {
        dnum[i] = outNum[i] / d0;
        dden[i] = outDen[i] / d0;
    }
    return eNoErr;
}

void lowpass_to_shelve(double fs, double fc, double& b0, double& b1, double& b2, double& a0, double& a1,
                       double& a2)
{
    const double N = (fs * 0.5) * (fs * 0.5);
    const double fc2 = fc * fc;
    const double fc4 = fc2 * fc2;
    // The denominator equals fc^4 + N^2, so g is the magnitude of a second-order Butterworth
    // low-pass at Nyquist. For fs = 48000 and fc = 12000 g is about 0.2425 and fp about 15950.
    const double g = std::sqrt(fc4 / ((fc2 - N) * (fc2 - N) + 2.0 * fc2 * N));
    const double fp = std::sqrt(std::sqrt(fc4 * (1.0 / g - 1.0)));
    const double wp = 6.283185307179586 * fp;
    // fc has to lie above 500, so that qp is positive and the denominator's poles stay in the left
    // half-plane.
    const double qp = fc * 0.55 / (fc - 500.0);
    const double g4 = std::sqrt(std::sqrt(g));
    // At s = 0 the ratio is 1; for s towards infinity, which the transform places at Nyquist, it
    // is sqrt(g) / (1 / sqrt(g)) = g.
    const double num[3] = {wp * wp, g4 * wp / qp, std::sqrt(g)};
    const double den[3] = {wp * wp, wp / (qp * g4), 1.0 / std::sqrt(g)};
    biq_wrraped(num, den, fs, b0, b1, b2, a0, a1, a2, fp);
}
