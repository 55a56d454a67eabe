// The automixer module's two entry points, for 32 and 64 channels. They export no allocation or
// deallocation companions.
#include "process/automixer/TamselProcess.h"

using namespace ZPAPI_1;

// Both bodies below pass these parameters on by name, so renaming one here breaks them.
#define TQ_MIXER_ENTRY(name)                                                                                 \
    ZP_PROCESS_EXPORT void name(ZefraSoundBuf* inputs, int32_t numInputs, int32_t numSamples,                \
                                ZefraSoundBuf* outputs, int32_t numOutputs, int32_t* result,                 \
                                char* coefficients, char* states, ExternStruct* externs,                     \
                                sNativeShellInfo* shellInfo)

TQ_MIXER_ENTRY(ProcessFunc32)
{
    // The channel count goes into the word offsets of coefficients and states, so both blocks must
    // be laid out for 32 channels.
    TamselProcess<3, 32>().Process(inputs, numInputs, numSamples, outputs, numOutputs, result, coefficients,
                                   states, externs, shellInfo);
}

TQ_MIXER_ENTRY(ProcessFunc64)
{
    // When switched on, this overwrites 64 consecutive entries of inputs, from the first-buffer
    // index in the coefficients (index 2 gives 2 to 65); outputs stays unused.
    TamselProcess<3, 64>().Process(inputs, numInputs, numSamples, outputs, numOutputs, result, coefficients,
                                   states, externs, shellInfo);
}
