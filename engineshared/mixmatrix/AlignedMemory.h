// Page-aligned blocks for the shared audio buffer's rings and descriptor table.
#pragma once

#include <cstddef>

namespace MixMatrix
{
namespace Utils
{

// False for a size of 0 or when there is no memory; out is null then.
bool allocate_aligned_memory(void*& out, size_t size);
// Frees a block from allocate_aligned_memory; null does nothing.
void deallocate_aligned_memory(void* block);

} // namespace Utils
} // namespace MixMatrix
