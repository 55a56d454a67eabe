#include "engineshared/mixmatrix/MemoryManager.h"

#include <sys/mman.h>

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

bool MemoryManager::init()
{
    return soundbufs.alocate(kBlockSize);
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
    // The descriptors of the new rings are set together at the end, row by row.
    std::vector<unsigned> newSlots;
    std::vector<float*> newSamples;
    try
    {
        newSlots.reserve(layout.get_total());
        newSamples.reserve(layout.get_total());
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
                if (!ring.init(kRingCount))
                {
                    allocated = false;
                    break;
                }
                float* samples = ring.get_sample_area();
                channel_pointers[slot] = samples;
                newSlots.push_back(slot);
                newSamples.push_back(samples);
                if (type == eDeviceOutput)
                    output_pointers[slot - outputStart] = samples;
                else if (type == eDeviceInput)
                    input_pointers[slot - inputStart] = samples;
            }
        }
    }
    soundbufs.set_buffers(newSlots.data(), newSamples.data(), newSlots.size());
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
}

void MemoryManager::clear_all_buffers()
{
    // A ring no user has prepared is given back to the system instead (silent when next read), so it
    // stays off the resident set.
    for (vrb::ring_buffer_allocator_type& ring : rings)
        if (ring.has_memory() && ring.is_prepared())
            std::memset(ring.get_sample_area(), 0, ring.get_sample_area_size());
        else if (ring.has_memory())
            ::madvise(ring.get_sample_area(), ring.get_sample_area_size(), MADV_DONTNEED);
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
