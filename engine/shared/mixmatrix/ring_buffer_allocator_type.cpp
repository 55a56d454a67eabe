/*
 * Allocates and frees one aligned, zeroed block of 8192 bytes per ring, and records where its
 * second half begins.
 */
#include "engine/shared/mixmatrix/ring_buffer_allocator_type.h"

#include "engine/shared/mixmatrix/AlignedMemory.h"

#include <cstring>

namespace vrb
{

bool ring_buffer_allocator_type::init(size_t inCount)
{
    // A live block is never replaced: init fails until release has run.
    if (memory != nullptr || inCount == 0)
        return false;
    void* block = nullptr;
    if (!MixMatrix::Utils::allocate_aligned_memory(block, inCount * 8192))
        return false;
    // Silence from the start: a ring is read before anyone has written it.
    std::memset(block, 0, inCount * 8192);
    memory = block;
    // The midpoint of the block: 4 rings take 32768 bytes and the offset is 16384.
    sample_area_offset = inCount * 4096;
    count = inCount;
    return true;
}

bool ring_buffer_allocator_type::release()
{
    if (memory == nullptr)
        return false;
    MixMatrix::Utils::deallocate_aligned_memory(memory);
    memory = nullptr;
    sample_area_offset = 0;
    count = 0;
    return true;
}

} // namespace vrb
