// LV2 slots in the chainer's table, walked by the built chainer module as the audio path walks it:
// the known answer, a mono plug-in on both channels of a stereo rack (also through interleaved
// buffers and in blocks longer than the plug-in's scratch), the mono sum for a 1-in/2-out
// plug-in, the reported latency after a real pre-roll and its change at run time, bypass through
// the enable port, recall (values keep the instance, a changed state replaces it, a bad state
// keeps it; the state text round-trips through the slot's chunk), a rescan leaving the running
// instances whole, a new rate re-making the instance, and the control outputs kept after every run
// for the plug-in's window.
#include "TQLV2Bundles.h"

#include "ShellProcessHarness.h"

#include "peers/shell/ZCShellRackChunk.h"
#include "peers/shell/process/ShellChainProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

using namespace tq_lv2_test;

namespace
{

constexpr int kBlock = 64;
constexpr int kBuffers = 8;

class ShellLV2Process : public ::testing::Test
{
protected:
    void SetUp() override
    {
        catalogue = folder.Catalogue();
        ASSERT_EQ(harness.Start(chain), 0);
    }

    ShellSlotDescription Slot(const char* uri, std::vector<float> values = {})
    {
        ShellSlotDescription s;
        s.plugIn = catalogue->FindURI(uri);
        EXPECT_TRUE(s.plugIn && s.plugIn->IsLoadable()) << uri;
        s.instance = ++nextInstance;
        s.values = values.empty() && s.plugIn ? s.plugIn->DefaultValues() : std::move(values);
        return s;
    }

    // Blocks of noise on inputs 0 and 1 (right = left x rightScale), the outputs 2 and 3 as they came.
    std::vector<float> Run(int blocks, float rightScale, std::vector<float>* in = nullptr)
    {
        ShellBlockBuffers b(kBuffers, kBlock);
        std::vector<float> out;
        for (int k = 0; k < blocks; ++k)
        {
            for (int i = 0; i < kBlock; ++i)
            {
                seed = seed * 1664525u + 1013904223u;
                const float x = 0.5f * (float(seed >> 8) / float(1u << 24) * 2.0f - 1.0f);
                b.Channel(0)[i] = x;
                b.Channel(1)[i] = rightScale * x;
                if (in)
                {
                    in->push_back(x);
                    in->push_back(rightScale * x);
                }
            }
            harness.Process(b.table.data(), kBuffers, kBlock);
            for (int i = 0; i < kBlock; ++i)
            {
                out.push_back(b.Channel(2)[i]);
                out.push_back(b.Channel(3)[i]);
            }
        }
        return out;
    }

    int Apply() { return harness.Processor().Apply(chain); }
    const ShellLV2Run* RunOf(int slot)
    {
        return static_cast<const ShellLV2Run*>(harness.Processor().LV2Run(chain.slots[slot].instance));
    }

    LV2Folder folder;
    std::shared_ptr<const ShellPlugInCatalogue> catalogue;
    ShellProcessHarness harness;
    ShellChainDescription chain;
    uint64_t nextInstance = 0;
    uint32_t seed = 7;
};

} // namespace

TEST_F(ShellLV2Process, AmpAtMinusSixDecibelsHalvesBothChannelsOfAStereoRack)
{
    chain.slots[2] = Slot(kAmp, {-6.0206f});
    ASSERT_EQ(Apply(), 0);
    ASSERT_TRUE(RunOf(2));
    EXPECT_EQ(RunOf(2)->instances.size(), 2u) << "a mono plug-in runs once per channel";
    std::vector<float> in;
    const std::vector<float> out = Run(16, -0.75f, &in);
    ASSERT_EQ(in.size(), out.size());
    double worst = 0.0;
    for (size_t k = 0; k < in.size(); ++k)
        worst = std::max(worst, std::fabs(double(out[k]) - 0.5 * double(in[k])));
    EXPECT_LT(worst, 1e-6);
}

