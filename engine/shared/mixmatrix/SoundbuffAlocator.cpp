/*
 * Keeps a table of sound buffer descriptors, one row per block of a 4096-sample ring and one
 * column per channel slot. alocate builds the table for a block size, after which set_buffer and
 * set_buffers point slots at sample memory that the table does not own. The second half repeats
 * the first, so a row index running past the last row lands on the ring's start again.
 */
#include "engine/shared/mixmatrix/SoundbuffAlocator.h"

#include "engine/shared/mixmatrix/AlignedMemory.h"
#include "engine/shared/mixmatrix/MixMatrixLocation.h"

#include <sys/mman.h>

namespace MixMatrix
{

namespace
{
constexpr unsigned kRingSamples = 4096;
constexpr size_t kSampleAreaBytes = kRingSamples * sizeof(float);
} // namespace

bool SoundbuffAlocator::alocate(unsigned n)
{
    // A second call succeeds only for the size already in use; another size needs release first.
    if (table)
        return n == block_size;
    // The bit test admits powers of two only: 96 & 95 is 64, so 96 is refused.
    if (n < 8 || n > 2048 || (n & (n - 1)) != 0)
        return false;
    const size_t rows = kRingSamples / n;
    const size_t half = rows * kChannelSlotCount;
    void* block = nullptr;
    if (!Utils::allocate_aligned_memory(block, half * 2 * sizeof(ZPAPI_1::ZefraSoundBuf)))
        return false;
    // Large pages where the system has them: the pass below then faults a few dozen pages instead
    // of tens of thousands (a hint only; the table is the same without).
    ::madvise(block, half * 2 * sizeof(ZPAPI_1::ZefraSoundBuf), MADV_HUGEPAGE);
    ZPAPI_1::ZefraSoundBuf* descriptors = static_cast<ZPAPI_1::ZefraSoundBuf*>(block);
    // One pass over the 100 MB: every descriptor unused, stride 1, one channel.
    const ZPAPI_1::ZefraSoundBuf unused = {nullptr, 1, 1, 0, 0};
    for (size_t i = 0; i < half * 2; ++i)
        descriptors[i] = unused;
    unsigned log2 = 0;
    while ((1u << log2) < n)
        ++log2;
    // The members are set last, so a failed allocation leaves the object unchanged.
    block_size = n;
    block_size_log2 = log2;
    half_size = half;
    table = descriptors;
    return true;
}

bool SoundbuffAlocator::set_buffer(unsigned slot, float* samples)
{
    if (!table || slot >= kChannelSlotCount)
        return false;
    // With blocks of 64 samples there are 64 rows, and row 3 points at samples + 192. The buffer
    // must therefore hold 4096 floats; null clears the slot in every row.
    for (size_t k = 0; k * block_size * sizeof(float) < kSampleAreaBytes; ++k)
    {
        float* block = samples ? samples + k * block_size : nullptr;
        table[slot + k * kChannelSlotCount].fData = block;
        table[slot + k * kChannelSlotCount + half_size].fData = block;
    }
    return true;
}

bool SoundbuffAlocator::set_buffers(const unsigned* slots, float* const* samples, size_t count)
{
    if (!table)
        return false;
    // All slots are checked before the first write, so one bad slot leaves the table untouched.
    for (size_t i = 0; i < count; ++i)
        if (slots[i] >= kChannelSlotCount)
            return false;
    const size_t rows = kSampleAreaBytes / (block_size * sizeof(float));
    // Going row by row fills all the given slots in one pass over the table, in memory order.
    for (size_t k = 0; k < rows; ++k)
    {
        ZPAPI_1::ZefraSoundBuf* row = table + k * kChannelSlotCount;
        ZPAPI_1::ZefraSoundBuf* copy = row + half_size;
        for (size_t i = 0; i < count; ++i)
        {
            float* block = samples[i] ? samples[i] + k * block_size : nullptr;
            row[slots[i]].fData = block;
            copy[slots[i]].fData = block;
        }
    }
    return true;
}

void SoundbuffAlocator::release()
{
    Utils::deallocate_aligned_memory(table);
    table = nullptr;
    block_size = 0;
    block_size_log2 = 0;
    half_size = 0;
}

} // namespace MixMatrix
