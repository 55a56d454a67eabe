// A rack's chain on the loopback device: a 1 kHz sine at the device inputs runs through the mixer
// path (the chainer is a process unit of its first processing group, MixerChainerProc walking the
// table on the block's descriptor table) to the device outputs. The rack is stereo: inputs and
// outputs are the matrix's first device channels, its internal channels the first internal ones.
#include "audio/coreaudio/ZCTQCoreAudioDevice.h"
#include "hosting/callback/ZCCallBackCommon.h"
#include "hosting/callback/ZCCallBackNative.h"
#include "hosting/memory/ZCProcessMemoryNative.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "platform/shell/process/ShellChainProcessor.h"
#include "platform/shell/process/ShellProcessPaths.h"
#include "tests/audio/TQMixerRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace tq_test;

// Feeds a sine through a chain built in process, without the chainer's proxy, and checks the
// device output sample by sample or by peak. SetUp prepares the device, the mixer path, the unit's
// memory and the process function, and fills the channel numbers of the shared chain description.
// A test edits that description and calls Stream, which hands it to the processor, adds the unit
// and starts the device on the first call, then feeds, steps and collects the blocks. Changes to
// the description therefore take effect at the next Stream.
constexpr int kBlock = 256;
constexpr double kPi = 3.14159265358979323846;

struct Streamed
{
    std::vector<float> in[2], out[2];
};

