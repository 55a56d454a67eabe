// Digital sections from analog prototypes through the bilinear transform, optionally pre-warped
// at a frequency (fc = -1 asks for none), a parametric section with a prescribed gain at
// Nyquist, and a shelf that matches a low-pass's attenuation at Nyquist. Analog arrays are in
// ascending powers of s, digital ones in ascending powers of z^-1 with a0 = 1.
#pragma once

#include "framework/dsp/support/ZUDspBase.h"

// Parametric peaking section of linear gain G at f0; the fifth value is not used.
ZEFRA_DSP_API void GQF2biq_digital(double G, double q, double f0, double fs, double unused, double& b0,
                                   double& b1, double& b2, double& a0, double& a1, double& a2);
// y[i] = sum of x[k] * h[i - k]; y holds nx + nh - 1 values.
ZEFRA_DSP_API void convol(const double* x, int nx, const double* h, int nh, double* y);
// Plain bilinear transform with s = 2 n T (1 - z^-1)/(1 + z^-1).
ZEFRA_DSP_API void MultiOrderBilinearTrans(double a0, double a1, double a2, double b0, double b1, double b2,
                                           double* A0, double* A1, double* A2, double* B0, double* B1,
                                           double* B2, double T, int n);
// First-order transform pre-warped at fc (no special value for fc).
ZEFRA_DSP_API void Bilinear_First_Order(const double* num, const double* den, double* dnum, double* dden,
                                        double fs, double fc);
// Second-order transform pre-warped at fc, or plain when fc is -1.
ZEFRA_DSP_API void biq_wrraped(const double* num, const double* den, double fs, double& b0, double& b1,
                               double& b2, double& a0, double& a1, double& a2, double fc);
// The first-order transform when both s^2 coefficients vanish, else the second-order one.
ZEFRA_DSP_API void Bilinear_First_Second_Order(const double* num, const double* den, double fs, double& b0,
                                               double& b1, double& b2, double& a0, double& a1, double& a2,
                                               double fc);

constexpr int kBilinMaxOrder = 9;
// Transform of order 1 to 9 (n + 1 values per array), pre-warped at fc or plain when fc is -1.
// Returns eFMWrongParameters and leaves the outputs untouched for any other order.
ZEFRA_DSP_API zxZefraV9_7::ZTErr bilin_hi_ord(const double* num, const double* den, double fs, int order,
                                              double* dnum, double* dden, double fc);
// Shelf that is 1 at 0 Hz and tends to the analog Butterworth low-pass's gain at Nyquist.
ZEFRA_DSP_API void lowpass_to_shelve(double fs, double fc, double& b0, double& b1, double& b2, double& a0,
                                     double& a1, double& a2);
