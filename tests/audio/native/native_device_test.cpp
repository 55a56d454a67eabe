// The None device and the native connection: buffer-size fallback, the checks of CreateConnection,
// the sink, and a gain process library built here running over a sine from end to end on the
// device's own worker pool.
#include "audio/blocks/ZCIOMapping.h"
#include "audio/blocks/ZCSimpleAudioChain.h"
#include "audio/chain/ZCSinSampleSource.h"
#include "audio/chain/ZCZefraProcessChainElement.h"
#include "audio/errands/ZCErrandManager.h"
#include "audio/errands/ZCErrandThread.h"
#include "audio/native/ZCTQAudioSink.h"
#include "audio/native/ZCTQAudioSource.h"
#include "audio/native/ZCTQNativeAudioConnection.h"
#include "audio/native/ZCTQNativeAudioNoneDevice.h"
#include "hosting/memory/ZCProcessMemoryBackEnd.h"
#include "tests/audio/TQProcessUnit.h"
#include "hosting/process/ZCNativeProcessFunc.h"

#include <math.h>
#include <string.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using zxZefraV9_7::ZCNativeProcessFunc;
using zxZefraV9_7::ZCProcessMemoryBackEnd;

// A None device released at the end of the test.
struct NoneDevice
{
    // The count starts at one, and this struct owns that reference. The tests below therefore
    // expect RefCount() to be back at 1 once their connections, sources and sinks are gone.
    NoneDevice() : device(new ZCTQNativeAudioNoneDevice(nullptr)) {}
    // Released rather than deleted, because the device is reference counted and sinks hold
    // references of their own.
    ~NoneDevice() { device->Release(); }
    ZCTQNativeAudioNoneDevice* device;
};

TEST(NoneDevice, HasItsFixedProperties)
{
    NoneDevice none;
    ZCTQNativeAudioNoneDevice& d = *none.device;
    EXPECT_EQ("None", d.DeviceName());
    EXPECT_EQ((std::vector<int>{44100, 48000, 88200, 96000}), d.SamplingRates());
    EXPECT_EQ(44100, d.CurrentSamplingRate());
    EXPECT_EQ((std::vector<int>{32, 64, 128, 256, 512, 1024}), d.BufferSizes());
    EXPECT_EQ(256, d.CurrentBufferSize());
    ASSERT_EQ(32u, d.InputChannels().size());
    ASSERT_EQ(32u, d.OutputChannels().size());
    EXPECT_EQ("Input 1", d.InputChannels()[0]);
    // Names count from 1 and indices from 0, so the last of the 32 channels, index 31, is "Output
    // 32".
    EXPECT_EQ("Output 32", d.OutputChannels()[31]);
    EXPECT_TRUE(d.InputLevels().empty());
    EXPECT_FALSE(d.IsProcessActive());
    EXPECT_FALSE(d.ProcessesWithThreads());
    EXPECT_EQ(0, d.CurrentDriverBlockSize());
    EXPECT_EQ(0, d.SetActive(true));
    EXPECT_EQ(0, d.SetStreaming(true));
    EXPECT_TRUE(d.Streaming());
    // Same answer as before the two calls: being active and streaming does not make this device
    // report an active process.
    EXPECT_FALSE(d.IsProcessActive());
    ASSERT_NE(nullptr, d.ErrandManager());
    EXPECT_GE(d.ErrandManager()->WorkerCount(), 1u);

    // Reading inputs leaves the chunk as it is.
    std::vector<float> data(2 * 4, 0.5f);
    ZUSampleChunk<float*> chunk(data.data(), 2, 4, 2);
    ZSStreamInfo info;
    // The samples were set to 0.5 rather than 0 so that a device which cleared the chunk would be
    // noticed.
    EXPECT_EQ(0, d.GetSampleData(chunk, info, {0, 1}));
    for (float v : data)
        EXPECT_EQ(0.5f, v);
}

