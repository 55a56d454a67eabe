// A gain process library: output c = input c times the gain in coefficient word 0 (a float).
#include "process/api/ZPProcessAPI.h"

using namespace ZPAPI_1;

ZP_PROCESS_EXPORT void GainProcess(ZefraSoundBuf* inputs, int32_t numInputs, int32_t numSamples,
                                   ZefraSoundBuf* outputs, int32_t numOutputs, int32_t* result,
                                   char* coefficients, char*, ExternStruct*, sNativeShellInfo*)
{
    const float gain = coefficients != nullptr ? *reinterpret_cast<const float*>(coefficients) : 1.0f;
    for (int c = 0; c < numInputs && c < numOutputs; ++c)
    {
        const float* in = inputs[c].fData;
        float* out = outputs[c].fData;
        if (in == nullptr || out == nullptr)
            continue;
        for (int k = 0; k < numSamples; ++k)
            out[k * outputs[c].fStride] = in[k * inputs[c].fStride] * gain;
    }
    *result = 0;
}

// Does nothing at all: the host's own cost per block is what is left.
ZP_PROCESS_EXPORT void EmptyProcess(ZefraSoundBuf*, int32_t, int32_t, ZefraSoundBuf*, int32_t,
                                    int32_t* result, char*, char*, ExternStruct*, sNativeShellInfo*)
{
    *result = 0;
}
