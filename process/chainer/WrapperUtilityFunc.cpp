// A table routine that runs another process function (typically a hosted plug-in's) on buffers
// picked from the chainer's buffer array, without copying audio, and then meters that function's
// outputs. Its state block names the function, its state, the buffers and where the peaks go.
#include "process/chainer/AccumulatingCores.h"
#include "process/chainer/ChainerExports.h"
#include "process/chainer/ChainerMemory.h"
#include "process/common/ZUProcessMemory.h"

#include <emmintrin.h>
#include <math.h>
#include <string.h>

using namespace ZPAPI_1;
namespace M = ZUProcessMemory;

namespace
{

constexpr int32_t kMaxRecords = ChainerMemory::kWrapperMaxRecords;
constexpr size_t kFunction = ChainerMemory::kWrapperFunction;
constexpr size_t kWrappedStates = ChainerMemory::kWrapperStates;
constexpr size_t kInputCount = ChainerMemory::kWrapperInputCount;
constexpr size_t kSideChainLimit = ChainerMemory::kWrapperSideChainLimit;
constexpr size_t kOutputCount = ChainerMemory::kWrapperOutputCount;
constexpr size_t kPeakPosition = ChainerMemory::kWrapperPeakPosition;
constexpr size_t kIndexList = ChainerMemory::kWrapperIndexList;

int32_t ClampCount(int32_t count)
{
    return count < 0 ? 0 : (count > kMaxRecords ? kMaxRecords : count);
}

int32_t Smaller(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

// Zeroes a local record array with plain vector stores: the string store a memset of this size
// becomes costs more to start than the whole array takes, and every wrapped call pays it twice. The
// empty statement after each store keeps the compiler from making the loop that memset again.
void ClearRecords(ZefraSoundBuf (&records)[kMaxRecords])
{
    static_assert(sizeof records % 8 == 0, "whole 8-byte stores");
    char* bytes = reinterpret_cast<char*>(records);
    const __m128i zero = _mm_setzero_si128();
    size_t offset = 0;
    for (; offset + 16 <= sizeof records; offset += 16)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + offset), zero);
        __asm__ volatile("" ::: "memory");
    }
    if (offset < sizeof records)
        _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + offset), zero);
}

} // namespace

TQ_CHAINER_ENTRY(WrapperUtilityFunc)
{
    ZefraSoundBuf localInputs[kMaxRecords];
    ZefraSoundBuf localOutputs[kMaxRecords];
    ClearRecords(localInputs);
    ClearRecords(localOutputs);
    if (states == nullptr)
        return;

    ZTProcessFunc function = reinterpret_cast<ZTProcessFunc>(M::ReadPointer(states, kFunction));
    char* wrappedStates = static_cast<char*>(M::ReadPointer(states, kWrappedStates));
    const int32_t listedInputs = M::ReadInt(states, kInputCount);
    const int32_t listedOutputs = M::ReadInt(states, kOutputCount);
    const int32_t peakPosition = M::ReadInt(states, kPeakPosition);
    // The local arrays hold ten records each; the index list keeps the filler's layout.
    const int32_t ni = ClampCount(listedInputs);
    const int32_t no = ClampCount(listedOutputs);
    const size_t firstOutput = listedInputs > 0 ? size_t(listedInputs) : 0;
    for (int32_t i = 0; i < ni; ++i)
        localInputs[i] = inputs[M::ReadInt(states, kIndexList + 4 * size_t(i))];
    for (int32_t j = 0; j < no; ++j)
        localOutputs[j] = inputs[M::ReadInt(states, kIndexList + 4 * (firstOutput + size_t(j)))];

    if (shellInfo != nullptr)
        shellInfo->fSideChainChannels =
            Smaller(shellInfo->fSideChainChannels, M::ReadInt(states, kSideChainLimit));

    if (function != nullptr)
        function(localInputs, Smaller(ni, numInputs), numSamples, localOutputs, Smaller(no, numOutputs),
                 result, coefficients, wrappedStates, externs, shellInfo);

    if (peakPosition <= 0)
        return;
    for (int32_t j = 0; j < no; ++j)
    {
        const ZefraSoundBuf& out = localOutputs[j];
        if (out.fData == nullptr)
            continue;
        const size_t peakOffset = kIndexList + 4 * (size_t(peakPosition) + size_t(j));
        float peak = M::ReadFloat(states, peakOffset);
        if (out.fStride == 1)
        {
            M::WriteFloat(states, peakOffset, AccumulatingCores::ContiguousPeak(out.fData, numSamples, peak));
            continue;
        }
        for (int32_t k = 0; k < numSamples; ++k)
        {
            const float a = fabsf(out.fData[intptr_t(k) * out.fStride]);
            if (a > peak)
                peak = a;
        }
        M::WriteFloat(states, peakOffset, peak);
    }
}
