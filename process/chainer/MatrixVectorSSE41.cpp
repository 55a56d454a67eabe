// The vector routine bodies compiled for processors with SSE4.1; empty in builds without dispatch.
#ifdef TQ_CHAINER_DISPATCH
// Shared inline helpers come in first, so only this file's own bodies get the SSE4.1 target.
#include "process/chainer/ChainerMemory.h"
#include "process/chainer/MatrixVectorSSE41.h"
#include "process/chainer/RoutineWords.h"
#include "process/chainer/ShortRowCores.h"

#include <emmintrin.h>

#pragma GCC target("sse4.1")

#define TQ_VECTOR_NAMESPACE TQSSE41Kernels
#include "process/chainer/MatrixVectorKernels.h"
#undef TQ_VECTOR_NAMESPACE

namespace TQSSE41Vectors
{
void GainV(ZPAPI_1::ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients)
{
    TQSSE41Kernels::GainV(buffers, numSamples, coefficients);
}
void PanV(ZPAPI_1::ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients)
{
    TQSSE41Kernels::PanV(buffers, numSamples, coefficients);
}
void SummerV(ZPAPI_1::ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients)
{
    TQSSE41Kernels::SummerV(buffers, numSamples, coefficients);
}
void MixerV(ZPAPI_1::ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients)
{
    TQSSE41Kernels::MixerV(buffers, numSamples, coefficients);
}
void SmoothGainV(ZPAPI_1::ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients, char* states)
{
    TQSSE41Kernels::SmoothGainV(buffers, numSamples, coefficients, states);
}
void MuxWithSmoothedGainV(ZPAPI_1::ZefraSoundBuf* buffers, int32_t numSamples, const char* coefficients)
{
    TQSSE41Kernels::MuxWithSmoothedGainV(buffers, numSamples, coefficients);
}
} // namespace TQSSE41Vectors
#endif
