// The device list of the hardware layer with filter 4 on virtual devices: duplex devices listed,
// related input and output devices paired into one aggregate, leftovers of an earlier run
// destroyed, unpaired halves left out, and hot-plugging answered from the idle pass.
#include "audio/coreaudio/ZCTQCoreAudioDevice.h"
#include "audio/coreaudio/ZCTQCoreAudioDeviceManager.h"
#include "audio/coreaudio/ZCZefraAggregatedDevice.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using namespace tq_coreaudio;

// Each test first fills the virtual system with devices, then calls Make, whose manager builds its
// list while it is constructed, and compares Names with the list it expects. Later changes reach
// the manager in two steps: FlushNotifications delivers what the system raised, and DoIdle acts on
// it. The client keeps the reported reasons in order of arrival, so a test can check the sequence
// as well as the number.
class RecordingClient : public ZCTQAudioDeviceManagerClient
{
public:
    // Log messages are left out so that a test can compare the whole vector with the exact events
    // it expects.
    void AudioDeviceManagerNotification(NotificationReason reason, void*) override
    {
        if (reason != DeviceLogMessage)
            reasons.push_back(reason);
    }
    std::vector<int> reasons;
};

VirtualDeviceSpec Spec(const std::string& name, UInt32 inputs, UInt32 outputs)
{
    VirtualDeviceSpec spec;
    spec.name = name;
    spec.inputs = inputs;
    spec.outputs = outputs;
    spec.rateRanges = {{44100.0, 48000.0}};
    spec.rate = 48000.0;
    spec.frameSizeRange = {64.0, 512.0};
    spec.frameSize = 256;
    // Devices share this clock domain unless a test changes it, so a differing or unreadable clock
    // is a deliberate case.
    spec.clockDomain = 7;
    return spec;
}

// An output device, then its input device related to it on the same clock.
void AddPair(const std::string& input, const std::string& output, UInt32 clock = 7)
{
    VirtualDeviceSpec out = Spec(output, 0, 2);
    // The clock argument goes to the output alone; the input keeps 7 from Spec, so passing 9 puts
    // the two halves on different clocks.
    out.clockDomain = clock;
    const AudioDeviceID outID = AddVirtualDevice(out);
    VirtualDeviceSpec in = Spec(input, 2, 0);
    // The relation is stated on the input side only and needs the output's ID, which is why the
    // output is added first.
    in.related = {outID};
    AddVirtualDevice(in);
}

class DeviceListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetVirtualDevices();
        // The loopback device is present after a reset and would otherwise be a candidate for the
        // lists compared here.
        RemoveVirtualDevice(LoopbackDeviceID());
        // Changes raised by the reset and the removal are delivered before a manager exists, so
        // they don't count as a change in the test.
        FlushNotifications();
    }
    void TearDown() override
    {
        // The manager goes before the virtual devices its list refers to. A test that releases it
        // earlier must set the pointer to null, or it would be released twice here.
        if (manager != nullptr)
            manager->Release();
        ResetVirtualDevices();
    }
    void Make()
    {
        manager = new ZCTQCoreAudioDeviceManager(&client, eDevicesWithInputsAndOutputsOrPairs, nullptr, false,
                                                 eCABS_Simple, true);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (ZCTQAudioDevice* d : manager->Devices_Private())
            names.push_back(d->DeviceName());
        return names;
    }
    // Idle passes until the system's changes are answered.
    void Settle()
    {
        // One pass may not be enough: answering a change can itself change the system, as making
        // an aggregate adds a device, and that needs its own flush and pass.
        for (int i = 0; i < 3; ++i)
        {
            FlushNotifications();
            manager->DoIdle();
        }
    }

    RecordingClient client;
    ZCTQCoreAudioDeviceManager* manager = nullptr;
};

