// Equaliser section designs: user settings (frequency in Hz, gain in dB, q) into the
// coefficients of one BIQUAD: all-passes, Butterworth and third-order cuts, band-pass and
// band-stop, bells and shelves. Flags count as set when non-zero.
#pragma once

#include "framework/dsp/support/ZUDspBase.h"
#include "framework/dsp/filters/ZefrBiquad.h"

// Second-order Butterworth low-pass (highPass 0) or high-pass, -3.01 dB at freq.
ZEFRA_DSP_API void O2Butterworth(int highPass, double freq, BIQUAD* result, int32_t sampleRate);
// First-order all-pass with -90 degrees at freq.
ZEFRA_DSP_API void Ord1_AP(double freq, BIQUAD* result, int32_t sampleRate);
// Second-order all-pass with -180 degrees at freq; a larger q narrows the phase transition.
ZEFRA_DSP_API void Ord2_AP(double freq, double q, BIQUAD* result, int32_t sampleRate);
// Second-order all-pass with -180 degrees at f0 and -arccos(c) at f1.
ZEFRA_DSP_API void Ord2APPh(double f0, double f1, double c, BIQUAD* result, int32_t sampleRate);
// Peaking section: the gain at freq, half the decibel gain at the lower band edge.
ZEFRA_DSP_API void VXBell(double freq, double gainDb, double q, BIQUAD* result, int32_t sampleRate);
// Peaking section with the gain at freq; mapped designs at 20 dB and maps the result.
ZEFRA_DSP_API void ComputeMitraBiquad(int mapped, double freq, double q, double gainDb, BIQUAD* result,
                                      int32_t sampleRate);
// Band-pass (pass true) or notch centred on freq, bandwidth w/q.
ZEFRA_DSP_API void ComputeMitraBandPS(bool pass, double freq, double q, BIQUAD* result, int32_t sampleRate);
// First-order shelf: gain at 0 Hz (highShelf 0) or at Nyquist.
ZEFRA_DSP_API void Shelv(int mapped, int highShelf, double freq, double gainDb, BIQUAD* result,
                         int32_t sampleRate);
// First-order shelf with half the decibel gain at freq: gain at 0 Hz when lowShelf is set.
ZEFRA_DSP_API void ShelvCf(int lowShelf, double freq, double gainDb, BIQUAD* result, int32_t sampleRate);
// Second-order shelf with half the decibel gain at freq; q sets the damping.
ZEFRA_DSP_API void ResShelv(int lowShelf, double freq, double gainDb, double q, BIQUAD* result,
                            int32_t sampleRate);
// Third-order low-pass (highPass 0) or high-pass as a first-order and a second-order section.
ZEFRA_DSP_API void Ord3_CutFilter(int highPass, double freq, double q, BIQUAD* first, BIQUAD* second,
                                  int32_t sampleRate);
