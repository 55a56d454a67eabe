// The process library of the plug-in shell's stock plug-ins (EQ, compressor, gate, look-ahead
// limiter, delay, gain): for each a design function, run on the control side, that turns the
// control values and the rack's rate into the coefficient bank, and a process function in the common
// process form that reads only that bank (and its states), mono or stereo, safe in place.
#pragma once

#include "peers/shell/process/ShellDesignFunction.h"
#include "process/api/ZPProcessAPI.h"

#include <stdint.h>
#include <type_traits>

namespace ShellStockDSP
{

// EQ: eight sections at fixed places, in this order: high-pass, low shelf, bells 1 to 4, high shelf,
// low-pass. Controls: high-pass Freq and On, low shelf Freq, Gain and On, per bell Freq, Gain, Q and
// On, high shelf Freq, Gain and On, low-pass Freq and On. Bank: word 0 the mask of the sections that
// run (bit s for section s), then five floats per section: b0 b1 b2 a1 a2 (the numerator scaled by
// its 2^shift). States: two floats per section and channel (transposed direct form II).
constexpr int32_t kEQSections = 8;
constexpr int32_t kEQControls = 26;
constexpr int32_t kEQCoefficientWords = 1 + 5 * kEQSections;
constexpr int32_t kEQStateWords = 2 * kEQSections * 2;

// Compressor (Threshold dB, Ratio n:1, Knee dB, Attack ms, Release ms, Make-up dB), the channels
// linked: one detector on the louder channel. Bank: threshold dB, 1 - 1/ratio, knee width dB,
// attack and release coefficients per sample, make-up dB. States: the envelope.
constexpr int32_t kCompressorControls = 6;
constexpr int32_t kCompressorCoefficientWords = 6;
constexpr int32_t kCompressorStateWords = 1;

// Gate (Threshold dB, Range dB, Attack ms, Hold ms, Release ms), linked. Bank: the threshold as a
// level, the closed gain, the attack and release coefficients per sample, the hold in samples.
// States: the gain, the hold samples left.
constexpr int32_t kGateControls = 5;
constexpr int32_t kGateCoefficientWords = 5;
constexpr int32_t kGateStateWords = 2;

// Look-ahead limiter (Ceiling dB, Release ms), linked. The signal is kLimiterLookAhead samples late
// (its latency); the gain for a sample is never above what keeps it under the ceiling. Bank: the
// ceiling as a level, the release coefficient per sample. States: the position, a started mark, the
// released gain, a spare word, the running sum (a double), the two channels' signal lines, the line
// of released gains and the line of their window minima.
constexpr int32_t kLimiterControls = 2;
constexpr int32_t kLimiterCoefficientWords = 2;
constexpr int32_t kLimiterLookAhead = 64;
constexpr int32_t kLimiterWindow = kLimiterLookAhead + 1;
constexpr int32_t kLimiterStateWords = 6 + 4 * kLimiterWindow;

// Delay (Time ms, up to kMaxDelayMs at the rack's rate). Bank: the delay in samples. States: the
// write position, then a line per channel.
constexpr int32_t kDelayControls = 1;
constexpr int32_t kDelayCoefficientWords = 1;
constexpr float kMaxDelayMs = 500.0f;
constexpr int32_t kDelayLine = 131072; // above 500 ms at 192 kHz, a power of two
constexpr int32_t kDelayStateWords = 1 + 2 * kDelayLine;

// Gain (Gain dB, Invert). Bank: the factor, negative when inverted.
constexpr int32_t kGainControls = 2;
constexpr int32_t kGainCoefficientWords = 1;

// The coefficient of a one-pole follower with a time constant of ms at the rate: 1 for 0 ms.
float FollowerCoefficient(float ms, int32_t sampleRate);

} // namespace ShellStockDSP

#define SHELL_STOCK_EXPORT extern "C" __attribute__((visibility("default")))
#define SHELL_STOCK_PROCESS(name)                                                                            \
    SHELL_STOCK_EXPORT void name(ZPAPI_1::ZefraSoundBuf* inputs, int32_t numInputs, int32_t numSamples,      \
                                 ZPAPI_1::ZefraSoundBuf* outputs, int32_t numOutputs, int32_t* result,       \
                                 char* coefficients, char* states, ZPAPI_1::ExternStruct* externs,           \
                                 ZPAPI_1::sNativeShellInfo* shellInfo)
#define SHELL_STOCK_DESIGN(name)                                                                             \
    SHELL_STOCK_EXPORT int32_t name(const float* values, int32_t numValues, int32_t sampleRate,              \
                                    uint32_t* bank, int32_t numWords)

SHELL_STOCK_PROCESS(ShellStockEQProc);
SHELL_STOCK_DESIGN(ShellStockEQDesign);
SHELL_STOCK_PROCESS(ShellStockCompressorProc);
SHELL_STOCK_DESIGN(ShellStockCompressorDesign);
SHELL_STOCK_PROCESS(ShellStockGateProc);
SHELL_STOCK_DESIGN(ShellStockGateDesign);
SHELL_STOCK_PROCESS(ShellStockLimiterProc);
SHELL_STOCK_DESIGN(ShellStockLimiterDesign);
SHELL_STOCK_PROCESS(ShellStockDelayProc);
SHELL_STOCK_DESIGN(ShellStockDelayDesign);
SHELL_STOCK_PROCESS(ShellStockGainProc);
SHELL_STOCK_DESIGN(ShellStockGainDesign);

// Each design has the form the catalogue binds.
static_assert(std::is_same<decltype(&ShellStockEQDesign), ZTShellDesignFunc>::value &&
                  std::is_same<decltype(&ShellStockCompressorDesign), ZTShellDesignFunc>::value &&
                  std::is_same<decltype(&ShellStockGateDesign), ZTShellDesignFunc>::value &&
                  std::is_same<decltype(&ShellStockLimiterDesign), ZTShellDesignFunc>::value &&
                  std::is_same<decltype(&ShellStockDelayDesign), ZTShellDesignFunc>::value &&
                  std::is_same<decltype(&ShellStockGainDesign), ZTShellDesignFunc>::value,
              "design form");
