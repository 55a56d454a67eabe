// A rack's wiring as its chainer and the device connection see it: the offsets the chainer stand-in
// received, the device channels registered with the mixer connection, side chains, output muting
// while the wiring changes, and the refusal of channels outside the device regions.
#include "TQRackAudioFixture.h"

using namespace tq_rack_audio_test;

namespace
{

class RackWiringTest : public RackAudioTest
{
protected:
    // Device audio on, streaming, so that racks connect.
    void Connect()
    {
        ASSERT_EQ(SelectDevice(), 0);
        ASSERT_EQ(TQCConnectAudio(m_Engine), 0);
        ASSERT_NE(Connection(), nullptr);
    }
    int InputUse(int channel) const { return Connection()->MixerSource()->UseCount(channel); }
    int OutputUse(int channel) const { return Connection()->MixerSink()->UseCount(channel); }
};

TEST_F(RackWiringTest, UnconnectedRacksUseTheirPrivateChannels)
{
    void* first = CreateRack(2);
    void* second = CreateRack(2);
    ASSERT_NE(second, nullptr);
    for (void* rack : {first, second})
    {
        const int a = Rack(rack)->GetAllocationIndex();
        EXPECT_EQ(Offsets(rack, "internal"), std::to_string(512 + 4 * a));
        EXPECT_EQ(Offsets(rack, "outputs"),
                  std::to_string(3584 + 2 * a) + "," + std::to_string(3585 + 2 * a));
        EXPECT_EQ(Offsets(rack, "inputs"), "256,257");
    }
    // Without an input channel a rack does not connect.
    EXPECT_EQ(Rack(first)->ConnectAudio(), 0);
    EXPECT_FALSE(Rack(first)->IsAudioConnected());
}

TEST_F(RackWiringTest, ConnectedRacksRegisterTheirDeviceChannels)
{
    Connect();
    void* stereo = CreateRack(2);
    void* monoToStereo = CreateRack(3);
    ASSERT_NE(monoToStereo, nullptr);
    ASSERT_EQ(TQCSetRackActive(stereo, true, false, false), 0);
    ASSERT_EQ(TQCSetRackActive(monoToStereo, true, false, false), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(stereo, 0, 4, 0, 0), 0);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(monoToStereo, 0, 1, 0, 6), 0);
    EXPECT_TRUE(Rack(stereo)->IsAudioConnected());
    EXPECT_EQ(Offsets(stereo, "inputs"), "4,5");
    EXPECT_EQ(Offsets(stereo, "outputs"), "3840,3841");
    EXPECT_EQ(Offsets(monoToStereo, "outputs"), "3846,3847");
    EXPECT_EQ(InputUse(4), 1);
    EXPECT_EQ(InputUse(5), 1);
    EXPECT_EQ(InputUse(1), 1);
    EXPECT_EQ(InputUse(2), 0);
    EXPECT_EQ(OutputUse(0), 1);
    EXPECT_EQ(OutputUse(1), 1);
    EXPECT_EQ(OutputUse(6), 1);
    EXPECT_EQ(OutputUse(7), 1);

    // A rack that leaves the connection returns its counts to 0; it comes back with them.
    ASSERT_EQ(Rack(stereo)->DisconnectAudio(), 0);
    EXPECT_FALSE(Rack(stereo)->IsAudioConnected());
    EXPECT_EQ(InputUse(4), 0);
    EXPECT_EQ(InputUse(5), 0);
    EXPECT_EQ(OutputUse(0), 0);
    EXPECT_EQ(OutputUse(1), 0);
    EXPECT_EQ(OutputUse(6), 1);
    EXPECT_EQ(Offsets(stereo, "inputs"), "256,257");
    ASSERT_EQ(Rack(stereo)->ConnectAudio(), 0);
    EXPECT_EQ(InputUse(4), 1);
    EXPECT_EQ(OutputUse(1), 1);

    // Disconnecting the device takes every rack off the connection, which goes.
    EXPECT_EQ(TQCDisconnectAudio(m_Engine), 0);
    EXPECT_FALSE(Rack(stereo)->IsAudioConnected());
    EXPECT_EQ(Connection(), nullptr);
    // Connecting again registers them once more.
    ASSERT_EQ(TQCConnectAudio(m_Engine), 0);
    EXPECT_EQ(InputUse(4), 1);
    EXPECT_EQ(OutputUse(7), 1);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(stereo, 0, -1, 0, -1), 0);
    EXPECT_EQ(InputUse(4), 0);
    EXPECT_EQ(OutputUse(0), 0);
    EXPECT_EQ(Offsets(stereo, "inputs"), "256,257");
}

TEST_F(RackWiringTest, SideChainsByModeAndMonoFlag)
{
    Connect();
    void* stereo = CreateRack(2);
    void* mono = CreateRack(1);
    ASSERT_NE(mono, nullptr);
    for (void* rack : {stereo, mono})
    {
        ASSERT_EQ(TQCSetRackActive(rack, true, false, false), 0);
        ASSERT_EQ(TQCSetRackAudioDeviceChannels(rack, 0, 0, 0, rack == stereo ? 0 : 2), 0);
        ASSERT_EQ(TQCSetRackSideChainChannels(rack, 8, false), 0);
    }
    EXPECT_EQ(Offsets(stereo, "sidechains"), "2");
    EXPECT_EQ(Offsets(mono, "sidechains"), "1");
    EXPECT_EQ(Offsets(stereo, "sidechain"), "8,9");
    EXPECT_EQ(InputUse(8), 2);
    EXPECT_EQ(InputUse(9), 2);
    ASSERT_EQ(TQCSetRackSideChainChannels(stereo, 8, true), 0);
    EXPECT_EQ(Offsets(stereo, "sidechains"), "1");
    EXPECT_EQ(InputUse(9), 1);
    ASSERT_EQ(TQCSetRackSideChainChannels(stereo, -1, true), 0);
    EXPECT_EQ(Offsets(stereo, "sidechains"), "0");
    EXPECT_EQ(InputUse(8), 1);
    ASSERT_EQ(TQCSetSideChainListen(mono, true), 0);
    EXPECT_TRUE(Rack(mono)->IsSideChainListen());
}

