// The hardware-layer device on virtual devices: what it reads, how it changes rates and sizes
// (verification, substitutes, refusals), and its I/O procedure stepped on the loopback device:
// frame-count check, copy-variant clamping, the no-copy pull's interleave, stalls, overloads and
// CPU usage.
#include "audio/base/ZUCallbackWork.h"
#include "audio/blocks/ZCSampleSink.h"
#include "audio/coreaudio/ZCTQCoreAudioDevice.h"
#include "audio/devices/ZCTQAudioConnection.h"
#include "audio/devices/ZCTQAudioDeviceManager.h"
#include "audio/mixer/ZCMixerNativeAudioConnection.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "tests/audio/TQMixerRig.h"

#include <CoreAudio/HostTime.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using zxZefraV9_7::XML::CXMLElement;
using namespace tq_coreaudio;

class RecordingClient : public ZCTQAudioDeviceManagerClient
{
public:
    void AudioDeviceManagerNotification(NotificationReason reason, void* data) override
    {
        reasons.push_back(reason);
        if (reason == DeviceLogMessage)
            texts.push_back(static_cast<const char*>(data));
        else
            this->data = data;
    }
    int Count(NotificationReason reason) const
    {
        return int(std::count(reasons.begin(), reasons.end(), reason));
    }
    bool Said(const std::string& text) const
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    std::vector<int> reasons;
    std::vector<std::string> texts;
    void* data = nullptr;
};

class TestManager : public ZCTQAudioDeviceManager
{
public:
    TestManager(ZCTQAudioDeviceManagerClient* client, const CXMLElement* settings = nullptr)
        : ZCTQAudioDeviceManager(client, eDevicesWithInputsAndOutputsOrPairs, settings)
    {
    }
    int UpdateDeviceList() override { return 0; }
};

// A device whose connections the test adds itself.
class TestDevice : public ZCTQCoreAudioDevice
{
public:
    using ZCTQCoreAudioDevice::AddConnection;
    using ZCTQCoreAudioDevice::ZCTQCoreAudioDevice;
};

// A sink that hands out a fixed block (copy variant), or fills the caller's chunk with one value
// per channel (no-copy variant); it may advance the host clock, as a slow block would take.
class ConstantSink : public ZCSampleSink
{
public:
    ConstantSink(std::vector<float> values, unsigned frames)
        : m_Values(values), m_Buffer(values.size() * frames),
          m_Chunk(m_Buffer.data(), values.size(), frames, int(values.size()))
    {
        for (size_t k = 0; k < m_Buffer.size(); ++k)
            m_Buffer[k] = m_Values[k % m_Values.size()];
        for (size_t c = 0; c < values.size(); ++c)
            m_Channels.push_back(int(c));
    }
    ZUSampleChunk<float*>* GetSampleData(ZSStreamInfo&) override
    {
        ++calls;
        return &m_Chunk;
    }
    int GetSampleData(ZUSampleChunk<float*>& chunk, ZSStreamInfo&) override
    {
        ++calls;
        if (advanceNanos != 0)
            AdvanceHostClock(advanceNanos);
        const uint64_t start = ZUCallbackWork::ThreadCPUNanos();
        while (ZUCallbackWork::ThreadCPUNanos() - start < workNanos)
        {
        }
        if (sleepNanos != 0)
            std::this_thread::sleep_for(std::chrono::nanoseconds(sleepNanos));
        for (unsigned c = 0; c < chunk.Channels(); ++c)
        {
            ZPAPI_1::ZefraSoundBuf* d = chunk.Descriptor(c);
            for (unsigned k = 0; k < chunk.Frames(); ++k)
                d->fData[k * d->fStride] = m_Values[c];
        }
        return 0;
    }
    ZUSampleChunk<float*>* GetOutChunk() override { return &m_Chunk; }

