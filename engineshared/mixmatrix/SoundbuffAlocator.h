// MixMatrix::SoundbuffAlocator: the table of sound-buffer descriptors, one per block position (row)
// and channel slot, index row x 4096 + slot. The rows are held twice so that a row plus a delay
// offset never wraps. Only the pages of the table that are written are resident.
#pragma once

#include "engineshared/mixmatrix/MixMatrixLocation.h"
#include "process/api/ZPProcessAPI.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace MixMatrix
{

class SoundbuffAlocator
{
public:
    // The pages get_row_pages_in_use counts in.
    static constexpr size_t kRowPageBytes = 4096;
    // The cache lines of a row, which row_line_in_use and prefetch_row count in.
    static constexpr size_t kRowLineBytes = 64;
    static constexpr size_t kRowLines = kChannelSlotCount * sizeof(ZPAPI_1::ZefraSoundBuf) / kRowLineBytes;

    SoundbuffAlocator() = default;
    ~SoundbuffAlocator() { release(); }
    SoundbuffAlocator(const SoundbuffAlocator&) = delete;
    SoundbuffAlocator& operator=(const SoundbuffAlocator&) = delete;

    // With a table already there: whether block_size is its block size (nothing is reallocated).
    // Otherwise block_size must be a power of two from 8 to 2048.
    bool alocate(unsigned block_size);
    // Points the slot's descriptors of every row, in both copies, at its ring's sample area. False
    // without a table or for a slot past the last.
    bool set_buffer(unsigned slot, float* samples);
    // set_buffer for many slots at once (samples[i] for slots[i]), row by row: the table is walked
    // in memory order instead of one cache line per descriptor. False as set_buffer.
    bool set_buffers(const unsigned* slots, float* const* samples, size_t count);
    // For channels that are only ever read in the block that writes them (a rack's internal
    // channels): every row's descriptor of each slot, in both copies, names the first block of its
    // samples, so a block works in the same few cache lines as the block before instead of the next
    // part of a ring whose lines come back only a ring's length of blocks later. A delay offset on
    // such a slot names the block itself. set_buffer on the slot gives it the ring's rows again
    // (unless the slot is shared, below). False as set_buffers.
    bool set_block_buffers(const unsigned* slots, float* const* samples, size_t count);
    // Whether the slot's descriptors were set by set_block_buffers (and not set again since).
    bool is_block_buffer(unsigned slot) const;
    // Makes the descriptors of slots first to first + count - 1 one memory in every row of both
    // copies, for slots that only ever hold block buffers: a block then reads the same lines of the
    // table whichever row it is given, as it works in the same lines of samples. Afterwards
    // set_buffer and set_buffers refuse those slots (a ring needs a descriptor a row). False, and
    // nothing changes, for a table that is not the mapped one, a range that is not whole pages of a
    // row, one whose slots already have samples, or once a range is shared.
    bool share_block_rows(unsigned first, unsigned count);
    bool is_shared(unsigned slot) const { return slot - shared_first < shared_count; }
    void release();

    ZPAPI_1::ZefraSoundBuf* get_table() const { return table; }
    unsigned get_block_size() const { return block_size; }
    unsigned get_block_size_log2() const { return block_size_log2; }
    size_t get_half_size() const { return half_size; }
    size_t get_table_bytes() const { return half_size * 2 * sizeof(ZPAPI_1::ZefraSoundBuf); }
    // The samples that descriptor `slot` of the row at `row` points at. For a row of this table they
    // are read from the first row (every row is the first plus its offset of blocks, or the first
    // itself for a block buffer), the same few cache lines every block, rather than from the row of
    // the block's phase, which lies on pages of its own (one a block, of a table of 100 MB); for any
    // other row, the descriptor's own.
    float* samples_of(const ZPAPI_1::ZefraSoundBuf* row, unsigned slot) const;
    // The pages of a row that hold the descriptor of a slot that has samples (bit k: the row's bytes
    // from kRowPageBytes x k): the only pages of a block's row that are read. The rest were never
    // written and are not even mapped. Slots are only added while the table lives; any thread may
    // read it.
    uint32_t get_row_pages_in_use() const { return row_pages_in_use.load(std::memory_order_relaxed); }
    // Whether line `line` of a row holds (part of) the descriptor of a slot that has samples; the
    // same for every row, and kept as get_row_pages_in_use is.
    bool row_line_in_use(size_t line) const;
    // Asks for the lines of `row`, a row of this table, that row_line_in_use names: the few dozen a
    // block's units read, on a row last read a ring's length of blocks ago. Touches nothing else.
    void prefetch_row(const ZPAPI_1::ZefraSoundBuf* row) const;
    // Asks, for writing, for the samples `row` names in the slots that have a ring (not the block
    // buffers, whose lines every block works in): the block the device's input and the racks'
    // outputs are written to, a ring's length of blocks after it was last. At most
    // kPrefetchSampleLines lines, slot by slot; a longer block's rest the hardware streams in
    // once its first lines are written.
    void prefetch_ring_samples(const ZPAPI_1::ZefraSoundBuf* row) const;
    static constexpr size_t kPrefetchSampleLines = 256;

private:
    // The block of the ring that `row`, a row of this table, names in every ring slot (the rows
    // repeat after a ring's length); SIZE_MAX for a pointer that is not a row of the table.
    size_t block_of(const ZPAPI_1::ZefraSoundBuf* row) const;
    // Marks the page and the lines of the row that hold the slot's descriptor.
    void mark_slot(unsigned slot);
    // set_buffers and set_block_buffers: row k's descriptor of slots[i] names samples[i] plus k
    // blocks, or plus none for block buffers.
    bool fill_rows(const unsigned* slots, float* const* samples, size_t count, bool block_only);

    static ZPAPI_1::ZefraSoundBuf* map_unused_rows(size_t rows);

    bool mapped = false;       // the table is map_unused_rows's, else an allocation
    unsigned shared_first = 0; // share_block_rows's range
    unsigned shared_count = 0;
    unsigned block_size = 0;
    unsigned block_size_log2 = 0;
    size_t half_size = 0;
    ZPAPI_1::ZefraSoundBuf* table = nullptr;
    std::atomic<uint32_t> row_pages_in_use{0};
    static constexpr size_t kRowLineWords = (kRowLines + 63) / 64;
    std::atomic<uint64_t> row_lines_in_use[kRowLineWords] = {};
    std::atomic<uint64_t> block_buffer_slots[kChannelSlotCount / 64] = {};
    std::atomic<uint64_t> ring_slots[kChannelSlotCount / 64] = {}; // slots whose rows name a ring
    std::atomic<const float*> ring_starts[kChannelSlotCount] = {}; // their rings' first samples
};

} // namespace MixMatrix
