// The second-order section record and the complex value shared by every filter design,
// response curve and section operation of the DSP math library.
#pragma once

#include <cstdint>

// One second-order section: H(z) = 2^shift * (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
// A first-order section has b2 = a2 = 0. A cascade is a plain array of sections.
struct BIQUAD
{
    double b0;
    double b1;
    double b2;
    double a1;
    double a2;
    int16_t* curve;     // caller-owned: the section's last contribution to a response curve
    int16_t curveValid; // non-zero while curve matches the coefficients; whoever changes them clears it
    int16_t shift;      // 0..31: the stored numerator is the true one divided by 2^shift
    double omega;       // design frequency in radians per sample (at most pi)
    int32_t curvePos;   // design frequency on the response axis, in thousandths of its length
};

struct ZefrComplex
{
    double re;
    double im;
};
