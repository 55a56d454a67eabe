#include "engineshared/mixmatrix/SoundbuffAlocator.h"

#include "engineshared/mixmatrix/AlignedMemory.h"
#include "engineshared/mixmatrix/MixMatrixLocation.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace MixMatrix
{

namespace
{
constexpr unsigned kRingSamples = 4096;
constexpr size_t kSampleAreaBytes = kRingSamples * sizeof(float);
// What a descriptor of a slot without samples holds: no data, stride 1, one channel.
const ZPAPI_1::ZefraSoundBuf kUnused = {nullptr, 1, 1, 0, 0};
// A file of `bytes` (whole descriptors) that holds unused descriptors, to map; -1 when the system
// offers no such file or it cannot be filled.
int UnusedDescriptorFile(const char* name, size_t bytes)
{
    const int fd = ::memfd_create(name, MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    void* pattern = ::ftruncate(fd, off_t(bytes)) == 0
                        ? ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                        : MAP_FAILED;
    if (pattern == MAP_FAILED)
    {
        ::close(fd);
        return -1;
    }
    ZPAPI_1::ZefraSoundBuf* d = static_cast<ZPAPI_1::ZefraSoundBuf*>(pattern);
    std::fill(d, d + bytes / sizeof(ZPAPI_1::ZefraSoundBuf), kUnused);
    ::munmap(pattern, bytes);
    return fd;
}
static_assert(kChannelSlotCount * sizeof(ZPAPI_1::ZefraSoundBuf) <= 32 * SoundbuffAlocator::kRowPageBytes,
              "a row's pages are bits of one word");
static_assert(kChannelSlotCount * sizeof(ZPAPI_1::ZefraSoundBuf) % SoundbuffAlocator::kRowLineBytes == 0,
              "a row is whole lines");
} // namespace

void SoundbuffAlocator::mark_slot(unsigned slot)
{
    const size_t first = size_t(slot) * sizeof(ZPAPI_1::ZefraSoundBuf);
    row_pages_in_use.fetch_or(uint32_t(1) << (first / kRowPageBytes), std::memory_order_relaxed);
    // A descriptor may reach into the next line.
    const size_t last = first + sizeof(ZPAPI_1::ZefraSoundBuf) - 1;
    for (size_t line = first / kRowLineBytes; line <= last / kRowLineBytes; ++line)
        row_lines_in_use[line / 64].fetch_or(uint64_t(1) << (line % 64), std::memory_order_relaxed);
}

bool SoundbuffAlocator::row_line_in_use(size_t line) const
{
    return line < kRowLines &&
           (row_lines_in_use[line / 64].load(std::memory_order_relaxed) >> (line % 64) & 1u) != 0;
}

__attribute__((hot)) void SoundbuffAlocator::prefetch_row(const ZPAPI_1::ZefraSoundBuf* row) const
{
    const char* at = reinterpret_cast<const char*>(row);
    for (size_t word = 0; word < kRowLineWords; ++word)
        for (uint64_t bits = row_lines_in_use[word].load(std::memory_order_relaxed); bits != 0;
             bits &= bits - 1)
            __builtin_prefetch(at + (64 * word + size_t(__builtin_ctzll(bits))) * kRowLineBytes);
}

__attribute__((hot)) void SoundbuffAlocator::prefetch_ring_samples(const ZPAPI_1::ZefraSoundBuf* row) const
{
    // The rings' own starts, not the descriptors: the control side writes those of a slot it sets
    // while blocks run, and a block reads only the slots of its published chains.
    const size_t block = block_of(row);
    if (block == SIZE_MAX)
        return;
    const size_t blockLines = std::max<size_t>(1, size_t(block_size) * sizeof(float) / 64);
    size_t left = kPrefetchSampleLines;
    for (size_t word = 0; word < kChannelSlotCount / 64 && left > 0; ++word)
        for (uint64_t bits = ring_slots[word].load(std::memory_order_relaxed); bits != 0 && left > 0;
             bits &= bits - 1)
        {
            const float* ring =
                ring_starts[64 * word + size_t(__builtin_ctzll(bits))].load(std::memory_order_relaxed);
            if (ring == nullptr)
                continue;
            const char* at = reinterpret_cast<const char*>(ring + block * block_size);
            for (size_t line = 0; line < blockLines && left > 0; ++line, --left)
                __builtin_prefetch(at + 64 * line, 1, 3);
        }
}

// The table as private mappings of one small file that holds unused descriptors (a few rows of
// them; a row is 4096 descriptors, a whole number of pages): every descriptor reads as unused from
// the start, and only the pages written (the rows' parts of the slots that get rings) become the
// program's own. Pages nothing reads are never resident. Null when the system offers no such file.
ZPAPI_1::ZefraSoundBuf* SoundbuffAlocator::map_unused_rows(size_t rows)
{
    const size_t rowBytes = kChannelSlotCount * sizeof(ZPAPI_1::ZefraSoundBuf);
    const size_t chunkRows = std::min<size_t>(rows, 8);
    const size_t chunkBytes = chunkRows * rowBytes;
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0 || rowBytes % size_t(page) != 0 || rows % chunkRows != 0)
        return nullptr;
    const int fd = UnusedDescriptorFile("descriptors", chunkBytes);
    if (fd < 0)
        return nullptr;
    void* base = ::mmap(nullptr, rows * rowBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    bool mapped = base != MAP_FAILED;
    for (size_t at = 0; mapped && at < rows * rowBytes; at += chunkBytes)
        mapped = ::mmap(static_cast<char*>(base) + at, chunkBytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_FIXED, fd, 0) != MAP_FAILED;
    ::close(fd); // the mappings keep the file
    if (!mapped && base != MAP_FAILED)
        ::munmap(base, rows * rowBytes);
    return mapped ? static_cast<ZPAPI_1::ZefraSoundBuf*>(base) : nullptr;
}

bool SoundbuffAlocator::alocate(unsigned n)
{
    if (table)
        return n == block_size;
    if (n < 8 || n > 2048 || (n & (n - 1)) != 0)
        return false;
    const size_t rows = kRingSamples / n;
    const size_t half = rows * kChannelSlotCount;
    ZPAPI_1::ZefraSoundBuf* descriptors = map_unused_rows(rows * 2);
    mapped = descriptors != nullptr;
    if (!mapped)
    {
        void* block = nullptr;
        if (!Utils::allocate_aligned_memory(block, half * 2 * sizeof(ZPAPI_1::ZefraSoundBuf)))
            return false;
        // Large pages where the system has them: the pass below then faults a few dozen pages
        // instead of tens of thousands (a hint only; the table is the same without).
        ::madvise(block, half * 2 * sizeof(ZPAPI_1::ZefraSoundBuf), MADV_HUGEPAGE);
        descriptors = static_cast<ZPAPI_1::ZefraSoundBuf*>(block);
        // One pass over the 100 MB: every descriptor unused, stride 1, one channel.
        for (size_t i = 0; i < half * 2; ++i)
            descriptors[i] = kUnused;
    }
    unsigned log2 = 0;
    while ((1u << log2) < n)
        ++log2;
    block_size = n;
    block_size_log2 = log2;
    half_size = half;
    table = descriptors;
    return true;
}

__attribute__((hot)) size_t SoundbuffAlocator::block_of(const ZPAPI_1::ZefraSoundBuf* row) const
{
    const size_t rowBytes = kChannelSlotCount * sizeof(ZPAPI_1::ZefraSoundBuf);
    const uintptr_t start = reinterpret_cast<uintptr_t>(table), at = reinterpret_cast<uintptr_t>(row);
    if (table == nullptr || at < start || (at - start) % rowBytes != 0 ||
        (at - start) / rowBytes >= half_size * 2 / kChannelSlotCount)
        return SIZE_MAX;
    return (at - start) / rowBytes % (half_size / kChannelSlotCount);
}

__attribute__((hot)) float* SoundbuffAlocator::samples_of(const ZPAPI_1::ZefraSoundBuf* row,
                                                          unsigned slot) const
{
    const size_t block = slot < kChannelSlotCount ? block_of(row) : SIZE_MAX;
    if (block == SIZE_MAX)
        return row[slot].fData;
    float* first = table[slot].fData;
    if (first == nullptr || is_block_buffer(slot))
        return first;
    return first + block * block_size;
}

bool SoundbuffAlocator::set_buffer(unsigned slot, float* samples)
{
    return fill_rows(&slot, &samples, 1, false);
}

bool SoundbuffAlocator::set_buffers(const unsigned* slots, float* const* samples, size_t count)
{
    return fill_rows(slots, samples, count, false);
}

bool SoundbuffAlocator::set_block_buffers(const unsigned* slots, float* const* samples, size_t count)
{
    return fill_rows(slots, samples, count, true);
}

bool SoundbuffAlocator::is_block_buffer(unsigned slot) const
{
    return slot < kChannelSlotCount &&
           (block_buffer_slots[slot / 64].load(std::memory_order_relaxed) >> (slot % 64) & 1u) != 0;
}

bool SoundbuffAlocator::share_block_rows(unsigned first, unsigned count)
{
    const size_t rowBytes = kChannelSlotCount * sizeof(ZPAPI_1::ZefraSoundBuf);
    const size_t at = size_t(first) * sizeof(ZPAPI_1::ZefraSoundBuf);
    const size_t bytes = size_t(count) * sizeof(ZPAPI_1::ZefraSoundBuf);
    const long page = sysconf(_SC_PAGESIZE);
    if (!mapped || table == nullptr || shared_count != 0 || count == 0 || first >= kChannelSlotCount ||
        count > kChannelSlotCount - first || page <= 0 || at % size_t(page) != 0 || bytes % size_t(page) != 0)
        return false;
    for (unsigned slot = first; slot < first + count; ++slot)
        if (table[slot].fData != nullptr)
            return false;
    const int fd = UnusedDescriptorFile("block descriptors", bytes);
    if (fd < 0)
        return false;
    // Every row's part of both copies onto the one file.
    const size_t rows = half_size * 2 / kChannelSlotCount;
    bool ok = true;
    size_t done = 0;
    for (; ok && done < rows; ++done)
        ok = ::mmap(reinterpret_cast<char*>(table) + done * rowBytes + at, bytes, PROT_READ | PROT_WRITE,
                    MAP_SHARED | MAP_FIXED, fd, 0) != MAP_FAILED;
    ::close(fd); // the mappings keep the file
    if (!ok)
    {
        // The rows shared so far, and the one whose mapping failed (which may have lost its old one),
        // get private unused descriptors again.
        for (size_t row = 0; row < done; ++row)
        {
            ZPAPI_1::ZefraSoundBuf* d = table + row * kChannelSlotCount + first;
            if (::mmap(d, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
                MAP_FAILED)
                std::fill(d, d + count, kUnused);
        }
        return false;
    }
    shared_first = first;
    shared_count = count;
    return true;
}

bool SoundbuffAlocator::fill_rows(const unsigned* slots, float* const* samples, size_t count, bool block_only)
{
    if (!table)
        return false;
    for (size_t i = 0; i < count; ++i)
        if (slots[i] >= kChannelSlotCount || (!block_only && is_shared(slots[i])))
            return false;
    for (size_t i = 0; i < count; ++i)
    {
        if (samples[i] != nullptr)
            mark_slot(slots[i]);
        const uint64_t bit = uint64_t(1) << (slots[i] % 64);
        if (block_only && samples[i] != nullptr)
            block_buffer_slots[slots[i] / 64].fetch_or(bit, std::memory_order_relaxed);
        else
            block_buffer_slots[slots[i] / 64].fetch_and(~bit, std::memory_order_relaxed);
        ring_starts[slots[i]].store(block_only ? nullptr : samples[i], std::memory_order_relaxed);
        if (!block_only && samples[i] != nullptr)
            ring_slots[slots[i] / 64].fetch_or(bit, std::memory_order_relaxed);
        else
            ring_slots[slots[i] / 64].fetch_and(~bit, std::memory_order_relaxed);
    }
    const size_t rows = kSampleAreaBytes / (block_size * sizeof(float));
    for (size_t k = 0; k < rows; ++k)
    {
        ZPAPI_1::ZefraSoundBuf* row = table + k * kChannelSlotCount;
        ZPAPI_1::ZefraSoundBuf* copy = row + half_size;
        const size_t blocks = block_only ? 0 : k * block_size;
        for (size_t i = 0; i < count; ++i)
        {
            float* block = samples[i] ? samples[i] + blocks : nullptr;
            row[slots[i]].fData = block;
            copy[slots[i]].fData = block;
        }
    }
    return true;
}

void SoundbuffAlocator::release()
{
    if (mapped && table)
        ::munmap(table, get_table_bytes());
    else
        Utils::deallocate_aligned_memory(table);
    mapped = false;
    shared_first = 0;
    shared_count = 0;
    table = nullptr;
    block_size = 0;
    block_size_log2 = 0;
    half_size = 0;
    row_pages_in_use.store(0, std::memory_order_relaxed);
    for (std::atomic<uint64_t>& word : row_lines_in_use)
        word.store(0, std::memory_order_relaxed);
    for (std::atomic<uint64_t>& word : block_buffer_slots)
        word.store(0, std::memory_order_relaxed);
    for (std::atomic<uint64_t>& word : ring_slots)
        word.store(0, std::memory_order_relaxed);
    for (std::atomic<const float*>& ring : ring_starts)
        ring.store(nullptr, std::memory_order_relaxed);
}

} // namespace MixMatrix