TEST_F(ShellLV2Process, TheKnownAnswerHoldsThroughInterleavedBuffersAndLongBlocks)
{
    chain.slots[2] = Slot(kAmp, {-6.0206f});
    ASSERT_EQ(Apply(), 0);
    // A buffer with a stride goes through the scratch lanes, in pieces no longer than a lane.
    const struct
    {
        int stride;
        int frames;
    } cases[] = {{1, 1000}, {2, 1000}, {2, ShellLV2Run::kMaxBlock}, {3, 333}};
    for (const auto& c : cases)
    {
        // Every pair of buffers (the inputs, the outputs, the internal channels the slots run on)
        // interleaved in an array of its own; with a stride of 1, side by side.
        std::vector<std::vector<float>> pairs(kBuffers / 2,
                                              std::vector<float>(size_t(2 * c.frames * c.stride)));
        std::vector<ZPAPI_1::ZefraSoundBuf> table(kBuffers);
        for (int i = 0; i < kBuffers; ++i)
        {
            std::memset(&table[size_t(i)], 0, sizeof table[0]);
            table[size_t(i)].fCount = 1;
            table[size_t(i)].fStride = c.stride;
            table[size_t(i)].fData =
                pairs[size_t(i / 2)].data() + size_t(i % 2) * (c.stride > 1 ? 1 : size_t(c.frames));
        }
        std::vector<float>& in = pairs[0];
        for (size_t k = 0; k < in.size(); ++k)
        {
            seed = seed * 1664525u + 1013904223u;
            in[k] = 0.5f * (float(seed >> 8) / float(1u << 24) * 2.0f - 1.0f);
        }
        harness.Process(table.data(), kBuffers, c.frames);
        double worst = 0.0;
        for (int channel = 0; channel < 2; ++channel)
            for (int k = 0; k < c.frames; ++k)
            {
                const float x = table[size_t(channel)].fData[intptr_t(k) * c.stride];
                const float y = table[size_t(2 + channel)].fData[intptr_t(k) * c.stride];
                worst = std::max(worst, std::fabs(double(y) - 0.5 * double(x)));
            }
        EXPECT_LT(worst, 1e-6) << "stride " << c.stride << ", " << c.frames << " frames";
    }
}

TEST_F(ShellLV2Process, AOneInTwoOutPlugInIsFedTheMonoSum)
{
    chain.slots[0] = Slot(kPlate);
    chain.slots[0].values[2] = 1.0f; // all wet
    ASSERT_EQ(Apply(), 0);
    EXPECT_EQ(RunOf(0)->instances.size(), 1u);
    // Right = -left: the sum is silence, and so is the reverb.
    float peak = 0.0f;
    for (float y : Run(40, -1.0f))
        peak = std::max(peak, std::fabs(y));
    EXPECT_LT(peak, 1e-6f);
    float loud = 0.0f;
    const std::vector<float> out = Run(40, 1.0f);
    for (size_t k = 0; k < out.size(); ++k)
        loud = std::max(loud, std::fabs(out[k]));
    EXPECT_GT(loud, 0.01f);
}

TEST_F(ShellLV2Process, LatencyIsReportedAfterTheRealPreRollAndFollowedWhenItChanges)
{
    chain.slots[1] = Slot(kNoDelay, {256.0f, 1.0f});
    ASSERT_EQ(Apply(), 0);
    EXPECT_EQ(harness.Processor().SlotLatency(chain.slots[1].instance), 256);
    EXPECT_EQ(harness.Processor().ActiveLatency(), 256);
    EXPECT_TRUE(harness.Processor().LatencyChanges().empty());

    // The delay is changed while it runs: the next blocks report it, the table is filled again.
    ASSERT_EQ(harness.Processor().SetControlValue(chain.slots[1].instance, 0, 512.0f), 0);
    Run(4, 1.0f);
    EXPECT_EQ(harness.Processor().LatencyChanges(), std::vector<uint64_t>{chain.slots[1].instance});
    chain.slots[1].values[0] = 512.0f;
    ASSERT_EQ(Apply(), 0);
    EXPECT_EQ(harness.Processor().ActiveLatency(), 512);
    EXPECT_TRUE(harness.Processor().LatencyChanges().empty());

    // With a delay asked of the rack, the stage makes up what the plug-in does not.
    chain.delay = 600;
    ASSERT_EQ(Apply(), 0);
    EXPECT_EQ(harness.Processor().DelayStage(), 88);
}