    int calls = 0;
    UInt64 advanceNanos = 0; // the callback kept this long off the CPU (on the host clock)
    uint64_t workNanos = 0;  // CPU time the callback spends
    uint64_t sleepNanos = 0; // time the callback sleeps (on the monotonic clock)

private:
    std::vector<float> m_Values;
    std::vector<float> m_Buffer;
    ZUSampleChunk<float*> m_Chunk;
};

class SinkConnection : public ZCTQAudioConnection
{
public:
    SinkConnection(ZCTQAudioDevice* device, ConstantSink* sink) : ZCTQAudioConnection(device), m_Sink(sink)
    {
        Enable();
    }
    ~SinkConnection() override { delete m_Sink; }
    ZCSampleSink* Sink() override { return m_Sink; }

private:
    ConstantSink* m_Sink;
};

class CoreAudioDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetVirtualDevices(); }
    void TearDown() override
    {
        for (ZCTQAudioDevice* d : devices)
            d->Release();
        ResetVirtualDevices();
    }
    TestDevice* Open(const VirtualDeviceSpec& spec, bool noCopy = true,
                     ZCTQAudioDeviceManager* manager = nullptr)
    {
        return Open(AddVirtualDevice(spec), noCopy, manager);
    }
    TestDevice* Open(AudioDeviceID id, bool noCopy = true, ZCTQAudioDeviceManager* manager = nullptr)
    {
        TestDevice* device = new TestDevice(manager != nullptr ? manager : &this->manager, id, false, noCopy);
        devices.push_back(device);
        return device;
    }

    RecordingClient client;
    TestManager manager{&client};
    std::vector<ZCTQAudioDevice*> devices;
};

TEST_F(CoreAudioDeviceTest, ReadsRatesSizesAndChannels)
{
    struct Case
    {
        std::vector<AudioValueRange> rates;
        AudioValueRange frames;
        std::vector<int> expectedRates;
        std::vector<int> expectedSizes;
    };
    const Case cases[] = {
        {{{44000.0, 50000.0}}, {100.0, 900.0}, {44100, 48000}, {128, 192, 256, 512}},
        {{{44100.0, 44100.0}, {88200.0, 96000.0}}, {5.0, 20.0}, {44100, 88200, 96000}, {5, 20}},
        {{{48000.0, 48000.0}}, {5000.0, 8000.0}, {48000}, {}}, // nothing above the matrix's 4096
    };
    for (const Case& c : cases)
    {
        VirtualDeviceSpec spec;
        spec.name = "Reader";
        spec.inputs = 3;
        spec.outputs = 2;
        spec.rateRanges = c.rates;
        spec.frameSizeRange = c.frames;
        spec.rate = c.expectedRates.front();
        spec.frameSize = UInt32(c.frames.mMinimum);
        TestDevice* d = Open(spec);
        EXPECT_EQ(c.expectedRates, d->SamplingRates());
        EXPECT_EQ(c.expectedSizes, d->BufferSizes());
        EXPECT_EQ("Reader", d->DeviceName());
        EXPECT_EQ((std::vector<std::string>{"Input 1", "Input 2", "Input 3"}), d->InputChannels());
        EXPECT_EQ((std::vector<std::string>{"Output 1", "Output 2"}), d->OutputChannels());
        EXPECT_EQ(3u, d->InputLevels().size());
    }
    // A size above 4096 is never current either: activation refuses it.
    EXPECT_EQ(-11, static_cast<ZCTQAudioDevice*>(devices.back())->SetActive(true));
    EXPECT_EQ(-11, devices.front()->SetCurrentBufferSize(8192));
}

