// The shared audio buffer's memory with the engine's requirement, and a block run through the real
// chainer module on the descriptors it lays out.
#include "engineshared/mixmatrix/MemoryManager.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <memory>

namespace
{

using namespace MixMatrix;

const SystemRequirement kEngineSystem(AppRequirement(256, 256, 256, 2, 256));

// The slots the engine's application uses: all of every region except dummy inputs 2 and above and
// internal channels 256 and above.
bool SlotUsed(unsigned slot)
{
    return slot < 258 || (slot >= 512 && slot < 768) || slot >= 3584;
}

class MemoryManagerTest : public testing::Test
{
protected:
    std::unique_ptr<MemoryManager> manager = std::make_unique<MemoryManager>();
};

TEST_F(MemoryManagerTest, SetBeforeInitIsRefused)
{
    EXPECT_FALSE(manager->set(kEngineSystem));
    EXPECT_EQ(manager->get_channel_pointer(0), nullptr);
    ASSERT_TRUE(manager->init());
    EXPECT_FALSE(manager->set(SystemRequirement())); // not valid
    EXPECT_FALSE(manager->set(SystemRequirement(AppRequirement(3073, 0, 0, 0, 0))));
    EXPECT_EQ(manager->get_channel_pointer(512), nullptr);
}

TEST_F(MemoryManagerTest, EngineRequirementLaysOutRingsAndTables)
{
    ASSERT_TRUE(manager->init());
    ASSERT_TRUE(manager->set(kEngineSystem));
    EXPECT_TRUE(manager->is_valid());

    unsigned rings = 0;
    const ZPAPI_1::ZefraSoundBuf* table = manager->get_soundbufs();
    const size_t half = manager->get_soundbuf_allocator().get_half_size();
    for (unsigned slot = 0; slot < kChannelSlotCount; ++slot)
    {
        const vrb::ring_buffer_allocator_type& ring = manager->get_ring(slot);
        float* samples = manager->get_channel_pointer(slot);
        if (!SlotUsed(slot))
        {
            EXPECT_FALSE(ring.has_memory()) << slot;
            EXPECT_EQ(samples, nullptr) << slot;
            EXPECT_EQ(table[slot].fData, nullptr) << slot;
            continue;
        }
        ++rings;
        ASSERT_TRUE(ring.has_memory()) << slot;
        EXPECT_EQ(ring.get_size(), 32768u);
        EXPECT_EQ(samples, ring.get_sample_area());
        // Every row k of both copies points at sample k x 8 of the slot's ring; an internal
        // channel's at its first block (it keeps no history).
        const bool internal = slot >= 512 && slot < 768;
        EXPECT_EQ(manager->get_soundbuf_allocator().is_block_buffer(slot), internal) << slot;
        for (size_t k : {size_t(0), size_t(1), size_t(255), size_t(511)})
        {
            float* block = samples + (internal ? 0 : k * 8);
            EXPECT_EQ(table[slot + k * 4096].fData, block) << slot << " row " << k;
            EXPECT_EQ(table[slot + k * 4096 + half].fData, block) << slot << " row " << k;
        }
        if (slot < 256)
        {
            EXPECT_EQ(manager->get_input_pointers()[slot], samples);
        }
        if (slot >= 3840)
        {
            EXPECT_EQ(manager->get_output_pointers()[slot - 3840], samples);
            EXPECT_EQ(manager->outputs[slot - 3840], samples);
        }
    }
    EXPECT_EQ(rings, 1026u);
    // The internal channels' part of every row is one memory.
    EXPECT_TRUE(manager->get_soundbuf_allocator().is_shared(512));
    EXPECT_TRUE(manager->get_soundbuf_allocator().is_shared(3583));
    EXPECT_FALSE(manager->get_soundbuf_allocator().is_shared(511));
    EXPECT_FALSE(manager->get_soundbuf_allocator().is_shared(3584));

    // Setting the same system again keeps every ring where it is.
    float* before = manager->get_channel_pointer(3584);
    ASSERT_TRUE(manager->set(kEngineSystem));
    EXPECT_EQ(manager->get_channel_pointer(3584), before);

    manager->get_channel_pointer(7)[100] = 0.25f;
    manager->clear_all_buffers();
    EXPECT_EQ(manager->get_channel_pointer(7)[100], 0.0f);

    manager->release();
    EXPECT_EQ(manager->get_soundbufs(), nullptr);
    for (unsigned slot = 0; slot < kChannelSlotCount; ++slot)
    {
        EXPECT_FALSE(manager->get_ring(slot).has_memory());
        EXPECT_EQ(manager->get_channel_pointer(slot), nullptr);
    }
    for (unsigned i = 0; i < 256; ++i)
    {
        EXPECT_EQ(manager->get_input_pointers()[i], nullptr);
        EXPECT_EQ(manager->get_output_pointers()[i], nullptr);
    }
}

// The chainer's strided copy, bound from the module the engine loads.
using ProcessFunc = void (*)(ZPAPI_1::ZefraSoundBuf*, int32_t, int32_t, ZPAPI_1::ZefraSoundBuf*, int32_t,
                             int32_t*, char*, char*, ZPAPI_1::ExternStruct*, ZPAPI_1::sNativeShellInfo*);

struct ModuleCloser
{
    void operator()(void* handle) const { dlclose(handle); }
};

TEST_F(MemoryManagerTest, ChainerCopiesABlockThroughTheDescriptors)
{
    if (std::strlen(TQ_NATIVE_CHAINER_PATH) == 0)
        GTEST_SKIP() << "the chainer module is not part of this build";
    std::unique_ptr<void, ModuleCloser> module(dlopen(TQ_NATIVE_CHAINER_PATH, RTLD_NOW | RTLD_LOCAL));
    ASSERT_NE(module, nullptr) << dlerror();
    ProcessFunc copy = reinterpret_cast<ProcessFunc>(dlsym(module.get(), "ZefraSoundBufCopy"));
    ASSERT_NE(copy, nullptr);

    ASSERT_TRUE(manager->init());
    ASSERT_TRUE(manager->set(kEngineSystem));
    int input = -1, output = -1, back = -1;
    ASSERT_TRUE(manager->get_offset(Location(eDeviceInput, 0, 0), input));
    ASSERT_TRUE(manager->get_offset(Location(eDeviceOutput, 0, 0), output));
    ASSERT_TRUE(OfsetCalculator::get_delay_offset_from_current_index(64, back));
    ASSERT_EQ(input, 0);
    ASSERT_EQ(output, 3840);

    // Device input 0 holds a ramp; the block of 64 samples at sample 128 is the current one.
    float* in = manager->get_input_pointers()[0];
    for (int k = 0; k < 4096; ++k)
        in[k] = float(k);
    const int blockSamples = 64;
    const int row = 128 / 8;
    ZPAPI_1::ZefraSoundBuf* phase = manager->get_soundbufs() + size_t(row) * 4096;
    int32_t coefficients[3] = {1, input, output};
    int32_t result = 0;
    copy(phase, 4096, blockSamples, phase, 4096, &result, reinterpret_cast<char*>(coefficients), nullptr,
         nullptr, nullptr);
    const float* out = manager->get_output_pointers()[0];
    for (int k = 0; k < blockSamples; ++k)
        ASSERT_EQ(out[128 + k], float(128 + k)) << k;
    EXPECT_EQ(out[127], 0.0f);
    EXPECT_EQ(out[128 + blockSamples], 0.0f);

    // Through the delay offset the same row reads the block written 64 samples earlier.
    coefficients[1] = input + back;
    copy(phase, 4096, blockSamples, phase, 4096, &result, reinterpret_cast<char*>(coefficients), nullptr,
         nullptr, nullptr);
    for (int k = 0; k < blockSamples; ++k)
        ASSERT_EQ(out[128 + k], float(64 + k)) << k;

    // Row 0 with the delay reads from the second copy: the end of the ring, with no wrapping.
    ZPAPI_1::ZefraSoundBuf* first = manager->get_soundbufs();
    copy(first, 4096, 8, first, 4096, &result, reinterpret_cast<char*>(coefficients), nullptr, nullptr,
         nullptr);
    for (int k = 0; k < 8; ++k)
        ASSERT_EQ(out[k], float(4096 - 64 + k)) << k;
}

} // namespace
