// The shared audio-buffer layout: region sizes, requirement validity, slots of locations, delay
// offsets, the descriptor table's allocation and the rings' residency and placement.
#include "engineshared/mixmatrix/AlignedMemory.h"
#include "engineshared/mixmatrix/AppRequirement.h"
#include "engineshared/mixmatrix/MemoryManager.h"
#include "engineshared/mixmatrix/MixMatrixLocation.h"
#include "engineshared/mixmatrix/OfsetCalculator.h"
#include "engineshared/mixmatrix/SoundbuffAlocator.h"
#include "engineshared/mixmatrix/ring_buffer_allocator_type.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace MixMatrix;

// What the engine asks for: one application of 1,026 channels.
const AppRequirement kEngineApp(256, 256, 256, 2, 256);

TEST(MixMatrix, RegionSizes)
{
    const unsigned sizes[] = {256, 256, 3072, 256, 256, 0, 0};
    for (unsigned type = 0; type < 7; ++type)
        EXPECT_EQ(get_max_channels(type), sizes[type]) << type;
    EXPECT_EQ(get_region_start(eDeviceOutput), 3840u);
}

TEST(MixMatrix, RequirementValidity)
{
    struct Row
    {
        AppRequirement app;
        bool valid;
    } rows[] = {
        {AppRequirement(3072, 256, 256, 256, 256), true},
        {AppRequirement(3073, 0, 0, 0, 0), false},
        {AppRequirement(0, 257, 0, 0, 0), false},
        {AppRequirement(0, 0, 257, 0, 0), false},
        {AppRequirement(0, 0, 0, 257, 0), false},
        {AppRequirement(0, 0, 0, 0, 257), false},
        {AppRequirement(), true},
    };
    for (const Row& r : rows)
    {
        std::ostringstream text;
        r.app.streamout(text, "");
        SCOPED_TRACE(text.str());
        EXPECT_EQ(r.app.is_valid(), r.valid);
        EXPECT_EQ(SystemRequirement(r.app).is_valid(), r.valid);
    }

    SystemRequirement none;
    EXPECT_FALSE(none.is_valid());
    SystemRequirement two(AppRequirement(0, 200, 0, 0, 0), AppRequirement(0, 56, 0, 0, 0));
    EXPECT_TRUE(two.is_valid());
    EXPECT_FALSE(two.append_app(AppRequirement(0, 0, 0, 0, 0)));
    EXPECT_EQ(two.get_app_count(), 2u);
    EXPECT_EQ(two.input_channels_count, 256u);
    SystemRequirement tooMany(AppRequirement(0, 200, 0, 0, 0), AppRequirement(0, 57, 0, 0, 0));
    EXPECT_FALSE(tooMany.is_valid());
    two.clear();
    EXPECT_FALSE(two.is_valid());
    EXPECT_EQ(two.get_total(), 0u);
}

TEST(MixMatrix, AppRequirementText)
{
    std::ostringstream text;
    kEngineApp.streamout(text, "> ");
    EXPECT_EQ(text.str(), "> AppRequirement(\n"
                          ">   internal_channels_count     =256\n"
                          ">   input_channels_count        =256\n"
                          ">   output_channels_count       =256\n"
                          ">   dummy_input_channels_count  =2\n"
                          ">   dummy_output_channels_count =256\n"
                          "> )\n");
}