TEST_F(CoreAudioDeviceTest, DeviceSettingsAreCutToTheFrameRange)
{
    std::unique_ptr<CXMLElement> root(new CXMLElement("devices"));
    CXMLElement* entry = new CXMLElement("device");
    entry->AddAttrib("sub_name", "Box");
    CXMLElement* rates = new CXMLElement("sample_rates");
    CXMLElement* r48 = new CXMLElement("sample_rate");
    r48->AddAttrib("sr", "48000");
    for (const char* size : {"16", "64", "256", "1024", "8192"})
        r48->push_back(new CXMLElement("buffer_size", size));
    rates->push_back(r48);
    entry->push_back(rates);
    root->push_back(entry);
    TestManager withSettings(&client, root.get());
    VirtualDeviceSpec spec;
    spec.name = "Studio Box";
    spec.frameSizeRange = {32.0, 8192.0};
    TestDevice* d = Open(spec, true, &withSettings);
    EXPECT_EQ((std::vector<int>{64, 256, 1024}), d->BufferSizes());
    EXPECT_EQ(256, d->CurrentBufferSize());
}

TEST_F(CoreAudioDeviceTest, SamplingRateChanges)
{
    VirtualDeviceSpec spec;
    spec.rateRanges = {{44100.0, 48000.0}};
    spec.rate = 44100.0;
    spec.rateChangeDelayMs = 300;
    TestDevice* d = Open(spec);
    EXPECT_EQ(-11, d->SetCurrentSamplingRate(96000));
    EXPECT_TRUE(client.texts.empty()); // the device was not touched
    EXPECT_EQ(0, d->SetCurrentSamplingRate(44100));
    EXPECT_EQ(0, d->SetCurrentSamplingRate(48000));
    EXPECT_EQ(48000, d->CurrentSamplingRate());
    EXPECT_TRUE(client.Said("Changed the Sampling Rate."));
    bool waited = false;
    for (const std::string& text : client.texts)
        waited |= text.rfind("Actual Wait for SR Change was ", 0) == 0 &&
                  text != "Actual Wait for SR Change was 0 milliseconds";
    EXPECT_TRUE(waited);

    // A rate the device takes but never runs at.
    ASSERT_TRUE(SetRateChangeDelay(d->DeviceID(), -1));
    client.texts.clear();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(-16, d->SetCurrentSamplingRate(44100));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4500));
    EXPECT_EQ(48000, d->CurrentSamplingRate());
    EXPECT_TRUE(client.Said("Unable to change SR, even after waiting for 5000 milliseconds"));
}

TEST_F(CoreAudioDeviceTest, BufferSizeSubstitutesAndRefusals)
{
    VirtualDeviceSpec spec;
    spec.frameSizeRange = {64.0, 256.0};
    spec.frameSize = 64;
    spec.acceptedSizes = {64, 256};
    TestDevice* d = Open(spec);
    ASSERT_EQ((std::vector<int>{64, 96, 128, 192, 256}), d->BufferSizes());
    ASSERT_TRUE(SetAcceptedSizes(d->DeviceID(), {256}));
    EXPECT_EQ(0, d->SetCurrentBufferSize(100));
    EXPECT_EQ(256, d->CurrentBufferSize());
    EXPECT_TRUE(client.Said("Could not set buffer size: 100, Set buffer size to: 256."));

    // Nothing accepted: the device's own size stays current, and the caller hears of it.
    ASSERT_TRUE(SetAcceptedSizes(d->DeviceID(), {1000}));
    EXPECT_EQ(-16, d->SetCurrentBufferSize(128));
    EXPECT_EQ(256, d->CurrentBufferSize());
    EXPECT_EQ(-11, d->SetCurrentBufferSize(4097));

    // Not while streaming.
    ASSERT_TRUE(SetAcceptedSizes(d->DeviceID(), {}));
    ASSERT_TRUE(SetStepped(d->DeviceID(), true));
    ASSERT_EQ(0, d->SetActive(true));
    ASSERT_EQ(0, d->SetStreaming(true));
    EXPECT_EQ(-1, d->SetCurrentBufferSize(64));
    EXPECT_EQ(-1, d->SetCurrentSamplingRate(44100));
    EXPECT_TRUE(client.Said("Starting AUHAL."));
    EXPECT_EQ(0, d->SetStreaming(false));
    EXPECT_EQ(0, d->SetActive(false));
    EXPECT_TRUE(client.Said("Setting up AUHAL."));
    EXPECT_TRUE(client.Said("Stopping AUHAL."));
    EXPECT_TRUE(client.Said("Tearing down AUHAL."));
}