TEST_F(ShellLV2Process, TheSameChainIsFilledAgainWhenAPlugInsLatencyChangedOnItsOwn)
{
    chain.slots[1] = Slot(kNoDelay, {256.0f, 1.0f});
    ASSERT_EQ(Apply(), 0);
    // The new delay is applied before the plug-in ran with it: the table still has the old latency.
    ASSERT_EQ(harness.Processor().SetControlValue(chain.slots[1].instance, 0, 512.0f), 0);
    chain.slots[1].values[0] = 512.0f;
    ASSERT_EQ(Apply(), 0);
    EXPECT_EQ(harness.Processor().ActiveLatency(), 256);
    Run(4, 1.0f);
    ASSERT_EQ(harness.Processor().LatencyChanges(), std::vector<uint64_t>{chain.slots[1].instance});
    // Nothing of the chain changed, yet its table follows the plug-in.
    ASSERT_EQ(Apply(), 0);
    EXPECT_EQ(harness.Processor().ActiveLatency(), 512);
    EXPECT_TRUE(harness.Processor().LatencyChanges().empty());
}

TEST_F(ShellLV2Process, BypassUsesTheEnablePortWhereThereIsOne)
{
    chain.slots[0] = Slot(kFil4);
    chain.slots[1] = Slot(kAmp, {-6.0206f});
    chain.slots[0].bypassed = chain.slots[1].bypassed = true;
    ASSERT_EQ(Apply(), 0);
    const std::string table = harness.Processor().DescribeActiveTable();
    EXPECT_NE(table.find("slot 0"), std::string::npos) << "fil4 keeps running, disabled\n" << table;
    EXPECT_EQ(table.find("slot 1"), std::string::npos) << "amp leaves the table\n" << table;
    const ShellLV2Run* run = RunOf(0);
    Run(2, 1.0f);
    EXPECT_EQ(run->instances[0].ports[size_t(run->enabledPort)], 0.0f);
    chain.slots[0].bypassed = false;
    ASSERT_EQ(Apply(), 0);
    Run(2, 1.0f);
    EXPECT_EQ(run->instances[0].ports[size_t(run->enabledPort)], 1.0f);
}

TEST_F(ShellLV2Process, RecallKeepsTheInstanceUnlessTheStateDiffers)
{
    chain.slots[0] = Slot(kFil4);
    ASSERT_EQ(Apply(), 0);
    Run(2, 1.0f);
    const ShellLV2Run* first = RunOf(0);
    const std::string state = harness.Processor().SaveState(chain.slots[0].instance);
    ASSERT_FALSE(state.empty());
    EXPECT_NE(state.find(kFil4), std::string::npos);
    // Through the slot's own chunk, as a session keeps it: the same text comes back.
    ZSShellSlot saved;
    saved.populated = true;
    saved.plugIn = chain.slots[0].plugIn;
    saved.values = chain.slots[0].values;
    saved.lv2State = state;
    ZSShellSlot reopened;
    reopened.plugIn = saved.plugIn;
    reopened.values = saved.plugIn->DefaultValues();
    ASSERT_EQ(ZCShellRackChunk::ReadPlugIn(ZCShellRackChunk::WritePlugIn(saved), reopened), 0);
    EXPECT_EQ(reopened.lv2State, state);
    EXPECT_EQ(ZCShellRackChunk::PlugInURI(ZCShellRackChunk::WritePlugIn(saved)), kFil4);

    struct Case
    {
        const char* what;
        std::string state;
        bool replaced;
    } cases[] = {
        {"values only", "", false},
        {"the same state", state, false},
        {"a state that does not parse", "@prefix garbage", false},
        // lilv itself ends the program on this one.
        {"a state that names no preset",
         std::string(state).replace(state.find("pset:Preset"), 11, "pset:Presat"), false},
        {"another plug-in's state", std::string(state).replace(state.find(kFil4), std::strlen(kFil4), kAmp),
         false},
        {"a changed state", std::string(state).replace(state.find("440.0"), 5, "442.0"), true},
    };
    const ShellLV2Run* running = first;
    float gain = 1.0f;
    for (const Case& c : cases)
    {
        chain.slots[0].values[1] = (gain += 1.0f); // the recall's values
        chain.slots[0].state = c.state;
        ASSERT_EQ(Apply(), 0) << c.what;
        EXPECT_EQ(RunOf(0) != running, c.replaced) << c.what;
        running = RunOf(0);
        Run(1, 1.0f);
        EXPECT_EQ(running->instances[0].ports[running->controlPorts[1]], gain) << c.what;
    }
}

