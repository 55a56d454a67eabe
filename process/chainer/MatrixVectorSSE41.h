// The SSE4.1 build of the vector routine bodies, for the module build that dispatches by processor.
#pragma once

#include "process/api/ZPProcessAPI.h"

namespace TQSSE41Vectors
{
void GainV(ZPAPI_1::ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients);
void PanV(ZPAPI_1::ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients);
void SummerV(ZPAPI_1::ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients);
void MixerV(ZPAPI_1::ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients);
void SmoothGainV(ZPAPI_1::ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients, char* states);
void MuxWithSmoothedGainV(ZPAPI_1::ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients);
} // namespace TQSSE41Vectors