TEST(NoneDevice, BufferSizesFallBackToTheLargestNotAbove512)
{
    NoneDevice none;
    const struct
    {
        int asked;
        int stored;
    } cases[] = {{100, 512}, {128, 128}, {1024, 1024}, {2000, 512}, {0, 512}, {-5, 512}};
    for (const auto& c : cases)
    {
        // The call returns 0 even when it stores another size than the one asked for, so a caller
        // has to read the size back. The cases share one device: 2000 comes right after 1024 and
        // still gives 512, so a size that is not in the list does not leave the previous one in
        // place.
        EXPECT_EQ(0, none.device->SetCurrentBufferSize(c.asked));
        EXPECT_EQ(c.stored, none.device->CurrentBufferSize()) << c.asked;
    }
}

TEST(NoneDevice, CreateConnectionChecksEveryChannel)
{
    NoneDevice none;
    ZCTQNativeAudioNoneDevice& d = *none.device;
    const struct
    {
        // A -1 ends a channel list early, and any lower number makes the whole request fail.
        // Side-chain channels are numbered among the device's inputs, so 32 is already out of
        // range there.
        std::vector<int> inputs, outputs, side;
        bool made;
    } cases[] = {
        {{0, 40}, {}, {}, false},     // input beyond the 32 channels
        {{0, 1}, {}, {}, true},       // inputs only
        {{}, {31}, {}, true},         // outputs only
        {{-1}, {-1}, {}, false},      // nothing before the terminators
        {{}, {}, {}, false},          // nothing at all
        {{-2}, {0}, {}, false},       // below the terminator
        {{0, -7, 1}, {0}, {}, false}, // below the terminator, further on
        {{0, -1, 99}, {0}, {}, true}, // what follows the terminator is not read
        {{0}, {32}, {}, false},       // output beyond the channels
        {{0}, {0}, {32}, false},      // side chain beyond the inputs
        {{0}, {0}, {-3}, false},      // side chain below the terminator
    };
    for (const auto& c : cases)
    {
        // With no element passed, the outcome depends on the channel lists alone.
        ZCTQAudioConnection* connection = d.CreateConnection(c.inputs, c.outputs, c.side, nullptr);
        EXPECT_EQ(c.made, connection != nullptr)
            << ::testing::PrintToString(c.inputs) << " " << ::testing::PrintToString(c.outputs) << " "
            << ::testing::PrintToString(c.side);
        if (connection != nullptr)
        {
            // A connection is in the device's list as soon as it is made, and DestroyConnection()
            // takes it out, so each case starts from an empty list.
            EXPECT_EQ(1u, d.Connections().size());
            connection->DestroyConnection();
            EXPECT_TRUE(d.Connections().empty());
        }
    }
}

TEST(NativeConnection, TheSinkGivesEveryOutputItsRole)
{
    NoneDevice none;
    ZCTQAudioSink sink(none.device, {4, 5, 6});
    EXPECT_TRUE(sink.IsValid());
    ASSERT_NE(nullptr, sink.Roles());
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(k, sink.Roles()->GetTypeForChannel(k));
    ASSERT_NE(nullptr, sink.GetOutChunk());
    EXPECT_EQ(3u, sink.GetOutChunk()->Channels());
    EXPECT_EQ(256u, sink.GetOutChunk()->Frames());
    // The channels are interleaved: with three of them, the next sample of the same channel is
    // three floats further on.
    EXPECT_EQ(3, sink.GetOutChunk()->Descriptors()[0].fStride);
    EXPECT_EQ((std::vector<int>{4, 5, 6}), sink.Channels());
    EXPECT_EQ(2, none.device->RefCount()); // the sink holds the device

    // A sink needs both a device and at least one channel. Lacking either it can still be
    // constructed, so callers must ask IsValid().
    ZCTQAudioSink orphan(nullptr, {0});
    EXPECT_FALSE(orphan.IsValid());
    EXPECT_EQ(-1, orphan.GetLastErr());
    ZSStreamInfo info;
    EXPECT_EQ(nullptr, orphan.GetSampleData(info));
    ZCTQAudioSink empty(none.device, {});
    EXPECT_FALSE(empty.IsValid());

    ZCTQAudioSource source(none.device, {0});
    EXPECT_TRUE(source.IsValid());
    ZCTQAudioSource noChannels(none.device, {});
    EXPECT_FALSE(noChannels.IsValid());
    EXPECT_EQ(-1, noChannels.GetLastErr());
}

