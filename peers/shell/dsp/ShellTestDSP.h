// The process library of the plug-in shell's test plug-ins: gain, delay and compressor in the
// common process form, each safe in place. A slot's coefficient bank holds its control values as
// floats, in the order of the plug-in's controls; the layouts below are the words each one reads.
#pragma once

#include "process/api/ZPProcessAPI.h"

#include <math.h>
#include <stdint.h>

namespace ShellTestDSP
{

// Channels each routine runs; further ones pass through untouched.
constexpr int32_t kMaxChannels = 2;

// 'TGAN': word 0 the "Gain" control, dB = (v - 500) * 12 / 500.
constexpr int32_t kGainWord = 0;

// 'TDLY' (and the shell's delay stage): word 0 the length in samples, 0 to kMaxDelay. States: the
// write position, then one line of kDelayLine samples per channel.
constexpr int32_t kDelayLengthWord = 0;
constexpr int32_t kMaxDelay = 4096;
constexpr int32_t kDelayLine = 8192;
constexpr int32_t kDelayStateWords = 2 + kMaxChannels * kDelayLine;

// 'TCMP': words of its controls; the others are not read by the processing. Times are in
// milliseconds at a nominal 48 kHz. The look-ahead delays the signal by kLookAhead samples.
constexpr int32_t kCompThresholdWord = 0; // dB
constexpr int32_t kCompRatioWord = 1;     // n:1, at least 1
constexpr int32_t kCompAttackWord = 2;    // ms, 0 follows at once
constexpr int32_t kCompReleaseWord = 3;   // ms
constexpr int32_t kCompKneeWord = 4;      // 0 hard, 1 medium (6 dB), 2 soft (12 dB)
constexpr int32_t kCompMakeupWord = 5;    // dB
constexpr int32_t kLookAhead = 32;
constexpr int32_t kCompStateWords = 2 + kMaxChannels * kLookAhead; // position, envelope, lines
constexpr float kNominalRate = 48000.0f;

// The gain of a shell gain value, (v - 500) * 12 / 500 dB: 500 is exactly 1.
inline float GainOfValue(float value)
{
    const double dB = (double(value) - 500.0) * 12.0 / 500.0;
    return dB == 0.0 ? 1.0f : float(exp(dB * (2.302585092994045684 / 20.0))); // 10^(dB / 20)
}

} // namespace ShellTestDSP

ZP_PROCESS_EXPORT void ShellTestGainProc(ZPAPI_1::ZefraSoundBuf* inputs, int32_t numInputs,
                                         int32_t numSamples, ZPAPI_1::ZefraSoundBuf* outputs,
                                         int32_t numOutputs, int32_t* result, char* coefficients,
                                         char* states, ZPAPI_1::ExternStruct* externs,
                                         ZPAPI_1::sNativeShellInfo* shellInfo);
ZP_PROCESS_EXPORT void ShellTestDelayProc(ZPAPI_1::ZefraSoundBuf* inputs, int32_t numInputs,
                                          int32_t numSamples, ZPAPI_1::ZefraSoundBuf* outputs,
                                          int32_t numOutputs, int32_t* result, char* coefficients,
                                          char* states, ZPAPI_1::ExternStruct* externs,
                                          ZPAPI_1::sNativeShellInfo* shellInfo);
ZP_PROCESS_EXPORT void ShellTestCompressorProc(ZPAPI_1::ZefraSoundBuf* inputs, int32_t numInputs,
                                               int32_t numSamples, ZPAPI_1::ZefraSoundBuf* outputs,
                                               int32_t numOutputs, int32_t* result, char* coefficients,
                                               char* states, ZPAPI_1::ExternStruct* externs,
                                               ZPAPI_1::sNativeShellInfo* shellInfo);