TEST(MixMatrix, SlotsOfLocations)
{
    OfsetCalculator calc;
    ASSERT_TRUE(calc.set(SystemRequirement(kEngineApp)));
    EXPECT_EQ(calc.get_total(), 1026u);
    struct Row
    {
        LocationType type;
        unsigned app, channel;
        bool valid;
        int slot;
    } rows[] = {
        {eDeviceInput, 0, 0, true, 0},     {eDummyInput, 0, 0, true, 256},
        {eInternal, 0, 0, true, 512},      {eDummyOutput, 0, 0, true, 3584},
        {eDeviceOutput, 0, 0, true, 3840}, {eDeviceOutput, 0, 255, true, 4095},
        {eInternal, 0, 255, true, 767},    {eDummyInput, 0, 1, true, 257},
        {eDummyInput, 0, 2, false, 0},  // beyond the application's two dummy inputs
        {eInternal, 0, 256, false, 0},  // beyond its 256 internal channels
        {eDeviceInput, 1, 0, false, 0}, // there is no second application
        {eDeviceInput, 2, 0, false, 0}, // nor a third
        {LocationType(5), 0, 0, false, 0},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.type << "/" << r.app << "/" << r.channel);
        int slot = -1;
        EXPECT_EQ(calc.get_offset(Location(r.type, r.app, r.channel), slot), r.valid);
        if (r.valid)
            EXPECT_EQ(slot, r.slot);
        else
            EXPECT_EQ(slot, -1);
    }
    // A location whose valid flag was never set is refused even when its fields are right.
    Location unset;
    int slot = -1;
    EXPECT_FALSE(calc.get_offset(unset, slot));
}

TEST(MixMatrix, TwoApplicationsFollowEachOther)
{
    OfsetCalculator calc;
    ASSERT_TRUE(calc.set(SystemRequirement(AppRequirement(4, 200, 2, 1, 3), AppRequirement(8, 56, 2, 1, 3))));
    int slot = -1;
    EXPECT_TRUE(calc.get_offset(Location(eDeviceInput, 1, 0), slot));
    EXPECT_EQ(slot, 200);
    EXPECT_TRUE(calc.get_offset(Location(eInternal, 1, 7), slot));
    EXPECT_EQ(slot, 512 + 4 + 7);
    EXPECT_TRUE(calc.get_offset(Location(eDeviceOutput, 1, 1), slot));
    EXPECT_EQ(slot, 3840 + 2 + 1);
    EXPECT_FALSE(calc.get_offset(Location(eDeviceInput, 1, 56), slot));

    EXPECT_FALSE(
        calc.set(SystemRequirement(AppRequirement(0, 200, 0, 0, 0), AppRequirement(0, 57, 0, 0, 0))));
    EXPECT_FALSE(calc.get_offset(Location(eDeviceInput, 0, 0), slot));
}

TEST(MixMatrix, DelayOffsets)
{
    OfsetCalculator calc;
    ASSERT_TRUE(calc.set(SystemRequirement(kEngineApp)));
    const Location five(eDeviceInput, 0, 5);
    struct Row
    {
        unsigned delay;
        bool ok;
        int index;
    } rows[] = {
        {0, true, 5},
        {8, true, 2093061},
        {16, true, 2097152 - 8192 + 5},
        {2048, true, 2097152 - 256 * 4096 + 5},
        {6, false, 0},
        {12, false, 0},
        {4096, false, 0},
        {4, false, 0},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.delay);
        int out = -1;
        EXPECT_EQ(calc.get_offset(five, r.delay, out), r.ok);
        if (r.ok)
        {
            EXPECT_EQ(out, r.index);
        }
    }
    int out = -1;
    EXPECT_FALSE(calc.get_offset(Location(eDummyInput, 0, 2), 8, out));

    struct FromCurrent
    {
        unsigned delay;
        bool ok;
        int offset;
    } back[] = {{4088, true, 4096}, {8, true, 2097152 - 4096}, {64, true, 2097152 - 8 * 4096},
                {4089, false, 0},   {4096, false, 0},          {0, false, 0},
                {12, false, 0}};
    for (const FromCurrent& r : back)
    {
        SCOPED_TRACE(r.delay);
        int offset = -1;
        EXPECT_EQ(OfsetCalculator::get_delay_offset_from_current_index(r.delay, offset), r.ok);
        if (r.ok)
        {
            EXPECT_EQ(offset, r.offset);
        }
    }
    EXPECT_EQ(OfsetCalculator::get_max_delay_samples(), 4096u);
}

