// Conversions between decibels, gain, milliseconds, samples and angular frequency, and the
// primitive operations on second-order sections that the designs and plug-in algorithms use.
#pragma once

#include "framework/dsp/support/ZUDspBase.h"
#include "framework/dsp/filters/ZefrBiquad.h"

// The angle just under Nyquist that every design uses for f/fs >= 0.49999999 (2*pi*0.49999999).
constexpr double kZefrNyquistAngle = 3.14159259075794;

ZEFRA_DSP_API double dbToGain(double dB);
// -144 for gains below 6.31e-8 (zero and negative gains included).
ZEFRA_DSP_API double GainTodb(double gain);
// dbToGain(dB) above the threshold, 0 at or below it.
ZEFRA_DSP_API double dbToGainWithOff(double dB, double offThresholdDb);
ZEFRA_DSP_API int32_t msToSamples(double ms, double sampleRate);
// Pole of a one-pole smoother with a time constant of ms: 0.36787944117^(1/n), n in samples.
ZEFRA_DSP_API double msToDspCoef(double ms, double sampleRate);
// 2*pi*f/fs, clamped just under Nyquist; negative ratios pass unclamped.
ZEFRA_DSP_API double Translate_Frequency(double freq, int32_t sampleRate);

// First-order all-pass coefficients, for (k + z^-1) / (1 + k z^-1).
ZEFRA_DSP_API double O1_Allp_90deg(double w);
ZEFRA_DSP_API double Ord1_Ph(double w);
ZEFRA_DSP_API double Ord1Ph2(double targetAngle, double prototypeAngle);

// Moves a prototype designed at a quarter of the sample rate to freq.
ZEFRA_DSP_API void BiquadBilinear(BIQUAD prototype, BIQUAD* result, double freq, int32_t sampleRate);
// Moves a prototype designed at protoFraction * fs to freq.
ZEFRA_DSP_API void BiquadBilinearPreWarp(BIQUAD prototype, BIQUAD* result, double freq, int32_t sampleRate,
                                         double protoFraction);
// Product of two first-order sections.
ZEFRA_DSP_API void DoubleOrd1(BIQUAD first, BIQUAD second, BIQUAD* result);
// Analog section in descending powers of s with the given gains at DC, at w0 and at infinity.
ZEFRA_DSP_API void Get_S_Domain_Filter_With_DC_Cutoff_And_Infinty_Gains(double w0, double q, double gainDC,
                                                                        double gainCutoff, double gainInf,
                                                                        double* num, double* den);
// Reflects real poles beyond upperLimit and pulls real poles between the limits to lowerLimit.
ZEFRA_DSP_API void FixBiquadStability(double* a1, double* a2, double lowerLimit, double upperLimit);
// Scales the numerator to magnitudes of at most 2 and stores the halvings in shift.
ZEFRA_DSP_API int16_t Normalise_EqSec(BIQUAD* section);
ZEFRA_DSP_API int TotalShifts(int count, int maximum, const BIQUAD* sections);
// Splits a gain into a fraction and a count of halvings, in place.
ZEFRA_DSP_API void gainToGainStage(float* gain, int32_t* count);
ZEFRA_DSP_API void dbToGainStage(double* dBInGainOut, int16_t* count);