TEST_F(RackWiringTest, NestedCleaningMutesOnceAndUnmutesOnce)
{
    void* rack = CreateRack(2);
    ASSERT_NE(rack, nullptr);
    auto muted = [&] { return std::to_string(Field(Dump(rack), "mute", "output")); };
    EXPECT_EQ(muted(), "0");
    const int waits = ZCTrelliqRack::BufferCleaningWaits();
    Rack(rack)->BufferCleaningStart(false);
    EXPECT_EQ(muted(), "1");
    Rack(rack)->BufferCleaningStart(true);
    EXPECT_EQ(ZCTrelliqRack::BufferCleaningWaits(), waits); // only the outer start may wait
    Rack(rack)->BufferCleaningDone();
    EXPECT_EQ(muted(), "1");
    Rack(rack)->BufferCleaningDone();
    EXPECT_EQ(muted(), "0");
    Rack(rack)->BufferCleaningDone(); // one done too many changes nothing
    EXPECT_EQ(muted(), "0");
    // A batch over the listed racks mutes, waits once, and ends on the list.
    const int list[] = {Rack(rack)->GetRackIndex(), 40};
    EXPECT_EQ(TQCStartBufferCleaningBatch(m_Engine, list, 2), 0);
    EXPECT_EQ(muted(), "1");
    EXPECT_EQ(ZCTrelliqRack::BufferCleaningWaits(), waits + 1);
    EXPECT_EQ(TQCEndBufferCleaningBatch(m_Engine, list, 2), 0);
    EXPECT_EQ(muted(), "0");
}

TEST_F(RackWiringTest, ChannelsOutsideTheDeviceAreRefused)
{
    void* stereo = CreateRack(2);
    void* mono = CreateRack(1);
    ASSERT_NE(mono, nullptr);
    ASSERT_EQ(TQCSetRackAudioDeviceChannels(stereo, 0, 2, 0, 3), 0);
    ASSERT_EQ(TQCSetRackSideChainChannels(stereo, 4, false), 0);
    struct Case
    {
        void* rack;
        int input, output;
    };
    for (const Case& c : {Case{stereo, 256, 3}, Case{stereo, -2, 3}, Case{stereo, 2, 255},
                          Case{stereo, 255, 3}, Case{mono, 0, 256}, Case{mono, -7, 0}, Case{stereo, 2, -2}})
    {
        SCOPED_TRACE(std::to_string(c.input) + " " + std::to_string(c.output));
        const int before[2] = {Rack(c.rack)->GetInputChannel(), Rack(c.rack)->GetOutputChannel()};
        EXPECT_EQ(TQCSetRackAudioDeviceChannels(c.rack, 0, c.input, 0, c.output), 1);
        EXPECT_EQ(Rack(c.rack)->GetInputChannel(), before[0]);
        EXPECT_EQ(Rack(c.rack)->GetOutputChannel(), before[1]);
    }
    // A mono rack may use the last channel; a two-channel side chain may not start there.
    EXPECT_EQ(TQCSetRackAudioDeviceChannels(mono, 0, 255, 0, 255), 0);
    EXPECT_EQ(TQCSetRackSideChainChannels(stereo, 255, false), 1);
    EXPECT_EQ(TQCSetRackSideChainChannels(stereo, -2, true), 1);
    EXPECT_EQ(Rack(stereo)->GetSideChainChannel(), 4);
    EXPECT_FALSE(Rack(stereo)->GetSideChainMono());
    EXPECT_EQ(TQCSetRackSideChainChannels(stereo, 255, true), 0);
    EXPECT_EQ(TQCSetRackAudioDeviceChannels(m_Engine, 0, 1, 0, 1), 3);

    // Automatic routing with a channel past the device: that rack keeps its cleared channels.
    ZCTQ_RACKS_ASSIGNMENTS routes = {};
    routes.count = 2;
    routes.entries[0] = {0, 6, 0, 250};
    routes.entries[1] = {0, 255, 0, 1};
    EXPECT_EQ(TQCAutoRouteAllRacks(m_Engine, &routes), 0);
    EXPECT_EQ(Rack(stereo)->GetInputChannel(), 6);
    EXPECT_EQ(Rack(stereo)->GetOutputChannel(), 250);
    EXPECT_EQ(Rack(mono)->GetInputChannel(), 255);
    EXPECT_EQ(Rack(mono)->GetOutputChannel(), 1);
    routes.entries[0] = {0, 255, 0, 1};
    EXPECT_EQ(TQCAutoRouteAllRacks(m_Engine, &routes), 0);
    EXPECT_EQ(Rack(stereo)->GetInputChannel(), -1);
}

} // namespace
