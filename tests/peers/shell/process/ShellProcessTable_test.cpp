// The table filler on the host's process memory, its tables walked by the built chainer module on
// a stereo rack's buffers: rack inputs 0 and 1, outputs 2 and 3, side chains 4 and 5, internal
// channels 6 and 7.
#include "ShellProcessHarness.h"

#include "peers/shell/dsp/ShellTestDSP.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

constexpr int kBlock = 64;
constexpr int kBuffers = 8;
constexpr double kPi = 3.14159265358979323846;

float Sine(int n, float amplitude)
{
    return float(amplitude * std::sin(2.0 * kPi * 1000.0 * n / 48000.0));
}

struct Streamed
{
    std::vector<float> out[2];
    std::vector<float> in[2];
};

class ShellProcessTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        catalogue = ShellProcessHarness::TestCatalogue();
        ASSERT_TRUE(catalogue->Find("TGAN") && catalogue->Find("TDLY") && catalogue->Find("TCMP"));
        ASSERT_NE(harness.ChainerFunction(), nullptr);
    }

    ShellSlotDescription Slot(const char* id, std::vector<float> values = {})
    {
        return ShellProcessHarness::Slot(*catalogue, id, ++nextInstance, std::move(values));
    }

    // Streams blocks of a sine on both inputs (side chains silent unless given) and keeps what
    // reaches the outputs.
    Streamed Stream(int blocks, float amplitude, float sideChainAmplitude = 0.0f)
    {
        Streamed run;
        ShellBlockBuffers b(kBuffers, kBlock);
        for (int k = 0; k < blocks; ++k)
        {
            for (int i = 0; i < kBlock; ++i)
            {
                const int n = k * kBlock + i;
                b.Channel(0)[i] = Sine(n, amplitude);
                b.Channel(1)[i] = Sine(n + 7, amplitude);
                b.Channel(4)[i] = b.Channel(5)[i] = Sine(n, sideChainAmplitude);
                b.Channel(2)[i] = b.Channel(3)[i] = 12345.0f; // must be overwritten
            }
            harness.Process(b.table.data(), kBuffers, kBlock);
            for (int c = 0; c < 2; ++c)
            {
                run.in[c].insert(run.in[c].end(), b.Channel(c), b.Channel(c) + kBlock);
                run.out[c].insert(run.out[c].end(), b.Channel(2 + c), b.Channel(2 + c) + kBlock);
            }
        }
        return run;
    }

    static void ExpectLate(const Streamed& run, int delay)
    {
        for (int c = 0; c < 2; ++c)
            for (size_t n = 0; n < run.out[c].size(); ++n)
            {
                const float expected = n < size_t(delay) ? 0.0f : run.in[c][n - size_t(delay)];
                ASSERT_EQ(run.out[c][n], expected) << "channel " << c << " sample " << n;
            }
    }

    static float PeakOfTail(const std::vector<float>& v, size_t from)
    {
        float p = 0.0f;
        for (size_t n = from; n < v.size(); ++n)
            p = std::max(p, std::fabs(v[n]));
        return p;
    }

    ShellProcessHarness harness;
    std::shared_ptr<const ShellPlugInCatalogue> catalogue;
    ShellChainDescription chain;
    uint64_t nextInstance = 0;
};

} // namespace

TEST_F(ShellProcessTable, EmptyChainBypassedDelayAndRackBypassAreBitForBit)
{
    ASSERT_EQ(harness.Start(chain), 0);
    EXPECT_EQ(harness.Processor().ActiveTable(), 1);
    EXPECT_EQ(harness.Processor().DescribeActiveTable(),
              "table B\nmeters-in 2\ninput-gain\noutput-gain\nmeters-out 2\nzero\n");
    ExpectLate(Stream(4, 0.5f), 0);

    chain.slots[3] = Slot("TDLY");
    chain.slots[3].bypassed = true;
    ASSERT_EQ(harness.Processor().Apply(chain), 0);
    EXPECT_EQ(harness.Processor().ActiveTable(), 0);
    EXPECT_EQ(harness.Processor().ActiveLatency(), 0);
    ExpectLate(Stream(4, 0.5f), 0);

    chain.slots[3].bypassed = false;
    chain.slots[5] = Slot("TGAN", {250.0f});
    chain.rackBypass = true;
    ASSERT_EQ(harness.Processor().Apply(chain), 0);
    ExpectLate(Stream(4, 0.5f), 0);
}