TEST_F(DeviceListTest, PairsBecomeOneAggregate)
{
    AddVirtualDevice(Spec("Desk", 2, 2));
    AddPair("Box Input", "Box Output");
    Make();
    ASSERT_EQ((std::vector<std::string>{"None", "Desk", "Box"}), Names());
    // Index 0 is the "None" entry and 1 is Desk, so the aggregate is at 2.
    ZCTQAudioDevice* box = manager->Devices_Private()[2];
    ZCZefraAggregatedDevice* aggregate = dynamic_cast<ZCZefraAggregatedDevice*>(box);
    ASSERT_NE(nullptr, aggregate);
    EXPECT_EQ(48000, box->CurrentSamplingRate());
    EXPECT_EQ(256, box->CurrentBufferSize());
    // Two inputs come from one half and two outputs from the other.
    EXPECT_EQ(2u, box->InputChannels().size());
    EXPECT_EQ(2u, box->OutputChannels().size());
    EXPECT_TRUE(ZCMacAggregatedDevice::IsAggregatedDevice(aggregate->DeviceID()));
    EXPECT_TRUE(ZCZefraAggregatedDevice::IsZefraAggregatedDevice(aggregate->DeviceID()));
    ASSERT_NE(nullptr, aggregate->SourceDevice());
    EXPECT_EQ("Box", aggregate->SourceDevice()->DeviceName());

    // The aggregate streams, and its own appearance brings no second aggregate.
    ASSERT_EQ(0, box->SetActive(true));
    Settle();
    EXPECT_EQ((std::vector<std::string>{"None", "Desk", "Box"}), Names());
    EXPECT_EQ(0, box->SetActive(false));

    // Released with the manager: the aggregate leaves the system.
    const AudioDeviceID id = aggregate->DeviceID();
    manager->Release();
    // Keeps TearDown from releasing the manager a second time.
    manager = nullptr;
    const std::vector<AudioDeviceID> listed = ListedDevices();
    EXPECT_EQ(listed.end(), std::find(listed.begin(), listed.end(), id));
}

TEST_F(DeviceListTest, LeftoversAndUnpairedHalvesAreNotListed)
{
    VirtualDeviceSpec leftover = Spec("Old Box", 2, 2);
    // The uid and the aggregate class mark the leftover; by its two inputs and two outputs alone
    // it would be listed like any duplex device.
    leftover.uid = "com.zefra.agg_device_";
    leftover.classID = kAudioAggregateDeviceClassID;
    const AudioDeviceID old = AddVirtualDevice(leftover);
    AddVirtualDevice(Spec("Mic Input", 2, 0));
    AddVirtualDevice(Spec("Speaker Output", 0, 2));
    AddPair("Desk Input", "Desk Out");       // the names do not match
    AddPair("Wall Input", "Wall Output", 9); // another clock
    VirtualDeviceSpec unreadable = Spec("Hall Output", 0, 2);
    const AudioDeviceID hall = AddVirtualDevice(unreadable);
    VirtualDeviceSpec hallIn = Spec("Hall Input", 2, 0);
    hallIn.related = {hall};
    // Names and clocks match for this pair, so the unreadable relation alone keeps it apart.
    hallIn.relatedReadable = false;
    AddVirtualDevice(hallIn);
    VirtualDeviceSpec yardOut = Spec("Yard Output", 0, 2);
    // Here names and relation fit, and only the output's clock cannot be read.
    yardOut.clockDomainReadable = false;
    const AudioDeviceID yard = AddVirtualDevice(yardOut);
    VirtualDeviceSpec yardIn = Spec("Yard Input", 2, 0);
    yardIn.related = {yard};
    AddVirtualDevice(yardIn);
    Make();
    EXPECT_EQ((std::vector<std::string>{"None"}), Names());
    const std::vector<AudioDeviceID> listed = ListedDevices();
    EXPECT_EQ(listed.end(), std::find(listed.begin(), listed.end(), old)); // destroyed
}

