// Audio through the API on a virtual device of the audio stand-in: a rack made with TQCCreateRack, its
// device channels set with TQCSetRackAudioDeviceChannels, its chain edited with the chainer
// stand-in's test control, and a 1 kHz sine on every device input.
#include "TQRackAudioFixture.h"

#include <functional>

using namespace tq_rack_audio_test;

namespace
{

// 10^(-0.3), about 0.5012. It is kept as a double while the samples are floats, so the case that
// uses it needs a small tolerance.
const double kMinus6dB = std::pow(10.0, -6.0 / 20.0);

// SetUp leaves one active stereo rack on a connected device. CreateRack has recorded its handle,
// so the base TearDown releases it and tests must not.
class RackAudioPathTest : public RackAudioTest
{
protected:
    // Samples of `now` that are not the input `delay` samples earlier x gain, the input before `now`
    // being that of `before`.
    static size_t WrongAfter(const ShellStreamed& before, const ShellStreamed& now, size_t delay, double gain,
                             double tolerance)
    {
        size_t wrong = 0;
        for (int c = 0; c < 2; ++c)
        {
            // The earlier input goes in front so that the first delayed outputs have a source.
            // With 1024 earlier samples and a delay of 64, out[0] is compared with in[960]. The
            // delay must not exceed the earlier length, or the unsigned index wraps.
            std::vector<float> in = before.in[c];
            in.insert(in.end(), now.in[c].begin(), now.in[c].end());
            const size_t first = before.in[c].size();
            for (size_t n = 0; n < now.out[c].size(); ++n)
            {
                const double expected = double(in[first + n - delay]) * gain;
                // With tolerance 0 a sample passes only when it is exactly equal to the expected
                // value.
                if (std::fabs(double(now.out[c][n]) - expected) > tolerance)
                    ++wrong;
            }
        }
        return wrong;
    }

    void SetUp() override
    {
        RackAudioTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the engine is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(SelectDevice(), 0);
        ASSERT_EQ(TQCConnectAudio(m_Engine), 0);
        m_Rack = CreateRack(2);
        ASSERT_NE(m_Rack, nullptr);
        ASSERT_EQ(TQCSetRackActive(m_Rack, true, false, false), 0);
        // Input 0 and output 2 are the first of each pair; the stereo rack also takes input 1 and
        // output 3.
        ASSERT_EQ(TQCSetRackAudioDeviceChannels(m_Rack, 0, 0, 0, 2), 0);
    }