// The loopback device, stepped, with connections of the test's sinks.
class IOProcedureTest : public CoreAudioDeviceTest
{
protected:
    TestDevice* Start(bool noCopy, std::vector<ConstantSink*> sinks, AudioDeviceID id = 0)
    {
        if (id == 0)
            id = LoopbackDeviceID();
        EXPECT_TRUE(SetStepped(id, true));
        TestDevice* d = Open(id, noCopy);
        for (ConstantSink* sink : sinks)
            d->AddConnection(new SinkConnection(d, sink));
        EXPECT_EQ(0, d->SetActive(true));
        EXPECT_EQ(0, d->SetStreaming(true));
        return d;
    }
};

TEST_F(IOProcedureTest, OtherFrameCountsAreNotProcessed)
{
    ConstantSink* sink = new ConstantSink({0.25f, 0.25f}, 256);
    TestDevice* d = Start(true, {sink});
    ASSERT_TRUE(Step(d->DeviceID(), 1, 100));
    EXPECT_EQ(0, sink->calls);
    ASSERT_TRUE(Step(d->DeviceID(), 1));
    EXPECT_EQ(1, sink->calls);
    d->SetStreaming(false);
}

TEST_F(IOProcedureTest, CopyVariantSumsAndClamps)
{
    TestDevice* d =
        Start(false, {new ConstantSink({0.75f, -1.5f}, 256), new ConstantSink({0.75f, -1.5f}, 256)});
    ASSERT_TRUE(Step(d->DeviceID(), 1));
    std::vector<float> out = TakeOutput(d->DeviceID());
    ASSERT_EQ(512u, out.size());
    EXPECT_EQ(1.0f, out[0]);
    EXPECT_EQ(-1.0f, out[1]);
    EXPECT_EQ(1.0f, out[510]);
    d->SetStreaming(false);
}

TEST_F(IOProcedureTest, NoCopyPullWritesUsedChannelsAtTheDeviceInterleave)
{
    VirtualDeviceSpec spec;
    spec.name = "Four";
    spec.inputs = 4;
    spec.outputs = 4;
    spec.stepped = true;
    const AudioDeviceID id = AddVirtualDevice(spec);
    tq_test::TQMatrix matrix;
    ASSERT_TRUE(matrix.Init());
    TestDevice* d = Open(id, true);
    ASSERT_EQ(0, d->SetActive(true));
    tq_test::TQMixerPath path;
    ASSERT_TRUE(path.Make(d, matrix, 2));
    tq_test::TQGainUnit unit;
    ASSERT_TRUE(unit.Load(matrix.firstInput, matrix.firstOutput, 2, 1.0f));
    ASSERT_EQ(0, path.connection->AddProcessUnit(&unit.pair, 0));
    path.connection->AddInputChannel(-1);
    path.connection->AddOutputChannel(1); // output 0 is nobody's
    ASSERT_EQ(0, d->SetStreaming(true));
    std::vector<float> in(256 * 4);
    for (size_t k = 0; k < 256; ++k)
        for (size_t c = 0; c < 4; ++c)
            in[k * 4 + c] = float(c + 1) / 8.0f;
    ASSERT_TRUE(FeedInput(id, in));
    ASSERT_TRUE(Step(id, 1));
    std::vector<float> out = TakeOutput(id);
    ASSERT_EQ(in.size(), out.size());
    for (size_t k = 0; k < 256; ++k)
    {
        ASSERT_EQ(0.0f, out[k * 4 + 0]);
        ASSERT_EQ(2.0f / 8.0f, out[k * 4 + 1]) << k; // input 1, at the four-channel interleave
        ASSERT_EQ(0.0f, out[k * 4 + 2]);
        ASSERT_EQ(0.0f, out[k * 4 + 3]);
    }
    d->SetStreaming(false);
    path.Destroy(d);
}

