// A rack's chain on the loopback device: a 1 kHz sine at the device inputs runs through the mixer
// path (the chainer is a process unit of its first processing group, MixerChainerProc walking the
// table on the block's descriptor table) to the device outputs. The rack is stereo: inputs and
// outputs are the matrix's first device channels, its internal channels the first internal ones.
#include "ShellLoopbackRig.h"
#include "ShellProcessHarness.h"

#include "hosting/callback/ZCCallBackCommon.h"
#include "hosting/callback/ZCCallBackNative.h"
#include "hosting/memory/ZCProcessMemoryNative.h"
#include "peers/shell/process/ShellChainProcessor.h"
#include "peers/shell/process/ShellProcessPaths.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

class ShellAudioLoopback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        catalogue = ShellPlugInCatalogue::Scan({ShellProcessPaths::TestPlugIns()});
        ASSERT_TRUE(catalogue->Find("TGAN") && catalogue->Find("TDLY") && catalogue->Find("TCMP"));
        ASSERT_NO_FATAL_FAILURE(rig.Open());

        // The chainer's unit: its memory as the host allocates it, the processor on its callback.
        ZSProcessMemoryRequest request;
        processor.FillProcessMemoryRequest(request);
        memory.SetProcessMemoryRequest(request);
        ASSERT_EQ(0, memory.AllocateProcessMemory());
        ASSERT_EQ(zxZefraV9_7::eNoErr,
                  function.LoadProcessFunc(ShellProcessPaths::ChainerModule().c_str(), "MixerChainerProc"));
        unit.memory = &memory;
        unit.processFunction = &function;

        const tq_test::TQMatrix& m = rig.matrix;
        chain.inputs[0] = int32_t(m.firstInput);
        chain.inputs[1] = int32_t(m.firstInput + 1);
        chain.outputs[0] = int32_t(m.firstOutput);
        chain.outputs[1] = int32_t(m.firstOutput + 1);
        chain.internal = int32_t(m.firstInternal);
        chain.sideChains[0] = int32_t(m.firstInternal + 4);
        chain.sideChains[1] = int32_t(m.firstInternal + 5);
    }

    void TearDown() override { rig.Close(); }

    ShellSlotDescription Slot(const char* id, std::vector<float> values = {})
    {
        return ShellProcessHarness::Slot(*catalogue, id, ++nextInstance, std::move(values));
    }

    // Makes the chain the unit's and streams `blocks` blocks of the sine through it.
    ShellStreamed Stream(int blocks, float amplitude)
    {
        EXPECT_EQ(0, processor.IsStarted() ? processor.Apply(chain) : processor.Start(chain));
        if (!streaming)
        {
            rig.Run(unit);
            streaming = true;
        }
        return rig.Stream(blocks, amplitude);
    }

    static void ExpectLate(const ShellStreamed& s, size_t delay)
    {
        EXPECT_EQ(ShellLoopbackRig::Wrong(s, delay, 1.0, 0.0), 0u) << delay << " samples late";
    }

    static float Peak(const std::vector<float>& v, size_t from = 0)
    {
        return ShellLoopbackRig::Peak(v, from);
    }

    std::shared_ptr<const ShellPlugInCatalogue> catalogue;
    ShellLoopbackRig rig;
    zxZefraV9_7::ZCProcessMemoryNative memory;
    zxZefraV9_7::ZCCallBackNative callback{memory};
    ShellHostMemory host{&zxZefraV9_7::CommonCallBack, reinterpret_cast<long>(&callback)};
    ShellChainProcessor processor{host, ShellProcessPaths::ChainerModule(), ShellProcessPaths::TestDSP()};
    zxZefraV9_7::ZCNativeProcessFunc function;
    ZCNativeProcessMemoryAndFuncPtrs unit;
    ShellChainDescription chain;
    uint64_t nextInstance = 0;
    bool streaming = false;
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
    chain.rackBypass = true;
    ExpectLate(Stream(8, 0.5f), 0);
}

TEST_F(ShellAudioLoopback, GainAtMinusSixDecibels)
{
    chain.slots[0] = Slot("TGAN", {250.0f});
    const ShellStreamed s = Stream(8, 0.5f);
    const double g = std::pow(10.0, -6.0 / 20.0);
    EXPECT_EQ(ShellLoopbackRig::Wrong(s, 0, g, 1e-6), 0u);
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
    const ShellStreamed loud = Stream(40, 1.0f);
    EXPECT_NEAR(20.0 * std::log10(Peak(loud.in[0], 5000) / Peak(loud.out[0], 5000)), 15.0, 0.1);

    // The side chain on and silent: no reduction (a fresh instance, no envelope from before).
    chain.slots[1] = Slot("TCMP");
    chain.slots[1].sideChain = true;
    chain.numSideChains = 2;
    const ShellStreamed keyed = Stream(40, 1.0f);
    EXPECT_NEAR(Peak(keyed.out[0], 5000), Peak(keyed.in[0], 5000), 1e-6);
}

TEST_F(ShellAudioLoopback, MutesGiveSilenceAndMetersShowThePeak)
{
    chain.slots[3] = Slot("TGAN", {250.0f});
    Stream(4, 0.5f);
    float peaks[ShellChainProcessor::kMeterEntries];
    processor.ReadMeterPeaks(peaks);
    const double g = std::pow(10.0, -6.0 / 20.0);
    EXPECT_NEAR(peaks[3], 0.5 * g, 1e-3);
    EXPECT_EQ(peaks[0], 0.0f);
    EXPECT_NEAR(peaks[8], 0.5, 1e-3);
    EXPECT_NEAR(peaks[9], 0.5, 1e-3);
    EXPECT_NEAR(peaks[10], 0.5 * g, 1e-3);
    EXPECT_NEAR(peaks[11], 0.5 * g, 1e-3);

    chain.rackMute = true;
    ShellStreamed s = Stream(4, 0.5f);
    EXPECT_EQ(Peak(s.out[0]) + Peak(s.out[1]), 0.0f);
    chain.rackMute = false;
    chain.outputMute = true;
    s = Stream(4, 0.5f);
    EXPECT_EQ(Peak(s.out[0]) + Peak(s.out[1]), 0.0f);
    chain.outputMute = false;
    s = Stream(4, 0.5f);
    EXPECT_NEAR(Peak(s.out[0]), 0.5 * g, 1e-4);
}
