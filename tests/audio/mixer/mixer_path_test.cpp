// The live audio path on the loopback device, stepped one buffer at a time: device inputs through
// two processing groups of gain units into the device outputs, the matrix phase per block, the
// process-unit registry, enabling, and the use counts of device channels (a removal waits out the
// block in progress).
#include "audio/coreaudio/ZCTQCoreAudioDevice.h"
#include "audio/mixer/ZCMixerAudioSink.h"
#include "audio/mixer/ZCMixerAudioSource.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "tests/audio/TQHookUnit.h"
#include "tests/audio/TQMixerRig.h"

#include <math.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using namespace tq_test;

std::vector<float> Sine(size_t frames, unsigned channels)
{
    std::vector<float> samples(frames * channels);
    for (size_t k = 0; k < frames; ++k)
        for (unsigned c = 0; c < channels; ++c)
            samples[k * channels + c] = 0.5f * sinf(float(k) * 0.05f + float(c));
    return samples;
}

// The loopback device, stepped by the test, active, with a mixer path over a small matrix.
class MixerPathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tq_coreaudio::ResetVirtualDevices();
        loop = tq_coreaudio::LoopbackDeviceID();
        ASSERT_TRUE(tq_coreaudio::SetStepped(loop, true));
        ASSERT_TRUE(matrix.Init());
    }

    void Open(int bufferSize = 256)
    {
        device = new ZCTQCoreAudioDevice(nullptr, loop, false, true);
        ASSERT_EQ(0, device->SetCurrentBufferSize(bufferSize));
        ASSERT_EQ(0, device->SetActive(true));
        ASSERT_TRUE(path.Make(device, matrix));
        connection = path.connection;
    }

    void TearDown() override
    {
        if (device != nullptr)
        {
            device->SetStreaming(false);
            path.Destroy(device);
            device->Release();
        }
        tq_coreaudio::ResetVirtualDevices();
    }

    // Units: input -> internal (gain a, group 0), internal -> output (gain b, group 1).
    void AddGains(float a, float b)
    {
        ASSERT_TRUE(first.Load(matrix.firstInput, matrix.firstInternal, 2, a));
        ASSERT_TRUE(second.Load(matrix.firstInternal, matrix.firstOutput, 2, b));
        ASSERT_EQ(0, connection->AddProcessUnit(&first.pair, 0));
        ASSERT_EQ(0, connection->AddProcessUnit(&second.pair, 1));
    }

    AudioDeviceID loop = 0;
    TQMatrix matrix;
    TQMixerPath path;
    ZCTQCoreAudioDevice* device = nullptr;
    ZCMixerNativeAudioConnection* connection = nullptr;
    TQGainUnit first, second;
};

TEST_F(MixerPathTest, LoopbackInputReachesTheOutputsThroughBothGroupsInOrder)
{
    Open();
    AddGains(0.5f, 3.0f);
    connection->AddInputChannel(-1);
    connection->AddOutputChannel(-1);
    ASSERT_EQ(0, device->SetStreaming(true));
    const size_t blocks = 40;
    const std::vector<float> input = Sine(blocks * 256, 2);
    ASSERT_TRUE(tq_coreaudio::FeedInput(loop, input));
    ASSERT_TRUE(tq_coreaudio::Step(loop, unsigned(blocks)));
    const std::vector<float> output = tq_coreaudio::TakeOutput(loop);
    ASSERT_EQ(input.size(), output.size());
    // Same block, both gains: group 1 ran after group 0 had written the internal channels.
    size_t wrong = 0;
    for (size_t k = 0; k < input.size(); ++k)
        if (output[k] != input[k] * 1.5f)
            ++wrong;
    EXPECT_EQ(0u, wrong);
}

TEST_F(MixerPathTest, MatrixPhaseMovesByTheBlockAndWraps)
{
    Open(256);
    ZCMixerAudioSink* sink = connection->MixerSink();
    ASSERT_EQ(0, device->SetStreaming(true));
    for (unsigned block = 0; block < 17; ++block)
    {
        ASSERT_TRUE(tq_coreaudio::Step(loop));
        EXPECT_EQ((32u * block) % 512u, sink->LastPhase()) << "block " << block;
    }
    EXPECT_EQ(256u, sink->BlockAdvance());
    EXPECT_EQ(0u, (32u * 16u) % 512u); // back at phase 0 after 16 blocks
}