TEST(MixMatrix, DescriptorTableAllocation)
{
    SoundbuffAlocator table;
    EXPECT_FALSE(table.alocate(12));
    EXPECT_FALSE(table.alocate(4));
    EXPECT_FALSE(table.alocate(4096));
    EXPECT_EQ(table.get_table(), nullptr);
    EXPECT_FALSE(table.set_buffer(0, nullptr));

    ASSERT_TRUE(table.alocate(8));
    ZPAPI_1::ZefraSoundBuf* first = table.get_table();
    EXPECT_EQ(table.get_half_size(), 512u * 4096u);
    EXPECT_EQ(table.get_table_bytes(), 100663296u);
    EXPECT_EQ(table.get_block_size_log2(), 3u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 4096, 0u);
    EXPECT_TRUE(table.alocate(8));
    EXPECT_EQ(table.get_table(), first); // not reallocated
    EXPECT_FALSE(table.alocate(16));
    const size_t last = table.get_half_size() * 2 - 1;
    for (size_t i : {size_t(0), size_t(4095), last})
    {
        EXPECT_EQ(first[i].fData, nullptr);
        EXPECT_EQ(first[i].fStride, 1);
        EXPECT_EQ(first[i].fCount, 1);
        EXPECT_EQ(first[i].fReserved1, 0);
        EXPECT_EQ(first[i].fReserved2, 0);
    }
    EXPECT_FALSE(table.set_buffer(4096, nullptr));
    table.release();
    EXPECT_EQ(table.get_table(), nullptr);
    ASSERT_TRUE(table.alocate(2048));
    EXPECT_EQ(table.get_half_size(), 2u * 4096u);
}

// The pages and lines of a row a block prefetches are exactly those that hold a descriptor with
// samples (both lines of one that reaches into the next): none before any slot has a ring, and none
// again after release.
TEST(MixMatrix, RowPagesAndLinesInUseAreThoseWithSamples)
{
    SoundbuffAlocator table;
    ASSERT_TRUE(table.alocate(64));
    EXPECT_EQ(table.get_row_pages_in_use(), 0u);
    std::vector<float> ring(4096);
    const unsigned slots[] = {3, 1500, 4095};
    float* const rings[] = {ring.data(), ring.data(), ring.data()};
    ASSERT_TRUE(table.set_buffers(slots, rings, 3));
    ASSERT_TRUE(table.set_buffer(170, ring.data())); // on the same page as slot 3
    ASSERT_TRUE(table.set_buffer(200, nullptr));     // no samples: its page stays out
    uint32_t withSamples = 0;
    const ZPAPI_1::ZefraSoundBuf* row = table.get_table() + 9 * 4096;
    for (unsigned slot = 0; slot < 4096; ++slot)
        if (row[slot].fData != nullptr)
            withSamples |= uint32_t(1) << (slot * sizeof(ZPAPI_1::ZefraSoundBuf) / 4096);
    EXPECT_EQ(table.get_row_pages_in_use(), withSamples);
    EXPECT_EQ(withSamples, (1u << 0) | (1u << 8) | (1u << 23));
    std::vector<bool> lines(SoundbuffAlocator::kRowLines, false);
    for (unsigned slot = 0; slot < 4096; ++slot)
        if (row[slot].fData != nullptr)
            for (size_t byte = slot * sizeof(ZPAPI_1::ZefraSoundBuf);
                 byte < (slot + 1) * sizeof(ZPAPI_1::ZefraSoundBuf); ++byte)
                lines[byte / 64] = true;
    ASSERT_TRUE(lines[170 * sizeof(ZPAPI_1::ZefraSoundBuf) / 64 + 1])
        << "slot 170 reaches into a second line";
    for (size_t line = 0; line < SoundbuffAlocator::kRowLines; ++line)
        EXPECT_EQ(table.row_line_in_use(line), bool(lines[line])) << "line " << line;
    EXPECT_FALSE(table.row_line_in_use(SoundbuffAlocator::kRowLines));
    table.prefetch_row(row);          // asks only for lines of the row's own pages
    table.prefetch_ring_samples(row); // and for the samples of the slots that have one
    table.release();
    EXPECT_EQ(table.get_row_pages_in_use(), 0u);
    for (size_t line = 0; line < SoundbuffAlocator::kRowLines; ++line)
        EXPECT_FALSE(table.row_line_in_use(line));
}