TEST_F(ShellLV2Process, ARescanThatReadsTheFoldersAgainLeavesRunningInstancesWhole)
{
    chain.slots[0] = Slot(kAmp, {-6.0206f});
    ASSERT_EQ(Apply(), 0);
    // A bundle installed while the show runs: the rescan reads the folders into a new world.
    std::filesystem::create_directory_symlink("/usr/lib/lv2/delay-swh.lv2", folder.Path() + "/delay-swh.lv2");
    catalogue = folder.Catalogue();
    std::vector<float> in;
    std::vector<float> out = Run(2, 1.0f, &in);
    ASSERT_EQ(out.size(), in.size());
    EXPECT_NEAR(out.back(), 0.5f * in.back(), 1e-6f);
    // The instance made before the rescan is freed, and one made from the new world runs.
    chain.slots[0] = ShellSlotDescription();
    ASSERT_EQ(Apply(), 0);
    chain.slots[0] = Slot(kAmp, {-6.0206f});
    ASSERT_EQ(Apply(), 0);
    in.clear();
    out = Run(2, 1.0f, &in);
    ASSERT_EQ(out.size(), in.size());
    EXPECT_NEAR(out.back(), 0.5f * in.back(), 1e-6f);
}

TEST_F(ShellLV2Process, ANewRateMakesTheInstanceAgainWithItsState)
{
    chain.slots[0] = Slot(kNoDelay, {100.0f, 1.0f});
    ASSERT_EQ(Apply(), 0);
    const ShellLV2Run* before = RunOf(0);
    chain.sampleRate = 96000.0;
    ASSERT_EQ(Apply(), 0);
    EXPECT_NE(RunOf(0), before);
    EXPECT_EQ(harness.Processor().SlotLatency(chain.slots[0].instance), 100);
}

TEST_F(ShellLV2Process, ThePlugInsControlOutputsAreKeptAfterEveryRunForItsWindow)
{
    constexpr uint32_t kPeakPort = 4; // fil4's "peak", in dBFS
    chain.slots[3] = Slot(kFil4);
    ASSERT_EQ(Apply(), 0);
    const ShellLV2Instance* instance = harness.Processor().LV2Instance(chain.slots[3].instance);
    ASSERT_TRUE(instance);
    auto peak = [&]
    {
        uint32_t port = 0;
        float value = 0.0f;
        for (size_t o = 0; instance->OutputValue(o, port, value); ++o)
            if (port == kPeakPort)
                return value;
        ADD_FAILURE() << "no peak output";
        return 0.0f;
    };
    // After the pre-roll's silence, then after noise at about -6 dBFS.
    EXPECT_LT(peak(), -60.0f);
    Run(20, 1.0f);
    EXPECT_GT(peak(), -20.0f);
    EXPECT_LE(peak(), 0.5f);
}
