// 'TDLY' and the shell's delay stage: every main channel delayed by the length in word 0.
#include "peers/shell/dsp/ShellTestDSP.h"
#include "peers/shell/dsp/ShellTestDSPChannels.h"
#include "process/common/ZUProcessMemory.h"

namespace M = ZUProcessMemory;
using namespace ShellTestDSP;

// Runs one ring buffer per main channel inside the states: each input sample is stored at the
// write position and the output is taken the delay length behind it. The channels share one write
// position, so each starts from the same value, and it is stored once after the loop, ready for
// the next block.
ZP_PROCESS_EXPORT void ShellTestDelayProc(ZPAPI_1::ZefraSoundBuf* inputs, int32_t numInputs,
                                          int32_t numSamples, ZPAPI_1::ZefraSoundBuf* outputs,
                                          int32_t numOutputs, int32_t* result, char* coefficients,
                                          char* states, ZPAPI_1::ExternStruct*,
                                          ZPAPI_1::sNativeShellInfo* shellInfo)
{
    if (result != nullptr)
        *result = numSamples;
    if (coefficients == nullptr || states == nullptr || numSamples <= 0)
        return;
    const Channels ch = ChannelsOf(numInputs, numOutputs, shellInfo);
    const float length = M::ReadFloat(coefficients, 4 * kDelayLengthWord);
    // Not-a-number and out-of-range lengths are held to the line.
    const uint32_t delay =
        length >= 0.0f ? (length <= float(kMaxDelay) ? uint32_t(length) : uint32_t(kMaxDelay)) : 0u;
    // kDelayLine is a power of two, so the mask wraps a position: 8191 + 1 gives 0. The line is
    // longer than kMaxDelay, so the oldest sample needed is not yet overwritten.
    constexpr uint32_t mask = uint32_t(kDelayLine) - 1u;
    const uint32_t start = uint32_t(M::ReadInt(states, 0)) & mask;
    float* lines = reinterpret_cast<float*>(states + 8);
    for (int32_t c = 0; c < ch.main; ++c)
    {
        const float* x = inputs[c].fData;
        float* y = outputs[c].fData;
        const intptr_t s = inputs[c].fStride, os = outputs[c].fStride;
        float* line = lines + intptr_t(c) * kDelayLine;
        uint32_t w = start;
        for (int32_t k = 0; k < numSamples; ++k, w = (w + 1u) & mask)
        {
            line[w] = x[k * s]; // written first: a length of 0 reads this sample
            // Unsigned subtraction wraps below zero: w = 10 and delay = 100 read index 8102.
            y[k * os] = line[(w - delay) & mask];
        }
    }
    M::WriteInt(states, 0, int32_t((start + uint32_t(numSamples)) & mask));
}