    void* m_Rack = nullptr;
};

TEST_F(RackAudioPathTest, StereoRackOnInputs0And1AndOutputs2And3)
{
    // Each case changes the rack, streams (the first blocks settle the change) and undoes itself.
    struct Case
    {
        const char* name;
        std::function<void()> apply;
        size_t delay; // samples late
        double gain;  // 0: silence
        double tolerance;
        // All cases share one rack, so a change left behind would carry over into the next case.
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"empty chain", [] {}, 0, 1.0, 0.0, [] {}},
        {"gain -6 dB", [&] { Run(m_Rack, "insert 0 TGAN"), Run(m_Rack, "param 0 0 250"); }, 0, kMinus6dB,
         1e-6, [&] { Run(m_Rack, "delete 0"); }},
        {"delay", [&] { Run(m_Rack, "insert 0 TDLY"); }, 64, 1.0, 0.0, [&] { Run(m_Rack, "delete 0"); }},
        {"bypassed slot",
         [&] { Run(m_Rack, "insert 0 TGAN"), Run(m_Rack, "param 0 0 250"), Run(m_Rack, "bypass 0"); }, 0, 1.0,
         0.0, [&] { Run(m_Rack, "delete 0"); }},
        {"rack bypass",
         [&] {
             // The gain is set first so that a bypass without effect shows up as samples at about
             // 0.5012 instead of 1.0.
             Run(m_Rack, "insert 0 TGAN"), Run(m_Rack, "param 0 0 250"),
                 TQCSetRackBypass(m_Rack, true, false);
         },
         0, 1.0, 0.0, [&] { TQCSetRackBypass(m_Rack, false, false), Run(m_Rack, "delete 0"); }},
        {"rack mute", [&] { EXPECT_EQ(TQCSetRackMute(m_Rack, true, false), 0); }, 0, 0.0, 0.0,
         [&] { TQCSetRackMute(m_Rack, false, false); }},
        {"inactive", [&] { EXPECT_EQ(TQCSetRackActive(m_Rack, false, false, false), 0); }, 0, 0.0, 0.0,
         [&] { TQCSetRackActive(m_Rack, true, false, false); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.apply();
        // These 1024 frames are also the input history for the delay case. Stream continues the
        // sine's phase from call to call, so they join the next 2048 without a gap.
        const Streamed settle = Stream(4);
        const Streamed s = Stream(8);
        const ShellStreamed pair = s.Pair(0, 1, 2, 3);
        if (c.gain == 0.0)
            EXPECT_EQ(ShellLoopbackRig::Peak(pair.out[0]) + ShellLoopbackRig::Peak(pair.out[1]), 0.0f);
        else
            EXPECT_EQ(WrongAfter(settle.Pair(0, 1, 2, 3), pair, c.delay, c.gain, c.tolerance), 0u)
                << Dump(m_Rack);
        // Nothing reaches the other outputs.
        for (int out : {0, 1, 4, 5})
            EXPECT_EQ(ShellLoopbackRig::Peak(s.out[out]), 0.0f) << out;
        c.undo();
    }
}

TEST_F(RackAudioPathTest, LevelsAreTheSinesInDecibels)
{
    Stream(8);
    ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES levels;
    ASSERT_EQ(TQCGetAudioLevelsAndPluginsStatus(m_Rack, &levels), 0);
    // The sine's amplitude is 0.5, about -6.02 dB. The chain is empty, so input and output levels
    // should agree.
    const double dB = 20.0 * std::log10(0.5);
    EXPECT_NEAR(levels.inputLevel1, dB, 0.1);
    EXPECT_NEAR(levels.outputLevel1, dB, 0.1);
}

TEST_F(RackAudioPathTest, MovingTheOutputSilencesTheOldOne)
{
    // Sound runs through outputs 2 and 3 before the move, so their later silence shows that the
    // move cleared them.
    Stream(4);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(m_Rack, 0, 0, 0, 4), 0);
    Stream(4);
    const Streamed s = Stream(8);
    EXPECT_EQ(ShellLoopbackRig::Peak(s.out[2]), 0.0f);
    EXPECT_EQ(ShellLoopbackRig::Peak(s.out[3]), 0.0f);
    EXPECT_EQ(ShellLoopbackRig::Wrong(s.Pair(0, 1, 4, 5), 0, 1.0, 0.0), 0u);
}

TEST_F(RackAudioPathTest, MonoRackOnInput1ReachesOnlyOutput5)
{
    // Takes the stereo rack from SetUp off its channels; otherwise it would still sound on outputs
    // 2 and 3 and fail the loop below.
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(m_Rack, 0, -1, 0, -1), 0);
    void* mono = CreateRack(1);
    ASSERT_NE(mono, nullptr);
    ASSERT_EQ(TQCSetRackActive(mono, true, false, false), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(mono, 0, 1, 0, 5), 0);
    Stream(4);
    const Streamed s = Stream(8);
    for (int out = 0; out < kChannels; ++out)
    {
        if (out != 5)
        {
            EXPECT_EQ(ShellLoopbackRig::Peak(s.out[out]), 0.0f) << out;
        }
    }
    // The helper's form holds two channels, so the single one is given twice. Each input's phase
    // differs by one radian from its neighbour's, so an exact match also shows that the sound came
    // from input 1.
    EXPECT_EQ(ShellLoopbackRig::Wrong(s.Pair(1, 1, 5, 5), 0, 1.0, 0.0), 0u) << Dump(mono);
}

} // namespace