// What a block reads through the first row is what the row of its phase holds, in both copies,
// for a slot with a ring, one whose ring was taken back and one that never had one; a row that is
// not the table's is read as it stands.
TEST(MixMatrix, SamplesOfARowAreThoseOfItsOwnDescriptors)
{
    for (unsigned block : {8u, 64u, 2048u})
    {
        SoundbuffAlocator table;
        ASSERT_TRUE(table.alocate(block));
        std::vector<float> ringA(4096), ringB(4096);
        const unsigned slots[] = {0, 7, 4095};
        float* const rings[] = {ringA.data(), ringB.data(), ringA.data()};
        ASSERT_TRUE(table.set_buffers(slots, rings, 3));
        ASSERT_TRUE(table.set_buffer(4095, nullptr));
        const size_t rows = table.get_half_size() / 4096;
        for (size_t row : {size_t(0), size_t(1), rows / 2, rows - 1, rows, 2 * rows - 1})
        {
            const ZPAPI_1::ZefraSoundBuf* at = table.get_table() + row * 4096;
            for (unsigned slot : {0u, 7u, 100u, 4095u})
                EXPECT_EQ(table.samples_of(at, slot), at[slot].fData)
                    << "block " << block << " row " << row << " slot " << slot;
        }
        const size_t late = std::min<size_t>(5, 2 * rows - 1); // a row of the second copy for 2048
        EXPECT_EQ(table.samples_of(table.get_table() + late * 4096, 7), ringB.data() + (late % rows) * block);
        ZPAPI_1::ZefraSoundBuf foreign[8] = {};
        float sample = 0.0f;
        foreign[3].fData = &sample;
        EXPECT_EQ(table.samples_of(foreign, 3), &sample);
        EXPECT_EQ(table.samples_of(table.get_table() + 1, 2), table.get_table()[3].fData); // not a row start
    }
}

// A block buffer's descriptors name its first block in every row of both copies, and a block read
// through any row is that block; set as a ring again, it is one; a slot with no samples is no
// block buffer; a bad slot changes nothing.
TEST(MixMatrix, BlockBuffersNameTheirFirstBlockInEveryRow)
{
    SoundbuffAlocator table;
    EXPECT_FALSE(table.set_block_buffers(nullptr, nullptr, 0)); // no table yet
    ASSERT_TRUE(table.alocate(64));
    std::vector<float> ringA(4096), ringB(4096);
    const unsigned slots[] = {512, 513, 600};
    float* const samples[] = {ringA.data(), ringB.data(), nullptr};
    ASSERT_TRUE(table.set_block_buffers(slots, samples, 3));
    const unsigned bad[] = {514, 4096};
    EXPECT_FALSE(table.set_block_buffers(bad, samples, 2));
    EXPECT_FALSE(table.is_block_buffer(514));
    EXPECT_TRUE(table.is_block_buffer(512));
    EXPECT_TRUE(table.is_block_buffer(513));
    EXPECT_FALSE(table.is_block_buffer(600));
    EXPECT_FALSE(table.is_block_buffer(4096));
    EXPECT_TRUE(table.row_line_in_use(513 * sizeof(ZPAPI_1::ZefraSoundBuf) / 64));
    const size_t rows = table.get_half_size() / 4096;
    for (size_t row : {size_t(0), size_t(1), rows - 1, rows, 2 * rows - 1})
    {
        const ZPAPI_1::ZefraSoundBuf* at = table.get_table() + row * 4096;
        EXPECT_EQ(at[512].fData, ringA.data()) << row;
        EXPECT_EQ(at[513].fData, ringB.data()) << row;
        EXPECT_EQ(at[600].fData, nullptr) << row;
        EXPECT_EQ(table.samples_of(at, 512), ringA.data()) << row;
        EXPECT_EQ(table.samples_of(at, 600), nullptr) << row;
    }
    ASSERT_TRUE(table.set_buffer(513, ringB.data()));
    EXPECT_FALSE(table.is_block_buffer(513));
    EXPECT_EQ(table.samples_of(table.get_table() + 3 * 4096, 513), ringB.data() + 3 * 64);
    EXPECT_EQ(table.get_table()[513 + 3 * 4096].fData, ringB.data() + 3 * 64);
    table.release();
    EXPECT_FALSE(table.is_block_buffer(512));
}

