// A process library that records the arguments of every call and copies input c to output c.
#include "tests/audio/testlib/TQRecordedCall.h"

#include <string.h>

using namespace ZPAPI_1;

namespace
{
// The calls share this one record: the count accumulates, while the other fields are overwritten.
TQRecordedCall gRecord;
}

ZP_PROCESS_EXPORT void RecordingProcess(ZefraSoundBuf* inputs, int32_t numInputs, int32_t numSamples,
                                        ZefraSoundBuf* outputs, int32_t numOutputs, int32_t* result,
                                        char* coefficients, char* states, ExternStruct*,
                                        sNativeShellInfo* shell)
{
    ++gRecord.calls;
    gRecord.numInputs = numInputs;
    gRecord.numSamples = numSamples;
    gRecord.numOutputs = numOutputs;
    gRecord.hadShell = shell != nullptr;
    // With a null shell the copy from an earlier call stays in place, so hadShell tells whether it
    // belongs to this call.
    if (shell != nullptr)
        gRecord.shell = *shell;
    gRecord.coefficients = coefficients;
    gRecord.states = states;
    // Channels from 16 on are not recorded but still copied below; entries beyond this call's
    // channel count keep their older values.
    for (int c = 0; c < numInputs && c < TQRecordedCall::kMaxChannels; ++c)
    {
        gRecord.inputData[c] = inputs[c].fData;
        // -999 marks a channel without a buffer.
        gRecord.firstInputSample[c] = inputs[c].fData != nullptr ? inputs[c].fData[0] : -999.0f;
    }
    for (int c = 0; c < numOutputs && c < TQRecordedCall::kMaxChannels; ++c)
        gRecord.outputData[c] = outputs[c].fData;
    for (int c = 0; c < numInputs && c < numOutputs; ++c)
    {
        // A channel processed in place already holds its output.
        if (inputs[c].fData == nullptr || outputs[c].fData == nullptr || inputs[c].fData == outputs[c].fData)
            continue;
        // Strides count floats: at stride 2, sample 3 is at index 6.
        for (int k = 0; k < numSamples; ++k)
            outputs[c].fData[k * outputs[c].fStride] = inputs[c].fData[k * inputs[c].fStride];
    }
    *result = 0;
}

// Hands out the live record, so later calls and a reset show through the pointer.
ZP_PROCESS_EXPORT TQRecordedCall* RecordingProcess_Record()
{
    return &gRecord;
}

ZP_PROCESS_EXPORT void RecordingProcess_Reset()
{
    // Value-initialisation sets the count to 0 and the pointers to null.
    gRecord = TQRecordedCall();
}
