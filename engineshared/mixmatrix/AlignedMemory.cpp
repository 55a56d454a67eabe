/*
 * Hands out blocks aligned to the system's page size; they come from posix_memalign, so free is
 * the matching release.
 */
#include "engineshared/mixmatrix/AlignedMemory.h"

#include <cstdlib>
#include <unistd.h>

namespace MixMatrix
{
namespace Utils
{

bool allocate_aligned_memory(void*& out, size_t size)
{
    out = nullptr;
    if (size == 0)
        return false;
    const long page = sysconf(_SC_PAGESIZE);
    void* block = nullptr;
    // When sysconf reports failure as -1, 4096 serves as the alignment.
    if (posix_memalign(&block, page > 0 ? size_t(page) : 4096, size) != 0)
        return false;
    out = block;
    return true;
}

void deallocate_aligned_memory(void* block)
{
    if (block)
        std::free(block);
}

} // namespace Utils
} // namespace MixMatrix