// Shared block rows: one memory in every row of both copies, so a descriptor written through one
// row reads the same through every other; rings are refused there and kept outside; the ranges
// that cannot be shared are refused with nothing changed.
TEST(MixMatrix, SharedBlockRowsAreOneMemoryInEveryRow)
{
    SoundbuffAlocator table;
    EXPECT_FALSE(table.share_block_rows(512, 3072)); // no table yet
    ASSERT_TRUE(table.alocate(8));
    std::vector<float> ring(4096), other(4096);
    ASSERT_TRUE(table.set_buffer(700, ring.data())); // samples in the range to share
    EXPECT_FALSE(table.share_block_rows(512, 3072));
    ASSERT_TRUE(table.set_buffer(700, nullptr));
    struct Refused
    {
        unsigned first, count;
    } refused[] = {{513, 3072}, {512, 100}, {512, 0}, {4096, 512}, {3584, 1024}};
    for (const Refused& r : refused)
        EXPECT_FALSE(table.share_block_rows(r.first, r.count)) << r.first << " " << r.count;
    EXPECT_FALSE(table.is_shared(512));
    ASSERT_TRUE(table.share_block_rows(512, 3072));
    EXPECT_FALSE(table.share_block_rows(512, 3072)) << "shared once";
    EXPECT_TRUE(table.is_shared(512));
    EXPECT_TRUE(table.is_shared(3583));
    EXPECT_FALSE(table.is_shared(511));
    EXPECT_FALSE(table.is_shared(3584));

    ZPAPI_1::ZefraSoundBuf* d = table.get_table();
    const size_t last = table.get_half_size() * 2 - 4096; // the last row of the second copy
    EXPECT_EQ(d[last + 600].fData, nullptr);
    EXPECT_EQ(d[last + 600].fStride, 1);
    const unsigned slots[] = {600};
    float* const samples[] = {ring.data()};
    ASSERT_TRUE(table.set_block_buffers(slots, samples, 1));
    for (size_t row : {size_t(0), size_t(77), size_t(511), size_t(512), size_t(1023)})
        EXPECT_EQ(table.samples_of(d + row * 4096, 600), ring.data()) << row;
    d[600].fStride = 3; // one write, seen in every row
    EXPECT_EQ(d[333 * 4096 + 600].fStride, 3);
    EXPECT_EQ(d[last + 600].fStride, 3);
    d[600].fStride = 1;

    EXPECT_FALSE(table.set_buffer(600, other.data()));
    const unsigned mixed[] = {100, 601};
    float* const rings[] = {other.data(), other.data()};
    EXPECT_FALSE(table.set_buffers(mixed, rings, 2));
    EXPECT_EQ(d[100].fData, nullptr) << "a refused call writes nothing";
    EXPECT_EQ(d[601].fData, nullptr);
    ASSERT_TRUE(table.set_buffer(100, other.data()));
    EXPECT_EQ(d[9 * 4096 + 100].fData, other.data() + 9 * 8);
    EXPECT_EQ(d[9 * 4096 + 99].fData, nullptr);
    EXPECT_EQ(d[9 * 4096 + 3584].fData, nullptr);
    table.release();
    EXPECT_FALSE(table.is_shared(600));
}

