#include "engineshared/mixmatrix/ring_buffer_allocator_type.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>

namespace vrb
{

bool ring_buffer_allocator_type::init(size_t inCount)
{
    if (memory != nullptr || inCount == 0)
        return false;
    // Fresh pages of the system's: silence from the start (a ring is read before anyone has written
    // it), and resident only once touched.
    void* block =
        ::mmap(nullptr, bytes_for(inCount), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return false;
    init_at(block, inCount);
    owned = true;
    return true;
}

bool ring_buffer_allocator_type::init_at(void* block, size_t inCount)
{
    if (memory != nullptr || block == nullptr || inCount == 0)
        return false;
    memory = block;
    prepared = false;
    owned = false;
    sample_area_offset = inCount * 4096;
    count = inCount;
    return true;
}

void ring_buffer_allocator_type::prepare()
{
    if (memory == nullptr || prepared)
        return;
    prepared = true;
#ifdef MADV_POPULATE_WRITE
    if (::madvise(memory, get_size(), MADV_POPULATE_WRITE) == 0)
        return;
#endif
    // A kernel without it: each page written with what it holds, by an atomic add of nothing, which
    // loses no sample the audio thread stores meanwhile.
    const long page = sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096;
    for (size_t at = 0; at < get_size(); at += size_t(page))
        reinterpret_cast<std::atomic<unsigned>*>(static_cast<char*>(memory) + at)->fetch_add(0);
}

void ring_buffer_allocator_type::discard()
{
    if (memory != nullptr)
        ::madvise(memory, get_size(), MADV_DONTNEED);
}

bool ring_buffer_allocator_type::release()
{
    if (memory == nullptr)
        return false;
    if (owned)
        ::munmap(memory, get_size());
    memory = nullptr;
    owned = false;
    prepared = false;
    sample_area_offset = 0;
    count = 0;
    return true;
}

} // namespace vrb
