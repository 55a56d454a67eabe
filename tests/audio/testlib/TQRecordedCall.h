// What the recording process library saw in its last call; shared by the library and the tests.
#pragma once

#include "process/api/ZPProcessAPI.h"

struct TQRecordedCall
{
    static const int kMaxChannels = 16;

    int calls;
    int numInputs;
    int numSamples;
    int numOutputs;
    ZPAPI_1::sNativeShellInfo shell;
    bool hadShell;
    float* inputData[kMaxChannels];
    float firstInputSample[kMaxChannels];
    float* outputData[kMaxChannels];
    char* coefficients;
    char* states;
};

// The recording library's export: its record of the last call (and the count of all).
typedef TQRecordedCall* (*TQRecordedCallFunc)();
// Clears the record.
typedef void (*TQResetRecordFunc)();