// The gain library's process function over a sine, pulled by the device's own worker pool.
class GainOnNone : public ::testing::Test
{
protected:
    static constexpr float kGain = 0.5f;
    static constexpr double kRate = 48000.0;
    static constexpr double kFrequency = 1000.0;

    void SetUp() override
    {
        ASSERT_EQ(zxZefraV9_7::eNoErr, gain.LoadProcessFunc(TQ_AUDIO_GAIN_PROCESS, "GainProcess"));
        ASSERT_EQ(0, TQAllocateProcessUnit(memory, 1, 0));
        // Every coefficient bank gets the gain, so the result does not depend on which one the
        // process reads.
        for (char* bank : memory.GetProcessMemoryAllocationResult().fCoefficientBanks)
            memcpy(bank, &kGain, sizeof kGain);
        // Read before the element is built, since the element is made for this block size.
        frames = static_cast<unsigned>(none.device->CurrentBufferSize());
        element.reset(new ZCZefraProcessChainElement(frames, gain.GetMainProcessFunc(), &memory, 0,
                                                     kZefraStem_Stereo, kZefraStem_Stereo, nullptr, 0,
                                                     nullptr, nullptr, nullptr));
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // element goes before the device, the memory it points to and the library that holds its
    // process function.
    ZCNativeProcessFunc gain;
    ZCProcessMemoryBackEnd memory;
    NoneDevice none;
    unsigned frames = 0;
    std::unique_ptr<ZCZefraProcessChainElement> element;
};

TEST_F(GainOnNone, EverySampleIsTheSineTimesTheGain)
{
    ZCTQAudioConnection* made = none.device->CreateConnection({0, 1}, {0, 1}, {}, element.get());
    ASSERT_NE(nullptr, made);
    ZCTQNativeAudioConnection* connection = static_cast<ZCTQNativeAudioConnection*>(made);
    // The source is handed over to the connection; nothing in the test deletes it.
    EXPECT_EQ(0, connection->SetSource(new ZCSinSampleSource(kRate, kFrequency)));
    EXPECT_EQ(0, connection->Enable());
    ZCErrandManager* pool = none.device->ErrandManager();
    const ZUSampleChunk<float*>* out = connection->Sink()->GetOutChunk();
    ASSERT_NE(nullptr, out);

    // The phase advance per sample: 1000 * 2 pi / 48000 is about 0.131 radians, or 48 samples to a
    // period.
    const double step = kFrequency * 6.283185307179586 / kRate;
    long n = 0;
    for (int block = 0; block < 1000; ++block)
    {
        ASSERT_EQ(0, pool->StartErrands());
        // The output may be read only after this wait, because until then a worker can still be
        // writing the block.
        ASSERT_EQ(0, pool->WaitForErrandsToComplete());
        for (unsigned k = 0; k < frames; ++k)
        {
            // Counted up before use, so the first expected sample is sin(step), not sin(0). The
            // count runs on across blocks, so a source that restarted its phase at a block
            // boundary would fail in the second block.
            ++n;
            const float expected = static_cast<float>(sin(n * step)) * kGain;
            for (unsigned c = 0; c < 2; ++c)
            {
                const float got = out->Descriptors()[c].fData[k * out->Descriptors()[c].fStride];
                ASSERT_FLOAT_EQ(expected, got) << "block " << block << " frame " << k << " channel " << c;
            }
        }
    }
    EXPECT_FALSE(memory.IsProcessRunning());

    // A disabled connection is not pulled.
    connection->Disable();
    // Another pull would show in this sample. The last block began at n = 255745, one sample into
    // a period (about 0.065 after the gain); the next would begin at 256001, 17 samples in (about
    // 0.397).
    const float before = out->Descriptors()[0].fData[0];
    pool->StartErrands();
    pool->WaitForErrandsToComplete();
    EXPECT_EQ(before, out->Descriptors()[0].fData[0]);
    connection->DestroyConnection();
    EXPECT_EQ(1, none.device->RefCount()); // sources and sinks gave their references back
}

TEST_F(GainOnNone, ASideChainTheElementCannotTakeMakesNoConnection)
{
    // Two inputs and twelve side-chain channels are beyond the combined input table.
    std::vector<int> side;
    // Channels 2 to 13 all exist on the device, so the refusal comes from the element and not from
    // the channel check.
    for (int i = 2; i < 14; ++i)
        side.push_back(i);
    EXPECT_EQ(nullptr, none.device->CreateConnection({0, 1}, {0, 1}, side, element.get()));
    // A refused connection must leave nothing behind: no list entry, no device reference and no
    // side chain on the element, which is used again below.
    EXPECT_TRUE(none.device->Connections().empty());
    EXPECT_EQ(1, none.device->RefCount());
    EXPECT_EQ(0, element->ShellInfo().fSideChainChannels);

    ZCTQAudioConnection* made = none.device->CreateConnection({0, 1}, {0, 1}, {2, 3}, element.get());
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(2, element->ShellInfo().fSideChainChannels);
    made->DestroyConnection();
    EXPECT_EQ(0, element->ShellInfo().fSideChainChannels); // the connection took its side chain back
}

TEST_F(GainOnNone, DestroyingTheConnectionWhilePassesRunLeavesNoErrandBehind)
{
    ZCErrandManager* pool = none.device->ErrandManager();
    // Repeated because the destruction falls at a different point of a pass from round to round.
    // The same element serves every round, so each connection must let go of it completely.
    for (int round = 0; round < 20; ++round)
    {
        ZCTQAudioConnection* made = none.device->CreateConnection({0, 1}, {0, 1}, {}, element.get());
        ASSERT_NE(nullptr, made);
        ZCTQNativeAudioConnection* connection = static_cast<ZCTQNativeAudioConnection*>(made);
        connection->SetSource(new ZCSinSampleSource(kRate, kFrequency));
        connection->Enable();
        std::atomic<bool> stop(false);
        std::thread passes(
            [&]
            {
                while (!stop.load())
                {
                    pool->StartErrands();
                    pool->WaitForErrandsToComplete();
                }
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Destroyed before `stop` is set, while the other thread is still starting passes; the
        // other way round, nothing would overlap.
        connection->DestroyConnection();
        stop = true;
        passes.join();
        size_t queued = 0;
        // Counted after the join, when no pass of this test can still change the queues. An errand
        // left here would belong to a connection that no longer exists.
        for (size_t i = 0; i < pool->WorkerCount(); ++i)
            queued += pool->Worker(i)->QueueLength();
        ASSERT_EQ(0u, queued) << round;
    }
    EXPECT_EQ(1, none.device->RefCount());
}

TEST_F(GainOnNone, AConnectionWithoutAnElementGetsItsSourceLater)
{
    ZCTQAudioConnection* made = none.device->CreateConnection({0, 1}, {0, 1}, {}, nullptr);
    ASSERT_NE(nullptr, made);
    ZCTQNativeAudioConnection* connection = static_cast<ZCTQNativeAudioConnection*>(made);
    EXPECT_FALSE(connection->Chain()->IsConnected());
    // Enabled while the chain has no source yet; SetInputSource() then connects it, and the chain
    // is playing without a second Enable().
    connection->Enable();
    EXPECT_EQ(0, connection->SetInputSource());
    EXPECT_TRUE(connection->Chain()->IsPlaying());
    // The None device's inputs carry nothing: the zeroed output stays silent.
    none.device->ErrandManager()->StartErrands();
    none.device->ErrandManager()->WaitForErrandsToComplete();
    EXPECT_EQ(0.0f, connection->Sink()->GetOutChunk()->Descriptors()[1].fData[0]);
    connection->DestroyConnection();
    EXPECT_EQ(1, none.device->RefCount());
}

} // namespace