TEST_F(ShellProcessTable, GainDelayAndDelayStage)
{
    chain.slots[2] = Slot("TGAN", {250.0f});
    ASSERT_EQ(harness.Start(chain), 0);
    Streamed run = Stream(4, 0.5f);
    const double g = std::pow(10.0, -6.0 / 20.0);
    for (int c = 0; c < 2; ++c)
        for (size_t n = 0; n < run.out[c].size(); ++n)
            ASSERT_NEAR(run.out[c][n], run.in[c][n] * g, 1e-6) << n;

    // The control change reaches the child's bank: back to unity, bit for bit.
    ASSERT_EQ(harness.Processor().SetControlValue(chain.slots[2].instance, 0, 500.0f), 0);
    ExpectLate(Stream(2, 0.5f), 0);
    EXPECT_EQ(harness.Processor().SetControlValue(chain.slots[2].instance, 1, 500.0f),
              ShellChainProcessor::kNoInstance);
    EXPECT_EQ(harness.Processor().SetControlValue(999, 0, 500.0f), ShellChainProcessor::kNoInstance);

    chain.slots[2] = ShellSlotDescription();
    chain.slots[6] = Slot("TDLY");
    ASSERT_EQ(harness.Processor().Apply(chain), 0);
    EXPECT_EQ(harness.Processor().ActiveLatency(), 64);
    ExpectLate(Stream(4, 0.5f), 64);
}

TEST_F(ShellProcessTable, SetDelayAddsTheExcessBeforeTheOutputStage)
{
    chain.slots[0] = Slot("TDLY");
    chain.delay = 100;
    ASSERT_EQ(harness.Start(chain), 0);
    EXPECT_EQ(harness.Processor().DelayStage(), 36);
    EXPECT_EQ(harness.Memory().GetActiveChildrenVec().size(), 4u); // gains, the slot, the stage
    ExpectLate(Stream(5, 0.5f), 100);
    chain.delay = 50; // under the slots' latency: no stage, and its child released
    ASSERT_EQ(harness.Processor().Apply(chain), 0);
    EXPECT_EQ(harness.Processor().DelayStage(), 0);
    EXPECT_EQ(harness.Memory().GetActiveChildrenVec().size(), 3u);
    chain.delay = 64 + 10000; // held to the longest stage
    ASSERT_EQ(harness.Processor().Apply(chain), 0);
    EXPECT_EQ(harness.Processor().DelayStage(), ShellTestDSP::kMaxDelay);
}

TEST_F(ShellProcessTable, CompressorCases)
{
    // Below the threshold: only the look-ahead, bit for bit.
    chain.slots[1] = Slot("TCMP");
    ASSERT_EQ(harness.Start(chain), 0);
    EXPECT_EQ(harness.Processor().ActiveLatency(), 32);
    ExpectLate(Stream(8, 0.05f), 32); // -26 dB, threshold -20 dB

    // 20 dB over at ratio 4: 15 dB less.
    const float threshold = -20.0f;
    const float over = float(std::pow(10.0, (threshold + 20.0) / 20.0));
    Streamed loud = Stream(100, over);
    const double reduction = 20.0 * std::log10(PeakOfTail(loud.in[0], 4000) / PeakOfTail(loud.out[0], 4000));
    EXPECT_NEAR(reduction, 15.0, 0.1);

    // Side chain on and silent: the detector hears nothing, the loud signal passes unreduced (a
    // new instance, so no envelope is left from before).
    chain.slots[1] = Slot("TCMP");
    chain.slots[1].sideChain = true;
    chain.numSideChains = 2;
    ASSERT_EQ(harness.Processor().Apply(chain), 0);
    EXPECT_NE(harness.Processor().DescribeActiveTable().find("slot 1 TCMP sidechain"), std::string::npos);
    Streamed keyed = Stream(100, over, 0.0f);
    EXPECT_NEAR(PeakOfTail(keyed.out[0], 4000), PeakOfTail(keyed.in[0], 4000), 1e-6);

    // A loud side chain reduces a quiet signal.
    Streamed ducked = Stream(100, 0.05f, over);
    EXPECT_NEAR(20.0 * std::log10(PeakOfTail(ducked.in[0], 4000) / PeakOfTail(ducked.out[0], 4000)), 15.0,
                0.1);
}

