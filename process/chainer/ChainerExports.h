// Every entry point of the chainer process module: the runner, its I/O-table helpers and the
// routines that a rack's processing table strings together. All have the common process form.
#pragma once

#include "process/api/ZPProcessAPI.h"

// Every routine takes the whole common form; most read only a few of its arguments.
#define TQ_CHAINER_ENTRY(name)                                                                               \
    ZP_PROCESS_EXPORT void name([[maybe_unused]] ZPAPI_1::ZefraSoundBuf* inputs,                             \
                                [[maybe_unused]] int32_t numInputs, [[maybe_unused]] int32_t numSamples,     \
                                [[maybe_unused]] ZPAPI_1::ZefraSoundBuf* outputs,                            \
                                [[maybe_unused]] int32_t numOutputs, [[maybe_unused]] int32_t* result,       \
                                [[maybe_unused]] char* coefficients, [[maybe_unused]] char* states,          \
                                [[maybe_unused]] ZPAPI_1::ExternStruct* externs,                             \
                                [[maybe_unused]] ZPAPI_1::sNativeShellInfo* shellInfo)

// Runner
TQ_CHAINER_ENTRY(MixerChainerProc);
TQ_CHAINER_ENTRY(MixerChainerProcDefiningIOTable);
TQ_CHAINER_ENTRY(Chainer_PrepareIOBuffers);
TQ_CHAINER_ENTRY(Chainer_AdvanceIOBuffers);
TQ_CHAINER_ENTRY(Chainer_AdjustMatrixB);

// Contiguous buffers
TQ_CHAINER_ENTRY(MatrixCopy);
TQ_CHAINER_ENTRY(MatrixGain);
TQ_CHAINER_ENTRY(MatrixSummer);
TQ_CHAINER_ENTRY(MatrixMixer);
TQ_CHAINER_ENTRY(MatrixMixerWithDelay);
TQ_CHAINER_ENTRY(MatrixVUs);
TQ_CHAINER_ENTRY(MatrixSmoothGain);
TQ_CHAINER_ENTRY(MatrixSmoothDelay);

// Contiguous, 16-byte aligned buffers in groups of four samples
TQ_CHAINER_ENTRY(MatrixGainV);
TQ_CHAINER_ENTRY(MatrixPanV);
TQ_CHAINER_ENTRY(MatrixSummerV);
TQ_CHAINER_ENTRY(MatrixMixerV);
TQ_CHAINER_ENTRY(MatrixVUsV);
TQ_CHAINER_ENTRY(MatrixSmoothGainV);
TQ_CHAINER_ENTRY(MatrixMuxWithSmoothedGainV);

// Buffers with a sample stride
TQ_CHAINER_ENTRY(ZefraSoundBufCopy);
TQ_CHAINER_ENTRY(ZefraSoundBufGain);
TQ_CHAINER_ENTRY(ZefraSoundBuffSummer);
TQ_CHAINER_ENTRY(ZefraSoundBufMixer);
TQ_CHAINER_ENTRY(ZefraSoundBufMixerWithDelay);
TQ_CHAINER_ENTRY(ZefrawSoundBuffVUs);

// Runs another process function on a subset of the buffers and meters its outputs
TQ_CHAINER_ENTRY(WrapperUtilityFunc);
