// Magnitude response curves of BIQUAD cascades for equaliser displays: the frequency axis,
// squared magnitude and phase at an axis point, one section's curve, and the summed curve of a
// cascade updated only for the sections whose coefficients changed.
#pragma once

#include <cstdint>

#include "framework/dsp/support/ZUDspBase.h"
#include "framework/dsp/filters/ZefrBiquad.h"

// A frequency scale: state (0..1000) to frequency in Hz. The plug-in model passes its
// parameter's state-to-real-world conversion here, with the parameter as the context.
typedef double (*ZTAxisScaleFunc)(double state, const void* context);

// Fills n axis points: positions 0..1000, every v = round(level), and for each point's angle w
// z1 = e^(-jw) and z2 = e^(-2jw). Nothing when n is 0 or the scale is missing.
ZEFRA_DSP_API void ZUInit_ZPlain_Axes(uint64_t n, ZCPoint2D<short>* points, ZTAxisScaleFunc scale,
                                      const void* scaleContext, ZefrComplex* z1, ZefrComplex* z2,
                                      uint32_t sampleRate, double level);

// Squared magnitude of the section at one axis point, including 4^shift.
ZEFRA_DSP_API double BiquadSqMag(const ZefrComplex& z1, const ZefrComplex& z2, const BIQUAD& section);
// arg(denominator) - arg(numerator), not unwrapped.
ZEFRA_DSP_API double BiquadPhase(const ZefrComplex& z1, const ZefrComplex& z2, const BIQUAD& section);

// Writes one section's curve into the points' v unless the section's curve is already valid.
ZEFRA_DSP_API void ComputeSingleBiquadCurve(int32_t n, BIQUAD* section, ZCPoint2D<short>* points,
                                            const ZefrComplex* z1, const ZefrComplex* z2, double scale);
// Updates the summed curve in the points' v for every section whose curveValid is 0.
ZEFRA_DSP_API void Compute_Eq_Curve(uint64_t n, uint64_t count, BIQUAD* sections, ZCPoint2D<short>* points,
                                    const ZefrComplex* z1, const ZefrComplex* z2, double scale);
