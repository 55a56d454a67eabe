// Factorisation of real quartics and cubics into a gain and real factors of degree at most two,
// the form in which a higher-order filter polynomial becomes second-order sections. Closed
// forms (the general quartic solution, Cardano) in complex arithmetic; no iteration.
#pragma once

#include "framework/dsp/support/ZUDspBase.h"

// c0 + c1 z + ... + c4 z^4 = g (q0 + q1 z + q2 z^2)(r0 + r1 z + r2 z^2), q2 = r2 = 1; c4 != 0.
ZEFRA_DSP_API void FourthOrdPolyDecomp(double c0, double c1, double c2, double c3, double c4, double* q0,
                                       double* q1, double* q2, double* r0, double* r1, double* r2, double* g);
// c0 + c1 z + c2 z^2 + c3 z^3 = g (q0 + q1 z + q2 z^2)(r0 + r1 z + r2 z^2), q2 = 1, r1 = 1,
// r2 = 0; c3 != 0.
ZEFRA_DSP_API void ThirdOrdPolyDecomp(double c0, double c1, double c2, double c3, double* q0, double* q1,
                                      double* q2, double* r0, double* r1, double* r2, double* g);