TEST(MixMatrix, RingAndAlignedMemory)
{
    void* block = reinterpret_cast<void*>(1);
    EXPECT_FALSE(Utils::allocate_aligned_memory(block, 0));
    EXPECT_EQ(block, nullptr);
    Utils::deallocate_aligned_memory(nullptr);

    vrb::ring_buffer_allocator_type ring;
    EXPECT_FALSE(ring.init(0));
    EXPECT_FALSE(ring.release());
    ASSERT_TRUE(ring.init(4));
    EXPECT_FALSE(ring.init(4)); // already allocated
    EXPECT_EQ(ring.get_size(), 32768u);
    EXPECT_EQ(ring.get_sample_area_offset(), 16384u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(ring.get_sample_area()) % 4096, 0u);
    EXPECT_EQ(ring.get_sample_area()[4095], 0.0f);
    EXPECT_TRUE(ring.release());
    EXPECT_EQ(ring.get_sample_area(), nullptr);
}

// The bytes of [begin, end) that are the process's resident set (what /proc/self/smaps counts).
size_t ResidentBytes(const void* begin, size_t size)
{
    const uintptr_t from = reinterpret_cast<uintptr_t>(begin), to = from + size;
    std::ifstream smaps("/proc/self/smaps");
    size_t resident = 0;
    bool inside = false;
    for (std::string line; std::getline(smaps, line);)
    {
        unsigned long long first = 0, last = 0;
        char dash = 0;
        std::istringstream fields(line);
        if (line.find(':') > line.find(' ') && (fields >> std::hex >> first >> dash >> last) && dash == '-')
            inside = first >= from && last <= to;
        else if (inside && line.rfind("Rss:", 0) == 0)
            resident += size_t(std::stoul(line.substr(4))) * 1024;
    }
    return resident;
}

// The descriptor table reads as unused everywhere from the start, yet only what is written (the
// parts of the rows of slots that get rings) is resident: the engine's layout makes well under a
// third of the table its own.
TEST(MixMatrix, OnlyTheWrittenPartOfTheDescriptorTableIsResident)
{
    MemoryManager memory;
    ASSERT_TRUE(memory.init());
    const SoundbuffAlocator& table = memory.get_soundbuf_allocator();
    const ZPAPI_1::ZefraSoundBuf* d = table.get_table();
    const size_t bytes = table.get_table_bytes();
    EXPECT_LT(ResidentBytes(d, bytes), bytes / 100);
    for (size_t i : {size_t(1000), size_t(700) * 4096 + 77, table.get_half_size() * 2 - 1})
    {
        EXPECT_EQ(d[i].fData, nullptr);
        EXPECT_EQ(d[i].fStride, 1);
        EXPECT_EQ(d[i].fCount, 1);
    }
    ASSERT_TRUE(memory.set(SystemRequirement(AppRequirement(256, 256, 256, 2, 256))));
    EXPECT_GT(ResidentBytes(d, bytes), 0u);
    EXPECT_LT(ResidentBytes(d, bytes), bytes / 3);
    // What was written reads back; the rest is unused still.
    EXPECT_EQ(d[5 * 4096 + 3].fData, memory.get_channel_pointer(3) + 5 * 8);
    EXPECT_EQ(d[table.get_half_size() + 5 * 4096 + 3].fData, memory.get_channel_pointer(3) + 5 * 8);
    EXPECT_EQ(d[5 * 4096 + 1500].fData, nullptr);
    EXPECT_EQ(d[5 * 4096 + 1500].fStride, 1);
}

