// Latency alignment with racks of the chainer stand-in on a streaming virtual device: racks aligned
// all together or by group take the right latencies, and their outputs line up sample for sample.
#include "tests/engine/audio/TQRackAudioFixture.h"


using namespace tq_rack_audio_test;

namespace
{
class SnapshotRacksTest : public RackAudioTest
{
protected:
    void SetUp() override
    {
        RackAudioTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(SelectDevice(), 0);
        ASSERT_EQ(TQCConnectAudio(m_Engine), 0);
    }

    // A stereo rack on device inputs 0-1 and the outputs from `output` on.
    void* StereoRack(int output)
    {
        void* rack = CreateRack(2);
        EXPECT_NE(rack, nullptr);
        if (rack == nullptr)
            return nullptr;
        EXPECT_EQ(TQCSetRackActive(rack, true, false, false), 0);
        EXPECT_EQ(TQCSetRackAudioDeviceChannels(rack, 0, 0, 0, output), 0);
        return rack;
    }

    int RackLatency(void* rack) { return Rack(rack)->GetLatency(); }
};

TEST_F(SnapshotRacksTest, AllAlignsEveryRackToTheLargestLatencyAndGroupsRestore)
{
    void* delayed = StereoRack(2);
    void* plain = StereoRack(4);
    ASSERT_NE(delayed, nullptr);
    ASSERT_NE(plain, nullptr);
    Run(delayed, "insert 5 TDLY");
    int largest = 0;
    ASSERT_EQ(TQCGetGroupMaxPluginLatency(m_Engine, -1, &largest), 0);
    EXPECT_EQ(largest, 64);
    ASSERT_EQ(TQCSetGroupLatencyAlignment(m_Engine, -1, 1, 0, 0), 0);
    EXPECT_EQ(RackLatency(delayed), 64);
    EXPECT_EQ(RackLatency(plain), 64);
    // The aligned rack's output lines up with the delaying rack's sample for sample.
    Stream(8);
    const Streamed s = Stream(8);
    EXPECT_GT(ShellLoopbackRig::Peak(s.out[2], 512), 0.4f) << Dump(delayed);
    for (size_t k = 0; k < s.out[2].size(); ++k)
        ASSERT_EQ(s.out[2][k], s.out[4][k]) << k;
    // Back to per-group alignment: racks without a group get their own latency.
    ASSERT_EQ(TQCSetGroupLatencyAlignment(m_Engine, -1, 0, 0, 0), 0);
    EXPECT_EQ(RackLatency(delayed), 64);
    EXPECT_EQ(RackLatency(plain), 0);
    // A fixed 10 ms for group 3 at 48 kHz: 480 samples for its racks, which then exceed nothing.
    ASSERT_EQ(TQCSetGroupLatencyAlignment(m_Engine, 3, 2, 1, 100), 0);
    ASSERT_EQ(TQCSetRackGroup(plain, 3), 0);
    EXPECT_EQ(RackLatency(plain), 480);
    EXPECT_EQ(RackLatency(delayed), 64);
    bool exceeds = true;
    ASSERT_EQ(TQCIsRackLatencyExceedsGroupLatency(m_Engine, Rack(delayed)->GetRackIndex(), 3, &exceeds), 0);
    EXPECT_FALSE(exceeds);
    ASSERT_EQ(TQCSetGroupLatencyAlignment(m_Engine, 3, 2, 0, 100), 0); // 10 samples
    ASSERT_EQ(TQCIsRackLatencyExceedsGroupLatency(m_Engine, Rack(delayed)->GetRackIndex(), 3, &exceeds), 0);
    EXPECT_TRUE(exceeds);
    ASSERT_EQ(TQCIsRackLatencyExceedsGroupLatency(m_Engine, Rack(delayed)->GetRackIndex(), -1, &exceeds), 0);
    EXPECT_FALSE(exceeds);
}

} // namespace