TEST_F(ShellProcessTable, MutesUnconnectedInputsAndMonoToStereo)
{
    chain.slots[0] = Slot("TGAN", {600.0f});
    ASSERT_EQ(harness.Start(chain), 0);
    for (int which = 0; which < 2; ++which)
    {
        ShellChainDescription muted = chain;
        (which == 0 ? muted.rackMute : muted.outputMute) = true;
        ASSERT_EQ(harness.Processor().Apply(muted), 0);
        Streamed run = Stream(2, 0.5f);
        EXPECT_EQ(PeakOfTail(run.out[0], 0) + PeakOfTail(run.out[1], 0), 0.0f) << which;
    }
    ShellChainDescription unplugged = chain;
    unplugged.inputConnected[1] = false;
    ASSERT_EQ(harness.Processor().Apply(unplugged), 0);
    Streamed run = Stream(2, 0.5f);
    EXPECT_GT(PeakOfTail(run.out[0], 0), 0.5f);
    EXPECT_EQ(PeakOfTail(run.out[1], 0), 0.0f);
}

TEST_F(ShellProcessTable, MonoToStereoFeedsBothOutputsAndTheDummyRunsNothing)
{
    ShellChainDescription mts;
    mts.layout = ShellChainDescription::kMonoToStereo;
    mts.slots[0] = Slot("TGAN", {250.0f});
    ASSERT_EQ(harness.Start(mts), 0);
    Streamed run = Stream(2, 0.5f);
    for (size_t n = 0; n < run.out[0].size(); ++n)
    {
        ASSERT_EQ(run.out[0][n], run.out[1][n]);
        ASSERT_NEAR(run.out[0][n], run.in[0][n] * std::pow(10.0, -6.0 / 20.0), 1e-6);
    }

    ShellProcessHarness dummy;
    ShellChainDescription d;
    d.layout = ShellChainDescription::kDummy;
    d.slots[0] = Slot("TGAN");
    ASSERT_EQ(dummy.Start(d), 0);
    EXPECT_EQ(dummy.Processor().DescribeActiveTable(), "table B\nzero\n");
    ShellBlockBuffers b(kBuffers, kBlock);
    b.Channel(0)[0] = 1.0f;
    b.Channel(2)[0] = 7.0f;
    dummy.Process(b.table.data(), kBuffers, kBlock);
    EXPECT_EQ(b.Channel(2)[0], 7.0f);
}

TEST_F(ShellProcessTable, MetersShowThePeakAndClearWhenRead)
{
    chain.slots[4] = Slot("TGAN", {250.0f});
    ASSERT_EQ(harness.Start(chain), 0);
    Stream(4, 0.5f);
    float peaks[ShellChainProcessor::kMeterEntries];
    harness.Processor().ReadMeterPeaks(peaks);
    const float gain = float(std::pow(10.0, -6.0 / 20.0));
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ(peaks[s] > 0.0f, s == 4) << s;
    EXPECT_NEAR(peaks[4], 0.5f * gain, 1e-3);
    EXPECT_NEAR(peaks[8], 0.5f, 1e-3);
    EXPECT_NEAR(peaks[9], 0.5f, 1e-3);
    EXPECT_NEAR(peaks[10], 0.5f * gain, 1e-3);
    EXPECT_NEAR(peaks[11], 0.5f * gain, 1e-3);
    harness.Processor().ReadMeterPeaks(peaks);
    for (float p : peaks)
        EXPECT_EQ(p, 0.0f);
}

TEST_F(ShellProcessTable, ChildrenFollowTheChainAndUnloadablePlugInsNeverRun)
{
    const size_t stages = 2; // the input and output gains
    chain.slots[0] = Slot("TGAN", {250.0f});
    chain.slots[1] = Slot("TDLY");
    ASSERT_EQ(harness.Start(chain), 0);
    EXPECT_EQ(harness.Memory().GetActiveChildrenVec().size(), stages + 2);

    // A move keeps the instance (and its child); a delete releases it after the switch.
    std::swap(chain.slots[0], chain.slots[7]);
    chain.slots[1] = ShellSlotDescription();
    ASSERT_EQ(harness.Processor().Apply(chain), 0);
    EXPECT_EQ(harness.Memory().GetActiveChildrenVec().size(), stages + 1);
    EXPECT_EQ(harness.Processor().DescribeActiveTable(),
              "table A\nmeters-in 2\ninput-gain\nslot 7 TGAN\noutput-gain\nmeters-out 2\nzero\n");

    // Disabled: in no table, its child kept for its state.
    chain.slots[7].enabled = false;
    ASSERT_EQ(harness.Processor().Apply(chain), 0);
    EXPECT_EQ(harness.Processor().DescribeActiveTable().find("slot"), std::string::npos);
    EXPECT_EQ(harness.Memory().GetActiveChildrenVec().size(), stages + 1);

    // A plug-in without its process function: never in a table, no child.
    auto broken = std::make_shared<ShellPlugInDescriptor>(*catalogue->Find("TGAN"));
    broken->function = nullptr;
    broken->library.reset();
    chain.slots[2].plugIn = broken;
    chain.slots[2].instance = ++nextInstance;
    ASSERT_EQ(harness.Processor().Apply(chain), 0);
    EXPECT_EQ(harness.Processor().DescribeActiveTable().find("slot"), std::string::npos);
    EXPECT_EQ(harness.Memory().GetActiveChildrenVec().size(), stages + 1);
    ExpectLate(Stream(2, 0.5f), 0);
}