TEST_F(MixerPathTest, BlocksOfOtherSizesAdvanceByThePowerOfTwoAbove)
{
    Open(96);
    ASSERT_EQ(96, device->CurrentBufferSize());
    ASSERT_EQ(0, device->SetStreaming(true));
    ASSERT_TRUE(tq_coreaudio::Step(loop, 2));
    EXPECT_EQ(128u, connection->MixerSink()->BlockAdvance());
    EXPECT_EQ(16u, connection->MixerSink()->LastPhase());
}

TEST_F(MixerPathTest, ProcessUnitRegistry)
{
    Open();
    ASSERT_TRUE(first.Load(matrix.firstInput, matrix.firstInternal, 2, 1.0f));
    ASSERT_TRUE(second.Load(matrix.firstInternal, matrix.firstOutput, 2, 1.0f));
    EXPECT_EQ(0, connection->AddProcessUnit(&first.pair, 1));
    EXPECT_EQ(-17, connection->AddProcessUnit(&first.pair, 1));
    EXPECT_EQ(0, connection->AddProcessUnit(&first.pair, 0)); // another group may hold it too
    EXPECT_EQ(-9, connection->AddProcessUnit(&second.pair, 2));
    EXPECT_EQ(-9, connection->RemoveProcessUnit(&second.pair, 1));
    EXPECT_EQ(0, connection->RemoveProcessUnit(&first.pair, 1));
    EXPECT_EQ(-9, connection->RemoveProcessUnit(&first.pair, 1));
    EXPECT_EQ(0, connection->RemoveProcessUnit(&first.pair, 0));
    EXPECT_EQ(0, connection->Enable(&second.pair, 1)); // absent: nothing happens
}

TEST_F(MixerPathTest, DisabledUnitIsSkippedUntilEnabled)
{
    Open();
    AddGains(1.0f, 2.0f);
    connection->AddInputChannel(-1);
    connection->AddOutputChannel(-1);
    ASSERT_EQ(0, device->SetStreaming(true));
    const std::vector<float> input = Sine(256, 2);
    auto run = [&]
    {
        EXPECT_TRUE(tq_coreaudio::FeedInput(loop, input));
        EXPECT_TRUE(tq_coreaudio::Step(loop));
        return tq_coreaudio::TakeOutput(loop);
    };
    EXPECT_FLOAT_EQ(input[10] * 2.0f, run()[10]);
    ASSERT_EQ(0, connection->Disable(&second.pair, 1));
    std::vector<float> silent = run();
    EXPECT_EQ(0.0f, silent[10]);
    EXPECT_EQ(0.0f, silent[300]);
    ASSERT_EQ(0, connection->Enable(&second.pair, 1));
    EXPECT_FLOAT_EQ(input[10] * 2.0f, run()[10]);
}

TEST_F(MixerPathTest, OutputsAreWrittenWhileSomeoneUsesThem)
{
    Open();
    AddGains(1.0f, 1.0f);
    connection->AddInputChannel(-1);
    ASSERT_EQ(0, connection->AddOutputChannel(0));
    ASSERT_EQ(0, connection->AddOutputChannel(0));
    ASSERT_EQ(0, device->SetStreaming(true));
    const std::vector<float> input = Sine(256, 2);
    auto run = [&]
    {
        EXPECT_TRUE(tq_coreaudio::FeedInput(loop, input));
        EXPECT_TRUE(tq_coreaudio::Step(loop));
        return tq_coreaudio::TakeOutput(loop);
    };
    std::vector<float> out = run();
    EXPECT_EQ(input[20], out[20]); // output 0
    EXPECT_EQ(0.0f, out[21]);      // output 1: nobody uses it
    ASSERT_EQ(0, connection->RemoveOutputChannel(0));
    out = run();
    EXPECT_EQ(input[20], out[20]);
    ASSERT_EQ(0, connection->RemoveOutputChannel(0));
    out = run();
    EXPECT_EQ(0.0f, out[20]);
    EXPECT_EQ(-19, connection->AddOutputChannel(2));
    EXPECT_EQ(-19, connection->RemoveOutputChannel(-2));
}