class ShellAudioLoopback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        catalogue = ShellPlugInCatalogue::Scan({ShellProcessPaths::TestPlugIns()});
        ASSERT_TRUE(catalogue->Find("TGAN") && catalogue->Find("TDLY") && catalogue->Find("TCMP"));
        tq_coreaudio::ResetVirtualDevices();
        loop = tq_coreaudio::LoopbackDeviceID();
        ASSERT_TRUE(tq_coreaudio::SetStepped(loop, true));
        ASSERT_TRUE(matrix.Init());
        device = new ZCTQCoreAudioDevice(nullptr, loop, false, true);
        ASSERT_EQ(0, device->SetCurrentBufferSize(kBlock));
        ASSERT_EQ(0, device->SetActive(true));
        ASSERT_TRUE(path.Make(device, matrix));

        // The chainer's unit: its memory as the host allocates it, the processor on its callback.
        ZSProcessMemoryRequest request;
        // The processor states what memory it needs, and the request must reach memory before the
        // allocation; the processor works with the same memory through host, whose callback wraps
        // it.
        processor.FillProcessMemoryRequest(request);
        memory.SetProcessMemoryRequest(request);
        ASSERT_EQ(0, memory.AllocateProcessMemory());
        ASSERT_EQ(zxZefraV9_7::eNoErr,
                  function.LoadProcessFunc(ShellProcessPaths::ChainerModule().c_str(), "MixerChainerProc"));
        unit.memory = &memory;
        unit.processFunction = &function;

        chain.inputs[0] = int32_t(matrix.firstInput);
        chain.inputs[1] = int32_t(matrix.firstInput + 1);
        chain.outputs[0] = int32_t(matrix.firstOutput);
        chain.outputs[1] = int32_t(matrix.firstOutput + 1);
        chain.internal = int32_t(matrix.firstInternal);
        chain.sideChains[0] = int32_t(matrix.firstInternal + 4);
        chain.sideChains[1] = int32_t(matrix.firstInternal + 5);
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

    ShellSlotDescription Slot(const char* id, std::vector<float> values = {})
    {
        ShellSlotDescription s;
        s.plugIn = catalogue->Find(id);
        // Each call takes a new instance number, even for the same plug-in and slot, which is how
        // a test asks for a fresh instance with no state from before.
        s.instance = ++nextInstance;
        s.values = values.empty() ? s.plugIn->DefaultValues() : values;
        return s;
    }

    // Starts the chain on the unit, streams `blocks` blocks of a 1 kHz sine and keeps both sides.
    Streamed Stream(int blocks, float amplitude)
    {
        Streamed s;
        // The first call starts the processor; later ones apply the edited chain without a
        // restart. This comes before the unit joins the path, so the first block already finds a
        // chain.
        EXPECT_EQ(0, processor.IsStarted() ? processor.Apply(chain) : processor.Start(chain));
        if (!streaming)
        {
            EXPECT_EQ(0, path.connection->AddProcessUnit(&unit, 0));
            path.connection->AddInputChannel(-1);
            path.connection->AddOutputChannel(-1);
            EXPECT_EQ(0, device->SetStreaming(true));
            streaming = true;
        }
        std::vector<float> input(size_t(blocks) * kBlock * 2);
        for (size_t k = 0; k < size_t(blocks) * kBlock; ++k)
            for (int c = 0; c < 2; ++c)
            {
                // The 48 samples of one period place a sample of channel 0 exactly on the crest,
                // so its peak equals the amplitude; channel 1, one radian ahead, falls slightly
                // beside it.
                const float x = float(amplitude * std::sin(2.0 * kPi * 1000.0 * double(fed + k) / 48000.0 + c));
                input[2 * k + size_t(c)] = x;
                s.in[c].push_back(x);
            }
        fed += size_t(blocks) * kBlock;
        EXPECT_TRUE(tq_coreaudio::FeedInput(loop, input));
        EXPECT_TRUE(tq_coreaudio::Step(loop, unsigned(blocks)));
        const std::vector<float> output = tq_coreaudio::TakeOutput(loop);
        EXPECT_EQ(output.size(), input.size());
        for (size_t k = 0; 2 * k + 1 < output.size(); ++k)
            for (int c = 0; c < 2; ++c)
                s.out[c].push_back(output[2 * k + size_t(c)]);
        return s;
    }

    static void ExpectLate(const Streamed& s, size_t delay)
    {
        for (int c = 0; c < 2; ++c)
        {
            ASSERT_EQ(s.out[c].size(), s.in[c].size());
            size_t wrong = 0;
            // Compared with != and no tolerance: at delay 32, samples 0 to 31 must be 0 and sample
            // 32 must be the first input sample unchanged.
            for (size_t n = 0; n < s.out[c].size(); ++n)
                if (s.out[c][n] != (n < delay ? 0.0f : s.in[c][n - delay]))
                    ++wrong;
            EXPECT_EQ(wrong, 0u) << "channel " << c << ", " << delay << " samples late";
        }
    }

    // The from argument skips the first samples, where a level is still settling; nothing left to
    // scan gives 0.
    static float Peak(const std::vector<float>& v, size_t from = 0)
    {
        float p = 0.0f;
        for (size_t n = from; n < v.size(); ++n)
            p = std::max(p, std::fabs(v[n]));
        return p;
    }

    std::shared_ptr<const ShellPlugInCatalogue> catalogue;
    AudioDeviceID loop = 0;
    TQMatrix matrix;
    TQMixerPath path;
    ZCTQCoreAudioDevice* device = nullptr;
    zxZefraV9_7::ZCProcessMemoryNative memory;
    zxZefraV9_7::ZCCallBackNative callback{memory};
    // Declared after memory and callback because it takes the callback's address, and the callback
    // refers to memory; the processor comes next and is destroyed before all three.
    ShellHostMemory host{&zxZefraV9_7::CommonCallBack, reinterpret_cast<long>(&callback)};
    ShellChainProcessor processor{host, ShellProcessPaths::ChainerModule(), ShellProcessPaths::TestDSP()};
    zxZefraV9_7::ZCNativeProcessFunc function;
    ZCNativeProcessMemoryAndFuncPtrs unit;
    ShellChainDescription chain;
    uint64_t nextInstance = 0;
    bool streaming = false;
    size_t fed = 0;
};

} // namespace

TEST_F(ShellAudioLoopback, EmptyChainBypassedDelayAndRackBypassAreBitForBit)
{
    ExpectLate(Stream(8, 0.5f), 0);
    chain.slots[2] = Slot("TDLY");
    chain.slots[2].bypassed = true;
    ExpectLate(Stream(8, 0.5f), 0);
    chain.slots[2].bypassed = false;
    chain.slots[4] = Slot("TGAN", {250.0f});
    // Now the delay is active and a gain is added, yet 0 samples late is expected: the rack bypass
    // has to drop the delay's 64 samples as well as the gain.
    chain.rackBypass = true;
    ExpectLate(Stream(8, 0.5f), 0);
}