TEST_F(DeviceListTest, NamesPairWithoutTheirDirectionWords)
{
    AddPair("Studio Input Pro", "Studio Output Pro");
    // "Out" is not a direction word: "Studio" is compared with "Studio Out", so this pair stays
    // unlisted.
    AddPair("Studio Input", "Studio Out");
    // The double space collapses and a space follows each kept word, including the last; the
    // listed name below has no such trailing space.
    EXPECT_EQ("Studio Pro ", ZCTQCoreAudioDeviceManager::RemoveWord("Studio  Input Pro", "Input"));
    Make();
    EXPECT_EQ((std::vector<std::string>{"None", "Studio Pro"}), Names());
}

TEST_F(DeviceListTest, TwoPairsInARowBothGetAggregates)
{
    // Both outputs are added before both inputs, so the halves of a pair are not neighbours in the
    // system's list.
    VirtualDeviceSpec outA = Spec("A Output", 0, 2), outB = Spec("B Output", 0, 2);
    const AudioDeviceID a = AddVirtualDevice(outA), b = AddVirtualDevice(outB);
    VirtualDeviceSpec inA = Spec("A Input", 2, 0), inB = Spec("B Input", 2, 0);
    inA.related = {a};
    inB.related = {b};
    AddVirtualDevice(inA);
    AddVirtualDevice(inB);
    Make();
    EXPECT_EQ((std::vector<std::string>{"None", "A", "B"}), Names());
    // Starts at 1 because "None" is not an aggregate.
    for (size_t k = 1; k < manager->Devices_Private().size(); ++k)
        EXPECT_NE(nullptr, dynamic_cast<ZCZefraAggregatedDevice*>(manager->Devices_Private()[k]));
}

TEST_F(DeviceListTest, HotPlugging)
{
    const AudioDeviceID desk = AddVirtualDevice(Spec("Desk", 2, 2));
    Make();
    ASSERT_EQ((std::vector<std::string>{"None", "Desk"}), Names());
    AddVirtualDevice(Spec("Rack", 2, 2));
    Settle();
    EXPECT_EQ((std::vector<std::string>{"None", "Desk", "Rack"}), Names());
    // Settle ran three idle passes, yet the one change is reported once.
    ASSERT_EQ(1, int(std::count(client.reasons.begin(), client.reasons.end(),
                                ZCTQAudioDeviceManagerClient::DeviceListChanged)));

    // Unplugging the active device: both notifications from one idle pass, in that order.
    ZCTQAudioDevice* active = manager->GetDeviceByName_Private("Desk");
    ASSERT_EQ(0, active->SetActive(true));
    ASSERT_EQ(0, active->SetStreaming(true));
    // Drops the report of Rack's arrival, so the comparison below sees the unplugging alone.
    client.reasons.clear();
    ASSERT_TRUE(RemoveVirtualDevice(desk));
    FlushNotifications();
    manager->DoIdle();
    EXPECT_EQ((std::vector<int>{ZCTQAudioDeviceManagerClient::ActiveDeviceRemoved,
                                ZCTQAudioDeviceManagerClient::DeviceListChanged}),
              client.reasons);
    EXPECT_EQ((std::vector<std::string>{"None", "Rack"}), Names());
}

TEST_F(DeviceListTest, DeviceAddedDuringARebuildIsListedByTheNextPass)
{
    Make();
    // Added after Make, so the aggregate is made inside the DoIdle below, while the other thread
    // runs.
    AddPair("Box Input", "Box Output");
    FlushNotifications();
    // The rebuild pauses about 300 ms making the aggregate; a device arrives meanwhile.
    std::thread late(
        []
        {
            // 150 ms falls about halfway through the pause.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            AddVirtualDevice(Spec("Late", 2, 2));
        });
    manager->DoIdle();
    // Joining before the flush makes sure the late device has been added when its notification is
    // delivered.
    late.join();
    FlushNotifications();
    manager->DoIdle();
    const std::vector<std::string> names = Names();
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "Late"));
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "Box"));
    // "None", "Box" and "Late", with no second aggregate; their order is left open.
    EXPECT_EQ(3u, names.size());
}

} // namespace