TEST_F(ShellProcessTable, NewValuesOfTheChainsSlotsTakeEffectTogetherWithItsTable)
{
    chain.slots[0] = Slot("TGAN", {250.0f});
    chain.slots[3] = Slot("TDLY", {64.0f});
    chain.slots[5] = Slot("TGAN", {750.0f});
    ASSERT_EQ(harness.Start(chain), 0);
    const std::vector<zxZefraV9_7::ZCProcessMemoryBackEnd*> children =
        harness.Memory().GetActiveChildrenVec();
    const Streamed first = Stream(4, 0.5f);

    // Every slot changes at once: the first block after the apply has all of it, and the delay's line
    // (its child kept) carries the sound from before.
    chain.slots[0].values = {750.0f};
    chain.slots[3].values = {32.0f};
    chain.slots[5].values = {250.0f};
    ASSERT_EQ(harness.Processor().Apply(chain), 0);
    EXPECT_EQ(harness.Memory().GetActiveChildrenVec(), children);
    const Streamed second = Stream(4, 0.5f);
    // What the line held went through the old gain before it: that sound and the new slots after it.
    const double before = ShellTestDSP::GainOfValue(250.0f) * ShellTestDSP::GainOfValue(250.0f);
    const double after = ShellTestDSP::GainOfValue(750.0f) * ShellTestDSP::GainOfValue(250.0f);
    for (int c = 0; c < 2; ++c)
    {
        std::vector<float> in = first.in[c];
        in.insert(in.end(), second.in[c].begin(), second.in[c].end());
        const size_t from = first.in[c].size();
        for (size_t n = 0; n < second.out[c].size(); ++n)
            ASSERT_NEAR(second.out[c][n], in[from + n - 32] * (n < 32 ? before : after), 1e-6)
                << "channel " << c << " sample " << n;
    }
}

TEST_F(ShellProcessTable, AChainAppliedAgainKeepsItsSlotsAndFollowsTheRack)
{
    chain.slots[2] = Slot("TGAN", {250.0f});
    ASSERT_EQ(harness.Start(chain), 0);
    const double g = std::pow(10.0, -6.0 / 20.0);
    const int table = harness.Processor().ActiveTable();

    // The same chain again: the table it runs stays, and so does the sound.
    ASSERT_EQ(harness.Processor().Apply(chain), 0);
    EXPECT_EQ(harness.Processor().ActiveTable(), table);

    // The rack's outputs swapped and a delay asked for: the slot's child stays, the table follows.
    const size_t children = harness.Memory().GetActiveChildrenVec().size();
    std::swap(chain.outputs[0], chain.outputs[1]);
    chain.delay = 32;
    ASSERT_EQ(harness.Processor().Apply(chain), 0);
    EXPECT_NE(harness.Processor().ActiveTable(), table);
    EXPECT_EQ(harness.Processor().DelayStage(), 32);
    EXPECT_EQ(harness.Memory().GetActiveChildrenVec().size(), children + 1); // the delay stage's
    Streamed swapped = Stream(4, 0.5f);
    for (size_t n = 32; n < swapped.out[0].size(); ++n)
    {
        ASSERT_NEAR(swapped.out[0][n], swapped.in[1][n - 32] * g, 1e-6) << n;
        ASSERT_NEAR(swapped.out[1][n], swapped.in[0][n - 32] * g, 1e-6) << n;
    }

    // A control changed on its own, then the chain applied again with the slot's value it holds:
    // the slot's bank is made from the chain again.
    chain.delay = 0;
    std::swap(chain.outputs[0], chain.outputs[1]);
    ASSERT_EQ(harness.Processor().Apply(chain), 0);
    ASSERT_EQ(harness.Processor().SetControlValue(chain.slots[2].instance, 0, 500.0f), 0);
    ExpectLate(Stream(2, 0.5f), 0);
    ASSERT_EQ(harness.Processor().Apply(chain), 0);
    Streamed again = Stream(2, 0.5f);
    for (int c = 0; c < 2; ++c)
        for (size_t n = 0; n < again.out[c].size(); ++n)
            ASSERT_NEAR(again.out[c][n], again.in[c][n] * g, 1e-6) << n;
}