// A rack that leaves an output clears the channel's buffer once the removal returns: a block that
// was copying it when the removal came has ended by then.
TEST_F(MixerPathTest, ARemovedOutputIsCopiedByNoBlockOnceTheRemovalReturns)
{
    Open();
    std::atomic<int> gate{0}; // 1: the block waits in the unit; 2: it goes on
    TQHookUnit held;
    ASSERT_TRUE(held.Load(
        [](void* argument)
        {
            std::atomic<int>& g = *static_cast<std::atomic<int>*>(argument);
            int open = 0;
            if (g.compare_exchange_strong(open, 1))
                while (g.load() != 2)
                    std::this_thread::yield();
        },
        &gate));
    ASSERT_EQ(0, connection->AddProcessUnit(&held.pair, 0));
    ASSERT_EQ(0, connection->AddOutputChannel(0));
    ASSERT_EQ(0, device->SetStreaming(true));
    std::thread block([&] { EXPECT_TRUE(tq_coreaudio::Step(loop)); });
    while (gate.load() != 1)
        std::this_thread::yield();
    int gateAtReturn = 0;
    std::thread removal(
        [&]
        {
            EXPECT_EQ(0, connection->RemoveOutputChannel(0));
            gateAtReturn = gate.load();
        });
    // A removal that did not wait for the block would return while the block is held.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    gate.store(2);
    removal.join();
    block.join();
    EXPECT_EQ(2, gateAtReturn);
    // Without a block in progress the removal returns at once.
    EXPECT_EQ(0, connection->AddOutputChannel(0));
    EXPECT_EQ(0, connection->RemoveOutputChannel(0));
}

TEST(MixerConnection, HoldsTheDeviceUntilItIsDestroyed)
{
    tq_coreaudio::ResetVirtualDevices();
    TQMatrix matrix;
    ASSERT_TRUE(matrix.Init());
    ZCTQCoreAudioDevice* device =
        new ZCTQCoreAudioDevice(nullptr, tq_coreaudio::LoopbackDeviceID(), false, true);
    TQMixerPath path;
    ASSERT_TRUE(path.Make(device, matrix));
    EXPECT_EQ(3, device->RefCount()); // the creator's, the source's and the sink's
    // The creator lets go first (an unplugged device leaves the manager's list): the connection's
    // parts keep the device, and destroying the connection takes it along.
    device->Release();
    path.Destroy(device);
    tq_coreaudio::ResetVirtualDevices();
}

TEST(MixerAudioSource, ChannelsAndUseCounts)
{
    tq_coreaudio::ResetVirtualDevices();
    tq_coreaudio::VirtualDeviceSpec spec;
    spec.name = "Eight";
    spec.inputs = 8;
    const AudioDeviceID id = tq_coreaudio::AddVirtualDevice(spec);
    ZCTQCoreAudioDevice* device = new ZCTQCoreAudioDevice(nullptr, id, false, true);
    {
        ZCMixerAudioSource source(device, 0, 256);
        EXPECT_TRUE(source.IsValid());
        EXPECT_EQ(8, source.Channels());
        EXPECT_EQ(0, source.AddInputChannel(-1));
        EXPECT_EQ(0, source.RemoveInputChannel(3));
        for (int j = 0; j < 8; ++j)
            EXPECT_EQ(j == 3 ? 0 : 1, source.UseCount(j));
        EXPECT_EQ(0, source.RemoveInputChannel(3)); // stays at 0
        EXPECT_EQ(0, source.UseCount(3));
        EXPECT_EQ(-19, source.AddInputChannel(8));
        ZCTQCoreAudioDevice* loop =
            new ZCTQCoreAudioDevice(nullptr, tq_coreaudio::LoopbackDeviceID(), false, true);
        {
            ZCMixerAudioSource two(loop, 0, 256); // the loopback device has 2 inputs
            EXPECT_EQ(2, two.Channels());
        }
        loop->Release();
        ZCMixerAudioSource none(nullptr, 0, 2);
        EXPECT_FALSE(none.IsValid());
        ZCMixerAudioSource outside(device, 4090, 8); // past the matrix's last channel
        EXPECT_FALSE(outside.IsValid());
    }
    device->Release();
    tq_coreaudio::ResetVirtualDevices();
}

} // namespace
