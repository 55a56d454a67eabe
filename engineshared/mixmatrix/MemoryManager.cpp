#include "engineshared/mixmatrix/MemoryManager.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace MixMatrix
{

MemoryManager::MemoryManager()
{
    outputs = output_pointers.data();
}

MemoryManager::~MemoryManager()
{
    release();
}

namespace
{
constexpr size_t kRingBytes = vrb::ring_buffer_allocator_type::bytes_for(MemoryManager::kRingCount);
constexpr size_t kLargePage = size_t(2) << 20;
} // namespace

bool MemoryManager::init()
{
    if (!soundbufs.alocate(kBlockSize))
        return false;
    // The internal channels are block buffers (set): their part of every row can be one memory. A
    // hint: without it every row holds its own copy of the same descriptors.
    soundbufs.share_block_rows(get_region_start(eInternal), get_max_channels(eInternal));
    reserve_rings();
    return true;
}

// The rings of the slots in use lie side by side, so the few dozen a block reads and writes share a
// few large pages (and TLB entries) instead of each its own 4 KB page in a mapping of its own. A
// block comes a period after the last and would otherwise walk the page tables for every one of
// them. Nothing is resident until a ring is made so; without the range each ring maps its own.
void MemoryManager::reserve_rings()
{
    if (ring_range != nullptr)
        return;
    const size_t bytes = kChannelSlotCount * kRingBytes;
    void* block = ::mmap(nullptr, bytes + kLargePage, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (block == MAP_FAILED)
        return;
    // Starts on a large page: the head and tail past it go back.
    const uintptr_t at = reinterpret_cast<uintptr_t>(block);
    const uintptr_t start = (at + kLargePage - 1) & ~uintptr_t(kLargePage - 1);
    if (start > at)
        ::munmap(block, start - at);
    ::munmap(reinterpret_cast<void*>(start + bytes), kLargePage - (start - at));
    ring_range = reinterpret_cast<void*>(start);
    ring_range_bytes = bytes;
    ::madvise(ring_range, ring_range_bytes, MADV_HUGEPAGE); // a hint: 4 KB pages without
}

void* MemoryManager::ring_at(unsigned slot) const
{
    return ring_range != nullptr ? static_cast<char*>(ring_range) + size_t(slot) * kRingBytes : nullptr;
}

bool MemoryManager::set(const SystemRequirement& system)
{
    if (!soundbufs.get_table())
        return false;
    OfsetCalculator layout;
    if (!layout.set(system))
        return false;
    const unsigned inputStart = unsigned(layout.get_offset(Location(eDeviceInput, 0, 0)));
    const unsigned outputStart = unsigned(layout.get_offset(Location(eDeviceOutput, 0, 0)));
    // The descriptors of the new rings are set together at the end, row by row: [0] the rings, [1]
    // the internal channels, which a rack's chain writes and reads within one block and nothing
    // reads later, as block buffers (the same lines every block).
    std::vector<unsigned> newSlots[2];
    std::vector<float*> newSamples[2];
    try
    {
        for (int kind = 0; kind < 2; ++kind)
        {
            newSlots[kind].reserve(layout.get_total());
            newSamples[kind].reserve(layout.get_total());
        }
    }
    catch (...)
    {
        return false;
    }
    bool allocated = true;
    for (unsigned app = 0; app < layout.get_app_count() && allocated; ++app)
    {
        for (unsigned type = 0; type < kLocationTypeCount && allocated; ++type)
        {
            const unsigned count = layout.get_app(app).get_channels_count(type);
            for (unsigned channel = 0; channel < count; ++channel)
            {
                const unsigned slot = unsigned(layout.get_offset(Location(LocationType(type), app, channel)));
                vrb::ring_buffer_allocator_type& ring = rings[slot];
                if (ring.has_memory())
                    continue;
                void* at = ring_at(slot);
                if (at != nullptr ? !ring.init_at(at, kRingCount) : !ring.init(kRingCount))
                {
                    allocated = false;
                    break;
                }
                float* samples = ring.get_sample_area();
                channel_pointers[slot] = samples;
                newSlots[type == eInternal].push_back(slot);
                newSamples[type == eInternal].push_back(samples);
                if (type == eDeviceOutput)
                    output_pointers[slot - outputStart] = samples;
                else if (type == eDeviceInput)
                    input_pointers[slot - inputStart] = samples;
            }
        }
    }
    soundbufs.set_buffers(newSlots[0].data(), newSamples[0].data(), newSlots[0].size());
    soundbufs.set_block_buffers(newSlots[1].data(), newSamples[1].data(), newSlots[1].size());
    if (!allocated)
        return false;
    OfsetCalculator::set(system);
    return true;
}

void MemoryManager::release()
{
    clear_vrb_pointers();
    soundbufs.release();
    for (vrb::ring_buffer_allocator_type& ring : rings)
        ring.release();
    if (ring_range != nullptr)
        ::munmap(ring_range, ring_range_bytes);
    ring_range = nullptr;
    ring_range_bytes = 0;
}

void MemoryManager::clear_all_buffers()
{
    // A ring no user has prepared is given back to the system instead (silent when next read), so it
    // stays off the resident set (also where a neighbour's large page had made it resident).
    for (vrb::ring_buffer_allocator_type& ring : rings)
        if (ring.has_memory() && ring.is_prepared())
            std::memset(ring.get_sample_area(), 0, ring.get_sample_area_size());
        else if (ring.has_memory())
            ring.discard();
}

void MemoryManager::prepare(unsigned slot)
{
    if (slot < kChannelSlotCount)
        rings[slot].prepare();
}

void MemoryManager::clear_vrb_pointers()
{
    channel_pointers.fill(nullptr);
    input_pointers.fill(nullptr);
    output_pointers.fill(nullptr);
}

} // namespace MixMatrix
