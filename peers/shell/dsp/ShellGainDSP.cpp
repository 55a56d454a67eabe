// 'TGAN': one gain on every main channel.
#include "peers/shell/dsp/ShellTestDSP.h"
#include "peers/shell/dsp/ShellTestDSPChannels.h"
#include "process/common/ZUProcessMemory.h"

// Scales the main channels sample by sample, with the gain worked out once per block from the
// coefficient bank. It keeps nothing between blocks, so a new control value applies in full from
// the first sample of the block that reads it, without a ramp. Side-chain inputs are left out, as
// ChannelsOf takes them off the count.
ZP_PROCESS_EXPORT void ShellTestGainProc(ZPAPI_1::ZefraSoundBuf* inputs, int32_t numInputs,
                                         int32_t numSamples, ZPAPI_1::ZefraSoundBuf* outputs,
                                         int32_t numOutputs, int32_t* result, char* coefficients, char*,
                                         ZPAPI_1::ExternStruct*, ZPAPI_1::sNativeShellInfo* shellInfo)
{
    if (result != nullptr)
        *result = numSamples;
    if (coefficients == nullptr || numSamples <= 0)
        return;
    const ShellTestDSP::Channels ch = ShellTestDSP::ChannelsOf(numInputs, numOutputs, shellInfo);
    // 500 gives 1, 1000 gives +12 dB or about 3.98, 0 gives -12 dB or about 0.25.
    const float gain =
        ShellTestDSP::GainOfValue(ZUProcessMemory::ReadFloat(coefficients, 4 * ShellTestDSP::kGainWord));
    for (int32_t c = 0; c < ch.main; ++c)
    {
        const float* x = inputs[c].fData;
        float* y = outputs[c].fData;
        const intptr_t s = inputs[c].fStride, os = outputs[c].fStride;
        if (s == 1 && os == 1)
            for (int32_t k = 0; k < numSamples; ++k) // the same sample in and out: in place is safe
                y[k] = x[k] * gain;
        else
            for (int32_t k = 0; k < numSamples; ++k)
                y[k * os] = x[k * s] * gain;
    }
}
