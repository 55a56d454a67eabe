// MixMatrix::MemoryManager: the memory behind the shared audio buffer. It owns one ring per used
// channel slot, the descriptor table and the tables of sample-area pointers that the device
// connection and the process code read. Set up before audio starts; nothing here is thread-safe.
#pragma once

#include "engineshared/mixmatrix/OfsetCalculator.h"
#include "engineshared/mixmatrix/SoundbuffAlocator.h"
#include "engineshared/mixmatrix/ring_buffer_allocator_type.h"

#include <array>

namespace MixMatrix
{

class MemoryManager : public OfsetCalculator
{
public:
    // Rings of 4 x 8192 bytes: a sample area of 4096 samples.
    static constexpr size_t kRingCount = 4;
    static constexpr unsigned kBlockSize = 8;

    MemoryManager();
    ~MemoryManager() override;
    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

    // Allocates the descriptor table with blocks of 8 samples, the internal channels' part of its
    // rows one memory where the system allows (SoundbuffAlocator::share_block_rows).
    bool init();
    // Allocates the ring of every slot the system uses and fills the tables; slots that have memory
    // keep it. The internal channels' descriptors name their ring's first block in every row
    // (SoundbuffAlocator::set_block_buffers): they hold the block being worked on and no history. False
    // without the table, for a system that is not valid, or when memory runs out (what was allocated stays
    // and release frees it).
    bool set(const SystemRequirement& system);
    void release();
    // Silence in every ring.
    void clear_all_buffers();
    // Makes the slot's ring resident before the audio thread first writes it: called on the control
    // side for every slot a rack or the device connection starts to use. Nothing for a slot without
    // a ring.
    void prepare(unsigned slot);
    void clear_vrb_pointers();

    const SoundbuffAlocator& get_soundbuf_allocator() const { return soundbufs; }
    ZPAPI_1::ZefraSoundBuf* get_soundbufs() const { return soundbufs.get_table(); }
    float* const* get_channel_pointers() const { return channel_pointers.data(); }
    float* const* get_input_pointers() const { return input_pointers.data(); }
    float* const* get_output_pointers() const { return output_pointers.data(); }
    float* get_channel_pointer(unsigned slot) const
    {
        return slot < kChannelSlotCount ? channel_pointers[slot] : nullptr;
    }
    const vrb::ring_buffer_allocator_type& get_ring(unsigned slot) const { return rings.at(slot); }

    // The same table as get_output_pointers, for readers that keep the pointer.
    float** outputs;

private:
    // One range for every slot's ring, slot after slot, in large pages where the system has them.
    void reserve_rings();
    // Where the slot's ring lies in the range; null without it.
    void* ring_at(unsigned slot) const;

    void* ring_range = nullptr;
    size_t ring_range_bytes = 0;
    std::array<vrb::ring_buffer_allocator_type, kChannelSlotCount> rings;
    SoundbuffAlocator soundbufs;
    std::array<float*, kChannelSlotCount> channel_pointers{};
    std::array<float*, 256> input_pointers{};
    std::array<float*, 256> output_pointers{};
};

} // namespace MixMatrix