TEST_F(IOProcedureTest, StallsOverloadsAndCPUUsage)
{
    ConstantSink* sink = new ConstantSink({0.0f, 0.0f}, 256);
    TestDevice* d = Start(true, {sink});
    // Stalled: no buffer runs.
    for (int pass = 1; pass <= 303; ++pass)
        d->DoIdle();
    EXPECT_EQ(3, client.Count(ZCTQAudioDeviceManagerClient::DeviceStalled));
    ASSERT_TRUE(Step(d->DeviceID(), 1));
    for (int pass = 1; pass <= 100; ++pass)
        d->DoIdle();
    EXPECT_EQ(3, client.Count(ZCTQAudioDeviceManagerClient::DeviceStalled));

    // The first overload after activation is no news.
    ASSERT_TRUE(RaiseDeviceProperty(d->DeviceID(), kAudioDeviceProcessorOverload));
    FlushNotifications();
    d->DoIdle();
    EXPECT_EQ(0, client.Count(ZCTQAudioDeviceManagerClient::ProcessorOverload));
    ASSERT_TRUE(RaiseDeviceProperty(d->DeviceID(), kAudioDeviceProcessorOverload));
    FlushNotifications();
    d->DoIdle();
    EXPECT_EQ(1, client.Count(ZCTQAudioDeviceManagerClient::ProcessorOverload));

    // A device change and a rate change are reported too.
    ASSERT_TRUE(RaiseDeviceProperty(d->DeviceID(), kAudioDevicePropertyDeviceHasChanged));
    ASSERT_TRUE(RaiseDeviceProperty(d->DeviceID(), kAudioDevicePropertyNominalSampleRate));
    FlushNotifications();
    d->DoIdle();
    EXPECT_EQ(1, client.Count(ZCTQAudioDeviceManagerClient::DeviceChanged));
    EXPECT_EQ(1, client.Count(ZCTQAudioDeviceManagerClient::SamplingRateChanged));

    // The usage is the callback's work: a callback kept off the CPU for 1.2 buffer durations did
    // not work for them; one that works for that long did. The short callback's CPU time is not
    // read: the next reading takes it at its wall time, so the first working callback after it
    // counts as less by whatever else kept that one waiting on a busy machine; the second, whose
    // predecessor was read, counts whole.
    EXPECT_LT(d->CPUUsage(), 99);
    sink->advanceNanos = UInt64(1.2 * 256.0 * 1e9 / 48000.0);
    ASSERT_TRUE(Step(d->DeviceID(), 1));
    EXPECT_LT(d->CPUUsage(), 50);
    sink->advanceNanos = 0;
    sink->workNanos = uint64_t(1.2 * 256.0 * 1e9 / 48000.0);
    ASSERT_TRUE(Step(d->DeviceID(), 2));
    EXPECT_EQ(99, d->CPUUsage());
    d->SetStreaming(false);
    EXPECT_EQ(0, d->CPUUsage());
}

// The usage is settled once the buffer is handed back, on the stepped clock: a callback that
// sleeps for 1.2 buffer durations did not work for them, though its wall time says so; one that
// works for that long and then sleeps worked for them.
TEST_F(IOProcedureTest, TheUsageCountsTheBlocksWorkNotItsSleep)
{
    ConstantSink* sink = new ConstantSink({0.0f, 0.0f}, 256);
    TestDevice* d = Start(true, {sink});
    const uint64_t period = uint64_t(256.0 * 1e9 / 48000.0);
    sink->sleepNanos = period * 12 / 10;
    ASSERT_TRUE(Step(d->DeviceID(), 2));
    EXPECT_LT(d->CPUUsage(), 50);
    sink->workNanos = period * 12 / 10;
    sink->sleepNanos = period;
    ASSERT_TRUE(Step(d->DeviceID(), 1));
    EXPECT_EQ(99, d->CPUUsage());
    d->SetStreaming(false);
}

} // namespace
