// vrb::ring_buffer_allocator_type: the memory of one channel slot's ring in the shared audio buffer.
// The block is count x 8192 bytes; its second half is the sample area. The system gives the block's
// pages when they are first touched: a ring is resident once the channel is used (prepare).
#pragma once

#include <cstddef>

namespace vrb
{

class ring_buffer_allocator_type
{
public:
    // The bytes of a ring of count.
    static constexpr size_t bytes_for(size_t count) { return count * 8192; }

    ring_buffer_allocator_type() = default;
    ~ring_buffer_allocator_type() { release(); }
    ring_buffer_allocator_type(const ring_buffer_allocator_type&) = delete;
    ring_buffer_allocator_type& operator=(const ring_buffer_allocator_type&) = delete;

    // Allocates count x 8192 zeroed, page-aligned bytes, none of them resident yet; false when
    // already allocated, for a count of 0 or when there is no memory.
    bool init(size_t count);
    // The same over count x 8192 bytes of the caller's (page-aligned, zeroed, not resident yet), which
    // stay the caller's: release only forgets them.
    bool init_at(void* block, size_t count);
    // Makes the whole block resident as it is (what it holds stays), so that the audio thread that
    // writes it first faults no page in. Once per allocation; the ring may be in use meanwhile.
    void prepare();
    bool is_prepared() const { return prepared; }
    // Gives the block's pages back to the system: it reads as silence and is off the resident set
    // until touched again. Not for a ring in use.
    void discard();
    // True when something was freed.
    bool release();

    bool has_memory() const { return memory != nullptr; }
    size_t get_count() const { return count; }
    size_t get_size() const { return bytes_for(count); }
    size_t get_sample_area_offset() const { return sample_area_offset; }
    size_t get_sample_area_size() const { return count * 4096; }
    float* get_sample_area() const
    {
        return memory ? reinterpret_cast<float*>(static_cast<char*>(memory) + sample_area_offset) : nullptr;
    }

private:
    void* memory = nullptr;
    size_t sample_area_offset = 0;
    size_t count = 0;
    bool prepared = false;
    bool owned = false;
};

} // namespace vrb