// Pages of a ring that the system holds resident.
size_t ResidentPages(const vrb::ring_buffer_allocator_type& ring)
{
    const long page = sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> resident(ring.get_size() / size_t(page));
    void* block = reinterpret_cast<char*>(ring.get_sample_area()) - ring.get_sample_area_offset();
    EXPECT_EQ(mincore(block, ring.get_size(), resident.data()), 0);
    return size_t(std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; }));
}

// A ring is silent and off the resident set until it is used; prepared, it is resident whole and
// keeps what was written; cleared, an unused ring stays off the set and a used one is silenced.
TEST(MixMatrix, RingsAreResidentOnlyOnceUsed)
{
    vrb::ring_buffer_allocator_type ring;
    ASSERT_TRUE(ring.init(4));
    EXPECT_EQ(ResidentPages(ring), 0u);
    EXPECT_FALSE(ring.is_prepared());
    ring.get_sample_area()[7] = 0.5f;
    ring.prepare();
    EXPECT_TRUE(ring.is_prepared());
    EXPECT_EQ(ResidentPages(ring), ring.get_size() / size_t(sysconf(_SC_PAGESIZE)));
    EXPECT_EQ(ring.get_sample_area()[7], 0.5f);
    EXPECT_EQ(ring.get_sample_area()[8], 0.0f);
    EXPECT_TRUE(ring.release());
    EXPECT_FALSE(ring.is_prepared());

    MemoryManager memory;
    ASSERT_TRUE(memory.init());
    ASSERT_TRUE(memory.set(SystemRequirement(AppRequirement(256, 256, 256, 2, 256))));
    memory.prepare(3);
    memory.prepare(kChannelSlotCount); // past the last slot: nothing
    memory.get_channel_pointer(3)[0] = 0.25f;
    memory.get_channel_pointer(4)[0] = 0.25f; // written without being prepared
    for (unsigned slot : {3u, 4u, 5u, 600u})
        EXPECT_EQ(memory.get_ring(slot).is_prepared(), slot == 3) << slot;
    EXPECT_EQ(ResidentPages(memory.get_ring(600)), 0u);
    memory.clear_all_buffers();
    EXPECT_EQ(ResidentPages(memory.get_ring(4)), 0u); // (a read would map the system's zero page)
    EXPECT_EQ(ResidentPages(memory.get_ring(600)), 0u);
    EXPECT_EQ(memory.get_channel_pointer(3)[0], 0.0f);
    EXPECT_EQ(memory.get_channel_pointer(4)[0], 0.0f);
}

// The rings of neighbouring slots lie side by side from the start of a large page, so that the rings
// a block reads share pages; released, the manager gives them up, and set up again they are silent.
TEST(MixMatrix, NeighbouringRingsShareLargePages)
{
    MemoryManager memory;
    ASSERT_TRUE(memory.init());
    ASSERT_TRUE(memory.set(SystemRequirement(kEngineApp)));
    const auto block = [&](unsigned slot)
    {
        return reinterpret_cast<uintptr_t>(memory.get_channel_pointer(slot)) -
               memory.get_ring(slot).get_sample_area_offset();
    };
    EXPECT_EQ(block(0) % (uintptr_t(2) << 20), 0u);
    for (unsigned slot : {1u, 2u, 17u, 255u})
        EXPECT_EQ(block(slot) - block(slot - 1), 32768u) << slot;

    memory.prepare(1);
    memory.get_channel_pointer(1)[10] = 0.5f;
    memory.release();
    EXPECT_FALSE(memory.get_ring(1).has_memory());
    ASSERT_TRUE(memory.init());
    ASSERT_TRUE(memory.set(SystemRequirement(kEngineApp)));
    EXPECT_EQ(memory.get_channel_pointer(1)[10], 0.0f);
    EXPECT_EQ(ResidentPages(memory.get_ring(600)), 0u);
}

} // namespace