TEST_F(ShellAudioLoopback, GainAtMinusSixDecibels)
{
    chain.slots[0] = Slot("TGAN", {250.0f});
    const Streamed s = Stream(8, 0.5f);
    const double g = std::pow(10.0, -6.0 / 20.0);
    size_t wrong = 0;
    for (int c = 0; c < 2; ++c)
        for (size_t n = 0; n < s.out[c].size(); ++n)
            if (std::fabs(s.out[c][n] - s.in[c][n] * g) > 1e-6)
                ++wrong;
    EXPECT_EQ(wrong, 0u);
    EXPECT_NEAR(Peak(s.out[0]), 0.5 * g, 1e-4);
}

TEST_F(ShellAudioLoopback, DelayIsExactly64SamplesLate)
{
    chain.slots[5] = Slot("TDLY");
    ExpectLate(Stream(8, 0.5f), 64);
}

TEST_F(ShellAudioLoopback, CompressorCases)
{
    // Below the threshold (-26 dB against -20 dB): the look-ahead only, bit for bit.
    chain.slots[1] = Slot("TCMP");
    ExpectLate(Stream(8, 0.05f), 32);

    // 20 dB over at ratio 4: 15 dB less.
    const Streamed loud = Stream(40, 1.0f);
    // Over the threshold, 20 dB becomes 20 / 4 = 5 dB, so a 0 dB peak leaves at -15 dB, about
    // 0.178. Of the 10240 samples per channel the first 5000 are left for the gain to settle.
    EXPECT_NEAR(20.0 * std::log10(Peak(loud.in[0], 5000) / Peak(loud.out[0], 5000)), 15.0, 0.1);

    // The side chain on and silent: no reduction (a fresh instance, no envelope from before).
    chain.slots[1] = Slot("TCMP");
    chain.slots[1].sideChain = true;
    chain.numSideChains = 2;
    const Streamed keyed = Stream(40, 1.0f);
    // Peaks are compared instead of samples, so the look-ahead's shift of 32 samples does not
    // matter.
    EXPECT_NEAR(Peak(keyed.out[0], 5000), Peak(keyed.in[0], 5000), 1e-6);
}

TEST_F(ShellAudioLoopback, MutesGiveSilenceAndMetersShowThePeak)
{
    chain.slots[3] = Slot("TGAN", {250.0f});
    Stream(4, 0.5f);
    float peaks[ShellChainProcessor::kMeterEntries];
    processor.ReadMeterPeaks(peaks);
    const double g = std::pow(10.0, -6.0 / 20.0);
    // Entry 3 follows the gain in slot 3 and entry 0 the empty slot 0; entries 8 and 9 show the
    // input level, 10 and 11 the level after the gain.
    EXPECT_NEAR(peaks[3], 0.5 * g, 1e-3);
    EXPECT_EQ(peaks[0], 0.0f);
    EXPECT_NEAR(peaks[8], 0.5, 1e-3);
    // Channel 1's samples miss the crest by about 0.047 radian, giving 0.4994 rather than 0.5,
    // which the tolerance of 1e-3 still admits.
    EXPECT_NEAR(peaks[9], 0.5, 1e-3);
    EXPECT_NEAR(peaks[10], 0.5 * g, 1e-3);
    EXPECT_NEAR(peaks[11], 0.5 * g, 1e-3);

    chain.rackMute = true;
    Streamed s = Stream(4, 0.5f);
    EXPECT_EQ(Peak(s.out[0]) + Peak(s.out[1]), 0.0f);
    chain.rackMute = false;
    chain.outputMute = true;
    s = Stream(4, 0.5f);
    EXPECT_EQ(Peak(s.out[0]) + Peak(s.out[1]), 0.0f);
    chain.outputMute = false;
    s = Stream(4, 0.5f);
    EXPECT_NEAR(Peak(s.out[0]), 0.5 * g, 1e-4);
}
